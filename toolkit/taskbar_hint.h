// Keeps a window out of the taskbar and the pager on desktops that follow the
// common window manager hints, rather than leaving it to the window manager's
// guess from the window's type.
#pragma once

class QWidget;

namespace vortane {

// On X11 adds the skip-taskbar and skip-pager states to the window's
// _NET_WM_STATE, keeping the states already there. Call it on a top-level
// window that is not mapped, before it is shown (its show event will do);
// Qt keeps these states when it adds its own on mapping. Does nothing on
// other platforms.
void KeepOutOfTaskbar(QWidget& window);

}  // namespace vortane
