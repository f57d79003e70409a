// Where a main flow begins (a text box, a page cell) and how far a page cell reaches.
#include <algorithm>
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esmainlayouter.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

namespace
{
// A cell does not start in less room than this above the page's bottom margin.
const int kLeastStartRoom = 800;
// A page is counted only when the cell's end reaches this far past both margins into it.
const int kLeastPageUse = 2000;

// Settings that flow in several columns: more than one, each wider than 0. A file may hold a
// count of 0 or a width of 0: those flow as one column.
bool FlowsInColumns(const esColumnInfo* info)
{
    if (!info || info->GetCount() <= 1) return false;
    for (int i = 0; i < info->GetCount(); i++)
        if (info->GetColumnWidth(i) <= 0) return false;
    return true;
}
} // namespace

esColumnItem* esMainLayouter::BeginBoxFlow(int width, int)
{
    ClearColumnItems();
    m_nCellRow = 0;
    m_nCellColumn = 1;
    m_pColumnInfo = nullptr;
    m_pCell = nullptr;
    m_pCellTable = nullptr;
    m_nPageTop = 0;
    m_nFlowPageHeight = m_nPageHeight;
    m_bBoxFlow = m_pInfo && (m_pInfo->m_dwFlags & esLayoutInfo::LAYOUT_SINGLE_FLOW);
    m_rcCell = RECT{m_nLeftMargin, m_nTopMargin, std::max(width - m_nRightMargin, m_nLeftMargin + 1),
                    std::max(m_nPageHeight - m_nBottomMargin, m_nTopMargin + 1)};
    // The item is full once its lines reach its height; only an empty item takes a taller line.
    SetEntireHeight(m_rcCell.bottom - m_rcCell.top);
    auto* item = new esColumnItem(this, &m_rcCell, 1, 0, 0, 0);
    AddColumnItem(item);
    SwitchColumn(item);
    return item;
}

esColumnItem* esMainLayouter::BeginCellFlow(esCellEx* cell, esColumnInfo* info)
{
    return PlaceCellFlow(cell, info) ? OpenCellFlow() : nullptr;
}

bool esMainLayouter::PlaceCellFlow(esCellEx* cell, esColumnInfo* info)
{
    ClearColumnItems();
    esObject* parent = cell ? cell->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esTable::ID()))
    {
        m_pCell = nullptr;
        m_pCellTable = nullptr;
        return false;
    }
    auto* table = static_cast<esTable*>(parent);
    m_pCell = cell;
    m_pCellTable = table;
    m_bBoxFlow = false;
    m_nCellRow = cell->m_wRow0;
    m_nCellColumn = cell->m_wCol0;
    SetDefTabStep(cell->GetTabStep());
    // The cell's own margins: the flow has no grid of its own.
    m_nLeftMargin = table->m_wLeftMargin;
    m_nTopMargin = table->m_wTopMargin;
    m_nRightMargin = table->m_wRightMargin;
    m_nBottomMargin = table->m_wBottomMargin;
    const int height = std::max(m_pInfo ? m_pInfo->m_nPageHeight : 0, 1);
    m_nFlowPageHeight = height;
    m_nPageTop = table->m_nY;

    // The cell starts where the rows above it end, on the page that row ends on.
    const int above = GetRowBottom(cell->m_wRow0);
    int page = GetRowPage(cell->m_wRow0);
    int y = above - page * height;
    // A row counted on an earlier page than its end lies (the end was not enough to count).
    if (y < 0 || y >= height) page = above / height, y = above - page * height;
    page = std::min(std::max(page, 0), kMaxFlowPages - 1);
    y += m_nTopMargin;
    const int pageBottom = height - m_nBottomMargin;
    // Too little room left: the next page. A cell at its page's top stays, or no page would take it.
    if (y + kLeastStartRoom >= pageBottom && y > m_nTopMargin && page + 1 < kMaxFlowPages)
    {
        ++page;
        y = m_nTopMargin;
    }
    m_nCellPage = page;
    m_nCellTop = page * height + y - m_nTopMargin;
    m_rcCell = RECT{table->m_nX + table->GetColPos(cell->m_wCol0) + m_nLeftMargin, table->m_nY + y,
                    table->m_nX + table->GetColPos(cell->m_wCol1) - m_nRightMargin, table->m_nY + pageBottom};
    if (m_rcCell.right <= m_rcCell.left) m_rcCell.right = m_rcCell.left + 1;
    if (m_rcCell.bottom <= m_rcCell.top) m_rcCell.top = m_rcCell.bottom - 1;

    // Several columns share the cell's text width.
    m_pColumnInfo = nullptr;
    if (info && info->GetCount() > 1)
    {
        int paragraphWidth = 0;
        cell->GetParagraphWidth(table, paragraphWidth);
        info->SetApplyWidth(paragraphWidth / kColumnUnit);
        if (FlowsInColumns(info)) m_pColumnInfo = info;
    }
    return true;
}

esColumnItem* esMainLayouter::OpenCellFlow()
{
    if (!m_pCell || m_pFirstItem) return nullptr;
    RECT rc = m_rcCell;
    if (m_pColumnInfo) rc.right = rc.left + m_pColumnInfo->GetColumnWidth(0) * kColumnUnit;
    auto* item = new esColumnItem(this, &rc, 1, (WORD)m_nCellPage, 0, 0);
    AddColumnItem(item);
    SwitchColumn(item);
    return item;
}

void esMainLayouter::UpdateFlowExtent(esColumn* first, esMainColumn* columns)
{
    if (!m_pCell || !m_pCellTable) return;
    const int height = std::max(m_nFlowPageHeight, 1);
    // The lowest of the first column and the visible columns of the list that follow it page by
    // page (a list that turns back to an earlier page ends there).
    int bottom = m_nCellTop + m_nTopMargin;
    int lastPage = m_nCellPage;
    auto reach = [&](const esColumn* c) {
        lastPage = std::max<int>(lastPage, c->GetPgIdx());
        bottom = std::max(bottom, c->GetPgIdx() * height + (int)(c->m_rcColumn.bottom - m_nPageTop));
    };
    if (first) reach(first);
    const esColumn* chain = columns ? static_cast<const esColumn*>(columns) : first;
    int page = chain ? chain->GetPgIdx() : 0;
    for (const esColumn* c = chain; c; c = c->m_pNext)
    {
        if (c->GetPgIdx() < page) break;
        page = c->GetPgIdx();
        if (c->IsVisible()) reach(c);
    }
    bottom += m_nBottomMargin + m_pCellTable->m_wCellSpacing;

    // The rows the cell spans may ask for more than its text.
    const int row0 = m_pCell->m_wRow0;
    const int row1 = std::max<int>(m_pCell->m_wRow1, row0 + 1);
    int end = 0;
    if (m_pCellTable->IsTableMode())
    {
        end = GetRowBottom(row0);
        for (int r = row0; r < row1 && r < m_pCellTable->GetRowCount(); r++) end += m_pCellTable->GetRowHeight(r);
    }
    else
        end = bottom + (row0 < m_pCellTable->GetRowCount() ? m_pCellTable->GetRowHeight(row0) : 0);
    int endPage = 0;
    if (end > height)
    {
        endPage = end / height;
        // A page that the end only grazes is not counted.
        if (end % height < m_nTopMargin + m_nBottomMargin + kLeastPageUse)
        {
            end = endPage * height;
            endPage = std::max(endPage - 1, 0);
        }
    }
    if (end > bottom)
    {
        bottom = end;
        lastPage = endPage;
    }
    m_nCellBottom = bottom;
    m_nCellLastPage = lastPage;
    RaiseRows(m_pCell->m_wRow1, bottom, lastPage);
}

void esMainLayouter::KeepFlowExtent(int bottom, int lastPage)
{
    if (!m_pCell) return;
    m_nCellBottom = bottom;
    m_nCellLastPage = lastPage;
    RaiseRows(m_pCell->m_wRow1, bottom, lastPage);
}
