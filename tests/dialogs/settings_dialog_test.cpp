// What the two settings dialogs share, checked over both: every caption and
// value is shown whole, each box starts with its text in view and takes a
// text of any length, and keys press buttons by one rule.
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/blade_dialog.h"
#include "dialogs/glow_dialog.h"

namespace vortane {
namespace {

// QLineEdit keeps this many pixels clear on either side of its text, inside
// the style's contents rectangle and the text margins.
constexpr int kLineEditInnerMargin = 2;

// What a control's text needs and the room the control gives it, in pixels.
struct Fit {
    QString text;
    QSize needed;
    QRect room;
};

// The text of a label, a push button, a frame's title or a box, measured
// with the control's own font and the style's own margins; false for a
// control of another kind.
bool MeasureFit(const QWidget& control, Fit& fit)
{
    const QFontMetrics metrics(control.font());
    QStyle* const style = control.style();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        fit.text = label->text();
        fit.needed = QSize(metrics.horizontalAdvance(fit.text), metrics.height());
        fit.room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(),
                                                                 label->margin()));
        return true;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        fit.text = button->text();
        // The style pads a button's label by its button margin, as its size hint does.
        fit.needed = QSize(metrics.horizontalAdvance(fit.text) + style->pixelMetric(QStyle::PM_ButtonMargin, &option, button),
                           metrics.height());
        fit.room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return true;
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        fit.text = frame->title();
        fit.needed = QSize(metrics.horizontalAdvance(fit.text), metrics.height());
        // The title's rectangle, as far as it lies on the frame.
        fit.room = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame)
                       .intersected(frame->rect());
        return true;
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        fit.text = box->text();
        // The caret after the last character takes a pixel of its own.
        fit.needed = QSize(metrics.horizontalAdvance(fit.text) + 1, metrics.height());
        fit.room = style->subElementRect(QStyle::SE_LineEditContents, &option, box)
                       .marginsRemoved(box->textMargins())
                       .adjusted(kLineEditInnerMargin, 0, -kLineEditInnerMargin, 0);
        return true;
    }
    return false;
}

// Every label, button, frame title and box of `dialog` holds its text whole;
// gives the number of controls measured.
int ExpectEveryTextFits(const QDialog& dialog, const char* name)
{
    int measured = 0;
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        Fit fit;
        if (!MeasureFit(*control, fit))
            continue;
        ++measured;
        const std::string what = std::string(name) + " " + control->metaObject()->className() + " \"" +
                                 fit.text.toStdString() + "\"";
        EXPECT_LE(fit.needed.width(), fit.room.width()) << what << " in " << control->font().family().toStdString();
        EXPECT_LE(fit.needed.height(), fit.room.height()) << what << " in " << control->font().family().toStdString();
    }
    return measured;
}

TEST(SettingsDialogs, CaptionsAndValuesAreNotCutOffAfterTheLoad)
{
    EffectState state;
    GlowForm glow(state);
    ShowActive(glow);
    EXPECT_EQ(ExpectEveryTextFits(glow, "glow"), 16);
    BladeForm blade(state);
    ShowActive(blade);
    EXPECT_EQ(ExpectEveryTextFits(blade, "blade"), 6);
}

// A write leaves the caret after the text, which scrolls a long text to its
// end; the box that has the focus keeps the whole text selected, so that
// typing replaces it.
TEST(SettingsDialogs, LoadLeavesEachBoxShowingItsFirstCharacter)
{
    EffectState state;
    state.GlowRed = 194;
    state.BladeWidth = 1.0 / 3;
    state.Magnification = std::numeric_limits<double>::max();

    auto expectShownFromTheStart = [](QLineEdit* focus, std::initializer_list<QLineEdit*> boxes) {
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(focus->selectedText(), focus->text());
        for (const QLineEdit* box : boxes)
            EXPECT_EQ(box->cursorPosition(), 0) << box->text().toStdString();
    };
    GlowForm glow(state);
    ShowActive(glow);
    expectShownFromTheStart(glow.redtext, {glow.redtext, glow.greentext, glow.bluetext});
    BladeForm blade(state);
    ShowActive(blade);
    ASSERT_EQ(blade.magnification->text().size(), 309);
    expectShownFromTheStart(blade.magnification, {blade.magnification, blade.bladewidth});
    QTest::keyClicks(blade.magnification, QStringLiteral("2"));
    EXPECT_EQ(blade.magnification->text(), QStringLiteral("2"));
}

// QLineEdit stops at 32767 characters unless told otherwise.
TEST(SettingsDialogs, BoxesTakeAPasteOfAnyLength)
{
    const QString longText = QStringLiteral("1") + QString(40000, QLatin1Char(' ')) + QStringLiteral("2");
    EffectState state;

    GlowForm glow(state);
    ShowActive(glow);
    Paste(*glow.redtext, longText);
    EXPECT_EQ(glow.redtext->text(), QStringLiteral("12"));

    BladeForm blade(state);
    ShowActive(blade);
    Paste(*blade.bladewidth, longText);
    EXPECT_EQ(blade.bladewidth->text().size(), longText.size());
    QTest::mouseClick(blade.OKButton, Qt::LeftButton);
    EXPECT_EQ(state.BladeWidth, 12 + 0.00001);
}

// The controls of a fresh dialog of the kind named, by their names.
struct NamedDialog {
    std::unique_ptr<SettingsDialog> dialog;
    std::map<std::string, QWidget*> controls;
};

NamedDialog MakeDialog(const std::string& kind, EffectState& state)
{
    NamedDialog named;
    if (kind == "glow") {
        auto glow = std::make_unique<GlowForm>(state);
        named.controls = {{"redtext", glow->redtext},           {"greentext", glow->greentext},
                          {"bluetext", glow->bluetext},         {"OKButton", glow->OKButton},
                          {"CancelButton", glow->CancelButton}, {"redbutton", glow->redbutton},
                          {"greenbutton", glow->greenbutton},   {"bluebutton", glow->bluebutton},
                          {"orangebutton", glow->orangebutton}, {"aquabutton", glow->aquabutton},
                          {"purplebutton", glow->purplebutton}, {"ColorSample", glow->ColorSample}};
        named.dialog = std::move(glow);
    } else {
        auto blade = std::make_unique<BladeForm>(state);
        named.controls = {{"magnification", blade->magnification},
                          {"bladewidth", blade->bladewidth},
                          {"OKButton", blade->OKButton},
                          {"CancelButton", blade->CancelButton}};
        named.dialog = std::move(blade);
    }
    return named;
}

// One rule for both dialogs: Enter and Space on a button that has the focus
// press that button; Enter elsewhere presses the default button, which only
// the glow dialog has (its OK); Escape presses nothing. The blade dialog's
// buttons once took no Enter.
TEST(SettingsDialogs, EnterOnAFocusedButtonPressesItInBothDialogs)
{
    struct KeyCase {
        const char* dialog;
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* pressed;  // nullptr: no button
    };
    const KeyCase cases[] = {
        {"glow", "redtext", Qt::Key_Return, {}, "OKButton"},
        {"glow", "bluetext", Qt::Key_Enter, Qt::KeypadModifier, "OKButton"},
        {"glow", "ColorSample", Qt::Key_Return, {}, "OKButton"},
        {"glow", "OKButton", Qt::Key_Return, {}, "OKButton"},
        {"glow", "CancelButton", Qt::Key_Return, {}, "CancelButton"},
        {"glow", "CancelButton", Qt::Key_Enter, Qt::KeypadModifier, "CancelButton"},
        {"glow", "CancelButton", Qt::Key_Space, {}, "CancelButton"},
        {"glow", "orangebutton", Qt::Key_Return, {}, "orangebutton"},
        {"glow", "purplebutton", Qt::Key_Space, {}, "purplebutton"},
        {"glow", "CancelButton", Qt::Key_Escape, {}, nullptr},
        {"blade", "magnification", Qt::Key_Return, {}, nullptr},
        {"blade", "bladewidth", Qt::Key_Enter, Qt::KeypadModifier, nullptr},
        {"blade", "OKButton", Qt::Key_Return, {}, "OKButton"},
        {"blade", "OKButton", Qt::Key_Enter, Qt::KeypadModifier, "OKButton"},
        {"blade", "CancelButton", Qt::Key_Return, {}, "CancelButton"},
        {"blade", "OKButton", Qt::Key_Space, {}, "OKButton"},
        {"blade", "CancelButton", Qt::Key_Space, {}, "CancelButton"},
        {"blade", "OKButton", Qt::Key_Escape, {}, nullptr},
    };
    for (const KeyCase& c : cases) {
        const std::string what = std::string(c.dialog) + " " + c.focus + " " + QKeySequence(c.key).toString().toStdString();
        EffectState state;
        NamedDialog named = MakeDialog(c.dialog, state);
        std::vector<std::string> pressed;
        for (const auto& [name, control] : named.controls) {
            if (auto* button = qobject_cast<QPushButton*>(control))
                QObject::connect(button, &QPushButton::clicked, [&pressed, name = name]() { pressed.push_back(name); });
        }
        ShowActive(*named.dialog);
        QWidget* focus = named.controls.at(c.focus);
        focus->setFocus();
        QTest::keyClick(focus, c.key, c.modifiers);

        const std::vector<std::string> expected = c.pressed ? std::vector<std::string>{c.pressed}
                                                            : std::vector<std::string>{};
        EXPECT_EQ(pressed, expected) << what;
        const bool closes = c.pressed && (std::string(c.pressed) == "OKButton" || std::string(c.pressed) == "CancelButton");
        EXPECT_EQ(named.dialog->isVisible(), !closes) << what;
        if (closes) {
            EXPECT_EQ(named.dialog->result(), std::string(c.pressed) == "OKButton" ? QDialog::Accepted : QDialog::Rejected)
                << what;
        }
    }
}

}  // namespace
}  // namespace vortane
