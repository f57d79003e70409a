// The width a cell gives its text, written into the lines record, and a one-cell main table
// taking the width of the text read into its cell.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

TEST(CellSpacing, ACellsTextWidthIsItsColumnsLessTheMarginsAndSpacing)
{
    esTable table;
    table.SetGrid(3, 1);
    const int widths[] = {5000, 7000, 4000};
    for (int i = 0; i < 3; i++) table.SetColWidth(i, widths[i]);
    table.m_wCellSpacing = 100;
    table.ResetColPos(0);
    esCell* first = table.GetFirstCell();
    EXPECT_EQ(first->GetSpacing(), 5000 - 800 - 800 - 100);
    first->m_wCol1 = 2;
    EXPECT_EQ(first->GetSpacing(), 12000 - 1700) << "a merged cell spans its columns";
    // Laid-out edges win over the nominal widths.
    table.ResetColPos(32000);
    EXPECT_EQ(first->GetSpacing(), table.GetColPos(2) - table.GetColPos(0) - 1700);
    esCell loose;
    EXPECT_EQ(loose.GetSpacing(), 0) << "outside a table";
}

// A cell writes its text width where other boxes write 64000; reading the record into the lone
// cell of a main table widens its column and the table to it.
TEST(CellSpacing, TheLinesRecordCarriesTheCellWidthAndFitsALoneCell)
{
    esStyleSheet sheet(nullptr);
    esTopTable table;
    table.SetGrid(2, 1);
    table.SetColWidth(0, 9000);
    table.SetColWidth(1, 3000);
    table.ResetColPos(0);
    const int inner = table.m_wLeftMargin + table.m_wRightMargin + table.m_wCellSpacing;
    esCell* cell = table.GetFirstCell();
    Fill(*cell->GetFirst(), u"ab");
    zMemory m(256);
    {
        zArchive out(&m, 0);
        ASSERT_EQ(cell->GetData(out, &sheet), 1);
    }
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadByte(), 5);
    in.ReadDWord();
    esStyleSheet reading(nullptr);
    ASSERT_TRUE(reading.BeginSerilize(2, esStyleSheet::kCurrentVersion));
    reading.Serialize(in, 0x10FFFF);
    const LONG at = in.GetPosition();
    in.ReadWord();
    EXPECT_EQ(in.ReadInt32(), 9000 - inner);

    esTopTable lone;
    lone.SetGrid(1, 1);
    in.Seek(at, 0);
    EXPECT_EQ(lone.GetFirstCell()->SetData(in, &reading), 1);
    EXPECT_EQ(lone.GetColWidth(0), 9000);
    EXPECT_EQ(lone.GetWidth(), 9000);
    EXPECT_EQ(lone.GetFirstCell()->GetSpacing(), 9000 - inner);

    // Two columns keep their widths.
    in.Seek(at, 0);
    EXPECT_EQ(table.GetFirstCell()->m_pNext->SetData(in, &reading), 1);
    EXPECT_EQ(table.GetColWidth(1), 3000);
    reading.EndSerilize();
}
