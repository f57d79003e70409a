// Showing a paper by its number (the page pane's page-number box): the paper's page becomes the
// active one, its top comes in near the client's top, the page is shown unturned, and the zoom
// never stays above the fit.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "platform/testing/uidriver.h"

namespace
{
// One editor view on a document of six writing pages, laid out one below the other.
class ShowingPapers : public ::testing::Test, protected viewtest::AgentOnView
{
protected:
    ShowingPapers()
    {
        ShowWritingPages(6);
        AttachAgent(100);
    }
    esPageList* List() { return doc->get_ppl(); }
    RECT Client()
    {
        RECT client;
        agent.GetClientRect(&client);
        return client;
    }
};
} // namespace

TEST_F(ShowingPapers, ThePaperBecomesActiveWithItsTopJustBelowTheClientTop)
{
    ASSERT_EQ(List()->GetPaperCount(), 6);
    ASSERT_EQ(List()->GetActivePPage(), 0);
    for (int paper : {4, 1})
    {
        agent.ShowPaperPage(paper);
        EXPECT_EQ(List()->GetActivePPage(), paper);
        const RECT client = Client();
        const RECT rect = List()->GetPaperRect(paper);
        const POINT top = agent.DocToClient(POINT{(rect.left + rect.right) / 2, rect.top}, -1);
        const int height = client.bottom - client.top;
        // The top stands a twentieth of the client's height below its top edge (a pixel's rounding).
        EXPECT_LE(std::abs(top.y - (client.top + height / 20)), 2) << "paper " << paper;
        EXPECT_LE(std::abs(top.x - (client.left + client.right) / 2), 2) << "paper " << paper;
    }
}

TEST_F(ShowingPapers, APaperThatDoesNotExistChangesNothing)
{
    agent.ShowPaperPage(2);
    const int pos = ::GetScrollPos(view->GetSafeHwnd(), SB_VERT);
    for (int paper : {-1, 6, 100})
    {
        agent.ShowPaperPage(paper);
        EXPECT_EQ(List()->GetActivePPage(), 2) << paper;
        EXPECT_EQ(::GetScrollPos(view->GetSafeHwnd(), SB_VERT), pos) << paper;
    }
}

TEST_F(ShowingPapers, TheTurnIsUndoneAndAZoomAboveTheFitComesDownToIt)
{
    esPageRotation* rotation = List()->GetPageRotation();
    ASSERT_NE(rotation, nullptr);
    rotation->SetRotate(30.0f, zPoint(0, 0), zPoint(1000, 1000));
    ASSERT_FALSE(rotation->IsIdentity());
    agent.SetZoom(2000);
    agent.LayoutPages();
    agent.ShowPaperPage(3);
    EXPECT_TRUE(rotation->IsIdentity()) << "the paper is shown unturned";
    const int fit = agent.ComputeFitZoom(1, 0);
    EXPECT_EQ(agent.GetZoom(), fit);
    // A zoom below the fit stays.
    agent.SetZoom(fit / 2 > 10 ? fit / 2 : 10);
    agent.LayoutPages();
    const int low = agent.GetZoom();
    agent.ShowPaperPage(0);
    EXPECT_EQ(agent.GetZoom(), low);
}
