#pragma once
// A pen (a tablet's stylus) as XInput2 reports it on its own device, turned into the window
// layer's pointer messages: wParam's low word the pointer id, its high word the pointer flags,
// lParam the screen point. Kept apart from the X headers.
#include <windows.h>

#include <vector>

namespace x11
{
// Whether an input device is a pen: a pointer that reports pressure and names itself a stylus,
// a pen or an eraser.
bool IsPenDevice(const char* name, bool slavePointer, bool hasPressure);

class XPenStrokes
{
public:
    enum Kind
    {
        PenMotion = 0,
        PenPress = 1,
        PenRelease = 2
    };
    // Pointer ids of pens start here (0 is the mouse).
    static constexpr WORD kFirstId = 0x100;

    // The pointer message of one pen event and the window it goes to: while the tip touches,
    // the window it came down on; otherwise the window under it (`under`). The tip is button 1,
    // the barrel buttons 2 and 3 (held with the tip, the contact is the second button's). False
    // when the event makes none (no window, a release without its press, other buttons).
    bool Translate(Kind kind, int device, int button, double rootX, double rootY, HWND under, UINT* message,
                   WPARAM* wParam, LPARAM* lParam, HWND* target);
    // A window that goes is no pen's target any more.
    void Forget(HWND hwnd);

private:
    struct Pen
    {
        int device;
        HWND target;
        bool down;
        bool barrel;
    };
    std::vector<Pen> m_pens;
};
} // namespace x11
