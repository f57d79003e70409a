// The caret: one per thread, drawn by inverting pixels of its window's top-level surface, so
// that drawing it twice takes it away again. It blinks on the program clock: visible for one
// blink time from its last show or move, then hidden for one, and so on; the state follows
// from the clock alone, so however far the clock jumps the caret shows the right phase.
#include "platform/user/src/user_internal.h"
#include "winsys.h"
#include "wingdi.h"
#include "wintime.h"

#include <vector>

namespace user
{

namespace
{

// The lit pixels of a bitmap caret, row by row (width * height), read once at creation.
thread_local std::vector<bool> t_shape;

bool Lit(const Caret& c, int x, int y)
{
    if (c.bitmap == (HBITMAP)1) return ((x + y) & 1) == 0; // grey: every other pixel
    if (!c.bitmap) return true;
    size_t i = (size_t)y * c.width + x;
    return i < t_shape.size() && t_shape[i];
}

void Invert(Caret& c)
{
    RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
    InvertClientPixels(c.hwnd, r, &Lit, &c);
    c.drawn = !c.drawn;
}

bool ShouldShow(const Caret& c)
{
    if (!c.hwnd || c.hidden > 0 || c.painting > 0) return false;
    UINT blink = S().caretBlinkTime.load(std::memory_order_relaxed);
    if (blink == INFINITE || blink == 0) return true;
    return ((GetTickCount64() - c.blinkStart) / blink) % 2 == 0;
}

void Refresh(Caret& c)
{
    if (ShouldShow(c) != c.drawn) Invert(c);
}

void Erase(Caret& c)
{
    if (c.drawn) Invert(c);
}

// The thread's caret when it belongs to hwnd (any window of the thread for null).
Caret* CaretOf(HWND hwnd)
{
    Caret& c = OwnQueue().caret;
    if (!c.hwnd || (hwnd && c.hwnd != hwnd)) return nullptr;
    return &c;
}

void ReadShape(HBITMAP bitmap, int width, int height)
{
    t_shape.assign((size_t)width * height, false);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t_shape[(size_t)y * width + x] = (GetPixel(dc, x, y) & 0xFFFFFF) != 0;
    SelectObject(dc, old);
    DeleteDC(dc);
}

} // namespace

ULONGLONG CaretTick(Queue& q)
{
    Caret& c = q.caret;
    if (!c.hwnd) return ~0ull;
    Refresh(c);
    UINT blink = S().caretBlinkTime.load(std::memory_order_relaxed);
    if (c.hidden > 0 || c.painting > 0 || blink == INFINITE || blink == 0) return ~0ull;
    ULONGLONG now = GetTickCount64();
    return now + blink - (now - c.blinkStart) % blink;
}

void CaretPaintBegin(HWND hwnd)
{
    if (Caret* c = CaretOf(hwnd))
    {
        Erase(*c);
        ++c->painting;
    }
}

void CaretPaintEnd(HWND hwnd)
{
    Caret* c = CaretOf(hwnd);
    if (c && c->painting > 0)
    {
        --c->painting;
        Refresh(*c);
    }
}

void CaretScrollBegin(HWND scrolled)
{
    Caret& c = OwnQueue().caret;
    if (!c.hwnd || (c.hwnd != scrolled && !IsChild(scrolled, c.hwnd))) return;
    Erase(c);
    ++c.painting;
}

void CaretScrollEnd(HWND scrolled, int dx, int dy, const RECT& area)
{
    Caret& c = OwnQueue().caret;
    if (!c.hwnd || c.painting == 0 || (c.hwnd != scrolled && !IsChild(scrolled, c.hwnd))) return;
    --c.painting;
    const RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
    if (c.hwnd == scrolled && r.left < area.right && area.left < r.right && r.top < area.bottom && area.top < r.bottom)
        c.pos = {c.pos.x + dx, c.pos.y + dy};
    Refresh(c);
}

void CaretWindowGone(Queue& q, HWND hwnd)
{
    // The window and its pixels are gone: nothing to erase.
    if (q.caret.hwnd == hwnd) q.caret = Caret{};
}

} // namespace user

using namespace user;

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    if (!FindOwn(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    DestroyCaret();
    Caret c;
    c.hwnd = hwnd;
    c.bitmap = bitmap;
    if (bitmap && bitmap != (HBITMAP)1)
    {
        BITMAP info{};
        if (!GetObjectW(bitmap, sizeof info, &info)) return Fail(ERROR_INVALID_HANDLE, FALSE);
        width = info.bmWidth;
        height = info.bmHeight;
        ReadShape(bitmap, width, height);
    }
    // Zero is the border's width: one pixel.
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.blinkStart = GetTickCount64();
    OwnQueue().caret = c;
    return TRUE;
}

BOOL WINAPI DestroyCaret()
{
    Caret* c = CaretOf(nullptr);
    if (!c) return Fail(ERROR_ACCESS_DENIED, FALSE);
    if (IsWindow(c->hwnd)) Erase(*c);
    *c = Caret{};
    return TRUE;
}

BOOL WINAPI ShowCaret(HWND hwnd)
{
    Caret* c = CaretOf(hwnd);
    if (!c) return Fail(ERROR_ACCESS_DENIED, FALSE);
    if (c->hidden > 0 && --c->hidden == 0)
    {
        c->blinkStart = GetTickCount64();
        Refresh(*c);
    }
    return TRUE;
}

BOOL WINAPI HideCaret(HWND hwnd)
{
    Caret* c = CaretOf(hwnd);
    if (!c) return Fail(ERROR_ACCESS_DENIED, FALSE);
    ++c->hidden;
    Erase(*c);
    return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y)
{
    Caret* c = CaretOf(nullptr);
    if (!c) return Fail(ERROR_ACCESS_DENIED, FALSE);
    if (c->pos.x == x && c->pos.y == y) return TRUE;
    Erase(*c);
    c->pos = {x, y};
    // A moved caret shows at once and blinks from there.
    c->blinkStart = GetTickCount64();
    Refresh(*c);
    Backend().SetImePosition(c->hwnd, c->pos);
    return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT point)
{
    if (!point) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    Caret* c = CaretOf(nullptr);
    *point = c ? c->pos : POINT{0, 0};
    return TRUE;
}

UINT WINAPI GetCaretBlinkTime()
{
    return S().caretBlinkTime.load(std::memory_order_relaxed);
}

BOOL WINAPI SetCaretBlinkTime(UINT ms)
{
    if (!ms) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    S().caretBlinkTime.store(ms, std::memory_order_relaxed);
    return TRUE;
}
