// A data table sized and moved as a whole: its width and height rescaled over its columns and
// rows, its place shifted, and its area on one page.
#include "document/tables/esdatatable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/core/esundo.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/tables/esintext.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace
{
// Hands the sizes to the open history as a whole-array record; nothing without one.
void RecordWholeSizes(esObject* table, WORD code, const std::vector<int>& sizes)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo || sizes.empty()) return;
    const int bytes = (int)(sizes.size() * sizeof(int));
    auto* block = static_cast<int*>(malloc((size_t)bytes));
    std::copy(sizes.begin(), sizes.end(), block);
    undo->Rec_Data(table, code, block, bytes);
}

// The page index of a layout row and its rectangle on that page; -1 without a column.
int LayoutRowPlace(const esBaseRow* row, zRect& rect)
{
    if (!row || !row->m_pColumn) return -1;
    rect = row->m_rcRow;
    int x = 0, y = 0;
    esMainColumn* main = row->m_pColumn->OffXY(x, y, 1);
    rect.OffsetRect(x, y);
    return main ? main->m_wPageIndex : 0;
}
} // namespace

int esDataTable::ResetTableWidth(int width)
{
    const int cols = GetColCount();
    if (cols < 1 || m_colPos.size() < (size_t)cols + 1) return 0;
    const int target = width - m_wCellSpacing;
    const int current = GetColPos(cols) - GetColPos(0);
    if (current == target || current <= 0) return 0;
    std::vector<int> widths((size_t)cols), old((size_t)cols);
    bool same = true;
    for (int i = 0; i < cols; i++)
    {
        const double scaled = (double)target / (double)current * (double)(GetColPos(i + 1) - GetColPos(i));
        widths[(size_t)i] = std::max((int)scaled, GetMinColWidth());
        old[(size_t)i] = GetColWidth(i);
        same = same && widths[(size_t)i] == old[(size_t)i];
    }
    if (same) return 0;
    // An automatic width is the next layout's: the widths only give the proportions.
    if (IsAutoWidthMode())
    {
        for (int i = 0; i < cols; i++) SetColWidth(i, widths[(size_t)i]);
        return 1;
    }
    RecordWholeSizes(this, ES_UNDO_TABLE_WIDTHS, old);
    for (int i = 0; i < cols; i++) SetColWidth(i, widths[(size_t)i]);
    ResetColPos(target);
    SetModifiedFlags(0);
    return 1;
}

int esDataTable::GetGridHeight() const
{
    return HasRowEdges() ? GetRowPos(GetRowCount()) - GetRowPos(0) : 0;
}

int esDataTable::ResetTableHeight(int height)
{
    const int rows = GetRowCount();
    const int current = GetGridHeight();
    if (rows < 1 || current <= 0 || height == current) return 0;
    const int least = m_wTopMargin + m_wBottomMargin + m_wCellSpacing;
    std::vector<int> heights((size_t)rows), old((size_t)rows);
    bool same = true;
    for (int i = 0; i < rows; i++)
    {
        const double scaled = (double)height * ((double)(GetRowPos(i + 1) - GetRowPos(i)) / (double)current);
        heights[(size_t)i] = std::max((int)scaled, least);
        old[(size_t)i] = GetRowHeight(i);
        same = same && heights[(size_t)i] == old[(size_t)i];
    }
    if (same) return 0;
    RecordWholeSizes(this, ES_UNDO_TABLE_HEIGHTS, old);
    for (int i = 0; i < rows; i++) SetRowHeight(i, heights[(size_t)i]);
    SetModifiedFlags(0);
    return 1;
}

int esDataTable::OffsetTable(int dx, int dy)
{
    esUndo* undo = esObject::GetUndo();
    int changed = 0;
    // Clearing the two low bits rounds toward minus infinity.
    const int step = dy & ~3;
    if (step)
    {
        if (undo) undo->Rec_Int(this, ES_UNDO_TABLE_OFFY, (int)m_nY);
        m_nY += step;
        changed = 1;
    }
    const esTableRow* first = m_rows.empty() ? nullptr : m_rows.front();
    if (first)
    {
        const int word = (first->m_rcRow.left + m_nLeftDist + dx) & ~3;
        if (word != m_nX)
        {
            if (undo) undo->Rec_Int(this, ES_UNDO_TABLE_OFFX, (int)m_nX);
            m_nX = word;
            changed = 1;
        }
    }
    if (changed) SetModifiedFlags(0);
    return changed;
}

int esDataTable::GetTableRectOnPage(int last, int page, RECT* out) const
{
    const esTableRow* found = nullptr;
    zRect rect, place;
    for (const esTableRow* row : m_rows)
    {
        if (!row || LayoutRowPlace(row, place) != page) continue;
        if (!found || last)
        {
            found = row;
            rect = place;
        }
        if (!last) break;
    }
    if (!found || !out) return found ? 1 : 0;
    out->left = rect.left + found->m_nLeftBorder;
    out->top = rect.top + found->m_nTopBorder;
    out->right = rect.right - found->m_nRightBorder;
    out->bottom = rect.bottom - found->m_nBottomBorder;
    return 1;
}

namespace
{
// The record a moved table's anchor leaves: the text it left (its undo id) and its place there.
const WORD kAnchorMovedRecord = 0xEF19;
} // namespace

void* esTableAnchor::Undata(WORD& code, void* data, int& size)
{
    if (code != kAnchorMovedRecord) return esChrObj::Undata(code, data, size);
    esUndo* undo = esObject::GetUndo();
    esTextLine* now = GetOwnLine();
    if (!undo || !data || size < 8 || !now) return data;
    auto* values = static_cast<int*>(data);
    esObject* found = undo->GetAt(values[0]);
    if (!found || !found->isKindOf(esTextLine::ID())) return data;
    auto* back = static_cast<esTextLine*>(found);
    const int at = values[1];
    if (at < 0 || at > back->length()) return data;
    const int from = Pos();
    values[0] = now->GetID(0);
    values[1] = from;
    // Taken out without being destroyed, then put back where the record says.
    now->DeleteForRange(from, from + 1, 0);
    back->AddChrObj(this, at, nullptr);
    now->SetModifiedFlags(0);
    back->SetModifiedFlags(0);
    SetModifiedFlags(0);
    return data;
}
