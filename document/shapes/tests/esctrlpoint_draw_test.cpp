// Bound shapes drawn before and after a controller's drag: the square follows the handle on the
// device, and the controller's mark stands at the handle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/geometry/essnapmanager.h"
#include "document/brushes/espeninfo.h"
#include "document/segments/essegrect.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "ctrltest_fixture.h"

namespace
{
const DWORD kPaper = 0xFFFFFFFF;
// Device pixels per logical unit at 96 dpi and zoom 100.
const float kScale = 96.0f / 10160.0f;

// The first column from the left of row y whose pixel is dark (the square's edge); -1 for none.
int FirstDark(const testsupport::DibSurface& dib, int y, int from, int to)
{
    for (int x = from; x < to; x++)
        if (testsupport::Channel(dib.Pixel(x, y), 8) < 128) return x;
    return -1;
}

void DrawAll(esShapeBox& box, testsupport::DibSurface& dib)
{
    dib.Fill(kPaper);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, kScale, kScale);
    for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext()) s->Draw(&render);
}
} // namespace

TEST(CtrlPointPicture, TheBoundSquareFollowsTheHandleOnTheDevice)
{
    esShapeBox box;
    const RECT square{4000, 4000, 12000, 12000};
    auto* line = new esShapeLine();
    line->m_dwFlags = 0x04000005;
    line->GetPenInfo()->m_crColor = 0xFF000000;
    line->GetPenInfo()->m_nWidth = 200;
    line->Insert(new esSegRect(&square), nullptr, 0);
    box.AddItem(line);
    esShapeControl* control = ctrltest::Control(0x7101, {16000, 8000});
    box.AddItem(control);
    control->GetCtrl()->AddCtrlPoint(line, -1, 0x1000);

    testsupport::DibSurface dib(320, 160);
    DrawAll(box, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/controllers-before.png"));
    const int row = (int)(8000 * kScale);
    const int before = FirstDark(dib, row, 0, 320);
    EXPECT_NEAR(before, 4000 * kScale, 2);
    // The mark: red at the handle.
    const DWORD mark = dib.Pixel((int)(16000 * kScale), row);
    EXPECT_GT(testsupport::Channel(mark, 16), 200);
    EXPECT_LT(testsupport::Channel(mark, 8), 100);

    ctrltest::Drag(control->GetCtrl(), {24000, 8000});
    DrawAll(box, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/controllers-after.png"));
    const int after = FirstDark(dib, row, 0, 320);
    EXPECT_NEAR(after - before, 8000 * kScale, 2) << "the square did not move with the handle";
    EXPECT_GT(testsupport::Channel(dib.Pixel(before + 1, row), 8), 200) << "the old edge is still drawn";
    const DWORD moved = dib.Pixel((int)(24000 * kScale), row);
    EXPECT_GT(testsupport::Channel(moved, 16), 200);
    EXPECT_LT(testsupport::Channel(moved, 8), 100);
}

namespace
{
// A controller of code laid from a to b as the user draws it: the first point, then one click.
esShapeControl* Laid(WORD code, POINT a, POINT b)
{
    esShapeControl* shape = ctrltest::Control(code, a);
    esSnapManager snap;
    snap.PlatformBeginSnap(b, 10, 0);
    shape->GetCtrl()->SetPointPos(&snap, 1, 0, nullptr);
    // Stops: a second click opens the stop being drawn, which the closing right click drops.
    if (code == 0x710A)
    {
        shape->GetCtrl()->SetPointPos(&snap, 2, 0, nullptr);
        EXPECT_EQ(shape->GetCtrl()->SetPointPos(nullptr, 0, 0, nullptr), ES_CREATE_KEEP);
    }
    return shape;
}

struct Colours
{
    int grey = 0, orange = 0, painted = 0;
};

// Along row y from x0 to x1: the guide's grey and orange pixels, and every pixel off the paper.
Colours AlongRow(const testsupport::DibSurface& dib, int y, int x0, int x1)
{
    Colours c;
    for (int x = x0; x < x1; x++)
    {
        const DWORD p = dib.Pixel(x, y);
        const int r = testsupport::Channel(p, 16), g = testsupport::Channel(p, 8), b = testsupport::Channel(p, 0);
        if (p != kPaper) c.painted++;
        if (std::abs(r - 127) < 30 && std::abs(g - 127) < 30 && std::abs(b - 127) < 30) c.grey++;
        if (r > 220 && std::abs(g - 127) < 40 && b < 60) c.orange++;
    }
    return c;
}
} // namespace

// A guide shows as a one-pixel line: grey, orange while its holder is the active shape, and
// dashed for the stops of a dot controller; the handle keeps its mark.
TEST(CtrlPointPicture, GuidesAreGreyOrangeWhenActiveAndDashedForStops)
{
    const int row = (int)(8000 * kScale);
    const int from = (int)(5000 * kScale), to = (int)(14000 * kScale);
    struct Case
    {
        WORD code;
        int active;
    };
    for (const Case c : {Case{0x7102, 0}, Case{0x7102, 1}, Case{0x710A, 0}})
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " active " << c.active);
        esCanvas canvas;
        esShapeControl* shape = Laid(c.code, {4000, 8000}, {28000, 8000});
        canvas.AddItem(shape, 1);
        if (c.active) canvas.SetActive(shape);
        testsupport::DibSurface dib(320, 160);
        dib.Fill(kPaper);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        render.SetActiveCanvas(&canvas);
        shape->Draw(&render);
        const Colours along = AlongRow(dib, row, from, to);
        const int span = to - from;
        if (c.code == 0x710A)
        {
            EXPECT_GT(along.grey, span / 4) << "dashes";
            EXPECT_LT(along.painted, span * 3 / 4) << "gaps";
        }
        else
        {
            EXPECT_GT(c.active ? along.orange : along.grey, span * 9 / 10);
            EXPECT_EQ(c.active ? along.grey : along.orange, 0);
        }
        // One pixel thin: the rows beside it stay paper.
        EXPECT_EQ(AlongRow(dib, row - 2, from, to).painted, 0);
        EXPECT_EQ(AlongRow(dib, row + 2, from, to).painted, 0);
        if (c.code == 0x7102)
        {
            const DWORD mark = dib.Pixel((int)(16000 * kScale), row);
            EXPECT_GT(testsupport::Channel(mark, 16), 200);
            EXPECT_LT(testsupport::Channel(mark, 8), 100) << "the handle's mark";
        }
    }
}

// The ends of a track: a bar where the end stops the handle, an arrowhead where it moves along.
TEST(CtrlPointPicture, TrackEndsShowBarsWhereTheyStopAndArrowheadsWhereTheyMove)
{
    const int row = (int)(8000 * kScale);
    const int a = (int)std::lround(4000 * kScale), b = (int)std::lround(28000 * kScale);
    struct Case
    {
        WORD code;
        int headAtA, headAtB;
    };
    for (const Case c : {Case{0x7102, 0, 0}, Case{0x7103, 0, 1}, Case{0x7104, 1, 1}})
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        esShapeBox box;
        box.AddItem(Laid(c.code, {4000, 8000}, {28000, 8000}));
        testsupport::DibSurface dib(320, 160);
        DrawAll(box, dib);
        auto ink = [&](int x, int y) { return dib.Pixel(x, y) != kPaper; };
        // A bar crosses the track at the end; an arrowhead's strokes run back from it.
        EXPECT_EQ(ink(a, row - 5), !c.headAtA);
        EXPECT_EQ(ink(a + 4, row - 4), c.headAtA == 1);
        EXPECT_EQ(ink(b, row - 5), !c.headAtB);
        EXPECT_EQ(ink(b - 4, row - 4), c.headAtB == 1);
    }
}

// The scale controller's axis runs from the handle to the pivot, red while active, with a double
// arrowhead on the pivot.
TEST(CtrlPointPicture, TheScaleAxisEndsInADoubleArrowheadOnThePivot)
{
    const int row = (int)(8000 * kScale);
    const int pivot = (int)std::lround(8000 * kScale);
    for (int active : {0, 1})
    {
        SCOPED_TRACE(active);
        esCanvas canvas;
        esShapeControl* shape = Laid(0x7107, {8000, 8000}, {24000, 8000});
        canvas.AddItem(shape, 1);
        if (active) canvas.SetActive(shape);
        testsupport::DibSurface dib(320, 160);
        dib.Fill(kPaper);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        render.SetActiveCanvas(&canvas);
        shape->Draw(&render);
        const int from = pivot + 10, to = (int)(20000 * kScale);
        const Colours along = AlongRow(dib, row, from, to);
        int red = 0;
        for (int x = from; x < to; x++)
        {
            const DWORD p = dib.Pixel(x, row);
            if (testsupport::Channel(p, 16) > 200 && testsupport::Channel(p, 8) < 80) red++;
        }
        EXPECT_GT(active ? red : along.grey, (to - from) * 9 / 10);
        // Both heads: strokes back to the left and to the right of the tip.
        EXPECT_NE(dib.Pixel(pivot - 3, row - 3), kPaper);
        EXPECT_NE(dib.Pixel(pivot + 3, row - 3), kPaper);
        EXPECT_NE(dib.Pixel(pivot - 3, row + 3), kPaper);
        EXPECT_EQ(dib.Pixel(pivot, row - 8), kPaper);
    }
}
