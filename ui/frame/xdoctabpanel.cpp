// The document tab strip and its tabs.
#include "ui/frame/xdoctabpanel.h"

#include <algorithm>
#include <cstdlib>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xchildwnd.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanel_internal.h"

namespace
{
constexpr int kDocTabHit = xDocTabPanel::kTabHit;
constexpr int kDocTabCloseHit = xDocTabPanel::kTabCloseHit;
constexpr WORD kNoPathText = 2535;

// Used twice on the way to the close glyph: AdjustLayout starts each tab this far below the
// strip's top, and GetCloseButtonRect counts it again from the tab's own top.
int DocTabTopOffset()
{
    return zPixel(2);
}

} // namespace

BOOL xDocTabPanel::m_bAutoHideDocTabPanel = FALSE;

int xDocTabPanel::RowHeight()
{
    return zPixel(xVisualManager::GetInstance()->GetMetrics(2, 0));
}

int xDocTabPanel::DragDeadZone()
{
    return zPixel(8);
}

// Callers get an empty string both for a null frame and for a frame without a document; the
// application text stands in only for a document whose path is empty.
CString xDocTabPanel::DocPathOf(CFrameWnd* frame)
{
    CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
    if (!doc) return CString();
    CString path = doc->GetPathName();
    if (path.IsEmpty())
    {
        const WCHAR* text = esHelper::LoadAppString(kNoPathText);
        path = text ? text : u"";
    }
    return path;
}

int xDocTabPanel::LeftMargin()
{
    return zPixel(25);
}

int xDocTabPanel::RightReserve()
{
    return zPixel(50);
}

int xDocTabPanel::CloseWidth()
{
    return zPixel(16);
}

int xDocTabPanel::TextInset()
{
    return zPixel(9);
}

// ---------------------------------------------------------------- xDocTab

xDocTab::xDocTab(xChildWnd* owner) : m_pChild(owner)
{
    if (m_pChild) m_pChild->m_pDocTab = this;
}

xDocTab::~xDocTab()
{
    m_hit_manager.Forget(this);
    // Constructing another xDocTab for the same frame overwrites the frame's pointer. The test
    // keeps the older tab's deletion from clearing a pointer that now belongs to the newer one.
    if (m_pChild && m_pChild->m_pDocTab == this) m_pChild->m_pDocTab = nullptr;
}

// The arguments are ignored, as the size depends on the title alone. With a text 80 wide, a glyph
// of 16 and insets of 9, the result is 80 + 16 + 18 = 114. AdjustLayout may still cut this down to
// the tab's share of the strip.
zSize xDocTab::CalcSize(int, int, DWORD)
{
    zSize text = xVisualManager::CalcTextSize((LPCWSTR)m_strTitle, 0, 0);
    m_szMin = zSize(text.cx + xDocTabPanel::CloseWidth() + 2 * xDocTabPanel::TextInset(), text.cy);
    return m_szMin;
}

zRect xDocTab::GetCloseButtonRect(BOOL forList) const
{
    const int inset = xDocTabPanel::TextInset();
    const int width = xDocTabPanel::CloseWidth();
    zRect r;
    // With an inset of 9 the glyph ends 9 pixels before the right edge in a list and 6 before it
    // in the strip.
    r.right = m_rect.right - inset + (forList ? 0 : inset / 3);
    r.left = r.right - width;
    const int side = width - 1;
    r.top = m_rect.top + DocTabTopOffset();
    // Centres the glyph in what is left below the offset. For a tab from 2 to 30, an offset of 2
    // and a side of 15, the top becomes 4 + (30 - 4 - 15) / 2 = 9 and the bottom 24.
    r.top += (m_rect.bottom - r.top - side) / 2;
    r.bottom = r.top + side;
    return r;
}

void xDocTab::UpdateStrings()
{
    // Without a window the old title and path stay as they were; they are not emptied.
    if (!m_pChild || !::IsWindow(m_pChild->GetSafeHwnd())) return;
    m_pChild->GetWindowText(m_strTitle);
    m_strPath = xDocTabPanel::DocPathOf(m_pChild);
}

void xDocTab::Invalidata()
{
    CWnd* host = GetFaceWindow();
    if (!host || !::IsWindow(host->GetSafeHwnd())) return;
    host->RedrawWindow(&m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------- xDocTabPanel

ZOBJECT_IDENTITY(xDocTabPanel, xPanelList)

xDocTabPanel::xDocTabPanel()
{
    m_rect = zRect(0, 0, 0, 0);
}

xDocTabPanel::~xDocTabPanel()
{
    // Cleared before the tabs go, so that it cannot point at a deleted one.
    m_pActiveTab = nullptr;
    RemoveAllPanel();
    m_hit_manager.Forget(this);
}

BOOL xDocTabPanel::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateEx(parent, style, id)) return FALSE;
    // Set only once the window exists; after a failed creation neither dock site nor owner is
    // touched.
    SetDockSite(parent);
    SetOwner(parent);
    return TRUE;
}

xDocTab* xDocTabPanel::FromWindow(CWnd* wnd) const
{
    // Needed for more than speed: a tab whose frame has gone has a null owner, and a search for
    // null would match it.
    if (!wnd) return nullptr;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (static_cast<xDocTab*>(p)->GetOwner() == wnd) return static_cast<xDocTab*>(p);
    return nullptr;
}

// The new tab has no title and no rectangle yet; it gets both from a later UpdateStrings with an
// active frame. The list owns the tab from here on.
void xDocTabPanel::AddTab(xChildWnd* child)
{
    if (!child || FromWindow(child)) return;
    AddTail(new xDocTab(child));
}

// The remaining tabs are not moved here. Until UpdateStrings names an active tab again they keep
// their old rectangles, AdjustLayout does nothing, and after removal of the active tab DoPaint
// draws only the background.
BOOL xDocTabPanel::RemoveTab(CMDIChildWnd* child)
{
    xDocTab* tab = FromWindow(child);
    if (!tab) return FALSE;
    // The removed tab is never looked at again: the next UpdateStrings finds the new active one.
    if (m_pActiveTab == tab) m_pActiveTab = nullptr;
    tab->Detach();
    delete tab;
    return TRUE;
}

void xDocTabPanel::UpdateStrings(CMDIChildWnd* active)
{
    m_pActiveTab = nullptr;
    if (!active || !m_pHead) return;
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        auto* tab = static_cast<xDocTab*>(p);
        tab->UpdateStrings();
        if (tab->GetOwner() == active) m_pActiveTab = tab;
    }
    // Must follow the loop, since the widths come from the new titles. When the active frame has
    // no tab in the list, the active tab stays null and nothing is placed.
    AdjustLayout();
}

zSize xDocTabPanel::CalcSize(int cx, int, DWORD)
{
    m_szMin = zSize(cx, m_pHead ? RowHeight() : 0);
    return m_szMin;
}

zRect xDocTabPanel::RecalcLayout(zRect rect, DWORD)
{
    const int count = GetCount();
    if (count == 0 || (count == 1 && m_bAutoHideDocTabPanel))
    {
        m_szMin = zSize(0, 0);
        m_rect = zRect(0, 0, 0, 0);
        return xBaseControlPanel::RecalcLayout(rect, 0x2000);
    }
    // Called for m_szMin, which it sets before the base class lays the panel out; the returned
    // size is not needed.
    CalcSize(rect.Width(), rect.Height(), 0x2000);
    zRect rest = xBaseControlPanel::RecalcLayout(rect, 0x2000);
    AdjustLayout();
    xPanelWnd* wnd = GetPanelWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd()) && !wnd->IsWindowVisible()) wnd->ShowWindow(SW_SHOW);
    return rest;
}

// Each tab gets its natural width up to an equal share, counting one share more than there are
// tabs. In a strip 1000 wide with a margin of 25, four long titles are cut to 1000 / 5 = 200 and
// start at 25, 224, 423 and 622. The share does not keep many tabs clear of the right reserve:
// thirty of them at 32 pixels end at 956, beyond 950 for a reserve of 50.
void xDocTabPanel::AdjustLayout()
{
    if (!m_pActiveTab || m_rect.IsRectEmpty()) return;
    const int count = GetCount();
    int x = m_rect.left + LeftMargin();
    const int top = m_rect.top + DocTabTopOffset();
    const int bottom = m_rect.bottom;
    const int widest = m_rect.Width() / (count + 1);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        auto* tab = static_cast<xDocTab*>(p);
        const int width = std::min((int)tab->CalcSize(0, 0, 0).cx, widest);
        tab->SetTabRect(zRect(x, top, x + width, bottom));
        x += width - 1;
    }
    xPanelWnd* wnd = GetPanelWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->Invalidate(TRUE);
}

// TabAt, DragTab and the inactive tabs in DoPaint all stop at this limit, so what is not drawn
// there cannot be hit or crossed either.
BOOL xDocTabPanel::PastReserve(const xDocTab* tab) const
{
    return tab->GetRect().right > m_rect.right - RightReserve();
}

BOOL xDocTabPanel::PressHitsRecorded(CPoint point) const
{
    if (m_hit_manager.GetHitPanel() != this) return FALSE;
    const int code = m_hit_manager.GetHitCode();
    if (code != kDocTabHit && code != kDocTabCloseHit) return FALSE;
    xDocTab* tab = TabAt(point);
    if (!tab || static_cast<zObject*>(tab) != m_hit_manager.GetHitObj()) return FALSE;
    xChildWnd* owner = tab->GetOwner();
    const BOOL onClose = owner && owner->IsClosbale() && tab->GetCloseButtonRect(FALSE).PtInRect(point);
    // Being on the right tab is not enough: a hit recorded on the title while the point is now on
    // the glyph, or the reverse, counts as stale.
    return (code == kDocTabCloseHit) == (onClose != FALSE);
}

xDocTab* xDocTabPanel::TabAt(CPoint point) const
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        auto* tab = static_cast<xDocTab*>(p);
        // Tabs run from left to right, so once one is past the reserve the later ones are too. In
        // the pixel column that two neighbours share, the left one wins because it is met first.
        if (PastReserve(tab)) return nullptr;
        if (tab->GetRect().PtInRect(point)) return tab;
    }
    return nullptr;
}

void xDocTabPanel::DrawCloseGlyph(CDC* dc, const zRect& square, COLORREF colour, BOOL framed)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    if (framed)
    {
        COLORREF border = colour, fill = colour;
        vm->GetSelectColor(0x10, border, fill);
        dc->FillSolidRect(&square, fill);
        HBRUSH brush = ::CreateSolidBrush(border);
        ::FrameRect(dc->GetSafeHdc(), &square, brush);
        ::DeleteObject(brush);
    }
    // LineTo leaves out its end point, hence the uneven offsets of the second stroke. For a square
    // from 0 to 16 the pad is 4: the first stroke covers columns 4 to 11 and the second 11 back to
    // 4, so the two mirror each other.
    const int pad = std::max(2, (int)square.Width() / 4);
    // The pen is selected out again before it is deleted, as GDI does not delete a pen still
    // selected into a device context.
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), pen);
    dc->MoveTo(square.left + pad, square.top + pad);
    dc->LineTo(square.right - pad, square.bottom - pad);
    dc->MoveTo(square.right - pad - 1, square.top + pad);
    dc->LineTo(square.left + pad - 1, square.bottom - pad);
    ::SelectObject(dc->GetSafeHdc(), old);
    ::DeleteObject(pen);
}

namespace
{
// The title inside the tab: inset on both sides, and clear of half the close glyph on the right.
void DrawDocTabTitle(CDC* dc, const xDocTab* tab, zRect rect, COLORREF colour)
{
    const int inset = xDocTabPanel::TextInset();
    rect.left += inset;
    // For a tab 114 wide this leaves 114 - 9 - 17 = 88 for the title. A longer title can run under
    // the glyph's left part, which is why callers draw the glyph after the title.
    rect.right -= inset + xDocTabPanel::CloseWidth() / 2;
    xVisualManager::GetInstance()->DrawSingleString(dc, (LPCWSTR)tab->GetTitle(), &rect, 0, colour, 0);
}
} // namespace

// The order of drawing matters: background, inactive tabs, the line along the bottom, and the
// active tab last, so that it lies over its neighbours' edges and over the line.
void xDocTabPanel::DoPaint(CDC* dc, const RECT* update, DWORD)
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(GetMainFrame());
    CMDIChildWnd* activeChild = frame ? frame->MDIGetActive() : nullptr;
    if (!activeChild) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnFillBackground(dc, &m_rect, 4, 0);
    // The MDI client may already have another active frame than the one UpdateStrings last
    // recorded; until the two agree only the background is painted.
    if (!m_pActiveTab || m_pActiveTab->GetOwner() != activeChild) return;
    xChildWnd* owner = m_pActiveTab->GetOwner();
    const bool panelHit = m_hit_manager.GetHitPanel() == this;
    const int hitCode = panelHit ? m_hit_manager.GetHitCode() : 0;
    // The hit object is cast to a tab only when the hit belongs to this strip and carries one of
    // the tab codes; otherwise it may be some other object.
    auto* hot = panelHit && (hitCode == kDocTabHit || hitCode == kDocTabCloseHit)
                    ? static_cast<xDocTab*>(static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj()))
                    : nullptr;
    const LONG bottom = m_rect.bottom - 1;

    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        auto* tab = static_cast<xDocTab*>(p);
        if (tab == m_pActiveTab) continue;
        // The active tab is skipped before this test, so only an inactive one ends the loop.
        if (PastReserve(tab)) break;
        if (xpanel::Misses(tab->GetRect(), update)) continue;
        zRect r = tab->GetRect();
        r.left += 1;
        r.top += 1;
        r.right -= 1;
        r.bottom = std::min(r.bottom, bottom);
        const BOOL isHot = tab == hot;
        vm->OnDrawDocTab(dc, r, FALSE, isHot, 0, 0xFFFFFFFF, 1);
        // The colour for inactive titles is asked of the active tab's frame, not of the frame each
        // tab stands for.
        DrawDocTabTitle(dc, tab, r, owner->GetDocTabTextColor(FALSE));
        if (isHot && tab->GetOwner() && tab->GetOwner()->IsClosbale())
        {
            // Despite the name, no button need be down: OnMouseMove records this code as soon as
            // the pointer is on the glyph, and the frame around it appears then.
            const BOOL pressed = hitCode == kDocTabCloseHit;
            DrawCloseGlyph(dc, tab->GetCloseButtonRect(FALSE), vm->GetColor(pressed ? 11 : 7), pressed);
        }
    }
    const RECT line{m_rect.left, bottom, m_rect.right, bottom + 1};
    dc->FillSolidRect(&line, vm->GetColor(41));

    if (!::IsWindow(owner->GetSafeHwnd())) return;
    zRect r = m_pActiveTab->GetRect();
    // The active tab is drawn one pixel larger on the left, top and right, and the update test
    // uses the enlarged rectangle so that those edges are repainted too.
    r.left -= 1;
    r.top -= 1;
    r.right += 1;
    if (xpanel::Misses(r, update)) return;
    vm->OnDrawDocTab(dc, r, TRUE, hot == m_pActiveTab, 0, owner->GetDocTabColor(), 1);
    const COLORREF text = owner->GetDocTabTextColor(TRUE);
    DrawDocTabTitle(dc, m_pActiveTab, r, text);
    if (owner->IsClosbale())
    {
        const BOOL pressed = hot == m_pActiveTab && hitCode == kDocTabCloseHit;
        DrawCloseGlyph(dc, m_pActiveTab->GetCloseButtonRect(FALSE), pressed ? vm->GetColor(11) : text, pressed);
    }
}

BOOL xDocTabPanel::OnMouseMove(UINT flags, CPoint point)
{
    // During a drag or a held close glyph the recorded hit has to stay on the pressed tab, so
    // moves are ignored while the manager is locked.
    if (m_hit_manager.IsLocked()) return FALSE;
    if (point.x > m_rect.right - RightReserve() || point.x <= m_rect.left + LeftMargin()) return FALSE;
    xDocTab* tab = TabAt(point);
    if (!tab) return FALSE;
    zRect hotRect = tab->GetRect();
    if (xVisualManager::GetVisualStyle() != 0) hotRect.right += hotRect.Height();
    xChildWnd* owner = tab->GetOwner();
    if (owner && owner->IsClosbale() && tab->GetCloseButtonRect(FALSE).PtInRect(point))
    {
        // Returning here means that resting on the glyph neither starts the delayed activation nor
        // shows the path tip.
        m_hit_manager.OnHit(this, hotRect, kDocTabCloseHit, tab, TRUE);
        return TRUE;
    }
    m_hit_manager.OnHit(this, hotRect, kDocTabHit, tab, TRUE);
    if (xMDIFrameWnd::m_dwUIOption & 4)
    {
        if (xMDIFrameWnd* frame = xMDIFrameWnd::GetMainFrame(GetDockSite()))
        {
            // The active tab needs no activation, so its delayed callback is forbidden; any other
            // tab starts one, which ends in OnMouseover.
            if (tab == m_pActiveTab)
                frame->GetDelayCallback()->forbid(tab);
            else
                frame->GetDelayCallback()->Startup(this, tab, 1, point, (int)flags, xMDIFrameWnd::m_dwTabDelay);
        }
    }
    ShowDocTabTip(tab, hotRect);
    return TRUE;
}

void xDocTabPanel::ShowDocTabTip(xDocTab* tab, zRect hotRect)
{
    xChildWnd* owner = tab->GetOwner();
    if (!owner || !::IsWindow(owner->GetSafeHwnd())) return;
    auto* frame = dynamic_cast<xMDIFrameWnd*>(owner->GetMDIFrame());
    xWndToolTip* tip = frame ? frame->GetToolTipWindow() : nullptr;
    // A tip already showing this tab is left alone, otherwise every mouse move within the tab
    // would show it anew.
    if (!tip || tip->GetTipOwner() == tab || !owner->GetActiveDocument()) return;
    // The tip is given screen coordinates: the hot rectangle is mapped from the strip's window as
    // two points, and the strip's own rectangle is read from the window directly.
    xPanelWnd* wnd = GetPanelWnd();
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return;
    ::MapWindowPoints(wnd->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&hotRect), 2);
    zRect strip;
    ::GetWindowRect(wnd->GetSafeHwnd(), &strip);
    tip->ShowTips(tab, DocPathOf(owner), hotRect, strip);
}

void xDocTabPanel::OnMouseover(void*, POINT pt, int flags)
{
    // The point is checked against the recorded hit again, as for a real press. With no button
    // held, the tracking loop ends at its first poll and only the activation remains.
    OnLButtonDown((UINT)flags, CPoint(pt));
}

void xDocTabPanel::RedrawNow()
{
    xPanelWnd* wnd = GetPanelWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Runs its own polling loop inside the button handler and returns only when the state becomes 0. A
// tab moves when the cursor has left its rectangle in the direction of travel and is beyond the
// dead zone: pressed at 300 in a tab from 224 to 424, it passes its right neighbour once the
// cursor is at 425 or more.
void xDocTabPanel::DragTab(xDocTab* tab, CPoint start)
{
    xPanelWnd* wnd = GetPanelWnd();
    int startX = start.x;
    UINT state;
    while ((state = xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE)) != 0)
    {
        if (state != 1 || !wnd || !::IsWindow(wnd->GetSafeHwnd())) continue;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        wnd->ScreenToClient(&cursor);
        const int dx = cursor.x - startX;
        if (std::abs(dx) <= DragDeadZone()) continue;
        xBaseControlPanel* target = nullptr;
        BOOL after = FALSE;
        if (dx < 0 && cursor.x < tab->GetRect().left)
            target = tab->GetPrev();
        else if (dx > 0 && cursor.x > tab->GetRect().right)
        {
            target = tab->GetNext();
            after = TRUE;
        }
        if (!target || PastReserve(static_cast<xDocTab*>(target))) continue;
        // The tab is only relinked, never deleted, so pointers to it stay valid. AdjustLayout then
        // gives it the rectangle that the next round compares with.
        tab->Detach();
        Insert(tab, target, after);
        AdjustLayout();
        RedrawNow();
        // Distance now counts from this swap, so the next one needs a movement beyond the dead
        // zone again.
        startX = cursor.x;
    }
}

BOOL xDocTabPanel::OnLButtonDown(UINT flags, CPoint point)
{
    // The press says where it is: a move that came alone (a pointer that jumped there, or one
    // resting where a closed dialog was) may have been taken by the panel window's gate, and the
    // hit it would have recorded is missing or stale.
    if (!m_hit_manager.IsLocked() && !PressHitsRecorded(point))
    {
        OnMouseMove(flags, point);
        // The move may have found no tab, for instance in the margins, so the hit is tested a
        // second time before it is used.
        if (!PressHitsRecorded(point)) return FALSE;
    }
    if (m_hit_manager.GetHitPanel() != this) return FALSE;
    auto* tab = static_cast<xDocTab*>(static_cast<xBaseControlPanel*>(m_hit_manager.GetHitObj()));
    if (!tab || tab->GetParent() != this) return FALSE;
    switch (m_hit_manager.GetHitCode())
    {
    case kDocTabHit: return ActivateAndDrag(tab, m_pActiveTab, [&] { DragTab(tab, point); });
    case kDocTabCloseHit: return CloseOnRelease(tab, GetPanelWnd(), [this](CWnd* w) { return FromWindow(w); });
    default: return FALSE;
    }
}

BOOL xDocTabPanel::ActivateAndDrag(xDocTab* tab, xDocTab* active, const std::function<void()>& drag)
{
    xChildWnd* owner = tab->GetOwner();
    auto* mdi = owner ? dynamic_cast<CMDIFrameWnd*>(owner->GetParentFrame()) : nullptr;
    // Tested before the lock is taken, so this early return leaves nothing to unlock.
    if (!mdi) return FALSE;
    m_hit_manager.Lock(TRUE);
    if (tab != active)
    {
        // Only one window at a time can be locked for drawing, so the lock is released only if
        // this call obtained it. The activation is sent, not posted, and is therefore finished
        // before the drag starts.
        const BOOL locked = ::LockWindowUpdate(mdi->GetSafeHwnd());
        ::SendMessageW(mdi->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)owner->GetSafeHwnd(), 0);
        if (locked) ::LockWindowUpdate(nullptr);
    }
    drag();
    m_hit_manager.Lock(FALSE);
    return TRUE;
}

BOOL xDocTabPanel::CloseOnRelease(xDocTab* tab, CWnd* window, const std::function<xDocTab*(CWnd*)>& listed)
{
    // Read before the wait, because the tab may be deleted during it; afterwards the pointers are
    // only compared until the tab is known to be listed.
    xChildWnd* owner = tab->GetOwner();
    m_hit_manager.Lock(TRUE);
    while (xBaseControlPanel::GetMouseState(VK_LBUTTON, TRUE) != 0)
    {
    }
    m_hit_manager.Lock(FALSE);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (window && ::IsWindow(window->GetSafeHwnd())) window->ScreenToClient(&cursor);
    // The tab may have gone meanwhile: only a tab still listed is looked at.
    if (listed(owner) == tab && tab->GetCloseButtonRect(FALSE).PtInRect(cursor)) owner->PostMessage(WM_CLOSE, 0, 0);
    m_hit_manager.Clear(TRUE);
    return TRUE;
}

// Relies on the hit recorded last, not on the click's position. A double click on the close glyph
// carries the other code and is refused.
BOOL xDocTabPanel::DoubleClickActive(const xBaseControlPanel* panel, xDocTab* active)
{
    if (m_hit_manager.GetHitPanel() != panel || m_hit_manager.GetHitCode() != kTabHit) return FALSE;
    if (!active || m_hit_manager.GetHitObj() != static_cast<zObject*>(active)) return FALSE;
    if (xChildWnd* owner = active->GetOwner()) owner->OnAboutDocTab(WM_LBUTTONDBLCLK);
    return TRUE;
}

// Unlike the double click this does not look at the hit code, so a right release on the active
// tab's close glyph opens the menu as well.
BOOL xDocTabPanel::RightUpOnActive(const xBaseControlPanel* panel, xDocTab* active)
{
    if (m_hit_manager.GetHitPanel() != panel || !active || m_hit_manager.GetHitObj() != static_cast<zObject*>(active))
        return FALSE;
    xChildWnd* owner = active->GetOwner();
    if (!owner || !::IsWindow(owner->GetSafeHwnd())) return FALSE;
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(owner->GetParentFrame())) frame->OnTabMenu(owner);
    return TRUE;
}

// Covers a tab outside its close glyph; over the glyph the answer is FALSE and the cursor is not
// set here.
BOOL xDocTabPanel::HandOverTab(const xBaseControlPanel* panel)
{
    if (m_hit_manager.GetHitPanel() != panel || m_hit_manager.GetHitCode() != kTabHit) return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

BOOL xDocTabPanel::OnLButtonDblClk(UINT, CPoint)
{
    return DoubleClickActive(this, m_pActiveTab);
}

BOOL xDocTabPanel::OnRButtonUp(UINT, CPoint)
{
    return RightUpOnActive(this, m_pActiveTab);
}

BOOL xDocTabPanel::OnSetCursor(CWnd*, UINT, UINT)
{
    return HandOverTab(this);
}
