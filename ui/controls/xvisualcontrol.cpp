/*
 * Paints standard control parts and answers their colours and sizes. Most painters open a theme
 * class through ThemeHandle, turn the state bits into the theme's part states, and report FALSE or
 * draw a classic look when the class cannot be opened. The combo and spin painters shrink the
 * caller's rectangle to what is left for the content. ClipWindowDC leaves its clip in the DC, so
 * DrawComboButton saves the DC before it and restores it after painting.
 */
#include "base/znocopy.h"
#include "ui/controls/xvisualcontrol.h"

#include <algorithm>

#include "base/zsystem.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xglobaldata.h"

int xVisualControl::m_nStyle = 0;
BOOL xVisualControl::m_bEnableVisual = TRUE;

// Answers the previous setting, so that a caller can put it back afterwards.
BOOL xVisualControl::EnableVisual(BOOL on)
{
    BOOL was = m_bEnableVisual;
    m_bEnableVisual = on ? TRUE : FALSE;
    return was;
}

namespace
{
// Opens the theme for one call and closes it on every way out.
class ThemeHandle
{
public:
    explicit ThemeHandle(LPCWSTR classList) : m_theme(OpenThemeData(nullptr, classList)) {}
    ~ThemeHandle()
    {
        if (m_theme) CloseThemeData(m_theme);
    }
    // A copy would close the same handle a second time.
    Z_NO_COPY(ThemeHandle);
    explicit operator bool() const { return m_theme != nullptr; }
    HTHEME get() const { return m_theme; }

private:
    HTHEME m_theme;
};

void FillColour(HDC hdc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FrameColour(HDC hdc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// The common four-way state of themed parts: disabled, pressed, hot, normal.
int PartState(DWORD state)
{
    // The first match wins: pressed and hot together, 0x06, give 3.
    if (state & xVisualControl::kDisabled) return 4;
    if (state & xVisualControl::kPressed) return 3;
    if (state & xVisualControl::kHot) return 2;
    return 1;
}

// Draws text centred on one line, transparently, in the colour and (when given) the font;
// the DC's font, colour and mode are restored.
void CentredText(HDC hdc, LPCWSTR text, RECT rect, COLORREF colour, CFont* font)
{
    HGDIOBJ oldFont = font ? SelectObject(hdc, (HFONT)*font) : nullptr;
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(hdc, colour);
    DrawTextW(hdc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    if (oldFont) SelectObject(hdc, oldFont);
}
} // namespace

BOOL xVisualControl::IsUsableTheme(LPCWSTR classList)
{
    return ThemeHandle(classList) ? TRUE : FALSE;
}

int xVisualControl::GetButtonHeight(BOOL small)
{
    // Worked out once and kept. If zPixel leaves its values as they are, major version 6 or later
    // gives max(22, 20) = 22, and the small height is 22 - 6 = 16. When the version cannot be
    // read, the menu height counts, but not less than 22.
    static const int height = []
    {
        int h = GetSystemMetrics(SM_CYMENU);
        int minimum = zPixel(20);
        OSVERSIONINFOW version{};
        version.dwOSVersionInfoSize = sizeof(version);
        if (zApiGetVersionEx(&version))
        {
            if (version.dwMajorVersion >= 6) h = zPixel(22);
        }
        else
            minimum = zPixel(22);
        return std::max(h, minimum);
    }();
    return small ? height - zPixel(6) : height;
}

COLORREF xVisualControl::GetDlgBkColor(BOOL inTab)
{
    if (inTab)
    {
        ThemeHandle theme(u"TAB");
        if (theme)
        {
            COLORREF colour = 0;
            // White stands in only when the theme opens but gives no such colour; when it does not
            // open, the button face below is the answer.
            if (GetThemeColor(theme.get(), TABP_BODY, 1, TMT_BACKGROUND, &colour) != S_OK) colour = RGB(255, 255, 255);
            return colour;
        }
    }
    return GetSysColor(COLOR_BTNFACE);
}

COLORREF xVisualControl::GetBackColor(BOOL enabled)
{
    return enabled ? GetSysColor(COLOR_WINDOW) : globalData.faceColor;
}

COLORREF xVisualControl::GetTextColor(BOOL enabled)
{
    return GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

COLORREF xVisualControl::GetBoxFrameColor()
{
    return GetSysColor(COLOR_BTNSHADOW);
}

COLORREF xVisualControl::GetBoxHilightColor()
{
    return GetSysColor(COLOR_HIGHLIGHT);
}

CFont* xVisualControl::GetFont(HWND)
{
    return &globalData.uiNormalFont;
}

zRect xVisualControl::ClipWindowDC(HDC hdc, HWND hwnd)
{
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // A window DC starts at the window's corner, not the client's, so the client rectangle is
    // shifted. With the window at (100, 100) and the client origin at (102, 102), both shifts are
    // 2, and a 96 by 16 client is cut out as (2, 2, 98, 18).
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    zRect whole(0, 0, window.right - window.left, window.bottom - window.top);
    IntersectClipRect(hdc, whole.left, whole.top, whole.right, whole.bottom);
    ExcludeClipRect(hdc, client.left + dx, client.top + dy, client.right + dx, client.bottom + dy);
    return whole;
}

BOOL xVisualControl::DrawBoxBody(HDC hdc, zRect rect, DWORD state, LONG)
{
    ThemeHandle theme(u"EDIT");
    if (!theme) return FALSE;
    const bool disabled = state & (kDisabled | kReadOnly);
    const int saved = SaveDC(hdc);
    // Only a 2-pixel band: the content inside is the control's own.
    IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
    ExcludeClipRect(hdc, rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    DrawThemeBackground(theme.get(), hdc, EP_EDITTEXT, disabled ? ETS_DISABLED : ETS_NORMAL, &rect, nullptr);
    zRect inner = rect;
    // The clip lets this fill reach only the inner of the two pixel rings; the outer one keeps the
    // theme's edge. For (0, 0, 100, 20) the fill of (1, 1, 99, 19) shows only outside (2, 2, 98,
    // 18).
    inner.DeflateRect(1);
    FillColour(hdc, inner, disabled ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
    RestoreDC(hdc, saved);
    return TRUE;
}

BOOL xVisualControl::DrawComboButton(HWND hwnd, DWORD state)
{
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return FALSE;
    const int saved = SaveDC(hdc);
    // The painting below covers the whole window, and this clip keeps it off the client area.
    zRect window = ClipWindowDC(hdc, hwnd);
    FillColour(hdc, window, GetBackColor(IsWindowEnabled(hwnd)));
    DrawComboButtonEx(hdc, window, state);
    RestoreDC(hdc, saved);
    ReleaseDC(hwnd, hdc);
    return TRUE;
}

void xVisualControl::DrawComboButtonEx(HDC hdc, zRect& rect, DWORD state)
{
    const zRect outer = rect;
    rect.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    zRect button(rect.right - wqGetComboBoxWidth(), rect.top, rect.right, rect.bottom);
    button.DeflateRect(0, 1, 1, 1);
    // Taken before the classic branch moves button.left. With a border of 1 and a button width of
    // 17, rect (0, 0, 100, 20) shrinks to (1, 1, 99, 19), the button is (82, 2, 98, 18), and rect
    // ends as (1, 1, 82, 19).
    const LONG contentRight = button.left;

    HTHEME theme = m_nStyle > 0 ? OpenThemeData(nullptr, u"COMBOBOX") : nullptr;
    if (theme)
    {
        DrawBoxBody(hdc, outer, state);
        DrawThemeBackground(theme, hdc, CP_DROPDOWNBUTTON, PartState(state), &button, nullptr);
        CloseThemeData(theme);
    }
    else
    {
        FillColour(hdc, outer, GetSysColor(COLOR_BTNFACE));
        // A pressed button has no frame, and its arrow sits one pixel further right and down:
        // button.left + 5, against + 1 and then + 3 in the other branch.
        if (state & kPressed)
            DrawComboButtonFlag(hdc, button.left + 5, button.top + 7, RGB(0, 0, 0));
        else
        {
            button.left++;
            button.top++;
            DrawFrameControl(hdc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
            if (state & kDisabled)
            {
                // Embossed: a highlight one pixel down-right under the shadow.
                DrawComboButtonFlag(hdc, button.left + 4, button.top + 6, GetSysColor(COLOR_BTNHIGHLIGHT));
                DrawComboButtonFlag(hdc, button.left + 3, button.top + 5, GetSysColor(COLOR_BTNSHADOW));
            }
            else
                DrawComboButtonFlag(hdc, button.left + 3, button.top + 5, RGB(0, 0, 0));
        }
        RECT edge = outer;
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    rect.right = contentRight;
}

void xVisualControl::DrawComboButtonFlag(HDC hdc, int x, int y, COLORREF colour)
{
    const POINT points[3] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(hdc, pen), oldBrush = SelectObject(hdc, brush);
    Polygon(hdc, points, 3);
    // The pen and brush must be out of the DC before they are deleted.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

BOOL xVisualControl::DrawSpinButton(HDC hdc, zRect& rect, DWORD state)
{
    FillColour(hdc, rect, GetBackColor(!(state & kDisabled)));
    ThemeHandle theme(u"SPIN");
    if (!theme) return FALSE;
    DrawBoxBody(hdc, rect, state);
    rect.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    const zRect column(rect.right - wqGetComboBoxWidth() - 1, rect.top, rect.right, rect.bottom);
    // For a column from 1 to 19, mid is 10: up covers rows 1 to 10 and down rows 10 to 18.
    const LONG mid = (column.top + column.bottom) / 2;
    // The halves share one row.
    const zRect up(column.left, column.top, column.right, mid + 1);
    const zRect down(column.left, mid, column.right, column.bottom);
    const int upState = state & kSpinUpPressed ? 3 : state & kSpinUpHot ? 2 : 1;
    const int downState = state & kSpinDownPressed ? 3 : state & kSpinDownHot ? 2 : 1;
    // kSpinDisabled greys the two buttons alone; kDisabled also changes the background and the
    // frame.
    if (state & (kDisabled | kSpinDisabled))
    {
        DrawThemeBackground(theme.get(), hdc, SPNP_UP, 4, &up, nullptr);
        DrawThemeBackground(theme.get(), hdc, SPNP_DOWN, 4, &down, nullptr);
    }
    else if (state & (kSpinDownHot | kSpinDownPressed))
    {
        // The active half is drawn last, so that it owns the shared row.
        DrawThemeBackground(theme.get(), hdc, SPNP_DOWN, downState, &down, nullptr);
        DrawThemeBackground(theme.get(), hdc, SPNP_UP, upState, &up, nullptr);
    }
    else
    {
        DrawThemeBackground(theme.get(), hdc, SPNP_UP, upState, &up, nullptr);
        DrawThemeBackground(theme.get(), hdc, SPNP_DOWN, downState, &down, nullptr);
    }
    rect.right -= wqGetComboBoxWidth();
    return TRUE;
}

BOOL xVisualControl::DrawPushButton(CDC* dc, zRect rect, DWORD state, LPCWSTR text, CFont* font)
{
    ThemeHandle theme(u"BUTTON");
    if (!theme) return FALSE;
    HDC hdc = dc->GetSafeHdc();
    int partState = PartState(state);
    // Only the normal state gives way to the default look; a disabled, pressed or hot default
    // button is drawn like any other.
    if (partState == 1 && (state & kDefault)) partState = PBS_DEFAULTED_ANIMATING;
    DrawThemeBackground(theme.get(), hdc, BP_PUSHBUTTON, partState, &rect, nullptr);
    if (state & kFocused)
    {
        rect.DeflateRect(3);
        DrawFocusRect(hdc, &rect);
    }
    if (text && *text)
    {
        if (state & kPressed) rect.OffsetRect(0, 1);
        const COLORREF colour = GetSysColor(state & (kGrayText | kDisabled) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        CentredText(hdc, text, rect, colour, font);
    }
    return TRUE;
}

void xVisualControl::DrawPushButtonEx(CDC* dc, zRect rect, DWORD state, CString text, CFont* font)
{
    if (!font)
    {
        DrawPushButton(dc, rect, state, text, nullptr);
        return;
    }
    // The button is drawn bare, because the text below has its own colours and, when pressed,
    // moves by (1, 1) instead of DrawPushButton's (0, 1).
    DrawPushButton(dc, rect, state, nullptr, nullptr);
    if (text.IsEmpty()) return;
    if (state & kPressed) rect.OffsetRect(1, 1);
    CentredText(dc->GetSafeHdc(), text, rect, state & (kGrayText | kDisabled) ? 0x94A2A5 : 0x000000, font);
}

void xVisualControl::DrawSunkenRect(CDC* dc, zRect rect, DWORD state, COLORREF fill)
{
    HDC hdc = dc->GetSafeHdc();
    // The theme is only a test here; both looks are painted with plain GDI calls.
    if (!IsUsableTheme(u"BUTTON"))
    {
        FillColour(hdc, rect, fill);
        RECT edge = rect;
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
        return;
    }
    const bool disabled = state & kDisabled;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Disabled colours are the face darkened by whole-value subtraction, as the look was made.
    const COLORREF frame = disabled ? face - 0x202020 : 0x733C00;
    const COLORREF inner = disabled ? face - 0x151515 : 0xA57D52;
    const COLORREF edge = disabled ? face - 0x111111 : 0xAD967B;
    // rect is shrunk twice below, while the pixel positions count from the original rectangle.
    const zRect r = rect;
    FrameColour(hdc, rect, face);
    rect.DeflateRect(1);
    FrameColour(hdc, rect, frame);
    rect.DeflateRect(1);
    FillColour(hdc, rect, fill);
    // The single pixels go on last, over the frame and the fill, and round the corners off. For
    // (0, 0, 20, 20) the frame runs from 1 to 18: its corner (1, 1) goes back to the face colour,
    // (2, 2) takes inner, and (1, 2) and (2, 1) take edge.
    const POINT corners[] = {{r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top + 1}};
    for (const POINT& p : corners) SetPixel(hdc, p.x, p.y, face);
    const POINT insides[] = {{r.left + 2, r.top + 2}, {r.left + 2, r.bottom - 3}, {r.right - 3, r.bottom - 3}, {r.right - 3, r.top + 2}};
    for (const POINT& p : insides) SetPixel(hdc, p.x, p.y, inner);
    const POINT edges[] = {{r.left + 1, r.top + 2},     {r.left + 2, r.top + 1},     {r.right - 3, r.top + 1},
                           {r.right - 2, r.top + 2},    {r.right - 3, r.bottom - 2}, {r.right - 2, r.bottom - 3},
                           {r.left + 2, r.bottom - 2}, {r.left + 1, r.bottom - 3}};
    for (const POINT& p : edges) SetPixel(hdc, p.x, p.y, edge);
}
