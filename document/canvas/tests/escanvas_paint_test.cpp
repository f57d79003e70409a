// A canvas drawn into off-screen surfaces and checked by pixels: shapes on a page's layer, an
// empty box that shows only its frame, a canvas dragged on a layer of its own, the prompt of an
// empty figure, the size of a box's corner bands, and pictures of the three frame styles and of
// the adjustable border.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"
#include "document/testing/pathshape_fixture.h"
#include "document/testing/shapeprobe.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

using shapeprobe::Probe;

namespace
{
// Inked compares all 32 bits with this value, so a pixel whose top byte is no longer 0xFF counts
// as inked even when its colour is white.
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kBlack = 0xFF000000;
// Device pixels per logical unit at 96 dpi and zoom 100.
const float kScale = 96.0f / 10160.0f;

int Px(LONG units)
{
    return (int)(units * kScale);
}

using pathtest::PathThrough;

// Pixels in [x0, x1] x [y0, y1] (as far as the surface reaches) that are not white.
int Inked(const testsupport::DibSurface& dib, int x0, int y0, int x1, int y1)
{
    // The window is cut to the surface, which lets callers pass a point near an edge minus a
    // margin. A window wholly off the surface ends with x0 > x1 or y0 > y1 and counts 0, so a
    // check for no ink says something only if its window lies on the surface.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dib.width() - 1);
    y1 = std::min(y1, dib.height() - 1);
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (dib.Pixel(x, y) != kWhite) n++;
    return n;
}

// A white surface, its graphics and a page render at 96 dpi, zoom 100.
struct Surface
{
    // The order matters: the bitmap is filled white first, the graphics is then built on its
    // device context, and the render takes the graphics as a raw pointer.
    Surface(int w, int h) : dib(w, h), graphics(nullptr)
    {
        dib.Fill(kWhite);
        graphics = std::make_unique<eg_graphics::egGraphics>(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        render = std::make_unique<esPageRender>(graphics.get(), nullptr, kScale, kScale);
    }
    // Copies the whole bitmap, so a snapshot keeps its content while drawing goes on and two
    // snapshots can be compared word for word.
    std::vector<DWORD> Pixels() const { return std::vector<DWORD>(dib.Words(), dib.Words() + dib.width() * dib.height()); }
    // The bitmap is declared before graphics and render. Members are destroyed in reverse, so the
    // render goes before the graphics it points to, and the graphics before the device context it
    // draws on.
    testsupport::DibSurface dib;
    std::unique_ptr<eg_graphics::egGraphics> graphics;
    std::unique_ptr<esPageRender> render;
};

// The protected frame painters, reachable from the tests.
class PaintCanvas : public esCanvas
{
public:
    using esCanvas::esCanvas;
    using esCanvas::CanvasFrameSize;
    using esCanvas::DrawAdjustbleBorder;
    using esCanvas::DrawCanvasFrame;
    using esCanvas::DrawGlobalBoxFrame;
    using esCanvas::DrawScaleBoxFrame;
};

// A host that knows the empty figure's prompt and counts how often it is asked for it.
class PromptHost : public esHelper
{
public:
    // Registers itself as the one helper instance for as long as it lives. The destructor sets the
    // pointer to null and does not bring back an earlier host, so two of these must not overlap.
    PromptHost() { m_pInstance = this; }
    ~PromptHost() override { m_pInstance = nullptr; }
    zwstr* OnGetAppName() override { return nullptr; }
    const WCHAR* OnLoadString(WORD number) override
    {
        // Other string numbers get null and leave the counter alone, so asked counts requests for
        // the prompt and nothing else.
        if (number != 2588) return nullptr;
        asked++;
        return u"Click to draw";
    }
    void OnEnumFonts(esFontList*) override {}
    Gdiplus::Image* OnLoadImage(int) override { return nullptr; }
    int asked = 0;
};
} // namespace

// Checks strokes by small windows around points on them. A width of 200 units is about 1.9 pixels,
// so a margin of two pixels across the stroke is enough to meet it.
TEST(CanvasPaint, ALineAndARectangleOnThePagesLayer)
{
    esCanvasList list;
    list.Initialize(nullptr);
    // Nothing has been appended yet, so the layer found here is the one Initialize put into the
    // list.
    esCanvas* layer = list.GetFirst();
    auto line = PathThrough({{2000, 2000}, {30000, 2000}}, false, kBlack, 200);
    auto rect = PathThrough({{4000, 6000}, {24000, 6000}, {24000, 16000}, {4000, 16000}, {4000, 6000}}, true, kBlack, 200);
    // release() gives up the test's ownership, so the shape is not deleted a second time when line
    // and rect go out of scope.
    layer->AddItem(line.release(), 1);
    layer->AddItem(rect.release(), 1);

    Surface s(340, 200);
    layer->Draw(s.render.get(), 0);
    // The picture is saved before the pixel checks, so it is there to look at when one of them
    // fails.
    ASSERT_TRUE(s.dib.SavePng(testsupport::OutputDir() + "/canvas-shapes.png"));
    EXPECT_GT(Inked(s.dib, Px(16000) - 1, Px(2000) - 2, Px(16000) + 1, Px(2000) + 2), 0) << "the line";
    EXPECT_GT(Inked(s.dib, Px(4000) - 2, Px(11000) - 1, Px(4000) + 2, Px(11000) + 1), 0) << "the rectangle's left edge";
    EXPECT_GT(Inked(s.dib, Px(14000) - 1, Px(16000) - 2, Px(14000) + 1, Px(16000) + 2), 0) << "its bottom edge";
    EXPECT_EQ(Inked(s.dib, Px(14000) - 5, Px(11000) - 5, Px(14000) + 5, Px(11000) + 5), 0) << "nothing inside";
    // This window is 302 to 321 across and 160 to 179 down, inside the 340 by 200 surface, so the
    // zero is a real result and not the effect of clipping.
    EXPECT_EQ(Inked(s.dib, Px(32000), Px(17000), Px(34000), Px(19000)), 0) << "nothing outside";
}

// Separates the two drawing calls: Draw must leave the snapshot unchanged, and whatever ink
// appears afterwards comes from DrawEditRelevants.
TEST(CanvasPaint, AnEmptyBoxOnADrawingPageShowsOnlyItsFrame)
{
    esCanvasList list;
    list.Initialize(nullptr);
    auto* box = new PaintCanvas(10000, 8000);
    list.Append(box);
    box->SetOffset(6000, 4000);
    Surface s(300, 200);
    const std::vector<DWORD> blank = s.Pixels();
    box->Draw(s.render.get(), 0);
    EXPECT_EQ(s.Pixels(), blank) << "no shapes, nothing drawn";
    box->DrawEditRelevants(s.render.get());
    ASSERT_TRUE(s.dib.SavePng(testsupport::OutputDir() + "/canvas-empty-box.png"));
    const int inked = s.dib.CountNot(kWhite, 0);
    EXPECT_GT(inked, 0) << "the frame decorations";
    // Without shapes the frame has no extent: its marks gather where the box stands.
    RECT frame = box->GetFrameRect();
    // Px expects surface coordinates, so the frame is first converted out of the canvas's own
    // system, which the offset has moved.
    box->ToExternal(&frame);
    const int x = Px(frame.left), y = Px(frame.top);
    // Equal counts in the window and on the whole surface mean that no mark lies further than 12
    // pixels from the frame's corner.
    EXPECT_EQ(Inked(s.dib, x - 12, y - 12, x + 12, y + 12), inked) << "nothing but the frame";
}

// Skipping needs both conditions, state 0x2 and being the render's active canvas. The test drops
// one at a time, and the log grows from 0 to 1 to 2 entries.
TEST(CanvasPaint, ACanvasDraggedOnItsOwnLayerIsSkippedWhileActive)
{
    // Declared before the list and so destroyed after it, because the probe in the box is given
    // this log's address.
    std::vector<std::string> log;
    esCanvasList list;
    list.Initialize(nullptr);
    auto* box = new esCanvas(1000, 1000);
    list.Append(box);
    box->AddItem(new Probe(&log, "a", {0, 0, 10, 10}), 1);
    Surface s(50, 50);
    box->SetState(0x2);
    s.render->SetActiveCanvas(box);
    box->Draw(s.render.get(), 0);
    EXPECT_TRUE(log.empty());
    s.render->SetActiveCanvas(nullptr);
    box->Draw(s.render.get(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a"})) << "drawn by the ordinary page drawing when not active";
    box->RemoveState(0x2);
    s.render->SetActiveCanvas(box);
    box->Draw(s.render.get(), 0);
    EXPECT_EQ(log.size(), 2u);
}

// The host's counter runs through all three drawings. It reaches 1 in the first and must stay
// there, while each drawing gets a fresh surface so that its ink is its own.
TEST(CanvasPaint, AnEmptyFigureShowsItsPromptOnlyWhenNotActive)
{
    PromptHost host;
    AnchoredFigure<PaintCanvas> held(12000, 8000);
    PaintCanvas* figure = held.figure;
    // The border drawn below is checked for a figure of frame type 1; the assertion stops the test
    // if the fixture delivers another type.
    ASSERT_EQ(figure->GetFrameType(), 1);

    Surface s(200, 150);
    figure->DrawAdjustbleBorder(s.render.get());
    EXPECT_EQ(host.asked, 1) << "not active: the prompt";
    EXPECT_GT(s.dib.CountNot(kWhite), 0);
    ASSERT_TRUE(s.dib.SavePng(testsupport::OutputDir() + "/canvas-adjustable-border.png"));

    Surface active(200, 150);
    active.render->SetActiveCanvas(figure);
    figure->DrawAdjustbleBorder(active.render.get());
    EXPECT_EQ(host.asked, 1) << "active: no prompt";
    EXPECT_GT(active.dib.CountNot(kWhite), 0) << "the dashed border and its marks";
    ASSERT_TRUE(active.dib.SavePng(testsupport::OutputDir() + "/canvas-adjustable-border-active.png"));

    figure->AddItem(new Probe(nullptr, "a", {0, 0, 10, 10}), 1);
    Surface filled(200, 150);
    figure->DrawAdjustbleBorder(filled.render.get());
    EXPECT_EQ(host.asked, 1) << "a figure with shapes needs no prompt";
}

// The expected values fit the shorter side in pixels divided by 200, rounded and held between 2
// and 5: 62000 * 0.01 = 620, and 620 / 200 = 3.1 gives 3.
TEST(CanvasPaint, TheCornerBandOfABoxIsTwoToFivePixels)
{
    struct Case
    {
        LONG side;
        float scale;
        int expected;
    } cases[] = {
        {1000, 0.01f, 2},   // small frame, low zoom: never under 2
        {40000, 0.01f, 2},  // 2.0
        {62000, 0.01f, 3},  // 3.1 rounds down
        {72000, 0.01f, 4},  // 3.6 rounds up
        {80000, 0.01f, 4},  // 4.0
        {92000, 0.01f, 5},  // 4.6 rounds up
        {500000, 0.05f, 5}, // never over 5
    };
    // The width is twice the height, so the side named in the table is the shorter one.
    for (const Case& c : cases)
        EXPECT_EQ(PaintCanvas::CanvasFrameSize(zRect(0, 0, c.side * 2, c.side), c.scale), c.expected)
            << c.side << " at " << c.scale;
    // 96000 * 0.01 / 200 = 4.8 rounds to 5. Taking the width of -96000 as a signed number would
    // make it the smaller side and end at the lower bound of 2.
    EXPECT_EQ(PaintCanvas::CanvasFrameSize(zRect(0, 0, -96000, 96000), 0.01f), 5) << "the size, not the sign";
}

// Each style is drawn by calling its painter directly on a surface of its own. The same figure
// serves the second and third style, so its shape and the solid rectangle measured for the second
// are used again for the third.
TEST(CanvasPaint, TheThreeFrameStylesAsPictures)
{
    // A box on a drawing page: corner bands and edge lines.
    esCanvasList drawing;
    drawing.Initialize(nullptr);
    auto* box = new PaintCanvas(12000, 8000);
    drawing.Append(box);
    box->AddItem(new Probe(nullptr, "a", {2000, 2000, 10000, 6000}), 1);
    box->SetOffset(4000, 4000);
    Surface boxes(220, 160);
    box->DrawCanvasFrame(boxes.render.get());
    ASSERT_TRUE(boxes.dib.SavePng(testsupport::OutputDir() + "/canvas-frame-box.png"));
    EXPECT_GT(boxes.dib.CountNot(kWhite), 0);

    // A hosted canvas of margins: the inverted scale box, which a second drawing takes back.
    AnchoredFigure<PaintCanvas> held(12000, 8000);
    PaintCanvas* figure = held.figure;
    figure->SetAsDefaultEmbeddedStyle();
    figure->AddItem(new Probe(nullptr, "b", {2000, 2000, 14000, 10000}), 1);
    ASSERT_EQ(figure->GetFrameType(), 0);
    Surface scale(220, 160);
    const std::vector<DWORD> before = scale.Pixels();
    figure->DrawScaleBoxFrame(scale.render.get());
    const std::vector<DWORD> once = scale.Pixels();
    ASSERT_TRUE(scale.dib.SavePng(testsupport::OutputDir() + "/canvas-frame-scalebox.png"));
    // Without this check the comparison after the second drawing would also pass if the painter
    // drew nothing at all.
    EXPECT_NE(once, before);
    const RECT solid = figure->GetSolidRect(1);
    // The mask removes the top byte, so the colour alone is judged: white 0xFFFFFF inverted is 0.
    EXPECT_EQ(scale.dib.Pixel(Px(solid.left), Px((solid.top + solid.bottom) / 2)) & 0xFFFFFF, 0u)
        << "the inverted edge is black on white";
    figure->DrawScaleBoxFrame(scale.render.get());
    EXPECT_EQ(scale.Pixels(), before) << "inverting twice gives the surface back byte for byte";

    // Any other canvas: the hatched band around it, in the scheme's first colour.
    DWORD saved[12] = {};
    // The colours are reached through static calls and shared beyond this test, so the current
    // twelve are kept here and set again in the last statement.
    esColorSet::GetColors(saved);
    const DWORD scheme[12] = {0x2060C0, 0x808080, 0x404040, 0xC0C0C0, 0x000000, 0xFFFFFF,
                              0x2060C0, 0x808080, 0x404040, 0xC0C0C0, 0x000000, 0xFFFFFF};
    esColorSet::SetColors(scheme, 12, 0);
    Surface hatched(220, 160);
    figure->SetSelObj(figure->GetFirstChild(), 3);
    figure->DrawGlobalBoxFrame(hatched.render.get());
    ASSERT_TRUE(hatched.dib.SavePng(testsupport::OutputDir() + "/canvas-frame-global.png"));
    EXPECT_GT(hatched.dib.CountNot(kWhite), 0);
    const int cx = Px((solid.left + solid.right) / 2), cy = Px((solid.top + solid.bottom) / 2);
    EXPECT_EQ(Inked(hatched.dib, cx - 5, cy - 5, cx + 5, cy + 5), 0) << "the band stays outside";
    esColorSet::SetColors(saved, 12, 0);
}

// Judges the overload that maps a logical window onto a device rectangle: first device x, y, width
// and height, then the window's origin and size in logical units.
TEST(CanvasPaint, ACanvasDrawsIntoAForeignTargetByItsWindow)
{
    esCanvasList list;
    list.Initialize(nullptr);
    esCanvas* layer = list.GetFirst();
    auto line = PathThrough({{2000, 2000}, {30000, 2000}}, false, kBlack, 200);
    layer->AddItem(line.release(), 1);
    const int cx = 340, cy = 200;
    // The window is the device size divided by kScale, 340 pixels giving 35983 units, so the
    // mapping keeps the usual scale and Px still finds the points.
    const int wcx = (int)(cx / kScale), wcy = (int)(cy / kScale);

    // Through a device context mapped from the logical window.
    testsupport::DibSurface viaDc(cx, cy);
    viaDc.Fill(kWhite);
    {
        // The wrapper lives in a block of its own and is gone before the pixels are read.
        eg_gui::GDC dc(viaDc.dc());
        layer->Draw(&dc, 0, 0, cx, cy, 0, 0, wcx, wcy, nullptr, nullptr);
    }
    EXPECT_GT(Inked(viaDc, Px(16000) - 1, Px(2000) - 2, Px(16000) + 1, Px(2000) + 2), 0);
    EXPECT_EQ(Inked(viaDc, Px(16000) - 3, Px(6000) - 3, Px(16000) + 3, Px(6000) + 3), 0);

    // Through a graphics facade at the window's scale, moved to the device origin.
    testsupport::DibSurface viaGraphics(cx + 40, cy);
    viaGraphics.Fill(kWhite);
    {
        eg_graphics::egGraphics graphics(viaGraphics.dc(), 1, 1, eg_gi::egDeviceType(1));
        layer->Draw(&graphics, 40, 0, cx, cy, 0, 0, wcx, wcy, nullptr, nullptr);
    }
    EXPECT_GT(Inked(viaGraphics, 40 + Px(16000) - 1, Px(2000) - 2, 40 + Px(16000) + 1, Px(2000) + 2), 0);
    // The line starts at pixel 18 of the picture. If the origin of 40 were ignored, its ink would
    // fall into this strip.
    EXPECT_EQ(Inked(viaGraphics, 0, 0, 39, cy - 1), 0) << "nothing left of the device origin";

    // A window that misses the canvas draws nothing.
    testsupport::DibSurface missed(cx, cy);
    missed.Fill(kWhite);
    {
        eg_gui::GDC dc(missed.dc());
        // The window begins at 500000 units, far beyond the line's end at 30000.
        layer->Draw(&dc, 0, 0, cx, cy, 500000, 500000, wcx, wcy, nullptr, nullptr);
    }
    EXPECT_EQ(missed.CountNot(kWhite, 0), 0);
}

// The layer's own Draw is never called here, so the shape leaves no ink and what is counted comes
// from the handles or the outline.
TEST(CanvasPaint, HandlesOfTheSelectionAndTheEditedOutline)
{
    esCanvasList list;
    list.Initialize(nullptr);
    esCanvas* layer = list.GetFirst();
    RECT r{4000, 4000, 16000, 12000};
    auto* shape = new esShapeLine();
    shape->Insert(new esSegRect(&r), nullptr, 0);
    layer->AddItem(shape, 1);

    Surface none(200, 150);
    layer->DrawEditCtrlStates(none.render.get());
    EXPECT_EQ(none.dib.CountNot(kWhite, 0), 0) << "no selection, no handles";

    layer->SetSelObj(shape, 3);
    Surface handles(200, 150);
    layer->DrawEditCtrlStates(handles.render.get());
    ASSERT_TRUE(handles.dib.SavePng(testsupport::OutputDir() + "/canvas-selection-handles.png"));
    EXPECT_GT(Inked(handles.dib, Px(4000) - 6, Px(4000) - 6, Px(4000) + 6, Px(4000) + 6), 0) << "a corner handle";
    // The rectangle's centre, (4000 + 16000) / 2 by (4000 + 12000) / 2, must stay free of handles.
    EXPECT_EQ(Inked(handles.dib, Px(10000) - 3, Px(8000) - 3, Px(10000) + 3, Px(8000) + 3), 0);

    // A figure in text: its outline while edited, with square handles at corners and middles.
    AnchoredFigure<> held(12000, 8000);
    esCanvas* figure = held.figure;
    figure->AddItem(new Probe(nullptr, "a", {2000, 2000, 10000, 6000}), 1);
    Surface outline(200, 150);
    figure->DrawOutline(outline.render.get(), 1);
    ASSERT_TRUE(outline.dib.SavePng(testsupport::OutputDir() + "/canvas-outline-edit.png"));
    const zRect o = figure->GetOutlineRect();
    EXPECT_GT(Inked(outline.dib, Px(o.left) - 5, Px(o.top) - 5, Px(o.left) + 5, Px(o.top) + 5), 0);
    const int mx = Px((o.left + o.right) / 2);
    EXPECT_GT(Inked(outline.dib, mx - 5, Px(o.top) - 5, mx + 5, Px(o.top) + 5), 0) << "an edge middle's handle";
    Surface plain(200, 150);
    // The flag is added to those already set, so the render's other modes stay as they were.
    plain.render->SetModeFlags(plain.render->GetModeFlags() | 0x8);
    figure->DrawOutline(plain.render.get(), 0);
    EXPECT_EQ(plain.dib.CountNot(kWhite, 0), 0) << "outline mode shows no plain outline";
}
