// Table records of files written before each cell had its own record: they read when the
// current form fails, save in the current form, and damaged ones are refused as before.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/para/espara.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/tables/tests/tablestore.h"
#include "document/testing/esline_fixture.h"
#include "table_pictures.h"

using namespace tablepic;

namespace
{
// What the archive holds after write ran in a writing pass of the sheet.
template <class Write> std::vector<BYTE> Written(esStyleSheet& sheet, Write write)
{
    zMemory m(256);
    {
        esSheetPass pass(&sheet, 3, esStyleSheet::kCurrentVersion);
        EXPECT_TRUE(pass);
        zArchive ar(&m, 0);
        write(ar);
        ar.Close();
    }
    return BytesOf(m);
}

// The record in the current form.
std::vector<BYTE> Stored(esTable& table, esStyleSheet& sheet)
{
    return tablestore::Stored(table, &sheet);
}

// The record as the earlier file writer wrote it: WORD column count, WORD row count, WORD cell
// count, per cell in list order its first column, end column, first row, end row and style words
// and then the cell's line-box part alone; the text-object part last (nothing in a file).
std::vector<BYTE> EarlierForm(esTable& table, esStyleSheet& sheet)
{
    return Written(sheet, [&](zArchive& ar) {
        WORD count = 0;
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) ++count;
        ar.WriteWord(table.GetColCount());
        ar.WriteWord(table.GetRowCount());
        ar.WriteWord(count);
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            ar.WriteWord(cell->m_wCol0);
            ar.WriteWord(cell->m_wCol1);
            ar.WriteWord(cell->m_wRow0);
            ar.WriteWord(cell->m_wRow1);
            ar.WriteWord(cell->m_wStyle);
            cell->esLineBox::Serialize(ar, &sheet, 0);
        }
    });
}

// Reads the bytes in a reading pass of the sheet; 1 when the memory exception was raised.
// Reports where the read stopped.
int Load(esTable& table, const std::vector<BYTE>& bytes, esStyleSheet& sheet, LONG* end = nullptr)
{
    return tablestore::Load(table, bytes, &sheet, esStyleSheet::kCurrentVersion, end);
}
} // namespace

// An earlier record of a table with merged cells opens with its cells' places and text, saves
// in the current form, and that reopens the same.
TEST(TableEarlierRecord, OpensWithItsTextAndSavesInTheCurrentForm)
{
    esStyleSheet sheet(nullptr);
    esTable table;
    Build(table, "AAB/CDB/EFG");
    const std::vector<BYTE> earlier = EarlierForm(table, sheet);
    // Three columns, three rows, seven cells, then the first cell's spans.
    ASSERT_GE(earlier.size(), 14u);
    EXPECT_EQ(std::vector<BYTE>(earlier.begin(), earlier.begin() + 14),
              Words({3, 3, 7, 0, 2, 0, 1}));

    esTable back;
    LONG end = -1;
    ASSERT_EQ(Load(back, earlier, sheet, &end), 0);
    EXPECT_EQ(end, (LONG)earlier.size());
    EXPECT_EQ(Dump(back), "AAB/CDB/EFG");
    EXPECT_EQ(Texts(back), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(back.GetColCount(), 3);
    EXPECT_EQ(back.GetRowCount(), 3);

    const std::vector<BYTE> saved = Stored(back, sheet);
    // The current form: DWORD cell count, then the grid's counts.
    EXPECT_EQ(std::vector<BYTE>(saved.begin(), saved.begin() + 8), Cat(Ints({7}), Words({3, 3})));
    esTable again;
    ASSERT_EQ(Load(again, saved, sheet, &end), 0);
    EXPECT_EQ(end, (LONG)saved.size());
    EXPECT_EQ(Dump(again), "AAB/CDB/EFG");
    EXPECT_EQ(Texts(again), Texts(back));
    EXPECT_EQ(Stored(again, sheet), saved);
    EXPECT_EQ(again.IsEqual(&back, &sheet), 1);
}

// A page's table of the earlier form: its own prefix and type word, the record, then its
// margins and spacing. It opens with its text, spacing and one column as wide as the table.
TEST(TableEarlierRecord, APageTableOpensWithItsMarginsAndSpacing)
{
    esStyleSheet sheet(nullptr);
    esTopTable top;
    top.Initialize(nullptr, 7000, 5000);
    ASSERT_NE(top.GetFirstCell(), nullptr);
    linetest::Fill(*top.GetFirstCell()->GetFirst(), u"page text", 0);
    const std::vector<BYTE> current = Stored(top, sheet);
    // The page table's mode and margins (4 + 16 bytes) and its type word stand before the table's
    // record in both forms.
    ASSERT_GT(current.size(), 22u);
    std::vector<BYTE> earlier(current.begin(), current.begin() + 22);
    earlier = Cat(earlier, EarlierForm(top, sheet));
    earlier = Cat(earlier, Words({11, 22, 33, 44, 55}));

    esTopTable back;
    back.Initialize(nullptr, 7000, 5000);
    LONG end = -1;
    ASSERT_EQ(Load(back, earlier, sheet, &end), 0);
    EXPECT_EQ(end, (LONG)earlier.size());
    EXPECT_EQ(Texts(back), (std::vector<std::string>{"page text"}));
    EXPECT_EQ(back.m_wLeftMargin, 11);
    EXPECT_EQ(back.m_wTopMargin, 22);
    EXPECT_EQ(back.m_wRightMargin, 33);
    EXPECT_EQ(back.m_wBottomMargin, 44);
    EXPECT_EQ(back.m_wCellSpacing, 55);
    EXPECT_EQ(back.GetColWidth(0), 7000);

    const std::vector<BYTE> saved = Stored(back, sheet);
    esTopTable again;
    again.Initialize(nullptr, 7000, 5000);
    ASSERT_EQ(Load(again, saved, sheet, &end), 0);
    EXPECT_EQ(end, (LONG)saved.size());
    EXPECT_EQ(Texts(again), (std::vector<std::string>{"page text"}));
    EXPECT_EQ(again.m_wCellSpacing, 55);
    EXPECT_EQ(Stored(again, sheet), saved);
}

// Damaged earlier records are refused as before, leaving no cell: every truncation, and
// records whose fields are out of range or whose cells do not tile the grid in reading order.
TEST(TableEarlierRecord, DamagedEarlierRecordsAreRefused)
{
    esStyleSheet sheet(nullptr);
    esTable table;
    Build(table, "AB/CC");
    const std::vector<BYTE> good = EarlierForm(table, sheet);
    {
        esTable back;
        ASSERT_EQ(Load(back, good, sheet), 0);
        EXPECT_EQ(Dump(back), "AB/CC");
    }
    for (size_t n = 0; n < good.size(); ++n)
    {
        esTable back;
        EXPECT_EQ(Load(back, std::vector<BYTE>(good.begin(), good.begin() + (long)n), sheet), 1) << n;
        EXPECT_EQ(back.GetFirstCell(), nullptr) << n;
    }

    // The bytes of one empty cell's line-box part.
    esTable one;
    Build(one, "A");
    one.GetFirstCell()->RemoveAllItems();
    const std::vector<BYTE> emptyOne = EarlierForm(one, sheet);
    const std::vector<BYTE> box(emptyOne.begin() + 16, emptyOne.end());
    // A record of the counts and cells given by their spans.
    auto record = [&](WORD cols, WORD rows, std::vector<std::vector<int>> cells) {
        std::vector<BYTE> out = Words({cols, rows, (int)cells.size()});
        for (const std::vector<int>& c : cells) out = Cat(Cat(out, Words({c[0], c[1], c[2], c[3], 0})), box);
        return out;
    };
    {
        esTable back;
        ASSERT_EQ(Load(back, record(2, 1, {{0, 1, 0, 1}, {1, 2, 0, 1}}), sheet), 0);
        EXPECT_EQ(back.GetColCount(), 2);
    }
    struct Case
    {
        std::vector<BYTE> bytes;
        const char* what;
    };
    const std::vector<Case> cases = {
        {record(0, 1, {{0, 1, 0, 1}}), "no columns"},
        {record(1, 0, {{0, 1, 0, 1}}), "no rows"},
        {record(1, 1, {}), "no cells"},
        {record(255, 1, {{0, 255, 0, 1}}), "255 columns"},
        {record(1, 65535, {{0, 1, 0, 65535}}), "65535 rows"},
        {record(1, 1, {{0, 1, 0, 1}, {0, 1, 0, 1}}), "more cells than positions"},
        {record(2, 1, {{0, 1, 0, 1}, {1, 3, 0, 1}}), "a cell past the columns"},
        {record(1, 2, {{0, 1, 0, 1}, {0, 1, 1, 3}}), "a cell past the rows"},
        {record(2, 1, {{1, 1, 0, 1}, {0, 1, 0, 1}}), "an empty span"},
        {record(2, 1, {{1, 2, 0, 1}, {0, 1, 0, 1}}), "cells out of reading order"},
        {record(2, 2, {{0, 2, 0, 1}, {1, 2, 0, 2}, {0, 1, 1, 2}}), "two cells over one position"},
        {record(2, 1, {{0, 1, 0, 1}}), "a position no cell covers"},
        {Words({2, 1, 2, 0, 1, 0, 1, 0}), "a cell without its line box"},
    };
    for (const Case& c : cases)
    {
        esTable back;
        Build(back, "AB");
        EXPECT_EQ(Load(back, c.bytes, sheet), 1) << c.what;
        EXPECT_EQ(back.GetFirstCell(), nullptr) << c.what;
    }
}
