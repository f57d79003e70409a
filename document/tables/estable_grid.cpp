// The table's cell grid, rebuilt from the cells after every change of their places, and the
// integer reading of a cell that numbered tables (the program's string tables) key their rows by.
#include <algorithm>
#include <vector>

#include "document/tables/estable.h"
#include "document/text/estextline.h"

int esCell::GetIntger(int& value, int single) const
{
    if (single && (m_wCol1 - m_wCol0 != 1 || m_wRow1 - m_wRow0 != 1)) return 0;
    const esTextLine* line = GetFirst();
    const int length = line ? line->length() : 0;
    if (length == 0)
    {
        value = 0;
        return 0;
    }
    int i = 0;
    const bool negative = line->GetAt(0) == u'-';
    if (negative && length == 1) return 0;
    if (negative) i = 1;
    // Unsigned so that an overlong number wraps as 32-bit arithmetic does, without overflow.
    unsigned int number = 0;
    for (; i < length; ++i)
    {
        const WCHAR c = line->GetAt(i);
        if (c < u'0' || c > u'9') return 0;
        number = number * 10u + (unsigned int)(c - u'0');
    }
    value = (int)(negative ? 0u - number : number);
    return 1;
}

void esTable::ResetGUArray(int sort)
{
    if (sort && m_pFirstCell)
    {
        std::vector<esCell*> cells;
        for (esCell* c = m_pFirstCell; c; c = c->m_pNext)
            cells.push_back(c);
        std::stable_sort(cells.begin(), cells.end(), [](const esCell* a, const esCell* b) { return Compre(a, b) < 0; });
        esCell* back = nullptr;
        for (esCell* c : cells)
        {
            c->m_pBack = back;
            if (back) back->m_pNext = c;
            back = c;
        }
        back->m_pNext = nullptr;
        m_pFirstCell = cells.front();
    }
    m_guArray.assign((size_t)m_wCols * m_wRows, nullptr);
    for (esCell* c = m_pFirstCell; c; c = c->m_pNext)
    {
        // A damaged cell reaching beyond the grid fills only what lies inside it.
        const int col1 = std::min<int>(c->m_wCol1, m_wCols);
        const int row1 = std::min<int>(c->m_wRow1, m_wRows);
        for (int row = c->m_wRow0; row < row1; ++row)
            for (int col = c->m_wCol0; col < col1; ++col)
                m_guArray[(size_t)col + (size_t)m_wCols * row] = c;
    }
}

esCell* esTable::GetGUCell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_wCols || row >= m_wRows) return nullptr;
    EnsureGrid();
    const size_t at = (size_t)col + (size_t)m_wCols * row;
    return at < m_guArray.size() ? m_guArray[at] : nullptr;
}
