// The theme stand-in: handles for the known classes, the flat painting of their parts, the tab
// body's colour and the check box's size, dialog textures and the parent's background. Parts
// are painted through the public GDI calls, so clipping and mapping apply as to any drawing.
#include "uxtheme.h"
#include "winwnd.h"
#include "wintext.h"
#include "winerror.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

struct PlatformThemeData
{
    int kind; // index into user::theme::kClasses
};

namespace user
{
namespace theme
{

enum Kind
{
    kButton,
    kEdit,
    kCombo,
    kSpin,
    kTab,
    kScroll,
};

const char16_t* const kClasses[] = {u"BUTTON", u"EDIT", u"COMBOBOX", u"SPIN", u"TAB", u"SCROLLBAR"};

std::atomic<bool> g_enabled{true};

struct Registry
{
    std::mutex lock;
    std::set<HTHEME> open;
    std::map<HWND, DWORD> textures;
    PLATFORM_THEME_DRAW_PROC proc = nullptr;
    void* context = nullptr;
};

Registry& Reg()
{
    static Registry* registry = new Registry; // lives to the end: handles may be closed late
    return *registry;
}

bool Valid(HTHEME theme)
{
    std::lock_guard<std::mutex> hold(Reg().lock);
    return theme && Reg().open.count(theme);
}

char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// The class named by list[begin, end), blanks around it ignored; -1 when unknown.
int FindClass(LPCWSTR list, size_t begin, size_t end)
{
    while (begin < end && list[begin] == u' ') ++begin;
    while (end > begin && list[end - 1] == u' ') --end;
    for (int k = 0; k < (int)(sizeof(kClasses) / sizeof(kClasses[0])); ++k)
    {
        const char16_t* name = kClasses[k];
        size_t n = std::char_traits<char16_t>::length(name);
        if (n != end - begin) continue;
        size_t i = 0;
        while (i < n && Upper(list[begin + i]) == name[i]) ++i;
        if (i == n) return k;
    }
    return -1;
}

// The flat look: a face and a one-pixel border per state (1 normal, 2 hot, 3 pressed,
// 4 disabled, 5 and 6 default).
struct Look
{
    COLORREF face;
    COLORREF border;
    COLORREF glyph;
};

Look ButtonLook(int state)
{
    switch (state)
    {
    case 2: return {RGB(229, 241, 251), RGB(0, 120, 215), RGB(0, 0, 0)};
    case 3: return {RGB(204, 228, 247), RGB(0, 84, 153), RGB(0, 0, 0)};
    case 4: return {RGB(204, 204, 204), RGB(191, 191, 191), RGB(131, 131, 131)};
    case 5:
    case 6: return {RGB(225, 225, 225), RGB(0, 120, 215), RGB(0, 0, 0)};
    default: return {RGB(225, 225, 225), RGB(173, 173, 173), RGB(0, 0, 0)};
    }
}

void Fill(HDC hdc, const RECT& r, COLORREF colour)
{
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void Box(HDC hdc, const RECT& r, COLORREF face, COLORREF border)
{
    Fill(hdc, r, border);
    Fill(hdc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, face);
}

enum Direction
{
    kUp,
    kDown,
    kLeft,
    kRight,
};

// A small solid triangle centred in r, drawn row by row so that it stays crisp.
void Arrow(HDC hdc, const RECT& r, Direction direction, COLORREF colour)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int size = std::max(1, std::min(std::min(w, h) / 3, 4));
    const int cx = r.left + w / 2, cy = r.top + h / 2;
    for (int i = 0; i < size; ++i)
    {
        const int tip = -size / 2 + i; // row i counted from the tip
        switch (direction)
        {
        case kUp: Fill(hdc, RECT{cx - i, cy + tip, cx + i + 1, cy + tip + 1}, colour); break;
        case kDown: Fill(hdc, RECT{cx - i, cy - tip, cx + i + 1, cy - tip + 1}, colour); break;
        case kLeft: Fill(hdc, RECT{cx + tip, cy - i, cx + tip + 1, cy + i + 1}, colour); break;
        case kRight: Fill(hdc, RECT{cx - tip, cy - i, cx - tip + 1, cy + i + 1}, colour); break;
        }
    }
}

// A check box or radio button of the natural size at the left of r, centred vertically:
// states 1-4 unchecked, 5-8 checked, 9-12 mixed, each group normal, hot, pressed, disabled.
void Check(HDC hdc, const RECT& r, int state, bool radio)
{
    const int group = std::max(0, (state - 1) / 4), inGroup = (state - 1) % 4 + 1;
    const Look look = ButtonLook(inGroup);
    const int top = r.top + (r.bottom - r.top - 13) / 2;
    const RECT box{r.left, top, r.left + 13, top + 13};
    const COLORREF back = inGroup == 4 ? RGB(230, 230, 230) : RGB(255, 255, 255);
    if (radio)
    {
        HBRUSH brush = CreateSolidBrush(back);
        HPEN pen = CreatePen(PS_SOLID, 1, look.border == RGB(173, 173, 173) ? RGB(51, 51, 51) : look.border);
        HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        if (group == 1) Fill(hdc, RECT{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, look.glyph);
        return;
    }
    Box(hdc, box, back, look.border == RGB(173, 173, 173) ? RGB(51, 51, 51) : look.border);
    if (group == 1)
    {
        // A tick: down from (3, 6) to (5, 8), then up to (9, 4), two pixels thick.
        for (int i = 0; i < 3; ++i) Fill(hdc, RECT{box.left + 3 + i, box.top + 6 + i, box.left + 4 + i, box.top + 8 + i}, look.glyph);
        for (int i = 0; i < 4; ++i) Fill(hdc, RECT{box.left + 6 + i, box.top + 7 - i, box.left + 7 + i, box.top + 9 - i}, look.glyph);
    }
    else if (group == 2)
        Fill(hdc, RECT{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, look.glyph);
}

void Paint(int kind, HDC hdc, int part, int state, const RECT& r)
{
    switch (kind)
    {
    case kButton:
        if (part == BP_CHECKBOX || part == BP_RADIOBUTTON)
            Check(hdc, r, state, part == BP_RADIOBUTTON);
        else if (part == BP_GROUPBOX)
        {
            HBRUSH brush = CreateSolidBrush(RGB(220, 220, 220));
            FrameRect(hdc, &r, brush);
            DeleteObject(brush);
        }
        else
        {
            const Look look = ButtonLook(state);
            Box(hdc, r, look.face, look.border);
        }
        return;
    case kEdit:
    {
        COLORREF border = RGB(122, 122, 122), face = RGB(255, 255, 255);
        if (state == ETS_HOT) border = RGB(23, 23, 23);
        if (state == ETS_FOCUSED || state == ETS_SELECTED) border = RGB(0, 120, 215);
        if (state == ETS_DISABLED) border = RGB(204, 204, 204), face = RGB(240, 240, 240);
        if (state == ETS_READONLY) face = RGB(240, 240, 240);
        Box(hdc, r, face, border);
        return;
    }
    case kCombo:
    case kSpin:
    {
        const Look look = ButtonLook(state);
        Box(hdc, r, look.face, look.border);
        if (kind == kCombo && part != CP_DROPDOWNBUTTON) return;
        const Direction dir = kind == kCombo      ? kDown
                              : part == SPNP_UP   ? kUp
                              : part == SPNP_DOWN ? kDown
                              : part == SPNP_UPHORZ ? kRight
                                                    : kLeft;
        Arrow(hdc, r, dir, look.glyph);
        return;
    }
    case kTab:
        if (part == TABP_BODY)
            Fill(hdc, r, RGB(255, 255, 255));
        else if (part == TABP_PANE)
            Box(hdc, r, RGB(255, 255, 255), RGB(217, 217, 217));
        else
            Box(hdc, r, state == 3 ? RGB(255, 255, 255) : state == 2 ? RGB(216, 234, 249) : RGB(240, 240, 240),
                RGB(217, 217, 217));
        return;
    case kScroll:
        if (part == SBP_ARROWBTN)
        {
            const int inGroup = (state - 1) % 4 + 1;
            const Look look = ButtonLook(inGroup);
            Fill(hdc, r, inGroup == 1 ? RGB(240, 240, 240) : look.face);
            Arrow(hdc, r, Direction(std::clamp((state - 1) / 4, 0, 3)), inGroup == 4 ? RGB(191, 191, 191) : RGB(96, 96, 96));
        }
        else if (part == SBP_THUMBBTNHORZ || part == SBP_THUMBBTNVERT)
            Fill(hdc, r, state == 3 ? RGB(96, 96, 96) : state == 2 ? RGB(166, 166, 166) : RGB(205, 205, 205));
        else if (part >= SBP_LOWERTRACKHORZ && part <= SBP_UPPERTRACKVERT)
            Fill(hdc, r, RGB(240, 240, 240));
        else if (part == SBP_SIZEBOX)
            Fill(hdc, r, RGB(240, 240, 240));
        return;
    }
}

} // namespace theme
} // namespace user

HTHEME WINAPI OpenThemeData(HWND, LPCWSTR classList)
{
    if (!user::theme::g_enabled || !classList) return nullptr;
    size_t begin = 0, i = 0;
    for (;; ++i)
    {
        if (classList[i] == u';' || classList[i] == 0)
        {
            const int kind = user::theme::FindClass(classList, begin, i);
            if (kind >= 0)
            {
                HTHEME theme = new PlatformThemeData{kind};
                std::lock_guard<std::mutex> hold(user::theme::Reg().lock);
                user::theme::Reg().open.insert(theme);
                return theme;
            }
            if (classList[i] == 0) break;
            begin = i + 1;
        }
    }
    SetLastError(ERROR_NOT_FOUND);
    return nullptr;
}

HRESULT WINAPI CloseThemeData(HTHEME theme)
{
    {
        std::lock_guard<std::mutex> hold(user::theme::Reg().lock);
        if (!theme || !user::theme::Reg().open.erase(theme)) return E_INVALIDARG;
    }
    delete theme;
    return S_OK;
}

BOOL WINAPI IsThemeActive()
{
    return user::theme::g_enabled ? TRUE : FALSE;
}

BOOL WINAPI IsAppThemed()
{
    return IsThemeActive();
}

HRESULT WINAPI DrawThemeBackground(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, const RECT* clip)
{
    if (!user::theme::Valid(theme) || !hdc || !rect) return E_INVALIDARG;
    PLATFORM_THEME_DRAW_PROC proc;
    void* context;
    {
        std::lock_guard<std::mutex> hold(user::theme::Reg().lock);
        proc = user::theme::Reg().proc;
        context = user::theme::Reg().context;
    }
    if (proc) proc(user::theme::kClasses[theme->kind], part, state, rect, context);
    const int saved = clip ? SaveDC(hdc) : 0;
    if (clip) IntersectClipRect(hdc, clip->left, clip->top, clip->right, clip->bottom);
    user::theme::Paint(theme->kind, hdc, part, state, *rect);
    if (saved) RestoreDC(hdc, saved);
    return S_OK;
}

HRESULT WINAPI GetThemeColor(HTHEME theme, int part, int, int property, COLORREF* color)
{
    if (!user::theme::Valid(theme) || !color) return E_INVALIDARG;
    if (theme->kind == user::theme::kTab && part == TABP_BODY && (property == TMT_BACKGROUND || property == TMT_FILLCOLOR))
    {
        *color = RGB(255, 255, 255);
        return S_OK;
    }
    return E_FAIL;
}

HRESULT WINAPI GetThemePartSize(HTHEME theme, HDC, int part, int, const RECT*, THEMESIZE, SIZE* size)
{
    if (!user::theme::Valid(theme) || !size) return E_INVALIDARG;
    if (theme->kind == user::theme::kButton && (part == BP_CHECKBOX || part == BP_RADIOBUTTON))
    {
        *size = SIZE{13, 13};
        return S_OK;
    }
    return E_FAIL;
}

HRESULT WINAPI EnableThemeDialogTexture(HWND hwnd, DWORD flags)
{
    if (!IsWindow(hwnd)) return E_INVALIDARG;
    std::lock_guard<std::mutex> hold(user::theme::Reg().lock);
    if (flags & ETDT_DISABLE)
        user::theme::Reg().textures.erase(hwnd);
    else if (flags & ETDT_ENABLE)
        user::theme::Reg().textures[hwnd] = flags;
    return S_OK;
}

BOOL WINAPI IsThemeDialogTextureEnabled(HWND hwnd)
{
    if (!IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::mutex> hold(user::theme::Reg().lock);
    return user::theme::Reg().textures.count(hwnd) ? TRUE : FALSE;
}

HRESULT WINAPI DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* rect)
{
    HWND parent = IsWindow(hwnd) ? GetParent(hwnd) : nullptr;
    if (!parent || !hdc) return E_FAIL;
    POINT origin{0, 0};
    MapWindowPoints(hwnd, parent, &origin, 1);
    const int saved = SaveDC(hdc);
    if (rect) IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    OffsetViewportOrgEx(hdc, -origin.x, -origin.y, nullptr);
    SendMessageW(parent, WM_ERASEBKGND, (WPARAM)hdc, 0);
    SendMessageW(parent, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    RestoreDC(hdc, saved);
    return S_OK;
}

void PlatformThemeEnable(BOOL on)
{
    user::theme::g_enabled = on != FALSE;
}

void PlatformThemeSetDrawProc(PLATFORM_THEME_DRAW_PROC proc, void* context)
{
    std::lock_guard<std::mutex> hold(user::theme::Reg().lock);
    user::theme::Reg().proc = proc;
    user::theme::Reg().context = context;
}
