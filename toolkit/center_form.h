// CenterForm: places a window in the middle of the screen, with the busy mouse
// pointer shown while it works and the default pointer after.
#pragma once

class QWidget;

namespace vortane {

// What centring needs of a window: its outer size in twips, and a way to move it.
class Form {
public:
    virtual ~Form() = default;
    virtual float Height() const = 0;
    virtual float Width() const = 0;
    virtual void SetTop(float twips) = 0;
    virtual void SetLeft(float twips) = 0;
};

// What centring needs of the screen: its size in twips and the program's one
// mouse pointer setting (0 default, 11 busy).
class Screen {
public:
    virtual ~Screen() = default;
    virtual float Height() const = 0;
    virtual float Width() const = 0;
    virtual void SetMousePointer(int pointer) = 0;
};

inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;

// top = screen height / 2 - window height / 2, then left likewise, in single
// precision twips; nothing is clamped.
void CenterForm(Form& form, Screen& screen);

// The same for a real top-level window on the primary screen. The busy pointer
// is the application's override wait cursor; the default pointer removes every
// override cursor.
void CenterForm(QWidget& window);

// Shows the busy pointer for as long as it lives and the default pointer
// after, on whichever path the work ends. Does nothing in a program without a
// GUI application.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace vortane
