#include "app/program.h"

#include <QApplication>
#include <QIcon>

#include "toolkit/program_font.h"

// The pictures live in a static library, whose resources are linked only when
// something asks for them by name; Q_INIT_RESOURCE does, from outside any
// namespace.
static void InitResources()
{
    Q_INIT_RESOURCE(splash);
    Q_INIT_RESOURCE(icon);
}

namespace vortane {

void InitProgramResources()
{
    InitResources();
}

void StartProgram(Program& program)
{
    UseProgramFont();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 256})
        icon.addFile(QStringLiteral(":/icon_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    program.logo = new LogoForm(program.state, program.mainForm);
    program.logo->show();
}

}  // namespace vortane
