// The program's message boxes as the user sees them: the real QMessageBox,
// found while it is open and answered with its own buttons and keys.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "app/help_page.h"
#include "file_commands_fixture.h"

namespace vortane {
namespace {

// What an open message box showed.
struct SeenBox {
    // Stays false if no box ever opened. The tests assert it first, as the other fields mean
    // nothing until then.
    bool seen = false;
    // This and the icon below start at values the tests do not expect, so a field that was never
    // filled in cannot pass.
    Qt::TextFormat textFormat = Qt::AutoText;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QList<QMessageBox::StandardButton> buttons;  // in the order of their values
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* parent = nullptr;
};

// Watches for the next modal message box, records it and answers it with
// `answer`, while the command that shows it waits in the box's exec().
class BoxAnswerer {
public:
    // Create this before running the command. The command blocks in the box's own event loop, and
    // the timer fires inside that loop, which is the only chance to answer.
    explicit BoxAnswerer(std::function<void(QMessageBox&)> answer) : answer_(std::move(answer))
    {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Check(); });
        poll_.start(5);
    }

    SeenBox seen;

private:
    void Check()
    {
        // With no modal widget, one of another type or a box not yet visible, the timer just tries
        // again 5 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before answering, so one object records and answers a single box.
        poll_.stop();
        seen.seen = true;
        seen.textFormat = box->textFormat();
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.push_back(box->standardButton(button));
        // By value Yes (0x4000) comes before No (0x10000) and Cancel (0x400000), which is the
        // order the expected lists use.
        std::sort(seen.buttons.begin(), seen.buttons.end());  // the platform decides their order
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
        seen.parent = box->parentWidget();
        // Comes last because the answer may close the box; everything the tests compare has been
        // copied by then.
        answer_(*box);
    }

    std::function<void(QMessageBox&)> answer_;
    QTimer poll_;
};

// A key pressed where the user's key would go: the box's focus widget.
void PressKey(QMessageBox& box, Qt::Key key)
{
    // Falls back to the box itself when no child has the focus, so the key still reaches it.
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, key);
}

class RealMessageBox : public FileCommands {
protected:
    void SetUp() override
    {
        // The base sets up the scripted box and shows the window; the null set afterwards replaces
        // the scripted box with the real one. In the other order the scripted one would win.
        FileCommands::SetUp();
        form.setMessageBox(nullptr);
    }
};

// The boxes took a file name for markup: "a<b>c.bmp" came out as "a" and a
// bold "c.bmp", and an <img> tag made the box read that file.
TEST_F(RealMessageBox, CloseQuestionShowsTheNameAsSpelledAndGivesEachAnswer)
{
    struct Case {
        const char* what;
        std::function<void(QMessageBox&)> answer;
        // The two flags are separate because No ends the program without writing the file, while
        // Yes does both and Cancel does neither.
        bool ends;
        bool written;
    };
    const Case cases[] = {
        {"Yes button", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true, true},
        {"Enter", [](QMessageBox& box) { PressKey(box, Qt::Key_Return); }, true, true},
        {"No button", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, true, false},
        {"Cancel button", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, false, false},
        {"Escape", [](QMessageBox& box) { PressKey(box, Qt::Key_Escape); }, false, false},
        {"close box", [](QMessageBox& box) { box.close(); }, false, false},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so a picture saved by an earlier "Yes" cannot affect the
        // next one. The name holds tags and a line break, which markup would swallow or change.
        const QString path = BitmapFile("a<b>c\n<img src=x.bmp>.bmp", Pattern(40, 30));
        OpenFile(path);
        // Painting marks the picture as unsaved, which is what makes closing ask at all.
        Stroke({10, 10}, {200, 100});
        const QImage painted = Surface();
        // The form's end hook only counts, so the window lives on through all six cases and the
        // count has to be reset for each.
        programEnds = 0;

        BoxAnswerer answerer(c.answer);
        form.CloseSubMenu->trigger();
        const SeenBox& seen = answerer.seen;
        ASSERT_TRUE(seen.seen) << c.what;
        EXPECT_EQ(seen.textFormat, Qt::PlainText) << c.what;
        EXPECT_EQ(seen.text, "Save " + path + "?") << c.what;
        EXPECT_EQ(seen.title, "Vortane Effect Tool v1.1.0") << c.what;
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon) << c.what;
        EXPECT_EQ(seen.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No,
                                                                      QMessageBox::Cancel}))
            << c.what;
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes) << c.what;
        EXPECT_EQ(seen.parent, &form) << c.what;

        EXPECT_EQ(programEnds, c.ends ? 1 : 0) << c.what;
        EXPECT_EQ(state.ImageSaved, c.written) << c.what;
        // Only the Yes answers may change the file; after the others it must still hold the
        // pattern it was created with.
        EXPECT_EQ(ReadPicture(path), c.written ? painted : Pattern(40, 30)) << c.what;
        EXPECT_EQ(Surface(), painted) << c.what;
    }
}

TEST_F(RealMessageBox, ReportsAndAboutBoxArePlainTextWithOneOkButton)
{
    struct Case {
        const char* what;
        std::function<void()> command;
        QString textStart;
        QString textEnd;
    };
    // Never created, so opening it fails.
    const QString missing = Path("x<i>y</i>.bmp");
    // The folder in this path does not exist, so the save cannot create its file.
    const QString unwritable = Path("no such <b>folder</b>") + "/out.bmp";
    const Case cases[] = {
        {"failed open", [&] { OpenFile(missing); }, "Cannot open " + missing + "\n\n", ""},
        {"failed save",
         [&] {
             // The path has to be queued before the trigger, because the Save As command takes its
             // answer from the script while it runs.
             fileDialog.answers.push_back(unwritable);
             form.SaveAsSubMenu->trigger();
         },
         "Cannot save " + unwritable + "\n\n", ""},
        {"about", [&] { form.AboutSubMenu->trigger(); }, "Vortane Effect Tool ",
         QString::fromUtf8(HelpPageAddress) + "."},
    };
    for (const Case& c : cases) {
        // Return is enough to close all three boxes, since OK is their only button. A new answerer
        // is needed each time, as its timer stops after one box.
        BoxAnswerer answerer([](QMessageBox& box) { PressKey(box, Qt::Key_Return); });
        c.command();
        const SeenBox& seen = answerer.seen;
        ASSERT_TRUE(seen.seen) << c.what;
        EXPECT_EQ(seen.textFormat, Qt::PlainText) << c.what;
        EXPECT_TRUE(seen.text.startsWith(c.textStart)) << c.what << ": " << seen.text.toStdString();
        EXPECT_TRUE(seen.text.endsWith(c.textEnd)) << c.what << ": " << seen.text.toStdString();
        // Strictly longer than start and end together, so a failure report must say something
        // after its blank line and the about box something between its two fixed parts.
        EXPECT_GT(seen.text.size(), c.textStart.size() + c.textEnd.size()) << c.what;
        EXPECT_EQ(seen.title, "Vortane Effect Tool v1.1.0") << c.what;
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon) << c.what;
        EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok}) << c.what;
        EXPECT_EQ(seen.parent, &form) << c.what;
    }
}

}  // namespace
}  // namespace vortane
