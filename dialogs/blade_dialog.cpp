#include "dialogs/blade_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "dialogs/number_box.h"
#include "toolkit/center_form.h"
#include "toolkit/twips.h"

namespace vortane {

namespace {

// A whole width puts the glow's pole (width + 2) on whole pixel distances,
// which the pixels along a straight stroke meet exactly; a width read as a
// whole number is moved off them by the smallest step the box shows.
constexpr double kWholeWidthStep = 0.00001;

}  // namespace

BladeForm::BladeForm(EffectState& state) : SettingsDialog("bladeform", 2310, 1335), state_(state)
{
    Label1 = MakeLabel(this, "Magnification:", TwipsRect(120, 120, 1095, 255));
    magnification = MakeBox(this, TwipsRect(1440, 120, 735, 285));
    Label2 = MakeLabel(this, "Blade Width:", TwipsRect(120, 480, 975, 255));
    bladewidth = MakeBox(this, TwipsRect(1440, 480, 735, 285));
    OKButton = MakeButton(this, "OK", TwipsRect(120, 840, 855, 375));
    CancelButton = MakeButton(this, "Cancel", TwipsRect(1200, 840, 855, 375));

    // Neither button is a default button: Enter in a box presses nothing.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    setTabOrder(magnification, bladewidth);
    setTabOrder(bladewidth, OKButton);
    setTabOrder(OKButton, CancelButton);
    magnification->setFocus();

    connect(OKButton, &QPushButton::clicked, this, &BladeForm::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &BladeForm::CancelButton_Click);
}

void BladeForm::Form_Load()
{
    CenterForm(*this);
    setWindowTitle(QStringLiteral("Blade Settings"));
    SetBoxNumber(*bladewidth, state_.BladeWidth);
    SetBoxNumber(*magnification, state_.Magnification);
    // A write leaves the caret after the text, scrolled to its end; each box
    // opens showing its text from the first character.
    for (QLineEdit* box : {bladewidth, magnification})
        box->setCursorPosition(0);
}

void BladeForm::OKButton_Click()
{
    state_.Magnification = BoxNumber(*magnification);
    state_.BladeWidth = BoxNumber(*bladewidth);
    if (std::floor(state_.BladeWidth) == state_.BladeWidth)
        state_.BladeWidth = state_.BladeWidth + kWholeWidthStep;
    accept();
}

void BladeForm::CancelButton_Click()
{
    reject();
}

}  // namespace vortane
