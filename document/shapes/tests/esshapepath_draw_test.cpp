// Path shapes drawn through the render and checked by pixels: the fill under the outline, open
// and closed outlines, the fill rule of self-crossing figures and a fill without an outline;
// the drawing path handed to a caller; and the path loaded into the show's scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esfigure.h"
#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapepath.h"
#include "document/style/escolorscheme.h"
#include "document/testing/pathshape_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kBlack = 0xFF000000;
const DWORD kRed = 0xFFFF0000;
// Device pixels per logical unit at 96 dpi and zoom 100.
const float kScale = 96.0f / 10160.0f;

int Px(LONG units)
{
    return (int)(units * kScale);
}

using pathtest::PathThrough;

std::vector<POINT> Square(LONG x, LONG y, LONG side)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// A five-pointed star drawn in one stroke, its edges crossing around the centre.
std::vector<POINT> Star(LONG cx, LONG cy, LONG r)
{
    static const double kCos[5] = {0, 0.9511, 0.5878, -0.5878, -0.9511};
    static const double kSin[5] = {-1, -0.3090, 0.8090, 0.8090, -0.3090};
    std::vector<POINT> pts;
    for (int k = 0; k <= 5; k++)
    {
        const int i = (k * 2) % 5;
        pts.push_back(POINT{cx + (LONG)(r * kCos[i]), cy + (LONG)(r * kSin[i])});
    }
    return pts;
}

// Pixels in [x0, x1] x [y0, y1] that are not white.
int Inked(const testsupport::DibSurface& dib, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (dib.Pixel(x, y) != kWhite) n++;
    return n;
}

bool IsRed(DWORD p)
{
    return testsupport::Channel(p, 16) > 200 && testsupport::Channel(p, 8) < 60 && testsupport::Channel(p, 0) < 60;
}

void DrawAll(testsupport::DibSurface& dib, const std::vector<esShapePath*>& paths)
{
    dib.Fill(kWhite);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, kScale, kScale);
    for (esShapePath* p : paths) p->Draw(&render);
}
} // namespace

// One picture of every case: a filled closed square, an open polyline with arrow words, the
// same outline closed, a star by each fill rule and a fill without an outline.
TEST(ShapePathPicture, FillOutlineAndFillRulesDrawAsTheUserSetThem)
{
    auto square = PathThrough(Square(2000, 2000, 10000), true, kBlack, 80);
    square->SetBrush(new esSolidBrush(kRed));
    const std::vector<POINT> hook{{16000, 4000}, {26000, 4000}, {26000, 12000}};
    auto open = PathThrough(hook, false, kBlack, 400);
    open->m_dwFlags |= 0x30;
    open->SetCaps(0x0401, 0x0401);
    std::vector<POINT> moved = hook;
    for (POINT& p : moved) p.x += 14000;
    auto closed = PathThrough(moved, true, kBlack, 400);
    closed->SetCaps(0x0401, 0x0401);
    auto winding = PathThrough(Star(50000, 7000, 5000), true, kBlack, 80);
    winding->SetBrush(new esSolidBrush(kRed));
    winding->m_dwFlags |= 0x4000;
    auto alternate = PathThrough(Star(62000, 7000, 5000), true, kBlack, 80);
    alternate->SetBrush(new esSolidBrush(kRed));
    auto bare = PathThrough(Square(2000, 16000, 10000), true, 0, 80);
    bare->SetBrush(new esSolidBrush(kRed));

    testsupport::DibSurface dib(640, 260);
    DrawAll(dib, {square.get(), open.get(), closed.get(), winding.get(), alternate.get(), bare.get()});
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/paths.png"));

    // The square: red inside, a black edge of under a pixel, white outside.
    EXPECT_TRUE(IsRed(dib.Pixel(Px(7000), Px(7000))));
    const DWORD edge = dib.Pixel(Px(2000), Px(7000));
    EXPECT_LT(testsupport::Channel(edge, 8), 160);
    EXPECT_EQ(dib.Pixel(Px(1500), Px(7000)), kWhite);

    // The open hook leaves its ends apart; the same outline closed draws the edge back to its
    // start.
    const int midX = Px(21000) + Px(14000), midY = Px(8000);
    EXPECT_GT(Inked(dib, midX - 3, midY - 3, midX + 3, midY + 3), 0);
    EXPECT_EQ(Inked(dib, Px(21000) - 3, midY - 3, Px(21000) + 3, midY + 3), 0);
    EXPECT_GT(Inked(dib, Px(26000) - 2, Px(8000), Px(26000) + 2, Px(8000)), 0);
    // Arrow heads (0x0401 on a pen of 400: 5200 long, 1200 to each side at the base) at both
    // ends of the open hook, wider than its line (200 to each side); the closed outline has none.
    struct Beside
    {
        LONG x, y;
        bool head;
    } beside[] = {
        {20000, 3300, true},  {20000, 4700, true},  // the start head, 4000 from its tip
        {26700, 8000, true},  {25300, 8000, true},  // the end head, 4000 from its tip
        {22000, 3300, false}, {26700, 6300, false}, // beyond the heads' bases
    };
    for (const Beside& b : beside)
    {
        EXPECT_EQ(b.head, Inked(dib, Px(b.x) - 1, Px(b.y) - 1, Px(b.x) + 1, Px(b.y) + 1) > 0) << b.x << "," << b.y;
        EXPECT_EQ(0, Inked(dib, Px(b.x + 14000) - 1, Px(b.y) - 1, Px(b.x + 14000) + 1, Px(b.y) + 1))
            << b.x + 14000 << "," << b.y;
    }

    // The star's centre is filled by the winding rule and left empty by the alternate one; its
    // points are filled either way.
    EXPECT_TRUE(IsRed(dib.Pixel(Px(50000), Px(7000))));
    EXPECT_EQ(dib.Pixel(Px(62000), Px(7000)), kWhite);
    EXPECT_TRUE(IsRed(dib.Pixel(Px(62000), Px(2800))));

    // Pen colour 0 with a brush: filled, and the edge is the fill's red (anti-aliased into the
    // white ground), not an outline.
    EXPECT_TRUE(IsRed(dib.Pixel(Px(7000), Px(21000))));
    for (int x = Px(2000) - 2; x <= Px(2000) + 2; x++)
    {
        const DWORD p = dib.Pixel(x, Px(21000));
        const int g = testsupport::Channel(p, 8), b = testsupport::Channel(p, 0);
        EXPECT_TRUE(p == kWhite || IsRed(p) || (testsupport::Channel(p, 16) > 240 && std::abs(g - b) < 8))
            << x << " " << std::hex << p;
    }
}

// A path draws nothing for a render that cannot see it, and an empty path draws nothing.
TEST(ShapePathPicture, APathOffTheVisibleAreaOrWithoutFiguresDrawsNothing)
{
    auto far = PathThrough(Square(200000, 200000, 10000), true, kBlack, 80);
    far->SetBrush(new esSolidBrush(kRed));
    esShapePath empty;
    empty.SetBrush(new esSolidBrush(kRed));
    testsupport::DibSurface dib(100, 100);
    DrawAll(dib, {far.get(), &empty});
    EXPECT_EQ(dib.CountNot(kWhite), 0);
}

// The drawing path goes to the caller once, with the path's pen and brush, only when there is
// something to draw.
TEST(ShapePathInternal, TheCallbackRunsOnceUnlessThePathHasNeitherOutlineNorFill)
{
    struct Case
    {
        DWORD pen;
        bool brush;
        int calls;
    } cases[] = {{0, false, 0}, {kBlack, false, 1}, {0, true, 1}, {kBlack, true, 1}};
    for (const Case& c : cases)
    {
        auto path = PathThrough(Square(0, 0, 4000), true, c.pen, 80);
        if (c.brush) path->SetBrush(new esSolidBrush(kRed));
        int calls = 0;
        int figures = -1;
        esBrush* brushSeen = nullptr;
        Gdiplus::Matrix shift(1, 0, 0, 1, 100, 0);
        RECT bounds{0, 0, 0, 0};
        path->DrawForInternal(nullptr, &shift, [&](esMoldPath* mold, esPenInfo* pen, esBrush* brush, Gdiplus::Matrix* m) {
            calls++;
            figures = mold->GetFigureCount();
            mold->GetBounds(&bounds);
            brushSeen = brush;
            EXPECT_EQ(pen, path->GetPenInfo());
            EXPECT_EQ(m, &shift);
        });
        EXPECT_EQ(calls, c.calls) << c.pen << " " << c.brush;
        if (!c.calls) continue;
        EXPECT_EQ(figures, 1);
        EXPECT_EQ(bounds.left, 100);
        EXPECT_EQ(bounds.right, 4100);
        EXPECT_EQ(brushSeen, path->GetBrush());
    }
}

// Every list becomes one figure of the drawing path, closed when the path is, and the fill rule
// the caller asks for is the one the drawing path fills by.
TEST(ShapePathInternal, TheDrawingPathHoldsEveryFigureWithTheFillRuleAsked)
{
    const std::vector<POINT> a = Square(0, 0, 1000);
    std::vector<POINT> pts = a;
    std::vector<BYTE> types(5, 1);
    types[0] = 0;
    for (const POINT& p : Square(3000, 0, 1000)) pts.push_back(p);
    types.push_back(0);
    types.insert(types.end(), 4, 1);
    types.back() |= 0x80;
    esShapePath path(pts.data(), types.data(), (int)pts.size());
    ASSERT_EQ(path.GetListCount(), 2);
    for (Gdiplus::FillMode mode : {Gdiplus::FillModeWinding, Gdiplus::FillModeAlternate})
    {
        esMoldPath mold;
        path.LoadMoldPath(&mold, mode);
        EXPECT_EQ(mold.GetFigureCount(), 2);
        for (esGeometry* g = mold.GetHead(); g; g = g->m_pNext) EXPECT_TRUE(g->IsClosed());
        EXPECT_EQ(mold.GetPath()->GetFillMode(), mode);
    }
    path.OpenCanvas(nullptr);
    esMoldPath mold;
    path.LoadMoldPath(&mold, Gdiplus::FillModeAlternate);
    for (esGeometry* g = mold.GetHead(); g; g = g->m_pNext) EXPECT_TRUE(g->IsOpend());
}

// For the show, the subject carries what the path has: its pen, its fill, and the outline.
TEST(ShapePathScene, APathLoadsItsPenFillAndOutlineIntoItsSubject)
{
    estest::SceneStage stage;

    auto both = PathThrough(Square(1000, 1000, 4000), true, 0xFF0000FF, 120);
    both->SetBrush(new esSolidBrush(kRed));
    elfSubject* subject = both->Load(&stage.scene, stage.parent);
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->GetObject(), both.get());
    EXPECT_EQ(subject->GetRect().left, 1000);
    EXPECT_EQ(subject->GetRect().right, 5000);
    int pens = 0, brushes = 0, geometries = 0;
    for (int i = 0; i < subject->GetCount(); i++)
    {
        if (dynamic_cast<elfPen*>(subject->GetAt(i))) pens++;
        if (dynamic_cast<elfSolidBrush*>(subject->GetAt(i))) brushes++;
        if (dynamic_cast<elfPathGeometry*>(subject->GetAt(i))) geometries++;
    }
    EXPECT_EQ(pens, 1);
    EXPECT_EQ(brushes, 1);
    EXPECT_GE(geometries, 1);

    // Without a fill the subject holds the pen and the outline, no brush.
    auto none = PathThrough(Square(1000, 1000, 4000), true, 0xFF0000FF, 120);
    elfSubject* bare = none->Load(&stage.scene, stage.parent);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetCount(), 2);
    EXPECT_NE(dynamic_cast<elfPen*>(bare->GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<elfPathGeometry*>(bare->GetAt(1)), nullptr);
}

// The fill loads at the path's brightness: half brightness halves red, green and blue.
TEST(ShapePathScene, TheFillLoadsAtThePathsBrightness)
{
    elfPage scene(nullptr);
    esColorScheme scheme;
    scene.SetColorScheme(&scheme);
    const RECT area{0, 0, 40000, 20000};
    elfSubject* parent = scene.AddPage(&area, 0);
    auto dim = PathThrough(Square(1000, 1000, 4000), true, 0xFF0000FF, 120);
    dim->SetBrush(new esSolidBrush(0xFFC86432));
    dim->SetBright(50);
    elfSubject* subject = dim->Load(&scene, parent);
    ASSERT_NE(subject, nullptr);
    const elfSolidBrush* fill = nullptr;
    for (int i = 0; i < subject->GetCount(); i++)
        if (auto* b = dynamic_cast<elfSolidBrush*>(subject->GetAt(i))) fill = b;
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColor(), 0xFF643219u);
}
