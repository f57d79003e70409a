// The UI test driver: sessions, gestures through the back end's input entry, the bounded pump,
// message-box answers, snapshots and spies.
#include "platform/testing/uidriver.h"
#include "platform/user/include/wincommctl.h"
#include "winfocus.h"
#include "winsys.h"
#include "winidle.h"
#include "winsync.h"
#include "winthread.h"
#include "wintext.h"
#include "wintime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <utility>

namespace ui
{

namespace
{

// Every window of the calling thread: top-level windows in z-order, each followed by its
// children, depth first.
void Collect(HWND first, std::vector<HWND>& out)
{
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT))
    {
        // A window goes in before its own subtree, so a search that takes the first hit prefers an
        // outer window to one nested in it.
        out.push_back(w);
        Collect(GetWindow(w, GW_CHILD), out);
    }
}

// Gathers handles into a list before anyone acts on them, so a caller may destroy windows while it
// walks the list. Handles can die meanwhile, which is why the session's destructor asks IsWindow
// again for each one.
std::vector<HWND> AllWindows()
{
    std::vector<HWND> out;
    Collect(GetTopWindow(nullptr), out);
    return out;
}

// DestroyWindow works only on the thread that created the window, so the session's destructor asks
// this first.
bool Mine(HWND hwnd)
{
    return GetWindowThreadProcessId(hwnd, nullptr) == PlatformCurrentThreadId();
}

POINT ToScreen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

// The matching release is this value plus one, for example WM_LBUTTONDOWN 0x0201 and WM_LBUTTONUP
// 0x0202. Click and HeldDrag rely on that spacing for all three buttons.
UINT DownOf(Button b)
{
    return b == Button::Left ? WM_LBUTTONDOWN : b == Button::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

// Leads from a window to its spy, because Spy::Proc is static and is handed nothing but the
// handle. It is per thread, as a window's messages are handled on the thread that owns it.
thread_local std::map<HWND, Spy*> t_spies;

// A modal dialog that no handler drives gets this much of the program clock, in steps of one
// idle turn each, before the test fails: the time a user would wait for it to end by itself.
constexpr DWORD kModalPatienceMs = 5000;
// With 5000 ms of patience this makes 50 idle turns before ModalIdle gives up on a dialog.
constexpr DWORD kModalStepMs = 100;

// Class names compare without regard to case.
bool Is(const std::u16string& cls, const char16_t* name)
{
    // The equal length is also what lets the loop index name by cls's positions without running
    // past its end.
    if (cls.size() != std::char_traits<char16_t>::length(name)) return false;
    for (size_t i = 0; i < cls.size(); ++i)
    {
        char16_t a = cls[i], b = name[i];
        // Only A to Z are folded; other letters must match exactly.
        if (a >= u'A' && a <= u'Z') a = (char16_t)(a + 32);
        if (b >= u'A' && b <= u'Z') b = (char16_t)(b + 32);
        if (a != b) return false;
    }
    return true;
}

// The dialog a message's window lies in (its top-level window, when that is a dialog).
HWND DialogOf(HWND hwnd)
{
    // A message posted to the thread has no window, and then there is no dialog to offer it to.
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    WCHAR name[16] = {};
    if (!root || !GetClassNameW(root, name, 16)) return nullptr;
    return std::u16string(name) == u"#32770" ? root : nullptr;
}

// Keeps a text on one line of a dump or failure message: quotes and backslashes get a backslash,
// and line breaks are spelled out. A text of a"b followed by a line feed comes out as "a\"b\n",
// quotes included.
std::string Quoted(const std::u16string& text)
{
    std::string out = "\"";
    for (char c : PlatformToUtf8(text.c_str()))
    {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

std::u16string WindowText(HWND hwnd)
{
    int n = GetWindowTextLengthW(hwnd);
    // The extra unit is room for the terminating null, which GetWindowTextW counts in its buffer
    // size but not in its result.
    std::u16string t((size_t)n + 1, u'\0');
    n = GetWindowTextW(hwnd, t.data(), n + 1);
    // Trims to what was really copied, since the length asked for beforehand may be larger than
    // the text; this also drops the terminator.
    t.resize((size_t)std::max(n, 0));
    return t;
}

// The texts of the dialog's static controls (a message box's text), one line each.
std::u16string StaticTexts(HWND dialog)
{
    std::u16string out;
    // Walks the direct children only, so statics on a nested page are not reported.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    {
        WCHAR name[16] = {};
        if (!GetClassNameW(c, name, 16) || !Is(name, u"Static")) continue;
        std::u16string text = WindowText(c);
        if (text.empty()) continue;
        if (!out.empty()) out += u'\n';
        out += text;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- Image

Image::~Image()
{
    // An image owns one reference to its surface, and a null surface is the valid empty image.
    if (m_surface) cairo_surface_destroy(m_surface);
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other)
    {
        // The old surface is released before the new one is taken over, so the self-assignment
        // test above must come first. Clearing the other side leaves one owner to destroy the
        // surface.
        if (m_surface) cairo_surface_destroy(m_surface);
        m_surface = other.m_surface;
        other.m_surface = nullptr;
    }
    return *this;
}

int Image::width() const
{
    return m_surface ? cairo_image_surface_get_width(m_surface) : 0;
}

int Image::height() const
{
    return m_surface ? cairo_image_surface_get_height(m_surface) : 0;
}

DWORD Image::Pixel(int x, int y) const
{
    // Outside the picture, or without one, the result is 0, which is also the value of a fully
    // transparent black pixel.
    if (!m_surface || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    // Rows are stepped by cairo's stride, which may be larger than width times four.
    const unsigned char* row = cairo_image_surface_get_data(m_surface) + (size_t)y * cairo_image_surface_get_stride(m_surface);
    DWORD v;
    std::memcpy(&v, row + (size_t)x * 4, sizeof v);
    return v;
}

// Counts the pixels that stand out from the background without being told its colour. The
// commonest colour in the area is taken as the face, and a pixel is ink when the sum of its red,
// green and blue differs from the face's sum by more than levels. On white (765), a grey of
// 0x808080 (384) is 381 apart, so it counts with levels 380 but not with 381.
int Image::InkApart(const RECT& area, int levels) const
{
    // Alpha is masked off here, and the area is clipped to the picture, so an area wholly outside
    // gives no colours and no ink.
    std::map<DWORD, int> colours;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, width()); ++x)
            ++colours[Pixel(x, y) & 0xFFFFFF];
    DWORD face = 0;
    int most = 0;
    // The map is ordered and the test is strict, so of two equally common colours the one with the
    // lower value becomes the face.
    for (const auto& [colour, count] : colours)
        if (count > most) face = colour, most = count;
    // Brightness is a plain sum from 0 to 765, so two hues with the same sum, such as pure red and
    // pure green, count as level with each other.
    auto level = [](DWORD c) { return (int)((c >> 16) & 0xFF) + (int)((c >> 8) & 0xFF) + (int)(c & 0xFF); };
    int ink = 0;
    for (const auto& [colour, count] : colours)
        if (std::abs(level(colour) - level(face)) > levels) ink += count;
    return ink;
}

int Image::Count(DWORD argb, int left, int top, int right, int bottom) const
{
    // A right or bottom of 0 means up to the picture's edge. The comparison below takes in alpha
    // as well, so argb must carry it.
    if (right == 0) right = width();
    if (bottom == 0) bottom = height();
    int n = 0;
    for (int y = std::max(0, top); y < std::min(bottom, height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, width()); ++x)
            n += Pixel(x, y) == argb;
    return n;
}

bool Image::SavePng(const std::string& path) const
{
    // A picture names its folder under the output folder; a fresh build has none yet.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An error here is not looked at, because a folder that could not be made shows as a failed
    // write in the next step.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return m_surface && cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// ---------------------------------------------------------------- Session

Session::Session(ULONGLONG startMs)
{
    PlatformClockSetManual(startMs);
    PlatformResetInput();
    // Windows that exist already belong to someone else; the destructor spares all that are in
    // this list.
    m_before = AllWindows();
    // Both hooks get this session as their context, so the object must stay at its address until
    // the destructor has put the old ones back.
    m_oldBox = PlatformSetMessageBoxHandler(&Session::Answer, this);
    m_oldIdle = PlatformSetModalIdleHook(&Session::ModalIdle, this);
}

Session::~Session()
{
    PlatformResetInput();
    if (GetCapture()) ReleaseCapture();
    DestroyCaret();
    // Top-level windows go with their children and owned windows.
    for (HWND w : AllWindows())
        if (IsWindow(w) && Mine(w) && GetAncestor(w, GA_ROOT) == w &&
            std::find(m_before.begin(), m_before.end(), w) == m_before.end())
            DestroyWindow(w);
    try
    {
        // Runs what the destroyed windows left in the queue while the hooks and the manual clock
        // are still this session's. An exception leaving a destructor would end the whole program,
        // hence the catch.
        PumpUntilIdle();
    }
    catch (const NotIdle&)
    {
        // Nothing to report to from a destructor; the test that caused it has failed already.
    }
    PlatformResetInput();
    PlatformSetModalIdleHook(m_oldIdle, nullptr);
    PlatformSetMessageBoxHandler(m_oldBox, nullptr);
    PlatformClockSetReal();
}

HWND Session::Find(LPCWSTR className, LPCWSTR text) const
{
    for (HWND w : AllWindows())
    {
        WCHAR name[256];
        GetClassNameW(w, name, 256);
        if (!Is(name, className ? className : u"")) continue;
        // A null text accepts any title. Otherwise the title must match exactly, case included,
        // unlike the class name.
        if (text)
        {
            WCHAR buf[512];
            GetWindowTextW(w, buf, 512);
            if (std::u16string(buf) != text) continue;
        }
        return w;
    }
    return nullptr;
}

// Searches all levels below the parent, hidden windows included, where GetDlgItem sees only direct
// children. The first match in depth-first order wins when an id is used twice.
HWND Session::Find(HWND parent, int controlId) const
{
    std::vector<HWND> below;
    Collect(GetWindow(parent, GW_CHILD), below);
    for (HWND w : below)
        if (GetDlgCtrlID(w) == controlId) return w;
    return nullptr;
}

void Session::SendKey(UINT message, UINT virtualKey, WCHAR unit)
{
    // With a road set, input travels through the display server and comes back as its events;
    // without one it is injected straight into the back end. Gestures go through SendKey and
    // SendMouse so that they need not know which it is.
    if (m_road) m_road->Key(message, virtualKey, unit);
    else PlatformInjectKey(message, virtualKey, unit);
}

void Session::SendMouse(UINT message, POINT screen, WPARAM data)
{
    if (m_road) m_road->Mouse(message, screen, data);
    else PlatformInjectMouse(message, screen, data);
}

// Takes any mouse message, moves and releases too. The client point is converted at the moment of
// sending, so it follows a window that has moved since the last call.
void Session::Press(UINT message, HWND hwnd, POINT client)
{
    SendMouse(message, ToScreen(hwnd, client), 0);
}

void Session::Modifiers(unsigned modifiers, bool down)
{
    const UINT keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    // Bit i of the mask stands for keys[i], so a mask of 5 sends VK_SHIFT and VK_MENU. Nothing is
    // pumped here; the caller decides when the keys are handled.
    for (int i = 0; i < 3; ++i)
        if (modifiers & (1u << i)) SendKey(down ? WM_KEYDOWN : WM_KEYUP, keys[i], 0);
}

void Session::MoveTo(HWND hwnd, POINT client)
{
    Press(WM_MOUSEMOVE, hwnd, client);
    // Pumped on its own, so that whatever the window does on hover has happened before a press
    // follows.
    PumpUntilIdle();
}

namespace
{
// The release of a click whose press is being handled. A press whose handler waits for the
// user (a modal loop falls idle inside it) gets its release there, as a hand lets go of the
// button before it goes on: an X server drops a second press of a button still held down.
struct PendingRelease
{
    UINT message = 0;
    POINT screen{};
    unsigned modifiers = 0;
};
// Set only while a Click is pumping its press. ModalIdle takes the release by setting this to
// null, and that null is how Click learns that it has been sent.
thread_local PendingRelease* t_pendingRelease = nullptr;
} // namespace

void Session::Click(HWND hwnd, POINT client, Button button, unsigned modifiers)
{
    MoveTo(hwnd, client);
    Modifiers(modifiers, true);
    UINT down = DownOf(button);
    // The screen point is fixed before the press, because the press's handler may move or destroy
    // the window.
    PendingRelease release{down + 1, ToScreen(hwnd, client), modifiers};
    // The earlier pointer is kept and put back, so a Click made inside another one's pump does not
    // disturb it.
    PendingRelease* outer = std::exchange(t_pendingRelease, &release);
    Press(down, hwnd, client);
    try
    {
        PumpUntilIdle();
    }
    catch (...)
    {
        // The release lives on this stack frame, so the pointer to it must be gone before the
        // exception leaves.
        t_pendingRelease = outer;
        throw;
    }
    // If the pointer still names this release, no modal loop took it and the button is still down.
    // Otherwise ModalIdle has already let go of the button and the modifiers, and sending them
    // again would be a second release.
    const bool released = t_pendingRelease != &release;
    t_pendingRelease = outer;
    if (released) return;
    Press(down + 1, hwnd, client);
    Modifiers(modifiers, false);
    PumpUntilIdle();
}

// Click itself does not advance the clock, so the second press follows the first with no program
// time added between them.
void Session::DoubleClick(HWND hwnd, POINT client, Button button)
{
    Click(hwnd, client, button);
    Click(hwnd, client, button);
}

// For windows that track the pointer through their ordinary messages. A press whose handler runs
// its own loop until the button goes up would not return from the pump before the first move;
// HeldDrag serves those.
void Session::Drag(HWND hwnd, POINT from, POINT to, int steps)
{
    MoveTo(hwnd, from);
    Press(WM_LBUTTONDOWN, hwnd, from);
    PumpUntilIdle();
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
    {
        // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10
        // in 3 steps gives 3, 6 and 10.
        POINT p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        Press(WM_MOUSEMOVE, hwnd, p);
        PumpUntilIdle();
    }
    Press(WM_LBUTTONUP, hwnd, to);
    PumpUntilIdle();
}

namespace
{
// Must stay above the 50 ms that a drag loop needs to start, as told in Step.
constexpr DWORD kHeldDragRestMs = 60;

// The hand of a held drag: its next step waits until the pointer's last message was taken.
struct HeldHand
{
    std::function<void(UINT, POINT)> send;
    std::vector<POINT> path; // screen points
    UINT up = WM_LBUTTONUP;
    size_t next = 0;
    // True once the pointer's last message has left the queue. Moves sent faster than that could
    // be merged into one, and the loop would miss points of the path.
    bool taken = false;
    bool done = false;
    DWORD press = 0;

    // Makes at most one move of the hand. It is called by the timer while a drag loop holds
    // control, and by HeldDrag itself when none does. After the last path point the next call
    // sends the release at that same point.
    void Step()
    {
        if (!taken || done) return;
        // A drag loop takes the pointer's place while it starts (its first 50 ms): the hand
        // rests that long after the press, so that its first move is one the loop reports.
        if (next == 0 && ::GetTickCount() - press < kHeldDragRestMs) return;
        // Cleared before sending, so that the hook's note about the new message is not wiped out
        // afterwards.
        taken = false;
        if (next < path.size())
            send(WM_MOUSEMOVE, path[next++]);
        else
        {
            // Set before the release goes out, so that a tick arriving during the send finds
            // nothing left to do.
            done = true;
            send(up, path.back());
        }
    }
};
thread_local HeldHand* t_heldHand = nullptr;
constexpr UINT_PTR kHeldDragTimer = 0x7E1D;

LRESULT CALLBACK HeldHandTaken(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    // A press on a window's frame (a ruler strip, say) comes as its non-client message.
    const bool mouse = (m->message >= WM_MOUSEFIRST && m->message <= WM_MOUSELAST) ||
                       (m->message >= WM_NCMOUSEMOVE && m->message <= WM_NCMBUTTONDBLCLK);
    // Only a real removal counts. A loop that merely peeks with PM_NOREMOVE has not handled the
    // message yet.
    if (code == HC_ACTION && wParam == PM_REMOVE && t_heldHand && mouse) t_heldHand->taken = true;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK HeldHandTick(HWND, UINT, UINT_PTR, DWORD)
{
    // A tick can be dispatched when no held drag is under way, hence the test.
    if (t_heldHand) t_heldHand->Step();
}
} // namespace

// Drags through a loop that the program runs itself, from which the first pump does not return
// until the button is up. While that loop is idle, ModalIdle advances the clock, the timer set
// here comes due, and its tick lets the hand take the next step. If no such loop starts, the while
// loop below moves the hand instead.
void Session::HeldDrag(HWND hwnd, POINT from, const std::vector<POINT>& path, Button button)
{
    MoveTo(hwnd, from);
    HeldHand hand;
    hand.send = [this](UINT message, POINT screen) { SendMouse(message, screen, 0); };
    // All points are turned into screen points before the press, so the path stays put even if the
    // drag moves the window itself.
    for (const POINT& p : path) hand.path.push_back(ToScreen(hwnd, p));
    // The path must hold at least one point, because the release is sent at its last one. An empty
    // path becomes a press and release in place.
    if (hand.path.empty()) hand.path.push_back(ToScreen(hwnd, from));
    hand.up = DownOf(button) + 1;
    HeldHand* outer = t_heldHand;
    t_heldHand = &hand;
    // The hook sees every message this thread takes from its queue, whichever loop takes it, so
    // the hand can tell when the program's own loop has had its move.
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, HeldHandTaken, nullptr, ::GetCurrentThreadId());
    ::SetTimer(hwnd, kHeldDragTimer, 10, HeldHandTick);
    hand.press = ::GetTickCount();
    SendMouse(DownOf(button), ToScreen(hwnd, from), 0);
    if (m_road) m_road->Settle();
    PumpUntilIdle();
    // Reached with the hand not done when the press started no loop or the loop ended early. Each
    // round sends one move or the release, so it ends after the rest of the path.
    while (!hand.done)
    {
        const DWORD rested = ::GetTickCount() - hand.press;
        // Makes up what is missing of the rest: after 20 ms another 40 are added. Without it Step
        // would refuse the first move and this loop would not get on.
        if (hand.next == 0 && rested < kHeldDragRestMs) PlatformClockAdvance(kHeldDragRestMs - rested);
        // The pump has just emptied the queue, so the last message counts as taken even if the
        // hook saw none.
        hand.taken = true;
        hand.Step();
        if (m_road) m_road->Settle();
        PumpUntilIdle();
    }
    // The drag may have destroyed the window, and its timer with it.
    if (::IsWindow(hwnd)) ::KillTimer(hwnd, kHeldDragTimer);
    ::UnhookWindowsHookEx(hook);
    t_heldHand = outer;
}

void Session::Wheel(HWND hwnd, POINT client, int delta)
{
    MoveTo(hwnd, client);
    // The distance goes in the high word as a signed 16-bit value, so -120 travels as 0xFF88. The
    // low word, which holds keys and buttons, stays 0.
    SendMouse(WM_MOUSEWHEEL, ToScreen(hwnd, client), MAKEWPARAM(0, (WORD)(SHORT)delta));
    PumpUntilIdle();
}

void Session::KeyDown(UINT virtualKey)
{
    SendKey(WM_KEYDOWN, virtualKey, 0);
    PumpUntilIdle();
}

void Session::KeyUp(UINT virtualKey)
{
    SendKey(WM_KEYUP, virtualKey, 0);
    PumpUntilIdle();
}

// All events are sent before the one pump. If the key opens a modal loop, its release and those of
// the modifiers are already under way and arrive inside that loop.
void Session::Key(UINT virtualKey, unsigned modifiers)
{
    Modifiers(modifiers, true);
    SendKey(WM_KEYDOWN, virtualKey, 0);
    SendKey(WM_KEYUP, virtualKey, 0);
    Modifiers(modifiers, false);
    PumpUntilIdle();
}

void Session::Type(const std::u16string& text)
{
    for (char16_t unit : text)
    {
        SHORT scan = VkKeyScanW(unit);
        // VkKeyScanW gives -1 for a character the layout lacks, and 0x0200 and 0x0400 for one that
        // needs Ctrl or Alt. These go as VK_PACKET, which carries the character itself, so text
        // does not depend on the keyboard layout. A surrogate pair goes as two such packets.
        if (scan == -1 || (scan & 0x0600))
        {
            SendKey(WM_KEYDOWN, VK_PACKET, unit);
            SendKey(WM_KEYUP, VK_PACKET, unit);
            continue;
        }
        // The high byte holds the shift state and the low byte the key: on a US layout 'A' gives
        // 0x0141, which is Shift with key 0x41.
        bool shift = (scan & 0x0100) != 0;
        UINT vk = scan & 0xFF;
        if (shift) SendKey(WM_KEYDOWN, VK_SHIFT, 0);
        SendKey(WM_KEYDOWN, vk, unit);
        SendKey(WM_KEYUP, vk, 0);
        if (shift) SendKey(WM_KEYUP, VK_SHIFT, 0);
    }
    PumpUntilIdle();
}

void Session::Compose(const std::vector<ComposeStep>& steps)
{
    if (m_road) throw std::logic_error("a display server's input method composes from the keys it is sent");
    for (const ComposeStep& s : steps)
    {
        PlatformInjectImeKey(s.key, s.ime);
        // The release is sent as an ordinary key, and each step is pumped before the next, so the
        // window has handled one state of the composition before the following one arrives.
        PlatformInjectKey(WM_KEYUP, s.key, 0);
        PumpUntilIdle();
    }
}

void Session::Advance(DWORD ms)
{
    // The clock moves first; the pump then delivers whatever timers have come due.
    PlatformClockAdvance(ms);
    PumpUntilIdle();
}

// Drains the queue, then runs idle work, and starts over if that left new messages. It returns the
// number of messages handled. The count runs on over all rounds, so limit bounds the whole call,
// and reaching it throws NotIdle even if that message was the last.
int Session::PumpUntilIdle(int limit)
{
    int n = 0;
    MSG m;
    for (;;)
    {
        // What was sent through a display server arrives as that server's events.
        if (m_road) m_road->Settle();
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        {
            // A program that posts its quit must not end the test's loop, so the message is
            // dropped without being counted.
            if (m.message == WM_QUIT) continue;
            // The road of the loop that would run here: the modal loop of the dialog a handler
            // drives; else the program's own loop (the framework's pre-translation); else a
            // plain program's loop, which gives a modeless dialog its keys first.
            if (!m_driving.empty()) PlatformModalLoopMessage(m_driving.back(), &m);
            else if (!PlatformRunLoopMessage(&m))
            {
                HWND dialog = DialogOf(m.hwnd);
                if (!dialog || !IsDialogMessageW(dialog, &m))
                {
                    TranslateMessage(&m);
                    DispatchMessageW(&m);
                }
            }
            if (++n >= limit)
                throw NotIdle("the queue is still busy after " + std::to_string(n) +
                              " messages (a window that never validates its update region?)");
        }
        // The framework's idle work, as its own loop runs it: until it is done or posts more.
        LONG count = 0;
        // Idle work starts from 0 in each round and stops early when a message is waiting. The
        // peek leaves that message in the queue for the next round.
        while (PlatformRunIdle(count++) && !PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
            if (count >= limit) throw NotIdle("the idle work never ends");
        // The server's answers to what the windows just did (mapping, focus) come back too.
        if (m_road) m_road->Settle();
        // Only a queue still empty after the idle work counts as idle.
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) return n;
    }
}

void Session::AnswerMessageBox(int button)
{
    // Answers are used in the order given, one for each box.
    m_answers.push_back(button);
}

// Stands in for a message box. A queued answer comes first; without one, a waiting modal handler
// gets the real box to drive, and failing that the default button of the box is returned. The text
// is recorded in every case.
int Session::Answer(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, void* self)
{
    auto* s = static_cast<Session*>(self);
    s->m_boxTexts.push_back(text ? text : u"");
    // A box a handler waits for is shown for it to drive.
    if (s->m_answers.empty() && !s->m_modals.empty()) return PlatformMessageBoxDialog(owner, text, caption, type);
    if (s->m_answers.empty()) return PlatformMessageBoxDefaultButton(type);
    int answer = s->m_answers.front();
    // Taken off before the box is shown, since a further box opened meanwhile must get the next
    // answer.
    s->m_answers.erase(s->m_answers.begin());
    if (!s->m_road) return answer;
    // On a display server the box is shown and its button clicked, as the user answers it.
    const std::u16string title = caption ? caption : u"Error";
    // Recognises the box by its title and by its having the wanted button, so that another dialog
    // is not clicked by mistake. The values are captured by copy because the handler is stored in
    // m_modals.
    auto isBox = [title, answer](HWND dialog)
    {
        WCHAR shown[256] = {};
        GetWindowTextW(dialog, shown, 256);
        HWND button = GetDlgItem(dialog, answer);
        WCHAR name[16] = {};
        return title == shown && button && GetClassNameW(button, name, 16) && Is(name, u"Button");
    };
    // Goes to the front because ModalIdle takes the first handler that matches, and a broad one
    // registered earlier by the test would otherwise get this box.
    s->m_modals.insert(s->m_modals.begin(), Modal{isBox, [s, answer](HWND) {
                                                      if (!s->Click(answer))
                                                          throw NotIdle("the message box has no button " +
                                                                        std::to_string(answer));
                                                  }});
    return PlatformMessageBoxDialog(owner, text, caption, type);
}

// Shows what the user would see. With a display server the pixels are read from its screen;
// without one, or when the window lies wholly off the screen or the read fails, they come from the
// window's own drawing. A window partly off the screen is put together from both.
Image Session::Snapshot(HWND hwnd)
{
    PumpUntilIdle();
    RECT r{};
    if (!m_road || !GetWindowRect(hwnd, &r)) return SurfaceSnapshot(hwnd);
    // The server has pixels only on its screen: a window reaching past an edge (a maximised
    // frame's borders) shows there what it drew, which nobody can see.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The part of the window on the screen. Left not below right, or top not below bottom, means
    // that no part is.
    const RECT seen{std::max(r.left, screen.left), std::max(r.top, screen.top), std::min(r.right, screen.right),
                    std::min(r.bottom, screen.bottom)};
    if (seen.left >= seen.right || seen.top >= seen.bottom) return SurfaceSnapshot(hwnd);
    if (seen.left == r.left && seen.top == r.top && seen.right == r.right && seen.bottom == r.bottom)
    {
        if (cairo_surface_t* shown = m_road->ReadScreen(r)) return Image(shown);
        return SurfaceSnapshot(hwnd);
    }
    cairo_surface_t* shown = m_road->ReadScreen(seen);
    if (!shown) return SurfaceSnapshot(hwnd);
    const Image drawn = SurfaceSnapshot(hwnd);
    if (!drawn.valid())
    {
        cairo_surface_destroy(shown);
        return Image();
    }
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, drawn.width(), drawn.height());
    // Cairo needs a flush before its pixels are written directly and the mark_dirty below
    // afterwards, or it may go on using old contents.
    cairo_surface_flush(whole);
    unsigned char* data = cairo_image_surface_get_data(whole);
    const int stride = cairo_image_surface_get_stride(whole);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
        {
            const DWORD v = drawn.Pixel(x, y);
            std::memcpy(data + (size_t)y * stride + (size_t)x * 4, &v, sizeof v);
        }
    cairo_surface_mark_dirty(whole);
    cairo_t* cr = cairo_create(whole);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Places the screen part at its offset in the window: with r.left at -8 and seen.left at 0 it
    // starts at column 8, and columns 0 to 7 keep the drawn pixels.
    cairo_set_source_surface(cr, shown, (double)(seen.left - r.left), (double)(seen.top - r.top));
    cairo_rectangle(cr, seen.left - r.left, seen.top - r.top, seen.right - seen.left, seen.bottom - seen.top);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(shown);
    return Image(whole);
}

// Copies the window's rectangle out of the surface of its top-level window, so a child is cut out
// of the picture of the whole. An unknown window gives the empty image.
Image Session::SurfaceSnapshot(HWND hwnd)
{
    PumpUntilIdle();
    RECT r{}, t{};
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top || !GetWindowRect(hwnd, &r) || !GetWindowRect(top, &t)) return Image();
    // An empty window still gives a picture of one pixel, since the size is held to at least 1
    // each way.
    int w = std::max(1, (int)(r.right - r.left)), h = std::max(1, (int)(r.bottom - r.top));
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_rgb(cr, 1, 1, 1); // a window never painted shows as the back end's white
    cairo_paint(cr);
    if (cairo_surface_t* source = PlatformWindowSurface(top))
    {
        cairo_surface_flush(source);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Shifts the source so that the window's corner lands on 0,0: a child at 110,70 in a
        // top-level window at 100,50 needs a shift of -10,-20.
        cairo_set_source_surface(cr, source, -(double)(r.left - t.left), -(double)(r.top - t.top));
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return Image(copy);
}

// ---------------------------------------------------------------- Spy

Spy::Spy(HWND hwnd) : m_hwnd(hwnd), m_original(nullptr)
{
    // Entered before the procedure is swapped, so that the first message to reach Proc finds its
    // spy.
    t_spies[hwnd] = this;
    m_original = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&Spy::Proc);
}

Spy::~Spy()
{
    // If another procedure has been put over this one since, it is left alone; writing the
    // original back would cut that one out of the chain.
    if (IsWindow(m_hwnd) && (WNDPROC)GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC) == &Spy::Proc)
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, (LONG_PTR)m_original);
    auto it = t_spies.find(m_hwnd);
    // The entry may be gone since WM_NCDESTROY, or belong to another spy on the same handle.
    if (it != t_spies.end() && it->second == this) t_spies.erase(it);
}

LRESULT CALLBACK Spy::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = t_spies.find(hwnd);
    if (it == t_spies.end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    Spy* spy = it->second;
    // Logged before it is handled, so messages sent while handling this one stand after it in the
    // log.
    spy->m_log.push_back(Spied{hwnd, msg, wParam, lParam});
    // Read before the call, because handling the message may end the spy's life.
    WNDPROC original = spy->m_original;
    if (msg == WM_NCDESTROY) t_spies.erase(it); // the handle dies; the spy keeps its log
    return original ? CallWindowProcW(original, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<Spied> Spy::Filtered(const std::vector<UINT>& only) const
{
    std::vector<Spied> out;
    // An empty list lets everything through; the order of arrival is kept.
    for (const Spied& s : m_log)
        if (only.empty() || std::find(only.begin(), only.end(), s.msg) != only.end()) out.push_back(s);
    return out;
}

std::vector<UINT> Spy::Messages(const std::vector<UINT>& only) const
{
    std::vector<UINT> out;
    for (const Spied& s : Filtered(only))
        out.push_back(s.msg);
    return out;
}


// ---------------------------------------------------------------- modal dialogs and controls

void Session::OnModal(int templateId, std::function<void(HWND)> fn)
{
    OnModal([templateId](HWND dialog) { return PlatformDialogTemplateId(dialog) == templateId; }, std::move(fn));
}

void Session::OnModal(std::function<bool(HWND)> match, std::function<void(HWND)> fn)
{
    // Each handler serves one dialog. ModalIdle tries them in this order and drops the one it
    // runs.
    m_modals.push_back(Modal{std::move(match), std::move(fn)});
}

void Session::AnswerFileDialog(std::function<void(HWND)> fn)
{
    OnModal([](HWND dialog) { return PlatformIsFileDialog(dialog) != FALSE; }, std::move(fn));
}

void Session::FileDialogChoose(HWND dialog, const std::u16string& name)
{
    if (m_road)
    {
        // The user's hand: into the name box, over what it holds, and Enter.
        HWND box = GetDlgItem(dialog, cmb13);
        // The name box is a combo box, and its edit field is its first child.
        HWND edit = box ? GetWindow(box, GW_CHILD) : nullptr;
        if (!edit) throw NotIdle("the file dialog has no name box");
        RECT r{};
        GetClientRect(edit, &r);
        Click(edit, POINT{r.right / 2, r.bottom / 2});
        // Home and then Shift+End select the old name, so typing replaces it.
        Key(VK_HOME);
        Key(VK_END, kShift);
        Type(name);
        Key(VK_RETURN);
        return;
    }
    SetDlgItemTextW(dialog, cmb13, name.c_str());
    // Without a display server the OK command is sent as if the button had been clicked, and the
    // dialog has handled it when the call returns.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    PumpUntilIdle();
}

void Session::AnswerPrintDialog(std::function<void(HWND)> fn)
{
    OnModal([](HWND dialog) { return PlatformIsPrintDialog(dialog) != FALSE; }, std::move(fn));
}

// Handlers leave the list when they run, so any left over belongs to a dialog that no idle turn
// matched.
void Session::ExpectModalsDone() const
{
    if (!m_modals.empty())
        throw NotIdle(std::to_string(m_modals.size()) + " modal handler(s) waited for a dialog that never opened");
}

// Called by a modal loop that has nothing to do. A call does one thing: it lets go of a held
// click, runs the first handler that matches the dialog, or lets some program time pass; when the
// patience is used up it fails the test and ends the dialog.
BOOL Session::ModalIdle(HWND dialog, void* self)
{
    auto* s = static_cast<Session*>(self);
    // A click's release goes first, for the loop to handle.
    if (PendingRelease* release = std::exchange(t_pendingRelease, nullptr))
    {
        s->SendMouse(release->message, release->screen, 0);
        s->Modifiers(release->modifiers, false);
        if (s->m_road) s->m_road->Settle();
        return TRUE;
    }
    for (size_t i = 0; i < s->m_modals.size(); ++i)
    {
        if (!s->m_modals[i].match(dialog)) continue;
        // Moved out and erased before it runs, because the handler may register others or open a
        // further dialog, and both change the vector.
        Modal m = std::move(s->m_modals[i]);
        s->m_modals.erase(s->m_modals.begin() + (std::ptrdiff_t)i);
        // While the handler runs, the pump routes messages as this dialog's loop would, and Scope
        // looks up controls in it. A stack is needed because the handler can open a dialog inside
        // the dialog.
        s->m_driving.push_back(dialog);
        try
        {
            m.fn(dialog);
        }
        catch (...)
        {
            s->m_driving.pop_back();
            throw;
        }
        s->m_driving.pop_back();
        // A dialog still open after its handler gets the full patience again.
        s->m_undriven = nullptr;
        return TRUE;
    }
    // Nobody will press a key here. The dialog gets the time a user would wait (its own timers
    // may end it); then the test fails naming it, and Cancel ends it so that the test goes on
    // instead of waiting for ever.
    if (s->m_road) s->m_road->Settle();
    // A different dialog starts its own wait from zero.
    if (s->m_undriven != dialog)
    {
        s->m_undriven = dialog;
        s->m_undrivenWaited = 0;
    }
    if (s->m_undrivenWaited < kModalPatienceMs)
    {
        PlatformClockAdvance(kModalStepMs);
        s->m_undrivenWaited += kModalStepMs;
        return TRUE;
    }
    // Cleared so that a later dialog that happens to get the same handle does not start with its
    // patience used up.
    s->m_undriven = nullptr;
    ADD_FAILURE() << "a modal dialog that nothing drives waited " << kModalPatienceMs / 1000
                  << " s and was cancelled: " << Quoted(WindowText(dialog)) << " (template "
                  << PlatformDialogTemplateId(dialog) << ") saying " << Quoted(StaticTexts(dialog));
    EndDialog(dialog, IDCANCEL);
    // A drag loop is no dialog: it ends when its window loses the capture.
    if (GetCapture() == dialog) ReleaseCapture();
    return TRUE;
}

// The innermost dialog that a handler is driving, or else the active window; it can be null.
HWND Session::Scope() const
{
    return m_driving.empty() ? GetActiveWindow() : m_driving.back();
}

// Looks in three rounds: the scope's own children, then visible windows at any depth, then hidden
// ones as well. With several pages that use the same id, the second round finds the one on the
// page now shown.
HWND Session::Control(int id) const
{
    HWND scope = Scope();
    if (!scope) return nullptr;
    // A dialog's own control first, as GetDlgItem finds it: a page inside may reuse the id.
    if (HWND own = GetDlgItem(scope, id)) return own;
    std::vector<HWND> below;
    Collect(GetWindow(scope, GW_CHILD), below);
    for (HWND w : below)
        if (GetDlgCtrlID(w) == id && IsWindowVisible(w)) return w;
    return Find(scope, id);
}

bool Session::Click(int id)
{
    HWND c = Control(id);
    if (!c) return false;
    RECT r{};
    GetClientRect(c, &r);
    // Clicks the middle, so a control of 80 by 24 is hit at 40,12. The result tells only that the
    // control exists, not that it reacted.
    Click(c, POINT{r.right / 2, r.bottom / 2});
    return true;
}

EditControl Session::Edit(int id)
{
    // The control may be null here; the error comes when Type is called on it.
    return EditControl(*this, Control(id));
}

TabControl Session::Tab(int id)
{
    return TabControl(*this, Control(id));
}

HWND Session::Page(int templateId) const
{
    HWND scope = Scope();
    if (!scope) return nullptr;
    std::vector<HWND> below;
    Collect(GetWindow(scope, GW_CHILD), below);
    for (HWND w : below)
    {
        WCHAR name[16] = {};
        GetClassNameW(w, name, 16);
        // Pages are dialogs inside the scope, and hidden ones are passed over, so a null result
        // can also mean that the page is not the one shown.
        if (std::u16string(name) == u"#32770" && IsWindowVisible(w) && PlatformDialogTemplateId(w) == templateId)
            return w;
    }
    return nullptr;
}

EditControl& EditControl::Type(const std::u16string& text)
{
    if (!m_hwnd) throw NotIdle("no such edit control");
    HWND dialog = GetParent(m_hwnd);
    WCHAR name[16] = {};
    if (dialog) GetClassNameW(dialog, name, 16);
    // With TRUE as its last argument the message takes a control's handle. The dialog then moves
    // the focus itself, selects the edit's text and keeps its default button right, which a bare
    // SetFocus does not do.
    if (std::u16string(name) == u"#32770") SendMessageW(dialog, WM_NEXTDLGCTL, (WPARAM)m_hwnd, TRUE);
    else
    {
        SetFocus(m_hwnd);
        // Outside a dialog the text is selected by hand, so that typing replaces it here too.
        SendMessageW(m_hwnd, EM_SETSEL, 0, -1);
    }
    // The focus change is handled before the first key is sent.
    m_session.PumpUntilIdle();
    m_session.Type(text);
    return *this;
}

std::u16string EditControl::Text() const
{
    return WindowText(m_hwnd);
}

TabControl& TabControl::Select(int index)
{
    RECT r{};
    if (!m_hwnd || !SendMessageW(m_hwnd, TCM_GETITEMRECT, (WPARAM)index, (LPARAM)&r))
        throw NotIdle("no tab " + std::to_string(index));
    // A real click makes the control tell its parent that the selection changed, which
    // TCM_SETCURSEL does not do. A tab from 10 to 60 is hit at 35.
    m_session.Click(m_hwnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return *this;
}

// ---------------------------------------------------------------- the tree as text

namespace
{

// What the class keeps beyond its text.
std::string StateOf(HWND hwnd, const std::u16string& cls)
{
    std::ostringstream out;
    auto send = [hwnd](UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(hwnd, m, w, l); };
    if (Is(cls, u"Button"))
    {
        DWORD type = (DWORD)GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
        // Push buttons and group boxes have no check state worth reporting.
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX)
        {
            LRESULT c = send(BM_GETCHECK);
            out << (c == BST_CHECKED ? " checked" : c == BST_INDETERMINATE ? " indeterminate" : " unchecked");
        }
    }
    else if (Is(cls, u"Edit"))
    {
        DWORD a = 0, b = 0;
        // Positions are written through the pointers as 32-bit values. Equal numbers mean a bare
        // caret, otherwise the second is one past the last selected character.
        send(EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
        out << " sel=" << a << "-" << b;
    }
    else if (Is(cls, u"ComboBox"))
        out << " cursel=" << (int)send(CB_GETCURSEL) << " count=" << (int)send(CB_GETCOUNT);
    else if (Is(cls, u"ListBox"))
        out << " cursel=" << (int)send(LB_GETCURSEL) << " count=" << (int)send(LB_GETCOUNT);
    else if (Is(cls, u"ScrollBar"))
    {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        send(SBM_GETSCROLLINFO, 0, (LPARAM)&si);
        out << " range=" << si.nMin << ".." << si.nMax << " page=" << si.nPage << " pos=" << si.nPos;
    }
    else if (Is(cls, u"SysTabControl32"))
        out << " cursel=" << (int)send(TCM_GETCURSEL) << " count=" << (int)send(TCM_GETITEMCOUNT);
    else if (Is(cls, u"SysListView32"))
        out << " count=" << (int)send(LVM_GETITEMCOUNT) << " selected=" << (int)send(LVM_GETSELECTEDCOUNT);
    else if (Is(cls, u"SysTreeView32"))
        out << " count=" << (int)send(TVM_GETCOUNT);
    else if (Is(cls, u"msctls_progress32"))
        out << " pos=" << (int)send(PBM_GETPOS);
    if (!IsWindowVisible(hwnd)) out << " hidden";
    if (!IsWindowEnabled(hwnd)) out << " disabled";
    if (GetFocus() == hwnd) out << " focus";
    return out.str();
}

void Dump(HWND hwnd, int depth, std::ostringstream& out)
{
    WCHAR name[64] = {};
    GetClassNameW(hwnd, name, 64);
    std::u16string cls(name);
    RECT r{};
    GetWindowRect(hwnd, &r);
    // A child's rectangle is given in its parent's client area, so the dump stays the same
    // wherever the window stands. The style is tested because GetParent returns the owner for a
    // popup, whose rectangle stays in screen coordinates. The two points mapped are the
    // rectangle's corners.
    if (HWND parent = GetParent(hwnd); parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    char style[16];
    std::snprintf(style, sizeof style, "%08X", (unsigned)GetWindowLongW(hwnd, GWL_STYLE));
    // One line for each window, indented by two spaces for each level below the root.
    out << std::string((size_t)depth * 2, ' ') << PlatformToUtf8(cls.c_str()) << " id=" << GetDlgCtrlID(hwnd) << " rect=("
        << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ") style=" << style
        << " text=" << Quoted(WindowText(hwnd)) << StateOf(hwnd, cls) << "\n";
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        Dump(c, depth + 1, out);
}

} // namespace

std::string DumpTree(HWND hwnd)
{
    std::ostringstream out;
    // A handle that is no window gives an empty string.
    if (IsWindow(hwnd)) Dump(hwnd, 0, out);
    return out.str();
}

} // namespace ui
