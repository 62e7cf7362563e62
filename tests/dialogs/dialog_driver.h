// Helpers for driving the settings dialogs as a user would.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace vortane {

// Shows a dialog modelessly and waits until it has the keyboard.
inline void ShowActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Replaces the whole text of `box` by `text` in one change, as a paste does.
inline void Paste(QLineEdit& box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box.selectAll();
    box.paste();
}

// Types `keys` into `box` one key at a time, after the text it holds.
inline void TypeAtEnd(QLineEdit& box, const QString& keys)
{
    box.end(false);
    QTest::keyClicks(&box, keys);
}

// The window's frame is centred on the screen, to the pixel.
inline void ExpectCentred(const QWidget& window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint offset = window.frameGeometry().center() - screen.center();
    EXPECT_LE(std::abs(offset.x()), 1) << window.frameGeometry().x();
    EXPECT_LE(std::abs(offset.y()), 1) << window.frameGeometry().y();
}

// A settings dialog's window: `title`, a fixed tool window of `size` with a
// title bar and the close box alone, no owner, centred on the screen.
inline void ExpectFixedToolWindow(const QWidget& window, const QString& title, QSize size)
{
    EXPECT_EQ(window.windowTitle(), title);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.parentWidget(), nullptr);
    ExpectCentred(window);
}

// The keyboard focus after each press of Tab, starting from `start`.
inline std::vector<QWidget*> TabCycle(QWidget* start, int presses)
{
    std::vector<QWidget*> visited;
    start->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    return visited;
}

// Runs `open`, which shows a modal dialog and returns when it closes; once the
// dialog is up, hands it to `drive`, which must close it. A dialog of another
// kind fails the test and is rejected, so that `open` still returns.
template <class Dialog>
void WhileModal(const std::function<void()>& open, const std::function<void(Dialog&)>& drive)
{
    bool driven = false;
    QTimer timer;  // goes with this call, should `open` show nothing
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&driven, &drive]() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no dialog of the expected kind is open";
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        driven = true;
        drive(*dialog);
    });
    timer.start(0);
    open();
    EXPECT_TRUE(driven);
}

}  // namespace vortane
