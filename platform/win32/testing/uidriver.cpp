// The UI test driver: sessions, gestures through the back end's input entry, the bounded pump,
// message-box answers, snapshots and spies.
#include "platform/win32/testing/uidriver.h"
#include "winfocus.h"
#include "winidle.h"
#include "winsync.h"
#include "wintime.h"

#include <algorithm>
#include <cstring>

namespace ui
{

namespace
{

// Every window of the calling thread: top-level windows in z-order, each followed by its
// children, depth first.
void Collect(HWND first, std::vector<HWND>& out)
{
    // Recursion puts a window's whole subtree right behind it: for A with children A1 and A2,
    // followed by B, the order is A, A1, A2, B. A null `first` adds nothing, which ends the
    // descent at windows without children.
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT))
    {
        out.push_back(w);
        Collect(GetWindow(w, GW_CHILD), out);
    }
}

// Returns a copy of the handles, so callers may destroy windows while walking it, but must then
// check each handle with IsWindow before using it.
std::vector<HWND> AllWindows()
{
    std::vector<HWND> out;
    Collect(GetTopWindow(nullptr), out);
    return out;
}

bool Mine(HWND hwnd)
{
    return GetWindowThreadProcessId(hwnd, nullptr) == PlatformCurrentThreadId();
}

POINT ToScreen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

UINT DownOf(Button b)
{
    // Click adds 1 to this value for the release, which works because each WM_xBUTTONUP number
    // directly follows its WM_xBUTTONDOWN.
    return b == Button::Left ? WM_LBUTTONDOWN : b == Button::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

// Lets the static Spy::Proc find the object behind a handle. It is per thread, so a Spy has to be
// made and destroyed on the thread that runs the window's procedure. The pointers are not owned;
// ~Spy or WM_NCDESTROY takes them out.
thread_local std::map<HWND, Spy*> t_spies;

} // namespace

// ---------------------------------------------------------------- Image

Image::~Image()
{
    if (m_surface) cairo_surface_destroy(m_surface);
}

// Each surface has a single owner: the old one is released, and `other` is left empty so that its
// destructor frees nothing. The self test keeps a self-move from destroying the surface it is
// about to keep.
Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other)
    {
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

// Gives the ARGB32 pixel as one DWORD, alpha in the top byte, so opaque white is 0xFFFFFFFF.
// Outside the picture, or without one, the result is 0, the same as a fully transparent pixel.
DWORD Image::Pixel(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    // Rows are a stride apart, which cairo may make larger than width * 4.
    const unsigned char* row = cairo_image_surface_get_data(m_surface) + (size_t)y * cairo_image_surface_get_stride(m_surface);
    DWORD v;
    std::memcpy(&v, row + (size_t)x * 4, sizeof v);
    return v;
}

// Counts exact matches in a half-open rectangle clipped to the picture. A zero `right` or `bottom`
// means the far edge: on an image 10 wide, left 2 and right 0 cover columns 2 to 9.
int Image::Count(DWORD argb, int left, int top, int right, int bottom) const
{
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
    return m_surface && cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// ---------------------------------------------------------------- Session

Session::Session(ULONGLONG startMs)
{
    PlatformClockSetManual(startMs);
    PlatformResetInput();
    m_before = AllWindows();
    m_oldBox = PlatformSetMessageBoxHandler(&Session::Answer, this);
}

// Cleans up in an order that matters: input and capture go first, so that no window dies while
// holding them, then the windows this session added, then the messages their destruction leaves.
// The box handler and the manual clock stay in force until that last pump is over.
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
        PumpUntilIdle();
    }
    catch (const NotIdle&)
    {
        // Nothing to report to from a destructor; the test that caused it has failed already.
    }
    PlatformResetInput();
    PlatformSetMessageBoxHandler(m_oldBox, nullptr);
    PlatformClockSetReal();
}

// Returns the first match in the order of AllWindows, so of several alike the topmost top-level
// window wins. The class name is compared without regard to ASCII case, the text exactly; a null
// `text` accepts any.
HWND Session::Find(LPCWSTR className, LPCWSTR text) const
{
    for (HWND w : AllWindows())
    {
        WCHAR name[256];
        GetClassNameW(w, name, 256);
        std::u16string a(name), b(className ? className : u"");
        auto lower = [](std::u16string s)
        {
            // Only A to Z are folded, by adding 32: 'B' (66) becomes 'b' (98). Other letters must
            // match as they are.
            for (char16_t& c : s)
                if (c >= u'A' && c <= u'Z') c = (char16_t)(c + 32);
            return s;
        };
        if (lower(a) != lower(b)) continue;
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

// Searches the whole subtree below `parent`, not just its direct children. `parent` itself and its
// siblings are not looked at, and when an id occurs twice the first one depth first is returned.
HWND Session::Find(HWND parent, int controlId) const
{
    std::vector<HWND> below;
    Collect(GetWindow(parent, GW_CHILD), below);
    for (HWND w : below)
        if (GetDlgCtrlID(w) == controlId) return w;
    return nullptr;
}

// Only queues the input; the caller pumps. The client point is converted at the moment of the
// call, so if a window moves during a gesture, the next point is taken relative to its new place.
void Session::Press(UINT message, HWND hwnd, POINT client)
{
    PlatformInjectMouse(message, ToScreen(hwnd, client), 0);
}

// Bit 0 is Shift, bit 1 Control and bit 2 Alt, so 5 means Shift and Alt. Callers pass the same
// mask again with `down` false, or the keys would stay held for the next gesture.
void Session::Modifiers(unsigned modifiers, bool down)
{
    const UINT keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (int i = 0; i < 3; ++i)
        if (modifiers & (1u << i)) PlatformInjectKey(down ? WM_KEYDOWN : WM_KEYUP, keys[i], 0);
}

void Session::MoveTo(HWND hwnd, POINT client)
{
    Press(WM_MOUSEMOVE, hwnd, client);
    PumpUntilIdle();
}

// The move comes first so that the window sees the pointer arrive. The pump between press and
// release lets the handler of the press run, and for instance take the capture, before the release
// exists.
void Session::Click(HWND hwnd, POINT client, Button button, unsigned modifiers)
{
    MoveTo(hwnd, client);
    Modifiers(modifiers, true);
    UINT down = DownOf(button);
    Press(down, hwnd, client);
    PumpUntilIdle();
    Press(down + 1, hwnd, client);
    Modifiers(modifiers, false);
    PumpUntilIdle();
}

// Two full clicks at the same point with no Advance between them, so that the manual clock does
// not carry the second past the double-click time.
void Session::DoubleClick(HWND hwnd, POINT client, Button button)
{
    Click(hwnd, client, button);
    Click(hwnd, client, button);
}

void Session::Drag(HWND hwnd, POINT from, POINT to, int steps)
{
    MoveTo(hwnd, from);
    Press(WM_LBUTTONDOWN, hwnd, from);
    PumpUntilIdle();
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
    {
        // Computed from the start each time, so integer rounding does not add up and the last step
        // lands exactly on `to`. From 0 to 10 in 4 steps gives 2, 5, 7, 10.
        POINT p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        Press(WM_MOUSEMOVE, hwnd, p);
        PumpUntilIdle();
    }
    Press(WM_LBUTTONUP, hwnd, to);
    PumpUntilIdle();
}

void Session::Wheel(HWND hwnd, POINT client, int delta)
{
    MoveTo(hwnd, client);
    // The wheel distance travels in the high word as a signed 16-bit value: -120 becomes 0xFF88.
    // The low word, which carries key states, stays 0.
    PlatformInjectMouse(WM_MOUSEWHEEL, ToScreen(hwnd, client), MAKEWPARAM(0, (WORD)(SHORT)delta));
    PumpUntilIdle();
}

void Session::KeyDown(UINT virtualKey)
{
    PlatformInjectKey(WM_KEYDOWN, virtualKey, 0);
    PumpUntilIdle();
}

void Session::KeyUp(UINT virtualKey)
{
    PlatformInjectKey(WM_KEYUP, virtualKey, 0);
    PumpUntilIdle();
}

// Press and release are both queued before the single pump, unlike a KeyDown followed by a KeyUp,
// where the window handles the press first.
void Session::Key(UINT virtualKey, unsigned modifiers)
{
    Modifiers(modifiers, true);
    PlatformInjectKey(WM_KEYDOWN, virtualKey, 0);
    PlatformInjectKey(WM_KEYUP, virtualKey, 0);
    Modifiers(modifiers, false);
    PumpUntilIdle();
}

// Queues the whole text and pumps once at the end. It works by UTF-16 unit, so a character outside
// the BMP is sent as two.
void Session::Type(const std::u16string& text)
{
    for (char16_t unit : text)
    {
        SHORT scan = VkKeyScanW(unit);
        // VkKeyScanW gives -1 when no key makes the character, and 0x0200 or 0x0400 when Control
        // or Alt is needed. Such units go as VK_PACKET, which carries the character itself, so
        // that no modifier turns the text into a shortcut.
        if (scan == -1 || (scan & 0x0600))
        {
            PlatformInjectKey(WM_KEYDOWN, VK_PACKET, unit);
            PlatformInjectKey(WM_KEYUP, VK_PACKET, 0);
            continue;
        }
        // The low byte is the virtual key and 0x0100 stands for Shift: a result of 0x0141 means
        // Shift with key 0x41, the letter A.
        bool shift = (scan & 0x0100) != 0;
        UINT vk = scan & 0xFF;
        if (shift) PlatformInjectKey(WM_KEYDOWN, VK_SHIFT, 0);
        PlatformInjectKey(WM_KEYDOWN, vk, unit);
        PlatformInjectKey(WM_KEYUP, vk, 0);
        if (shift) PlatformInjectKey(WM_KEYUP, VK_SHIFT, 0);
    }
    PumpUntilIdle();
}

// Each step is pumped to the end before the next key, so the window has dealt with one composition
// state when the following one arrives.
void Session::Compose(const std::vector<ComposeStep>& steps)
{
    for (const ComposeStep& s : steps)
    {
        PlatformInjectImeKey(s.key, s.ime);
        PlatformInjectKey(WM_KEYUP, s.key, 0);
        PumpUntilIdle();
    }
}

// The clock moves in one jump, and only then are messages pumped, so whatever came due within `ms`
// is handled at the new time.
void Session::Advance(DWORD ms)
{
    PlatformClockAdvance(ms);
    PumpUntilIdle();
}

// Alternates between draining the queue and running idle work until neither has anything left, and
// returns the number of messages dispatched. `limit` bounds the messages of the whole call and,
// separately, the idle passes of each round; exceeding it throws NotIdle instead of hanging the
// test.
int Session::PumpUntilIdle(int limit)
{
    int n = 0;
    MSG m;
    for (;;)
    {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        {
            // A quit message is dropped and not counted, so a window that posts one on closing
            // does not end the pump early.
            if (m.message == WM_QUIT) continue;
            TranslateMessage(&m);
            DispatchMessageW(&m);
            if (++n >= limit)
                throw NotIdle("the queue is still busy after " + std::to_string(n) +
                              " messages (a window that never validates its update region?)");
        }
        // The framework's idle work, as its own loop runs it: until it is done or posts more.
        LONG count = 0;
        while (PlatformRunIdle(count++) && !PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
            if (count >= limit) throw NotIdle("the idle work never ends");
        // Idle work may have posted messages, and those may call for more idle work, so only an
        // empty queue at this point ends the loop.
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) return n;
    }
}

void Session::AnswerMessageBox(int button)
{
    m_answers.push_back(button);
}

// Called in place of showing a box. It records the text and uses up the queued answers in order;
// when none is left it picks the default button for `type`, so an unexpected box cannot block the
// test but still shows in m_boxTexts.
int Session::Answer(HWND, LPCWSTR text, LPCWSTR, UINT type, void* self)
{
    auto* s = static_cast<Session*>(self);
    s->m_boxTexts.push_back(text ? text : u"");
    if (s->m_answers.empty()) return PlatformMessageBoxDefaultButton(type);
    int answer = s->m_answers.front();
    s->m_answers.erase(s->m_answers.begin());
    return answer;
}

// Pumps first so that pending paints are in the picture, then cuts the window's rectangle out of
// the surface of its top-level window. Gives an empty Image if the handle has no root or no
// rectangle. The returned Image owns the copy.
Image Session::Snapshot(HWND hwnd)
{
    PumpUntilIdle();
    RECT r{}, t{};
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top || !GetWindowRect(hwnd, &r) || !GetWindowRect(top, &t)) return Image();
    // A window of zero size still yields a 1 x 1 picture.
    int w = std::max(1, (int)(r.right - r.left)), h = std::max(1, (int)(r.bottom - r.top));
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_rgb(cr, 1, 1, 1); // a window never painted shows as the back end's white
    cairo_paint(cr);
    if (cairo_surface_t* source = PlatformWindowSurface(top))
    {
        cairo_surface_flush(source);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Shifts the source so that the window's corner falls on 0,0: a child at screen 110,120 in
        // a top-level window at 100,100 is drawn at an offset of -10,-20.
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
    // Entered before the procedure is swapped, because Proc looks the handle up from its first
    // message on.
    t_spies[hwnd] = this;
    m_original = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&Spy::Proc);
}

Spy::~Spy()
{
    // The old procedure is put back only while Proc is still the installed one; otherwise someone
    // has subclassed the window since, and writing here would cut them out.
    if (IsWindow(m_hwnd) && (WNDPROC)GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC) == &Spy::Proc)
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, (LONG_PTR)m_original);
    auto it = t_spies.find(m_hwnd);
    if (it != t_spies.end() && it->second == this) t_spies.erase(it);
}

// Logs before forwarding, so a message appears ahead of those its handling sends. `original` is
// read out beforehand, as the forwarded call may end the window and the lookup entry with it.
LRESULT CALLBACK Spy::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = t_spies.find(hwnd);
    if (it == t_spies.end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    Spy* spy = it->second;
    spy->m_log.push_back(Spied{hwnd, msg, wParam, lParam});
    WNDPROC original = spy->m_original;
    if (msg == WM_NCDESTROY) t_spies.erase(it); // the handle dies; the spy keeps its log
    return original ? CallWindowProcW(original, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

// An empty `only` lets everything through; otherwise the messages named in it are kept in the
// order they arrived.
std::vector<Spied> Spy::Filtered(const std::vector<UINT>& only) const
{
    std::vector<Spied> out;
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

} // namespace ui
