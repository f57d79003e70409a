// The colour-picking push button.
#include "ui/controls/xcolorbutton.h"

#include <gdiplus.h>

#include <algorithm>

#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtransbutton.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kIdsAutomatic = 2507;
constexpr WORD kIdsNone = 2525;
} // namespace

IMPLEMENT_DYNAMIC(xColorButton, CButton)
IMPLEMENT_DYNAMIC(xColorButtonEx, xColorButton)

BEGIN_MESSAGE_MAP(xColorButton, CButton)
ON_WM_PAINT()
ON_WM_ENABLE()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_MESSAGE(WM_XCOLOR_PANEL, OnMyMessage)
END_MESSAGE_MAP()

DWORD xColorButton::GetColor() const
{
    if (!m_pTrans || !m_dwColor) return m_dwColor;
    return esColorSet::MakeEpColorForAlpha(m_dwColor, (UINT)m_pTrans->GetValue());
}

void xColorButton::OnTrsChange()
{
    if (m_hWnd) Invalidate();
}

void xColorButton::InitColor(DWORD colour)
{
    if (m_pTrans) m_pTrans->SetValue((int)esColorSet::GetAlpha(colour), 0);
    m_dwColor = colour;
    m_bEmpty = 0;
    m_byOptions &= ~kOptUnset;
    ReDraw();
}

void xColorButton::EnableAutoButton(int on, const WCHAR* text)
{
    if (on)
    {
        m_byOptions |= kOptAuto;
        m_strAuto = text ? zwstr(text) : eString(kIdsAutomatic);
    }
    else
    {
        m_byOptions &= ~kOptAuto;
        m_strAuto.Empty();
    }
}

void xColorButton::EnableNoneButton(int on, const WCHAR* text)
{
    if (on)
    {
        m_byOptions |= kOptNone;
        m_strNone = text ? zwstr(text) : eString(kIdsNone);
    }
    else
    {
        m_byOptions &= ~kOptNone;
        m_strNone.Empty();
    }
}

void xColorButton::ReDraw()
{
    if (!m_hWnd || !IsWindowVisible()) return;
    CClientDC dc(this);
    OnDraw(&dc);
}

BOOL xColorButton::ChooseColor(DWORD colour)
{
    if (colour == 0 && !(m_byOptions & kOptNone)) return FALSE;
    UpdateColor(colour);
    return TRUE;
}

void xColorButton::UpdateColor(DWORD colour)
{
    InitColor(colour);
    Notify((long)colour);
}

void xColorButton::Notify(long value)
{
    if (!m_nNotifyID || !m_hWnd) return;
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnChangeNotify(m_nNotifyID, value);
}

LRESULT xColorButton::OnMyMessage(WPARAM entry, LPARAM colour)
{
    switch (entry)
    {
    case 10: ChooseColor((DWORD)colour); break;
    case 7: ChooseColor(0); break;
    case 8:
    {
        xColorDialog dialog(this, m_dwColor, IsAlphaEnabled(), 0);
        if (dialog.DoModal() == IDOK) ChooseColor(dialog.GetSelColor());
        break;
    }
    default: break;
    }
    return 0;
}

int xColorButton::OnShowColorPopup()
{
    xColorDialog dialog(this, m_dwColor, FALSE, 0);
    if (dialog.DoModal() != IDOK) return 0;
    return ChooseColor(dialog.GetSelColor()) ? 1 : 0;
}

void xColorButton::OnClicked()
{
    OnShowColorPopup();
}

void xColorButton::OnEnable(BOOL)
{
    Invalidate();
}

void xColorButton::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void xColorButton::OnDraw(CDC* dc)
{
    if (!dc || !m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    const BOOL enabled = IsWindowEnabled();
    HDC hdc = dc->GetSafeHdc();
    HBRUSH back = ::CreateSolidBrush(xVisualControl::GetBackColor(enabled));
    ::FillRect(hdc, &rc, back);
    ::DeleteObject(back);
    HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::FrameRect(hdc, &rc, frame);
    ::DeleteObject(frame);
    const COLORREF text = xVisualControl::GetTextColor(enabled);
    // The drop-down arrow at the right end.
    const int arrow = rc.Height() / 2;
    RECT swatch = {rc.left + 4, rc.top + 4, rc.right - arrow - 8, rc.bottom - 4};
    const int cx = rc.right - arrow / 2 - 5, cy = rc.top + rc.Height() / 2;
    HPEN pen = ::CreatePen(PS_SOLID, 1, text);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    for (int i = 0; i < 3; ++i)
    {
        ::MoveToEx(hdc, cx - 2 + i, cy - 1 + i, nullptr);
        ::LineTo(hdc, cx + 3 - i, cy - 1 + i);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    if (m_bEmpty || m_dwColor == 0 || !enabled)
    {
        if (!m_bEmpty && m_dwColor == 0 && m_strNone.GetLength())
        {
            ::SetBkMode(hdc, TRANSPARENT);
            ::SetTextColor(hdc, text);
            ::DrawTextW(hdc, m_strNone, m_strNone.GetLength(), &swatch, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
        return;
    }
    const DWORD gdi = esColorSet::GetGdiColor(m_dwColor);
    HBRUSH fill = ::CreateSolidBrush(gdi & 0xFFFFFF);
    ::FillRect(hdc, &swatch, fill);
    ::DeleteObject(fill);
    HBRUSH edge = ::CreateSolidBrush(text);
    ::FrameRect(hdc, &swatch, edge);
    ::DeleteObject(edge);
}

void xColorButton::DrawColor(CDC* dc, DWORD alpha, zRect rect)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const DWORD gdi = esColorSet::GetGdiColor(m_dwColor);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush brush(Gdiplus::Color((BYTE)std::min<DWORD>(alpha, 255), GetRValue(gdi), GetGValue(gdi), GetBValue(gdi)));
    graphics.FillRectangle(&brush, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
}
