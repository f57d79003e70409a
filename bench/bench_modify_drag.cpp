// One frame of a mouse drag of a shape on a page holding 200 shapes, beside a full repaint of the
// same view in the same run: the frame copies the back buffer of the still page, draws the moving
// shape and the overlays and blits once, so it should cost a fraction of drawing the page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <afxwin.h>
#include <afxframe.h>
#include <gdiplus.h>

#include "bench_pageview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"

namespace
{
constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kSide = 600;
constexpr int kStep = 900;

// The page view, its page's canvas holding a grid of 200 squares, the first of them selected.
struct Scene : bench_pageview::PageView
{
    Scene()
    {
        agent = view->GetAgent();
        canvas = agent->GetActiveCanvas();
        if (canvas)
        {
            const zRect& area = canvas->GetFrameRect();
            for (int r = 0; r < kRows; r++)
                for (int c = 0; c < kColumns; c++)
                {
                    const int x = area.left + 1000 + c * kStep, y = area.top + 1000 + r * kStep;
                    std::vector<POINT> pts{{x, y}, {x + kSide, y}, {x + kSide, y + kSide}, {x, y + kSide}, {x, y}};
                    std::vector<BYTE> types{0, 1, 1, 1, 0x81};
                    esShapePath* square = new esShapePath(pts.data(), types.data(), (int)pts.size());
                    canvas->AddItem(square, 1);
                    if (!first) first = square;
                }
            canvas->SetActive();
            canvas->SetFocus();
            canvas->SetSelObj(first, 3);
            canvas->InvalidateState();
            const zRect& s = first->GetSolidRect(1);
            grab = Doc(POINT{s.left, (s.top + s.bottom) / 2});
            agent->ScrollToDocPoint(grab.x, grab.y, 1);
        }
        session.PumpUntilIdle();
    }
    POINT Doc(POINT internal)
    {
        Gdiplus::Point p(internal.x, internal.y);
        canvas->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }
    epUIViewAgent* agent = nullptr;
    esCanvas* canvas = nullptr;
    esShapePath* first = nullptr;
    POINT grab{0, 0};
};

double Least(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// The drag under way: every frame moves the shape to the other of two places.
void ModifyDragFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.first || !scene.agent->PressCanvasObject(scene.grab))
    {
        state.SkipWithError("no press on the shape");
        return;
    }
    scene.agent->ModifyMouseMove(POINT{scene.grab.x + 300, scene.grab.y + 200});
    if (!scene.agent->IsDrawingFromBackBuffer())
    {
        state.SkipWithError("the drag draws no back buffer");
        return;
    }
    int step = 0;
    for (auto _ : state)
    {
        step ^= 1;
        scene.agent->ModifyMouseMove(POINT{scene.grab.x + 300 + step * 400, scene.grab.y + 200 + step * 300});
    }
    scene.agent->ModifyMouseUp(0);
}
BENCHMARK(ModifyDragFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

void ViewFullRepaint(benchmark::State& state)
{
    Scene scene;
    scene.RepaintEach(state);
}
BENCHMARK(ViewFullRepaint)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
} // namespace
