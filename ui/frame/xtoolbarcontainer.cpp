// The tabbed panels' container: sizing, layout, painting, hits, activation and tab dragging.
#include "ui/frame/xtoolbarcontainer.h"

#include <algorithm>
#include <cstdlib>

#include "base/zobject.h"
#include "base/zsystem.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmainmenubutton.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarbutton.h"

// Lays out, paints and handles the mouse for a group of panels of which one is active at a time.
// Its form, tab strip or icon column, is asked from the parent unit on each call instead of being
// stored, and the unit's expand state also decides which of two active-panel slots counts. Sizing
// fills m_szMin; layout then derives the client area, the tab strip and the tab rectangles, in
// that order, and painting and hit testing read them. A mouse move records what lies under the
// pointer in the hit manager, and the press, release and double-click handlers act on that record,
// not on a fresh hit test.
ZOBJECT_IDENTITY(xToolbarContainer, xPanelList)

int xToolbarContainer::m_nButtonSize = 22;

namespace container
{
// Hit codes of the container.
constexpr int kHitBottomEdge = 2, kHitRightEdge = 3, kHitTab = 4, kHitStrip = 5, kHitIcon = 6, kHitMenu = 7;


// Skips empty or inverted rectangles, so callers may pass computed pieces that vanish, such as an
// edge that ends where a tab begins.
void Fill(CDC* dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    if (right > left && bottom > top) dc->FillSolidRect(&r, colour);
}

// A null clip means no limit and gives back the whole of a.
zRect Intersect(const zRect& a, const RECT* clip)
{
    if (!clip) return a;
    zRect r;
    r.IntersectRect(&a, clip);
    return r;
}

// A rectangle without area never meets the clip, so an area that layout left empty is not painted.
BOOL Meets(const zRect& a, const RECT* clip)
{
    return !xpanel::Flat(a) && !xpanel::Misses(a, clip);
}
} // namespace container

using namespace container;
using xpanel::kBackPass;
using xpanel::kForePass;
using xpanel::Metric;

// The button size is static: each construction refreshes it from the current lengths for all
// containers at once, and the initial 22 holds only until the first one is built.
xToolbarContainer::xToolbarContainer()
{
    m_nButtonSize = xGetLengths().m_nButtonSize;
    m_sizeWeight = zSize(m_nButtonSize, m_nButtonSize);
}

// Both active-panel slots start null in the copy, because the source's slots point at the source's
// own children.
xToolbarContainer::xToolbarContainer(const xToolbarContainer& other)
    : xPanelList(other), m_sizeWeight(other.m_sizeWeight), m_bMenuStyle(other.m_bMenuStyle),
      m_rectTabs(other.m_rectTabs), m_rectClient(other.m_rectClient)
{
}

xToolbarContainer& xToolbarContainer::operator=(const xToolbarContainer& other)
{
    if (this == &other) return *this;
    xPanelList::operator=(other);
    m_sizeWeight = other.m_sizeWeight;
    m_bMenuStyle = other.m_bMenuStyle;
    m_rectTabs = other.m_rectTabs;
    m_rectClient = other.m_rectClient;
    return *this;
}

xToolbarContainer::~xToolbarContainer()
{
    // The hit manager may still hold the button as the object under the pointer, so it has to drop
    // it before the delete.
    if (m_pMenuButton) m_hit_manager.Forget(m_pMenuButton);
    delete m_pMenuButton;
}

BOOL xToolbarContainer::PointerOn(xToolbarButton* button) const
{
    // The highlight may outlive the pointer's stay (a press elsewhere keeps it): ask the cursor.
    if (!button || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Button rectangles are in the dock site's client coordinates while the cursor comes in screen
    // coordinates, hence the conversion before the test.
    m_pDockSite->ScreenToClient(&cursor);
    return button->GetButtonRect().PtInRect(cursor);
}

// The kind is checked before the cast; with any other parent the result is null and the state
// queries built on it answer FALSE.
xDockUnit* xToolbarContainer::GetUnit() const
{
    return m_pParent && m_pParent->isKindOf(xDockUnit::ID()) ? static_cast<xDockUnit*>(m_pParent) : nullptr;
}

// Every state but 1 counts as auto-hide: 0, collapsed, as well as -1, popped out. Without a unit
// the answer is FALSE, so the ordinary active slot is used.
BOOL xToolbarContainer::IsAutoHideMode() const
{
    xDockUnit* unit = GetUnit();
    return unit && unit->GetExpandState() != 1;
}

BOOL xToolbarContainer::IsExpainded() const
{
    xDockUnit* unit = GetUnit();
    return unit && unit->GetExpandState() == 1;
}

BOOL xToolbarContainer::IsUnexpainded() const
{
    xDockUnit* unit = GetUnit();
    return unit && unit->GetExpandState() == 0;
}

BOOL xToolbarContainer::IsTabbedMode() const
{
    xDockUnit* unit = GetUnit();
    return unit && unit->IsTabbedMode();
}

int xToolbarContainer::CaptionHeight() const
{
    return Metric(m_pMenuButton ? 1 : 2);
}

// The two slots are independent. The auto-hide one has no fallback and may be null, so callers
// must test the result. The ordinary one is filled with the first child on demand, which makes
// this getter change state; it stays null only for an empty list or a collapsed unit.
xBaseControlPanel* xToolbarContainer::GetActivePanel(BOOL autoHide)
{
    if (autoHide) return m_pAutoHidePanel;
    if (!m_pActivePanel && !IsUnexpainded()) m_pActivePanel = m_pHead;
    return m_pActivePanel;
}

void xToolbarContainer::SetActivePanel(xBaseControlPanel* panel, BOOL autoHide)
{
    if (panel && panel->GetParent() != this) return;
    (autoHide ? m_pAutoHidePanel : m_pActivePanel) = panel;
}

xBaseControlPanel* xToolbarContainer::SetActiveTabPanel(void* item)
{
    auto* panel = static_cast<xBaseControlPanel*>(item);
    if (!panel || panel->GetParent() != this) return nullptr;
    const BOOL mode = IsAutoHideMode();
    // A reference to the member itself, so the assignments below switch the real slot and a
    // refusal can put the old panel back.
    xBaseControlPanel*& slot = mode ? m_pAutoHidePanel : m_pActivePanel;
    // Choosing the panel that is already active succeeds without notifying, laying out or
    // redrawing anything.
    if (slot == panel) return panel;
    xBaseControlPanel* previous = slot;
    // The slot changes before the panel is asked, so during OnTabClicked a query for the active
    // panel already gives the new one.
    slot = panel;
    if (!panel->OnTabClicked())
    {
        slot = previous;
        return nullptr;
    }
    // Only the active panel shows its controls.
    OnXMessage(2, 1, 0);
    CWnd* site = m_pDockSite && ::IsWindow(m_pDockSite->GetSafeHwnd()) ? m_pDockSite : nullptr;
    if (CFrameWnd* frame = site ? site->GetParentFrame() : nullptr)
    {
        // Commands are updated before the frame lays out, and the redraw comes last so that it
        // shows the final positions.
        OnUpdateCmdUI(frame, TRUE);
        frame->RecalcLayout(TRUE);
    }
    if (site)
    {
        zRect window;
        site->GetWindowRect(&window);
        panel->OnWindowPosChanged(window.Width(), window.Height());
        site->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return panel;
}

BOOL xToolbarContainer::OnXMessage(WORD code, DWORD a, DWORD b)
{
    // With a = 0 every child gets 0, the active one too; with a nonzero, the active child gets 1
    // and its siblings 0. The first child that answers FALSE ends the round, and those after it
    // are not told.
    if (code != 1 && code != 2) return xPanelList::OnXMessage(code, a, b);
    xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (!p->OnXMessage(code, (a && p == active) ? 1 : 0, b)) return FALSE;
    return TRUE;
}

// Only the active panel is updated; hidden ones wait until they are activated, when
// SetActiveTabPanel runs this again. The result is 0 whatever the panel answers.
UINT xToolbarContainer::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    if (xBaseControlPanel* active = GetActivePanel(IsAutoHideMode())) active->OnUpdateCmdUI(target, disableIfNoHandler);
    return 0;
}

// ---------------------------------------------------------------- sizing and layout

zSize xToolbarContainer::CalcSize(int cx, int cy, DWORD flags)
{
    // The margins come off before the inner calculation and go back on afterwards, so m_szMin,
    // which RecalcLayout may enlarge, is an outer size.
    const int width = cx - m_nLeft - m_nRight, height = cy - m_nTop - m_nBottom;
    zSize inner = IsTabbedMode() ? CalcSizeForTebbed(width, height, flags) : CalcSizeForIconic(width, height, flags);
    m_szMin = zSize(inner.cx + m_nLeft + m_nRight, inner.cy + m_nTop + m_nBottom);
    return m_szMin;
}

// Takes only the height from the active panel and keeps the offered width. Without an active panel
// one button height stands in, so the container does not shrink to its caption.
zSize xToolbarContainer::CalcSizeForTebbed(int cx, int cy, DWORD flags)
{
    const int caption = CaptionHeight();
    int height = m_nButtonSize;
    if (xBaseControlPanel* active = GetActivePanel(IsAutoHideMode()))
        height = active->CalcSize(cx, cy - caption, flags & 0xFFF).cy;
    return zSize(cx, height + caption);
}

zSize xToolbarContainer::CalcSizeForIconic(int cx, int cy, DWORD flags)
{
    const xLengths& lengths = xGetLengths();
    // The same two metrics are skipped above the first icon in RecalcLayout; change both together.
    int height = Metric(2) + Metric(4);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        height += m_nButtonSize + lengths.containerIconGap;
    xDockUnit* unit = GetUnit();
    if (xBaseControlPanel* active = GetActivePanel(IsAutoHideMode()))
    {
        // The panel learns the size it will pop out with; the strip keeps its own.
        int width = cx;
        // In state -1 the panel is measured for at least the pop-out width. The absolute value
        // lets a negative width count by its size: -200 against a strip of 30 gives 200.
        if (unit && unit->GetExpandState() == -1) width = std::max(width, std::abs(unit->GetExpWidth()));
        active->CalcSize(width, cy, flags & 0xFFF);
    }
    if (flags & 4) height += 2 * lengths.containerPopoutSpacing;
    return zSize(cx, height);
}

zRect xToolbarContainer::RecalcLayout(zRect rect, DWORD flags)
{
    const DWORD align = flags & 0xF000;
    // The alignment bits 0x1000 and 0x4000 give orientation 0x2000, any other value gives 0x1000.
    // For example, flags 0x4004 yield orientation 0x2000 and low 0x004.
    const DWORD orientation = (align & 0x5000) ? 0x2000 : 0x1000;
    const DWORD low = flags & 0xFFF;
    // The last container of its unit takes what is left of the band.
    if (!m_pNext)
    {
        if (orientation == 0x2000)
            m_szMin.cy = std::max((int)m_szMin.cy, (int)rect.Height());
        else
            m_szMin.cx = std::max((int)m_szMin.cx, (int)rect.Width());
    }
    zRect rest = xBaseControlPanel::RecalcLayout(rect, orientation | low);
    xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
    if (IsTabbedMode())
    {
        // The order matters here: ResetTabRect ends the strip at the top of m_rectClient, and
        // RelayoutToolbarTabs divides the strip that ResetTabRect has just set.
        m_rectClient = m_rect;
        m_rectClient.DeflateRect(m_nLeft, m_nTop + CaptionHeight(), m_nRight, m_nBottom);
        if (active) active->RecalcLayout(m_rectClient, low | 0x2000);
        ResetTabRect(align);
        RelayoutToolbarTabs();
        return rest;
    }
    // Left empty unless a panel is popped out; DrawForIconic takes an empty client area as nothing
    // to show beside the icons.
    m_rectClient.SetRectEmpty();
    zRect strip = m_rect;
    xDockUnit* unit = GetUnit();
    // The sign tells the side and the size tells the width of the popped-out area. With m_rect
    // from 0 to 230, an offset of 200 gives the area 30 to 230 and the icons 0 to 30; an offset of
    // -200 gives the area 0 to 200 and the icons 200 to 230.
    const int w = unit ? unit->GetPopupOffset() : 0;
    if (active && w)
    {
        zRect area = m_rect;
        if (w > 0)
        {
            area.left = area.right - w;
            strip.right = area.left;
        }
        else
        {
            area.right = area.left - w;
            strip.left = area.right;
        }
        m_rectClient = area;
        zRect panelArea = area;
        panelArea.top += Metric(2);
        active->RecalcLayout(panelArea, low | 0x2000);
    }
    strip.DeflateRect(m_nLeft, m_nTop, m_nRight, m_nBottom);
    strip.top += Metric(2) + Metric(4);
    const xLengths& lengths = xGetLengths();
    int y = strip.top;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        if (xTabObj* tab = p->GetTabObj())
        {
            zRect icon(strip.left, y, strip.right, y + m_nButtonSize);
            tab->SetTabRect(&icon);
        }
        // The position advances even for a panel without a tab object, which leaves a gap in the
        // column.
        y += m_nButtonSize + zPixel(6) + lengths.containerIconGap;
    }
    return rest;
}

// Places the strip between the inner top edge and the client area, so m_rectClient must be
// current. A menu button takes its width from the left, and the alignment then plays no part.
// Without one, alignment 0x1000 moves the left end in, 0x4000 the right end, and others neither.
void xToolbarContainer::ResetTabRect(DWORD align)
{
    zRect strip = GetInsiteRect();
    strip.bottom = m_rectClient.top;
    strip.top += zPixel(2) - 1;
    strip.left += zPixel(5);
    if (m_pMenuButton)
    {
        const zSize size = m_pMenuButton->CalcButtonSize((panel_mode)0);
        m_pMenuButton->SetRect(strip.left, strip.top, size.cx, strip.Height());
        strip.left += size.cx + zPixel(3);
    }
    else if ((align & 0xF000) == 0x1000)
        strip.left += Metric(3);
    else if ((align & 0xF000) == 0x4000)
        strip.right -= Metric(3);
    strip.left += zPixel(2);
    m_rectTabs = strip;
}

void xToolbarContainer::RelayoutToolbarTabs()
{
    const int count = GetCount();
    // Also guards the division by count below.
    if (!count) return;
    const xLengths& lengths = xGetLengths();
    int left = m_rectTabs.left, right = m_rectTabs.right - zPixel(20);
    int top = m_rectTabs.top, bottom = m_rectTabs.bottom;
    // Each tab's equal share caps both limits, so the widths can never add up to more than the
    // strip. With 320 pixels and four tabs the share is 80: a configured maximum of 120 becomes
    // 80, while a minimum of 40 stays.
    const int average = (right - left) / count;
    const int minimum = std::min(m_bMenuStyle ? lengths.containerTabWidthSmall : lengths.containerTabWidthMin, average);
    const int maximum = std::min(lengths.containerTabWidth, average);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (xTabObj* tab = p->GetTabObj()) tab->Reposition(left, right, top, bottom, minimum, maximum, 1);
}

// ---------------------------------------------------------------- painting

void xToolbarContainer::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    // Without a docking unit nothing is painted, even though the container may have a valid
    // rectangle.
    if (xpanel::Misses(m_rect, clip) || !GetUnit()) return;
    if (IsTabbedMode())
        DrawForTabbed(dc, clip, flags);
    else if (flags & kForePass)
        DrawForIconic(dc, clip, flags);
}

void xToolbarContainer::DrawForTabbed(CDC* dc, const RECT* clip, DWORD flags)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const zRect r = Intersect(m_rect, clip);
    // A strip of 50 scaled pixels or less shows no tabs at all, and the top edge is then drawn
    // unbroken.
    const BOOL showTabs = m_rectTabs.Width() > zPixel(50);
    xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
    const BOOL paintArea = active && !(flags & 2) && Meets(m_rectClient, clip);
    xBaseControlPanel* hovered = nullptr;
    // The code must be tested before the cast: for a menu hit the object is the button, and for
    // edges and the bare strip it is null.
    if (m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == kHitTab)
        hovered = static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj());
    auto isFirst = [](xBaseControlPanel* p) { return p->GetPrev() == nullptr; };
    if (flags & kBackPass)
    {
        if (paintArea) vm->OnDrawContainerBar(dc, m_rectClient, flags);
        if (!(flags & 2))
        {
            zRect border = m_rectClient;
            // The border lies one pixel outside the client area. With a client area from 0 to 300
            // and the active tab from 40 to 110, the top edge is drawn from -1 to 40 and from 110
            // to 301.
            border.InflateRect(1, 1);
            if (active)
            {
                // Only the top edge, open under the active tab.
                const COLORREF edge = vm->GetColor(41);
                xTabObj* tab = active->GetTabObj();
                const zRect gap = tab && tab->IsVisible() && showTabs ? tab->GetTabRect() : zRect();
                if (xpanel::Flat(gap))
                    Fill(dc, border.left, border.top, border.right, border.top + 1, edge);
                else
                {
                    Fill(dc, border.left, border.top, gap.left, border.top + 1, edge);
                    Fill(dc, gap.right, border.top, border.right, border.top + 1, edge);
                }
            }
            else
                dc->Draw3dRect(&border, vm->GetColor(41), vm->GetColor(m_pMenuButton ? 41 : 6));
        }
        if (m_pMenuButton)
        {
            int state = 0;
            if (m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == kHitMenu &&
                PointerOn(m_pMenuButton))
                state = (::GetKeyState(VK_LBUTTON) & 0x8000) ? 32 : 16;
            m_pMenuButton->DrawButton(dc, &r, state);
        }
        if (showTabs && Meets(m_rectTabs, clip))
        {
            // Background tabs are cut to the strip, while the selected tab, drawn later, is
            // limited only by the container and so may reach down over the edge line.
            const zRect tabsClip = Intersect(m_rectTabs, clip);
            for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
            {
                xTabObj* tab = p->GetTabObj();
                // The tab left out here is drawn in the foreground pass, over its neighbours.
                // Without an active panel the hovered tab takes that place, so it is skipped here
                // to avoid drawing it twice.
                if (!tab || !tab->IsVisible() || p == active || (!active && p == hovered)) continue;
                tab->Draw(dc, FALSE, p == hovered, isFirst(p), &tabsClip, m_pMenuButton != nullptr);
            }
        }
    }
    if (flags & kForePass)
    {
        if (paintArea) active->DoPaint(dc, &r, flags);
        xBaseControlPanel* selected = active ? active : hovered;
        xTabObj* tab = selected ? selected->GetTabObj() : nullptr;
        if (showTabs && tab && tab->IsVisible())
            tab->Draw(dc, TRUE, FALSE, isFirst(selected), &r, m_pMenuButton != nullptr);
    }
}

void xToolbarContainer::DrawForIconic(CDC* dc, const RECT* clip, DWORD flags)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    zRect inside = GetInsiteRect();
    inside.top += Metric(2);
    if (Meets(inside, clip)) vm->OnFillBackground(dc, &inside, 1, 0);
    xBaseControlPanel* hovered = nullptr;
    if (m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == kHitIcon)
        hovered = static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj());
    xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
    if ((flags & 4) && active && !xpanel::Flat(m_rectClient))
    {
        vm->OnFillBackground(dc, &m_rectClient, 1, 0);
        active->DoPaint(dc, clip, flags);
        if (xTabObj* tab = active->GetTabObj())
        {
            zRect caption = m_rectClient;
            caption.bottom = caption.top + Metric(2) + 1;
            vm->DrawBarCaption(dc, caption, tab, flags & 0xF000);
            // The active icon joined to the popped-out area as one shape.
            zRect icon = tab->GetTabRect();
            icon.InflateRect(3, 4);
            // Tells on which side the area lies and makes the icon overlap it by one pixel. With
            // an icon from 2 to 28 and an area starting at 30, the inflated icon runs from -1 to
            // 31, so inner is 30, the area's first column, and outer is -1.
            if (m_rectClient.left >= icon.right - 3)
                icon.right = m_rectClient.left + 1;
            else
                icon.left = m_rectClient.right - 1;
            dc->FillSolidRect(&icon, vm->clrBarBack);
            const COLORREF edge = vm->GetColor(26);
            const BOOL right = m_rectClient.left >= icon.right - 1;
            const int inner = right ? icon.right - 1 : icon.left;
            const int outer = right ? icon.left : icon.right - 1;
            // An open bracket round the icon, joined to a line along the area's inner edge.
            Fill(dc, std::min(inner, outer), icon.top, std::max(inner, outer) + 1, icon.top + 1, edge);
            Fill(dc, outer, icon.top, outer + 1, icon.bottom, edge);
            Fill(dc, std::min(inner, outer), icon.bottom - 1, std::max(inner, outer) + 1, icon.bottom, edge);
            Fill(dc, inner, m_rectClient.top, inner + 1, m_rectClient.bottom, edge);
        }
        // The active icon is already marked by the joined shape and gets no hover look while its
        // panel is out.
        hovered = hovered == active ? nullptr : hovered;
    }
    // The icons come last because the fills above would cover them.
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        p->Draw(dc, p == hovered ? 16 : 0);
}

// ---------------------------------------------------------------- the mouse

BOOL xToolbarContainer::OnMouseMove(UINT flags, CPoint point)
{
    // The menu button is tested first, and works even without a docking unit.
    if (m_pMenuButton && m_pMenuButton->GetButtonRect().PtInRect(point))
    {
        m_hit_manager.OnHit(this, m_pMenuButton->GetButtonRect(), kHitMenu, m_pMenuButton, TRUE);
        return TRUE;
    }
    xDockUnit* unit = GetUnit();
    if (!unit) return FALSE;
    xBaseControlPanel* hoveredPanel = nullptr;
    if (IsTabbedMode())
    {
        // The sizing bands straddle the border: with e = 5 and a right edge at 300, outer ends at
        // 305 and the band runs from 295 to 305. They exist only beside a sibling and where that
        // side has a margin. The right edge is tested first, so the shared corner counts as right.
        const int e = zPixel(5);
        zRect outer = m_rect;
        outer.InflateRect(e, e);
        if (!outer.PtInRect(point)) return FALSE;
        if (m_pNext || m_pPrev)
        {
            if (m_nRight > 0 && point.x >= outer.right - 2 * e)
            {
                m_hit_manager.OnHit(this, zRect(outer.right - 2 * e, outer.top, outer.right, outer.bottom),
                                    kHitRightEdge, nullptr, FALSE);
                return TRUE;
            }
            if (m_nBottom > 0 && point.y >= outer.bottom - 2 * e)
            {
                m_hit_manager.OnHit(this, zRect(outer.left, outer.bottom - 2 * e, outer.right, outer.bottom),
                                    kHitBottomEdge, nullptr, FALSE);
                return TRUE;
            }
        }
        if (m_rectTabs.PtInRect(point))
        {
            for (xBaseControlPanel* p = m_pHead; p && !hoveredPanel; p = p->GetNext())
                if (xTabObj* tab = p->GetTabObj(); tab && tab->IsVisible() && tab->PtInTab(point)) hoveredPanel = p;
            if (!hoveredPanel)
            {
                m_hit_manager.OnHit(this, m_rectTabs, kHitStrip, nullptr, FALSE);
                return TRUE;
            }
            // A tab that is already the recorded hit is not reported again on every move, but the
            // hover activation below still runs for it.
            if (!m_hit_manager.Check(this, kHitTab, hoveredPanel))
                m_hit_manager.OnHit(this, hoveredPanel->GetTabObj()->GetTabRect(), kHitTab, hoveredPanel, TRUE);
        }
        else if (m_rectClient.PtInRect(point))
        {
            xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
            return active ? active->OnMouseMove(flags, point) : FALSE;
        }
        else
            return FALSE;
    }
    else
    {
        if (!m_rect.PtInRect(point)) return FALSE;
        for (xBaseControlPanel* p = m_pHead; p && !hoveredPanel; p = p->GetNext())
            if (xTabObj::PtInTab(p->GetTabObj(), point)) hoveredPanel = p;
        if (!hoveredPanel)
        {
            xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
            return active ? active->OnMouseMove(flags, point) : FALSE;
        }
        m_hit_manager.OnHit(this, hoveredPanel->GetTabObj()->GetTabRect(), kHitIcon, hoveredPanel, TRUE);
    }
    // A pointer resting on a tab or icon activates it when the interface option asks for it.
    if (!(xMDIFrameWnd::m_dwUIOption & 1))
    {
        if (!IsTabbedMode()) hoveredPanel->GetTabObj()->CheckShowToolTip(this);
        return TRUE;
    }
    if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(m_pDockSite))
    {
        // In a collapsed unit even the active panel is out of sight, so resting on its icon must
        // still start the delay that can open it.
        const BOOL isActive = hoveredPanel == GetActivePanel(IsAutoHideMode()) && (IsTabbedMode() || !IsUnexpainded());
        if (isActive)
            frame->GetDelayCallback()->forbid(hoveredPanel);
        else
            frame->GetDelayCallback()->Startup(this, hoveredPanel, xDelayCallback::kHover, point, (int)flags,
                                               xMDIFrameWnd::m_dwTabDelay);
    }
    return TRUE;
}

// The menu style takes effect even when the result is FALSE; it selects the smaller minimum tab
// width in RelayoutToolbarTabs. The id is looked up as a 16-bit value.
BOOL xToolbarContainer::SetMenuButton(UINT commandId)
{
    m_bMenuStyle = TRUE;
    if (commandId == 0) return TRUE;
    if (m_pMenuButton) return FALSE;
    xBtnInfo* info = xBtnInfoList::Find((WORD)commandId);
    if (!info) return FALSE;
    m_pMenuButton = new xMainMenuButton(info, 128);
    return TRUE;
}

// A resting pointer is treated as a press, except on a panel already showing. The item serves only
// for that comparison: OnLButtonDown takes its panel from the hit manager, so whatever is recorded
// there at that moment decides.
void xToolbarContainer::OnMouseover(void* item, POINT pt, int keyFlags)
{
    if (item != GetActivePanel(IsAutoHideMode()) || IsUnexpainded()) OnLButtonDown((UINT)keyFlags, CPoint(pt));
}

BOOL xToolbarContainer::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pDockSite) return FALSE;
    const int code = m_hit_manager.GetHitPanel() == this ? m_hit_manager.GetHitCode() : 0;
    if (code == kHitMenu && m_pMenuButton && m_hit_manager.GetHitObj() == m_pMenuButton)
    {
        zRect area = m_pMenuButton->GetButtonRect();
        // The press only repaints the button, which draws itself pressed while the mouse button is
        // down; the command is posted on release.
        m_pDockSite->InvalidateRect(&area, TRUE);
        return TRUE;
    }
    xDockUnit* unit = GetUnit();
    if (code == kHitTab || code == kHitIcon)
    {
        // The hit stays locked while the unit changes state and a tab may be dragged. No path
        // leaves this block before the unlock, and a new return in between would have to unlock
        // too.
        m_hit_manager.Lock(TRUE);
        auto* panel = static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj());
        if (panel && unit)
        {
            xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
            if (panel == active)
                unit->CheckExpandState(nullptr, nullptr);
            else
            {
                // The unit settles its expand state first, since SetActiveTabPanel picks the slot
                // by that state. Only a tab can be dragged, not an icon.
                unit->CheckExpandState(panel, active);
                OnTabClick(panel, code == kHitTab);
            }
        }
        m_hit_manager.Lock(FALSE);
        return TRUE;
    }
    // A press in the client area is left unhandled; one elsewhere in the container goes to the
    // unit.
    if (m_rectClient.PtInRect(point)) return FALSE;
    return unit ? unit->CheckExpandState(nullptr, nullptr) : FALSE;
}

BOOL xToolbarContainer::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_hit_manager.GetHitPanel() == this && m_hit_manager.GetHitCode() == kHitMenu && m_pMenuButton &&
        m_hit_manager.GetHitObj() == m_pMenuButton)
    {
        xBtnInfo* info = m_pMenuButton->GetButtonInfo();
        // Posted, not sent, so the command runs after this handler has returned. The release
        // counts as handled even without an owner window.
        if (m_pOwner && info && ::IsWindow(m_pOwner->GetSafeHwnd())) m_pOwner->PostMessage(WM_COMMAND, info->m_nID, 0);
        return TRUE;
    }
    xBaseControlPanel* active = GetActivePanel(IsAutoHideMode());
    return active ? active->OnLButtonUp(flags, point) : FALSE;
}

BOOL xToolbarContainer::OnLButtonDblClk(UINT, CPoint point)
{
    const int code = m_hit_manager.GetHitPanel() == this ? m_hit_manager.GetHitCode() : 0;
    xDockUnit* unit = GetUnit();
    if ((code != kHitTab && code != kHitStrip) || !unit) return FALSE;
    // The recorded hit is cleared before the unit changes form, because its rectangle belongs to
    // the old layout. Emptying the auto-hide slot makes the next auto-hide phase start with no
    // panel chosen.
    m_hit_manager.Clear(TRUE);
    m_pAutoHidePanel = nullptr;
    unit->OnHorzExpand(point);
    return TRUE;
}

// Activates first and then tracks the mouse in a loop of its own, so for a drag the call returns
// only after the button is released.
BOOL xToolbarContainer::OnTabClick(void* item, BOOL allowDrag)
{
    auto* panel = static_cast<xBaseControlPanel*>(item);
    if (SetActiveTabPanel(panel) != panel) return TRUE;
    if (!allowDrag || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    zRect area = GetInsiteRect();
    area.bottom = area.top + CaptionHeight() + zPixel(3);
    // Painted at once, so that the new active tab is visible before the loop starts.
    m_pDockSite->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_pDockSite->ScreenToClient(&cursor);
    CPoint last(cursor);
    GetMouseState(0, 0);
    for (;;)
    {
        const UINT state = GetMouseState(VK_LBUTTON, 1);
        if (state == 0) break;
        if (state != 1) continue;
        POINT now{};
        ::GetCursorPos(&now);
        m_pDockSite->ScreenToClient(&now);
        // Only horizontal movement counts, measured from the press or the last swap. At normal
        // scale a press at 100 does nothing at 108 and is examined at 109. Leaving the strip
        // pauses the drag without ending it.
        if (std::abs(now.x - last.x) <= zPixel(8) || !area.PtInRect(now)) continue;
        xTabObj* own = panel->GetTabObj();
        if (!own) break;
        // Read anew each round, because every swap moves the tabs.
        const zRect ownRect = own->GetTabRect();
        xBaseControlPanel* target = nullptr;
        const BOOL left = now.x < ownRect.left;
        if (left)
        {
            for (xBaseControlPanel* p = panel->GetPrev(); p && !target; p = p->GetPrev())
                if (xTabObj::PtInTab(p->GetTabObj(), now)) target = p;
        }
        else if (now.x > ownRect.right)
        {
            for (xBaseControlPanel* p = panel->GetNext(); p && !target; p = p->GetNext())
                if (xTabObj::PtInTab(p->GetTabObj(), now)) target = p;
        }
        if (!target) continue;
        // The panel leaves the list before it is inserted beside the target, ahead of it when
        // moving left and behind it when moving right. With tabs A, B, C, dragging A onto C gives
        // B, C, A.
        panel->Detach();
        Insert(panel, target, left ? FALSE : TRUE);
        RelayoutToolbarTabs();
        m_pDockSite->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The distance starts again from here; otherwise tabs of unequal width could swap back and
        // forth under a pointer that hardly moves.
        last = CPoint(now);
    }
    return FALSE;
}
