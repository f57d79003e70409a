// A show starts on the medium's blank page, so its first page comes in with the transition set
// for it, over the blank page's place, as every later page does; a first page without one cuts
// in. No Player thread runs here: the stage only records what it is handed.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "document/animation/esslideinfo.h"
#include "document/doc/esplayscene.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/sgmedia.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"

namespace
{
// A stage that records the transitions it is handed and leaves them to the test.
class RecordingStage : public esStage
{
public:
    using esStage::esStage;
    void OnPageActive(elfPPage*, elfPageSwitch* pageSwitch) override { handed.push_back(pageSwitch); }
    std::vector<elfPageSwitch*> handed;
};

// Two papers played in a 800 x 450 window; the first paper's transition as given.
struct Start
{
    explicit Start(WORD firstEffect) : pages({1, 1}), hwnd(playtest::PlayWindow(800, 450)), window(hwnd), scene(&pages.doc)
    {
        tag_SLIDEINFO info = *pages.page(0)->GetSlideInfo();
        info.wEffect = firstEffect;
        pages.page(0)->SetSlideInfo(&info, 0);
        pages.list()->RecalcLayoutPages();
        stage = std::make_unique<RecordingStage>(&window, &pages.doc, &scene);
        scene.Attach(stage.get());
    }
    ~Start()
    {
        scene.GetMedia()->RemovePageSwitch();
        scene.ClearActivePage();
        scene.DeletePlayPage(first);
        stage.reset();
        DestroyWindow(hwnd);
    }
    // The show's start as the Player thread makes it: the medium reset, the play area sized,
    // then the first page loaded and shown.
    void Play()
    {
        scene.ResetMedia();
        RECT client{0, 0, 800, 450};
        scene.OnSizeWindow(&client);
        first = scene.LoadPlayPage(stage.get(), 0, nullptr);
        ASSERT_NE(nullptr, first);
        scene.SetActivePage(first);
    }

    doctest::Pages pages;
    HWND hwnd;
    stagetest::TestWindow window;
    esPlayScene scene;
    std::unique_ptr<RecordingStage> stage;
    elfPPage* first = nullptr;
};
} // namespace

TEST(PlaySceneStart, AShowStartsOnTheBlankPage)
{
    Start s(0);
    s.scene.ResetMedia();
    elfPPage* blank = s.scene.GetActivePage();
    ASSERT_NE(nullptr, blank);
    EXPECT_EQ(0u, blank->GetPageID());
    EXPECT_EQ(-1, s.scene.GetActivePageIndex());
    EXPECT_EQ(nullptr, s.scene.GetMedia()->GetPageSwitch());
    s.scene.ResetMedia();
    EXPECT_EQ(blank, s.scene.GetActivePage()) << "one blank page for every start";
}

// The first page's crossfade is made over the blank page's place in the view, and the stage is
// handed it to prepare; the page is shown at the end of it.
TEST(PlaySceneStart, TheFirstPageComesInWithItsTransition)
{
    Start s(0x1950);
    ASSERT_NO_FATAL_FAILURE(s.Play());
    elfPageSwitch* running = s.scene.GetMedia()->GetPageSwitch();
    ASSERT_NE(nullptr, running) << "the first page cut in";
    ASSERT_FALSE(s.stage->handed.empty());
    EXPECT_EQ(running, s.stage->handed.back());
    EXPECT_EQ(0x50, running->GetKind());
    EXPECT_EQ(25, running->GetTotalFrames());
    const zRect& area = running->GetArea();
    EXPECT_GT(area.Width(), 400) << "the transition has no place to draw in";
    EXPECT_GT(area.Height(), 400);
    EXPECT_LE(area.right, 800);
    EXPECT_LE(area.bottom, 450);
    EXPECT_EQ(s.first, s.scene.GetActivePage());
    EXPECT_EQ(0, s.scene.GetActivePageIndex());
}

TEST(PlaySceneStart, AFirstPageWithoutATransitionCutsIn)
{
    Start s(0);
    ASSERT_NO_FATAL_FAILURE(s.Play());
    EXPECT_EQ(nullptr, s.scene.GetMedia()->GetPageSwitch());
    EXPECT_EQ(s.first, s.scene.GetActivePage());
}
