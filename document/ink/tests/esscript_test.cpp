// Scripts and the shared stroke: content rules, moving, transforming, hit tests, scene
// elements, staleness, and what the live drawing and the eraser preview put on a target.
#include <gtest/gtest.h>

#include <d2d_platform.h>
#include <windows.h>

#include "document/brushes/esscript.h"
#include "document/ink/escalligraph.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elftabula.h"
#include "document/ink/tests/inktarget.h"


#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The shared stroke holding the given content, its revision not yet drawn.
esStroke* Shared(int kind, BYTE flags, const std::vector<POINT>& p, DWORD argb = 0xFFFF0000, UINT width = 10)
{
    // There is one shared stroke for the whole program, so it is reset first; otherwise handles,
    // points or an active vertex from an earlier test would carry over.
    esStroke* s = esStroke::GetShared();
    s->Reset();
    s->SetPoints(flags, p.data(), (UINT)p.size(), kind);
    s->SetColor(argb);
    s->SetWidth(width);
    // Set last, from the revision the calls above have left. A drawn mark equal to the current
    // revision would count the content as already rendered, and IsErasing would then reset it.
    esStroke::m_dwDrawnRevision = s->GetRevision() - 1;
    return s;
}
} // namespace

TEST(InkScript, ConstructorDropsAnIllFormedBezierFlag)
{
    // The coordinates play no part here; only the number of points decides whether the flag
    // survives.
    const POINT p[7] = {};
    struct Case
    {
        UINT count;
        BYTE flags;
    } cases[] = {{1, 0x80}, {3, 0x80}, {4, 0xA0}, {5, 0x80}, {7, 0xA0}};
    // 0xA0 is 0x80 with the Bezier bit 0x20. A chain needs 3k + 1 points and at least one segment:
    // 4 and 7 keep the bit, 3 and 5 lose it, and so does 1, although it is 3 * 0 + 1.
    for (const Case& c : cases)
        EXPECT_EQ(c.flags, esScript(0xA0, p, c.count).GetFlags()) << c.count;
}

// Without points given or held, only the kind, the handle count (kinds below 5) and pending move.
TEST(InkScript, SetPointsWithoutPoints)
{
    struct Case
    {
        int kind;
        UINT handles;
        int pending;
    } cases[] = {{0, 0, 0}, {4, 0, 1}, {5, 2, 1}, {6, 2, 1}};
    for (const Case& c : cases)
    {
        esScript s(0x80);
        const POINT h[2] = {{1, 1}, {2, 2}};
        // Gives the script something to lose: setting handles alone makes it kind 5, and the call
        // under test then changes that kind with no points held.
        s.SetHandles(h, 2, 0x11);
        ASSERT_EQ(5, s.GetKind());
        s.SetPoints(0x40, nullptr, 0, c.kind);
        EXPECT_EQ(c.kind, s.GetKind());
        EXPECT_EQ(0x80, s.GetFlags()) << "flags stay";
        EXPECT_EQ(0u, s.GetCount());
        EXPECT_EQ(c.handles, s.GetHandleCount()) << c.kind;
        EXPECT_EQ(c.pending, s.IsPending());
    }
    esScript held;
    const POINT p[2] = {{5, 5}, {9, 9}};
    // Unlike the cases above, this script holds points, so the same null call has something to
    // drop and takes the new flags as well.
    held.SetPoints(0x80, p, 2, 6);
    held.SetPoints(0x40, nullptr, 0, 6);
    EXPECT_EQ(0x40, held.GetFlags()) << "held points go, with the flags";
    EXPECT_EQ(0u, held.GetCount());
}

TEST(InkScript, HandlesAndOutlines)
{
    esScript s;
    const POINT h[6] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    s.SetHandles(h, 6, 0x1234);
    EXPECT_EQ(4u, s.GetHandleCount()) << "at most four";
    EXPECT_EQ(5, s.GetKind());
    // Handing over no handles undoes the kind 5 that the handles had set.
    s.SetHandles(nullptr, 0, 0);
    EXPECT_EQ(0, s.GetKind());
    s.SetScrawl(0xA0, std::vector<POINT>(4, POINT{1, 2}));
    EXPECT_EQ(4, s.GetKind());
    EXPECT_EQ(1, s.IsPending());
    EXPECT_EQ(4u, s.GetCount());
}

TEST(InkScript, MoveToRules)
{
    const POINT p[3] = {{1, 1}, {2, 2}, {3, 3}};
    esScript empty, emptyTarget;
    EXPECT_EQ(0, empty.MoveTo(&emptyTarget)) << "nothing held on either side";

    struct Case
    {
        int kind;
        // Kind 4 arrives without handles although two were set on the source; kinds 6 and 17 bring
        // both along.
        UINT targetHandles;
    } cases[] = {{4, 0}, {6, 2}, {17, 2}};
    for (const Case& c : cases)
    {
        esScript src(0x80);
        src.SetHandles(p, 2, 0x11);
        src.SetPoints(0x80, p, 3, c.kind);
        src.SetColor(0xFF00FF00);
        src.SetWidth(33);
        esStroke target;
        // The target starts with five points, more than the three that are moved, so a leftover or
        // appended point would show in the count.
        const POINT old[5] = {};
        target.SetPoints(0, old, 5, 6);
        target.Clear();
        target.SetPoints(0, old, 5, 0);
        // Taken right before the move: moving content in does not advance the target's revision by
        // itself.
        const DWORD revision = target.GetRevision();
        EXPECT_EQ(1, src.MoveTo(&target));
        EXPECT_EQ(3u, target.GetCount()) << "the target's points were replaced";
        EXPECT_EQ(c.kind, target.GetKind());
        EXPECT_EQ(0x80, target.GetFlags());
        EXPECT_EQ(0xFF00FF00u, target.GetColor());
        EXPECT_EQ(33u, target.GetWidth());
        EXPECT_EQ(c.targetHandles, target.GetHandleCount()) << c.kind;
        EXPECT_EQ(0, target.IsPending()) << "the target's pending flag is its own";
        EXPECT_EQ(revision, target.GetRevision());
        // A move empties the source completely, including its kind, flags and pending mark, so the
        // same content cannot be handed over twice.
        EXPECT_EQ(0u, src.GetCount());
        EXPECT_EQ(0, src.GetKind());
        EXPECT_EQ(0, src.GetFlags());
        EXPECT_EQ(0, src.IsPending());
    }
}

TEST(InkScript, TransformMapsPointsHandlesAndWidth)
{
    esScript s;
    const POINT p[2] = {{10, 20}, {30, 40}};
    s.SetHandles(p, 2, 0x11);
    s.SetPoints(0, p, 2, 6);
    s.SetWidth(15);
    D2DMatrix m;
    // Halves both axes, then shifts x by 100: x 10 becomes 5 + 100 = 105, y 20 becomes 10, and the
    // second handle's x 30 becomes 115. The width is only scaled, 15 to 7.5.
    m.SetElements(0.5f, 0, 0, 0.5f, 100, 0);
    s.Transform(m);
    EXPECT_EQ(105, s.GetPoints()[0].x);
    EXPECT_EQ(10, s.GetPoints()[0].y);
    EXPECT_EQ(115, s.GetHandles()[1].x);
    EXPECT_EQ(7u, s.GetWidth()) << "7.5 truncated";
}

TEST(InkScript, HitTestByKind)
{
    esCalligraph c;
    c.Initialize(1, 0xFF000000, 10);
    c.SetType(7);
    POINT e[5] = {{0, 0}, {1000, 0}};
    c.SetVertexs(e, 2);
    esScript arrow;
    ASSERT_EQ(1, c.BuildScript(&arrow));
    ASSERT_EQ(7, arrow.GetKind());
    // The point lies 3 off the shaft, inside the tolerance of 10; the miss further down is 300
    // off.
    EXPECT_EQ(1, arrow.HitTest(POINT{500, 3}, 10)) << "on the shaft";
    const POINT barb = arrow.GetPoints()[2];
    EXPECT_EQ(0, arrow.HitTest(barb, 10)) << "the head is no hit";
    EXPECT_EQ(0, arrow.HitTest(POINT{500, 300}, 10));

    c.SetType(8);
    // Centre and a point on the rim, so the radius is 400. (400, 0) is then exactly on the line,
    // while the centre is 400 away from it.
    POINT circle[5] = {{0, 0}, {0, -400}};
    c.SetVertexs(circle, 2);
    esScript ring;
    ASSERT_EQ(1, c.BuildScript(&ring));
    EXPECT_EQ(1, ring.HitTest(POINT{400, 0}, 10)) << "on the circle";
    EXPECT_EQ(0, ring.HitTest(POINT{0, 0}, 10)) << "its centre";
    // Finished shapes and ink are not hit.
    const POINT line[2] = {{0, 0}, {100, 0}};
    // The tested point (50, 0) lies right on the line, so it is the kind alone that turns the hit
    // down.
    for (int kind : {4, 5, 14, 16})
    {
        esScript s;
        s.SetPoints(0, line, 2, kind);
        EXPECT_EQ(0, s.HitTest(POINT{50, 0}, 10)) << kind;
    }
}

TEST(InkScript, SceneElementsByKind)
{
    // Seven points are 3 * 2 + 1, a valid Bezier chain for the ink cases, and also enough for an
    // arrow's shaft and head.
    const POINT p[7] = {{0, 0}, {400, 0}, {360, 40}, {500, 0}, {360, -40}, {400, 0}, {360, 0}};
    struct Case
    {
        int kind;
        BYTE flags;
        size_t elements;
        DWORD firstStyle;
        int firstCount;
    } cases[] = {
        {4, 0xA0, 1, 13, 7},  // pen ink: 9 plus ordinary
        {4, 0xB0, 1, 9, 7},   // highlighter ink
        {17, 0, 2, 4, 2},     // arrow: the shaft, then the head
        {16, 0x40, 1, 6, 7},  // dashed line
        {19, 0x80, 1, 12, 7}, // closed polygon
        {5, 0, 0, 0, 0},
        {9, 0x20, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        esScript s;
        const POINT handles[2] = {{7, 7}, {8, 8}};
        s.SetHandles(handles, 2, 0x11);
        s.SetPoints(c.flags, p, 7, c.kind);
        std::vector<std::unique_ptr<elfScript>> made;
        // The callback receives each element as a raw pointer and takes ownership of it, hence the
        // unique_ptr.
        s.LoadElements([&](elfScript* e) { made.emplace_back(e); });
        ASSERT_EQ(c.elements, made.size()) << c.kind;
        if (made.empty()) continue;
        EXPECT_EQ(c.firstStyle, made[0]->GetStyle()) << c.kind;
        EXPECT_EQ(c.firstCount, made[0]->GetCount()) << c.kind;
        if (c.kind == 17)
        {
            EXPECT_EQ(12, made[1]->GetStyle());
            EXPECT_EQ(4, made[1]->GetCount());
            EXPECT_EQ(360, made[1]->GetPoints()[1].x) << "notch, barb, tip, barb";
        }
        // The cast is unchecked and relies on the kinds above 14 in this table producing elfLinear
        // elements. The kinds below are not cast.
        if (c.kind > 14) { EXPECT_FALSE(static_cast<elfLinear*>(made[0].get())->GetKeyPoints().empty()) << "handles kept"; }
    }
}

TEST(InkStroke, ResetAndStaleness)
{
    const std::vector<POINT> five(5, POINT{1, 1});
    esStroke* s = Shared(2, 0, five);
    // Kept because the IsErasing call below can itself reset the stroke and advance the revision.
    const DWORD r = s->GetRevision();
    EXPECT_EQ(1, s->IsErasing());
    EXPECT_EQ(0, s->IsDrawable());
    // Stands for the ink having been rendered with this content. From here IsErasing not only
    // answers 0 but also resets the stroke, so asking is not free of side effects.
    esStroke::m_dwDrawnRevision = r;
    EXPECT_EQ(0, s->IsErasing()) << "its content already shows in the rendered ink";
    EXPECT_EQ(0, s->GetKind()) << "and so it was reset";
    EXPECT_EQ(r + 1, s->GetRevision());
    // The helper marks the content as not yet drawn, so the answer 0 can come only from the point
    // count.
    Shared(2, 0, std::vector<POINT>(4, POINT{1, 1}));
    EXPECT_EQ(0, esStroke::GetShared()->IsErasing()) << "4 points are no area";
    s = Shared(6, 0, five, 0xFF123456, 42);
    EXPECT_EQ(1, s->IsDrawable());
    // The answer tells whether the active vertex changed, so repeating the same index gives 0.
    EXPECT_EQ(1, s->SetActiveVertex(2));
    EXPECT_EQ(0, s->SetActiveVertex(2));
    s->Reset();
    EXPECT_EQ(-1, s->GetActiveVertex());
    EXPECT_EQ(0xFF123456u, s->GetColor()) << "colour and width stay";
    EXPECT_EQ(42u, s->GetWidth());
}

TEST(InkStroke, HitRadiusFollowsTheInkUnit)
{
    const int saved = g_nInkUnit;
    EXPECT_EQ(120, saved);
    // The radius is six ink units: 6 * 120 = 720, and 6 * 10 = 60 below.
    EXPECT_EQ(720, epGetInkHitRadius());
    epSetInkUnit(10);
    EXPECT_EQ(60, epGetInkHitRadius());
    // The unit is a global that other tests draw with, so it has to be put back.
    epSetInkUnit(saved);
}

// A chain of 3k + 2 points draws k segments: the last point is ignored; one of 3k points does
// not read past its end.
TEST(InkStroke, BezierChainDrawsWholeSegmentsOnly)
{
    inktest::InkTarget t;
    // Five points are 3 * 1 + 2: one segment from x 10 to 100, and a spare point at 220. A line
    // drawn on to the spare point would colour x 160.
    Shared(6, 0x20, {{10, 60}, {40, 60}, {70, 60}, {100, 60}, {220, 60}});
    t.Draw([](D2DRenderTarget* r) { esStroke::GetShared()->DrawStroke(r, nullptr, 1); });
    EXPECT_EQ(0xFFFF0000u, t.At(60, 60));
    EXPECT_EQ(0u, t.At(160, 60)) << "the extra point draws nothing";
    // Six points leave the second segment without its end point. It would have run through x 130,
    // so that pixel must stay empty while the first segment still shows.
    Shared(6, 0x20, {{10, 60}, {40, 60}, {70, 60}, {100, 60}, {130, 60}, {160, 60}});
    t.Draw([](D2DRenderTarget* r) { esStroke::GetShared()->DrawStroke(r, nullptr, 1); });
    EXPECT_EQ(0xFFFF0000u, t.At(60, 60));
    EXPECT_EQ(0u, t.At(130, 60));
}

TEST(InkStroke, LiveDrawingByKind)
{
    inktest::InkTarget t;
    // A closed box whose middle is (70, 60) and whose top edge passes through (70, 20), the two
    // pixels sampled below.
    const std::vector<POINT> box = {{20, 20}, {120, 20}, {120, 100}, {20, 100}, {20, 20}};
    struct Case
    {
        int kind;
        DWORD inside;
        // Kind 4 is filled, kinds 10 and 14 show only their outline, and kinds 3 and 19 draw
        // nothing live.
        DWORD edge;
    } cases[] = {{4, 0xFFFF0000, 0xFFFF0000}, {10, 0, 0xFFFF0000}, {14, 0, 0xFFFF0000}, {3, 0, 0}, {19, 0, 0}};
    for (const Case& c : cases)
    {
        Shared(c.kind, 0x80, box);
        t.Draw([](D2DRenderTarget* r) { esStroke::GetShared()->DrawStroke(r, nullptr, 1); });
        EXPECT_EQ(c.inside, t.At(70, 60)) << c.kind;
        EXPECT_EQ(c.edge, t.At(70, 20)) << c.kind;
    }
}

// Handles: one handle is red with the active ring whatever the active vertex; guides span the
// rectangle given.
TEST(InkStroke, HandlesAndGuides)
{
    inktest::InkTarget t;
    const int saved = g_nInkUnit;
    epSetInkUnit(10);
    esStroke* s = Shared(5, 0, {{60, 60}});
    const POINT h[1] = {{60, 60}};
    s->SetHandles(h, 1, 0);
    // Marked as not drawn once more, because the handles were set after the helper had placed the
    // mark.
    esStroke::m_dwDrawnRevision = s->GetRevision() - 1;
    const RECT guides{0, 0, 240, 120};
    t.Draw([&](D2DRenderTarget* r) { s->DrawStroke(r, &guides, 1); });
    EXPECT_EQ(0xFFFF0000u, t.At(60, 60)) << "a red disc";
    // The active ring: radius 2r + w = 31, width 2 (its edges anti-aliased).
    EXPECT_GE(t.At(60 + 31, 60) >> 24, 0xC0u);
    // Green and blue must be zero whatever the anti-aliased alpha is, so the ring is red.
    EXPECT_EQ(0u, t.At(60 + 31, 60) & 0xFFFF);
    // 16 right and 16 down is about 22.6 from the centre, well inside the active ring's radius of
    // 31.
    EXPECT_EQ(0u, t.At(60 + 16, 60 + 16) >> 24) << "between the white ring and the active one";
    // The guides, alpha 0x5F, a line of width 1 on the pixel edge between two rows.
    const DWORD guide = (t.At(200, 59) >> 24) + (t.At(200, 60) >> 24);
    // The line covers half of each row, so the two alphas are added to get back 0x5F, which is 95;
    // the tolerance of 2 allows for rounding in both halves.
    EXPECT_NEAR(0x5F, (int)guide, 2);
    EXPECT_EQ(0u, t.At(200, 100));
    epSetInkUnit(saved);
}

// A figure list with a malformed header builds no eraser area, so nothing is masked (or drawn).
TEST(InkStroke, EraserHeadersAreChecked)
{
    inktest::InkTarget t;
    struct Case
    {
        POINT header;
        // Seven points are held, and only the header {2, 7} is accepted: 8 reaches past the end, 2
        // leaves no corners, 1 points back before the header, and a first number of 1 or 3 is
        // refused.
        int builds;
    } cases[] = {{{2, 7}, 1}, {{3, 7}, 0}, {{1, 7}, 0}, {{2, 1}, 0}, {{2, 8}, 0}, {{2, 2}, 0}};
    for (const Case& c : cases)
    {
        esStroke* s = Shared(2, 0, {{60, 60}, c.header, {40, 40}, {80, 40}, {80, 80}, {40, 80}, {40, 40}});
        // The caller owns the returned geometry and has to release it; a null result means that
        // the list was refused.
        ID2D1Geometry* g = s->BuildEraseGeometry(&t.layer);
        EXPECT_EQ(c.builds, g ? 1 : 0) << c.header.x << "," << c.header.y;
        if (g) g->Release();
        const RECT all{0, 0, 240, 120};
        // The callback paints the whole target green, and DrawEraser cuts the square from 40 to 80
        // out of it. Without a geometry the green does not appear at all, which is why (10, 10) is
        // empty too.
        t.Draw([&](D2DRenderTarget* r) { s->DrawEraser([&]() { r->fill_rectangle(0xFF00FF00, &all); }, r, 0); });
        EXPECT_EQ(c.builds ? 0xFF00FF00u : 0u, t.At(10, 10)) << "outside the eraser";
        EXPECT_EQ(0u, t.At(60, 60)) << "inside the eraser nothing shows";
    }
}
