// The width a cell gives its text, and a one-cell table fitted to a text width.
#include <algorithm>

#include "document/tables/estable.h"

int esCell::GetSpacing() const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return 0;
    const esTable* table = static_cast<const esTable*>(parent);
    long long width = 0;
    if (!table->m_colPos.empty())
        width = (long long)table->GetColPos(m_wCol1) - table->GetColPos(m_wCol0);
    else
        for (int c = m_wCol0; c < m_wCol1; c++) width += table->GetColWidth(c);
    width -= (long long)table->m_wLeftMargin + table->m_wRightMargin + table->m_wCellSpacing;
    return (int)std::clamp<long long>(width, INT32_MIN, INT32_MAX);
}

int esMainTable::FitSingleCell(int textWidth)
{
    if (textWidth <= 0 || GetRowCount() != 1 || GetColCount() != 1) return 0;
    const long long full = (long long)textWidth + m_wLeftMargin + m_wRightMargin + m_wCellSpacing;
    const int width = (int)std::min<long long>(full, INT32_MAX);
    SetColWidth(0, width);
    m_nWidth = width;
    // Laid-out edges follow the new width at the next layout.
    if (!m_colPos.empty()) ResetColPos(0);
    SetModifiedFlags(0);
    return 1;
}
