#include "app/program.h"

namespace vortane {

void StartProgram(Program& program)
{
    program.logo = new LogoForm(program.state, program.mainForm);
    program.logo->show();
}

}  // namespace vortane
