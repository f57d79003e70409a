// The tree template's packed layouts and the link points and ink of equation lines, on lines
// whose metrics the test gives.
#include <gtest/gtest.h>
#include <vector>
#include "document/formula/estemplates.h"
#include "document/layout/estxtrgionlist.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eseqrgnbuffer.h"
#include "document/testing/eseq_fixture.h"

using namespace eqtest;

namespace
{
struct Metrics
{
    int ascent, descent;
};

// A box whose lines are "ab"-wide (w each character) with the given metrics, not laid out yet.
esEquBox* Stack(const std::vector<Metrics>& lines, int offset, int width = 500)
{
    esEquBox* box = new esEquBox();
    box->m_nLineOffset = (short)offset;
    for (const Metrics& m : lines) box->Append(new MeasuredLine(u"ab", width, m.ascent, m.descent));
    return box;
}

std::vector<int> Ys(esEquBox* box)
{
    std::vector<int> ys;
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext) ys.push_back(static_cast<esEQLine*>(l)->m_nY);
    return ys;
}

std::vector<int> Xs(esEquBox* box)
{
    std::vector<int> xs;
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext) xs.push_back(static_cast<esEQLine*>(l)->m_nX);
    return xs;
}

// A tree node of the style standing at index 1 of "a?c", 300 wide, 60 above and 10 below.
MeasuredLine* WithNode(WORD style)
{
    auto* line = new MeasuredLine(u"a", 500, 80, 20);
    auto* node = new esTmplTree();
    node->SetStyle(style);
    node->m_nAscent = 60;
    node->m_nDescent = 10;
    line->AppendChrObj(node);
    line->InsertString(u"c", 1, 7, -1);
    line->Measure({500, 300, 500}, 80, 20);
    return line;
}
} // namespace

// Stacked by ink: each line sits its clearance below every earlier one; the uniform form uses
// the largest clearance per step for every step.
TEST(PackedLayouts, VerticalStacksClearTheInkAbove)
{
    const std::vector<Metrics> lines = {{80, 20}, {50, 50}, {80, 20}};
    std::unique_ptr<esEquBox> free(Stack(lines, 10));
    esTxtRgionList list;
    free->ResizeEx_Vert(&list, nullptr, nullptr, 0, 1.0f, 0);
    // V(0,1) = 20 + 50 + 10; V(1,2) = 50 + 80 + 10.
    EXPECT_EQ(Ys(free.get()), (std::vector<int>{0, 110, 220}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(free->m_nAscent, 80);
    EXPECT_EQ(free->m_nDescent, 220 + 100 - 80);
    EXPECT_EQ(free->m_nWidth, 1000);
    EXPECT_FALSE(free->IsModified());

    std::unique_ptr<esEquBox> uniform(Stack(lines, 10));
    uniform->ResizeEx_Vert(nullptr, nullptr, nullptr, 0, 1.0f, 1);
    // Step 140 (V(0,2) / 2 = 55 is smaller); y = 140 i + 80 - ascent.
    EXPECT_EQ(Ys(uniform.get()), (std::vector<int>{0, 170, 280}));
}

// Centred lines hang from their middles; the box moves them right so none starts left of 0.
TEST(PackedLayouts, VerticalStacksAlignLinesAtTheirAlignmentPoints)
{
    esEquBox box;
    box.SetFlags(0x10);
    box.Append(new MeasuredLine(u"ab", 500, 80, 20));
    box.Append(new MeasuredLine(u"abcd", 500, 80, 20));
    box.ResizeEx_Vert(nullptr, nullptr, nullptr, 0, 1.0f, 0);
    EXPECT_EQ(Xs(&box), (std::vector<int>{500, 0}));
    EXPECT_EQ(box.m_nWidth, 2000);
}

// Side by side by ink: link points (the lines' middles) step by the clearance of the ink plus
// twice the offset.
TEST(PackedLayouts, HorizontalRowsClearTheInkBeside)
{
    esEquBox box;
    box.m_nLineOffset = 10;
    box.Append(new MeasuredLine(u"ab", 500, 80, 20));
    box.Append(new MeasuredLine(u"c", 500, 50, 10));
    box.Append(new MeasuredLine(u"de", 500, 80, 20));
    box.ResizeEx_Horz(nullptr, nullptr, nullptr, 0, 1.0f, 0);
    // Each line starts 20 after the one before ends.
    EXPECT_EQ(Xs(&box), (std::vector<int>{0, 1020, 1540}));
    EXPECT_EQ(Ys(&box), (std::vector<int>{0, 30, 0}));
    EXPECT_EQ(box.m_nWidth, 2540);
    EXPECT_EQ(box.m_nAscent, 80);
    EXPECT_EQ(box.m_nDescent, 20);

    box.SetModifiedFlags(0);
    box.ResizeEx_Horz(nullptr, nullptr, nullptr, 0, 1.0f, 1);
    // The uniform step is the largest pair clearance, 770 (from "ab" to "c" and "c" to "de").
    EXPECT_EQ(Xs(&box), (std::vector<int>{0, 1020, 1540}));
}

// Clearances count only rectangles that overlap across the packing direction.
TEST(PackedLayouts, ClearanceIgnoresInkThatDoesNotOverlap)
{
    MeasuredLine upper(u"ab", 500, 80, 20), lower(u"ab", 500, 80, 20);
    esTxtRgionNode a(&upper, {RECT{0, -80, 400, 20}});
    esTxtRgionNode b(&lower, {RECT{600, -80, 1000, 20}, RECT{0, -30, 300, 0}});
    // Only the second rectangle of b lies under a: 20 + 30 + gap.
    EXPECT_EQ(a.GetVertClearance(&b, 5), 55);
    lower.m_nX = 500;
    EXPECT_EQ(a.GetVertClearance(&b, 5), 5);
    // Beside: the low rectangle of b overlaps a's band; link points at 200 and 0.
    esTxtRgionNode c(&lower, {RECT{0, 10, 100, 40}});
    EXPECT_EQ(a.GetHorzClearance(&c, 200, 0, 7), 400 - 200 - 0 + 7);
    esTxtRgionNode high(&lower, {RECT{0, -200, 100, -100}});
    EXPECT_EQ(a.GetHorzClearance(&high, 200, 0, 7), 7);
}

// Link points: the middle of the line (top or, with 8, bottom), on the characters (4) at the
// start or (with 2) the end; a tree node of kind 0x1000 limits the range to the characters
// before it, one of kind 0x2000 to itself.
TEST(PackedLayouts, LinkPointsFollowTheFlagsAndTreeNodes)
{
    MeasuredLine line(u"abc", 500, 80, 20);
    const struct
    {
        int flags;
        POINT p;
    } cases[] = {{0, {850, 200}}, {8, {850, 300}}, {4, {100, 280}}, {6, {1600, 280}}};
    for (const auto& c : cases)
    {
        const POINT p = line.GetLinkPoint(100, 200, nullptr, c.flags, 1.0f);
        EXPECT_EQ(p.x, c.p.x) << c.flags;
        EXPECT_EQ(p.y, c.p.y) << c.flags;
    }
    std::unique_ptr<MeasuredLine> before(WithNode(0x1000));
    EXPECT_EQ(before->GetLinkPoint(0, 0, nullptr, 0x20, 1.0f).x, 250);
    std::unique_ptr<MeasuredLine> node(WithNode(0x2000));
    EXPECT_EQ(node->GetLinkPoint(0, 0, nullptr, 0x21, 1.0f).x, 650);
    EXPECT_EQ(node->GetLinkPoint(0, 0, nullptr, 0x24, 1.0f).x, 0);
    EXPECT_EQ(node->GetLinkPoint(0, 0, nullptr, 0, 1.0f).x, 650);
}

// The vertical connector meets the middle of the first character; an empty line its middle.
TEST(PackedLayouts, VerticalLinksMeetTheFirstCharacter)
{
    layouttest::TestSheet ts;
    MeasuredLine line(u"ab", 500, 900, 300, 0);
    int left = 0, right = 0, ascent = 0, descent = 0;
    line.GetVertLinkPos(left, right, ascent, descent, &ts.sheet, 1.0f);
    EXPECT_EQ(left, 250);
    EXPECT_EQ(right, 750);
    EXPECT_EQ(ascent, 800);
    EXPECT_EQ(descent, 200);
    MeasuredLine* empty = Blank(600, 70, 30);
    empty->GetVertLinkPos(left, right, ascent, descent, &ts.sheet, 1.0f);
    EXPECT_EQ(left, 300);
    EXPECT_EQ(right, 300);
    EXPECT_EQ(ascent, 70);
    EXPECT_EQ(descent, 30);
    delete empty;
}

// A line's ink: a tree that keeps no ink of its own (not laid out) adds nothing and the line
// counts as one rectangle of its own size; a line without trees is one rectangle too. (The ink
// trees keep is tested with the tree template.)
TEST(PackedLayouts, InkOfALineWithoutTreeInkIsItsOwnSize)
{
    layouttest::TestSheet ts;
    std::unique_ptr<MeasuredLine> line(WithNode(0));
    esRgnBuffer buffer;
    line->GetRgnInfo(&buffer, &ts.sheet, 1.0f);
    esTxtRgionList list;
    esTxtRgionNode* node = buffer.TakeNode(&list, line.get());
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(buffer.IsEmpty());
    ASSERT_EQ(node->GetRects().size(), 1u);
    const RECT whole = node->GetRects()[0];
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.right, 1300);
    EXPECT_EQ(whole.top, -80);
    EXPECT_EQ(whole.bottom, 20);

    MeasuredLine plain(u"xy", 500, 80, 20);
    plain.GetRgnInfo(&buffer, &ts.sheet, 1.0f);
    node = buffer.TakeNode(&list, &plain);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetRects().size(), 1u);
    EXPECT_EQ(node->GetRects()[0].right, 1000);
    EXPECT_EQ(list.GetCount(), 2);
    // An empty buffer gives no node; a rectangle without width is one unit wide.
    EXPECT_EQ(buffer.TakeNode(&list, &plain), nullptr);
    buffer.AddRect(40, 40, 5, 5);
    EXPECT_EQ(buffer.TakeNode(&list, &plain)->GetRects()[0].right, 41);
}
