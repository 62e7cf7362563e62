// The blade dialog, driven through its real controls.
#include "dialogs/blade_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <limits>

#include "dialog_driver.h"
#include "toolkit/twips.h"

namespace vortane {
namespace {

// Checks that the blade dialog shows the magnification and width held in an EffectState, and
// writes the boxes back to it on OK but not on Cancel or closing. The fixture keeps one state
// while Open puts a new dialog over it, so a test can press OK, open again and see what was
// stored. Input arrives as key and mouse events, and results are read from the state, the box
// texts and the dialog's result code. Open has to run before a test touches form, which is null
// until then.
class BladeFormTest : public ::testing::Test {
protected:
    // A second call destroys the dialog before it, so control pointers taken earlier dangle. The
    // state is not reset here; a test that needs start-up values assigns a new EffectState first.
    void Open()
    {
        form = std::make_unique<BladeForm>(state);
        ShowActive(*form);
    }

    // Types `text` over the whole of `box`.
    static void TypeOver(QLineEdit& box, const char* text)
    {
        // The Delete key empties the box on its own, because an empty `text` sends no keys and
        // would otherwise leave the old contents in place.
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, QString::fromUtf8(text));
    }

    // Declared before form, so that the dialog built over this state is destroyed first.
    EffectState state;
    std::unique_ptr<BladeForm> form;
};

TEST_F(BladeFormTest, IsAFixedToolWindowCentredOnTheScreen)
{
    Open();
    ExpectFixedToolWindow(*form, QStringLiteral("Blade Settings"), QSize(154, 89));
}

TEST_F(BladeFormTest, PlacesEveryControlAsDesigned)
{
    Open();
    struct Place {
        QWidget* control;
        QRect twips;
        QString caption;
    };
    BladeForm& f = *form;
    const Place places[] = {
        {f.Label1, {120, 120, 1095, 255}, "Magnification:"},
        {f.magnification, {1440, 120, 735, 285}, ""},
        {f.Label2, {120, 480, 975, 255}, "Blade Width:"},
        {f.bladewidth, {1440, 480, 735, 285}, ""},
        {f.OKButton, {120, 840, 855, 375}, "OK"},
        {f.CancelButton, {1200, 840, 855, 375}, "Cancel"},
    };
    for (const Place& p : places) {
        // Geometry is relative to the parent, so the position below means nothing unless the
        // parent is right too.
        EXPECT_EQ(p.control->parentWidget(), &f) << p.caption.toStdString();
        EXPECT_EQ(p.control->geometry(), TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
            << p.caption.toStdString();
        // Stays empty for the line edits, which matches the "" in their table rows.
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(p.control))
            caption = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(p.control))
            caption = button->text();
        EXPECT_EQ(caption, p.caption);
    }
}

TEST_F(BladeFormTest, FocusStartsInMagnificationAndTabRunsTheDesignedOrder)
{
    Open();
    EXPECT_EQ(QApplication::focusWidget(), form->magnification);
    // The fourth press must come back to the first box, which shows that no other control takes
    // part in the tab order.
    const std::vector<QWidget*> expected = {form->bladewidth, form->OKButton, form->CancelButton,
                                            form->magnification};
    EXPECT_EQ(TabCycle(form->magnification, 4), expected);
}

TEST_F(BladeFormTest, FirstOpeningShowsTheStartUpValuesAndOKKeepsThem)
{
    Open();
    EXPECT_EQ(form->magnification->text(), QStringLiteral("1"));
    EXPECT_EQ(form->bladewidth->text(), QStringLiteral("1.00001"));
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(state.Magnification, 1);
    EXPECT_EQ(state.BladeWidth, 1.00001);
}

TEST_F(BladeFormTest, OKStoresTheWidthWithWholeNumbersMovedOffByAStep)
{
    struct WidthCase {
        const char* typed;
        double stored;
        const char* shownNext;
    };
    // A width that reads as a whole number gains 0.00001, and other widths stay as they are.
    // Reading stops at the comma in "1,5", giving 1 and then 1.00001, while "abc" and an empty box
    // read as 0. The step is added for negative numbers too, so -3 becomes -2.99999.
    const WidthCase cases[] = {
        {"2", 2 + 0.00001, "2.00001"},
        {"2.00001", 2.00001, "2.00001"},
        {"2.5", 2.5, "2.5"},
        {"0", 0 + 0.00001, "0.00001"},
        {"", 0 + 0.00001, "0.00001"},
        {"abc", 0 + 0.00001, "0.00001"},
        {"-3", -3 + 0.00001, "-2.99999"},
        {"1,5", 1 + 0.00001, "1.00001"},
        {"-0.5", -0.5, "-0.5"},
        {"1e3", 1000 + 0.00001, "1000.00001"},
    };
    for (const WidthCase& c : cases) {
        // Without the reset, a case would open on the width left by the one before it.
        state = EffectState{};
        Open();
        TypeOver(*form->bladewidth, c.typed);
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(state.BladeWidth, c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(state.Magnification, 1) << '"' << c.typed << '"';

        // Accepting what the next opening shows stores the same width again.
        Open();
        EXPECT_EQ(form->bladewidth->text(), QString::fromUtf8(c.shownNext)) << '"' << c.typed << '"';
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
        EXPECT_EQ(state.BladeWidth, c.stored) << '"' << c.typed << '"';
    }
}

TEST_F(BladeFormTest, OKStoresTheMagnificationAsRead)
{
    struct MagnificationCase {
        const char* typed;
        double stored;
    };
    // No step is added here: 2 stays 2. A number too large for a double, such as 1e400, ends as
    // the largest finite double.
    const MagnificationCase cases[] = {
        {"0", 0}, {"", 0}, {"abc", 0}, {"-2", -2}, {"2", 2}, {"0.5", 0.5}, {"1,5", 1},
        {"1e400", std::numeric_limits<double>::max()},
    };
    for (const MagnificationCase& c : cases) {
        state = EffectState{};
        Open();
        TypeOver(*form->magnification, c.typed);
        QTest::mouseClick(form->OKButton, Qt::LeftButton);
        EXPECT_EQ(state.Magnification, c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(state.BladeWidth, 1.00001) << '"' << c.typed << '"';
    }
}

TEST_F(BladeFormTest, AWidthBeyondTheDoubleRangeIsStoredAndShownAgain)
{
    Open();
    TypeOver(*form->bladewidth, "1e999");
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
    EXPECT_EQ(state.BladeWidth, std::numeric_limits<double>::max());
    Open();
    // The largest double is about 1.8e308, which takes 309 digits when written out without an
    // exponent. That long text must read back as the same value on the next OK.
    EXPECT_EQ(form->bladewidth->text().size(), 309);
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
    EXPECT_EQ(state.BladeWidth, std::numeric_limits<double>::max());
}

TEST_F(BladeFormTest, CancelOrTheCloseBoxStoresNothing)
{
    for (bool closeBox : {false, true}) {
        // These differ from both the start-up values and the typed ones, so a stray store or a
        // reset would show.
        state.Magnification = 3;
        state.BladeWidth = 4.5;
        Open();
        TypeOver(*form->magnification, "7");
        TypeOver(*form->bladewidth, "8");
        if (closeBox)
            form->close();
        else
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(state.Magnification, 3);
        EXPECT_EQ(state.BladeWidth, 4.5);

        Open();
        EXPECT_EQ(form->magnification->text(), QStringLiteral("3"));
        EXPECT_EQ(form->bladewidth->text(), QStringLiteral("4.5"));
    }
}

TEST_F(BladeFormTest, EnterAndEscapeInABoxPressNeitherButton)
{
    Open();
    TypeOver(*form->bladewidth, "6");
    for (QLineEdit* box : {form->magnification, form->bladewidth}) {
        box->setFocus();
        // QDialog by itself closes on Escape, and Enter can press a default button, so the dialog
        // must still be open after each key.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(box, key);
            EXPECT_TRUE(form->isVisible()) << key;
        }
    }
    // The typed 6 is still in the box but has not reached the state, so no key acted as OK.
    EXPECT_EQ(state.BladeWidth, 1.00001);
    EXPECT_EQ(form->bladewidth->text(), QStringLiteral("6"));
}

}  // namespace
}  // namespace vortane
