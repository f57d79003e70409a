// Segment lists joining their segments: the figure's end joined to its start, and neighbours of
// one kind merged.
#include <gtest/gtest.h>
#include <vector>
#include "document/segments/essegarc.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

namespace
{
const float kPi = 3.14159265f;

using shapetest::Vertices;

esSegGon* Gon(const std::vector<POINT>& pts)
{
    return new esSegGon(pts.data(), (int)pts.size(), nullptr);
}

esSegBezier* Curve(const std::vector<POINT>& pts)
{
    return new esSegBezier(pts.data(), (int)pts.size());
}

std::vector<const esSeg*> Chain(const esSegList& list)
{
    std::vector<const esSeg*> out;
    for (const esSeg* s = list.GetFirst(); s; s = s->GetNext()) out.push_back(s);
    return out;
}

// The list's links agree both ways and with its ends.
void ExpectLinked(const esSegList& list)
{
    const esSeg* prev = nullptr;
    for (const esSeg* s = list.GetFirst(); s; s = s->GetNext())
    {
        EXPECT_EQ(s->GetPrev(), prev);
        EXPECT_EQ(s->GetParent(), &list);
        prev = s;
    }
    EXPECT_EQ(list.GetLast(), prev);
}

// A straight line as the files hold it: a polyline carrying the line's code.
class StraightLine : public esSegGon
{
public:
    StraightLine(POINT a, POINT b) : esSegGon(zPoint(a), zPoint(b)) { m_wType = 0x4701; }
};

// Any object of a type code, to hold a list as its path and that path.
class Holder : public esObject
{
public:
    explicit Holder(WORD code) { m_wType = code; }
};
} // namespace

TEST(SegmentListJoining, ConnectCloseAnswersZeroOnlyForAnEmptyList)
{
    esSegList list;
    EXPECT_EQ(list.ConnectClose(), 0);
    EXPECT_EQ(list.LinkEqualLines(1), 0);
    list.AddSegObject(Gon({{0, 0}, {100, 0}}), 1);
    EXPECT_EQ(list.ConnectClose(), 1);
    EXPECT_EQ(list.LinkEqualLines(1), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

// The last segment takes the first one in when both are of one kind and matrix; the first one
// goes and the list starts with the second, its links in order.
TEST(SegmentListJoining, ConnectCloseJoinsTheFirstSegmentIntoTheLast)
{
    esSegList list;
    list.AddSegObject(Gon({{0, 0}, {100, 0}}), 1);
    esSeg* middle = Curve({{100, 0}, {150, 50}, {150, 100}, {100, 100}});
    list.AddSegObject(middle, 1);
    esSeg* last = Gon({{100, 100}, {0, 100}, {0, 0}});
    list.AddSegObject(last, 1);
    EXPECT_EQ(list.ConnectClose(), 1);
    EXPECT_EQ(Chain(list), (std::vector<const esSeg*>{middle, last}));
    ExpectLinked(list);
    EXPECT_EQ(Vertices(last), (std::vector<POINT>{{100, 100}, {0, 100}, {0, 0}, {100, 0}}));

    // Ends of other matrices stay apart.
    esSegList moved;
    esSegGon* first = Gon({{0, 0}, {100, 0}});
    const float shift[6] = {1, 0, 0, 1, 5, 0};
    first->SetMatrixElements(shift);
    moved.AddSegObject(first, 1);
    moved.AddSegObject(Curve({{105, 0}, {150, 50}, {150, 100}, {100, 100}}), 1);
    moved.AddSegObject(Gon({{100, 100}, {0, 100}, {5, 0}}), 1);
    EXPECT_EQ(moved.ConnectClose(), 1);
    EXPECT_EQ(moved.GetCount(), 3);
    EXPECT_EQ(moved.GetFirst(), first);
}

// Arcs about one centre at both ends join round the circle.
TEST(SegmentListJoining, ConnectCloseConnectsArcsAtTheEnds)
{
    const Gdiplus::PointF c(0, 0);
    esSegList list;
    esSegArc* first = new esSegArc(c, 100, kPi, 3 * kPi / 2, nullptr, 1);
    first->SetArcCode(0x4307);
    esSegArc* last = new esSegArc(c, 100, kPi / 2, kPi, nullptr, 1);
    last->SetArcCode(0x4307);
    list.AddSegObject(first, 1);
    esSeg* chord = Gon({{-100, 0}, {100, 0}});
    list.AddSegObject(chord, 1);
    list.AddSegObject(last, 1);
    EXPECT_EQ(list.ConnectClose(), 1);
    EXPECT_EQ(Chain(list), (std::vector<const esSeg*>{chord, last}));
    ExpectLinked(list);
    EXPECT_NEAR(last->m_fStart, kPi / 2, 1e-5);
    EXPECT_NEAR(last->m_fEnd, 3 * kPi / 2, 1e-5);
}

// A lone closed polyline loses a redundant start corner; a lone closed Bézier run a start curve
// that continues its last one.
TEST(SegmentListJoining, ConnectCloseTidiesTheStartOfALoneRun)
{
    esSegList gon;
    esSeg* ring = Gon({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}});
    gon.AddSegObject(ring, 1);
    EXPECT_EQ(gon.ConnectClose(), 1);
    EXPECT_EQ(ring->GetVertexCount(), 5);

    esSegList bezier;
    esSeg* run = Curve({{160, 120}, {240, 120}, {320, 80}, {320, 0}, {320, -100}, {0, -100}, {0, 0}, {0, 80},
                        {80, 120}, {160, 120}});
    bezier.AddSegObject(run, 1);
    EXPECT_EQ(bezier.ConnectClose(), 1);
    EXPECT_EQ(run->GetVertexCount(), 7);
}

// Neighbours of one kind merge into the earlier one, straight lines counting as polylines; with
// closeToo the last one takes the first one in as well.
TEST(SegmentListJoining, LinkEqualLinesMergesNeighboursOfOneKind)
{
    esSegList list;
    esSeg* first = new StraightLine({0, 0}, {100, 0});
    list.AddSegObject(first, 1);
    list.AddSegObject(Gon({{100, 0}, {100, 100}}), 1);
    esSeg* curve = Curve({{100, 100}, {80, 150}, {20, 150}, {0, 100}});
    list.AddSegObject(curve, 1);
    esSeg* last = Gon({{0, 100}, {0, 0}});
    list.AddSegObject(last, 1);

    EXPECT_EQ(list.LinkEqualLines(0), 1);
    EXPECT_EQ(Chain(list), (std::vector<const esSeg*>{first, curve, last}));
    EXPECT_EQ(first->type(), 0x4702);
    EXPECT_EQ(Vertices(first), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(list.LinkEqualLines(0), 0);

    EXPECT_EQ(list.LinkEqualLines(1), 1);
    EXPECT_EQ(Chain(list), (std::vector<const esSeg*>{curve, last}));
    ExpectLinked(list);
    EXPECT_EQ(Vertices(last), (std::vector<POINT>{{0, 100}, {0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(list.LinkEqualLines(1), 0);
}

// Only a path in a container merges; a path held by anything else keeps its segments, though
// its straight lines become polylines.
TEST(SegmentListJoining, LinkEqualLinesLeavesAPathOutsideAContainerAsItIs)
{
    for (const WORD holderCode : {(WORD)ES_TYPE_CONTAINER, (WORD)0x3008})
    {
        Holder holder(holderCode);
        Holder path(ES_TYPE_SHAPE_PATH);
        path.SetParent(&holder);
        esSegList list;
        list.SetParent(&path);
        esSeg* first = new StraightLine({0, 0}, {100, 0});
        list.AddSegObject(first, 1);
        list.AddSegObject(Gon({{100, 0}, {100, 100}}), 1);
        const int inContainer = holderCode == ES_TYPE_CONTAINER;
        EXPECT_EQ(list.LinkEqualLines(1), inContainer);
        EXPECT_EQ(list.GetCount(), inContainer ? 1 : 2);
        EXPECT_EQ(first->type(), 0x4702);
        list.SetParent(nullptr);
        path.SetParent(nullptr);
    }
}

// The path's entry segment is the first segment of its first list: when joining deletes that
// segment, the path moves on to the list's new first one.
TEST(SegmentListJoining, ThePathFollowsWhenItsFirstSegmentIsJoinedAway)
{
    for (int viaConnectClose : {1, 0})
    {
        SCOPED_TRACE(viaConnectClose ? "ConnectClose" : "LinkEqualLines");
        esShapePath path;
        esSegList* list = new esSegList();
        list->AddSegObject(Gon({{0, 0}, {100, 0}}), 1);
        esSeg* curve = Curve({{100, 0}, {150, 50}, {150, 100}, {100, 100}});
        list->AddSegObject(curve, 1);
        list->AddSegObject(Gon({{100, 100}, {0, 100}, {0, 0}}), 1);
        path.AddSegList(list);
        ASSERT_EQ(path.GetSeg(), list->GetFirst());
        if (viaConnectClose)
            EXPECT_EQ(list->ConnectClose(), 1);
        else
            EXPECT_EQ(list->LinkEqualLines(1), 1);
        EXPECT_EQ(list->GetFirst(), curve);
        EXPECT_EQ(path.GetSeg(), curve);
    }
}
