// A main table's layout: its cells one after another in one page flow.
#include <algorithm>
#include "document/core/esundo.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esmainlayouter.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"

void esMainTable::RecalcLayout_SubProc(esLayoutInfo* info, esNumAllocator* allocator)
{
    if (!info) return;
    // An automatic last row while the cells decide where it ends.
    const int lastRow = m_wRows > 0 ? m_wRows - 1 : -1;
    const int lastHeight = lastRow >= 0 ? GetRowHeight(lastRow) : 0;
    if (lastRow >= 0) SetRowHeight(lastRow, 0);
    ResetColPos(m_nWidth);

    // The flow has no grid of its own: each cell gives its area; a page table lends its notes.
    esMainLayouter layouter(info, nullptr);
    if (isKindOf(esTopTable::ID())) layouter.SetNoteTable(static_cast<esTopTable*>(this)->GetNoteTable());
    layouter.SetEntireHeight(info->m_nPageHeight);
    layouter.BeginRows(m_wRows);
    // The background rows grow with the cells laid out.
    ResetBackgroundArea(nullptr);
    esCellSheet* cells = m_pSheet ? &m_pSheet->m_cellSheet : nullptr;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell->isKindOf(esCellEx::ID()))
        {
            auto* ex = static_cast<esCellEx*>(cell);
            ex->RecalcLayout(this, &layouter, allocator);
            if (!ex->IsKeptColumns()) ++m_nCellLayouts;
        }
        WidenBackgroundArea(cell, cells);
    }

    m_rowPos = layouter.TakeRowPos();
    const int pages = layouter.GetReachedPages();
    info->CheckPageCount(pages);
    if (lastRow >= 0) SetRowHeight(lastRow, lastHeight);
    // A page table's grid ends with its last local page.
    if (!m_rowPos.empty() && isKindOf(esTopTable::ID()))
        m_rowPos.back() = std::max(m_rowPos.back(), pages * info->m_nPageHeight);
    EraseModifyFlags(0);
}
