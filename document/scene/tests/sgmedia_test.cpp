// The stage medium: which activations start a transition and what the stage hears of them, the
// random transition, the page map's ids and the blank page a reset shows.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/zsystem.h"
#include "document/animation/esslideinfo.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/sgmedia.h"
#include "document/scene/tplykpr.h"

namespace
{
// A stage that records what the medium tells it, and leaves any transition to the test.
class HearingStage : public esStage
{
public:
    void OnPageActive(elfPPage* page, elfPageSwitch* pageSwitch) override { heard.push_back({page, pageSwitch}); }
    std::vector<std::pair<elfPPage*, elfPageSwitch*>> heard;
};

struct Medium
{
    Medium()
    {
        stage.SetMedia(&media);
        RECT r{0, 0, 800, 600};
        for (elfPPage* p : {&one, &two})
        {
            p->OnLoadPage(&r);
            p->GetPlayKpr()->GetSlideInfo()->wEffect = 0x0A14;
        }
        // The pages play laid out in a 1000 x 750 view.
        client = RECT{0, 0, 1000 + zPixel(2), 750 + zPixel(2)};
    }
    void Show(elfPPage* page)
    {
        media.GetLamp()->SetActivePage(page);
        media.GetLamp()->RecalcLayout(&client);
    }
    HearingStage stage;
    sgMedia media{&stage};
    elfPPage one{&stage, 0};
    elfPPage two{&stage, 1};
    RECT client;
};
} // namespace

// The transition is made from the new page's settings over what the old page showed, and the
// stage is handed it; activating the page already shown does nothing at all.
TEST(StageMedium, ActivationStartsTheNewPagesTransitionOnce)
{
    Medium m;
    m.one.GetPlayKpr()->GetSlideInfo()->wEffect = 0x1900;
    m.Show(&m.one);
    ASSERT_EQ(1u, m.stage.heard.size());
    EXPECT_EQ(&m.one, m.stage.heard[0].first);
    EXPECT_EQ(nullptr, m.stage.heard[0].second) << "effect 0 switches without a transition";
    EXPECT_EQ(nullptr, m.media.GetPageSwitch());

    m.Show(&m.two);
    ASSERT_EQ(2u, m.stage.heard.size());
    elfPageSwitch* running = m.media.GetPageSwitch();
    ASSERT_NE(nullptr, running);
    EXPECT_EQ(running, m.stage.heard[1].second);
    EXPECT_EQ(0x14, running->GetKind());
    EXPECT_EQ(10, running->GetTotalFrames());
    EXPECT_EQ(zRect(0, 0, 1000, 750), running->GetArea()) << "the old page's place in its view";
    EXPECT_EQ(&m.one, m.media.GetSubLamp()->GetPage());

    // The page shown again: no copy, no transition, no word to the stage.
    m.media.OnPageActive(&m.two);
    EXPECT_EQ(2u, m.stage.heard.size());
    EXPECT_EQ(&m.one, m.media.GetSubLamp()->GetPage()) << "the sub presenter was copied again";
    EXPECT_EQ(running, m.media.GetPageSwitch());
}

// While a transition runs another activation makes none and hands the stage null; once it is
// removed the next one starts.
TEST(StageMedium, NoSecondTransitionWhileOneRuns)
{
    Medium m;
    m.Show(&m.one);
    elfPageSwitch* first = m.media.GetPageSwitch();
    ASSERT_NE(nullptr, first);
    m.Show(&m.two);
    ASSERT_EQ(2u, m.stage.heard.size());
    EXPECT_EQ(&m.two, m.stage.heard[1].first);
    EXPECT_EQ(nullptr, m.stage.heard[1].second);
    EXPECT_EQ(first, m.media.GetPageSwitch());
    m.media.RemovePageSwitch();
    EXPECT_EQ(nullptr, m.media.GetPageSwitch());
    m.Show(&m.one);
    EXPECT_NE(nullptr, m.media.GetPageSwitch());
    EXPECT_EQ(m.media.GetPageSwitch(), m.stage.heard.back().second);
}

// The first page after a reset comes in from the blank page, which the switch is told; a page
// after a played page does not.
TEST(StageMedium, TheSwitchKnowsWhenItLeavesTheBlankPage)
{
    Medium m;
    m.media.Reset();
    m.media.GetLamp()->RecalcLayout(&m.client);
    m.Show(&m.one);
    elfPageSwitch* first = m.media.GetPageSwitch();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->IsFromBlank());
    EXPECT_NE(zRect(), first->GetArea()) << "the blank page's place still bounds the effect";
    m.media.RemovePageSwitch();
    m.Show(&m.two);
    ASSERT_NE(nullptr, m.media.GetPageSwitch());
    EXPECT_EQ(0, m.media.GetPageSwitch()->IsFromBlank());
}

// The random transition picks one of the 58 kinds, a different one each turn, and never plays
// as itself.
TEST(StageMedium, TheRandomTransitionPicksAnewEachTurn)
{
    Medium m;
    m.one.GetPlayKpr()->GetSlideInfo()->wEffect = 0x05FF;
    m.two.GetPlayKpr()->GetSlideInfo()->wEffect = 0x05FF;
    std::vector<int> kinds;
    for (int turn = 0; turn < 6; turn++)
    {
        m.Show(turn % 2 ? &m.two : &m.one);
        elfPageSwitch* running = m.media.GetPageSwitch();
        ASSERT_NE(nullptr, running) << turn;
        EXPECT_GE(running->GetKind(), 0);
        EXPECT_LE(running->GetKind(), 57);
        EXPECT_EQ(5 + (running->GetKind() == 18 || running->GetKind() == 21 ? 5 : 0) +
                      (running->GetKind() == 17 || (running->GetKind() >= 36 && running->GetKind() <= 39) ? 1 : 0),
                  running->GetTotalFrames())
            << "the duration byte stays";
        kinds.push_back(running->GetKind());
        m.media.RemovePageSwitch();
    }
    for (size_t i = 1; i < kinds.size(); i++)
        EXPECT_NE(kinds[i - 1], kinds[i]);
}

// Reset drops the page and the transition, tells the stage, and shows the blank page, made
// once: id 0, index -1, 48000 x 27000.
TEST(StageMedium, ResetShowsOneBlankPage)
{
    Medium m;
    m.Show(&m.one);
    ASSERT_NE(nullptr, m.media.GetPageSwitch());
    m.media.Reset();
    EXPECT_EQ(nullptr, m.media.GetPageSwitch());
    elfPPage* blank = m.media.GetActivePage();
    ASSERT_NE(nullptr, blank);
    EXPECT_NE(&m.one, blank);
    EXPECT_EQ(0u, blank->GetPageID());
    EXPECT_EQ(-1, blank->GetPPage());
    EXPECT_EQ(48000, blank->GetPageRect().right - blank->GetPageRect().left);
    EXPECT_EQ(27000, blank->GetPageRect().bottom - blank->GetPageRect().top);
    EXPECT_EQ(0, m.media.GetResetWord());
    ASSERT_GE(m.stage.heard.size(), 2u);
    EXPECT_EQ((std::pair<elfPPage*, elfPageSwitch*>{nullptr, nullptr}), m.stage.heard[1]);
    m.media.Reset();
    EXPECT_EQ(blank, m.media.GetActivePage()) << "the blank page is made once";
    EXPECT_EQ(blank, m.media.GetPageMap()->GetBlankPage(&m.stage));
    EXPECT_EQ(0u, m.media.GetPageMap()->GetCount()) << "the blank page is not in the map";
}

// Loaded pages are registered under ids from 1 up and become active.
TEST(StageMedium, LoadedPagesTakeIdsFromOne)
{
    Medium m;
    m.media.OnNewPageLoaded(&m.one);
    m.media.OnNewPageLoaded(&m.two);
    EXPECT_EQ(1u, m.one.GetPageID());
    EXPECT_EQ(2u, m.two.GetPageID());
    EXPECT_EQ(&m.two, m.media.GetActivePage());
    void* found = nullptr;
    ASSERT_TRUE(m.media.GetPageMap()->Lookup(1, found));
    EXPECT_EQ(&m.one, found);
    EXPECT_EQ(3, m.media.GetPageMap()->NextId());
}

// The window's size is kept; the frame update runs under the page lock of the shown page.
TEST(StageMedium, SizeAndFrame)
{
    Medium m;
    RECT r{10, 20, 650, 500};
    m.media.OnSizeWindow(&r);
    EXPECT_EQ(640, m.media.GetCanvasSize().cx);
    EXPECT_EQ(480, m.media.GetCanvasSize().cy);
    m.media.SetOutputFlags(1);
    m.media.SetOutputFlags(4);
    EXPECT_EQ(5u, m.media.GetOutputFlags());
    m.media.UpdateFrame(nullptr);
    m.Show(&m.one);
    m.media.UpdateFrame(nullptr);
    m.media.UpdateFrame(&m.two);
    EXPECT_EQ(m.one.GetPageState(), m.media.GetPageState());
}
