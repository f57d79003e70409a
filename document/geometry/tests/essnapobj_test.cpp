// Snap targets: the kinds and codes of the family, chains and their ownership, line feet, points
// on lines, crossings reported to the manager, loci at a distance, the coincidence test, and the
// markers, line feedback and cursor drawn into off-screen surfaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "graphics/render/eggraphics.h"
#include "document/geometry/tests/snapprobe_fixture.h"
#include "testsupport/testsupport.h"

using Gdiplus::PointF;
using namespace snaptest;

namespace
{
// A point target that counts its destruction and records its drawing.
struct Spy : esSnapPoint
{
    Spy(PointF p, DWORD code, int* deaths, std::vector<std::string>* drawn, std::string name)
        : esSnapPoint(p, code), deaths(deaths), drawn(drawn), name(std::move(name))
    {
    }
    ~Spy() override
    {
        if (deaths) ++*deaths;
    }
    void OnDraw(eg_graphics::egGraphics*) override
    {
        if (drawn) drawn->push_back(name);
    }
    int* deaths;
    std::vector<std::string>* drawn;
    std::string name;
};

// Frees a chain one target at a time, as its owner does.
void FreeChain(esSnapObj* head)
{
    while (head)
    {
        esSnapObj* next = head->next;
        delete head;
        head = next;
    }
}

int ChainLength(const esSnapObj* head)
{
    int n = 0;
    for (; head; head = head->next)
        n++;
    return n;
}

struct ScopedDpi
{
    explicit ScopedDpi(int dpi) { zApiSetDIP(dpi); }
    ~ScopedDpi() { zApiSetDIP(0); }
};
} // namespace

// Every class answers its own kind and code; only targets on a drawn line or curve are objects.
TEST(SnapTargets, EachClassHasItsKindAndCode)
{
    const PointF a(0, 0), b(100, 0);
    const PointF four[4] = {{0, 0}, {30, 50}, {70, 50}, {100, 0}};
    std::unique_ptr<esSnapObj> targets[] = {
        std::make_unique<esSnapPoint>(a, 0),
        std::make_unique<esSnapPoint>(a, 11),
        std::make_unique<esSnapLine>(a, b, nullptr),
        std::make_unique<esSnapBezier3>(four, nullptr),
        std::make_unique<esSnapCircel>(a, 50.0f, nullptr),
        std::make_unique<esSnapHxLine>(nullptr, a, b, nullptr),
        std::make_unique<esSnapRefLine>(0, 0, 100, 0, 7),
        std::make_unique<esSnapSideLine>(0, 0, 100, 0, -3),
    };
    struct Want
    {
        WORD kind;
        DWORD code;
        int obj;
    };
    const Want want[] = {{1, 4, 0},       {1, 11, 0},       {16, 0x1000, 1},  {32, 0x2000, 1},
                         {64, 0x4000, 1}, {128, 0x1000, 0}, {256, 0x1000, 0}, {512, 0x1000, 0}};
    for (size_t i = 0; i < std::size(want); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i]->type(), want[i].kind);
        EXPECT_EQ(targets[i]->code, want[i].code);
        EXPECT_EQ(targets[i]->IsObj(), want[i].obj);
        EXPECT_TRUE(targets[i]->Is(want[i].kind));
        EXPECT_TRUE(targets[i]->Is(3, want[i].kind));
        EXPECT_FALSE(targets[i]->Is(3, 5));
    }
    EXPECT_EQ(static_cast<esSnapRefLine*>(targets[6].get())->value, 7);
    EXPECT_EQ(static_cast<esSnapSideLine*>(targets[7].get())->value, -3);
    esSnapLine bare(0x1234);
    EXPECT_EQ(bare.type(), 0);
    EXPECT_EQ(bare.code, 0x1234u);
    EXPECT_EQ(bare.pts, nullptr);
}

// A point's clone is a plain code-4 point and a clone of any line variant is a plain line, both
// carried by the matrix.
TEST(SnapTargets, ClonesArePlainTargetsMovedByTheMatrix)
{
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 20);
    esSnapPoint marker(PointF(1, 2), 11);
    std::unique_ptr<esSnapObj> point(marker.Clone(&shift));
    EXPECT_EQ(point->type(), 1);
    EXPECT_EQ(point->code, 4u);
    EXPECT_EQ(static_cast<esSnapPoint*>(point.get())->point.X, 11);
    EXPECT_EQ(static_cast<esSnapPoint*>(point.get())->point.Y, 22);

    esSnapRefLine ref(0, 0, 100, 0, 5);
    esSnapSideLine side(0, 0, 0, 100, 5);
    esSnapHxLine hit(nullptr, PointF(0, 0), PointF(5, 5), nullptr);
    for (esSnapLine* line :
         {static_cast<esSnapLine*>(&ref), static_cast<esSnapLine*>(&side), static_cast<esSnapLine*>(&hit)})
    {
        std::unique_ptr<esSnapObj> copy(line->Clone(&shift));
        EXPECT_EQ(copy->type(), 16);
        EXPECT_EQ(copy->code, 0x1000u);
        const PointF* p = static_cast<esSnapLine*>(copy.get())->pts;
        EXPECT_EQ(p[0].X, line->pts[0].X + 10);
        EXPECT_EQ(p[1].Y, line->pts[1].Y + 20);
    }
    // A line built with a matrix holds its points transformed.
    const POINT ends[2] = {{0, 0}, {10, 0}};
    esSnapLine moved(ends, &shift);
    EXPECT_EQ(moved.pts[1].X, 20);
    EXPECT_EQ(moved.pts[1].Y, 20);
}

// Merging: an equal point keeps the old target with the new code and the new one is freed; a
// different one is linked at the end; a target already in the chain is left alone.
TEST(SnapChains, AddingAnEqualTargetKeepsTheOldOneWithTheNewCode)
{
    int deaths = 0;
    auto* head = new Spy(PointF(5, 5), 4, &deaths, nullptr, "head");
    head->AddItem(new esSnapLine(PointF(0, 0), PointF(10, 0), nullptr));
    head->AddItem(new Spy(PointF(5, 5), 11, &deaths, nullptr, "equal"));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(head->code, 11u);
    EXPECT_EQ(ChainLength(head), 2);

    // An equal line merges too, and a point of another place is appended.
    head->AddItem(new esSnapLine(PointF(10, 0), PointF(0, 0), nullptr));
    EXPECT_EQ(ChainLength(head), 2);
    auto* other = new Spy(PointF(6, 5), 2, &deaths, nullptr, "other");
    head->AddItem(other);
    EXPECT_EQ(ChainLength(head), 3);
    EXPECT_EQ(head->next->next, other);

    head->AddItem(other);
    head->AddItem(head);
    EXPECT_EQ(ChainLength(head), 3);
    EXPECT_EQ(deaths, 1);
    FreeChain(head);
    EXPECT_EQ(deaths, 3);
}

// A non-zero code moves and recodes the first point target; code 0 changes nothing and appends
// a code-4 point.
TEST(SnapChains, SetSnapPointMovesTheFirstPointOrAppendsOne)
{
    auto* head = new esSnapLine(PointF(0, 0), PointF(10, 0), nullptr);
    head->AddItem(new esSnapPoint(PointF(1, 1), 6));
    head->AddItem(new esSnapPoint(PointF(2, 2), 8));
    head->SetSnapPoint(PointF(7, 7), 12);
    auto* first = static_cast<esSnapPoint*>(head->next);
    EXPECT_EQ(first->point.X, 7);
    EXPECT_EQ(first->code, 12u);
    EXPECT_EQ(static_cast<esSnapPoint*>(first->next)->code, 8u);
    EXPECT_EQ(ChainLength(head), 3);

    head->SetSnapPoint(PointF(9, 9), 0);
    EXPECT_EQ(first->point.X, 7);
    EXPECT_EQ(first->code, 12u);
    ASSERT_EQ(ChainLength(head), 4);
    auto* added = static_cast<esSnapPoint*>(first->next->next);
    EXPECT_EQ(added->type(), 1);
    EXPECT_EQ(added->code, 4u);
    EXPECT_EQ(added->point.Y, 9);
    FreeChain(head);
}

// The tail draws first, so the head ends on top; copying a point shares its chain and frees
// nothing when the copy dies.
TEST(SnapChains, DrawingGoesTailFirstAndCopiesFreeNothing)
{
    int deaths = 0;
    std::vector<std::string> drawn;
    auto* a = new Spy(PointF(0, 0), 4, &deaths, &drawn, "A");
    a->AddItem(new Spy(PointF(1, 0), 4, &deaths, &drawn, "B"));
    a->AddItem(new Spy(PointF(2, 0), 4, &deaths, &drawn, "C"));
    a->Darw(nullptr);
    EXPECT_EQ(drawn, (std::vector<std::string>{"C", "B", "A"}));
    {
        esSnapPoint copy(*a);
        EXPECT_EQ(copy.next, a->next);
        EXPECT_EQ(copy.code, 4u);
        esSnapPoint assigned(PointF(9, 9), 2);
        assigned = copy;
        EXPECT_EQ(assigned.point.X, 0);
        EXPECT_EQ(assigned.next, a->next);
    }
    EXPECT_EQ(deaths, 0);
    FreeChain(a);
    EXPECT_EQ(deaths, 3);
}

// A point within 10 units of the line (after the inverse matrix) has no contact point; at 10 or
// more the foot on the whole line, also beyond the ends. No matrix inverse and no line: none.
TEST(SnapLines, ContactPointsAreFeetOnTheWholeLineOutsideTenUnits)
{
    esSnapLine line(PointF(0, 0), PointF(100, 0), nullptr);
    struct Case
    {
        PointF p;
        int found;
        PointF foot;
    };
    const Case cases[] = {
        {{50, 9.9f}, 0, {}},      {{50, -9.9f}, 0, {}},      {{50, 10}, 1, {50, 0}},
        {{150, 10}, 1, {150, 0}}, {{-30, -12}, 1, {-30, 0}}, {{100, 40}, 1, {100, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y);
        PointF out(-1, -1);
        EXPECT_EQ(line.GetContactPoint(c.p, out, nullptr), c.found);
        EXPECT_EQ(out.X, c.found ? c.foot.X : -1);
        EXPECT_EQ(out.Y, c.found ? c.foot.Y : -1);
    }
    // Doubled by the matrix: the test distance is taken before it, the foot mapped back.
    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    PointF out(-1, -1);
    EXPECT_EQ(line.GetContactPoint(PointF(50, 19), out, &twice), 0);
    EXPECT_EQ(line.GetContactPoint(PointF(50, 21), out, &twice), 1);
    EXPECT_FLOAT_EQ(out.X, 50);
    EXPECT_FLOAT_EQ(out.Y, 0);
    Gdiplus::Matrix flat(1, 0, 0, 0, 0, 0);
    out = PointF(-1, -1);
    EXPECT_EQ(line.GetContactPoint(PointF(50, 50), out, &flat), 0);
    esSnapLine dot(PointF(5, 5), PointF(5, 5.000001f), nullptr);
    EXPECT_EQ(dot.GetContactPoint(PointF(50, 50), out, nullptr), 0);
    EXPECT_EQ(out.X, -1);
}

// The foot moves the point only when it lies on the segment; a vertical line tests along y, and
// a line without length holds no point.
TEST(SnapLines, OnLinePointsStayWithinTheSegment)
{
    esSnapLine flat(PointF(0, 0), PointF(100, 0), nullptr);
    esSnapLine upright(PointF(0, 0), PointF(0, 100), nullptr);
    esSnapLine slanted(PointF(0, 0), PointF(100, 100), nullptr);
    esSnapLine dot(PointF(5, 5), PointF(5, 5), nullptr);
    struct Case
    {
        esSnapLine* line;
        PointF p;
        int on;
        PointF result;
    };
    const Case cases[] = {
        {&flat, {40, 30}, 1, {40, 0}},     {&flat, {140, 30}, 0, {140, 30}},
        {&upright, {5, 50}, 1, {0, 50}},   {&upright, {5, 150}, 0, {5, 150}},
        {&upright, {-5, -1}, 0, {-5, -1}}, {&slanted, {0, 100}, 1, {50, 50}},
        {&dot, {5, 6}, 0, {5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.X << "," << c.p.Y);
        PointF p = c.p;
        EXPECT_EQ(c.line->GetOnLinePoint(p), c.on);
        EXPECT_FLOAT_EQ(p.X, c.result.X);
        EXPECT_FLOAT_EQ(p.Y, c.result.Y);
    }
}

// Lines are equal with their ends in either order within 1e-5, and only to lines of their kind.
TEST(SnapLines, LinesAreEqualInEitherOrderAndKind)
{
    esSnapLine line(PointF(0, 0), PointF(100, 50), nullptr);
    esSnapLine swapped(PointF(100, 50), PointF(0, 0), nullptr);
    esSnapLine apart(PointF(0, 0), PointF(100, 50.001f), nullptr);
    esSnapRefLine ref(0, 0, 100, 50, 0);
    esSnapPoint point(PointF(0, 0), 4);
    EXPECT_TRUE(line.IsEqual(&swapped));
    EXPECT_TRUE(swapped.IsEqual(&line));
    EXPECT_FALSE(line.IsEqual(&apart));
    EXPECT_FALSE(line.IsEqual(&ref));
    EXPECT_FALSE(line.IsEqual(&point));
    EXPECT_TRUE(ref.IsEqual(&ref));
}

// Two crossing segments report their crossing with flag 32 while line-line snapping is on;
// parallel lines, lines meeting only in their prolongations and a manager without the flag get
// nothing. An alignment line's crossing comes with flag 512 and needs no flag.
TEST(SnapLines, CrossingsReachTheManagerWithTheirFlags)
{
    esSnapLine a(PointF(0, 0), PointF(100, 100), nullptr);
    esSnapLine b(PointF(0, 100), PointF(100, 0), nullptr);
    Probe hit(PointF(50, 50), 0x10000 | 32);
    a.SnapIntersection(&b, &hit.mgr);
    EXPECT_EQ(hit.Kind(), 32u);
    EXPECT_EQ(hit.At().x, 50);
    EXPECT_EQ(hit.At().y, 50);

    Probe off(PointF(50, 50), 32);
    a.SnapIntersection(&b, &off.mgr);
    EXPECT_EQ(off.Kind(), 0u);

    esSnapLine parallel(PointF(0, 10), PointF(100, 110), nullptr);
    esSnapLine shortA(PointF(0, 0), PointF(10, 0), nullptr);
    esSnapLine shortB(PointF(20, -10), PointF(20, 10), nullptr);
    Probe wide(PointF(20, 0), 0xFFFFFFFF, 1000);
    a.SnapIntersection(&parallel, &wide.mgr);
    shortA.SnapIntersection(&shortB, &wide.mgr);
    EXPECT_EQ(wide.Kind(), 0u);

    // Ends that touch within rounding still cross.
    esSnapLine touching(PointF(10, 0), PointF(10, 30), nullptr);
    Probe end(PointF(10, 0), 0x10000 | 32);
    shortA.SnapIntersection(&touching, &end.mgr);
    EXPECT_EQ(end.Kind(), 32u);

    esSnapRefLine guide(50, -100, 50, 200, 0);
    Probe aligned(PointF(50, 50), 512);
    a.SnapOnLine(&guide, &aligned.mgr);
    EXPECT_EQ(aligned.Kind(), 512u);
    EXPECT_EQ(aligned.At().y, 50);
}

// The loci of a line at distance d are its two parallels, the one on the left of its direction
// first; a line without length has none but still answers 1. A point's locus is a circle.
TEST(SnapLines, WidenGraphsAreTheParallelsAndThePointsCircle)
{
    esSnapLine line(PointF(0, 0), PointF(10, 0), nullptr);
    zTypedPtrArray<esSnapObj> out;
    EXPECT_EQ(line.GetWidenGraphs(out, 2), 1);
    ASSERT_EQ(out.GetCount(), 2u);
    const PointF* first = static_cast<esSnapLine*>(out.GetAt(0))->pts;
    const PointF* second = static_cast<esSnapLine*>(out.GetAt(1))->pts;
    EXPECT_EQ(out.GetAt(0)->type(), 16);
    EXPECT_FLOAT_EQ(first[0].X, 0);
    EXPECT_FLOAT_EQ(first[0].Y, 2);
    EXPECT_FLOAT_EQ(first[1].X, 10);
    EXPECT_FLOAT_EQ(first[1].Y, 2);
    EXPECT_FLOAT_EQ(second[0].Y, -2);
    EXPECT_FLOAT_EQ(second[1].X, 10);
    EXPECT_FLOAT_EQ(second[1].Y, -2);

    zTypedPtrArray<esSnapObj> none;
    esSnapLine dot(PointF(3, 3), PointF(3, 3), nullptr);
    EXPECT_EQ(dot.GetWidenGraphs(none, 2), 1);
    EXPECT_EQ(none.GetCount(), 0u);

    zTypedPtrArray<esSnapObj> ring;
    esSnapPoint point(PointF(40, 30), 4);
    EXPECT_EQ(point.GetWidenGraphs(ring, 25), 1);
    ASSERT_EQ(ring.GetCount(), 1u);
    auto* circle = static_cast<esSnapCircel*>(ring.GetAt(0));
    EXPECT_EQ(circle->type(), 64);
    EXPECT_EQ(circle->cx, 40);
    EXPECT_EQ(circle->cy, 30);
    EXPECT_EQ(circle->r, 25);
    EXPECT_EQ(circle->start, circle->end);
    EXPECT_TRUE(circle->matrix.IsIdentity());
}

// One coincidence test: a squared distance below 20. Integer points are compared exactly, also
// where floats could not tell them apart.
TEST(SnapLines, PointsCoincideBelowASquaredDistanceOfTwenty)
{
    struct Case
    {
        POINT a, b;
        int near;
    };
    const Case cases[] = {
        {{100, 100}, {104, 101}, 1},
        {{100, 100}, {104, 102}, 0},
        {{-3, -3}, {0, 0}, 1},
        {{0, 0}, {4, 2}, 0},
        {{2000000000, 0}, {2000000005, 0}, 0},
        {{2000000000, 7}, {2000000003, 7}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        EXPECT_EQ(IsNearPoint(c.a, c.b), c.near);
        if (c.a.x < 1000000)
        {
            const PointF fa((float)c.a.x, (float)c.a.y), fb((float)c.b.x, (float)c.b.y);
            EXPECT_EQ(IsNearPoint(fa, fb), c.near);
            EXPECT_EQ(IsNearPoint(fb, fa), c.near);
        }
    }
    EXPECT_EQ(IsNearPoint(PointF(0, 0), PointF(4.47f, 0)), 1);
    EXPECT_EQ(IsNearPoint(PointF(0, 0), PointF(4.48f, 0)), 0);
}

// ------------------------------------------------------------------------------- drawing

namespace
{
const DWORD kGrey = 0xFF808080;

bool IsRed(DWORD p)
{
    return testsupport::Channel(p, 16) > 200 && testsupport::Channel(p, 8) < 60 &&
           testsupport::Channel(p, 0) < 60;
}
bool IsWhite(DWORD p)
{
    return testsupport::Channel(p, 16) > 230 && testsupport::Channel(p, 8) > 230 &&
           testsupport::Channel(p, 0) > 230;
}
bool IsBlue(DWORD p)
{
    return testsupport::Channel(p, 0) > 200 && testsupport::Channel(p, 16) < 60 &&
           testsupport::Channel(p, 8) < 60;
}

// Pixels of the box [x0, x1] x [y0, y1] that pass the test.
int CountIn(const testsupport::DibSurface& dib, int x0, int y0, int x1, int y1, bool (*test)(DWORD))
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            n += test(dib.Pixel(x, y)) ? 1 : 0;
    return n;
}
} // namespace

// Markers keep their pixel size whatever the world transform: code 4 a red disc of radius
// zPixel(3), code 11 a red disc of radius zPixel(4) in a 0xFFFFAF3F ring, code 6 a blue cross
// over a white halo, code 1 nothing.
TEST(SnapMarkers, PointMarkersDrawDiscsAndCrossesInDevicePixels)
{
    ScopedDpi dpi(192);
    const int s3 = zPixel(3), s4 = zPixel(4);
    ASSERT_EQ(s3, 6);
    testsupport::DibSurface dib(160, 60);
    dib.Fill(kGrey);
    {
        eg_graphics::egGraphics g(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        // World units of a hundredth of a pixel: the markers must not shrink with them.
        g.ScaleTransform(0.01f, 0.01f);
        esSnapPoint(PointF(3000, 3000), 4).OnDraw(&g);
        esSnapPoint(PointF(8000, 3000), 11).OnDraw(&g);
        esSnapPoint(PointF(13000, 3000), 6).OnDraw(&g);
        esSnapPoint(PointF(3000, 5000), 1).OnDraw(&g);
        // The transform is the caller's again afterwards.
        Gdiplus::Matrix after;
        g.GetTransform(&after);
        EXPECT_FLOAT_EQ(after.Elements()[0], 0.01f);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/snap-markers.png"));

    // Code 4 at (30, 30): red inside the radius, grey a pixel or two outside it.
    EXPECT_TRUE(IsRed(dib.Pixel(30, 30)));
    EXPECT_TRUE(IsRed(dib.Pixel(30 + s3 - 2, 30)));
    EXPECT_EQ(dib.Pixel(30 + s3 + 2, 30), kGrey);
    EXPECT_EQ(dib.Pixel(30, 30 - s3 - 2), kGrey);
    // Code 11 at (80, 30): the ring in its colour on the radius, red inside, grey beyond.
    EXPECT_TRUE(IsRed(dib.Pixel(80, 30)));
    EXPECT_TRUE(testsupport::NearColor(dib.Pixel(80 + s4, 30), 0xFFFFAF3F, 40))
        << std::hex << dib.Pixel(80 + s4, 30);
    EXPECT_TRUE(testsupport::NearColor(dib.Pixel(80, 30 - s4), 0xFFFFAF3F, 40));
    EXPECT_EQ(dib.Pixel(80 + s4 + 3, 30), kGrey);
    // Code 6 at (130, 30): blue on both diagonals, white round them, nothing at the arms' middle
    // sides.
    EXPECT_TRUE(IsBlue(dib.Pixel(130 + 3, 30 + 3)));
    EXPECT_TRUE(IsBlue(dib.Pixel(130 - 3, 30 + 3)));
    EXPECT_GT(CountIn(dib, 120, 20, 140, 40, IsWhite), 8);
    EXPECT_EQ(dib.Pixel(130 + s3 + 4, 30), kGrey);
    // Code 1 draws nothing.
    EXPECT_EQ(CountIn(dib, 20, 40, 40, 59, [](DWORD p) { return p != kGrey; }), 0);
}

// Line feedback: the line's ends in the world transform, an orange stroke three pixels wide over
// a wider white halo, whatever the transform's scale.
TEST(SnapMarkers, LineFeedbackIsAnOrangeStrokeOverAWhiteHalo)
{
    testsupport::DibSurface dib(120, 60);
    dib.Fill(kGrey);
    {
        eg_graphics::egGraphics g(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        g.ScaleTransform(0.1f, 0.1f);
        esSnapLine(PointF(100, 300), PointF(1100, 300), nullptr).OnDraw(&g);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/snap-line.png"));
    // Three rows of orange on the line, a lighter row of halo on each side, grey beyond.
    for (int y : {28, 29, 30})
        EXPECT_TRUE(testsupport::NearColor(dib.Pixel(60, y), 0xFFFF7F00, 20))
            << y << " " << std::hex << dib.Pixel(60, y);
    EXPECT_GT(testsupport::Channel(dib.Pixel(60, 27), 0), 0xC0);
    EXPECT_GT(testsupport::Channel(dib.Pixel(60, 31), 0), 0xC0);
    EXPECT_EQ(dib.Pixel(60, 25), kGrey);
    EXPECT_EQ(dib.Pixel(60, 33), kGrey);
    EXPECT_EQ(dib.Pixel(5, 29), kGrey);
}

// The cursor: four strokes of the current pen round a gap of four tenths, ending one pixel past
// the size, and a black centre.
TEST(SnapMarkers, TheDefaultCursorLeavesAGapAroundItsBlackCentre)
{
    testsupport::DibSurface dib(100, 100);
    dib.Fill(0xFFFFFFFF);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dib.dc(), pen);
    esSnapPoint::DrawDefaultCursor(dib.dc(), zPoint(50, 50), 10);
    SelectObject(dib.dc(), old);
    DeleteObject(pen);
    auto red = [&](int x, int y) { return IsRed(dib.Pixel(x, y)); };
    // Arms from 10 away to the gap of 4: drawn at 40..46 and 54..60 on each axis.
    for (int d : {10, 7, 5})
    {
        SCOPED_TRACE(d);
        EXPECT_TRUE(red(50, 50 - d));
        EXPECT_TRUE(red(50, 50 + d));
        EXPECT_TRUE(red(50 - d, 50));
        EXPECT_TRUE(red(50 + d, 50));
    }
    for (int d : {1, 3})
    {
        EXPECT_EQ(dib.Pixel(50, 50 - d), 0xFFFFFFFFu);
        EXPECT_EQ(dib.Pixel(50 + d, 50), 0xFFFFFFFFu);
    }
    EXPECT_EQ(dib.Pixel(50, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(dib.Pixel(50, 38), 0xFFFFFFFFu);
}
