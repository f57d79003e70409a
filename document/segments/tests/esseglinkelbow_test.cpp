// The elbow and curved connectors: the two routers as tables of cases, the nearest side and
// its ties, quarter turns, the stored route and its exact bytes, damaged counts, handles and
// drags, undo of a route, the curved path, and both drawn on an off-screen surface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/segments/esseglinkelbow.h"
#include "document/segments/essegrect.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexlist.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
using Route = std::vector<POINT>;

Route Take(POINT* pts, int n)
{
    std::unique_ptr<POINT[]> owned(pts);
    return Route(pts, pts + n);
}

// A connector with free ends at a and b.
template <class T = esSegElbowLinkiLine>
std::unique_ptr<T> Between(POINT a, POINT b)
{
    auto seg = std::make_unique<T>(zPoint(a));
    seg->MovePointEx(zPoint(b), 1);
    return seg;
}

std::unique_ptr<esShapeGroup> ElbowGroup(RECT r)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    auto* member = new esShapeLine();
    member->Insert(new esSegRect(&r), nullptr, 0);
    group->Append(member);
    group->RecalcLayout();
    return group;
}

// The group's link point at p; -1 when it has none there.
int LinkIndexAt(esShapeGroup& group, POINT p)
{
    for (int i = 0; i < 16; i++)
        if (group.GetLinkPoint(i) == p) return i;
    return -1;
}

// A connector glued from a's link point at pa to b's at pb; null, with a failure, when either
// point is no link point.
std::unique_ptr<esSegElbowLinkiLine> GluedBetween(esShapeGroup& a, POINT pa, esShapeGroup& b, POINT pb)
{
    const int from = LinkIndexAt(a, pa), to = LinkIndexAt(b, pb);
    EXPECT_GE(from, 0);
    EXPECT_GE(to, 0);
    if (from < 0 || to < 0) return nullptr;
    auto seg = Between(POINT{0, 0}, POINT{0, 0});
    seg->SetLinkInfo(0, &a, from, 1);
    seg->SetLinkInfo(1, &b, to, 1);
    return seg;
}

using segtest::Raised;
} // namespace

// Free ends and one glued end: the five kinds of route the single-end router makes.
TEST(ElbowRouter, OneGluedEndRoutesAsTheTableSays)
{
    const zRect frame(0, 0, 1000, 1000);
    struct Case
    {
        POINT f, g;
        int side;
        Route want;
    } cases[] = {
        {{0, 0}, {0, 0}, 0, {{0, 0}, {0, 0}}},
        {{0, 0}, {1000, 0}, 0, {{0, 0}, {1000, 0}}},
        {{0, 0}, {1000, 300}, 0, {{0, 0}, {500, 0}, {500, 300}, {1000, 300}}},
        {{0, 0}, {300, 1000}, 0, {{0, 0}, {0, 500}, {300, 500}, {300, 1000}}},
        // Beyond the glued side: one corner.
        {{3000, 200}, {1000, 500}, 1, {{3000, 200}, {3000, 500}, {1000, 500}}},
        {{500, -3000}, {200, 0}, 2, {{500, -3000}, {200, -3000}, {200, 0}}},
        // Beside the band of the frame: out and back along the clearance line.
        {{-1000, -800}, {1000, 500}, 1, {{-1000, -800}, {3000, -800}, {3000, 500}, {1000, 500}}},
        // Level with the frame on the far side: 2000 above when y1 + y2 < top + bottom, else below.
        {{-1000, 300}, {1000, 500}, 1, {{-1000, 300}, {-1000, -2000}, {3000, -2000}, {3000, 500}, {1000, 500}}},
        {{-1000, 800}, {1000, 500}, 1, {{-1000, 800}, {-1000, 3000}, {3000, 3000}, {3000, 500}, {1000, 500}}},
        {{2000, 300}, {0, 500}, 3, {{2000, 300}, {2000, -2000}, {-2000, -2000}, {-2000, 500}, {0, 500}}},
        {{300, 2000}, {500, 0}, 2, {{300, 2000}, {-2000, 2000}, {-2000, -2000}, {500, -2000}, {500, 0}}},
        // The bottom side: the right side's routes with x and y swapped.
        {{200, 3000}, {500, 1000}, 4, {{200, 3000}, {500, 3000}, {500, 1000}}},
        {{-800, -1000}, {500, 1000}, 4, {{-800, -1000}, {-800, 3000}, {500, 3000}, {500, 1000}}},
        {{300, -1000}, {500, 1000}, 4, {{300, -1000}, {-2000, -1000}, {-2000, 3000}, {500, 3000}, {500, 1000}}},
        {{-5000, 1500}, {500, 0}, 2, {{-5000, 1500}, {-5000, -2000}, {500, -2000}, {500, 0}}},
        {{500, 3000}, {500, 1000}, 4, {{500, 3000}, {500, 1000}}},
    };
    for (const Case& c : cases)
    {
        int n = 0;
        POINT* pts = esSegElbowLinkiLine::SetMePoints_Sub0(zPoint(c.f), zPoint(c.g), frame, c.side, 2000, n);
        EXPECT_EQ(Take(pts, n), c.want) << c.f.x << "," << c.f.y << " side " << c.side;
    }
}

// Start on the right side of A, the end on side t of B.
TEST(ElbowRouter, TwoGluedEndsRouteAsTheTableSays)
{
    const zRect a(0, 0, 400, 400);
    struct Case
    {
        zRect b;
        POINT q;
        int t;
        Route want;
    } cases[] = {
        // Facing and level: straight across.
        {zRect(1000, 0, 1400, 400), {1000, 200}, 3, {{400, 200}, {1000, 200}}},
        {zRect(1000, 0, 1400, 400), {1000, 300}, 3, {{400, 200}, {700, 200}, {700, 300}, {1000, 300}}},
        // Both leave to the right, B not level with A: around the union's right.
        {zRect(1000, 1000, 1400, 1400), {1400, 1200}, 1, {{400, 200}, {3400, 200}, {3400, 1200}, {1400, 1200}}},
        // Entering from the top, down and to the right: one corner.
        {zRect(1000, 1000, 1400, 1400), {1200, 1000}, 2, {{400, 200}, {1200, 200}, {1200, 1000}}},
        // Entering from the bottom of a box to the right and below: over the middle.
        {zRect(1000, 1000, 1400, 1400), {1200, 1400}, 4, {{400, 200}, {700, 200}, {700, 3400}, {1200, 3400}, {1200, 1400}}},
        // Facing away, B above A: between them.
        {zRect(-1000, -3000, -600, -2600), {-600, -2800}, 3,
         {{400, 200}, {2400, 200}, {2400, -1300}, {-3000, -1300}, {-3000, -2800}, {-600, -2800}}},
    };
    for (const Case& c : cases)
    {
        int n = 0;
        POINT* pts = esSegElbowLinkiLine::SetMePoints_Sub1(zPoint(400, 200), zPoint(c.q), a, c.b, c.t, 2000, n);
        EXPECT_EQ(Take(pts, n), c.want) << "t " << c.t << " to " << c.q.x << "," << c.q.y;
    }
}

TEST(ElbowRouter, NearestSideTiesGoRightTopLeftBottom)
{
    const zRect r(0, 0, 100, 100);
    const struct
    {
        POINT p;
        int side;
    } cases[] = {
        {{50, 50}, 1}, {{100, 0}, 1}, {{0, 0}, 2}, {{0, 100}, 3}, {{50, 100}, 4}, {{90, 50}, 1}, {{40, 5}, 2}, {{5, 40}, 3}, {{40, 96}, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(esSegElbowLinkiLine::NearestSide(r, zPoint(c.p)), c.side) << c.p.x << "," << c.p.y;
}

TEST(ElbowRouter, QuarterTurnsAboutTheStartComeBack)
{
    auto seg = Between(POINT{300, -200}, POINT{0, 0});
    for (int side = 1; side <= 4; side++)
        for (POINT p : {POINT{0, 0}, POINT{1000, 7}, POINT{-35, 4000}})
            EXPECT_EQ(seg->UnRotate(side, zPoint(seg->Rotate(side, zPoint(p)))), p) << side;
    // Turning the glued side into the right side: the top's outward normal points right.
    EXPECT_EQ(seg->Rotate(2, zPoint(300, -1200)), (POINT{1000, 0}));
    EXPECT_EQ(seg->Rotate(4, zPoint(300, 800)), (POINT{1000, 0}));
    EXPECT_EQ(seg->Rotate(3, zPoint(-700, -200)), (POINT{1000, 0}));
    const zRect turned = seg->Rotate(2, zRect(0, -1000, 600, 100));
    EXPECT_EQ((std::vector<LONG>{turned.left, turned.top, turned.right, turned.bottom}), (std::vector<LONG>{-300, -300, 800, 300}));
}

// Free ends: the four-point route, stored as one coordinate, with its exact tail.
TEST(ElbowConnector, FreeEndsStoreTheirRouteAsOneCoordinate)
{
    auto seg = Between(POINT{0, 0}, POINT{1000, 300});
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {500, 0}, {500, 300}, {1000, 300}}));
    EXPECT_EQ(seg->GetRouteByte(), 1);
    EXPECT_EQ(seg->GetRouteXY(0), 500);
    const std::vector<BYTE> bytes = Stored(*seg, 0);
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 5, bytes.end()), (std::vector<BYTE>{0x01, 0xF4, 0x01, 0x00, 0x00}));
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 0x9002);

    std::unique_ptr<esSeg> back(esSeg::Create(0x9002));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 0);
    EXPECT_TRUE(back->IsEqual(seg.get(), nullptr));
    EXPECT_EQ(Stored(*back, 0), bytes);
    EXPECT_EQ(BuiltPoints(*back), BuiltPoints(*seg));
}

TEST(ElbowConnector, AHorizontalLineStoresTheTurnAtTheEndsX)
{
    auto seg = Between(POINT{0, 100}, POINT{800, 100});
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 100}, {800, 100}}));
    EXPECT_EQ(seg->GetRouteByte(), 0x40);
    seg->SetModifiedFlags(0);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 100}, {800, 100}, {800, 100}}));
    // Only the route byte follows the connector part.
    const std::vector<BYTE> bytes = Stored(*seg, 0);
    EXPECT_EQ(bytes.back(), 0x40);

    auto vertical = Between(POINT{0, 0}, POINT{0, 500});
    BuiltPoints(*vertical);
    EXPECT_EQ(vertical->GetRouteByte(), 0x80);
    vertical->MovePointEx(zPoint(300, 500), 1);
    vertical->SetModifiedFlags(0);
    EXPECT_EQ(BuiltPoints(*vertical), (Route{{0, 0}, {0, 500}, {300, 500}}));
}

// Both ends glued: the route runs from the link points the groups offer.
TEST(ElbowConnector, GluedEndsFacingEachOtherAtOneHeightGoStraight)
{
    auto a = ElbowGroup(RECT{0, 0, 400, 400});
    auto b = ElbowGroup(RECT{1000, 0, 1400, 400});
    auto seg = GluedBetween(*a, POINT{400, 200}, *b, POINT{1000, 200});
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->CheckLinkPoint(1, 1), 1);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{400, 200}, {1000, 200}}));
    seg.reset();
}

// A start glued on the left of A: the plane turns so that side becomes the right, and back.
TEST(ElbowConnector, AStartOnAnotherSideRoutesInTheTurnedPlane)
{
    auto a = ElbowGroup(RECT{1000, 0, 1400, 400});
    auto b = ElbowGroup(RECT{0, 0, 400, 400});
    auto seg = GluedBetween(*a, POINT{1000, 200}, *b, POINT{400, 300});
    ASSERT_NE(seg, nullptr);
    seg->CheckLinkPoint(1, 1);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{1000, 200}, {700, 200}, {700, 300}, {400, 300}}));
    EXPECT_EQ(seg->GetRouteByte(), 1);
    EXPECT_EQ(seg->GetRouteXY(0), 700);
    // The group moves: following clears the route and the next build routes anew.
    Gdiplus::Matrix down(1, 0, 0, 1, 0, 1000);
    a->AppendMatrix(&down, nullptr);
    EXPECT_EQ(seg->CheckLinkPoint(1, 1), 1);
    EXPECT_EQ(seg->GetRouteByte(), 0);
    const Route moved = BuiltPoints(*seg);
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved.front(), (POINT{1000, 1200}));
    EXPECT_EQ(moved.back(), (POINT{400, 300}));
    seg.reset();
}

TEST(ElbowConnector, HandlesMoveTheirRunAcrossAndEndsClearTheRoute)
{
    // A vertical first run: (0,0) (0,500) (300,500) (300,1000).
    auto seg = Between(POINT{0, 0}, POINT{300, 1000});
    ASSERT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {0, 500}, {300, 500}, {300, 1000}}));
    ASSERT_EQ(seg->GetRouteByte(), 0x11);
    EXPECT_EQ(seg->GetRouteXY(0), 500);

    esVertexList list(0);
    seg->GetCtlPts(&list, 0);
    esVertexInfo* info = list.GetHead();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetCount(), 3);
    EXPECT_EQ(info->GetPoints()[2], (POINT{150, 500}));
    EXPECT_EQ(info->GetId(2), ES_LINK_TAG_ROUTE | 2);
    EXPECT_EQ(info->GetId(1), ES_LINK_TAG_FREE | 1);
    // Modes 0x10 and 0x80 offer the ends only.
    for (DWORD mode : {0x10u, 0x80u})
    {
        esVertexList ends(mode);
        seg->GetCtlPts(&ends, 0);
        ASSERT_NE(ends.GetHead(), nullptr);
        EXPECT_EQ(ends.GetHead()->GetCount(), 2) << mode;
    }

    seg->MovePoint(zPoint(77, 640), 2, 0, nullptr);
    EXPECT_EQ(seg->GetRouteXY(0), 640);
    seg->SetModifiedFlags(0);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {0, 640}, {300, 640}, {300, 1000}}));
    // A handle past the stored ones changes nothing.
    seg->MovePoint(zPoint(5, 5), 3, 0, nullptr);
    EXPECT_EQ(seg->GetRouteXY(1), 0);

    seg->MovePoint(zPoint(1000, 300), 1, 0, nullptr);
    EXPECT_EQ(seg->GetRouteByte(), 0);
    seg->SetModifiedFlags(0);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {500, 0}, {500, 300}, {1000, 300}}));
}

// A horizontal first run: its first handle moves the vertical run in x.
TEST(ElbowConnector, AHorizontalFirstRunsHandleTakesThePointersX)
{
    auto seg = Between(POINT{0, 0}, POINT{1000, 300});
    BuiltPoints(*seg);
    seg->MovePoint(zPoint(640, 77), 2, 0, nullptr);
    EXPECT_EQ(seg->GetRouteXY(0), 640);
}

// Damaged counts are refused before anything is read into the four-coordinate store.
TEST(ElbowConnector, ARouteCountAboveFourRaisesTheMemoryException)
{
    auto seg = Between(POINT{0, 0}, POINT{1000, 300});
    BuiltPoints(*seg);
    std::vector<BYTE> bytes = Stored(*seg, 0);
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    const size_t at = bytes.size() - 5;
    for (BYTE route : {0x0F, 0x05, 0x15})
    {
        std::vector<BYTE> bad(bytes.begin(), bytes.begin() + (long)at);
        bad.push_back(route);
        for (int i = 0; i < 4 * 4; i++) bad.push_back(0x11);
        esSegElbowLinkiLine back;
        EXPECT_EQ(Raised([&] { Load(back, bad, 0); }), 0) << (int)route;
        EXPECT_EQ(back.GetRouteByte(), 0);
    }
    // Four is the most the store holds, and reads.
    std::vector<BYTE> four(bytes.begin(), bytes.begin() + (long)at);
    four.push_back(0x04);
    for (int i = 0; i < 16; i++) four.push_back((BYTE)i);
    esSegElbowLinkiLine back;
    EXPECT_EQ(Raised([&] { Load(back, four, 0); }), -1);
    EXPECT_EQ(back.GetRouteXY(3), 0x0F0E0D0C);
    // Too few coordinates for the count.
    four.resize(four.size() - 3);
    esSegElbowLinkiLine shortRecord;
    EXPECT_NE(Raised([&] { Load(shortRecord, four, 0); }), -1);
}

TEST(ElbowConnector, CopiesCarryTheRouteAndEqualityComparesTheRouteByte)
{
    auto seg = Between<esSegBezierLink>(POINT{0, 0}, POINT{1000, 300});
    BuiltPoints(*seg);
    esSegBezierLink copy;
    copy.CopyFrom(seg.get(), nullptr);
    EXPECT_EQ(copy.GetRouteByte(), 1);
    EXPECT_EQ(copy.GetRouteXY(0), 500);
    EXPECT_TRUE(copy.IsEqual(seg.get(), nullptr));
    copy.MovePoint(zPoint(100, 100), 0, 0, nullptr);
    copy.MovePoint(zPoint(0, 0), 0, 0, nullptr);
    EXPECT_FALSE(copy.IsEqual(seg.get(), nullptr));
    esSegElbowLinkiLine assigned;
    assigned = *seg;
    EXPECT_EQ(assigned.GetRouteXY(0), 500);
    EXPECT_EQ(BuiltPoints(assigned), (Route{{0, 0}, {500, 0}, {500, 300}, {1000, 300}}));
}

TEST(ElbowConnector, IdentitiesNameTheirChains)
{
    esSegBezierLink curved;
    esSegElbowLinkiLine elbow;
    EXPECT_EQ(curved.type(), 0x9003);
    EXPECT_EQ(elbow.type(), 0x9002);
    EXPECT_TRUE(curved.isKindOf(esSegLinkLine::ID()));
    EXPECT_TRUE(curved.isKindOf(esSegElbowLinkiLine::ID()));
    EXPECT_FALSE(elbow.isKindOf(esSegBezierLink::ID()));
    EXPECT_EQ(std::u16string(elbow.className()), u"esSegLinkLine");
    EXPECT_EQ(std::u16string(curved.className()), u"esSegElbowLinkiLine");
}

// The route record swaps both ways: the move state without a history writes the saved route back.
TEST(ElbowConnector, TheRouteRecordSwapsAndTheMoveStateRestores)
{
    auto seg = Between(POINT{0, 0}, POINT{1000, 300});
    BuiltPoints(*seg);
    zMemory block;
    {
        zArchive out(&block, 0);
        seg->unMPSave(out);
        out.Close();
    }
    seg->MovePoint(zPoint(640, 0), 2, 0, nullptr);
    {
        zArchive in(&block, 1);
        seg->unMPSave(in);
    }
    EXPECT_EQ(seg->GetRouteXY(0), 500);

    BYTE record[20] = {};
    record[0] = 0x80;
    record[1] = 0x02; // 640
    record[16] = 0x01;
    WORD code = ES_UNDO_LINK_ROUTE;
    int size = 20;
    void* back = seg->Undata(code, record, size);
    EXPECT_EQ(back, record);
    EXPECT_EQ(code, ES_UNDO_LINK_ROUTE);
    EXPECT_EQ(seg->GetRouteXY(0), 640);
    EXPECT_EQ(record[0], 0xF4);
    EXPECT_EQ(record[1], 0x01);
    seg->Undata(code, record, size);
    EXPECT_EQ(seg->GetRouteXY(0), 500);
}

TEST(CurvedConnector, EachCornerBecomesOnePieceWithControlsAtFiftyFivePercent)
{
    EXPECT_EQ(esSegBezierLink::GetBezierPt(zPoint(0, 0), zPoint(1000, -1001)), (POINT{550, -550}));
    EXPECT_EQ(esSegBezierLink::GetBezierPt(zPoint(10, 10), zPoint(-9, 10)), (POINT{0, 10}));

    auto seg = Between<esSegBezierLink>(POINT{0, 0}, POINT{3000, 0});
    // Free ends on a line store the three-point form; moving the end without clearing the
    // route puts a corner in it.
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {3000, 0}}));
    seg->MovePointEx(zPoint(1000, 2000), 1);
    seg->SetModifiedFlags(0);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {550, 0}, {1000, 900}, {1000, 2000}}));
    const BYTE* types = seg->GetTypes();
    for (int i = 1; i < 4; i++) EXPECT_EQ(types[i], 3);

    const POINT route[] = {{0, 0}, {500, 0}, {500, 300}, {1000, 300}};
    int count = 0;
    std::unique_ptr<POINT[]> pts(esSegBezierLink::CurvePoints(route, 4, count));
    ASSERT_EQ(count, 7);
    EXPECT_EQ(Route(pts.get(), pts.get() + 7), (Route{{0, 0}, {275, 0}, {500, 68}, {500, 150}, {500, 232}, {725, 300}, {1000, 300}}));
    // The handle of the middle run is the point between the two pieces.
    esVertexList list(0);
    auto free = Between<esSegBezierLink>(POINT{0, 0}, POINT{1000, 300});
    free->GetCtlPts(&list, 0);
    ASSERT_NE(list.GetHead(), nullptr);
    ASSERT_EQ(list.GetHead()->GetCount(), 3);
    EXPECT_EQ(list.GetHead()->GetPoints()[2], (POINT{500, 150}));
}

// Drawn with a pen: the elbow's corner is inked, the curve cuts it.
TEST(LinkDrawing, ElbowInksItsCornerAndTheCurveCutsIt)
{
    esPenInfo pen;
    pen.m_nWidth = 3;
    pen.m_crColor = 0xFF000000;
    const POINT a{20, 20}, b{180, 150};
    for (int curved = 0; curved < 2; curved++)
    {
        testsupport::DibSurface dib(200, 200);
        dib.Fill(kWhite);
        eg_gui::GDC dc(dib.dc());
        std::unique_ptr<esSegElbowLinkiLine> seg;
        if (curved)
            seg = Between<esSegBezierLink>(a, b);
        else
            seg = Between(a, b);
        PlainSeg left(0x4702, {{0, 0}, {20, 0}, {20, 40}, {0, 40}, {0, 0}});
        PlainSeg right(0x4702, {{180, 130}, {199, 130}, {199, 170}, {180, 170}, {180, 130}});
        {
            esRender render(&dc, nullptr);
            tag_DRAWPARAM dp{100, &pen, nullptr, 0, 0, nullptr, 0};
            seg->Draw(&render, &dp, nullptr);
            left.Draw(&render, &dp, nullptr);
            right.Draw(&render, &dp, nullptr);
            render.ReleaseGraphics();
        }
        dib.SavePng(testsupport::OutputDir() + (curved ? "/link-curved.png" : "/link-elbow.png"));
        // Route (20,20) (100,20) (100,150) (180,150).
        EXPECT_NE(dib.Pixel(30, 20), kWhite) << curved;
        EXPECT_NE(dib.Pixel(100, 85), kWhite) << curved;
        EXPECT_NE(dib.Pixel(170, 150), kWhite) << curved;
        EXPECT_EQ(dib.Pixel(60, 150), kWhite) << curved;
        EXPECT_EQ(dib.Pixel(140, 20), kWhite) << curved;
        EXPECT_EQ(dib.Pixel(100, 20) != kWhite, !curved);
        EXPECT_EQ(dib.Pixel(100, 150) != kWhite, !curved);
    }
}

TEST(ElbowConnector, ARecordWithOneVertexRaisesTheMemoryException)
{
    esSegElbowLinkiLine one;
    const POINT p{3, 4};
    one.AddLines(&p, 1);
    const std::vector<BYTE> bytes = Stored(one, 0);
    esSegElbowLinkiLine back;
    EXPECT_EQ(Raised([&] { Load(back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 0); }), 0);
}

// A handle drag bracketed as the vertex editor brackets it: the open history gets the route
// record, whose undo puts the old route back and whose redo the dragged one.
TEST(ElbowConnector, AHandleDragIsOneRouteRecordThatUndoesAndRedoes)
{
    auto seg = Between(POINT{0, 0}, POINT{1000, 300});
    BuiltPoints(*seg);
    estest::OpenUndo open;
    esUndo* was = esObject::SetActiveUndo(&open.undo);
    seg->GetID(0);
    zMemory block;
    {
        zArchive out(&block, 0);
        seg->unMPSave(out);
        out.Close();
    }
    seg->MovePoint(zPoint(640, 0), 2, 0, nullptr);
    seg->SetModifiedFlags(0);
    {
        zArchive in(&block, 1);
        seg->unMPSave(in);
    }
    esObject::SetActiveUndo(was);
    EXPECT_EQ(seg->GetRouteXY(0), 640);
    std::vector<esUnBase*> records;
    esUnRecoder* set = open.undo.GetCurRec();
    for (esUnBase* r = set ? set->GetFirst() : nullptr; r; r = r->m_pNext) records.push_back(r);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0]->GetType(), ES_UN_DATA);
    EXPECT_EQ(static_cast<esUnData*>(records[0])->GetCode(), ES_UNDO_LINK_ROUTE);
    std::unique_ptr<esUnBase> redo(records[0]->Undo(&open.undo));
    EXPECT_EQ(seg->GetRouteXY(0), 500);
    EXPECT_EQ(BuiltPoints(*seg), (Route{{0, 0}, {500, 0}, {500, 300}, {1000, 300}}));
    ASSERT_NE(redo, nullptr);
    std::unique_ptr<esUnBase> again(redo->Undo(&open.undo));
    EXPECT_EQ(seg->GetRouteXY(0), 640);
}
