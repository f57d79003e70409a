// The regular polygon: its outline from centre, radius, rotation and count, the creation drag,
// vertex and centre drags, cutting into polylines, the stored form and the move bracket.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "document/core/esprop.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegpolygon.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esseglist.h"

using namespace segtest;

namespace
{
const double kTwoPi = 6.28318530717958;

double Distance(POINT a, POINT b)
{
    return std::hypot((double)a.x - b.x, (double)a.y - b.y);
}
} // namespace

// Five sides keep six outline points, the last on the first; a new polygon's radius 0 builds
// as 100 with vertex 0 straight above the centre, and the field keeps the 100.
TEST(SegmentPolygon, FiveSidesBuildSixPointsFromRadiusOneHundredUpward)
{
    esSegPolygon polygon(zPoint(1000, 2000), 5);
    EXPECT_EQ(polygon.type(), 0x4286);
    EXPECT_EQ(polygon.m_nPoints, 6);
    EXPECT_EQ(polygon.m_nRadius, 0);
    EXPECT_EQ(polygon.GetAcmePoint(0), (POINT{1000, 1900}));
    EXPECT_EQ(polygon.m_nRadius, 100);
    const std::vector<POINT> built = BuiltPoints(polygon);
    ASSERT_EQ(built.size(), 6u);
    EXPECT_EQ(built[5], built[0]);
    for (int i = 0; i < 5; i++) EXPECT_NEAR(Distance(built[(size_t)i], POINT{1000, 2000}), 100, 1) << i;
    // Vertex 1 lies a fifth of a turn clockwise on the page: right of the top and above the centre.
    EXPECT_GT(built[1].x, 1000);
    EXPECT_LT(built[1].y, 2000);
    EXPECT_EQ(polygon.GetAcmePoint(5), (POINT{1000, 2000})) << "past the vertices: the centre";
    POINT origin{};
    EXPECT_EQ(polygon.GetDefaultPtOrg(&origin), 1);
    EXPECT_EQ(origin, (POINT{1000, 2000}));
}

// Step 1 of the creation drag sizes and turns the figure to the pointer (Control keeps the
// angle); the same point again changes nothing, and any later step finishes it.
TEST(SegmentPolygon, TheCreationDragSizesAndTurnsFromTheCentre)
{
    esSegPolygon polygon(zPoint(0, 0), 8);
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{600, 0}, 0, 0);
    EXPECT_EQ(polygon.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(polygon.m_nRadius, 600);
    EXPECT_NEAR(polygon.m_fAngle, kTwoPi / 4, 1e-5) << "a quarter turn clockwise from up";
    EXPECT_EQ(polygon.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_FOLLOW);
    EXPECT_EQ(polygon.GetAcmePoint(0), (POINT{600, 0})) << "vertex 0 under the pointer";
    snap.PlatformBeginSnap(POINT{0, -300}, 0, 0);
    EXPECT_EQ(polygon.SetPointPos(&snap, 1, 0x0008, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(polygon.m_nRadius, 300);
    EXPECT_NEAR(polygon.m_fAngle, kTwoPi / 4, 1e-5) << "Control keeps the angle";
    EXPECT_EQ(polygon.SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
    EXPECT_EQ(BuiltPoints(polygon).size(), 9u) << "an octagon";
}

// Vertex 2 of a hexagon dragged to a point at angle θ: the rotation becomes θ − 2·2π/6 so the
// vertex lands under the pointer; with Control only the radius follows; the centre handle
// moves the figure and keeps its size and turn.
TEST(SegmentPolygon, DraggingAVertexTurnsAndSizesAndTheCentreMoves)
{
    esSegPolygon polygon(zPoint(0, 0), 6);
    polygon.m_nRadius = 1000;
    const POINT to{0, 800};
    polygon.MovePoint(zPoint(to.x, to.y), 2, 0, nullptr);
    EXPECT_EQ(polygon.m_nRadius, 800);
    EXPECT_NEAR(polygon.m_fAngle, kTwoPi / 2 - 2 * kTwoPi / 6, 1e-5);
    EXPECT_LE(Distance(polygon.GetAcmePoint(2), to), 1.5);
    const float angle = polygon.m_fAngle;
    polygon.MovePoint(zPoint(500, 0), 1, 0x0008, nullptr);
    EXPECT_EQ(polygon.m_nRadius, 500);
    EXPECT_EQ(polygon.m_fAngle, angle) << "Control: only the size";
    polygon.MovePoint(zPoint(3000, 4000), 6, 0, nullptr);
    EXPECT_EQ(polygon.m_ptCenter, (POINT{3000, 4000}));
    EXPECT_EQ(polygon.m_nRadius, 500);
    EXPECT_EQ(polygon.m_fAngle, angle);
}

// A hexagon cut at vertices 1 and 4 gives two polylines in two chained lists: points 1 to 4,
// and points 4 to 6 then 1, across vertex 0. Indexes past the last vertex are ignored.
TEST(SegmentPolygon, CuttingAHexagonAtTwoVerticesGivesTwoChainedPolylines)
{
    esSegPolygon polygon(zPoint(0, 0), 6);
    polygon.m_nRadius = 1000;
    const std::vector<POINT> built = BuiltPoints(polygon);
    ChainedLists list;
    int at[] = {1, 9, 4};
    polygon.GetBreakLines(&list, 0, at, 3);
    ASSERT_NE(list.GetFirst(), nullptr);
    EXPECT_EQ(VerticesOf(*list.GetFirst()), (std::vector<POINT>{built[1], built[2], built[3], built[4]}));
    esSegList* second = list.GetNextList();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetFirst(), nullptr);
    EXPECT_EQ(VerticesOf(*second->GetFirst()), (std::vector<POINT>{built[4], built[5], built[6], built[1]}));
    EXPECT_EQ(second->GetNextList(), nullptr);
}

// The stored form: type, count as one byte, centre, angle, radius, then the object core, no
// vertex array; read back, copied and compared equal, a changed count is not equal.
TEST(SegmentPolygon, TheStoredFormHoldsTheCountAsOneByteAndReadsBack)
{
    esSegPolygon polygon(zPoint(-70, 1234), 5);
    polygon.m_fAngle = 0.25f;
    polygon.m_nRadius = 4321;
    const std::vector<BYTE> bytes = Stored(polygon, 1);
    ASSERT_GE(bytes.size(), 19u);
    EXPECT_EQ(bytes[0], 0x86);
    EXPECT_EQ(bytes[1], 0x42);
    EXPECT_EQ(bytes[2], 6) << "vertices + 1 in one byte";
    int32_t x = 0, y = 0, radius = 0;
    float angle = 0;
    std::memcpy(&x, &bytes[3], 4);
    std::memcpy(&y, &bytes[7], 4);
    std::memcpy(&angle, &bytes[11], 4);
    std::memcpy(&radius, &bytes[15], 4);
    EXPECT_EQ(x, -70);
    EXPECT_EQ(y, 1234);
    EXPECT_EQ(angle, 0.25f);
    EXPECT_EQ(radius, 4321);
    std::unique_ptr<esSeg> back(esSeg::Create(0x4286));
    ASSERT_TRUE(back && back->isOf(esSegPolygon::ID()));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(&polygon, nullptr));
    EXPECT_EQ(Stored(*back, 1), bytes);
    std::unique_ptr<esSeg> copy(esSeg::Create(0x4286));
    copy->CopyFrom(&polygon, nullptr);
    EXPECT_EQ(Stored(*copy, 1), bytes);
    esSegPolygon more(zPoint(-70, 1234), 6);
    more.m_fAngle = 0.25f;
    more.m_nRadius = 4321;
    EXPECT_EQ(more.IsEqual(&polygon, nullptr), 0);
    // A record cut short is refused and leaves the polygon as it was.
    esSegPolygon kept(zPoint(5, 5), 3);
    EXPECT_ANY_THROW(Load(kept, std::vector<BYTE>(bytes.begin() + 2, bytes.begin() + 12), 1));
    EXPECT_EQ(kept.m_nPoints, 4);
    EXPECT_EQ(kept.m_ptCenter, (POINT{5, 5}));
}

// The property page's side count: a changed count rebuilds the outline with that many sides.
TEST(SegmentPolygon, ThePropertySideCountRebuildsTheOutline)
{
    esSegPolygon polygon(zPoint(0, 0), 5);
    esPropManager bag(nullptr);
    polygon.LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(ES_PROP_POLYGON);
    ASSERT_NE(group, nullptr);
    esPropItem* sides = group->Find(ES_PROP_POLYGON_SIDES);
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->GetIntValue(), 5);
    group->UpdateItem(ES_PROP_POLYGON_SIDES, 7, 1);
    polygon.SaveProp(&bag, 0);
    EXPECT_EQ(polygon.m_nPoints, 8);
    EXPECT_EQ(BuiltPoints(polygon).size(), 8u);
}

// A selected polygon or star reports its group, so the properties dialog finds its own page.
TEST(SegmentPolygon, ThePolygonAndTheStarOfferTheirOwnPage)
{
    esSegPolygon polygon(zPoint(0, 0), 5);
    esSegStar star(zPoint(0, 0), 6);
    const struct
    {
        esSeg* shape;
        WORD group;
    } cases[] = {{&polygon, ES_PROP_POLYGON}, {&star, ES_PROP_STAR}};
    for (const auto& c : cases)
    {
        esPropManager bag(nullptr);
        bag.CountObject();
        c.shape->LoadProp(&bag, 0);
        ASSERT_NE(bag.FindGroup(c.group), nullptr) << std::hex << c.group;
        EXPECT_EQ(bag.FindPrivateProp(), bag.FindGroup(c.group)) << std::hex << c.group;
    }
}

// The move bracket without a history takes the snapshot back.
TEST(SegmentPolygon, TheMoveBracketRestoresTheSnapshot)
{
    esSegPolygon polygon(zPoint(10, 20), 4);
    polygon.m_nRadius = 300;
    polygon.m_fAngle = 0.5f;
    Drag(polygon, [&] {
        polygon.MovePoint(zPoint(900, 20), 0, 0, nullptr);
        polygon.MovePoint(zPoint(9, 9), 4, 0, nullptr);
    });
    EXPECT_EQ(polygon.m_nRadius, 300);
    EXPECT_EQ(polygon.m_fAngle, 0.5f);
    EXPECT_EQ(polygon.m_ptCenter, (POINT{10, 20}));
}

// A star of five tips from its property page has eleven outline points; step 1 of the drag puts
// a tip under the pointer, the inner corners at half the radius and half a tip step ahead.
TEST(SegmentStar, FiveTipsAndTheCreationDragPlaceTheInnerCorners)
{
    esSegStar star(zPoint(0, 0), 6);
    EXPECT_EQ(star.type(), 0x4087);
    EXPECT_EQ(star.m_nPoints, 7);
    esPropManager bag(nullptr);
    star.LoadProp(&bag, 0);
    ASSERT_NE(bag.FindGroup(ES_PROP_STAR), nullptr);
    EXPECT_EQ(bag.FindGroup(ES_PROP_STAR)->Find(ES_PROP_STAR_TIPS)->GetIntValue(), 3);
    bag.FindGroup(ES_PROP_STAR)->UpdateItem(ES_PROP_STAR_TIPS, 5, 1);
    star.SaveProp(&bag, 0);
    EXPECT_EQ(star.m_nPoints, 11);
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{0, -1001}, 0, 0);
    EXPECT_EQ(star.SetPointPos(&snap, 1, 0x0008, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(star.m_nRadius, 1001);
    EXPECT_EQ(star.m_nInnerRadius, 500) << "the integer half";
    EXPECT_NEAR(star.m_fAngle, 0, 1e-6) << "straight up; Control does nothing here";
    EXPECT_NEAR(star.m_fInnerAngle, kTwoPi / 10, 1e-5);
    const std::vector<POINT> built = BuiltPoints(star);
    ASSERT_EQ(built.size(), 11u);
    EXPECT_EQ(built[0], (POINT{0, -1001}));
    EXPECT_EQ(built[10], built[0]);
    for (int i = 0; i < 10; i++) EXPECT_NEAR(Distance(built[(size_t)i], POINT{0, 0}), i % 2 ? 500 : 1001, 1) << i;
    EXPECT_EQ(star.SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
    // An inner corner dragged: the inner circle follows, the tips stay.
    star.MovePoint(zPoint(300, 0), 1, 0, nullptr);
    EXPECT_EQ(star.m_nInnerRadius, 300);
    EXPECT_EQ(star.m_nRadius, 1001);
    EXPECT_LE(Distance(star.GetAcmePoint(1), POINT{300, 0}), 1.5);
}

// The star's stored form is the polygon's with its two inner fields after the object core.
TEST(SegmentStar, TheInnerFieldsFollowTheCoreAndReadBack)
{
    esSegStar star(zPoint(40, 50), 8);
    star.m_nRadius = 900;
    star.m_nInnerRadius = 333;
    star.m_fInnerAngle = 0.75f;
    const std::vector<BYTE> bytes = Stored(star, 1);
    ASSERT_GE(bytes.size(), 8u);
    float angle = 0;
    int32_t radius = 0;
    std::memcpy(&angle, &bytes[bytes.size() - 8], 4);
    std::memcpy(&radius, &bytes[bytes.size() - 4], 4);
    EXPECT_EQ(angle, 0.75f);
    EXPECT_EQ(radius, 333);
    std::unique_ptr<esSeg> back(esSeg::Create(0x4087));
    ASSERT_TRUE(back && back->isOf(esSegStar::ID()));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(&star, nullptr));
    EXPECT_EQ(Stored(*back, 1), bytes);
    esSegStar cut(zPoint(1, 1), 6);
    EXPECT_ANY_THROW(Load(cut, std::vector<BYTE>(bytes.begin() + 2, bytes.end() - 3), 1));
    EXPECT_EQ(cut.m_nPoints, 7) << "a record cut short leaves the star as it was";
    EXPECT_EQ(cut.m_ptCenter, (POINT{1, 1}));
}
