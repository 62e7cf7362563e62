// Program entry: starts the toolkit with the splash window as the first window
// and runs the event loop until the program is ended from the main window.
#include <QApplication>

#include "app/program.h"
#include "engine/effect.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vortane::InitProgramResources();
    vortane::PrepareStrokeRepaint();
    vortane::Program program;
    vortane::StartProgram(program);
    return QApplication::exec();
}
