// One typed character the whole road through the document view: WM_CHAR to the view, the
// character filter, the agent's buffer, the posted EPM_FLUSHCHARS, the flush as an undo step
// with its relayout and refresh, and the view's next paint, in a paragraph in the middle of a
// 200-page document. Beside it, in the same run, the library's own part of that road: the edit
// controller's OnChar and flush of the same character into the same kind of document. The
// target: the view's road within 2x of the library's.
#include <benchmark/benchmark.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/esupdaterect.h"
#include "document/layout/tests/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/tests/esline_fixture.h"
#include "platform/win32/testing/uidriver.h"

namespace
{
const int kPages = 200;
const int kParagraphs = kPages * 20;

// The body text of the document: one cell of paragraphs.
class Body : public esTopTable
{
public:
    Body()
    {
        m_wType = ES_TYPE_TOP_TABLE;
        SetGrid(1, 1);
        GetFirstCell()->RemoveAllItems();
    }
};

// A body of many laid-out paragraphs on a document of 200 pages, the caret in the middle one.
struct Document
{
    Document() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        doc->InitFirstPage(ES_KIND_WRITING);
        for (int i = 1; i < kPages; ++i)
            doc->get_ppl()->Add(esPageList::MakeDocPage(0x2002));
        doc->AdjustLayoutPages(1);
        for (int i = 0; i < kParagraphs; ++i)
        {
            esPara* para = new esPara();
            linetest::Fill(*para, u"A paragraph of the body text, long enough for a row or two.", 0);
            body.GetFirstCell()->Append(para);
            if (i == kParagraphs / 2) middle = para;
        }
        body.SetParent(doc->get_ppl());
        doc->GetStyleSheet()->CheckMakeFont0();
        for (esTextLine* line = body.GetFirstCell()->GetFirst(); line; line = line->m_pNext)
        {
            column.Layout(*static_cast<esPara*>(line), doc->GetStyleSheet());
            line->EraseModifyFlags(1);
        }
        ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        ui->CancelSel(ePos(middle, 10, ES_TRIM_NORMAL));
        doc->get_ppl()->SetActiveGPage(kPages / 2, 0);
    }
    ~Document()
    {
        ui->SetTextUI(nullptr);
        doc->Release();
    }
    epDocument* doc;
    Body body;
    esPara* middle = nullptr;
    layouttest::LineColumn column{400000};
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

void ViewRoad(benchmark::State& state)
{
    ui::Session session;
    Document d;
    epDocView* view = MakeView();
    epUIViewAgent* agent = view->GetAgent();
    agent->Attach(d.doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    agent->LayoutPages(0);
    view->SetFocus();
    session.PumpUntilIdle();
    const HWND hwnd = view->GetSafeHwnd();
    for (auto _ : state)
    {
        ::SendMessageW(hwnd, WM_CHAR, u'x', 1);
        MSG m;
        while (::PeekMessageW(&m, hwnd, EPM_FLUSHCHARS, EPM_FLUSHCHARS, PM_REMOVE))
            ::DispatchMessageW(&m);
        ::UpdateWindow(hwnd);
    }
    state.SetItemsProcessed(state.iterations());
    view->GetParentFrame()->DestroyWindow();
}

void LibraryRoad(benchmark::State& state)
{
    Document d;
    for (auto _ : state)
    {
        d.ui->OnChar(u'x', 1, 0);
        esUpdateRect rect(0, 0);
        benchmark::DoNotOptimize(d.ui->FlushTyping(d.doc, &rect));
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(ViewRoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryRoad)->Unit(benchmark::kMicrosecond);
