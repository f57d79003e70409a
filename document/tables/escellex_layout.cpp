// A page cell's layout in the page table's flow.
#include <cstdint>
#include <algorithm>
#include <vector>
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esmainlayouter.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/escellex_flow.h"
#include "document/tables/estable.h"

namespace
{
// A section never runs over more local pages than this: a line taller than a page cannot make
// the flow ask for pages without end.
const int kCellMaxPages = 4096;
// Column settings keep widths in units of 40 layout units.
const int kColumnUnit = 40;
// The settings' flag that evens out the columns of the cell's last page (settings from files
// older than the flag always do).
const BYTE kBalanceColumns = 0x2;

// The column settings reduced to one number that changes with their count, mode, widths or gaps.
INT64 ColumnsPrint(const esColumnInfo* info)
{
    if (!info) return 0;
    // Unsigned: the mix wraps around by design.
    uint64_t print = ((uint64_t)info->GetCount() << 8) | info->GetModeFlags();
    for (int i = 0; i < info->GetCount(); i++)
        print = print * 1000003u + ((uint64_t)(uint32_t)info->GetStoredWidth(i) << 20) + (uint32_t)info->GetStoredGap(i);
    return (INT64)print;
}
} // namespace

bool esCellEx::CanKeepColumns(const LaidPlace& place) const
{
    if (IsModified() || !GetFirstColumn() || m_laid.top != place.top || m_laid.pageHeight != place.pageHeight ||
        m_laid.tabStep != place.tabStep || m_laid.columns != place.columns || m_laid.area.left != place.area.left ||
        m_laid.area.top != place.area.top || m_laid.area.right != place.area.right ||
        m_laid.area.bottom != place.area.bottom)
        return false;
    for (esTextLine* l = GetFirst(); l; l = l->m_pNext)
    {
        // A paragraph put in without marking the cell still awaits its layout.
        if (!l->isKindOf(esPara::ID()) || l->IsModified()) return false;
        if (static_cast<esPara*>(l)->GetObjCount() != 0) return false;
    }
    return true;
}

RECT esCellOpenFlow(esCellEx* cell, esMainLayouter* layouter, int& top, int& page, int& pageHeight,
                    esColumnInfo*& columns)
{
    auto* table = static_cast<esTable*>(cell->GetParent());
    esLayoutInfo* info = layouter->GetLayoutInfo();
    pageHeight = std::max(info ? info->m_nPageHeight : 0, 1);
    layouter->SetDefTabStep(cell->GetTabStep());

    // The cell starts where the rows above it end, on the page that place falls on.
    top = layouter->GetRowBottom(cell->m_wRow0);
    page = std::min(top / pageHeight, kCellMaxPages - 1);
    const int yOnPage = top - page * pageHeight;
    RECT rc{table->m_nX + table->GetColPos(cell->m_wCol0) + table->m_wLeftMargin,
            table->m_nY + yOnPage + table->m_wTopMargin,
            table->m_nX + table->GetColPos(cell->m_wCol1) - table->m_wRightMargin, table->m_nY + pageHeight};
    if (rc.right <= rc.left) rc.right = rc.left + 1;
    if (rc.bottom <= rc.top) rc.top = rc.bottom - 1;

    // Several columns share the cell's text width.
    columns = cell->GetColumnInfo();
    if (columns && columns->GetCount() > 1)
    {
        int paragraphWidth = 0;
        cell->GetParagraphWidth(table, paragraphWidth);
        columns->SetApplyWidth(paragraphWidth / kColumnUnit);
    }
    else
        columns = nullptr;
    return rc;
}

void esCellStartFlow(esCellEx* cell, esMainLayouter* layouter, const RECT& area, int page, int pageHeight,
                     esColumnInfo* columns)
{
    auto* table = static_cast<esTable*>(cell->GetParent());
    layouter->PrepareCellColumns(area, page, (int)table->m_nY, pageHeight, kCellMaxPages, columns);
}

void esCellEx::RecalcLayout(esMainLayouter* layouter, esNumAllocator* allocator)
{
    esObject* parent = GetParent();
    if (parent && parent->isKindOf(esTable::ID())) RecalcLayout(static_cast<esTable*>(parent), layouter, allocator);
}

void esCellEx::RecalcLayout(esTable* table, esMainLayouter* layouter, esNumAllocator* allocator)
{
    if (!layouter || !table || GetParent() != table) return;
    m_bKeptColumns = false;
    esStyleSheet* sheet = layouter->GetStyleSheet();
    esLayoutInfo* info = layouter->GetLayoutInfo();
    int top = 0, page = 0, pageHeight = 1;
    esColumnInfo* columns = nullptr;
    const RECT rc = esCellOpenFlow(this, layouter, top, page, pageHeight, columns);
    const bool balance = columns && (columns->GetModeFlags() & kBalanceColumns);

    // Heads and numbers first: a cell whose paragraphs now show other numbers changed too.
    // A modified cell restyles its modified paragraphs, which rebuilds their character
    // relations; those the rows below still find valid need not be made twice.
    LaidPlace place;
    place.top = top;
    place.area = rc;
    place.pageHeight = pageHeight;
    place.tabStep = m_wTabStep;
    place.columns = ColumnsPrint(m_pColumnInfo);
    const DWORD flags = info ? info->m_dwFlags : 0;
    auto keep = [&] {
        // The columns end where their own layout measured them: this flow has not been opened
        // for them, and its page measures may still be unset.
        layouter->FinishCellAt(m_laid.bottom, m_laid.pages, m_wRow1, table->m_wBottomMargin + table->m_wCellSpacing);
        layouter->SetDefTabStep(0);
        m_bKeptColumns = true;
    };
    // A clean cell in its old place, with numbering that reaches nothing: its heads and numbers
    // are the ones the last check left, and the check is what a keystroke's cost would grow by.
    // A cell emptied without being marked is checked: the check gives it its paragraph.
    if ((flags & esLayoutInfo::LAYOUT_KEEP_CLEAN_CELLS) && (flags & esLayoutInfo::LAYOUT_SKIP_CLEAN_CHECKS) &&
        !IsModified() && GetFirst() && CanKeepColumns(place))
    {
        keep();
        return;
    }
    std::vector<esTextLine*> restyled;
    if (IsModified())
        for (esTextLine* l = GetFirst(); l; l = l->m_pNext)
            if (l->isKindOf(esPara::ID()) && l->IsModified()) restyled.push_back(l);
    if (CheckChange(sheet, allocator)) m_bModified = 1;
    if ((flags & esLayoutInfo::LAYOUT_KEEP_CLEAN_CELLS) && CanKeepColumns(place))
    {
        keep();
        return;
    }
    m_laid = place;

    // The rows go before the columns they stand in.
    RemoveParaRows();
    RemoveColumns();
    esPara* first = nullptr;
    for (esTextLine* l = GetFirst(); l && !first; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) first = static_cast<esPara*>(l);
    if (first)
    {
        esCellStartFlow(this, layouter, rc, page, pageHeight, columns);
        int count = 0;
        size_t next = 0;
        for (esTextLine* l = GetFirst(); l; l = l->m_pNext)
        {
            l->m_nOrder = (UINT)count++;
            if (!l->isKindOf(esPara::ID())) continue;
            const bool fresh = next < restyled.size() && restyled[next] == l;
            if (fresh) ++next;
            static_cast<esPara*>(l)->RecalcLayout(nullptr, sheet, fresh ? 2 : 1, nullptr);
        }
        layouter->InitSlots(count + 1);
        layouter->RebuildCellRows(first);
        if (balance) layouter->BalanceColumns();
        esColumn* main = TackeColumns(layouter);
        // The balanced page's columns stand equally tall.
        if (balance && main && main->isKindOf(esMainColumn::ID())) static_cast<esMainColumn*>(main)->UnifyHeight(0);
    }
    layouter->FinishCell(GetFirstColumn(), top, m_wRow1, table->m_wTopMargin,
                         table->m_wBottomMargin + table->m_wCellSpacing, m_laid.bottom, m_laid.pages);
    layouter->SetDefTabStep(0);
    // Clean, so that a later change in its text climbs past it to the table and the document.
    EraseModifyFlags(0);
    RefreshOutline(sheet);
}
