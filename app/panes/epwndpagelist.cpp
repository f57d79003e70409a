// The page list pane base: following the active view, layout and paint, mouse handling, and the
// "PagePainter" worker's passes.
#include "app/panes/epwndpagelist.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/slideshow/epplayview.h"
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/core/espagerender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/scene/elfpage.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The reader guard's consumer codes of the pane: the worker's pass and leaving a document.
constexpr int kWorkerConsumer = 6;
constexpr int kLeaveConsumer = 7;
// How long a closing document waits for the worker's pass on it, in real time: a render is one
// page, far below this; past it the document is let go regardless.
constexpr auto kPassWaitLimit = std::chrono::seconds(5);

// Waits until done() holds or the limit passes; whether it holds.
template <class F> bool WaitReal(F done)
{
    const auto until = std::chrono::steady_clock::now() + kPassWaitLimit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace

const epPageListMetrics& epGetPageListMetrics()
{
    static const epPageListMetrics metrics = [] {
        epPageListMetrics m{};
        m.kLeftMargin = zPixel(15);
        m.kMaxThumbHeight = zPixel(200);
        m.kMinThumbWidth = zPixel(60);
        m.kRightMargin = m.kLeftMargin;
        m.kThumbGap = zPixel(12);
        m.kThumbPad = zPixel(10);
        return m;
    }();
    return metrics;
}

esPageList* epWndPageList::GetPageList() const
{
    return m_pDoc ? m_pDoc->get_ppl() : nullptr;
}

epThumbFit epFitThumbnail(int layoutWidth, int pw, int ph)
{
    const epPageListMetrics& m = epGetPageListMetrics();
    pw = std::max(pw, 1);
    ph = std::max(ph, 1);
    const int usable = std::max<int>(layoutWidth - m.kLeftMargin - m.kRightMargin - 2 * m.kThumbPad, m.kMinThumbWidth);
    double s = std::min((double)usable / pw, (double)usable / ph);
    if (s * ph > m.kMaxThumbHeight) s = (double)m.kMaxThumbHeight / ph;
    epThumbFit fit;
    fit.scale = (int)zFtoL(s * 10000.0);
    fit.w = (int)((long long)pw * fit.scale / 10000);
    // The scale's rounding may add a pixel past the cap: the picture is cut there.
    fit.h = std::min<int>((int)((long long)ph * fit.scale / 10000), m.kMaxThumbHeight);
    return fit;
}

std::atomic<epWndPageList*> epWndPageList::s_lastAsking{nullptr};

IMPLEMENT_DYNAMIC(epWndPageList, xScrollWnd)

BEGIN_MESSAGE_MAP(epWndPageList, xScrollWnd)
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(epWndPageList::WM_THUMBNAIL_READY, OnThumbnailReady)
END_MESSAGE_MAP()

epWndPageList::epWndPageList() : xScrollWnd(WS_VSCROLL) {}

epWndPageList::~epWndPageList()
{
    // The painter stops asking this pane first; a pass already in it leaves at its next check,
    // and the pane waits for that.
    m_bClosing = 1;
    epWndPageList* self = this;
    s_lastAsking.compare_exchange_strong(self, nullptr);
    if (m_pPainter)
    {
        m_pPainter->ResetThreadParameter(nullptr);
        m_pPainter->WakeUp();
    }
    WaitReal([this] { return m_nInWorker.load() == 0; });
    AttachDocument(nullptr);
}

// ------------------------------------------------------------------------------------ document

BOOL epWndPageList::AttachDocument(esBaseDoc* doc)
{
    esBaseDoc* old;
    {
        zSectionLocker hold(&m_passLock);
        if (doc == m_pDoc) return 0;
        old = m_pDoc;
        if (doc) doc->AddRef();
        m_pDoc = doc;
    }
    if (old) old->Release();
    return 1;
}

void epWndPageList::OnDocumentClosed(esBaseDoc* doc)
{
    if (!doc) return;
    // Let the worker finish the page it renders from this document, attached or not (the pane
    // may have moved on while the pass runs); it takes no new pass on it once the pane has let go.
    WaitReal([this, doc] {
        zSectionLocker hold(&m_passLock);
        return m_pPassDoc != doc;
    });
    if (doc != m_pDoc) return;
    AttachDocument(nullptr);
    m_cache.Reset();
    m_wPending |= PENDING_RELAYOUT;
    if (m_hWnd) Invalidate(TRUE);
}

void epWndPageList::Update(WORD flags)
{
    m_wPending |= flags;
    TrackActiveView();
    if (m_wPending == 0) return;
    if ((m_wPending & PENDING_RELAYOUT) && !Relayout()) return;
    ScrollToActive();
    m_wPending = 0;
    if (m_hWnd) Invalidate(TRUE);
}

epWndPageList::ActiveViewState epWndPageList::ReadActiveView()
{
    ActiveViewState state;
    CView* view = GetActiveView();
    if (auto* docView = dynamic_cast<epPageView*>(view))
    {
        esDocument* doc = docView->GetPageViewDocument();
        state.doc = doc;
        if (doc && doc->get_ppl()) state.activePage = doc->get_ppl()->GetActivePPage();
    }
    else if (auto* play = dynamic_cast<epPlayView*>(view))
    {
        state.stageMode = 1;
        if (elfPage* page = play->GetActivePage())
            if (esPageList* list = page->GetPPL())
                if (auto* doc = dynamic_cast<esDocument*>(list->GetDocument()))
                {
                    state.doc = doc;
                    state.activePage = page->GetPPage();
                }
    }
    return state;
}

void epWndPageList::TrackActiveView()
{
    const ActiveViewState now = ReadActiveView();
    WORD pending = 0;
    if (now.doc != m_pDoc)
    {
        // A writer busy on the document being left keeps it attached for this idle cycle.
        esConsumpt guard(m_pDoc, kLeaveConsumer);
        if (guard.IsLocked())
        {
            AttachDocument(now.doc);
            if (now.doc)
            {
                m_nPageMode = now.doc->get_ppl() ? now.doc->get_ppl()->GetPageMode() : 0;
                m_nStatusId = now.doc->GetStatusID();
            }
            else
            {
                m_nPageMode = 0;
                m_nStatusId = -1;
            }
            pending |= PENDING_RELAYOUT;
        }
        m_nActivePage = now.activePage;
    }
    else if (m_pDoc)
    {
        if (m_pDoc->GetStatusID() != m_nStatusId)
        {
            pending |= CheckChanges();
            m_nStatusId = m_pDoc->GetStatusID();
        }
        if (now.activePage != m_nActivePage)
        {
            m_nActivePage = now.activePage;
            if (m_bRelayoutOnPageChange == 0) pending |= PENDING_REPAINT;
            else pending |= (WORD)(CheckChanges() | PENDING_RELAYOUT);
        }
    }
    if (m_pDoc)
    {
        const int mode = m_pDoc->get_ppl() ? m_pDoc->get_ppl()->GetPageMode() : 0;
        if (mode != m_nPageMode)
        {
            m_nPageMode = mode;
            pending |= PENDING_REPAINT;
        }
        if (now.stageMode != m_bStageMode)
        {
            m_bStageMode = now.stageMode;
            pending |= PENDING_REPAINT;
        }
        if (m_nHot >= 0 && !xPopupMenu::GetActiveMenu() && m_hWnd)
        {
            if (!xMouseTracker::IsCursorInClient(m_hWnd))
            {
                m_nHot = -1;
                pending |= PENDING_REPAINT;
            }
        }
    }
    m_wPending |= pending;
}

BOOL epWndPageList::Relayout()
{
    const BOOL done = LayoutAll();
    if (done && (!m_pDoc || m_nCurrent >= m_nCount)) m_nCurrent = -1;
    return done;
}

BOOL epWndPageList::LayoutAll()
{
    ClearItems();
    if (!m_pDoc)
    {
        m_nCount = 0;
        m_szTotal = zSize(0, 0);
        for (int vertical = 0; vertical <= 1; ++vertical)
            if (CScrollBar* bar = GetScrollBarCtrl(vertical))
            {
                bar->SetScrollPos(0, TRUE);
                if (bar->IsWindowVisible()) bar->ShowWindow(SW_HIDE);
            }
        return 1;
    }
    LayoutItems(m_pDoc);
    if (m_hWnd)
    {
        RECT client{};
        GetClientRegion(&client, FALSE);
        SetScrollSizes(m_szTotal, SIZE{client.right - client.left, client.bottom - client.top}, SIZE{20, 20});
    }
    ScrollToActive();
    StartPainterForPaint();
    return 1;
}

BOOL epWndPageList::ScrollToActive()
{
    const int old = m_nCurrent;
    if (!m_pDoc)
        m_nCurrent = -1;
    else
    {
        m_nCurrent = GetActiveIndex();
        RECT r;
        if (GetItemRect(m_nCurrent, &r) && m_hWnd) ScrollByRect(&r);
    }
    return m_nCurrent != old ? 1 : 0;
}

CWnd* epWndPageList::GetMDIFrame()
{
    for (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr; frame; frame = frame->GetParentFrame())
        if (dynamic_cast<xMDIFrameWnd*>(frame)) return frame;
    return nullptr;
}

CView* epWndPageList::GetActiveView()
{
    auto* frame = dynamic_cast<xMDIFrameWnd*>(GetMDIFrame());
    if (!frame) return nullptr;
    CMDIChildWnd* child = frame->MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

void epWndPageList::FitActiveView()
{
    auto* view = dynamic_cast<epPageView*>(GetActiveView());
    if (!view) return;
    if (esPageList* list = m_pDoc ? m_pDoc->get_ppl() : nullptr) list->ResetPageRotation();
    view->ZoomToFitFromPane();
}

// ------------------------------------------------------------------------------------ painting

namespace
{
// Whether dc draws into a colour bitmap of its own (an off-screen target already): a second
// buffer would only add a full copy of the area.
bool IsOffScreenTarget(CDC* dc)
{
    const HDC h = dc->GetSafeHdc();
    if (!h || ::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != OBJ_MEMDC) return false;
    const HGDIOBJ selected = ::GetCurrentObject(h, OBJ_BITMAP);
    BITMAP info{};
    return selected && ::GetObjectW(selected, sizeof info, &info) == (int)sizeof info && info.bmBitsPixel == 32 &&
           info.bmWidth > 1 && info.bmHeight > 1;
}
} // namespace

void epWndPageList::OnDraw(CDC* dc, zRect paint)
{
    if (m_wPending != 0 || paint.IsRectEmpty()) return;
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    if (IsOffScreenTarget(dc))
    {
        // Drawn in place, the area's corner moved to the origin as the buffer's would be.
        ::IntersectClipRect(dc->GetSafeHdc(), paint.left, paint.top, paint.right, paint.bottom);
        ::OffsetViewportOrgEx(dc->GetSafeHdc(), paint.left, paint.top, nullptr);
        RECT whole{0, 0, paint.Width(), paint.Height()};
        dc->FillSolidRect(&whole, xVisualManager::GetInstance()->GetColor(0));
        RECT r = paint;
        DrawItems(dc, &r);
        m_bPaintExpected = 0;
        WakePainter();
        dc->RestoreDC(saved);
        return;
    }
    {
        xMemDC mem(dc, &paint);
        if (mem.GetSafeHdc())
        {
            mem.FillBack(xVisualManager::GetInstance()->GetColor(0));
            const int inner = mem.SaveDC();
            RECT r = paint;
            DrawItems(&mem, &r);
            mem.RestoreDC(inner);
            m_bPaintExpected = 0;
            WakePainter();
            mem.EndPaint(SRCCOPY);
        }
    }
    dc->RestoreDC(saved);
}

void epWndPageList::StartPainterForPaint()
{
    // Started now, so that the thread exists by the time the paint queues its first cell and
    // takes it while the rest of the paint draws; it waits for that paint (PaintQueuedPages).
    if (!m_pPainter || m_bClosing.load() || m_cache.GetCount() <= 0) return;
    m_bPaintExpected = 1;
    s_lastAsking = this;
    m_pPainter->ResetThreadParameter(static_cast<epPagePainterPane*>(this));
    m_pPainter->Run();
}

void epWndPageList::WakePainter()
{
    if (m_cache.HasQueuedCells() && m_pPainter)
    {
        s_lastAsking = this;
        // The painter's parameter is the painter interface, not the window.
        m_pPainter->ResetThreadParameter(static_cast<epPagePainterPane*>(this));
        m_pPainter->Run();
    }
}

LRESULT epWndPageList::OnThumbnailReady(WPARAM, LPARAM)
{
    Invalidate(TRUE);
    return 0;
}

// ------------------------------------------------------------------------------------ messages

void epWndPageList::OnSize(UINT type, int cx, int cy)
{
    xScrollWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0)
    {
        Relayout();
        m_wPending = 0;
    }
}

void epWndPageList::OnRButtonUp(UINT flags, CPoint p)
{
    xScrollWnd::OnRButtonUp(flags, p);
    // The window layer's default handling does not turn the release into the menu request.
    CPoint screen = p;
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(screen.x, screen.y));
}

bool epWndPageList::ClientToLayout(POINT client, POINT& p)
{
    if (m_hWnd)
    {
        RECT region;
        GetClientRegion(&region, TRUE);
        if (!epRectHolds(region, client)) return false;
    }
    const CPoint scroll = ScrollPos();
    p = POINT{client.x + scroll.x, client.y + scroll.y};
    return true;
}

WORD epWndPageList::MarkStaleCells(const std::function<CellCheck(epPgMap*)>& check)
{
    WORD flags = 0;
    m_cache.ForEachDoneCell(
        [&](epPgMap* cell, int current)
        {
            const CellCheck found = check(cell);
            if (found == kCellsRelayout)
            {
                flags |= PENDING_RELAYOUT;
                return;
            }
            if (found != kCellStale) return;
            cell->SetState(epPgMap::STATE_STALE);
            if (current) flags |= PENDING_REPAINT;
        });
    return flags;
}

CPoint epWndPageList::ScrollPos()
{
    return m_hWnd ? GetDeviceScrollPos() : CPoint(0, 0);
}

epWndPageList::PaintPlace epWndPageList::PaintPlaceOf(const RECT& paint)
{
    PaintPlace place;
    place.scroll = ScrollPos();
    place.dx = -place.scroll.x - paint.left;
    place.dy = -place.scroll.y - paint.top;
    place.visibleTop = paint.top + place.scroll.y;
    place.visibleBottom = paint.bottom + place.scroll.y;
    return place;
}

void epWndPageList::DrawCellAndFrame(CDC* dc, int index, const RECT& cell, int currentKind, int restingKind)
{
    m_cache.DrawCell(dc, index, cell);
    xVisualManager* vm = xVisualManager::GetInstance();
    RECT frame = cell;
    if (index == m_nCurrent)
        vm->DrawActiveRect(dc, &frame, currentKind);
    else if (index == m_nHot && xMouseTracker::IsActive(m_hWnd))
        vm->DrawActiveRect(dc, &frame, 8);
    else if (restingKind)
        vm->DrawActiveRect(dc, &frame, restingKind);
    else
        DrawPlainFrame(dc, cell, vm->GetColor(35));
}

HGDIOBJ epWndPageList::SelectCaptionFont(CDC* dc, CFont& font)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    LOGFONTW lf{};
    vm->GetLogFont(&lf);
    font.CreateFontIndirect(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), font.m_hObject);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(vm->GetColor(11));
    return oldFont;
}

void epWndPageList::DrawPlainFrame(CDC* dc, const RECT& cell, COLORREF frame)
{
    if (frame == 0) return;
    RECT outer{cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1};
    CBrush brush(frame & 0xFFFFFF);
    ::FrameRect(dc->GetSafeHdc(), &outer, (HBRUSH)brush.m_hObject);
}

BOOL epWndPageList::RenderThumbnail(epPgMap* cell, int index, const RECT& rect, int scale, esStyleSheet* sheet,
                                    DWORD modeFlags, const ThumbnailDraw& draw)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return 0;
    Gdiplus::Bitmap* picture = m_canvas.Begin(m_cache, cell, index, w, h);
    if (!picture) return 0;
    {
        // Document units to thumbnail pixels at the item's scale.
        const float f = (float)scale / 10000.0f;
        eg_graphics::egGraphics graphics(picture, 1, 1);
        esPageRender render(&graphics, sheet, f, f);
        render.SetModeFlags(render.GetModeFlags() | modeFlags);
        graphics.BeginDraw();
        graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
        draw(render, graphics);
        graphics.EndDraw();
    }
    return m_canvas.Store(m_cache, cell, index);
}

void epWndPageList::DrawPaperPage(esPageRender& render, eg_graphics::egGraphics& graphics, esPageList* list,
                                  const tag_EPPAPER* paper, int paperIndex, esColorScheme* scheme)
{
    const UINT state = graphics.Save();
    graphics.TranslateTransform((float)-paper->rcPaper.left, (float)-paper->rcPaper.top);
    esPageDrawInfo info(paperIndex, scheme);
    list->OnDrawPage(&render, &info);
    graphics.Restore(state);
}

xPopupMenuPanel* epWndPageList::MenuOfCommands(const std::vector<UINT>& ids)
{
    auto* panel = new xPopupMenuPanel(this, TRUE);
    panel->AddCommands(ids);
    return panel;
}

void epWndPageList::OnContextMenu(CWnd*, CPoint p)
{
    // No menu (none offered, or none could open) leaves no item hot.
    if (!xPopupMenu::OpenAt(this, CreateContextPanel(), zPoint(p.x, p.y))) m_nHot = -1;
}

void epWndPageList::OnLButtonDown(UINT flags, CPoint p)
{
    if (m_nCount > 0)
    {
        const int index = HitTest(p);
        if (index >= 0) OnItemClick(index);
    }
    epDoEvent(-1);
    xScrollWnd::OnLButtonDown(flags, p);
}

void epWndPageList::OnMouseMove(UINT flags, CPoint p)
{
    xMouseTracker::StartTrack(m_hWnd);
    const int hot = HitTest(p);
    if (hot != m_nHot)
    {
        m_nHot = hot;
        Invalidate(TRUE);
    }
    xScrollWnd::OnMouseMove(flags, p);
}

void epWndPageList::OnMouseLeave()
{
    xMouseTracker::EndTrack(m_hWnd);
}

LRESULT epWndPageList::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (IsWindowVisible()) Update(0);
    return 0;
}

// ------------------------------------------------------------------------------------ the worker

DWORD epWndPageList::PainterProc(void* pane)
{
    // The parameter is the pane's painter interface, as the frame's own procedure reads it.
    auto* p = static_cast<epPagePainterPane*>(pane);
    if (!p || !p->HasPagesWaiting()) return 1;
    p->PaintPagesPass();
    return 0;
}

void epWndPageList::WaitOnClock(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms)
    {
        if (m_bClosing.load()) return;
        if (m_pPainter && m_pPainter->IsValid() && !m_pPainter->IsContinue()) return;
        // Short real waits, so that a clock moved by hand is seen at once.
        const DWORD left = ms - (::GetTickCount() - start);
        if (m_pPainter && m_pPainter->IsValid())
            m_pPainter->TakeSleep(std::min<DWORD>(left, 5));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<DWORD>(left, 5)));
    }
}

void epWndPageList::PaintQueuedPages()
{
    ++m_nInWorker;
    using Clock = std::chrono::steady_clock;
    auto idleSince = Clock::now();
    while (!m_bClosing.load())
    {
        if (m_pPainter && m_pPainter->IsValid() && !m_pPainter->IsContinue()) break;
        if (!m_cache.HasQueuedCells())
        {
            const auto idle = Clock::now() - idleSince;
            if (m_bPaintExpected.load())
            {
                // Started at the layout: the paint that queues the cells is on its way, and its
                // cells are taken as they come. A paint that never comes ends the wait.
                if (idle < kPaintWaitLimit)
                {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    continue;
                }
                m_bPaintExpected = 0;
            }
            // The thread stays a while for the next paint: its glyph and font caches are the
            // thread's own, and a new thread would build them again for every burst of pictures.
            zThread* painter = m_pPainter; // read once: a benchmark takes it away meanwhile
            if (!painter || !painter->IsValid() || idle >= kLingerTime) break;
            if (painter->TakeSleep(20))
            {
                // A wake for another pane's cells: the loop gives way to it. One for this pane's
                // (a layout, a paint) starts the waits again.
                if (s_lastAsking.load() != this) break;
                idleSince = Clock::now();
            }
            continue;
        }
        m_bBusy = 1;
        const PassResult r = PaintPass();
        if (r == PASS_WAIT) WaitOnClock(kRetryTime);
        m_bBusy = 0;
        idleSince = Clock::now();
        if (r == PASS_STOP) break;
    }
    --m_nInWorker;
}

epWndPageList::PassResult epWndPageList::PaintPass()
{
    esBaseDoc* doc;
    {
        zSectionLocker hold(&m_passLock);
        doc = m_bClosing.load() ? nullptr : m_pDoc;
        if (!doc) return PASS_STOP;
        doc->AddRef();
        m_pPassDoc = doc;
    }
    PassResult result = PASS_WAIT;
    const DWORD stamp = esBaseDoc::GetClock();
    // A stamp of 0: a layout is running, nothing is painted.
    if (stamp != 0)
    {
        const DWORD now = ::GetTickCount();
        if (now < stamp)
            esBaseDoc::Clock();
        else if (now - stamp > kQuietTime)
        {
            esConsumpt guard(doc, kWorkerConsumer);
            if (guard.IsLocked())
            {
                epPgMap* cell;
                int before = 0;
                {
                    // Taken and held in one step, so that a grid cleared meanwhile keeps it.
                    zSectionLocker hold(&m_cache.m_lock);
                    cell = m_cache.NextQueuedCell();
                    if (cell)
                    {
                        before = cell->GetState();
                        cell->SetState(epPgMap::STATE_RENDERING);
                        m_cache.HoldForRendering(cell);
                    }
                }
                if (cell)
                {
                    RenderCell(cell);
                    zSectionLocker hold(&m_cache.m_lock);
                    if (m_cache.EndRendering(cell))
                        result = PASS_WAIT; // the grid went meanwhile
                    else if (cell->GetState() == epPgMap::STATE_DONE)
                        result = PASS_RENDERED;
                    else
                        cell->SetState(before);
                }
            }
        }
    }
    {
        // Released before the pass is seen as over: a closing document waits for that, so this
        // reference is never the last one and the document is never deleted on the worker.
        zSectionLocker hold(&m_passLock);
        doc->Release();
        m_pPassDoc = nullptr;
    }
    if (result == PASS_RENDERED && m_hWnd) ::PostMessageW(m_hWnd, WM_THUMBNAIL_READY, 0, 0);
    return result;
}
