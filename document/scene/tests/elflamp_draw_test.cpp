// The presenter's layer drawing into offscreen targets of a window device context: page,
// hover and ink layers, the live stroke, the highlighter and eraser previews, the target
// mappings, and a whole frame composed by the stage canvas into the window.
#include <gtest/gtest.h>

#include <d2d_platform.h>
#include <user_backend.h>
#include <windows.h>

#include "base/zsystem.h"
#include "document/testing/playwindow_fixture.h"
#include "document/brushes/esscript.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/scene/elflamp.h"
#include "document/scene/elflamp_ink.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

#include <cairo.h>

#include <cstring>
#include <string>

namespace
{
using playtest::PlayWindow;

DWORD SurfacePixel(cairo_surface_t* s, int x, int y)
{
    if (!s) return 0xDEADBEEF;
    cairo_surface_flush(s);
    DWORD p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}

DWORD LayerPixel(D2DRenderTarget& t, int x, int y)
{
    return SurfacePixel(PlatformD2DTargetSurface(t.GetRenderTarget()), x, y);
}

void Fill(D2DRenderTarget& t, DWORD argb)
{
    ASSERT_EQ(1, t.BeginDraw());
    t.Clear(D2DColorF(argb));
    ASSERT_EQ(1, t.EndDraw());
}

// A script that is a filled rectangle in page units.
class BoxScript : public elfScript
{
public:
    // Ordinary ink (listed in box 0) or marker ink (box 1).
    BoxScript(RECT r, DWORD argb, int ordinary) : elfScript(ordinary ? kOrdinary : 0, argb, nullptr, 0), m_rect(r), m_argb(argb) {}
    void Render(D2DRenderTarget* t) override { t->fill_rectangle(m_argb, &m_rect); }

private:
    RECT m_rect;
    DWORD m_argb;
};

// A box script in the tabula's box 0 (ordinary) or 1 (marker).
void AddInk(elfTabula& tabula, int box, RECT r, DWORD argb)
{
    tabula.Append(new BoxScript(r, argb, box == 0));
    tabula.UpdateInkBoxes();
}

// The page's tabula, and a focused subject with its own tablet drawn at the page's matrix.
class PageInk : public elfPageInk
{
public:
    elfTabula* GetTabula(elfPPage*) override { return hasTabula ? &tabula : nullptr; }
    elfSubject* GetFocusSubj(elfPPage*) override { return focus; }
    elfTabula* GetTablet(elfSubject*, D2DMatrix* m) override
    {
        if (m) *m = tabletMatrix;
        return &tablet;
    }
    int DrawHover(elfPPage* page, elfSubject*, D2DRenderTarget* t) override
    {
        phase = page->GetDrawingPhase();
        const RECT r{0, 0, 400, 300};
        t->fill_rectangle(0xFF00FFFF, &r);
        return 1;
    }
    int hasTabula = 1;
    elfTabula tabula;
    elfTabula tablet;
    elfSubject* focus = nullptr;
    D2DMatrix tabletMatrix;
    WORD phase = 0;
};

// An 800 x 600 play page shown in a 400 x 300 view (a half-scale fit) of a window, its
// presenter drawing into offscreen layers of the window's device context.
struct Scene
{
    explicit Scene(int w = 402, int h = 302) : window(PlayWindow(w, h)), page(nullptr)
    {
        RECT pageRect{0, 0, 800, 600};
        page.OnLoadPage(&pageRect);
        page.SetColorScheme(&scheme);
        stage.SetCurLamp(&lamp);
        lamp.SetPageInk(&ink);
        lamp.SetActivePage(&page);
        const RECT client{0, 0, w, h};
        lamp.RecalcLayout(&client);
        // The writing code takes its layer before it writes.
        lamp.GetCurTabula(nullptr);
        ink.tabletMatrix = lamp.GetMatrixPtoV();
        EXPECT_EQ(1, device.Create(window, 96));
        device.Resize(1);
        EXPECT_EQ(1, layer.Create(&device, 1));
        EXPECT_EQ(1, under.Create(&device, 1));
    }
    ~Scene()
    {
        lamp.SetActivePage(nullptr);
        layer.Destroy();
        under.Destroy();
        device.Destroy();
        DestroyWindow(window);
    }
    // A view point of a page point.
    POINT View(int x, int y) { return lamp.PtoV(POINT{x, y}); }
    DWORD At(int px, int py)
    {
        const POINT v = View(px, py);
        return LayerPixel(layer, v.x, v.y);
    }
    HWND window;
    esStage stage;
    esColorScheme scheme;
    elfPPage page;
    elfLamp lamp{&stage};
    PageInk ink;
    D2DDeviceContext device;
    D2DBitmapRenderTarget layer;
    D2DBitmapRenderTarget under;
};

// A fresh stroke of the kind: points in page units, the revision not yet drawn.
esStroke* Stroke(int kind, BYTE flags, std::initializer_list<POINT> points, DWORD argb)
{
    esStroke* s = esStroke::GetShared();
    s->Reset();
    std::vector<POINT> p(points);
    s->SetPoints(flags, p.data(), (UINT)p.size(), kind);
    s->SetColor(argb);
    esStroke::m_dwDrawnRevision = s->GetRevision() - 1;
    return s;
}

// A square eraser figure (kind 2 layout: position, header, points).
esStroke* Eraser(int l, int t, int r, int b)
{
    return Stroke(2, 0, {{l, t}, {2, 7}, {l, t}, {r, t}, {r, b}, {l, b}, {l, t}}, 0);
}
} // namespace

// Layers 0 open, clear and close the target and answer 0; a null target answers 0.
TEST(PresenterDrawing, PageLayersAndEmptyRequests)
{
    Scene s;
    Fill(s.layer, 0xFF123456);
    EXPECT_EQ(0, s.lamp.DrawPage(&s.layer, 0));
    EXPECT_EQ(0u, s.At(400, 300)) << "cleared to transparent";
    EXPECT_EQ(0, s.lamp.DrawPage(nullptr, 3));

    RECT r{0, 0, 800, 600};
    elfSubject* root = s.page.AddPage(&r, 0);
    root->Add(&s.page, new elfSolidBrush(0xFFFF0000), 1);
    auto* g = new elfSimpleGeometry(2);
    const RECT box{100, 100, 300, 300};
    g->AddRectangle(&box);
    root->Add(&s.page, g, 1);
    EXPECT_EQ(1, s.lamp.DrawPage(&s.layer, 1)) << "the page's own background";
    EXPECT_EQ(0xFFFFFFFFu, s.At(200, 200));
    EXPECT_EQ(1, s.lamp.DrawPage(&s.layer, 2));
    EXPECT_EQ(0xFFFF0000u, s.At(200, 200));
    EXPECT_EQ(0u, s.At(500, 500));
    EXPECT_EQ(0, s.page.GetDrawingPhase());
    EXPECT_EQ(1, s.lamp.DrawPage(&s.layer, 3));
    EXPECT_EQ(0xFFFFFFFFu, s.At(500, 500));

    // Without an active page the layer is only cleared.
    s.lamp.SetActivePage(nullptr);
    EXPECT_EQ(0, s.lamp.DrawPage(&s.layer, 3));
    EXPECT_EQ(0u, LayerPixel(s.layer, 200, 150));
}

// The hover layer needs a focused subject; it is drawn in draw phase 4.
TEST(PresenterDrawing, HoverNeedsAFocusedSubject)
{
    Scene s;
    Fill(s.layer, 0xFF123456);
    EXPECT_EQ(0, s.lamp.DrawHover(&s.layer));
    EXPECT_EQ(0u, s.At(100, 100));
    RECT r{0, 0, 800, 600};
    s.ink.focus = s.page.AddPage(&r, 0);
    EXPECT_EQ(1, s.lamp.DrawHover(&s.layer));
    EXPECT_EQ(4, s.ink.phase);
    EXPECT_EQ(0, s.page.GetDrawingPhase());
    EXPECT_EQ(0xFF00FFFFu, s.At(100, 100));
    EXPECT_EQ(0u, s.At(500, 400)) << "clipped to what the hover drew";
}

// Ink boxes: an empty box clears and answers 0; marker ink lies under ordinary ink.
TEST(PresenterDrawing, InkBoxesMarkerUnderOrdinary)
{
    Scene s;
    Fill(s.layer, 0xFF123456);
    EXPECT_EQ(0, s.lamp.DrawComments(&s.layer, 0, 4));
    EXPECT_EQ(0u, s.At(100, 100));
    AddInk(s.ink.tabula, 0, RECT{0, 0, 400, 400}, 0xFFFF0000);
    AddInk(s.ink.tabula, 1, RECT{200, 200, 600, 600}, 0xFFFFFF00);
    EXPECT_EQ(1, s.lamp.DrawComments(&s.layer, 0, 4));
    EXPECT_EQ(0xFFFF0000u, s.At(100, 100));
    EXPECT_EQ(0u, s.At(500, 500));
    EXPECT_EQ(1, s.lamp.DrawComments(&s.layer, 0, 12));
    EXPECT_EQ(0xFFFF0000u, s.At(300, 300)) << "ordinary over marker";
    EXPECT_EQ(0xFFFFFF00u, s.At(500, 500));
    EXPECT_EQ(1, s.lamp.DrawComments(&s.layer, 0, 8));
    EXPECT_EQ(0xFFFFFF00u, s.At(300, 300));

    // The current tabula of a focused subject is its tablet.
    RECT r{0, 0, 800, 600};
    s.ink.focus = s.page.AddPage(&r, 0);
    EXPECT_EQ(0, s.lamp.DrawComments(&s.layer, 1, 12)) << "the tablet is empty";
    AddInk(s.ink.tablet, 0, RECT{600, 0, 800, 100}, 0xFF0000FF);
    EXPECT_EQ(1, s.lamp.DrawComments(&s.layer, 1, 12));
    EXPECT_EQ(0xFF0000FFu, s.At(700, 50));
    EXPECT_EQ(1, s.lamp.DrawComments(&s.layer, 0, 4)) << "current 0 keeps to the page's tabula";
    EXPECT_EQ(0u, s.At(700, 50));

    s.ink.hasTabula = 0;
    s.ink.focus = nullptr;
    EXPECT_EQ(0, s.lamp.DrawComments(&s.layer, 0, 12)) << "no tabula";
}

// A marker stroke is live-drawn on a focused subject's tablet, not on the page's own tabula
// (the highlighter preview draws it there, only with tool 6).
TEST(PresenterDrawing, WritingAndTheHighlighter)
{
    Scene s;
    Stroke(4, 0x10 | 0x80, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0xFFFF8000);
    ASSERT_EQ(1, s.layer.BeginDraw());
    s.layer.Clear(D2DColorF((DWORD)0));
    EXPECT_EQ(0, s.lamp.DrawWriting(&s.layer)) << "marker ink on the page's tabula";
    ASSERT_EQ(1, s.layer.EndDraw());

    Fill(s.layer, 0xFF123456);
    EXPECT_EQ(0, s.lamp.DrawHilighter(&s.layer, nullptr, 0)) << "tool 0";
    EXPECT_EQ(0xFF123456u, s.At(200, 200)) << "untouched";
    s.stage.GetWorkshop()->SetBaton(6);
    Fill(s.under, 0xFF00FF00);
    EXPECT_EQ(1, s.lamp.DrawHilighter(&s.layer, &s.under, 0));
    EXPECT_EQ(0xFFFF8000u, s.At(200, 200)) << "the stroke";
    EXPECT_EQ(0xFF00FF00u, s.At(600, 500)) << "over the picture under it";

    RECT r{0, 0, 800, 600};
    s.ink.focus = s.page.AddPage(&r, 0);
    // Writing on the subject in front starts on its tablet (taking it drops the page's stroke).
    s.lamp.GetCurTabula(nullptr);
    EXPECT_EQ(1, esStroke::GetShared()->IsEmpty());
    Stroke(4, 0x10 | 0x80, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0xFFFF8000);
    ASSERT_EQ(1, s.layer.BeginDraw());
    s.layer.Clear(D2DColorF((DWORD)0));
    EXPECT_EQ(1, s.lamp.DrawWriting(&s.layer)) << "marker ink on a tablet";
    ASSERT_EQ(1, s.layer.EndDraw());
    EXPECT_EQ(0xFFFF8000u, s.At(200, 200));

    // A stroke already in the page's ink is stale: it is reset and not drawn.
    esStroke::m_dwDrawnRevision = esStroke::GetShared()->GetRevision();
    ASSERT_EQ(1, s.layer.BeginDraw());
    EXPECT_EQ(0, s.lamp.DrawWriting(&s.layer));
    ASSERT_EQ(1, s.layer.EndDraw());
    EXPECT_EQ(1, esStroke::GetShared()->IsEmpty());
}

// The eraser preview shows the picture under it minus the eraser's area.
TEST(PresenterDrawing, EraserPreviewAndInkMap)
{
    Scene s;
    Fill(s.under, 0xFFFF0000);
    Eraser(100, 100, 300, 300);
    EXPECT_EQ(0, s.lamp.IsErasing()) << "not the eraser tool";
    s.stage.GetWorkshop()->SetBaton(7);
    EXPECT_EQ(1, s.lamp.IsErasing());
    EXPECT_EQ(0, s.lamp.DrawHilighter(&s.layer, nullptr, 1)) << "nothing under it";
    EXPECT_EQ(1, s.lamp.DrawHilighter(&s.layer, &s.under, 1));
    EXPECT_EQ(0xFFFF0000u, s.At(500, 500));
    EXPECT_EQ(0u, s.At(200, 200)) << "already erased";

    // The ink map: drawn once, directly, without erasing; through the eraser while erasing.
    int calls = 0;
    EXPECT_EQ(0, s.lamp.DrawCommentsMap(&s.device, 0, [&]() { calls++; }));
    EXPECT_EQ(1, calls);
    calls = 0;
    ASSERT_EQ(1, s.device.BeginDraw());
    EXPECT_EQ(1, s.lamp.DrawCommentsMap(&s.device, 1, [&]() { calls++; }));
    ASSERT_EQ(1, s.device.EndDraw());
    EXPECT_EQ(1, calls);
    s.ink.hasTabula = 0;
    calls = 0;
    EXPECT_EQ(0, s.lamp.DrawCommentsMap(&s.device, 1, [&]() { calls++; }));
    EXPECT_EQ(1, calls);
    esStroke::GetShared()->Reset();
}

// The three mappings: page units clipped to the view and page, camera units, view pixels
// clipped to the client. Their pictures go to the test output for a person to look at.
TEST(PresenterDrawing, PageCameraAndViewMappings)
{
    Scene s(602, 302);
    const std::string dir = testsupport::OutputDir();
    const struct
    {
        const char* name;
        int kind;
    } maps[] = {{"page", 0}, {"camera", 1}, {"view", 2}};
    for (const auto& m : maps)
    {
        ASSERT_EQ(1, s.layer.BeginDraw());
        s.layer.Clear(D2DColorF((DWORD)0xFF202020));
        D2DState state;
        const RECT everything{-100000, -100000, 100000, 100000};
        const RECT quarter{0, 0, 400, 300};
        if (m.kind == 0) s.lamp.BeginPageMap(&s.layer, state);
        if (m.kind == 1) s.lamp.BeginCameraMap(&s.layer, state);
        if (m.kind == 2) s.lamp.BeginViewMap(&s.layer, state);
        s.layer.fill_rectangle(0xFF4080FF, &everything);
        s.layer.fill_rectangle(0xFFFFFF00, &quarter);
        if (m.kind == 0) s.lamp.EndPageMap(&s.layer, state);
        if (m.kind == 1) s.lamp.EndCameraMap(&s.layer, state);
        if (m.kind == 2) s.lamp.EndViewMap(&s.layer, state);
        EXPECT_EQ(0, state.IsValid()) << "restored";
        ASSERT_EQ(1, s.layer.EndDraw());
        cairo_surface_write_to_png(PlatformD2DTargetSurface(s.layer.GetRenderTarget()),
                                   (dir + "/presenter_" + m.name + "_map.png").c_str());
        const zRect& onView = s.lamp.GetPageRectOnView();
        if (m.kind == 0)
        {
            // The page (400 x 300 on the view, centred) and nothing beside it.
            EXPECT_EQ(0xFF4080FFu, LayerPixel(s.layer, onView.left + 5, onView.top + 200));
            EXPECT_EQ(0xFF202020u, LayerPixel(s.layer, onView.left - 5, onView.top + 100));
            EXPECT_EQ(0xFFFFFF00u, LayerPixel(s.layer, onView.left + 10, onView.top + 10));
            EXPECT_EQ(0xFF4080FFu, LayerPixel(s.layer, onView.left + 210, onView.top + 10));
        }
        if (m.kind == 1)
        {
            // Camera units are page units before the hand's pan and zoom: none here.
            EXPECT_EQ(0xFFFFFF00u, LayerPixel(s.layer, onView.left + 10, onView.top + 10));
            EXPECT_EQ(0xFF202020u, LayerPixel(s.layer, onView.left - 5, onView.top + 100)) << "view clip";
        }
        if (m.kind == 2)
        {
            EXPECT_EQ(0xFFFFFF00u, LayerPixel(s.layer, 10, 10)) << "view pixels";
            EXPECT_EQ(0xFF4080FFu, LayerPixel(s.layer, 500, 10));
        }
    }
}

// The blank page's background and 500 pens, brushes and figures through DrawPage look like
// the same figures drawn directly, up to antialiased edges.
TEST(PresenterDrawing, ALoadedPageMatchesItsFiguresDrawnDirectly)
{
    Scene s(962, 542);
    s.page.LoadEmptyPage();
    s.page.SetColorScheme(&s.scheme);
    s.lamp.SetActivePage(nullptr);
    s.lamp.SetActivePage(&s.page);
    const RECT client{0, 0, 962, 542};
    s.lamp.RecalcLayout(&client);
    RECT all{0, 0, 48000, 27000};
    elfSubject* root = s.page.AddPage(&all, 0);
    struct Figure
    {
        RECT r;
        DWORD pen, fill;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < 500; i++)
    {
        const int col = i % 25, row = i / 25;
        const RECT r{col * 1920 + 300, row * 1350 + 250, col * 1920 + 1600, row * 1350 + 1100};
        const DWORD pen = 0xFF000000 | (DWORD)(i * 2654435761u >> 8);
        const DWORD fill = 0xFF000000 | (DWORD)((i + 7) * 40503u * 977u);
        figures.push_back({r, pen, fill});
        RECT cell = r;
        elfSubject* sub = s.page.NewSubj(nullptr, root, &cell, 0);
        ASSERT_TRUE(sub);
        sub->Add(&s.page, new elfPen(pen, 120, 0), 1);
        sub->Add(&s.page, new elfSolidBrush(fill), 1);
        auto* g = new elfSimpleGeometry(3);
        g->AddRectangle(&r);
        sub->Add(&s.page, g, 1);
    }
    EXPECT_EQ(1, s.lamp.DrawPage(&s.layer, 3));
    const zRect& onView = s.lamp.GetPageRectOnView();
    const DWORD background = LayerPixel(s.layer, onView.left + 2, onView.top + 2);
    EXPECT_EQ(0xFFu, background >> 24) << "the blank page's background is opaque";

    ASSERT_EQ(1, s.under.BeginDraw());
    s.under.Clear(D2DColorF((DWORD)0));
    D2DState state;
    s.lamp.BeginPageMap(&s.under, state);
    s.under.fill_rectangle(background, &all);
    for (const Figure& f : figures)
    {
        s.under.fill_rectangle(f.fill, &f.r);
        s.under.draw_rectangle(f.pen, 120, &f.r);
    }
    s.lamp.EndPageMap(&s.under, state);
    ASSERT_EQ(1, s.under.EndDraw());

    cairo_surface_t* a = PlatformD2DTargetSurface(s.layer.GetRenderTarget());
    cairo_surface_t* b = PlatformD2DTargetSurface(s.under.GetRenderTarget());
    const std::string dir = testsupport::OutputDir();
    cairo_surface_write_to_png(a, (dir + "/presenter_page_drawn.png").c_str());
    cairo_surface_write_to_png(b, (dir + "/presenter_page_direct.png").c_str());
    int differing = 0, total = 0;
    for (int y = onView.top; y < onView.bottom; y++)
        for (int x = onView.left; x < onView.right; x++)
        {
            const DWORD p = SurfacePixel(a, x, y), q = SurfacePixel(b, x, y);
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs((int)((p >> shift) & 0xFF) - (int)((q >> shift) & 0xFF)));
            differing += worst > 96;
            total++;
        }
    EXPECT_GT(total, 900 * 500);
    EXPECT_LT(differing, total / 50) << "only edge pixels may differ";
    const POINT centre = s.View(950, 675);
    EXPECT_EQ(figures[0].fill, LayerPixel(s.layer, centre.x, centre.y));
}

// A whole frame: the page drawn layer by layer, composed with the marker ink as a mask, the
// ordinary ink over it, presented into the window.
TEST(PresenterDrawing, AFramePresentedWithMarkerInk)
{
    Scene s;
    RECT r{0, 0, 800, 600};
    elfSubject* back = s.page.AddPage(&r, 1);
    back->Add(&s.page, new elfSolidBrush(0xFF0000FF), 1);
    auto* g = new elfSimpleGeometry(2);
    g->AddRectangle(&r);
    back->Add(&s.page, g, 1);
    AddInk(s.ink.tabula, 1, RECT{0, 0, 400, 600}, 0xFFFFFF00);
    AddInk(s.ink.tabula, 0, RECT{600, 500, 700, 560}, 0xFFFF0000);
    esStageCanvas canvas(&s.stage);
    ASSERT_EQ(1, canvas.SetPaintDevice(&s.device));
    esStroke::m_dwPendingRevision = 41;
    canvas.Update(&s.stage);
    EXPECT_EQ(41u, esStroke::m_dwDrawnRevision.load()) << "the ink's drawn mark caught up";
    EXPECT_EQ(0x0D, canvas.GetState()) << "background, ordinary and marker ink; no foreground";
    ASSERT_EQ(1, s.device.BeginDraw());
    EXPECT_EQ(1, canvas.Present(&s.device));
    ASSERT_EQ(1, s.device.EndDraw());
    s.device.Present();
    const POINT marked = s.View(200, 300), bare = s.View(600, 300), inked = s.View(650, 530);
    EXPECT_EQ(0xFF0000FFu, SurfacePixel(PlatformWindowSurface(s.window), marked.x, marked.y));
    EXPECT_EQ(0xFF000000u, SurfacePixel(PlatformWindowSurface(s.window), bare.x, bare.y));
    EXPECT_EQ(0xFFFF0000u, SurfacePixel(PlatformWindowSurface(s.window), inked.x, inked.y));
    canvas.ReleaseDevice();
}

// Under the background's opaque fill the page layer is not cleared first: what it reports as
// opaque is opaque, the rest is cleared, and no pixel of the layer's last picture survives; a
// pass without the background clears the whole layer.
TEST(PresenterDrawing, ThePageLayerClearsOnlyWhatItsOpaqueBackgroundLeaves)
{
    struct Case
    {
        const char* what;
        WORD layers;
        bool opaque;
    };
    const Case cases[] = {
        {"background", 1, true},
        {"background and foreground", 3, true},
        {"foreground only", 2, false},
        {"no layer", 0, false},
    };
    for (const Case& c : cases)
    {
        Scene s(500, 302); // the page narrower than the layer: bands beside it
        const DWORD stale = 0xFF12AB34u;
        Fill(s.layer, stale);
        s.lamp.DrawPage(&s.layer, c.layers);
        const D2D_RECT_F keep = s.lamp.GetOpaquePageRect();
        const bool some = keep.left < keep.right && keep.top < keep.bottom;
        EXPECT_EQ(c.opaque, some) << c.what;
        cairo_surface_t* surface = PlatformD2DTargetSurface(s.layer.GetRenderTarget());
        ASSERT_NE(nullptr, surface);
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int survivors = 0, notOpaque = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                DWORD p;
                std::memcpy(&p, data + (size_t)y * stride + x * 4, 4);
                survivors += p == stale ? 1 : 0;
                if (x >= keep.left && x < keep.right && y >= keep.top && y < keep.bottom)
                {
                    ++inside;
                    notOpaque += (p >> 24) != 0xFF ? 1 : 0;
                }
            }
        EXPECT_EQ(0, survivors) << c.what;
        EXPECT_EQ(0, notOpaque) << c.what;
        if (c.opaque)
        {
            EXPECT_GT(inside, w * h / 4) << c.what;
        }
        if (c.layers & 1)
        {
            EXPECT_EQ(0xFFFFFFFFu, s.At(400, 300)) << c.what;
        }
    }
}

// A frame whose page layer is opaque only in part: the composed picture is the page there and
// black round it, over a window that showed something else before.
TEST(PresenterDrawing, AFrameOfAnOpaquePageIsBlackRoundThePage)
{
    Scene s(500, 302);
    ASSERT_EQ(1, s.device.BeginDraw());
    s.device.Clear(D2DColorF((DWORD)0xFF12AB34u));
    ASSERT_EQ(1, s.device.EndDraw());
    s.device.Present();
    esStageCanvas canvas(&s.stage);
    ASSERT_EQ(1, canvas.SetPaintDevice(&s.device));
    s.page.SetUpFlags(0xFF);
    canvas.Update(&s.stage);
    ASSERT_EQ(1, s.device.BeginDraw());
    EXPECT_EQ(1, canvas.Present(&s.device));
    ASSERT_EQ(1, s.device.EndDraw());
    s.device.Present();
    cairo_surface_t* shown = PlatformWindowSurface(s.window);
    ASSERT_NE(nullptr, shown);
    const POINT a = s.View(0, 0), b = s.View(800, 600);
    int stale = 0, wrong = 0;
    EXPECT_GT(a.x, 20) << "bands beside the page";
    for (int y = 0; y < 302; ++y)
        for (int x = 0; x < 500; ++x)
        {
            const DWORD p = SurfacePixel(shown, x, y);
            stale += p == 0xFF12AB34u ? 1 : 0;
            const bool inPage = x >= a.x + 1 && x < b.x - 1 && y >= a.y + 1 && y < b.y - 1;
            const bool outside = x < a.x - 1 || x >= b.x + 1 || y < a.y - 1 || y >= b.y + 1;
            if (inPage) wrong += p != 0xFFFFFFFFu ? 1 : 0;
            if (outside) wrong += p != 0xFF000000u ? 1 : 0;
        }
    EXPECT_EQ(0, stale);
    EXPECT_EQ(0, wrong);
    canvas.ReleaseDevice();
}
