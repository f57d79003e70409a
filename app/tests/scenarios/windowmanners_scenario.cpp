// The program's window as a desktop program's: started as a user starts it, its frame is found
// by its class and name (xprop reads them), its caption's maximise button and a double click
// maximise and restore it (the sizes read from the X server), and a changed document closed with
// Alt+F4 or the caption's close button asks to save; No ends the process with 0 and leaves the
// file as it was. On the X11 screen only; every key and click goes through the X server (XTest),
// and with VARNICA_SCENARIO_WM naming a window manager's program (openbox) it runs under that.
#include "app/tests/scenarios/scenario.h"
#include "base/znocopy.h"

#include "platform/user/include/winsyscmd.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using scenario::Scenario;

namespace
{
using Clock = std::chrono::steady_clock;

// A connection of the scenario's own to the X server, as a desktop's tools have.
class Desk
{
public:
    Desk() : m_dpy(XOpenDisplay(nullptr)) {}
    ~Desk()
    {
        if (m_dpy) XCloseDisplay(m_dpy);
    }
    Z_NO_COPY(Desk);
    Display* dpy() const { return m_dpy; }
    Window root() const { return DefaultRootWindow(m_dpy); }

    long Cardinal(Window w, const char* name)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long value = -1;
        if (XGetWindowProperty(m_dpy, w, XInternAtom(m_dpy, name, False), 0, 1, False, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success &&
            data)
        {
            if (format == 32 && items == 1) value = reinterpret_cast<long*>(data)[0];
            XFree(data);
        }
        return value;
    }

    // The shown top-level windows of the process, in the server's stacking order.
    std::vector<Window> WindowsOf(pid_t pid)
    {
        std::vector<Window> out;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        XSync(m_dpy, False);
        if (!XQueryTree(m_dpy, root(), &rootReturn, &parent, &children, &n)) return out;
        for (unsigned int i = 0; i < n; ++i)
            for (Window w : ClientsIn(children[i]))
            {
                XWindowAttributes a{};
                if (Cardinal(w, "_NET_WM_PID") == pid && XGetWindowAttributes(m_dpy, w, &a) && a.map_state == IsViewable)
                    out.push_back(w);
            }
        if (children) XFree(children);
        return out;
    }

    // The window's place and size on the screen.
    RECT Place(Window w)
    {
        XWindowAttributes a{};
        int x = 0, y = 0;
        Window child = 0;
        XSync(m_dpy, False);
        if (!XGetWindowAttributes(m_dpy, w, &a)) return RECT{};
        XTranslateCoordinates(m_dpy, w, root(), 0, 0, &x, &y, &child);
        return RECT{x, y, x + a.width, y + a.height};
    }

    // _NET_WM_NAME, as UTF-8.
    std::string Name(Window w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(m_dpy, w, XInternAtom(m_dpy, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(m_dpy, "UTF8_STRING", False), &type, &format, &items, &after, &data) == Success &&
            data)
        {
            if (format == 8) name.assign(reinterpret_cast<char*>(data), items);
            XFree(data);
        }
        return name;
    }

    Window TransientFor(Window w)
    {
        Window owner = 0;
        return XGetTransientForHint(m_dpy, w, &owner) ? owner : 0;
    }

    void Click(POINT p, int times = 1)
    {
        XTestFakeMotionEvent(m_dpy, -1, p.x, p.y, CurrentTime);
        for (int i = 0; i < times; ++i)
        {
            XTestFakeButtonEvent(m_dpy, Button1, True, CurrentTime);
            XTestFakeButtonEvent(m_dpy, Button1, False, CurrentTime);
            XSync(m_dpy, False);
            // A double click's two clicks, as quick as a hand makes them.
            if (i + 1 < times) std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        XSync(m_dpy, False);
    }

    // The keys pressed in order, then released in reverse (a chord like Alt+F4).
    void Chord(const std::vector<KeySym>& keys)
    {
        for (KeySym k : keys)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, k), True, CurrentTime);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            XTestFakeKeyEvent(m_dpy, XKeysymToKeycode(m_dpy, *it), False, CurrentTime);
        XSync(m_dpy, False);
    }

    // Gives the focus as a window manager would, where none runs.
    void Focus(Window w)
    {
        XSetInputFocus(m_dpy, w, RevertToPointerRoot, CurrentTime);
        XSync(m_dpy, False);
    }

    bool WindowManagerRuns() { return Cardinal(root(), "_NET_SUPPORTING_WM_CHECK") > 0; }

private:
    // The client windows at or below a top-level window (a window manager's frame holds one).
    std::vector<Window> ClientsIn(Window w)
    {
        if (Cardinal(w, "_NET_WM_PID") > 0) return {w};
        std::vector<Window> out;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(m_dpy, w, &rootReturn, &parent, &children, &n))
            for (unsigned int i = 0; i < n; ++i)
                if (Cardinal(children[i], "_NET_WM_PID") > 0) out.push_back(children[i]);
        if (children) XFree(children);
        return out;
    }
    Display* m_dpy;
};

bool WaitFor(const std::function<bool()>& done, int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end)
    {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return done();
}

// The process's exit status within the time (-1 when it still runs: it is then killed).
int ExitOf(pid_t child, int ms)
{
    int status = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end)
    {
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Spelt(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// Where the caption's buttons of a frame of this size are, on the screen: the frame draws its own
// caption across the top of its client area, inside the sizing border, with close (47 px),
// maximise and minimise (26 px each, all 20 high) from the right end.
POINT ButtonOnScreen(const RECT& frame, LRESULT hit)
{
    const int border = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int right = frame.right - border, y = frame.top + border + 10;
    switch (hit)
    {
    case HTCLOSE:
        return POINT{right - 47 / 2, y};
    case HTMAXBUTTON:
        return POINT{right - 47 - 26 / 2, y};
    case HTMINBUTTON:
        return POINT{right - 47 - 26 - 26 / 2, y};
    default:
        return POINT{};
    }
}

// A spot of the caption's middle, over the title.
POINT CaptionOnScreen(const RECT& frame)
{
    return POINT{frame.left + (frame.right - frame.left) / 2, ButtonOnScreen(frame, HTCLOSE).y};
}

// A program the scenario started (the window manager, the program under test), stopped when
// the scenario leaves it, also half-way.
struct Running
{
    pid_t pid = 0;
    ~Running()
    {
        if (!pid) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // Its exit status within the time (-1 when it still ran: it is then stopped).
    int Exit(int ms)
    {
        const int code = ExitOf(pid, ms);
        pid = 0;
        return code;
    }
};
} // namespace

TEST_F(Scenario, WindowManners)
{
    ASSERT_NE(session.Road(), nullptr) << "runs on the X11 screen (--screen x11)";
    ASSERT_TRUE(testsupport::HaveTool("xprop")) << "xprop (x11-utils, which scripts/install-deps installs) reads the window";
    Desk desk;
    ASSERT_NE(desk.dpy(), nullptr);
    Running wm;
    const char* wanted = std::getenv("VARNICA_SCENARIO_WM");
    const bool underWm = wanted && *wanted;
    if (underWm)
    {
        if (::access(wanted, X_OK) != 0)
            GTEST_SKIP() << wanted << " is not installed (scripts/install-deps installs openbox)";
        // The window manager reads its themes from the system's data folders, which the new
        // user's environment keeps away from the program.
        wm.pid = testsupport::Spawn({wanted}, "XDG_DATA_DIRS=/usr/local/share:/usr/share");
        ASSERT_NE(wm.pid, 0);
        ASSERT_TRUE(WaitFor([&] { return desk.WindowManagerRuns(); }, 10000)) << wanted << " did not start";
    }
    else
        ASSERT_FALSE(desk.WindowManagerRuns()) << "a window manager already runs on the private server";
    // The pictures of a run under a window manager are named after it.
    const std::string prefix = underWm ? std::string(std::strrchr(wanted, '/') ? std::strrchr(wanted, '/') + 1 : wanted) + "-"
                                       : std::string();

    // The user's saved document, made by the program as the user made it.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(MakeFile("manners.qrd", u"manners"));
    EXPECT_EQ(Finish(), 0);
    if (wm.pid)
    {
        int status = 0;
        ASSERT_EQ(::waitpid(wm.pid, &status, WNOHANG), 0) << "the window manager ended (status " << status << ")";
    }
    const std::string path = UserFile("manners.qrd");
    const std::string saved = user.dir.Read("documents/manners.qrd");
    ASSERT_FALSE(saved.empty());
    const std::string program = std::string(VARNICA_BUILD_DIR) + "/app/plumera";

    const int screenWidth = DisplayWidth(desk.dpy(), DefaultScreen(desk.dpy()));
    // The dark pixels around a point of the screen (a button's glyph on the caption).
    auto GlyphAt = [&](POINT c)
    {
        ui::Image around(road.ReadScreen(RECT{c.x - 8, c.y - 8, c.x + 9, c.y + 9}));
        int dark = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                dark += (around.Pixel(x, y) & 0xFF) < 80 && ((around.Pixel(x, y) >> 8) & 0xFF) < 80;
        return dark;
    };
    for (const std::string how : {"alt-f4", "close-button"})
    {
        SCOPED_TRACE(how);
        Running started{testsupport::Spawn({program, path})};
        const pid_t child = started.pid;
        ASSERT_NE(child, 0) << program;
        Window frame = 0;
        // A sanitized start on a loaded machine takes several seconds.
        const bool shown = WaitFor(
            [&]
            {
                // The main frame names the document it opened (a splash window may show first).
                for (Window w : desk.WindowsOf(child))
                    if (!desk.TransientFor(w) && desk.Name(w).find("manners.qrd") != std::string::npos) frame = w;
                return frame != 0;
            },
            30000);
        ASSERT_TRUE(shown) << "the program showed no window named after the document within 30 s";
        if (!underWm) desk.Focus(frame);
        RECT normal = desk.Place(frame);
        // The frame's first paint has reached the server once its caption shows its buttons.
        auto buttonsShown = [&]
        {
            // A window manager may still be placing the frame: its place is read each time.
            normal = desk.Place(frame);
            for (LRESULT hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE})
                if (GlyphAt(ButtonOnScreen(normal, hit)) < 8) return false;
            return true;
        };
        WaitFor(buttonsShown, 15000);

        if (how == "alt-f4")
        {
            // A desktop's tools find the frame by its class and its title.
            const std::string id = std::to_string(frame);
            const std::string props =
                testsupport::CommandOutput("xprop -id " + id + " WM_CLASS WM_NAME _NET_WM_NAME _NET_WM_PID WM_PROTOCOLS");
            EXPECT_NE(props.find("WM_CLASS(STRING) = \"plumera\", \"Varnica\""), std::string::npos) << props;
            EXPECT_NE(props.find("WM_NAME(STRING) = \"Varnica - [manners.qrd]\""), std::string::npos) << props;
            EXPECT_NE(props.find("_NET_WM_NAME(UTF8_STRING) = \"Varnica - [manners.qrd]\""), std::string::npos)
                << props;
            EXPECT_NE(props.find("_NET_WM_PID(CARDINAL) = " + std::to_string(child)), std::string::npos) << props;
            EXPECT_NE(props.find("WM_DELETE_WINDOW"), std::string::npos) << props;
            EXPECT_NE(props.find("_NET_WM_PING"), std::string::npos) << props;
            // The frame draws its own caption: it asks the window manager for no decoration.
            const std::string hints = testsupport::CommandOutput("xprop -id " + id + " _MOTIF_WM_HINTS");
            EXPECT_NE(hints.find("= 0x2, 0x0, 0x0"), std::string::npos) << hints;
            const std::string icon = testsupport::CommandOutput("xprop -id " + id + " _NET_WM_ICON");
            EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << "no picture for a task bar";

            // Each caption button shows its glyph: dark pixels on the caption's colour (a sanitized
            // program may still be painting its caption again after opening the document).
            const bool glyphs = WaitFor(buttonsShown, 15000);
            ui::Image shot(road.ReadScreen(normal));
            EXPECT_TRUE(shot.SavePng(PicturePath(prefix + "frame")));
            for (LRESULT hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE})
            {
                if (!glyphs)
                {
                    EXPECT_GE(GlyphAt(ButtonOnScreen(normal, hit)), 8) << "no glyph on the button " << hit;
                }
            }

            // The maximise button and the double click each maximise and restore the frame.
            auto maximised = [&]
            {
                const RECT r = desk.Place(frame);
                return r.left <= 0 && r.top <= 0 && r.right - r.left >= screenWidth;
            };
            for (const std::string with : {"button", "double-click"})
            {
                SCOPED_TRACE(with);
                if (with == "button")
                    desk.Click(ButtonOnScreen(normal, HTMAXBUTTON));
                else
                    desk.Click(CaptionOnScreen(normal), 2);
                EXPECT_TRUE(WaitFor(maximised, 10000))
                    << "not maximised: " << Spelt(desk.Place(frame))
                    << testsupport::CommandOutput("xprop -id " + id + " _NET_WM_STATE");
                const RECT zoomed = desk.Place(frame);
                // The maximised frame shows its caption again, with the restore button on the screen.
                EXPECT_TRUE(WaitFor([&] { return GlyphAt(ButtonOnScreen(zoomed, HTMAXBUTTON)) >= 8; }, 10000))
                    << "the maximised frame shows no restore button";
                // What of it is on the screen (its borders lie past the edges).
                const int screenHeight = DisplayHeight(desk.dpy(), DefaultScreen(desk.dpy()));
                const RECT seen{std::max<LONG>(zoomed.left, 0), std::max<LONG>(zoomed.top, 0),
                                std::min<LONG>(zoomed.right, screenWidth), std::min<LONG>(zoomed.bottom, screenHeight)};
                ui::Image big(road.ReadScreen(seen));
                EXPECT_TRUE(big.SavePng(PicturePath(prefix + "maximised-" + with)));
                if (with == "button")
                    desk.Click(ButtonOnScreen(zoomed, HTMAXBUTTON));
                else
                    desk.Click(CaptionOnScreen(zoomed), 2);
                EXPECT_TRUE(WaitFor([&] { return Same(desk.Place(frame), normal); }, 10000))
                    << "not restored to " << Spelt(normal) << ": " << Spelt(desk.Place(frame));
                // Two double clicks apart are not one triple click.
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            }
            normal = desk.Place(frame);
        }

        // A change to the document, then the close: the ask-to-save prompt, answered No.
        desk.Click(POINT{(normal.left + normal.right) / 2, (normal.top + normal.bottom) / 2});
        desk.Chord({XK_x});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (how == "alt-f4")
            desk.Chord({XK_Alt_L, XK_F4});
        else
            desk.Click(ButtonOnScreen(normal, HTCLOSE));
        Window prompt = 0;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                for (Window w : desk.WindowsOf(child))
                    if (desk.TransientFor(w) == frame) prompt = w;
                return prompt != 0;
            },
            10000))
            << "no ask-to-save prompt";
        if (prompt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ui::Image asked(road.ReadScreen(desk.Place(prompt)));
            EXPECT_TRUE(asked.SavePng(PicturePath(prefix + "prompt-" + how)));
            if (!underWm) desk.Focus(prompt);
            desk.Chord({XK_n});
        }
        EXPECT_EQ(started.Exit(20000), 0) << "the program did not end with 0 after No";
        EXPECT_EQ(user.dir.Read("documents/manners.qrd"), saved) << "No saved the change";
    }
}
