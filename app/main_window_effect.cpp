// The Effect menu commands: the glow colour and blade settings dialogs.
#include "app/main_window.h"

#include "dialogs/blade_dialog.h"
#include "dialogs/glow_dialog.h"

namespace vortane {

// Each opening makes a fresh dialog, so it loads from the settings as they
// stand now; the main window takes no input until it closes.
void MainForm::SetGlowCharacteristicsSubMenu_Click()
{
    GlowForm dialog(state());
    dialog.exec();
}

void MainForm::SetBladeCharacteristicsSubMenu_Click()
{
    BladeForm dialog(state());
    dialog.exec();
}

}  // namespace vortane
