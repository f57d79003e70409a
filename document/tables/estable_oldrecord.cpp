// The earlier file form of the table's record, written before each cell had its own record and
// read only when the current form fails: WORD column count, WORD row count, WORD cell count,
// per cell its four span words (first column, end column, first row, end row), its style word
// and its line-box part, then the text-object part; a page's table followed it with its four
// margins and spacing (sheets from 0x01070210 on). The sheet version does not tell the forms
// apart, so the earlier form is accepted only when it is whole and consistent: both counts
// non-zero and within the table's limits, every cell inside the grid, the cells in reading
// order covering every position exactly once, and every read within the bytes left. The
// document's reader bounds the rest: a record misread here leaves the bytes after it, up to the
// file's trailer, to fail.
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// The table's limits, as the current form's.
const WORD kEarlierMaxColumns = 254;
const WORD kEarlierMaxRows = 65534;
// The five span and style words before each cell's line-box part.
const LONG kEarlierCellBytes = 5 * 2;
// From this sheet version a page's table wrote its margins and spacing after the record.
const DWORD kEarlierPageSpacingVersion = 0x01070210;
} // namespace

bool esTable::ReadEarlierRecord(zArchive& ar, esStyleSheet* sheet, WORD flags, LONG start)
{
    RemoveAllCells();
    if (!sheet || ar.Seek(start, 0) < 0 || ar.GetPosition() != start) return false;
    try
    {
        const WORD cols = ar.ReadWord();
        const WORD rows = ar.ReadWord();
        const WORD count = ar.ReadWord();
        if (!cols || !rows || cols > kEarlierMaxColumns || rows > kEarlierMaxRows) return false;
        const DWORD positions = (DWORD)cols * rows;
        if (!count || count > positions || (LONG)count * kEarlierCellBytes > esArchiveBytesLeft(ar)) return false;
        std::vector<bool> taken(positions);
        DWORD covered = 0;
        // Every position before the cursor is covered, so the walk stays linear in the grid.
        DWORD cursor = 0;
        esCell* last = nullptr;
        for (WORD i = 0; i < count; ++i)
        {
            const WORD col0 = ar.ReadWord();
            const WORD col1 = ar.ReadWord();
            const WORD row0 = ar.ReadWord();
            const WORD row1 = ar.ReadWord();
            const WORD style = ar.ReadWord();
            if (col0 >= col1 || col1 > cols || row0 >= row1 || row1 > rows) throw 0;
            // Reading order: each cell starts at the first position not yet covered.
            while (cursor < positions && taken[cursor]) ++cursor;
            if (cursor != (DWORD)col0 + (DWORD)cols * row0) throw 0;
            for (WORD r = row0; r < row1; ++r)
                for (WORD c = col0; c < col1; ++c)
                {
                    const size_t at = (size_t)c + (size_t)cols * r;
                    if (taken[at]) throw 0;
                    taken[at] = true;
                    ++covered;
                }
            esCell* cell = NewCell();
            Insert(cell, last, 1);
            last = cell;
            cell->m_wCol0 = col0;
            cell->m_wCol1 = col1;
            cell->m_wRow0 = row0;
            cell->m_wRow1 = row1;
            cell->m_wStyle = style;
            sheet->m_cellSheet.Update(cell->m_wStyle);
            cell->esLineBox::Serialize(ar, sheet, flags);
        }
        if (covered != positions) throw 0;
        esTextObj::Serialize(ar, sheet, flags);
        WORD words[5] = {m_wLeftMargin, m_wTopMargin, m_wRightMargin, m_wBottomMargin, m_wCellSpacing};
        const bool page = isKindOf(esMainTable::ID());
        if (page && sheet->version() >= kEarlierPageSpacingVersion)
        {
            if (esArchiveBytesLeft(ar) < (LONG)sizeof(words)) throw 0;
            for (WORD& w : words) w = ar.ReadWord();
        }
        m_wCols = cols;
        m_wRows = rows;
        m_wLeftMargin = words[0];
        m_wTopMargin = words[1];
        m_wRightMargin = words[2];
        m_wBottomMargin = words[3];
        m_wCellSpacing = words[4];
        // The earlier form kept no sizes in files: columns start at the least width, rows
        // automatic, and a page's one column takes the table's width.
        m_colWidths.clear();
        m_rowHeights.clear();
        m_nGridMode = 0;
        FitGeometry();
        if (page && cols == 1) SetColWidth(0, static_cast<esMainTable*>(this)->GetWidth());
        return true;
    }
    catch (...)
    {
        RemoveAllCells();
        return false;
    }
}
