// The frame's caption band, its caption bars, the quick-access toolbar and the window buttons.
#include "ui/frame/xcaptionbar.h"

#include <algorithm>
#include <cstdio>
#include <gdiplus.h>

#include "base/zsystem.h"
#include "ui/controls/xregistry.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xregistrysp.h"
#include "ui/frame/xstartpanels.h"

// Lays out, paints and serves the caption area of a frame window as a nest of panels. The band
// takes a strip at the top of the frame and hands it to its caption bars, and a bar divides its
// strip among toolbars, title and window buttons, passing the remaining rectangle from child to
// child. Painting runs the same way, background first. Title and button-state calls travel down to
// the panel that holds the data, and a press or double click on a bare part of a bar is turned
// into moving, sizing or maximizing the frame.
ZOBJECT_IDENTITY(xBaseDockingBar, xBaseDockPanel)
ZOBJECT_IDENTITY(xCaptionDockBar, xBaseDockingBar)
ZOBJECT_IDENTITY(xCaptionBar, xPanelList)
ZOBJECT_IDENTITY(xTopToolbar, xToolbarPanel)
ZOBJECT_IDENTITY(xSysButtonPanel, xToolbarPanel)

namespace
{
// The sides occupy bits 12 to 15 of the layout flags. Masking with 0xFFF drops them and everything
// above, while ~0xF000u drops just these four: 0x20004001 becomes 0x1 by the first and 0x20000001
// by the second.
constexpr DWORD kAlignLeft = 0x1000, kAlignTop = 0x2000, kAlignRight = 0x4000, kAlignBottom = 0x8000;

xCaptionBar* AsCaptionBar(xBaseControlPanel* p)
{
    return p && p->isKindOf(xCaptionBar::ID()) ? static_cast<xCaptionBar*>(p) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- the band

xBaseDockingBar::xBaseDockingBar()
{
    SetMargin(0, 0, 0, 0);
}

xBaseDockingBar::~xBaseDockingBar() = default;

BOOL xBaseDockingBar::Create(CFrameWnd* frame)
{
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return FALSE;
    return CreateEx(frame, 0x50008200, 20500);
}

// Mode 7 gives 2 under visual style 2 and 1 under any other; mode 3 gives 3 whatever the style;
// mode 2 falls to the default, 0.
UINT xBaseDockingBar::CaptionStyleFor(int showMode)
{
    switch (showMode)
    {
    case 0:
    case 7:
        return esVisualManager::GetVisualStyle() == 2 ? 2 : 1;
    case 1:
    case 3:
    case 4:
        return 3;
    default:
        return 0;
    }
}

void xBaseDockingBar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    // A dock site that is not an xMDIFrameWnd has no show mode to ask for, so the band is then
    // drawn with style 0.
    auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, m_pDockSite);
    const UINT style = frame ? CaptionStyleFor(frame->GetShowMode()) : 0;
    // The background comes first because the children paint over it.
    xVisualManager::GetInstance()->OnDrawCaptionBar(dc, m_rect, style);
    xPanelList::DoPaint(dc, clip, flags);
}

zRect xBaseDockingBar::RecalcLayout(zRect rect, DWORD flags)
{
    flags &= 0xFFF;
    CalcSize(rect.Width(), rect.Height(), flags | kAlignTop);
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags | kAlignTop);
    // Each visible bar takes its strip from the top of what the bar before it left. The caller
    // gets rest, the part of rect outside the band, not the space left over inside it.
    zRect inside = GetInsiteRect();
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->IsBarVisible()) inside = p->RecalcLayout(inside, flags | kAlignTop);
    return rest;
}

const WCHAR* xBaseDockingBar::GetDocumentTitle()
{
    // The first caption bar answers, even when it has no title panel and the answer is null.
    // Setting a title, in contrast, reaches all caption bars of the band.
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (xCaptionBar* bar = AsCaptionBar(p)) return bar->GetDocumentTitle();
    return nullptr;
}

void xBaseDockingBar::SetDocumentTitle(const WCHAR* title)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (xCaptionBar* bar = AsCaptionBar(p)) bar->SetDocumentTitle(title);
}

void xBaseDockingBar::SaveButtonState()
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (xCaptionBar* bar = AsCaptionBar(p))
        {
            // One bar is enough: the stored names hold just the command id, so a second bar with
            // the same commands would write over the first one's values.
            bar->SaveButtonState();
            return;
        }
}

// ---------------------------------------------------------------- the band with a picture

xCaptionDockBar::~xCaptionDockBar() = default;

void xCaptionDockBar::OnWindowPosChanged(int cx, int cy)
{
    xPanelList::OnWindowPosChanged(cx, cy);
}

void xCaptionDockBar::OnDrawBackroundPattern(CDC* dc, const RECT*, DWORD)
{
    DrawBackMap(dc, xVisualManager::GetInstance()->GetBackroundImage(), m_pBackMap);
}

// FALSE means nothing was drawn: a null argument, or a visual style of 2 or above. Otherwise the
// source rectangle, in pixels of the picture, is stretched to the destination rectangle when their
// sizes differ.
BOOL xCaptionDockBar::DrawBackMap(CDC* dc, Gdiplus::Bitmap* picture, const XBACKMAP* map)
{
    if (!dc || !map || !picture || esVisualManager::GetVisualStyle() >= 2) return FALSE;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.DrawImage(picture, Gdiplus::Rect(map->dstLeft, map->dstTop, map->dstWidth, map->dstHeight), map->srcLeft,
                       map->srcTop, map->srcWidth, map->srcHeight, Gdiplus::UnitPixel);
    return TRUE;
}

// ---------------------------------------------------------------- a caption bar

xCaptionBar::xCaptionBar()
{
    SetMargin(0, 0, 0, 0);
}

xCaptionBar::xCaptionBar(const xCaptionBar& other) : xPanelList(other), m_bShared(TRUE)
{
    // Both bars now walk the same child objects, so a layout through the copy moves the original's
    // panels, and the copy must not be used after the original is gone.
    m_pHead = other.m_pHead;
    m_pTail = other.m_pTail;
}

xCaptionBar::~xCaptionBar()
{
    // A copy only looks at the original's children: they are the original's to delete.
    if (m_bShared) m_pHead = m_pTail = nullptr;
}

// Children stand side by side: widths add up, the tallest sets the height, hidden ones count for
// nothing. With zero margins, children of 100x20 and 60x24 give 160x24, and the height is then
// raised to the visual manager's metric if that is larger.
zSize xCaptionBar::CalcSize(int cx, int cy, DWORD flags)
{
    zSize size(0, 0);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        if (!p->IsBarVisible()) continue;
        const zSize child = p->CalcSize(cx, cy, (flags & 0xFFF) | kAlignTop);
        size.cx += child.cx;
        size.cy = std::max(size.cy, child.cy);
    }
    size.cx += m_nLeft + m_nRight;
    size.cy += m_nTop + m_nBottom;
    size.cy = std::max((int)size.cy, xVisualManager::GetInstance()->GetMetrics(9, 0));
    m_szMin = size;
    return m_szMin;
}

zRect xCaptionBar::RecalcLayout(zRect rect, DWORD flags)
{
    CalcSize(rect.Width(), rect.Height(), (flags & 0xFFF) | kAlignBottom);
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, (flags & ~0xF000u) | kAlignTop);
    zRect inside = GetInsiteRect();
    xBaseControlPanel* title = nullptr;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        if (!p->IsBarVisible()) continue;
        p->CalcSize(inside.Width(), inside.Height(), flags);
        if (p->isKindOf(xTitlePanel::ID()))
        {
            title = p;
            // The title is measured in its turn but placed after the loop, because panels behind
            // it in the chain, such as the window buttons, must take their share first. In a bar
            // 800 wide with a toolbar of 100 and buttons of 90, the title gets the 610 between
            // them.
            continue;
        }
        // The window buttons take their place at the right end whatever they are asked.
        inside = p->RecalcLayout(inside, (flags & ~0xF000u) | kAlignLeft);
    }
    if (title) title->RecalcLayout(inside, flags);
    return rest;
}

BOOL xCaptionBar::OnLButtonDown(UINT flags, CPoint point)
{
    // The children come first; a press they do not take is treated as one on the window's own
    // caption.
    if (xPanelList::OnLButtonDown(flags, point)) return TRUE;
    if (!CRect(m_rect).PtInRect(point) || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    CFrameWnd* frame = m_pDockSite->GetParentFrame();
    // GetParentFrame starts its search at the parent, so a dock site that is itself the top frame
    // yields null and has to be tried directly.
    if (!frame && m_pDockSite->IsKindOf(RUNTIME_CLASS(CFrameWnd))) frame = static_cast<CFrameWnd*>(m_pDockSite);
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return FALSE;
    // With a frame height of 8, offsets 0 to 4 from the top of the bar count as the sizing border,
    // and from 5 on as the caption.
    const UINT hit = point.y - m_rect.top <= ::GetSystemMetrics(SM_CYFRAME) / 2 ? HTTOP : HTCAPTION;
    POINT screen{point.x, point.y};
    // The point is in the dock site's client coordinates, but non-client mouse messages carry
    // screen coordinates.
    m_pDockSite->ClientToScreen(&screen);
    frame->SendMessage(WM_NCLBUTTONDOWN, hit, MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

BOOL xCaptionBar::OnLButtonDblClk(UINT, CPoint point)
{
    // A double click on a child panel belongs to that panel and must not resize the frame.
    if (m_hit_manager.GetHitPanel() || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd()) || !IsBarVisible() ||
        !CRect(m_rect).PtInRect(point))
        return FALSE;
    CFrameWnd* frame = m_pDockSite->GetParentFrame();
    if (!frame && m_pDockSite->IsKindOf(RUNTIME_CLASS(CFrameWnd))) frame = static_cast<CFrameWnd*>(m_pDockSite);
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return FALSE;
    frame->ShowWindow((frame->GetStyle() & WS_MAXIMIZE) ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
    return TRUE;
}

// Call once per bar: another call would append a second title and a second set of buttons, while
// the layout places a single title panel. The title may precede the buttons, since RecalcLayout
// places it last.
void xCaptionBar::AddTitleAndStystemButtons()
{
    AddTail(new xTitlePanel);
    auto* buttons = new xSysButtonPanel;
    AddTail(buttons);
    for (UINT id : {61472u, 61488u, 61536u}) buttons->AddButton(id, 0, 0, 0);
}

const WCHAR* xCaptionBar::GetDocumentTitle()
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->isKindOf(xTitlePanel::ID())) return static_cast<xTitlePanel*>(p)->GetTitle();
    return nullptr;
}

void xCaptionBar::SetDocumentTitle(const WCHAR* title)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->isKindOf(xTitlePanel::ID()))
        {
            static_cast<xTitlePanel*>(p)->SetTitle(title);
            return;
        }
}

void xCaptionBar::SaveButtonState()
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->isKindOf(xTopToolbar::ID()))
        {
            static_cast<xTopToolbar*>(p)->SaveButtonState();
            return;
        }
}

// ---------------------------------------------------------------- the quick-access toolbar

xTopToolbar::~xTopToolbar() = default;

void xTopToolbar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    // The shading needs the caller's flag, a visual style below 2 and at least one of the two bits
    // in 0x30; the toolbar itself is painted in any case.
    if (dc && (flags & 0x20000000) && !xpanel::Misses(m_rect, clip) && esVisualManager::GetVisualStyle() < 2 &&
        (vm->GetVisualFlags() & 0x30))
    {
        zRect r = m_rect;
        r.bottom -= zPixel(2);
        // GDI+ cannot build a gradient brush on an empty rectangle.
        if (r.Width() > 0 && r.Height() > 0)
        {
            // The left half solid, fading out over the right half.
            const COLORREF c = vm->GetColor(29);
            const Gdiplus::Color solid(xVisualManager::ToARGB(c, 144));
            // The same colour with zero opacity, so that the fade changes the opacity alone and
            // does not drift towards another colour.
            const Gdiplus::Color clear(0, GetRValue(c), GetGValue(c), GetBValue(c));
            Gdiplus::Graphics graphics(dc->GetSafeHdc());
            Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()), solid, clear,
                                               Gdiplus::LinearGradientModeHorizontal);
            const Gdiplus::Color colours[3] = {solid, solid, clear};
            // On a toolbar 200 pixels wide, the first 100 keep the solid colour, and at 150 half
            // of its opacity is left.
            const Gdiplus::REAL positions[3] = {0.0f, 0.5f, 1.0f};
            brush.SetInterpolationColors(colours, positions, 3);
            graphics.FillRectangle(&brush, (INT)r.left, (INT)r.top, (INT)r.Width(), (INT)r.Height());
        }
    }
    xToolbarPanel::DoPaint(dc, clip, flags);
}

zRect xTopToolbar::RecalcLayout(zRect rect, DWORD flags)
{
    return xToolbarPanel::RecalcLayout(rect, flags);
}

void xTopToolbar::SaveButtonState()
{
    xRegistrySP sp;
    xRegistry& reg = sp.Create(FALSE, FALSE);
    if (!reg.CreateKey(xWinApp::GetRegSectionPath(u""))) return;
    for (xToolbarButton* b = GetFirstButton(); b; b = b->GetNext())
    {
        xBtnInfo* info = b->GetButtonInfo();
        // The command id forms the value's name, so a button without a description or with id 0
        // cannot be stored.
        if (!info || !info->m_nID) continue;
        char name[32];
        std::snprintf(name, sizeof(name), "Button%u", info->m_nID);
        WCHAR wide[32];
        int i = 0;
        // The name is plain ASCII, such as Button57603, so widening it character by character is
        // exact. The longest 32-bit id gives 16 characters, well within both buffers.
        for (; name[i]; ++i) wide[i] = (WCHAR)name[i];
        wide[i] = 0;
        reg.Write(wide, (int)b->GetFlags());
    }
}

// ---------------------------------------------------------------- the window buttons

xSysButtonPanel::xSysButtonPanel()
{
    SetMargin(0, 0, 0, 0);
}

xSysButtonPanel::~xSysButtonPanel() = default;

zRect xSysButtonPanel::RecalcLayout(zRect rect, DWORD flags)
{
    // Whatever side the caller asked for is replaced by the right one; xCaptionBar relies on this
    // when it lays out its children from the left.
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, (flags & ~0xF000u) | kAlignRight);
    const zRect inside = GetInsiteRect();
    int x = inside.left;
    for (xToolbarButton* b = GetFirstButton(); b; b = b->GetNext())
    {
        // Buttons keep their own sizes and touch each other: three of width 46 start at 0, 46 and
        // 92 from the inner left edge, in chain order.
        const zSize s = b->GetSize();
        b->SetRect(x, inside.top, s.cx, s.cy);
        x += s.cx;
    }
    return rest;
}

// Makes window buttons of the xSystemButton kind and appends them to this panel; the two int
// arguments have no effect here.
xToolbarButton* xSysButtonPanel::add_button(xBtnInfo* info, DWORD style, int, int)
{
    auto* button = new xSystemButton(GetMainFrame(), info, style);
    AddTail(button);
    return button;
}
