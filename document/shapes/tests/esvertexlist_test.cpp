// Handle runs: what a hit on a handle reports, where a vertex is found, which vertices a rubber
// band or a click selects, and how the handles look on an off-screen surface.
#include <gtest/gtest.h>

#include <vector>

#include "document/core/espagerender.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegon.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "acmetest_fixture.h"
#include "shapetest_fixture.h"
#include "testsupport/testsupport.h"

using shapetest::CodedSeg;
using shapetest::Plain;

namespace
{
// A run of the points, with codes when given, owned by owner.
esVertexInfo* MakeRun(std::vector<POINT> pts, std::vector<DWORD> codes, esObject* owner)
{
    POINT* p = new POINT[pts.size()];
    for (size_t i = 0; i < pts.size(); i++) p[i] = pts[i];
    DWORD* c = nullptr;
    if (!codes.empty())
    {
        c = new DWORD[codes.size()];
        for (size_t i = 0; i < codes.size(); i++) c[i] = codes[i];
    }
    return new esVertexInfo(p, c, (int)pts.size(), owner);
}

// A test at the point with a point size of 10 units.
void Aim(esHitTest& test, POINT at)
{
    test.Initialize(at, 0, 100, 0);
    test.set_point(at);
}
} // namespace

// The two reserved upper halves report a kind of their own and index 0; every other code reports
// a handle with its low half; a run without codes reports the position.
TEST(VertexListHit, AHandleCodeDecidesTheKindAndIndexOfAHit)
{
    struct Row
    {
        DWORD code;
        int kind;
        int index;
    } rows[] = {
        {0x25410003, ES_HIT_MOVE_SHAPE, 0},
        {0x50610007, ES_HIT_LIQUID, 0},
        {0x35030004, ES_HIT_HANDLE, 4},
        {0xF0000009, ES_HIT_HANDLE, 9},
    };
    Plain owner;
    for (const Row& r : rows)
    {
        esVertexList list(0);
        list.AddVertexInfo(MakeRun({{0, 0}, {1000, 1000}}, {1, r.code}, &owner));
        esHitTest test;
        Aim(test, {1002, 998});
        ASSERT_EQ(list.HitTest(&test), 1) << std::hex << r.code;
        EXPECT_EQ(test.GetSelType(), r.kind) << std::hex << r.code;
        EXPECT_EQ(test.GetSelValue(), r.index) << std::hex << r.code;
        EXPECT_EQ(test.GetSelObj(), &owner);
        EXPECT_EQ(test.get_return_point(), (POINT{1000, 1000}));
    }
    esVertexList plain(0);
    plain.AddVertexInfo(MakeRun({{0, 0}, {50, 50}, {1000, 1000}}, {}, &owner));
    esHitTest test;
    Aim(test, {1000, 1000});
    ASSERT_EQ(plain.HitTest(&test), 1);
    EXPECT_EQ(test.GetSelValue(), 2);
}

// A run without an owner is only drawn: it is never hit.
TEST(VertexListHit, ARunWithoutOwnerIsNeverHit)
{
    esVertexList list(0);
    list.AddVertexInfo(MakeRun({{0, 0}}, {}, nullptr));
    esHitTest test;
    Aim(test, {0, 0});
    EXPECT_EQ(list.HitTest(&test), 0);
}

// Lookups go from the newest run of the owner; a missing index gives (0, 0), a negative one the
// first point. Runs are mapped by the list's transform when they are added.
TEST(VertexListFind, FindPointTakesTheNewestRunAndAnswersOriginWhenMissing)
{
    Plain owner, other;
    esVertexList list(ES_VERTEX_SELECT);
    list.AddVertexInfo(MakeRun({{10, 10}, {20, 20}}, {}, &owner));
    list.AddVertexInfo(MakeRun({{30, 30}, {40, 40}}, {0x10000005, 0x10000001}, &owner));
    list.AddVertexInfo(MakeRun({{90, 90}}, {}, &other));
    EXPECT_EQ(list.FindPoint(&owner, 1), (POINT{40, 40}));
    EXPECT_EQ(list.FindPoint(&owner, 0), (POINT{10, 10}));
    EXPECT_EQ(list.FindPoint(&owner, 5), (POINT{30, 30}));
    EXPECT_EQ(list.FindPoint(&owner, 7), (POINT{0, 0}));
    EXPECT_EQ(list.FindPoint(&other, -1), (POINT{90, 90}));
    POINT p{1, 1};
    EXPECT_EQ(list.GetObjPoint(&p, &owner, 7), 0);

    const Gdiplus::Matrix shift(1, 0, 0, 1, 100, 0);
    const int level = list.Multiply(&shift);
    list.SetActive(1);
    list.AddVertexInfo(MakeRun({{1, 2}}, {}, &other));
    list.SetActive(0);
    list.Restore(level);
    EXPECT_EQ(list.FindPoint(&other, 0), (POINT{101, 2}));
    EXPECT_EQ(list.GetTail()->GetFlags(), ES_VERTEX_ACTIVE);
    zRect bounds;
    bounds.Init(50, 50);
    list.UnionBounds(bounds);
    EXPECT_TRUE(bounds == zRect(10, 2, 101, 90));
    // Guide lines are drawn only: neither hit nor in the bounds.
    list.AddLineVertex(0, 0, 5000, 5000, &owner);
    EXPECT_EQ(list.GetGroupCount(), 4);
    list.Reset();
    EXPECT_EQ(list.GetGroupCount(), 0);
    EXPECT_EQ(list.GetLineHead(), nullptr);
}

// The square around a click reaches 25 units to the left and up, but its right and bottom edges
// lie outside it.
TEST(VertexListSelect, AVertexTwentyFiveLeftIsSelectedButTwentyFiveRightIsNot)
{
    Plain shape(0x3109, new CodedSeg(0x4702, {{975, 1000}, {1025, 1000}, {1000, 975}, {1000, 1025}}));
    esAcmeList acmes;
    esVertexList list(0);
    EXPECT_EQ(list.SelectAcmesNear(&acmes, shape.GetSeg(), 1000, 1000), 2);
    EXPECT_EQ(list.GetMode(), ES_VERTEX_SELECT);
    esVertexGroup* group = acmes.GetNodes(shape.GetSeg(), 0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(group->GetAcmeList()[0].GetIndex(), 0);
    EXPECT_EQ(group->GetAcmeList()[1].GetIndex(), 2);
    EXPECT_EQ(group->GetPoint(0), (POINT{975, 1000}));
    // Asked again, nothing new is added.
    EXPECT_EQ(list.SelectAcmesNear(&acmes, shape.GetSeg(), 1000, 1000), 0);
    // A segment outside a shape selects nothing.
    CodedSeg loose(0x4702, {{1000, 1000}});
    EXPECT_EQ(list.SelectAcmesNear(&acmes, &loose, 1000, 1000), 0);
}

// Of a Bézier run only the anchors are vertices.
TEST(VertexListSelect, ARubberBandOverBezierControlPointsSelectsOnlyAnchors)
{
    const POINT pts[7] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {600, 0}};
    Plain shape(0x3109, new esSegBezier(pts, 7));
    esAcmeList acmes;
    esVertexList list(0);
    RECT controls{50, -10, 250, 10};
    EXPECT_EQ(list.SelectAcmes(&acmes, shape.GetSeg(), &controls), 0);
    EXPECT_TRUE(acmes.IsEmpty());
    RECT anchor{250, -10, 350, 10};
    EXPECT_EQ(list.SelectAcmes(&acmes, shape.GetSeg(), &anchor), 1);
    esVertexGroup* group = acmes.GetNodes(shape.GetSeg(), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetAcmeList()[0].GetIndex(), 3);
    EXPECT_EQ(acmes.IsOnlyOneBezierPoint(), 1);
}

namespace
{
const DWORD kBack = 0xFF000080;
const DWORD kSilver = 0xFFC0C0C0;
const DWORD kDark = 0xFF202020;
const DWORD kWhite = 0xFFFFFFFF;

// Draws the list at one device pixel per unit.
void DrawList(esVertexList& list, testsupport::DibSurface& dib)
{
    dib.Fill(kBack);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, 1, 1);
    list.Draw(&render);
}

// The square of side 7 at p: its ring in the pen's white, its inside in fill, and the pixels
// just outside it untouched.
void ExpectHandle(const testsupport::DibSurface& dib, POINT p, DWORD fill)
{
    EXPECT_EQ(dib.Pixel(p.x, p.y), fill) << p.x << "," << p.y;
    EXPECT_EQ(dib.Pixel(p.x - 2, p.y + 2), fill) << p.x << "," << p.y;
    EXPECT_EQ(dib.Pixel(p.x - 3, p.y), kWhite) << p.x << "," << p.y;
    EXPECT_EQ(dib.Pixel(p.x + 3, p.y + 3), kWhite) << p.x << "," << p.y;
    EXPECT_EQ(dib.Pixel(p.x - 4, p.y), kBack) << p.x << "," << p.y;
    EXPECT_EQ(dib.Pixel(p.x, p.y + 4), kBack) << p.x << "," << p.y;
    EXPECT_EQ(dib.Count(kBack, p.x - 3, p.y - 3, p.x + 4, p.y + 4), 0) << p.x << "," << p.y;
}
} // namespace

// A run with free ends draws its ends silver and its inner points dark, 7 x 7 pixels at the
// default point size; a lone point with a free end is silver only; a hidden code is never drawn.
TEST(VertexListPicture, FreeEndsAreSilverAndInnerPointsDark)
{
    esVertexList list(0);
    esVertexInfo* run = MakeRun({{10, 10}, {30, 10}, {50, 10}, {70, 10}}, {}, nullptr);
    run->SetFlags(ES_VERTEX_FREE_START | ES_VERTEX_FREE_END);
    list.AddVertexInfo(run);
    esVertexInfo* lone = MakeRun({{10, 40}}, {}, nullptr);
    lone->SetFlags(ES_VERTEX_FREE_END);
    list.AddVertexInfo(lone);
    list.AddVertexInfo(MakeRun({{50, 40}}, {0xF0000000}, nullptr));
    testsupport::DibSurface dib(90, 60);
    DrawList(list, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/shapes-handles.png"));
    ExpectHandle(dib, {10, 10}, kSilver);
    ExpectHandle(dib, {30, 10}, kDark);
    ExpectHandle(dib, {50, 10}, kDark);
    ExpectHandle(dib, {70, 10}, kSilver);
    ExpectHandle(dib, {10, 40}, kSilver);
    EXPECT_EQ(dib.Count(kBack, 40, 30, 60, 50), 20 * 20);
    EXPECT_EQ(dib.CountNot(kBack), 5 * 49);
}

// Handles of one run are drawn from the last to the first, GDI+ circles and GDI squares on one
// surface in that order: the first point's square lies over the second point's circle.
TEST(VertexListPicture, CirclesAndSquaresAreDrawnInCallOrder)
{
    esVertexList list(0);
    // Point 0: a light green square (scheme 1); point 1: a red circle (scheme 5, shape 1).
    list.AddVertexInfo(MakeRun({{20, 20}, {24, 20}}, {0x00100000, 0x04500001}, nullptr));
    testsupport::DibSurface dib(50, 40);
    DrawList(list, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/shapes-handle-order.png"));
    const DWORD lightGreen = 0xFF80FF80;
    EXPECT_EQ(dib.Pixel(22, 20), lightGreen);
    EXPECT_EQ(dib.Pixel(20, 20), lightGreen);
    // The circle shows to the right of the square, red.
    const DWORD right = dib.Pixel(25, 20);
    EXPECT_EQ(testsupport::Channel(right, 16), 255);
    EXPECT_LT(testsupport::Channel(right, 8), 80);
}

// Each colour scheme of a handle code gives its square's fill and ring: scheme 6 rings by its
// sub-colour, scheme 8 is one size smaller, and a scheme above 8 keeps the colours of the handle
// drawn before it (handles are drawn from the last to the first).
TEST(VertexListPicture, EachColourSchemeGivesItsFillAndRing)
{
    // A GDI colour (0x00BBGGRR) as the surface's opaque pixel.
    auto argb = [](DWORD c) { return 0xFF000000 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); };
    const struct
    {
        DWORD scheme;
        DWORD sub;
        DWORD fill;
        DWORD ring;
        int half;
    } cases[] = {
        {0, 0, 0x202020, 0xFFFFFF, 3}, {1, 0, 0x80FF80, 0x207F20, 3}, {2, 0, 0xFFFF00, 0x7F7F00, 3},
        {3, 0, 0x00FFFF, 0x007F7F, 3}, {4, 0, 0x00FF00, 0x007F00, 3}, {5, 0, 0x0000FF, 0x00007F, 3},
        {6, 3, 0xFFFFFF, 0xFF0000, 3}, {6, 4, 0xFFFFFF, 0x0000FF, 3}, {6, 0, 0xFFFFFF, 0x202020, 3},
        {7, 0, 0x9FC0C0, 0xFFFFFF, 3}, {8, 0, 0x9FC0C0, 0x9FC0C0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " sub " << c.sub);
        esVertexList list(0);
        list.AddVertexInfo(MakeRun({{20, 20}}, {c.scheme << ES_HANDLE_SCHEME_SHIFT | c.sub << ES_HANDLE_SUBCOLOR_SHIFT}, nullptr));
        testsupport::DibSurface dib(40, 40);
        DrawList(list, dib);
        EXPECT_EQ(dib.Pixel(20, 20), argb(c.fill));
        EXPECT_EQ(dib.Pixel(20 - c.half, 20), argb(c.ring));
        EXPECT_EQ(dib.Pixel(20 - c.half - 1, 20), kBack) << "the square ends at its ring";
    }
    // Scheme 9 after (drawn after) a handle of scheme 2 keeps scheme 2's colours.
    esVertexList list(0);
    list.AddVertexInfo(MakeRun({{10, 20}, {30, 20}}, {9u << ES_HANDLE_SCHEME_SHIFT, 2u << ES_HANDLE_SCHEME_SHIFT}, nullptr));
    testsupport::DibSurface dib(40, 40);
    DrawList(list, dib);
    EXPECT_EQ(dib.Pixel(10, 20), argb(0xFFFF00));
    EXPECT_EQ(dib.Pixel(7, 20), argb(0x7F7F00));
}

// In the control-edit view only owned runs are drawn, teal-edged and light cyan.
TEST(VertexListPicture, TheControlEditViewDrawsOnlyOwnedRuns)
{
    Plain owner;
    esVertexList list(ES_VERTEX_ALL_HANDLES);
    list.AddVertexInfo(MakeRun({{10, 10}}, {}, &owner));
    list.AddVertexInfo(MakeRun({{30, 10}}, {}, nullptr));
    testsupport::DibSurface dib(40, 20);
    DrawList(list, dib);
    EXPECT_EQ(dib.Pixel(10, 10), 0xFF7FFFFFu);
    EXPECT_EQ(dib.Pixel(7, 10), 0xFF008080u);
    EXPECT_EQ(dib.Count(kBack, 25, 5, 36, 16), 11 * 11);
}

// Guide lines are drawn before the handles: a Bézier's solid from the anchor three quarters of
// the way to its control point, any other dashed over its whole length.
TEST(VertexListPicture, GuideLinesOfABezierStopAtThreeQuarters)
{
    CodedSeg bezier(0x4703), other(0x4702);
    esVertexList list(0);
    list.AddLineVertex(10, 10, 90, 10, &bezier);
    list.AddLineVertex(10, 30, 90, 30, &other);
    testsupport::DibSurface dib(100, 40);
    DrawList(list, dib);
    // The columns of [x0, x1] with ink within a pixel of row y.
    auto inked = [&](int x0, int x1, int y) {
        int n = 0;
        for (int x = x0; x <= x1; x++)
            if (dib.Count(kBack, x, y - 1, x + 1, y + 2) < 3) n++;
        return n;
    };
    EXPECT_EQ(inked(12, 68, 10), 57);
    EXPECT_EQ(inked(72, 95, 10), 0);
    // About half of the dashed line's columns are gaps.
    const int dashed = inked(12, 88, 30);
    EXPECT_GT(dashed, 77 / 4);
    EXPECT_LT(dashed, 77 * 3 / 4);
}
