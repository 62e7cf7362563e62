/*
 * Drives the Save, Save As and Close menu commands of the main form and checks what ends up on
 * disk, in the file name, in the saved and mouse flags and in the message boxes. The fixture's
 * scripted dialogs stand in for the user: answers are queued before a command is triggered, and
 * what was shown is read back afterwards. An empty queue means Cancel for a file dialog or a
 * yes/no/cancel question, so several tests cancel simply by queuing nothing. Shown lists keep
 * growing until a test clears them, so the expected counts include earlier dialogs such as the
 * Open.
 */
#include "file_commands_fixture.h"

#include <QDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace vortane {
namespace {

// Lowers the largest file size this process may write, with the signal for
// going past it ignored, so that writes past it fail with "File too large"
// as on a full disk. Puts both back when it goes.
class FileSizeLimit {
public:
    // The constructor must run before the write under test, and the object must be destroyed
    // before anything else in the process needs to write a large file.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends
        // the process instead of letting the write fail.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise
        // the soft one again without special rights.
        lowered.rlim_cur = bytes;
        lowered_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Restored after the limit, in the reverse of the constructor's order, so the old handler
        // is never in force while the low limit still is.
        std::signal(SIGXFSZ, savedHandler_);
    }
    // Tests assert this first; if the limit could not be set, the write would succeed and the test
    // would blame the wrong thing.
    bool lowered() const { return lowered_; }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
    bool lowered_ = false;
};

TEST_F(FileCommands, SaveAsCancelledPutsTheNameBackAndStillClearsMousePressed)
{
    const QString path = BitmapFile("a.bmp", Pattern(40, 30));
    OpenFile(path);
    Stroke({10, 10}, {90, 50});

    form.SaveAsSubMenu->trigger();
    ASSERT_EQ(fileDialog.shown.size(), 2u);
    EXPECT_EQ(fileDialog.shown[1].action, kActionSaveAs);
    // SetAction hands the control's FileName to the dialog, so an empty initial name here shows
    // that the command clears the name before asking. That is why it must be put back after a
    // Cancel.
    EXPECT_EQ(fileDialog.shown[1].initialName, QString());
    EXPECT_EQ(fileDialog.shown[1].nameFilters, kSaveFilters);
    EXPECT_EQ(fileDialog.shown[1].selectedFilter, 0);
    EXPECT_EQ(FileName(), path);
    EXPECT_FALSE(state.ImageSaved);
    EXPECT_FALSE(state.MousePressed);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bmp"});
}

TEST_F(FileCommands, SaveAsWritesTheWholeDrawingAreaAsBmpUnderTheNameAsTyped)
{
    OpenFile(BitmapFile("small.bmp", Pattern(60, 40)));
    Stroke({30, 20}, {500, 718});  // down into the rows the window hides

    // The second name ends in .jpg to show that the extension neither changes the format nor gets
    // replaced: both files must start with the BMP mark "BM".
    for (const char* name : {"painted", "painted.jpg"}) {
        const QString path = Path(name);
        fileDialog.answers.push_back(path);
        // Both flags are set to the opposite of what is expected below, so the second round cannot
        // pass on values left by the first.
        state.ImageSaved = false;
        state.MousePressed = true;
        form.SaveAsSubMenu->trigger();

        const QByteArray bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), 54) << name;
        EXPECT_EQ(bytes.left(2), "BM") << name;
        EXPECT_EQ(ReadPicture(path), Surface()) << name;
        EXPECT_EQ(FileName(), path) << name;
        EXPECT_TRUE(state.ImageSaved) << name;
        EXPECT_FALSE(state.MousePressed) << name;
    }
    // Confirms that the stroke really reached the low rows; otherwise the picture comparison above
    // would say nothing about saving them.
    EXPECT_NE(Surface().pixel(500, 716), qRgb(0, 0, 0));
    EXPECT_EQ(ReadPicture(Path("painted")).size(), kDrawingArea);
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(FileCommands, SaveAsksForANameWhenThereIsNoneOrItEndsInG)
{
    // Only the last letter counts, in either case: "dog" and "BIG" have no extension at all and
    // still lead to Save As.
    for (const char* name : {"", "photo.jpg", "PHOTO.JPEG", "shot.png", "dog", "BIG"}) {
        // The empty name is set directly, since Path would turn it into a path inside the test
        // folder and it would no longer count as missing.
        form.CMDialog1->FileName = name[0] ? Path(name) : QString();
        state.MousePressed = true;
        fileDialog.shown.clear();
        form.SaveSubMenu->trigger();  // its Save As is cancelled
        ASSERT_EQ(fileDialog.shown.size(), 1u) << name;
        EXPECT_EQ(fileDialog.shown[0].action, kActionSaveAs) << name;
        EXPECT_EQ(FileName(), name[0] ? Path(name) : QString()) << name;
        EXPECT_FALSE(state.MousePressed) << name;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileCommands, SaveWritesBackOverASmallBitmapAtTheSurfaceSize)
{
    const QString path = BitmapFile("small.bmp", Pattern(60, 40));
    OpenFile(path);
    // The stroke ends at (200, 100), outside the 60 by 40 bitmap, so a file written back at its
    // old size would lose part of it.
    Stroke({10, 10}, {200, 100});

    form.SaveSubMenu->trigger();
    EXPECT_EQ(fileDialog.shown.size(), 1u);  // the Open only
    EXPECT_EQ(ReadPicture(path), Surface());
    EXPECT_EQ(ReadPicture(path).size(), kDrawingArea);
    EXPECT_EQ(FileName(), path);
    EXPECT_TRUE(state.ImageSaved);
    EXPECT_FALSE(state.MousePressed);
}

// A write that failed used to count as saved, so Close then quit without
// asking and the strokes were lost.
TEST_F(FileCommands, FailedWriteIsReportedAndLeavesThePictureUnsaved)
{
    ASSERT_TRUE(WriteBytes(Path("plain"), "a file, not a folder"));
    // One path uses a regular file as a folder and the other a folder that does not exist. Both
    // fail for the superuser too, unlike a permission check.
    const QString unwritable[] = {Path("plain/out.bmp"), Path("no-such-folder/out.bmp")};
    for (const QString& path : unwritable) {
        for (bool throughSaveAs : {true, false}) {
            Stroke({10, 10}, {200, 100});
            messageBox.shown.clear();
            // The rounds build on each other: Save leaves "plain/out.bmp" as the current name, and
            // that is the name the next round's failed Save As to "no-such-folder/out.bmp" has to
            // put back.
            const QString previousName = FileName();
            SaveTo(path, throughSaveAs);
            const std::string what = path.toStdString() + (throughSaveAs ? " Save As" : " Save");
            ASSERT_EQ(messageBox.shown.size(), 1u) << what;
            EXPECT_EQ(messageBox.shown[0].buttons, vbOKOnly) << what;
            EXPECT_EQ(messageBox.shown[0].title, "Vortane Effect Tool v1.1.0") << what;
            EXPECT_TRUE(messageBox.shown[0].prompt.contains(path)) << what;
            EXPECT_EQ(FileName(), throughSaveAs ? previousName : path) << what;
            EXPECT_FALSE(state.ImageSaved) << what;
            EXPECT_FALSE(state.MousePressed) << what;
        }
    }
    EXPECT_EQ(ReadBytes(Path("plain")), "a file, not a folder");

    messageBox.shown.clear();
    // The picture still counts as unsaved after the failures, so Close has to ask. The one box
    // expected is that question, not another failure report.
    form.CloseSubMenu->trigger();  // the question is cancelled
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].buttons, vbYesNoCancel);
    EXPECT_EQ(programEnds, 0);
}

// A named pipe (or, run as root, a device) under the name was silently
// replaced by a regular file.
TEST_F(FileCommands, SaveOntoANamedPipeSocketOrDeviceIsRefused)
{
    // A kind of special file: make creates it at the given path and returns false if it cannot,
    // and reason is the wording expected in the message.
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* reason;
    };
    // The target of the link case, kept outside its lambda so that the loop can delete it as well.
    // The expected reason is that of the target, so the check has to follow the link.
    const QString pipe = Path("pipe");
    const Case cases[] = {
        {"named pipe", [](const QString& path) { return MakeFifo(path); }, "a named pipe"},
        {"link to a named pipe", [&](const QString& path) { return MakeFifo(pipe) && QFile::link(pipe, path); },
         "a named pipe"},
        {"socket", [](const QString& path) { return MakeSocket(path); }, "a socket"},
        // Only the superuser may make a device node, and only it could replace one.
        {"device",
         [](const QString& path) {
             return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         "a device"},
    };
    for (const Case& c : cases) {
        for (bool throughSaveAs : {false, true}) {
            const std::string what = std::string(c.what) + (throughSaveAs ? ", Save As" : ", Save");
            const QString path = Path("special.bmp");
            if (!c.make(path)) {
                // Only the device case may fail to be set up; for the others a failure here is a
                // test failure, not a reason to skip.
                ASSERT_STREQ(c.what, "device") << what;
                std::cout << "[ SKIPPED  ] " << what << ": cannot make a device node here\n";
                continue;
            }
            // Taken before saving, so that the comparison afterwards catches a special file that
            // was replaced by a regular one.
            const mode_t kind = FileKind(path);
            Stroke({10, 10}, {200, 100});
            messageBox.shown.clear();
            SaveTo(path, throughSaveAs);
            ASSERT_EQ(messageBox.shown.size(), 1u) << what;
            EXPECT_EQ(messageBox.shown[0].prompt,
                      "Cannot save " + path + "\n\nNot a regular file (" + c.reason + ")")
                << what;
            EXPECT_EQ(FileKind(path), kind) << what;
            EXPECT_FALSE(state.ImageSaved) << what;
            // The same path is used again in the next round, so it has to be free. Removing a link
            // leaves its target, hence the second removal, which does nothing in the cases without
            // one.
            QFile::remove(path);
            QFile::remove(pipe);
        }
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A full disk was reported as "Unknown error": the reason came from the
// picture writer, which knows none, instead of from the file.
TEST_F(FileCommands, FailedWriteNamesTheSystemsReasonAndKeepsTheOldFile)
{
    const QString path = BitmapFile("a.bmp", Pattern(40, 30));
    const QByteArray old = ReadBytes(path);
    OpenFile(path);
    Stroke({10, 10}, {200, 100});
    {
        // The limit covers the whole process, so the block ends it right after the save, before
        // the results are checked and reported.
        FileSizeLimit limit(64 * 1024);  // far below the drawing area's 2 MB
        ASSERT_TRUE(limit.lowered());
        form.SaveSubMenu->trigger();
    }
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].prompt, "Cannot save " + path + "\n\nFile too large")
        << messageBox.shown[0].prompt.toStdString();
    // The old bytes must survive intact, so a save may not truncate the file before the new
    // picture is completely written.
    EXPECT_EQ(ReadBytes(path), old);
    // Hidden entries are listed too, so a partly written temporary file left behind under a dot
    // name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a.bmp"});
    EXPECT_FALSE(state.ImageSaved);
}

// A failed Save As kept the name that failed, so the picture's own name was
// lost: Close's Yes failed again on that name and Reopen found no file.
TEST_F(FileCommands, FailedSaveAsPutsThePreviousNameBack)
{
    const QString path = BitmapFile("a.bmp", Pattern(40, 30));
    OpenFile(path);
    Stroke({10, 10}, {200, 100});
    fileDialog.answers.push_back(Path("missing/b.bmp"));
    form.SaveAsSubMenu->trigger();
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(FileName(), path);

    // Save now has to go to a.bmp without asking. Had the failed name stayed, this would fail
    // again and add a second message box.
    form.SaveSubMenu->trigger();
    EXPECT_EQ(fileDialog.shown.size(), 2u);  // the Open and the Save As only
    EXPECT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(ReadPicture(path), Surface());
    EXPECT_TRUE(state.ImageSaved);
}

TEST_F(FileCommands, SaveIntoAWriteProtectedFolderFails)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "a write-protected folder does not stop the superuser";
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString path = BitmapFile("locked/a.bmp", Pattern(20, 20));
    // Only the folder loses its write permission, not the bitmap in it, so the refusal comes from
    // the folder. The bitmap has to be created before this.
    ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    OpenFile(path);
    Stroke({5, 5}, {100, 100});

    form.SaveSubMenu->trigger();
    // Write permission comes back before the checks, as the folder's contents could not be deleted
    // without it.
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(messageBox.shown.size(), 1u);
    EXPECT_FALSE(state.ImageSaved);
    EXPECT_EQ(ReadPicture(path), Pattern(20, 20));
}

TEST_F(FileCommands, CloseQuitsAtOnceWhileSaved)
{
    form.CloseSubMenu->trigger();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(FileCommands, CloseAsksAndFollowsTheAnswer)
{
    // One answer to Close's question and its outcome. saveAsAnswer is used only when there is no
    // current name; written covers both a file in the folder and the saved flag.
    struct Case {
        const char* what;
        int answer;
        bool currentName;  // a .bmp name, else none
        std::optional<QString> saveAsAnswer;
        bool ends;
        bool written;
    };
    const QString folder = dir.path();
    const Case cases[] = {
        {"cancel", vbCancel, true, std::nullopt, false, false},
        {"no", vbNo, true, std::nullopt, true, false},
        {"yes, bmp name", vbYes, true, std::nullopt, true, true},
        {"yes, no name, Save As cancelled", vbYes, false, std::nullopt, false, false},
        {"yes, no name, Save As to a name", vbYes, false, folder + "/chosen.bmp", true, true},
        {"yes, no name, write fails", vbYes, false, folder + "/missing/chosen.bmp", false, false},
    };
    for (const Case& c : cases) {
        // Starts with an empty folder, so that a file written by an earlier case cannot pass for
        // one written by this case.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        form.CMDialog1->FileName = c.currentName ? Path("current.bmp") : QString();
        fileDialog.answers.clear();
        // An empty answer is queued as well: the scripted dialog takes it off the queue and
        // reports Cancel.
        if (!c.currentName)
            fileDialog.answers.push_back(c.saveAsAnswer);
        Stroke({10, 10}, {200, 100});
        const QImage painted = Surface();
        messageBox.shown.clear();
        messageBox.answers = {c.answer};
        programEnds = 0;

        form.CloseSubMenu->trigger();
        // At least one, not exactly one: when the write fails, a failure report follows the
        // question.
        ASSERT_GE(messageBox.shown.size(), 1u) << c.what;
        EXPECT_EQ(messageBox.shown[0].prompt, c.currentName ? "Save " + Path("current.bmp") + "?" : "Save ?");
        EXPECT_EQ(messageBox.shown[0].buttons, vbYesNoCancel) << c.what;
        EXPECT_EQ(messageBox.shown[0].title, "Vortane Effect Tool v1.1.0") << c.what;
        EXPECT_EQ(programEnds, c.ends ? 1 : 0) << c.what;
        EXPECT_EQ(!QDir(folder).entryList(QDir::Files).isEmpty(), c.written) << c.what;
        EXPECT_EQ(state.ImageSaved, c.written) << c.what;
        EXPECT_EQ(Surface(), painted) << c.what;
    }
}

TEST_F(FileCommands, CloseBoxGoesThroughCloseAndStaysOpenOnCancel)
{
    Stroke({10, 10}, {200, 100});
    messageBox.answers = {vbCancel};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].prompt, "Save ?");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(programEnds, 0);

    // The cancelled attempt left the picture unsaved, so closing again asks again, and this time
    // No lets the program end.
    messageBox.answers = {vbNo};
    form.close();
    EXPECT_EQ(programEnds, 1);
}

}  // namespace
}  // namespace vortane
