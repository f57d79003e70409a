// The master page pane: layout of masters and their format pages, painting with tree lines,
// rendering on the worker, editing modes and the master commands.
#include "app/panes/epwndmstpagelist.h"
#include <gdiplus.h>
#include <afxole.h>
#include <algorithm>
#include "app/dialogs/page/epdlgnewmaster.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/zoledoc.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/espagesheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopuppanel.h"

IMPLEMENT_DYNAMIC(epWndMstPageList, epWndPageList)

namespace
{
// Up-flags of the page list: the master layout is valid; thumbnails are current.
constexpr DWORD kUpMasterLayout = 512;
constexpr BYTE kUpMasterPictures = 64;
// DrawItems takes any page mode up to this value as neither of the pane's two editing modes, which
// are 4 (kModeFormat) and 8 (kModeMaster).
constexpr int kMstModeNone = 3;
} // namespace

// The pane adds only the right press; other messages go on to the base's map.
BEGIN_MESSAGE_MAP(epWndMstPageList, epWndPageList)
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

// ------------------------------------------------------------------------------------ layout

int epWndMstPageList::LayoutItems(esBaseDoc* doc)
{
    // A missing document, page list or style sheet returns before anything is built, so this
    // method leaves the table already installed in place.
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    esStyleSheet* sheet = doc ? doc->GetStyleSheet() : nullptr;
    if (!list || !sheet) return 0;
    const epPageListMetrics& m = epGetPageListMetrics();
    const zRect layout = LayoutArea();
    const int title = xVisualControl::GetButtonHeight(1);
    int count = 0;
    // The array comes back owned by the caller: its positions and indexes are copied into the
    // records and it is deleted at once. A null array gives an empty table.
    stg_MASTERPAGE* raw = list->LayoutMstPages(count);
    // The table is filled privately and reaches other readers only through InstallRecords at the
    // end, so a half-built layout is never seen.
    auto records = std::make_shared<Records>();
    for (int i = 0; raw && i < count; i++)
        records->push_back(Record{raw[i].wPosition, raw[i].wIndex, RECT{0, 0, 0, 0}, 0});
    delete[] raw;
    const int active = list->GetActiveGPage();
    esDocPage* current = list->GetPage(-1);
    esFmtPage* currentFmt = current ? current->GetFmtPage() : nullptr;
    // The master is used only for a pointer comparison below, which is why the parent needs no
    // cast or type check here.
    esObject* currentMaster = currentFmt ? currentFmt->GetParent() : nullptr;
    // These variables carry over from one record to the next. A format page takes its size and
    // place from the master laid out before it, so the records must keep the order master first,
    // then its format pages.
    int y = m.kThumbGap, maxW = 0, maxH = 0, w = 0, h = 0, x = 0, scale = 0;
    RECT lastPage{0, 0, 0, 0};
    for (Record& r : *records)
    {
        if (r.level == 0)
        {
            // An index past the end of the sheet gives no master; lastPage then keeps the previous
            // master's rectangle, and the record still gets a place so that the positions of later
            // records do not shift.
            esMstPage* master = r.index < sheet->m_mstPageSheet.GetCount() ? sheet->m_mstPageSheet[r.index] : nullptr;
            int number = 0;
            // Only the master of the current page is measured with that page's real number; the
            // others are measured with number 0.
            if (master && master == currentMaster && current) current->GetPageNumber(active, number);
            if (master) master->GetBkPageRect(&lastPage, number);
            const epThumbFit fit = epFitThumbnail(layout.Width(), lastPage.right - lastPage.left, lastPage.bottom - lastPage.top);
            scale = fit.scale;
            w = fit.w;
            h = fit.h;
            x = (layout.Width() - w) / 2 + layout.left;
            // Leaves room above the thumbnail for the caption, which DrawItems paints just over
            // the record's top. Both must use the same button height.
            y += title;
        }
        else if (r.level == 1)
        {
            // Only the first format page shrinks the scale to 80 percent; levels 2 and up reuse
            // scale, w, h and x unchanged. With a master scale of 1000 and a page 2000 units wide,
            // the master is 200 pixels wide, the format page gets scale 800 and 160 pixels, and x
            // moves right by 40, so the right edges meet.
            scale = scale * 8 / 10;
            const int pw = std::max<int>(lastPage.right - lastPage.left, 1), ph = std::max<int>(lastPage.bottom - lastPage.top, 1);
            // The product is formed in 64 bits because page units times a scale in ten-thousandths
            // can exceed an int.
            const int w2 = (int)((long long)pw * scale / 10000);
            h = (int)((long long)ph * scale / 10000);
            // Right-aligned with its master.
            x += w - w2;
            w = w2;
        }
        maxW = std::max(maxW, w);
        maxH = std::max(maxH, h);
        r.scale = scale;
        r.rect = RECT{x, y, x + w, y + h};
        y += h + m.kThumbGap;
    }
    // The maxima are raised to at least 1, so an empty table still passes a usable cell size.
    InstallRecords(list, std::move(records), zSize(maxW + 2 * m.kThumbPad - 1, y), std::max(maxW, 1), std::max(maxH, 1),
                   layout);
    // Raised once the new table is installed; CheckChanges asks for a relayout for as long as this
    // flag is down.
    list->SetUpFlags(kUpMasterLayout);
    return 1;
}

// Masters and format pages are numbered in separate sheets, both from 0, so an index alone is
// ambiguous. A formatIndex of -1 marks a master's cell, looked up by pageId among level 0 records;
// any other value is looked up among the format pages.
int epWndMstPageList::FindItemOfCell(epPgMap* cell)
{
    if (!cell || !m_pItems) return -1;
    for (size_t i = 0; i < m_pItems->size(); i++)
    {
        const Record& r = (*m_pItems)[i];
        if (cell->formatIndex == -1 ? (r.level == 0 && r.index == cell->pageId)
                                    : (r.level > 0 && r.index == (WORD)cell->formatIndex))
            return (int)i;
    }
    return -1;
}

// The active record is found through the current page's format page, and a master is reached only
// from there. With records master, format, format and the current page on the second format page,
// the match is at 2 with level 2: format mode and normal mode give 2, master mode gives 2 - 2 = 0.
int epWndMstPageList::GetActiveIndex()
{
    esPageList* list = GetPageList();
    esDocPage* current = list ? list->GetPage(-1) : nullptr;
    if (!m_pItems || !current) return -1;
    const WORD fmt = current->GetFmtPageIndex();
    for (size_t i = 0; i < m_pItems->size(); i++)
    {
        const Record& r = (*m_pItems)[i];
        if (r.level > 0 && r.index == fmt) return list->GetPageMode() == kModeMaster ? (int)i - r.level : (int)i;
    }
    return -1;
}

// Returns -1 wherever the pane must not react: stage mode, homework, embedded or in-place
// documents, and points outside the layout. Callers can therefore treat a hit as permission to act
// on the record.
int epWndMstPageList::HitTest(POINT client)
{
    if (m_bStageMode || !m_pDoc || !m_pItems || m_pDoc->GetHomeWorkInfo()) return -1;
    POINT p;
    if (!ClientToLayout(client, p)) return -1;
    // An embedded or in-place document is not edited from the pane.
    zOleDoc* ole = m_pDoc->GetOleDoc();
    if (auto* host = ole ? dynamic_cast<COleServerDoc*>(ole->GetDocument()) : nullptr)
        if (host->IsEmbedded() || host->IsInPlaceActive()) return -1;
    if (m_pDoc->IsEmbedded()) return -1;
    return epRecordHolding(*m_pItems, p);
}

esMstPage* epWndMstPageList::GetItemMaster(int index)
{
    const Record* r = RecordAt(index);
    esStyleSheet* sheet = m_pDoc ? m_pDoc->GetStyleSheet() : nullptr;
    if (!r || !sheet) return nullptr;
    // The sheet may have shrunk since the table was laid out, so the stored index is checked
    // against the present count before use.
    if (r->level == 0) return r->index < sheet->m_mstPageSheet.GetCount() ? sheet->m_mstPageSheet[r->index] : nullptr;
    esFmtPage* fmt = r->index < sheet->m_fmtPageSheet.GetCount() ? sheet->m_fmtPageSheet[r->index] : nullptr;
    esObject* parent = fmt ? fmt->GetParent() : nullptr;
    // The parent is a general object; its kind is tested before the static cast, and a format page
    // with another kind of parent yields null.
    return parent && parent->isKindOf(esMstPage::ID()) ? static_cast<esMstPage*>(parent) : nullptr;
}

WORD epWndMstPageList::CheckChanges()
{
    esPageList* list = GetPageList();
    esStyleSheet* sheet = m_pDoc ? m_pDoc->GetStyleSheet() : nullptr;
    if (!list || !sheet) return 0;
    // A missing layout outranks missing pictures, since a relayout is the larger of the two pieces
    // of work.
    WORD result = !list->GetUpFlags(kUpMasterLayout) ? PENDING_RELAYOUT
                  : !list->GetUpFlags(kUpMasterPictures) ? PENDING_REPAINT
                                                         : 0;
    // When either flag is down every visited cell is marked stale without comparing it; otherwise
    // a cell is stale only if its background kind or its page has changed.
    const int force = result != 0;
    const int backType = list->GetBkPageType(-1);
    result |= MarkStaleCells(
        [&](epPgMap* cell)
        {
            esMstPage* master =
                cell->pageId < sheet->m_mstPageSheet.GetCount() ? sheet->m_mstPageSheet[cell->pageId] : nullptr;
            const int type = master ? master->GetSafeBkPageType(backType) : -1;
            return force || type != cell->GetBackKind() ||
                           list->IsBkPageChanged(cell->pageId, (WORD)cell->formatIndex, (UINT)type)
                       ? kCellStale
                       : kCellKept;
        });
    // Only the picture flag is raised here. The layout flag is left to LayoutItems, so a pending
    // relayout is not lost by checking.
    list->SetPageUpFlags(-1, kUpMasterPictures);
    return result;
}

// ------------------------------------------------------------------------------------ drawing

int epWndMstPageList::DrawItems(CDC* dc, RECT* paint)
{
    esPageList* list = GetPageList();
    esStyleSheet* sheet = m_pDoc ? m_pDoc->GetStyleSheet() : nullptr;
    // BeginPaint is tested last, so a return for a missing list, sheet or table leaves no paint
    // open; once it succeeds, the code must run through to EndPaint.
    if (!list || !sheet || !m_pItems || !m_cache.BeginPaint(dc)) return 0;
    const Records& records = *m_pItems;
    const PaintPlace place = PaintPlaceOf(*paint);
    const CPoint scroll = place.scroll;
    const LONG dx = place.dx, dy = place.dy, visibleTop = place.visibleTop, visibleBottom = place.visibleBottom;
    const int mode = list->GetPageMode();
    // Outside the editing modes there is no current record. On entering one, the active record is
    // looked up once and then kept, until the mode is left or the clamp below moves it.
    if (mode <= kMstModeNone)
        m_nCurrent = -1;
    else if (m_nCurrent < 0)
        m_nCurrent = GetActiveIndex();
    // A relayout can leave fewer records than before; with 3 records an index of 5 becomes 2, and
    // an empty table gives -1.
    if (m_nCurrent >= (int)records.size()) m_nCurrent = (int)records.size() - 1;
    CFont font;
    HGDIOBJ oldFont = SelectCaptionFont(dc, font);
    HPEN line = ::CreatePen(PS_SOLID, 1, xVisualManager::GetInstance()->GetColor(7));
    HGDIOBJ oldPen = ::SelectObject(dc->GetSafeHdc(), line);
    esDocPage* current = list->GetPage(-1);
    const WORD currentFmt = current ? current->GetFmtPageIndex() : 0xFFFF;
    const int backType = list->GetBkPageType(-1);
    const int title = xVisualControl::GetButtonHeight(1);
    const int gap = epGetPageListMetrics().kThumbGap;
    RECT lastMaster{0, 0, 0, 0};
    esMstPage* master = nullptr;
    int masters = 0, drawn = 0;
    // The loop starts at the first record even when the pane is scrolled down, because the caption
    // number, the last master's rectangle and the master pointer are gathered from records above
    // the visible part.
    for (size_t i = 0; i < records.size(); i++)
    {
        const Record& r = records[i];
        if (r.level == 0)
        {
            masters++;
            lastMaster = r.rect;
            master = GetItemMaster((int)i);
            if (visibleTop < r.rect.top && master)
            {
                zwstr text;
                text.Format(u"%d.", masters);
                const int dais = master->GetDais();
                // Values 0 to 6 pick the strings 3180 to 3186; a value outside that range adds no
                // text.
                if (dais >= 0 && dais <= 6) text += eString((WORD)(3180 + dais));
                text += u" ";
                const int safe = master->GetSafeBkPageType(backType);
                // The tests run in order, so a kind of 2 wins over everything, and a clear lowest
                // bit in the page info wins over a kind of 1: kind 1 with the bit clear gives
                // 3148, with the bit set 3160.
                text += eString(safe == 2 ? 3161 : !(master->GetBkPageInfo() & 1) ? 3148 : safe == 1 ? 3160 : 3149);
                RECT band{paint->left + 4 + scroll.x + dx, r.rect.top - title - gap / 2 + dy,
                          paint->right - 4 + scroll.x + dx, r.rect.top + dy};
                dc->DrawText(text, text.GetLength(), &band, 0x24 | DT_NOPREFIX);
            }
        }
        else if (visibleTop < r.rect.bottom)
        {
            // The vertical tree line stands halfway between the left edges of master and format
            // page: edges at 10 and 50 put it at 30.
            const int x = (lastMaster.left + r.rect.left) / 2 + dx;
            const int middle = (r.rect.top + r.rect.bottom) / 2 + dy;
            // The level is the format page's place under its master, so with three format pages
            // levels 1 and 2 let the line run on and level 3 ends it at its middle.
            const bool last = master && r.level >= master->GetFmtPageCount();
            // Each format page draws the line from the master's bottom again, so it stays whole
            // when the format pages in between are scrolled out and skipped.
            dc->MoveTo(x, lastMaster.bottom + dy);
            dc->LineTo(x, last ? middle : r.rect.bottom + 1 + dy);
            dc->MoveTo(x, middle);
            dc->LineTo(r.rect.left + dx, middle);
        }
        if (visibleTop < r.rect.bottom && r.rect.top < visibleBottom)
        {
            const bool inMode = (r.level == 0 && mode == kModeMaster) || (r.level > 0 && mode == kModeFormat);
            // The current master's format page keeps a frame of its own.
            DrawCellAndFrame(dc, (int)i, place.Cell(r.rect), inMode ? 12 : 7, r.level > 0 && r.index == currentFmt ? 7 : 0);
            drawn++;
        }
        // Records run downward, so once one reaches past the visible bottom, the rest need no
        // drawing.
        if (r.rect.bottom > visibleBottom) break;
    }
    ::SelectObject(dc->GetSafeHdc(), oldPen);
    ::DeleteObject(line);
    ::SelectObject(dc->GetSafeHdc(), oldFont);
    // The old pen and font are back in the device context by now; a GDI object must not be deleted
    // while it is still selected, and the caption font goes when this method returns.
    m_cache.EndPaint();
    return drawn;
}

BOOL epWndMstPageList::RenderCell(epPgMap* cell)
{
    Pass pass;
    if (!BeginPass(cell, pass)) return 0;
    const Record& r = *pass.record;
    // The level is the distance back to the master, so record 5 at level 2 belongs to the master
    // at 3. The next line rejects a table where that place holds no master.
    const int at = pass.index - r.level;
    if (at < 0 || (*pass.records)[(size_t)at].level != 0) return 0;
    esPageList* list = pass.list;
    esStyleSheet* sheet = pass.sheet;
    const WORD masterIndex = (*pass.records)[(size_t)at].index;
    esMstPage* master = masterIndex < sheet->m_mstPageSheet.GetCount() ? sheet->m_mstPageSheet[masterIndex] : nullptr;
    if (!master) return 0;
    // The thumbnail shows number 1 in style 1 unless the active paper's page uses this master;
    // then that page's own number and style are drawn.
    int number = 1, style = 1;
    if (const tag_EPPAPER* paper = list->GetPaper(m_nActivePage))
        if (paper->pPage && paper->pPage->GetMstPage() == master)
            style = paper->pPage->GetPageNumber(list->GetActiveGPage(), number);
    const int backType = list->GetBkPageType(-1);
    // The cell's words are written under the lock by the paint on the other thread: what the
    // drawing needs of them is read while the key is set.
    WORD scheme;
    int backKind;
    {
        // The lock covers only setting the key and copying two values. The slow drawing runs after
        // the block closes, so painting on the other thread is not held up by it.
        zSectionLocker hold(&m_cache.m_lock);
        cell->SetKeyFromMaster(master, r.level, backType);
        scheme = cell->schemeId;
        backKind = cell->GetBackKind();
    }
    // The drawing function captures locals by reference, so it has to run before RenderCell
    // returns and must not be stored for later.
    return RenderThumbnail(cell, pass.index, r.rect, r.scale, sheet, 0x4000,
                           [&](esPageRender& render, eg_graphics::egGraphics&)
                           {
                               render.SetPageNumber(number, style);
                               render.SetActiveGPage(list->GetActiveGPage());
                               render.SetColorScheme(scheme < sheet->m_colorSheet.GetCount() ? sheet->m_colorSheet[scheme]
                                                                                               : nullptr);
                               // The background is always taken from the master, also when a
                               // format page is drawn over it.
                               esBkPage* background = master->GetBkPage(backKind);
                               if (r.level > 0)
                               {
                                   esFmtPage* fmt =
                                       r.index < sheet->m_fmtPageSheet.GetCount() ? sheet->m_fmtPageSheet[r.index] : nullptr;
                                   if (fmt) fmt->DrawThumbnails(&render, background);
                               }
                               else
                                   master->DrawThumbnails(&render, background);
                           });
}

// ------------------------------------------------------------------------------------ editing

void epWndMstPageList::OnItemClick(int index)
{
    auto* doc = dynamic_cast<esDocument*>(m_pDoc);
    const Record* r = RecordAt(index);
    if (m_bStageMode || !doc || !r) return;
    const int mode = r->level > 0 ? kModeFormat : kModeMaster;
    esPageList* list = GetPageList();
    // Clicking the active record works as a switch: in its own mode the click goes back to mode 0,
    // otherwise it enters that mode. Clicking another record selects it and enters the mode that
    // fits its level.
    if (index == GetActiveIndex())
    {
        doc->OnSetPageMode(list && list->GetPageMode() == mode ? 0 : mode);
        FitActiveView();
    }
    else
    {
        // SelectRecord returns without setting a mode when it has to change the format page, so
        // the mode is set here afterwards in either case.
        SelectRecord(index);
        doc->OnSetPageMode(mode);
    }
    Update(PENDING_REPAINT);
}

// Selecting means giving the current page another format page when the record calls for one. If
// the page already uses the record, or no change is possible, the method enters the matching
// editing mode instead.
void epWndMstPageList::SelectRecord(int index)
{
    auto* doc = dynamic_cast<esDocument*>(m_pDoc);
    const Record* r = RecordAt(index);
    esPageList* list = GetPageList();
    if (!doc || !r || !list) return;
    esDocPage* current = list->GetPage(-1);
    if (r->level > 0)
    {
        if (current && current->GetFmtPageIndex() != r->index)
        {
            doc->SetFmtPage(r->index, 0);
            return;
        }
    }
    else
    {
        esMstPage* own = current ? current->GetMstPage() : nullptr;
        esMstPage* master = GetItemMaster(index);
        if (own && master && own != master)
        {
            // A page is tied to a master only through a format page, so choosing another master
            // assigns that master's first one; 0xFFFF means it has none.
            const WORD first = master->GetFmtPage(0);
            if (first != 0xFFFF && first != current->GetFmtPageIndex())
            {
                doc->SetFmtPage(first, 0);
                return;
            }
        }
    }
    doc->OnSetPageMode(r->level > 0 ? kModeFormat : kModeMaster);
    FitActiveView();
}

// Refuses while changes are pending, because the hot index may then refer to a layout about to be
// replaced. The range check is also what lets IsCommandEnabled and RunCommand use the hot record
// without testing it for null.
BOOL epWndMstPageList::CanEditHotItem()
{
    return m_pItems && !m_bStageMode && !m_wPending && m_pDoc && !m_pDoc->IsEmbedded() && !m_pDoc->GetHomeWorkInfo() &&
           m_nHot >= 0 && m_nHot < (int)m_pItems->size();
}

std::vector<UINT> epWndMstPageList::GetContextCommands()
{
    std::vector<UINT> ids;
    const Record* r = RecordAt(m_nHot);
    esPageList* list = GetPageList();
    if (!r || !list) return ids;
    const int mode = list->GetPageMode();
    // The select command is left out when the hot record is the one already being edited in its
    // own mode, as it would change nothing.
    const bool inOwnMode = m_nHot == m_nCurrent && ((r->level > 0 && mode == kModeFormat) || (r->level == 0 && mode == kModeMaster));
    if (!inOwnMode) ids.insert(ids.end(), {ID_SELECT, 0});
    if (r->level > 0)
        ids.insert(ids.end(), {ID_FMT_CURRENT, ID_FMT_FOLLOWING, ID_FMT_ALL, 0, ID_ADD_FMTPAGE, ID_DELETE});
    else
        ids.insert(ids.end(), {ID_SAVE_MASTER, ID_INSERT_MASTER, ID_ADD_FMTPAGE, ID_DELETE, 0, ID_PAGE_SETUP});
    return ids;
}

xPopupMenuPanel* epWndMstPageList::CreateContextPanel()
{
    if (m_bStageMode || !CanEditHotItem()) return nullptr;
    return MenuOfCommands(GetContextCommands());
}

BOOL epWndMstPageList::IsCommandEnabled(UINT id)
{
    esPageList* list = GetPageList();
    const Record* hot = RecordAt(m_nHot);
    esDocPage* current = list ? list->GetPage(-1) : nullptr;
    switch (id)
    {
    case ID_SELECT:
    case ID_ADD_FMTPAGE:
    case ID_INSERT_MASTER:
        return CanEditHotItem();
    case ID_FMT_CURRENT:
    case ID_FMT_FOLLOWING:
    case ID_FMT_ALL:
    {
        // These three commands act on the current record, not the hot one, and the current record
        // exists only while master or format page editing is on.
        const Record* r = RecordAt(m_nCurrent);
        return r && r->level > 0;
    }
    case ID_DELETE:
    {
        if (!CanEditHotItem() || !current) return 0;
        esMstPage* master = GetItemMaster(m_nHot);
        if (!master) return 0;
        // A format page may go only if its master keeps at least one other, and a master only if
        // the current page does not use it.
        return hot->level > 0 ? master->GetFmtPageCount() > 1 : current->GetMstPage() != master;
    }
    case ID_SAVE_MASTER:
    {
        // Saving also works with nothing hot: TargetIndex then falls back to the current record,
        // the same one SaveMasterAs will use.
        const Record* r = RecordAt(TargetIndex());
        return m_pDoc && r && r->level == 0 && GetItemMaster(TargetIndex());
    }
    case ID_PAGE_SETUP:
        return CanEditHotItem() && current && hot->level == 0 && current->GetMstPage() == GetItemMaster(m_nHot);
    default:
        return 0;
    }
}

int epWndMstPageList::AskDelete(int, const zwstr& text)
{
    return esMsgBox(text, MB_OKCANCEL | MB_ICONINFORMATION);
}

zwstr epWndMstPageList::AskMasterPath()
{
    // The keep-master dialog lists the collection, checks the name (a plain file name, so the
    // path stays in the "Masters" folder) and asks before replacing a kept master.
    epDlgNewMaster dialog(AfxGetMainWnd());
    // Cancel returns an empty path, which RunCommand takes as nothing to save.
    if (RunModalDialog(&dialog) != IDOK) return zwstr();
    return zwstr((const WCHAR*)dialog.GetPath());
}

BOOL epWndMstPageList::SaveMasterAs(const WCHAR* path)
{
    esMstPage* master = GetItemMaster(TargetIndex());
    if (!master || !path || !m_pDoc) return 0;
    if (!master->Save(m_pDoc->GetStyleSheet(), path)) return 0;
    // The message is sent, not posted, so the frame handles it before this call returns and the
    // caller's path is still valid while it is read.
    if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(WM_MASTER_SAVED, 0, (LPARAM)path);
    return 1;
}

BOOL epWndMstPageList::RunCommand(UINT id)
{
    // The enabling rules also serve as the null checks for what follows: a command that passes has
    // the hot or current record that its case reads directly.
    if (!IsCommandEnabled(id)) return 0;
    auto* doc = dynamic_cast<esDocument*>(m_pDoc);
    esPageList* list = GetPageList();
    if (!doc || !list) return 0;
    const Record* hot = RecordAt(m_nHot);
    switch (id)
    {
    case ID_SELECT:
        SelectRecord(m_nHot);
        break;
    case ID_FMT_CURRENT:
    case ID_FMT_FOLLOWING:
    case ID_FMT_ALL:
        // The ids are consecutive, so the difference gives the scope handed to the document: 0 for
        // the current page, 1 for the following ones, 2 for all.
        if (doc->SetFmtPage(RecordAt(m_nCurrent)->index, (int)(id - ID_FMT_CURRENT))) FitActiveView();
        break;
    case ID_ADD_FMTPAGE:
    {
        // Steps back from a format page to its master: hot record 5 at level 2 gives 3, while a
        // master at level 0 stays where it is.
        const int masterAt = m_nHot - hot->level;
        list->AddNewFmtPage((*m_pItems)[(size_t)masterAt].index, hot->level > 0 ? hot->index : (WORD)0xFFFF);
        break;
    }
    case ID_INSERT_MASTER:
        list->InsertNewMstPage(GetItemMaster(m_nHot));
        break;
    case ID_DELETE:
    {
        // Index and kind are copied before the question is asked, since the message box handles
        // messages while open and a relayout then could replace the table that hot points into.
        const WORD index = hot->index;
        const int master = hot->level == 0;
        const int used = list->GetPageUsage(index, master);
        if (used > 0)
        {
            zwstr text;
            text.Format(eString(kIdsDeleteUsed), used);
            // Declining still returns 1, because the command was handled; the pane is not laid out
            // again as nothing changed.
            if (AskDelete(used, text) != IDOK) return 1;
        }
        if (master)
            list->RemoveMstPage(index);
        else
            list->RemoveFmtPage(index);
        break;
    }
    case ID_SAVE_MASTER:
    {
        const zwstr path = AskMasterPath();
        if (!path.IsEmpty()) SaveMasterAs(path);
        break;
    }
    case ID_PAGE_SETUP:
        // Posted so that the page setup opens only after this handler has finished.
        if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, ID_PAGE_SETUP, 0);
        break;
    default:
        return 0;
    }
    Update(PENDING_RELAYOUT);
    return 1;
}

bool epWndMstPageList::IsOwnCommand(UINT id) const
{
    // The range test relies on the three format page ids, 34890 to 34892, staying consecutive and
    // in this order.
    return id == ID_PAGE_SETUP || (id >= ID_FMT_CURRENT && id <= ID_FMT_ALL) || id == ID_SELECT || id == ID_ADD_FMTPAGE ||
           id == ID_INSERT_MASTER || id == ID_DELETE || id == ID_SAVE_MASTER;
}

void epWndMstPageList::OnRButtonDown(UINT flags, CPoint p)
{
    if (m_pItems)
    {
        // The press is hit here; the release that follows brings the menu (pumping events
        // here would hand the release and the menu to this handler's middle).
        const int hit = HitTest(p);
        // A press that hits no record leaves the hot index as it was.
        if (hit >= 0) m_nHot = hit;
    }
    epWndPageList::OnRButtonDown(flags, p);
}
