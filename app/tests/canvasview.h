#pragma once
// A view whose agent is on a document whose page holds its own canvas, active; the program
// clock stands still unless a test moves it. The tests of commands on canvases start from it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/testing/canvaspage_fixture.h"
#include "platform/testing/uidriver.h"

namespace viewtest
{
class CanvasView : public ::testing::Test
{
protected:
    CanvasView()
    {
        PlatformClockSetManual(5000000);
        body.LayOutIn(doc, column);
        view = viewtest::MakeView(0);
        agent = view->GetAgent();
        agent->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        doc->get_ppl()->Add(page);
        doc->get_ppl()->RecalcLayoutPages();
        doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
        agent->LayoutPages();
        session.PumpUntilIdle();
    }
    ~CanvasView() override
    {
        if (view && ::IsWindow(view->GetSafeHwnd())) view->DestroyWindow();
        PlatformClockSetReal();
    }

    esCanvas* Canvas() { return page->canvases.GetFirst(); }

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc"};
    layouttest::LineColumn column{400000};
    canvastest::CanvasPage* page = new canvastest::CanvasPage;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
};
} // namespace viewtest
