// The main toolbar's tabs on a wide window: once a page is placed, no button it shows reaches
// beyond its right edge; expanding mother buttons one after another folds the older ones away.
#include "app/tests/appfixture.h"
#include "app/tests/startedframe.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "app/shell/epmainframe.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

using apptest::TestApp;

namespace
{
class RibbonFit : public apptest::StartedFrame
{
protected:
    void Start(const char16_t* line, int width)
    {
        ASSERT_NO_FATAL_FAILURE(StartedFrame::Start(line));
        frame->ShowWindow(SW_SHOW);
        frame->SetWindowPos(nullptr, 0, 0, width, 900, SWP_NOZORDER | SWP_NOACTIVATE);
        session.PumpUntilIdle();
    }

    // Activates a tab and places the frame's bars.
    xDockPanel* Show(xBaseControlPanel* page)
    {
        Container()->SetActiveTabPanel(page);
        frame->RecalcLayout();
        session.PumpUntilIdle();
        return dynamic_cast<xDockPanel*>(page);
    }

};

std::vector<xToolbarButton*> Mothers(xPanelList* page)
{
    std::vector<xToolbarButton*> found;
    for (xBaseControlPanel* g = page->GetHead(); g; g = g->GetNext())
        if (auto* panel = dynamic_cast<xToolbarPanel*>(g))
            for (xToolbarButton* b = panel->GetFirstButton(); b; b = b->GetNext())
                if (b->GetFlags() & 0x800) found.push_back(b);
    return found;
}

int ExpandedCount(const std::vector<xToolbarButton*>& mothers)
{
    int n = 0;
    for (xToolbarButton* b : mothers) n += b->IsMotherExpand() ? 1 : 0;
    return n;
}

// The shown buttons of a page whose right edge passes `right`, as "group:command@right".
std::string ButtonsBeyond(xPanelList* page, int right)
{
    std::ostringstream out;
    for (xBaseControlPanel* g = page->GetHead(); g; g = g->GetNext())
    {
        const UINT group = g->GetTabObj() ? g->GetTabObj()->GetID() : 0;
        if (g->GetRect().right > right) out << group << "@" << g->GetRect().right << " ";
        auto* panel = dynamic_cast<xToolbarPanel*>(g);
        if (!panel) continue;
        for (xToolbarButton* b = panel->GetFirstButton(); b; b = b->GetNextButton())
        {
            if (!b->IsVisible() || b->IsSeparator()) continue;
            if (b->GetButtonRect().right > right)
                out << group << ":" << (b->GetButtonInfo() ? b->GetButtonInfo()->m_nID : 0) << "@"
                    << b->GetButtonRect().right << " ";
        }
    }
    return out.str();
}
} // namespace

TEST_F(RibbonFit, EveryShownButtonOfEveryTabLiesWithinThePageAt1920PixelsWide)
{
    struct Case
    {
        const char16_t* line;
        int width;
        int tabs;
    };
    for (const Case& c : {Case{u"", 1920, 10}, Case{u"/Embedding", 1920, 7}})
    {
        Start(c.line, c.width);
        xToolbarContainer* container = Container();
        ASSERT_NE(container, nullptr);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        ASSERT_GE(client.right, c.width - 40) << "the window did not take the width " << c.width;
        int tabs = 0;
        for (xBaseControlPanel* page = container->GetHead(); page; page = page->GetNext())
        {
            const UINT caption = page->GetTabObj() ? page->GetTabObj()->GetID() : 0;
            ASSERT_EQ(container->SetActiveTabPanel(page), page) << caption;
            frame->RecalcLayout();
            session.PumpUntilIdle();
            auto* list = dynamic_cast<xPanelList*>(page);
            ASSERT_NE(list, nullptr) << caption;
            ASSERT_GT(page->GetRect().Width(), c.width / 2) << caption;
            const int right = page->GetRect().right;
            EXPECT_LE(right, client.right) << caption;
            EXPECT_EQ(ButtonsBeyond(list, right), "") << "tab " << caption << " at " << c.width << " past " << right;
            ++tabs;
        }
        EXPECT_EQ(tabs, c.tabs) << c.width;
        Stop();
    }
}

// Clicking every mother button of a tab in turn: the one clicked last opens its block, and older
// open blocks fold until the page fits again (or only the last one is left open).
TEST_F(RibbonFit, MotherButtonsClickedInTurnFoldTheOlderOnesUntilThePageFits)
{
    for (int width : {1280, 1920})
    {
        Start(u"", width);
        int tabsWithMothers = 0;
        for (xBaseControlPanel* page = Container()->GetHead(); page; page = page->GetNext())
        {
            const UINT caption = page->GetTabObj() ? page->GetTabObj()->GetID() : 0;
            xDockPanel* dock = Show(page);
            ASSERT_NE(dock, nullptr) << caption;
            const std::vector<xToolbarButton*> mothers = Mothers(dock);
            if (mothers.empty()) continue;
            ++tabsWithMothers;
            EXPECT_EQ(ExpandedCount(mothers), 0) << "tab " << caption << " starts with its mother buttons folded";
            const bool fitsFolded = ButtonsBeyond(dock, dock->GetRect().right).empty();
            for (xToolbarButton* mother : mothers)
            {
                ::Sleep(3); // a later click carries a later stamp
                dock->OnOwnerButtonClicked(mother);
                EXPECT_TRUE(mother->IsMotherExpand()) << caption;
                // The block it heads is on show: the button after it is walked to.
                EXPECT_EQ(mother->GetNextButton(), mother->GetNext()) << caption;
                const std::string beyond = ButtonsBeyond(dock, dock->GetRect().right);
                if (fitsFolded && ExpandedCount(mothers) > 1)
                {
                    EXPECT_EQ(beyond, "") << "tab " << caption << " at " << width;
                }
            }
            // A second click folds it again.
            dock->OnOwnerButtonClicked(mothers.back());
            EXPECT_FALSE(mothers.back()->IsMotherExpand()) << caption;
        }
        EXPECT_EQ(tabsWithMothers, 5) << width;
        Stop();
    }
}

// Mother buttons a saved state opens at start fold, oldest first, once the page does not fit.
TEST_F(RibbonFit, MotherButtonsOpenedByASavedStateFoldUntilThePageFits)
{
    for (int width : {1280, 1920})
    {
        Start(u"", width);
        for (xBaseControlPanel* page = Container()->GetHead(); page; page = page->GetNext())
        {
            const UINT caption = page->GetTabObj() ? page->GetTabObj()->GetID() : 0;
            auto* dock = dynamic_cast<xDockPanel*>(page);
            ASSERT_NE(dock, nullptr) << caption;
            const std::vector<xToolbarButton*> mothers = Mothers(dock);
            if (mothers.size() < 2) continue;
            Show(page);
            const bool fitsFolded = ButtonsBeyond(dock, dock->GetRect().right).empty();
            zTypedMap<UINT, LONG> saved;
            for (xToolbarButton* b : mothers) saved.SetAt(b->GetButtonInfo()->m_nID << 16, 1);
            dock->LoadState(saved);
            Show(page);
            EXPECT_GE(ExpandedCount(mothers), 1) << caption;
            if (fitsFolded)
            {
                EXPECT_EQ(ButtonsBeyond(dock, dock->GetRect().right), "") << "tab " << caption << " at " << width;
            }
        }
        Stop();
    }
}
