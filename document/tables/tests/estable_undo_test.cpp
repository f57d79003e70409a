// The table's undo records applied directly: stored sizes replaced and swapped, renumberings and
// their redo codes, shifts, markers, payloads too short for their code, the value records, and
// a seeded random walk of edits that keeps the grid sound and undoes to the first bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/undo_block.h"
#include "document/text/escaret.h"

using namespace tablepic;
using undotest::Block;

namespace
{
std::vector<BYTE> Apply(esTable& table, WORD& code, const std::vector<BYTE>& payload)
{
    void* data = Block(payload);
    int size = (int)payload.size();
    void* back = nullptr;
    try
    {
        back = table.Undata(code, data, size);
    }
    catch (...)
    {
        std::free(data);
        throw;
    }
    std::vector<BYTE> out(static_cast<BYTE*>(back), static_cast<BYTE*>(back) + size);
    if (back != data) std::free(data);
    std::free(back);
    return out;
}
} // namespace

// 0xEF01 with p 2, q 1 and three values on four columns: the first two, the three values, the
// last one; the returned payload takes the replaced middle back.
TEST(TableUndo, ReplacingTheMiddleOfTheWidths)
{
    esTable table;
    Build(table, "ABCD");
    for (int i = 0; i < 4; ++i) table.SetColWidth(i, 1000 * (i + 1));
    WORD code = ES_UNDO_GRID_WIDTHS;
    const std::vector<BYTE> back = Apply(table, code, Cat(Words({2, 1}), Ints({7, 8, 9})));
    EXPECT_EQ(table.GetColCount(), 6);
    EXPECT_EQ(Widths(table), (std::vector<int>{1000, 2000, 7, 8, 9, 4000}));
    EXPECT_EQ(back, Cat(Words({2, 1}), Ints({3000})));
    EXPECT_EQ(code, ES_UNDO_GRID_WIDTHS);
    Apply(table, code, back);
    EXPECT_EQ(Widths(table), (std::vector<int>{1000, 2000, 3000, 4000}));
}

// A renumbering turns into its redo code and back, the cells' indexes going there and back.
TEST(TableUndo, RenumberingsSwapTheirCodes)
{
    esTable table;
    Build(table, "AB");
    // The compaction made line 2 of three (0, 2, 3 kept) line 1: former index of new line 1 is 2.
    esCell* b = table.GetGUCell(1, 0);
    WORD code = ES_UNDO_GRID_COLMAP;
    const std::vector<BYTE> payload = Words({1, 1, 1, 3, 2});
    EXPECT_EQ(Apply(table, code, payload), payload);
    EXPECT_EQ(code, ES_UNDO_GRID_COLMAP_REDO);
    EXPECT_EQ(table.GetFirstCell()->m_wCol1, 2);
    EXPECT_EQ(b->m_wCol0, 2);
    EXPECT_EQ(b->m_wCol1, 3);
    Apply(table, code, payload);
    EXPECT_EQ(code, ES_UNDO_GRID_COLMAP);
    EXPECT_EQ(table.GetFirstCell()->m_wCol1, 1);
    EXPECT_EQ(b->m_wCol0, 1);
    EXPECT_EQ(b->m_wCol1, 2);
}

// Shift records apply the shift and return its way back.
TEST(TableUndo, ShiftsReturnTheirOpposite)
{
    esTable table;
    Build(table, "A/B/C");
    WORD code = ES_UNDO_TABLE_OFFROWS;
    const std::vector<BYTE> back = Apply(table, code, Ints({1, 2}));
    EXPECT_EQ(back, Ints({3, -2}));
    EXPECT_EQ(Cells(table)[1], "0-1,3-4:B");
    Apply(table, code, back);
    EXPECT_EQ(Cells(table)[1], "0-1,1-2:B");
}

// The markers free the grid; the next look-up rebuilds it, with the list re-sorted after 0xEF16.
TEST(TableUndo, MarkersFreeTheGrid)
{
    esTable table;
    Build(table, "AB/CD");
    // Out of order, as undo leaves a list.
    esCell* d = table.GetLastCell();
    d->Detach();
    table.Insert(d, table.GetFirstCell(), 0);
    ASSERT_EQ(TextOf(table.GetFirstCell()), "D");
    WORD code = ES_UNDO_TABLE_REGRID;
    Apply(table, code, {});
    EXPECT_EQ(table.IsValid(), 0);
    EXPECT_EQ(Dump(table), "AB/CD");
    EXPECT_EQ(TextOf(table.GetFirstCell()), "A");
    code = ES_UNDO_TABLE_FREEGRID;
    Apply(table, code, {});
    EXPECT_EQ(table.IsValid(), 0);
    EXPECT_EQ(TextOf(table.GetGUCell(1, 1)), "D");
}

// A payload too short for its code changes nothing and comes back as it was.
TEST(TableUndo, ShortPayloadsChangeNothing)
{
    const struct
    {
        WORD code;
        size_t needs;
    } codes[] = {
        {ES_UNDO_GRID_WIDTHS, 4},     {ES_UNDO_GRID_HEIGHTS, 4},   {ES_UNDO_GRID_COLMAP, 8},
        {ES_UNDO_GRID_ROWMAP_REDO, 8}, {ES_UNDO_TABLE_OFFROWS1, 8}, {ES_UNDO_TABLE_OFFCOLS, 8},
        {ES_UNDO_TABLE_APPENDROWS, 4}, {ES_UNDO_TABLE_COLCELLS, 4}, {ES_UNDO_TABLE_COL_WIDTHS, 4},
    };
    for (const auto& c : codes)
        for (size_t n = 0; n < c.needs; ++n)
        {
            esTable table;
            Build(table, "AB/CD");
            const std::vector<BYTE> before = Snapshot(table);
            std::vector<BYTE> payload(n, 0x7F);
            WORD code = c.code;
            EXPECT_EQ(Apply(table, code, payload), payload) << std::hex << c.code << " " << n;
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(Snapshot(table), before) << std::hex << c.code << " " << n;
        }
    // Kept and replaced counts beyond the columns are no change either.
    esTable table;
    Build(table, "AB");
    const std::vector<BYTE> before = Snapshot(table);
    WORD code = ES_UNDO_GRID_WIDTHS;
    Apply(table, code, Words({2, 1}));
    EXPECT_EQ(Snapshot(table), before);
}

// The value records: each writes the code and the current value, then takes the value read.
TEST(TableUndo, ValueRecordsSwapTheProperties)
{
    esTable table;
    table.m_wLeftMargin = 11;
    table.m_wCellSpacing = 22;
    table.m_nX = 33;
    table.m_crBack = 0x00ABCDEF;
    auto swap = [&](WORD code, const std::vector<BYTE>& value) {
        zMemory in(16), out(16);
        {
            zArchive w(&in, 0);
            w.Write(value.data(), (DWORD)value.size());
            w.Flush();
        }
        in.Seek(0, 0);
        zArchive r(&in, 1), o(&out, 0);
        table.Undo(code, o, r);
        o.Flush();
        std::vector<BYTE> bytes((size_t)out.GetLength());
        out.Seek(0, 0);
        out.Read(bytes.data(), (unsigned)bytes.size());
        return bytes;
    };
    EXPECT_EQ(swap(ES_UNDO_TABLE_LEFTMARGIN, Words({5})), Words({0x5705, 11}));
    EXPECT_EQ(table.m_wLeftMargin, 5);
    EXPECT_EQ(swap(ES_UNDO_TABLE_SPACING, Words({6})), Words({0x5709, 22}));
    EXPECT_EQ(table.m_wCellSpacing, 6);
    EXPECT_EQ(swap(ES_UNDO_TABLE_OFFX, Ints({-7})), Cat(Words({0xE202}), Ints({33})));
    EXPECT_EQ(table.m_nX, -7);
    EXPECT_EQ(swap(ES_UNDO_TABLE_BACK, Ints({1})), Cat(Words({0x5713}), Ints({0x00ABCDEF})));
    EXPECT_EQ(table.m_crBack, 1u);
}

namespace
{
// The grid's invariants: every position covered by exactly one cell, the list in grid order,
// the counts within their limits, every cell holding a line.
void ExpectSound(const esTable& table, const std::string& step)
{
    const int cols = table.GetColCount(), rows = table.GetRowCount();
    ASSERT_GT(cols, 0) << step;
    ASSERT_GT(rows, 0) << step;
    ASSERT_LE(cols, 254) << step;
    std::vector<int> covered((size_t)cols * rows, 0);
    const esCell* back = nullptr;
    for (const esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        ASSERT_LT(cell->m_wCol0, cell->m_wCol1) << step;
        ASSERT_LT(cell->m_wRow0, cell->m_wRow1) << step;
        ASSERT_LE(cell->m_wCol1, cols) << step;
        ASSERT_LE(cell->m_wRow1, rows) << step;
        ASSERT_NE(cell->GetFirst(), nullptr) << step;
        if (back)
        {
            ASSERT_LT(esTable::Compre(back, cell), 0) << step;
        }
        back = cell;
        for (int r = cell->m_wRow0; r < cell->m_wRow1; ++r)
            for (int c = cell->m_wCol0; c < cell->m_wCol1; ++c) covered[(size_t)r * cols + c]++;
    }
    for (size_t i = 0; i < covered.size(); ++i) ASSERT_EQ(covered[i], 1) << step << " position " << i;
}
} // namespace

namespace
{
// Seeded random edits on tables up to 12x12, the grid checked sound after every step. With
// perStep each edit is its own undo step, undone and redone at once to the bytes of before and
// after; otherwise the whole walk is one step, whose undo gives back the first bytes and whose
// redo the last.
void RandomWalk(unsigned seed, int walks, int steps, bool perStep)
{
    std::mt19937 random(seed);
    for (int walk = 0; walk < walks; ++walk)
    {
        linetest::OpenHistory open;
        esStyleSheet sheet(nullptr);
        esTable table;
        const int cols = 1 + (int)(random() % 12), rows = 1 + (int)(random() % 12);
        table.SetGrid((WORD)cols, (WORD)rows);
        char letter = 'A';
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* para = new esPara();
            linetest::Fill(*para, std::u16string(1, (char16_t)letter), 0);
            letter = letter == 'Z' ? 'A' : (char)(letter + 1);
            cell->Append(para);
        }
        table.ResetGUArray(1);
        const std::vector<BYTE> first = Snapshot(table);
        int edited = 0;
        for (int step = 0; step < steps; ++step)
        {
            const std::string where = "walk " + std::to_string(walk) + " step " + std::to_string(step);
            const std::vector<BYTE> stepBefore = perStep ? Snapshot(table) : std::vector<BYTE>();
            const std::string pictureBefore = perStep ? Dump(table) : std::string();
            const int c1 = (int)(random() % table.GetColCount()), r1 = (int)(random() % table.GetRowCount());
            const int c2 = (int)(random() % table.GetColCount()), r2 = (int)(random() % table.GetRowCount());
            const eCellRange range = Range(table, std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2));
            esCaret caret;
            const int op = (int)(random() % 10);
            const bool small = table.GetColCount() < 12 && table.GetRowCount() < 12;
            switch (op)
            {
            case 0: table.DoDeleteCells(range, (int)(random() % 7), &caret); break;
            case 1:
                if (small) table.InsertRow(range, &caret, (int)(random() % 2));
                break;
            case 2:
                if (small) table.InsertCol(range, &caret, (int)(random() % 2));
                break;
            case 3: table.MergeCells(range, &sheet.m_cellSheet); break;
            case 4:
                if (small) table.SplitCells(range, 1 + (int)(random() % 3), 1 + (int)(random() % 3));
                break;
            case 5:
                if (small) table.AppendRows((WORD)(1 + random() % 2));
                break;
            case 6:
                if (small) table.AppendCols((WORD)(1 + random() % 2));
                break;
            case 7: table.EqualizeCellSize(&range, (int)(random() % 2)); break;
            case 8:
            {
                tag_TABLELINE line{0, (int)(random() % 2), 0, 0, 0, 0, 0, RECT{}, range.GetFirstCell()};
                line.nIndex = line.nKind ? range.GetFirstCell()->m_wRow1 : range.GetFirstCell()->m_wCol1;
                table.DeleteTableLine(&line, &sheet.m_cellSheet);
                break;
            }
            default: table.SetTableLine(&range, &sheet.m_cellSheet, (DWORD)(random() % 0x40), 1, 1, 0xFF000000); break;
            }
            table.EnsureGrid();
            ExpectSound(table, where + " op " + std::to_string(op));
            if (::testing::Test::HasFatalFailure()) return;
            if (!perStep || RecordTypes(open.undo).empty()) continue;
            ++edited;
            const std::vector<BYTE> stepAfter = Snapshot(table);
            const std::string pictureAfter = Dump(table);
            open.UndoLast();
            const std::vector<BYTE> undone = Snapshot(table);
            ASSERT_TRUE(undone == stepBefore) << where << " op " << op << " " << pictureBefore << " -> " << pictureAfter
                                              << " undone " << Dump(table) << ": " << FirstDifference(undone, stepBefore);
            open.RedoLast();
            const std::vector<BYTE> redone = Snapshot(table);
            ASSERT_TRUE(redone == stepAfter) << where << " op " << op << " redo: " << FirstDifference(redone, stepAfter);
            open.undo.BeginUndoSet(1);
        }
        if (perStep)
        {
            // Most steps change the table; a walk of refusals would prove little.
            EXPECT_GT(edited, steps / 3) << "walk " << walk;
            continue;
        }
        const std::vector<BYTE> last = Snapshot(table);
        open.UndoLast();
        const std::vector<BYTE> undone = Snapshot(table);
        ASSERT_TRUE(undone == first) << "walk " << walk << ": " << FirstDifference(undone, first);
        ExpectSound(table, "undone");
        open.RedoLast();
        const std::vector<BYTE> redone = Snapshot(table);
        ASSERT_TRUE(redone == last) << "walk " << walk << ": " << FirstDifference(redone, last);
    }
}
} // namespace

// 10,000 edits in 20 walks of 500, each walk undone whole and redone.
TEST(TableUndo, ARandomWalkOfEditsStaysSoundAndUndoes)
{
    RandomWalk(20261217, 20, 500, false);
}

// Every edit of a walk undone and redone on its own.
TEST(TableUndo, EveryRandomEditUndoesAndRedoesOnItsOwn)
{
    RandomWalk(99, 10, 200, true);
}

// Payloads of any length and content are read within their size: each code applied to random
// bytes either changes the table or raises the memory exception for a damaged archive, and the
// table can still be stored.
TEST(TableUndo, RandomPayloadsAreReadWithinTheirSize)
{
    const WORD codes[] = {ES_UNDO_TABLE_PROPS,      ES_UNDO_TABLE_REGRID,     ES_UNDO_TABLE_FREEGRID,
                          ES_UNDO_TABLE_HEIGHTS,    ES_UNDO_GRID_WIDTHS,      ES_UNDO_GRID_HEIGHTS,
                          ES_UNDO_TABLE_COL_WIDTHS, ES_UNDO_TABLE_ROW_HEIGHTS, ES_UNDO_GRID_COLMAP,
                          ES_UNDO_GRID_ROWMAP,      ES_UNDO_GRID_COLMAP_REDO, ES_UNDO_GRID_ROWMAP_REDO,
                          ES_UNDO_TABLE_OFFROWS1,   ES_UNDO_TABLE_OFFROWS2,   ES_UNDO_TABLE_OFFROWS,
                          ES_UNDO_TABLE_OFFCOLS,    ES_UNDO_TABLE_APPENDROWS, ES_UNDO_TABLE_APPENDCOLS,
                          ES_UNDO_TABLE_ROWCELLS,   ES_UNDO_TABLE_COLCELLS};
    std::mt19937 random(7);
    for (WORD code : codes)
        for (int round = 0; round < 40; ++round)
        {
            esTable table;
            Build(table, "ABC/DEF/GHI");
            std::vector<BYTE> payload(random() % 24);
            for (BYTE& b : payload) b = (BYTE)(random() % 6);
            WORD now = code;
            try
            {
                Apply(table, now, payload);
            }
            catch (...)
            {
                // A damaged archive of cells is refused as such.
            }
            EXPECT_FALSE(Snapshot(table).empty()) << std::hex << code;
        }
}
