// A table segment resized by its handles and back: the table follows the rectangle less the
// margins both ways, its columns sharing the new width; and a picture of a table segment with
// margins, a background and text in its cells.
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/segments/essegtable.h"
#include "document/segments/tests/segtable_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

using MarginTable = segtest::TableSeg;

// Each handle move lays the table out inside the new rectangle; moving it back gives the
// first width and columns again.
TEST(TableSegmentResize, TheTableFollowsTheHandlesAndBack)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    MarginTable seg(&sheet, 0x30005);
    seg.SetMargins(40, 40);
    seg.CreateTable(&sheet, 0x30005);
    seg.Build(0);
    esFrameTable* table = seg.GetTable();
    ASSERT_EQ(table->GetWidth(), 30000);
    const struct
    {
        int handle;
        zPoint to;
        LONG width;
    } moves[] = {
        {5, zPoint(45040, 2500), 45000}, // right edge: the table 45000 wide
        {5, zPoint(30040, 2500), 30000}, // and back
        {4, zPoint(-6040, 2500), 36000}, // left edge further left
        {4, zPoint(-40, 2500), 30000},   // and back
    };
    for (const auto& m : moves)
    {
        seg.MovePoint(m.to, m.handle, 0, nullptr);
        seg.Build(0);
        EXPECT_EQ(table->GetWidth(), m.width) << m.handle << " to " << m.to.x;
        EXPECT_NEAR(table->GetColPos(3) - table->GetColPos(0), m.width, 2) << "the columns share the width";
        const std::vector<POINT> outline = BuiltPoints(seg);
        ASSERT_EQ(outline.size(), 5u);
        EXPECT_EQ(outline[1].x - outline[0].x, m.width + 80) << "the outline is the table and its margins";
    }
    EXPECT_EQ(seg.GetRect().left, -40);
    EXPECT_EQ(seg.GetRect().right, 30040);
}

// For a person to look at: three columns, two rows, a light background inside margins, text.
TEST(TableSegmentResize, PictureOfATableSegment)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    const RECT area{0, 0, 30000, 6000};
    MarginTable seg(&area);
    seg.SetMargins(600, 600);
    seg.CreateTable(&sheet, 0x30002);
    seg.GetTable()->SetSolidLineStyle();
    seg.GetTable()->m_crBack = 0xFFE8F0FF;
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"A1", 0);
    seg.GetTable()->SetModifiedFlags(0);
    testsupport::DibSurface dib(360, 110);
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, &sheet);
        esPenInfo pen;
        pen.m_crColor = 0;
        tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
        Gdiplus::Matrix view(0.01f, 0, 0, 0.01f, 20, 20);
        seg.Draw(&render, &dp, &view);
        render.ReleaseGraphics();
    }
    std::error_code ec;
    std::filesystem::create_directories(testsupport::OutputDir() + "/segments", ec);
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments/table-seg.png"));
    // The background fills the margins; the grid's left line stands 600 inside the corner.
    EXPECT_EQ(dib.Pixel(16, 30) | 0xFF000000, 0xFFE8F0FFu) << "the margin is filled";
    int dark = 0;
    for (int x = 10; x < 40; x++)
        if ((dib.Pixel(x, 40) & 0xFF) < 0x80) dark++;
    EXPECT_GT(dark, 0) << "the grid's left line";
}
