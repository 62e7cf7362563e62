#include "dialogs/glow_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <iterator>

#include "dialogs/number_box.h"
#include "toolkit/center_form.h"
#include "toolkit/twips.h"

namespace vortane {

namespace {

// Step 1 of SetColors for one box: its number, rounded down, written back.
void MakeWhole(QLineEdit& box)
{
    SetBoxNumber(box, std::floor(BoxNumber(box)));
}

// Step 2 of SetColors for one box; the box is read again for each test, since
// the first write may have re-entered SetColors and changed it.
void Limit(QLineEdit& box)
{
    if (BoxNumber(box) < 0)
        SetBoxText(box, "0");
    if (BoxNumber(box) > 255)
        SetBoxText(box, "255");
}

// A box's number as a colour channel, to the nearest whole number, halves to
// even. Read only after steps 1 and 2 of SetColors, which leave every box a
// whole number from 0 to 255, so the number always converts to an int.
int Channel(const QLineEdit& box)
{
    const double channel = std::nearbyint(BoxNumber(box));
    Q_ASSERT(channel >= 0 && channel <= 255);
    return static_cast<int>(channel);
}

// A box's text changes at most twice before it settles (step 1 writes it whole,
// step 2 may write a limit, and each text left is written unchanged by both),
// so no more than three runs of SetColors are active at once: the Load's first
// write into two empty boxes, or a pasted 1e3, made 1000 and then 255.
constexpr int kMostActiveRuns = 3;

}  // namespace

GlowForm::GlowForm(EffectState& state) : SettingsDialog("glowform", 2880, 3195), state_(state)
{
    ColorFrame = new QGroupBox(QStringLiteral("Custom Color Settings"), this);
    ColorFrame->setGeometry(TwipsRect(120, 120, 2655, 1575));
    Label1 = MakeLabel(ColorFrame, "R:", TwipsRect(120, 360, 255, 255));
    redtext = MakeBox(ColorFrame, TwipsRect(360, 360, 615, 285));
    Label2 = MakeLabel(ColorFrame, "G:", TwipsRect(120, 720, 255, 255));
    greentext = MakeBox(ColorFrame, TwipsRect(360, 720, 615, 285));
    Label3 = MakeLabel(ColorFrame, "B:", TwipsRect(120, 1080, 255, 255));
    bluetext = MakeBox(ColorFrame, TwipsRect(360, 1080, 615, 285));
    OKButton = MakeButton(ColorFrame, "OK", TwipsRect(1200, 360, 855, 375));
    CancelButton = MakeButton(ColorFrame, "Cancel", TwipsRect(1200, 960, 855, 375));
    ColorSample = new QWidget(ColorFrame);
    ColorSample->setGeometry(TwipsRect(2160, 360, 375, 975));
    ColorSample->setAutoFillBackground(true);
    ColorSample->setFocusPolicy(Qt::StrongFocus);

    // Made before the five preset buttons that stand on the window, so that
    // they lie in front of it.
    PresetFrame = new QGroupBox(QStringLiteral("Preset Colors"), this);
    PresetFrame->setGeometry(TwipsRect(120, 1920, 2655, 1215));
    redbutton = MakeButton(this, "Red", TwipsRect(240, 2280, 735, 255));
    greenbutton = MakeButton(this, "Green", TwipsRect(1080, 2280, 735, 255));
    bluebutton = MakeButton(this, "Blue", TwipsRect(1920, 2280, 735, 255));
    orangebutton = MakeButton(PresetFrame, "Orange", TwipsRect(120, 720, 735, 255));
    aquabutton = MakeButton(this, "Aqua", TwipsRect(1080, 2640, 735, 255));
    purplebutton = MakeButton(this, "Purple", TwipsRect(1920, 2640, 735, 255));

    // Enter in a box presses OK; a button that has the focus takes Enter itself.
    OKButton->setDefault(true);

    QWidget* const tabOrder[] = {redtext,      greentext,   bluetext,   OKButton,
                                 CancelButton, redbutton,   greenbutton, bluebutton,
                                 orangebutton, aquabutton,  purplebutton, ColorSample};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    redtext->setFocus();

    connect(redtext, &QLineEdit::textChanged, this, &GlowForm::redtext_Change);
    connect(greentext, &QLineEdit::textChanged, this, &GlowForm::greentext_Change);
    connect(bluetext, &QLineEdit::textChanged, this, &GlowForm::bluetext_Change);
    connect(OKButton, &QPushButton::clicked, this, &GlowForm::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &GlowForm::CancelButton_Click);
    connect(redbutton, &QPushButton::clicked, this, &GlowForm::redbutton_Click);
    connect(greenbutton, &QPushButton::clicked, this, &GlowForm::greenbutton_Click);
    connect(bluebutton, &QPushButton::clicked, this, &GlowForm::bluebutton_Click);
    connect(orangebutton, &QPushButton::clicked, this, &GlowForm::orangebutton_Click);
    connect(aquabutton, &QPushButton::clicked, this, &GlowForm::aquabutton_Click);
    connect(purplebutton, &QPushButton::clicked, this, &GlowForm::purplebutton_Click);
}

void GlowForm::Form_Load()
{
    CenterForm(*this);
    setWindowTitle(QStringLiteral("Glow Settings"));
    SetBoxNumber(*redtext, state_.GlowRed);
    SetBoxNumber(*greentext, state_.GlowGreen);
    SetBoxNumber(*bluetext, state_.GlowBlue);
    SetColors();
    // A write leaves the caret after the text, scrolled to its end; each box
    // opens showing its text from the first character.
    for (QLineEdit* box : {redtext, greentext, bluetext})
        box->setCursorPosition(0);
}

void GlowForm::SetColors()
{
    ++activeRuns_;
    Q_ASSERT(activeRuns_ <= kMostActiveRuns);

    MakeWhole(*redtext);
    MakeWhole(*greentext);
    MakeWhole(*bluetext);

    Limit(*redtext);
    Limit(*greentext);
    Limit(*bluetext);

    const int red = Channel(*redtext);
    const int green = Channel(*greentext);
    const int blue = Channel(*bluetext);
    QPalette palette = ColorSample->palette();
    palette.setColor(ColorSample->backgroundRole(), QColor(red, green, blue));
    ColorSample->setPalette(palette);

    --activeRuns_;
}

void GlowForm::redtext_Change()
{
    SetColors();
}

void GlowForm::greentext_Change()
{
    SetColors();
}

void GlowForm::bluetext_Change()
{
    SetColors();
}

void GlowForm::OKButton_Click()
{
    state_.GlowRed = std::floor(BoxNumber(*redtext));
    state_.GlowGreen = std::floor(BoxNumber(*greentext));
    state_.GlowBlue = std::floor(BoxNumber(*bluetext));
    accept();
}

void GlowForm::CancelButton_Click()
{
    reject();
}

void GlowForm::SetPreset(const char* red, const char* green, const char* blue)
{
    SetBoxText(*redtext, red);
    SetBoxText(*greentext, green);
    SetBoxText(*bluetext, blue);
}

void GlowForm::redbutton_Click()
{
    SetPreset("255", "0", "0");
}

void GlowForm::greenbutton_Click()
{
    SetPreset("0", "255", "0");
}

void GlowForm::bluebutton_Click()
{
    SetPreset("0", "0", "255");
}

void GlowForm::orangebutton_Click()
{
    SetPreset("255", "96", "0");
}

void GlowForm::aquabutton_Click()
{
    SetPreset("0", "255", "255");
}

void GlowForm::purplebutton_Click()
{
    SetPreset("194", "0", "255");
}

}  // namespace vortane
