// Opening a 200-page document to its first paint, beside an empty start, in process and in the
// same run. Target: the open within 3x of the empty start.
//
// The document is made here, once, through the library's own save: a writing document whose
// body text fills 200 text pages, serialized as the program saves it into the new user's
// documents folder.
//
// Open: the program's application object starts as `plumera <file>` does (the command line names
// the file) until the main frame and the document's view have painted: the messages handled and
// the framework's idle work done, as the program's loop does them, but not the layout of the
// pages off the screen, which the program does in its idle time after that (it is done after the
// clock stops, and the open counts only when the whole document was laid out in the end). Empty
// start: the same start with an empty command line. The two go in turn, a pair per iteration, so that the
// machine's changes of speed fall on both alike; the ratio counter is the median pair's.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include "app/tests/scenarios/longdocument.h"
#include "app/tests/scenarios/newuser.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "app/shell/ephelper.h"
#include "platform/testing/uidriver.h"
#include <winidle.h>
#include <wintext.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
const int kPages = 200;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

epHelper& Helper()
{
    static epHelper helper;
    return helper;
}

// Paragraphs of a few rows each, with some Han text, repeated over about kPages text pages;
// its page count as laid out, 0 when it was not written.
int WriteLongDocument(const std::string& path)
{
    return scenario::WriteLongDocument(
        path, kPages,
        u"A paragraph of the body text, long enough for a few rows on the page, with some more words "
        u"after it so that it wraps, \u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C\u3002");
}

// Handles the queue as the program's loop does, with the framework's own idle work (not the
// program's layout of pages off the screen), until nothing is left of either.
void PumpUntilPainted(epApp& app)
{
    MSG m;
    for (int rounds = 0; rounds < 10000; rounds++)
    {
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        {
            if (m.message == WM_QUIT) continue;
            if (!PlatformRunLoopMessage(&m))
            {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
        LONG count = 0;
        while (app.CWinApp::OnIdle(count++) && !::PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) {}
        if (!::PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) return;
    }
}

// The G pages of the document the application opened once its idle time is over; 0 when its
// layout is still pending, or differs from a layout of the whole document done at once.
int WholePages(epApp& app)
{
    CDocManager* manager = app.m_pDocManager;
    POSITION tp = manager ? manager->GetFirstDocTemplatePosition() : nullptr;
    CDocTemplate* tmpl = tp ? manager->GetNextDocTemplate(tp) : nullptr;
    POSITION dp = tmpl ? tmpl->GetFirstDocPosition() : nullptr;
    auto* doc = dp ? dynamic_cast<epDoc*>(tmpl->GetNextDoc(dp)) : nullptr;
    epDocument* document = doc ? doc->GetDocument() : nullptr;
    if (!document || document->IsLayoutPending()) return 0;
    const int pages = document->get_ppl()->GetLaidOutGPageCount();
    auto* page = dynamic_cast<esTextPage*>(document->get_ppl()->GetFirstPage());
    if (!page) return 0;
    page->GetTopTable()->SetModifiedFlags(0);
    document->AdjustLayoutPages(1);
    return document->get_ppl()->GetGPageCount() == pages ? pages : 0;
}

// One start of the application object with the command line until everything it shows has
// painted; its seconds, negative when it did not start, left something unpainted, or (with a
// file) did not lay the whole document out in the end (its page count goes to *pages).
double StartToFirstPaint(std::u16string commandLine, int* pages)
{
    ui::Session session;
    epApp app;
    app.m_lpCmdLine = commandLine.data();
    app.m_nCmdShow = SW_SHOWNORMAL;
    const Clock::time_point start = Clock::now();
    const BOOL started = app.InitInstance();
    PumpUntilPainted(app);
    double seconds = Seconds(start);
    HWND frame = app.m_pMainWnd ? app.m_pMainWnd->GetSafeHwnd() : nullptr;
    RECT pending{};
    if (!started || !frame || ::GetUpdateRect(frame, &pending, FALSE)) seconds = -1;
    session.PumpUntilIdle();
    if (pages && (*pages = WholePages(app)) == 0) seconds = -1;
    if (frame)
    {
        app.ExitInstance();
        if (::IsWindow(frame)) ::DestroyWindow(frame);
    }
    session.PumpUntilIdle();
    return seconds;
}

void OpenBesideEmptyStart(benchmark::State& state)
{
    Helper();
    static epDialogManager dialogs;
    std::vector<double> opens, empties, ratios;
    int pages = 0;
    for (auto _ : state)
    {
        scenario::NewUser user(VARNICA_DATA_DIR);
        if (!user.copied)
        {
            state.SkipWithError("the build's data folder is missing (build the plumera_data target)");
            break;
        }
        const std::string path = user.Documents() + "/long.qrd";
        state.PauseTiming();
        pages = WriteLongDocument(path);
        state.ResumeTiming();
        if (!pages)
        {
            state.SkipWithError("the document could not be written");
            break;
        }
        const double empty = StartToFirstPaint(u"", nullptr);
        const double open = StartToFirstPaint(PlatformFromUtf8("\"" + path + "\""), &pages);
        if (empty < 0 || open < 0)
        {
            state.SkipWithError("a start did not paint");
            break;
        }
        state.SetIterationTime(open + empty);
        opens.push_back(open);
        empties.push_back(empty);
        ratios.push_back(open / empty);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["open_ms"] = median(opens) * 1e3;
    state.counters["empty_ms"] = median(empties) * 1e3;
    state.counters["ratio"] = median(ratios);
    state.counters["pages"] = pages;
}
BENCHMARK(OpenBesideEmptyStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
