// The animation timeline window: rows, layout, scrolling and what the view and frame ask.
#include "app/slideshow/epwndtimeline.h"

#include <afxframe.h>

#include <algorithm>

#include "app/slideshow/epframepainter.h"
#include "app/slideshow/epplayview.h"
#include "app/slideshow/eptimlinepanel.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/animation/anobject.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tkpr.h"
#include "document/animation/tprokpr.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfxpage.h"
#include "platform/user/include/winimm.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

// Keeps the timeline's rows in step with the page being edited or played, and lays out its grid,
// scroll bars and two toolbars. ReloadActors collects the actors of the page's active slice; a
// change it reports leads through UpdateAfterEdit to RecalcLayout, which sets the scroll ranges,
// moves the child windows and drops the cached picture. Edits are noticed on idle and before each
// paint, while the player leaves its page in an atomic that OnTimelineUpdate reads. The scroll
// positions live in the two bars alone, and methods ask them for the first frame and row.
IMPLEMENT_DYNAMIC(epWndTimeLine, CWnd)

int epWndTimeLine::m_nLastFollowed = -1;
// Values before scaling; InitMetrics replaces them with sizes for the display.
int epWndTimeLine::m_nRuler = 30;
int epWndTimeLine::m_nRulerBand = 10;
int epWndTimeLine::m_nBar = 22;

namespace
{
constexpr UINT kTimelineUpdate = 4998;
constexpr UINT kVScrollId = 261;
constexpr UINT kHScrollId = 262;
// Frames that can be scrolled to beyond the last one in use: a last position of 120 gives a range
// up to 620.
constexpr int kHorizontalSlack = 500;

// Never 0, because the layout divides by it, even before the painter's metrics are set. RowH
// follows the same rule.
int FrameW() { return esFramePainter::m_cxBoxWidth > 0 ? esFramePainter::m_cxBoxWidth : 1; }
int RowH() { return esFramePainter::m_cyBoxHeight > 0 ? esFramePainter::m_cyBoxHeight : 1; }
} // namespace

BEGIN_MESSAGE_MAP(epWndTimeLine, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void epWndTimeLine::InitMetrics()
{
    // Has to run before a timeline is constructed, since the constructor copies m_nBar into both
    // toolbars.
    epFramePainter::InitMetrics();
    m_nRuler = zPixel(30);
    m_nRulerBand = zPixel(10);
    m_nBar = zPixel(22);
}

epWndTimeLine::epWndTimeLine(epTimlinePanel* panel)
    : m_pPanel(panel), m_nToggleWidth(zPixel(16)), m_nNameWidth(zPixel(100) + 3 * zPixel(16) + zPixel(6)),
      m_nGap3(zPixel(3)), m_nGap6(zPixel(6))
{
    m_rows.reserve(64);
    // The toolbars only receive their size and buttons here; their windows are made in OnCreate.
    m_leftBar.SetSize(m_nBar);
    m_rightBar.SetSize(m_nBar);
    m_leftBar.AddButton(34819, 0);
    m_leftBar.AddButton(34835, 0);
    m_leftBar.AddButton(34820, 0);
    m_leftBar.InsertSeparator();
    m_leftBar.AddButton(34842, 0);

    m_rightBar.AddButton(34824, 0);
    m_rightBar.AddButton(34825, 0);
    if (xPopupMenuPanel* menu = m_rightBar.AddPopupMenuButton(34821, 0x40000))
        for (UINT id : {34854u, 34855u, 34856u, 34858u}) menu->AddButton(id, 0, 0, 0);
    m_rightBar.InsertSeparator();
    for (UINT id : {34899u, 34902u, 34901u, 34900u, 34903u}) m_rightBar.AddButton(id, 0);
    m_rightBar.InsertSeparator();
    // The read-outs are optional: a command table without their records leaves them out.
    for (int i = 0; i < 3; i++)
        if (xBtnInfo* info = xBtnInfoList::Find(5240 + i))
        {
            m_pInfo[i] = new xPanelButton(info, 0x80);
            m_rightBar.AddTail(m_pInfo[i]);
        }
}

epWndTimeLine::~epWndTimeLine()
{
    delete m_pCache;
}

int epWndTimeLine::OnCreate(LPCREATESTRUCTW cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    // The main frame owns the toolbars, so their commands reach the active view; a timeline
    // made outside one (a preview's host) sends them to its parent.
    CWnd* owner = xMDIFrameWnd::GetMainFrame(this);
    if (!owner) owner = GetParent();
    const CRect none(0, 0, 0, 0);
    // A failure of any child returns -1, which makes the creation of the timeline window fail. The
    // rectangles are empty until RecalcLayout places the children.
    if (!m_vScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kVScrollId)) return -1;
    if (!m_hScroll.Create(WS_CHILD | WS_VISIBLE, none, this, kHScrollId)) return -1;
    if (!m_leftBar.Create(this, kVScrollId, WS_CHILD | WS_VISIBLE)) return -1;
    if (!m_rightBar.Create(this, kHScrollId, WS_CHILD | WS_VISIBLE)) return -1;
    m_hScroll.SetBackroundColor(13);
    m_vScroll.SetBackroundColor(0);
    if (owner)
    {
        m_leftBar.SetOwner(owner);
        m_rightBar.SetOwner(owner);
    }
    return 0;
}

void epWndTimeLine::OnDestroy()
{
    // Each handle is tested because OnCreate may have stopped before making all four.
    if (m_vScroll.GetSafeHwnd()) m_vScroll.DestroyWindow();
    if (m_hScroll.GetSafeHwnd()) m_hScroll.DestroyWindow();
    if (m_leftBar.GetPanelWnd()->GetSafeHwnd()) m_leftBar.GetPanelWnd()->DestroyWindow();
    if (m_rightBar.GetPanelWnd()->GetSafeHwnd()) m_rightBar.GetPanelWnd()->DestroyWindow();
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------- calls from the frame and view

void epWndTimeLine::SetDocument(esDocument* doc)
{
    if (doc != m_pDocument)
    {
        // Rows of another document's page must never be drawn.
        m_pPage = nullptr;
        m_pSlice = nullptr;
        m_rows.clear();
        // A view of -1 makes the next change test report a change, so the new document's rows are
        // read even if its other values equal the old ones.
        m_pagePoints = PAGEPOINTS{0, 0, 0, -1};
    }
    // Set before the update, which reads the rows through m_pDocument. With the same document the
    // rows stay and only the change test runs.
    m_pDocument = doc;
    UpdateAfterEdit(FALSE, FALSE);
}

void epWndTimeLine::SetPlayPage(elfPPage* page, int force)
{
    // The player's thread: the rows and the cache are the user-interface thread's, which takes
    // the page over when message 4998 arrives.
    if (force) m_nPlayForce.store(1);
    m_pPlayPage.store(page);
}

LRESULT epWndTimeLine::OnTimelineUpdate(WPARAM, LPARAM)
{
    elfPage* page = m_pPlayPage.load();
    // Taking the request also clears it, so several forced calls before the message arrives lead
    // to one rebuild. A call without force does not cancel an earlier request.
    BOOL force = m_nPlayForce.exchange(0) != 0;
    // Asked before m_pPage changes, because the answer depends on the page shown so far.
    const BOOL wasPlay = IsPlayPage();
    // A null page matters only after a play page: m_pPage becomes null and ReloadActors goes back
    // to the document's own page. While an edited page is shown, null is ignored.
    if (page != m_pPage && (page || wasPlay))
    {
        m_pPage = page;
        if (ReloadActors())
        {
            zUI::UpdateCommandUI(1);
            force = TRUE;
        }
    }
    // Kept in a member because there may be no window yet; the request then waits for an update
    // that finds one.
    if (force) m_bRebuild = TRUE;
    if (!GetSafeHwnd()) return 0;
    if (m_bRebuild)
    {
        DropCache();
        m_bRebuild = FALSE;
    }
    if (IsPlayPage()) FollowPlayFrame();
    return 0;
}

void epWndTimeLine::UpdateAfterEdit(BOOL redraw, BOOL force)
{
    // While a play page is shown, the idle and paint checks stop here, so they cannot swap its
    // rows for those of the edited page.
    if (IsPlayPage() && !force) return;
    // The actors are read again only when the change test reports something, which keeps this
    // cheap enough for each idle pass and each paint. Only a real difference in the rows leads to
    // a new layout.
    if (m_pDocument && m_pDocument->GetPageUnPoints(&m_pagePoints) && ReloadActors()) force = TRUE;
    if (force)
    {
        // The layout drops the cache and invalidates the window itself, so redraw need not be
        // looked at.
        RecalcLayout();
        return;
    }
    if (!redraw) return;
    DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void epWndTimeLine::Refresh(BOOL dropCache, BOOL updateView)
{
    if (dropCache) DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
    // The active view of the parent frame is redrawn too, if it is a timeline view; any other view
    // is left alone.
    if (!updateView) return;
    CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame() : nullptr;
    auto* view = frame ? dynamic_cast<epTimelineView*>(frame->GetActiveView()) : nullptr;
    if (view) view->RedrawForTimeline();
}

void epWndTimeLine::RefreshVisible()
{
    if (!GetSafeHwnd() || !IsWindowVisible()) return;
    Invalidate(TRUE);
    UpdateWindow();
}

void epWndTimeLine::Redraw()
{
    DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void epWndTimeLine::InvalidateAll()
{
    if (m_vScroll.GetSafeHwnd()) m_vScroll.Invalidate(TRUE);
    if (m_hScroll.GetSafeHwnd()) m_hScroll.Invalidate(TRUE);
    if (m_leftBar.GetPanelWnd()->GetSafeHwnd()) m_leftBar.GetPanelWnd()->Invalidate(TRUE);
    if (m_rightBar.GetPanelWnd()->GetSafeHwnd()) m_rightBar.GetPanelWnd()->Invalidate(TRUE);
    DropCache();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void epWndTimeLine::DropCache()
{
    // Counts calls, including those that find no cache to delete.
    m_nCacheDrops++;
    delete m_pCache;
    m_pCache = nullptr;
}

int epWndTimeLine::NotifySelChange()
{
    elfXPage* xpage = GetXPage();
    if (!xpage || !xpage->GetProKpr()) return 0;
    // The selection state is brought up to date before the view hears of the change, so its
    // handler sees the new one. Without such a view the result is 0 and nothing is redrawn.
    xpage->GetProKpr()->UpdateSelState(1);
    epTimelineView* view = GetActiveDocView();
    if (!view) return 0;
    view->OnTimelineSelChange();
    Refresh(TRUE, TRUE);
    return 1;
}

void epWndTimeLine::ScrollToLastFrame(BOOL home)
{
    if (!IsProjectEditable() || !m_pSlice || !m_hScroll.GetSafeHwnd()) return;
    // Scrolls only if the last frame is not inside the visible columns. With 40 columns, first
    // frame 0 and last position 100, the new position is 100 + 5 - 40 = 65: frames 65 to 104 show,
    // four of them after the last one.
    const int h = GetFirstFrame();
    int pos = h;
    if (home)
        pos = 0;
    else if (m_nLastPos <= h || m_nLastPos >= h + m_nVisibleCols)
        pos = std::max(0, m_nLastPos + 5 - m_nVisibleCols);
    if (pos != h) m_hScroll.SetScrollPos(pos, TRUE);
    Refresh(TRUE, TRUE);
}

void epWndTimeLine::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    if (!GetSafeHwnd()) return;
    m_leftBar.OnUpdateCmdUI(target, disableIfNoHandler);
    m_rightBar.OnUpdateCmdUI(target, disableIfNoHandler);
}

// ---------------------------------------------------------------- rows

BOOL epWndTimeLine::ReloadActors()
{
    BOOL changed = FALSE;
    elfPage* page = nullptr;
    if (m_pPage && m_pDocument && m_pDocument->IsPlaying())
    {
        page = m_pPage;
        // The next change test reports a change, so the edited page is taken back after the show.
        m_pagePoints.nView = -1;
    }
    else if (m_pDocument)
        // Loaded only for the project: a presentation page loaded before the user opens it
        // would keep the objects of that moment.
        page = m_pDocument->GetXPage(m_pDocument->IsProjectEnable() ? 1 : 0);
    if (!page) return FALSE;
    if (page != m_pPage)
    {
        m_pPage = page;
        changed = TRUE;
    }
    TKpr* kpr = page->GetKpr();
    eaActSlice* slice = kpr ? kpr->GetScene()->GetActive() : nullptr;
    if (!slice)
    {
        // Rows of a page that has no slice now would be drawn from actors that may be gone.
        m_pSlice = nullptr;
        m_rows.clear();
        return FALSE;
    }
    if (slice != m_pSlice)
    {
        m_pSlice = slice;
        changed = TRUE;
    }
    // Bare pointers: the timeline does not own the actors and never deletes them.
    std::vector<eaActor*> rows;
    rows.reserve(64);
    slice->EnumExpandedActors([&rows](eaActor* actor) {
        rows.push_back(actor);
        return 0;
    });
    // Compares pointers and their order, so an added, removed or moved actor counts as a change,
    // while an edit inside an actor does not.
    if (rows != m_rows)
    {
        m_rows.swap(rows);
        m_nVisibleCols = m_nVisibleRows = 0;
        changed = TRUE;
    }
    // The last position sets the horizontal range, so a change of it needs a new layout even when
    // the rows are the same.
    if (slice->GetLastPos() != m_nLastPos)
    {
        m_nLastPos = slice->GetLastPos();
        m_nVisibleCols = m_nVisibleRows = 0;
        changed = TRUE;
    }
    return changed;
}

eaActor* epWndTimeLine::GetActor(int row) const
{
    return row >= 0 && row < (int)m_rows.size() ? m_rows[row] : nullptr;
}

int epWndTimeLine::GetNextSelActor(int after) const
{
    // Pass -1 to start at row 0 and the previous result to go on; a result of -1 ends the walk.
    for (int i = std::max(0, after + 1); i < (int)m_rows.size(); i++)
        if (m_rows[i] && m_rows[i]->IsSelected()) return i;
    return -1;
}

esRole* epWndTimeLine::GetSelectedRole(BOOL single) const
{
    const int first = GetNextSelActor(-1);
    if (first < 0) return nullptr;
    // With single set, a second selected row makes the answer null, so the caller gets a role only
    // when it is unambiguous.
    if (single && GetNextSelActor(first) >= 0) return nullptr;
    return m_rows[first]->GetRole();
}

int epWndTimeLine::IsFrameSelected(int frame, int row) const
{
    eaActor* actor = GetActor(row);
    return actor ? actor->exIsFrameSelected(frame) : 0;
}

void epWndTimeLine::GetMoveRange(CRRANGE* range, int* lo, int* hi) const
{
    if (!range || !lo || !hi) return;
    // Starts with the limits reversed, so that the first selected row sets both. When no row takes
    // part, nRowMin stays at the row count and nRowMax ends as 0.
    range->nMin = 0x3FFFFFFF;
    range->nMax = -1;
    range->nRowMin = (int)m_rows.size();
    range->nRowMax = -1;
    for (int i = 0; i < (int)m_rows.size(); i++)
        if (m_rows[i] && m_rows[i]->exGetMoveRange(range, *lo, *hi))
        {
            range->nRowMin = std::min(range->nRowMin, i);
            range->nRowMax = std::max(range->nRowMax, i);
        }
    // Makes the upper row exclusive: rows 2 and 4 give nRowMin 2 and nRowMax 5.
    range->nRowMax += 1;
}

int epWndTimeLine::IsPlayPage() const
{
    return dynamic_cast<elfPPage*>(m_pPage) ? 1 : 0;
}

int epWndTimeLine::IsTimelineActive() const
{
    if (IsPlayPage()) return 1;
    return m_pDocument ? m_pDocument->IsProjectMode() : 0;
}

int epWndTimeLine::IsProjectEditable() const
{
    return m_pDocument && m_pDocument->IsProjectEnable() && GetXPage() ? 1 : 0;
}

elfXPage* epWndTimeLine::GetXPage() const
{
    return dynamic_cast<elfXPage*>(m_pPage);
}

eaActSlice* epWndTimeLine::GetActiveSlice() const
{
    eaActSlice* slice = m_pPage ? m_pPage->GetActiveSlice() : nullptr;
    // The page may have switched slices since the rows were read. Its slice is handed out only
    // while it is the one the rows belong to; until the next reload the answer is null.
    return slice && slice == m_pSlice ? slice : nullptr;
}

epTimelineView* epWndTimeLine::GetActiveDocView() const
{
    xMDIFrameWnd* main = GetSafeHwnd() ? xMDIFrameWnd::GetMainFrame(const_cast<epWndTimeLine*>(this)) : nullptr;
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<epTimelineView*>(child->GetActiveView()) : nullptr;
}

epPlayView* epWndTimeLine::GetActivePlayView() const
{
    xMDIFrameWnd* main = GetSafeHwnd() ? xMDIFrameWnd::GetMainFrame(const_cast<epWndTimeLine*>(this)) : nullptr;
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<epPlayView*>(child->GetActiveView()) : nullptr;
}

// ---------------------------------------------------------------- layout and scrolling

int epWndTimeLine::GetFirstFrame() const
{
    return m_hScroll.GetSafeHwnd() ? m_hScroll.GetScrollPos() : 0;
}

int epWndTimeLine::GetFirstRow() const
{
    return m_vScroll.GetSafeHwnd() ? m_vScroll.GetScrollPos() : 0;
}

int epWndTimeLine::FrameLeft(int f) const
{
    // Not limited to the visible part: a frame before the first one gives an x left of the grid's
    // first column. With first frame 20 and boxes 8 pixels wide, frame 25 lies 40 pixels right of
    // that column.
    return m_rectGrid.left + m_nNameWidth + m_nGap6 + (f - GetFirstFrame()) * FrameW();
}

BOOL epWndTimeLine::IsDockedSideways() const
{
    // 0x5000 joins the left (0x1000) and right (0x4000) sides. Without a panel the timeline counts
    // as not sideways.
    return m_pPanel && (m_pPanel->GetAlignment() & 0x5000) ? TRUE : FALSE;
}

void epWndTimeLine::UpdateScrollBars()
{
    if (!m_vScroll.GetSafeHwnd() || !m_hScroll.GetSafeHwnd()) return;
    SCROLLINFO v{};
    v.cbSize = sizeof v;
    v.fMask = SIF_ALL;
    // The last row's index, as the range includes both ends. No rows give 0, not -1.
    v.nMax = std::max(0, (int)m_rows.size() - 1);
    // Whole rows below the ruler, at least one even when the panel is too small. For 5 rows and
    // room for 12, the page is cut to 5 and nothing can be scrolled.
    v.nPage = (UINT)std::max(1, (m_rectGrid.Height() - m_nRuler) / RowH());
    // As the system's bars do, the page is never larger than the range.
    v.nPage = std::min(v.nPage, (UINT)(v.nMax - v.nMin + 1));
    // After rows have gone, the old position may lie past the end and is pulled back.
    v.nPos = std::min(GetFirstRow(), v.nMax);
    m_vScroll.SetScrollInfo(&v, TRUE);

    SCROLLINFO hs{};
    hs.cbSize = sizeof hs;
    hs.fMask = SIF_ALL;
    hs.nMax = m_nLastPos + kHorizontalSlack;
    // The name column and its gap do not scroll, so only the rest of the width counts as page.
    hs.nPage = (UINT)std::max(1, (m_rectGrid.Width() - m_nGap6 - m_nNameWidth) / FrameW());
    hs.nPage = std::min(hs.nPage, (UINT)(hs.nMax - hs.nMin + 1));
    hs.nPos = std::min(GetFirstFrame(), hs.nMax - 1);
    m_hScroll.SetScrollInfo(&hs, TRUE);
}

void epWndTimeLine::RecalcLayout()
{
    m_nLayouts++;
    if (!GetSafeHwnd())
    {
        // Without a window there is nothing to place, but a picture of the old rows must not
        // survive.
        DropCache();
        return;
    }
    CRect client;
    GetClientRect(&client);
    const BOOL sideways = IsDockedSideways();
    const int cyH = ::GetSystemMetrics(SM_CYHSCROLL), cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    // Sideways, the horizontal bar has its own strip above the toolbars; otherwise it shares their
    // row. With m_nBar 22, a 17-pixel bar and a height of 200, the grid ends at 160 or at 177.
    // Must be set before UpdateScrollBars, which takes its pages from it.
    m_rectGrid = zRect(0, client.top, client.right, client.bottom - (m_nBar + 1 + (sideways ? cyH : 0)));
    UpdateScrollBars();

    zRect c(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    m_leftBar.SetMargin(zPixel(1), zPixel(1), zPixel(1), zPixel(1));
    m_rightBar.SetMargin(zPixel(1), zPixel(1), zPixel(1), zPixel(1));
    const zRect leftRest = m_leftBar.RecalcLayout(zRect(c.left, c.bottom - m_nBar, c.right, c.bottom), 0x1000);
    m_leftBar.Reposition(nullptr, SWP_NOZORDER, nullptr);
    // Read after Reposition, because the right toolbar's start depends on where the left one
    // really ended up.
    const zRect leftUsed = m_leftBar.GetPanelWnd()->GetPlaceRect();
    // Sideways, the right toolbar follows the left one closely; otherwise it starts below the end
    // of the name column. The max in the call below keeps it clear of the left toolbar in both
    // cases.
    const int rightStart = sideways ? leftUsed.right + m_nGap6 : c.left + m_nNameWidth;
    m_rightBar.RecalcLayout(zRect(std::max(rightStart, (int)leftRest.left), c.bottom - m_nBar, c.right, c.bottom), 0x1000);
    m_rightBar.Reposition(nullptr, SWP_NOZORDER, nullptr);
    const zRect rightUsed = m_rightBar.GetPanelWnd()->GetPlaceRect();

    zRect side = c;
    if (sideways) side.bottom -= m_nBar;
    // The added pixel makes up for the bar starting one pixel above the ruler's lower edge.
    const int vHeight = side.Height() - m_nRuler - cyH + 1;
    m_vScroll.MoveWindow(c.right - cxV, c.top + m_nRuler - 1, cxV, std::max(0, vHeight), TRUE);
    // Has to precede the horizontal bar's width, so that the two bars do not overlap in the
    // corner.
    if (m_vScroll.IsWindowVisible()) c.right -= cxV;
    const int hWidth = c.Width() < cxV ? 0 : c.Width();
    // In the shared row the bar is centred in height: with 22 and 17 it starts (22 + 17) / 2 = 19
    // pixels above the bottom, leaving 3 above it and 2 below.
    if (sideways)
        m_hScroll.MoveWindow(c.left + m_nNameWidth + m_nGap6, side.bottom - cyH,
                             std::max(0, hWidth - m_nNameWidth - m_nGap6), cyH, TRUE);
    else
        m_hScroll.MoveWindow(rightUsed.right + m_nGap6, c.bottom - (m_nBar + cyH) / 2,
                             std::max(0, (int)c.right - (int)rightUsed.right - m_nGap6), cyH, TRUE);
    InvalidateAll();
}

BOOL epWndTimeLine::Scroll(xScrollBar& bar, int delta)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    bar.GetScrollInfo(&info, SIF_ALL);
    // The last position that still fills the page: a range of 0 to 31 with page 10 ends at 22. It
    // never falls below nMin, which clamp needs.
    const int top = std::max(info.nMin, info.nMax - std::max((int)info.nPage, 1) + 1);
    const int pos = std::clamp(info.nPos + delta, info.nMin, top);
    // FALSE tells the caller that the bar is already at its end, so nothing has to be redrawn.
    if (pos == info.nPos) return FALSE;
    bar.SetScrollPos(pos, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------- messages

LRESULT epWndTimeLine::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTimelineUpdate) return OnTimelineUpdate(wParam, lParam);
    if (message == WM_IDLEUPDATECMDUI) OnIdleUpdateCmdUI(wParam, lParam);
    // The scroll handlers are not in the message map and are called from here; the message then
    // still goes to the base class. A handle that is not a known scroll bar becomes null, and the
    // handlers then move nothing.
    if (message == WM_HSCROLL || message == WM_VSCROLL)
    {
        auto* bar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent((HWND)lParam));
        if (message == WM_HSCROLL)
            OnHScroll(LOWORD(wParam), HIWORD(wParam), bar);
        else
            OnVScroll(LOWORD(wParam), HIWORD(wParam), bar);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT epWndTimeLine::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Finds edits by checking on idle. A closed bar skips the work and catches up once it is
    // visible.
    if (m_pDocument && (!m_pPanel || m_pPanel->IsBarVisible())) UpdateAfterEdit(FALSE, FALSE);
    return 0;
}

void epWndTimeLine::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void epWndTimeLine::OnPaint()
{
    CPaintDC dc(this);
    // The rows are checked first, since an edit after the last idle pass may have removed actors
    // that Draw would otherwise use.
    UpdateAfterEdit(FALSE, FALSE);
    Draw(&dc);
}

BOOL epWndTimeLine::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Only the toolbar strip below the grid is filled; the grid is left to Draw.
    client.top = m_rectGrid.bottom;
    if (client.top < client.bottom) xVisualManager::GetInstance()->OnFillBackground(dc, &client, 1, 0);
    return TRUE;
}

void epWndTimeLine::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (auto* own = dynamic_cast<xScrollBar*>(bar))
    {
        // The bar moves itself; the grid then reads the new position from it. The cache is dropped
        // because its picture shows the old position.
        own->OnScroll((int)code);
        InvalidateRect(&m_rectGrid, TRUE);
    }
    DropCache();
    (void)pos;
}

void epWndTimeLine::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (auto* own = dynamic_cast<xScrollBar*>(bar))
    {
        own->OnScroll((int)code);
        InvalidateRect(&m_rectGrid, TRUE);
    }
    DropCache();
    (void)pos;
}

BOOL epWndTimeLine::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // With Shift the wheel moves 10 frames, otherwise one row, per message and whatever the size
    // of delta. Turning towards the user scrolls forward.
    const BOOL frames = (flags & MK_SHIFT) != 0;
    xScrollBar& bar = frames ? m_hScroll : m_vScroll;
    const int step = frames ? 10 : 1;
    // With no bar, or one at its end, the message goes to the base class and the picture is kept.
    if (!bar.GetSafeHwnd() || !Scroll(bar, delta <= 0 ? step : -step)) return CWnd::OnMouseWheel(flags, delta, point);
    Redraw();
    return TRUE;
}

// Detaches the input method from the window, so that keys arrive as plain key messages and start
// no composition.
void epWndTimeLine::OnSetFocus(CWnd* old)
{
    CWnd::OnSetFocus(old);
    ::ImmAssociateContext(m_hWnd, nullptr);
}

void epWndTimeLine::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The active document view gets the key first, with TRUE for down and FALSE for up; without
    // such a view only the default handling remains.
    if (epTimelineView* view = GetActiveDocView()) view->OnTimelineKey(key, repeat, flags, TRUE);
    CWnd::OnKeyDown(key, repeat, flags);
}

void epWndTimeLine::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (epTimelineView* view = GetActiveDocView()) view->OnTimelineKey(key, repeat, flags, FALSE);
    CWnd::OnKeyUp(key, repeat, flags);
}

// ---------------------------------------------------------------- finding it in a frame

namespace
{
// The first timeline below the window, depth first.
epWndTimeLine* FindTimeLine(HWND parent, int visibleOnly)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        // Looks up only windows that already have a permanent object, so the search creates no
        // temporary wrappers for foreign windows.
        if (auto* wnd = dynamic_cast<epWndTimeLine*>(CWnd::FromHandlePermanent(child)))
        {
            RECT client{};
            ::GetClientRect(child, &client);
            // A window counts as shown only with a client area that is not empty, so a timeline in
            // a collapsed bar is passed over.
            const bool shown = ::IsWindowVisible(child) && client.right > client.left && client.bottom > client.top;
            if (!visibleOnly || shown) return wnd;
        }
        // Also reached for a timeline that was passed over; the search then goes on below it and
        // to its siblings.
        if (epWndTimeLine* deeper = FindTimeLine(child, visibleOnly)) return deeper;
    }
    return nullptr;
}
} // namespace

epWndTimeLine* epGetFrameTimeLine(CFrameWnd* frame, int visibleOnly)
{
    // A null frame, or one without a window, gives null.
    HWND hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    // The timeline sits in the frame's panel, below the frame itself; other frames are not
    // searched.
    return hwnd ? FindTimeLine(hwnd, visibleOnly) : nullptr;
}
