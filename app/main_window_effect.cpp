// The Effect menu commands: the glow colour and blade settings dialogs.
#include "app/main_window.h"

namespace vortane {

void MainForm::SetGlowCharacteristicsSubMenu_Click() {}
void MainForm::SetBladeCharacteristicsSubMenu_Click() {}

}  // namespace vortane
