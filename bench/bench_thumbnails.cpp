// Page thumbnails of a 100-page document: made by the pane's cache and the "PagePainter" worker
// (queue, one page per pass under the reader lock, a store into the atlas) beside drawing the
// same pages directly at thumbnail size, in the same run; the worker's overhead should stay
// within 1.3 times the direct drawing. Beside it, what the user-interface thread feels while the
// worker renders: the 99th percentile of a SendMessage round trip to the pane (under 5 ms), and
// a paint of 10 cached thumbnails (2 ms at most). Second figures beside the first: the worker
// alone from a queue filled beforehand, and the worker's steps on this thread (no hand-off).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "app/panes/epwndpagelist.h"
#include "app/panes/tests/paperpane.h"
#include "base/zthread.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"

namespace
{
constexpr int kPages = 100;
constexpr int kWidth = 120;

using Clock = std::chrono::steady_clock;

// A pane over the 100 pages, every thumbnail inside the grid, with the frame's painter thread.
struct Bench
{
    Bench() : doc(panetest::NewPagesDocument(kPages)), painter(&epWndPageList::PainterProc, nullptr)
    {
        pane.width = kWidth + 30;
        pane.height = 17000; // a grid of every page (bitmaps stay below 32767 pixels a side)
        pane.view.doc = doc;
        pane.Update(0);
        pane.SetPainter(&painter);
        esBaseDoc::Clock();
        session.Advance(1000); // quiet: the worker renders at once
    }
    ~Bench()
    {
        if (target.GetSafeHdc()) target.SelectObject(oldTarget);
        painter.Exit();
        pane.SetPainter(nullptr);
        pane.view = {};
        pane.Update(0);
        doc->Release();
    }
    // Paints the pane into a window-sized target of w x h: queues what is missing and wakes the
    // worker. The target stays, as a window's surface does.
    void Paint(int w, int h)
    {
        if (w != targetSize.cx || h != targetSize.cy)
        {
            if (target.GetSafeHdc()) target.SelectObject(oldTarget);
            target.DeleteDC();
            targetBitmap.DeleteObject();
            CDC screen;
            target.CreateCompatibleDC(nullptr);
            targetBitmap.CreateCompatibleBitmap(&screen, w, h);
            oldTarget = target.SelectObject(&targetBitmap);
            targetSize = SIZE{w, h};
        }
        pane.OnDraw(&target, zRect(0, 0, w, h));
    }
    // The worker of the previous round out of its passes (it stays a while for the next paint,
    // its glyph caches warm). A round started before that could find it mid-pass, waiting out a
    // retry on the manual clock, which never moves here.
    void WorkerGone()
    {
        while (pane.IsPainterBusy()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // The worker thread ended (a painterless pane lets it go at its next wait).
    void WorkerEnded()
    {
        while (painter.IsValid()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Every picture made again by the worker: the grid is dropped and laid out anew. Answers the
    // wall time of this thread's paint in milliseconds.
    double RenderAll()
    {
        WorkerGone();
        const int before = pane.renders.load();
        pane.m_cache.Reset();
        pane.Update(epWndPageList::PENDING_RELAYOUT);
        const auto t0 = Clock::now();
        Paint(pane.width, pane.m_szTotal.cy);
        const double paint = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        while (pane.renders.load() - before < kPages) std::this_thread::sleep_for(std::chrono::microseconds(50));
        return paint;
    }
    ui::Session session;
    esDocument* doc;
    zThread painter;
    panetest::PaperPane pane;
    CDC target;
    CBitmap targetBitmap;
    HGDIOBJ oldTarget = nullptr;
    SIZE targetSize{0, 0};
};

Bench& Shared()
{
    static Bench* bench = new Bench; // kept to the end of the run: the benchmarks share it
    return *bench;
}

// Processor time of the whole process (the worker's included), in milliseconds.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Processor time of the calling thread, in milliseconds.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The wall time includes this thread's full-height paint that queues all 100 pages (the worker,
// started by the layout, takes them while the paint draws) and depends on how the system
// schedules the worker (below normal priority); beside it, the processor time of the process and
// the worker's share of it.
void ThumbnailsByCacheAndWorker(benchmark::State& state)
{
    Bench& b = Shared();
    double cpu = 0, ui = 0, paint = 0;
    for (auto _ : state)
    {
        const double t0 = ProcessCpuMs(), u0 = ThreadCpuMs();
        paint += b.RenderAll();
        cpu += ProcessCpuMs() - t0;
        ui += ThreadCpuMs() - u0;
    }
    state.counters["pages"] = kPages;
    state.counters["process_cpu_ms"] = cpu / (double)state.iterations();
    // The worker's share: what this thread spent laying out, painting and waiting is left out.
    state.counters["worker_cpu_ms"] = (cpu - ui) / (double)state.iterations();
    // This thread's full-height paint, the worker rendering meanwhile.
    state.counters["paint_ms"] = paint / (double)state.iterations();
}

// The same 100 pictures from a queue the pane's paint filled beforehand (outside the timing):
// the worker's own wall time, its passes, reads, renders and stores, without this benchmark's
// full-height paint of a 17,000-pixel target, which a window of the program never makes.
void ThumbnailsByWorkerFromAQueue(benchmark::State& state)
{
    Bench& b = Shared();
    for (auto _ : state)
    {
        b.WorkerGone();
        const int before = b.pane.renders.load();
        // Without a painter through the layout and the paint, which would otherwise start it.
        b.pane.SetPainter(nullptr);
        b.WorkerEnded();
        b.pane.m_cache.Reset();
        b.pane.Update(epWndPageList::PENDING_RELAYOUT);
        b.Paint(b.pane.width, b.pane.m_szTotal.cy);
        b.pane.SetPainter(&b.painter);
        const auto t0 = Clock::now();
        b.painter.ResetThreadParameter(static_cast<epPagePainterPane*>(&b.pane));
        b.painter.Run();
        while (b.pane.renders.load() - before < kPages) std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["pages"] = kPages;
}

void ThumbnailsDrawnDirectly(benchmark::State& state)
{
    Bench& b = Shared();
    double cpu = 0;
    for (auto _ : state)
    {
        const double t0 = ProcessCpuMs();
        for (int i = 0; i < kPages; ++i)
        {
            RECT r{};
            b.pane.GetItemRect(i, &r);
            CDC dc;
            CBitmap bitmap;
            panetest::PaperPane::RenderPaper(b.doc, i, r.right - r.left, r.bottom - r.top, dc, bitmap);
            benchmark::DoNotOptimize(dc.GetSafeHdc());
            dc.DeleteDC();
        }
        cpu += ProcessCpuMs() - t0;
    }
    state.counters["pages"] = kPages;
    state.counters["process_cpu_ms"] = cpu / (double)state.iterations();
}

// SendMessage round trips to the pane's window while the worker renders every page again.
void SendMessageWhileRendering(benchmark::State& state)
{
    Bench& b = Shared();
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 400), nullptr, 0);
    panetest::PaperPane pane;
    pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 200, 400), &host, 1);
    std::vector<double> trips;
    for (auto _ : state)
    {
        trips.clear();
        b.WorkerGone();
        const int before = b.pane.renders.load();
        b.pane.m_cache.Reset();
        b.pane.Update(epWndPageList::PENDING_RELAYOUT);
        b.Paint(b.pane.width, b.pane.m_szTotal.cy);
        while (b.pane.renders.load() - before < kPages)
        {
            const auto t0 = Clock::now();
            pane.SendMessage(WM_NULL, 0, 0);
            trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::sort(trips.begin(), trips.end());
    state.counters["p99_ms"] = trips.empty() ? 0.0 : trips[std::min(trips.size() - 1, trips.size() * 99 / 100)];
    state.counters["trips"] = (double)trips.size();
    pane.DestroyWindow();
    host.DestroyWindow();
}

// A paint of 10 thumbnails whose pictures are all in the atlas.
void PaintTenCachedThumbnails(benchmark::State& state)
{
    Bench& b = Shared();
    b.RenderAll();
    RECT tenth{};
    b.pane.GetItemRect(9, &tenth);
    const int h = tenth.bottom + 1;
    b.Paint(b.pane.width, h);
    for (auto _ : state) b.Paint(b.pane.width, h);
    state.counters["queued"] = b.pane.HasPagesWaiting() ? 1 : 0;
}

double Least(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// The worker's steps for 100 pages (read, render, store) on this thread, without the worker's
// scheduling: the grid dropped and laid out anew, then one paint queues every page.
void ThumbnailsWorkerStepsOnThisThread(benchmark::State& state)
{
    Bench& b = Shared();
    b.WorkerGone();
    b.pane.SetPainter(nullptr);
    b.WorkerEnded();
    for (auto _ : state)
    {
        state.PauseTiming();
        b.pane.m_cache.Reset();
        b.pane.Update(epWndPageList::PENDING_RELAYOUT);
        b.Paint(b.pane.width, b.pane.m_szTotal.cy);
        state.ResumeTiming();
        while (b.pane.HasPagesWaiting()) b.pane.PaintPass();
    }
    b.pane.SetPainter(&b.painter);
    state.counters["pages"] = kPages;
}
} // namespace

BENCHMARK(ThumbnailsByCacheAndWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ComputeStatistics("min", Least);
BENCHMARK(ThumbnailsByWorkerFromAQueue)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(13)->Repetitions(3)->ComputeStatistics("min", Least);
BENCHMARK(ThumbnailsDrawnDirectly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ComputeStatistics("min", Least);
BENCHMARK(SendMessageWhileRendering)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(PaintTenCachedThumbnails)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ThumbnailsWorkerStepsOnThisThread)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ComputeStatistics("min", Least);
