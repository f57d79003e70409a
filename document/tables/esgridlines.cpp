// The grid-line list of one table edit: lines found or added by position, and the compaction to
// the lines the cells' edges use, with its undo records.
#include "document/tables/esgridlines.h"
#include "document/layout/eslinkedrun.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include "document/core/esundo.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"

namespace
{
// The old sizes that differ from the new ones: the equal leading (p) and trailing (q) entries
// are counted, the old values between them kept. Nothing when the sizes are the same.
void RecordSizes(esUndo* undo, esTable* table, WORD code, const std::vector<int>& old, const std::vector<int>& now)
{
    const size_t shorter = std::min(old.size(), now.size());
    size_t p = 0;
    while (p < shorter && old[p] == now[p]) p++;
    if (p == shorter && old.size() == now.size()) return;
    size_t q = 0;
    if (p < shorter)
        while (q < std::min(old.size() - p, now.size() - p) && old[old.size() - 1 - q] == now[now.size() - 1 - q]) q++;
    const size_t kept = old.size() - p - q;
    const size_t size = 4 + 4 * kept;
    BYTE* data = static_cast<BYTE*>(malloc(size));
    if (!data) return;
    establerec::PutWord(data, (WORD)p);
    establerec::PutWord(data + 2, (WORD)q);
    for (size_t i = 0; i < kept; i++)
        establerec::PutInt(data + 4 + 4 * i, old[p + i]);
    undo->Rec_Data(table, code, data, (int)size);
}

// The old index of each new line from the first changed one (first), short of the tail that is
// only shifted: first, the shift's size, 1 for a shift down or none, the old line count, then
// the listed old indexes.
void RecordMap(esUndo* undo, esTable* table, WORD code, const std::vector<WORD>& map, WORD first, WORD lineCount)
{
    const int n = (int)map.size() - 1;
    const int d = n - (int)map[(size_t)n];
    int t = n;
    for (int k = n - 1; k >= 1 && k - (int)map[(size_t)k] == d; k--) t = k;
    const int listed = std::max(t - (int)first, 0);
    const size_t size = ((size_t)listed + 4) * 2;
    BYTE* data = static_cast<BYTE*>(malloc(size));
    if (!data) return;
    establerec::PutWord(data, first);
    establerec::PutWord(data + 2, (WORD)(d < 0 ? -d : d));
    establerec::PutWord(data + 4, d <= 0 ? 1 : 0);
    establerec::PutWord(data + 6, lineCount);
    for (int i = 0; i < listed; i++)
        establerec::PutWord(data + 8 + 2 * i, map[(size_t)first + (size_t)i]);
    undo->Rec_Data(table, code, data, (int)size);
}
} // namespace

// ---------------------------------------------------------------- one axis

void esGridLineList::Axis::Build(const std::vector<int>& positions)
{
    Clear();
    Line** link = &first;
    for (size_t i = 0; i < positions.size(); i++)
    {
        *link = new Line{(WORD)i, positions[i], false, nullptr};
        link = &(*link)->next;
    }
    count = positions.empty() ? 0 : (WORD)(positions.size() - 1);
    Index();
}

void esGridLineList::Axis::Index()
{
    byPos.clear();
    ordered = true;
    unsigned order = 0;
    for (Line* line = first; line; line = line->next)
    {
        if (line->next && line->next->pos < line->pos) ordered = false;
        byPos.emplace_hint(byPos.end(), std::make_pair(line->pos, order++), line);
    }
}

void esGridLineList::Axis::Clear()
{
    esDeleteRun(first, &Line::next);
    count = 0;
    byPos.clear();
}

WORD esGridLineList::Axis::FindOrAdd(int pos, int tolerance)
{
    if (!first) return ES_GRID_NO_LINE;
    auto near = [&](const Line* line) { return std::llabs((long long)line->pos - pos) < tolerance; };
    if (tolerance < 1 || !ordered)
    {
        // The walk along the list where the lookup could answer otherwise: no line is within a
        // tolerance below 1, and lines out of position order are met in list order.
        for (Line* prev = first; Line* line = prev->next; prev = line)
        {
            if (near(line)) return line->index;
            if (pos < line->pos)
            {
                prev->next = new Line{++count, pos, false, line};
                Index();
                return count;
            }
        }
        return ES_GRID_NO_LINE;
    }
    // The walk in position order stops at the first line (never the first of all) beyond
    // pos - tolerance: that line is within tolerance, or the new line goes before it.
    const int low = (int)std::max<long long>((long long)pos - tolerance, INT_MIN);
    auto it = byPos.upper_bound(std::make_pair(low, ~0u));
    if (it != byPos.end() && it->second == first) ++it;
    if (it == byPos.end()) return ES_GRID_NO_LINE;
    Line* line = it->second;
    if (near(line)) return line->index;
    Line* prev = std::prev(it)->second;
    prev->next = new Line{++count, pos, false, line};
    // pos lies strictly between its neighbours' positions: its key needs no order of its own.
    byPos.emplace_hint(it, std::make_pair(pos, 0u), prev->next);
    return count;
}

std::vector<int> esGridLineList::Axis::Positions() const
{
    std::vector<int> out;
    for (const Line* line = first; line; line = line->next) out.push_back(line->pos);
    return out;
}

// ---------------------------------------------------------------- the list

esGridLineList::esGridLineList(esTable* table, int withColumns, int withRows) : m_pTable(table)
{
    if (!table) return;
    std::vector<int> positions;
    if (withColumns)
    {
        for (int i = 0; i <= table->GetColCount(); i++) positions.push_back(table->GetColPos(i));
        m_columns.Build(positions);
    }
    positions.clear();
    if (withRows)
    {
        for (int i = 0; i <= table->GetRowCount(); i++) positions.push_back(table->GetRowPos(i));
        m_rows.Build(positions);
    }
}

esGridLineList::esGridLineList(esTable* table) : m_pTable(table)
{
    if (!table) return;
    std::vector<int> positions{0};
    for (int i = 0; i < table->GetColCount(); i++) positions.push_back(positions.back() + table->GetColWidth(i));
    m_columns.Build(positions);
    positions.assign(1, 0);
    for (int i = 0; i < table->GetRowCount(); i++) positions.push_back(positions.back() + table->GetRowHeight(i));
    m_rows.Build(positions);
}

esGridLineList::~esGridLineList()
{
    m_columns.Clear();
    m_rows.Clear();
}

WORD esGridLineList::FindOrAddColumnLine(int pos, int tolerance)
{
    return m_columns.FindOrAdd(pos, tolerance);
}

WORD esGridLineList::FindOrAddRowLine(int pos, int tolerance)
{
    return m_rows.FindOrAdd(pos, tolerance);
}

void esGridLineList::CompactColumns(esUndo* undo)
{
    Compact(m_columns, false, undo);
}

void esGridLineList::CompactRows(esUndo* undo)
{
    Compact(m_rows, true, undo);
}

void esGridLineList::Compact(Axis& axis, bool rows, esUndo* undo)
{
    esTable* table = m_pTable;
    if (!table || !axis.first) return;
    std::vector<Line*> byIndex((size_t)axis.count + 1, nullptr);
    for (Line* line = axis.first; line; line = line->next)
    {
        line->used = false;
        if (line->index < byIndex.size()) byIndex[line->index] = line;
    }
    auto mark = [&](WORD index) {
        if (index < byIndex.size() && byIndex[index]) byIndex[index]->used = true;
    };
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        mark(rows ? cell->m_wRow0 : cell->m_wCol0);
        mark(rows ? cell->m_wRow1 : cell->m_wCol1);
    }
    std::vector<WORD> map;
    std::vector<int> sizes;
    const Line* previous = nullptr;
    for (const Line* line = axis.first; line; line = line->next)
    {
        if (!line->used) continue;
        if (previous) sizes.push_back(line->pos - previous->pos);
        map.push_back(line->index);
        previous = line;
    }
    // A table without cells has nothing to keep.
    if (map.size() < 2) return;
    const WORD n = (WORD)(map.size() - 1);
    WORD first = 0;
    for (WORD k = 1; k <= n && !first; k++)
        if (map[k] != k) first = k;
    std::vector<int>& old = rows ? table->m_rowHeights : table->m_colWidths;
    // A row the edit made higher than the last row was would push the table's bottom down.
    if (rows && table->type() != ES_TYPE_DATA_TABLE && !old.empty() && sizes.back() > old.back())
        sizes.back() = old.back();
    if (first)
    {
        if (undo) RecordMap(undo, table, rows ? ES_UNDO_GRID_ROWMAP : ES_UNDO_GRID_COLMAP, map, first, axis.count);
        std::vector<WORD> renumber((size_t)axis.count + 1);
        for (size_t i = 0; i < renumber.size(); i++) renumber[i] = (WORD)i;
        for (size_t k = 0; k < map.size(); k++) renumber[map[k]] = (WORD)k;
        auto newIndex = [&](WORD index) { return index < renumber.size() ? renumber[index] : index; };
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            if (rows)
            {
                cell->m_wRow0 = newIndex(cell->m_wRow0);
                cell->m_wRow1 = newIndex(cell->m_wRow1);
            }
            else
            {
                cell->m_wCol0 = newIndex(cell->m_wCol0);
                cell->m_wCol1 = newIndex(cell->m_wCol1);
            }
            cell->SetModifiedFlags(0);
        }
    }
    if (undo) RecordSizes(undo, table, rows ? ES_UNDO_GRID_HEIGHTS : ES_UNDO_GRID_WIDTHS, old, sizes);
    (rows ? table->m_wRows : table->m_wCols) = n;
    old = sizes;
    // The list goes on with the kept lines under their new numbers.
    Line** link = &axis.first;
    WORD k = 0;
    while (Line* line = *link)
    {
        if (line->used)
        {
            line->index = k++;
            link = &line->next;
        }
        else
        {
            *link = line->next;
            delete line;
        }
    }
    axis.count = n;
    axis.Index();
    // The edges follow the table's new size.
    table->FitGeometry();
}
