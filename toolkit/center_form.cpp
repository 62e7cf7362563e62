#include "toolkit/center_form.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "toolkit/twips.h"

namespace vortane {

void CenterForm(Form& form, Screen& screen)
{
    screen.SetMousePointer(vbHourglass);
    const float formHeight = form.Height();
    const float screenHeight = screen.Height();
    form.SetTop(screenHeight / 2.0f - formHeight / 2.0f);
    const float formWidth = form.Width();
    const float screenWidth = screen.Width();
    form.SetLeft(screenWidth / 2.0f - formWidth / 2.0f);
    screen.SetMousePointer(vbDefault);
}

namespace {

// A top-level widget seen as a Form: its outer frame, title bar and menu bar
// included, and moved by the top-left corner of that frame.
class WidgetForm : public Form {
public:
    explicit WidgetForm(QWidget& widget) : widget_(widget) {}

    float Height() const override { return PixelsToTwips(OuterSize().height()); }
    float Width() const override { return PixelsToTwips(OuterSize().width()); }
    void SetTop(float twips) override { widget_.move(widget_.pos().x(), TwipsToPixels(twips)); }
    void SetLeft(float twips) override { widget_.move(TwipsToPixels(twips), widget_.pos().y()); }

private:
    // A window that is loading is not yet on the screen, so its frame geometry
    // has no frame yet; the platform window knows the frame it will get, as
    // far as the platform can tell before the window is mapped.
    QSize OuterSize() const
    {
        const QWindow* window = widget_.windowHandle();
        if (!window)
            return widget_.frameGeometry().size();
        return widget_.geometry().size().grownBy(window->frameMargins());
    }

    QWidget& widget_;
};

// The primary screen as a whole, and the application's override cursor as the
// program's one pointer setting.
class PrimaryScreen : public Screen {
public:
    float Height() const override { return PixelsToTwips(geometry().height()); }
    float Width() const override { return PixelsToTwips(geometry().width()); }

    void SetMousePointer(int pointer) override
    {
        if (pointer == vbHourglass) {
            // One setting, not a stack: a busy pointer over a busy pointer stays one.
            if (QGuiApplication::overrideCursor())
                QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
            else
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (pointer == vbDefault) {
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
        }
    }

private:
    static QRect geometry()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry() : QRect();
    }
};

}  // namespace

void CenterForm(QWidget& window)
{
    WidgetForm form(window);
    PrimaryScreen screen;
    CenterForm(form, screen);
}

namespace {

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

BusyPointer::BusyPointer()
{
    if (HasGuiApplication())
        PrimaryScreen().SetMousePointer(vbHourglass);
}

BusyPointer::~BusyPointer()
{
    if (HasGuiApplication())
        PrimaryScreen().SetMousePointer(vbDefault);
}

}  // namespace vortane
