// The colour page pane: one thumbnail of the current page per colour scheme of its master.
#include "app/panes/epwndcolorpagelist.h"
#include <gdiplus.h>
#include <algorithm>
#include "app/panes/eppageview.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopuppanel.h"

// Shows a column of thumbnails of the current page, one per colour scheme of its master, and turns
// clicks and menu commands into scheme changes on the document. LayoutItems builds the records
// that hit testing, painting and rendering look up. CheckChanges asks for a new layout once the
// layout flag is gone and marks cells whose page or scheme no longer fits; RenderCell draws a
// cell's picture. Menu commands on a single scheme act on the hot record, and RunCommand requests
// a new layout after each command it handles.
IMPLEMENT_DYNAMIC(epWndColorPageList, epWndPageList)

namespace
{
// The page flag for this pane's pictures: CheckChanges tests it for changes and then sets it
// again.
constexpr BYTE kUpColourPictures = 32;
// Asks whether to go on although the current default colour scheme is empty.
const WCHAR kEmptyDefaultSchemes[] = u"目前的默认配色方案为一个空方案，是否继续?";

} // namespace

BEGIN_MESSAGE_MAP(epWndColorPageList, epWndPageList)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

esMstPage* epWndColorPageList::CurrentMaster() const
{
    esPageList* list = GetPageList();
    esDocPage* page = list ? list->GetPage(-1) : nullptr;
    return page ? page->GetMstPage() : nullptr;
}

int epWndColorPageList::LayoutItems(esBaseDoc* doc)
{
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!list) return 0;
    const epPageListMetrics& m = epGetPageListMetrics();
    const zRect layout = LayoutArea();
    esDocPage* page = list->GetPage(-1);
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    // A count above 0 implies that both page and master exist, so the block below uses them
    // without a test. With 0 no records are built and the thumbnail size stays 0.
    const int count = master ? master->GetColorSchemeCount() : 0;
    std::shared_ptr<Records> records;
    int y = m.kThumbGap, w = 0, h = 0;
    if (count > 0)
    {
        records = std::make_shared<Records>();
        int number = 0;
        page->GetPageNumber(list->GetActiveGPage(), number);
        RECT paper{0, 0, 0, 0};
        master->GetBkPageRect(&paper, number);
        const epThumbFit fit = epFitThumbnail(layout.Width(), paper.right - paper.left, paper.bottom - paper.top);
        const int scale = fit.scale;
        w = fit.w;
        h = fit.h;
        const int x = (layout.Width() - w) / 2 + layout.left;
        for (int i = 0; i < count; i++)
        {
            // The column grows downwards: with a gap of 10 and a height of 100 the tops are 10,
            // 120 and 230, and after three records y is 340, which includes the gap below the last
            // one.
            records->push_back(Record{RECT{x, y, x + w, y + h}, master->GetColorScheme((UINT)i), scale});
            y += h + m.kThumbGap;
        }
    }
    InstallRecords(list, std::move(records), zSize(w + 2 * m.kThumbPad - 1, y), w, h, layout);
    // Set, not cleared: a cleared flag would make every idle check lay out and render again.
    list->SetUpFlags(kUpColourLayout);
    // Comes after the records are installed, because GetActiveIndex searches them.
    m_nCurrent = GetActiveIndex();
    return 1;
}

// Matches by scheme and not by the cell's old index, so a picture can follow its scheme when the
// order changes. If two records share a scheme, the first is taken.
int epWndColorPageList::FindItemOfCell(epPgMap* cell)
{
    if (!cell || !m_pItems) return -1;
    for (size_t i = 0; i < m_pItems->size(); i++)
        if ((*m_pItems)[i].scheme == cell->schemeId) return (int)i;
    return -1;
}

int epWndColorPageList::GetActiveIndex()
{
    esMstPage* master = CurrentMaster();
    if (!m_pDoc || !m_pItems || !master) return -1;
    const WORD current = master->GetCurColorScheme();
    // The current index wins while its scheme still fits, which matters when a scheme occurs
    // twice: with schemes 3, 7, 3 and index 2 selected, the result stays 2 and does not jump to 0.
    if (const Record* r = RecordAt(m_nCurrent); r && r->scheme == current) return m_nCurrent;
    for (size_t i = 0; i < m_pItems->size(); i++)
        if ((*m_pItems)[i].scheme == current) return (int)i;
    return -1;
}

int epWndColorPageList::HitTest(POINT client)
{
    if (!m_pDoc || !m_pItems || m_pItems->empty()) return -1;
    POINT p;
    if (!ClientToLayout(client, p)) return -1;
    return epRecordHolding(*m_pItems, p);
}

WORD epWndColorPageList::CheckChanges()
{
    esPageList* list = GetPageList();
    if (!list) return 0;
    // A set flag means the layout still holds; a cleared one asks for a relayout. LayoutItems sets
    // it again.
    WORD result = list->GetUpFlags(kUpColourLayout) ? 0 : PENDING_RELAYOUT;
    const tag_EPPAPER* paper = list->GetPaper(m_nActivePage);
    // Read before the flags are set below, since setting them marks the change as seen.
    const int changed = list->IsPageChanged(m_nActivePage, kUpColourPictures);
    result |= MarkStaleCells(
        [&](epPgMap* cell)
        {
            const Record* r = RecordAt(cell->index);
            if (!paper || !r) return kCellsRelayout;
            // A cell is kept only if its key still fits the paper, its scheme is that of the
            // record at its index, and the page is unchanged.
            return !cell->IsStale(paper, nullptr) && cell->schemeId == r->scheme && !changed ? kCellKept : kCellStale;
        });
    list->SetPageUpFlags(-1, kUpColourPictures);
    list->SetPageUpFlags(m_nActivePage, kUpColourPictures);
    return result;
}

int epWndColorPageList::DrawItems(CDC* dc, RECT* paint)
{
    // Each successful BeginPaint needs the EndPaint below, so nothing between them may return
    // early.
    if (!m_pDoc || !m_pItems || !m_cache.BeginPaint(dc)) return 0;
    const PaintPlace place = PaintPlaceOf(*paint);
    int drawn = 0;
    for (size_t i = 0; i < m_pItems->size(); i++)
    {
        const Record& r = (*m_pItems)[i];
        if (r.rect.bottom < place.visibleTop) continue;
        DrawCellAndFrame(dc, (int)i, place.Cell(r.rect), 12);
        drawn++;
        // Records run from top to bottom, so the rest can be skipped. The test comes after the
        // drawing, so the record that crosses the lower edge is still drawn.
        if (r.rect.bottom > place.visibleBottom) break;
    }
    m_cache.EndPaint();
    return drawn;
}

BOOL epWndColorPageList::RenderCell(epPgMap* cell)
{
    Pass pass;
    if (!BeginPass(cell, pass)) return 0;
    const Record r = *pass.record;
    esPageList* list = pass.list;
    const tag_EPPAPER* paper = list->GetPaper(m_nActivePage);
    esDocPage* page = paper ? paper->pPage : nullptr;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!master) return 0;
    {
        // The lock covers only the writing of the key and is released before the thumbnail is
        // rendered.
        zSectionLocker hold(&m_cache.m_lock);
        cell->SetKeyFromPaper(paper, r.scheme);
    }
    esStyleSheet* sheet = pass.sheet;
    // The scheme number is an index into the style sheet's colour list; a number past its end
    // gives a null scheme.
    esColorScheme* scheme = r.scheme < sheet->m_colorSheet.GetCount() ? sheet->m_colorSheet[r.scheme] : nullptr;
    return RenderThumbnail(cell, pass.index, r.rect, r.scale, sheet, 0x4000,
                           [&](esPageRender& render, eg_graphics::egGraphics& graphics)
                           { DrawPaperPage(render, graphics, list, paper, m_nActivePage, scheme); });
}

// A click on the scheme that is already current fits the view; a click on another selects it.
void epWndColorPageList::OnItemClick(int index)
{
    if (!m_pDoc) return;
    if (index == m_nCurrent)
        FitActiveView();
    else
        SelectScheme(index);
}

void epWndColorPageList::SelectScheme(int index)
{
    auto* doc = dynamic_cast<esDocument*>(m_pDoc);
    const Record* r = RecordAt(index);
    esMstPage* master = CurrentMaster();
    if (!doc || !r || index == m_nCurrent) return;
    // The document is changed only if the scheme differs. For a second record with the same scheme
    // just the current index moves.
    if (master && master->GetCurColorScheme() != r->scheme) doc->ResetColorScheme(r->scheme, 0, nullptr, 0xFFFF);
    m_nCurrent = index;
    if (m_hWnd) Invalidate(FALSE);
}

CWnd* epWndColorPageList::DocumentViewWindow()
{
    // Null when the active view is not a page view, which also disables the dialog and reload
    // commands.
    auto* view = dynamic_cast<epPageView*>(GetActiveView());
    return view ? view->GetPageViewWindow() : nullptr;
}

xPopupMenuPanel* epWndColorPageList::CreateContextPanel()
{
    if (!m_pDoc) return nullptr;
    auto* panel = new xPopupMenuPanel(this, TRUE);
    panel->AddButton(ID_SELECT, 0);
    panel->InsertSeparator();
    panel->AddButton(ID_SCHEME_DIALOG, 0);
    panel->AddButton(ID_SWAP, 0);
    panel->AddButton(ID_DELETE, 0);
    panel->InsertSeparator();
    panel->AddButton(ID_RELOAD, 0);
    return panel;
}

BOOL epWndColorPageList::IsCommandEnabled(UINT id)
{
    // The hot index can outlast the records it was taken from, so it is checked against their
    // present number.
    const bool hot = m_pItems && m_nHot >= 0 && m_nHot < (int)m_pItems->size();
    switch (id)
    {
    case ID_SELECT:
        return !m_bStageMode && m_pDoc && hot;
    case ID_SCHEME_DIALOG:
    case ID_RELOAD:
        return m_pDoc && DocumentViewWindow();
    case ID_SWAP:
    case ID_DELETE:
        return m_pDoc && hot;
    default:
        return 0;
    }
}

int epWndColorPageList::AskReloadEmpty()
{
    return esMsgBox(kEmptyDefaultSchemes, MB_OKCANCEL | MB_ICONQUESTION);
}

BOOL epWndColorPageList::RunCommand(UINT id)
{
    auto* doc = dynamic_cast<esDocument*>(m_pDoc);
    // This test also covers the use of hot below: swap and delete are enabled only while the hot
    // index lies within the records.
    if (!doc || !IsCommandEnabled(id)) return 0;
    const Record* hot = RecordAt(m_nHot);
    switch (id)
    {
    case ID_SELECT:
        SelectScheme(m_nHot);
        break;
    case ID_SCHEME_DIALOG:
        // Posted and not sent, so the dialog opens after this command has finished.
        if (CWnd* view = DocumentViewWindow()) view->PostMessage(WM_COMMAND, ID_OPEN_DIALOG, 0);
        break;
    case ID_SWAP:
        if (!m_bStageMode) doc->SwapColorScheme(m_nHot, hot->scheme);
        break;
    case ID_DELETE:
        doc->DeleteColorScheme(m_nHot, hot->scheme);
        break;
    case ID_RELOAD:
    {
        esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
        // With two or more global schemes the defaults are loaded without a question. With one or
        // none, or without a global sheet, the user must confirm first.
        if ((global && global->m_colorSheet.GetCount() > 1) || AskReloadEmpty() == IDOK) doc->LoadDefaultColorScheme();
        break;
    }
    default:
        return 0;
    }
    Update(PENDING_RELAYOUT);
    return 1;
}

// A new command has to be added here as well as in the panel, IsCommandEnabled and RunCommand.
bool epWndColorPageList::IsOwnCommand(UINT id) const
{
    return id == ID_SELECT || id == ID_SCHEME_DIALOG || id == ID_SWAP || id == ID_DELETE || id == ID_RELOAD;
}

void epWndColorPageList::OnLButtonDblClk(UINT flags, CPoint p)
{
    auto* doc = dynamic_cast<esDocument*>(m_pDoc);
    if (!m_bStageMode && doc)
    {
        esPageList* list = GetPageList();
        if (list && list->GetPageMode() > 3) doc->OnSetPageMode(0);
        // The window is looked up after the page mode was set, so the command goes to the view
        // that is active then.
        if (CWnd* view = DocumentViewWindow()) view->PostMessage(WM_COMMAND, ID_OPEN_DIALOG, 0);
    }
    epWndPageList::OnLButtonDblClk(flags, p);
}
