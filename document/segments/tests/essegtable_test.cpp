// Table segments: the factory, the rectangle a description gives, the margins around the table,
// the stored form read back byte for byte, hit kinds and drawing the table's text in place.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/para/espara.h"
#include "document/segments/essegtable.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
struct TableSheet
{
    esStyleSheet sheet{nullptr};
    TableSheet() { sheet.CheckMakeFont0(); }
};

class TableSeg : public esSegTable
{
public:
    using esSegTable::esSegTable;
    using esSegTable::Build;
    void SetMargins(WORD x, WORD y)
    {
        m_wMarginX = x;
        m_wMarginY = y;
    }
};

int TableHitKind(esSeg& seg, POINT at, int flag = 0)
{
    esHitTest test;
    test.Initialize(at, 0, 100, 0);
    if (!seg.HitTest(&test, flag)) return 0;
    return test.GetSelType();
}
} // namespace

TEST(SegmentTable, TheFactoryMakesItAsAHolder)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0xA001));
    ASSERT_TRUE(made->isOf(u"esSegTable"));
    EXPECT_TRUE(made->isKindOf(esSegHolder::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSegHolder");
    EXPECT_EQ(made->type(), 0xA001);
    ASSERT_NE(static_cast<esSegTable*>(made.get())->GetTable(), nullptr);
    EXPECT_EQ(static_cast<esSegTable*>(made.get())->GetTable()->GetParent(), made.get());
}

// Columns in bits 16-23 (0 as 1), rows in bits 0-15: 30000 wide unless the columns need 5000 each.
TEST(SegmentTable, TheDescriptionGivesTheRectangle)
{
    const struct
    {
        DWORD size;
        LONG width, height;
    } cases[] = {{0x30005, 30000, 5000}, {0x80002, 40000, 2000}, {0x00003, 30000, 3000},
                 {0x60001, 30000, 1000}, {0x70004, 35000, 4000}, {0x20003, 30000, 3000}};
    TableSheet s;
    for (const auto& c : cases)
    {
        TableSeg seg(&s.sheet, c.size);
        const zRect r = seg.GetRect();
        EXPECT_EQ(r.left, 0) << std::hex << c.size;
        EXPECT_EQ(r.top, 0) << std::hex << c.size;
        EXPECT_EQ(r.right, c.width) << std::hex << c.size;
        EXPECT_EQ(r.bottom, c.height) << std::hex << c.size;
        EXPECT_EQ(seg.type(), 0xA001);
        EXPECT_EQ(seg.GetTable()->m_nWidth, c.width) << std::hex << c.size;
        EXPECT_EQ(seg.GetTable()->m_nHeight, c.height) << std::hex << c.size;
    }
}

// The corners grow by the margins around the table; the next layout puts the table back inside.
TEST(SegmentTable, MarginsLieBetweenTheCornersAndTheTable)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(40, 60);
    seg.CreateTable(&s.sheet, 0x20003);
    const zRect r = seg.GetRect();
    EXPECT_EQ(r.left, -40);
    EXPECT_EQ(r.top, -60);
    EXPECT_EQ(r.right, 30040);
    EXPECT_EQ(r.bottom, 3060);
    seg.Build(0);
    const RECT b = seg.GetTable()->GetBounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 30000);
    const std::vector<POINT> outline = BuiltPoints(seg);
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[0], (POINT{-40, -60}));
    EXPECT_EQ(outline[2].x, 30040);
}

// Holder, margins, then the table with its text; reading it back stores the same bytes.
TEST(SegmentTable, TheStoredFormReadsBackByteForByte)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(12, 34);
    seg.CreateTable(&s.sheet, 0x20003);
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"cell", 0);
    const std::vector<BYTE> once = Stored(seg, 1);
    ASSERT_GT(once.size(), 6u);
    TableSeg back;
    Load(back, std::vector<BYTE>(once.begin() + 2, once.end()), 1);
    EXPECT_EQ(back.GetMarginX(), 12);
    EXPECT_EQ(back.GetMarginY(), 34);
    EXPECT_EQ(back.GetTable()->GetParent(), &back);
    EXPECT_EQ(Stored(back, 1), once);
    EXPECT_TRUE(back.IsEqual(&seg, nullptr));
    back.SetMargins(12, 35);
    EXPECT_FALSE(back.IsEqual(&seg, nullptr));

    // A record cut inside the table is damaged data, not a table.
    TableSeg cut;
    EXPECT_ANY_THROW(Load(cut, std::vector<BYTE>(once.begin() + 2, once.end() - 8), 1));
}

TEST(SegmentTable, HitKindsTellTheOutlineFromTheTable)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.Build(0);
    EXPECT_EQ(TableHitKind(seg, POINT{0, 500}), ES_HIT_OUTLINE);
    // Inside the first cell's text column; the cell margin beside it is no column.
    EXPECT_EQ(TableHitKind(seg, POINT{7000, 500}), 27);
    EXPECT_EQ(TableHitKind(seg, POINT{7000, 500}, 1), 25);
    EXPECT_EQ(TableHitKind(seg, POINT{15000, 500}), 25);
    EXPECT_EQ(TableHitKind(seg, POINT{15000, 9000}), 0);
}

// The table's text drawn inside the segment's rectangle through a shrinking view matrix.
TEST(SegmentTable, DrawsTheTableTextInsideItsRectangle)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"Table text", 0);
    seg.GetTable()->SetModifiedFlags(0);
    testsupport::DibSurface dib(400, 200);
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, &s.sheet);
    esPenInfo pen;
    pen.m_crColor = 0;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    Gdiplus::Matrix view(0.01f, 0, 0, 0.01f, 50, 50);
    seg.Draw(&render, &dp, &view);
    render.ReleaseGraphics();
    dib.SavePng(testsupport::OutputDir() + "/segtable.png");
    const RECT b = seg.GetTable()->GetBounds();
    const int bottom = 50 + (int)(b.bottom * 0.01f) + 2;
    EXPECT_LT(dib.Count(0xFFFFFFFF, 50, 50, 350, bottom), 300 * (bottom - 50)) << "the text inside";
    EXPECT_EQ(dib.Count(0xFFFFFFFF, 0, 0, 400, 48), 400 * 48) << "nothing above the rectangle";
    EXPECT_EQ(dib.Count(0xFFFFFFFF, 0, bottom + 2, 400, 200), 400 * (200 - bottom - 2)) << "nothing below";
}

// Copies own a table of their own, with the source's margins and text.
TEST(SegmentTable, CopiesCopyTheTableDeeply)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(8, 16);
    seg.GetTable()->SetCellStyle(1);
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"abc", 0);
    TableSeg copy;
    copy.CopyFrom(&seg, nullptr);
    EXPECT_NE(copy.GetTable(), seg.GetTable());
    EXPECT_EQ(copy.GetTable()->GetParent(), &copy);
    EXPECT_EQ(copy.GetMarginX(), 8);
    EXPECT_EQ(copy.GetMarginY(), 16);
    EXPECT_EQ(Stored(copy, 1), Stored(seg, 1));
    EXPECT_EQ(copy.GetTable()->GetStyleSheet(), &s.sheet);
}

// The right-edge handle widens the segment, and the table follows it.
TEST(SegmentTable, TheRightHandleWidensTheTable)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.Build(0);
    seg.MovePoint(zPoint(40000, 1500), 5, 0, nullptr);
    EXPECT_EQ(seg.GetRect().right, 40000);
    EXPECT_EQ(seg.GetRect().left, 0);
    EXPECT_EQ(seg.GetTable()->m_nWidth, 40000);
    EXPECT_TRUE(seg.GetTable()->IsModified());
}
