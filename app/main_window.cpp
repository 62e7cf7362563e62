// The main window's design, its Load, the About box and the wiring of Picture1
// to the stroke handlers. The File and Effect commands live beside it.
#include "app/main_window.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

#include "app/help_page.h"
#include "app/picture_box.h"
#include "toolkit/center_form.h"
#include "toolkit/common_dialog.h"
#include "toolkit/message_box.h"
#include "toolkit/twips.h"

namespace vortane {

const char* const HelpPageAddress = VORTANE_HELP_PAGE_ADDRESS;

namespace {

// The client area below the menu bar. Its design size is only a size hint, so
// the window stays free to be resized either way; nothing in it follows.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return TwipsRect(0, 0, 15240, 10830).size(); }
};

// Ends the program at once: leaves the event loop without any close event,
// so no close handler runs again.
void LeaveEventLoop()
{
    QCoreApplication::exit(0);
}

}  // namespace

QString ProgramTitle()
{
    return QString::fromUtf8(kProgramTitle);
}

MainForm::MainForm(EffectState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), messageBox_(&DefaultMessageBox()), endProgram_(&LeaveEventLoop)
{
    setWindowTitle(QStringLiteral("Vortane Effect Tool 1.0"));

    auto* client = new ClientArea(this);
    setCentralWidget(client);
    Picture1 = new PictureBox(TwipsRect(120, 120, 15015, 10935), client);
    connect(Picture1, &PictureBox::MouseDown, this, &MainForm::Picture1_MouseDown);
    connect(Picture1, &PictureBox::MouseUp, this, &MainForm::Picture1_MouseUp);
    CMDialog1 = new CommonDialog(this);

    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    NewSubMenu = AddItem(FileMenu, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), &MainForm::NewSubMenu_Click);
    OpenSubMenu = AddItem(FileMenu, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), &MainForm::OpenSubMenu_Click);
    SaveSubMenu = AddItem(FileMenu, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), &MainForm::SaveSubMenu_Click);
    SaveAsSubMenu =
        AddItem(FileMenu, "Save &As", QKeySequence(Qt::CTRL | Qt::Key_A), &MainForm::SaveAsSubMenu_Click);
    ReopenSubMenu = AddItem(FileMenu, "&Reopen", QKeySequence(Qt::CTRL | Qt::Key_R), &MainForm::ReopenSubMenu_Click);
    CloseSubMenu = AddItem(FileMenu, "&Close", QKeySequence(), &MainForm::CloseSubMenu_Click);

    EffectMenu = menuBar()->addMenu(QStringLiteral("&Effect"));
    SetGlowCharacteristicsSubMenu = AddItem(EffectMenu, "Set &Glow Characteristics", QKeySequence(Qt::CTRL | Qt::Key_G),
                                            &MainForm::SetGlowCharacteristicsSubMenu_Click);
    SetBladeCharacteristicsSubMenu =
        AddItem(EffectMenu, "Set &Blade Characteristics", QKeySequence(Qt::CTRL | Qt::Key_B),
                &MainForm::SetBladeCharacteristicsSubMenu_Click);

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    AboutSubMenu = AddItem(HelpMenu, "&About", QKeySequence(Qt::Key_F1), &MainForm::AboutSubMenu_Click);

    // The outer size follows from the client area and the menu bar; the Load
    // needs it to centre the window before the first show.
    resize(sizeHint());
}

MainForm::~MainForm() = default;

QAction* MainForm::AddItem(QMenu* menu, const char* caption, const QKeySequence& shortcut, void (MainForm::*click)())
{
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, click);
    return item;
}

double MainForm::FindDistanceToLine(double x1, double y1, double x2, double y2, double px, double py) const
{
    return vortane::FindDistanceToLine(x1, y1, x2, y2, px, py);
}

void MainForm::FindGlow(double DistanceToBlade, double bladewidth)
{
    vortane::FindGlow(state_, DistanceToBlade, bladewidth);
}

void MainForm::setMessageBox(MessageBoxService* service)
{
    messageBox_ = service ? service : &DefaultMessageBox();
}

void MainForm::setEndProgram(std::function<void()> endProgram)
{
    endProgram_ = endProgram ? std::move(endProgram) : std::function<void()>(&LeaveEventLoop);
}

void MainForm::showEvent(QShowEvent* event)
{
    Form_Load();
    QMainWindow::showEvent(event);
}

void MainForm::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    CenterForm(*this);
    state_.MousePressed = false;
    state_.BladeWidth = 1.00001;
    state_.Magnification = 1;
    setWindowTitle(ProgramTitle());
    state_.ImageSaved = true;
    state_.GlowRed = 0;
    state_.GlowGreen = 0;
    state_.GlowBlue = 255;
}

void MainForm::AboutSubMenu_Click()
{
    const QString text = QStringLiteral("Vortane Effect Tool paints glowing blades of light across your pictures.  "
                                        "Help and examples are at ") +
                         QString::fromUtf8(HelpPageAddress) + QStringLiteral(".");
    messageBox_->Show(this, text, vbOKOnly, ProgramTitle());
}

void MainForm::Picture1_MouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    vortane::Picture1_MouseDown(state_, button, shift, x, y);
}

void MainForm::Picture1_MouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    vortane::Picture1_MouseUp(state_, *Picture1, button, shift, x, y);
}

}  // namespace vortane
