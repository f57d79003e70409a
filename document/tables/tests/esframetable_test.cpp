// Frame tables: made for a frame, laid out by their owner, hit-tested, the caret moved between
// their rows, and stored as main tables.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/doc/esheader.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/segments/essegtable.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_flow.h"
#include "document/testing/layout_testfont.h"
#include "document/text/escaret.h"
#include "document/testing/esstore_fixture.h"

namespace
{
int CellCount(const esTable& table)
{
    int n = 0;
    for (esCell* c = table.GetFirstCell(); c; c = c->m_pNext)
        ++n;
    return n;
}

void Type(esCell* cell, const std::u16string& text)
{
    cell->GetFirst()->InsertString(text.data(), (int)text.size(), 0, -1);
    cell->SetModifiedFlags(0);
}

void LoadTable(esFrameTable& table, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    table.Serialize(ar, nullptr, 0);
}
} // namespace

TEST(FrameTable, IsAMainTableOfItsOwnKind)
{
    esFrameTable table;
    EXPECT_EQ(table.type(), 384);
    EXPECT_TRUE(table.isKindOf(esMainTable::ID()));
    EXPECT_TRUE(table.isOf(esFrameTable::ID()));
    EXPECT_EQ(std::u16string(table.className()), u"esMainTable");
    EXPECT_EQ(table.SearchUp(4), &table);
    EXPECT_EQ(table.GetUI(), nullptr);
}

// The cells are built for the rectangle's width; the table keeps at least 1000 by 1000.
TEST(FrameTable, CreateBuildsTheGridAndKeepsAtLeast1000)
{
    layouttest::TestSheet s;
    esFrameTable table;
    table.Create(&s.sheet, RECT{100, 200, 600, 500}, 0x20003);
    EXPECT_EQ(table.GetWidth(), 1000);
    EXPECT_EQ(table.GetHeight(), 1000);
    EXPECT_EQ(table.m_nX, 100);
    EXPECT_EQ(table.m_nY, 200);
    EXPECT_EQ(table.GetColCount(), 2);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(CellCount(table), 6);
    EXPECT_EQ(table.GetStyleSheet(), &s.sheet);
    EXPECT_TRUE(table.IsModified());
    zRect r;
    table.GetRect(r);
    EXPECT_EQ(r, zRect(100, 200, 1000, 1000)) << "right and bottom are the size";
    for (esCell* c = table.GetFirstCell(); c; c = c->m_pNext)
        EXPECT_NE(c->GetFirst(), nullptr) << "every cell holds a paragraph";
}

// A frame of no segment (a header's) starts from 2000 at each layout and grows with its text.
TEST(FrameTable, AHeaderFrameStartsFrom2000AtEachLayout)
{
    layouttest::TestSheet s;
    esFrameTable table;
    table.Initialize(&s.sheet, 10000, 1000);
    table.RecalcLayout();
    ASSERT_FALSE(table.IsModified());
    EXPECT_EQ(table.GetHeight(), 2000);
    Type(table.GetCell(), layouttest::Words(40));
    table.RecalcLayout();
    const LONG grown = table.GetHeight();
    EXPECT_GT(grown, 2000);
    EXPECT_EQ(table.GetRowPos(1), grown) << "the last row ends where the height does";
    table.GetCell()->RemoveAllItems();
    table.GetCell()->Append(new esPara());
    table.GetCell()->SetModifiedFlags(0);
    table.RecalcLayout();
    EXPECT_EQ(table.GetHeight(), 2000);

    esFrameTable sheetless;
    sheetless.Initialize(nullptr, 10000, 1000);
    sheetless.RecalcLayout();
    EXPECT_TRUE(sheetless.IsModified()) << "without a sheet nothing can be measured";
}

// A segment's table takes the segment's rectangle and keeps its height, or grows to its text.
TEST(FrameTable, ASegmentsTableFollowsTheSegment)
{
    layouttest::TestSheet s;
    const RECT area{0, 0, 30000, 9000};
    esSegTable seg(&area);
    seg.CreateTable(&s.sheet, 0x10002);
    esFrameTable* table = seg.GetTable();
    EXPECT_EQ(table->GetParent(), &seg);
    table->m_nWidth = 1234;
    table->SetModifiedFlags(0);
    table->RecalcLayout();
    EXPECT_EQ(table->GetWidth(), 30000);
    EXPECT_EQ(table->GetHeight(), 9000);
    EXPECT_EQ(table->GetRowPos(2), 9000);

    // Text taller than the rectangle: the table is as tall as the text needs.
    Type(table->GetCellByCR(0, 1, FALSE), layouttest::Words(200));
    table->RecalcLayout();
    EXPECT_GT(table->GetHeight(), 9000);
}

TEST(FrameTable, HitTestsFindTheCellsColumnsAtTheOrigin)
{
    layouttest::TestSheet s;
    esFrameTable table;
    table.Create(&s.sheet, RECT{1000, 500, 21000, 2500}, 0x20001);
    EXPECT_EQ(table.HitTest(zPoint(3000, 900)), 0) << "modified: not laid out";
    table.RecalcLayout();
    const esColumn* col = table.GetCellByCR(1, 0, FALSE)->GetFirstColumn();
    ASSERT_NE(col, nullptr);
    const zRect rc = col->m_rcColumn;
    EXPECT_EQ(table.HitTest(zPoint(1000 + rc.left + 10, 500 + rc.top + 10)), 1);
    EXPECT_EQ(table.HitTest(zPoint(rc.left + 10, rc.top + 10)), 0) << "points are the owner's";
    EXPECT_EQ(table.HitTest(zPoint(1000 + 10, 500 + rc.top + 10)), 0) << "the cell margin is no column";
}

// Up from the first row and down from the last answer 0; otherwise the caret goes to the cell of
// the next row under the point's column, column 0 for a point left of the table.
TEST(FrameTable, CaretVertMoveGoesToTheCellAboveOrBelow)
{
    layouttest::TestSheet s;
    esFrameTable table;
    table.Create(&s.sheet, RECT{0, 0, 20000, 2000}, 0x20002);
    int i = 0;
    for (esCell* c = table.GetFirstCell(); c; c = c->m_pNext)
        Type(c, std::u16string(1, (char16_t)(u'a' + i++)));
    table.SetModifiedFlags(0);
    table.RecalcLayout();
    esCell* a = table.GetCellByCR(0, 0, FALSE);
    esCell* b = table.GetCellByCR(1, 0, FALSE);
    esCell* c = table.GetCellByCR(0, 1, FALSE);
    esCell* d = table.GetCellByCR(1, 1, FALSE);
    const int below = table.GetRowPos(1) + 300;
    const struct
    {
        const char* what;
        esCell* from;
        UINT key;
        zPoint pt;
        int answer;
        esCell* to;
    } cases[] = {
        {"up from the first row", b, 38, zPoint(15000, -10), 0, nullptr},
        {"down from the last row", c, 40, zPoint(5000, 5000), 0, nullptr},
        {"down in the second column", b, 40, zPoint(15000, below), 1, d},
        {"down left of the table", b, 40, zPoint(-500, below), 1, c},
        {"up in the first column", d, 38, zPoint(3000, 300), 1, a},
    };
    for (const auto& k : cases)
    {
        esCaret caret;
        EXPECT_EQ(table.CaretVertMove(k.pt, k.from, &caret, k.key), k.answer) << k.what;
        if (k.to)
        {
            EXPECT_EQ(caret.Owner(), k.to->GetFirst()) << k.what;
        }
    }
}

// The stored form is the main table's: its type code first; reading it back gives the same
// bytes, and another table's code is refused.
TEST(FrameTable, TheRecordIsTheMainTablesAndRoundTrips)
{
    layouttest::TestSheet s;
    esFrameTable table;
    table.Create(&s.sheet, RECT{0, 0, 20000, 2000}, 0x20002);
    Type(table.GetCellByCR(1, 1, FALSE), u"cell");
    table.SetCellStyle(0);
    const std::vector<BYTE> bytes = estest::StoreBytes(table);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0x01);
    esFrameTable back;
    LoadTable(back, bytes);
    EXPECT_EQ(back.GetColCount(), 2);
    EXPECT_EQ(back.GetRowCount(), 2);
    EXPECT_EQ(back.GetCellStyle(), 0);
    EXPECT_EQ(back.GetCellByCR(1, 1, FALSE)->GetFirst()->length(), 4);
    EXPECT_EQ(estest::StoreBytes(back), bytes);
    EXPECT_TRUE(back.IsEqual(&table, nullptr));

    std::vector<BYTE> other = bytes;
    other[0] = 0x80;
    other[1] = 0x03;
    esFrameTable refused;
    EXPECT_ANY_THROW(LoadTable(refused, other));
}

// A dragged border: the column keeps at least 800 (times the column scale in stored units), the
// others keep theirs, the table and its segment widen by the change; one 0xEF03 record with the
// column and its old stored width, undone and redone twice. Outside a segment nothing moves.
TEST(FrameTable, DraggingAColumnBorderKeepsAtLeast800AndUndoes)
{
    layouttest::TestSheet s;
    const RECT area{0, 0, 30000, 9000};
    esSegTable seg(&area);
    seg.CreateTable(&s.sheet, 0x20002);
    esFrameTable* table = seg.GetTable();
    ASSERT_GE(table->GetColCount(), 2);
    table->SetModifiedFlags(0);
    table->RecalcLayout();
    const int laid = table->GetColPos(1) - table->GetColPos(0);
    ASSERT_GT(laid, 5800);
    const int stored0 = table->GetColWidth(0), stored1 = table->GetColWidth(1);
    const int width = table->GetWidth();
    // The scale of the laid-out widths to the stored ones, before the move changes them.
    const int least = (int)(800.0f * table->GetColScale());

    linetest::OpenHistory open(&s.sheet);
    EXPECT_EQ(table->OnMoveCol(1, -laid - 5000), 1);
    EXPECT_EQ(table->GetColWidth(0), least);
    EXPECT_EQ(table->GetColWidth(1), stored1);
    EXPECT_EQ(table->GetWidth(), width + 800 - laid);
    EXPECT_TRUE(table->IsModified());
    EXPECT_EQ(tablepic::DataRecords(open.undo, table),
              (std::vector<tablepic::Record>{{ES_UNDO_TABLE_COL_WIDTHS, tablepic::Ints({0, stored0})}}));
    for (int round = 0; round < 2; ++round)
    {
        open.UndoLast();
        EXPECT_EQ(table->GetColWidth(0), stored0) << round;
        open.RedoLast();
        EXPECT_EQ(table->GetColWidth(0), least) << round;
    }

    EXPECT_EQ(table->OnMoveCol(0, 500), 1) << "line 0: nothing to move";
    EXPECT_EQ(table->GetColWidth(1), stored1);
    esFrameTable frame;
    frame.Create(&s.sheet, RECT{0, 0, 6000, 2000}, 0x20002);
    const int first = frame.GetColWidth(0);
    EXPECT_EQ(frame.OnMoveCol(1, 500), 0) << "a header frame's columns do not move";
    EXPECT_EQ(frame.GetColWidth(0), first);
}

// A header's table is no canvas table: its own border drag refuses, yet the drag of an inner
// column line moves it as the view sends it: without Shift the neighbour gives up what the
// moved column gains and the line lands where it was dropped; with Shift (the table's width
// following) the column before the line still grows or shrinks the way the line went, though the
// frame keeps the table's width. Each move undoes to the old widths; the last edge stays, as for
// every frame table.
TEST(FrameTable, AHeadersInnerColumnLineMovesByTheLineDrag)
{
    const struct
    {
        int move;
        int index;
        int distance;
    } cases[] = {{1, 1, 1000}, {1, 1, -1500}, {0, 1, 1000}, {0, 1, -1500}, {1, 2, -600}, {0, 2, 600}};
    for (const auto& c : cases)
    {
        const std::string what =
            std::to_string(c.move) + " " + std::to_string(c.index) + " " + std::to_string(c.distance);
        layouttest::TestSheet s;
        esPageHeader header;
        esFrameTable* table = header.Create(0, &s.sheet, nullptr);
        ASSERT_NE(table, nullptr);
        table->AppendCols(1);
        ASSERT_EQ(table->GetColCount(), 2);
        table->SetModifiedFlags(0);
        table->RecalcLayout();
        ASSERT_EQ(table->IsModified(), 0);
        const std::vector<int> laid = table->m_colPos;
        ASSERT_EQ(laid.size(), 3u);
        ASSERT_NE(table->GetColScale(), 1.0f) << "the fixture's stored widths are in another scale";
        const int stored0 = table->GetColWidth(0), stored1 = table->GetColWidth(1);
        EXPECT_EQ(table->OnMoveCol(1, 1000), 0) << "the header's table refuses its own border drag";

        linetest::OpenHistory open(&s.sheet);
        tag_TABLELINE line{c.move, 0, 0, 0, c.index, laid[(size_t)c.index], 0, RECT{}, table->GetFirstCell()};
        table->SetColOrRowPos(&line, nullptr, 0, c.distance);
        table->RecalcLayout();
        if (c.index == 2)
        {
            EXPECT_EQ(table->m_colPos, laid) << what << ": the last edge of a frame table stays";
            EXPECT_EQ(open.Count(), 0) << what;
            continue;
        }
        EXPECT_EQ(table->m_colPos[2], laid[2]) << what << ": the frame keeps the width";
        if (c.move)
            EXPECT_EQ(table->m_colPos[1], laid[1] + c.distance)
                << what << ": the line lands where it was dropped";
        else if (c.distance > 0)
            EXPECT_GT(table->m_colPos[1], laid[1]) << what << ": the column before the line grows";
        else
            EXPECT_LT(table->m_colPos[1], laid[1]) << what << ": the column before the line shrinks";
        EXPECT_GT(open.Count(), 0) << what << ": the move is recorded";
        open.UndoLast();
        EXPECT_EQ(table->GetColWidth(0), stored0) << what;
        EXPECT_EQ(table->GetColWidth(1), stored1) << what;
        table->SetModifiedFlags(0);
        table->RecalcLayout();
        EXPECT_EQ(table->m_colPos, laid) << what;
    }
}
