// The rounded rectangle: the radii a new box gets, the outline with and without corners, the
// side and corner handles, cutting at handles, the stored form, and the radii's undo record.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegroundrect.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexlist.h"

using namespace segtest;

namespace
{
// The index is the corner number: in the outline test corner 0 is the top left one and corner 1
// the top right. Gathering the four values lets a test compare them all in one expectation.
std::vector<DWORD> Radii(const esSegRoundRect& r)
{
    return {r.GetRadius(0), r.GetRadius(1), r.GetRadius(2), r.GetRadius(3)};
}

// Ends of each piece, list by list.
std::vector<std::vector<std::pair<POINT, POINT>>> Ends(esSegList& first)
{
    // One inner vector per chained list, so a test sees both how many lists there are and what
    // each holds. A list without pieces still adds an empty entry.
    std::vector<std::vector<std::pair<POINT, POINT>>> out;
    for (esSegList* l = &first; l; l = l->GetNextList())
    {
        out.emplace_back();
        for (esSeg* s = l->GetFirst(); s; s = s->GetNext())
        {
            const std::vector<POINT> v = VerticesOf(*s);
            // Only the first and last vertex count, so a straight piece and an arc compare alike.
            out.back().emplace_back(v.front(), v.back());
            // The pieces of a list may form a ring whose last piece leads back to the first.
            // Without this stop the walk would not end on such a ring.
            if (s->GetNext() == l->GetFirst()) break;
        }
    }
    return out;
}
} // namespace

TEST(SegmentRoundRect, ANewBoxGetsAQuarterOfTheShorterSide)
{
    // The drag from (100,100) to (900,500) spans 800 by 400, so each radius becomes 400 / 4 = 100.
    esSegRoundRect rect(zPoint(100, 100));
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{900, 500}, 0, 0);
    EXPECT_EQ(rect.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(Radii(rect), (std::vector<DWORD>{100, 100, 100, 100}));
    // The same snap point again changes nothing, and the answer is "follow" instead of "taken".
    EXPECT_EQ(rect.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_FOLLOW);
    EXPECT_EQ(rect.SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
    // Control: the square from the first corner toward the pointer.
    snap.PlatformBeginSnap(POINT{500, 300}, 0, 0);
    EXPECT_EQ(rect.SetPointPos(&snap, 1, 8, nullptr), ES_CREATE_TAKEN);
    // The pointer is 400 across and 200 down from (100,100). The longer distance gives the side,
    // so the corner lands at (500,500), not at (500,300).
    EXPECT_EQ(VerticesOf(rect)[1], (POINT{500, 500}));
}

TEST(SegmentRoundRect, TheOutlineIsEdgesAndQuarterCircleCorners)
{
    esSegRoundRect square(zPoint(0, 0), zSize(800, 400), 0);
    // With radius 0 the corners add no curve points, leaving the four corners and the closing
    // point.
    EXPECT_EQ(BuiltPoints(square), (std::vector<POINT>{{0, 0}, {800, 0}, {800, 400}, {0, 400}, {0, 0}}));
    esSegRoundRect round(zPoint(0, 0), zSize(800, 400), 100);
    const std::vector<POINT> pts = BuiltPoints(round);
    // Four corners of four points each, plus the closing point. The test stops here on another
    // count because the ranges below index into the vector.
    ASSERT_EQ(pts.size(), 17u);
    // Corner 0: the tangent points and the control points 0.44772 of the way to the corner.
    EXPECT_EQ(std::vector<POINT>(pts.begin(), pts.begin() + 4),
              (std::vector<POINT>{{0, 100}, {0, 44}, {44, 0}, {100, 0}}));
    // Corner 1 is its mirror: 800 − 44 = 756, the product truncated before it is added.
    EXPECT_EQ(std::vector<POINT>(pts.begin() + 4, pts.begin() + 8),
              (std::vector<POINT>{{700, 0}, {756, 0}, {800, 44}, {800, 100}}));
    EXPECT_EQ(pts[16], pts[0]);
    int n = 0;
    round.GetPoints(n);
    // The path types are 0 for the start, 1 for a line and 3 for a Bezier point. Point 4 ends the
    // top edge at (700,0), and point 5 is the first control point of corner 1.
    EXPECT_EQ(round.GetTypes()[0], 0);
    EXPECT_EQ(round.GetTypes()[4], 1);
    EXPECT_EQ(round.GetTypes()[5], 3);
    // A radius beyond half the shorter side is drawn clamped and kept.
    esSegRoundRect big(zPoint(0, 0), zSize(800, 400), 900);
    // Half of 400 is 200, so corner 0 starts at the middle of the left side.
    EXPECT_EQ(BuiltPoints(big)[0], (POINT{0, 200}));
    EXPECT_EQ(big.GetRadius(0), 900u);
}

TEST(SegmentRoundRect, SideAndCornerHandles)
{
    struct Row
    {
        // Handles 0 to 3 are the left, top, right and bottom middles. From 4 on each corner has
        // two radius handles, ending with 11; 12 names none and must change nothing.
        int handle;
        POINT to;
        // With 8 (Control) a radius handle changes its own corner only, and a side handle moves
        // the opposite side by the mirrored amount: left to 100 brings right to 700.
        UINT flags;
        std::vector<POINT> box;
        // A radius is the handle's distance from its corner along its edge, limited to 0 and half
        // the shorter side. Handle 9 at x 500 is 300 from the corner at 800 and gives 200; handle
        // 4 at y -60 gives 0.
        std::vector<DWORD> radii;
    } rows[] = {
        {5, {150, 0}, 0, {{0, 0}, {800, 400}}, {150, 150, 150, 150}},
        {5, {150, 0}, 8, {{0, 0}, {800, 400}}, {150, 100, 100, 100}},
        {4, {-50, -60}, 0, {{0, 0}, {800, 400}}, {0, 0, 0, 0}},
        {9, {500, 300}, 0, {{0, 0}, {800, 400}}, {200, 200, 200, 200}},
        {0, {100, 7}, 0, {{100, 0}, {800, 400}}, {100, 100, 100, 100}},
        {0, {100, 7}, 8, {{100, 0}, {700, 400}}, {100, 100, 100, 100}},
        {3, {0, 500}, 8, {{0, -100}, {800, 500}}, {100, 100, 100, 100}},
        {12, {5, 5}, 0, {{0, 0}, {800, 400}}, {100, 100, 100, 100}},
    };
    for (const Row& row : rows)
    {
        // A new rectangle for each row keeps one move from affecting the next.
        esSegRoundRect rect(zPoint(0, 0), zSize(800, 400), 100);
        rect.MovePoint(zPoint(row.to.x, row.to.y), row.handle, row.flags, nullptr);
        EXPECT_EQ(VerticesOf(rect), row.box) << row.handle << " " << row.flags;
        EXPECT_EQ(Radii(rect), row.radii) << row.handle << " " << row.flags;
    }
    esSegRoundRect rect(zPoint(0, 0), zSize(800, 400), 100);
    esVertexList list(0x10);
    ASSERT_EQ(rect.GetCtlPts(&list, -1), 1);
    // Corner handles sit at the tangent points, 100 from each corner, and run clockwise from the
    // left side.
    const std::vector<POINT> expected = {{0, 200},   {400, 0},   {800, 200}, {400, 400}, {0, 100},   {100, 0},
                                         {700, 0},   {800, 100}, {800, 300}, {700, 400}, {100, 400}, {0, 300}};
    for (int i = 0; i < 12; i++)
    {
        POINT p{};
        ASSERT_EQ(list.GetObjPoint(&p, &rect, i), 1);
        EXPECT_EQ(p, expected[(size_t)i]) << i;
    }
}

// Cut at the side middles 0 and 2: the top half and the bottom half.
TEST(SegmentRoundRect, CuttingAtTwoSideMiddlesGivesTwoHalves)
{
    esSegRoundRect rect(zPoint(0, 0), zSize(800, 400), 100);
    ChainedLists list;
    int at[] = {0, 2};
    // Two cuts open the closed outline into two lists, each running clockwise from one cut to the
    // next. The cut sides are split at y 200.
    rect.GetBreakLines(&list, 0, at, 2);
    const auto ends = Ends(list);
    using E = std::pair<POINT, POINT>;
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], (std::vector<E>{{{0, 200}, {0, 100}},
                                       {{0, 100}, {100, 0}},
                                       {{100, 0}, {700, 0}},
                                       {{700, 0}, {800, 100}},
                                       {{800, 100}, {800, 200}}}));
    EXPECT_EQ(ends[1], (std::vector<E>{{{800, 200}, {800, 300}},
                                       {{800, 300}, {700, 400}},
                                       {{700, 400}, {100, 400}},
                                       {{100, 400}, {0, 300}},
                                       {{0, 300}, {0, 200}}}));
    // The rounded corner comes out as an arc segment, which the end points alone would not show.
    EXPECT_TRUE(list.GetFirst()->GetNext()->isKindOf(esSegArc::ID()));
}

TEST(SegmentRoundRect, TheStoredFormEndsWithTheSixteenRadiusBytes)
{
    esSegRoundRect rect(zPoint(-5, 6), zSize(300, 200), 0);
    // Radius 2 stays unset and must appear as four zero bytes. The other values show the low byte
    // first, and the last one, far beyond the box, is stored unclamped.
    rect.SetRadius(0, 1);
    rect.SetRadius(1, 0x0201);
    rect.SetRadius(3, 0xA0B0C0D0);
    const std::vector<BYTE> bytes = Stored(rect, 1);
    const std::vector<BYTE> tail = {1, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 16, bytes.end()), tail);
    std::unique_ptr<esSeg> back(esSeg::Create(0x4283));
    ASSERT_TRUE(back->isOf(esSegRoundRect::ID()));
    // The first two stored bytes are left out, as the object already exists through the factory by
    // its type code.
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(&rect, nullptr));
    EXPECT_EQ(Stored(*back, 1), bytes);
    // Same box, different radii: the inequality can come only from the radii.
    esSegRoundRect other(zPoint(-5, 6), zSize(300, 200), 0);
    EXPECT_EQ(other.IsEqual(&rect, nullptr), 0);
    other.CopyFrom(&rect, nullptr);
    EXPECT_EQ(Stored(other, 1), bytes);
}

// The radii's undo record: only exactly 16 bytes are applied, and applying swaps them with the
// present radii (the redo data); 8 or 17 bytes leave the radii as they are.
TEST(SegmentRoundRect, TheRadiusRecordIsAppliedOnlyWhole)
{
    for (int size : {8, 17, 0})
    {
        esSegRoundRect rect(zPoint(0, 0), zSize(800, 400), 100);
        // The bytes are zero, so a record applied by mistake would turn the radii of 100 into 0.
        BYTE block[17] = {};
        WORD code = ES_UNDO_ROUNDRECT_RADII;
        int n = size;
        EXPECT_EQ(rect.Undata(code, block, n), nullptr) << size;
        EXPECT_EQ(Radii(rect), (std::vector<DWORD>{100, 100, 100, 100})) << size;
    }
    esSegRoundRect rect(zPoint(0, 0), zSize(800, 400), 100);
    zMemory before;
    {
        // Mode 0 writes the state before the move; the same method reads it back below with mode
        // 1.
        zArchive ar(&before, 0);
        rect.unMPSave(ar);
        ar.Close();
    }
    rect.MovePoint(zPoint(150, 0), 5, 0, nullptr);
    // Handle 5 belongs to corner 0, so checking corner 2 proves that the plain drag changed the
    // others too.
    ASSERT_EQ(rect.GetRadius(2), 150u);
    // The bracket without a history puts the radii back.
    zMemory copy;
    copy.CopyFrom(before.GetData(), (unsigned)before.GetLength());
    zArchive in(&copy, 1);
    rect.unMPSave(in);
    EXPECT_EQ(Radii(rect), (std::vector<DWORD>{100, 100, 100, 100}));
    // Undo and redo through the record.
    DWORD* block = static_cast<DWORD*>(std::malloc(16));
    for (int k = 0; k < 4; k++) block[k] = 150;
    WORD code = ES_UNDO_ROUNDRECT_RADII;
    int n = 16;
    void* redo = rect.Undata(code, block, n);
    // The swap happens inside the block that was passed in, so the same memory serves undo and
    // redo and is freed once at the end.
    ASSERT_EQ(redo, block);
    EXPECT_EQ(Radii(rect), (std::vector<DWORD>{150, 150, 150, 150}));
    EXPECT_EQ(block[0], 100u);
    rect.Undata(code, redo, n);
    EXPECT_EQ(Radii(rect), (std::vector<DWORD>{100, 100, 100, 100}));
    std::free(block);
}
