#pragma once
// The editor view the page benchmarks share: a borderless full-HD top-level frame whose client is
// exactly the program's view, without the ruler strip, on a new writing document's A4 page at
// zoom 100, laid out and idle.
#include <benchmark/benchmark.h>
#include <afxwin.h>
#include <afxframe.h>

#include "app/shell/epdocument.h"
#include "app/view/epmfcwnd.h"
#include "app/view/epview.h"
#include "base/znocopy.h"
#include "platform/testing/uidriver.h"

namespace bench_pageview
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The view as the document view is: its drawing is the agent's page drawing.
class PaintView : public epView
{
public:
    void OnDraw(CDC* dc) override { m_agent.Draw(dc); }
};

struct PageView
{
    PageView() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        doc->InitFirstPage(ES_KIND_WRITING);
        doc->AdjustLayoutPages(1);
        frame = new CFrameWnd;
        frame->CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0);
        view = new PaintView;
        view->Create(nullptr, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), frame, AFX_IDW_PANE_FIRST);
        view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        // No ruler strip: the client is the whole window.
        view->GetAgent()->ClearViewFlags(EP_VF_RULER);
        view->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        view->GetAgent()->SetZoomValue(100);
        view->GetAgent()->SetFirstErased(1);
        view->GetAgent()->LayoutPages();
        session.PumpUntilIdle();
    }
    ~PageView()
    {
        frame->DestroyWindow();
        session.PumpUntilIdle();
        doc->Release();
    }
    Z_NO_COPY(PageView);

    // Each iteration repaints the whole view at once.
    void RepaintEach(benchmark::State& state)
    {
        HWND hwnd = view->GetSafeHwnd();
        for (auto _ : state)
        {
            ::InvalidateRect(hwnd, nullptr, FALSE);
            ::UpdateWindow(hwnd);
        }
    }

    ui::Session session;
    epDocument* doc;
    CFrameWnd* frame = nullptr;
    PaintView* view = nullptr;
};
} // namespace bench_pageview
