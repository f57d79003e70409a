// The note-collecting main flow and the note flow.
#include "document/layout/esmainlayouter.h"
#include <algorithm>
#include <climits>
#include <vector>
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"

const WCHAR esMainLayouter::classid_esMainLayouter[] = u"esMainLayouter";
ZOBJECT_IDENTITY(esMainLayouter, esLayouter)
const WCHAR esNoteLayouter::classid_esNoteLayouter[] = u"esNoteLayouter";
ZOBJECT_IDENTITY(esNoteLayouter, esLayouter)

namespace
{
// The right and bottom of the item that takes a text box's overflow.
const LONG kEndless = 0x3FFFFFFF;

esNoteTable* MainFlowNoteTable(esTable* table)
{
    return table && table->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(table)->GetNoteTable() : nullptr;
}

esLayoutInfo* NoteFlowInfo(esColumnItem* host)
{
    esBaseLayouter* flow = host ? host->GetLayouter() : nullptr;
    return flow ? flow->GetLayoutInfo() : nullptr;
}

// The first column of the page item stands on.
esColumnItem* PageFirstItem(esColumnItem* item)
{
    while (item->GetColumnID() != 0 && item->m_pPrev) item = item->m_pPrev;
    return item;
}

int RowMiddle(const esBaseRow* row)
{
    return (row->m_rcRow.top + row->m_rcRow.bottom) / 2;
}
} // namespace

esMainLayouter::esMainLayouter(esLayoutInfo* info, esTable* table)
    : esLayouter(info, table), m_pNoteTable(MainFlowNoteTable(table))
{
}

esMainLayouter::~esMainLayouter()
{
    if (m_pNoteTable) m_pNoteTable->EraseModifyFlags(0);
}

esColumnItem* esMainLayouter::GetNextColumn(esColumnItem* item, int newPage)
{
    if (!item) return nullptr;
    if (item->m_pNext) return item->m_pNext;
    // The text past a text box's end has nowhere else to go.
    if (!item->IsVisible()) return item;
    if (m_nFlowPageHeight <= 0) return esLayouter::GetNextColumn(item, newPage);
    const int count = m_pColumnInfo ? m_pColumnInfo->GetCount() : 1;
    const int column = newPage || count <= 1 ? 0 : (item->GetColumnID() + 1) % count;
    const WORD index = (WORD)(item->GetIndex() + 1);
    if (column > 0)
    {
        // Beside the column before, as tall as it, on the same page.
        const int left = item->right() + m_pColumnInfo->GetColumnOffset(column - 1) * kColumnUnit;
        const int width = m_pColumnInfo->GetColumnWidth(column) * kColumnUnit;
        const RECT rc{left, item->top(), left + width, item->top() + item->height()};
        auto* next = new esColumnItem(this, &rc, 1, item->GetPgIdx(), index, (WORD)column);
        // Floating objects that reach over from the column before keep their place on the page.
        const RECT area{0, 0, width, item->height()};
        next->InitRegion(item->GetRegion(), &area, item->left() - left, 0);
        AddColumnItem(next);
        return next;
    }
    if (m_bBoxFlow)
    {
        // One item without end takes the rest and draws none of it.
        m_rcCell.top = m_nTopMargin;
        m_rcCell.right = kEndless;
        m_rcCell.bottom = kEndless;
        auto* next = new esColumnItem(this, &m_rcCell, 0, item->GetPgIdx(), index, 0);
        AddColumnItem(next);
        return next;
    }
    const int page = item->GetPgIdx() + 1;
    if (page >= kMaxFlowPages) return nullptr;
    // Every later page of the cell: its text area from the top margin to the bottom margin.
    m_rcCell.top = m_nPageTop + m_nTopMargin;
    m_rcCell.bottom = std::max<LONG>(m_nPageTop + m_nFlowPageHeight - m_nBottomMargin, m_rcCell.top + 1);
    RECT rc = m_rcCell;
    if (m_pColumnInfo) rc.right = rc.left + m_pColumnInfo->GetColumnWidth(0) * kColumnUnit;
    auto* next = new esColumnItem(this, &rc, 1, (WORD)page, index, 0);
    // Notes that no longer fit under the finished page's text continue at the foot of the new
    // page, ahead of the notes its own text will reference.
    if (esColumnItem* main = item->GetMainColumn()) main->TransferOverflowNotes(next);
    AddColumnItem(next);
    return next;
}

void esMainLayouter::BalanceColumns()
{
    const int count = m_pColumnInfo ? m_pColumnInfo->GetCount() : 0;
    esColumnItem* last = m_pLastItem;
    if (count <= 1 || !last || !last->IsVisible()) return;
    esColumnItem* first = PageFirstItem(last);
    esColumn* column = first->GetColumn();
    if (!column) return;

    // The columns of the last page as they were filled: a column break on the page keeps the
    // columns where the author put them; columns already no deeper than the average stay.
    int sum = 0;
    int deepest = INT_MIN;
    for (esColumnItem* item = first; item; item = item->m_pNext)
    {
        const esBaseRow* row = item->GetLastRow();
        if (const auto* para = dynamic_cast<const esBaseParaRow*>(row);
            para && (para->m_dwFlags & esParaRow::ROW_PARA_END_8192))
            return;
        sum += item->GetNextPos();
        if (row) deepest = std::max(deepest, RowMiddle(row));
    }
    const int average = sum / count;
    if (deepest == INT_MIN || average >= deepest) return;

    // The heights to try: where a row of the first column may begin the next column, at or
    // below the average and below every floating or blank row that starts above it.
    int limit = average;
    for (const esBaseRow* row = column->GetFirstRow(); row; row = row->m_pNext)
        if (!dynamic_cast<const esParaRow*>(row) && row->m_rcRow.top < average)
            limit = std::max(limit, (int)row->m_rcRow.bottom);
    std::vector<int> cuts;
    esPara* restart = nullptr;
    for (const esBaseRow* row = column->GetFirstRow(); row; row = row->m_pNext)
    {
        const auto* para = dynamic_cast<const esParaRow*>(row);
        if (!para || RowMiddle(row) < limit) continue;
        esPara* owner = para->IsSeparable(m_pSheet);
        if (!owner) continue;
        cuts.push_back(RowMiddle(row));
        if (!restart || owner->m_nOrder < restart->m_nOrder) restart = owner;
    }
    tag_PARASTATE* slot = restart ? GetParaState(restart) : nullptr;
    if (cuts.empty() || !slot || !slot->pItem) return;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // Restoring empties the slots from the paragraph on: each try starts from this copy.
    const tag_PARASTATE saved = *slot;
    const WORD page = first->GetPgIdx();
    const int height = first->height();

    auto layOut = [&](int cut) {
        tag_PARASTATE state = saved;
        RestoreParaState(restart, &state);
        for (esColumnItem* item = first; item && item->GetPgIdx() == page; item = item->m_pNext) item->ResetSpace(cut);
        RebuildCellRows(restart);
    };
    for (int cut : cuts)
    {
        if (cut < limit) continue;
        layOut(cut);
        limit = std::max(limit, first->GetNextPos());
        // Balanced: the text still ends on this page and no column is deeper than the first.
        esColumnItem* filled = nullptr;
        for (esColumnItem* item = m_pFirstItem; item; item = item->m_pNext)
            if (!item->IsEmpty()) filled = item;
        if (filled && filled->GetPgIdx() == page && first->GetNextPos() >= filled->GetNextPos()) return;
    }
    layOut(height);
}

void esMainLayouter::BeginRows(int rows)
{
    m_rowBottom.assign((size_t)std::max(rows, 0) + 1, 0);
    m_rowPages.assign(m_rowBottom.size(), 0);
    m_nRowsSettled = 0;
    m_nReached = 1;
}

void esMainLayouter::RaiseRows(int row, int bottom, int page)
{
    m_nReached = std::max(m_nReached, page + 1);
    if (m_pInfo) m_pInfo->CheckPageCount(page + 1);
    size_t r = (size_t)std::max(row, 0);
    if (r >= m_rowBottom.size()) return;
    auto raise = [&](size_t i) {
        if (bottom > m_rowBottom[i] || (bottom == m_rowBottom[i] && page > m_rowPages[i]))
        {
            m_rowBottom[i] = bottom;
            m_rowPages[i] = page;
        }
    };
    // Rows already asked for take it now; the first row not yet asked for carries it on.
    for (; r < m_nRowsSettled; ++r) raise(r);
    if (r < m_rowBottom.size()) raise(r);
}

void esMainLayouter::SettleRows(size_t row) const
{
    for (size_t r = std::max<size_t>(m_nRowsSettled, 1); r <= row; ++r)
        if (m_rowBottom[r - 1] > m_rowBottom[r] ||
            (m_rowBottom[r - 1] == m_rowBottom[r] && m_rowPages[r - 1] > m_rowPages[r]))
        {
            m_rowBottom[r] = m_rowBottom[r - 1];
            m_rowPages[r] = m_rowPages[r - 1];
        }
    m_nRowsSettled = std::max(m_nRowsSettled, row + 1);
}

int esMainLayouter::GetRowBottom(int row) const
{
    if (row < 0 || (size_t)row >= m_rowBottom.size()) return 0;
    SettleRows((size_t)row);
    return m_rowBottom[(size_t)row];
}

int esMainLayouter::GetRowPage(int row) const
{
    if (row < 0 || (size_t)row >= m_rowPages.size()) return 0;
    SettleRows((size_t)row);
    return m_rowPages[(size_t)row];
}

std::vector<int> esMainLayouter::TakeRowPos()
{
    if (!m_rowBottom.empty()) SettleRows(m_rowBottom.size() - 1);
    std::vector<int> rows;
    rows.swap(m_rowBottom);
    m_rowPages.clear();
    m_nRowsSettled = 0;
    return rows;
}

esNoteLayouter::esNoteLayouter(esColumnItem* host) : esLayouter(NoteFlowInfo(host), nullptr), m_pHost(host)
{
    // A host flow without a layout record still lends its sheet.
    if (!m_pSheet && host && host->GetLayouter()) m_pSheet = host->GetLayouter()->GetStyleSheet();
    const esNoteStyle* style = m_pSheet ? m_pSheet->GetNoteStyle() : nullptr;
    auto* item = new esColumnItem(this, host, style ? (int)style->m_wNumberIndent : 0);
    AddColumnItem(item);
    SwitchColumn(item);
}
