// Layout, scrolling and page navigation of the view agent. The page list lays the papers out in
// rows on the volume; the agent maps that surface onto the view's scroll bars, whose positions
// are pixels, and keeps what the user works on in sight: the active page, the caret, the
// document point under the cursor while it is dragged beyond the window.
//
// The normal view scrolls with the window's own bars. The embedded view has none: its view
// origin is its scroll state. A detached agent lays nothing out and scrolls nothing.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/view/epdocview.h"
#include "app/view/epwindow.h"
#include "base/zui.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/scene/elfxpage.h"
#include "document/segments/essegplaceholder.h"
#include "ui/frame/xchildwnd.h"

namespace
{
// The gap between papers and around them: 20 pixels from zoom 100 up, else 2000 units.
int ViewLayoutMargin(int zoom)
{
    return zoom >= 100 ? 200000 / zoom : 2000;
}

// A scroll bar's positions are 32-bit; a position plus a page must still fit.
const long long kScrollRangeMax = INT_MAX / 2;

// The caret is kept this far inside the view.
const int kCaretMargin = 22;

// Edit-mode bits of the canvas's own operations, which a cancelled selection ends.
const DWORD kEditModeCanvasOps = 2 | 4;

// The page GetVPageAtPoint found last, tried first by the next search. Every view has a volume
// of its own: the page counts only for the volume it was found in.
struct LastVPage
{
    const esVolume* volume = nullptr;
    int vpage = -1;
};
LastVPage g_lastVPage;

// Ctrl was pressed with the cursor outside the inner rectangle: holding it does not scroll.
int g_ctrlPressedOutside = 1;

bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT Shifted(RECT r, SIZE by)
{
    return RECT{r.left + by.cx, r.top + by.cy, r.right + by.cx, r.bottom + by.cy};
}

void Grow(RECT& r, int dx, int dy)
{
    r.left -= dx;
    r.right += dx;
    r.top -= dy;
    r.bottom += dy;
}

// How far the cursor beyond the inner rectangle scrolls on one side: 1 pixel at the rectangle,
// growing along a quarter sine to about 500 at the edge of the work area (d the distance from
// the rectangle to that edge, of the same sign as the cursor's distance).
int EdgeSpeed(int beyond, int d)
{
    if (beyond == 0) return 0;
    const int sign = beyond < 0 ? -1 : 1;
    if (std::abs(d) < 0.00001 || (long long)d * beyond <= 0) return sign;
    // A cursor past the work area (on another monitor) scrolls as fast as at its edge, never
    // slower and never backwards.
    const double e = std::min(1.0, (double)beyond / d);
    return sign * ((int)(500.0 * e * std::sin(M_PI / 2.0 * e)) + 1);
}
} // namespace

// ---------------------------------------------------------------- layout and scroll state

int epUIViewAgent::LayoutPages()
{
    esPageList* list = GetPageList();
    if (IsDetached() || !m_pDocument || !list || m_pDocument->IsModified()) return 0;
    // The embedded view lays out only when its volume was invalidated.
    if (IsEmbedded() && !m_volume.IsInvalid()) return 0;
    RECT client;
    GetClientRect(&client);
    // An edit that leaves every paper as it was (typing, mostly) keeps the layout: relaying 200
    // papers and repainting the whole view for each character is what made typing slow.
    ReadLayoutInputs(list, client, m_layoutScratch);
    if (!m_volume.IsInvalid() && m_layoutScratch == m_layoutKey)
    {
        m_volume.UpdateActiveVPage();
        return SetScrollExtent(m_szDocExtent.cx, m_szDocExtent.cy);
    }
    m_layoutKey.swap(m_layoutScratch);
    m_nPaperLayouts++;
    SIZE size = DeviceToDoc(client.right - client.left, client.bottom - client.top);
    const int margin = ViewLayoutMargin(m_nZoom);
    if (m_pDocument->IsSinglePageMode())
        list->LayoutPage(&m_volume, list->GetActiveGPage(), &size, 1000);
    else
    {
        // While the rest of a document is still to be laid out, the papers so far must fill the
        // view: rows that do not would be centred, and would move as the rest arrives.
        const SIZE view = size;
        list->LayoutPages(&m_volume, &size, margin, margin, 0);
        while (size.cy < view.cy && list->IsLayoutPending())
        {
            list->EnsureLaidOut(2 * std::max(list->GetLaidOutGPageCount(), 1));
            size = view;
            list->LayoutPages(&m_volume, &size, margin, margin, 0);
        }
        ReadLayoutInputs(list, client, m_layoutKey);
    }
    m_volume.UpdateActiveVPage();
    return SetScrollExtent(size.cx, size.cy);
}

int epUIViewAgent::SetScrollExtent(int cx, int cy)
{
    if (IsDetached() || GetViewType() == 0) return 0;
    RECT client;
    GetClientRect(&client);
    const SIZE clientSize{client.right - client.left, client.bottom - client.top};
    esPageRotation* rotation = GetPageRotation();
    if (m_pDocument && !m_pDocument->IsSinglePageMode() && rotation && !rotation->IsIdentity() && m_volume.IsValid())
    {
        // A turned page needs room to turn in: half its size on each side, and the margin.
        RECT r;
        m_volume.GetPageRect(-1, &r, 1);
        const SIZE offset = m_volume.GetPageOffset(-1);
        const int m = ViewLayoutMargin(m_nZoom);
        const LONG w = r.right - r.left, h = r.bottom - r.top;
        Grow(r, w / 2 + m, h / 2 + m);
        const LONG dx = std::max<LONG>(-offset.cx - r.left, 0), dy = std::max<LONG>(-offset.cy - r.top, 0);
        if (dx || dy)
        {
            m_volume.OffsetPages(dx, dy);
            cx += dx;
            cy += dy;
        }
        const SIZE moved = m_volume.GetPageOffset(-1);
        cx += std::max<LONG>(r.right - (cx - moved.cx), 0);
        cy += std::max<LONG>(r.bottom - (cy - moved.cy), 0);
    }
    const SIZE device = DocToDevice(cx, cy);
    const POINT origin{std::max<LONG>((clientSize.cx - device.cx) / 2, 0), std::max<LONG>((clientSize.cy - device.cy) / 2, 0)};
    if (m_nLayoutZoom == m_nZoom && origin.x == m_ptViewOrigin.x && origin.y == m_ptViewOrigin.y &&
        m_szDocExtent.cx == cx && m_szDocExtent.cy == cy && m_szClient.cx == clientSize.cx && m_szClient.cy == clientSize.cy)
        return 0;
    m_nLayoutZoom = m_nZoom;
    m_ptViewOrigin = origin;
    m_szDocExtent = SIZE{cx, cy};
    m_szClient = clientSize;
    UpdateScrollSizes();
    return 1;
}

void epUIViewAgent::UpdateScrollSizes()
{
    if (IsDetached() || !m_pWnd) return;
    // In 64 bits: a long document at a high zoom overflows 32 (600000 units at zoom 2500 are
    // 150000 pixels, but the product is 1.5e9 on the way).
    const long long zoom = std::llabs((long long)m_nZoom);
    auto pixels = [zoom](LONG units) {
        const long long p = ((long long)std::max<LONG>(units, 0) * zoom + 5000) / 10000;
        return (LONG)std::min(p, kScrollRangeMax);
    };
    const SIZE total{pixels(m_szDocExtent.cx), pixels(m_szDocExtent.cy)};
    const BOOL locked = m_pWnd->LockUpdate();
    m_pWnd->SetScrollSizes(MM_TEXT, total, m_szClient, SIZE{20, 20});
    for (int bar : {SB_HORZ, SB_VERT})
    {
        const int limit = GetScrollLimit(bar);
        if (m_pWnd->GetScrollPos(bar) > limit) m_pWnd->SetScrollPos(bar, limit, FALSE);
    }
    // The paint DC takes what was due for painting (the old picture at the old sizes); the
    // unlock inside it repaints the whole view. Without the lock nothing would repaint it, so
    // what is due then stays due.
    epDocView* view = GetView();
    if (view && locked)
    {
        CPaintDC dc(view);
        m_pWnd->UnlockUpdate();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->IsKindOf(RUNTIME_CLASS(xChildWnd))) static_cast<xChildWnd*>(frame)->OnViewScrollSizeChange(view);
    }
    else if (locked)
        m_pWnd->UnlockUpdate();
}

int epUIViewAgent::GetScrollLimit(int bar)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (IsDetached() || !hwnd || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    // A splitter's pane scrolls by the splitter's bar, while that is enabled.
    if (CWnd* wnd = CWnd::FromHandle(hwnd))
        if (CScrollBar* control = wnd->GetScrollBarCtrl(bar))
        {
            const int limit = control->IsWindowEnabled() ? control->GetScrollLimit() : 0;
            return limit > 0 ? limit : 0;
        }
    // The window's own bars: shown only while the page does not cover the range.
    const LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
    if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) return 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(hwnd, bar, &info)) return 0;
    const int limit = info.nMax - std::max<int>((int)info.nPage - 1, 0);
    return limit > info.nMin ? limit : 0;
}

void epUIViewAgent::GetViewClientRect(RECT* rect)
{
    if (!rect) return;
    if (epDocView* view = GetView())
        view->GetUsableClientRect(rect);
    else
        GetClientRect(rect);
}

void epUIViewAgent::RelayoutKeepCenter(int keepDocPoint)
{
    if (IsDetached()) return;
    if (!m_volume.IsInvalid())
    {
        RECT client;
        GetClientRect(&client);
        POINT p = ClientToDoc(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, -1);
        if (!keepDocPoint)
        {
            const SIZE offset = m_volume.GetPageOffset(-1);
            p.x += offset.cx;
            p.y += offset.cy;
        }
        if (!LayoutPages()) return;
        if (!keepDocPoint)
        {
            const SIZE offset = m_volume.GetPageOffset(-1);
            p.x -= offset.cx;
            p.y -= offset.cy;
        }
        ScrollToDocPoint(p.x, p.y, 1);
    }
    else if (!LayoutPages())
        return;
    Invalidate();
}

void epUIViewAgent::OnViewChanged()
{
    if (IsDetached()) return;
    // The input method stays with the window: taken away here, nothing gives it back before the
    // user types into a document just opened (the caret gives it back only once shown).
    LayoutPages();
    if (epMainFrame* frame = GetMainFrame(); frame && frame->GetSafeHwnd()) frame->SetStatusScale(m_nZoom);
    RedrawScrollBars();
}

void epUIViewAgent::UpdateRuler(int corner, int horz, int vert)
{
    if (IsDetached() || m_volume.IsInvalid())
    {
        m_ruler.Clear();
        return;
    }
    // A failed update (the document not laid out yet) keeps the strips' last picture.
    if ((m_dwViewFlags & EP_VF_RULER) && m_ruler.Update())
        m_ruler.Draw(m_pDocument && m_pDocument->IsSinglePageMode(), horz, vert, corner);
}

void epUIViewAgent::RefreshRuler()
{
    if (IsDetached() || m_volume.IsInvalid())
    {
        m_ruler.Clear();
        return;
    }
    if ((m_dwViewFlags & EP_VF_RULER) && m_ruler.Update()) m_ruler.Refresh(m_pDocument && m_pDocument->IsSinglePageMode());
}

// ---------------------------------------------------------------- scrolling

int epUIViewAgent::ScrollBy(int* dx, int* dy, int updateNow)
{
    int zero[2] = {0, 0};
    int* deltas[2] = {dx ? dx : &zero[0], dy ? dy : &zero[1]};
    if (IsDetached() || !m_pWnd)
    {
        *deltas[0] = *deltas[1] = 0;
        return 0;
    }
    RECT client;
    GetClientRect(&client);
    if (IsEmbedded())
    {
        if (!*deltas[0] && !*deltas[1]) return 0;
        m_pWnd->ScrollWindow(-*deltas[0], -*deltas[1], &client, &client);
        m_ptViewOrigin.x -= *deltas[0];
        m_ptViewOrigin.y -= *deltas[1];
        m_ptEmbeddedCentre = ClientToDoc(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, -1);
    }
    else
    {
        const int bars[2] = {SB_HORZ, SB_VERT};
        for (int i = 0; i < 2; i++)
        {
            int& d = *deltas[i];
            if (!d) continue;
            const int limit = GetScrollLimit(bars[i]);
            if (!limit)
            {
                d = 0;
                continue;
            }
            const int from = m_pWnd->GetScrollPos(bars[i]);
            const int to = std::clamp(from + d, 0, limit);
            if (to != from) m_pWnd->SetScrollPos(bars[i], to, TRUE);
            d = to - from;
        }
        if (!*deltas[0] && !*deltas[1]) return 0;
        // What stays on the screen is moved; only the uncovered strip is drawn again.
        m_pWnd->ScrollWindow(-*deltas[0], -*deltas[1], &client, &client);
    }
    // A running drag is not told of the scroll (xDrager::SetMouseMoveFlags): its next move would
    // scroll again at once, and the view would run to the document's end between two pointer
    // moves. The drag scrolls once per move of the pointer.
    if (updateNow) m_pWnd->UpdateWindow();
    return 1;
}

void epUIViewAgent::ScrollDocPointTo(int x, int y, int clientX, int clientY, int pointIsDoc)
{
    if (IsDetached() || !m_pWnd) return;
    const POINT at = pointIsDoc ? DocToClient(POINT{x, y}, -1) : POINT{x, y};
    const int d[2] = {clientX - at.x, clientY - at.y};
    if (d[0] || d[1])
    {
        if (IsEmbedded())
        {
            m_ptViewOrigin.x += d[0];
            m_ptViewOrigin.y += d[1];
        }
        else
            for (int i : {1, 0})
            {
                const int bar = i ? SB_VERT : SB_HORZ;
                const int to = std::clamp(m_pWnd->GetScrollPos(bar) - d[i], 0, GetScrollLimit(bar));
                m_pWnd->SetScrollPos(bar, to, FALSE);
            }
        // The picture moved without its pixels: it is painted again.
        m_pWnd->Invalidate();
    }
    OnViewChanged();
}

void epUIViewAgent::ScrollToDocPoint(int x, int y, int pointIsDoc)
{
    RECT client;
    GetClientRect(&client);
    ScrollDocPointTo(x, y, (client.left + client.right) / 2, (client.top + client.bottom) / 2, pointIsDoc);
}

void epUIViewAgent::CenterActivePage(int invalidate)
{
    if (IsDetached()) return;
    POINT centre{0, 0};
    if (IsNormalViewType())
    {
        if (esCanvas* canvas = GetActiveCanvas())
        {
            const zRect& r = canvas->GetSolidRect(1);
            centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
    }
    else
    {
        const int active = m_volume.GetActiveVPage();
        const tag_EPPAPER* paper = m_volume.GetPaperPage(active);
        if (!paper) return;
        centre = POINT{(paper->rcPaper.left + paper->rcPaper.right) / 2, (paper->rcPaper.top + paper->rcPaper.bottom) / 2};
        if (active & esVolume::RIGHT_HALF)
        {
            // The paper's rectangle is in its first page's coordinates.
            const SIZE second = m_volume.GetPageOffset(active), first = m_volume.GetPageOffset(active & ~esVolume::RIGHT_HALF);
            centre.x -= second.cx - first.cx;
        }
    }
    ScrollToDocPoint(centre.x, centre.y, 1);
    if (invalidate) Invalidate();
}

void epUIViewAgent::ScrollPageIntoView(int keepTop)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !IsFirstErased() || !list || !list->IsValid() || !list->GetActivePage()) return;
    esCanvas* canvas = GetActiveCanvas();
    if (!IsEmbedded())
    {
        if (!canvas || canvas->IsFixed())
        {
            RECT client;
            GetClientRect(&client);
            const POINT before = ClientToDoc(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}, -1);
            const int kept = ApplyFitZoom();
            LayoutPages();
            // A new zoom may have shown or hidden the scroll bars.
            GetClientRect(&client);
            if (kept || m_pDocument->IsSinglePageMode())
                CenterActivePage(0);
            else if (IsEntirePageMode())
            {
                RECT page;
                m_volume.GetPageRect(-1, &page, 1);
                const int x = (page.left + page.right) / 2;
                int y = before.y;
                if (keepTop)
                {
                    const int zoom = std::max(m_nZoom, 1);
                    const int height = (int)((long long)(client.bottom - client.top) * 10000 / zoom);
                    // The half the view is scrolled by is the client's centre pixel, so that an
                    // odd height keeps the page's edge where an even one does.
                    const int half = (int)((long long)((client.bottom - client.top) / 2) * 10000 / zoom);
                    int g = zoom > 100 ? 200000 / zoom : 2000;
                    const int spare = (height - 2 * g - (page.bottom - page.top)) / 2;
                    if (spare > 0) g += spare;
                    y = list->GetPageMode() == 3 ? page.bottom - (half - g) : page.top + (half - g);
                }
                ScrollToDocPoint(x, y, 1);
            }
        }
        else
        {
            const zRect& r = canvas->GetSolidRect(1);
            ScrollToDocPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, 1);
        }
        Invalidate();
        RedrawScrollBars();
        return;
    }
    if (!canvas) return;
    const zRect solid = canvas->GetSolidRect(1);
    if (m_volume.IsInvalid())
    {
        canvas->EraseModifyFlags(1);
        LayoutPages();
        if (m_volume.IsInvalid()) return;
    }
    ApplyFitZoom();
    ScrollToDocPoint((solid.left + solid.right) / 2, (solid.top + solid.bottom) / 2, 1);
}

int epUIViewAgent::AutoScrollAtEdge(int updateNow)
{
    if (IsDetached() || !m_pWnd) return 0;
    const POINT cursor = GetCursorPoint(0);
    RECT inner;
    GetClientRect(&inner);
    if (inner.right - inner.left > 100 && inner.bottom - inner.top > 100) Grow(inner, -20, -20);
    if (Contains(inner, cursor)) return 0;
    const int beyondX = cursor.x < inner.left ? cursor.x - inner.left : cursor.x >= inner.right ? cursor.x - (inner.right - 1) : 0;
    const int beyondY = cursor.y < inner.top ? cursor.y - inner.top : cursor.y >= inner.bottom ? cursor.y - (inner.bottom - 1) : 0;
    // The work area of the monitor that holds the view, in client coordinates like the rest.
    RECT screen = inner;
    ClientToScreen(reinterpret_cast<POINT*>(&screen.left));
    ClientToScreen(reinterpret_cast<POINT*>(&screen.right));
    RECT work{};
    if (!zMonitor(&screen).GetWorkspaceRect(&work)) work = screen;
    const int dLeft = work.left - screen.left, dRight = work.right - screen.right;
    const int dTop = work.top - screen.top, dBottom = work.bottom - screen.bottom;
    int dx = EdgeSpeed(beyondX, beyondX < 0 ? dLeft : dRight);
    int dy = EdgeSpeed(beyondY, beyondY < 0 ? dTop : dBottom);
    if (!dx && !dy) return 0;
    ScrollBy(&dx, &dy, updateNow);
    return 1;
}

int epUIViewAgent::ScrollOnCtrlKey(int repeat)
{
    if (IsDetached() || !m_pWnd) return 0;
    if (m_nActiveTool >= 900 && m_nActiveTool <= 0x8000000)
    {
        if (!repeat) g_ctrlPressedOutside = 1;
        return 0;
    }
    RECT inner;
    GetClientRect(&inner);
    Grow(inner, -std::min(10, (int)(inner.right - inner.left) / 20), -std::min(10, (int)(inner.bottom - inner.top) / 20));
    const POINT cursor = GetCursorPoint(0);
    const bool outside = !Contains(inner, cursor);
    if (!repeat)
    {
        g_ctrlPressedOutside = outside ? 1 : 0;
        return 0;
    }
    if (g_ctrlPressedOutside || ::GetKeyState(VK_LEFT) < 0 || ::GetKeyState(VK_RIGHT) < 0 || !outside) return 0;
    int dx = cursor.x >= inner.right ? 11 : cursor.x < inner.left ? -11 : 0;
    int dy = cursor.y >= inner.bottom ? 10 : cursor.y < inner.top ? -10 : 0;
    if (!IsEmbedded())
    {
        // Only towards an end the bar has not reached.
        auto counts = [this](int bar, int d) {
            const int limit = GetScrollLimit(bar);
            if (!limit || !d) return false;
            const int pos = m_pWnd->GetScrollPos(bar);
            return d < 0 ? pos > 0 : pos < limit;
        };
        if (!counts(SB_HORZ, dx)) dx = 0;
        if (!counts(SB_VERT, dy)) dy = 0;
    }
    dx *= 5;
    dy *= 5;
    return ScrollBy(&dx, &dy, 1);
}

// ---------------------------------------------------------------- pages

void epUIViewAgent::ResetToolAndMode()
{
    if (IsDetached()) return;
    SetEditMode(0);
    SetActiveTool(0, 1);
    Invalidate();
}

int epUIViewAgent::GotoPage(int globalPage)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list) return 0;
    if (esPageRotation* rotation = list->GetPageRotation()) rotation->Reset();
    ResetToolAndMode();
    if (m_pDocument->IsSinglePageMode())
        SetActivePage(list->GPageToPPage(globalPage), 1);
    else if (IsEntirePageMode())
        ShowVPage(m_volume.GPageToVPage(globalPage));
    else
        ScrollPageIntoView(1);
    return 1;
}

void epUIViewAgent::SetActivePage(int physicalPage, int scroll)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list) return;
    const int g = list->PPageToGPage(physicalPage);
    if (g < 0) return;
    EndXPageMode();
    list->SetActiveGPage(g, 0);
    epDocView* view = GetView();
    if (epWndTimeLine* timeline = view ? view->GetTimeLineWnd(1) : nullptr) timeline->UpdateAfterEdit(1, 0);
    LayoutPages();
    if (scroll) ScrollPageIntoView(1);
}

int epUIViewAgent::SetActiveVPage(int volumePage, int invalidate)
{
    if (IsDetached() || !m_volume.SetActiveVPage(volumePage)) return 0;
    if (m_pDocument->IsSinglePageMode()) LayoutPages();
    // What was being made or selected belonged to the page left behind.
    m_shapeCreator.ClearCreateInfo();
    if (m_pWnd && m_pWnd->HasCapture()) ::ReleaseCapture();
    esSegPlaceHolder::SetActiveHolder(this, nullptr, -1, nullptr);
    CancelCanvasSelection(1, 0);
    if (invalidate) Invalidate();
    return 1;
}

int epUIViewAgent::CancelCanvasSelection(int all, int focus)
{
    // A canvas operation ends even without a document: nothing else would end it.
    if (GetEditMode(kEditModeCanvasOps))
    {
        SetEditMode(1);
        Invalidate();
    }
    if (IsDetached()) return 0;
    esCanvas* canvas = GetActiveCanvas();
    esCanvasList* own = canvas ? canvas->GetOwnList(1) : nullptr;
    if (!own || !own->CancelSelect(all)) return 0;
    if (!canvas->IsFloatBox())
        Invalidate();
    else if (GetTUI(ES_TUI_ANY))
        UpdateFocusObject(1, 0);
    else if (all)
        UpdateFocusObject(focus, 0);
    else
        Invalidate();
    return 1;
}

int epUIViewAgent::EndXPageMode()
{
    elfXPage* xpage = IsDetached() || !m_pDocument ? nullptr : m_pDocument->GetXPage(0);
    if (!xpage || !xpage->Enable(0)) return 0;
    epDocView* view = GetView();
    if (epWndTimeLine* timeline = view ? view->GetTimeLineWnd(0) : nullptr) timeline->Refresh(TRUE, FALSE);
    if (m_pWnd) m_pWnd->SetFocus();
    Invalidate();
    return 1;
}

void epUIViewAgent::ShowVPage(int volumePage)
{
    if (SetActiveVPage(volumePage, 0)) ScrollPageIntoView(1);
}

int epUIViewAgent::ActivatePageAt(int x, int y, int anyDocPage)
{
    if (IsDetached()) return 0;
    const int v = GetVPageAtPoint(POINT{x, y});
    if (v < 0) return 0;
    if (!anyDocPage)
    {
        esPageList* list = GetPageList();
        if (!list || list->GetPage(m_volume.VPageToGPage(v)) != list->GetPage(m_volume.GetActiveGPage())) return 0;
    }
    return SetActiveVPage(v, 0);
}

int epUIViewAgent::IsPointOnEditablePage(POINT pt, int volumePage)
{
    if (IsDetached()) return 0;
    if (IsEmbedded()) return 1;
    const int active = m_volume.GetActiveVPage();
    if (volumePage < 0) volumePage = active;
    if (volumePage != active) pt = ClientToDoc(DocToClient(pt, active), volumePage);
    RECT r;
    m_volume.GetPageRect(volumePage, &r, 1);
    if (!m_pDocument->IsSinglePageMode()) return Contains(r, pt) ? 1 : 0;
    const tag_EPPAPER* paper = m_volume.GetPaperPage(volumePage);
    if (!paper || (paper->dwFlags & 3) != 3) return 1;
    return (volumePage & esVolume::RIGHT_HALF) ? (pt.x >= r.left ? 1 : 0) : (pt.x <= r.right ? 1 : 0);
}

int epUIViewAgent::GetVPageAtPoint(POINT pt)
{
    if (IsDetached() || m_volume.IsInvalid()) return 0;
    const int active = m_volume.GetActiveVPage();
    if (m_volume.GetCount() == 1)
    {
        const tag_EPPAPER* paper = m_volume.GetPaperPage(0);
        if (!paper) return 0;
        if ((paper->dwFlags & 3) != 3) return active;
    }
    if (IsPointOnEditablePage(pt, active)) return active;
    // Into volume coordinates.
    if (esPageRotation* rotation = GetPageRotation()) rotation->Unrotate(&pt, (active & esVolume::RIGHT_HALF) ? 1 : 0);
    const SIZE offset = m_volume.GetPageOffset(active);
    pt.x += offset.cx;
    pt.y += offset.cy;
    const int last = g_lastVPage.volume == &m_volume ? g_lastVPage.vpage : -1;
    if (last >= 0 && m_volume.IsEditble(last))
    {
        RECT r;
        m_volume.GetPageRect(last, &r, 1);
        if (Contains(Shifted(r, m_volume.GetPageOffset(last)), pt)) return last;
    }
    int best = -1;
    long long bestDistance = 0;
    for (int i = 0; i < m_volume.GetCount(); i++)
        for (int half : {0, (int)esVolume::RIGHT_HALF})
        {
            const int v = i | half;
            if (!m_volume.IsEditble(v)) continue;
            RECT r;
            m_volume.GetPageRect(v, &r, 1);
            const int grow = m_volume.GetOffH(i);
            r.top -= grow;
            r.bottom += grow;
            r = Shifted(r, m_volume.GetPageOffset(v));
            if (Contains(r, pt))
            {
                g_lastVPage = LastVPage{&m_volume, v};
                return v;
            }
            const long long h = pt.x < r.left ? (long long)r.left - pt.x : pt.x > r.right ? (long long)pt.x - r.right : 0;
            const long long vert = pt.y < r.top ? (long long)r.top - pt.y : pt.y > r.bottom ? (long long)pt.y - r.bottom : 0;
            const long long distance = std::max(h, vert);
            if (best < 0 || distance < bestDistance)
            {
                best = v;
                bestDistance = distance;
            }
        }
    if (best >= 0) g_lastVPage = LastVPage{&m_volume, best};
    return best;
}

int epUIViewAgent::MapPointToVPage(POINT& pt)
{
    const int v = GetVPageAtPoint(pt);
    const int active = m_volume.GetActiveVPage();
    if (v >= 0 && v != active)
    {
        const SIZE a = m_volume.GetPageOffset(active), b = m_volume.GetPageOffset(v);
        pt.x += a.cx - b.cx;
        pt.y += a.cy - b.cy;
    }
    return v;
}

// ---------------------------------------------------------------- the caret

int epUIViewAgent::UpdateCaret(int scroll, int toOppositeEdge)
{
    esTextUI* ui = IsDetached() ? nullptr : GetTUI(31);
    if (!ui || ui->IsCaretInHidden()) return 0;
    ui->RecalcLayout();
    if (!ui->UpdateCaretPos()) return 0;
    esPageList* list = GetPageList();
    RECT docCaret;
    if (scroll && m_pWnd && list && m_volume.IsValid() && ui->GetCaretRect(&docCaret))
    {
        // The caret's page comes first: the caret is shown on the page it stands on.
        const int g = ui->GetPageByCaret();
        if (g >= 0)
        {
            if (m_pDocument->IsSinglePageMode())
            {
                if (g != list->GetActiveGPage()) SetActivePage(list->GPageToPPage(g), 1);
            }
            else if (IsEntirePageMode())
            {
                const int v = m_volume.GPageToVPage(g);
                if (v >= 0 && v != m_volume.GetActiveVPage()) SetActiveVPage(v, 1);
            }
        }
        POINT points[4] = {{docCaret.left, docCaret.top}, {docCaret.right, docCaret.top},
                           {docCaret.right, docCaret.bottom}, {docCaret.left, docCaret.bottom}};
        DocPointsToClient(points, 4, -1);
        const RECT caret = GetRectByPoints(points, 4);
        RECT view;
        GetViewClientRect(&view);
        const bool inside = caret.left >= view.left && caret.right <= view.right && caret.top >= view.top && caret.bottom <= view.bottom;
        // A caret that left the view comes back 22 pixels inside its edge.
        if (!inside)
        {
            RECT keep = view;
            Grow(keep, -kCaretMargin, -kCaretMargin);
            int dx = 0, dy = 0;
            const LONG caretH = caret.bottom - caret.top, keepH = keep.bottom - keep.top;
            if (caretH < keepH)
            {
                if (caret.top < keep.top)
                    dy = toOppositeEdge ? caret.bottom - keep.bottom : caret.top - keep.top;
                else if (caret.bottom > keep.bottom)
                    dy = toOppositeEdge ? caret.top - keep.top : caret.bottom - keep.bottom;
            }
            else
            {
                const LONG e = std::max<LONG>(view.top, (view.bottom - view.top + caret.top - caret.bottom) / 2);
                dy = caret.top - e;
            }
            if (caret.right - caret.left >= keep.right - keep.left)
            {
                const LONG e = std::max<LONG>(view.left, (view.right - view.left + caret.left - caret.right) / 2);
                dx = caret.left - e;
            }
            else if (caret.left < keep.left)
                dx = caret.left - keep.left;
            else if (caret.right > keep.right)
                dx = caret.right - keep.right;
            if (dx || dy)
            {
                if (epDocView* docView = GetView())
                    docView->ScrollByPixels(dx, dy);
                else
                    ScrollBy(&dx, &dy, 0);
            }
        }
    }
    ShowCaret(0);
    return 1;
}
