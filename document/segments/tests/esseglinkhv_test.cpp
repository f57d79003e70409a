// The orthogonal connector: hops and their built points, run shifts, inserted and deleted
// corners with undo, creation by clicks, handles and damaged records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/segments/essegon.h"
#include "document/segments/esseglinkhv.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
using Pts = std::vector<POINT>;

// Hands the vertices over as they are, without checking them, so a list has to be laid out in
// horizontal and vertical runs already. The caller owns the connector.
std::unique_ptr<esSegLinkHVLine> HV(const Pts& pts)
{
    auto seg = std::make_unique<esSegLinkHVLine>();
    seg->AddLines(pts.data(), (int)pts.size());
    return seg;
}

using segtest::Raised;
} // namespace

TEST(HVConnector, AMiddleVertexFarFromBothNeighboursIsAHop)
{
    auto seg = HV({{0, 0}, {0, 1000}, {0, 2000}});
    EXPECT_EQ(seg->HopKind(1), 1);
    // The hop has radius 400 round the vertex at y = 1000: the line stops at 600 and goes on from
    // 1400. In between, two Bezier quarter arcs meet at (400, 1000); their control points lie 221
    // along the tangents, 400 * 0.5523, hence 779 = 1000 - 221 and 1221 = 1000 + 221.
    EXPECT_EQ(BuiltPoints(*seg),
              (Pts{{0, 0}, {0, 600}, {221, 600}, {400, 779}, {400, 1000}, {400, 1221}, {221, 1400}, {0, 1400}, {0, 2000}}));
    const BYTE* types = seg->GetTypes();
    // Path point types: 0 starts the figure, 1 is a line to the point, and each three 3s make one
    // Bezier, so the 1s are the straight pieces before and after the hop.
    const std::vector<BYTE> want{0, 1, 3, 3, 3, 3, 3, 3, 1};
    EXPECT_EQ(std::vector<BYTE>(types, types + 9), want);

    // The other way up still bulges to +x; a horizontal run bulges upwards.
    auto up = HV({{0, 2000}, {0, 1000}, {0, 0}});
    EXPECT_EQ(BuiltPoints(*up)[2], (POINT{221, 1400}));
    // A horizontal run answers kind 2 where a vertical one answers 1. Points 1 and 7 are where the
    // run breaks off and resumes, point 4 is the crest; y grows downwards, so -400 is above the
    // run.
    auto across = HV({{2000, 0}, {1000, 0}, {0, 0}});
    EXPECT_EQ(across->HopKind(1), 2);
    const Pts built = BuiltPoints(*across);
    ASSERT_EQ(built.size(), 9u);
    EXPECT_EQ(built[1], (POINT{1400, 0}));
    EXPECT_EQ(built[4], (POINT{1000, -400}));
    EXPECT_EQ(built[7], (POINT{600, 0}));
}

TEST(HVConnector, AVertexWithinTheRadiusIsAPlainCorner)
{
    // The limit is strict: a neighbour exactly 400 away leaves no hop, 401 does. The last two
    // cases have neighbours 1000 away, but the run turns at the vertex, so distance alone is not
    // enough. Without a hop the built points are the vertices themselves.
    const struct
    {
        Pts pts;
        int kind;
    } cases[] = {
        {{{0, 0}, {0, 400}, {0, 2000}}, 0},
        {{{0, 0}, {0, 401}, {0, 2000}}, 1},
        {{{0, 0}, {1000, 0}, {1000, 1000}}, 0},
        {{{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}}, 0},
    };
    for (const auto& c : cases)
    {
        auto seg = HV(c.pts);
        EXPECT_EQ(seg->HopKind(1), c.kind);
        if (!c.kind)
        {
            EXPECT_EQ(BuiltPoints(*seg), c.pts);
        }
    }
}

TEST(HVConnector, OnlyMiddleVerticesOnAStraightRunAreDeleted)
{
    // Numbers are handle numbers: 0 and 1 are the two ends and middle vertex i is i + 1. Number 2
    // is thus (1000, 0) here, a real corner, and below it is (500, 0), which lies on a straight
    // run.
    auto corner = HV({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}});
    EXPECT_EQ(corner->DeletePoint(2, 0), 0);
    auto straight = HV({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}});
    // A nonzero second argument only asks whether the deletion is possible, so the count is still
    // 4 afterwards.
    EXPECT_EQ(straight->DeletePoint(2, 1), 1);
    EXPECT_EQ(straight->GetVertexCount(), 4);
    EXPECT_EQ(straight->DeletePoint(2, 0), 1);
    EXPECT_EQ(VerticesOf(*straight), (Pts{{0, 0}, {1000, 0}, {1000, 1000}}));
    // Three vertices, ends, and numbers past the middle are refused.
    auto three = HV({{0, 0}, {0, 1000}, {0, 2000}});
    // Number 2 names a middle vertex on a straight run, yet it is refused because only three
    // vertices exist.
    for (int number : {0, 1, 2, 3}) EXPECT_EQ(three->DeletePoint(number, 0), 0) << number;
    auto four = HV({{0, 0}, {0, 500}, {0, 1000}, {0, 2000}});
    // Number 1 is the far end, not the second vertex; with four vertices the last middle one is
    // number 3, so 4 is out of range.
    EXPECT_EQ(four->DeletePoint(1, 0), 0);
    EXPECT_EQ(four->DeletePoint(4, 0), 0);
}

TEST(HVConnector, AnInsertedVertexIsUndoneAndRedoneInItsPlace)
{
    auto seg = HV({{0, 0}, {1000, 0}, {1000, 1000}});
    // The second argument again only asks, and the third is the reach: the point is 30 off the
    // horizontal run, within 50. The point at y = 300 below is out of reach of both runs.
    EXPECT_EQ(seg->AddPoint(zPoint(400, 30), 1, 50), 1);
    EXPECT_EQ(seg->GetVertexCount(), 3);
    EXPECT_EQ(seg->AddPoint(zPoint(400, 300), 0, 50), 0);
    // Near a vertex: answered, nothing inserted.
    EXPECT_EQ(seg->AddPoint(zPoint(1010, 10), 0, 50), 1);
    EXPECT_EQ(seg->GetVertexCount(), 3);
    // The click is 20 beside the vertical run, and the new vertex is put on the run at x = 1000,
    // keeping y = 600.
    EXPECT_EQ(seg->AddPoint(zPoint(1020, 600), 0, 50), 1);
    const Pts inserted{{0, 0}, {1000, 0}, {1000, 600}, {1000, 1000}};
    ASSERT_EQ(VerticesOf(*seg), inserted);

    WORD code = ES_UNDO_GON_INSERTED;
    int size = 4;
    // The record of an insertion is just the vertex index. It comes from malloc because the
    // exchange below releases blocks with free.
    void* record = std::malloc(4);
    const int index = 2;
    std::memcpy(record, &index, 4);
    // As the undo history does: a new block is the reverse record, the old one stays the caller's.
    auto exchange = [&](void* data) {
        // Undata rewrites code and size along with the data, so the same call made twice first
        // undoes and then redoes.
        void* reverse = seg->Undata(code, data, size);
        if (reverse != data) std::free(data);
        return reverse;
    };
    record = exchange(record);
    EXPECT_EQ(code, ES_UNDO_GON_DELETED);
    // The reverse record is larger than the 4-byte index, as redoing must also bring back the
    // position (1000, 600).
    EXPECT_EQ(size, 12);
    EXPECT_EQ(VerticesOf(*seg), (Pts{{0, 0}, {1000, 0}, {1000, 1000}}));
    record = exchange(record);
    EXPECT_EQ(code, ES_UNDO_GON_INSERTED);
    EXPECT_EQ(VerticesOf(*seg), inserted);
    std::free(record);
}

TEST(HVConnector, DraggingAMiddleVertexShiftsItsRun)
{
    // Handle 3 is vertex 2, on the vertical run x = 1000 between two horizontal runs.
    auto seg = HV({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}});
    // Vertex 1 shares the vertical run and moves to x = 1300 too, while both ends stay: the
    // horizontal runs on either side just change length.
    seg->MovePoint(zPoint(1300, 1000), 3, 0, nullptr);
    EXPECT_EQ(VerticesOf(*seg), (Pts{{0, 0}, {1300, 0}, {1300, 1000}, {2000, 1000}}));
    // Along its run nothing absorbs the shift on the end's side: y stays.
    seg->MovePoint(zPoint(1300, 700), 3, 0, nullptr);
    EXPECT_EQ(VerticesOf(*seg)[2], (POINT{1300, 1000}));
}

TEST(HVConnector, AnEndMovesAndItsNeighbourKeepsTheRunsOrthogonal)
{
    auto seg = HV({{0, 0}, {1000, 0}, {1000, 1000}});
    seg->MovePointEx(zPoint(1500, 1200), 1);
    const Pts v = VerticesOf(*seg);
    EXPECT_EQ(v.back(), (POINT{1500, 1200}));
    // Checks only that neighbours share an x or a y, not where the middle corner lands; (1500, 0)
    // and (0, 1200) would both pass.
    for (size_t i = 0; i + 1 < v.size(); i++) EXPECT_TRUE(v[i].x == v[i + 1].x || v[i].y == v[i + 1].y) << i;
    EXPECT_EQ(v.front(), (POINT{0, 0}));
    // Two vertices: the other end stays where it is.
    auto two = HV({{0, 0}, {0, 1000}});
    // With no corner in between to take up the shift, the single run becomes slanted.
    two->MovePointEx(zPoint(500, 1000), 1);
    EXPECT_EQ(VerticesOf(*two), (Pts{{0, 0}, {500, 1000}}));
}

TEST(HVConnector, CreationByClicksPlacesOrthogonalCorners)
{
    esSegLinkHVLine seg(zPoint(0, 0));
    // The click is 1000 across but only 100 down, so the new vertex keeps the y of the one before
    // it: (1000, 0).
    EXPECT_EQ(seg.SetPointPos_Sub(zPoint(1000, 100), 1), 1);
    EXPECT_EQ(VerticesOf(seg), (Pts{{0, 0}, {1000, 0}}));
    EXPECT_EQ(seg.SetPointPos_Sub(zPoint(1000, 900), 2), 1);
    EXPECT_EQ(VerticesOf(seg), (Pts{{0, 0}, {1000, 0}, {1000, 900}}));
    // With 0 as the last argument the answer is 2 instead of 1, and the vertex count falls from
    // three to two.
    EXPECT_EQ(seg.SetPointPos_Sub(zPoint(1000, 900), 0), 2);
    EXPECT_EQ(seg.GetVertexCount(), 2);
}

TEST(HVConnector, HandlesListTheEndsFirstAndASingleCornerOnlyTheEnds)
{
    auto seg = HV({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}});
    esVertexList list(0);
    seg->GetCtlPts(&list, 0);
    ASSERT_NE(list.GetHead(), nullptr);
    // Must stop the test on failure, since four points are read from the raw pointer below.
    ASSERT_EQ(list.GetHead()->GetCount(), 4);
    const POINT* pts = list.GetHead()->GetPoints();
    EXPECT_EQ(Pts(pts, pts + 4), (Pts{{0, 0}, {2000, 1000}, {1000, 0}, {1000, 1000}}));
    EXPECT_EQ(list.GetHead()->GetId(3), 3u);
    // The far end carries the free-link flag on top of its number, while a middle handle's id is
    // the bare number.
    EXPECT_EQ(list.GetHead()->GetId(1), ES_LINK_TAG_FREE | 1);
    auto corner = HV({{0, 0}, {1000, 0}, {1000, 1000}});
    esVertexList ends(0);
    corner->GetCtlPts(&ends, 0);
    EXPECT_EQ(ends.GetHead()->GetCount(), 2);
}

TEST(HVConnector, StoresThroughTheFactoryAndRefusesFewerThanTwoVertices)
{
    auto seg = HV({{0, 0}, {0, 1000}, {0, 2000}});
    const std::vector<BYTE> bytes = Stored(*seg, 0);
    std::unique_ptr<esSeg> back(esSeg::Create(0x9404));
    EXPECT_TRUE(back->isOf(esSegLinkHVLine::ID()));
    // The first two stored bytes are not part of what Load reads, so they are cut off; the type is
    // given to the factory instead.
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 0);
    EXPECT_TRUE(back->IsEqual(seg.get(), nullptr));
    EXPECT_EQ(Stored(*back, 0), bytes);

    for (int count : {0, 1})
    {
        // The empty case skips HV, which would pass AddLines the data pointer of an empty vector,
        // possibly null.
        auto few = count ? HV(Pts{{5, 5}}) : std::make_unique<esSegLinkHVLine>();
        const std::vector<BYTE> b = Stored(*few, 0);
        esSegLinkHVLine reader;
        EXPECT_EQ(Raised([&] { Load(reader, std::vector<BYTE>(b.begin() + 2, b.end()), 0); }), 0) << count;
    }
}

// Drawn with a pen at a twentieth: the hop leaves the run's line and bulges upwards.
TEST(HVConnector, AHopIsDrawnAboveTheRun)
{
    esPenInfo pen;
    pen.m_nWidth = 2;
    pen.m_crColor = 0xFF000000;
    testsupport::DibSurface dib(200, 200);
    dib.Fill(kWhite);
    eg_gui::GDC dc(dib.dc());
    // At a twentieth the run lies on pixel row 100 from column 20 to 180, and the hop spans
    // columns 80 to 120 with its crest on row 80.
    auto seg = HV({{400, 2000}, {2000, 2000}, {3600, 2000}});
    PlainSeg left(0x4702, {{0, 1600}, {400, 1600}, {400, 2400}, {0, 2400}, {0, 1600}});
    PlainSeg right(0x4702, {{3600, 1600}, {3990, 1600}, {3990, 2400}, {3600, 2400}, {3600, 1600}});
    // A run the hop jumps over.
    PlainSeg across(0x4701, {{2000, 1000}, {2000, 1700}});
    Gdiplus::Matrix twentieth(0.05f, 0, 0, 0.05f, 0, 0);
    {
        esRender render(&dc, nullptr);
        tag_DRAWPARAM dp{100, &pen, nullptr, 0, 0, nullptr, 0};
        // The list type is spelled out because the pointers are of different classes and could not
        // be deduced to a common one.
        for (esSeg* s : std::initializer_list<esSeg*>{seg.get(), &left, &right, &across}) s->Draw(&render, &dp, &twentieth);
        render.ReleaseGraphics();
    }
    dib.SavePng(testsupport::OutputDir() + "/link-hopped.png");
    EXPECT_NE(dib.Pixel(50, 100), kWhite);
    EXPECT_NE(dib.Pixel(150, 100), kWhite);
    EXPECT_NE(dib.Pixel(100, 80), kWhite);
    // The run is interrupted under the hop, so its own row is blank here; row 120 would be
    // coloured if the hop bulged downwards.
    EXPECT_EQ(dib.Pixel(100, 100), kWhite);
    EXPECT_EQ(dib.Pixel(100, 120), kWhite);
}
