#pragma once
// The scenarios' road on the X11 screen: the user's keys, buttons and wheel go to the X server as
// its own input (XTest, as a user's devices or xdotool send them), and pictures are read back from
// the server (XGetImage of the root window). What the server then shows is what a user sees; the
// program's own surfaces are not evidence of it. A private server has no window manager: the road
// plays the one part of it the keyboard needs, giving the focus to the window a program asks to
// make active (_NET_ACTIVE_WINDOW), as a desktop's window manager does. Test support only: nothing here is linked into
// the program. Xlib stays out of this header (its macros would meet the code above).
#include "base/znocopy.h"
#include "platform/testing/uidriver.h"

#include <string>

namespace scenario
{
class XServerRoad : public ui::InputRoad
{
public:
    // Opens a connection of its own to the server of DISPLAY.
    XServerRoad();
    ~XServerRoad() override;
    Z_NO_COPY(XServerRoad);

    // False when the server could not be reached or has no XTest.
    bool ok() const { return m_dpy != nullptr; }

    void Key(UINT message, UINT virtualKey, WCHAR unit) override;
    void Mouse(UINT message, POINT screen, WPARAM data) override;
    // Both connections meet the server, and what it sent the program is in the window
    // layer's queue. While an input method serves the program, keys make a round through it:
    // this then also waits until the program has heard nothing new for a moment.
    void Settle() override;
    cairo_surface_t* ReadScreen(const RECT& area) override;

    // The place on the screen of a top-level window whose name holds `part` (the frame's
    // caption of another program); false when none shows.
    bool FindWindowNamed(const std::string& part, RECT& screen);

    // Presses and releases the key of an X keysym, with Shift held when asked (the input
    // method's own keys, which have no virtual key of their own to go by).
    void Tap(unsigned long keysym, bool shift = false);

private:
    void SendKeysym(unsigned long keysym, bool down);
    // Gives the focus where the programs asked for it since the last call; whether it moved.
    bool FollowActivations();
    void* m_dpy = nullptr; // Display*
    // Keys sent since the last settling, and the program's count of keys handled then.
    unsigned m_keysSent = 0;
    unsigned m_keysMark = 0;
};
} // namespace scenario
