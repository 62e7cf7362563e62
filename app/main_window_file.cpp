// The File menu commands and the close request: New, Open, Reopen, Save,
// Save As, Close and the Unload event.
#include "app/main_window.h"

#include <QCloseEvent>

namespace vortane {

void MainForm::NewSubMenu_Click() {}
void MainForm::OpenSubMenu_Click() {}
void MainForm::SaveSubMenu_Click() {}
void MainForm::SaveAsSubMenu_Click() {}
void MainForm::ReopenSubMenu_Click() {}
void MainForm::CloseSubMenu_Click() {}
void MainForm::Form_Unload(std::int16_t& cancel) { cancel = 0; }
void MainForm::EndProgram() {}
void MainForm::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace vortane
