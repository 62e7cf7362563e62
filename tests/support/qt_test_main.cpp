// Runs a test program's window tests inside one QApplication, headless unless a platform is
// chosen from outside, with the font the program gives its windows.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/program.h"
#include "toolkit/program_font.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vortane::InitProgramResources();
    vortane::UseProgramFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
