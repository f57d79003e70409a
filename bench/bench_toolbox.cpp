// The symbol tool box's full rendering of a group of 500 drawings (headers, cells, every symbol
// drawn through its shape box) beside the same 500 icons (a square outline each, at the same
// cells) drawn with direct cairo calls into an image surface of the same size, in the same run
// (target: within 2x, and under 100 ms). Hovering over the symbols afterwards renders nothing
// again: the "renders" counter stays 0. The rendering copies each symbol's kept picture; the
// first rendering, which draws every symbol, is the second figure.
#include <benchmark/benchmark.h>

#include <afxwin.h>
#include <cairo.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/panes/eprestreectrl.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/epwndtoolbox.h"
#include "base/zmemory.h"
#include "bench_library.h"
#include "bench_ratio.h"
#include "document/shapes/esshapepath.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kSymbols = 500;
constexpr int kWidth = 300;
constexpr int kHeight = 6000;

struct Group : BenchLibrary
{
    Group() : BenchLibrary("benchtoolbox")
    {
        const BYTE empty[] = {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41};
        if (!error.empty()) return;
        {
            epStorage storage(path);
            storage.SetAccessMode(STGM_READWRITE);
            IStorage* top = storage.OpenPath(u"\\Lib\\");
            zSharedMemory memory(const_cast<BYTE*>(empty), sizeof empty);
            if (!top || !storage.WriteNewStream(top, u"G", &memory))
            {
                error = "the group is not made";
                return;
            }
        }
        epSymbolList list;
        list.filePath = path;
        list.folderPath = u"\\Lib\\";
        list.streamName = u"G";
        list.Load();
        for (int i = 0; i < kSymbols; ++i)
        {
            auto* symbol = new epSbGrap;
            const int side = 1000 + 10 * (i % 50);
            std::vector<POINT> pts{{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
            std::vector<BYTE> types{0, 1, 1, 1, 0x81};
            symbol->AddItem(new esShapePath(pts.data(), types.data(), (int)pts.size()));
            symbol->RecalcLayout();
            list.InsertAt(symbol, -1);
        }
        if (!list.Save()) error = "the group is not saved";
    }
};

Group& Shared()
{
    static Group group;
    return group;
}

struct Pane
{
    ui::Session session;
    CWnd host;
    epWndToolBox box;
    Pane()
    {
        host.CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kWidth + 20, 800),
                      nullptr, 0);
        box.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 101);
        epResItemRef ref(6);
        ref.file = Shared().path;
        ref.folder = u"\\Lib\\";
        ref.name = u"G";
        box.AddLibrary(ref);
    }
    ~Pane()
    {
        box.DestroyWindow();
        host.DestroyWindow();
    }
};

// The pane's group of symbols, or null with the benchmark skipped and told why.
epSymbolList* LoadedList(benchmark::State& state, Pane& pane)
{
    if (!Shared().error.empty())
    {
        state.SkipWithError(Shared().error.c_str());
        return nullptr;
    }
    epSymbolList* list = pane.box.groups.current ? pane.box.groups.current->GetList() : nullptr;
    if (!list || list->count != kSymbols)
    {
        state.SkipWithError("the group does not load");
        return nullptr;
    }
    return list;
}

void BM_ToolBoxRender(benchmark::State& state)
{
    Pane pane;
    epSymbolList* list = LoadedList(state, pane);
    if (!list) return;
    CClientDC dc(&pane.box);
    for (auto _ : state) pane.box.Render(&dc);
    // Hovering over every symbol after the rendering draws from the cache alone.
    pane.box.renders = 0;
    for (epSbGrap* s = list->first; s; s = s->next)
    {
        const RECT c = s->cell;
        pane.box.HitTest(CPoint(pane.box.groups.content.left + (c.left + c.right) / 2,
                                pane.box.groups.content.top + (c.top + c.bottom) / 2));
    }
    state.counters["renders"] = pane.box.renders;
}

// The same rendering when no symbol's picture is kept yet: every symbol drawn through its shape
// box, as the first rendering of a group and any after a change of the group draw them.
void BM_ToolBoxRenderFirst(benchmark::State& state)
{
    Pane pane;
    epSymbolList* list = LoadedList(state, pane);
    if (!list) return;
    CClientDC dc(&pane.box);
    for (auto _ : state)
    {
        list->ForgetPictures();
        pane.box.Render(&dc);
    }
}

void BM_CairoIcons(benchmark::State& state)
{
    if (!Shared().error.empty())
    {
        state.SkipWithError(Shared().error.c_str());
        return;
    }
    Pane pane;
    epSymbolList* list = pane.box.groups.current ? pane.box.groups.current->GetList() : nullptr;
    if (!list)
    {
        state.SkipWithError("the group does not load");
        return;
    }
    std::vector<RECT> cells;
    for (epSbGrap* s = list->first; s; s = s->next) cells.push_back(s->cell);
    const int height = kHeight + pane.box.GetHeaderHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
    for (auto _ : state)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        for (const RECT& c : cells)
        {
            const double inset = 4;
            cairo_rectangle(cr, c.left + inset + 0.5, c.top + inset + 0.5, c.right - c.left - 2 * inset,
                            c.bottom - c.top - 2 * inset);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
}
} // namespace

BENCHMARK(BM_ToolBoxRender)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ToolBoxRenderFirst)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_CairoIcons)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    return bench_ratio::RunAndCompare(argc, argv, "BM_ToolBoxRender", "BM_CairoIcons", 2.0,
                                      "the tool box rendering 500 symbols against the same icons drawn with cairo");
}
