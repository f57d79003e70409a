#pragma once
// The common base of the thumbnail panes beside the editing views (page, master and colour
// page lists): a vertically scrolling window that follows the document of the active MDI view,
// draws its subclass's items double-buffered from a PageThumbnailCache, and hands the missing
// pictures to the frame's "PagePainter" worker.
//
// Work asked for while the pane cannot do it (a relayout, a repaint) collects in m_wPending and
// is carried out from the frame's idle update; nothing is drawn while work is pending.
//
// Threads: everything runs on the user-interface thread except PaintQueuedPages and the
// subclass's RenderCell, which run on the worker. The worker reads the attached document
// through a reference it takes for one pass (under m_passLock, which also guards every change of
// m_pDoc), so a document that closes meanwhile is never freed under it: OnDocumentClosed waits
// for that pass to end before it lets go. A subclass's RenderCell reads its item table only under
// the cache lock and must tolerate an index that no longer names the item it expected.
#include <afxwin.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>
#include "app/panes/pagethumbnailcache.h"
#include "app/panes/eppageview.h"
#include "base/zgeometry.h"
#include "base/zlock.h"
#include "base/zthread.h"
#include "ui/controls/xscrollwnd.h"

class esBaseDoc;
class esColorScheme;
class esPageList;
class esPageRender;
class esStyleSheet;
class xPopupMenuPanel;
class CView;
struct tag_EPPAPER;
namespace eg_graphics
{
class egGraphics;
}

// Layout metrics shared by the page lists, 96-dpi pixels scaled once.
struct epPageListMetrics
{
    int kLeftMargin;
    int kMaxThumbHeight;
    int kMinThumbWidth;
    int kRightMargin;
    int kThumbGap;
    int kThumbPad;
};
const epPageListMetrics& epGetPageListMetrics();

// A page of pw x ph document units fitted to a pane layoutWidth wide: the usable width (the
// margins and pads taken off, at least kMinThumbWidth) on either side, the height at most
// kMaxThumbHeight; scale in ten-thousandths and the thumbnail's size in pixels.
struct epThumbFit
{
    int scale;
    int w;
    int h;
};
epThumbFit epFitThumbnail(int layoutWidth, int pw, int ph);

class epWndPageList : public xScrollWnd, public epPagePainterPane
{
    DECLARE_DYNAMIC(epWndPageList)
public:
    // Pending work.
    static constexpr WORD PENDING_RELAYOUT = 1;
    static constexpr WORD PENDING_REPAINT = 2;
    // Posted by the worker when a picture is stored: the pane invalidates itself.
    static constexpr UINT WM_THUMBNAIL_READY = WM_USER + 0x1D1;
    // What one worker pass came to.
    enum PassResult
    {
        PASS_RENDERED = 0, // a picture was stored: the next pass follows at once
        PASS_WAIT = 1,     // nothing this time: the worker waits 100 ms
        PASS_STOP = 2,     // no document: the loop ends
    };
    static constexpr DWORD kQuietTime = 500;
    static constexpr DWORD kRetryTime = 100;

    epWndPageList();
    // Releases the document; a worker still in a pass of this pane is waited for first.
    ~epWndPageList() override;

    // ------------------------------------------------ the subclass's operations
    virtual int GetActiveIndex() = 0;
    virtual int HitTest(POINT client) = 0;
    virtual void ClearItems() = 0;
    // Draws the items that meet paint (client coordinates) into dc, whose origin is paint's
    // top-left corner.
    virtual int DrawItems(CDC* dc, RECT* paint) = 0;
    virtual void OnItemClick(int index) = 0;
    // Worker thread: renders the cell's item off screen and stores it with StoreCell.
    virtual BOOL RenderCell(epPgMap* cell) = 0;
    // Fills the item table, m_nCount and m_szTotal, and lays out the cache grid.
    virtual int LayoutItems(esBaseDoc* doc) = 0;
    // The item's rectangle in scroll coordinates; 0 for an invalid index.
    virtual BOOL GetItemRect(int index, RECT* rect) = 0;
    // Finds outdated cells: PENDING_RELAYOUT and/or PENDING_REPAINT.
    virtual WORD CheckChanges() = 0;
    virtual xPopupMenuPanel* CreateContextPanel() { return nullptr; }

    // ------------------------------------------------ document and updates
    esBaseDoc* GetDocument() const { return m_pDoc; }
    // The attached document's page list; null without a document.
    esPageList* GetPageList() const;
    // 0 when doc is attached already; else the old one is released, doc held, and 1.
    BOOL AttachDocument(esBaseDoc* doc);
    // The frame's notice for every closing document: the attached one is let go at once (after
    // the worker's pass on it) and the pane blanks.
    void OnDocumentClosed(esBaseDoc* doc);
    void Update(WORD flags);
    void TrackActiveView();
    BOOL Relayout();
    BOOL LayoutAll();
    BOOL ScrollToActive();
    CView* GetActiveView();
    CWnd* GetMDIFrame();
    void FitActiveView();
    WORD GetPending() const { return m_wPending; }

    // ------------------------------------------------ the worker
    void SetPainter(zThread* painter) { m_pPainter = painter; }
    zThread* GetPainter() const { return m_pPainter; }
    // Passes while pictures are queued (see PaintPass); then waits up to kLingerTime for more.
    void PaintQueuedPages();
    // One pass: waits out a quiet time of kQuietTime after the last edit, takes the reader guard,
    // renders one queued cell.
    PassResult PaintPass();
    // A painter procedure like the frame's: the parameter is an epPagePainterPane*; 1 (the
    // thread ends) without a pane or queued cells.
    static DWORD PainterProc(void* pane);
    // Also while a paint is expected after a layout: the worker started then waits for it.
    BOOL HasPagesWaiting() override { return m_cache.HasQueuedCells() || m_bPaintExpected.load(); }
    void PaintPagesPass() override { PaintQueuedPages(); }

    // xScrollWnd's paint of the client area given.
    void OnDraw(CDC* dc, zRect paint) override;
    // Hands the queued cells to the painter thread.
    void WakePainter();
    // After a layout with a grid: starts (or wakes) the painter, which takes the cells of the
    // coming paint as that paint queues them.
    void StartPainterForPaint();
    // How long, in real time, a worker started at a layout waits for the paint.
    static constexpr auto kPaintWaitLimit = std::chrono::milliseconds(250);
    // How long, in real time, the worker stays for more cells once the queue is empty.
    static constexpr auto kLingerTime = std::chrono::seconds(2);
    // Set by a layout that started the painter, cleared by the paint that follows.
    std::atomic<int> m_bPaintExpected{0};
    // Whether the worker is in a pass (or its retry wait) rather than idle between them.
    bool IsPainterBusy() const { return m_bBusy.load() != 0; }

    PageThumbnailCache m_cache;
    zThread* m_pPainter = nullptr;
    int m_bRelayoutOnPageChange = -1;
    int m_nPageMode = 0;
    int m_nCount = 0;
    int m_nCurrent = -1;
    int m_nHot = -1;
    int m_nActivePage = -1;
    int m_bDragging = 0;
    int m_bStageMode = 0;
    int m_nStatusId = -1;
    zSize m_szTotal{0, 0};
    WORD m_wPending = 0;

protected:
    // What the active view shows: its document (null for none), active paper and whether it is
    // the slideshow view.
    struct ActiveViewState
    {
        esBaseDoc* doc = nullptr;
        int activePage = -1;
        int stageMode = 0;
    };
    // Reads the active MDI view (GetActiveView); a test pane answers without a frame.
    virtual ActiveViewState ReadActiveView();
    // Waits on the program clock (tests move it) until ms have passed, the thread is asked to
    // stop or the pane goes.
    void WaitOnClock(DWORD ms);
    // Worker, inside RenderCell: the document of the current pass, on which the pass holds a
    // reference (the attached one may have changed meanwhile).
    esBaseDoc* GetPassDocument() const { return m_pPassDoc; }

    // Worker, inside RenderCell: the picture a cell is rendered into and stored from.
    PageThumbnailCanvas m_canvas;
    using ThumbnailDraw = std::function<void(esPageRender& render, eg_graphics::egGraphics& graphics)>;
    // Worker, inside RenderCell: the cell's picture, rect's size at scale (ten-thousandths), cleared
    // white and painted by draw with the sheet's render (modeFlags added to its flags); whether it
    // was stored. Nothing for an empty rectangle.
    BOOL RenderThumbnail(epPgMap* cell, int index, const RECT& rect, int scale, esStyleSheet* sheet, DWORD modeFlags,
                         const ThumbnailDraw& draw);
    // Inside a ThumbnailDraw: the paper's page drawn from its top-left corner in scheme.
    static void DrawPaperPage(esPageRender& render, eg_graphics::egGraphics& graphics, esPageList* list,
                              const tag_EPPAPER* paper, int paperIndex, esColorScheme* scheme);

    // The client point in the layout's coordinates (the scroll added); false outside the client
    // region.
    bool ClientToLayout(POINT client, POINT& p);
    // The frame of a cell neither current nor hot: just outside the picture, so that the
    // thumbnail's own edge stays visible; none when the colour is 0.
    static void DrawPlainFrame(CDC* dc, const RECT& cell, COLORREF frame);
    // What a check of a done cell finds: the cell still good, its picture stale, or the layout
    // itself out of date.
    enum CellCheck
    {
        kCellKept,
        kCellStale,
        kCellsRelayout
    };
    // Each done cell checked: a stale one is marked to be drawn again (a repaint pending where the
    // latest paint showed it); the pending flags found.
    WORD MarkStaleCells(const std::function<CellCheck(epPgMap*)>& check);
    // The scroll position; none before the window exists.
    CPoint ScrollPos();
    // Where a paint of the cells stands: the shift from layout to the paint's memory context (whose
    // origin is the paint's top-left corner) and the layout rows it shows.
    struct PaintPlace
    {
        CPoint scroll;
        LONG dx = 0, dy = 0, visibleTop = 0, visibleBottom = 0;
        RECT Cell(const RECT& layout) const
        {
            return RECT{layout.left + dx, layout.top + dy, layout.right + dx, layout.bottom + dy};
        }
    };
    PaintPlace PaintPlaceOf(const RECT& paint);
    // A cell's thumbnail and its frame: the current cell's of currentKind, the hot one's while the
    // mouse is on the pane, another's of restingKind where that is not 0, else the plain frame.
    void DrawCellAndFrame(CDC* dc, int index, const RECT& cell, int currentKind, int restingKind = 0);
    // The visual manager's font selected into dc for captions, transparent text in their colour;
    // `font` holds it while drawing, the returned object goes back into dc afterwards.
    static HGDIOBJ SelectCaptionFont(CDC* dc, CFont& font);
    // A context menu of the commands in order, 0 for a separator.
    xPopupMenuPanel* MenuOfCommands(const std::vector<UINT>& ids);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint p);
    afx_msg void OnRButtonUp(UINT flags, CPoint p);
    afx_msg void OnLButtonDown(UINT flags, CPoint p);
    afx_msg void OnMouseMove(UINT flags, CPoint p);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg LRESULT OnThumbnailReady(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    esBaseDoc* m_pDoc = nullptr;

private:
    // Guards m_pDoc and m_pPassDoc between the user-interface thread and the worker.
    zSection m_passLock;
    // The document the worker holds a reference on for its current pass, or null.
    esBaseDoc* m_pPassDoc = nullptr;
    std::atomic<int> m_bClosing{0};
    std::atomic<int> m_nInWorker{0};
    std::atomic<int> m_bBusy{0};
    // The pane that last handed its cells to a painter: a worker staying for another pane gives
    // way when woken for it.
    static std::atomic<epWndPageList*> s_lastAsking;
};

// The record table a pane lays out and its painter's worker reads: taken and dropped under the
// cache's lock, so the worker holds a whole table or none.
template <class Record>
std::shared_ptr<const std::vector<Record>> epLockedRecords(const PageThumbnailCache& cache,
                                                           const std::shared_ptr<const std::vector<Record>>& table)
{
    zSectionLocker hold(&const_cast<PageThumbnailCache&>(cache).m_lock);
    return table;
}

template <class Record> void epDropRecords(PageThumbnailCache& cache, std::shared_ptr<const std::vector<Record>>& table)
{
    zSectionLocker hold(&cache.m_lock);
    table.reset();
}

// The table's record at index; null outside it or without a table.
template <class Record> const Record* epRecordAt(const std::shared_ptr<const std::vector<Record>>& table, int index)
{
    if (!table || index < 0 || index >= (int)table->size()) return nullptr;
    return &(*table)[(size_t)index];
}

// Worker: the table and the cell's index as one pass sees them, both read under the cache's
// lock; the record there, or null. `held` keeps the table while the pass uses it (a relayout
// meanwhile swaps in a new one).
template <class Record>
const Record* epPassRecord(PageThumbnailCache& cache, const std::shared_ptr<const std::vector<Record>>& table,
                           const epPgMap* cell, std::shared_ptr<const std::vector<Record>>& held, int& index)
{
    {
        zSectionLocker hold(&cache.m_lock);
        held = table;
        index = cell->index;
    }
    return epRecordAt(held, index);
}

inline bool epRectHolds(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The record whose rectangle holds the point (layout coordinates); the rows stand top to
// bottom, so the first row below the point ends the search. -1 for none.
template <class Record> int epRecordHolding(const std::vector<Record>& table, POINT p)
{
    for (size_t i = 0; i < table.size(); i++)
    {
        const RECT& r = table[i].rect;
        if (p.y < r.top) return -1;
        if (r.top < p.y && p.y < r.bottom) return epRectHolds(r, p) ? (int)i : -1;
    }
    return -1;
}
