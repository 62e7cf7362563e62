// What the two settings dialogs have in common: a fixed tool window with a
// small title bar holding the close box alone, no owner window and no taskbar
// button; its Load runs once, when it is first shown; Enter and Space on a
// button that has the focus press that button; Escape presses nothing, while
// the close box still closes it. It cannot be left minimised: the main window
// waits for it, so a minimised dialog comes straight back.
#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vortane {

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // A dialog made with the caption `designCaption` and a client area of
    // `width` by `height` twips.
    SettingsDialog(const char* designCaption, int width, int height);

    // The Load of the dialog; runs once, before the dialog is first shown.
    virtual void Form_Load() = 0;

    // As the dialog shows, the box with the focus has its whole text selected,
    // as after Tab, but with the caret at the start: it shows its first character.
    void setVisible(bool visible) override;

protected:
    // Controls placed at `place` (pixels) inside `parent`; a box takes a text
    // of any length.
    static QLabel* MakeLabel(QWidget* parent, const char* caption, QRect place);
    static QLineEdit* MakeBox(QWidget* parent, QRect place);
    static QPushButton* MakeButton(QWidget* parent, const char* caption, QRect place);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Unminimise();

    bool loaded_ = false;
};

}  // namespace vortane
