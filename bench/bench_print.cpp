// Printing: a 100-page text document through the document view's print steps (preparation
// without a dialog, then for each sheet OnPrepareDC, StartPage, OnPrint, EndPage, and EndDoc
// writing the file) into the built-in PDF printer, beside cairo drawing the same lines of text
// and each page's frame straight onto its own PDF surface, in the same run. Figures are pages
// a second; the target is the view's print within 3x of cairo's time. The last entry prints the
// ratio as a counter.
#include <benchmark/benchmark.h>

#include <afxwin.h>
#include <afxframe.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/tests/scenarios/longdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kPages = 100;
const char16_t* const kLine = u"The quick brown fox jumps over the lazy dog while the class copies the worksheet.";

// A view of the program over a writing document of kPages papers of the same paragraph.
struct Scene
{
    Scene() : documents("XDG_DOCUMENTS_DIR", dir.Native("").c_str())
    {
        esTextPage* page = nullptr;
        esTopTable* body = nullptr;
        doc = scenario::NewWritingDocument(page, body);
        perPaper = scenario::ParagraphsPerPaper(doc, page, kLine);
        for (int i = 0; i < perPaper * kPages; i++)
        {
            esPara* para = new esPara();
            linetest::Fill(*para, kLine, 0);
            body->GetFirstCell()->Append(para);
        }
        doc->AdjustLayoutPages(1);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
        frame = new CFrameWnd;
        frame->Create(nullptr, u"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, nullptr, 0,
                      &context);
        frame->InitialUpdateFrame(nullptr, TRUE);
        view = static_cast<epDocView*>(frame->GetActiveView());
        view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        view->GetAgent()->LayoutPages();
        session.PumpUntilIdle();
    }
    ~Scene()
    {
        frame->DestroyWindow();
        session.PumpUntilIdle();
        doc->Release();
    }
    // One job of every page into a file; the number of sheets printed.
    int PrintOnce()
    {
        CPrintInfo info;
        info.m_bDirect = TRUE;
        if (!view->OnPreparePrinting(&info)) return 0;
        CDC dc;
        dc.Attach(info.m_pPD->m_pd.hDC);
        info.m_pPD->m_pd.hDC = nullptr;
        dc.m_bPrinting = TRUE;
        const std::u16string out = dir.Path("job.pdf");
        DOCINFOW job{};
        job.cbSize = sizeof job;
        job.lpszDocName = u"bench";
        job.lpszOutput = out.c_str();
        view->OnBeginPrinting(&dc, &info);
        int sheets = 0;
        if (::StartDocW(dc.m_hDC, &job) > 0)
        {
            for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); info.m_nCurPage++)
            {
                view->OnPrepareDC(&dc, &info);
                ::StartPage(dc.m_hDC);
                view->OnPrint(&dc, &info);
                ::EndPage(dc.m_hDC);
                sheets++;
            }
            ::EndDoc(dc.m_hDC);
        }
        view->OnEndPrinting(&dc, &info);
        return sheets;
    }

    // The printer defaults (the built-in PDF printer) live with an application.
    CWinApp app;
    testsupport::TempDir dir;
    testsupport::ScopedEnv documents;
    ui::Session session;
    epDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    epDocView* view = nullptr;
    int perPaper = 0;
};

// Made on first use and closed by the last entry, while the window layer is still there (a
// run that leaves that entry out leaves the scene to the process's end).
Scene* g_scene = nullptr;
Scene& TheScene()
{
    if (!g_scene) g_scene = new Scene;
    return *g_scene;
}

double g_view = 0, g_cairo = 0;

double Least(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void PrintThroughTheView(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::vector<double> times;
    int sheets = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        sheets = scene.PrintOnce();
        if (sheets != kPages) state.SkipWithError("the job did not print every page");
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_view = Least(times);
    state.counters["sheets"] = sheets;
    state.counters["pages_per_second"] = g_view > 0 ? kPages / g_view : 0;
}
BENCHMARK(PrintThroughTheView)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same number of lines on each A4 page, set in the free serif face at 10.5 points, with the
// page's frame: what the PDF printer writes, without the program's layout and drawing.
void CairoDirect(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::string path = scene.dir.Native("cairo.pdf");
    const std::string line = testsupport::U8(kLine);
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.28, 841.89);
        cairo_t* cr = cairo_create(surface);
        cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10.5);
        for (int page = 0; page < kPages; page++)
        {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 0.5);
            cairo_rectangle(cr, 56, 67, 483, 708);
            cairo_stroke(cr);
            for (int i = 0; i < scene.perPaper; i++)
            {
                cairo_move_to(cr, 60, 80 + i * (700.0 / std::max(1, scene.perPaper)));
                cairo_show_text(cr, line.c_str());
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_cairo = Least(times);
    state.counters["pages_per_second"] = g_cairo > 0 ? kPages / g_cairo : 0;
}
BENCHMARK(CairoDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

void Ratio(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(g_view);
    state.counters["view_over_cairo"] = g_cairo > 0 ? g_view / g_cairo : 0;
    state.counters["target"] = 3.0;
    delete g_scene;
    g_scene = nullptr;
}
BENCHMARK(Ratio)->Iterations(1);
} // namespace
