// The glow colour dialog, driven through its real controls.
#include "dialogs/glow_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

#include "dialog_driver.h"
#include "toolkit/twips.h"

namespace vortane {
namespace {

// Checks that the glow dialog holds each colour box to a whole number from 0 to 255, shows the
// mixed colour in its sample and stores it in the EffectState on OK alone. Open puts a new dialog
// over the fixture's state, so opening again shows what was really stored; one test builds the
// dialog itself to listen before it is shown. Text is both pasted and typed, because the boxes
// correct themselves at each change and the two ways can end differently. Two small helpers read
// the sample's background and the three texts.
QColor SampleColor(const GlowForm& form)
{
    return form.ColorSample->palette().color(form.ColorSample->backgroundRole());
}

// Returns the texts in red, green, blue order, so that one comparison also catches a write to the
// wrong box.
QStringList Texts(const GlowForm& form)
{
    return {form.redtext->text(), form.greentext->text(), form.bluetext->text()};
}

class GlowFormTest : public ::testing::Test {
protected:
    // Replaces the dialog but keeps the state, so values stored by one dialog are what the next
    // one loads. Pointers to the former dialog's controls are invalid afterwards.
    void Open()
    {
        form = std::make_unique<GlowForm>(state);
        ShowActive(*form);
    }

    // Outlives form, because members are destroyed in reverse order of declaration.
    EffectState state;
    std::unique_ptr<GlowForm> form;
};

TEST_F(GlowFormTest, IsAFixedToolWindowCentredOnTheScreen)
{
    Open();
    ExpectFixedToolWindow(*form, QStringLiteral("Glow Settings"), QSize(192, 213));
}

TEST_F(GlowFormTest, PlacesEveryControlAsDesigned)
{
    Open();
    struct Place {
        QWidget* control;
        QWidget* owner;
        QRect twips;
        QString caption;
    };
    GlowForm& f = *form;
    // Each rectangle is relative to the owner in its row. Orange belongs to the lower frame while
    // the other five presets belong to the window, so its small offsets and their larger ones
    // describe places in the same group.
    const Place places[] = {
        {f.ColorFrame, &f, {120, 120, 2655, 1575}, "Custom Color Settings"},
        {f.Label1, f.ColorFrame, {120, 360, 255, 255}, "R:"},
        {f.redtext, f.ColorFrame, {360, 360, 615, 285}, ""},
        {f.Label2, f.ColorFrame, {120, 720, 255, 255}, "G:"},
        {f.greentext, f.ColorFrame, {360, 720, 615, 285}, ""},
        {f.Label3, f.ColorFrame, {120, 1080, 255, 255}, "B:"},
        {f.bluetext, f.ColorFrame, {360, 1080, 615, 285}, ""},
        {f.OKButton, f.ColorFrame, {1200, 360, 855, 375}, "OK"},
        {f.CancelButton, f.ColorFrame, {1200, 960, 855, 375}, "Cancel"},
        {f.ColorSample, f.ColorFrame, {2160, 360, 375, 975}, ""},
        {f.PresetFrame, &f, {120, 1920, 2655, 1215}, "Preset Colors"},
        {f.redbutton, &f, {240, 2280, 735, 255}, "Red"},
        {f.greenbutton, &f, {1080, 2280, 735, 255}, "Green"},
        {f.bluebutton, &f, {1920, 2280, 735, 255}, "Blue"},
        {f.orangebutton, f.PresetFrame, {120, 720, 735, 255}, "Orange"},
        {f.aquabutton, &f, {1080, 2640, 735, 255}, "Aqua"},
        {f.purplebutton, &f, {1920, 2640, 735, 255}, "Purple"},
    };
    for (const Place& p : places) {
        // The text boxes and the sample have an empty caption, so the class name is added to tell
        // rows apart in a failure message.
        const QString name = p.control->metaObject()->className() + QStringLiteral(" ") + p.caption;
        EXPECT_EQ(p.control->parentWidget(), p.owner) << name.toStdString();
        EXPECT_EQ(p.control->geometry(), TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
            << name.toStdString();
        QString caption;
        if (auto* frame = qobject_cast<QGroupBox*>(p.control))
            caption = frame->title();
        else if (auto* label = qobject_cast<QLabel*>(p.control))
            caption = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(p.control))
            caption = button->text();
        EXPECT_EQ(caption, p.caption) << name.toStdString();
    }
    // The five preset buttons on the window lie in front of the lower frame.
    EXPECT_EQ(f.childAt(f.redbutton->geometry().center()), f.redbutton);
    // The orange button's corner in window coordinates: the frame at (120, 1920) plus the button
    // at (120, 720) makes (240, 2640) twips, or (16, 176) pixels at 15 twips a pixel. The extra 5
    // pixels move the point inside the button.
    EXPECT_EQ(f.childAt(QPoint(16, 176) + QPoint(5, 5)), f.orangebutton);
}

TEST_F(GlowFormTest, FocusStartsInRedAndTabRunsTheDesignedOrder)
{
    Open();
    EXPECT_EQ(QApplication::focusWidget(), form->redtext);
    GlowForm& f = *form;
    // The colour sample takes the focus too, between Purple and the red box, so a full round needs
    // twelve presses.
    const std::vector<QWidget*> expected = {f.greentext,   f.bluetext,    f.OKButton,   f.CancelButton,
                                            f.redbutton,   f.greenbutton, f.bluebutton, f.orangebutton,
                                            f.aquabutton,  f.purplebutton, f.ColorSample, f.redtext};
    EXPECT_EQ(TabCycle(f.redtext, 12), expected);
}

TEST_F(GlowFormTest, FirstOpeningShowsTheStartUpBlue)
{
    Open();
    EXPECT_EQ(Texts(*form), QStringList({"0", "0", "255"}));
    EXPECT_EQ(SampleColor(*form), QColor(0, 0, 255));
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(state.GlowRed, 0);
    EXPECT_EQ(state.GlowGreen, 0);
    EXPECT_EQ(state.GlowBlue, 255);
}

// The Load writes red first, while green and blue are still empty: the run of
// SetColors that the write starts fills both with "0" before the Load gets to them.
TEST_F(GlowFormTest, LoadWritesRedGreenBlueInTurnThroughTheirChange)
{
    state.GlowRed = 10;
    state.GlowGreen = 20;
    state.GlowBlue = 30;
    // Open is not used here because it would show the dialog at once. The spies have to be
    // connected before showing, as that is when the values are written.
    form = std::make_unique<GlowForm>(state);
    QSignalSpy red(form->redtext, &QLineEdit::textChanged);
    QSignalSpy green(form->greentext, &QLineEdit::textChanged);
    QSignalSpy blue(form->bluetext, &QLineEdit::textChanged);
    ShowActive(*form);

    // The first argument of textChanged is the new text, so this lists a box's successive
    // contents.
    auto texts = [](const QSignalSpy& spy) {
        QStringList list;
        for (const QList<QVariant>& call : spy)
            list << call.at(0).toString();
        return list;
    };
    // Red changes once. Green and blue change twice, from empty to "0" and then to their own
    // value. Writing a text the box already holds emits nothing, so the later runs add no entries.
    EXPECT_EQ(texts(red), QStringList({"10"}));
    EXPECT_EQ(texts(green), QStringList({"0", "20"}));
    EXPECT_EQ(texts(blue), QStringList({"0", "30"}));
    EXPECT_EQ(SampleColor(*form), QColor(10, 20, 30));
}

TEST_F(GlowFormTest, APastedTextEndsAsAWholeNumberFrom0To255)
{
    struct PasteCase {
        const char* pasted;
        const char* left;
    };
    // The number at the start of the text counts and its fraction is dropped, so "12a" and "12.5"
    // both leave 12. Exponents and hexadecimal are understood: "2.5e2" is 250 and "&HFF" is 255.
    // The result is then limited, so 1e3 gives 255 and -5 gives 0. Numbers beyond the range of a
    // double follow the same rule: 1e400 ends at 255, -1e400 at 0, and 1e-400 counts as 0.
    const PasteCase cases[] = {
        {"12.5", "12"},
        {"255.9", "255"},
        {"12a", "12"},
        {"0012", "12"},
        {"-5", "0"},
        {"-0.5", "0"},
        {"abc", "0"},
        {"", "0"},
        {"300", "255"},
        {"1e3", "255"},
        {"2.5e2", "250"},
        {"&HFF", "255"},
        {"1e400", "255"},
        {"-1e400", "0"},
        {"1e-400", "0"},
    };
    Open();
    QLineEdit* const boxes[] = {form->redtext, form->greentext, form->bluetext};
    for (int b = 0; b < 3; ++b) {
        for (const PasteCase& c : cases) {
            // Others hold distinct values so that a write to the wrong box shows.
            Paste(*form->redtext, "11");
            Paste(*form->greentext, "22");
            Paste(*form->bluetext, "33");
            Paste(*boxes[b], QString::fromUtf8(c.pasted));

            // Only the box pasted into may differ from its filler, and the sample must match all
            // three boxes.
            QStringList expected = {"11", "22", "33"};
            expected[b] = QString::fromUtf8(c.left);
            EXPECT_EQ(Texts(*form), expected) << "box " << b << " pasted \"" << c.pasted << '"';
            EXPECT_EQ(SampleColor(*form), QColor(expected[0].toInt(), expected[1].toInt(), expected[2].toInt()))
                << "box " << b << " pasted \"" << c.pasted << '"';
        }
    }
    // The same overflow reached through sheer length, with 400 digits and no exponent.
    Paste(*form->greentext, QString::fromStdString(std::string(400, '9')));
    EXPECT_EQ(form->greentext->text(), QStringLiteral("255"));
}

TEST_F(GlowFormTest, EveryTypedKeyIsMadeWholeAndLimitedAtOnce)
{
    struct KeyCase {
        const char* before;
        const char* keys;
        const char* after;
    };
    // The box is corrected after each key, so the outcome can differ from a paste. With "5" and
    // then "e2", the "e" is dropped at once and the 2 makes "52", not 500. With "-5" over a
    // selection, "-" turns into "0", and the 5 then makes "05", which becomes "5". Limits act just
    // as early: 25 followed by 6 would be 256 and becomes 255.
    const KeyCase cases[] = {
        {"12", ".", "12"},
        {"12", "a", "12"},
        {"12", "5", "125"},
        {"25", "6", "255"},
        {"30", "0", "255"},
        {"0", "123", "123"},
        {"5", "e2", "52"},
        {nullptr, "x", "0"},
        {nullptr, "-", "0"},
        {nullptr, "-5", "5"},
    };
    Open();
    for (const KeyCase& c : cases) {
        // No text before: the keys are typed over the whole text, selected.
        if (c.before) {
            Paste(*form->greentext, QString::fromUtf8(c.before));
            TypeAtEnd(*form->greentext, QString::fromUtf8(c.keys));
        } else {
            // The old text has to vanish under the first key; a 7 left over would show in the
            // result.
            Paste(*form->greentext, "77");
            form->greentext->selectAll();
            QTest::keyClicks(form->greentext, QString::fromUtf8(c.keys));
        }
        EXPECT_EQ(form->greentext->text(), QString::fromUtf8(c.after)) << (c.before ? c.before : "(all)") << " + " << c.keys;
    }

    // Emptying a box, key by key or at once, leaves "0".
    Paste(*form->redtext, "12");
    // With no keys to type, this just moves the cursor to the end, so that Backspace removes the
    // last digit.
    TypeAtEnd(*form->redtext, "");
    QTest::keyClick(form->redtext, Qt::Key_Backspace);
    EXPECT_EQ(form->redtext->text(), QStringLiteral("1"));
    // Removing the last digit leaves an empty box, which counts as 0 and is filled in at once.
    QTest::keyClick(form->redtext, Qt::Key_Backspace);
    EXPECT_EQ(form->redtext->text(), QStringLiteral("0"));
    Paste(*form->redtext, "200");
    form->redtext->selectAll();
    QTest::keyClick(form->redtext, Qt::Key_Delete);
    EXPECT_EQ(form->redtext->text(), QStringLiteral("0"));
}

// The button is held as a pointer to member, so the table can exist before any dialog does and
// serve each newly built one.
struct Preset {
    QPushButton* GlowForm::*button;
    const char* caption;
    double red, green, blue;
};

// Orange's 96 and Purple's 194 are the only parts that are neither 0 nor 255, so they alone would
// reveal a preset that merely switches colours fully on or off.
const Preset kPresets[] = {
    {&GlowForm::redbutton, "Red", 255, 0, 0},        {&GlowForm::greenbutton, "Green", 0, 255, 0},
    {&GlowForm::bluebutton, "Blue", 0, 0, 255},      {&GlowForm::orangebutton, "Orange", 255, 96, 0},
    {&GlowForm::aquabutton, "Aqua", 0, 255, 255},    {&GlowForm::purplebutton, "Purple", 194, 0, 255},
};

TEST_F(GlowFormTest, EachPresetWithOKStoresItsColour)
{
    for (const Preset& p : kPresets) {
        // No preset contains 1, 2 or 3, so a part left unstored cannot pass for a stored one.
        state.GlowRed = 1;
        state.GlowGreen = 2;
        state.GlowBlue = 3;
        Open();
        QTest::mouseClick((*form).*p.button, Qt::LeftButton);
        // Whole doubles are formatted without a decimal point, so 255 gives "255", just as the box
        // shows it.
        const QStringList shown = {QString::number(p.red), QString::number(p.green), QString::number(p.blue)};
        EXPECT_EQ(Texts(*form), shown) << p.caption;
        EXPECT_EQ(SampleColor(*form), QColor(p.red, p.green, p.blue)) << p.caption;
        // The preset has changed the boxes and the sample, but the state must wait for OK.
        EXPECT_EQ(state.GlowRed, 1) << p.caption;

        QTest::mouseClick(form->OKButton, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(state.GlowRed, p.red) << p.caption;
        EXPECT_EQ(state.GlowGreen, p.green) << p.caption;
        EXPECT_EQ(state.GlowBlue, p.blue) << p.caption;

        Open();
        EXPECT_EQ(Texts(*form), shown) << p.caption;
    }
}

TEST_F(GlowFormTest, EachPresetWithCancelOrTheCloseBoxStoresNothing)
{
    for (bool closeBox : {false, true}) {
        for (const Preset& p : kPresets) {
            state.GlowRed = 1;
            state.GlowGreen = 2;
            state.GlowBlue = 3;
            Open();
            QTest::mouseClick((*form).*p.button, Qt::LeftButton);
            // Both ways out must end in Rejected and leave the state as it was.
            if (closeBox)
                form->close();
            else
                QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(form->result(), QDialog::Rejected);
            EXPECT_EQ(state.GlowRed, 1) << p.caption;
            EXPECT_EQ(state.GlowGreen, 2) << p.caption;
            EXPECT_EQ(state.GlowBlue, 3) << p.caption;

            // The new dialog loads from the state, so the preset picked in the dismissed one must
            // not come back.
            Open();
            EXPECT_EQ(Texts(*form), QStringList({"1", "2", "3"})) << p.caption;
        }
    }
}

TEST_F(GlowFormTest, OKStoresTheBoxesRoundedDown)
{
    Open();
    // The boxes already cut these down as they are pasted: 12.9 becomes 12 and 2.5e2 becomes 250.
    // "&O17" is octal, 1 * 8 + 7 = 15.
    Paste(*form->redtext, "12.9");
    Paste(*form->greentext, "2.5e2");
    Paste(*form->bluetext, "&O17");
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
    EXPECT_EQ(state.GlowRed, 12);
    EXPECT_EQ(state.GlowGreen, 250);
    EXPECT_EQ(state.GlowBlue, 15);
}

TEST_F(GlowFormTest, EnterInAnyBoxPressesOK)
{
    // Pointers to members are needed because each round opens a new dialog; the box is looked up
    // on it after Open.
    for (QLineEdit* GlowForm::*box : {&GlowForm::redtext, &GlowForm::greentext, &GlowForm::bluetext}) {
        state = EffectState{};
        Open();
        // Orange differs from the start-up blue in all three parts, so the checks below fail if
        // Enter closes the dialog without storing.
        QTest::mouseClick(form->orangebutton, Qt::LeftButton);
        QLineEdit* target = (*form).*box;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(state.GlowRed, 255);
        EXPECT_EQ(state.GlowGreen, 96);
        EXPECT_EQ(state.GlowBlue, 0);
    }
}

TEST_F(GlowFormTest, EscapePressesNothing)
{
    Open();
    QTest::mouseClick(form->purplebutton, Qt::LeftButton);
    // QDialog by itself rejects on Escape, so the key is tried from a text box, a button and the
    // sample.
    for (QWidget* focus : {static_cast<QWidget*>(form->redtext), static_cast<QWidget*>(form->CancelButton),
                           static_cast<QWidget*>(form->ColorSample)}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
    }
    // The state still has the start-up blue while the boxes keep the purple preset, so Escape
    // neither stored nor undid anything.
    EXPECT_EQ(state.GlowRed, 0);
    EXPECT_EQ(state.GlowBlue, 255);
    EXPECT_EQ(Texts(*form), QStringList({"194", "0", "255"}));
}

}  // namespace
}  // namespace vortane
