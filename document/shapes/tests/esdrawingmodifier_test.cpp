// The drag of a selection or a point: the matrix computed from the press to the pointer (grid
// alignment, angle steps, scale and shear by handle, view modes), which snapping each drag asks
// for, and whole drags on a canvas that are ended, left as clicks or cancelled.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// A drag set up by hand: the computation reads only these members.
class Drag : public esDrawingModifier
{
public:
    Drag(int type, RECT bounds, int index, POINT start, POINT pivot)
    {
        m_nEditType = type;
        m_rcBounds = zRect(bounds);
        m_nIndex = index;
        m_ptStart = m_ptCurrent = start;
        m_ptPivot = pivot;
    }
    void SetViewMode(DWORD mode, POINT origin)
    {
        m_dwViewMode = mode;
        m_ptViewOrg = origin;
    }
    void Calc(esSnapManager* m, UINT flags) { CalcMatrix(m, flags); }
    float ScaleX(int v, int centre) const { return GetScaleX(v, centre); }
    float ScaleY(int v, int centre) const { return GetScaleY(v, centre); }
    Gdiplus::PointF Map(float x, float y) const
    {
        Gdiplus::PointF p(x, y);
        GetMatrix().TransformPoints(&p, 1);
        return p;
    }
    std::vector<float> Elements() const
    {
        std::vector<float> e(6);
        GetMatrix().GetElements(e.data());
        return e;
    }
};

// A snap manager whose snapped point is the pointer; with grid it aligns moved rectangles to a
// grid of that size at the origin.
struct Pointer
{
    explicit Pointer(POINT at, int grid = 0)
    {
        esSnapManager::SetSnapOption(grid ? 0x1000800 : 0);
        manager.InitSnap(2, 0);
        manager.Initialize(nullptr, nullptr, zPoint(at), 0, Gdiplus::PointF(0, 0), grid);
        manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0);
    }
    ~Pointer() { esSnapManager::SetSnapOption(0); }
    void MoveTo(POINT at) { manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0); }
    esSnapManager manager;
};

double Degrees(const std::vector<float>& e)
{
    return std::atan2(e[1], e[0]) * 180.0 / 3.14159265358979;
}

POINT OnCircle(double degrees, double r = 1000)
{
    const double a = degrees * 3.14159265358979 / 180.0;
    return POINT{(LONG)std::lround(r * std::cos(a)), (LONG)std::lround(r * std::sin(a))};
}
} // namespace

TEST(DragMatrix, AMoveOnTheGridPutsTheNearerEdgeOnAGridLineAndTheSecondOnATie)
{
    // Bounds 13..27 and no pointer movement: the left edge would go -3 to 10, the right edge +3
    // to 30; equally near, so the right edge wins. Bounds 12..27: -2 is nearer.
    struct Case
    {
        LONG left, right, want;
    } cases[] = {{13, 27, 3}, {12, 27, -2}};
    for (const Case& c : cases)
    {
        Pointer p(POINT{500, 500}, 10);
        ASSERT_TRUE(p.manager.CheckAlignRectToGrid());
        Drag drag(1106, RECT{c.left, 0, c.right, 20}, 0, POINT{500, 500}, POINT{0, 0});
        drag.Calc(&p.manager, 0);
        EXPECT_FLOAT_EQ(drag.Elements()[4], (float)c.want) << c.left;
        // Shift moves freely.
        drag.Calc(&p.manager, ES_DRAG_SHIFT);
        EXPECT_FLOAT_EQ(drag.Elements()[4], 0.0f);
    }
}

TEST(DragMatrix, ARotationStepsByFiveDegreesUnlessShiftIsHeld)
{
    struct Case
    {
        double sweep;
        UINT flags;
        double want;
    } cases[] = {{7, 0, 5}, {7, ES_DRAG_SHIFT, 7}, {357.6, 0, 360}, {93, 0, 95}};
    for (const Case& c : cases)
    {
        Pointer p(OnCircle(c.sweep, 100000));
        Drag drag(1109, RECT{-10, -10, 10, 10}, 0, POINT{100000, 0}, POINT{0, 0});
        drag.Calc(&p.manager, c.flags);
        double got = Degrees(drag.Elements());
        double want = c.want;
        while (want > 180) want -= 360;
        EXPECT_NEAR(got, want, 0.01) << c.sweep;
        // Turned the way the pointer went: the start point lands on the pointer's ray.
        if (c.flags & ES_DRAG_SHIFT)
        {
            const Gdiplus::PointF s = drag.Map(100000, 0);
            const POINT q = OnCircle(c.sweep, 100000);
            EXPECT_NEAR(s.X, q.x, 2);
            EXPECT_NEAR(s.Y, q.y, 2);
        }
    }
}

TEST(DragMatrix, CornersScaleByTheLargerFactorAndAVanishingFactorStaysInvertible)
{
    // Bounds 0..1000 x 0..1000, bottom-right corner (4) fixed at the top left.
    struct Case
    {
        POINT pointer;
        float want;
    } cases[] = {{{2000, 1500}, 2.0f}, {{-500, 800}, 0.8f}};
    for (const Case& c : cases)
    {
        Pointer p(c.pointer);
        Drag drag(1108, RECT{0, 0, 1000, 1000}, 4, POINT{1000, 1000}, POINT{0, 0});
        drag.Calc(&p.manager, 0);
        const auto e = drag.Elements();
        EXPECT_FLOAT_EQ(e[0], c.want);
        EXPECT_FLOAT_EQ(e[3], c.want);
    }
    // The left-middle handle (1) dragged onto the right edge: factor 0 becomes 0.001.
    Pointer p(POINT{1000, 500});
    Drag drag(1108, RECT{0, 0, 1000, 1000}, 1, POINT{0, 500}, POINT{1000, 500});
    drag.Calc(&p.manager, 0);
    EXPECT_FLOAT_EQ(drag.Elements()[0], 0.001f);
    EXPECT_TRUE(drag.GetMatrix().IsInvertible());
    // Past the right edge it mirrors.
    EXPECT_LT(drag.ScaleX(1500, 0), 0.0f);
}

TEST(DragMatrix, CtrlScalesAboutTheCentreSoTheBoundsWidenByTwiceTheDrag)
{
    const int d = 100;
    Pointer p(POINT{1000 + d, 500});
    Drag drag(1108, RECT{0, 0, 1000, 1000}, 5, POINT{1000, 500}, POINT{0, 500});
    drag.Calc(&p.manager, ES_DRAG_CTRL);
    const Gdiplus::PointF left = drag.Map(0, 500), right = drag.Map(1000, 500);
    EXPECT_NEAR(right.X - left.X, 1000 + 2 * d, 0.01);
    EXPECT_NEAR((left.X + right.X) / 2, 500, 0.01);
}

TEST(DragMatrix, ShearByTheBottomAndTopMiddlesFollowsTheDragOverTheHeight)
{
    // Bounds 0..1000 x 0..400; handle 3 pivots on the top middle, 7 on the bottom middle.
    Drag bottom(1107, RECT{0, 0, 1000, 400}, 3, POINT{500, 400}, POINT{500, 0});
    EXPECT_FLOAT_EQ(bottom.ScaleX(100, 0), 100.0f / 400);
    EXPECT_FLOAT_EQ(bottom.ScaleX(100, 1), 200.0f / 400);
    Drag top(1107, RECT{0, 0, 1000, 400}, 7, POINT{500, 0}, POINT{500, 400});
    EXPECT_FLOAT_EQ(top.ScaleX(100, 0), -100.0f / 400);

    Pointer p(POINT{600, 400});
    bottom.Calc(&p.manager, 0);
    // The bottom edge follows the pointer; the pivot's row stays.
    const Gdiplus::PointF moved = bottom.Map(500, 400), fixed = bottom.Map(500, 0);
    EXPECT_NEAR(moved.X, 600, 0.01);
    EXPECT_NEAR(fixed.X, 500, 0.01);
    // A flat selection shears by 1 and stays where it is.
    Drag flat(1107, RECT{0, 0, 1000, 0}, 3, POINT{500, 0}, POINT{500, 0});
    EXPECT_FLOAT_EQ(flat.ScaleX(100, 0), 1.0f);
}

// Each handle scales along its own axis: a side or corner handle by the far edge (or, with the
// centre, by the middle), the middle handles across the axis shear by the other axis's length;
// a handle of neither kind, another drag and a flat box keep the factor 1 (a shear handle of
// the other axis gives 0).
TEST(DragMatrix, EachHandleScalesItsAxisByItsEdgeOrShearsAcrossIt)
{
    const RECT box{100, 200, 1100, 600};
    const struct
    {
        int type;
        int index;
        char axis;
        int v;
        int centre;
        RECT bounds;
        float want;
    } cases[] = {
        {1108, 0, 'x', 300, 0, box, 0.8f},   {1108, 1, 'x', 300, 1, box, 0.6f},
        {1118, 2, 'x', 300, 0, box, 0.8f},   {1108, 4, 'x', 900, 0, box, 0.8f},
        {1108, 5, 'x', 900, 1, box, 0.6f},   {1118, 6, 'x', 900, 1, box, 0.6f},
        {1108, 3, 'x', 900, 0, box, 1.0f},   {1108, 7, 'x', 300, 1, box, 1.0f},
        {1108, 0, 'y', 300, 0, box, 0.75f},  {1108, 7, 'y', 300, 1, box, 0.5f},
        {1118, 6, 'y', 300, 0, box, 0.75f},  {1108, 2, 'y', 500, 0, box, 0.75f},
        {1108, 3, 'y', 500, 1, box, 0.5f},   {1118, 4, 'y', 500, 1, box, 0.5f},
        {1108, 1, 'y', 500, 0, box, 1.0f},   {1108, 5, 'y', 300, 1, box, 1.0f},
        {1107, 3, 'x', 100, 0, box, 0.25f},  {1117, 3, 'x', 100, 1, box, 0.5f},
        {1107, 7, 'x', 100, 0, box, -0.25f}, {1107, 5, 'x', 100, 0, box, 0.0f},
        {1107, 5, 'y', 100, 0, box, 0.1f},   {1117, 5, 'y', 100, 1, box, 0.2f},
        {1107, 1, 'y', 100, 0, box, -0.1f},  {1107, 3, 'y', 100, 1, box, 0.0f},
        {1104, 0, 'x', 300, 0, box, 1.0f},   {1104, 0, 'y', 300, 0, box, 1.0f},
        {1108, 0, 'x', 300, 0, RECT{100, 200, 100, 600}, 1.0f},
        {1108, 0, 'y', 300, 0, RECT{100, 200, 1100, 200}, 1.0f},
        {1107, 3, 'x', 100, 0, RECT{100, 200, 1100, 200}, 1.0f},
        {1107, 5, 'y', 100, 0, RECT{100, 200, 100, 600}, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " handle " << c.index << " " << c.axis << " at " << c.v
                                        << (c.centre ? " about the centre" : ""));
        const Drag drag(c.type, c.bounds, c.index, POINT{0, 0}, POINT{0, 0});
        EXPECT_FLOAT_EQ(c.axis == 'x' ? drag.ScaleX(c.v, c.centre) : drag.ScaleY(c.v, c.centre), c.want);
    }
}

TEST(DragMatrix, InAViewModeAMoveIsAPureTranslation)
{
    Pointer p(POINT{1300, 700});
    Drag drag(1106, RECT{0, 0, 1000, 1000}, 0, POINT{1000, 500}, POINT{0, 0});
    drag.SetViewMode(1, POINT{500, 500});
    drag.Calc(&p.manager, ES_DRAG_SHIFT);
    const auto e = drag.Elements();
    EXPECT_FLOAT_EQ(e[0], 1.0f);
    EXPECT_FLOAT_EQ(e[1], 0.0f);
    EXPECT_FLOAT_EQ(e[2], 0.0f);
    EXPECT_FLOAT_EQ(e[3], 1.0f);
    EXPECT_NEAR(e[4], 300, 0.5);
    EXPECT_NEAR(e[5], 200, 0.5);
}

TEST(DragSnapping, EachEditTypeAsksForItsSnapType)
{
    // Rotations, shears and the canvas's own edge and turn never snap; the anchor snaps as an
    // anchor; moves snap their rectangle; everything else snaps points.
    struct Case
    {
        int type;
        WORD want;
    } cases[] = {{881, 0},  {882, 0},  {1107, 0}, {1109, 0}, {1117, 0}, {1119, 0}, {883, 4},  {1106, 2},
                 {1116, 2}, {1104, 1}, {1108, 1}, {1110, 1}, {8002, 1}, {951, 1},  {1105, 1}, {8001, 1}};
    for (const Case& c : cases)
    {
        Drag drag(c.type, RECT{0, 0, 1, 1}, 0, POINT{0, 0}, POINT{0, 0});
        EXPECT_EQ(drag.GetSnapType(), c.want) << c.type;
    }
    Drag shift(8003, RECT{0, 0, 1, 1}, 0, POINT{0, 0}, POINT{0, 0});
    EXPECT_EQ(shift.OnPreSnapPoint(nullptr, 0), 0);
    EXPECT_EQ(shift.OnPreSnapPoint(nullptr, ES_DRAG_SHIFT), 1);
    Drag move(1106, RECT{0, 0, 1, 1}, 0, POINT{0, 0}, POINT{0, 0});
    EXPECT_EQ(move.OnPreSnapPoint(nullptr, 0), 1);
    EXPECT_EQ(move.OnPreSnapPoint(nullptr, ES_DRAG_SHIFT), 0);
}

namespace
{
// An open history that the objects record into while it lives.
struct ActiveUndo
{
    ActiveUndo() : was(esObject::SetActiveUndo(&open.undo)) {}
    ~ActiveUndo() { esObject::SetActiveUndo(was); }
    Z_NO_COPY(ActiveUndo);
    int Count() const
    {
        esUnRecoder* set = open.undo.GetCurRec();
        return set ? set->GetCount() : 0;
    }
    estest::OpenUndo open;
    esUndo* was;
};

// A page's canvas list whose page layer holds a selected rectangle, and a document for drags.
struct DragPage : shapetest::LayerPage
{
    esDocument doc{nullptr};
    esShapeLine* rect;
    DragPage()
    {
        rect = shapetest::RectLine(RECT{1000, 1000, 3000, 2000});
        layer->AddItem(rect, 1);
        layer->SetSelObj(rect, 3);
        if (esSelState* s = layer->State()) s->UpdateSelInfo();
    }
    // A hit of that kind on obj at pt.
    void Hit(esHitTest& test, int kind, esObject* obj, int value, POINT pt)
    {
        test.Initialize(pt, 0, 100, 0);
        test.SetSelInfo(kind, obj, value);
    }
};
} // namespace

TEST(DragOfTheSelection, APressAndReleaseWithoutMovementRegistersNothingSoItIsAClick)
{
    DragPage page;
    esHitTest test;
    page.Hit(test, 7, page.rect, 0, POINT{2000, 1500});
    esDrawingModifier drag(&page.doc, &test, 0);
    EXPECT_EQ(drag.GetEditType(), 1106);
    EXPECT_EQ(drag.GetCanvas(), page.layer);
    EXPECT_EQ(drag.GetActiveShape(), page.rect);
    EXPECT_EQ(drag.IsEmpty(), 1);
    ActiveUndo undo;
    EXPECT_EQ(drag.OnEndProcess(0, 0), 0);
}

TEST(DragOfTheSelection, AMoveEndsWithTheShapeMovedAndItsUndoRecorded)
{
    DragPage page;
    esHitTest test;
    page.Hit(test, 7, page.rect, 0, POINT{2000, 1500});
    esDrawingModifier drag(&page.doc, &test, 0);
    ASSERT_NE(drag.OnInitializeProcess(), nullptr);
    EXPECT_EQ(drag.IsEmpty(), 0);
    Pointer p(POINT{2800, 1500});
    EXPECT_EQ(drag.OnMouseMove(&p.manager, ES_DRAG_SHIFT), 1);
    // The same point again changes nothing.
    EXPECT_EQ(drag.OnMouseMove(&p.manager, ES_DRAG_SHIFT), 0);
    ActiveUndo undo;
    EXPECT_EQ(drag.OnEndProcess(0, 0), 1);
    EXPECT_GT(undo.Count(), 0);
    const zRect& solid = page.rect->GetSolidRect(1);
    EXPECT_EQ(solid.left, 1800);
    EXPECT_EQ(solid.right, 3800);
}

TEST(DragOfTheSelection, ACancelGivesBackTheCanvasByteForByte)
{
    DragPage page;
    const std::vector<BYTE> before = estest::StoreBytes(*page.layer);
    esHitTest test;
    page.Hit(test, 14, page.rect, 4, POINT{3000, 2000});
    esDrawingModifier drag(&page.doc, &test, 0);
    EXPECT_EQ(drag.GetEditType(), 1108);
    ASSERT_NE(drag.OnInitializeProcess(), nullptr);
    Pointer p(POINT{5000, 4000});
    EXPECT_EQ(drag.OnMouseMove(&p.manager, 0), 1);
    EXPECT_NE(estest::StoreBytes(*page.layer), before);
    drag.CancellProcess();
    EXPECT_EQ(estest::StoreBytes(*page.layer), before);
}

TEST(DragOfTheSelection, ARotationCentreLeftWhereItWasRecordsNothing)
{
    DragPage page;
    esHitTest test;
    esSelState* state = page.layer->State();
    ASSERT_NE(state, nullptr);
    state->SetRotateOrigin(POINT{2000, 1500});
    page.Hit(test, 28, page.layer, 0, POINT{2000, 1500});
    esDrawingModifier drag(&page.doc, &test, 0);
    EXPECT_EQ(drag.GetEditType(), 1105);
    ASSERT_NE(drag.OnInitializeProcess(), nullptr);
    {
        ActiveUndo undo;
        EXPECT_EQ(drag.OnEndProcess(0, 0), 0);
        EXPECT_EQ(undo.Count(), 0);
    }

    esDrawingModifier moved(&page.doc, &test, 0);
    ASSERT_NE(moved.OnInitializeProcess(), nullptr);
    Pointer p(POINT{2400, 1500});
    EXPECT_EQ(moved.OnMouseMove(&p.manager, 0), 1);
    ActiveUndo undo;
    EXPECT_EQ(moved.OnEndProcess(0, 0), 1);
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_EQ(state->GetRotateOrigin().x, 2400);
}

TEST(DragOfAPoint, TheLastPointOfAnOpenPathDroppedNearItsFirstSnapsExactlyOntoIt)
{
    DragPage page;
    const POINT pts[] = {{1000, 5000}, {3000, 5000}, {3000, 7000}, {1100, 5050}};
    const BYTE types[] = {0, 1, 1, 1};
    auto* path = new esShapePath(pts, types, 4);
    page.layer->AddItem(path, 1);
    esSeg* seg = path->GetFirstList()->GetFirst();
    ASSERT_NE(seg, nullptr);
    ASSERT_TRUE(seg->type() & 0x100);
    esHitTest test;
    page.Hit(test, 16, seg, seg->GetVertexCount() - 1, POINT{1100, 5050});
    esDrawingModifier drag(&page.doc, &test, 0);
    EXPECT_EQ(drag.GetEditType(), 8002);
    EXPECT_EQ(drag.GetActiveShape(), path);

    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{1030, 5020}, 200, 0xFFFF);
    EXPECT_EQ(drag.SnapPoint(&manager), 1);
    const POINT at = manager.GetSnapPoint(0);
    EXPECT_EQ(at.x, 1000);
    EXPECT_EQ(at.y, 5000);
}

TEST(DragOfTheSelection, AStartWithoutADocumentChangesNothing)
{
    DragPage page;
    const std::vector<BYTE> before = estest::StoreBytes(*page.layer);
    esHitTest test;
    page.Hit(test, 7, page.rect, 0, POINT{2000, 1500});
    esDrawingModifier drag(nullptr, &test, 0);
    EXPECT_EQ(drag.OnInitializeProcess(), nullptr);
    EXPECT_EQ(drag.IsEmpty(), 1);
    EXPECT_EQ(estest::StoreBytes(*page.layer), before);
}
