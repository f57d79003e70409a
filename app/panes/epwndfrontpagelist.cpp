// The front page list pane: layout, drawing and rendering of the papers, selection, commands
// and keys, page drag and drop, and finding a page by name.
#include "app/panes/epwndfrontpagelist.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/dialogs/page/epdlgfindsection.h"
#include "app/panes/eppagebars.h"
#include "app/exam/epdlginputtext.h"
#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epplayview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/edit/esfinder.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// Whether the left button is still down (the system's state, whatever the queue holds).
bool LeftButtonHeld()
{
    // The top bit of the result is the present state of the button; the low bit has another
    // meaning, so the mask keeps it out.
    return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

// The page list's up-flag of a current pane layout, and a page's flag of a current picture.
constexpr DWORD kUpPaneLayout = 0x100;
constexpr BYTE kUpThumbnail = 16;
// Page modes from which the pane's edits first return to the pages.
constexpr int kModeSpecialAbove = 3;
// How close to an edge the cursor of a drag scrolls the pane.
constexpr int kAutoScrollBand = 50;
// How long a press is held before it is taken for a drag, per step.
constexpr DWORD kDragHoldMs = 200;

// Left and top edges belong to the rectangle, right and bottom edges do not: for a box from 10 to
// 20, x = 10 is inside and x = 20 is outside.
bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The one line on screen.
int g_dropLine = 0;

UINT RegisterDragFormat()
{
    // Registered on the first call and kept in the static. The system gives the same number for
    // the same name across processes, so the format alone does not tell which pane a drag came
    // from; OnDragEvent checks m_bDragging for that.
    static const UINT format = ::RegisterClipboardFormatW(u"Drag Page Format");
    return format;
}

// The text folded by the finder's options, as the search compares it.
zwstr Folded(const WCHAR* text, WORD flags)
{
    // A null text becomes an empty one, so callers may pass a missing name.
    zwstr s(text ? text : u"");
    esFinder::MakeSearchString(s, flags);
    return s;
}
} // namespace

IMPLEMENT_DYNCREATE(epWndFrontPageList, epWndPageList)

BEGIN_MESSAGE_MAP(epWndFrontPageList, epWndPageList)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SHOWWINDOW()
ON_MESSAGE(EP_WM_DRAGENTER, OnDragEnterMsg)
ON_MESSAGE(EP_WM_DRAGOVER, OnDragOverMsg)
ON_MESSAGE(EP_WM_DROPEX, OnDropExMsg)
ON_MESSAGE(EP_WM_DRAGLEAVE, OnDragLeaveMsg)
END_MESSAGE_MAP()

epWndFrontPageList::epWndFrontPageList()
{
    // A new active page only repaints.
    m_bRelayoutOnPageChange = 0;
    RegisterDragFormat();
}

epWndFrontPageList::~epWndFrontPageList()
{
    // The find dialog was created with this pane as its owner, so it is closed while the pane's
    // members are still there.
    CloseFindDialog();
    m_dropTarget.Revoke();
    ClearItems();
}

UINT epWndFrontPageList::GetDragFormat()
{
    return RegisterDragFormat();
}

esDocument* epWndFrontPageList::GetEditDocument() const
{
    // Null both without a document and for a document that is not an esDocument, so the editing
    // paths test the result before they use it.
    return dynamic_cast<esDocument*>(m_pDoc);
}

zRect epWndFrontPageList::LayoutRect()
{
    // Without a window the rectangle comes from m_rcNoWindow, so layout, drop positions and hit
    // tests also work for a pane that was never created on screen.
    if (m_hWnd) return GetLayoutRect();
    return zRect(m_rcNoWindow.left, m_rcNoWindow.top, m_rcNoWindow.right, m_rcNoWindow.bottom);
}

// ------------------------------------------------------------------------------------ layout

void epWndFrontPageList::ClearItems()
{
    // RenderCell reads m_pItems under the same lock, so the vectors may not be emptied outside it.
    // m_nCount stays as it was, which is why readers of the items also test the vector's own size.
    zSectionLocker hold(&m_cache.m_lock);
    m_pItems.clear();
    m_itemPages.clear();
}

// Places the papers in one column from top to bottom, in content coordinates before scrolling. The
// new tables are built in locals and swapped in together under the cache lock, so a reader holding
// the lock sees items, pages and count of one layout. Returns 0 without a page list, otherwise 1.
int epWndFrontPageList::LayoutItems(esBaseDoc* doc)
{
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!list)
    {
        // The bar's box still follows: empty without a document.
        if (m_pBar) m_pBar->UpdatePageNumber();
        return 0;
    }
    const epPageListMetrics& m = epGetPageListMetrics();
    const zRect layout = LayoutRect();
    const int count = list->GetPaperCount();
    std::vector<Item> items((size_t)count, Item{});
    std::vector<esDocPage*> pages((size_t)count, nullptr);
    // The width left for a picture, with a floor so that a very narrow pane still gives a positive
    // size.
    const int avail =
        std::max<int>(layout.Width() - m.kLeftMargin - m.kRightMargin - 2 * m.kThumbPad, m.kMinThumbWidth);
    const int caption = xVisualControl::GetButtonHeight(1);
    int y = m.kThumbGap;
    int maxW = 0, maxH = 0;
    int scale = 0, w = 0, h = 0, x = 0;
    esDocPage* previous = nullptr;
    int laid = 0;
    for (int i = 0; i < count; ++i)
    {
        const tag_EPPAPER* paper = list->GetPaper(i);
        if (!paper) break;
        Item& item = items[(size_t)i];
        // Size, scale and x are worked out at a page's first paper and carried over to the page's
        // further papers, which therefore line up below it. The test for i == 0 is needed because
        // previous starts as null, which a paper's page pointer could equal.
        if (i == 0 || paper->pPage != previous)
        {
            const int pw = std::max<int>(paper->rcPaper.right - paper->rcPaper.left, 1);
            const int ph = std::max<int>(paper->rcPaper.bottom - paper->rcPaper.top, 1);
            // The paper is fitted into a square of the available width, then limited in height.
            // With 200 available, a height limit of 120 and a paper of 2000 by 1500, s starts at
            // 0.1, the height of 150 is too much, so s becomes 0.08: scale 800, w 160, h 120.
            double s = std::min((double)avail / pw, (double)avail / ph);
            if (ph * s > m.kMaxThumbHeight) s = (double)m.kMaxThumbHeight / ph;
            scale = (int)zFtoL(s * 10000);
            w = (int)((long long)pw * scale / 10000);
            // Widened to 64 bits before multiplying: a paper side of 300000 units times a scale of
            // 10000 is already past the range of an int.
            h = (int)((long long)ph * scale / 10000);
            maxW = std::max(maxW, w);
            maxH = std::max(maxH, h);
            // Room for the page name, taken once per page; DrawItems draws the name in this band
            // directly above the first paper.
            y += caption;
            x = (layout.Width() - w) / 2 + layout.left;
            item.firstOfPage = 1;
        }
        previous = paper->pPage;
        item.scale = scale;
        item.rect = RECT{x, y, x + w, y + h};
        // Moves the paper's own left edge to zero in the picture: with rcPaper.left at 4000 and
        // scale 800 the offset is -320.
        item.offsetX = (int)(-(long long)paper->rcPaper.left * scale / 10000);
        item.offsetY = (int)(-(long long)paper->rcPaper.top * scale / 10000);
        pages[(size_t)i] = paper->pPage;
        y += h + m.kThumbGap;
        // If GetPaper gave null the loop ended early, and laid then cuts both vectors to the
        // papers that were really placed.
        laid = i + 1;
    }
    items.resize((size_t)laid);
    pages.resize((size_t)laid);
    {
        // The cells are laid out under the same lock as the swap. Otherwise the worker could take
        // an index from the new grid and look it up in the old items.
        zSectionLocker hold(&m_cache.m_lock);
        m_pItems = std::move(items);
        m_itemPages = std::move(pages);
        m_nCount = laid;
        m_nCaptionHeight = caption;
        m_szTotal = zSize(2 * m.kThumbPad + maxW - 1, y);
        m_cache.LayoutThumbnailGrid(list, laid, std::max(maxW, 1), std::max(maxH, 1), layout,
                                    [list](epPgMap* cell)
                                    { return list->GetSafePPage(cell->pageId, cell->slice); });
    }
    // Set after the new layout is in place. CheckChanges asks for a relayout for as long as this
    // flag is missing on the list.
    list->SetUpFlags(kUpPaneLayout);
    if (m_pBar) m_pBar->UpdatePageNumber();
    return 1;
}

BOOL epWndFrontPageList::GetItemRect(int index, RECT* rect)
{
    zSectionLocker hold(&m_cache.m_lock);
    // The vector is tested as well as the count, since ClearItems empties the items without
    // resetting m_nCount.
    if (index < 0 || index >= m_nCount || index >= (int)m_pItems.size()) return 0;
    *rect = m_pItems[(size_t)index].rect;
    return 1;
}

// Takes client coordinates and returns the paper's index, or -1 for captions, gaps, margins and
// points outside the client region.
int epWndFrontPageList::HitTest(POINT client)
{
    if (!m_pDoc || m_pItems.empty()) return -1;
    if (m_hWnd)
    {
        RECT region;
        GetClientRegion(&region, FALSE);
        if (!Inside(region, client)) return -1;
    }
    const CPoint scroll = ScrollPos();
    // Items are stored in content coordinates: with the pane scrolled down by 200, a click at y =
    // 30 is looked up at 230.
    const POINT p{client.x + scroll.x, client.y + scroll.y};
    for (size_t i = 0; i < m_pItems.size(); ++i)
    {
        const RECT& r = m_pItems[i].rect;
        // Items are sorted by their top, so the first one that starts below the point ends the
        // search; the point lies in a gap or caption above it.
        if (r.top > p.y) return -1;
        if (r.top < p.y && p.y < r.bottom) return Inside(r, p) ? (int)i : -1;
    }
    return -1;
}

// Compares the last layout and the rendered cells with the page list and returns the pending work.
// Differences in the flag, the count or the order of papers ask for a relayout; MarkStaleCells
// deals with single pictures that are out of date.
WORD epWndFrontPageList::CheckChanges()
{
    esPageList* list = GetPageList();
    if (!list) return 0;
    WORD flags = 0;
    if (!list->GetUpFlags(kUpPaneLayout) || list->GetPaperCount() != m_nCount) flags |= PENDING_RELAYOUT;
    // A reordering keeps the count: the papers' pages tell.
    for (int i = 0; i < m_nCount && !(flags & PENDING_RELAYOUT); ++i)
    {
        const tag_EPPAPER* paper = list->GetPaper(i);
        if (!paper || i >= (int)m_itemPages.size() || paper->pPage != m_itemPages[(size_t)i])
            flags |= PENDING_RELAYOUT;
    }
    esStyleSheet* sheet = m_pDoc->GetStyleSheet();
    flags |= MarkStaleCells(
        [&](epPgMap* cell)
        {
            // A cell may still point at a paper that has gone since the layout; then one new
            // picture is not enough and the whole pane is laid out again.
            const tag_EPPAPER* paper = list->GetPaper(cell->index);
            if (!paper) return kCellsRelayout;
            return cell->IsStale(paper, sheet) || list->IsPageChanged(cell->index, kUpThumbnail) ? kCellStale
                                                                                                  : kCellKept;
        });
    // The changes have now been carried over to the cells, so the pages' flags are set again. Left
    // clear, they would make the next check mark the same cells stale once more.
    list->SetPageUpFlags(-1, kUpThumbnail);
    return flags;
}

// ------------------------------------------------------------------------------------ drawing

int epWndFrontPageList::DrawItems(CDC* dc, RECT* paint)
{
    esPageList* list = GetPageList();
    if (!list) return 0;
    // The items are matched to papers by index, so with a different count nothing is drawn until a
    // relayout has brought both together.
    if (list->GetPaperCount() != m_nCount) return 0;
    // From here on the cache is held for painting; each path below must reach EndPaint, so do not
    // add an early return inside the loop.
    if (!m_cache.BeginPaint(dc)) return 0;
    // Each paint takes the active paper anew, and m_nCurrent is what the commands and keys then
    // act on.
    m_nCurrent = GetActiveIndex();
    const PaintPlace place = PaintPlaceOf(*paint);
    const LONG dx = place.dx, dy = place.dy, visibleTop = place.visibleTop, visibleBottom = place.visibleBottom;
    // The font object is local and deletes its GDI font at the end of the function, so the old
    // font has to be selected back into the dc before that.
    CFont font;
    HGDIOBJ oldFont = SelectCaptionFont(dc, font);
    int drawn = 0;
    for (size_t i = 0; i < m_pItems.size(); ++i)
    {
        const Item& item = m_pItems[i];
        if (item.rect.bottom < visibleTop) continue;
        // Clipping is done in content coordinates; dx and dy are added where something is drawn.
        if (item.firstOfPage && item.rect.top > visibleTop &&
            item.rect.top - m_nCaptionHeight < visibleBottom)
        {
            const tag_EPPAPER* paper = list->GetPaper((int)i);
            if (paper && paper->pPage)
            {
                zwstr name;
                paper->pPage->GetSliceName(name, -1, nullptr);
                RECT band{zPixel(4) + dx, item.rect.top - m_nCaptionHeight + dy, item.rect.right + dx,
                          item.rect.top + dy};
                dc->DrawText(name, name.GetLength(), &band,
                             DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            }
        }
        if (item.rect.top < visibleBottom)
        {
            DrawCellAndFrame(dc, (int)i, place.Cell(item.rect), m_nPageMode > kModeSpecialAbove ? 7 : 12);
            ++drawn;
        }
        // Papers run downwards, so once one ends further below the visible part than a caption's
        // height, neither a later picture nor its caption can show.
        if (item.rect.bottom > visibleBottom + m_nCaptionHeight) break;
    }
    ::SelectObject(dc->GetSafeHdc(), oldFont);
    m_cache.EndPaint();
    return drawn;
}

BOOL epWndFrontPageList::RenderCell(epPgMap* cell)
{
    // Works with the document of the render pass instead of m_pDoc, which belongs to the pane and
    // may change while a pass is running.
    esBaseDoc* doc = GetPassDocument();
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!list) return 0;
    int index;
    Item item;
    {
        // Index and item are copied under the lock and used after it is released, so a relayout
        // can replace m_pItems while the slow drawing goes on. An index outside the present items
        // ends the work on this cell.
        zSectionLocker hold(&m_cache.m_lock);
        index = cell->index;
        if (index < 0 || index >= (int)m_pItems.size()) return 0;
        item = m_pItems[(size_t)index];
    }
    const tag_EPPAPER* paper = list->GetPaper(index);
    esMstPage* master = (paper && paper->pPage) ? paper->pPage->GetMstPage() : nullptr;
    if (!master) return 0;
    float sx, sy;
    epCalcScaleXY(sx, sy, 96, 96, 100);
    (void)sx;
    (void)sy;
    esStyleSheet* sheet = doc->GetStyleSheet();
    // On failure the function leaves before the key and the page flag are set, so the cell is not
    // recorded as up to date.
    if (!RenderThumbnail(cell, index, item.rect, item.scale, sheet, 0x6000,
                         [&](esPageRender& render, eg_graphics::egGraphics& graphics)
                         { DrawPaperPage(render, graphics, list, paper, index, master->GetCurColorSchemeObj(sheet)); }))
        return 0;
    {
        zSectionLocker hold(&m_cache.m_lock);
        // The key records what the picture was made from, the paper and its master's current
        // colour scheme; CheckChanges holds it against the present state through IsStale.
        cell->SetKeyFromPaper(paper, master->GetCurColorScheme());
    }
    list->SetPageUpFlags(index, kUpThumbnail);
    return 1;
}

// ------------------------------------------------------------------------------------ selection

int epWndFrontPageList::SelectItem(int index)
{
    esPageList* list = GetPageList();
    esDocument* doc = GetEditDocument();
    if (!list || !doc || index < 0 || index >= m_nCount) return 0;
    // The document goes back to its pages before the active page is set, because in the special
    // modes the list does not stand at a normal page.
    if (list->GetPageMode() > kModeSpecialAbove) doc->OnSetPageMode(0);
    // The pane counts papers while the list's active page is counted in slices, so the index is
    // converted.
    if (index != GetActiveIndex()) list->SetActiveGPage(list->PPageToGPage(index), 0);
    if (auto* view = dynamic_cast<epPageView*>(GetActiveView()))
    {
        view->ScrollActivePageIntoView(1);
        view->GetPageViewWindow()->Invalidate(FALSE);
    }
    m_nActivePage = list->GetActivePPage();
    // The page-number box and the page commands follow at the next idle, also when the
    // selection came from the find box rather than from input to the frame.
    zUI::UpdateCommandUI(1);
    epDoEvent(-1);
    Update(PENDING_REPAINT);
    return 1;
}

void epWndFrontPageList::OnItemClick(int index)
{
    // While work is pending the items may not match the list any more, and a click could hit the
    // wrong paper; it is dropped.
    if (m_wPending || m_pItems.empty() || !m_pDoc) return;
    if (index != m_nCurrent) SelectItem(index);
    if (esDocument* doc = GetEditDocument()) doc->OnSetPageMode(0);
    // Held past the time: a drag (a pane without a window has no mouse to drag with). Selecting
    // the page pumps messages, which may take a quick click's release: a button no longer down
    // was a click too.
    if (m_hWnd && !epPeekMouseMessage(kDragHoldMs, 0) && LeftButtonHeld()) StartPageDrag(m_nCurrent);
}

// The common condition for edits from the pane: no pending work, a page mode up to
// kModeSpecialAbove, a document that is not embedded and a valid current paper. With
// refuseHomework set, a homework document is refused too.
BOOL epWndFrontPageList::CanEdit(BOOL refuseHomework)
{
    esPageList* list = GetPageList();
    if (!list || m_wPending || list->GetPageMode() > kModeSpecialAbove || m_pDoc->IsEmbedded()) return 0;
    if (refuseHomework && m_pDoc->IsHomeWork(0)) return 0;
    return m_nCurrent >= 0 && m_nCurrent < m_nCount;
}

esDocPage* epWndFrontPageList::GetCurrentPage()
{
    // Null if there is no list or m_nCurrent is outside the layout, for instance -1 after a drop,
    // so callers test it.
    esPageList* list = GetPageList();
    const tag_EPPAPER* paper =
        (list && m_nCurrent >= 0 && m_nCurrent < m_nCount) ? list->GetPaper(m_nCurrent) : nullptr;
    return paper ? paper->pPage : nullptr;
}

// ------------------------------------------------------------------------------------ commands

std::vector<UINT> epWndFrontPageList::GetContextCommands() const
{
    // A 0 stands between groups and is no command. In stage mode the list ends after these
    // entries, which leaves playing and moving.
    std::vector<UINT> ids{ID_PAGE_PLAY, 0, ID_PAGE_MOVE_UP, ID_PAGE_MOVE_DOWN};
    if (m_bStageMode) return ids;
    const UINT rest[] = {0,
                         ID_PAGE_DELETE,
                         ID_PAGE_RENAME,
                         ID_PAGE_FIND,
                         0,
                         ID_SECTION_TYPE_0,
                         ID_SECTION_TYPE_1,
                         ID_SECTION_TYPE_2,
                         0,
                         ID_PAGE_DUPLICATE,
                         0,
                         ID_INSERT_WRITING,
                         ID_INSERT_TABULAR,
                         ID_INSERT_DRAWING,
                         0,
                         ID_PAGE_TRANSITION,
                         ID_SLIDE_OPTIONS,
                         ID_PAGE_SETUP};
    ids.insert(ids.end(), std::begin(rest), std::end(rest));
    return ids;
}

BOOL epWndFrontPageList::IsCommandEnabled(UINT id, int* checked)
{
    if (checked) *checked = 0;
    // A pure query that is asked whenever the user interface updates: it must not change anything
    // or show a message. RunCommand asks it too, so its conditions are also the preconditions of
    // the command bodies.
    const BOOL editable = CanEdit(TRUE);
    esDocPage* page = GetCurrentPage();
    switch (id)
    {
    case ID_PAGE_PLAY:
    case ID_PAGE_DUPLICATE:
    case ID_PAGE_RENAME:
    case ID_INSERT_WRITING:
    case ID_INSERT_TABULAR:
    case ID_INSERT_DRAWING:
    case ID_PAGE_TRANSITION:
        return editable;
    case ID_PAGE_MOVE_UP:
        return editable && page && page->GetPrev();
    case ID_PAGE_MOVE_DOWN:
        return editable && page && page->GetNext();
    case ID_PAGE_DELETE:
        // The page needs a neighbour, so the last remaining page cannot be deleted.
        return m_pDoc && !m_pDoc->IsHomeWork(0) && m_nCount > 0 && page &&
               (page->GetPrev() || page->GetNext());
    case ID_PAGE_FIND:
        return m_nCount > 1;
    case ID_SECTION_TYPE_0:
    case ID_SECTION_TYPE_1:
    case ID_SECTION_TYPE_2:
    {
        if (!m_pDoc || !page) return 0;
        // The type belongs to the page and is offered at its first paper. For a page of type 2,
        // its first paper checks the third entry; its further papers check the first entry and
        // have all three disabled. The three ids must be consecutive, since the type is taken from
        // their difference.
        const BOOL first = m_nCurrent < (int)m_pItems.size() && m_pItems[(size_t)m_nCurrent].firstOfPage;
        if (checked)
            *checked = first ? (page->GetSectionType() == id - ID_SECTION_TYPE_0) : (id == ID_SECTION_TYPE_0);
        return first;
    }
    case ID_SLIDE_OPTIONS:
    case ID_PAGE_SETUP:
        return editable && !m_bStageMode;
    case ID_GOTO_TYPED_PAGE:
        return m_pDoc != nullptr;
    case ID_GOTO_TYPED_PAGE_GO:
        // Called with 0 here and with 1 in RunCommand: the query has to stay silent, while running
        // the command may tell the user about a wrong number.
        return m_pDoc && m_pBar && m_pBar->GetTypedPageIndex(0) >= 0;
    default:
        return 0;
    }
}

BOOL epWndFrontPageList::RunCommand(UINT id)
{
    // This test also guarantees what the cases below use unchecked: a current page for renaming,
    // and a next page for moving down.
    if (!IsCommandEnabled(id, nullptr)) return 0;
    esDocument* doc = GetEditDocument();
    esPageList* list = GetPageList();
    esDocPage* page = GetCurrentPage();
    switch (id)
    {
    case ID_PAGE_MOVE_UP:
    {
        // Targets are coded as in GetDropPosition: a positive n means before paper n - 1. For
        // current paper 3 the target 3 thus means before paper 2. Position 0 would mean no place,
        // but with no previous page the command is disabled.
        const int result = doc ? doc->MoveOrCopyPage(m_nCurrent, m_nCurrent, 0) : -1;
        if (result >= 0) SelectItem(result);
        return 1;
    }
    case ID_PAGE_MOVE_DOWN:
    {
        // After the next page: its first paper's one's complement.
        const int next = list->GPageToPPage(page->GetNext()->GetStartGPage());
        const int from = list->GPageToPPage(page->GetStartGPage());
        const int result = doc ? doc->MoveOrCopyPage(from, ~next, 0) : -1;
        if (result >= 0) SelectItem(result);
        return 1;
    }
    case ID_PAGE_PLAY:
    {
        // A running show goes to the paper; otherwise the document view plays from it.
        CView* active = GetActiveView();
        if (m_bStageMode)
        {
            if (auto* play = dynamic_cast<epPlayView*>(active)) play->GotoPage(m_nCurrent);
        }
        else if (auto* view = dynamic_cast<epPageView*>(active); view && list && list->GetPageMode() == 0)
            view->StartShowFromPane(1, m_nCurrent);
        return 1;
    }
    case ID_PAGE_DUPLICATE:
    {
        // The last argument asks for a copy, placed after the current paper; the document returns
        // the new place, or a negative number on failure.
        const int result = doc ? doc->MoveOrCopyPage(m_nCurrent, ~m_nCurrent, 1) : -1;
        if (result >= 0) SelectItem(result);
        return 1;
    }
    case ID_PAGE_RENAME:
    {
        zwstr name;
        page->GetSliceName(name, -1, nullptr);
        if (AskPageName(name)) RenameCurrentPage(name);
        return 1;
    }
    case ID_SECTION_TYPE_0:
    case ID_SECTION_TYPE_1:
    case ID_SECTION_TYPE_2:
        if (doc) doc->ResetSctionType(m_nCurrent, id - ID_SECTION_TYPE_0);
        return 1;
    case ID_PAGE_FIND:
        // One modeless dialog is kept and shown again on later calls. It comes up without being
        // activated, so the keyboard focus stays where it is.
        if (!m_pFindDlg && m_hWnd)
        {
            auto* dlg = new epDlgFindSection(this);
            if (dlg->Create(this))
                m_pFindDlg = dlg;
            else
                delete dlg;
        }
        if (m_pFindDlg) m_pFindDlg->ShowWindow(SW_SHOWNOACTIVATE);
        return 1;
    case ID_PAGE_DELETE:
        // One undo step takes it back.
        if (doc && doc->DeletePage(page) >= 0) Update(PENDING_RELAYOUT);
        return 1;
    case ID_INSERT_WRITING:
    case ID_INSERT_TABULAR:
    case ID_INSERT_DRAWING:
    {
        // Through the view's agent, after the active page.
        static constexpr WORD kKinds[] = {ES_KIND_WRITING, ES_KIND_TABULAR, ES_KIND_DRAWING};
        // The active view may belong to another document; comparing the lists keeps the new
        // section out of it. The kinds are indexed by id, so the three insert ids must be
        // consecutive and in the order of the table.
        auto* view = dynamic_cast<epPageView*>(GetActiveView());
        if (view && view->GetPageViewList() == list)
        {
            view->InsertSectionFromPane(kKinds[id - ID_INSERT_WRITING]);
            Update(0);
        }
        return 1;
    }
    case ID_PAGE_TRANSITION:
    case ID_SLIDE_OPTIONS:
        // The active view carries these out.
        if (CView* view = GetActiveView()) view->PostMessage(WM_COMMAND, id, 0);
        return 1;
    case ID_PAGE_SETUP:
        if (CWnd* frame = GetMDIFrame()) frame->PostMessage(WM_COMMAND, ID_PAGE_SETUP, 0);
        return 1;
    case ID_GOTO_TYPED_PAGE:
    case ID_GOTO_TYPED_PAGE_GO:
    {
        // The typed paper, checked with the user told; only in a view of this document.
        const int paper = m_pBar ? m_pBar->GetTypedPageIndex(1) : -1;
        auto* view = dynamic_cast<epPageView*>(GetActiveView());
        if (paper >= 0 && view && view->GetPageViewList() == list)
        {
            view->ShowPaperPageFromPane(paper);
            // The pane marks the paper now shown.
            epDoEvent(-1);
            Update(2);
        }
        return 1;
    }
    default:
        return 0;
    }
}

// Returns 1 if the name was changed. A name that is empty after trimming or equal to the old one
// returns 0 before an undo step is opened, so no empty step is left behind. For example, " Intro"
// followed by a tab becomes "Intro".
BOOL epWndFrontPageList::RenameCurrentPage(const WCHAR* text)
{
    esDocPage* page = GetCurrentPage();
    esDocument* doc = GetEditDocument();
    if (!page || !doc || !text) return 0;
    // Blanks around the name are dropped (spaces, tabs and line breaks).
    auto blank = [](WCHAR ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); };
    std::u16string trimmed(text);
    while (!trimmed.empty() && blank(trimmed.back()))
        trimmed.pop_back();
    size_t lead = 0;
    while (lead < trimmed.size() && blank(trimmed[lead]))
        ++lead;
    const zwstr name(trimmed.substr(lead).c_str());
    zwstr old;
    page->GetSliceName(old, -1, nullptr);
    if (name.IsEmpty() || name == old) return 0;
    {
        // The change must lie between the logger's start and EndLogger to become part of the undo
        // step; the document is notified after the step is closed.
        esUndoLogger logger(doc, ID_PAGE_RENAME, 1, 0);
        page->SetSliceName(name);
        page->SetModifiedFlags(1);
        logger.EndLogger();
    }
    doc->NotifyDocumentChange(0);
    if (m_hWnd) Invalidate(FALSE);
    return 1;
}

BOOL epWndFrontPageList::AskPageName(zwstr& name)
{
    epDlgInputText dlg(this);
    dlg.prompt = eString(kIdsRenamePage);
    dlg.text = CString(name);
    // Cancelling leaves the caller's name untouched.
    if (RunModalDialog(&dlg) != IDOK) return 0;
    name = zwstr((const WCHAR*)dlg.text);
    return 1;
}

BOOL epWndFrontPageList::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const std::vector<UINT> ids = GetContextCommands();
    // The 0 entries of the menu list are excluded. In stage mode the list is short, so the editing
    // commands go on to the base class.
    const bool ours = id != 0 && (std::find(ids.begin(), ids.end(), id) != ids.end() ||
                                  id == ID_PAGE_MOVE_UP || id == ID_PAGE_MOVE_DOWN || id == ID_PAGE_PLAY ||
                                  id == ID_GOTO_TYPED_PAGE || id == ID_GOTO_TYPED_PAGE_GO);
    // With handlerInfo given, the framework only asks who would handle the command, and nothing
    // may be run; that goes to the base class.
    if (ours && !handlerInfo)
    {
        if (code == (int)CN_UPDATE_COMMAND_UI)
        {
            auto* ui = static_cast<CCmdUI*>(extra);
            int checked = 0;
            ui->Enable(IsCommandEnabled(id, &checked));
            ui->SetCheck(checked);
            return 1;
        }
        // TRUE whatever RunCommand returns: a command of this pane that is disabled just now must
        // not travel on to another handler.
        if (code == CN_COMMAND) return RunCommand(id) || TRUE;
    }
    return epWndPageList::OnCmdMsg(id, code, extra, handlerInfo);
}

xPopupMenuPanel* epWndFrontPageList::CreateContextPanel()
{
    CloseFindDialog();
    if (!m_pDoc || m_wPending || m_pDoc->IsEmbedded() || m_nHot < 0 || m_nHot >= m_nCount) return nullptr;
    esPageList* list = GetPageList();
    // The menu acts on the current paper, so the paper under the mouse is selected first.
    if (m_nHot != m_nCurrent || (list && list->GetPageMode() > kModeSpecialAbove)) SelectItem(m_nHot);
    // SelectItem may have failed or pumped messages that changed the page, so the state is read
    // again. Without a match there is no menu, as its commands would act on another paper.
    m_nCurrent = GetActiveIndex();
    if (m_nHot != m_nCurrent || (list && list->GetPageMode() >= 4)) return nullptr;
    return MenuOfCommands(GetContextCommands());
}

// ------------------------------------------------------------------------------------ messages

int epWndFrontPageList::OnCreate(LPCREATESTRUCT cs)
{
    if (xScrollWnd::OnCreate(cs) == -1) return -1;
    // Registering a drop target needs a window handle, so it is done here and not in the
    // constructor.
    m_dropTarget.Register(this);
    return 0;
}

void epWndFrontPageList::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Auto-repeated presses are ignored.
    if (!(flags & 0x4000) && m_pDoc && m_nCurrent >= 0 && m_nCurrent < m_nCount)
    {
        // The arrow and page keys step from the paper under the mouse if there is one, otherwise
        // from the current one. Delete and the Shift moves go through RunCommand and act on the
        // current paper.
        const int acting = (m_nHot >= 0 && m_nHot < m_nCount) ? m_nHot : m_nCurrent;
        const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
        if (!shift && !ctrl)
        {
            if ((key == VK_UP || key == VK_PRIOR) && acting > 0)
            {
                SelectItem(acting - 1);
                epDoEvent(-1);
            }
            else if ((key == VK_DOWN || key == VK_NEXT) && acting + 1 < m_nCount)
            {
                SelectItem(acting + 1);
                epDoEvent(-1);
            }
            else if (key == VK_DELETE)
                RunCommand(ID_PAGE_DELETE);
        }
        else if (shift && !ctrl && (key == VK_UP || key == VK_DOWN))
        {
            RunCommand(key == VK_UP ? ID_PAGE_MOVE_UP : ID_PAGE_MOVE_DOWN);
            epDoEvent(-1);
        }
    }
    epWndPageList::OnKeyDown(key, repeat, flags);
}

void epWndFrontPageList::OnLButtonDblClk(UINT flags, CPoint p)
{
    // The press before selected the paper; a quick second press may come before the repaint
    // that makes it the current one.
    if (m_nCurrent >= 0 && GetActiveIndex() >= 0 && GetActiveIndex() < m_nCount)
        m_nCurrent = GetActiveIndex();
    if (m_nCurrent >= 0) RunCommand(ID_PAGE_PLAY);
    epWndPageList::OnLButtonDblClk(flags, p);
}

void epWndFrontPageList::OnShowWindow(BOOL show, UINT status)
{
    epWndPageList::OnShowWindow(show, status);
    if (!show) CloseFindDialog();
}

// ------------------------------------------------------------------------------------ drag

HGLOBAL epWndFrontPageList::MakeDragBlock(int paper)
{
    zSharedMemory block(256);
    {
        // The archive is flushed, closed and destroyed before the memory is detached, so the block
        // is complete when its handle is handed out. The caller owns the handle.
        zArchive ar(&block, 0);
        ar.WriteInt32(paper);
        ar.Flush();
        ar.Close();
    }
    return (HGLOBAL)block.Detach();
}

BOOL epWndFrontPageList::ReadDragBlock(COleDataObject* data, int& paper)
{
    if (!data) return 0;
    // GetFileData hands over a new file object that the caller must delete; the unique_ptr does so
    // on each return.
    std::unique_ptr<CFile> file(data->GetFileData((CLIPFORMAT)GetDragFormat()));
    if (!file) return 0;
    BYTE bytes[4];
    // A block shorter than one index is refused.
    if (file->Read(bytes, 4) != 4) return 0;
    // The lowest byte comes first: the bytes 2, 1, 0, 0 give 2 + 256 = 258. The value is not
    // checked against the papers here; OnDragEvent does that.
    paper =
        (int)((DWORD)bytes[0] | ((DWORD)bytes[1] << 8) | ((DWORD)bytes[2] << 16) | ((DWORD)bytes[3] << 24));
    return 1;
}

// Turns a point in content coordinates into a drop place: n > 0 before paper n - 1, n < 0 after
// paper -n - 1, 0 for none. With papers at 20 to 120 and 160 to 260, y = 5 gives 0, 50 gives 1,
// 100 gives -1, 150 gives 2 and 250 gives -2.
int epWndFrontPageList::GetDropPosition(POINT p)
{
    int position = 0;
    LONG previousBottom = 0;
    for (size_t i = 0; i < m_pItems.size(); ++i)
    {
        const RECT& r = m_pItems[i].rect;
        if ((previousBottom + r.top) / 2 >= p.y) break;
        position = (int)i + 1;
        if ((r.top + r.bottom) / 2 >= p.y) break;
        previousBottom = r.bottom;
        position = -((int)i + 1);
    }
    return position;
}

DROPEFFECT epWndFrontPageList::GetDropEffect(int source, int position, BOOL ctrl)
{
    esPageList* list = GetPageList();
    if (!list || position == 0) return DROPEFFECT_NONE;
    // Undoes the coding of the position: both 3 and -3 mean paper 2.
    const int t = (position < 0 ? -position : position) - 1;
    const int g = list->PPageToGPage(t);
    esDocPage* page = list->GetPage(g);
    if (!page) return DROPEFFECT_NONE;
    const int s = page->GetStartGPage();
    // A page may not be split, so a place counts before its first slice or after its last. For a
    // page that starts at 4 and has three slices, these are slice 4 with a positive position and
    // slice 6 with a negative one.
    const bool atBoundary = (g == s && position > 0) || (g - s + 1 == page->GetPageCount() && position < 0);
    if (!atBoundary) return DROPEFFECT_NONE;
    if (ctrl) return DROPEFFECT_COPY;
    const tag_EPPAPER* paper = list->GetPaper(source);
    // A move also takes the page away from its old place, so the source page is asked first; a
    // copy has returned above without this question.
    if (paper && paper->pPage && paper->pPage->DeleteSlef(1)) return DROPEFFECT_MOVE;
    return DROPEFFECT_NONE;
}

BOOL epWndFrontPageList::AutoScroll(POINT client)
{
    CScrollBar* bar = m_hWnd ? GetScrollBarCtrl(1) : nullptr;
    if (!bar || !bar->GetSafeHwnd() || !bar->IsWindowVisible()) return 0;
    RECT region;
    GetClientRegion(&region, FALSE);
    const int current = bar->GetScrollPos();
    int target = current;
    // The deeper the cursor is in the band, the larger the step. With a region from 0 to 600 and
    // the bar at 300, y = 20 scrolls to 270 and y = 590 to 340.
    if (client.y - kAutoScrollBand < region.top)
        target = client.y + current - kAutoScrollBand;
    else if (region.bottom < client.y + kAutoScrollBand)
        target = client.y + current - (region.bottom - region.top) + kAutoScrollBand;
    else
        return 0;
    const int limit = bar->GetScrollLimit();
    target = std::clamp(target, 0, std::max(limit, 0));
    // At either end of the range nothing moves, and returning here saves a repaint for each mouse
    // move.
    if (target == current) return 0;
    const CPoint pos = ScrollPos();
    m_scroll.SetScrollPos(POINT{pos.x, target});
    Invalidate(FALSE);
    return 1;
}

// Handles enter, over and drop. Enter and over return the drop effect for the cursor; a drop
// returns 1 if the page was moved or copied and 0 otherwise.
LRESULT epWndFrontPageList::OnDragEvent(UINT message, epOleDropInfo* info)
{
    // m_bDragging is set by StartPageDrag while its own drag runs. A drag from elsewhere with the
    // same format is refused, because its paper index would refer to another list.
    if (!m_pDoc || !m_bDragging || !info || !info->pDataObject) return 0;
    if (!info->pDataObject->IsDataAvailable((CLIPFORMAT)GetDragFormat())) return 0;
    if (message == EP_WM_DRAGENTER) DrawDropLine(kDropLineReset);
    int source = -1;
    if (!ReadDragBlock(info->pDataObject, source) || source < 0 || source >= m_nCount) return 0;
    POINT client = info->point;
    int position = 0;
    RECT region{0, 0, m_rcNoWindow.right - m_rcNoWindow.left, m_rcNoWindow.bottom - m_rcNoWindow.top};
    if (m_hWnd) GetClientRegion(&region, FALSE);
    if (Inside(region, client))
    {
        if (message == EP_WM_DRAGOVER) AutoScroll(client);
        // Read after AutoScroll, so the position is worked out for the scrolled content.
        const CPoint scroll = ScrollPos();
        position = GetDropPosition(POINT{client.x + scroll.x, client.y + scroll.y});
    }
    const BOOL ctrl = (info->dwKeyState & MK_CONTROL) ? 1 : 0;
    const DROPEFFECT effect = GetDropEffect(source, position, ctrl);
    if (message == EP_WM_DROPEX || message == EP_WM_DROP)
    {
        // The line is erased before the document changes, as its place is computed from the items
        // it was drawn over.
        DrawDropLine(0);
        esDocument* doc = GetEditDocument();
        int result = -1;
        if (doc && effect == DROPEFFECT_COPY)
            result = doc->MoveOrCopyPage(source, position, 1);
        else if (doc && effect == DROPEFFECT_MOVE)
            result = doc->MoveOrCopyPage(source, position, 0);
        if (result < 0) return 0;
        Update(PENDING_RELAYOUT);
        SelectItem(result);
        // The current index from before the drop is dropped; the next paint sets it from the
        // active page. Until then CanEdit refuses edits.
        m_nCurrent = -1;
        return 1;
    }
    DrawDropLine(position);
    return effect;
}

BOOL epWndFrontPageList::GetDropLineRect(int position, RECT* line)
{
    if (position == 0 || position == kDropLineReset) return 0;
    const int t = (position < 0 ? -position : position) - 1;
    RECT r;
    // Fails for a paper outside the layout, and DrawDropLine then draws nothing for that position.
    if (!GetItemRect(t, &r)) return 0;
    const CPoint scroll = ScrollPos();
    const epPageListMetrics& m = epGetPageListMetrics();
    const LONG y = position > 0 ? r.top - m.kMaxThumbHeight / 2 : r.bottom + m.kThumbGap / 2;
    *line = RECT{r.left - m.kLeftMargin - scroll.x, y - scroll.y, r.right + m.kRightMargin - scroll.x,
                 y - scroll.y + 1};
    return 1;
}

// Moves the single drop line from its remembered position to the new one. Position 0 erases
// without drawing again; kDropLineReset forgets the old line without touching the screen, as at
// the start of a drag.
void epWndFrontPageList::DrawDropLine(int position)
{
    if (position == kDropLineReset)
    {
        g_dropLine = 0;
        return;
    }
    if (position == g_dropLine) return;
    if (m_hWnd)
    {
        CClientDC dc(this);
        HDC hdc = dc.GetSafeHdc();
        // With this mode, drawing the same line twice restores the pixels, so no background has to
        // be saved. Drawing must therefore come in pairs, which g_dropLine keeps track of.
        const int oldRop = ::SetROP2(hdc, R2_NOTXORPEN);
        HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        RECT line;
        // The line drawn again disappears; then the new one.
        if (GetDropLineRect(g_dropLine, &line))
        {
            ::MoveToEx(hdc, line.left, line.top, nullptr);
            ::LineTo(hdc, line.right, line.top);
        }
        if (GetDropLineRect(position, &line))
        {
            ::MoveToEx(hdc, line.left, line.top, nullptr);
            ::LineTo(hdc, line.right, line.top);
        }
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(pen);
        ::SetROP2(hdc, oldRop);
    }
    g_dropLine = position;
}

int epWndFrontPageList::GetDropLinePosition()
{
    return g_dropLine;
}

DROPEFFECT epWndFrontPageList::StartPageDrag(int paper)
{
    // Runs the whole drag and returns its effect. DoDragDrop does not return until the drag is
    // over, and the drag messages arrive at OnDragEvent meanwhile.
    if (!m_hWnd || m_pItems.empty() || paper < 0 || paper >= m_nCount) return DROPEFFECT_NONE;
    // Released within the time: it was a click.
    if (epPeekMouseMessage(kDragHoldMs, 0) || !LeftButtonHeld()) return DROPEFFECT_NONE;
    HGLOBAL block = MakeDragBlock(paper);
    if (!block) return DROPEFFECT_NONE;
    DrawDropLine(kDropLineReset);
    m_bDragging = 1;
    SetCapture();
    DROPEFFECT effect;
    {
        COleDataSource source;
        // The data source takes over the block and frees it when it is destroyed at the end of
        // this scope, so the block must not be freed here.
        source.CacheGlobalData((CLIPFORMAT)GetDragFormat(), block);
        effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    }
    // The capture may have passed to another window during the drag, so it is released only if
    // this window still has it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    DrawDropLine(0);
    m_bDragging = 0;
    return effect;
}

LRESULT epWndFrontPageList::OnDragEnterMsg(WPARAM wParam, LPARAM)
{
    return OnDragEvent(EP_WM_DRAGENTER, reinterpret_cast<epOleDropInfo*>(wParam));
}

LRESULT epWndFrontPageList::OnDragOverMsg(WPARAM wParam, LPARAM)
{
    return OnDragEvent(EP_WM_DRAGOVER, reinterpret_cast<epOleDropInfo*>(wParam));
}

LRESULT epWndFrontPageList::OnDropExMsg(WPARAM wParam, LPARAM)
{
    return OnDragEvent(EP_WM_DROPEX, reinterpret_cast<epOleDropInfo*>(wParam));
}

LRESULT epWndFrontPageList::OnDragLeaveMsg(WPARAM, LPARAM)
{
    if (m_bDragging) DrawDropLine(0);
    return 0;
}

// ------------------------------------------------------------------------------------ finding

BOOL epWndFrontPageList::FindPageByName(const WCHAR* text, WORD flags)
{
    // Searches the page names from the paper after the current one, going round to the start, and
    // selects the first match. Searching again therefore finds the next one. Returns 0 if nothing
    // matches.
    esPageList* list = GetPageList();
    if (!list || m_nCount < 2 || !text || !*text) return 0;
    const zwstr folded = Folded(text, flags);
    std::vector<zwstr> terms;
    // With this flag the name must contain each term, in any order: the terms "ab" and "cd" match
    // "cd ab x". Without it the folded name must equal the whole folded text.
    if (flags & kFindAllTerms)
    {
        // Terms split at control characters; the name is only ever compared, never a pattern.
        zwstr term;
        for (int i = 0; i < folded.GetLength(); ++i)
        {
            const WCHAR ch = folded[i];
            if (ch < 32)
            {
                if (!term.IsEmpty()) terms.push_back(term);
                term = zwstr();
            }
            else
                term += ch;
        }
        if (!term.IsEmpty()) terms.push_back(term);
    }
    else
        terms.push_back(folded);
    // A text of nothing but control characters gives no terms; without this test all_of would
    // accept every page.
    if (terms.empty()) return 0;
    // With 5 papers and paper 2 current the order is 3, 4, 0, 1, 2, so the current one is tried
    // last. With no current paper it runs from 0 to 4.
    const int start = (m_nCurrent + 1 >= m_nCount || m_nCurrent < 0) ? 0 : m_nCurrent + 1;
    const int stop = (m_nCurrent >= 0 && m_nCurrent < m_nCount) ? m_nCurrent : m_nCount - 1;
    for (int i = start;; i = (i + 1) % m_nCount)
    {
        // A name belongs to the page, so further papers of the same page are passed over;
        // otherwise a repeated search would stop at the same page again.
        if (i < (int)m_pItems.size() && m_pItems[(size_t)i].firstOfPage)
        {
            const tag_EPPAPER* paper = list->GetPaper(i);
            if (paper && paper->pPage)
            {
                zwstr name;
                paper->pPage->GetSliceName(name, -1, nullptr);
                const zwstr foldedName = Folded(name, flags);
                bool match;
                if (flags & kFindAllTerms)
                    match = std::all_of(terms.begin(), terms.end(),
                                        [&](const zwstr& t) { return foldedName.Find(t) >= 0; });
                else
                    match = foldedName == terms[0];
                if (match)
                {
                    SelectItem(i);
                    return 1;
                }
            }
        }
        // Tested after the paper was compared, so the stop paper is included and the loop ends
        // after one round.
        if (i == stop) break;
    }
    ReportPageNotFound();
    return 0;
}

void epWndFrontPageList::ReportPageNotFound()
{
    esMsgBox(kIdsPageNotFound, MB_ICONINFORMATION);
}

void epWndFrontPageList::CloseFindDialog()
{
    if (m_pFindDlg && m_pFindDlg->GetSafeHwnd()) m_pFindDlg->DestroyWindow();
}
