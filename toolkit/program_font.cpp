#include "toolkit/program_font.h"

#include <QApplication>
#include <QStringList>

namespace vortane {

QFont ProgramFont()
{
    QFont font;
    // Arial itself where it is installed, then the Helvetica-metric fonts;
    // Qt takes the first that is there, and its default sans serif after them.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

void UseProgramFont()
{
    // Without a class name this also drops the desktop theme's own fonts for
    // menus, message boxes and the like, so every window agrees.
    QApplication::setFont(ProgramFont());
}

}  // namespace vortane
