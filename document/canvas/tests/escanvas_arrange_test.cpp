// Arranging a canvas's selection: stacking order, grouping with its record, alignment rules,
// grid rounding, and the path operations (merge, split, close into rings, break). Every change
// in an open history is undone back to the canvas's stored bytes.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstdint>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/segments/esseg.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"

namespace
{
struct ArrangePage
{
    CanvasStoreOwner owner;
    esCanvasList list;
    ArrangePage() { list.Initialize(&owner); }
    esCanvas* Layer() { return list.GetFirst(); }

    esShapePath* Square(int x, int y, int side)
    {
        std::vector<POINT> pts{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
        std::vector<BYTE> types{0, 1, 1, 1, 0x81};
        auto* s = new esShapePath(pts.data(), types.data(), (int)pts.size());
        Layer()->AddItem(s, 1);
        return s;
    }
    esShapePath* Line(std::vector<POINT> pts)
    {
        std::vector<BYTE> types(pts.size(), 1);
        types[0] = 0;
        auto* s = new esShapePath(pts.data(), types.data(), (int)pts.size());
        Layer()->AddItem(s, 1);
        return s;
    }
    void Select(std::vector<esShapeBase*> shapes)
    {
        Layer()->SetSelObj(shapes.front(), 3);
        for (size_t i = 1; i < shapes.size(); i++) Layer()->SetSelObj(shapes[i], 4);
        Layer()->SetSelObj(shapes.front(), 2);
    }
    // The canvas and every shape, figure and segment get its undo identifier, as the first record would give them.
    void Identify()
    {
        Layer()->GetID(0);
        for (esShapeBase* s = Layer()->GetFirstChild(); s; s = s->GetNext()) Identify(s);
    }
    static void Identify(esShapeBase* s)
    {
        s->GetID(0);
        if (s->Is(ES_TYPE_SHAPE_GROUP))
        {
            auto* group = static_cast<esShapeGroup*>(s);
            if (esSegGroupRect* frame = group->GetRectObject()) frame->GetID(0);
            for (esShapeBase* m = group->GetFirstMember(); m; m = m->GetNext()) Identify(m);
        }
        if (!s->IsPath()) return;
        for (esSegList* l = static_cast<esShapePath*>(s)->GetFirstList(); l; l = l->GetNextList())
        {
            l->GetID(0);
            for (esSeg* g = l->GetFirst(); g; g = g->GetNext()) g->GetID(0);
        }
    }
    std::vector<esShapeBase*> Order()
    {
        std::vector<esShapeBase*> out;
        for (esShapeBase* s = Layer()->GetFirstChild(); s; s = s->GetNext()) out.push_back(s);
        return out;
    }
};
} // namespace

TEST(CanvasArrange, StackingFollowsTheWalkOfEachMode)
{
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
        CanvasUndo undo;
        page.Identify();
        const std::vector<BYTE> before = Stored(*page.Layer());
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
    page.Identify();
    const std::vector<BYTE> before = Stored(*page.Layer());
    esShapeGroup* group = page.Layer()->CreateGroupObj(0, 0, 0, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{s[0], group, s[2], s[4]}));
    EXPECT_EQ(group->GetFirstMember(), s[1]);
    EXPECT_EQ(group->GetLastMember(), s[3]);
    std::vector<WORD> codes = undo.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), ES_UNDO_CANVAS_GROUP);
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
    s[0]->Detach();
    s[1]->Detach();
    group->Append(s[0]);
    group->Append(s[1]);
    group->RecalcGroupRect();
    layer->Insert(group, s[2], 0);
    page.Select({group});
    CanvasUndo undo;
    page.Identify();
    const std::vector<BYTE> grouped = Stored(*layer);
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
    EXPECT_EQ(page.Layer()->Alignment(6, 0, 1), 0) << "distribution needs three";
    EXPECT_EQ(page.Layer()->Alignment(0, 0, 1), 1);
    EXPECT_EQ(page.Layer()->Alignment_ForGrid(0, 0, zPoint(0, 0), 0), 1) << "step 0 only asks";

    const struct
    {
        int offset;
        int move;
    } cases[] = {{599, -199}, {600, 200}, {-600, -200}, {800, 0}};
    for (const auto& c : cases)
    {
        ArrangePage grid;
        esShapePath* s = grid.Square(0, 0, 1000);
        grid.Select({s});
        const LONG left = s->GetSolidRect(1).left;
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
        page.Identify();
        const std::vector<BYTE> before = Stored(*page.Layer());
        ASSERT_EQ(page.Layer()->HeBing(0), 1);
        EXPECT_EQ(a->GetListCount(), 3);
        EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{a, open}));
        EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
    }
    // A path of three figures splits: the first stays, two paths above it, both selected.
    ArrangePage split;
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    for (int i = 0; i < 3; i++)
    {
        const int x = i * 3000;
        for (POINT p : {POINT{x, 0}, POINT{x + 1000, 0}, POINT{x + 1000, 1000}, POINT{x, 1000}, POINT{x, 0}}) pts.push_back(p);
        for (BYTE t : {0, 1, 1, 1, 0x81}) types.push_back(t);
    }
    auto* merged = new esShapePath(pts.data(), types.data(), (int)pts.size());
    split.Layer()->AddItem(merged, 1);
    ASSERT_EQ(merged->GetListCount(), 3);
    split.Select({merged});
    CanvasUndo undo;
    split.Identify();
    const std::vector<BYTE> three = Stored(*split.Layer());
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
    esShapePath* far = page.Line({{4060, 9000}, {0, 9000}, {0, 5040}});
    page.Select({a, far});
    EXPECT_EQ(page.Layer()->LinkClose(1), 0) << "the query does not try the chain";
    const std::vector<BYTE> apart = Stored(*page.Layer());
    EXPECT_EQ(page.Layer()->LinkClose(0), -2) << "60 units is out of reach";
    EXPECT_EQ(Stored(*page.Layer()), apart) << "a failed chain changes nothing";
    page.Select({a, square});
    EXPECT_EQ(page.Layer()->LinkClose(0), -2);

    esShapePath* b = page.Line({{4030, 9020}, {0, 9000}, {20, 5030}});
    page.Select({a, b});
    EXPECT_EQ(page.Layer()->LinkClose(1), 0);
    CanvasUndo undo;
    page.Identify();
    const std::vector<BYTE> before = Stored(*page.Layer());
    EXPECT_EQ(page.Layer()->LinkClose(0), 1);
    esShapeBase* ring = page.Order().back();
    EXPECT_TRUE(ring->IsClosed());
    EXPECT_EQ(static_cast<esShapePath*>(ring)->GetListCount(), 1);
    EXPECT_EQ(page.Order().size(), 3u) << "the two lines became one ring";
    EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
}
