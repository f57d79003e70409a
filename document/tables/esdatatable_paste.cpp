// A data table filled from a block of cells copied out of another table. The block's cells keep
// their places relative to the block; columns no cell covers go, holes are closed by growing a
// neighbouring cell over them, and the grid lines no cell uses are dropped.
//
// The block is outside data (the clipboard): counts, spans and lengths are checked before
// anything is allocated or linked, and a damaged block raises the memory exception with the
// table left empty.
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esgridlines.h"
#include "document/text/estextline.h"

namespace
{
// The fixed part of a cell record: seven words and the line count.
const LONG kBlockCellHead = 7 * 2 + 4;
const int kBlockMaxCols = 254;
const int kBlockMaxRows = 65534;

// The work grid: entry column + columns * row, borrowed cells.
struct BlockWorkGrid
{
    int cols;
    int rows;
    std::vector<esCell*> at;
    esCell*& operator()(int c, int r) { return at[(size_t)c + (size_t)cols * (size_t)r]; }
    // Whether [c0, c1) x [r0, r1) holds no cell.
    bool Empty(int c0, int c1, int r0, int r1)
    {
        for (int r = r0; r < r1; r++)
            for (int c = c0; c < c1; c++)
                if ((*this)(c, r)) return false;
        return true;
    }
    void Set(int c0, int c1, int r0, int r1, esCell* cell)
    {
        for (int r = r0; r < r1; r++)
            for (int c = c0; c < c1; c++) (*this)(c, r) = cell;
    }
};
} // namespace

int esDataTable::CreateFormArchive(zArchive& ar, esStyleSheet* sheet)
{
    if (m_pFirstCell) return 0;
    const WORD spacing = ar.ReadWord();
    const DWORD back = ar.ReadDWord();
    const int c0 = ar.ReadWord();
    const int r0 = ar.ReadWord();
    const int cols = ar.ReadWord();
    const int rows = ar.ReadWord();
    const DWORD n = ar.ReadDWord();
    if (cols > kBlockMaxCols || rows > kBlockMaxRows) zApiThrowMemoryException();
    if ((LONG)(cols + rows + 2) * 4 > esArchiveBytesLeft(ar)) zApiThrowMemoryException();
    std::vector<int> colPos((size_t)cols + 1), rowPos((size_t)rows + 1);
    for (int& x : colPos) x = (int)ar.ReadDWord();
    for (int& y : rowPos) y = (int)ar.ReadDWord();
    m_wCellSpacing = spacing;
    m_crBack = back;
    if (n == 0) return 0;
    if (cols == 0 || rows == 0 || n > (DWORD)cols * (DWORD)rows || (LONG)n > esArchiveBytesLeft(ar) / kBlockCellHead)
        zApiThrowMemoryException();

    BlockWorkGrid grid{cols, rows, std::vector<esCell*>((size_t)cols * (size_t)rows, nullptr)};
    std::vector<std::unique_ptr<esCell>> cells;
    cells.reserve(n);
    for (DWORD i = 0; i < n; i++)
    {
        std::unique_ptr<esCell> cell(NewCell());
        cell->SetParent(this);
        // The record's place is read here too: without a sheet the cell's reader passes it by.
        const LONG from = ar.GetPosition();
        const int sr0 = ar.ReadWord(), sr1 = ar.ReadWord(), sc0 = ar.ReadWord(), sc1 = ar.ReadWord();
        ar.Seek(from, 0);
        cell->LoadFromData(ar, sheet, 0, sheet ? 1 : 0, 0);
        // Into the block: a cell reaching out of it is cut at its edges.
        const int a = sc0 < c0 ? 0 : sc0 - c0;
        const int b = sc1 > c0 + cols ? cols : sc1 - c0;
        const int top = sr0 < r0 ? 0 : sr0 - r0;
        const int bottom = (sr1 > r0 + rows ? r0 + rows : sr1) - r0;
        if (a < 0 || a >= b || b > cols || top < 0 || top >= bottom || bottom > rows || !grid.Empty(a, b, top, bottom))
            zApiThrowMemoryException();
        cell->m_wCol0 = (WORD)a;
        cell->m_wCol1 = (WORD)b;
        cell->m_wRow0 = (WORD)top;
        cell->m_wRow1 = (WORD)bottom;
        grid.Set(a, b, top, bottom, cell.get());
        cells.push_back(std::move(cell));
    }

    // Columns no cell covers go; the columns after them move left by their width.
    std::vector<int> newCol((size_t)cols + 1, 0);
    std::vector<int> keptPos{colPos[0]};
    int kept = 0;
    for (int c = 0; c < cols; c++)
    {
        newCol[(size_t)c] = kept;
        bool used = false;
        for (int r = 0; r < rows && !used; r++) used = grid(c, r) != nullptr;
        if (!used) continue;
        keptPos.push_back(keptPos.back() + colPos[(size_t)c + 1] - colPos[(size_t)c]);
        kept++;
    }
    newCol[(size_t)cols] = kept;
    if (kept != cols)
    {
        BlockWorkGrid packed{kept, rows, std::vector<esCell*>((size_t)kept * (size_t)rows, nullptr)};
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
                if (esCell* cell = grid(c, r)) packed(newCol[(size_t)c], r) = cell;
        for (auto& cell : cells)
        {
            cell->m_wCol0 = (WORD)newCol[cell->m_wCol0];
            cell->m_wCol1 = (WORD)newCol[cell->m_wCol1];
        }
        grid = std::move(packed);
        colPos = keptPos;
    }
    const int width = grid.cols;

    // Holes are closed by the cell above, the cell below, the cell left, the cell right.
    std::vector<int> below((size_t)width, 0);
    const auto firstBelow = [&](int c, int r) -> esCell* {
        int& p = below[(size_t)c];
        if (p <= r) p = r + 1;
        while (p < rows && !grid(c, p)) p++;
        return p < rows ? grid(c, p) : nullptr;
    };
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < width;)
        {
            if (grid(c, r))
            {
                c++;
                continue;
            }
            esCell* x = r > 0 ? grid(c, r - 1) : nullptr;
            if (x && x->m_wCol0 == c && grid.Empty(c, x->m_wCol1, r, r + 1))
            {
                grid.Set(c, x->m_wCol1, r, r + 1, x);
                x->m_wRow1++;
                c = x->m_wCol1;
                continue;
            }
            x = firstBelow(c, r);
            if (x && x->m_wCol0 == c && grid.Empty(c, x->m_wCol1, r, x->m_wRow0))
            {
                grid.Set(c, x->m_wCol1, r, x->m_wRow0, x);
                x->m_wRow0 = (WORD)r;
                c = x->m_wCol1;
                continue;
            }
            x = c > 0 ? grid(c - 1, r) : nullptr;
            if (x && x->m_wRow0 == r && grid.Empty(c, c + 1, r, x->m_wRow1))
            {
                grid.Set(c, c + 1, r, x->m_wRow1, x);
                x->m_wCol1++;
                c++;
                continue;
            }
            x = nullptr;
            for (int k = c + 1; k < width && !x; k++) x = grid(k, r);
            if (x && x->m_wRow0 == r && grid.Empty(c, x->m_wCol0, r, x->m_wRow1))
            {
                grid.Set(c, x->m_wCol0, r, x->m_wRow1, x);
                x->m_wCol0 = (WORD)c;
                c = x->m_wCol1;
                continue;
            }
            c++;
        }
    // What no neighbour could close gets an empty cell per run of a row, so that every grid
    // position has its cell.
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < width;)
        {
            if (grid(c, r))
            {
                c++;
                continue;
            }
            int end = c;
            while (end < width && !grid(end, r)) end++;
            std::unique_ptr<esCell> cell(NewCell());
            cell->SetParent(this);
            cell->m_wCol0 = (WORD)c;
            cell->m_wCol1 = (WORD)end;
            cell->m_wRow0 = (WORD)r;
            cell->m_wRow1 = (WORD)(r + 1);
            cell->Append(new esPara());
            grid.Set(c, end, r, r + 1, cell.get());
            cells.push_back(std::move(cell));
            c = end;
        }

    m_wCols = (WORD)width;
    m_wRows = (WORD)rows;
    m_colPos = colPos;
    m_rowPos = rowPos;
    m_colWidths.assign((size_t)width, 0);
    m_rowHeights.assign((size_t)rows, 0);
    for (int c = 0; c < width; c++) m_colWidths[(size_t)c] = colPos[(size_t)c + 1] - colPos[(size_t)c];
    for (int r = 0; r < rows; r++) m_rowHeights[(size_t)r] = rowPos[(size_t)r + 1] - rowPos[(size_t)r];
    for (auto& cell : cells) AppendCell(cell.release(), 0);
    esGridLineList lines(this, 1, 1);
    lines.CompactColumns(nullptr);
    lines.CompactRows(nullptr);
    ResetGUArray(1);
    return (int)n;
}
