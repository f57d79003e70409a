// The transparency field and its drop-down scale.
#include "ui/controls/xtransbutton.h"

#include <gdiplus.h>

#include <algorithm>
#include <string>

#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/eptext.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// A press this soon after the popup closed does not open it again.
constexpr DWORD kReopenDelay = 300;
constexpr DWORD kLookBits = xTransButton::kStatePressed | xTransButton::kStateHot;
} // namespace

IMPLEMENT_DYNAMIC(xTransButton, xEdit)

BEGIN_MESSAGE_MAP(xTransButton, xEdit)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMessage)
ON_WM_MOUSEMOVE()
ON_WM_NCHITTEST()
ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMessage)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_CONTEXTMENU()
ON_WM_ENABLE()
END_MESSAGE_MAP()

xTransButton::~xTransButton()
{
    if (xWndPopupTrans* popup = m_pPopup)
    {
        m_pPopup = nullptr;
        if (popup->GetSafeHwnd()) popup->DestroyWindow();
        delete popup;
    }
}

void xTransButton::SetHundredMode()
{
    m_nMaxPercent = 100;
    if (m_pPopup) m_pPopup->SetHundredMode();
}

void xTransButton::PreSubclassWindow()
{
    xEdit::PreSubclassWindow();
    if (!IsWindowEnabled()) m_dwButtonState |= kStateDisabled;
}

LRESULT xTransButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog's edit measured its frame before it became this field: the drop button's strip
    // is made at the first message that reaches it here, before any click can look for it.
    if (!m_bFramed && m_hWnd && message != WM_NCDESTROY)
    {
        m_bFramed = TRUE;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return xEdit::WindowProc(message, wParam, lParam);
}

int xTransButton::PercentFromAlpha(int alpha)
{
    // (25500 - 100 alpha) / 255, half up, in integers.
    const int scaled = 25500 - 100 * std::clamp(alpha, 0, 255);
    return (2 * scaled + 255) / 510;
}

int xTransButton::AlphaFromPercent(int percent)
{
    // 255 - percent x 2.55, half up: (25500 - 255 percent) / 100.
    const int scaled = 25500 - 255 * std::clamp(percent, 0, 100);
    return (scaled + 50) / 100;
}

void xTransButton::SetColorButton(xColorButton* button)
{
    m_pColorButton = button;
    if (button) button->SetTransButton(this);
}

void xTransButton::Tell()
{
    if (m_nID && m_hWnd)
        if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnChangeNotify(m_nID, m_nValue);
}

void xTransButton::SetValue(int alpha, BOOL notify)
{
    if (alpha > 0 || (alpha == 0 && m_nMaxPercent == 100))
    {
        m_nValue = std::min(alpha, 255);
        if (m_hWnd)
        {
            CString text;
            text.Format(u"%d %%", PercentFromAlpha(m_nValue));
            SetWindowText(text);
        }
        if (notify) Tell();
    }
    else
    {
        if (alpha == 0 && m_hWnd && IsWindowEnabled()) EnableWindow(FALSE);
        m_nValue = 0;
        if (m_hWnd) SetWindowText(u"");
    }
    if (notify && m_pColorButton && m_pColorButton->GetSafeHwnd()) m_pColorButton->OnTrsChange();
}

CString xTransButton::GetWindowString() const
{
    CString text;
    if (m_hWnd) GetWindowText(text);
    std::u16string s = text.GetString();
    size_t end = s.find(u' ');
    if (end == std::u16string::npos) end = s.find(u'%');
    if (end != std::u16string::npos) s.resize(end);
    return CString(s.c_str());
}

BOOL xTransButton::UpdateValue()
{
    const CString text = GetWindowString();
    INT64 percent = text.IsEmpty() ? 0 : esStrToInt(text.GetString(), 3);
    percent = percent > 0 ? std::min<INT64>(percent, m_nMaxPercent) : 0;
    const int alpha = AlphaFromPercent((int)percent);
    if (alpha == m_nValue) return FALSE;
    m_nValue = alpha;
    Tell();
    if (m_pPopup) m_pPopup->SetValue(m_nValue);
    if (m_pColorButton && m_pColorButton->GetSafeHwnd()) m_pColorButton->OnTrsChange();
    return TRUE;
}

void xTransButton::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch == VK_BACK)
    {
        xEdit::OnChar(ch, repeat, flags);
        UpdateValue();
        return;
    }
    if (ch < u'0' || ch > u'9') return; // everything else is swallowed
    std::u16string s = GetWindowString().GetString();
    int start = 0, end = 0;
    GetSel(start, end);
    start = std::clamp(start, 0, (int)s.size());
    end = std::clamp(end, start, (int)s.size());
    s.replace((size_t)start, (size_t)(end - start), 1, (char16_t)ch);
    int caret = start + 1;
    if (s.size() > 3)
    {
        // A leading zero gives way; any other fourth digit is refused.
        if (s[0] != u'0') return;
        s = s.substr(s.size() - 3);
        caret = 3;
    }
    SetWindowText((s + u" %").c_str());
    SetSel(caret, caret);
    SendMessage(EM_SCROLLCARET, 0, 0);
    UpdateValue();
}

void xTransButton::OnKillFocus(CWnd* next)
{
    const INT64 percent = esStrToInt(GetWindowString().GetString(), 3);
    if (percent < 0 || percent > m_nMaxPercent) SetValue(m_nValue, FALSE);
    xEdit::OnKillFocus(next);
}

// ---------------------------------------------------------------- the drop button

LRESULT xTransButton::OnNcPaintMessage(WPARAM, LPARAM)
{
    xVisualControl::DrawComboButton(m_hWnd, m_dwButtonState);
    return 0;
}

LRESULT xTransButton::OnNcHitTest(CPoint point)
{
    CRect r;
    GetWindowRect(&r);
    r.left = r.right - wqGetComboBoxWidth();
    r.top += 2;
    r.right -= 2;
    r.bottom -= 2;
    if (r.PtInRect(point)) return kHitButton;
    return (LRESULT)Default();
}

UINT xTransButton::HitTestButton(CPoint point)
{
    CRect r;
    GetClientRect(&r);
    r.left = r.right;
    r.right = r.left + wqGetComboBoxWidth();
    return r.PtInRect(point) ? kHitButton : 0;
}

UINT xTransButton::CheckButtonState(UINT msg, BOOL pressed, UINT hit)
{
    // The button keeps the look it was pressed with while its popup is open.
    if (m_pPopup) return hit;
    DWORD bits = 0;
    if (hit == kHitButton)
    {
        if (msg == WM_LBUTTONDOWN) PopupTrsWnd();
        bits = pressed ? kStatePressed : kStateHot;
    }
    if ((m_dwButtonState & kLookBits) != bits)
    {
        m_dwButtonState = (m_dwButtonState & ~kLookBits) | bits;
        OnNcPaintMessage(0, 0);
    }
    return hit;
}

LRESULT xTransButton::OnNcLButtonDownMessage(WPARAM hit, LPARAM)
{
    CheckButtonState(WM_LBUTTONDOWN, TRUE, (UINT)hit);
    return 0;
}

LRESULT xTransButton::OnNcMouseMoveMessage(WPARAM hit, LPARAM)
{
    CheckButtonState(WM_MOUSEMOVE, FALSE, (UINT)hit);
    return 0;
}

BOOL xTransButton::OnMouseEvent(UINT msg, UINT flags, CPoint point)
{
    const BOOL pressed = msg != WM_LBUTTONUP && (flags & MK_LBUTTON);
    return CheckButtonState(msg, pressed, HitTestButton(point)) == kHitButton;
}

void xTransButton::OnLButtonDown(UINT flags, CPoint point)
{
    if (!OnMouseEvent(WM_LBUTTONDOWN, flags, point)) xEdit::OnLButtonDown(flags, point);
}

void xTransButton::OnLButtonUp(UINT flags, CPoint point)
{
    if (!OnMouseEvent(WM_LBUTTONUP, flags, point)) xEdit::OnLButtonUp(flags, point);
}

void xTransButton::OnMouseMove(UINT flags, CPoint point)
{
    if (OnMouseEvent(WM_MOUSEMOVE, flags, point)) return;
    // The capture taken when the popup closed over the button has done its work once the
    // button looks plain again; kept, it would swallow the user's next click elsewhere.
    if (!m_pPopup && !(m_dwButtonState & kLookBits) && !(flags & MK_LBUTTON) && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    xEdit::OnMouseMove(flags, point);
}

void xTransButton::OnEnable(BOOL enable)
{
    Default();
    if (enable)
        m_dwButtonState &= ~kStateDisabled;
    else
        m_dwButtonState |= kStateDisabled;
    OnNcPaintMessage(0, 0);
}

void xTransButton::PopupTrsWnd()
{
    if (m_pPopup) return;
    if (m_tmClosed && ::GetTickCount() - m_tmClosed < kReopenDelay) return;
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET, 0, 0);
    auto* popup = new xWndPopupTrans(this);
    if (m_nMaxPercent == 100) popup->SetHundredMode();
    m_pPopup = popup;
    if (!popup->Popup())
    {
        m_pPopup = nullptr;
        if (popup->GetSafeHwnd()) popup->DestroyWindow();
        delete popup;
        return;
    }
    popup->SetValue(m_nValue);
}

void xTransButton::CloseTrsWindow()
{
    if (xWndPopupTrans* popup = m_pPopup)
    {
        // Cleared first: destroying the focused popup moves the focus, which calls here again.
        m_pPopup = nullptr;
        popup->DestroyWindow();
        delete popup;
        if (!m_hWnd) return;
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET, 0, 0);
        m_tmClosed = ::GetTickCount();
    }
    if (!m_hWnd) return;
    // The next mouse move, wherever it is, brings the button's look up to date.
    if (m_dwButtonState & kLookBits) SetCapture();
    SetFocus();
}

void xTransButton::DrawColor(CDC* dc, DWORD alpha, zRect rect)
{
    if (m_pColorButton)
    {
        m_pColorButton->DrawColor(dc, alpha, rect);
        return;
    }
    if (!dc || !dc->GetSafeHdc()) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush brush(Gdiplus::Color((BYTE)std::min<DWORD>(alpha, 255), 0, 0, 0));
    graphics.FillRectangle(&brush, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
}

// ---------------------------------------------------------------- the popup scale

IMPLEMENT_DYNAMIC(xWndPopupTrans, xShadowWnd)

BEGIN_MESSAGE_MAP(xWndPopupTrans, xShadowWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KILLFOCUS()
ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

xWndPopupTrans::xWndPopupTrans(xTransButton* button) : m_pButton(button) {}

int xWndPopupTrans::Width()
{
    static const int width = zPixel(120);
    return width;
}

int xWndPopupTrans::Height()
{
    static const int height = zPixel(122);
    return height;
}

void xWndPopupTrans::SetHundredMode()
{
    m_nMaxPercent = 100;
    if (m_hWnd) Invalidate(FALSE);
}

POINT xWndPopupTrans::PlaceNear(const RECT& b, const RECT& a, int w, int h)
{
    const int top = a.bottom < b.bottom + h + 2 ? b.top - h : b.bottom;
    int left = b.left;
    if (a.right < left + w) left = a.right - w - 1;
    // Kept on the field's own monitor, also when another screen stands to its left.
    if (left <= a.left) left = a.left + 1;
    return POINT{left, top};
}

BOOL xWndPopupTrans::Popup()
{
    if (!m_pButton || !m_pButton->GetSafeHwnd() || !Create(m_pButton)) return FALSE;
    RECT b{}, a{};
    m_pButton->GetWindowRect(&b);
    zMonitor(m_pButton->GetSafeHwnd()).GetWorkspaceRect(&a);
    const int w = Width(), h = Height();
    const POINT at = PlaceNear(b, a, w, h);
    MoveWindow(at.x, at.y, w, h, TRUE);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
    SetFocus();
    return TRUE;
}

void xWndPopupTrans::SetValue(int alpha)
{
    m_nValue = alpha;
    if (!m_hWnd) return;
    Invalidate(FALSE);
    UpdateWindow();
}

void xWndPopupTrans::TrackValue(int x)
{
    RECT client{};
    GetClientRect(&client);
    const int left = client.left + zPixel(10), length = zPixel(m_nMaxPercent);
    int percent = 0;
    if (x > left + length)
        percent = m_nMaxPercent;
    else if (x >= left && length > 0)
        percent = (x - left) * m_nMaxPercent / length;
    percent = std::clamp(percent, 0, m_nMaxPercent);
    const int alpha = xTransButton::AlphaFromPercent(percent);
    if (alpha == m_nValue) return;
    m_nValue = alpha;
    CClientDC dc(this);
    OnDraw(&dc);
}

BOOL xWndPopupTrans::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void xWndPopupTrans::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void xWndPopupTrans::OnDraw(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc() || !m_hWnd) return;
    zRect client;
    GetClientRect(&client);
    xMemDC mem(dc, &client);
    mem.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    {
        CBrush frame(globalData.frameColor);
        ::FrameRect(mem.GetSafeHdc(), &client, frame);
    }
    const int z5 = zPixel(5), z8 = zPixel(8);
    const zRect band(client.left + zPixel(10), client.top, client.left + zPixel(10) + zPixel(m_nMaxPercent),
                     client.bottom - zPixel(100));
    const zRect preview(client.left, client.bottom - zPixel(100), client.right, client.bottom);
    HGDIOBJ oldPen = mem.SelectStockObject(BLACK_PEN);
    mem.MoveTo(band.left, band.bottom - z8);
    mem.LineTo(band.left, band.bottom);
    mem.LineTo(band.right, band.bottom);
    mem.LineTo(band.right, band.bottom - z8 - 1);
    for (int k = 1; k <= 9; ++k)
    {
        const int x = band.left + k * zPixel(10);
        mem.MoveTo(x, band.bottom);
        mem.LineTo(x, band.bottom - (k == 5 ? z5 : zPixel(3)));
    }
    if (m_nValue > 0 || (m_nValue == 0 && m_nMaxPercent == 100))
    {
        const int percent = xTransButton::PercentFromAlpha(m_nValue);
        const int x = band.left + zPixel(percent);
        const POINT mark[3] = {{x, band.bottom}, {x + z5, band.bottom + z5}, {x - z5, band.bottom + z5}};
        HGDIOBJ oldBrush = mem.SelectStockObject(BLACK_BRUSH);
        mem.Polygon(mark, 3);
        mem.SelectObject(oldBrush);

        CString number;
        number.Format(u"%d", percent);
        zRect text = band;
        text.OffsetRect(2, 0);
        HGDIOBJ oldFont = globalData.uiFont.GetSafeHandle() ? mem.SelectObject(&globalData.uiFont) : nullptr;
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(RGB(0, 0, 0));
        mem.DrawText(number, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (oldFont) mem.SelectObject(oldFont);

        zRect sample = preview;
        sample.DeflateRect(zPixel(21), zPixel(11));
        DrawPreview(&mem, sample);
        sample.left += 1;
        sample.top += 1;
        m_pButton->DrawColor(&mem, (DWORD)m_nValue, sample);
    }
    mem.SelectObject(oldPen);
    mem.EndPaint(SRCCOPY);
}

void xWndPopupTrans::DrawPreview(CDC* dc, zRect rect)
{
    const DWORD back = m_pButton->GetBkColor();
    if ((back >> 24) < 255)
        wqFillTrsBackround(dc, &rect, zPixel(8), zPixel(8), 0, 0);
    else
        dc->FillSolidRect(&rect, RGB((back >> 16) & 0xFF, (back >> 8) & 0xFF, back & 0xFF));
    CBrush black(RGB(0, 0, 0));
    ::FrameRect(dc->GetSafeHdc(), &rect, black);
}

void xWndPopupTrans::OnLButtonDown(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
    {
        m_pButton->CloseTrsWindow(); // this popup is gone afterwards
        return;
    }
    SetCapture();
    m_bTracking = 1;
    TrackValue(point.x);
    xShadowWnd::OnLButtonDown(flags, point);
}

void xWndPopupTrans::OnMouseMove(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (m_bTracking && client.PtInRect(point)) TrackValue(point.x);
    xShadowWnd::OnMouseMove(flags, point);
}

void xWndPopupTrans::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bTracking)
    {
        m_bTracking = 0;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        m_pButton->SetValue(m_nValue, TRUE);
    }
    xShadowWnd::OnLButtonUp(flags, point);
}

void xWndPopupTrans::OnKillFocus(CWnd* next)
{
    xShadowWnd::OnKillFocus(next);
    if (!next || next->GetSafeHwnd() != m_hWnd) m_pButton->CloseTrsWindow(); // this popup is gone afterwards
}

void xWndPopupTrans::OnActivateApp(BOOL active, UINT thread)
{
    xShadowWnd::OnActivateApp(active, thread);
    if (!active) m_pButton->CloseTrsWindow(); // this popup is gone afterwards
}
