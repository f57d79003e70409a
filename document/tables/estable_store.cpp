// The table's stored record: the cell count, the grid's counts, each cell's own record, the
// background, margins and spacing, and the stored column widths and row heights. Records from
// files and the clipboard are outside input: every count is bounded before anything is made,
// and a damaged record frees what it read and raises the memory exception.
#include <exception>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// Files of sheets before this version place their cells by span alone, in reading order.
const DWORD kCellPlacesVersion = 0x01060509;
// The most columns and rows a table may have.
const WORD kMaxColumns = 254;
const WORD kMaxRows = 65534;
// The colour and the five margin and spacing words after the cells.
const LONG kWordsBytes = 4 + 5 * 2;

bool PlacesByReading(const esStyleSheet* sheet)
{
    return sheet && sheet->version() < kCellPlacesVersion && sheet->IsFileMode();
}
} // namespace

void esTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextObj::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // A grid an undo left to rebuild puts the list in order first.
        EnsureGrid();
        DWORD count = 0;
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) ++count;
        ar.WriteDWord(count);
        ar.WriteWord(m_wCols);
        ar.WriteWord(m_wRows);
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        {
            // Without a sheet (a snapshot) the cell's record starts with its type code.
            cell->Serialize(ar, sheet, flags);
        }
        ar.WriteDWord(m_crBack);
        ar.WriteWord(m_wLeftMargin);
        ar.WriteWord(m_wTopMargin);
        ar.WriteWord(m_wRightMargin);
        ar.WriteWord(m_wBottomMargin);
        ar.WriteWord(m_wCellSpacing);
        for (WORD i = 0; i < m_wCols; ++i) ar.WriteInt32(i < m_colWidths.size() ? m_colWidths[i] : 0);
        for (WORD i = 0; i < m_wRows; ++i) ar.WriteInt32(i < m_rowHeights.size() ? m_rowHeights[i] : 0);
        return;
    }

    RemoveAllCells();
    // Files written before the record gained its own cell records keep the earlier form under the
    // same sheet version: it is tried only when the current form fails (estable_oldrecord.cpp).
    const LONG start = ar.GetPosition();
    try
    {
        ReadRecord(ar, sheet, flags);
    }
    catch (...)
    {
        const std::exception_ptr failure = std::current_exception();
        if (!sheet || !ReadEarlierRecord(ar, sheet, flags, start)) std::rethrow_exception(failure);
    }
}

void esTable::ReadRecord(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    m_nGridMode = 0;
    const DWORD count = ar.ReadDWord();
    const WORD cols = ar.ReadWord();
    const WORD rows = ar.ReadWord();
    // Everything is bounded before a cell or a grid is made: the counts by the table's limits,
    // the cells by the grid and by the bytes left (each cell record takes at least one), and the
    // sizes that follow the cells by the bytes left.
    const LONG left = esArchiveBytesLeft(ar);
    if (cols > kMaxColumns || rows > kMaxRows || count > (DWORD)cols * rows || (LONG)count > left ||
        ((LONG)cols + rows) * 4 + kWordsBytes > left - (LONG)count)
        zApiThrowMemoryException();
    const bool byReading = PlacesByReading(sheet);
    try
    {
        m_wCols = cols;
        m_wRows = rows;
        // The positions taken so far: cells placed in reading order start at the first free one,
        // and no position is covered twice (each cell's area is walked once, so a record cannot
        // make the grid's upkeep walk more positions than the grid has).
        std::vector<bool> taken((size_t)cols * rows);
        WORD atCol = 0, atRow = 0;
        // The list's end, so that appending stays linear in the cell count.
        esCell* last = nullptr;
        for (DWORD i = 0; i < count; ++i)
        {
            if (byReading)
                while (atRow < rows && taken[(size_t)atCol + (size_t)cols * atRow])
                    if (++atCol == cols)
                    {
                        atCol = 0;
                        ++atRow;
                    }
            if (byReading && atRow >= rows) zApiThrowMemoryException();
            // A snapshot's type code: the table's class makes its cells.
            if (!sheet) ar.ReadWord();
            esCell* cell = NewCell();
            Insert(cell, last, 1);
            last = cell;
            cell->Serialize(ar, sheet, flags);
            if (byReading)
            {
                // The record held the spans: the cell stands at the cursor.
                if ((DWORD)cell->m_wCol1 + atCol > cols || (DWORD)cell->m_wRow1 + atRow > rows)
                    zApiThrowMemoryException();
                cell->m_wCol0 = atCol;
                cell->m_wCol1 = (WORD)(cell->m_wCol1 + atCol);
                cell->m_wRow0 = atRow;
                cell->m_wRow1 = (WORD)(cell->m_wRow1 + atRow);
            }
            if (cell->m_wCol0 >= cell->m_wCol1 || cell->m_wCol1 > cols || cell->m_wRow0 >= cell->m_wRow1 ||
                cell->m_wRow1 > rows)
                zApiThrowMemoryException();
            for (WORD r = cell->m_wRow0; r < cell->m_wRow1; ++r)
                for (WORD c = cell->m_wCol0; c < cell->m_wCol1; ++c)
                {
                    const size_t at = (size_t)c + (size_t)cols * r;
                    if (taken[at]) zApiThrowMemoryException();
                    taken[at] = true;
                }
            if (byReading)
            {
                atCol = cell->m_wCol1;
                if (atCol == cols)
                {
                    atCol = 0;
                    ++atRow;
                }
            }
        }
        const DWORD back = ar.ReadDWord();
        const WORD leftMargin = ar.ReadWord();
        const WORD topMargin = ar.ReadWord();
        const WORD rightMargin = ar.ReadWord();
        const WORD bottomMargin = ar.ReadWord();
        const WORD spacing = ar.ReadWord();
        std::vector<int> widths(cols), heights(rows);
        for (int& w : widths) w = ar.ReadInt32();
        for (int& h : heights) h = ar.ReadInt32();
        m_crBack = sheet ? sheet->ToEpColor(back, 17) : back;
        m_wLeftMargin = leftMargin;
        m_wTopMargin = topMargin;
        m_wRightMargin = rightMargin;
        m_wBottomMargin = bottomMargin;
        m_wCellSpacing = spacing;
        m_colWidths = std::move(widths);
        m_rowHeights = std::move(heights);
    }
    catch (...)
    {
        // Nothing of a damaged record stays: the caller reports the damage.
        RemoveAllCells();
        zApiThrowMemoryException();
    }
    // Cells placed by the reader are sorted into the grid on first use.
    if (byReading) m_nGridMode = 1;
    FitGeometry();
}

int esTable::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextObj::IsEqual(other, sheet) || !other->isKindOf(esTable::ID())) return 0;
    const esTable* o = static_cast<const esTable*>(other);
    if (o->m_wCols != m_wCols || o->m_wRows != m_wRows || o->m_colWidths != m_colWidths ||
        o->m_rowHeights != m_rowHeights || o->m_crBack != m_crBack || o->m_wCellSpacing != m_wCellSpacing ||
        o->m_wLeftMargin != m_wLeftMargin || o->m_wTopMargin != m_wTopMargin || o->m_wRightMargin != m_wRightMargin ||
        o->m_wBottomMargin != m_wBottomMargin)
        return 0;
    esCell* a = m_pFirstCell;
    esCell* b = o->m_pFirstCell;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(b, sheet)) return 0;
    return !a && !b ? 1 : 0;
}
