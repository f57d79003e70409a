// Pens from XInput2 as pointer messages.
#include "platform/x11/src/x11_pen.h"

#include "wininput.h"

#include <cctype>
#include <cmath>
#include <string>

namespace x11
{
// The match is by substring and ignores case, so "Tablet STYLUS" is lowered to "tablet stylus" and
// accepted. A null name is refused before the string is built from it.
bool IsPenDevice(const char* name, bool slavePointer, bool hasPressure)
{
    if (!name || !slavePointer || !hasPressure) return false;
    std::string lower(name);
    // The cast matters: tolower is undefined for a negative char, which a UTF-8 name can contain.
    for (char& c : lower) c = (char)std::tolower((unsigned char)c);
    for (const char* word : {"stylus", "pen", "eraser"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Keeps one record per device between calls. The outputs are written only on the path that returns
// true.
bool XPenStrokes::Translate(Kind kind, int device, int button, double rootX, double rootY, HWND under, UINT* message,
                            WPARAM* wParam, LPARAM* lParam, HWND* target)
{
    Pen* pen = nullptr;
    for (Pen& p : m_pens)
        if (p.device == device) pen = &p;
    const bool first = !pen;
    if (!pen)
    {
        m_pens.push_back(Pen{device, nullptr, false, false});
        pen = &m_pens.back();
    }
    const bool tip = button == 1, barrel = button == 2 || button == 3;
    UINT msg = WM_POINTERUPDATE;
    switch (kind)
    {
    case PenPress:
        // A barrel button only changes the stored state; the event still goes out as an update.
        if (barrel)
            pen->barrel = true;
        else if (!tip || pen->down)
            return false;
        else
        {
            // Refusing before the state changes leaves the pen up, so the matching release is
            // refused too.
            if (!under) return false;
            pen->down = true;
            pen->target = under;
            msg = WM_POINTERDOWN;
        }
        break;
    case PenRelease:
        if (barrel)
            pen->barrel = false;
        else if (!tip || !pen->down)
            return false;
        else
        {
            pen->down = false;
            msg = WM_POINTERUP;
        }
        break;
    default: break;
    }
    // On a release, down is already false, so the message itself must select the stored target,
    // which is cleared only after this read.
    HWND to = msg == WM_POINTERUP || pen->down ? pen->target : under;
    if (msg == WM_POINTERUP) pen->target = nullptr;
    if (!to) return false;
    DWORD flags = POINTER_FLAG_INRANGE | POINTER_FLAG_PRIMARY;
    if (first) flags |= POINTER_FLAG_NEW;
    if (pen->down) flags |= POINTER_FLAG_INCONTACT | (pen->barrel ? POINTER_FLAG_SECONDBUTTON : POINTER_FLAG_FIRSTBUTTON);
    *message = msg;
    *wParam = MAKEWPARAM((WORD)(kFirstId + (device & 0xFF)), (WORD)flags);
    *lParam = MAKELPARAM((WORD)(SHORT)std::lround(rootX), (WORD)(SHORT)std::lround(rootY));
    *target = to;
    return true;
}

void XPenStrokes::Forget(HWND hwnd)
{
    // Clearing down as well makes a later tip release return false, while motion goes to the
    // window under the pen again.
    for (Pen& p : m_pens)
        if (p.target == hwnd)
        {
            p.target = nullptr;
            p.down = false;
        }
}
} // namespace x11
