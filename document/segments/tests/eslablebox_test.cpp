// Label boxes of dimensions and symbols: text set-up, the points in the box's own frame, the
// symbols' placements, the frame's crossings, the hit test, and the row labels' fit decision,
// manual position, stored form and equality; the circle crossings and the mirror test.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;

namespace
{
// A label that shows its protected steps.
template <class Base> class Probe : public Base
{
public:
    using Base::Build;
    using Base::m_matrix;
    using Base::m_pPoints;
    using Base::m_nPoints;
    // The call names esLableBox outright, so the base version runs even when the probe wraps
    // esLableBoxEx. It is a public door to the protected step and adds nothing of its own.
    int Extent(int& lo, int& hi) { return esLableBox::Qiujiao(lo, hi); }
};
using Label = Probe<esLableBox>;

class Row : public Probe<esLableBoxEx>
{
public:
    using esLableBoxEx::Qiujiao;
};

// A symbol on the sheet and a label of it with one line 800 wide, 300 up and 100 down.
struct Fixture
{
    // The sheet is declared before the symbol attached to it, so it is destroyed after it. Labels
    // in the tests are locals made after the fixture and go before both.
    DimSheet ds;
    Symbol sym{0};
    Fixture() { sym.Attach(&ds.sheet()); }
    template <class L> void Hang(L& label, WORD font, int width = 800, int ascent = 300, int descent = 100)
    {
        label.SetParent(&sym);
        FillLabel(&label, &ds.sheet(), font, width, ascent, descent);
    }
};

// The midpoint of opposite corners is the centre of the frame however it is turned. The halves are
// cut to whole units, so most callers allow a difference of 1.
POINT Centre(const POINT* p)
{
    return POINT{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
}

} // namespace

TEST(LableBox, InitializeGivesALineAndInitTextTheTexts)
{
    DimSheet ds;
    esLableBox box;
    // The first call has no sheet and must still leave one empty line to write into. The second
    // only supplies the sheet: the line count stays at 1.
    box.Initialize(nullptr);
    ASSERT_NE(box.GetFirst(), nullptr);
    EXPECT_EQ(box.GetLineCount(), 1u);
    box.Initialize(&ds.sheet());
    EXPECT_EQ(box.GetLineCount(), 1u) << "a box with a line keeps it";
    EXPECT_EQ(box.GetSheet(), &ds.sheet());
    esLableBox texts;
    // The tolerance pair takes a single place in the line even when one of the two texts is empty,
    // so "30" with "+0.1" has length 3. With both empty, as for "R5" below, no place is taken.
    texts.InitText(zwstr(u"30"), zwstr(u"+0.1"), zwstr(), &ds.sheet());
    ASSERT_NE(texts.GetFirst(), nullptr);
    EXPECT_EQ(texts.GetFirst()->length(), 3) << "two digits and the stacked pair";
    EXPECT_EQ(texts.GetFirst()->GetAt(0), u'3');
    esLableBox plain;
    plain.InitText(zwstr(u"R5"), zwstr(), zwstr(), &ds.sheet());
    EXPECT_EQ(plain.GetFirst()->length(), 2);
}

TEST(LableBox, AfterBuildAloneThePointsAreCentredOnTheOrigin)
{
    Fixture f;
    Label label;
    f.Hang(label, f.ds.font300);
    EXPECT_EQ(label.GetPointCount(), 0);
    const int w = label.Build();
    const int bw = label.m_nWidth, h = label.Height();
    // The frame is built from two equal halves, so an odd width loses one unit: a width of 951
    // would give 950.
    EXPECT_EQ(w, 2 * (bw / 2));
    EXPECT_EQ(label.GetPointCount(), 5);
    const POINT* p = label.GetPoints();
    // Points 0 to 4 run round the frame and close it: top left, bottom left, bottom right, top
    // right, top left. Points 6 and 7 lie level with the centre, 150 beyond each side. They are
    // filled in although the point count is only 5.
    const POINT expected[8] = {{-bw / 2, -h / 2}, {-bw / 2, h / 2}, {bw / 2, h / 2}, {bw / 2, -h / 2},
                               {-bw / 2, -h / 2}, {0, 0},         {-(bw / 2 + 150), 0}, {bw / 2 + 150, 0}};
    for (int i = 0; i < 8; i++)
    {
        // The entry for point 5 in the table only fills the place; the test asserts nothing about
        // that point.
        if (i == 5) continue;
        EXPECT_EQ(p[i].x, expected[i].x) << i;
        EXPECT_EQ(p[i].y, expected[i].y) << i;
    }
    // m_nX and m_nY hold the top left corner in the box's own frame. The matrix is still the
    // identity here because building only shapes the box; placing it is a separate step.
    EXPECT_EQ(label.m_nX, -bw / 2);
    EXPECT_EQ(label.m_nY, -h / 2);
    EXPECT_TRUE(label.m_matrix.IsIdentity());
    POINT c;
    ASSERT_TRUE(label.GetCtlPoint(&c));
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
}

// 300 x 1.6 = 480 goes up to 500, 330 x 1.6 = 528 down to 500; a taller text sets the height.
TEST(LableBox, ToleranceCellsRoundToHundredsAndNeverBelowTheText)
{
    // An expected value of -1 marks the case where the text, 500 up and 50 down, is already taller
    // than the rounded 500, so the label's own height is the answer.
    struct Case
    {
        int fh;
        int ascent;
        int expected;
    } cases[] = {{300, 150, 500}, {330, 150, 500}, {300, 500, -1}};
    for (const Case& c : cases)
    {
        Fixture f;
        Label label;
        f.Hang(label, c.fh == 300 ? f.ds.font300 : f.ds.font330, 600, c.ascent, 50);
        // The cell height is passed by reference and starts at zero, which asks the call to fill
        // it in.
        int cell = 0;
        const int H = label.SetMePoints_ForGongCa(zPoint(0, 0), cell, 1);
        EXPECT_EQ(label.GetBorder(), c.fh / 4);
        // The quarter is cut before it is doubled: for the font of 330 the border is 82 and the
        // offset 164, not 165. Writing the expectation as half the font height would fail there.
        EXPECT_EQ(label.m_nLineOffset, 2 * (c.fh / 4));
        if (c.expected > 0)
        {
            EXPECT_EQ(H, c.expected) << c.fh;
            EXPECT_EQ(cell, c.expected) << "an empty cell height takes the rounded one";
        }
        else
            EXPECT_EQ(H, label.Height());
        EXPECT_GE(H, label.Height());
    }
}

TEST(LableBox, RoughnessTextSizeIsTheTruncatedRootAndNothingWithoutADimension)
{
    Fixture f;
    Label label;
    f.Hang(label, f.ds.font300);
    EXPECT_EQ(label.SetMePoints_ForCCD(zPoint(0, 0), 0.0f, nullptr), 346);
    EXPECT_EQ(label.GetPointCount(), 5);
    // This label has a line and a sheet but no parent. The roughness placement then answers 0
    // without building any points, and the leader placement hands back the end it was given, here
    // x = 3000.
    Label orphan;
    FillLabel(&orphan, &f.ds.sheet(), f.ds.font300, 800, 300, 100);
    EXPECT_EQ(orphan.SetMePoints_ForCCD(zPoint(0, 0), 0.0f, nullptr), 0);
    EXPECT_EQ(orphan.GetPointCount(), 0);
    const POINT p1 = orphan.SetMePoints_ForYX(zPoint(0, 0), zPoint(3000, 0), 0, nullptr);
    EXPECT_EQ(p1.x, 3000);
}

// A leader along an axis: on the line (vp 0) the line stops before the text; above it the
// line runs under the whole text.
TEST(LableBox, AxisLeaderLabelsSitOnOrBesideTheLine)
{
    for (DWORD vp : {0x00u, 0x10u})
    {
        Fixture f;
        Label label;
        f.Hang(label, f.ds.font300);
        const POINT end = label.SetMePoints_ForYX(zPoint(0, 0), zPoint(10000, 0), vp, nullptr);
        // The width is read back from the placed frame, since the border is not the same for both
        // values of vp.
        const int w = label.GetPoints()[2].x - label.GetPoints()[0].x;
        // L is the frame with an eighth of the font height at either end. Were the frame 950 wide,
        // L would be 1025 and half of it 512.
        const int L = w + 300 / 4;
        // The text's centre lies half of L before the leader's end, but never nearer to the start
        // than half of L plus 75. With L = 1025 that is max(9488, 587) = 9488.
        const int s = std::max(10000 - L / 2, L / 2 + 75);
        const POINT c = Centre(label.GetPoints());
        EXPECT_NEAR(c.x, s, 1) << vp;
        EXPECT_EQ(end.y, 0);
        if (vp == 0)
        {
            EXPECT_EQ(label.GetBorder(), 300 / 8);
            EXPECT_NEAR(c.y, 0, 1);
            // The line ends at the near side of the frame: with the same numbers 9488 - 512 + 37 =
            // 9013, which is also 9488 - 475, the centre less half the frame.
            EXPECT_EQ(end.x, s - L / 2 + 300 / 8);
        }
        else
        {
            EXPECT_LT(c.y, 0) << "above the line";
            // Here the line runs on to the far end of the text, 9488 + 512 = 10000, so the leader
            // keeps its full length.
            EXPECT_EQ(end.x, s + L / 2);
        }
        // Pointing up the text turns with the line and stays upright.
        Label up;
        // The distance s found for the level leader can be used again because both labels have the
        // same text, font and vp. The y axis points down, so the upward leader and all its results
        // are negative.
        f.Hang(up, f.ds.font300);
        const POINT top = up.SetMePoints_ForYX(zPoint(0, 0), zPoint(0, -10000), vp, nullptr);
        EXPECT_EQ(top.x, 0);
        EXPECT_EQ(top.y, vp == 0 ? -(s - L / 2 + 300 / 8) : -(s + L / 2));
        EXPECT_NEAR(Centre(up.GetPoints()).y, -s, 1);
    }
}

// A free leader: the text centred between the arrows, above the line, or on it with the line
// broken around the text.
TEST(LableBox, FreeLeaderLabelsCentreBetweenTheArrowsAndBreakTheLine)
{
    Fixture f;
    Label above;
    f.Hang(above, f.ds.font300);
    POINT p0{0, 0}, p1{20000, 0};
    // The arrow points are passed by reference. The answer 0 means that the line stays whole, and
    // both points come back as they were.
    EXPECT_EQ(above.SetMePoints_ForAny(p0, p1, nullptr), 0);
    const int h = above.Height();
    POINT c = Centre(above.GetPoints());
    EXPECT_NEAR(c.x, 10000, 1);
    EXPECT_NEAR(c.y, -(h / 2 + 30 + 40), 1);
    EXPECT_EQ(p0.x, 0);
    EXPECT_EQ(p1.x, 20000);

    f.ds.style()->m_dwTextFlags = 0x280040;
    Label on;
    f.Hang(on, f.ds.font300);
    POINT q0{0, 0}, q1{20000, 0};
    // The answer 1 means that the line is broken. The two points come back as the left and right
    // sides of the frame, which are the edges of the gap, so a caller that still needs the arrow
    // positions must keep its own copy.
    EXPECT_EQ(on.SetMePoints_ForAny(q0, q1, nullptr), 1);
    c = Centre(on.GetPoints());
    EXPECT_NEAR(c.y, 0, 1);
    EXPECT_EQ(q0.x, on.GetPoints()[0].x);
    EXPECT_EQ(q1.x, on.GetPoints()[2].x);
    EXPECT_EQ(q0.y, 0);
    // Text placed at the first arrow.
    f.ds.style()->m_dwTextFlags = 0x280041;
    Label first;
    f.Hang(first, f.ds.font300);
    POINT r0{0, 0}, r1{20000, 0};
    first.SetMePoints_ForAny(r0, r1, nullptr);
    const int T = first.GetPoints()[2].x - first.GetPoints()[0].x;
    // The near side of the text stands 1200, the arrow length, from the first arrow. A frame 950
    // wide would have its centre at 475 + 1200 = 1675.
    EXPECT_NEAR(Centre(first.GetPoints()).x, T / 2 + 1200, 1);
}

TEST(LableBox, RowsOfRoughnessLabelsAndBalloonsAdvanceByTheirWidths)
{
    Fixture f;
    Label a, b;
    f.Hang(a, f.ds.font300);
    f.Hang(b, f.ds.font300, 1600);
    // The third argument is how far along the row the label starts, and the return value is where
    // the next one starts. The fourth puts the text above the line (1) or below it (0). Passing
    // the result on, as the next call does, is what keeps the labels from overlapping.
    const int next = a.SetMePoints_ForCCD_TB(zPoint(0, 0), zPoint(0, 0), 0, 1, 0.0f, nullptr);
    const int wa = a.GetPoints()[2].x - a.GetPoints()[0].x;
    EXPECT_EQ(next, wa);
    const int after = b.SetMePoints_ForCCD_TB(zPoint(0, 0), zPoint(0, 0), next, 0, 0.0f, nullptr);
    EXPECT_EQ(after, next + b.GetPoints()[2].x - b.GetPoints()[0].x);
    EXPECT_LT(Centre(a.GetPoints()).y, 0) << "above";
    EXPECT_GT(Centre(b.GetPoints()).y, 0) << "below";
    EXPECT_EQ(b.GetPoints()[0].x, a.GetPoints()[2].x) << "side by side";

    Label balloon;
    f.Hang(balloon, f.ds.font300, 100, 100, 50);
    // A text 100 wide and 150 high has a half diagonal of only about 90, so the font sets the
    // radius. 212 is 150 times the root of two, 212.1, cut to a whole number.
    const int r = balloon.InitPts(1.0);
    EXPECT_EQ(r, 212) << "a short text takes the circle of the font";
    balloon.SetTextPos(zPoint(3000, 4000), nullptr);
    EXPECT_EQ(Centre(balloon.GetPoints()).x, 3000);
    EXPECT_EQ(Centre(balloon.GetPoints()).y, 4000);
}

TEST(LableBox, ParenLabelsAtMinusNinetyAreAsAtTwoSeventy)
{
    for (DWORD align : {0x00u, 0x40u})
    {
        Fixture f;
        // Only the two bits under the mask 0xC0 are replaced, so the horizontal setting (0) and
        // the aligned one (0x40) are both tried with the rest of the style unchanged.
        f.ds.style()->m_dwTextFlags = (f.ds.style()->m_dwTextFlags & ~0xC0u) | align;
        Label a, b;
        f.Hang(a, f.ds.font300);
        f.Hang(b, f.ds.font300);
        const float pi = 3.1415927f;
        // Both angles point the same way but are different floats, so the corners are compared to
        // within one unit rather than exactly.
        a.SetMePoints_ForParen(zPoint(1000, 500), zPoint(0, 0), -pi / 2, 1, nullptr);
        b.SetMePoints_ForParen(zPoint(1000, 500), zPoint(0, 0), 3 * pi / 2, 1, nullptr);
        for (int i = 0; i < 5; i++)
        {
            EXPECT_NEAR(a.GetPoints()[i].x, b.GetPoints()[i].x, 1) << align << " " << i;
            EXPECT_NEAR(a.GetPoints()[i].y, b.GetPoints()[i].y, 1) << align << " " << i;
        }
    }
}

TEST(LableBox, TheFramesCrossingsWidenTheIntervalAndNoCrossingKeepsIt)
{
    Fixture f;
    Label label;
    f.Hang(label, f.ds.font300);
    const int w = label.Build();
    int lo = 123, hi = 456;
    // The built frame is centred on the origin, so moving it 5000 up takes it clear of the axis.
    // The width is returned all the same: the return value does not tell a crossing from a miss,
    // only the untouched lo and hi do.
    label.m_matrix.Translate(0, -5000);
    EXPECT_EQ(label.Extent(lo, hi), w);
    EXPECT_EQ(lo, 123);
    EXPECT_EQ(hi, 456);
    // Translations add up, so without the reset the frame would still be 5000 off the axis and the
    // second call would miss as well.
    label.m_matrix.Reset();
    label.m_matrix.Translate(1000, 0);
    EXPECT_EQ(label.Extent(lo, hi), w);
    // A crossing overwrites both ends and does not merge them with the old ones: for a frame 950
    // wide, lo goes from 123 to 525 and hi from 456 to 1475.
    EXPECT_EQ(lo, 1000 - w / 2);
    EXPECT_EQ(hi, 1000 + w / 2);
}

TEST(LableBox, HitTestKindsInsideOnTheLeaderAndBeforePlacement)
{
    Fixture f;
    Row label;
    f.Hang(label, f.ds.font300);
    // The value 2 in the bits from 16 up is the text-out option of the fit decision, which sends
    // the text out of the row even where it would fit.
    f.ds.style()->m_dwTextFlags = 0x220050;
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    EXPECT_EQ(label.HitTest(&test, 0), 0) << "not placed";
    // A narrow row whose text moves away, with a leader.
    POINT row[8] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 0}, {0, 0}, {1000, 0}};
    WORD flags = 0;
    label.SetMePoints_ForCHL(row, flags, nullptr, 0.0f);
    // Five points are the closed frame and three more the leader, so a count of 8 shows that the
    // text was moved away and has a leader.
    ASSERT_EQ(label.GetPointCount(), 8);
    const POINT c = Centre(label.GetPoints());
    for (int mode : {0, 1})
    {
        test.Initialize(c, 0, 100, 0);
        EXPECT_EQ(label.HitTest(&test, mode), 1);
        EXPECT_EQ(test.GetSelType(), mode ? 24 : 27);
        EXPECT_EQ(test.GetSelObj(), &f.sym);
    }
    // Halfway between leader points 5 and 6 the test is on the leader and clear of the text, so
    // the kind reported differs from that of the frame.
    const POINT a = label.GetPoints()[5], b = label.GetPoints()[6];
    test.Initialize(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}, 0, 100, 0);
    EXPECT_EQ(label.HitTest(&test, 0), 1);
    EXPECT_EQ(test.GetSelType(), 7);
    // GetPts adds to the count it is given, so it has to start at zero here.
    int n = 0;
    POINT pts[8];
    BYTE kinds[8];
    label.GetPts(n, pts, kinds);
    ASSERT_EQ(n, 8);
    // These are the GDI+ path point types: 0 starts a figure and 1 draws a line to the point. The
    // frame and the leader are therefore two separate figures.
    const BYTE expected[8] = {0, 1, 1, 1, 1, 0, 1, 1};
    for (int i = 0; i < 8; i++) EXPECT_EQ(kinds[i], expected[i]) << i;
    int counted = 3;
    // With null arrays the call only counts, 3 + 8 = 11. A caller can total several labels this
    // way before it allocates room.
    label.GetPts(counted, nullptr, nullptr);
    EXPECT_EQ(counted, 11);
}

// Room for the text only, the arrows only, neither, or each alone but not both together.
TEST(LableBoxEx, TheFitDecisionByOption)
{
    struct Room
    {
        const char* name;
        double room, need, arrows;
    } rooms[] = {
        {"text only", 1500, 1000, 2400},
        {"arrows only", 2500, 3000, 2400},
        {"neither", 500, 1000, 2400},
        {"each, text wider", 2500, 2200, 2000},
        {"each, arrows wider", 2500, 1000, 2000},
    };
    // Bit 0x100 sends the arrows out and bit 0x200 the text. With best fit and room for either
    // one, the wider stays in: text of 2200 against arrows of 2000 sends the arrows out, text of
    // 1000 sends the text out. No column has room for both together, so no entry is 0.
    const WORD expected[5][5] = {
        // text only, arrows only, neither, each (text wider), each (arrows wider)
        {0x100, 0x200, 0x300, 0x100, 0x200}, // best fit
        {0x100, 0x300, 0x300, 0x100, 0x100}, // arrows out
        {0x300, 0x200, 0x300, 0x200, 0x200}, // text out
        {0x300, 0x300, 0x300, 0x300, 0x300}, // both out
        {0x100, 0x100, 0x100, 0x100, 0x100}, // text kept inside
    };
    for (int fo = 0; fo < 5; fo++)
        for (int r = 0; r < 5; r++)
        {
            // The decision is added to the flags passed in, so each case starts from fresh ones;
            // for the chain ends below they already hold the row's place. Flags of zero stand for
            // a middle row.
            WORD flags = 0;
            esLableBoxEx::FitDecision(flags, (DWORD)fo << 16, rooms[r].room, rooms[r].need, rooms[r].arrows, 0);
            EXPECT_EQ(flags & 0x300, expected[fo][r]) << fo << " " << rooms[r].name;
            EXPECT_EQ((flags & 0x80) != 0, (flags & 0x200) != 0) << "a middle row's outside text stands away";
            EXPECT_EQ(flags & 0x30, 0) << "arrows are kept without bit 19";
            for (WORD end : {ES_ROW_HEAD, ES_ROW_LAST})
            {
                WORD chain = end;
                esLableBoxEx::FitDecision(chain, ((DWORD)fo << 16) | 0x80000, rooms[r].room, rooms[r].need,
                                          rooms[r].arrows, 0);
                EXPECT_EQ(chain & 0x80, 0) << "chain ends keep outside text on the line";
                if (chain & 0x100)
                {
                    // Bits 0x10 and 0x20 concern the arrows at the first and second end. With the
                    // arrows out, a head row sets only 0x20 and a last row only 0x10, so each
                    // keeps the arrow at the chain's outer end.
                    EXPECT_EQ((chain & 0x10) != 0, end != ES_ROW_HEAD);
                    EXPECT_EQ((chain & 0x20) != 0, end != ES_ROW_LAST);
                }
                else
                    EXPECT_EQ(chain & 0x30, 0);
                // Bit 20 in the option word overrides the rule for chain ends: wherever the text
                // goes out, it also stands away from the line.
                WORD over = end;
                esLableBoxEx::FitDecision(over, ((DWORD)fo << 16) | 0x100000, rooms[r].room, rooms[r].need,
                                          rooms[r].arrows, 0);
                EXPECT_EQ((over & 0x80) != 0, (over & 0x200) != 0) << "text over the line always stands away";
            }
        }
    // Angular rows: with room for each, arrows go out when the room exceeds the arrows'.
    WORD angular = 0;
    // In a straight row the same proportions (2500, 1000, 2000) send the text out and keep the
    // arrows; the last argument of 1 turns that round.
    esLableBoxEx::FitDecision(angular, 0, 2.5, 1.0, 2.0, 1);
    EXPECT_EQ(angular & 0x300, 0x100);
}

TEST(LableBoxEx, AManualPositionPutsTheTextThereWithItsLeaderToTheNearerSide)
{
    for (int side : {1, -1})
    {
        Fixture f;
        f.ds.style()->m_dwTextFlags = 0x220050;
        Row label;
        f.Hang(label, f.ds.font300);
        // The row's middle is at x = 500, so the two manual points, 5500 and -4500, lie equally
        // far to its right and left.
        label.m_ptManual = POINT{500 + 5000 * side, 3000};
        POINT row[8] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 0}, {0, 0}, {1000, 0}};
        WORD flags = 0;
        label.SetMePoints_ForCHL(row, flags, nullptr, 0.0f);
        EXPECT_EQ(flags & 0x280, 0x280);
        const POINT* p = label.GetPoints();
        const POINT c = Centre(p);
        EXPECT_NEAR(c.x, label.m_ptManual.x, 1);
        EXPECT_NEAR(c.y, label.m_ptManual.y, 1);
        ASSERT_EQ(label.GetPointCount(), 8);
        EXPECT_EQ(p[5].x, 0);
        EXPECT_EQ(p[5].y, 0);
        // The leader meets the side of the frame that faces the row: the left side, corners 0 and
        // 1, for text on the right, and the right side, corners 2 and 3, for text on the left.
        const POINT end = side > 0 ? POINT{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2}
                                   : POINT{(p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2};
        EXPECT_EQ(p[7].x, end.x) << side;
        EXPECT_EQ(p[7].y, end.y) << side;
        // Point 6 is the bend. The leader slants from the row to it and then runs level into the
        // frame, so the bend must lie between the row and the side it meets.
        EXPECT_EQ(p[6].y, p[7].y);
        EXPECT_EQ(side > 0 ? p[6].x < p[7].x : p[6].x > p[7].x, true) << "the attachment lies beyond the frame";
    }
}

TEST(LableBoxEx, OutsideTextOfTheLastRowGoesBeyondTheSecondEnd)
{
    for (WORD chain : {ES_ROW_LAST, ES_ROW_HEAD})
    {
        Fixture f;
        f.ds.style()->m_dwTextFlags = 0x20050;
        Row label;
        f.Hang(label, f.ds.font300);
        POINT row[8] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 0}, {0, 0}, {1000, 0}};
        // The flags carry the row's place in the chain into the call and the fit decision out of
        // it.
        WORD flags = chain;
        label.SetMePoints_ForCHL(row, flags, nullptr, 0.0f);
        // The text is out (0x200) but not standing away (0x80), so it lies along the extended line
        // beyond the chain's outer end and does not move off with a leader.
        EXPECT_EQ(flags & 0x280, 0x200);
        const POINT c = Centre(label.GetPoints());
        const int halfWidth = (label.GetPoints()[2].x - label.GetPoints()[0].x) / 2;
        if (chain == ES_ROW_LAST)
            EXPECT_GE(c.x - halfWidth, 1000) << "beyond the second end";
        else
            EXPECT_LE(c.x + halfWidth, 0) << "beyond the first end";
    }
}

TEST(LableBoxEx, ARowWithRoomBreaksTheLineAroundTheText)
{
    Fixture f;
    f.ds.style()->m_dwTextFlags = 0x280000;
    Row label;
    f.Hang(label, f.ds.font300);
    POINT row[8] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20000, 0}, {0, 0}, {20000, 0}};
    WORD flags = 0;
    label.SetMePoints_ForCHL(row, flags, nullptr, 0.0f);
    // With 20000 of room both the text and the arrows fit, so none of the decision bits is set.
    EXPECT_EQ(flags, 0);
    const POINT* p = label.GetPoints();
    EXPECT_EQ(Centre(p).x, 0) << "the anchor is the row's point 3";
    // The row's points are rewritten as well: 3 and 5 become the sides of the frame, between which
    // the line is left open.
    EXPECT_EQ(row[3].x, p[0].x);
    EXPECT_EQ(row[5].x, p[2].x);
}

TEST(LableBoxEx, AngularLabelsTakeAnyRadius)
{
    for (int r : {0, 1, 5000})
    {
        Fixture f;
        Row label;
        f.Hang(label, f.ds.font300);
        // The angles are passed by reference and can come back changed. Turning a length into an
        // angle divides by the radius, so radius 0 is the case that could give infinity or NaN.
        float a1 = 0.2f, a2 = 1.4f;
        WORD flags = 0;
        label.SetMePoints_ForCVL(zPoint(0, 0), r, a1, a2, flags, nullptr);
        EXPECT_TRUE(std::isfinite(a1)) << r;
        EXPECT_TRUE(std::isfinite(a2)) << r;
        EXPECT_GE(label.GetPointCount(), 5);
    }
}

TEST(LableBoxEx, CircleCrossingsOfASegment)
{
    // The circle has radius 1000 about the origin, and mask bits 1 and 2 say that p and q were
    // overwritten. At y = 600 the crossings are at x = 800 and -800, since 800² + 600² = 1000².
    // The greater one goes to p, even though p began on the left. A single crossing always lands
    // in p, as with 707 for the oblique line, and crossings beyond the segment's ends do not
    // count.
    struct Case
    {
        const char* name;
        POINT p, q;
        int mask;
        POINT p2, q2;
    } cases[] = {
        {"horizontal", {-2000, 600}, {2000, 600}, 3, {800, 600}, {-800, 600}},
        {"vertical", {600, -2000}, {600, 2000}, 3, {600, 800}, {600, -800}},
        {"tangent", {-2000, 1000}, {2000, 1000}, 1, {0, 1000}, {2000, 1000}},
        {"oblique, one end inside", {0, 0}, {2000, 2000}, 1, {707, 707}, {2000, 2000}},
        {"vertical at 2r", {2000, -100}, {2000, 100}, 0, {2000, -100}, {2000, 100}},
        {"horizontal, too far", {-5, 1500}, {5, 1500}, 0, {-5, 1500}, {5, 1500}},
        {"short chord inside", {-100, 0}, {100, 0}, 0, {-100, 0}, {100, 0}},
    };
    for (const Case& c : cases)
    {
        // The call overwrites its points, so it works on copies and the table keeps the originals.
        POINT p = c.p, q = c.q;
        EXPECT_EQ(esLableBoxEx::JIao_LineCircle(p, q, 1000), c.mask) << c.name;
        EXPECT_EQ(p.x, c.p2.x) << c.name;
        EXPECT_EQ(p.y, c.p2.y) << c.name;
        EXPECT_EQ(q.x, c.q2.x) << c.name;
        EXPECT_EQ(q.y, c.q2.y) << c.name;
    }
}

TEST(LableBoxEx, MirroredAnglesLieInNinetyToTwoSeventy)
{
    // The range is open at 90 and closed at 270, so of the two vertical directions just one counts
    // as mirrored.
    EXPECT_EQ(esLableBoxEx::IsMirr(90.0f), 0);
    EXPECT_EQ(esLableBoxEx::IsMirr(90.5f), 1);
    EXPECT_EQ(esLableBoxEx::IsMirr(180.0f), 1);
    EXPECT_EQ(esLableBoxEx::IsMirr(270.0f), 1);
    EXPECT_EQ(esLableBoxEx::IsMirr(270.5f), 0);
    EXPECT_EQ(esLableBoxEx::IsMirr(0.0f), 0);
}

TEST(LableBoxEx, TheManualPointIsStoredAfterTheFormulaBox)
{
    DimSheet ds;
    esLableBox plain;
    esLableBoxEx row;
    // The cast gives both list entries the same type, without which the loop's list could not be
    // deduced.
    for (esLableBox* b : {&plain, (esLableBox*)&row}) b->InitText(zwstr(u"42"), zwstr(), zwstr(), &ds.sheet());
    row.m_ptManual = POINT{-3, 0x01020304};
    const std::string a = dimtest::StoredText(plain, &ds.sheet());
    const std::string b = dimtest::StoredText(row, &ds.sheet());
    ASSERT_EQ(b.size(), a.size() + 8);
    EXPECT_EQ(b.substr(0, a.size()), a);
    // Two 32-bit numbers follow, x and then y, each with its low byte first: -3 is FD FF FF FF and
    // 0x01020304 is 04 03 02 01. Changing the order or the width would make stored documents
    // unreadable.
    EXPECT_EQ(b.substr(a.size()), std::string("\xFD\xFF\xFF\xFF\x04\x03\x02\x01", 8));
    esLableBoxEx back;
    zMemory block;
    block.Write(b.data(), (unsigned)b.size());
    zArchive ar(&block, 1);
    back.Serialize(ar, &ds.sheet(), 0);
    EXPECT_EQ(back.m_ptManual.x, -3);
    EXPECT_EQ(back.m_ptManual.y, 0x01020304);
    EXPECT_TRUE(back.IsEqual(&row, &ds.sheet()));
}

TEST(LableBoxEx, EqualTextWithDifferentManualPointsIsNotEqual)
{
    DimSheet ds;
    esLableBoxEx a, b;
    a.InitText(zwstr(u"42"), zwstr(), zwstr(), &ds.sheet());
    b.InitText(zwstr(u"42"), zwstr(), zwstr(), &ds.sheet());
    EXPECT_TRUE(a.IsEqual(&b, &ds.sheet()));
    a.m_ptManual = POINT{10, 20};
    b.m_ptManual = POINT{10, 21};
    // Equality is asked both ways round, and the points are read again afterwards to show that
    // comparing does not alter either label.
    EXPECT_FALSE(a.IsEqual(&b, &ds.sheet()));
    EXPECT_FALSE(b.IsEqual(&a, &ds.sheet()));
    EXPECT_EQ(a.m_ptManual.y, 20);
    EXPECT_EQ(b.m_ptManual.y, 21);
    esLableBox plain;
    plain.InitText(zwstr(u"42"), zwstr(), zwstr(), &ds.sheet());
    EXPECT_FALSE(a.IsEqual(&plain, &ds.sheet()));
}

// Two labels of a symbol with their filled frames and border drawn beside its line.
TEST(LableBox, ASymbolDrawsItsLabelsWithFrameAndBorder)
{
    DimSheet ds;
    ds.style()->m_dwTextFlags |= 0x1000;
    ds.style()->m_crTextBack = 0xFFFFE080;
    ds.style()->m_crLine = 0xFF000080;
    Symbol sym(2, {{200, 1500}, {5800, 1500}});
    sym.Attach(&ds.sheet());
    for (int i = 0; i < 2; i++)
    {
        FillLabel(sym.GetLable(i), &ds.sheet(), ds.font300, 1200, 300, 100);
        int cell = 0;
        // This lays each label out about the origin; SetMatrix then moves it to its own place, the
        // second one 3000 further right.
        sym.GetLable(i)->SetMePoints_ForGongCa(zPoint(0, 0), cell, 0);
        sym.GetLable(i)->SetMatrix(400 + 3000 * i, 300, nullptr);
    }
    testsupport::DibSurface dib{300, 120};
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, &ds.sheet());
        // Page units to pixels, as a view's transform does: pens scale with the drawing.
        Gdiplus::Matrix scale(0.05f, 0, 0, 0.05f, 0, 0);
        // Prepending applies the scale to the coordinates before any transform the graphics
        // already has. At 0.05 the 300 x 120 pixels cover 6000 x 2400 units, which is why the
        // checks below divide by 20.
        render.GetGraphics(3)->MultiplyTransform(&scale, Gdiplus::MatrixOrderPrepend);
        sym.Draw(&render, nullptr, nullptr);
        // GDI+ may hold drawing back until its graphics is flushed or released, so this has to
        // happen before the bitmap is saved and its pixels are read.
        render.ReleaseGraphics();
    }
    dib.SavePng(testsupport::OutputDir() + "/dimension-labels.png");
    for (int i = 0; i < 2; i++)
    {
        const POINT* p = sym.GetLable(i)->GetPoints();
        const int left = p[0].x / 20, top = p[0].y / 20, right = p[2].x / 20, bottom = p[2].y / 20;
        // The text covers part of the frame, so the test asks only for some pixels of the fill
        // colour.
        EXPECT_GT(dib.Count(0xFFFFE080, left, top, right, bottom), 0) << "the frame is filled " << i;
        EXPECT_NE(dib.Pixel((left + right) / 2, top), 0xFFFFFFFFu) << "the border is drawn " << i;
    }
    // Pixel (150, 75) is (3000, 1500) in page units, the middle of the line from 200 to 5800, and
    // clear of the labels.
    EXPECT_NE(dib.Pixel(150, 75), 0xFFFFFFFFu) << "the symbol's line";
}
