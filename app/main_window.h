// The main window: the picture surface Picture1, the file dialog control
// CMDialog1, the File, Effect and Help menus, and the commands behind them.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <functional>

#include "engine/effect.h"

class QAction;
class QCloseEvent;
class QKeySequence;
class QMenu;
class QShowEvent;

namespace vortane {

class PictureBox;         // app/picture_box.h
class CommonDialog;       // toolkit/common_dialog.h
class FileDialogService;  // toolkit/common_dialog.h
class MessageBoxService;  // toolkit/message_box.h

inline constexpr const char* kProgramTitle = "Vortane Effect Tool v1.1.0";

// The program's title, for the window and every message box.
QString ProgramTitle();

class MainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit MainForm(EffectState& state, QWidget* parent = nullptr);
    ~MainForm() override;

    // The window's public operations.
    double FindDistanceToLine(double x1, double y1, double x2, double y2, double px, double py) const;
    void FindGlow(double DistanceToBlade, double bladewidth);

    // Test seams: the message box every command shows, and what ending the
    // program does (by default, and for an empty one: leave the event loop at
    // once, with no close events).
    void setMessageBox(MessageBoxService* service);
    void setEndProgram(std::function<void()> endProgram);
    // Test seam: the Open and Save As dialogs that CMDialog1 shows
    // (nullptr: the real ones).
    void setFileDialog(FileDialogService* service);

    // Handlers, named after their control and event.
    // The Load: centres the window, gives the shared values their start-up
    // values and sets the title. Runs once, at the latest when the window is
    // first shown, before it is visible; later calls do nothing.
    void Form_Load();
    void NewSubMenu_Click();
    void OpenSubMenu_Click();
    void SaveSubMenu_Click();
    void SaveAsSubMenu_Click();
    void ReopenSubMenu_Click();
    void CloseSubMenu_Click();
    void SetGlowCharacteristicsSubMenu_Click();
    void SetBladeCharacteristicsSubMenu_Click();
    // Shows the About box and returns when it is dismissed.
    void AboutSubMenu_Click();

    EffectState& state() { return state_; }
    PictureBox* Picture1 = nullptr;
    // Made with the window, which owns it.
    CommonDialog* CMDialog1 = nullptr;

    QMenu* FileMenu = nullptr;
    QMenu* EffectMenu = nullptr;
    QMenu* HelpMenu = nullptr;

    QAction* NewSubMenu = nullptr;
    QAction* OpenSubMenu = nullptr;
    QAction* SaveSubMenu = nullptr;
    QAction* SaveAsSubMenu = nullptr;
    QAction* ReopenSubMenu = nullptr;
    QAction* CloseSubMenu = nullptr;
    QAction* SetGlowCharacteristicsSubMenu = nullptr;
    QAction* SetBladeCharacteristicsSubMenu = nullptr;
    QAction* AboutSubMenu = nullptr;

protected:
    // The close box: the Unload event, which keeps the window and runs Close.
    // The window never closes this way; Close ends the program itself.
    void closeEvent(QCloseEvent* event) override;
    // Runs the Load before the window first becomes visible.
    void showEvent(QShowEvent* event) override;

private:
    // Picture1's press and release, handed to the stroke handlers.
    void Picture1_MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void Picture1_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
    // A menu item with its caption and shortcut, whose trigger runs `click`.
    QAction* AddItem(QMenu* menu, const char* caption, const QKeySequence& shortcut, void (MainForm::*click)());

    void Form_Unload(std::int16_t& cancel);
    void EndProgram();

    // Save and Save As; each returns whether the picture was written.
    bool Save();
    bool SaveAs();
    // Puts the picture in `fileName` on Picture1; on failure says why and
    // leaves the surface as it was.
    bool LoadOntoSurface(const QString& fileName);
    // Writes Picture1's drawn image as BMP; on failure says why.
    bool WritePicture(const QString& fileName);
    // The message of a file that could not be read or written: `what`
    // ("Cannot open"), the name, a blank line and the reason.
    void ReportFileFailure(const QString& what, const QString& fileName, const QString& reason);

    EffectState& state_;
    MessageBoxService* messageBox_;
    std::function<void()> endProgram_;
    bool loaded_ = false;
};

}  // namespace vortane
