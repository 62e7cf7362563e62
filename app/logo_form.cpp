/*
 * Shows a black frameless window with a picture and opens the main window 2000 ms after
 * construction. The timer starts in the constructor, while centring waits for the first show
 * event. The closing_ flag links the tick to closeEvent, which refuses close requests until the
 * tick has set it.
 */
#include "app/logo_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "app/main_window.h"
#include "toolkit/center_form.h"
#include "toolkit/taskbar_hint.h"
#include "toolkit/twips.h"

namespace vortane {

LogoForm::LogoForm(EffectState& state, std::unique_ptr<MainForm>& mainForm)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), state_(state), mainForm_(mainForm),
      picture_(QStringLiteral(":/splash.bmp"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(TwipsRect(0, 0, 7890, 4620).size());

    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &LogoForm::Timer1_Timer);
    Timer1->start();
}

LogoForm::~LogoForm() = default;

void LogoForm::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    CenterForm(*this);
}

void LogoForm::showEvent(QShowEvent* event)
{
    Form_Load();
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window, and needs no new hint.
    if (!event->spontaneous())
        KeepOutOfTaskbar(*this);
    QWidget::showEvent(event);
}

void LogoForm::Timer1_Timer()
{
    if (closing_)
        return;
    mainForm_ = std::make_unique<MainForm>(state_);
    mainForm_->show();
    // Must be set before close(), which runs closeEvent within the call; with the flag still false
    // the event would be ignored and the splash would stay.
    closing_ = true;
    close();
}

void LogoForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}

void LogoForm::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void LogoForm::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LogoForm::closeEvent(QCloseEvent* event)
{
    if (closing_)
        event->accept();
    else
        event->ignore();
}

}  // namespace vortane
