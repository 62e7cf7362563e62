#include <QApplication>
#include <QTimer>

#include "file_commands_fixture.h"

namespace vortane {
namespace {

// Ending the program through the application's quit asked every window to
// close first, which ran Close a second time from the close box.
TEST(EndProgram, LeavesTheEventLoopWithoutRunningCloseAgain)
{
    for (bool fromCloseBox : {false, true}) {
        for (int answer : {0, vbNo}) {
            EffectState state;
            ScriptedMessageBox messageBox;
            MainForm form(state);
            form.setMessageBox(&messageBox);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            if (answer != 0) {
                state.ImageSaved = false;
                messageBox.answers = {answer};
            }

            if (fromCloseBox)
                QTimer::singleShot(0, &form, &QWidget::close);
            else
                QTimer::singleShot(0, form.CloseSubMenu, &QAction::trigger);
            QTimer watchdog;
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, &form, [] { QCoreApplication::exit(1); });
            watchdog.start(10000);
            EXPECT_EQ(QApplication::exec(), 0) << fromCloseBox << answer;
            EXPECT_EQ(messageBox.shown.size(), answer != 0 ? 1u : 0u) << fromCloseBox << answer;
        }
    }
}

}  // namespace
}  // namespace vortane
