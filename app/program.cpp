#include "app/program.h"

// The pictures live in a static library, whose resources are linked only when
// something asks for them by name; Q_INIT_RESOURCE does, from outside any
// namespace.
static void InitResources()
{
    Q_INIT_RESOURCE(splash);
}

namespace vortane {

void InitProgramResources()
{
    InitResources();
}

void StartProgram(Program& program)
{
    program.logo = new LogoForm(program.state, program.mainForm);
    program.logo->show();
}

}  // namespace vortane
