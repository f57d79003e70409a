// The page's selection state: which canvas is active and which holds the selection, the lazily
// rebuilt summary of the selected shapes, and the enlarged selection frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"
#include "shapetest_fixture.h"

namespace
{
// A drawing page's list (type 0x2011) with its page layer focused and shapes of fixed
// rectangles on that layer.
struct StatePage : shapetest::LayerPage
{
    // A free 1000 x 1000 box appended to the list.
    esCanvas* AddBox()
    {
        auto* box = new esCanvas(1000, 1000);
        list.Append(box);
        return box;
    }
    shapetest::Plain* Add(WORD code, RECT r, DWORD flags = 0, int selected = 0)
    {
        auto* s = new shapetest::Plain(code);
        s->FixSolid(r);
        s->m_dwFlags = flags;
        s->m_nObjKey = selected;
        layer->AddItem(s, 1);
        return s;
    }
    esCanvasState* state() { return list.GetStae(); }
};
} // namespace

TEST(SelState, OnlyTheSelectionCanvasHasASummaryAndItIsRebuiltOnlyWhenDirty)
{
    StatePage p;
    esCanvas* box = p.AddBox();
    ASSERT_EQ(p.state()->GetCanvas(), p.layer);
    p.Add(0x330F, {0, 0, 10, 10});
    auto* s = p.Add(0x330F, {0, 0, 10, 10});

    // Another canvas: nothing, and the dirty mark stays.
    ASSERT_TRUE(p.state()->IsInvalid());
    EXPECT_EQ(p.state()->GetState(box), nullptr);
    EXPECT_EQ(p.state()->GetAcmeList(box), nullptr);
    EXPECT_EQ(p.state()->Invalidate(box), 0);
    EXPECT_TRUE(p.state()->IsInvalid());

    esSelState* sel = p.state()->GetState(p.layer);
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(p.state()->IsValid());
    EXPECT_EQ(sel->GetCount(), 0);

    // A selection made behind the state's back is seen only once the canvas says so.
    s->m_nObjKey = 1;
    EXPECT_EQ(p.state()->GetState(p.layer)->GetCount(), 0);
    EXPECT_EQ(p.layer->InvalidateState(), 1);
    EXPECT_EQ(p.state()->GetState(p.layer)->GetCount(), 1);
    EXPECT_EQ(p.layer->State(), sel);
    EXPECT_EQ(p.layer->GetAcmeList(), p.state()->GetAcmeList(p.layer));
    EXPECT_EQ(box->State(), nullptr);
    esCanvas loose;
    EXPECT_EQ(loose.State(), nullptr);
    EXPECT_EQ(loose.GetAcmeList(), nullptr);
    EXPECT_EQ(loose.InvalidateState(), 0);
}

TEST(SelState, TheTopmostSelectedShapeLeadsWhenNoneDoes)
{
    StatePage p;
    p.Add(0x330F, {0, 0, 10, 10});
    auto* middle = p.Add(0x330F, {20, 0, 30, 40});
    auto* top = p.Add(0x330F, {50, 5, 60, 15});
    middle->m_nObjKey = top->m_nObjKey = 1;
    ASSERT_EQ(p.layer->GetActive(), nullptr);
    p.layer->InvalidateState();

    esSelState* sel = p.layer->State();
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(p.layer->GetActive(), top);
    EXPECT_EQ(sel->GetCount(), 2);
    EXPECT_EQ(sel->IsAllSelected(), 0);
    EXPECT_EQ(sel->GetBounds(), zRect(20, 0, 60, 40));
    EXPECT_EQ(sel->GetSelectCenterPos().x, 40);
    EXPECT_EQ(sel->GetSelectCenterPos().y, 20);

    // A selected active shape keeps the lead.
    p.layer->SetActive(middle);
    p.layer->InvalidateState();
    p.layer->State();
    EXPECT_EQ(p.layer->GetActive(), middle);

    // Nothing selected: empty bounds, and every shape selected marks it.
    p.layer->CancelAllSelect();
    sel = p.layer->State();
    EXPECT_EQ(sel->GetCount(), 0);
    EXPECT_EQ(sel->GetBounds(), zRect(0, 0, 0, 0));
    p.layer->SetSelObj(nullptr, 0);
    EXPECT_EQ(p.layer->State()->IsAllSelected(), 1);
    EXPECT_EQ(p.layer->State()->GetCount(), 3);
}

TEST(SelState, OnlyPathsBringTheFillBitAndPlaceHoldersAndGroupsAreCounted)
{
    StatePage p;
    p.Add(0x330F, {0, 0, 10, 10}, 0x1000 | 0x3, 1);
    p.Add(0x3109, {0, 0, 10, 10}, 0x1000 | 0x1, 1);
    p.layer->InvalidateState();
    esSelState* sel = p.layer->State();
    EXPECT_EQ(sel->GetCombinedFlags(), 0x1003u);
    EXPECT_EQ(sel->GetCommonFlags(), 0x1u);
    EXPECT_EQ(sel->GetGroupCount(), 0);

    StatePage q;
    q.Add(ES_TYPE_SHAPE_GROUP, {0, 0, 10, 10}, 0, 1);
    q.Add(ES_TYPE_SHAPE_GROUP, {0, 0, 10, 10}, 0, 1);
    q.layer->InvalidateState();
    EXPECT_EQ(q.layer->State()->GetGroupCount(), 2);
    EXPECT_EQ(q.layer->State()->GetCombinedFlags() & ES_SELSTATE_PLACEHOLDER, 0u);
}

TEST(SelState, ThePenAndBrushAreTheLeadingShapesElseTheFirstFound)
{
    StatePage p;
    auto* lower = new esShapeLine;
    auto* upper = new esShapeLine;
    auto* filled = new esShapePath;
    auto* brush = new esSolidBrush(0xFF0000, 255);
    filled->SetBrush(brush);
    filled->m_dwFlags |= 0x0008;
    for (esShapeBase* s : {(esShapeBase*)lower, (esShapeBase*)upper, (esShapeBase*)filled})
    {
        s->m_nObjKey = 1;
        p.layer->AddItem(s, 1);
    }
    // Each selected shape added took the lead in turn.
    ASSERT_EQ(p.layer->GetActive(), filled);
    // A leading line gives its pen.
    p.layer->SetActive(lower);
    p.layer->InvalidateState();
    esSelState* sel = p.layer->State();
    EXPECT_EQ(sel->GetPen(), lower->GetPenInfo());
    EXPECT_EQ(sel->GetBrush(), brush);

    // Without a leader the walk from the top finds the path first (a path is a line by kind).
    p.layer->SetActive(nullptr);
    p.layer->InvalidateState();
    sel = p.layer->State();
    EXPECT_EQ(sel->GetPen(), filled->GetPenInfo());
    EXPECT_EQ(p.layer->GetActive(), filled);

    // The brush only of a path marked filled.
    filled->m_dwFlags &= ~(DWORD)0x0008;
    p.layer->InvalidateState();
    EXPECT_EQ(p.layer->State()->GetBrush(), nullptr);
}

// The first call of the process: no margin was ever given.
TEST(SelStateFrame, AMarginOfZeroBeforeAnyMarginGivesNothing)
{
    EXPECT_EXIT(
        {
            StatePage p;
            p.Add(0x330F, {0, 0, 100, 60}, 0, 1);
            p.layer->InvalidateState();
            std::exit(p.layer->State()->SetExSelBound(0, 0) == 0 && !p.layer->State()->GetBoundPts() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SelStateFrame, OuterHandlesStandOnTheRaysFromTheCentre)
{
    StatePage p;
    p.Add(0x330F, {0, 0, 100, 60}, 0, 1);
    p.layer->InvalidateState();
    esSelState* sel = p.layer->State();
    ASSERT_EQ(sel->SetExSelBound(10, 0), 1);
    POINT* pts = sel->GetBoundPts();
    ASSERT_NE(pts, nullptr);
    const POINT inner[8] = {{0, 0}, {0, 30}, {0, 60}, {50, 60}, {100, 60}, {100, 30}, {100, 0}, {50, 0}};
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ(pts[8 + i].x, inner[i].x) << i;
        EXPECT_EQ(pts[8 + i].y, inner[i].y) << i;
    }
    // d = 58 for the corner: -50 x 68/58 = -58.6 and -30 x 68/58 = -35.2, truncated; the
    // inflated corner (-10, -10) is replaced.
    EXPECT_EQ(pts[0].x, -8);
    EXPECT_EQ(pts[0].y, -5);
    // Edge middles move straight out by the margin.
    EXPECT_EQ(pts[1].x, -10);
    EXPECT_EQ(pts[1].y, 30);
    EXPECT_EQ(pts[3].x, 50);
    EXPECT_EQ(pts[3].y, 70);
    EXPECT_EQ(pts[4].x, 108);
    EXPECT_EQ(pts[4].y, 65);
    // The closing point, margin, mode and rectangle.
    const int* ints = reinterpret_cast<const int*>(pts);
    EXPECT_EQ(pts[16].x, 0);
    EXPECT_EQ(pts[16].y, 0);
    EXPECT_EQ(ints[34], 10);
    EXPECT_EQ(ints[35], 0);
    EXPECT_EQ(ints[36], 0);
    EXPECT_EQ(ints[37], 0);
    EXPECT_EQ(ints[38], 100);
    EXPECT_EQ(ints[39], 60);

    // Same margin and mode again: 1 and nothing recomputed, even if the rectangle moved.
    pts[0].x = 12345;
    EXPECT_EQ(sel->SetExSelBound(10, 0), 1);
    EXPECT_EQ(pts[0].x, 12345);
    // Margin 0 takes the remembered margin, which the handles already have.
    EXPECT_EQ(sel->SetExSelBound(0, 0), 1);
    EXPECT_EQ(pts[0].x, 12345);
    // Another margin recomputes.
    EXPECT_EQ(sel->SetExSelBound(20, 0), 1);
    EXPECT_EQ(sel->GetBoundPts()[1].x, -20);

    // A rebuild of the summary frees the handles.
    p.layer->InvalidateState();
    EXPECT_EQ(p.layer->State()->GetBoundPts(), nullptr);
}

TEST(SelStateFrame, TheRotationOriginIsTheSelectionsCentre)
{
    StatePage p;
    p.Add(0x330F, {100, 200, 300, 400}, 0, 1);
    p.layer->InvalidateState();
    esSelState* sel = p.layer->State();
    sel->InitRotateOrigin(0);
    EXPECT_EQ(sel->GetRotateOrigin().x, 200);
    EXPECT_EQ(sel->GetRotateOrigin().y, 300);
    EXPECT_EQ(p.state()->GetSelectCenterPos().x, 200);
    // Under a view mode the centre stays where it is (the projection is about it).
    sel->InitRotateOrigin(1);
    EXPECT_NEAR(sel->GetRotateOrigin().x, 200, 1);
    EXPECT_NEAR(sel->GetRotateOrigin().y, 300, 1);
}

TEST(CanvasState, ResettingTheCanvasActivatesItAndDeactivatesTheOldOne)
{
    StatePage p;
    esCanvas* box = p.AddBox();
    auto* s = p.Add(0x330F, {0, 0, 10, 10}, 0, 1);
    ASSERT_EQ(p.layer->GetActive(), s);
    ASSERT_TRUE(p.layer->IsFocused());

    p.state()->ReseCanvas(box);
    EXPECT_TRUE(box->IsFocused());
    // The old canvas lost its selection on the way out.
    EXPECT_EQ(s->m_nObjKey, 0);
    EXPECT_EQ(p.layer->GetActive(), nullptr);
    EXPECT_TRUE(p.state()->IsInvalid());
}

TEST(CanvasState, OnADrawingPageTheLayerKeepsTheSelectionWhileABoxTakesInput)
{
    StatePage p;
    esCanvas* a = p.AddBox();
    esCanvas* b = p.AddBox();
    esCanvasState* st = p.state();
    ASSERT_EQ(p.list.type(), ES_TYPE_CANVASLIST);

    EXPECT_EQ(st->SetActiveCanvas(p.layer), 0) << "already both";
    // The layer holds the selection: only the active canvas moves.
    EXPECT_EQ(st->SetActiveCanvas(a), 1);
    EXPECT_EQ(st->GetActive(), a);
    EXPECT_EQ(st->GetCanvas(), p.layer);
    // Asked again, the active canvas takes the selection too.
    EXPECT_EQ(st->SetActiveCanvas(a), 1);
    EXPECT_TRUE(st->IsFocused(a));
    // From one box to another: both move when they were one.
    EXPECT_EQ(st->SetActiveCanvas(b), 1);
    EXPECT_TRUE(st->IsFocused(b));
    // Back to the fixed layer.
    EXPECT_EQ(st->SetActiveCanvas(p.layer), 1);
    EXPECT_TRUE(st->IsFocused(p.layer));

    // Elsewhere (a text page's list) it is a plain reset.
    esCanvasList text;
    auto* first = new esCanvas;
    auto* other = new esCanvas;
    text.Append(first);
    text.Append(other);
    EXPECT_EQ(text.GetStae()->SetActiveCanvas(other), 1);
    EXPECT_TRUE(text.GetStae()->IsFocused(other));
}

TEST(CanvasState, LeavingACanvasGoesBackToThePageLayer)
{
    StatePage p;
    esCanvas* box = p.AddBox();
    esCanvasState* st = p.state();

    EXPECT_EQ(st->CanceActiveCanvas(1), 0) << "the layer has nowhere to go";
    st->ReseCanvas(box);
    EXPECT_EQ(st->CanceActiveCanvas(0), 0);
    EXPECT_EQ(st->CanceActiveCanvas(1), 1);
    EXPECT_TRUE(st->IsFocused(p.layer));

    // Active and selection canvas apart: the selection canvas takes the input back.
    st->SetActiveCanvas(box);
    ASSERT_EQ(st->GetActive(), box);
    EXPECT_EQ(st->CanceActiveCanvas(1), 1);
    EXPECT_TRUE(st->IsFocused(p.layer));
}

TEST(CanvasState, ACanvasLeavingTheListTakesNeitherRoleWithIt)
{
    StatePage p;
    esCanvas* a = p.AddBox();
    esCanvas* b = p.AddBox();
    esCanvasState* st = p.state();

    // Holding the selection: the layer takes both.
    st->ReseCanvas(a);
    a->Detach();
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_TRUE(st->IsFocused(p.layer));
    delete a;

    // Only active (the layer keeps the selection): the active canvas must not stay on the
    // canvas that left.
    st->SetActiveCanvas(b);
    ASSERT_EQ(st->GetActive(), b);
    ASSERT_EQ(st->GetCanvas(), p.layer);
    b->Detach();
    EXPECT_EQ(st->GetActive(), p.layer);
    EXPECT_EQ(st->GetCanvas(), p.layer);
    delete b;
}

TEST(CanvasState, SelectedVerticesGiveTheRectangleUntilTheCanvasChanges)
{
    StatePage p;
    p.Add(0x330F, {0, 0, 1000, 1000}, 0, 1);
    esCanvas* box = p.AddBox();
    p.layer->State();
    EXPECT_EQ(p.state()->GetVModeSelRect(0), zRect(0, 0, 1000, 1000)) << "no vertices: the shapes'";

    shapetest::CodedSeg seg(0x4702, {{100, 200}, {300, 250}, {400, 900}});
    esAcmeList* acmes = p.layer->GetAcmeList();
    ASSERT_NE(acmes, nullptr);
    esVertexGroup* group = acmes->GetNodes(&seg, 1);
    group->Add(&seg, 0, zPoint(100, 200), 1);
    group->Add(&seg, 1, zPoint(300, 250), 1);
    acmes->UpdateState();
    EXPECT_EQ(p.state()->GetVModeSelRect(0), zRect(100, 200, 300, 250));
    EXPECT_EQ(p.state()->GetSelectCenterPos().x, 200);
    EXPECT_EQ(p.state()->GetSelectCenterPos().y, 225);

    // Another canvas taking the selection clears the vertices.
    p.state()->ReseCanvas(box);
    EXPECT_TRUE(acmes->IsEmpty());
    EXPECT_EQ(p.layer->GetAcmeList(), nullptr);
}
