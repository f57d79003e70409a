// Arranging a canvas's selection: stacking order, grouping with its record, alignment rules,
// grid rounding, and the path operations (merge, split, close into rings, break). Every change
// in an open history is undone back to the canvas's stored bytes.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/canvaspage_fixture.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/exam/esdialog.h"
#include "document/segments/esseg.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

namespace
{
// Adds shapes straight to the layer and selects them through the canvas's own calls. New shapes go
// to the end of the list, which is the top of the stack, so the order of creation is the order
// from bottom to top.
struct ArrangePage : CanvasPathPage
{
    // A square with the default pen and no fill.
    esShapePath* Square(int x, int y, int side)
    {
        esShapePath* s = SquarePath(x, y, side);
        Layer()->AddItem(s, 1);
        return s;
    }
    // The list must not be empty, since front() is taken from it. The first shape is selected
    // again at the end because adding others may move the active mark, and the alignment tests
    // rely on the first one passed being the active reference.
    void Select(std::vector<esShapeBase*> shapes)
    {
        Layer()->SetSelObj(shapes.front(), 3);
        for (size_t i = 1; i < shapes.size(); i++) Layer()->SetSelObj(shapes[i], 4);
        Layer()->SetSelObj(shapes.front(), 2);
    }
};
} // namespace

TEST(CanvasArrange, StackingFollowsTheWalkOfEachMode)
{
    // Mode 1 moves a selected shape by one place and mode 2 to the end of the stack, keeping the
    // order among the selected ones. With 0 and 1 both selected, one step up gives 0, 2, 1, 3:
    // shape 1 passes 2 while 0 stays where it was.
    const struct
    {
        int up;
        int mode;
        std::vector<int> selected;
        std::vector<int> order;
    } cases[] = {
        {1, 1, {0, 2}, {1, 0, 3, 2}},
        {1, 2, {0, 2}, {1, 3, 0, 2}},
        {1, 1, {0, 1}, {0, 2, 1, 3}},
        {0, 1, {1, 2}, {1, 2, 0, 3}},
        {0, 2, {3}, {3, 0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        std::vector<esShapePath*> s;
        for (int i = 0; i < 4; i++) s.push_back(page.Square(i * 5000, 0, 1000));
        std::vector<esShapeBase*> chosen;
        for (int i : c.selected) chosen.push_back(s[(size_t)i]);
        page.Select(chosen);
        // The history is opened after the shapes are made and selected, so the open set holds only
        // what the operation records. Opened earlier, undoing it would take the shapes away too.
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        EXPECT_EQ(c.up ? page.Layer()->MoveToTop(c.mode) : page.Layer()->MoveToUnder(c.mode), 1);
        std::vector<esShapeBase*> expected;
        for (int i : c.order) expected.push_back(s[(size_t)i]);
        EXPECT_EQ(page.Order(), expected) << c.up << " " << c.mode;
        EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
    }
}

TEST(CanvasArrange, AGroupTakesItsFirstShapesPlaceAndItsRecordListsTheWayBack)
{
    ArrangePage page;
    std::vector<esShapePath*> s;
    for (int i = 0; i < 5; i++) s.push_back(page.Square(i * 5000, 0, 1000));
    page.Select({s[1], s[3]});
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    esShapeGroup* group = page.Layer()->CreateGroupObj(0, 0, 0, 0);
    ASSERT_NE(group, nullptr);
    // Members leave the canvas's list and the group stands where the lower one was, so s[2], which
    // lay between them, is now above both.
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{s[0], group, s[2], s[4]}));
    EXPECT_EQ(group->GetFirstMember(), s[1]);
    EXPECT_EQ(group->GetLastMember(), s[3]);
    std::vector<WORD> codes = undo.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), ES_UNDO_CANVAS_GROUP);
    // The group, then each member's place: the shape it lay before.
    const esUnData* record = nullptr;
    // The record type is tested before the cast because the set mixes kinds of record and only
    // data records have a code. The walk does not stop at a match, so the last group record is the
    // one kept.
    for (esUnBase* r = undo.open.undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (r->GetType() == ES_UN_DATA && static_cast<esUnData*>(r)->GetCode() == ES_UNDO_CANVAS_GROUP)
            record = static_cast<esUnData*>(r);
    ASSERT_NE(record, nullptr);
    // Three 32-bit ids: one for the group and one for each of the two members.
    ASSERT_EQ(record->GetLength(), 12);
    const auto* ids = static_cast<const int32_t*>(record->GetData());
    EXPECT_EQ(ids[0], group->GetID(0));
    // s[1] lay directly before s[2], and s[3] before s[4]. Undo needs these neighbours to put each
    // member back, since the group's own place says nothing about where s[3] was.
    EXPECT_EQ(ids[1], s[2]->GetID(0));
    EXPECT_EQ(ids[2], s[4]->GetID(0));
    const Replay replay = UndoRedo(undo.open.undo, *page.Layer());
    EXPECT_EQ(replay.undone, before);
}

TEST(CanvasArrange, UngroupingGivesTheMembersBackAsOneRecord)
{
    ArrangePage page;
    std::vector<esShapePath*> s;
    for (int i = 0; i < 3; i++) s.push_back(page.Square(i * 5000, 0, 1000));
    // A group of the first two, made without a history.
    esCanvas* layer = page.Layer();
    auto* group = new esShapeGroup();
    group->SetRectObject();
    // Both shapes are taken out of the canvas's list before the group takes them in, and the
    // group's rectangle is computed only once its members are there.
    s[0]->Detach();
    s[1]->Detach();
    group->Append(s[0]);
    group->Append(s[1]);
    group->RecalcGroupRect();
    // Only s[2] is left in the canvas now. The group goes in before it, which is where its members
    // are expected to come out again.
    layer->Insert(group, s[2], 0);
    page.Select({group});
    CanvasUndo undo;
    const std::vector<BYTE> grouped = page.IdentifiedBytes();
    layer->UnGroupObj();
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{s[0], s[1], s[2]}));
    EXPECT_EQ(UndoRedo(undo.open.undo, *layer).undone, grouped);
}

TEST(CanvasArrange, AlignmentNeedsEnoughShapesAndGridAlignmentRoundsHalfAway)
{
    ArrangePage page;
    esShapePath* a = page.Square(0, 0, 1000);
    esShapePath* b = page.Square(3000, 500, 2000);
    page.Select({a, b});
    // The last argument is 1 here, while the tests that look for moved shapes pass 0.
    EXPECT_EQ(page.Layer()->Alignment(6, 0, 1), 0) << "distribution needs three";
    EXPECT_EQ(page.Layer()->Alignment(0, 0, 1), 1);
    EXPECT_EQ(page.Layer()->Alignment_ForGrid(0, 0, zPoint(0, 0), 0), 1) << "step 0 only asks";

    const struct
    {
        int offset;
        int move;
    } cases[] = {{599, -199}, {600, 200}, {-600, -200}, {800, 0}};
    // The nearest multiple of the step 400 wins. An offset of 599 is 199 past 400 and goes back;
    // 600 lies halfway and goes on to 800, away from zero, as -600 goes to -800; 800 is already on
    // the grid.
    for (const auto& c : cases)
    {
        ArrangePage grid;
        esShapePath* s = grid.Square(0, 0, 1000);
        grid.Select({s});
        const LONG left = s->GetSolidRect(1).left;
        // The origin is placed relative to the measured left edge, not to the 0 the square was
        // made with, because the pen can widen the solid rectangle. That makes the distance from
        // the grid exactly the case's offset.
        const zPoint origin(left - c.offset, 0);
        CanvasUndo undo;
        EXPECT_EQ(grid.Layer()->Alignment_ForGrid(0, 0, origin, 400), 1);
        EXPECT_EQ(s->GetSolidRect(1).left - left, c.move) << c.offset;
    }
}

TEST(CanvasArrange, MergeRefusesMixedPathsAndSplitGivesEachFigureAPathAbove)
{
    ArrangePage page;
    esShapePath* a = page.Square(0, 0, 1000);
    esShapePath* b = page.Square(3000, 0, 1000);
    esShapePath* c = page.Square(6000, 0, 1000);
    esShapePath* open = page.Line({{0, 5000}, {1000, 5000}});
    page.Select({a, open});
    EXPECT_EQ(page.Layer()->HeBing(1), 0) << "closed and open";
    page.Select({a, b, c});
    {
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        // The figures of b and c move into a, the first one selected, which then holds three
        // lists. The unselected open line keeps its place.
        ASSERT_EQ(page.Layer()->HeBing(0), 1);
        EXPECT_EQ(a->GetListCount(), 3);
        EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{a, open}));
        EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
    }
    // A path of three figures splits: the first stays, two paths above it, both selected.
    ArrangePage split;
    // Builds three separate squares as one path, 3000 apart. Each has five points, the last
    // repeating the first.
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    for (int i = 0; i < 3; i++)
    {
        const int x = i * 3000;
        for (POINT p : {POINT{x, 0}, POINT{x + 1000, 0}, POINT{x + 1000, 1000}, POINT{x, 1000}, POINT{x, 0}}) pts.push_back(p);
        // GDI+ point types: 0 starts a figure, 1 is a line to the point, and 0x81 is a line that
        // also closes the figure. The 0 at the start of every five keeps the squares apart as
        // figures.
        for (BYTE t : {0, 1, 1, 1, 0x81}) types.push_back(t);
    }
    auto* merged = new esShapePath(pts.data(), types.data(), (int)pts.size());
    split.Layer()->AddItem(merged, 1);
    ASSERT_EQ(merged->GetListCount(), 3);
    split.Select({merged});
    CanvasUndo undo;
    const std::vector<BYTE> three = split.IdentifiedBytes();
    ASSERT_EQ(split.Layer()->FenJie(0), 1);
    const std::vector<esShapeBase*> order = split.Order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], merged);
    EXPECT_EQ(merged->GetListCount(), 1);
    for (int i : {1, 2})
    {
        EXPECT_TRUE(order[(size_t)i]->IsPath());
        EXPECT_TRUE(split.Layer()->IsSelected(order[(size_t)i])) << i;
    }
    // The figures were given from left to right, so their left edges tell which one each new path
    // received.
    EXPECT_LT(order[1]->GetSolidRect(1).left, order[2]->GetSolidRect(1).left) << "later figures above earlier ones";
    EXPECT_EQ(UndoRedo(undo.open.undo, *split.Layer()).undone, three);
}

TEST(CanvasArrange, ClosingAnswersItsCodesAndJoinsEndsWithinReach)
{
    ArrangePage page;
    esShapePath* square = page.Square(0, 0, 1000);
    page.Select({square});
    EXPECT_EQ(page.Layer()->LinkClose(1), -1) << "every selected path is closed";
    esShapePath* a = page.Line({{0, 5000}, {4000, 5000}, {4000, 9000}});
    // One end is 60 units from a's end and the other 40 from a's start. A single join out of reach
    // is enough to fail the whole chain.
    esShapePath* far = page.Line({{4060, 9000}, {0, 9000}, {0, 5040}});
    page.Select({a, far});
    EXPECT_EQ(page.Layer()->LinkClose(1), 0) << "the query does not try the chain";
    const std::vector<BYTE> apart = Stored(*page.Layer());
    EXPECT_EQ(page.Layer()->LinkClose(0), -2) << "60 units is out of reach";
    EXPECT_EQ(Stored(*page.Layer()), apart) << "a failed chain changes nothing";
    // A closed path has no free end to join, so a selection that mixes it with an open line fails
    // even though not every path in it is closed.
    page.Select({a, square});
    EXPECT_EQ(page.Layer()->LinkClose(0), -2);

    // Both joins are now about 36 units apart: 30 across and 20 down at one end, 20 and 30 at the
    // other. Neither pair of ends coincides, so closing has to bridge them.
    esShapePath* b = page.Line({{4030, 9020}, {0, 9000}, {20, 5030}});
    page.Select({a, b});
    EXPECT_EQ(page.Layer()->LinkClose(1), 0);
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    EXPECT_EQ(page.Layer()->LinkClose(0), 1);
    // The ring is found at the top of the stack. Four shapes became three: the square and the line
    // called far are left beside it.
    esShapeBase* ring = page.Order().back();
    EXPECT_TRUE(ring->IsClosed());
    EXPECT_EQ(static_cast<esShapePath*>(ring)->GetListCount(), 1);
    EXPECT_EQ(page.Order().size(), 3u) << "the two lines became one ring";
    EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
}

// Three open sides of a triangle, the second drawn the other way round, close into one ring
// that is undone to the bytes.
TEST(CanvasArrange, ClosingThreeOpenSidesTurnsTheReversedOneAndMakesOneRing)
{
    ArrangePage page;
    esShapePath* a = page.Line({{0, 0}, {4000, 0}});
    // This side ends, not starts, near a's end, 36 units away, and its start lies 14 from the
    // start of c. A chain that joined only ends to starts would not find it.
    esShapePath* b = page.Line({{2000, 3000}, {4020, 30}});
    esShapePath* c = page.Line({{2010, 3010}, {20, 20}});
    page.Select({a, b, c});
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    EXPECT_EQ(page.Layer()->LinkClose(0), 1);
    ASSERT_EQ(page.Order().size(), 1u) << "the three sides became one ring";
    auto* ring = static_cast<esShapePath*>(page.Order().back());
    EXPECT_TRUE(ring->IsClosed());
    ASSERT_EQ(ring->GetListCount(), 1);
    const zRect r = ring->GetSolidRect(1);
    // Only bounds are checked, since the corner at a join may be either of the two ends or lie
    // between them. On the left those ends are at 0 and 20.
    EXPECT_LE(r.left, 20);
    EXPECT_GE(r.right, 4000);
    EXPECT_GE(r.bottom, 3000);
    EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
}

namespace
{
// Solid rectangles of the shapes, in the order given.
std::vector<zRect> RectsOf(const std::vector<esShapePath*>& shapes)
{
    // The rectangles are returned by value, so a list taken before an operation keeps the old
    // positions while the shapes move.
    std::vector<zRect> out;
    for (esShapePath* s : shapes) out.push_back(s->GetSolidRect(1));
    return out;
}
} // namespace

TEST(CanvasArrange, StackingModeZeroStopsPastTheFirstShapeItOverlaps)
{
    const struct
    {
        int up;
        // The squares are 1000 wide and all at the same height, so two overlap when their left
        // edges are less than 1000 apart: 0 and 500 do, 0 and 5000 do not.
        std::vector<int> lefts;
        int selected;
        std::vector<int> order;
    } cases[] = {
        // S0 passes the far U1, then the overlapping U2, and stops below U3.
        {1, {0, 5000, 500, 10000}, 0, {1, 2, 0, 3}},
        // From the top down: S3 passes the far U2, then the overlapping U1, and stays above U0.
        {0, {20000, 500, 5000, 0}, 3, {0, 3, 1, 2}},
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        std::vector<esShapePath*> s;
        for (int left : c.lefts) s.push_back(page.Square(left, 0, 1000));
        page.Select({s[(size_t)c.selected]});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        EXPECT_EQ(c.up ? page.Layer()->MoveToTop(0) : page.Layer()->MoveToUnder(0), 1);
        std::vector<esShapeBase*> expected;
        for (int i : c.order) expected.push_back(s[(size_t)i]);
        EXPECT_EQ(page.Order(), expected) << c.up;
        // Checks both directions: the helper takes the bytes as they are now, undoes the set and
        // expects the old bytes, then redoes it and expects the new ones.
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
}

TEST(CanvasArrange, StackingWithoutAHistoryMovesUnrecorded)
{
    ArrangePage page;
    std::vector<esShapePath*> s;
    for (int i = 0; i < 3; i++) s.push_back(page.Square(i * 5000, 0, 1000));
    page.Select({s[0]});
    // The active history is shared by all objects, so the test first makes sure that none is left
    // open. The moves below then run down the path that has nothing to record to.
    ASSERT_EQ(esObject::GetUndo(), nullptr);
    EXPECT_EQ(page.Layer()->MoveToTop(2), 1);
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{s[1], s[2], s[0]}));
    // There is nothing to undo with here, so the opposite move brings the shape back to the bottom
    // and restores the order.
    EXPECT_EQ(page.Layer()->MoveToUnder(2), 1);
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{s[0], s[1], s[2]}));
    EXPECT_EQ(page.Layer()->Alignment(0, 0, 0), 0) << "one shape";
    page.Select({s[0], s[1]});
    EXPECT_EQ(page.Layer()->Alignment(1, 0, 0), 1);
    EXPECT_EQ(s[1]->GetSolidRect(1).top, s[0]->GetSolidRect(1).top);
}

TEST(CanvasArrange, EdgeAndCentreAlignmentsMeetTheActiveShape)
{
    // Each mode: the measure that every selected shape shares with the active one afterwards.
    const struct
    {
        UINT mode;
        // Plain function pointers are enough, as lambdas that capture nothing convert to them.
        LONG (*measure)(const zRect&);
    } cases[] = {
        {0, [](const zRect& r) { return r.left; }},
        {1, [](const zRect& r) { return r.top; }},
        {2, [](const zRect& r) { return r.bottom; }},
        {3, [](const zRect& r) { return r.right; }},
        {4, [](const zRect& r) { return (r.top + r.bottom) / 2; }},
        {5, [](const zRect& r) { return (r.left + r.right) / 2; }},
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        esShapePath* b = page.Square(5000, 200, 1000);
        esShapePath* ref = page.Square(1000, 1000, 2000);
        // The odd side puts this square's middle between two units, so the centred modes also meet
        // the rounding of the halves.
        esShapePath* d = page.Square(8000, 4000, 601);
        // The reference is passed first to become the active shape, though it is the second in the
        // list. Aligning to the lowest shape instead would move it and fail the check that it
        // stays.
        page.Select({ref, b, d});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const zRect was = ref->GetSolidRect(1);
        const std::vector<zRect> sizes = RectsOf({b, d});
        ASSERT_EQ(page.Layer()->Alignment(c.mode, 0, 0), 1);
        EXPECT_EQ(ref->GetSolidRect(1), was) << "the reference stays";
        const std::vector<zRect> now = RectsOf({b, d});
        for (size_t i = 0; i < now.size(); i++)
        {
            EXPECT_EQ(c.measure(now[i]), c.measure(was)) << c.mode << " " << i;
            EXPECT_EQ(now[i].Width(), sizes[i].Width());
            EXPECT_EQ(now[i].Height(), sizes[i].Height());
        }
        // The helper knows nothing of the cases, so the trace adds the mode to any failure
        // reported from inside it.
        SCOPED_TRACE(c.mode);
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
}

TEST(CanvasArrange, DistributionSortsByEdgeAndSharesTheGapEvenEvenWhenNegative)
{
    const struct
    {
        UINT mode;
        std::vector<int> starts; // in list order
        int side;
    } cases[] = {
        {6, {6000, 0, 1500}, 1000},
        {7, {6000, 0, 1500}, 1000},
        {6, {1000, 0, 200}, 2000}, // they overlap: the gap is negative
        {7, {1000, 0, 200}, 2000},
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        std::vector<esShapePath*> s;
        // Mode 6 spreads the shapes across and mode 7 down. The starts are out of order on
        // purpose, so sorting by edge differs from the order of the list.
        for (int at : c.starts)
            s.push_back(c.mode == 6 ? page.Square(at, 0, c.side) : page.Square(0, at, c.side));
        page.Select({s[0], s[1], s[2]});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const int h = c.mode == 6;
        const auto lo = [h](const zRect& r) { return h ? r.left : r.top; };
        const auto hi = [h](const zRect& r) { return h ? r.right : r.bottom; };
        const std::vector<zRect> was = RectsOf(s);
        const LONG spanLo = std::min({lo(was[0]), lo(was[1]), lo(was[2])});
        const LONG spanHi = std::max({hi(was[0]), hi(was[1]), hi(was[2])});
        const LONG sum = (hi(was[0]) - lo(was[0])) * 3;
        // The three have equal sides, so one size times three is the total. Leaving the pen aside,
        // the first case spans 7000 and covers 3000, so each of the two gaps is 2000; squares of
        // 2000 starting at 0, 200 and 1000 span 3000 and cover 6000, giving -1500.
        const LONG gap = (spanHi - spanLo - sum) / 2;
        ASSERT_EQ(page.Layer()->Alignment(c.mode, 0, 0), 1);
        const std::vector<zRect> now = RectsOf(s);
        // Sorted by edge the shapes are s[1], s[2], s[0]; the first stays.
        EXPECT_EQ(now[1], was[1]);
        // Measured between neighbours in sorted order, s[1] to s[2] and then s[2] to s[0]. A
        // negative gap means that they go on overlapping, each pair by the same amount.
        EXPECT_EQ(lo(now[2]) - hi(now[1]), gap) << c.mode << " " << c.side;
        EXPECT_EQ(lo(now[0]) - hi(now[2]), gap) << c.mode << " " << c.side;
        if (c.side == 2000) { EXPECT_LT(gap, 0); }
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
}

TEST(CanvasArrange, EqualSizesScaleAboutEachShapesTopLeft)
{
    const struct
    {
        UINT mode;
        int width, height;
    } cases[] = {{8, 1, 0}, {9, 0, 1}, {10, 1, 1}};
    // Mode 8 takes over the reference's width, 9 its height and 10 both. In mode 8 the square of
    // 1000 becomes 2000 wide and keeps its height, growing to the right from its left edge.
    for (const auto& c : cases)
    {
        ArrangePage page;
        esShapePath* ref = page.Square(0, 0, 2000);
        esShapePath* b = page.Square(5000, 5000, 1000);
        page.Select({ref, b});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const zRect r = ref->GetSolidRect(1);
        const zRect was = b->GetSolidRect(1);
        ASSERT_EQ(page.Layer()->Alignment(c.mode, 0, 0), 1);
        const zRect now = b->GetSolidRect(1);
        EXPECT_NEAR(now.left, was.left, 1) << c.mode;
        EXPECT_NEAR(now.top, was.top, 1) << c.mode;
        // The size is the difference of two edges, each of which may be rounded by one unit when
        // scaled, hence a tolerance of 2 against 1 for a single edge.
        EXPECT_NEAR(now.Width(), c.width ? r.Width() : was.Width(), 2) << c.mode;
        EXPECT_NEAR(now.Height(), c.height ? r.Height() : was.Height(), 2) << c.mode;
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
}

TEST(CanvasArrange, GridAlignmentOfEachEdgeIsUndoneToTheBytes)
{
    // Edges 0 to 3 are left, right, top and bottom, in the order of the array further down. 7
    // names no edge: the call still answers 1 but moves nothing.
    const struct
    {
        UINT edge;
        int dx, dy;
    } cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, 1}, {7, 0, 0}};
    for (const auto& c : cases)
    {
        ArrangePage page;
        esShapePath* a = page.Square(130, 170, 1000);
        esShapePath* b = page.Square(3000, 2950, 700);
        page.Select({a, b});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const std::vector<zRect> was = RectsOf({a, b});
        ASSERT_EQ(page.Layer()->Alignment_ForGrid(c.edge, 0, zPoint(0, 0), 400), 1);
        const std::vector<zRect> now = RectsOf({a, b});
        // The rectangle around the whole selection is what meets the grid, not each shape. Leaving
        // the pen aside, its left edge at 130 goes to 0, so both shapes move by -130 and b's own
        // edge ends at 2870, off the grid.
        zRect u = now[0];
        u.Union(now[1]);
        const LONG edge[] = {u.left, u.right, u.top, u.bottom};
        if (c.edge < 4) { EXPECT_EQ(edge[c.edge] % 400, 0) << c.edge; }
        for (size_t i = 0; i < 2; i++)
        {
            // Compares two yes or no answers: a shape must have moved along an axis exactly when
            // the case says so.
            EXPECT_EQ(now[i].left - was[i].left == 0, c.dx == 0) << c.edge;
            EXPECT_EQ(now[i].top - was[i].top == 0, c.dy == 0) << c.edge;
            EXPECT_EQ(now[i].left - was[i].left, now[0].left - was[0].left) << "one move for all";
        }
        if (c.edge >= 4)
        {
            EXPECT_EQ(Stored(*page.Layer()), before);
            continue;
        }
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
}

TEST(CanvasArrange, HorizontalAlignmentOfAFreeCanvasAndOfItsSelection)
{
    // The move of a canvas spanning [l, r] within 10000; centred it is 3000 for 1000 to 3000
    // whatever the pen adds on both sides.
    const struct
    {
        WORD align;
        int (*move)(LONG l, LONG r);
    } cases[] = {
        {0x100, [](LONG l, LONG) { return (int)-l; }},
        {0x200, [](LONG, LONG) { return 3000; }},
        {0x300, [](LONG, LONG r) { return (int)(10000 - r); }},
        {0, [](LONG, LONG) { return 0; }},
    };
    for (const auto& c : cases)
    {
        // The owner is declared before the list that is given its address, so it is destroyed
        // after the list.
        CanvasStoreOwner owner;
        esCanvasList list;
        list.Initialize(&owner);
        auto* box = new esCanvas(4000, 1000);
        list.Append(box);
        box->AddItem(
            shapetest::PolylinePath({{1000, 0}, {3000, 0}, {3000, 500}, {1000, 500}, {1000, 0}}, true), 1);
        const zRect was = box->GetSolidRect(1);
        // Holds only if the pen widens the box equally on both sides. The fixed move of 3000 for
        // centring depends on this: the middle goes from 2000 to 5000, half of 10000.
        ASSERT_EQ(was.left + was.right, 4000) << "spans 1000 to 3000";
        CanvasUndo undo;
        // The id is asked for before the bytes are taken, so that an id given out on request
        // cannot show up later as a difference.
        box->GetID(0);
        const std::vector<BYTE> before = Stored(*box);
        box->SetHorzAlign(c.align, 10000);
        const int move = c.move(was.left, was.right);
        EXPECT_EQ(box->GetSolidRect(1).left, was.left + move) << c.align;
        if (!move)
        {
            EXPECT_EQ(Stored(*box), before);
            continue;
        }
        ExpectReplayedToTheBytes(undo.open.undo, *box, before);
    }
    // With an active shape the selection moves, not the canvas.
    ArrangePage page;
    esShapePath* a = page.Square(1000, 0, 1000);
    esShapePath* b = page.Square(4000, 0, 1000);
    page.Select({a, b});
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    const zRect was = b->GetSolidRect(1);
    const zRect wasA = a->GetSolidRect(1);
    // The right edge of the selection goes to 20000. Shape b reaches furthest right, so it lands
    // there, and a keeps its distance from it instead of being pushed to the edge as well.
    page.Layer()->SetHorzAlign(0x300, 20000);
    EXPECT_EQ(b->GetSolidRect(1).right, 20000);
    EXPECT_EQ(a->GetSolidRect(1).left - wasA.left, b->GetSolidRect(1).left - was.left) << "one move for both";
    ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
}

TEST(CanvasArrange, TransferPutsEveryShapeOnTopOfTheTargetMoved)
{
    ArrangePage page;
    auto* box = new esCanvas(4000, 3000);
    page.list.Append(box);
    // Both vectors are temporaries that die at the end of this statement, so the constructor has
    // to be finished with the points and types by then.
    auto* below = new esShapePath(std::vector<POINT>{{0, 0}, {10, 0}}.data(), std::vector<BYTE>{0, 1}.data(), 2);
    box->AddItem(below, 1);
    esShapePath* a = page.Square(0, 0, 1000);
    esShapePath* b = page.Square(2000, 0, 1000);
    page.Select({b});
    const zRect wasA = a->GetSolidRect(1);
    page.Layer()->TransferTo(box, 300, -200);
    EXPECT_EQ(page.Layer()->GetFirstChild(), nullptr);
    std::vector<esShapeBase*> order;
    for (esShapeBase* s = box->GetFirstChild(); s; s = s->GetNext()) order.push_back(s);
    // The shape already in the target stays at the bottom, and the moved ones come above it in
    // their old order.
    EXPECT_EQ(order, (std::vector<esShapeBase*>{below, a, b}));
    EXPECT_EQ(a->GetSolidRect(1).left, wasA.left + 300);
    EXPECT_EQ(a->GetSolidRect(1).top, wasA.top - 200);
    // The selection travels with the shapes: b was selected on the page and is selected in the
    // target, while a is not selected by the move.
    EXPECT_TRUE(box->IsSelected(b));
    EXPECT_FALSE(box->IsSelected(a));
}

TEST(CanvasArrange, HoldLineSwitchesPenAndWidthAndIsUndone)
{
    // Type 1 turns pen style 3 into 0 and in these rows never narrows the line: 20 becomes 40, 35
    // and 49 become 50, 55 stays. Type 2 goes from 0 to 3 and never widens it: 80 becomes 60, 8
    // stays.
    const struct
    {
        int type;
        DWORD style;
        int width;
        DWORD wantStyle;
        int wantWidth;
    } cases[] = {
        {1, 3, 35, 0, 50}, {1, 3, 55, 0, 55}, {1, 3, 20, 0, 40}, {1, 3, 49, 0, 50},
        {2, 0, 25, 3, 10}, {2, 0, 80, 3, 60}, {2, 0, 8, 3, 8},   {2, 0, 31, 3, 11},
        {1, 0, 35, 0, 35}, // already solid: only selected
        {2, 5, 25, 5, 25}, // already dashed
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        esShapePath* line = page.Line({{0, 0}, {3000, 0}});
        line->GetPenInfo()->m_dwStyle = c.style;
        line->GetPenInfo()->m_nWidth = c.width;
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        // The history is passed as an argument here. The last part of the test passes none, and
        // the pen has to change all the same.
        page.Layer()->HoldLine(c.type, line, &undo.open.undo);
        EXPECT_EQ(line->GetPenInfo()->m_dwStyle, c.wantStyle) << c.type << " " << c.width;
        EXPECT_EQ(line->GetPenInfo()->m_nWidth, c.wantWidth) << c.type << " " << c.width;
        // An unchanged style means that the line already had the kind of pen asked for, so the
        // width has to stay too and there is no change to replay.
        if (c.wantStyle == c.style)
        {
            EXPECT_TRUE(page.Layer()->IsSelected(line));
            continue;
        }
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
    ArrangePage bare;
    esShapePath* line = bare.Line({{0, 0}, {3000, 0}});
    line->GetPenInfo()->m_dwStyle = 3;
    line->GetPenInfo()->m_nWidth = 35;
    bare.Layer()->HoldLine(1, line, nullptr);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 50) << "no history, still changed";
}

TEST(CanvasArrange, ClosingWithoutAnyRingLeavesEveryShapeInPlace)
{
    ArrangePage page;
    esShapePath* a = page.Line({{0, 0}, {1000, 0}});
    esShapePath* b = page.Line({{5000, 0}, {6000, 0}});
    // Emptied figures: nothing to chain, so no ring can come out.
    for (esShapePath* p : {a, b})
        for (esSegList* l = p->GetFirstList(); l; l = l->GetNextList())
            while (esSeg* s = l->GetFirst())
            {
                // The segment is unlinked before it is deleted, so the list never points at freed
                // memory, and the loop asks for the first one again each time because the previous
                // one is gone.
                s->Detach();
                delete s;
            }
    page.Select({a, b});
    CanvasUndo undo;
    const std::vector<BYTE> before = page.IdentifiedBytes();
    // The answer is 0 and not -2: no join was out of reach, there was simply nothing to make a
    // ring of.
    EXPECT_EQ(page.Layer()->LinkClose(0), 0);
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{a, b}));
    EXPECT_EQ(Stored(*page.Layer()), before);
    EXPECT_TRUE(undo.Codes().empty());
}

TEST(CanvasArrange, ClosingMeasuresTheReachAsADistance)
{
    const struct
    {
        // The gap lies between a's end and b's start, while their other ends meet exactly at
        // (0,0), so it alone decides the result. The distance is rounded first and must then be
        // less than 50: 49.497 joins and 50 does not.
        int gapX, gapY;
        int result;
    } cases[] = {
        {30, 30, 1},  // 42 apart
        {40, 40, -2}, // 57 apart, though each axis is within 50
        {49, 0, 1},
        {50, 0, -2},
        {35, 35, 1}, // 49.497 rounds to 49
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        esShapePath* a = page.Line({{0, 0}, {4000, 0}, {4000, 4000}});
        esShapePath* b = page.Line({{4000 + c.gapX, 4000 + c.gapY}, {0, 4000}, {0, 0}});
        page.Select({a, b});
        const std::vector<BYTE> before = Stored(*page.Layer());
        EXPECT_EQ(page.Layer()->LinkClose(0), c.result) << c.gapX << "," << c.gapY;
        if (c.result < 0) { EXPECT_EQ(Stored(*page.Layer()), before); }
    }
}

TEST(CanvasArrange, AnAnchoredWrappedCanvasStoresItsPositionInItsFlags)
{
    // The low three bits hold the wrap mode and 0x300 the position. Aligning left with wrap 2
    // turns 0x102 into 0x103: the position stays and the mode becomes 3. An alignment of 0 clears
    // the position bits and leaves the mode.
    const struct
    {
        DWORD flags;
        WORD align;
        DWORD want;
    } cases[] = {
        {0x102, 0x100, 0x103}, // left: text on the right
        {0x002, 0x200, 0x204}, // centre: square
        {0x104, 0x300, 0x302}, // right: text on the left
        {0x101, 0x300, 0x301}, // other wrap modes stay
        {0x203, 0, 0x003},
        {0x203, 0x100, 0x103},
        {0x103, 0x100, 0x103}, // unchanged: nothing recorded
        {0x000, 0x200, 0x000}, // in line with the text: left alone
    };
    for (const auto& c : cases)
    {
        AnchoredFigure<> held(1000, 1000);
        auto* figure = held.figure;
        ASSERT_EQ(figure->GetHost(), held.anchor.get());
        // Replaces just the bits under test, so that the other flags the figure was made with stay
        // as they are.
        figure->SetFlagWord((figure->GetFlags() & ~(DWORD)0x307) | c.flags);
        CanvasUndo undo;
        figure->GetID(0);
        const std::vector<BYTE> before = Stored(*figure);
        figure->SetHorzAlign(c.align, 10000);
        EXPECT_EQ(figure->GetFlags() & 0x307, c.want) << std::hex << c.flags << " " << c.align;
        if (c.want == c.flags)
        {
            EXPECT_TRUE(undo.Codes().empty());
            continue;
        }
        const std::vector<WORD> codes = undo.Codes();
        // The change is recorded once even where both the position and the wrap mode differ, so
        // one undo brings both back.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), (WORD)0x20E), 1) << "the old flags, once";
        ExpectReplayedToTheBytes(undo.open.undo, *figure, before);
    }
}

namespace
{
// Answers every message with one button and keeps the numbers asked.
struct ArrangeAnswers : estest::ScopedDialogManager
{
    explicit ArrangeAnswers(int button) : answer(button) {}
    int ShowText(const zwstr&, UINT) override { return answer; }
    int ShowString(WORD id, UINT type) override
    {
        asked.push_back(id);
        types.push_back(type);
        return answer;
    }
    int answer;
    std::vector<WORD> asked;
    std::vector<UINT> types;
};
} // namespace

TEST(CanvasArrange, GroupingAsksItsMessagesAndARefusalChangesNothing)
{
    // With one shape selected, kind 0 asks and goes by the button, while 0x1000 groups without a
    // question. Kind 0x100 only informs: the button is OK and still no group is made.
    const struct
    {
        int selected; // shapes selected of two
        DWORD kind;
        int button;
        WORD message; // 0: none asked
        UINT type;
        int grouped;
    } cases[] = {
        {1, 0, IDCANCEL, 2590, MB_OKCANCEL | MB_ICONQUESTION, 0},
        {1, 0, IDOK, 2590, MB_OKCANCEL | MB_ICONQUESTION, 1},
        {1, 0x1000, IDCANCEL, 0, 0, 1}, // a kind that groups one shape without asking
        {2, 0x100, IDOK, 3300, MB_ICONINFORMATION, 0}, // no shape has a role
        {2, 0, IDCANCEL, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        ArrangePage page;
        esShapePath* a = page.Square(0, 0, 1000);
        esShapePath* b = page.Square(3000, 0, 1000);
        if (c.selected == 1)
            page.Select({a});
        else
            page.Select({a, b});
        ArrangeAnswers answers(c.button);
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        esShapeGroup* group = page.Layer()->CreateGroupObj(c.kind, 0, 0, 0);
        EXPECT_EQ(group != nullptr, c.grouped == 1) << c.kind << " " << c.button;
        if (c.message)
        {
            // Comparing the whole list also shows that the message came exactly once and that no
            // other followed it.
            EXPECT_EQ(answers.asked, (std::vector<WORD>{c.message}));
            EXPECT_EQ(answers.types, (std::vector<UINT>{c.type}));
        }
        else
            EXPECT_TRUE(answers.asked.empty());
        if (!group)
        {
            // A refusal must leave neither a change in the bytes nor a record in the history, or
            // the user would have an undo step that does nothing.
            EXPECT_EQ(Stored(*page.Layer()), before);
            EXPECT_TRUE(undo.Codes().empty());
            continue;
        }
        EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
    }
    // Nothing selected: nothing to group.
    ArrangePage page;
    page.Square(0, 0, 1000);
    ArrangeAnswers answers(IDOK);
    // The answer is OK, yet there is no group: with no shape selected the button makes no
    // difference.
    EXPECT_EQ(page.Layer()->CreateGroupObj(0, 0, 0, 0), nullptr);
    EXPECT_EQ(answers.asked, (std::vector<WORD>{2589}));
    EXPECT_EQ(answers.types, (std::vector<UINT>{MB_OKCANCEL | MB_ICONQUESTION}));
}

TEST(CanvasArrange, EmptyOrUnselectedCanvasesRefuseEveryOperationUnchanged)
{
    // Each operation is wrapped so that 0 means refused. LinkClose has negative codes for some
    // refusals and CreateGroupObj gives a pointer, so these two are turned into 0 or 1.
    const struct
    {
        const char* name;
        int (*run)(esCanvas*);
    } ops[] = {
        {"top", [](esCanvas* c) { return c->MoveToTop(2); }},
        {"under", [](esCanvas* c) { return c->MoveToUnder(2); }},
        {"align", [](esCanvas* c) { return c->Alignment(0, 0, 0); }},
        {"distribute", [](esCanvas* c) { return c->Alignment(6, 0, 0); }},
        {"grid", [](esCanvas* c) { return c->Alignment_ForGrid(0, 0, zPoint(0, 0), 400); }},
        {"merge", [](esCanvas* c) { return c->HeBing(0); }},
        {"split", [](esCanvas* c) { return c->FenJie(0); }},
        {"close", [](esCanvas* c) { return c->LinkClose(0) > 0 ? 1 : 0; }},
        {"break", [](esCanvas* c) { return c->BreakShape(nullptr); }},
        {"group", [](esCanvas* c) { return c->CreateGroupObj(0, 0, 0, 0) ? 1 : 0; }},
    };
    // 0 gives an empty canvas and 2 one with shapes of which none is selected. Each operation gets
    // a fresh page, so one that did change something could not affect the next.
    for (int shapes : {0, 2})
        for (const auto& op : ops)
        {
            ArrangePage page;
            for (int i = 0; i < shapes; i++) page.Square(i * 3000, 0, 1000);
            // Grouping with nothing selected puts up a message, so answers have to be ready. They
            // say OK, which shows that the refusal does not come from a cancelled question.
            ArrangeAnswers answers(IDOK);
            CanvasUndo undo;
            const std::vector<BYTE> before = page.IdentifiedBytes();
            EXPECT_EQ(op.run(page.Layer()), 0) << op.name << " " << shapes;
            EXPECT_EQ(Stored(*page.Layer()), before) << op.name << " " << shapes;
            EXPECT_TRUE(undo.Codes().empty()) << op.name << " " << shapes;
        }
}
