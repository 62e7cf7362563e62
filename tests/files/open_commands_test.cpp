/*
 * Runs the Open, New, Reopen and Close menu actions against a scripted file dialog and message box
 * and checks what they leave behind: the surface, the file name and the flags ImageSaved and
 * MousePressed. A test usually opens a picture, paints a stroke so that there is something to
 * lose, takes a copy of the surface, triggers an action and compares. Refused files must leave
 * that whole state as it was and show one message. Reading a named pipe could block the test
 * thread, so that test runs a second thread beside the read to free it after a time limit.
 */
#include "file_commands_fixture.h"

#include <QDir>

#include <fcntl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vortane {
namespace {

// Should a read block on the named pipe at `path`, opens the pipe for writing
// once the test has waited long enough and closes it again: the reader then
// sees the end of the data, and the test fails instead of hanging.
class PipeUnblocker {
public:
    explicit PipeUnblocker(const QString& path) : path_(QFile::encodeName(path)), thread_([this] { Watch(); }) {}
    // Ends the wait early when the read came back by itself, so a passing test does not sit out
    // the time limit. The join means that the thread no longer uses the pipe's path once the
    // object is gone.
    ~PipeUnblocker()
    {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so that Watch cannot test the flag, find it false and then miss
            // the notification.
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool HadToUnblock() const { return unblocked_; }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        // wait_for returns the value of the predicate: true once the destructor has set done_,
        // even if that was before the wait began, and false when ten seconds pass first. A
        // spurious wake-up just continues the wait.
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; }))
            return;
        // With O_NONBLOCK, opening a named pipe for writing fails at once if nobody has it open
        // for reading. A valid descriptor for a pipe therefore means that a reader was there, and
        // this thread cannot get stuck itself.
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            unblocked_ = true;
            ::close(fd);
        }
    }

    const QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool unblocked_ = false;
    // Declared last because members are built in this order: the thread starts running Watch at
    // once and needs the path, mutex, condition variable and flags to exist already.
    std::thread thread_;
};

TEST_F(FileCommands, OpenShowsTheCurrentNameAndTheFirstEntryEveryTime)
{
    const QString first = BitmapFile("first.bmp", Pattern(10, 10));
    OpenFile(first);
    form.OpenSubMenu->trigger();  // cancelled

    // One dialog from OpenFile and one from the bare trigger, which has no answer prepared and so
    // counts as cancelled.
    ASSERT_EQ(fileDialog.shown.size(), 2u);
    EXPECT_EQ(fileDialog.shown[0].action, kActionOpen);
    EXPECT_EQ(fileDialog.shown[0].initialName, QString());
    EXPECT_EQ(fileDialog.shown[1].initialName, first);
    for (const auto& shown : fileDialog.shown) {
        EXPECT_EQ(shown.nameFilters, kOpenFilters);
        EXPECT_EQ(shown.selectedFilter, 0);
    }
}

TEST_F(FileCommands, OpenCancelledChangesNothing)
{
    const QString path = BitmapFile("a.bmp", Pattern(40, 30));
    OpenFile(path);
    // The stroke leaves ImageSaved false and MousePressed true, the opposite of what a successful
    // Open sets, so an Open that went ahead by mistake would show in the flags too.
    Stroke({20, 20}, {60, 25});
    const QImage painted = Surface();

    form.OpenSubMenu->trigger();
    EXPECT_EQ(Surface(), painted);
    EXPECT_EQ(FileName(), path);
    EXPECT_FALSE(state.ImageSaved);
    EXPECT_TRUE(state.MousePressed);
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(FileCommands, OpenPutsThePictureOnBlackAndDropsTheStrokes)
{
    struct Case {
        const char* name;
        QImage picture;
    };
    const Case cases[] = {
        {"small.bmp", Pattern(50, 40)},
        {"large.bmp", Pattern(1200, 800)},
        {"bitmap.jpg", Pattern(30, 30)},  // told from the content, not the name
    };
    for (const Case& c : cases) {
        // Paints over the picture of the round before and sets both flags against the values
        // expected after the Open.
        Stroke({5, 5}, {300, 200});
        const QString path = BitmapFile(c.name, c.picture);
        OpenFile(path);
        EXPECT_EQ(Surface(), OnBlack(c.picture)) << c.name;
        EXPECT_EQ(FileName(), path) << c.name;
        EXPECT_TRUE(state.ImageSaved) << c.name;
        EXPECT_FALSE(state.MousePressed) << c.name;
    }

    // A release without a new press paints nothing after an Open.
    ReleaseOnly({100, 100});
    // The loop opened cases[2] last, so its picture is the one that must still be there.
    EXPECT_EQ(Surface(), OnBlack(cases[2].picture));
}

TEST_F(FileCommands, OpenReadsAJpegPhoto)
{
    const QString path = Path("photo.JPG");
    ASSERT_TRUE(Pattern(64, 48).save(path, "JPG"));
    OpenFile(path);
    EXPECT_TRUE(messageBox.shown.empty());
    // JPEG does not keep colours exactly, hence the tolerance: any blue from 112 to 144 passes.
    // The next check, at (100, 100), lies outside the 64 x 48 photo and so must be black.
    EXPECT_NEAR(qBlue(Surface().pixel(10, 10)), 128, 16);
    EXPECT_EQ(Surface().pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_TRUE(state.ImageSaved);
}

// An unreadable picture used to be marked as saved, so a following Close quit
// without asking and the strokes were lost.
TEST_F(FileCommands, UnreadablePictureIsReportedAndKeepsTheStrokesUnsaved)
{
    const QString good = BitmapFile("good.bmp", Pattern(40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    Pattern(64, 64).save(&buffer, "JPG");
    ASSERT_TRUE(WriteBytes(Path("cut.jpg"), jpeg.left(100)));
    ASSERT_TRUE(WriteBytes(Path("notes.bmp"), "not a picture at all\n"));

    for (const char* name : {"cut.jpg", "notes.bmp", "missing.bmp"}) {
        // Each round starts again from a good picture with unsaved strokes, so one failure cannot
        // hide behind the state left by another.
        OpenFile(good);
        Stroke({10, 10}, {80, 60});
        const QImage painted = Surface();
        messageBox.shown.clear();

        OpenFile(Path(name));
        ASSERT_EQ(messageBox.shown.size(), 1u) << name;
        EXPECT_EQ(messageBox.shown[0].buttons, vbOKOnly);
        EXPECT_EQ(messageBox.shown[0].title, "Vortane Effect Tool v1.1.0");
        EXPECT_TRUE(messageBox.shown[0].prompt.contains(Path(name))) << messageBox.shown[0].prompt.toStdString();
        EXPECT_EQ(Surface(), painted) << name;
        EXPECT_EQ(FileName(), good) << name;
        EXPECT_FALSE(state.ImageSaved) << name;
        EXPECT_TRUE(state.MousePressed) << name;
    }

    // The last round left unsaved strokes, so Close has to ask. Cancel keeps the program running,
    // and the prompt names the good file because the failed Open did not change the name.
    messageBox.answers = {vbCancel};
    form.CloseSubMenu->trigger();
    EXPECT_EQ(messageBox.shown.back().prompt, "Save " + good + "?");
    EXPECT_EQ(programEnds, 0);
}

// A named pipe froze the whole window until some other program wrote to it,
// and a folder, socket or device got a reason that said something else.
TEST_F(FileCommands, OpenAndReopenRefuseAnythingButARegularFileWithoutBlocking)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        QString pipe;  // the named pipe a blocked read waits on, if any
        const char* reason;
    };
    const QString pipe = Path("pipe");
    const Case cases[] = {
        {"named pipe", [](const QString& path) { return MakeFifo(path); }, "", "a named pipe"},
        {"link to a named pipe",
         [&](const QString& path) { return MakeFifo(pipe) && QFile::link(pipe, path); }, pipe, "a named pipe"},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }, "", "a folder"},
        {"socket", [](const QString& path) { return MakeSocket(path); }, "", "a socket"},
        {"link to a device", [](const QString& path) { return QFile::link("/dev/null", path); }, "", "a device"},
    };
    const QString good = BitmapFile("good.bmp", Pattern(40, 40));
    for (const Case& c : cases) {
        for (bool reopen : {false, true}) {
            const std::string what = std::string(c.what) + (reopen ? ", Reopen" : ", Open");
            const QString path = Path("special.bmp");
            OpenFile(good);
            // Reopen reads the current name without a dialog, so the path must first be opened as
            // a real picture and only then be swapped for the special file.
            if (reopen) {
                ASSERT_TRUE(Pattern(30, 30).save(path, "BMP")) << what;
                OpenFile(path);
                ASSERT_TRUE(QFile::remove(path)) << what;
            }
            ASSERT_TRUE(c.make(path)) << what;
            // The good picture's name for Open, but the special path itself for Reopen, which had
            // opened it before the swap.
            const QString previousName = FileName();
            Stroke({10, 10}, {80, 60});
            const QImage painted = Surface();
            messageBox.shown.clear();

            {
                // For a link the watcher opens the pipe behind it, otherwise the path itself. The
                // inner block joins the thread before the files are removed below.
                PipeUnblocker unblocker(c.pipe.isEmpty() ? path : c.pipe);
                if (reopen)
                    form.ReopenSubMenu->trigger();
                else
                    OpenFile(path);
                EXPECT_FALSE(unblocker.HadToUnblock()) << what << ": the read blocked";
            }
            ASSERT_EQ(messageBox.shown.size(), 1u) << what;
            // For a link the message names the link that was asked for, while the reason describes
            // what it leads to.
            EXPECT_EQ(messageBox.shown[0].prompt,
                      "Cannot open " + path + "\n\nNot a regular file (" + c.reason + ")")
                << what;
            EXPECT_EQ(messageBox.shown[0].buttons, vbOKOnly) << what;
            EXPECT_EQ(Surface(), painted) << what;
            EXPECT_EQ(FileName(), previousName) << what;
            EXPECT_FALSE(state.ImageSaved) << what;
            EXPECT_TRUE(state.MousePressed) << what;

            QFile::remove(pipe);
            // QFile::remove does not delete a folder, so that case falls through to rmdir. The
            // path has to be free again because the next round creates something else under the
            // same name.
            if (!QFile::remove(path))
                QDir().rmdir(path);
        }
    }
}

TEST_F(FileCommands, NewClearsTheSurfaceAndKeepsTheNameAndFlags)
{
    const QString path = BitmapFile("a.bmp", Pattern(40, 30));
    OpenFile(path);
    Stroke({10, 10}, {90, 50});

    form.NewSubMenu->trigger();
    EXPECT_EQ(Surface(), OnBlack(QImage()));
    EXPECT_EQ(FileName(), path);
    EXPECT_FALSE(state.ImageSaved);
    EXPECT_TRUE(state.MousePressed);

    // Works because New kept the name: Reopen finds the same file again and marks the picture as
    // saved.
    form.ReopenSubMenu->trigger();
    EXPECT_EQ(Surface(), OnBlack(Pattern(40, 30)));
    EXPECT_TRUE(state.ImageSaved);
}

TEST_F(FileCommands, ReopenAfterStrokesBringsTheFileBackAndKeepsTheStroke)
{
    const QString path = BitmapFile("a.bmp", Pattern(200, 100));
    OpenFile(path);
    Stroke({20, 20}, {150, 80});
    // Proves that the stroke can be seen; otherwise the comparison after Reopen would pass without
    // Reopen doing anything.
    ASSERT_NE(Surface(), OnBlack(Pattern(200, 100)));

    form.ReopenSubMenu->trigger();
    EXPECT_EQ(Surface(), OnBlack(Pattern(200, 100)));
    EXPECT_TRUE(state.ImageSaved);
    EXPECT_TRUE(state.MousePressed);
    // The one dialog is from OpenFile, so Reopen must not have shown another.
    EXPECT_EQ(fileDialog.shown.size(), 1u);

    // MousePressed survives, so a bare release paints from the last press point.
    ReleaseOnly({150, 80});
    EXPECT_NE(Surface(), OnBlack(Pattern(200, 100)));
}

TEST_F(FileCommands, ReopenWithNoNameClearsTheSurface)
{
    Stroke({20, 20}, {150, 80});
    // Makes sure that the flag starts out false, so that finding it true below is the work of
    // Reopen.
    ASSERT_FALSE(state.ImageSaved);
    form.ReopenSubMenu->trigger();
    EXPECT_EQ(Surface(), OnBlack(QImage()));
    EXPECT_TRUE(state.ImageSaved);
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(FileCommands, ReopenOfAFileGoneSinceIsReportedAndChangesNothing)
{
    const QString path = BitmapFile("a.bmp", Pattern(40, 30));
    OpenFile(path);
    Stroke({10, 10}, {90, 50});
    const QImage painted = Surface();
    // The name stays current while its file disappears, so Reopen has a name to read but nothing
    // behind it.
    ASSERT_TRUE(QFile::remove(path));

    form.ReopenSubMenu->trigger();
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_TRUE(messageBox.shown[0].prompt.contains(path));
    EXPECT_EQ(Surface(), painted);
    EXPECT_EQ(FileName(), path);
    EXPECT_FALSE(state.ImageSaved);
}

}  // namespace
}  // namespace vortane
