// What a canvas finds under the pointer: its shapes' handles and bodies, in which order and how
// far out, the remembered handle of vertex editing, its own frame, scale box and outline handles,
// and the candidates a moving rectangle aligns by.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/shapegroup_fixture.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/esintext.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

namespace
{
// A shape hit anywhere in its rectangle (kind 4) and on its vertices (kind 20, the vertex's
// number); it counts the handle tests it is asked.
class Target : public RectHitShape
{
public:
    explicit Target(RECT rect, std::vector<POINT> vertices = {})
        : RectHitShape(rect), m_vertices(std::move(vertices))
    {
        m_wType = 0x3109;
    }
    int HitTestAcme(esHitTest* test, DWORD) override
    {
        acmeTests++;
        seenCount = test->m_nSelCount;
        for (size_t i = 0; i < m_vertices.size(); i++)
            if (test->HitTestPoint(m_vertices[i]))
            {
                test->SetSelInfo(20, this, (int)i);
                return 1;
            }
        return 0;
    }
    int acmeTests = 0;
    // The selection count the canvas handed in with the remembered handle.
    int seenCount = -1;

private:
    std::vector<POINT> m_vertices;
};

// The protected handle tests, reachable from the tests.
class OpenCanvas : public esCanvas
{
public:
    using esCanvas::esCanvas;
    using esCanvas::CalceCornerSize;
    using esCanvas::HitTestEdgeFrame;
    using esCanvas::AlignCandidates;
};

// A drawing page whose own layer holds the shapes.
struct HitPage : shapetest::LayerPage
{
    Target* Add(RECT r, std::vector<POINT> vertices = {})
    {
        auto* t = new Target(r, std::move(vertices));
        layer->AddItem(t, 1);
        return t;
    }
};
} // namespace

TEST(CanvasHit, ShapeTestsReach1400UnitsPlusThePointSizeBeyondTheBoundsAtFullZoom)
{
    HitPage page;
    Target* shape = page.Add({10000, 10000, 12000, 12000});
    page.layer->SetSelObj(shape, 3);
    esHitTest probe;
    probe.Initialize(POINT{0, 0}, 0, 100, 0);
    const int t = probe.GetPointSizeValue();
    const LONG left = page.layer->GetBounding(1).left;
    struct Case
    {
        int beyond;
        int reached;
    } cases[] = {{1399, 1}, {1400, 1}, {1401, 0}};
    for (const Case& c : cases)
    {
        shape->acmeTests = 0;
        esHitTest test;
        test.Initialize(POINT{left - c.beyond - t, 11000}, 0, 100, 0);
        test.SetViewMode(0x1, 0);
        EXPECT_EQ(page.layer->HitTestNormal(&test), 0) << c.beyond;
        EXPECT_EQ(shape->acmeTests > 0, c.reached != 0) << c.beyond;
    }
    // At 200 % the margin halves.
    shape->acmeTests = 0;
    esHitTest half;
    half.Initialize(POINT{0, 0}, 0, 200, 0);
    const int t2 = half.GetPointSizeValue();
    half.Initialize(POINT{left - 701 - t2, 11000}, 0, 200, 0);
    half.SetViewMode(0x1, 0);
    page.layer->HitTestNormal(&half);
    EXPECT_EQ(shape->acmeTests, 0);
}

TEST(CanvasHit, WithALeadingShapeTheSelectedShapesAreTriedFirst)
{
    HitPage page;
    Target* below = page.Add({0, 0, 1000, 1000});
    Target* above = page.Add({0, 0, 1000, 1000});
    page.layer->SetSelObj(below, 3);
    esHitTest test;
    test.Initialize(POINT{500, 500}, 0, 100, 0);
    ASSERT_EQ(page.layer->HitTestObjClick(&test), 1);
    EXPECT_EQ(test.GetSelObj(), below);
    EXPECT_EQ(test.GetSelType(), 4) << "a selected shape keeps the kind it wrote";

    test.Initialize(POINT{500, 500}, 0, 100, 0);
    test.m_dwFlags = 0x8;
    ASSERT_EQ(page.layer->HitTestObjClick(&test), 1);
    EXPECT_EQ(test.GetSelType(), 3) << "flag 0x8 marks a click on a selected shape";

    page.layer->CancelAllSelect();
    test.Initialize(POINT{500, 500}, 0, 100, 0);
    ASSERT_EQ(page.layer->HitTestObjClick(&test), 1);
    EXPECT_EQ(test.GetSelObj(), above) << "without a lead the topmost shape is found";
    EXPECT_EQ(test.GetSelType(), 1);

    test.Initialize(POINT{5000, 5000}, 0, 100, 0);
    EXPECT_EQ(page.layer->HitTestObjClick(&test), 0);
}

TEST(CanvasHit, DynamicModeRemembersTheVertexUnderThePointerWithoutAClick)
{
    for (int dynamic : {0, 1})
    {
        HitPage page;
        Target* shape = page.Add({0, 0, 2000, 1000}, {{100, 100}, {1500, 100}});
        page.layer->SetSelObj(shape, 3);
        if (dynamic) page.layer->SetDynamicMode();
        esSelState* state = page.layer->State();
        ASSERT_NE(state, nullptr);
        esHitTest test;
        test.Initialize(POINT{1500, 100}, 0, 100, 0);
        test.SetViewMode(0x1, 0);
        ASSERT_EQ(page.layer->HitTestNormal(&test), 1) << dynamic;
        EXPECT_EQ(test.GetSelType(), 20);
        EXPECT_EQ(test.GetSelValue(), 1);
        EXPECT_EQ(test.m_bChanged, dynamic) << "only dynamic mode follows a moving pointer";
        EXPECT_EQ(state->m_nHitIndex, dynamic ? 1 : 0);

        // A click remembers the handle in either mode.
        test.Initialize(POINT{100, 100}, 0, 100, 0);
        test.SetViewMode(0x1, 0);
        test.m_dwFlags = 1;
        ASSERT_EQ(page.layer->HitTestNormal(&test), 1);
        EXPECT_EQ(test.m_bChanged, 1);
        EXPECT_EQ(state->m_nHitIndex, 0);
        EXPECT_EQ(state->m_pHitObj, shape);
        EXPECT_EQ(page.layer->GetActive(), shape);
    }
}

TEST(CanvasHit, AnEmptyAnchoredCanvasIsHitInsideItsFrame)
{
    AnchoredFigure<> held(1000, 1000);
    auto* figure = held.figure;
    esHitTest test;
    test.Initialize(POINT{500, 500}, 0, 100, 0);
    EXPECT_EQ(figure->HitTestGraphics(&test), 1);
    EXPECT_EQ(test.GetSelType(), 29);
    EXPECT_EQ(test.GetSelObj(), figure);
    test.Initialize(POINT{9000, 9000}, 0, 100, 0);
    EXPECT_EQ(figure->HitTestGraphics(&test), -1) << "outside the frame the list goes on";
}

TEST(CanvasHit, AnEmptyFocusedCanvasWithoutHostIsAMiss)
{
    esCanvasList list;
    list.Initialize(nullptr);
    auto* box = new esCanvas(1000, 1000);
    list.Append(box);
    box->SetFocus();
    const zRect s = box->GetSolidRect(1);
    const POINT centre{(s.left + s.right) / 2, (s.top + s.bottom) / 2};
    esHitTest test;
    test.Initialize(centre, 0, 400, 0);
    EXPECT_EQ(box->HitTestObjClick(&test), 0);
    test.Initialize(centre, 0, 400, 0);
    EXPECT_EQ(box->HitTestNormal(&test), 0);
    EXPECT_EQ(test.GetSelType(), 0);
    // Not focused, the empty canvas answers for itself.
    list.GetFirst()->SetFocus();
    test.Initialize(centre, 0, 400, 0);
    EXPECT_EQ(box->HitTestObjClick(&test), 1);
    EXPECT_EQ(test.GetSelType(), 1);
    EXPECT_EQ(test.GetSelObj(), box);
}

TEST(CanvasHit, TheEdgeFrameHasCornersAndMiddlesAndOnlyAFreeBoxOwnsTheRest)
{
    AnchoredFigure<OpenCanvas> held(4000, 2000);
    auto* hosted = held.figure;
    esCanvasList drawing;
    drawing.Initialize(nullptr);
    auto* free = new OpenCanvas(4000, 2000);
    drawing.Append(free);
    // Frames around shapes of 4000 x 2000.
    hosted->AddItem(new Target({0, 0, 4000, 2000}), 1);
    free->AddItem(new Target({0, 0, 4000, 2000}), 1);

    // Where on the frame (from its top-left, given its size and corner length), and the kind
    // and index a hosted and a free canvas report there.
    struct Case
    {
        std::function<POINT(LONG w, LONG h, int c)> at;
        int hostedKind, hostedIndex;
        int freeKind, freeIndex;
    };
    const Case cases[] = {
        {[](LONG, LONG, int c) { return POINT{c / 2, 0}; }, 31, 0, 31, 0},          // top, near its first corner
        {[](LONG w, LONG, int c) { return POINT{w - c / 2, 0}; }, 31, 1, 31, 1},    // and its second
        {[](LONG w, LONG, int) { return POINT{w / 2, 0}; }, 31, 5, 32, 5},          // its middle
        {[](LONG w, LONG, int c) { return POINT{w / 2 - c, 0}; }, 0, 0, 29, 0},     // away from both
        {[](LONG, LONG h, int) { return POINT{0, h / 2}; }, 31, 4, 32, 4},          // left middle
        {[](LONG w, LONG h, int c) { return POINT{w, h - c / 2}; }, 31, 3, 31, 3},  // right, near its end
        {[](LONG w, LONG h, int) { return POINT{w / 2, h / 2}; }, 0, 0, 0, 0},      // inside
    };
    for (const Case& k : cases)
        for (int hostedCase : {1, 0})
        {
            OpenCanvas* canvas = hostedCase ? hosted : free;
            const zRect r = canvas->GetFrameRect();
            const int c = OpenCanvas::CalceCornerSize(r.Width(), r.Height());
            ASSERT_GT(c, 100);
            const POINT d = k.at(r.Width(), r.Height(), c);
            const int kind = hostedCase ? k.hostedKind : k.freeKind;
            const int index = hostedCase ? k.hostedIndex : k.freeIndex;
            esHitTest test;
            test.Initialize(POINT{r.left + d.x, r.top + d.y}, 0, 400, 0);
            EXPECT_EQ(canvas->HitTestEdgeFrame(&test) ? test.GetSelType() : 0, kind)
                << (hostedCase ? "hosted " : "free ") << d.x << "," << d.y;
            if (kind == 31 || kind == 32) { EXPECT_EQ(test.GetSelValue(), index) << d.x << "," << d.y; }
        }
    // A focused box on a drawing page offers no middle handles.
    free->SetFocus();
    const zRect r = free->GetFrameRect();
    esHitTest test;
    test.Initialize(POINT{r.left + r.Width() / 2, r.top}, 0, 400, 0);
    ASSERT_EQ(free->HitTestEdgeFrame(&test), 1);
    EXPECT_EQ(test.GetSelType(), 29);
}

TEST(CanvasHit, AHostedCanvasOffersScaleHandlesAndOutlineHandles)
{
    AnchoredFigure<> held(4000, 2000);
    auto* figure = held.figure;
    figure->SetAsDefaultEmbeddedStyle();
    figure->AddItem(new Target({0, 0, 4000, 2000}), 1);
    ASSERT_EQ(figure->GetFrameType(), 0);

    const zRect s = figure->GetSolidRect(1);
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    const int t = test.GetPointSizeValue();
    test.Initialize(POINT{s.right - t, s.bottom - t}, 0, 100, 0);
    ASSERT_EQ(figure->HitTestScaleBox(&test), 1);
    EXPECT_EQ(test.GetSelType(), 51);
    EXPECT_EQ(test.GetSelValue(), 2);
    test.Initialize(POINT{(s.left + s.right) / 2, s.bottom - t}, 0, 100, 0);
    ASSERT_EQ(figure->HitTestScaleBox(&test), 1);
    EXPECT_EQ(test.GetSelValue(), 7);

    const zRect o = figure->GetOutlineRect();
    test.Initialize(POINT{o.left, o.top}, 0, 100, 0);
    ASSERT_EQ(figure->HitTestOutlines(&test), 1);
    EXPECT_EQ(test.GetSelType(), 50);
    EXPECT_EQ(test.GetSelValue(), 0);
    // The outline runs from the top-left corner down the left side first.
    test.Initialize(POINT{o.left, (o.top + o.bottom) / 2}, 0, 100, 0);
    ASSERT_EQ(figure->HitTestOutlines(&test), 1);
    EXPECT_EQ(test.GetSelType(), 50);
    EXPECT_EQ(test.GetSelValue(), 4) << "the first edge's middle";
    test.Initialize(POINT{(o.left + o.right) / 2, o.top}, 0, 100, 0);
    ASSERT_EQ(figure->HitTestOutlines(&test), 1);
    EXPECT_EQ(test.GetSelValue(), 7) << "the last edge's middle";
    test.Initialize(POINT{(o.left + o.right) / 2 + 300, (o.top + o.bottom) / 2}, 0, 100, 0);
    ASSERT_EQ(figure->HitTestOutlines(&test), 1);
    EXPECT_EQ(test.GetSelType(), 8);

    // With a leading shape the scale box steps aside.
    figure->SetSelObj(figure->GetFirstChild(), 3);
    test.Initialize(POINT{s.right - t, s.bottom - t}, 0, 100, 0);
    EXPECT_EQ(figure->HitTestScaleBox(&test), 0);
}

TEST(CanvasSnap, AlignmentCandidatesOfAMovingRectangle)
{
    struct Case
    {
        LONG from, to;
        int tolerance;
        std::vector<LONG> expected;
    } cases[] = {
        {100, 100, 10, {100}},           // zero width: one candidate
        {100, 105, 10, {100, 105}},      // narrower than the tolerance: no middle
        {100, 300, 10, {100, 300, 200}}, // wider: the middle too
    };
    for (const Case& c : cases)
    {
        LONG out[3];
        const int n = OpenCanvas::AlignCandidates(c.from, c.to, c.tolerance, out);
        EXPECT_EQ(std::vector<LONG>(out, out + n), c.expected) << c.from << ".." << c.to;
    }
}

// The vertex tests hand the shapes the number of selected shapes with the remembered handle, in
// the ordinary and the dynamic mode.
TEST(CanvasHit, TheVertexTestsTellTheShapesHowManyAreSelected)
{
    for (int dynamic : {0, 1})
    {
        HitPage page;
        Target* a = page.Add({0, 0, 2000, 1000}, {{100, 100}});
        Target* b = page.Add({3000, 0, 5000, 1000}, {{3100, 100}});
        page.Add({6000, 0, 8000, 1000}, {{6100, 100}});
        page.layer->SetSelObj(a, 3);
        page.layer->SetSelObj(b, 4);
        if (dynamic) page.layer->SetDynamicMode();
        esHitTest test;
        test.Initialize(POINT{3100, 100}, 0, 100, 0);
        test.SetViewMode(0x1, 0);
        ASSERT_EQ(page.layer->HitTestNormal(&test), 1) << dynamic;
        EXPECT_EQ(test.GetSelObj(), b);
        EXPECT_EQ(b->seenCount, 2) << dynamic;
        EXPECT_EQ(test.m_nSelCount, 2);

        page.layer->SetSelObj(a, 3);
        esHitTest alone;
        alone.Initialize(POINT{100, 100}, 0, 100, 0);
        alone.SetViewMode(0x1, 0);
        ASSERT_EQ(page.layer->HitTestNormal(&alone), 1) << dynamic;
        EXPECT_EQ(a->seenCount, 1) << dynamic;
    }
}
