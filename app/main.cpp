// Program entry: starts the toolkit with the splash window as the first window
// and runs the event loop until the program is ended from the main window.
#include <QApplication>
#include <QPointer>

#include <memory>

#include "app/logo_form.h"
#include "app/main_window.h"
#include "engine/effect.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vortane::EffectState state;
    std::unique_ptr<vortane::MainForm> mainForm;
    QPointer<vortane::LogoForm> logo = new vortane::LogoForm(state, mainForm);
    logo->show();
    const int result = QApplication::exec();
    // The splash is normally gone long before; this only matters when the loop
    // ends while it is still open.
    delete logo.data();
    return result;
}
