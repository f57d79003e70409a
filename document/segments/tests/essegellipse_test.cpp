// The ellipse of the drawing tools: its outline, creation by the opposite corner (Control a
// circle), its side and centre handles, and its record through the factory.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include "document/geometry/wqlbclist.h"
#include "document/shapes/esseglist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegellipse.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esvertexlist.h"

using namespace segtest;

// The box (0,0)-(1000,600) in either corner order: quarter points and control points at
// 0.44772 of each half-axis, truncated, one start and twelve Bézier points.
TEST(SegmentEllipse, TheOutlineIsFourBezierQuartersOfTheBox)
{
    const std::vector<POINT> expected = {{0, 300},    {0, 134},    {223, 0},    {500, 0},   {777, 0},
                                         {1000, 134}, {1000, 300}, {1000, 466}, {777, 600}, {500, 600},
                                         {223, 600},  {0, 466},    {0, 300}};
    for (zSize size : {zSize(1000, 600), zSize(-1000, -600)})
    {
        const zPoint corner = size.cx > 0 ? zPoint(0, 0) : zPoint(1000, 600);
        esSegEllipse ellipse(corner, size);
        EXPECT_EQ(ellipse.type(), 0x4285);
        EXPECT_EQ(BuiltPoints(ellipse), expected) << size.cx;
        int n = 0;
        ellipse.GetPoints(n);
        ASSERT_EQ(n, 13);
        EXPECT_EQ(ellipse.GetTypes()[0], 0);
        for (int i = 1; i < 13; ++i) EXPECT_EQ(ellipse.GetTypes()[i], 3) << i;
    }
    EXPECT_TRUE(esSegEllipse().isKindOf(u"esSegGemotry"));
    EXPECT_EQ(std::u16string(esSegEllipse().className()), u"esSegGemotry");
}

// Creation from (100, 100): the opposite corner follows the pointer; with Control the box is the
// square on the pointer's side of the first corner, whose corner stays put.
TEST(SegmentEllipse, CreationFollowsTheCornerAndControlMakesACircle)
{
    esSegEllipse ellipse(zPoint(100, 100));
    esSnapManager snap;
    struct Row
    {
        POINT pointer;
        UINT keys;
        POINT corner;
        int answer;
    } rows[] = {
        {{400, 200}, 0, {400, 200}, ES_CREATE_TAKEN},
        {{400, 200}, 0, {400, 200}, ES_CREATE_FOLLOW},
        {{400, 200}, 8, {400, 400}, ES_CREATE_TAKEN},
        {{0, 160}, 8, {0, 200}, ES_CREATE_TAKEN},
        {{150, -300}, 8, {500, -300}, ES_CREATE_TAKEN},
    };
    for (const Row& row : rows)
    {
        snap.PlatformBeginSnap(row.pointer, 0, 0);
        EXPECT_EQ(ellipse.SetPointPos(&snap, 1, row.keys, nullptr), row.answer) << row.pointer.x;
        EXPECT_EQ(VerticesOf(ellipse), (std::vector<POINT>{{100, 100}, row.corner})) << row.pointer.x;
        EXPECT_EQ(snap.GetSnapPoint(0), row.corner);
    }
    EXPECT_EQ(ellipse.SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
}

// Handles 0 to 3 are the side middles and 4 the centre; each side moves alone, with Control the
// opposite side moves the other way, and the centre moves the whole box.
TEST(SegmentEllipse, HandlesMoveASideOrTheWholeBox)
{
    esSegEllipse shown(zPoint(0, 0), zSize(1000, 600));
    esVertexList list(0x10);
    EXPECT_EQ(shown.GetCtlPts(&list, -1), 1);
    const std::vector<POINT> handles = {{0, 300}, {500, 0}, {500, 600}, {1000, 300}, {500, 300}};
    for (int i = 0; i < 5; ++i)
    {
        POINT p{};
        ASSERT_EQ(list.GetObjPoint(&p, &shown, i), 1) << i;
        EXPECT_EQ(p, handles[(size_t)i]) << i;
    }
    struct Row
    {
        int handle;
        POINT to;
        UINT flags;
        std::vector<POINT> result;
    } rows[] = {
        {0, {100, 999}, 0, {{100, 0}, {1000, 600}}},
        {0, {100, 999}, 8, {{100, 0}, {900, 600}}},
        {1, {999, -50}, 0, {{0, -50}, {1000, 600}}},
        {2, {999, 700}, 8, {{0, -100}, {1000, 700}}},
        {3, {1200, 0}, 0, {{0, 0}, {1200, 600}}},
        {4, {600, 400}, 0, {{100, 100}, {1100, 700}}},
        {7, {600, 400}, 0, {{0, 0}, {1000, 600}}},
    };
    for (const Row& row : rows)
    {
        esSegEllipse ellipse(zPoint(0, 0), zSize(1000, 600));
        ellipse.MovePoint(zPoint(row.to.x, row.to.y), row.handle, row.flags, nullptr);
        EXPECT_EQ(VerticesOf(ellipse), row.result) << row.handle << " " << row.flags;
    }
}

// The record is the point segment's alone; the factory reads it back equal. Other than two
// vertices is damaged and raises the memory exception.
TEST(SegmentEllipse, TheRecordRoundTripsAndAWrongVertexCountIsDamage)
{
    esSegEllipse ellipse(zPoint(-40, 30), zSize(700, 300));
    std::vector<BYTE> body = Stored(ellipse, 1);
    body.erase(body.begin(), body.begin() + 2);
    std::unique_ptr<esSeg> back(esSeg::Create(0x4285));
    ASSERT_TRUE(back->isOf(esSegEllipse::ID()));
    Load(*back, body, 1);
    EXPECT_TRUE(back->IsEqual(&ellipse, nullptr));
    EXPECT_EQ(BuiltPoints(*back), BuiltPoints(ellipse));
    EXPECT_EQ(Stored(*back, 1), Stored(ellipse, 1));

    PlainSeg three(0x4285, {{0, 0}, {10, 10}, {20, 0}});
    PlainSeg one(0x4285, {{0, 0}});
    for (PlainSeg* bad : {&three, &one})
    {
        std::vector<BYTE> bytes = Stored(*bad, 1);
        bytes.erase(bytes.begin(), bytes.begin() + 2);
        esSegEllipse damaged;
        EXPECT_THROW(Load(damaged, bytes, 1), int);
    }
}

// Foci are known for a true ellipse only; a box of zero width builds its outline but has no
// foci and no intersection piece.
TEST(SegmentEllipse, FociOfATrueEllipseOnly)
{
    struct Row
    {
        zSize size;
        int foci;
        int piece;
    } rows[] = {{zSize(1000, 600), 1, 1}, {zSize(600, 600), 0, 1}, {zSize(0, 600), 0, 0}};
    for (const Row& row : rows)
    {
        esSegEllipse ellipse(zPoint(0, 0), row.size);
        EXPECT_EQ(BuiltPoints(ellipse).size(), 13u);
        EXPECT_EQ(ellipse.m_bFoci, row.foci) << row.size.cx;
        wqLbcList list;
        ellipse.GetLbcLines(&list, nullptr, 0);
        EXPECT_EQ(list.GetFirst() != nullptr, row.piece == 1) << row.size.cx;
    }
    // The foci of a 1000 × 600 box lie 400 from the centre on the long axis.
    esSegEllipse ellipse(zPoint(0, 0), zSize(1000, 600));
    BuiltPoints(ellipse);
    EXPECT_EQ(ellipse.m_ptFoci[0].y, 300);
    EXPECT_EQ(std::abs(ellipse.m_ptFoci[0].x - 500), 400);
    EXPECT_EQ(ellipse.m_ptFoci[0].x + ellipse.m_ptFoci[1].x, 1000);
}

// Cut at the left and right quarter points: the upper half, then the lower half in a list of
// its own, each a centre arc of the larger half-axis squeezed onto the ellipse.
TEST(SegmentEllipse, BreakingAtTwoQuarterPointsGivesTwoHalves)
{
    esSegEllipse ellipse(zPoint(0, 0), zSize(1000, 600));
    ChainedLists list;
    int at[] = {0, 3};
    ellipse.GetBreakLines(&list, 0, at, 2);
    ASSERT_NE(list.GetFirst(), nullptr);
    ASSERT_NE(list.GetNextList(), nullptr);
    EXPECT_EQ(list.GetNextList()->GetNextList(), nullptr);
    for (esSegList* l : {static_cast<esSegList*>(&list), list.GetNextList()})
    {
        ASSERT_EQ(l->GetCount(), 1);
        EXPECT_EQ(l->GetFirst()->type(), 0x4307);
    }
    const std::vector<POINT> upper = BuiltPoints(*list.GetFirst());
    ASSERT_EQ(upper.size(), 7u);
    EXPECT_EQ(upper.front(), (POINT{0, 300}));
    EXPECT_EQ(upper[3], (POINT{500, 0}));
    EXPECT_EQ(upper.back(), (POINT{1000, 300}));
    const std::vector<POINT> lower = BuiltPoints(*list.GetNextList()->GetFirst());
    EXPECT_EQ(lower[3], (POINT{500, 600}));
    EXPECT_EQ(lower.back(), (POINT{0, 300}));
}
