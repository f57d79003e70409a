// The cutting line in progress is one for the whole program, but it belongs to the view that
// began it: another view's press starts a line of its own, and a view that goes away takes its
// line with it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"

namespace
{
const int kCutLineTool = 953;

class SharedCutLine : public viewtest::CanvasView
{
};

TEST_F(SharedCutLine, AnotherViewsPressStartsItsOwnLineAndAClosedViewTakesItsLineAlong)
{
    Canvas()->SetActive();
    ASSERT_NE(agent->GetActiveCanvas(), nullptr);
    epDocView* other = viewtest::MakeView(700);
    ASSERT_NE(other, nullptr);
    epUIViewAgent* second = other->GetAgent();
    second->Attach(doc, new epMFCWnd(other), EP_VIEW_DOCUMENT);
    ASSERT_NE(second->GetActiveCanvas(), nullptr);
    ASSERT_EQ(agent->SetActiveTool(kCutLineTool, 1), 1);
    ASSERT_EQ(second->SetActiveTool(kCutLineTool, 1), 1);

    agent->DrawPolyline(POINT{1000, 1000}, 1);
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 1);
    second->DrawPolyline(POINT{2000, 2000}, 1);
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 1) << "the first view's points never cut here";
    agent->DrawPolyline(POINT{1000, 1000}, 1);
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 1) << "and the second's none there";

    // The first view's line stays while another view closes.
    other->GetParentFrame()->DestroyWindow();
    session.PumpUntilIdle();
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 1);
    second = nullptr;
    // Its own view closing takes it along.
    view->GetParentFrame()->DestroyWindow();
    view = nullptr;
    session.PumpUntilIdle();
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 0);
}
} // namespace
