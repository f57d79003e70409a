// What a canvas draws and loads: its shapes in list order, inside its transform, grayed while
// another object is edited; and a page's ink boxes by index.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esinktraces.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/testing/shapeprobe.h"
#include "graphics/render/eggraphics.h"

using shapeprobe::Probe;

namespace
{
// A render over a 200 by 200 bitmap, with drawing begun for as long as the object lives. Each
// member is built on the address of the one before it, so the declaration order of bitmap,
// graphics and render must stay.
struct CanvasDrawSurface
{
    CanvasDrawSurface() : bitmap(200, 200, Gdiplus::PixelFormat32bppARGB), graphics(&bitmap, 1, 1), render(&graphics, nullptr, 1, 1)
    {
        graphics.BeginDraw();
    }
    // The destructor body runs before the members are destroyed, so drawing ends while the bitmap
    // and the graphics still exist.
    ~CanvasDrawSurface() { graphics.EndDraw(); }
    Gdiplus::Bitmap bitmap;
    eg_graphics::egGraphics graphics;
    esPageRender render;
};
} // namespace

TEST(CanvasDrawing, ShapesDrawInListOrderInsideTheCanvasTransform)
{
    // The probes write into this log through a pointer, so it is declared before the list that
    // holds them and outlives it.
    std::vector<std::string> log;
    esCanvasList list;
    // Initialize gives the list a first canvas, the page's own layer; the box appended next is a
    // second one, with its own offset and shapes.
    list.Initialize(nullptr);
    auto* box = new esCanvas(1000, 1000);
    list.Append(box);
    box->SetOffset(300, 0);
    box->AddItem(new Probe(&log, "a", {0, 0, 10, 10}), 1);
    box->AddItem(new Probe(&log, "b", {0, 0, 10, 10}), 1);
    box->AddItem(new Probe(&log, "c", {0, 0, 10, 10}), 1);
    // The last argument picks the end of the list: 0 puts the shape first and 1 puts it last. That
    // is why this probe, though added last, is drawn before the others.
    box->AddItem(new Probe(&log, "front", {0, 0, 10, 10}), 0);
    EXPECT_EQ(box->GetShapeCount(), 4);

    CanvasDrawSurface s;
    list.GetFirst()->Draw(&s.render, 0);
    EXPECT_TRUE(log.empty()) << "the page's own layer without shapes draws nothing";
    box->Draw(&s.render, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"draw front dx=300", "draw a dx=300", "draw b dx=300", "draw c dx=300"}));
    Gdiplus::Matrix after;
    s.graphics.GetTransform(&after);
    EXPECT_TRUE(after.IsIdentity()) << "the canvas gives the graphics back as it found it";

    log.clear();
    list.GetFirst()->AddItem(new Probe(&log, "fixed", {0, 0, 10, 10}), 1);
    // The page's layer has no offset, so the probe reports no dx here, unlike the shapes in the
    // box moved by 300.
    list.GetFirst()->Draw(&s.render, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"draw fixed"}));
}

TEST(CanvasDrawing, GrayEditingGraysTheShapesOfOtherCanvases)
{
    std::vector<std::string> log;
    esCanvasList list;
    list.Initialize(nullptr);
    auto* edited = new esCanvas(100, 100);
    auto* other = new esCanvas(100, 100);
    list.Append(edited);
    list.Append(other);
    edited->AddItem(new Probe(&log, "e", {0, 0, 1, 1}), 1);
    other->AddItem(new Probe(&log, "o", {0, 0, 1, 1}), 1);
    CanvasDrawSurface s;
    s.render.SetDrawMode(1);
    s.render.SetActiveCanvas(edited);
    // The bit is added to the flags already set. Together with the draw mode and the active canvas
    // it brings on the gray drawing; further down it alone is removed and the gray is gone.
    s.render.SetModeFlags(s.render.GetModeFlags() | 0x100000);
    other->Draw(&s.render, 0);
    edited->Draw(&s.render, 0);
    // No shape is selected yet, so the edited canvas's shapes are grayed too.
    EXPECT_EQ(log, (std::vector<std::string>{"draw o gray", "draw e gray"}));
    EXPECT_EQ(s.render.IsGrayMode(), 0) << "the render's gray mode comes back";
    // The two canvases switch the gray mode and back while they draw, but the request for it in
    // the mode flags must survive for the next canvas.
    EXPECT_EQ(s.render.GetModeFlags() & 0x100000, 0x100000u);

    log.clear();
    s.render.SetModeFlags(s.render.GetModeFlags() & ~(DWORD)0x100000);
    other->Draw(&s.render, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"draw o"}));
}

TEST(CanvasDrawing, LoadingMakesASubjectForTheCanvasWithItsLoadableShapes)
{
    std::vector<std::string> log;
    esCanvasList list;
    list.Initialize(nullptr);
    auto* box = new esCanvas(1000, 800);
    list.Append(box);
    elfPage scene(nullptr);
    const RECT paper{0, 0, 84000, 118800};
    elfSubject* content = scene.AddPage(&paper, 0);
    box->Load(&scene, content);
    EXPECT_EQ(content->GetChildCount(), 0) << "no shapes, nothing in the scene";

    // The canvas's rectangle on the page is its shapes' area there.
    box->AddItem(new Probe(&log, "a", {0, 0, 1000, 800}), 1);
    // A controller shape takes no part in loading: the log further down holds a load of the first
    // probe and none of this one.
    box->AddItem(new Probe(&log, "ctl", {0, 0, 1, 1}, ES_TYPE_SHAPE_CONTROL), 1);
    box->SetOffset(2000, 3000);
    box->Load(&scene, content);
    // The earlier load left the content empty, so the single child comes from this call. The
    // assertion also guards the GetChild(0) that follows.
    ASSERT_EQ(content->GetChildCount(), 1);
    elfSubject* own = content->GetChild(0);
    EXPECT_EQ(own->GetObject(), box);
    EXPECT_EQ(own->GetRect().left, 2000);
    // The shape is 1000 wide and the canvas stands at 2000, so its right edge on the page is 3000.
    EXPECT_EQ(own->GetRect().right, 3000);
    // Played at the frame less its rim, moved with the canvas: a box's frame reaches 400
    // beyond its shapes.
    EXPECT_EQ(box->GetFrameRect().left, -400);
    // The frame's left of -400 drawn in by a rim of 100 gives -300. The canvas offset is not part
    // of this rectangle; it is carried apart, in the subject's own offset.
    EXPECT_EQ(own->GetRectB().left, -300);
    EXPECT_FLOAT_EQ(own->GetOffsetX(), 2000);
    EXPECT_EQ(log, (std::vector<std::string>{"load a"}));

    list.GetFirst()->AddItem(new Probe(&log, "fixed", {0, 0, 1, 1}), 1);
    list.GetFirst()->Load(&scene, content);
    ASSERT_EQ(content->GetChildCount(), 2);
    EXPECT_EQ(content->GetChild(1)->GetRect().right, 84000) << "the page's layer covers the paper";
}

TEST(InkTraces, BoxesAreMadeOncePerIndexAndClearedTogether)
{
    esTextPage page;
    EXPECT_EQ(page.IsHasInkTrance(), 0);
    EXPECT_EQ(page.ClearInkTrace(), 0);
    // The first box is made at index 5 on an empty page, so the indexes below it are skipped.
    // Reading such a gap, or an index past the end, must answer null and make nothing.
    esShapeBox* five = page.MakeTraceBox(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(page.GetTrace(3), nullptr);
    EXPECT_EQ(page.GetTrace(9), nullptr);
    EXPECT_EQ(page.GetTrace(5), five);
    EXPECT_EQ(page.MakeTraceBox(5), five);
    EXPECT_NE(page.MakeTraceBox(0), five);
    EXPECT_EQ(page.IsHasInkTrance(), 1);
    // Clearing answers 1 when there was something to clear and 0 on the page without boxes above.
    // Afterwards index 5 reads as null again.
    EXPECT_EQ(page.ClearInkTrace(), 1);
    EXPECT_EQ(page.IsHasInkTrance(), 0);
    EXPECT_EQ(page.GetTrace(5), nullptr);
}
