// The blade dialog: the magnification and the blade width, OK and Cancel.
#pragma once

#include "dialogs/settings_dialog.h"
#include "engine/effect.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vortane {

class BladeForm : public SettingsDialog {
    Q_OBJECT

public:
    // A fresh dialog on the program's settings, with no owner window. It reads
    // the two settings when it loads and writes them back only on OK.
    explicit BladeForm(EffectState& state);

    // Handlers, named after their control and event.
    // The Load: runs once, when the dialog is first shown.
    void Form_Load() override;
    // Stores the magnification as read, and the width as read plus 0.00001
    // when it is a whole number; closes the dialog.
    void OKButton_Click();
    // Closes the dialog and stores nothing.
    void CancelButton_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* magnification = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* bladewidth = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    EffectState& state_;
};

}  // namespace vortane
