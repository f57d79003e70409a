// The note-collecting main flow and the note flow.
#include "document/layout/esmainlayouter.h"
#include <algorithm>
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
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
esNoteTable* MainFlowNoteTable(esTable* table)
{
    return table && table->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(table)->GetNoteTable() : nullptr;
}

esLayoutInfo* NoteFlowInfo(esColumnItem* host)
{
    esBaseLayouter* flow = host ? host->GetLayouter() : nullptr;
    return flow ? flow->GetLayoutInfo() : nullptr;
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

void esMainLayouter::PrepareCellColumns(const RECT& first, int page, int pageTop, int pageHeight, int maxPages)
{
    ClearColumnItems();
    m_rcCell = first;
    m_nPageTop = pageTop;
    m_nFlowPageHeight = pageHeight;
    m_nMaxPages = maxPages;
    auto* item = new esColumnItem(this, &first, 1, (WORD)page, (WORD)page, 0);
    AddColumnItem(item);
    SwitchColumn(item);
}

esColumnItem* esMainLayouter::GetNextColumn(esColumnItem* item, int newPage)
{
    if (!item) return nullptr;
    if (item->m_pNext) return item->m_pNext;
    if (m_nFlowPageHeight <= 0) return esLayouter::GetNextColumn(item, newPage);
    const int page = item->GetPgIdx() + 1;
    if (page >= m_nMaxPages) return nullptr;
    RECT rc = m_rcCell;
    rc.top = m_nPageTop;
    rc.bottom = m_nPageTop + m_nFlowPageHeight;
    auto* next = new esColumnItem(this, &rc, 1, (WORD)page, (WORD)page, 0);
    AddColumnItem(next);
    return next;
}

void esMainLayouter::BeginRows(int rows)
{
    m_rowBottom.assign((size_t)std::max(rows, 0) + 1, 0);
    m_nReached = 1;
}

void esMainLayouter::FinishCell(const esColumn* first, int top, int row1, int topMargin, int tail)
{
    int bottom = top + topMargin;
    for (const esColumn* c = first; c; c = c->m_pNext)
    {
        const int p = c->GetPgIdx();
        m_nReached = std::max(m_nReached, p + 1);
        bottom = std::max(bottom, p * m_nFlowPageHeight + (int)(c->m_rcColumn.bottom - m_nPageTop));
    }
    bottom += tail;
    for (size_t r = (size_t)std::max(row1, 0); r < m_rowBottom.size(); ++r)
        m_rowBottom[r] = std::max(m_rowBottom[r], bottom);
}

int esMainLayouter::GetRowBottom(int row) const
{
    return row >= 0 && (size_t)row < m_rowBottom.size() ? m_rowBottom[(size_t)row] : 0;
}

std::vector<int> esMainLayouter::TakeRowPos()
{
    std::vector<int> rows;
    rows.swap(m_rowBottom);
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
