#pragma once
// The text document and the editor view the view benchmarks share: a new writing document whose
// text page holds 200 papers of equal body paragraphs, the caret in one on the middle paper,
// shown in the program's document view in a 1024 x 768 frame, the caret's line in the view's
// middle.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/znocopy.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"

namespace bench_textview
{
const int kPages = 200;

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
        textPage = page;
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
        middlePage = PaperOf(*middle, paragraphs[at].second);
        ui->CancelSel(ePos(middle, kCaret, ES_TRIM_NORMAL));
        doc->get_ppl()->SetActiveGPage(middlePage, 0);
    }
    // The paper the program laid the paragraph's first row on. The flow above only estimates it
    // and misplaces a few paragraphs near the papers' tops; typing into one of them with the
    // paper before it active reports the change on both papers, and a view repaints both.
    int PaperOf(esPara& para, int estimate) const
    {
        esBaseParaRow* row = para.GetFirstRow();
        esMainColumn* main = row && row->m_pColumn ? row->m_pColumn->GetMainColumn() : nullptr;
        return main ? textPage->GetStartGPage() + main->GetPgIdx() : estimate;
    }
    ~Document()
    {
        ui->SetTextUI(nullptr);
        doc->Release();
    }
    Z_NO_COPY(Document);
    static const int kCaret = 10;
    epDocument* doc;
    // The document's text page; owned by the document.
    esTextPage* textPage = nullptr;
    // Every paragraph with the paper it starts on.
    std::vector<std::pair<esPara*, int>> paragraphs;
    size_t at = 0;
    esPara* middle = nullptr;
    int middlePage = 0;
    esTextUI* ui = nullptr;
};

inline epDocView* MakeView()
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

// The document shown in the program's document view, the caret's line in the view's middle, as
// after a click there; everything pending painted.
struct View
{
    View(ui::Session& session, Document& d) : doc(d)
    {
        view = MakeView();
        agent = view->GetAgent();
        agent->Attach(d.doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent->LayoutPages();
        ShowCaretLine();
        view->SetFocus();
        session.PumpUntilIdle();
        hwnd = view->GetSafeHwnd();
    }
    ~View() { view->GetParentFrame()->DestroyWindow(); }
    Z_NO_COPY(View);
    void ShowCaretLine()
    {
        const RECT line = doc.middle->GetFirstRow()->m_rcRow;
        agent->ScrollToDocPoint((line.left + line.right) / 2, (line.top + line.bottom) / 2, 1);
    }
    // Outside the timing: the view shows the caret's line again, painted; with `nextParagraph`
    // the caret goes on to the next paragraph first.
    void ShowCaretLineUntimed(benchmark::State& state, bool nextParagraph = false)
    {
        state.PauseTiming();
        if (nextParagraph) doc.NextParagraph();
        ShowCaretLine();
        ::UpdateWindow(hwnd);
        state.ResumeTiming();
    }
    // The whole client drawn again, as a paint after Invalidate draws it.
    void FullRepaint()
    {
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ::UpdateWindow(hwnd);
    }
    double ClientPixels() const
    {
        RECT client;
        ::GetClientRect(hwnd, &client);
        return (double)(client.right - client.left) * (client.bottom - client.top);
    }
    Document& doc;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND hwnd = nullptr;
};

// The baseline of the view benchmarks: the same view, showing the same text, painted whole.
inline void ViewFullRepaint(benchmark::State& state)
{
    ui::Session session;
    Document d;
    View v(session, d);
    for (auto _ : state)
        v.FullRepaint();
    state.SetItemsProcessed(state.iterations());
    state.counters["painted_px"] = v.ClientPixels();
}
} // namespace bench_textview
