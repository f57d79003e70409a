// The records a table writes into the undo history and how it applies them: markers that free
// the grid, stored sizes replaced or swapped, the cells' indexes renumbered or shifted, appended
// rows and columns taken out and put back, and the table's value records.
//
// Every payload is read within its size: a payload too short for its code changes nothing and
// comes back as it was.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfields.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"
#include "document/text/estextline.h"

namespace
{





BYTE* IntsBlock(const std::vector<int>& values, int& size)
{
    BYTE* block = establerec::NewBlock(values.size() * 4);
    for (size_t i = 0; i < values.size(); i++) establerec::PutInt(block + 4 * i, values[i]);
    size = (int)values.size() * 4;
    return block;
}

// An archive's bytes written into a block of its own, carrying the history's host document.
BYTE* ArchiveBlock(const std::function<void(zArchive&)>& write, int& size)
{
    zMemory memory(4096);
    zArchive ar(&memory, 0);
    if (esUndo* undo = esObject::GetUndo()) ar.SetOleDoc(undo->GetOleDoc());
    write(ar);
    ar.Flush();
    ar.Close();
    size = (int)memory.GetLength();
    return memory.Detach();
}
} // namespace

void esTable::ReplaceSizes(int rows, int p, int q, const std::vector<int>& values)
{
    std::vector<int>& sizes = rows ? m_rowHeights : m_colWidths;
    std::vector<int>& edges = rows ? m_rowPos : m_colPos;
    WORD& count = rows ? m_wRows : m_wCols;
    const int n = count;
    sizes.resize((size_t)n, rows ? 0 : GetMinColWidth());
    if (p < 0 || q < 0 || p + q > n) return;
    const int m = p + (int)values.size() + q;
    std::vector<int> now(sizes.begin(), sizes.begin() + p);
    now.insert(now.end(), values.begin(), values.end());
    now.insert(now.end(), sizes.end() - q, sizes.end());
    // The edges before the change keep their places, those after it follow the kept tail; new
    // edges in between start where the change does until the layout places them.
    if (edges.size() == (size_t)n + 1)
    {
        std::vector<int> moved((size_t)m + 1);
        for (int i = 0; i <= m; i++)
        {
            if (i <= p) moved[(size_t)i] = edges[(size_t)i];
            else if (i >= m - q) moved[(size_t)i] = edges[(size_t)(i - m + n)];
            else moved[(size_t)i] = edges[(size_t)p];
        }
        edges.swap(moved);
    }
    // Shrinking keeps the array's storage.
    if (now.size() <= sizes.size())
    {
        std::copy(now.begin(), now.end(), sizes.begin());
        sizes.resize(now.size());
    }
    else
        sizes.swap(now);
    count = (WORD)m;
    FitGeometry();
}

void esTable::ChangCols(const std::vector<WORD>& map)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell->m_wCol0 < map.size()) cell->m_wCol0 = map[cell->m_wCol0];
        if (cell->m_wCol1 < map.size()) cell->m_wCol1 = map[cell->m_wCol1];
    }
}

void esTable::ChangRows(const std::vector<WORD>& map)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell->m_wRow0 < map.size()) cell->m_wRow0 = map[cell->m_wRow0];
        if (cell->m_wRow1 < map.size()) cell->m_wRow1 = map[cell->m_wRow1];
    }
}

void esTable::EnsureGrid() const
{
    if (IsValid() || !m_pFirstCell) return;
    auto* self = const_cast<esTable*>(this);
    const int sort = self->m_nGridMode;
    self->m_nGridMode = 0;
    self->ResetGUArray(sort);
}

void esTable::RecordMarker(WORD code)
{
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Data(this, code, nullptr, 0);
    SetModifiedFlags(0);
}

void* esTable::UndoWholeSizes(WORD code, BYTE* bytes, int have, int& size)
{
    // The complete array: the count follows it.
    const int rows = code == ES_UNDO_TABLE_HEIGHTS;
    std::vector<int> values((size_t)(have / 4));
    for (size_t i = 0; i < values.size(); i++) values[i] = establerec::GetInt(bytes + 4 * i);
    std::vector<int> old = rows ? m_rowHeights : m_colWidths;
    old.resize(rows ? m_wRows : m_wCols, rows ? 0 : GetMinColWidth());
    ReplaceSizes(rows, 0, 0, values);
    return IntsBlock(old, size);
}

void* esTable::UndoGridSizes(WORD code, BYTE* bytes, int have, int& size)
{
    if (have < 4) return bytes;
    const int rows = code == ES_UNDO_GRID_HEIGHTS;
    const int p = establerec::GetWord(bytes);
    const int q = establerec::GetWord(bytes + 2);
    const int n = rows ? m_wRows : m_wCols;
    if (p + q > n) return bytes;
    std::vector<int> values((size_t)((have - 4) / 4));
    for (size_t i = 0; i < values.size(); i++) values[i] = establerec::GetInt(bytes + 4 + 4 * i);
    const std::vector<int>& sizes = rows ? m_rowHeights : m_colWidths;
    std::vector<int> middle;
    for (int i = p; i < n - q; i++) middle.push_back(i < (int)sizes.size() ? sizes[(size_t)i] : 0);
    ReplaceSizes(rows, p, q, values);
    BYTE* reverse = establerec::NewBlock(4 + middle.size() * 4);
    establerec::PutWord(reverse, (WORD)p);
    establerec::PutWord(reverse + 2, (WORD)q);
    for (size_t i = 0; i < middle.size(); i++) establerec::PutInt(reverse + 4 + 4 * i, middle[i]);
    size = 4 + (int)middle.size() * 4;
    return reverse;
}

void* esTable::UndoGridMap(WORD& code, BYTE* bytes, int have)
{
    if (have < 8) return bytes;
    const int rows = code == ES_UNDO_GRID_ROWMAP || code == ES_UNDO_GRID_ROWMAP_REDO;
    const int forward = code == ES_UNDO_GRID_COLMAP || code == ES_UNDO_GRID_ROWMAP;
    const int n = establerec::GetWord(bytes);
    const int s = establerec::GetWord(bytes + 2);
    const int down = establerec::GetWord(bytes + 4);
    const int former = establerec::GetWord(bytes + 6);
    const int listed = (have - 8) / 2;
    // Large enough for every index a cell can hold now or held before.
    const size_t span = (size_t)std::max<int>({former, m_wCols, m_wRows, n + listed}) + (size_t)s + 1;
    std::vector<WORD> map(span);
    for (size_t i = 0; i < span; i++)
    {
        const int k = (int)i;
        int to;
        if (k < n)
            to = k;
        else if (forward)
            to = k < n + listed ? establerec::GetWord(bytes + 8 + 2 * (k - n)) : (down ? k + s : k - s);
        else
            to = down ? k - s : k + s;
        map[i] = (WORD)std::max(to, 0);
    }
    if (!forward)
        for (int j = 0; j < listed; j++)
        {
            const WORD was = establerec::GetWord(bytes + 8 + 2 * j);
            if (was < span) map[was] = (WORD)(n + j);
        }
    if (rows) ChangRows(map);
    else ChangCols(map);
    m_guArray.clear();
    if (code == ES_UNDO_GRID_COLMAP) code = ES_UNDO_GRID_COLMAP_REDO;
    else if (code == ES_UNDO_GRID_ROWMAP) code = ES_UNDO_GRID_ROWMAP_REDO;
    else if (code == ES_UNDO_GRID_COLMAP_REDO) code = ES_UNDO_GRID_COLMAP;
    else code = ES_UNDO_GRID_ROWMAP;
    return bytes;
}

void* esTable::UndoOffset(WORD code, BYTE* bytes, int have)
{
    if (have < 8) return bytes;
    const int a = establerec::GetInt(bytes);
    const int b = establerec::GetInt(bytes + 4);
    if (code == ES_UNDO_TABLE_OFFROWS1) OffsetRowsBaseRow1(a, b, nullptr);
    else if (code == ES_UNDO_TABLE_OFFROWS2) OffsetRowsBaseRow2(a, b, nullptr);
    else if (code == ES_UNDO_TABLE_OFFROWS) OffsetRows(a, b, nullptr);
    else OffsetCols(a, b, nullptr);
    m_guArray.clear();
    establerec::PutInt(bytes, a + b);
    establerec::PutInt(bytes + 4, -b);
    return bytes;
}

void* esTable::UndoAppended(WORD& code, BYTE* bytes, int have, int& size)
{
    if (have < 4) return bytes;
    const int rows = code == ES_UNDO_TABLE_APPENDROWS;
    const WORD former = establerec::GetWord(bytes);
    const WORD added = establerec::GetWord(bytes + 2);
    m_guArray.clear();
    // Undoing later edits may have left the list out of grid order, which the appended cells'
    // walk relies on.
    SortCellList();
    BYTE* archive = ArchiveBlock(
        [&](zArchive& ar) {
            ar.WriteWord(former);
            ar.WriteWord(added);
            if (rows)
            {
                // The appended rows' cells end the list: from the last one back.
                esCell* cell = GetLastCell();
                while (cell && cell->m_wRow0 >= former)
                {
                    esCell* back = cell->m_pBack;
                    cell->Serialize(ar, nullptr, 0);
                    cell->DeleteSlef(0, 0);
                    cell = back;
                }
                return;
            }
            for (esCell* cell = m_pFirstCell; cell;)
            {
                esCell* next = cell->m_pNext;
                if (cell->m_wCol0 >= former)
                {
                    cell->Serialize(ar, nullptr, 0);
                    cell->DeleteSlef(0, 0);
                }
                cell = next;
            }
        },
        size);
    code = rows ? ES_UNDO_TABLE_ROWCELLS : ES_UNDO_TABLE_COLCELLS;
    return archive;
}

void* esTable::UndoRestoreCells(WORD& code, BYTE* bytes, int have, int& size)
{
    if (have < 4) return bytes;
    const int rows = code == ES_UNDO_TABLE_ROWCELLS;
    m_guArray.clear();
    SortCellList();
    zMemory memory(256);
    memory.CopyFrom(bytes, (unsigned)have);
    memory.Seek(0, 0);
    zArchive ar(&memory, 1);
    if (esUndo* undo = esObject::GetUndo()) ar.SetOleDoc(undo->GetOleDoc());
    const WORD former = ar.ReadWord();
    const WORD count = ar.ReadWord();
    esCell* after = rows ? GetLastCell() : m_pFirstCell;
    for (WORD i = 0; i < count && esArchiveBytesLeft(ar) >= 2; i++)
    {
        const WORD type = ar.ReadWord();
        auto* cell = static_cast<esCell*>(CreateObject(type));
        try
        {
            cell->Serialize(ar, nullptr, 0);
        }
        catch (...)
        {
            delete cell;
            throw;
        }
        if (rows)
        {
            Insert(cell, after, 1);
            continue;
        }
        esCell* left = after;
        while (left && !(left->m_wRow0 == cell->m_wRow0 && left->m_wCol1 == cell->m_wCol0)) left = left->m_pNext;
        if (!left)
        {
            delete cell;
            continue;
        }
        Insert(cell, left, 1);
        after = cell;
    }
    BYTE* reverse = establerec::NewBlock(4);
    establerec::PutWord(reverse, former);
    establerec::PutWord(reverse + 2, count);
    size = 4;
    code = rows ? ES_UNDO_TABLE_APPENDROWS : ES_UNDO_TABLE_APPENDCOLS;
    return reverse;
}

void* esTable::Undata(WORD& code, void* data, int& size)
{
    BYTE* bytes = static_cast<BYTE*>(data);
    const int have = bytes ? size : 0;
    switch (code)
    {
    case ES_UNDO_TABLE_PROPS:
        return data;
    case ES_UNDO_TABLE_REGRID:
        m_guArray.clear();
        m_nGridMode = 1;
        return data;
    case ES_UNDO_TABLE_FREEGRID:
        m_guArray.clear();
        return data;
    case ES_UNDO_TABLE_COL_WIDTHS:
    case ES_UNDO_TABLE_ROW_HEIGHTS:
        UndoSizes(code, data, have);
        return data;
    case ES_UNDO_TABLE_WIDTHS:
    case ES_UNDO_TABLE_HEIGHTS:
        return UndoWholeSizes(code, bytes, have, size);
    case ES_UNDO_GRID_WIDTHS:
    case ES_UNDO_GRID_HEIGHTS:
        return UndoGridSizes(code, bytes, have, size);
    case ES_UNDO_GRID_COLMAP:
    case ES_UNDO_GRID_ROWMAP:
    case ES_UNDO_GRID_COLMAP_REDO:
    case ES_UNDO_GRID_ROWMAP_REDO:
        return UndoGridMap(code, bytes, have);
    case ES_UNDO_TABLE_OFFROWS1:
    case ES_UNDO_TABLE_OFFROWS2:
    case ES_UNDO_TABLE_OFFROWS:
    case ES_UNDO_TABLE_OFFCOLS:
        return UndoOffset(code, bytes, have);
    case ES_UNDO_TABLE_APPENDROWS:
    case ES_UNDO_TABLE_APPENDCOLS:
        return UndoAppended(code, bytes, have, size);
    case ES_UNDO_TABLE_ROWCELLS:
    case ES_UNDO_TABLE_COLCELLS:
        return UndoRestoreCells(code, bytes, have, size);
    default:
        return esTextObj::Undata(code, data, size);
    }
}

void esTable::Undo(WORD code, zArchive& out, zArchive& in)
{
    WORD* margin = nullptr;
    switch (code)
    {
    case ES_UNDO_TABLE_LEFTMARGIN: margin = &m_wLeftMargin; break;
    case ES_UNDO_TABLE_RIGHTMARGIN: margin = &m_wRightMargin; break;
    case ES_UNDO_TABLE_TOPMARGIN: margin = &m_wTopMargin; break;
    case ES_UNDO_TABLE_BOTTOMMARGIN: margin = &m_wBottomMargin; break;
    case ES_UNDO_TABLE_SPACING: margin = &m_wCellSpacing; break;
    default: break;
    }
    if (margin)
    {
        esSwapFieldValue(code, out, in, *margin);
        return;
    }
    LONG* origin = code == ES_UNDO_TABLE_X || code == ES_UNDO_TABLE_OFFX   ? &m_nX
                   : code == ES_UNDO_TABLE_Y || code == ES_UNDO_TABLE_OFFY ? &m_nY
                                                                           : nullptr;
    if (origin)
    {
        esSwapFieldValue(code, out, in, *origin);
        return;
    }
    if (code == ES_UNDO_TABLE_BACK)
    {
        esSwapFieldValue(code, out, in, m_crBack);
        return;
    }
    esTextObj::Undo(code, out, in);
}
