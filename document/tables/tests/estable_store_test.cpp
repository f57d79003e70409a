// The table's stored record (round trips with a sheet and as a snapshot, exact bytes, the
// reading-order form of older files, damaged records), equality, and the clipboard: table data
// written from a selection or a whole table, and text, table and stream data pasted into cells.
#include <gtest/gtest.h>
#include <array>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/escellsel.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/tables/tests/tablestore.h"
#include "table_pictures.h"

using namespace tablepic;
using tablestore::Load;
using tablestore::Stored;

namespace
{
// The table's margins (left, top, right, bottom), cell spacing and background.
void SetFrame(esTable& table, const std::array<WORD, 4>& margins, WORD spacing, DWORD back)
{
    table.m_wLeftMargin = margins[0];
    table.m_wTopMargin = margins[1];
    table.m_wRightMargin = margins[2];
    table.m_wBottomMargin = margins[3];
    table.m_wCellSpacing = spacing;
    table.m_crBack = back;
}

// A 2 x 3 table with a merged cell, sizes, margins, spacing and background of its own. Without
// the sheet's own record in the stream a sheet reads every cell style as 0: the cells that go
// through one take style 0.
void MakeSample(esTable& table, WORD style = 1)
{
    Build(table, "AAB/CDB/EFG");
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) cell->m_wStyle = style;
    table.SetColWidth(0, 1500);
    table.SetColWidth(1, 2500);
    table.SetColWidth(2, 3500);
    table.SetRowHeight(1, 900);
    SetFrame(table, {11, 22, 33, 44}, 55, 0xFF123456);
}

// A selection of the block from the cell at (c1, r1) to the cell at (c2, r2).
void Select(esSelCell& sel, esTable& table, int c1, int r1, int c2, int r2)
{
    sel.SetEnds(&table, At(table, c1, r1), At(table, c2, r2), 0);
    ASSERT_EQ(sel.Update(), 1);
}

// A paste's target: a table of letters with its block from the first cell to (c, r) selected.
struct PasteTarget
{
    PasteTarget(const std::string& letters, int c, int r)
    {
        Build(table, letters);
        Select(sel, table, 0, 0, c, r);
    }
    esTable table;
    esSelCell sel;
};

// The head of text data for cells: the box type, a width of 5000 and the paragraph count.
void TextDataHead(zArchive& ar, DWORD count)
{
    ar.WriteWord(ES_BOX_CELL);
    ar.WriteInt32(5000);
    ar.WriteDWord(count);
}

// The placement a data table stores after its record: position, head rows, flags and distances.
void SetPlacement(esDataTable& table)
{
    table.m_nX = 0x1234;
    table.m_nY = -2;
    table.m_wTopRows = 1;
    table.m_dwFlags = 0x4000;
    table.m_nLeftDist = 10;
    table.m_nTopDist = 20;
    table.m_nRightDist = 30;
    table.m_nBottomDist = 40;
}
} // namespace

// A table with a merged cell reads back equal with a sheet and as a snapshot, and writes the
// same bytes again; a snapshot has each cell's type code before its record.
TEST(TableStore, ATableWithAMergedCellRoundTripsByteForByte)
{
    esStyleSheet sheet(nullptr);
    for (esStyleSheet* s : {&sheet, (esStyleSheet*)nullptr})
    {
        esTable table;
        MakeSample(table, s ? 0 : 1);
        const std::vector<BYTE> bytes = Stored(table, s);
        esTable back;
        ASSERT_EQ(Load(back, bytes, s), 0);
        EXPECT_EQ(Dump(back), "AAB/CDB/EFG");
        EXPECT_EQ(Cells(back), Cells(table));
        EXPECT_EQ(back.IsEqual(&table, s), 1) << FirstDifference(Stored(back, s), bytes);
        EXPECT_EQ(back.m_crBack, 0xFF123456u);
        EXPECT_EQ(back.GetRowHeight(1), 900);
        EXPECT_EQ(Stored(back, s), bytes) << FirstDifference(Stored(back, s), bytes);
    }
    esTable table;
    MakeSample(table);
    const std::vector<BYTE> snap = Stored(table, nullptr);
    // Cell count 7, three columns, three rows, then the first cell's type code.
    EXPECT_EQ(std::vector<BYTE>(snap.begin(), snap.begin() + 10), (std::vector<BYTE>{7, 0, 0, 0, 3, 0, 3, 0, 6, 0}));

    // A page table's cells write 262.
    esTopTable top;
    top.Initialize(nullptr, 5000, 5000);
    const std::vector<BYTE> page = Stored(top, nullptr);
    // The type code, the table mode and margins come first (2 + 4 + 16 bytes).
    ASSERT_GT(page.size(), 32u);
    EXPECT_EQ(page[22 + 8], 0x06);
    EXPECT_EQ(page[22 + 8 + 1], 0x01);
    esTopTable topBack;
    ASSERT_EQ(Load(topBack, page, nullptr), 0);
    EXPECT_EQ(topBack.IsEqual(&top, nullptr), 1);
}

// The record of a 1 x 1 table: count, columns, rows, the cell, background, margins, spacing,
// the width and the height.
TEST(TableStore, AOneCellRecordByItsBytes)
{
    esTable table;
    table.SetGrid(1, 1);
    esCell* cell = table.GetFirstCell();
    cell->RemoveAllItems();
    table.SetColWidth(0, 0x01020304);
    table.SetRowHeight(0, 0x0A0B);
    SetFrame(table, {1, 2, 3, 4}, 5, 0x11223344);
    std::vector<BYTE> expected = Cat(Ints({1}), Words({1, 1}));
    expected = Cat(expected, estest::StoreBytes(*cell));
    expected = Cat(expected, Ints({0x11223344}));
    expected = Cat(expected, Words({1, 2, 3, 4, 5}));
    expected = Cat(expected, Ints({0x01020304, 0x0A0B}));
    EXPECT_EQ(Stored(table, nullptr), expected);
}

// Files of sheets before 0x01060509 hold spans only: the cells are placed in reading order.
TEST(TableStore, OldFilesPlaceCompactCellsInReadingOrder)
{
    // Each empty cell of those files: the box's flags word and line count, then the compact
    // form (flags byte 1: a column span follows, 2: a row span).
    auto cell = [](std::vector<BYTE> compact) { return Cat(Cat(Words({0}), Ints({0})), compact); };
    std::vector<BYTE> bytes = Cat(Ints({7}), Words({3, 3}));
    for (const std::vector<BYTE>& compact :
         {std::vector<BYTE>{1, 2, 0}, std::vector<BYTE>{2, 2, 0}, std::vector<BYTE>{0}, std::vector<BYTE>{0},
          std::vector<BYTE>{0}, std::vector<BYTE>{0}, std::vector<BYTE>{0}})
        bytes = Cat(bytes, cell(compact));
    bytes = Cat(bytes, Ints({0}));
    bytes = Cat(bytes, Words({1, 2, 3, 4, 5}));
    bytes = Cat(bytes, Ints({1000, 2000, 3000, 0, 0, 0}));
    esStyleSheet sheet(nullptr);
    esTable back;
    ASSERT_EQ(Load(back, bytes, &sheet, 0x01060508), 0);
    EXPECT_EQ(Cells(back), (std::vector<std::string>{"0-2,0-1:", "2-3,0-2:", "0-1,1-2:", "1-2,1-2:", "0-1,2-3:",
                                                     "1-2,2-3:", "2-3,2-3:"}));
    EXPECT_EQ(back.GetColWidth(2), 3000);
    EXPECT_EQ(back.m_wCellSpacing, 5);
    EXPECT_EQ(back.GetGUCell(2, 1), back.GetGUCell(2, 0));

    // One cell more than the grid holds, and a span past the grid from where the cursor stands.
    std::vector<BYTE> over = Cat(Ints({2}), Words({1, 1}));
    over = Cat(Cat(over, cell({0})), cell({0}));
    over = Cat(Cat(Cat(over, Ints({0})), Words({1, 2, 3, 4, 5})), Ints({1000, 0}));
    EXPECT_EQ(Load(back, over, &sheet, 0x01060508), 1);
    EXPECT_EQ(back.GetFirstCell(), nullptr);
    std::vector<BYTE> past = Cat(Ints({2}), Words({2, 1}));
    past = Cat(Cat(past, cell({0})), cell({1, 2, 0}));
    past = Cat(Cat(Cat(past, Ints({0})), Words({1, 2, 3, 4, 5})), Ints({1000, 1000, 0}));
    EXPECT_EQ(Load(back, past, &sheet, 0x01060508), 1);
    EXPECT_EQ(back.GetFirstCell(), nullptr);
}

// Every truncation of a record raises the memory exception and leaves no cell; so do counts
// beyond the limits, more cells than positions and a cell past the counts.
TEST(TableStore, DamagedRecordsRaiseTheMemoryExceptionAndLeaveNothing)
{
    esTable table;
    MakeSample(table);
    const std::vector<BYTE> bytes = Stored(table, nullptr);
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        esTable back;
        Build(back, "AB");
        EXPECT_EQ(Load(back, std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n), nullptr), 1) << n;
        EXPECT_EQ(back.GetFirstCell(), nullptr) << n;
    }
    const std::vector<BYTE> padding(4096, 0);
    struct Case
    {
        DWORD cells;
        WORD cols;
        WORD rows;
        const char* what;
    };
    for (const Case& c : {Case{1, 256, 1, "256 columns"}, Case{1, 1, 65535, "65535 rows"},
                          Case{5, 2, 2, "more cells than positions"}})
    {
        esTable back;
        EXPECT_EQ(Load(back, Cat(Cat(Ints({(int)c.cells}), Words({c.cols, c.rows})), padding), nullptr), 1) << c.what;
        EXPECT_EQ(back.GetFirstCell(), nullptr) << c.what;
    }
    // The 1 x 1 table's cell ends in its reserved word, first column, first row, column end, row
    // end and style: a column end of 2 lies past the count.
    esTable one;
    Build(one, "A");
    std::vector<BYTE> single = Stored(one, nullptr);
    const size_t tail = 4 + 5 * 2 + 4 + 4;
    const size_t colEnd = single.size() - tail - 4;
    ASSERT_EQ(single[colEnd], 1);
    esTable back;
    ASSERT_EQ(Load(back, single, nullptr), 0);
    single[colEnd] = 2;
    EXPECT_EQ(Load(back, single, nullptr), 1);
    EXPECT_EQ(back.GetFirstCell(), nullptr);

    // Two cells over one position: the grid's upkeep would walk it twice.
    esTable overlapping;
    Build(overlapping, "AB");
    overlapping.GetLastCell()->m_wCol0 = 0;
    EXPECT_EQ(Load(back, Stored(overlapping, nullptr), nullptr), 1);
    EXPECT_EQ(back.GetFirstCell(), nullptr);
}

// Tables are equal with the same sizes, background, margins and cells in the same order.
TEST(TableStore, EqualityComparesSizesWordsAndCells)
{
    esTable a, b;
    MakeSample(a);
    MakeSample(b);
    EXPECT_EQ(a.IsEqual(&b, nullptr), 1);
    b.SetRowHeight(2, 1);
    EXPECT_EQ(a.IsEqual(&b, nullptr), 0);
    MakeSample(b);
    b.m_wCellSpacing = 0;
    EXPECT_EQ(a.IsEqual(&b, nullptr), 0);
    MakeSample(b);
    linetest::Fill(*b.GetLastCell()->GetFirst(), u"Z", 0);
    EXPECT_EQ(a.IsEqual(&b, nullptr), 0);
    esTable c;
    Build(c, "AAB/CDB");
    EXPECT_EQ(a.IsEqual(&c, nullptr), 0);
}

// A 1 x 1 table's mark-up: one "cell" node and no "cols" or "rows".
TEST(TableStore, OneCellMarkupHasNoCounts)
{
    esTable table;
    Build(table, "A");
    ndSheet sheet(0);
    ndEnv* root = sheet.new_env(u"table");
    table.OnSave(&sheet, root, 0);
    ndWriter writer;
    root->WriteAsEML(writer, 0);
    const std::u16string eml(writer.GetData());
    EXPECT_EQ(eml.find(u"cols"), std::u16string::npos) << std::string(eml.begin(), eml.end());
    EXPECT_EQ(eml.find(u"rows"), std::u16string::npos);
    size_t cells = 0;
    for (size_t at = eml.find(u"cell"); at != std::u16string::npos; at = eml.find(u"cell", at + 1)) ++cells;
    EXPECT_GE(cells, 1u);
    EXPECT_NE(eml.find(u"A"), std::u16string::npos);
}

// Without a selection the data holds the whole table: first column and row 0, every position
// and every cell; with one, the block and its cells.
TEST(TableClip, TableDataOfTheWholeTableAndOfABlock)
{
    esStyleSheet sheet(nullptr);
    esTable table;
    MakeSample(table);
    table.ResetColPos(0);
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        table.GetSelData(nullptr, &sheet, ar);
        ar.Close();
    }
    const std::vector<BYTE> bytes = BytesOf(m);
    const std::vector<BYTE> expected =
        Cat(Cat(Cat(Words({table.type(), 55}), Ints({(int)0xFF123456})), Words({0, 0, 3, 3})), Ints({7}));
    ASSERT_GT(bytes.size(), expected.size() + 32);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)expected.size()), expected);
    const std::vector<BYTE> positions = Ints({table.GetColPos(0), table.GetColPos(1), table.GetColPos(2),
                                              table.GetColPos(3), table.GetRowPos(0), table.GetRowPos(1),
                                              table.GetRowPos(2), table.GetRowPos(3)});
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + (long)expected.size(),
                                bytes.begin() + (long)(expected.size() + positions.size())),
              positions);

    esSelCell block;
    Select(block, table, 1, 1, 2, 2);
    zMemory part(256);
    {
        zArchive ar(&part, 0);
        table.GetSelData(&block, &sheet, ar);
        ar.Close();
    }
    const std::vector<BYTE> got = BytesOf(part);
    // Columns 1-2 and rows 1-2: D, F and G (B reaching in from above is not the block's).
    EXPECT_EQ(std::vector<BYTE>(got.begin() + 8, got.begin() + 20), Cat(Words({1, 1, 2, 2}), Ints({3})))
        << "first column, first row, the counts and the records";

    // A selection of another table writes nothing.
    esTable other;
    Build(other, "X");
    zMemory none(16);
    {
        zArchive ar(&none, 0);
        other.GetSelData(&block, &sheet, ar);
        ar.Close();
    }
    EXPECT_EQ(none.GetLength(), 0);
}

// Three paragraphs of text into five selected cells: 1, 2, 3, 1, 2.
TEST(TableClip, TextParagraphsAreDealtOutCyclically)
{
    esStyleSheet sheet(nullptr);
    esTable source;
    Build(source, "A");
    esCell* from = source.GetFirstCell();
    from->RemoveAllItems();
    linetest::Build(*from, {u"1", u"2", u"3"}, true);
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        TextDataHead(ar, 3);
        eRange(from).StremLines(ar, &sheet);
        ar.Close();
    }
    PasteTarget row("ABCDE", 4, 0);
    {
        zArchive in(&m, 1);
        EXPECT_EQ(row.table.PastTextDataToCells(&row.sel, in, &sheet, 0), 1);
    }
    EXPECT_EQ(Texts(row.table), (std::vector<std::string>{"1", "2", "3", "1", "2"}));

    // Another table's selection pastes nothing.
    esTable other;
    Build(other, "XY");
    zArchive again(&m, 1);
    EXPECT_EQ(other.PastTextDataToCells(&row.sel, again, &sheet, 0), 0);
    EXPECT_EQ(Texts(other), (std::vector<std::string>{"X", "Y"}));

    // A count of 0 pastes nothing.
    zMemory empty(16);
    {
        zArchive ar(&empty, 0);
        TextDataHead(ar, 0);
        ar.Close();
    }
    PasteTarget kept("PQ", 1, 0);
    zArchive in(&empty, 1);
    EXPECT_EQ(kept.table.PastTextDataToCells(&kept.sel, in, &sheet, 0), 1);
    EXPECT_EQ(Texts(kept.table), (std::vector<std::string>{"P", "Q"}));
}

namespace
{
// The table data of the whole source table.
void TableData(zMemory& m, esTable& source, esStyleSheet* sheet)
{
    zArchive ar(&m, 0);
    source.GetSelData(nullptr, sheet, ar);
    ar.Close();
}

// The table data of the source picture, left in m, pasted into the target picture's cells from
// the first to (c, r): the target's picture after.
std::string PastedTableData(zMemory& m, esStyleSheet* sheet, const std::string& source, const std::string& target,
                            int c, int r)
{
    esTable from;
    Build(from, source);
    TableData(m, from, sheet);
    PasteTarget into(target, c, r);
    {
        zArchive in(&m, 1);
        EXPECT_EQ(into.table.PastTableDataToCells(&into.sel, in, sheet, 0), 1) << source << " into " << target;
    }
    return Dump(into.table);
}
} // namespace

// A 1 x 2 table (P, Q) pasted into a 3 x 4 selection fills each row with P, Q, P, Q; data without
// records pastes nothing.
TEST(TableClip, TableDataRepeatsAlongAndDownTheSelection)
{
    esStyleSheet sheet(nullptr);
    zMemory m(256);
    EXPECT_EQ(PastedTableData(m, &sheet, "PQ", "ABCD/EFGH/IJKL", 3, 2), "PQPQ/PQPQ/PQPQ");

    // Two source rows go down the target rows in turn.
    zMemory two(256);
    EXPECT_EQ(PastedTableData(two, &sheet, "P/Q", "AB/CD/EF", 1, 2), "PP/QQ/PP");

    // Truncated data raises the memory exception.
    const std::vector<BYTE> bytes = BytesOf(m);
    for (size_t n = 0; n + 1 < bytes.size(); n += 3)
    {
        PasteTarget t("AB", 1, 0);
        zMemory cut(64);
        linetest::Put(cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n));
        zArchive in(&cut, 1);
        EXPECT_THROW(t.table.PastTableDataToCells(&t.sel, in, &sheet, 0), int) << n;
    }
}

// Three columns pasted at the last of four: a data table grows by two columns, another table
// clips the block at its last column.
TEST(TableClip, TableDataAtACaretGrowsADataTableAndClipsOthers)
{
    esStyleSheet sheet(nullptr);
    esTable source;
    Build(source, "XYZ");
    zMemory m(256);
    TableData(m, source, &sheet);

    esDataTable data;
    data.CreateItem(0x00040001, &sheet, 9600);
    const char* letters[] = {"A", "B", "C", "D"};
    int i = 0;
    for (esCell* cell = data.GetFirstCell(); cell; cell = cell->m_pNext, ++i)
        linetest::Fill(*cell->GetFirst(), std::u16string(1, (char16_t)letters[i][0]), 0);
    esCaret caret(data.GetCellByCR(3, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
    {
        zArchive in(&m, 1);
        data.PastDataForTable(&caret, in, &sheet, 0);
    }
    EXPECT_EQ(data.GetColCount(), 6);
    EXPECT_EQ(Dump(data), "ABCXYZ");
    EXPECT_EQ(caret.Owner(), data.GetCellByCR(3, 0, FALSE)->GetFirst());

    esTable plain;
    Build(plain, "ABCD");
    esCaret at(plain.GetCellByCR(3, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
    {
        zArchive in(&m, 1);
        plain.PastDataForTable(&at, in, &sheet, 0);
    }
    EXPECT_EQ(plain.GetColCount(), 4);
    EXPECT_EQ(Dump(plain), "ABCX");

    // A caret in another table's cell changes nothing.
    esTable other;
    Build(other, "XY");
    {
        zArchive in(&m, 1);
        plain.PastDataForTable(&caret, in, &sheet, 0);
    }
    EXPECT_EQ(Dump(plain), "ABCX");
}

// Stream data: a page cell's paragraphs fill the next selected cell, the data is dealt out again
// at its end record, and data that fills nothing ends the paste.
TEST(TableClip, StreamDataFillsTheSelectedCellsInTurn)
{
    esStyleSheet sheet(nullptr);
    esTopTable page;
    page.Initialize(nullptr, 5000, 5000);
    esCell* from = page.GetFirstCell();
    from->RemoveAllItems();
    linetest::Build(*from, {u"p", u"q"}, true);
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        from->SerializeProperty(ar, &sheet);
        eRange(from).StremLines(ar, &sheet);
        ar.WriteWord(0);
        ar.Close();
    }
    PasteTarget row("ABC", 2, 0);
    {
        zArchive in(&m, 1);
        row.table.PastStremDataToCells(&row.sel, in, &sheet, 0);
    }
    for (esCell* cell = row.table.GetFirstCell(); cell; cell = cell->m_pNext) EXPECT_EQ(TextOf(cell), "p|q");

    // Only markers and an end: nothing is filled and the paste ends.
    zMemory idle(16);
    {
        zArchive ar(&idle, 0);
        ar.WriteWord(ES_TYPE_TOP_TABLE);
        ar.WriteWord(0x0777);
        ar.WriteWord(0);
        ar.Close();
    }
    PasteTarget kept("XY", 1, 0);
    zArchive in(&idle, 1);
    kept.table.PastStremDataToCells(&kept.sel, in, &sheet, 0);
    EXPECT_EQ(in.GetPosition(), idle.GetLength());
}

// A table in text: the table's record, then 23 bytes of its placement; the anchor stores its
// frame and then its table, so that a table comes back from a file and from an undo snapshot.
TEST(DataTableStore, PlacementFollowsTheTableRecordByItsBytes)
{
    esStyleSheet sheet(nullptr);
    esDataTable table;
    table.SetGrid(1, 1);
    SetPlacement(table);
    esTable plain;
    plain.SetGrid(1, 1);
    const std::vector<BYTE> head = Stored(plain, &sheet);
    const std::vector<BYTE> bytes = Stored(table, &sheet);
    ASSERT_EQ(bytes.size(), head.size() + 23);
    const std::vector<BYTE> tail(bytes.end() - 23, bytes.end());
    const std::vector<BYTE> expected{0x34, 0x12, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0x00, 0x40, 0, 0,
                                     10, 0, 20, 0, 30, 0, 40, 0, 0xFF, 0xFF};
    EXPECT_EQ(tail, expected);

    esDataTable back;
    ASSERT_EQ(Load(back, bytes, &sheet), 0);
    EXPECT_EQ(back.m_nX, 0x1234);
    EXPECT_EQ(back.m_nY, -2);
    EXPECT_EQ(back.m_wTopRows, 1);
    EXPECT_EQ(back.m_dwFlags, 0x4000u);
    EXPECT_EQ(back.m_nBottomDist, 40);
    const std::vector<BYTE> again = Stored(back, &sheet);
    ASSERT_GE(again.size(), 23u);
    EXPECT_EQ(std::vector<BYTE>(again.end() - 23, again.end()), expected);
    // A short placement is a damaged record.
    esDataTable cut;
    EXPECT_EQ(Load(cut, std::vector<BYTE>(bytes.begin(), bytes.end() - 5), &sheet), 1);
}

// A copied anchor brings a copy of its table with the placement in the text, so that it stores
// the same bytes as its source; an anchor without a table leaves the copy's own alone.
TEST(DataTableStore, ACopiedAnchorStoresItsTableAndPlacement)
{
    esTableAnchor src;
    auto* table = new esDataTable();
    src.AdoptTable(table);
    table->SetGrid(2, 1);
    SetPlacement(*table);
    esTableAnchor copy;
    copy.CopyFrom(&src, nullptr);
    ASSERT_NE(copy.GetTable(), nullptr);
    EXPECT_NE(copy.GetTable(), table);
    EXPECT_EQ(copy.GetTable()->GetParent(), &copy);
    EXPECT_EQ(Stored(*copy.GetTable(), nullptr), Stored(*table, nullptr));
    // Copied again over a table it already holds, the anchor keeps one table.
    esDataTable* held = copy.GetTable();
    copy.CopyFrom(&src, nullptr);
    EXPECT_EQ(copy.GetTable(), held);
    EXPECT_EQ(Stored(*held, nullptr), Stored(*table, nullptr));
    esTableAnchor empty;
    copy.CopyFrom(&empty, nullptr);
    EXPECT_EQ(copy.GetTable(), held);
}

TEST(DataTableStore, AnAnchorCarriesItsTableThroughASnapshot)
{
    esTableAnchor anchor;
    auto* table = new esDataTable();
    anchor.AdoptTable(table);
    table->SetGrid(3, 2);
    table->m_nLeftDist = 70;
    const std::vector<BYTE> bytes = estest::StoreBytes(anchor);
    zMemory in(256);
    linetest::Put(in, bytes);
    esTableAnchor back;
    {
        zArchive ar(&in, 1);
        WORD type = 0;
        ar.ReadWord(type);
        EXPECT_EQ(type, 80);
        back.Serialize(ar, nullptr, 0);
    }
    ASSERT_NE(back.GetTable(), nullptr);
    EXPECT_EQ(back.GetTable()->GetParent(), &back);
    EXPECT_EQ(back.GetTable()->GetColCount(), 3);
    EXPECT_EQ(back.GetTable()->GetRowCount(), 2);
    EXPECT_EQ(back.GetTable()->m_nLeftDist, 70);
}

// Older files: before 0x01070210 the x offset word was absolute (its two low bits go) and only a
// wrapping table kept a y offset; before 0x0106070B no role field follows the distances (nor the
// cells' own). Writers write the present form only, so the old records are made here byte by
// byte: a 2 x 1 table of empty cells, then the placement.
TEST(DataTableStore, OlderFilesReadTheirPlacementAsTheirVersionWroteIt)
{
    struct Case
    {
        DWORD version;
        DWORD flags;
        int x, y;
    };
    const Case cases[] = {
        {0x02000331, 0, 0x1235, 40},      // a present file: as stored
        {0x01070210, 0, 0x1235, 40},      // the first version with relative offsets
        {0x0107020F, 0, 0x1234, 0},       // inline: absolute x, no y offset
        {0x01070200, 0x4000, 0x1234, 40}, // wrapping: its y offset stays
        {0x0106070B, 0, 0x1234, 0},       // the first version with role fields
        {0x0106070A, 0x4000, 0x1234, 40}, // no role fields
        {0x01060509, 0, 0x1234, 0},
    };
    for (const Case& c : cases)
    {
        const bool roles = c.version >= 0x0106070B;
        const bool cellMasks = c.version >= 0x02000331;
        std::vector<BYTE> bytes = Cat(Ints({2}), Words({2, 1}));
        for (WORD col = 0; col < 2; col++)
        {
            // The box: flags, no lines, its role; the cell's animation kind; its place and style.
            bytes = Cat(Cat(bytes, Words({0})), Ints({0}));
            if (roles) bytes = Cat(bytes, Words({0xFFFF}));
            if (cellMasks) bytes.push_back(0);
            bytes = Cat(bytes, Words({0, col, 0, (WORD)(col + 1), 1, 1}));
        }
        bytes = Cat(Cat(Cat(bytes, Ints({0})), Words({1, 2, 3, 4, 5})), Ints({3000, 3000, 0}));
        bytes = Cat(bytes, Ints({0x1235, 40}));
        bytes.push_back(1);
        bytes = Cat(Cat(bytes, Ints({(int)c.flags})), Words({10, 20, 30, 50}));
        const std::vector<BYTE> withoutRole = bytes;
        if (roles) bytes = Cat(bytes, Words({0xFFFF}));

        esStyleSheet sheet(nullptr);
        esDataTable back;
        ASSERT_EQ(Load(back, bytes, &sheet, c.version), 0) << std::hex << c.version;
        EXPECT_EQ(back.GetColCount(), 2);
        EXPECT_EQ(back.GetColWidth(1), 3000);
        EXPECT_EQ(back.m_nX, c.x) << std::hex << c.version;
        EXPECT_EQ(back.m_nY, c.y) << std::hex << c.version;
        EXPECT_EQ(back.m_wTopRows, 1);
        EXPECT_EQ(back.m_dwFlags, c.flags);
        EXPECT_EQ(back.m_nLeftDist, 10);
        EXPECT_EQ(back.m_nBottomDist, 50);
        // Where the version has the role field it is not optional.
        if (roles)
        {
            esDataTable cut;
            EXPECT_EQ(Load(cut, withoutRole, &sheet, c.version), 1) << std::hex << c.version;
        }
    }
}
