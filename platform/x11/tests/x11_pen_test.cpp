// Pens from XInput2 as pointer messages: which devices are pens, the tip's down, moves and up
// on the window it came down on, hovering over the window under it, the barrel as the second
// button, the pointer ids and flags, and events that make no message.
#include "platform/x11/src/x11_pen.h"

#include <gtest/gtest.h>

#include "wininput.h"

namespace
{
HWND Window(uintptr_t n)
{
    return reinterpret_cast<HWND>(n);
}

struct Message
{
    UINT message = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    HWND target = nullptr;
};

bool Send(x11::XPenStrokes& pens, x11::XPenStrokes::Kind kind, int device, int button, double x, double y, HWND under,
          Message* out)
{
    return pens.Translate(kind, device, button, x, y, under, &out->message, &out->w, &out->l, &out->target);
}

DWORD Flags(const Message& m)
{
    return HIWORD(m.w);
}
} // namespace

TEST(X11Pen, PensAreTheStylusesThatReportPressure)
{
    EXPECT_TRUE(x11::IsPenDevice("Wacom Intuos S Pen stylus", true, true));
    EXPECT_TRUE(x11::IsPenDevice("HID 256c:006d Pen", true, true));
    EXPECT_TRUE(x11::IsPenDevice("Wacom Intuos S Pen eraser", true, true));
    EXPECT_FALSE(x11::IsPenDevice("Wacom Intuos S Pen stylus", true, false)) << "no pressure";
    EXPECT_FALSE(x11::IsPenDevice("Wacom Intuos S Pen stylus", false, true)) << "a master pointer";
    EXPECT_FALSE(x11::IsPenDevice("Logitech USB Optical Mouse", true, true));
    EXPECT_FALSE(x11::IsPenDevice(nullptr, true, true));
}

TEST(X11Pen, TheTipWritesOnTheWindowItCameDownOn)
{
    using P = x11::XPenStrokes;
    P pens;
    Message m;
    const DWORD hover = POINTER_FLAG_INRANGE | POINTER_FLAG_PRIMARY;
    const DWORD contact = hover | POINTER_FLAG_INCONTACT | POINTER_FLAG_FIRSTBUTTON;
    // Hovering: updates to the window under the pen, the first one new.
    ASSERT_TRUE(Send(pens, P::PenMotion, 12, 0, 10.4, 20.6, Window(1), &m));
    EXPECT_EQ((UINT)WM_POINTERUPDATE, m.message);
    EXPECT_EQ(hover | POINTER_FLAG_NEW, Flags(m));
    EXPECT_EQ(P::kFirstId + 12, LOWORD(m.w));
    EXPECT_EQ(10, (SHORT)LOWORD(m.l));
    EXPECT_EQ(21, (SHORT)HIWORD(m.l));
    EXPECT_EQ(Window(1), m.target);
    ASSERT_TRUE(Send(pens, P::PenMotion, 12, 0, 11, 21, Window(2), &m));
    EXPECT_EQ(hover, Flags(m));
    EXPECT_EQ(Window(2), m.target);
    // The tip down on window 2, a move over window 3 stays with window 2, the tip up too.
    ASSERT_TRUE(Send(pens, P::PenPress, 12, 1, 12, 22, Window(2), &m));
    EXPECT_EQ((UINT)WM_POINTERDOWN, m.message);
    EXPECT_EQ(contact, Flags(m));
    ASSERT_TRUE(Send(pens, P::PenMotion, 12, 0, 300, 40, Window(3), &m));
    EXPECT_EQ((UINT)WM_POINTERUPDATE, m.message);
    EXPECT_EQ(contact, Flags(m));
    EXPECT_EQ(Window(2), m.target);
    EXPECT_FALSE(Send(pens, P::PenPress, 12, 1, 300, 40, Window(3), &m)) << "a second down of the same tip";
    ASSERT_TRUE(Send(pens, P::PenRelease, 12, 1, 301, 41, Window(3), &m));
    EXPECT_EQ((UINT)WM_POINTERUP, m.message);
    EXPECT_EQ(hover, Flags(m));
    EXPECT_EQ(Window(2), m.target);
    EXPECT_EQ(301, (SHORT)LOWORD(m.l));
    // Hovering again goes to the window under it.
    ASSERT_TRUE(Send(pens, P::PenMotion, 12, 0, 302, 41, Window(3), &m));
    EXPECT_EQ(Window(3), m.target);
    EXPECT_FALSE(Send(pens, P::PenRelease, 12, 1, 302, 41, Window(3), &m)) << "an up without its down";
    EXPECT_FALSE(Send(pens, P::PenPress, 12, 4, 302, 41, Window(3), &m)) << "a wheel button";
    EXPECT_FALSE(Send(pens, P::PenPress, 12, 1, 302, 41, nullptr, &m)) << "down over no window of ours";
}

TEST(X11Pen, TheBarrelMakesTheContactTheSecondButton)
{
    using P = x11::XPenStrokes;
    P pens;
    Message m;
    ASSERT_TRUE(Send(pens, P::PenPress, 7, 2, 5, 5, Window(1), &m));
    EXPECT_EQ((UINT)WM_POINTERUPDATE, m.message) << "the barrel alone is no contact";
    ASSERT_TRUE(Send(pens, P::PenPress, 7, 1, 5, 5, Window(1), &m));
    EXPECT_EQ((UINT)WM_POINTERDOWN, m.message);
    EXPECT_EQ((DWORD)POINTER_FLAG_SECONDBUTTON, Flags(m) & (POINTER_FLAG_FIRSTBUTTON | POINTER_FLAG_SECONDBUTTON));
    ASSERT_TRUE(Send(pens, P::PenRelease, 7, 1, 5, 5, Window(1), &m));
    ASSERT_TRUE(Send(pens, P::PenRelease, 7, 3, 5, 5, Window(1), &m));
    ASSERT_TRUE(Send(pens, P::PenPress, 7, 1, 5, 5, Window(1), &m));
    EXPECT_EQ((DWORD)POINTER_FLAG_FIRSTBUTTON, Flags(m) & (POINTER_FLAG_FIRSTBUTTON | POINTER_FLAG_SECONDBUTTON));
    // Two pens keep their own ids and states.
    ASSERT_TRUE(Send(pens, P::PenMotion, 8, 0, 9, 9, Window(2), &m));
    EXPECT_EQ(P::kFirstId + 8, LOWORD(m.w));
    EXPECT_EQ(0u, Flags(m) & POINTER_FLAG_INCONTACT);
    // A window that goes leaves the pen that wrote on it without a target.
    pens.Forget(Window(1));
    EXPECT_FALSE(Send(pens, P::PenRelease, 7, 1, 5, 5, Window(1), &m));
}
