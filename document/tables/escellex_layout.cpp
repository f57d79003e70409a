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
#include "document/tables/estable.h"

namespace
{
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
    // A cell kept as laid uses only its place; its first item is opened when it is laid out.
    if (!layouter->PlaceCellFlow(this, m_pColumnInfo)) return;
    const int top = layouter->GetCellTop();
    const RECT rc = layouter->GetFlowRect();
    const int pageHeight = layouter->GetFlowPageHeight();
    const esColumnInfo* columns = layouter->GetColumnInfo();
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
        layouter->KeepFlowExtent(m_laid.bottom, m_laid.pages);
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
    layouter->OpenCellFlow();

    // The rows go before the columns they stand in.
    RemoveParaRows();
    RemoveColumns();
    esPara* first = nullptr;
    for (esTextLine* l = GetFirst(); l && !first; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) first = static_cast<esPara*>(l);
    if (first)
    {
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
    esColumn* firstColumn = GetFirstColumn();
    layouter->UpdateFlowExtent(firstColumn, firstColumn && firstColumn->isKindOf(esMainColumn::ID())
                                                ? static_cast<esMainColumn*>(firstColumn)
                                                : nullptr);
    m_laid.bottom = layouter->GetCellBottom();
    m_laid.pages = layouter->GetCellLastPage();
    layouter->SetDefTabStep(0);
    // Clean, so that a later change in its text climbs past it to the table and the document.
    EraseModifyFlags(0);
    RefreshOutline(sheet);
}
