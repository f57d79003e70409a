// The start panel, the logo panel and the title panel.
#include "ui/frame/xstartpanels.h"

#include <algorithm>
#include <gdiplus.h>

#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xpanel_internal.h"

// Lays out and paints the three panels. The start panel's layout gives the left column its share
// first, then lets the caption bar take its part of the rest and passes the rectangle that comes
// back to the right panel; its painting fills the background before the children draw over it. For
// the logo and title panels CalcSize records the wanted size in m_szMin, RecalcLayout fixes the
// rectangles and DoPaint draws inside them, so a layout has to come before painting.
ZOBJECT_IDENTITY(xBeginingPanel, xBaseDockPanel)
ZOBJECT_IDENTITY(xLogPanel, xBaseControlPanel)
ZOBJECT_IDENTITY(xTitlePanel, xBaseControlPanel)

namespace
{
// The foreground pass of the bars' two-pass painting.
constexpr DWORD kForeground = 0x20000000;

// The scheme's colour 29 at alpha 144 behind a panel, when the background patterns are on.
void FillVeil(CDC* dc, zRect r)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    // The veil stops short of the bottom edge, so the size test has to follow: a panel no higher
    // than that strip gets no fill.
    r.bottom -= zPixel(2);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush brush(Gdiplus::Color(xVisualManager::ToARGB(vm->GetColor(29), 144)));
    graphics.FillRectangle(&brush, (INT)r.left, (INT)r.top, (INT)r.Width(), (INT)r.Height());
}
} // namespace

// ---------------------------------------------------------------- the start panel

xBeginingPanel::xBeginingPanel()
{
    SetMargin(1, 1, 1, 1);
}

xBeginingPanel::~xBeginingPanel() = default;

BOOL xBeginingPanel::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateEx(parent, style, id)) return FALSE;
    SetOwner(parent);
    SetVisible((style & WS_VISIBLE) != 0);
    m_pCaptionBar = new xCaptionBar;
    AddTail(m_pCaptionBar);
    m_pCaptionBar->AddTitleAndStystemButtons();
    m_pCaptionBar->OnXMessage(1, 1, 0);
    return TRUE;
}

void xBeginingPanel::SetLeftPanel(xPanelList* panel)
{
    m_pLeftPanel = panel;
    if (panel) AddTail(panel);
}

void xBeginingPanel::SetRightPanel(xPanelList* panel)
{
    m_pRightPanel = panel;
    if (panel) AddTail(panel);
}

zSize xBeginingPanel::CalcSize(int cx, int cy, DWORD)
{
    m_szMin = zSize(cx, cy);
    return m_szMin;
}

zRect xBeginingPanel::RecalcLayout(zRect rect, DWORD)
{
    SetMargin(0, 0, 0, 0);
    CalcSize(rect.Width(), rect.Height(), 0);
    xBaseControlPanel::RecalcLayout(rect, 0x2000);
    zRect r = GetInsiteRect();
    if (m_pLeftPanel)
    {
        zRect column = r;
        // Whole-pixel division: an inner width of 700 gives the column 200 and leaves 500 for the
        // caption bar and the right panel.
        column.right = r.left + r.Width() * 2 / 7;
        m_pLeftPanel->CalcSize(column.Width(), column.Height(), 0);
        m_pLeftPanel->RecalcLayout(column, 0x2000);
        r.left = column.right;
    }
    if (m_pCaptionBar)
    {
        m_pCaptionBar->CalcSize(r.Width(), r.Height(), 0);
        // The caption bar must be laid out before the right panel, which gets the rectangle
        // returned here.
        r = m_pCaptionBar->RecalcLayout(r, 0x2000);
    }
    if (m_pRightPanel)
    {
        m_pRightPanel->CalcSize(r.Width(), r.Height(), 0);
        r = m_pRightPanel->RecalcLayout(r, 0x2000);
    }
    return rect;
}

void xBeginingPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnFillBackground(dc, &m_rect, 15, 0);
    // Only the low twelve bits pass on, so kForeground and the alignment bits never reach the
    // children.
    const DWORD childFlags = flags & 0xFFF;
    if (m_pLeftPanel)
    {
        // The band runs the full height of the page and from its left edge, so it also covers
        // space the left panel itself does not fill. It must be painted before that panel, or it
        // would hide it.
        zRect band(m_rect.left, m_rect.top, m_pLeftPanel->GetRect().right, m_rect.bottom);
        CRect shown;
        if (!clip || shown.IntersectRect(band, *clip))
            vm->OnFillBackground(dc, clip ? (const RECT*)&shown : &band, 16, 0);
        m_pLeftPanel->DoPaint(dc, clip, childFlags);
    }
    if (m_pCaptionBar) m_pCaptionBar->DoPaint(dc, clip, childFlags);
    if (m_pRightPanel) m_pRightPanel->DoPaint(dc, clip, childFlags);
}

void xBeginingPanel::UpdateCaptionArea()
{
    if (!m_pDockSite) return;
    if (CWnd* face = m_pCaptionBar ? m_pCaptionBar->GetFaceWindow() : nullptr; face && ::IsWindow(face->GetSafeHwnd()))
        face->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (CWnd* face = m_pLeftPanel ? m_pLeftPanel->GetFaceWindow() : nullptr; face && ::IsWindow(face->GetSafeHwnd()))
    {
        zRect band = m_pLeftPanel->GetRect();
        band.bottom = band.top + ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYBORDER);
        face->RedrawWindow(&band, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// ---------------------------------------------------------------- the logo panel

xLogPanel::xLogPanel(LPCWSTR text) : m_strText(text ? text : u"") {}

zSize xLogPanel::CalcSize(int, int, DWORD)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    int cx = vm->GetMetrics(17, 0);
    int cy = zPixel(24);
    if (!m_strText.IsEmpty())
    {
        const zSize text = vm->CalcTabTextSize(m_strText, TRUE);
        // Text measuring 60 x 21 adds 80 to the width and asks for a height of 28, which wins over
        // the 24 set above at unscaled pixels.
        cx += (int)text.cx * 4 / 3;
        cy = std::max(cy, (int)text.cy * 4 / 3);
    }
    cx += m_nLeft + m_nRight + zPixel(10);
    cy += m_nTop + m_nBottom;
    m_szMin = zSize(cx, cy);
    return m_szMin;
}

zRect xLogPanel::RecalcLayout(zRect rect, DWORD flags)
{
    // The mask clears whatever alignment the caller passed, so 0x1000 is never combined with
    // another alignment bit.
    return xBaseControlPanel::RecalcLayout(rect, (flags & 0xFFF) | 0x1000);
}

void xLogPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    if ((flags & kForeground) && !xpanel::Misses(m_rect, clip) && esVisualManager::GetVisualStyle() < 2 &&
        (vm->GetVisualFlags() & 0x30))
        FillVeil(dc, m_rect);
    vm->OnDrawAppLog(dc, m_rect);
    if (m_strText.IsEmpty()) return;
    zRect text = m_rect;
    // Skips the same metric that CalcSize reserved for the logo, so the two must change together.
    text.left += vm->GetMetrics(17, 0);
    LOGFONTW lf{};
    globalData.uiFont.GetLogFont(&lf);
    // A negative height asks GDI for the character height rather than the cell height.
    lf.lfHeight = -zPixel(14);
    HFONT font = ::CreateFontIndirectW(&lf);
    const COLORREF oldColor = dc->SetTextColor(vm->GetColor(11));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(font ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
    // DrawTextExW takes a writable buffer, so it gets a copy and m_strText is never handed out for
    // writing.
    std::u16string copy((const WCHAR*)m_strText);
    ::DrawTextExW(dc->GetSafeHdc(), copy.data(), (int)copy.size(), &text, DT_VCENTER | DT_SINGLELINE, nullptr);
    // The old font goes back first, because a font must not be deleted while it is selected in a
    // device context. The stock font used when creation fails needs no deletion.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    if (font) ::DeleteObject(font);
}

// ---------------------------------------------------------------- the title panel

void xTitlePanel::SetTitle(LPCWSTR title)
{
    // A null title counts as an empty one, so clearing an already empty title causes no repaint.
    if (m_strTitle == (title ? title : u"")) return;
    m_strTitle = title ? title : u"";
    if (m_pDockSite && ::IsWindow(m_pDockSite->GetSafeHwnd())) m_pDockSite->InvalidateRect(&m_rect, TRUE);
}

zSize xTitlePanel::CalcSize(int, int, DWORD)
{
    m_szMin = xVisualManager::CalcTextSize(m_strTitle, 0, zPixel(13));
    return m_szMin;
}

zRect xTitlePanel::RecalcLayout(zRect rect, DWORD)
{
    m_rect = rect;
    m_rcText = rect;
    m_rcText.DeflateRect(zPixel(20), 0);
    return rect;
}

zRect xTitlePanel::PlaceTitle(zRect r, int parentLeft, int parentRight, int w)
{
    if (w >= r.Width()) return r;
    const int c = (parentLeft + parentRight) / 2;
    // With text 100..500 and a parent 0..800 the centre is 400, the distances are 300 and 100, and
    // e is 100. A title 120 wide then gets 300..500, centred on 400. One 240 wide lacks room on
    // the right and gets 260..500, against the right edge. A parent centre outside the text makes
    // e negative and so also ends at an edge.
    const int d1 = c - r.left, d2 = r.right - c, e = std::min(d1, d2);
    if (e > w / 2)
        return zRect(c - e, r.top, c + e, r.bottom);
    if (d1 < d2)
        r.right = r.left + w;
    else
        r.left = r.right - w;
    return r;
}

void xTitlePanel::DoPaint(CDC* dc, const RECT*, DWORD)
{
    if (!dc || m_strTitle.IsEmpty()) return;
    zRect r = m_rcText;
    if (m_pParent)
    {
        // The width is measured at paint time, so a title changed since the last layout is still
        // placed by its own extent. Without a parent the whole text rectangle is used.
        const int w = (int)xVisualManager::CalcTextSize(m_strTitle, 0, zPixel(14)).cx;
        const zRect parent = m_pParent->GetRect();
        r = PlaceTitle(r, parent.left, parent.right, w);
    }
    xVisualManager::GetInstance()->DrawDocTitle(dc, m_strTitle, r, 0);
}
