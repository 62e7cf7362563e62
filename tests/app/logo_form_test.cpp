/*
 * Checks the splash picture built into the program and the LogoForm window that shows it. Each
 * window test starts with an EffectState and an empty main window pointer, both handed to the
 * splash. When the timer step runs, by waiting or by a direct call, the splash fills that pointer,
 * shows the main window and then goes away. The tests follow this through the shared pointer, the
 * state the main window loads, and a QPointer that turns null once the splash is deleted.
 */
#include "app/logo_form.h"

#include <QFile>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"

namespace vortane {
namespace {

TEST(SplashPictureTest, IsA530By309UncompressedTwentyFourBitBitmapInsideTheProgram)
{
    QFile file(QStringLiteral(":/splash.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // The BMP headers hold little-endian fields at fixed offsets: width at 18, height at 22, bits
    // per pixel at 28 and compression at 30, where 0 means none. The 54-byte check above keeps
    // these reads inside the data.
    EXPECT_EQ(qFromLittleEndian<qint32>(data + 18), 530);
    EXPECT_EQ(qFromLittleEndian<qint32>(data + 22), 309);
    EXPECT_EQ(qFromLittleEndian<quint16>(data + 28), 24);
    EXPECT_EQ(qFromLittleEndian<quint32>(data + 30), 0u);
}

// Notes, when the watched window hides, whether the main window was open by then.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(const std::unique_ptr<MainForm>& mainForm) : mainForm_(mainForm) {}

    bool hidden = false;
    bool mainFormVisibleAtHide = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !hidden) {
            hidden = true;
            mainFormVisibleAtHide = mainForm_ && mainForm_->isVisible();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Refers to the owner's pointer itself, since the main window does not exist yet when the
    // watcher is made.
    const std::unique_ptr<MainForm>& mainForm_;
};

class LogoFormTest : public ::testing::Test {
protected:
    EffectState state;
    std::unique_ptr<MainForm> mainForm;
    QPointer<LogoForm> logo = new LogoForm(state, mainForm);

    // The splash may already be gone; the QPointer is then null and the delete does nothing.
    void TearDown() override { delete logo.data(); }
};

TEST_F(LogoFormTest, IsABorderlessCentredWindowShowingThePictureFromItsCorner)
{
    EXPECT_TRUE(logo->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(logo->windowType(), Qt::SplashScreen);
    ASSERT_TRUE(logo->Timer1->isActive());
    EXPECT_EQ(logo->Timer1->interval(), 2000);
    EXPECT_TRUE(logo->Timer1->isSingleShot());

    logo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logo));
    EXPECT_EQ(logo->frameGeometry().size(), QSize(526, 308));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on an 800 x 800 screen: (800 - 526) / 2 = 137 and (800 - 308) / 2 = 246.
    if (screen.size() == QSize(800, 800)) {
        EXPECT_EQ(logo->frameGeometry().topLeft(), QPoint(137, 246));
    }

    ASSERT_EQ(logo->Picture().size(), QSize(530, 309));
    const QImage shown = logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The window is 4 columns and 1 row smaller than the picture, so the right and bottom edges
    // are cut off, not scaled.
    EXPECT_EQ(shown, logo->Picture().copy(0, 0, 526, 308).convertToFormat(QImage::Format_RGB32));
}

TEST_F(LogoFormTest, IgnoresKeysClicksAndCloseRequests)
{
    logo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logo));
    QTest::keyClick(logo, Qt::Key_Escape);
    QTest::keyClick(logo, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(logo, Qt::Key_Return);
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseDClick(logo, Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_FALSE(logo->close());
    QCoreApplication::processEvents();
    ASSERT_FALSE(logo.isNull());
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(mainForm, nullptr);
}

TEST_F(LogoFormTest, TickShowsTheLoadedMainWindowAndThenTheSplashGoes)
{
    state.BladeWidth = 7;
    logo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logo));
    EXPECT_EQ(mainForm, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainForm != nullptr; }, 10000));
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_EQ(mainForm->windowTitle(), QString::fromUtf8(kProgramTitle));
    EXPECT_EQ(state.BladeWidth, 1.00001);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logo.isNull(); }));
    EXPECT_TRUE(mainForm->isVisible());
}

TEST_F(LogoFormTest, SplashClosedBeforeTheMainWindowIsShown)
{
    HideWatcher watcher(mainForm);
    logo->installEventFilter(&watcher);
    logo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logo));
    logo->Timer1_Timer();
    EXPECT_TRUE(watcher.hidden);
    // The main window was already on screen when the splash hid, so there is no moment without a
    // visible window.
    EXPECT_TRUE(watcher.mainFormVisibleAtHide);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logo.isNull(); }));
}

}  // namespace
}  // namespace vortane
