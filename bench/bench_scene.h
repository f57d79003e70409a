#pragma once
// The scene every drawing benchmark draws, so that their figures compare: 10,000 random closed
// Bezier paths on a 2000 x 2000 surface, each with its own fill, stroke colour and width, from a
// fixed seed. Also a GDI+ session for the benchmark's lifetime.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gdiplus.h>
#include <windows.h>

#include "base/znocopy.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "testsupport/testsupport.h"

#include <memory>
#include <random>
#include <vector>

namespace bench_scene
{
const int kSize = 2000;
const int kPaths = 10000;

struct Figure
{
    // Start point, then Bezier segments of three points each; closed.
    std::vector<Gdiplus::PointF> points;
    DWORD fill;
    DWORD stroke;
    float width;
};

inline const std::vector<Figure>& figures()
{
    static const std::vector<Figure> all = []
    {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<float> where(0, (float)kSize), spread(-90, 90), width(0.5f, 4.0f);
        std::uniform_int_distribution<int> segments(1, 4);
        std::uniform_int_distribution<DWORD> color(0, 0xFFFFFF);
        std::vector<Figure> result(kPaths);
        for (Figure& f : result)
        {
            float cx = where(random), cy = where(random);
            f.points.push_back({cx + spread(random), cy + spread(random)});
            int n = segments(random);
            for (int i = 0; i < 3 * n; i++)
                f.points.push_back({cx + spread(random), cy + spread(random)});
            f.fill = 0xC0000000 | color(random);
            f.stroke = 0xFF000000 | color(random);
            f.width = width(random);
        }
        return result;
    }();
    return all;
}

class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }
    Z_NO_COPY(GdiplusSession);

private:
    ULONG_PTR m_token = 0;
};
// The scene's paths, brush and pen realised once on a renderer, as the drawing facade drives
// it; Select gives the brush and pen one figure's colours and width, updating the realised
// sources in place.
class RendererScene
{
public:
    template <class Renderer>
    explicit RendererScene(Renderer& renderer) : m_brush(0xFF000000), m_pen(0xFF000000, 1.0f)
    {
        for (const Figure& f : figures())
        {
            auto path = std::make_unique<eg_gi::eg_path>();
            path->get_path()->AddBeziers(f.points.data(), (int)f.points.size());
            path->get_path()->CloseFigure();
            path->set_instance(renderer.CreateGeometry(path.get()));
            m_paths.push_back(std::move(path));
        }
        m_brush.set_instance(renderer.CreateBrush(&m_brush));
        m_pen.set_instance(renderer.CreatePen(&m_pen));
    }
    Z_NO_COPY(RendererScene);

    template <class Renderer>
    void Select(size_t i, Renderer& renderer)
    {
        const Figure& f = figures()[i];
        m_brush.set_color(f.fill);
        m_brush.add_flags(eg_gi::egBrushChangeColor);
        m_brush.get_instance()->Update(&renderer);
        m_brush.clear_flags();
        static_cast<eg_gi::eg_solide_brush*>(m_pen.get_brush())->set_color(f.stroke);
        m_pen.set_width(f.width);
        m_pen.add_flags(eg_gi::egPenChangeColor | eg_gi::egPenChangeWidth);
        m_pen.get_instance()->Update(&renderer);
        m_pen.clear_changes();
    }

    size_t size() const { return m_paths.size(); }
    auto* path(size_t i) const { return m_paths[i]->get_instance(); }
    auto* brush() const { return m_brush.get_instance(); }
    auto* pen() const { return m_pen.get_instance(); }

private:
    std::vector<std::unique_ptr<eg_gi::eg_path>> m_paths;
    eg_gi::eg_solide_brush m_brush;
    eg_gi::eg_pen m_pen;
};

// A renderer of the type given on a kSize x kSize surface, anti-aliased, with the scene realised
// on it once; each iteration draws one frame through frame(renderer, scene).
template <class Renderer, class Frame> void TimeSceneFrames(benchmark::State& state, Frame&& frame)
{
    GdiplusSession session;
    testsupport::DibSurface target(kSize, kSize);
    Renderer renderer(target.dc(), 1.0f, 1.0f);
    renderer.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    RendererScene scene(renderer);

    for (auto _ : state) frame(renderer, scene);
    state.SetItemsProcessed(state.iterations() * kPaths);
}

// The scene over white: draw(i) draws figure i once its colours are selected.
template <class Renderer, class Draw> void DrawSceneFigures(Renderer& renderer, RendererScene& scene, Draw&& draw)
{
    renderer.Clear(Gdiplus::Color(0xFFFFFFFF));
    for (size_t i = 0; i < scene.size(); i++)
    {
        scene.Select(i, renderer);
        draw(i);
    }
}

// Waits for GDI+ to finish what the renderer or graphics object drew.
template <class Drawer> void FlushGdiplus(Drawer& drawer)
{
    static_cast<Gdiplus::Graphics*>(drawer.GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
}

// The same scene drawn directly with cairo: the baseline every drawing benchmark is measured
// against, in the same run.
inline void set_source(cairo_t* cr, DWORD argb)
{
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

inline void DrawWithCairo(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (auto _ : state)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Figure& f : figures())
        {
            const std::vector<Gdiplus::PointF>& p = f.points;
            cairo_new_path(cr);
            cairo_move_to(cr, p[0].X, p[0].Y);
            for (size_t i = 1; i + 2 < p.size(); i += 3)
                cairo_curve_to(cr, p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
            cairo_close_path(cr);
            set_source(cr, f.fill);
            cairo_fill_preserve(cr);
            set_source(cr, f.stroke);
            cairo_set_line_width(cr, f.width);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
} // namespace bench_scene
