#pragma once
// The text a table holds and its column widths, as the table tests of several folders read them.
#include <string>
#include <vector>
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace tablepic
{
// The text of a line, a byte a character.
inline std::string TextOf(const esTextLine* line)
{
    std::string out;
    for (char16_t c : linetest::Text(*line))
        out += (char)c;
    return out;
}

// The text of a cell's lines, joined by '|'.
inline std::string TextOf(const esCell* cell)
{
    std::string out;
    for (esTextLine* line = cell ? cell->GetFirst() : nullptr; line; line = line->m_pNext)
    {
        if (line != cell->GetFirst()) out += '|';
        out += TextOf(line);
    }
    return out;
}

// Blocks of a table: each cell's paragraphs joined by '|', the cells by '/'.
inline std::string Blocks(const esTable* table)
{
    std::string out;
    for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
    {
        if (cell != table->GetFirstCell()) out += "/";
        out += TextOf(cell);
    }
    return out;
}

// The stored column widths, from the first column.
inline std::vector<int> Widths(const esTable& table)
{
    std::vector<int> out;
    for (int c = 0; c < table.GetColCount(); c++)
        out.push_back(table.GetColWidth(c));
    return out;
}
} // namespace tablepic
