// The glow colour dialog: red, green and blue boxes kept to whole numbers from
// 0 to 255 at every change, a colour sample, six presets, OK and Cancel.
#pragma once

#include "dialogs/settings_dialog.h"
#include "engine/effect.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vortane {

class GlowForm : public SettingsDialog {
    Q_OBJECT

public:
    // A fresh dialog on the program's settings, with no owner window. It reads
    // the glow colour when it loads and writes it back only on OK.
    explicit GlowForm(EffectState& state);

    // Makes each box a whole number from 0 to 255, then paints the sample with
    // the three. Its own writes re-enter it through the boxes' Change.
    void SetColors();

    // Handlers, named after their control and event.
    // The Load: runs once, when the dialog is first shown.
    void Form_Load() override;
    void redtext_Change();
    void greentext_Change();
    void bluetext_Change();
    // Stores the three boxes' numbers, rounded down, and closes the dialog.
    void OKButton_Click();
    // Closes the dialog and stores nothing.
    void CancelButton_Click();
    // Each preset writes its red, green and blue texts, in that order.
    void redbutton_Click();
    void greenbutton_Click();
    void bluebutton_Click();
    void orangebutton_Click();
    void aquabutton_Click();
    void purplebutton_Click();

    QGroupBox* ColorFrame = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* redtext = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* greentext = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* bluetext = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QWidget* ColorSample = nullptr;
    QGroupBox* PresetFrame = nullptr;
    QPushButton* redbutton = nullptr;
    QPushButton* greenbutton = nullptr;
    QPushButton* bluebutton = nullptr;
    QPushButton* orangebutton = nullptr;
    QPushButton* aquabutton = nullptr;
    QPushButton* purplebutton = nullptr;

private:
    void SetPreset(const char* red, const char* green, const char* blue);

    EffectState& state_;
    int activeRuns_ = 0;  // runs of SetColors under way, the nested ones included
};

}  // namespace vortane
