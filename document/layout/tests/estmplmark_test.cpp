#include <gtest/gtest.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esbookmarks.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/testing/layout_flow.h"
#include "document/para/espara.h"
#include "document/text/epos.h"

using layouttest::FlowFixture;

namespace
{
// Where the mark at index i of para must stand: the character's x in its row's column on the
// page, and the row's ascent plus an eighth of the flag below the row's top.
POINT Expected(esPara* para, int i, int flagHeight)
{
    esParaRow* row = para->GetRow(ePos(para, i, ES_TRIM_BEFORE));
    const tag_ZABC* rec = para->GetChrPositions();
    return POINT{row->m_pColumn->m_rcColumn.left + row->m_rcRow.left + rec[i].x - rec[row->m_nFirst].x,
                 row->m_pColumn->m_rcColumn.top + row->m_rcRow.top + row->GetAscent() + flagHeight / 8};
}
} // namespace

// A registered bookmark takes its flag from the line's default font and its place from its
// character once the column is prepared for showing, on the local page of that column; after
// an edit in front of it the next layout carries it along with its text.
TEST(BookMarkPlacement, AMarkStandsAtItsCharacterOnItsColumnsPage)
{
    FlowFixture f({u"abcd", u"efgh"});
    esBookMarks registry;
    esTmplBookMark* mark = new esTmplBookMark(1);
    f.paras[1]->AddChrObj(mark, 2, nullptr);
    registry.Register(mark);
    // One line per page: the second paragraph lands on local page 1.
    f.Layout(20000, 1200);
    f.Run();
    esParaRow* row = f.paras[1]->GetRow(ePos(f.paras[1], 2, ES_TRIM_BEFORE));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->m_pColumn, nullptr);
    EXPECT_TRUE(row->m_dwFlags & 0x400000) << "the row knows it holds a bookmark";
    row->m_pColumn->OnPreshow(&f.sheet.sheet);

    const int h = f.sheet.sheet.GetFontHeight(f.paras[1]->m_wFont, 1.0f);
    ASSERT_GT(h, 0);
    const POINT* shape = mark->GetMarkShape();
    EXPECT_EQ(shape[1].y, h * 9 / 10);
    EXPECT_EQ(shape[3].x, -(3 * h / 4));
    int local = -1;
    POINT at{0, 0};
    mark->GetPositionInfo(local, at);
    EXPECT_EQ(local, 1);
    const POINT want = Expected(f.paras[1], 2, h * 9 / 10);
    EXPECT_EQ(at.x, want.x);
    EXPECT_EQ(at.y, want.y);
    EXPECT_GT(at.x, 0);

    // Two characters typed in front of the mark: the next layout carries it along.
    f.paras[1]->InsertString(u"xy", 2, 0, 0);
    f.Layout(20000, 1200);
    f.Run();
    esParaRow* moved = f.paras[1]->GetRow(ePos(f.paras[1], 4, ES_TRIM_BEFORE));
    ASSERT_NE(moved, nullptr);
    moved->m_pColumn->OnPreshow(&f.sheet.sheet);
    mark->GetPositionInfo(local, at);
    EXPECT_EQ(at.x, Expected(f.paras[1], 4, h * 9 / 10).x);
    EXPECT_GT(at.x, want.x);
}

// A mark not yet registered is placed but shows no flag; one in a paragraph without rows stays
// where it was.
TEST(BookMarkPlacement, UnregisteredOrUnlaidMarksShowNoFlag)
{
    FlowFixture f({u"abcd"});
    esTmplBookMark* mark = new esTmplBookMark(1);
    f.paras[0]->AddChrObj(mark, 1, nullptr);
    EXPECT_EQ(mark->CalcMarkPosition(&f.sheet.sheet), 0) << "no rows yet";
    int local = -1;
    POINT at{7, 7};
    EXPECT_EQ(mark->GetPositionInfo(local, at), nullptr);
    EXPECT_EQ(at.x, 0);
    f.Layout(20000, 50000);
    f.Run();
    mark->CalcMarkPosition(&f.sheet.sheet);
    EXPECT_EQ(mark->GetMarkShape()[1].y, 0);
    mark->GetPositionInfo(local, at);
    EXPECT_EQ(at.x, Expected(f.paras[0], 1, 0).x);
}

// A bookmark keeps its name in the file and in copies: the object part, then the name's index.
TEST(BookmarkRecord, TheNameIndexIsStoredAndCopied)
{
    esTmplBookMark mark(7);
    zMemory block;
    {
        zArchive out(&block, 0);
        mark.Serialize(out, nullptr, 0);
        out.Close();
    }
    ASSERT_GE((int)block.GetLength(), 2);
    const BYTE* bytes = block.GetData();
    EXPECT_EQ(bytes[block.GetLength() - 2], 7);
    EXPECT_EQ(bytes[block.GetLength() - 1], 0);
    esTmplBookMark back(0);
    {
        zMemory stored;
        stored.CopyFrom(block.GetData(), (unsigned)block.GetLength());
        zArchive in(&stored, 1);
        // The type code is the reader's, which makes the object from it.
        EXPECT_EQ(in.ReadWord(), 130);
        back.Serialize(in, nullptr, 0);
    }
    EXPECT_EQ(back.GetNameIndex(), 7);

    esTmplBookMark copy(0);
    copy.CopyFrom(&mark, nullptr);
    EXPECT_EQ(copy.GetNameIndex(), 7);
}
