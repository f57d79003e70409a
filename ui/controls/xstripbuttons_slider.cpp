// The value slider: range and value, the pixel-to-value rule, keys, the thumb's drag with the
// pointer confined to the track, and the painting of track, ticks and thumb.
#include "base/znocopy.h"
#include "ui/controls/xstripbuttons.h"

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

// The slider turns clicks, arrow keys and thumb drags into an integer within its range. These all
// go through OnValueChange, which clamps, stores, repaints and then tells the dialog. A drag is a
// message loop of its own inside OnLButtonDown, so the window may be gone when a report returns
// there. Hit testing, drawing and the pointer's limits take the track from GetButtonPosition and
// have to agree on it.
IMPLEMENT_DYNAMIC(xSliderButton, CButton)

BEGIN_MESSAGE_MAP(xSliderButton, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

namespace xslider
{
// How long a press on the thumb waits for its release before it becomes a drag.
constexpr DWORD kSliderQuickClickMs = 150;
constexpr COLORREF kSliderTrackShade = 0x7F7F7F;

// Holds the pointer inside a screen rectangle for as long as it lives, on every way out.
class PointerConfinement
{
public:
    explicit PointerConfinement(const RECT& screen) { ::ClipCursor(&screen); }
    // The clip is one for the whole desktop, and null frees the pointer entirely; an earlier limit
    // is not brought back.
    ~PointerConfinement() { ::ClipCursor(nullptr); }
    Z_NO_COPY(PointerConfinement);
};

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}
} // namespace xslider

void xSliderButton::PreSubclassWindow()
{
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW | BS_NOTIFY);
    if (GetParent())
    {
        CRect r;
        GetWindowRect(&r);
        SetWindowPos(nullptr, 0, 0, r.Width(), xVisualControl::GetButtonHeight(FALSE) - 3,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    CButton::PreSubclassWindow();
}

void xSliderButton::SetValue(int value)
{
    // Needs m_nMin <= m_nMax, which SetValueRange keeps by sorting its arguments.
    m_nValue = std::clamp(value, m_nMin, m_nMax);
    if (m_hWnd) Invalidate(TRUE);
}

void xSliderButton::SetValueRange(int a, int b)
{
    m_nMin = std::min(a, b);
    m_nMax = std::max(a, b);
    m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
}

BOOL xSliderButton::GetButtonPosition(int& left, int& right, int& y)
{
    if (!m_hWnd) return FALSE;
    CRect r;
    GetWindowRect(&r);
    left = m_nMargin;
    right = r.Width() - m_nMargin;
    // The thumb's tip is 7 above y, so with 13 as the least it stays at row 6 or lower, clear of
    // the ticks in rows 2 to 5.
    y = std::max(13, r.Height() / 2 + 3);
    return TRUE;
}

int xSliderButton::ThumbOffset(int len) const
{
    // An empty range has nowhere to go: the thumb stays at the left.
    if (m_nMax <= m_nMin) return 0;
    // Widened before the multiplication, so a large range does not overflow. Value 25 of 0..100 on
    // a track of 188 sits at 47.
    return (int)((long long)(m_nValue - m_nMin) * len / ((long long)m_nMax - m_nMin));
}

void xSliderButton::OnValueChange(int pos, int len)
{
    long long v = pos;
    if (len > 0)
    {
        // ThumbOffset cuts fractions off, so the way back rounds up. Over 0..100 on 188 pixels,
        // value 26 sits at 48; 4800 / 188 = 25.53 then gives 26 again.
        const double x = (double)(((long long)m_nMax - m_nMin) * pos) / len;
        const double whole = std::trunc(x);
        // A twentieth of a step already counts as the next value.
        v = (long long)m_nMin + (long long)whole + (x - whole >= 0.05 ? 1 : 0);
    }
    // Clamped while still 64 bits wide, so the narrowing cannot wrap. A point left of the track
    // has a negative offset and ends at m_nMin.
    const int value = (int)std::clamp<long long>(v, m_nMin, m_nMax);
    if (value == m_nValue) return;
    m_nValue = value;
    Redraw();
    if (!m_nID) return;
    // Comes last because the handler may destroy the slider; no member is touched after it.
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnChangeNotify(m_nID, m_nValue);
}

void xSliderButton::OnKeyDown(UINT key, UINT, UINT)
{
    // A length of 0 marks the argument as a value, not a pixel. At an end the value itself is
    // passed, so nothing is stepped past the range or past what an int holds.
    if (key == VK_LEFT)
        OnValueChange(m_nValue == m_nMin ? m_nMin : m_nValue - 1, 0);
    else if (key == VK_RIGHT)
        OnValueChange(m_nValue == m_nMax ? m_nMax : m_nValue + 1, 0);
    else
        Default();
}

LRESULT xSliderButton::OnGetDlgCode(WPARAM, LPARAM)
{
    return DLGC_WANTARROWS;
}

void xSliderButton::OnLButtonDown(UINT, CPoint point)
{
    Default();
    CRect client;
    GetClientRect(&client);
    int left = 0, right = 0, y = 0;
    if (!client.PtInRect(point) || !GetButtonPosition(left, right, y)) return;
    const int len = right - left;
    const int p = ThumbOffset(len);
    // PtInRect leaves out the right and bottom edges, so this is 8 columns by 7 rows. With left =
    // 6 and p = 47, columns 49 to 56 take hold of the thumb; a press elsewhere moves the value
    // there.
    CRect thumb(-4, y - 4, 4, y + 3);
    thumb.OffsetRect(left + p, 0);
    if (!thumb.PtInRect(point))
    {
        OnValueChange(point.x - left, len);
        return;
    }
    const HWND self = m_hWnd;
    ::Sleep(xslider::kSliderQuickClickMs);
    MSG pending;
    // A button or wheel message already waiting makes this a plain click; it stays queued for its
    // normal handling. WM_MOUSEMOVE lies below the range, so moving the mouse does not stop a
    // drag.
    if (::PeekMessageW(&pending, nullptr, WM_LBUTTONDOWN, WM_MOUSEWHEEL, PM_NOREMOVE)) return;
    // The pointer is set on the thumb's centre and last starts there too, so the move this causes
    // is not taken as a change.
    POINT centre{left + p, y};
    POINT screen = centre;
    ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // The right edge is exclusive, so the pointer can go from left - 1 to left + len and reach
    // both ends of the range.
    RECT track{left - 1, y - 1, left + len + 1, y + 1};
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&track), 2);
    {
        xslider::PointerConfinement confinement(track);
        xDrager drag(m_hWnd, 1);
        POINT last = centre;
        while (drag.GetMouseMsg())
        {
            const POINT at = drag.GetPoint();
            if (at.x == last.x && at.y == last.y) continue;
            last = at;
            OnValueChange(at.x - left, len);
            // The report may have destroyed the window and this object with it, so the check uses
            // the local copy of the handle.
            if (!::IsWindow(self)) return;
        }
    }
    // The drag took the release: the button is not left pushed.
    if (::IsWindow(self)) SendMessage(BM_SETSTATE, FALSE);
}

void xSliderButton::DrawOn(HDC dc)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = (UINT)GetDlgCtrlID();
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = m_hWnd;
    item.hDC = dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void xSliderButton::Redraw()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    DrawOn(dc.GetSafeHdc());
}

void xSliderButton::OnPaint()
{
    // The button class sends its parent no WM_DRAWITEM: the slider draws its item itself.
    CPaintDC dc(this);
    DrawOn(dc.GetSafeHdc());
}

void xSliderButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    CDC target;
    // The DC is borrowed: without the Detach below, CDC's destructor would delete it. The inner
    // block ends the memory DC while target is still attached.
    target.Attach(item->hDC);
    {
        RECT area = item->rcItem;
        xMemDC mem(&target, &area);
        if (mem.GetSafeHdc())
        {
            OnDraw(&mem);
            mem.EndPaint();
        }
    }
    target.Detach();
}

void xSliderButton::OnDraw(CDC* dc)
{
    int left = 0, right = 0, y = 0;
    if (!GetButtonPosition(left, right, y)) return;
    const zRect r = static_cast<xMemDC*>(dc)->GetBmpRect();
    const BOOL enabled = IsWindowEnabled();
    if (m_clrBack == (COLORREF)-1)
    {
        auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent());
        m_clrBack = dialog ? dialog->GetBkColor() : xVisualControl::GetDlgBkColor(FALSE);
    }
    dc->FillSolidRect(&r, m_clrBack);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const zRect track(r.left + left - 1, r.top + y - 1, r.left + right + 1, r.top + y + 1);
    dc->Draw3dRect(&track, enabled ? xslider::kSliderTrackShade : shadow, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const int len = right - left;
    const COLORREF tick = enabled ? ::GetSysColor(COLOR_BTNTEXT) : shadow;
    for (int i = 0; i <= 10; ++i)
    {
        // Rounded to the nearest pixel, like the thumb below: at 188 the second tick falls on
        // 18.8, so 19. The 1 taken off lines the tick up with the thumb's tip, which DrawSlider
        // puts at x - 1.
        const int d = (int)std::floor(i * len / 10.0 + 0.5);
        const int x = r.left + left + d - 1;
        xslider::Line(dc->GetSafeHdc(), x, r.top + (i % 5 == 0 ? 2 : 4), x, r.top + 6, tick);
    }
    const int d =
        m_nMax > m_nMin
            ? (int)std::floor((double)((long long)m_nValue - m_nMin) * len / ((double)m_nMax - m_nMin) + 0.5)
            : 0;
    DrawSlider(dc, r.left + left + d, r.top + y, 0, enabled);
}

void xSliderButton::DrawSlider(CDC* dc, int x, int y, int, BOOL enabled)
{
    POINT outline[5] = {{x - 5, y + 3}, {x - 5, y - 3}, {x - 1, y - 7}, {x + 3, y - 3}, {x + 3, y + 3}};
    DrawGon(dc, outline, 5, enabled);
    if (!enabled) return;
    POINT face[3] = {{x + 2, y - 2}, {x + 2, y + 2}, {x - 4, y + 2}};
    PolyLines(dc, face, 3, FALSE);
    POINT light[3] = {{x - 4, y - 2}, {x - 4, y - 3}, {x - 1, y - 6}};
    PolyLines(dc, light, 3, TRUE);
}

void xSliderButton::DrawGon(CDC* dc, POINT* points, int n, BOOL enabled)
{
    HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(enabled ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    // The old objects go back in before the deletes, since GDI does not delete a pen or brush that
    // is still selected.
    HGDIOBJ oldPen = ::SelectObject(hdc, pen), oldBrush = ::SelectObject(hdc, brush);
    ::Polygon(hdc, points, n);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void xSliderButton::PolyLines(CDC* dc, POINT* points, int n, BOOL highlight)
{
    HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(highlight ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::Polyline(hdc, points, n);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}
