// The edge style's setters and their cut-in cache, the bullet space, extra positions, base-line
// alignment, margins, the dialog's preview, and the layout around a converted drawing.
#include <gtest/gtest.h>
#include <vector>
#include "document/dimensions/esedgestyle.h"
#include "document/style/esfont.h"
#include "document/testing/layout_testfont.h"

namespace
{
// Builds a closed four-point rectangle; 0x81 on the last point is a line that also closes the
// figure. RecalcRect runs after Append so that the style's rectangle covers the new shape. The
// caller owns the result.
esEdgeStyle* LayoutRect(int l, int t, int r, int b)
{
    auto* style = new esEdgeStyle;
    auto* shape = new etShape;
    const POINT pts[] = {{l, t}, {r, t}, {r, b}, {l, b}};
    const BYTE types[] = {0, 1, 1, 0x81};
    shape->AddPoints(pts, types, 4, 0);
    style->Append(shape);
    style->RecalcRect();
    return style;
}

// Kinds run parallel to entries, so the size of entries bounds both. The pointer is read without a
// test, so callers need a style that really has cut-in info.
std::vector<int> EntryKinds(const CUTIN_INFO* info)
{
    std::vector<int> out;
    for (size_t i = 0; i < info->entries.size(); i++)
        out.push_back(info->kinds[i]);
    return out;
}
} // namespace

TEST(EdgeStyleMeasures, BulletSpaceFollowsTheFontSizeAndTheLimit)
{
    esEdgeStyle style;
    // No limit has been set yet, and without one the space is 0.
    EXPECT_EQ(style.CalcBulletSpace(0), 0);
    EXPECT_EQ(style.SetBulletLimitSize(100), 1);
    EXPECT_EQ(style.SetBulletLimitSize(100), 0);
    // The starting font size is 1150, as the unchanged answer to SetFontSize(1150) below shows.
    // 1150 x 1.41111111 is 1622.8, taken at 100 per cent and cut to 1622.
    EXPECT_EQ(style.CalcBulletSpace(0), 1622);
    // Zero and negative arguments ask for the calculated space, while a positive one such as 999
    // comes back as it is.
    EXPECT_EQ(style.CalcBulletSpace(-5), 1622);
    EXPECT_EQ(style.CalcBulletSpace(999), 999);
    EXPECT_EQ(style.SetFontSize(1150), 0);
    EXPECT_EQ(style.SetFontSize(100), 1);
    // The same sum for the new size: 100 x 1.41111111, cut to 141.
    EXPECT_EQ(style.CalcBulletSpace(0), 141);
    EXPECT_EQ(style.GetCutinInfo(), nullptr) << "a style in no list has no cut-in cache";
}

// The cache is built once; every setter drops it, so the next layout follows the edit.
TEST(EdgeStyleMeasures, EverySetterDropsTheCutinCache)
{
    esEdgeStyle style;
    // An index puts the style in a list as far as GetCutinInfo is concerned; without one it
    // answers null and there would be no cache to test.
    style.m_wIndex = 0;
    style.m_wOption = 0x400;
    style.SetBodyRange(100, 900);
    // Clearing 0x20 and 0x40 leaves just the numbering entry and the full-width entry at the
    // body's end. The field is written directly, not through a setter, so this has to come before
    // the first GetCutinInfo call builds the cache.
    style.m_wOption &= (WORD)~0x60;
    const CUTIN_INFO* info = style.GetCutinInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(EntryKinds(info), (std::vector<int>{0, 2}));
    EXPECT_EQ(esCutinPos(info->entries[1]), 900);
    style.SetBodyRange(100, 1200);
    // The pointer must be fetched again after each setter, because the info it pointed to has been
    // dropped.
    info = style.GetCutinInfo();
    EXPECT_EQ(esCutinPos(info->entries[1]), 1200);
    // Used positions may stand in any slot and any order, with kNoCutin filling the gaps.
    const int extra[10] = {500,
                           esEdgeStyle::kNoCutin,
                           300,
                           esEdgeStyle::kNoCutin,
                           esEdgeStyle::kNoCutin,
                           esEdgeStyle::kNoCutin,
                           esEdgeStyle::kNoCutin,
                           esEdgeStyle::kNoCutin,
                           esEdgeStyle::kNoCutin,
                           esEdgeStyle::kNoCutin};
    style.SetExtraCutinPos(extra);
    info = style.GetCutinInfo();
    // The two extra positions give the two width entries, sorted so that 300 comes before 500. The
    // body's end at 1200 no longer adds one of its own.
    EXPECT_EQ(EntryKinds(info), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(esCutinPos(info->entries[1]), 300);
    // Ten empty markers leave no positions and clear the option.
    int none[10];
    for (int& v : none)
        v = esEdgeStyle::kNoCutin;
    style.SetExtraCutinPos(none);
    // A null buffer asks for the count alone.
    EXPECT_EQ(style.GetExtraCutinPos(nullptr), 0);
    EXPECT_FALSE(style.CheckOption(0x80));
    // Starts as zeros, so the markers found below prove that the call fills all ten slots even
    // when it answers 0.
    int out[10] = {};
    EXPECT_EQ(style.GetExtraCutinPos(out), 0);
    for (int v : out)
        EXPECT_EQ(v, esEdgeStyle::kNoCutin);
    // Setting the position also turns on option 0x10, and the numbering's cut-in follows to x 40.
    style.SetBulletPos(40, 50);
    EXPECT_TRUE(style.CheckOption(0x10));
    EXPECT_EQ(style.GetNumbringPos().x, 40);
    EXPECT_EQ(esCutinPos(style.GetCutinInfo()->entries[0]), 40);
}

TEST(EdgeStyleMeasures, BaseLineAlignmentAndFontSwitches)
{
    esEdgeStyle style;
    style.SetBasePos(700);
    EXPECT_EQ(style.AlignToBaseLine(1), 1);
    // Aligning copies the base line's 700 into the bullet's y; repeating it changes nothing and
    // answers 0.
    EXPECT_EQ(style.m_ptBullet.y, 700);
    EXPECT_EQ(style.AlignToBaseLine(1), 0);
    EXPECT_EQ(style.AlignToBaseLine(0), 1);
    EXPECT_EQ(style.AlignToBaseLine(0), 0);
    // The first argument picks the font and the second switches it: font 1 is bit 0x4 and font 0
    // is bit 0x8, which is why switching font 1 off leaves 0x8.
    style.EnableFont(1, 1);
    style.EnableFont(0, 1);
    EXPECT_EQ(style.m_wOption & 0xC, 0xC);
    style.EnableFont(1, 0);
    EXPECT_EQ(style.m_wOption & 0xC, 0x8);
    EXPECT_EQ(style.SetFont0(3), 1);
    EXPECT_EQ(style.SetFont0(3), 0);
}

// Margins are in units of four, limited to an eighth of the width in steps of 100.
TEST(EdgeStyleMeasures, MarginsStayWithinTheirLimit)
{
    std::unique_ptr<esEdgeStyle> style(LayoutRect(0, 0, 17000, 1000));
    // The edge rectangle starts equal to the drawing, so both margins start at 0.
    style->SetEdgeRect(zRect(0, 0, 17000, 1000));
    // 17000 / 8 is 2125, cut to the step below, 2100. Asked with 0, the same limit comes back in
    // drawing units, 4 x 2100 = 8400.
    EXPECT_EQ(style->GetLimitMargin(1), 2100);
    EXPECT_EQ(style->GetLimitMargin(0), 8400);
    style->SetLeftMargin(-100);
    // A negative margin moves the edge outside the drawing: -100 x 4 puts the left side at -400.
    EXPECT_EQ(style->GetEdgeRect().left, -400);
    EXPECT_EQ(style->GetLMargin(), -100);
    style->SetRightMargin(99999);
    EXPECT_EQ(style->GetEdgeRect().right, 17000 - 4 * 2100);
    EXPECT_EQ(style->GetRMargin(), 2100);
    // 6 / 4 is 1.5 and becomes 2; -6 / 4 becomes -2, so both signs behave alike.
    EXPECT_EQ(style->CalcMargin(6, 1), 2) << "a half unit rounds away from zero";
    EXPECT_EQ(style->CalcMargin(-6, 1), -2);
    zRect total;
    // The total joins the drawing, 0 to 17000, with the edge rectangle, -400 to 8600, so each side
    // comes from a different one.
    style->GetToalRect(total);
    EXPECT_EQ(total.left, -400);
    EXPECT_EQ(total.right, 17000);
}

TEST(EdgeStyleMeasures, ThePreviewMarksUsablePositions)
{
    esEdgeStyle style;
    int pos[10];
    for (int& v : pos)
        v = esEdgeStyle::kNoCutin;
    pos[0] = 500;
    pos[3] = 5000;
    // The positions passed in count for nothing until the style itself holds some, hence the same
    // call again after SetExtraCutinPos.
    EXPECT_EQ(style.GetCutinInfo(0, 100, 1000, pos), 0u) << "no held positions";
    style.SetExtraCutinPos(pos);
    style.m_wOption = 0x200;
    // Bit n stands for pos[n]. The body runs from 100 to 1000, so 500 in slot 0 is usable and 5000
    // in slot 3 is not.
    EXPECT_EQ(style.GetCutinInfo(0, 100, 1000, pos), 0x1u);
    style.m_wOption = 0x400 | 0x100;
    // At full width a position beyond the body counts too, so bits 0 and 3 are both set; 0x10000
    // joins them under these options.
    EXPECT_EQ(style.GetCutinInfo(0, 100, 1000, pos), 0x10009u);
    style.m_wOption = 0x200;
    // With the body at 600 to 1000 neither 500 nor 5000 lies inside, so no slot bit is set and two
    // higher bits mark the ends.
    EXPECT_EQ(style.GetCutinInfo(0, 600, 1000, pos), 0x60000u) << "the body ends stand in";
}

// Without a number box the numbering sits in the middle of the drawing, which moves to (0, 0).
TEST(EdgeStyleLayout, WithoutABoxTheNumberTakesTheMiddle)
{
    layouttest::TestSheet ts;
    std::unique_ptr<esEdgeStyle> style(LayoutRect(1000, 2000, 9000, 6000));
    style->RecalcLayout(&ts.sheet, nullptr);
    EXPECT_EQ(style->GetRect(), zRect(0, 0, 8000, 4000));
    EXPECT_EQ(style->GetEdgeRect(), zRect(0, 0, 8000, 4000));
    EXPECT_EQ(style->m_wOption, 0x2200);
    EXPECT_EQ(style->GetFontSize(), 2125);
    // Half of the drawing's width of 8000.
    EXPECT_EQ(style->m_ptBullet.x, 4000);
    EXPECT_EQ(style->m_ptBullet.y, 3050);
    EXPECT_EQ(style->GetBaseY(), 3050);
    EXPECT_EQ(style->GetBulletSpace(), 50);
    // The body starts right of the drawing: 531 is a quarter of the font size 2125 and 1062 is
    // half of it, both cut to whole units.
    EXPECT_EQ(style->GetX1(), 8531);
    EXPECT_EQ(style->GetX2(), 8531 + 1062);
    const esFont* number = ts.sheet.GetStyleObj(style->GetFontIdx0());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(style->GetExtraCutinPos(nullptr), 0);
}

// The number box gives the font, the place and the room: a box narrower than its border keeps
// 50 per cent, a very wide one 1000.
TEST(EdgeStyleLayout, TheNumberBoxGivesFontPlaceAndClampedRoom)
{
    layouttest::TestSheet ts;
    esFont* boxFont = ts.sheet.GetFont(0, 1.0f)->Clone();
    boxFont->m_nHeight = 2000;
    boxFont->m_crColor = boxFont->m_crBase = 0xFF123456;
    const WORD boxIndex = (WORD)ts.sheet.GetIndex(boxFont);
    const esFont* font = ts.sheet.GetStyleObj(boxIndex);
    struct Case
    {
        int width;
        int limit;
    };
    // The room is the box's text width as a percentage of the font's line height, 2000 x
    // 1.41111111 = 2822. So 2822 gives 100 and 1411 gives 50, while negative, zero and huge widths
    // end at the limits.
    for (const Case& c : {Case{-200, 50}, Case{0, 50}, Case{1411, 50}, Case{2822, 100}, Case{10000000, 1000}})
    {
        std::unique_ptr<esEdgeStyle> style(LayoutRect(500, 500, 4500, 2500));
        ES_EDGE_NUMBER_BOX box;
        box.font = font;
        box.centre = POINT{100, 200};
        box.textWidth = c.width;
        box.matrix.Translate(1500, 1000);
        box.hasShape = 1;
        box.shapeRect = zRect(400, 500, 2000, 2000);
        style->RecalcLayout(&ts.sheet, &box);
        EXPECT_EQ(style->GetBulletSpace(), c.limit) << c.width;
        EXPECT_EQ(style->GetFontSize(), 2000);
        const int a = font->GetAscent(), d = font->GetDescent();
        // The text is centred on y 200: half its height down reaches its bottom, and going up by
        // the descent reaches the base line. This y is still in the box's own coordinates.
        EXPECT_EQ(style->m_ptBullet.y, 200 + (a + d) / 2 - d);
        // The same base line in the drawing: 1000 down for the box's matrix, then 500 up because
        // the drawing's top moved from 500 to 0.
        EXPECT_EQ(style->GetBaseY(), 200 + (a + d) / 2 - d + 1000 - 500);
        EXPECT_EQ(style->GetNumbringPos().x, 1600);
        // The holder starts at x 400, left of the drawing's 500, so after the move by 500 the left
        // side is -100. The other three sides come from the drawing.
        EXPECT_EQ(style->GetEdgeRect(), zRect(-100, 0, 4000, 2000)) << "the holder's rectangle joins";
        EXPECT_EQ(ts.sheet.GetStyleObj(style->GetFontIdx0())->m_crColor, 0xFF123456u);
        // The text's font drops the colours the number's keeps.
        EXPECT_NE(style->GetFontIdx1(), style->GetFontIdx0());
    }
}
