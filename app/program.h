// The program as the entry starts it: one set of shared values for the whole
// run, and the splash window as the first window.
#pragma once

#include <QPointer>

#include <memory>

#include "app/logo_form.h"
#include "app/main_window.h"
#include "engine/effect.h"

namespace vortane {

struct Program {
    EffectState state;
    std::unique_ptr<MainForm> mainForm;  // made by the splash's timer
    QPointer<LogoForm> logo;

    ~Program() { delete logo.data(); }
};

// Registers the pictures built into the program. The entry runs it once,
// before the first window is made.
void InitProgramResources();

// Gives the application its icon, which every window shows, and its font,
// in which every window is drawn, and shows the splash window; its timer
// opens the main window 2000 ms later. Needs a running QApplication and the
// program's resources.
void StartProgram(Program& program);

}  // namespace vortane
