// Main tables and the page table: the table that holds a text page's body. The page table lays
// its cells' paragraphs out over as many local pages of the page's text area as they need (one
// main column per cell and page, listed in that page's form) and draws a local page's columns.
//
// Coordinates: a cell's columns stand in the page's client coordinates (the text area's origin
// included), so rows answer their place on the page directly; the table's own y runs on across
// its local pages (local page i covers [i x page height, (i + 1) x page height)).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esmainlayouter.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/espageform.h"
#include "document/layout/esrow.h"
#include "document/layout/esparow.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/tables/esintext.h"
#include "document/text/esanchoredobj.h"
#include "document/text/esdrawinfo.h"

const WCHAR esMainTable::classid_esMainTable[] = u"esMainTable";
ZOBJECT_IDENTITY(esMainTable, esTable)

namespace
{
// File versions that carry the page table's table mode, and its margins.
const DWORD kTopTableModeVersion = 0x0107000D;
const DWORD kTopTableMarginVersion = 0x01070210;
// Half the side of the square at the centre of the client area the text area always covers.
const int kTopTableCoreHalf = 2000;
// The characters a step of a pending layout prepares and measures, at least one paragraph: a
// few milliseconds of work.
const int kTopTableStepChars = 4096;
// A section never runs over more local pages than this: a line taller than a page cannot make
// the flow ask for pages without end.
const int kTopTableMaxPages = 4096;

// Flows one cell's paragraphs from a place in the section onto following local pages: each new
// item is the cell's stretch of the next page.
esPara* TopTableFirstPara(esCell* cell)
{
    for (esTextLine* l = cell ? cell->GetFirst() : nullptr; l; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) return static_cast<esPara*>(l);
    return nullptr;
}

// Whether the section's text may be laid out in steps: one page cell holding paragraphs, in one
// column (the balancing of several columns needs the whole last page).
bool TopTableStepsCell(esCell* cell)
{
    if (!cell || cell->m_pNext || !cell->isKindOf(esCellEx::ID()) || !TopTableFirstPara(cell)) return false;
    const esColumnInfo* columns = static_cast<esCellEx*>(cell)->GetColumnInfo();
    return !columns || columns->GetCount() <= 1;
}
} // namespace

// ---------------------------------------------------------------- page-table cells

esObject* esCellEx::CreateObject(WORD) const
{
    return new esPara();
}

// ---------------------------------------------------------------- main tables

esMainTable::esMainTable()
{
    m_wLeftMargin = 400;
    m_wRightMargin = 400;
    m_wTopMargin = 200;
    m_wBottomMargin = 200;
    m_wCellSpacing = 0;
}

esObject* esMainTable::CreateObject(WORD) const
{
    return new esCellEx();
}

esObject* esMainTable::SearchUp(UINT level)
{
    return level == 3 ? this : esTable::SearchUp(level);
}

void esMainTable::AddChild(esStyleSheet* sheet, int count)
{
    if (count <= 0) return;
    if (sheet) sheet->CheckMakeFont0();
    // One paragraph of the defaults for this kind of table; each cell takes a copy.
    esPara prototype;
    if (sheet) sheet->MakeDefault(&prototype, this);
    esCell* last = GetLastCell();
    esCell** link = last ? &last->m_pNext : &m_pFirstCell;
    const WORD cols = std::max<WORD>(m_wCols, 1);
    for (int i = 0; i < count; ++i)
    {
        esCell* cell = NewCell();
        cell->SetParent(this);
        cell->m_pBack = last;
        cell->m_wCol0 = 0;
        cell->m_wCol1 = cols;
        cell->m_wRow0 = m_wRows;
        cell->m_wRow1 = (WORD)(m_wRows + 1);
        auto* para = new esPara();
        para->CopyStylesFrom(&prototype);
        if (sheet) para->ResetCompos(sheet);
        cell->Append(para);
        *link = cell;
        link = &cell->m_pNext;
        last = cell;
        m_wRows++;
    }
    m_wCols = cols;
    FitGeometry();
}

void esMainTable::Initialize(esStyleSheet* sheet, long width, long height)
{
    m_pSheet = sheet;
    if (!m_pFirstCell) AddChild(sheet, 1);
    m_nWidth = std::max<long>(width, 1000);
    m_nHeight = std::max<long>(height, 1000);
    if (m_wCols == 1)
    {
        SetColWidth(0, m_nWidth);
        // The edges made with the cell followed the least width; the text width is read from
        // them before the first layout.
        ResetColPos(0);
    }
    if (m_wRows == 1) SetRowHeight(0, 0);
    SetModifiedFlags(0);
}

void esMainTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wType);
        esTable::Serialize(ar, sheet, flags);
        return;
    }
    // A record of another kind of table is a damaged file, not a reason to change kind.
    if (ar.ReadWord() != m_wType) zApiThrowMemoryException();
    RemoveAllCells();
    if (!m_pSheet)
    {
        esUndo* undo = esObject::GetUndo();
        m_pSheet = sheet ? sheet : (undo ? undo->GetStyleSheet() : nullptr);
    }
    // The column widths travel in the record.
    esTable::Serialize(ar, sheet, flags);
    SetModifiedFlags(0);
}

void esMainTable::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTable::CopyFrom(other, exchanger);
    if (exchanger) m_pSheet = exchanger->GetDestSheet();
}

int esMainTable::ResetTableWidth(int width, esUndo* undo)
{
    if (width == m_nWidth || !m_wCols) return 0;
    long long sum = 0;
    for (int i = 0; i < m_wCols; ++i)
        sum += GetColPos(i + 1) - GetColPos(i);
    if (sum <= 0)
    {
        // Before the first layout the nominal widths stand for the edges.
        for (int i = 0; i < m_wCols; ++i)
            sum += GetColWidth(i);
        if (sum <= 0) return 0;
    }
    const bool byEdges = GetColPos(m_wCols) - GetColPos(0) > 0;
    std::vector<int> widths((size_t)m_wCols);
    for (int i = 0; i < m_wCols; ++i)
    {
        const int old = byEdges ? GetColPos(i + 1) - GetColPos(i) : GetColWidth(i);
        const int w = (int)((double)(width - m_wCellSpacing) / (double)sum * (double)old);
        widths[(size_t)i] = std::max(w, GetMinColWidth());
    }
    bool same = true;
    for (int i = 0; i < m_wCols; ++i)
        same = same && widths[(size_t)i] == GetColWidth(i);
    if (same) return 0;
    if (undo && !isKindOf(u"esDataTable"))
    {
        const int size = 4 * m_wCols;
        auto* old = static_cast<int*>(malloc((size_t)size));
        for (int i = 0; i < m_wCols; ++i)
            old[i] = GetColWidth(i);
        undo->Rec_Data(this, ES_UNDO_TABLE_WIDTHS, old, size);
    }
    for (int i = 0; i < m_wCols; ++i)
        SetColWidth(i, widths[(size_t)i]);
    SetModifiedFlags(0);
    return 1;
}

void* esMainTable::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_TABLE_WIDTHS) return esTable::Undata(code, data, size);
    const int cols = std::min<int>(size / 4, m_wCols);
    auto* now = static_cast<int*>(malloc((size_t)std::max(size, 4)));
    const int* recorded = static_cast<const int*>(data);
    for (int i = 0; i < cols; ++i)
    {
        now[i] = GetColWidth(i);
        SetColWidth(i, recorded[i]);
    }
    size = cols * 4;
    SetModifiedFlags(0);
    return now;
}

RECT esMainTable::GetBounds() const
{
    return RECT{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight};
}

// ---------------------------------------------------------------- the page table

esTopTable::~esTopTable()
{
    DropPending();
    RemoveAllPageForms();
}

esDocPage* esTopTable::GetOwnPage() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esDocPage::ID()) ? static_cast<esDocPage*>(parent) : nullptr;
}

esPageList* esTopTable::get_ppl() const
{
    esDocPage* page = GetOwnPage();
    return page ? page->GetPPL() : nullptr;
}

esTopTable* esTopTable::next() const
{
    esDocPage* page = GetOwnPage();
    esDocPage* n = page ? page->GetNext() : nullptr;
    return n && n->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(n)->GetTopTable() : nullptr;
}

esTopTable* esTopTable::back() const
{
    esDocPage* page = GetOwnPage();
    esDocPage* p = page ? page->GetPrev() : nullptr;
    return p && p->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(p)->GetTopTable() : nullptr;
}

void esTopTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    const DWORD version = esStyleSheet::version(sheet);
    const bool mode = !sheet || version >= kTopTableModeVersion;
    const bool margins = !sheet || version >= kTopTableMarginVersion;
    if (ar.IsStoring())
    {
        if (mode) ar.WriteInt32(m_bTableMode);
        if (margins)
        {
            ar.WriteInt32(m_rcMargins.left);
            ar.WriteInt32(m_rcMargins.top);
            ar.WriteInt32(m_rcMargins.right);
            ar.WriteInt32(m_rcMargins.bottom);
        }
    }
    else
    {
        RemoveAllPageForms();
        m_bTableMode = mode ? (ar.ReadInt32() ? 1 : 0) : 1;
        m_rcMargins = RECT{0, 0, 0, 0};
        if (margins)
        {
            m_rcMargins.left = ar.ReadInt32();
            m_rcMargins.top = ar.ReadInt32();
            m_rcMargins.right = ar.ReadInt32();
            m_rcMargins.bottom = ar.ReadInt32();
        }
    }
    esMainTable::Serialize(ar, sheet, flags);
}

void esTopTable::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esMainTable::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esTopTable::ID())) return;
    const esTopTable* src = static_cast<const esTopTable*>(other);
    m_bTableMode = src->m_bTableMode;
    m_rcMargins = src->m_rcMargins;
}

void esTopTable::OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const
{
    if (!sheet || !node) return;
    const RECT& m = m_rcMargins;
    if (m.left || m.top || m.right || m.bottom)
    {
        ndCmd* area = sheet->new_cmd(u"textarea");
        area->AddPrmEx(sheet, u"margin", (int)m.left, (int)m.top, (int)m.right, (int)m.bottom, 0);
        node->AddNode(area);
    }
    esTable::OnSave(sheet, node, flags);
}

void* esTopTable::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_TOPTABLE_MARGINS) return esMainTable::Undata(code, data, size);
    auto* now = static_cast<RECT*>(malloc(sizeof(RECT)));
    *now = m_rcMargins;
    if (data && size >= (int)sizeof(RECT)) memcpy(&m_rcMargins, data, sizeof(RECT));
    size = (int)sizeof(RECT);
    SetModifiedFlags(0);
    return now;
}

RECT esTopTable::GetClientRect() const
{
    return RECT{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nPageHeight};
}

namespace
{
// The client size of the page that holds the table: its master's; a table on no page keeps its
// own size.
SIZE TopTableClientSize(const esTopTable* table)
{
    esDocPage* page = table->GetOwnPage();
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (master) return master->GetPageClientSize();
    return SIZE{table->GetWidth(), table->GetPageHeight() > 0 ? table->GetPageHeight() : table->GetHeight()};
}
} // namespace

void esTopTable::CalcClientRect(RECT* r) const
{
    if (!r) return;
    const SIZE size = TopTableClientSize(this);
    // A damaged file can give the page and the margins any lengths: each is held, so that the
    // client rectangle's sides stay in range.
    const LONG w = zHoldLength(size.cx), h = zHoldLength(size.cy);
    *r = RECT{zHoldLength(m_rcMargins.left), zHoldLength(m_rcMargins.top), w - zHoldLength(m_rcMargins.right),
              h - zHoldLength(m_rcMargins.bottom)};
    RECT core{w / 2 - kTopTableCoreHalf, h / 2 - kTopTableCoreHalf, w - w / 2 + kTopTableCoreHalf,
              h - h / 2 + kTopTableCoreHalf};
    core.left = std::max<LONG>(core.left, 0);
    core.top = std::max<LONG>(core.top, 0);
    core.right = std::min<LONG>(core.right, w);
    core.bottom = std::min<LONG>(core.bottom, h);
    r->left = std::min(r->left, core.left);
    r->top = std::min(r->top, core.top);
    r->right = std::max(r->right, core.right);
    r->bottom = std::max(r->bottom, core.bottom);
}

void esTopTable::ResetRcmm(const RECT* margins)
{
    if (margins && memcmp(margins, &m_rcMargins, sizeof(RECT)) != 0)
    {
        if (esUndo* undo = esObject::GetUndo())
        {
            auto* old = static_cast<RECT*>(malloc(sizeof(RECT)));
            *old = m_rcMargins;
            undo->Rec_Data(this, ES_UNDO_TOPTABLE_MARGINS, old, (int)sizeof(RECT));
        }
        m_rcMargins = *margins;
        SetModifiedFlags(0);
    }
    RECT r;
    CalcClientRect(&r);
    ResetTableWidth(r.right - r.left, esObject::GetUndo());
}

void esTopTable::AdjustTextArea(int side, int delta)
{
    const SIZE size = TopTableClientSize(this);
    const LONG w = size.cx, h = size.cy;
    const RECT core{w / 2 - kTopTableCoreHalf, h / 2 - kTopTableCoreHalf, w - w / 2 + kTopTableCoreHalf,
                    h - h / 2 + kTopTableCoreHalf};
    RECT text;
    CalcClientRect(&text);
    RECT m = m_rcMargins;
    switch (side)
    {
    case 1: m.left = std::clamp<LONG>(text.left + delta, 0, core.left); break;
    case 2: m.right = w - std::clamp<LONG>(text.right + delta, core.right, w); break;
    case 3: m.top = std::clamp<LONG>(text.top + delta, 0, core.top); break;
    case 4: m.bottom = h - std::clamp<LONG>(text.bottom + delta, core.bottom, h); break;
    default: break;
    }
    ResetRcmm(&m);
}

void esTopTable::RecalcLayout()
{
    if (esPageList* ppl = get_ppl()) ppl->RecalcLayoutPages();
}

esPageForm* esTopTable::GetPageForm(int local, int any) const
{
    if (local < 0 || (size_t)local >= m_pageForms.size()) return nullptr;
    esPageForm* form = m_pageForms[(size_t)local];
    return form && (any || form->GetFirstColumn()) ? form : nullptr;
}

int esTopTable::IsLastPage(int globalPage) const
{
    return GetLocalPage(globalPage) + 1 == m_nPageCount ? 1 : 0;
}

void esTopTable::RemoveAllPageForms()
{
    for (esPageForm* form : m_pageForms)
        delete form;
    m_pageForms.clear();
}

void esTopTable::MakePageForms()
{
    RemoveAllPageForms();
    for (int i = 0; i < m_nPageCount; ++i)
        // The columns already stand in page coordinates: no offset to add.
        m_pageForms.push_back(new esPageForm(i, 0));
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        // A cell the layout kept has its columns' fill areas from their own layout.
        const bool kept = cell->isKindOf(esCellEx::ID()) && static_cast<esCellEx*>(cell)->IsKeptColumns();
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
        {
            if (!c->isKindOf(esMainColumn::ID())) continue;
            auto* main = static_cast<esMainColumn*>(c);
            const int page = main->m_wPageIndex;
            if (page >= m_nPageCount) continue;
            if (kept)
                m_pageForms[(size_t)page]->AddLaidColumn(main);
            else
                m_pageForms[(size_t)page]->AddColumn(main);
        }
    }
    ResetGraphicsPosition(1);
}

void esTopTable::ResetGraphicsPosition(int addToForms)
{
    esDocPage* page = GetOwnPage();
    esCanvasList* list = page ? page->GetCanvasList() : nullptr;
    if (!list) return;
    for (esAnchoredObj* canvas = esAnchoredObj::FirstIn(list); canvas; canvas = canvas->GetNextInList())
    {
        // The first canvas is the page's own drawing layer, drawn with the page.
        if (canvas->IsFixed()) continue;
        int dx = 0, dy = 0;
        if (esChrObj* embedder = canvas->GetEmbedder())
        {
            // Held in a line of text: the canvas stands where its character does (the columns
            // stand in page coordinates, the table's origin included).
            int x = 0, y = 0;
            if (esMainColumn* column = embedder->GetObjOffset(x, y, 0))
            {
                const zRect outline = canvas->GetOutlineRect();
                canvas->SetPage(column->m_wPageIndex);
                dx = x - outline.left;
                dy = y - outline.top;
            }
        }
        else if (esChrObj* anchor = canvas->GetAnchor())
        {
            // Anchored beside the text: the canvas stands where its row was laid out, and keeps
            // its height when it does not follow the text.
            esCvsAnchor* cvs = static_cast<esCvsAnchor*>(anchor);
            esCanvasRow* row = cvs->GetCanvasRow();
            // The columns stand in page coordinates, the table's origin included.
            int x = 0, y = 0;
            esMainColumn* column = !cvs->IsBlocked() && cvs->GetParent() && row && row->m_pColumn
                                       ? row->m_pColumn->OffXY(x, y, 1)
                                       : nullptr;
            if (column)
            {
                const zRect outline = canvas->GetOutlineRect();
                canvas->SetPage(column->m_wPageIndex);
                dx = x + row->m_rcRow.left - outline.left;
                if (canvas->IsFollowed()) dy = y + row->m_rcRow.top - outline.top;
            }
        }
        if (dx || dy)
        {
            canvas->SetOffset(canvas->offx() + dx, canvas->offy() + dy);
            canvas->RecalcLayout();
        }
        if (addToForms && (size_t)canvas->page() < m_pageForms.size()) m_pageForms[canvas->page()]->AddCanvas(canvas);
    }
}

// A layout stopped after its first pages. The flow stays as it was after the last paragraph it
// laid out; the paragraphs are prepared (styles, heads, numbers) and measured one ahead of it,
// in order, as a whole layout prepares them all before it flows. The items before the one the
// next paragraph starts in are finished: no later paragraph without anchored objects, and not
// kept with the one before it, sends the flow back before that item.
struct esTopTable::Pending
{
    esLayoutInfo info;
    std::unique_ptr<esMainLayouter> flow;
    esCell* cell = nullptr;
    // The numbering handed in, for a whole layout when the flow cannot go on.
    esNumAllocatorEx* input = nullptr;
    bool restyle = false;
    // The next line to prepare; the next paragraph to flow (null when the chain is done).
    esTextLine* prepare = nullptr;
    esPara* next = nullptr;
    int restarts = 0;
    // Items whose columns the cell holds; whether any page is finished yet.
    esColumnItem* firstOpen = nullptr;
    bool committed = false;
};

void esTopTable::PendingDeleter::operator()(Pending* pending) const
{
    delete pending;
}

esNumAllocatorEx* esTopTable::RecalcLayout(esNumAllocatorEx* numbers, int force)
{
    return Layout(numbers, force, 0);
}

esNumAllocatorEx* esTopTable::RecalcLayoutFirst(esNumAllocatorEx* numbers, int force, int pages)
{
    return Layout(numbers, force, std::max(pages, 1));
}

void esTopTable::DropPending()
{
    if (!m_pPending) return;
    m_pPending->cell->RemoveParaRows();
    m_pPending.reset();
}

esNumAllocatorEx* esTopTable::Layout(esNumAllocatorEx* numbers, int force, int pages)
{
    // A frame without cells has nothing to flow: its page count stays as it was set.
    if (IsLocked() || !m_pFirstCell) return numbers;
    // Numbering that flows in changed since the last layout: the numbered paragraphs here follow.
    const bool inputChanged = m_numbering.CheckInput(numbers) != 0;
    if (!inputChanged && !IsModified() && !force) return &m_numbering;
    if (!m_pSheet)
    {
        esDocPage* page = GetOwnPage();
        esBaseDoc* doc = page ? page->GetDocument() : nullptr;
        if (doc) m_pSheet = doc->GetStyleSheet();
    }
    if (!m_pSheet) return numbers;
    DropPending();
    OnBeginLayout();

    // Layout records nothing: its rows are not the document's changes.
    esUndo* undo = esObject::m_pUndo;
    esObject::m_pUndo = nullptr;
    esLayoutInfo info;
    info.m_pStyleSheet = m_pSheet;
    info.m_nPageHeight = m_nPageHeight;
    // Split cells keep their pieces only on pages as tall as the last whole layout's.
    m_dwLastHeightChanged = m_nLaidPageHeight != m_nPageHeight ? 1 : 0;
    info.m_dwHeightChanged = m_dwLastHeightChanged;
    m_numbering.Remember(numbers);
    if (pages > 0 && TopTableStepsCell(m_pFirstCell))
    {
        // One cell, flowed from the top of the first page: it may stop after the first pages.
        auto* cell = static_cast<esCellEx*>(m_pFirstCell);
        std::unique_ptr<Pending, PendingDeleter> pending(new Pending());
        pending->info.m_pStyleSheet = m_pSheet;
        pending->info.m_nPageHeight = m_nPageHeight;
        pending->info.m_dwHeightChanged = m_dwLastHeightChanged;
        // Until the whole text is laid out, tables past the pages done hold pieces of the
        // height before.
        if (m_dwLastHeightChanged) m_nLaidPageHeight = 0;
        pending->cell = cell;
        pending->input = numbers;
        pending->restyle = cell->IsModified() != 0;
        cell->RemoveParaRows();
        cell->RemoveColumns();
        cell->ForgetLaidPlace();
        // The cell's own flow, as a whole layout opens it; kept until the last step.
        pending->flow = std::make_unique<esMainLayouter>(&pending->info, nullptr);
        esMainLayouter* flow = pending->flow.get();
        flow->SetNoteTable(&m_noteTable);
        flow->SetEntireHeight(m_nPageHeight);
        flow->BeginRows(m_wRows);
        flow->BeginCellFlow(cell, cell->GetColumnInfo());
        int count = 0;
        for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext)
            l->m_nOrder = (UINT)count++;
        pending->flow->InitSlots(count + 1);
        pending->prepare = cell->GetFirst();
        pending->next = TopTableFirstPara(cell);
        pending->firstOpen = pending->flow->GetFirstItem();
        m_pPending = std::move(pending);
        m_bQuietNumbers = false;
        m_nPageCount = 0;
        m_rowPos.assign((size_t)m_wRows + 1, 0);
        // Clean from here, as a whole layout leaves it: a change now is a change to lay out anew.
        cell->EraseModifyFlags(0);
        EraseModifyFlags(0);
        esObject::m_pUndo = undo;
        UnlockAccess();
        // The first pages now, in steps of the same size as later ones.
        while (m_pPending && m_nPageCount < pages)
            ContinueLayout(kTopTableStepChars);
        return &m_numbering;
    }
    info.m_nPageCount = 0;
    // A layout that its text asked for redoes only the cells that changed or moved.
    if (!force) info.m_dwFlags |= esLayoutInfo::LAYOUT_KEEP_CLEAN_CELLS;
    const bool skipChecks = !force && !inputChanged && m_bQuietNumbers;
    if (skipChecks) info.m_dwFlags |= esLayoutInfo::LAYOUT_SKIP_CLEAN_CHECKS;
    const unsigned touches = m_numbering.GetTouches();
    RecalcLayout_SubProc(&info, &m_numbering);
    if (skipChecks && m_numbering.GetTouches() != touches)
    {
        // A changed cell numbers now: the cells after it, left unchecked, may number on from
        // it. The whole table is checked again from the numbering that flowed in.
        m_numbering.Remember(numbers);
        m_noteTable.ResetForLayout();
        info.m_dwFlags &= ~(DWORD)esLayoutInfo::LAYOUT_SKIP_CLEAN_CHECKS;
        info.m_nPageCount = 0;
        RecalcLayout_SubProc(&info, &m_numbering);
    }
    m_bQuietNumbers = m_numbering.GetTouches() == touches;
    esObject::m_pUndo = undo;

    m_nPageCount = std::max(std::min(info.m_nPageCount, kTopTableMaxPages), 1);
    m_nHeight = m_rowPos.empty() ? m_nPageHeight : m_rowPos.back();
    m_nLaidPageHeight = m_nPageHeight;
    EraseModifyFlags(0);
    OnEndLayout();
    return &m_numbering;
}

void esTopTable::OnBeginLayout()
{
    LockAccess();
    RECT area;
    CalcClientRect(&area);
    m_nX = area.left;
    m_nY = area.top;
    if (m_nWidth != area.right - area.left) m_nWidth = area.right - area.left;
    // A page without a master yet has no height: one local page rather than a division by it.
    m_nPageHeight = std::max<LONG>(area.bottom - area.top, 1000);
    m_nHeight = m_nPageHeight;
    ResetColPos(m_nWidth);
    RemoveAllPageForms();
    // The notes are numbered again in the order this layout meets them.
    m_noteTable.ResetForLayout();
}

void esTopTable::OnEndLayout()
{
    FinishPages(1);
    UnlockAccess();
}

void esTopTable::FinishPages(int closeNotes)
{
    // Notes that run on past the text keep the section going.
    if (closeNotes) m_nPageCount = std::max(m_nPageCount, m_noteTable.CloseLayout(m_nPageHeight));
    MakePageForms();
    esObject* page = GetParent();
    if (page && page->isKindOf(esTextPage::ID())) static_cast<esTextPage*>(page)->AllocBookMarks();
    if (closeNotes) m_noteTable.PlaceNotesAtBottom();
}

int esTopTable::ContinueLayout(int chars)
{
    Pending* p = m_pPending.get();
    if (!p) return 0;
    if (IsLocked()) return 1;
    if (IsModified() || p->cell->IsModified())
    {
        // The text changed before the rest was laid out: it is laid out whole, from the start.
        Layout(p->input, 1, 0);
        return 0;
    }
    LockAccess();
    esUndo* undo = esObject::m_pUndo;
    esObject::m_pUndo = nullptr;
    esCell* cell = p->cell;
    for (int done = 0; p->prepare && (done == 0 || done < chars);)
    {
        esTextLine* l = p->prepare;
        p->prepare = l->m_pNext;
        if (!l->isKindOf(esPara::ID())) continue;
        auto* para = static_cast<esPara*>(l);
        cell->CheckParaChange(para, m_pSheet, &m_numbering, p->restyle);
        para->RecalcLayout(nullptr, m_pSheet, 1, nullptr);
        done += std::max(para->length(), 1);
    }
    // A paragraph flows once the line after it is prepared: the flow looks one ahead.
    bool whole = false;
    while (p->next && (!p->prepare || p->next->m_nOrder + 1 < p->prepare->m_nOrder))
    {
        if (p->committed && p->next->GetObjCount() != 0)
        {
            whole = true;
            break;
        }
        p->next = p->flow->FlowPara(p->next, p->restarts);
    }
    if (!whole)
    {
        if (!p->next)
        {
            p->flow->FinishCellRows();
            CommitPending(true);
            // The whole text is laid out: the outline follows it.
            if (cell->isKindOf(esCellEx::ID())) static_cast<esCellEx*>(cell)->RefreshOutline(m_pSheet);
        }
        else if (!(p->next->m_wState & ES_PS_KEEP_WITH_PREVIOUS))
            CommitPending(false);
    }
    esObject::m_pUndo = undo;
    UnlockAccess();
    if (whole)
    {
        // An anchored object may send the flow back into pages already shown: the section is
        // laid out whole, as any change to its text is.
        esNumAllocatorEx* input = p->input;
        Layout(input, 1, 0);
    }
    return m_pPending ? 1 : 0;
}

void esTopTable::CommitPending(bool all)
{
    Pending* p = m_pPending.get();
    esCell* cell = p->cell;
    esColumnItem* stop = all ? nullptr : p->flow->GetCurItem();
    if (cell->TackeColumns(p->firstOpen, stop)) p->committed = true;
    p->firstOpen = stop;
    // The count and the cell's bottom as a whole layout reckons them, over the columns so far.
    int reached = all ? 1 : 0;
    int bottom = m_wTopMargin;
    for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
    {
        const int page = c->GetPgIdx();
        reached = std::max(reached, page + 1);
        bottom = std::max(bottom, page * m_nPageHeight + (int)(c->m_rcColumn.bottom - m_nY));
    }
    bottom += m_wBottomMargin + m_wCellSpacing;
    m_rowPos.assign((size_t)m_wRows + 1, 0);
    for (size_t r = cell->m_wRow1; r < m_rowPos.size(); ++r)
        m_rowPos[r] = bottom;
    if (!m_rowPos.empty()) m_rowPos.back() = std::max(m_rowPos.back(), reached * m_nPageHeight);
    m_nPageCount = reached;
    cell->EraseModifyFlags(0);
    if (all)
    {
        m_pPending.reset();
        m_nLaidPageHeight = m_nPageHeight;
    }
    FinishPages(all ? 1 : 0);
    EraseModifyFlags(0);
}

esCanvasList* esTopTable::GetCanvasManager() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esDocPage::ID()) ? static_cast<esDocPage*>(parent)->GetCanvasList() : nullptr;
}
