// Inserting rows and columns beside a selection, appending them at the table's end, shifting
// the cells' indexes and the stored sizes, merging a rectangle or the two cells of a table line,
// and splitting cells into equal parts. Every change is recorded for undo while a history is
// open, and a structural edit closes with the marker that has undo rebuild the grid.
#include <algorithm>
#include <cstdlib>
#include <set>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/tables/escellrange.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"
#include "document/text/escaret.h"
#include "document/text/estextsink.h"

namespace
{
// A table of this many rows takes no row more; fewer columns than this take one (a new
// column's cells end one further, which the grid refuses from 255 on). The bounds of appending.
const int kInsertRowLimit = 65535;
// The grid refuses cells ending here.
const int kRowEndLimit = 65535;
const int kInsertColLimit = 254;
const int kAppendRowLimit = 32767;
const int kAppendColLimit = 63;




// A shift's record: applying index + shift and -shift undoes it.
void RecordShift(esTable* table, esUndo* undo, WORD code, int index, int shift)
{
    if (!undo) return;
    BYTE* block = establerec::NewBlock(8);
    establerec::PutInt(block, index + shift);
    establerec::PutInt(block + 4, -shift);
    undo->Rec_Data(table, code, block, 8);
}

// Two words under code; nothing without a history.
void RecordWords(esTable* table, esUndo* undo, WORD code, int first, int second)
{
    if (!undo) return;
    BYTE* block = establerec::NewBlock(4);
    establerec::PutWord(block, (WORD)first);
    establerec::PutWord(block + 2, (WORD)second);
    undo->Rec_Data(table, code, block, 4);
}

void RecordCounts(esTable* table, WORD code, int former, int added)
{
    RecordWords(table, esObject::GetUndo(), code, former, added);
}

void PlaceCaret(esCaret* caret, esCell* cell, eTrim trim)
{
    if (caret && cell && cell->GetFirst()) caret->ResetEx(ePos(cell->GetFirst(), 0, trim));
}
} // namespace

// ---------------------------------------------------------------- shifts and stored sizes

void esTable::OffsetRows(int index, int shift, esUndo* undo)
{
    if (!shift) return;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell->m_wRow0 >= index) cell->m_wRow0 = (WORD)(cell->m_wRow0 + shift);
        if (cell->m_wRow1 > index) cell->m_wRow1 = (WORD)(cell->m_wRow1 + shift);
    }
    RecordShift(this, undo, ES_UNDO_TABLE_OFFROWS, index, shift);
}

void esTable::OffsetCols(int index, int shift, esUndo* undo)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell->m_wCol0 >= index) cell->m_wCol0 = (WORD)(cell->m_wCol0 + shift);
        if (cell->m_wCol1 > index) cell->m_wCol1 = (WORD)(cell->m_wCol1 + shift);
    }
    RecordShift(this, undo, ES_UNDO_TABLE_OFFCOLS, index, shift);
}

namespace
{
// The way back of both row insertions: cells from index on move up, others ending at or past it
// shrink.
void ShiftRowsBack(esCell* first, int index)
{
    for (esCell* cell = first; cell; cell = cell->m_pNext)
    {
        if (cell->m_wRow0 >= index)
        {
            cell->m_wRow0--;
            cell->m_wRow1--;
        }
        else if (cell->m_wRow1 >= index)
            cell->m_wRow1--;
    }
}
} // namespace

namespace
{
// Rows from index on move by shift: back when it is negative; else each cell grows or moves as
// grow says, answering whether it is the cell to report. The shift is recorded under code; the
// last reported cell is answered for a growing shift.
template <class Grow>
esCell* OffsetRowsBy(esTable* table, esCell* cells, esUndo* undo, WORD code, int index, int shift, Grow grow)
{
    esCell* reported = nullptr;
    if (shift < 0)
        ShiftRowsBack(cells, index);
    else
        for (esCell* cell = cells; cell; cell = cell->m_pNext)
            if (grow(cell)) reported = cell;
    RecordShift(table, undo, code, index, shift);
    return shift < 0 ? nullptr : reported;
}
} // namespace

esCell* esTable::OffsetRowsBaseRow1(int index, int shift, esUndo* undo)
{
    return OffsetRowsBy(this, m_pFirstCell, undo, ES_UNDO_TABLE_OFFROWS1, index, shift,
                        [index](esCell* cell)
                        {
                            if (cell->m_wRow0 < index)
                            {
                                if (cell->m_wRow1 > index) cell->m_wRow1++;
                                return true;
                            }
                            if (cell->m_wRow0 == index && cell->m_wRow1 - cell->m_wRow0 > 1)
                            {
                                cell->m_wRow1++;
                                return true;
                            }
                            cell->m_wRow0++;
                            cell->m_wRow1++;
                            return false;
                        });
}

esCell* esTable::OffsetRowsBaseRow2(int index, int shift, esUndo* undo)
{
    return OffsetRowsBy(this, m_pFirstCell, undo, ES_UNDO_TABLE_OFFROWS2, index, shift,
                        [index](esCell* cell)
                        {
                            if (cell->m_wRow1 == index)
                            {
                                // A one-row cell ending on the line is reported; a taller one grows.
                                if (cell->m_wRow1 - cell->m_wRow0 == 1) return true;
                                cell->m_wRow1++;
                            }
                            else if (cell->m_wRow0 >= index)
                            {
                                cell->m_wRow0++;
                                cell->m_wRow1++;
                            }
                            else if (cell->m_wRow1 > index)
                                cell->m_wRow1++;
                            return false;
                        });
}

void esTable::InsertRowSaves(int index, int count, esUndo* undo)
{
    const int n = m_wRows;
    if (index < 0 || index > n || count <= 0) return;
    RecordWords(this, undo, ES_UNDO_GRID_HEIGHTS, index, n - index);
    ReplaceSizes(1, index, n - index, std::vector<int>((size_t)count, 0));
}

void esTable::InsertColSaves(int index, int count, esUndo* undo)
{
    const int n = m_wCols;
    if (index < 0 || index > n || count <= 0) return;
    RecordWords(this, undo, ES_UNDO_GRID_WIDTHS, index, n - index);
    ReplaceSizes(0, index, n - index, std::vector<int>((size_t)count, 0));
}

// ---------------------------------------------------------------- inserting

int esTable::InsertRow(const eCellRange& range, esCaret* caret, int below)
{
    if (range.GetTable() != this || m_wRows >= kInsertRowLimit || !m_pFirstCell) return 0;
    int c1, c2, r1, r2;
    range.GetCRRange(c1, c2, r1, r2);
    if (r1 < 0 || r2 > m_wRows || r1 >= r2) return 0;
    EnsureGrid();
    const int reference = below ? r2 - 1 : r1;
    const int height = GetRowHeight(reference);
    // The cells that get a new cell beside them, found on the grid before the shift.
    std::vector<esCell*> models;
    for (int c = 0; c < m_wCols;)
    {
        esCell* cell = GetGUCell(c, reference);
        if (!cell) break;
        const bool oneRow = cell->m_wRow1 - cell->m_wRow0 == 1;
        if (below ? (oneRow && cell->m_wRow1 == r2) : (oneRow && cell->m_wRow0 == r1)) models.push_back(cell);
        c = std::max<int>(cell->m_wCol1, c + 1);
    }
    // Below a line edged only by cells of several rows there is nothing to add, and new cells
    // the grid would refuse leave holes: refused before anything moves.
    if (below && models.empty()) return 0;
    if (!models.empty() && (below ? r2 : r1) + 1 >= kRowEndLimit) return 0;
    esUndo* undo = esObject::GetUndo();
    esCell* reported = below ? OffsetRowsBaseRow2(r2, 1, undo) : OffsetRowsBaseRow1(r1, 1, undo);
    const int row = below ? r2 : r1;
    for (esCell* model : models)
        if (esCell* cell = AddNewCell(model, model->m_wCol0, model->m_wCol1, row, row + 1)) cell->SetUnAddInfo();
    InsertRowSaves(reference + 1, 1, undo);
    SetRowHeight(reference + 1, height);
    RecordMarker(ES_UNDO_TABLE_REGRID);
    ResetGUArray(1);
    PlaceCaret(caret, reported ? reported->m_pNext : m_pFirstCell, ES_TRIM_BEFORE);
    SetModifiedFlags(0);
    return 1;
}

int esTable::InsertCol(const eCellRange& range, esCaret* caret, int right)
{
    // A new column needs cells ending one further, which the grid refuses from 255 on.
    if (!IsTableMode() || range.GetTable() != this || m_wCols >= kInsertColLimit || !m_pFirstCell) return 0;
    int c1, c2, r1, r2;
    range.GetCRRange(c1, c2, r1, r2);
    if (c1 < 0 || c2 > m_wCols || c1 >= c2) return 0;
    FitGeometry();
    const int p = right ? c2 : c1;
    // As wide as the column beside it in stored units: a table whose frame fixes its width (a
    // header's across its band) lays its stored widths out scaled, and a laid-out width taken
    // as stored would make the new column the wider by that scale.
    const int width = GetColWidth(right ? c2 - 1 : c1);
    esUndo* undo = esObject::GetUndo();
    OffsetCols(p, 1, undo);
    std::vector<esCell*> models;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (right ? cell->m_wCol1 == p : cell->m_wCol0 == p + 1) models.push_back(cell);
    for (esCell* model : models)
        if (esCell* cell = AddNewCell(model, p, p + 1, model->m_wRow0, model->m_wRow1)) cell->SetUnAddInfo();
    InsertColSaves(p, 1, undo);
    SetColWidth(p, width);
    ResetGUArray(1);
    RecordMarker(ES_UNDO_TABLE_REGRID);
    PlaceCaret(caret, GetGUCell(p, 0), ES_TRIM_NORMAL);
    SetModifiedFlags(0);
    return 1;
}

void esTable::AppendCell(esCell* cell, int grow)
{
    if (!cell) return;
    Insert(cell, GetLastCell(), 1);
    if (!grow) return;
    if (m_wRows < cell->m_wRow1) m_wRows = cell->m_wRow1;
    if (m_wCols < cell->m_wCol1) m_wCols = cell->m_wCol1;
}

namespace
{
// A contentless copy of the model at the place, holding one new paragraph of the model's kind.
esCell* CloneAt(const esCell* model, int c0, int c1, int r0, int r1)
{
    esCell* clone = model->CloneBase(nullptr);
    clone->m_wCol0 = (WORD)c0;
    clone->m_wCol1 = (WORD)c1;
    clone->m_wRow0 = (WORD)r0;
    clone->m_wRow1 = (WORD)r1;
    esTextLine* line = model->GetFirst() ? model->GetFirst()->MakeNew() : nullptr;
    clone->Append(line ? line : new esPara());
    return clone;
}
} // namespace

void esTable::AppendRows(WORD count)
{
    const int rows = m_wRows;
    if (!m_pFirstCell || !rows || rows >= kAppendRowLimit || !count) return;
    const int n = std::min<int>(count, kAppendRowLimit - rows);
    EnsureGrid();
    std::vector<esCell*> models, stretched;
    for (int c = 0; c < m_wCols;)
    {
        esCell* cell = GetGUCell(c, rows - 1);
        if (!cell) break;
        (cell->m_wRow0 == rows - 1 ? models : stretched).push_back(cell);
        c = std::max<int>(cell->m_wCol1, c + 1);
    }
    for (int i = 0; i < n; i++)
        for (esCell* model : models) AppendCell(CloneAt(model, model->m_wCol0, model->m_wCol1, rows + i, rows + i + 1), 0);
    for (esCell* cell : stretched) cell->SetRow(2, (WORD)(rows + n));
    RecordCounts(this, ES_UNDO_TABLE_APPENDROWS, rows, n * (int)models.size());
    InsertRowSaves(rows, n, esObject::GetUndo());
    ResetGUArray(0);
}

void esTable::AppendCols(WORD count)
{
    const int cols = m_wCols;
    if (!m_pFirstCell || !cols || cols >= kAppendColLimit || !count) return;
    const int n = std::min<int>(count, kAppendColLimit - cols);
    EnsureGrid();
    int added = 0;
    std::vector<esCell*> models, stretched;
    for (int r = 0; r < m_wRows;)
    {
        esCell* cell = GetGUCell(cols - 1, r);
        if (!cell) break;
        (cell->m_wCol0 == cols - 1 ? models : stretched).push_back(cell);
        r = std::max<int>(cell->m_wRow1, r + 1);
    }
    for (esCell* model : models)
    {
        esCell* after = model;
        for (int i = 0; i < n; i++)
        {
            esCell* clone = CloneAt(model, cols + i, cols + i + 1, model->m_wRow0, model->m_wRow1);
            Insert(clone, after, 1);
            after = clone;
            added++;
        }
    }
    for (esCell* cell : stretched) cell->SetCol(2, (WORD)(cols + n));
    RecordCounts(this, ES_UNDO_TABLE_APPENDCOLS, cols, added);
    const int last = GetColWidth(cols - 1);
    InsertColSaves(cols, n, esObject::GetUndo());
    for (int i = 0; i < n; i++) SetColWidth(cols + i, last);
    ResetGUArray(0);
}

// ---------------------------------------------------------------- merging

void esTable::CompactLines(int layout, int columns, int rows)
{
    FitGeometry();
    esUndo* undo = esObject::GetUndo();
    if (layout)
    {
        esGridLineList lines(this, columns, rows);
        lines.CompactColumns(undo);
        lines.CompactRows(undo);
        return;
    }
    esGridLineList lines(this);
    if (columns) lines.CompactColumns(undo);
    if (rows) lines.CompactRows(undo);
}

esCell* esTable::MergeCells(const eCellRange& range, esCellSheet* sheet)
{
    if (range.GetTable() != this || !range.GetFirstCell() || range.GetFirstCell() == range.GetLastCell() ||
        !range.IsRectSel())
        return nullptr;
    int c1, c2, r1, r2;
    range.GetCRRange(c1, c2, r1, r2);
    return MergeCells(c1, c2, r1, r2, sheet);
}

esCell* esTable::MergeCells(int c1, int c2, int r1, int r2, esCellSheet* sheet)
{
    EnsureGrid();
    esCell* first = GetGUCell(c1, r1);
    esCell* last = GetGUCell(c2 - 1, r2 - 1);
    if (!first || !last || first == last) return nullptr;
    esUndo* undo = esObject::GetUndo();
    const WORD style = sheet ? (WORD)sheet->HebingStyle(first->m_wStyle, last->m_wStyle) : first->m_wStyle;
    if (style != first->m_wStyle)
    {
        if (undo) undo->Rec_UShort(first, ES_UNDO_CELL_STYLE, first->m_wStyle);
        first->m_wStyle = style;
    }
    for (esCell* cell = first->m_pNext; cell && cell->m_wRow0 < r2;)
    {
        esCell* next = cell->m_pNext;
        if (cell->m_wCol0 >= c1 && cell->m_wCol1 <= c2)
        {
            esTextLine* line = cell->GetFirst();
            const bool content = line && (line->m_pNext || line->length());
            if (content && line->isKindOf(esPara::ID())) static_cast<esPara*>(line)->MoveAfterItemsTo(first, undo);
            DeleteCell(cell);
        }
        cell = next;
    }
    first->SetRow(2, (WORD)r2);
    first->SetCol(2, (WORD)c2);
    const WORD cols = m_wCols, rows = m_wRows;
    CompactLines(0, 1, 1);
    if (cols == m_wCols && rows == m_wRows && IsValid())
        SetPtr(first, first);
    else
        ResetGUArray(0);
    RecordMarker(ES_UNDO_TABLE_REGRID);
    first->SetModifiedFlags(0);
    return first;
}

int esTable::IsCanDeleteLine(tag_TABLELINE* line) const
{
    if (!line || !line->pCell || line->pCell->GetParent() != this) return 0;
    EnsureGrid();
    const esCell* p = line->pCell;
    const int i = line->nIndex;
    // A horizontal line lies between rows: rows run across it, columns along it.
    const bool rows = line->nKind != 0;
    const auto across0 = [rows](const esCell* c) -> int { return rows ? c->m_wRow0 : c->m_wCol0; };
    const auto across1 = [rows](const esCell* c) -> int { return rows ? c->m_wRow1 : c->m_wCol1; };
    const auto along0 = [rows](const esCell* c) -> int { return rows ? c->m_wCol0 : c->m_wRow0; };
    const auto along1 = [rows](const esCell* c) -> int { return rows ? c->m_wCol1 : c->m_wRow1; };
    const bool before = i == across0(p);
    if (!before && i != across1(p)) return 0;
    if (before ? i == 0 : i >= (rows ? m_wRows : m_wCols)) return 0;
    const int k = before ? i - 1 : i;
    const esCell* other = rows ? GetGUCell(along0(p), k) : GetGUCell(k, along0(p));
    if (!other || along0(other) != along0(p) || along1(other) != along1(p)) return 0;
    line->nStart = before ? across0(other) : across0(p);
    line->nEnd = before ? across1(p) : across1(other);
    return 1;
}

void esTable::DeleteTableLine(tag_TABLELINE* line, esCellSheet* sheet)
{
    if (!IsCanDeleteLine(line)) return;
    const esCell* p = line->pCell;
    esCell* merged = line->nKind ? MergeCells(p->m_wCol0, p->m_wCol1, line->nStart, line->nEnd, sheet)
                                 : MergeCells(line->nStart, line->nEnd, p->m_wRow0, p->m_wRow1, sheet);
    // The editor that shows the table drops its selection for the caret at the merged cell.
    if (!merged || !merged->GetFirst()) return;
    if (esTextSink* ui = GetTextSink()) ui->CancelSel(ePos(merged->GetFirst(), 0, ES_TRIM_BEFORE));
}

// ---------------------------------------------------------------- splitting

namespace
{
// Amounts added to every line from a given one to the last (lines 0..last), each line's total
// asked at any time: a Fenwick tree over the points where a push starts.
class SuffixShifts
{
public:
    explicit SuffixShifts(int last) : tree((size_t)last + 2, 0) {}
    void Add(int from, int amount)
    {
        for (size_t i = (size_t)from + 1; i < tree.size(); i += i & (~i + 1)) tree[i] += amount;
    }
    int At(int line) const
    {
        int sum = 0;
        for (size_t i = std::min((size_t)line + 1, tree.size() - 1); i > 0; i -= i & (~i + 1)) sum += tree[i];
        return sum;
    }
    void ApplyTo(std::vector<int>& positions, int last) const
    {
        for (int i = 0; i <= last && (size_t)i < positions.size(); i++) positions[(size_t)i] += At(i);
    }

private:
    std::vector<int> tree;
};
} // namespace

int esTable::SplitCells(const eCellRange& range, int across, int down)
{
    if ((across <= 1 && down <= 1) || range.GetTable() != this || !range.GetFirstCell()) return 0;
    across = std::max(across, 1);
    down = std::max(down, 1);
    FitGeometry();
    const int wMin = across >= 2 ? across * 800 : 0;
    const int hMin = down >= 2 ? down * 800 : 0;
    std::vector<esCell*> cells;
    for (esCell* cell = range.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        if (range.IsSelected(cell)) cells.push_back(cell);
        if (cell == range.GetLastCell()) break;
    }
    // Line numbers are 16-bit: a split that could need more lines than the grid holds (254
    // columns, rows ending before 65535) is refused before anything changes. Cells over the
    // same span share their new lines.
    {
        std::set<std::pair<int, int>> colSpans, rowSpans;
        for (esCell* cell : cells)
        {
            colSpans.emplace(cell->m_wCol0, cell->m_wCol1);
            rowSpans.emplace(cell->m_wRow0, cell->m_wRow1);
        }
        if ((long long)m_wCols + (long long)colSpans.size() * (across - 1) > kInsertColLimit ||
            (long long)m_wRows + (long long)rowSpans.size() * (down - 1) >= kRowEndLimit)
            return 0;
    }
    // Cells too small for their parts push the lines after them out. The pushes are summed per
    // line and applied once: moving every later line per cell is quadratic in a tall selection.
    SuffixShifts colShift(m_wCols), rowShift(m_wRows);
    for (esCell* cell : cells)
    {
        const int w = GetColPos(cell->m_wCol1) + colShift.At(cell->m_wCol1) - GetColPos(cell->m_wCol0) -
                      colShift.At(cell->m_wCol0);
        if (w < wMin) colShift.Add(cell->m_wCol1, wMin - w);
        const int h = GetRowPos(cell->m_wRow1) + rowShift.At(cell->m_wRow1) - GetRowPos(cell->m_wRow0) -
                      rowShift.At(cell->m_wRow0);
        if (h < hMin) rowShift.Add(cell->m_wRow1, hMin - h);
    }
    colShift.ApplyTo(m_colPos, m_wCols);
    rowShift.ApplyTo(m_rowPos, m_wRows);
    esGridLineList lines(this, 1, 1);
    const int tolerance = 50;
    for (esCell* cell : cells)
    {
        const int a = cell->m_wCol0, b = cell->m_wCol1, y0r = cell->m_wRow0, y1r = cell->m_wRow1;
        const int x0 = GetColPos(a), dx = (GetColPos(b) - x0) / across;
        const int y0 = GetRowPos(y0r), dy = (GetRowPos(y1r) - y0) / down;
        auto colLine = [&](int j) { return j == 0 ? a : j == across ? b : (int)lines.FindOrAddColumnLine(x0 + dx * j, tolerance); };
        auto rowLine = [&](int i) { return i == 0 ? y0r : i == down ? y1r : (int)lines.FindOrAddRowLine(y0 + dy * i, tolerance); };
        esCell* after = cell;
        for (int i = 0; i < down; i++)
            for (int j = 0; j < across; j++)
            {
                const int cs = colLine(j), ce = colLine(j + 1), rs = rowLine(i), re = rowLine(i + 1);
                if (i == 0 && j == 0)
                {
                    if (across > 1) cell->SetCol(2, (WORD)ce);
                    if (down > 1) cell->SetRow(2, (WORD)re);
                    continue;
                }
                if (esCell* part = AddNewCell(cell, cs, ce, rs, re))
                {
                    // AddNewCell links after its model: the parts follow one another.
                    if (after != cell)
                    {
                        part->Detach();
                        Insert(part, after, 1);
                    }
                    part->SetUnAddInfo();
                    after = part;
                }
            }
    }
    esUndo* undo = esObject::GetUndo();
    lines.CompactColumns(undo);
    lines.CompactRows(undo);
    ResetGUArray(1);
    RecordMarker(ES_UNDO_TABLE_REGRID);
    SetModifiedFlags(0);
    return 1;
}

// ---------------------------------------------------------------- freehand strokes

int esTable::GetFreehandInfo(int mode, tag_SELCELL* rec) const
{
    if (!rec || !rec->cell || rec->cell->GetParent() != this || (mode != 1 && mode != 2)) return 0;
    EnsureGrid();
    const esCell* start = rec->cell;
    // The stroke's coordinates less these are the table's.
    const int dx = rec->cellX - GetColPos(start->m_wCol0);
    const int dy = rec->cellY - GetRowPos(start->m_wRow0);
    // The end is taken back toward the start, so that a stroke ending just inside a cell does
    // not reach it.
    const int kBack = 400;
    int ex = rec->endX - dx, ey = rec->endY - dy;
    if (mode == 1) ex += ex > rec->start.x - dx ? -kBack : kBack;
    else ey += ey > rec->start.y - dy ? -kBack : kBack;
    int col = 0, row = 0;
    GetCellColAndRow(ex, ey, col, row);
    const esCell* end = GetGUCell(col, row);
    if (!end) return 0;
    // Mode 1 strokes along a row over columns, mode 2 down a column over rows.
    const bool cols = mode == 1;
    const auto lo = [cols](const esCell* c) -> int { return cols ? c->m_wCol0 : c->m_wRow0; };
    const auto hi = [cols](const esCell* c) -> int { return cols ? c->m_wCol1 : c->m_wRow1; };
    const bool onward = lo(end) >= lo(start);
    const int first = onward ? lo(start) : lo(end);
    const int last = onward ? hi(end) : hi(start);
    if (first >= last) return 0;
    if (cols)
    {
        rec->lineY1 = rec->lineY2 = rec->start.y;
        rec->lineX1 = dx + GetColPos(first);
        rec->lineX2 = dx + GetColPos(last);
    }
    else
    {
        rec->lineX1 = rec->lineX2 = rec->start.x;
        rec->lineY1 = dy + GetRowPos(first);
        rec->lineY2 = dy + GetRowPos(last);
    }
    rec->first = first;
    rec->last = last;
    return mode;
}
