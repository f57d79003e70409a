// The path point linker: which selected vertices it accepts, how it closes one run or merges two,
// and that every join is undone back to the canvas's stored bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/segments/essegon.h"
#include "document/shapes/esjunctor.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/drawingpage_fixture.h"

namespace
{
using shapetest::Stored;

// Adds to the page a way to build a run of several segments. The joins need it, because a run made
// of two polylines shows whether linking leaves one polyline behind, and it has a corner that ends
// a segment without ending the run.
struct LinkerPage : estest::DrawingCanvasPage
{
    // An open path whose one run holds the segments, in order.
    esShapePath* Run(std::vector<esSeg*> segs)
    {
        auto* s = new esShapePath();
        for (esSeg* g : segs)
            s->AddSegObject(g, 1);
        Layer()->AddItem(s, 1);
        return s;
    }
};

// A polyline of the code the case names.
esSeg* Coded(WORD code, std::vector<POINT> pts)
{
    return new shapetest::CodedSeg(code, pts);
}

// The ordinary polyline of these tests. Neighbouring polylines must repeat the shared corner, as
// in (0,0)-(100,0) followed by (100,0)-(100,100), because each segment stores both of its own end
// points.
esSeg* Gon(std::vector<POINT> pts)
{
    return Coded(0x4702, pts);
}

// The run's points in order, a point shared by neighbouring segments once.
std::vector<std::pair<int, int>> RunPoints(const esSegList* list)
{
    std::vector<std::pair<int, int>> out;
    for (const esSeg* g = list->GetFirst(); g; g = g->GetNext())
        for (int i = 0; i < g->GetVertexCount(); i++)
        {
            POINT p{0, 0};
            g->GetVertex((WORD)i, p);
            // Only a point equal to the one just before it is dropped. Two polylines sharing
            // (100,0) therefore give three points, not four, while a closed figure still lists its
            // start again at the end, which the closing test relies on.
            if (out.empty() || out.back() != std::make_pair((int)p.x, (int)p.y)) out.emplace_back(p.x, p.y);
        }
    return out;
}

// The canvas's stored bytes after undoing the open set, then after redoing it.
struct Replay
{
    std::vector<BYTE> undone, redone;
};
// The order matters: undoing hands back the records that the redo replays, and the undone bytes
// must be taken before that redo changes the canvas again. The canvas is left in its joined state.
Replay UndoRedo(esUndo& undo, esCanvas& canvas)
{
    Replay out;
    shapetest::Records redo = shapetest::UndoSet(undo);
    out.undone = Stored(canvas);
    shapetest::Redo(redo, undo);
    out.redone = Stored(canvas);
    return out;
}

int LastIndex(const esSeg* g)
{
    return g->GetVertexCount() - 1;
}
} // namespace

// A linker without ends must answer quietly, and a copy must carry over everything the tests
// gathered. The ends start at -1 because 0 is already a real value, the start of a run.
TEST(PointLinker, StartsWithNoEndsAndCopiesItsFields)
{
    esPointLinker fresh;
    EXPECT_EQ(fresh.m_nInnerCount, 0);
    EXPECT_EQ(fresh.m_nFromEnd, -1);
    EXPECT_EQ(fresh.m_nToEnd, -1);
    EXPECT_EQ(fresh.m_pFromList, nullptr);
    EXPECT_EQ(fresh.m_pToList, nullptr);
    EXPECT_EQ(fresh.GetState(), 0);
    // With nothing to join the link answers 0, even when it is given no undo to record into.
    EXPECT_EQ(fresh.GetLink(nullptr), 0);

    LinkerPage page;
    esShapePath* a = page.Run({Gon({{0, 0}, {100, 0}}), Gon({{100, 0}, {100, 100}})});
    esSegList* run = a->GetFirstList();
    esPointLinker linker;
    // The corner is the last vertex of its segment but not of the run, so it is only counted.
    // Although it is tested first, it does not take the place of the first end: the run's start,
    // tested next, becomes the from end.
    linker.Test(run->GetFirst(), 1); // the shared corner is inner
    linker.Test(run->GetFirst(), 0);
    linker.Test(run->GetLast(), 1);
    const esPointLinker copy(linker);
    EXPECT_EQ(copy.m_nInnerCount, 1);
    EXPECT_EQ(copy.m_nFromEnd, 0);
    EXPECT_EQ(copy.m_nToEnd, 1);
    // The copy points at the same run as the original; the run itself is not duplicated.
    EXPECT_EQ(copy.m_pFromList, run);
    EXPECT_EQ(copy.m_pToList, run);
}

// Points of a run as the end test counts them.
TEST(PointLinker, RunPointCountCountsLinesByTheirPiecesAndOtherSegmentsAsFour)
{
    struct Case
    {
        const char* name;
        std::vector<esSeg*> segs;
        int count;
    };
    // A line segment adds its vertices less one, a curve a flat 4, and the run's count is the sum:
    // a straight line and a curve give 1 + 4 = 5, and codes 0x4705 and 0x4708 with two and three
    // vertices give 1 + 2 = 3. The -1 is a separate answer for a run without segments, not a
    // starting value, or every sum would be one lower.
    Case cases[] = {
        {"empty", {}, -1},
        {"straight line", {Coded(0x4701, {{0, 0}, {10, 0}})}, 1},
        {"polyline of three", {Gon({{0, 0}, {10, 0}, {10, 10}})}, 2},
        {"horizontal-vertical", {Coded(0x4704, {{0, 0}, {10, 0}, {10, 10}, {20, 10}})}, 3},
        {"codes 0x4705 and 0x4708",
         {Coded(0x4705, {{0, 0}, {5, 0}}), Coded(0x4708, {{5, 0}, {5, 5}, {9, 9}})},
         3},
        {"curve", {Coded(0x4703, {{0, 0}, {5, 5}, {10, 5}, {15, 0}})}, 4},
        {"line and curve",
         {Coded(0x4701, {{0, 0}, {10, 0}}), Coded(0x4703, {{10, 0}, {12, 2}, {14, 2}, {16, 0}})},
         5},
    };
    for (Case& c : cases)
    {
        esSegList list;
        for (esSeg* g : c.segs)
            list.AddSegObject(g, 1);
        EXPECT_EQ(esPointLinker::RunPointCount(&list), c.count) << c.name;
    }
    // A missing run answers like an empty one.
    EXPECT_EQ(esPointLinker::RunPointCount(nullptr), -1);
}

// Which selections let the command join: the vertices tested, in order, and the state.
TEST(PointLinker, TheStateTellsWhetherTheTestedEndsCanBeJoined)
{
    // Vertex names: "a0" run A's start, "a1" its end, "ai" an inner vertex; the same for B.
    struct Case
    {
        const char* name;
        bool straightA; // run A is one straight line instead of two polylines
        std::vector<std::string> tested;
        WORD state;
    };
    // Closing needs exactly two different ends. Both ends of one run will do only if closing can
    // make a figure: the lone straight line counts 1 and is refused, the two polylines count 1 + 1
    // = 2 and are accepted. A straight line may still be joined to another run. An inner vertex
    // adds the break flag without disturbing the pair of ends.
    const Case cases[] = {
        {"both ends of a two-segment run", false, {"a0", "a1"}, ES_JUNCTOR_CLOSE},
        {"the end first", false, {"a1", "a0"}, ES_JUNCTOR_CLOSE},
        {"both ends of one straight line", true, {"a0", "a1"}, 0},
        {"the same end twice", false, {"a0", "a0"}, 0},
        {"ends of two runs", false, {"a1", "b0"}, ES_JUNCTOR_CLOSE},
        {"a straight line and another run", true, {"a0", "b1"}, ES_JUNCTOR_CLOSE},
        {"three ends", false, {"a0", "a1", "b0"}, 0},
        {"one end", false, {"b1"}, 0},
        {"an inner vertex", false, {"ai"}, ES_JUNCTOR_BREAK},
        {"an inner vertex and two ends", false, {"a0", "ai", "b1"}, ES_JUNCTOR_CLOSE | ES_JUNCTOR_BREAK},
    };
    for (const Case& c : cases)
    {
        LinkerPage page;
        // Run A is built from two polylines so that "ai", vertex 1 of the first one, is inner to
        // the run. On the straight line the same index would be an end, so no straight case names
        // "ai".
        esShapePath* a = c.straightA ? page.Run({Coded(0x4701, {{0, 0}, {100, 0}})})
                                     : page.Run({Gon({{0, 0}, {100, 0}}), Gon({{100, 0}, {100, 100}})});
        esShapePath* b = page.Line({{500, 0}, {600, 0}, {600, 100}});
        esPointLinker linker;
        for (const std::string& v : c.tested)
        {
            esSegList* run = (v[0] == 'a' ? a : b)->GetFirstList();
            if (v[1] == '0') linker.Test(run->GetFirst(), 0);
            if (v[1] == '1') linker.Test(run->GetLast(), LastIndex(run->GetLast()));
            if (v[1] == 'i') linker.Test(run->GetFirst(), 1);
        }
        EXPECT_EQ(linker.GetState(), c.state) << c.name;
        // Without the close flag the link must refuse and leave the stored bytes as they were.
        // This includes the case where only breaking is allowed.
        if (!(c.state & ES_JUNCTOR_CLOSE))
        {
            const std::vector<BYTE> before = Stored(*page.Layer());
            EXPECT_EQ(linker.GetLink(nullptr), 0) << c.name;
            EXPECT_EQ(Stored(*page.Layer()), before) << c.name;
        }
    }
}

TEST(PointLinker, BothEndsOfALoneRunCloseItsPathAndUndoGivesTheBytesBack)
{
    LinkerPage page;
    // The last point (0,10) lies off the start (0,0), so closing has a gap to deal with and the
    // check on the first and last points means something.
    esShapePath* a = page.Run({Gon({{0, 0}, {100, 0}}), Gon({{100, 0}, {100, 100}, {0, 10}})});
    esSegList* run = a->GetFirstList();
    shapetest::ActiveUndo undo;
    // The state to return to has to be stored before the join, since the undone bytes are compared
    // with it.
    const std::vector<BYTE> before = page.IdentifiedBytes();
    esPointLinker linker;
    linker.Test(run->GetFirst(), 0);
    linker.Test(run->GetLast(), LastIndex(run->GetLast()));
    ASSERT_EQ(linker.GetState(), ES_JUNCTOR_CLOSE);
    EXPECT_EQ(page.Layer()->ConnectLines(&linker), 1);
    EXPECT_TRUE(a->IsClosed());
    EXPECT_EQ(page.Order(), std::vector<esShapeBase*>{a});
    // The run object survives the join; only the segments inside it are reduced to one.
    ASSERT_EQ(a->GetFirstList(), run);
    EXPECT_EQ(run->GetCount(), 1) << "the polylines became one";
    const auto points = RunPoints(run);
    EXPECT_EQ(points.front(), points.back()) << "the figure ends at its start";
    const std::vector<BYTE> after = Stored(*page.Layer());
    const Replay replay = UndoRedo(undo.u.undo, *page.Layer());
    EXPECT_EQ(replay.undone, before);
    EXPECT_EQ(replay.redone, after);
}

// A run beside others in its path closes in a path of its own right after the old one.
TEST(PointLinker, ARunBesideOthersClosesInANewPathAfterItsOwn)
{
    LinkerPage page;
    esShapePath* a = page.Line({{0, 0}, {100, 0}, {100, 100}});
    // A distinctive width, so that the new path can be seen to take over the pen of the path its
    // run came from.
    a->GetPenInfo()->m_nWidth = 33;
    auto* second = new esSegList();
    second->AddSegObject(Gon({{500, 0}, {600, 0}}), 1);
    second->AddSegObject(Gon({{600, 0}, {600, 100}, {500, 10}}), 1);
    a->AddSegList(second);
    // A path above the old one shows where the new path is inserted: between the two, not merely
    // at the end of the order.
    esShapePath* above = page.Line({{0, 900}, {100, 900}});
    shapetest::ActiveUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    esPointLinker linker;
    // The ends are tested last to first here; closing does not depend on their order.
    linker.Test(second->GetLast(), LastIndex(second->GetLast()));
    linker.Test(second->GetFirst(), 0);
    ASSERT_EQ(linker.GetLink(&undo.u.undo), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[2], above);
    auto* split = static_cast<esShapePath*>(order[1]);
    // The run itself moves to the new path and is not copied, so the old path is left with one run
    // and stays open.
    EXPECT_EQ(split->GetFirstList(), second);
    EXPECT_EQ(split->GetListCount(), 1);
    EXPECT_TRUE(split->IsClosed());
    EXPECT_FALSE(a->IsClosed());
    EXPECT_EQ(a->GetListCount(), 1);
    EXPECT_EQ(split->GetPenInfo()->m_nWidth, 33);
    const std::vector<BYTE> after = Stored(*page.Layer());
    const Replay replay = UndoRedo(undo.u.undo, *page.Layer());
    EXPECT_EQ(replay.undone, before);
    EXPECT_EQ(replay.redone, after);
}

// Two runs merge into the second one's path; the selected ends meet, reversing a run whose
// selected end is on the wrong side; a gap between the ends becomes a straight piece.
TEST(PointLinker, TwoRunsMergeWithTheSelectedEndsMeeting)
{
    using Pts = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char* name;
        int fromEnd, toEnd; // selected end of A (tested first) and of B
        bool sameSpot;      // A starts where B ends
        Pts merged;
    };
    // B's points come first in every result and A's follow. B is reversed when its start is
    // selected and A when its end is: with A's end and B's start both are turned, giving (600,100)
    // to (500,0), then (100,100) to (0,0). On one spot the shared point is listed once, so 3 + 3
    // points give 5.
    const Case cases[] = {
        {"A's start with B's end",
         0,
         1,
         false,
         {{500, 0}, {600, 0}, {600, 100}, {0, 0}, {100, 0}, {100, 100}}},
        {"A's end with B's start",
         1,
         0,
         false,
         {{600, 100}, {600, 0}, {500, 0}, {100, 100}, {100, 0}, {0, 0}}},
        {"A's start with B's start",
         0,
         0,
         false,
         {{600, 100}, {600, 0}, {500, 0}, {0, 0}, {100, 0}, {100, 100}}},
        {"A's end with B's end", 1, 1, false, {{500, 0}, {600, 0}, {600, 100}, {100, 100}, {100, 0}, {0, 0}}},
        {"ends on one spot", 0, 1, true, {{500, 0}, {600, 0}, {600, 100}, {700, 100}, {700, 200}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkerPage page;
        esShapePath* a = c.sameSpot ? page.Line({{600, 100}, {700, 100}, {700, 200}})
                                    : page.Line({{0, 0}, {100, 0}, {100, 100}});
        esShapePath* b = page.Line({{500, 0}, {600, 0}, {600, 100}});
        esSegList* ra = a->GetFirstList();
        esSegList* rb = b->GetFirstList();
        shapetest::ActiveUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        esPointLinker linker;
        // The run tested first is the one that is given up; the second receives its points.
        // Swapping these two calls would change which path survives.
        linker.Test(c.fromEnd ? ra->GetLast() : ra->GetFirst(), c.fromEnd ? LastIndex(ra->GetLast()) : 0);
        linker.Test(c.toEnd ? rb->GetLast() : rb->GetFirst(), c.toEnd ? LastIndex(rb->GetLast()) : 0);
        ASSERT_EQ(linker.GetState(), ES_JUNCTOR_CLOSE);
        ASSERT_EQ(page.Layer()->ConnectLines(&linker), 1);
        ASSERT_EQ(page.Order(), std::vector<esShapeBase*>{b}) << "A's path went with its only run";
        ASSERT_EQ(b->GetFirstList(), rb);
        EXPECT_EQ(RunPoints(rb), c.merged);
        EXPECT_EQ(rb->GetCount(), 1) << "the polylines became one";
        // The path's own segment must follow the run's first one, even where the run was reversed
        // and its polylines were made into one.
        EXPECT_EQ(b->GetSeg(), rb->GetFirst());
        EXPECT_FALSE(b->IsClosed());
        // The merged run is gone: the linker has nothing left to join.
        EXPECT_EQ(linker.GetState(), 0);
        EXPECT_EQ(linker.GetLink(&undo.u.undo), 0);
        const std::vector<BYTE> after = Stored(*page.Layer());
        const Replay replay = UndoRedo(undo.u.undo, *page.Layer());
        EXPECT_EQ(replay.undone, before);
        EXPECT_EQ(replay.redone, after);
    }
}

// Two runs of one path: the first run leaves the path, which stays.
TEST(PointLinker, TwoRunsOfOnePathBecomeOne)
{
    LinkerPage page;
    esShapePath* p = page.Line({{0, 0}, {100, 0}});
    auto* second = new esSegList();
    second->AddSegObject(Gon({{300, 0}, {400, 0}}), 1);
    p->AddSegList(second);
    esSegList* first = p->GetFirstList();
    shapetest::ActiveUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    esPointLinker linker;
    // The second run is tested first, so it is the one merged away and the first run stays. Its
    // start meets the other's end, so neither is reversed, and a straight piece spans (100,0) to
    // (300,0).
    linker.Test(second->GetFirst(), 0);
    linker.Test(first->GetLast(), 1);
    ASSERT_EQ(linker.GetLink(&undo.u.undo), 1);
    // Unlike a merge across two paths, no path leaves the page, because the path that gives up a
    // run also keeps the merged one.
    EXPECT_EQ(page.Order(), std::vector<esShapeBase*>{p});
    ASSERT_EQ(p->GetListCount(), 1);
    EXPECT_EQ(p->GetFirstList(), first);
    EXPECT_EQ(RunPoints(first), (std::vector<std::pair<int, int>>{{0, 0}, {100, 0}, {300, 0}, {400, 0}}));
    const Replay replay = UndoRedo(undo.u.undo, *page.Layer());
    EXPECT_EQ(replay.undone, before);
}
