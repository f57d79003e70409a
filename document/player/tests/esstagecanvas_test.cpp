// The stage canvas over a window device context, with a presenter that draws plain pictures:
// which layers a pass redraws, how the present pass stacks them with the marker-ink mask and
// the toolbar, and the fading mask picture.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include "document/testing/playwindow_fixture.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/player/tests/toolbartest.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using playtest::PlayWindow;

using playtest::WindowPixel;

// Opens, clears to transparent, fills the rectangle (null: nothing) and closes.
int Paint(D2DRenderTarget* t, DWORD argb, const RECT* r)
{
    if (!t->BeginDraw()) return 0;
    t->Clear(D2DColorF((DWORD)0));
    if (r) t->fill_rectangle(argb, r);
    return t->EndDraw();
}

// A presenter whose page is a blue background, a green foreground square, ordinary ink as a
// red bar and marker ink covering the left half; it logs every layer it is asked for.
class PlainPresenter : public esStagePresenter
{
public:
    int HasActivePage() const override { return page; }
    WORD TakePageUpFlags() override
    {
        const WORD f = up;
        up = 0;
        return f;
    }
    int HasFocusSubject() override { return focus; }
    void OnInkDrawn() override { inkDrawn++; }
    int DrawPage(D2DRenderTarget* t, WORD layers) override
    {
        log.push_back("page" + std::to_string(layers));
        const RECT all{0, 0, 80, 60}, square{60, 40, 70, 50};
        if (!pageDraws) return Paint(t, 0, nullptr) ? 0 : 0;
        if (layers & 1) return Paint(t, 0xFF0000FF, &all);
        return Paint(t, 0xFF00FF00, &square);
    }
    int DrawHover(D2DRenderTarget* t) override
    {
        log.push_back("hover");
        return Paint(t, 0, nullptr) && 0;
    }
    int DrawComments(D2DRenderTarget* t, int current, WORD boxes) override
    {
        log.push_back("ink" + std::to_string(current) + "/" + std::to_string(boxes));
        const RECT bar{0, 0, 80, 4}, half{0, 0, 40, 60};
        if (boxes == 8) return Paint(t, 0xFFFFFF00, marker ? &half : nullptr) && marker;
        return Paint(t, 0xFFFF0000, &bar);
    }
    int DrawWriting(D2DRenderTarget*) override
    {
        writing++;
        return 0;
    }
    int DrawHilighter(D2DRenderTarget*, D2DBitmapRenderTarget*, int) override { return 0; }
    int DrawCommentsMap(D2DDeviceContext*, int, std::function<void()> draw) override
    {
        if (draw) draw();
        return 0;
    }
    int IsErasing() override { return 0; }

    int page = 1;
    WORD up = 0;
    int focus = 0;
    int marker = 1;
    int pageDraws = 1;
    int inkDrawn = 0;
    int writing = 0;
    std::vector<std::string> log;
};

// A stage playing on an 80 x 60 window through its device context and canvas.
struct Stage
{
    Stage() : window(PlayWindow(80, 60))
    {
        stage.SetCurPresenter(&lamp);
        EXPECT_EQ(1, device.Create(window, 96));
        device.Resize(1);
        EXPECT_EQ(1, canvas.SetPaintDevice(&device));
    }
    ~Stage()
    {
        canvas.ReleaseDevice();
        device.Destroy();
        DestroyWindow(window);
    }
    // One frame as the player draws it: the render pass, then the present pass on the device.
    void Frame()
    {
        canvas.Update(&stage);
        ASSERT_EQ(1, device.BeginDraw());
        EXPECT_EQ(1, canvas.Present(&device));
        ASSERT_EQ(1, device.EndDraw());
        device.Present();
    }
    HWND window;
    PlainPresenter lamp;
    esStage stage;
    D2DDeviceContext device;
    esStageCanvas canvas{&stage};
};
} // namespace

// The render mask of a pass from the pending and the page's requests.
TEST(StageCanvas, RenderMasks)
{
    esStage stage;
    esStageCanvas canvas(&stage);
    EXPECT_EQ(0x0F, canvas.TakeRequestMask(0)) << "a new canvas redraws every layer of normal mode";
    EXPECT_EQ(0, canvas.TakeRequestMask(0));
    EXPECT_EQ(0x811F, canvas.TakeRequestMask(0x200));
    EXPECT_EQ(0, canvas.TakeRequestMask(4)) << "the focused subject does not count in normal mode";
    EXPECT_EQ(0x80, canvas.TakeRequestMask(0x100));
    EXPECT_EQ(0x80, canvas.TakeRequestMask(0x400));
    EXPECT_EQ(0x07, canvas.TakeRequestMask(0x13));
    EXPECT_EQ(0x08, canvas.TakeRequestMask(0x20));
    canvas.Invalidate();
    EXPECT_EQ(0x0F, canvas.TakeRequestMask(0));
}

TEST(StageCanvas, PaintDeviceAndValidity)
{
    Stage s;
    EXPECT_EQ(1, s.canvas.IsValid());
    EXPECT_EQ(&s.device, s.canvas.GetPaintDevice());
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(80.0f, s.canvas.GetLayer(i)->GetSize().width) << i;
    EXPECT_EQ(nullptr, s.canvas.GetLayer(7));
    SetWindowPos(s.window, nullptr, 0, 0, 100, 70, SWP_NOMOVE | SWP_NOZORDER);
    s.canvas.Resize(1);
    EXPECT_EQ(1, s.canvas.IsValid());
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(100.0f, s.canvas.GetLayer(i)->GetSize().width) << i;
    s.canvas.ReleaseDevice();
    EXPECT_EQ(0, s.canvas.IsValid());
    EXPECT_EQ(nullptr, s.canvas.GetPaintDevice());
    EXPECT_EQ(0, s.canvas.SetPaintDevice(nullptr));
}

// A pass redraws the requested layers; switching focus mode redraws every page layer.
TEST(StageCanvas, PassesRedrawWhatThePageAsksAndEverythingOnAModeChange)
{
    Stage s;
    s.canvas.Update(&s.stage);
    EXPECT_EQ((std::vector<std::string>{"page1", "page2", "ink0/4", "ink0/8"}), s.lamp.log);
    EXPECT_EQ(2, s.lamp.inkDrawn) << "the ink's drawn mark catches up after each ink layer";
    EXPECT_EQ(1, s.stage.TakeRepaint());
    EXPECT_EQ(0x0F, s.canvas.GetState());

    s.lamp.log.clear();
    s.lamp.up = 1;
    s.canvas.Update(&s.stage);
    EXPECT_EQ((std::vector<std::string>{"page1"}), s.lamp.log);

    s.lamp.log.clear();
    s.lamp.up = 1;
    s.lamp.focus = 1;
    s.canvas.Update(&s.stage);
    EXPECT_EQ((std::vector<std::string>{"page3", "hover", "ink1/12", "ink0/4", "ink0/8"}), s.lamp.log);
    EXPECT_EQ(1, s.canvas.IsFocusMode());

    s.lamp.log.clear();
    s.lamp.up = 0x100;
    s.canvas.Update(&s.stage);
    EXPECT_EQ((std::vector<std::string>{}), s.lamp.log) << "0x100 only repaints";
    EXPECT_EQ(1, s.stage.TakeRepaint());

    // Without a page nothing is drawn.
    s.lamp.log.clear();
    s.lamp.page = 0;
    s.lamp.up = 0xFF;
    s.canvas.Update(&s.stage);
    EXPECT_TRUE(s.lamp.log.empty());
}

// The picture is masked by the marker ink: the left half shows the page, the right half black;
// the ordinary ink lies over it unmasked.
TEST(StageCanvas, PresentMasksThePictureWithTheMarkerInk)
{
    Stage s;
    s.Frame();
    EXPECT_EQ(0xFF0000FFu, WindowPixel(s.window, 10, 30)) << "under the marker: the background";
    EXPECT_EQ(0xFF000000u, WindowPixel(s.window, 60, 30)) << "no marker: black";
    EXPECT_EQ(0xFF000000u, WindowPixel(s.window, 65, 45)) << "the foreground is masked too";
    EXPECT_EQ(0xFFFF0000u, WindowPixel(s.window, 60, 2)) << "ordinary ink over everything";
    EXPECT_EQ(0, s.lamp.writing) << "no tool: no writing drawn";

    // Without marker ink the whole picture shows.
    s.lamp.marker = 0;
    s.lamp.up = 0x20;
    s.Frame();
    EXPECT_EQ(0, s.canvas.HasLayer(0x08));
    EXPECT_EQ(0xFF0000FFu, WindowPixel(s.window, 60, 30));
    EXPECT_EQ(0xFF00FF00u, WindowPixel(s.window, 65, 45));

    // A tool that writes asks for the live stroke.
    s.stage.GetWorkshop()->SetBaton(3);
    s.Frame();
    EXPECT_EQ(1, s.lamp.writing);
}

// What the device showed before a present never shows through: with the page's layers empty
// the picture is the composed layer's black, with marker ink the masked part is black too.
TEST(StageCanvas, PresentCoversTheDevicesLastPicture)
{
    for (int marker : {0, 1})
    {
        Stage s;
        s.lamp.pageDraws = 0;
        s.lamp.marker = marker;
        const D2DColorF white((DWORD)0xFFFFFFFF);
        for (int frame = 0; frame < 2; frame++)
        {
            ASSERT_EQ(1, s.device.BeginDraw());
            s.device.Clear(white);
            ASSERT_EQ(1, s.device.EndDraw());
            s.device.Present();
            ASSERT_EQ(0xFFFFFFFFu, WindowPixel(s.window, 60, 30));
            // The second frame asks for nothing new: the kept composed layer is presented.
            s.Frame();
            EXPECT_EQ(0xFF000000u, WindowPixel(s.window, 60, 30)) << "marker " << marker << " frame " << frame;
            EXPECT_EQ(0xFF000000u, WindowPixel(s.window, 10, 30)) << "marker " << marker << " frame " << frame;
            EXPECT_EQ(0xFFFF0000u, WindowPixel(s.window, 60, 2)) << "ordinary ink";
        }
    }
}

// Compose stacks the layers into a target with the marker mask applied; a snapshot is the
// composed picture over black.
TEST(StageCanvas, ComposeAndSnapshot)
{
    Stage s;
    s.canvas.Update(&s.stage);
    D2DBitmapRenderTarget target;
    ASSERT_EQ(1, target.Create(&s.device, 1));
    ASSERT_EQ(1, s.canvas.Compose(&target));
    ASSERT_EQ(1, s.canvas.Recompose());
    ID2D1Bitmap* composed = s.canvas.GetComposedBitmap();
    ASSERT_TRUE(composed);
    composed->Release();
    ASSERT_EQ(1, s.canvas.Snapshot(&target));
    ASSERT_EQ(1, s.device.BeginDraw());
    DrawTarget(&s.device, &target, 1);
    ASSERT_EQ(1, s.device.EndDraw());
    s.device.Present();
    EXPECT_EQ(0xFF0000FFu, WindowPixel(s.window, 10, 30));
    EXPECT_EQ(0xFF000000u, WindowPixel(s.window, 60, 30));

    // Without a page picture the snapshot is black.
    s.lamp.pageDraws = 0;
    s.lamp.up = 1;
    s.canvas.Update(&s.stage);
    EXPECT_EQ(0, s.canvas.HasLayer(0x01)) << "a failed layer draw clears its bit";
    ASSERT_EQ(1, s.canvas.Snapshot(&target));
    ASSERT_EQ(1, DrawTargetOpaque(&s.device, &target, 0xFFFFFFFF));
    s.device.Present();
    EXPECT_EQ(0xFF000000u, WindowPixel(s.window, 10, 30));
}

// The toolbar draws its layer when it changed, and the layer shows unless attribute 1 hides it.
TEST(StageCanvas, ToolbarAndItsHidingAttribute)
{
    toolbartest::Settings settings;
    settings->btnOpacity = 255;
    settings->shadow = 0;
    settings->crystal = 0;
    settings->border = 0;
    toolbartest::Pictures pictures(0xFFFFFFFF);
    Stage s;
    const RECT client{0, 0, 80, 60};
    s.stage.GetTollbar()->Layout(&client);
    // A unit of 2: the main button docked at the bottom, at x (3 + 65) / 2.
    const POINT main = s.stage.GetTollbar()->GetMain()->centre;
    ASSERT_EQ(34, main.x);
    ASSERT_EQ(57, main.y);
    EXPECT_EQ(1, s.stage.GetTollbar()->IsChanged());
    s.Frame();
    EXPECT_EQ(1, s.canvas.HasLayer(0x20));
    EXPECT_EQ(0, s.stage.GetTollbar()->IsChanged()) << "nothing animates: drawn once";
    EXPECT_EQ(0xFFFFFFFFu, WindowPixel(s.window, main.x, main.y));
    EXPECT_EQ(0xFF0000FFu, WindowPixel(s.window, 10, 30)) << "the page elsewhere";
    EXPECT_EQ(1, s.canvas.SetAttribute(1, 1));
    EXPECT_EQ(0, s.canvas.SetAttribute(1, 1));
    EXPECT_EQ(1, s.canvas.HasAttribute(1));
    s.Frame();
    EXPECT_EQ(0xFF0000FFu, WindowPixel(s.window, main.x, main.y)) << "hidden: the page shows";
    EXPECT_EQ(1, s.canvas.SetAttribute(1, 0));
    s.Frame();
    EXPECT_EQ(0xFFFFFFFFu, WindowPixel(s.window, main.x, main.y)) << "the layer was kept";
}

// Without its pictures the toolbar draws nothing and is not marked changed again.
TEST(StageCanvas, AToolbarWithoutPicturesIsNotDrawn)
{
    toolbartest::Pictures pictures;
    toolbartest::Pictures::State().fail = 1;
    Stage s;
    const RECT client{0, 0, 80, 60};
    s.stage.GetTollbar()->Layout(&client);
    s.Frame();
    EXPECT_EQ(0, s.stage.GetTollbar()->IsChanged());
    EXPECT_EQ(0xFF0000FFu, WindowPixel(s.window, 34, 57));
    const int calls = toolbartest::Pictures::State().calls;
    s.Frame();
    EXPECT_EQ(calls, toolbartest::Pictures::State().calls) << "tried again only after a change";
    s.stage.GetTollbar()->MarkChanged();
    s.Frame();
    EXPECT_EQ(calls + 1, toolbartest::Pictures::State().calls);
}

// A fade-out starts almost opaque and ends after 50 passes of step 5; a fade-in ends at 255.
TEST(StageCanvas, MaskMapFades)
{
    Stage s;
    esMaskMap map;
    std::vector<DWORD> white(80 * 60, 0xFFFFFFFF);
    EXPECT_EQ(0, map.Set(nullptr, white.data(), 80, 60, 320, 1));
    EXPECT_EQ(0, map.Set(&s.device, nullptr, 80, 60, 320, 1));
    ASSERT_EQ(1, map.Set(&s.device, white.data(), 80, 60, 320, 1));
    EXPECT_EQ(-250, map.GetCounter());
    EXPECT_EQ(1, map.IsFading());
    ASSERT_EQ(1, s.device.BeginDraw());
    s.device.Clear(D2DColorF((DWORD)0xFF000000));
    map.Draw(&s.device);
    ASSERT_EQ(1, s.device.EndDraw());
    s.device.Present();
    EXPECT_GT((int)(WindowPixel(s.window, 40, 30) & 0xFF), 250) << "almost opaque";
    int passes = 0;
    while (!map.Advance() && passes < 100)
        passes++;
    EXPECT_EQ(49, passes) << "the 50th pass ends it";
    EXPECT_EQ(0, map.GetCounter());
    EXPECT_EQ(0, map.IsFading());
    EXPECT_EQ(0, map.Advance());

    ASSERT_EQ(1, map.Set(&s.device, white.data(), 80, 60, 320, 0));
    EXPECT_EQ(5, map.GetCounter());
    passes = 1;
    while (!map.Advance())
        passes++;
    EXPECT_EQ(255, map.GetCounter());
    EXPECT_EQ(50, passes);
    EXPECT_EQ(0, map.Advance()) << "held at 255";
    map.Reset();
    EXPECT_EQ(0, map.HasPicture());
}
