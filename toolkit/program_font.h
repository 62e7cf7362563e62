// The font every window of the program is drawn in: a small sans serif with
// the widths the twips layouts were drawn for, so that each caption and value
// fits the control the layout gives it.
#pragma once

#include <QFont>

namespace vortane {

// Liberation Sans at 8 points, whose widths are those of the common office
// sans; where it is not installed, Arial, Helvetica or Nimbus Sans (the same
// widths), else the default sans serif, at 8 points as well.
QFont ProgramFont();

// Makes ProgramFont the font of every window, menus and message boxes
// included, in place of the desktop's. Needs a running QApplication.
void UseProgramFont();

}  // namespace vortane
