// One typed character the whole road through the document view, beside the library's own road
// for the same character, in a paragraph in the middle of a 200-page document. Target: the
// view's road within 2x of the library's.
//
// The view's road: WM_CHAR to the view, the character filter, the agent's buffer, the posted
// EPM_FLUSHCHARS, the flush as an undo step with its relayout and refresh, and the view's next
// paint of what the flush invalidated.
//
// The library's road: the edit controller's OnChar and flush of the same character, then the
// library's own drawing of the update rectangle the flush reports (the page list's OnDrawPage
// of that paper, through a page render, into an off-screen bitmap of the rectangle's size at
// the view's zoom). The flush alone draws nothing; the drawing of what it changed is work the
// view's paint must do as well, so the comparison is of like with like: what the view adds is
// the message road, the invalidation, its buffer and the copy to the window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/core/espagerender.h"
#include "document/doc/espagedraw.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/esupdaterect.h"
#include "document/layout/tests/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/tests/esline_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/win32/testing/uidriver.h"

namespace
{
const int kPages = 200;
// Characters typed into one paragraph before the caret goes on to the next one (outside the
// timing), so that every measured character goes into a paragraph of about the same length.
const int kTypedPerRound = 16;

// The body text flows over the text page's papers as the program lays it out: rows the width
// of the page's client area, stacked from its top margin and going on at the top of the next
// paper when one is full, each in that paper's own coordinates.
class PageFlow : public layouttest::LineColumn
{
public:
    PageFlow(const RECT& client) : LineColumn(client.right - client.left), m_client(client)
    {
        m_nLineLeft = client.left;
    }
    // Lays the paragraph out at the flow's current place; the paper it starts on.
    int Place(esPara& para, esStyleSheet* sheet)
    {
        Layout(para, sheet);
        int height = 0;
        for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
            height += row->m_rcRow.bottom - row->m_rcRow.top;
        if (m_y + height > m_client.bottom && m_y > m_client.top)
        {
            m_page++;
            m_y = m_client.top;
        }
        for (esBaseParaRow* row = para.GetFirstRow(); row; row = row->m_pNextRow)
        {
            row->m_rcRow.left = m_client.left;
            row->m_rcRow.right = m_client.right;
            row->m_rcRow.top += m_y;
            row->m_rcRow.bottom += m_y;
        }
        m_y += height;
        return m_page;
    }
    int Pages() const { return m_page + 1; }

private:
    RECT m_client;
    int m_y = 0;
    int m_page = 0;
};

// A new writing document whose first text page holds the body text in its page table, over
// 200 papers, the caret in a paragraph on the middle paper, which is the active one.
struct Document
{
    Document() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        esTextPage* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
        esMstPage* master = page->GetMstPage();
        const SIZE paper = master->GetPageClientSize();
        const RECT margins = master->GetMargins();
        const RECT client{margins.left, margins.top, margins.left + paper.cx, margins.top + paper.cy};
        auto* body = new esTopTable();
        body->SetGrid(1, 1);
        body->GetFirstCell()->RemoveAllItems();
        page->SetTopTable(body);
        doc->GetStyleSheet()->CheckMakeFont0();
        PageFlow flow(client);
        // Equal paragraphs until the 200 papers are full; the caret starts in the first one of
        // the middle paper.
        for (;;)
        {
            esPara* para = new esPara();
            linetest::Fill(*para, u"A paragraph of the body text, long enough for a row or two.", 0);
            body->GetFirstCell()->Append(para);
            const int on = flow.Place(*para, doc->GetStyleSheet());
            para->EraseModifyFlags(1);
            if (on == kPages)
            {
                body->GetFirstCell()->DetachLines(para, para);
                delete para;
                break;
            }
            if (on == kPages / 2 && !middle) middle = para, at = paragraphs.size();
            paragraphs.emplace_back(para, on);
        }
        middlePage = kPages / 2;
        page->SetPageCount(kPages);
        body->SetPageCount(kPages);
        body->SetPageHeight(paper.cy);
        doc->AdjustLayoutPages(1);
        // Laid out, nothing is left marked changed (the paragraph taken off above marked its
        // table).
        middle->EraseModifyFlags(1);
        ui = doc->GetTextUI();
        ui->SetTextUI(body);
        ui->CancelSel(ePos(middle, kCaret, ES_TRIM_NORMAL));
        doc->get_ppl()->SetActiveGPage(middlePage, 0);
    }
    // The caret goes on to the next paragraph, as a click there would put it; the active paper
    // follows it.
    void NextParagraph()
    {
        at = (at + 1) % paragraphs.size();
        middle = paragraphs[at].first;
        middlePage = paragraphs[at].second;
        ui->CancelSel(ePos(middle, kCaret, ES_TRIM_NORMAL));
        doc->get_ppl()->SetActiveGPage(middlePage, 0);
    }
    ~Document()
    {
        ui->SetTextUI(nullptr);
        doc->Release();
    }
    static const int kCaret = 10;
    epDocument* doc;
    // Every paragraph with the paper it starts on.
    std::vector<std::pair<esPara*, int>> paragraphs;
    size_t at = 0;
    esPara* middle = nullptr;
    int middlePage = 0;
    esTextUI* ui = nullptr;
};

epDocView* MakeView()
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, u"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, nullptr,
                       0, &context))
        return nullptr;
    frame->InitialUpdateFrame(nullptr, TRUE);
    return static_cast<epDocView*>(frame->GetActiveView());
}

// One character through the view: the message, the flush it posts, the paint. Answers the
// pixels the paint covered (the update region's bounding box).
double TypeInView(HWND hwnd, WCHAR ch)
{
    ::SendMessageW(hwnd, WM_CHAR, ch, 1);
    MSG m;
    while (::PeekMessageW(&m, hwnd, EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_REMOVE))
        ::DispatchMessageW(&m);
    RECT pending{};
    const double pixels =
        ::GetUpdateRect(hwnd, &pending, FALSE) ? (double)(pending.right - pending.left) * (pending.bottom - pending.top) : 0;
    ::UpdateWindow(hwnd);
    return pixels;
}

void ViewRoad(benchmark::State& state)
{
    ui::Session session;
    Document d;
    epDocView* view = MakeView();
    epUIViewAgent* agent = view->GetAgent();
    agent->Attach(d.doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    agent->LayoutPages(0);
    // The view shows the caret's line in its middle, as after a click there.
    const RECT line = d.middle->GetFirstRow()->m_rcRow;
    agent->ScrollToDocPoint(POINT{(line.left + line.right) / 2, (line.top + line.bottom) / 2});
    view->SetFocus();
    session.PumpUntilIdle();
    const HWND hwnd = view->GetSafeHwnd();
    int typed = 0;
    double pixels = 0;
    for (auto _ : state)
    {
        pixels += TypeInView(hwnd, u'x');
        if (++typed == kTypedPerRound)
        {
            state.PauseTiming();
            d.NextParagraph();
            typed = 0;
            const RECT next = d.middle->GetFirstRow()->m_rcRow;
            agent->ScrollToDocPoint(POINT{(next.left + next.right) / 2, (next.top + next.bottom) / 2});
            ::UpdateWindow(hwnd);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["painted_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    view->GetParentFrame()->DestroyWindow();
}

// The library draws the paper's part inside the flush's rectangle (page units) at zoom 100
// into a bitmap of that many pixels, as a view's paint of that rectangle would.
void DrawUpdateRect(Document& d, HDC screen, const RECT& box)
{
    const float scale = 0.01f; // zoom 100
    const int width = (int)std::ceil((box.right - box.left) * scale) + 1;
    const int height = (int)std::ceil((box.bottom - box.top) * scale) + 1;
    if (width <= 1 || height <= 1) return;
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    {
        eg_gui::GDC gdc(mem);
        esPageRender render(&gdc, d.doc->GetStyleSheet());
        eg_graphics::egGraphics* g = render.GetGraphics(1);
        g->BeginDraw();
        const UINT saved = render.SetGraphicsMode(scale, -box.left * scale, -box.top * scale);
        g->Clear(Gdiplus::Color(0xFFFFFFFF));
        esPageList* list = d.doc->get_ppl();
        esPageDrawInfo info(list->GPageToPPage(d.middlePage), nullptr);
        list->OnDrawPage(&render, &info);
        g->Restore(saved);
        g->EndDraw();
    }
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
}

void LibraryRoad(benchmark::State& state)
{
    ui::Session session;
    Document d;
    HDC screen = ::GetDC(nullptr);
    double pixels = 0;
    auto type = [&](WCHAR ch) {
        d.ui->OnChar(ch, 1, 0);
        esUpdateRect rect(d.middlePage, 0);
        benchmark::DoNotOptimize(d.ui->FlushTyping(d.doc, &rect));
        if (const RECT* box = rect.GetBounding())
        {
            DrawUpdateRect(d, screen, *box);
            pixels += (box->right - box->left) * 0.01 * (box->bottom - box->top) * 0.01;
        }
    };
    int typed = 0;
    for (auto _ : state)
    {
        type(u'x');
        if (++typed == kTypedPerRound)
        {
            state.PauseTiming();
            d.NextParagraph();
            typed = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["drawn_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    ::ReleaseDC(nullptr, screen);
}
} // namespace

BENCHMARK(ViewRoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryRoad)->Unit(benchmark::kMicrosecond);
