// One frame of a canvas moved whole with the mouse on a document of 100 papers, beside a full
// repaint of the same view in the same run: the frame copies the page rendered once without the
// canvas, draws the canvas and the overlays at its new place and blits once, so it should cost a
// fraction of drawing the view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <afxwin.h>
#include <afxframe.h>
#include <gdiplus.h>

#include "app/tests/scenarios/longdocument.h"
#include "base/znocopy.h"
#include "bench_pageview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"

namespace
{
constexpr int kPapers = 100;
constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr int kSide = 600;
constexpr int kStep = 900;
// The canvas state a move sets: the page's rendering leaves the canvas out.
constexpr WORD kCanvasMoving = 2;
const char16_t* const kLine = u"The quick brown fox jumps over the lazy dog while the class copies the worksheet.";

// The program's editor view, full HD, over a writing document whose body runs over kPapers
// papers, its page's canvas holding 50 squares shown in the middle of the view.
struct Scene
{
    Scene()
    {
        esTextPage* page = nullptr;
        esTopTable* body = nullptr;
        doc = scenario::NewWritingDocument(page, body);
        const int perPaper = scenario::ParagraphsPerPaper(doc, page, kLine);
        for (int i = 0; i < perPaper * kPapers; i++)
        {
            esPara* para = new esPara();
            linetest::Fill(*para, kLine, 0);
            body->GetFirstCell()->Append(para);
        }
        doc->AdjustLayoutPages(1);
        papers = page->GetPageCount();
        frame = new CFrameWnd;
        frame->CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE,
                        CRect(0, 0, bench_pageview::kWidth, bench_pageview::kHeight), nullptr, 0);
        view = new bench_pageview::PaintView;
        view->Create(nullptr, u"view", WS_CHILD | WS_VISIBLE,
                     CRect(0, 0, bench_pageview::kWidth, bench_pageview::kHeight), frame, AFX_IDW_PANE_FIRST);
        agent = view->GetAgent();
        agent->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent->ClearViewFlags(EP_VF_RULER);
        view->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        agent->SetZoomValue(100);
        agent->SetFirstErased(1);
        agent->LayoutPages();
        canvas = agent->GetActiveCanvas();
        if (canvas)
        {
            const zRect& area = canvas->GetFrameRect();
            esShapePath* first = nullptr;
            for (int r = 0; r < kRows; r++)
                for (int c = 0; c < kColumns; c++)
                {
                    const int x = area.left + 1000 + c * kStep, y = area.top + 1000 + r * kStep;
                    std::vector<POINT> pts{{x, y}, {x + kSide, y}, {x + kSide, y + kSide}, {x, y + kSide}, {x, y}};
                    std::vector<BYTE> types{0, 1, 1, 1, 0x81};
                    auto* square = new esShapePath(pts.data(), types.data(), (int)pts.size());
                    canvas->AddItem(square, 1);
                    if (!first) first = square;
                }
            canvas->SetActive();
            canvas->InvalidateState();
            const zRect& s = first->GetSolidRect(1);
            Gdiplus::Point p(s.left, s.top);
            canvas->ToExternal(&p, 1);
            agent->ScrollToDocPoint(p.X, p.Y, 1);
        }
        session.PumpUntilIdle();
    }
    ~Scene()
    {
        frame->DestroyWindow();
        session.PumpUntilIdle();
        doc->Release();
    }
    Z_NO_COPY(Scene);

    ui::Session session;
    epDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    bench_pageview::PaintView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esCanvas* canvas = nullptr;
    int papers = 0;
};

double Least(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

bool Ready(benchmark::State& state, const Scene& scene)
{
    if (!scene.canvas)
        state.SkipWithError("the page has no canvas");
    else if (scene.papers < kPapers)
        state.SkipWithError("the document is shorter than the papers asked for");
    else
        return true;
    return false;
}

// The move under way: the page is rendered once without the canvas, as the move does; every
// frame then puts the canvas at the other of two places and paints it over that rendering.
void MoveCanvasFrame(benchmark::State& state)
{
    Scene scene;
    if (!Ready(state, scene)) return;
    esCanvas* canvas = scene.canvas;
    const int x = canvas->offx(), y = canvas->offy();
    canvas->SetState(kCanvasMoving);
    CBitmap* back = scene.agent->RenderPageWithoutCanvas(canvas);
    if (!back)
    {
        canvas->RemoveState(kCanvasMoving);
        state.SkipWithError("no rendering of the page without the canvas");
        return;
    }
    int step = 0;
    for (auto _ : state)
    {
        step ^= 1;
        canvas->SetOffset(x + 400 + step * 300, y + 300 + step * 200);
        CClientDC dc(scene.view);
        scene.agent->PaintMovedCanvasFrame(&dc, back, canvas, SRCCOPY);
    }
    delete back;
    canvas->RemoveState(kCanvasMoving);
    canvas->SetOffset(x, y);
    state.counters["papers"] = scene.papers;
}
BENCHMARK(MoveCanvasFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);

void ViewFullRepaint(benchmark::State& state)
{
    Scene scene;
    if (!Ready(state, scene)) return;
    HWND hwnd = scene.view->GetSafeHwnd();
    for (auto _ : state)
    {
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ::UpdateWindow(hwnd);
    }
    state.counters["papers"] = scene.papers;
}
BENCHMARK(ViewFullRepaint)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
} // namespace
