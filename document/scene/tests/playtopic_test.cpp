// A play page's keeper: its revival marks the page, and a flying zoom topic on a play page
// fills what the presenter's camera shows and lands at the centre of the presenter's view.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/ttopic.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/sgmedia.h"
#include "document/scene/tplykpr.h"
#include "document/style/escolorscheme.h"

namespace
{
// A stage that keeps what its topic-preparation hook was handed.
struct TopicStage : esStage
{
    void OnPreSetTopic(TPlyKpr* keeper, int steps) override { handed.push_back({keeper, steps}); }
    std::vector<std::pair<TPlyKpr*, int>> handed;
};

// An 800 x 600 play page shown by the stage's presenter in a 1000 x 750 view (scale 80), with
// the keeper's rectangle A set apart from the page, and an object (100, 100)-(200, 150) whose
// film plays.
struct ShownPage
{
    TopicStage stage;
    sgMedia media{&stage};
    elfPPage page{&stage, 0};
    esColorScheme scheme;
    esRole role;
    std::unique_ptr<elfActor> subject;

    ShownPage()
    {
        stage.SetMedia(&media);
        stage.SetCurLamp(media.GetLamp());
        RECT r{0, 0, 800, 600};
        page.OnLoadPage(&r);
        page.SetColorScheme(&scheme);
        elfLamp* lamp = media.GetLamp();
        lamp->SetActivePage(&page);
        const RECT client{0, 0, 1000 + zPixel(2), 750 + zPixel(2)};
        lamp->RecalcLayout(&client);
        TPlyKpr* keeper = page.GetPlayKpr();
        RECT a{0, 0, 1000, 1000};
        keeper->SetRectA(&a);
        keeper->SetRectB(zRect(a), nullptr);
        keeper->GetSlideInfo()->SetFPS(25);
        keeper->GetTopic()->Reset();
        anFilm* film = new anFilm(0, 40);
        auto* action = new anAction();
        action->ResetPos(10);
        action->ResetLength(1);
        film->Add(action);
        film->m_stop = tag_STOPBIT{0, 0x80FF0000, 100u << 8};
        role.AddFilm(film);
        RECT object{100, 100, 200, 150};
        subject = std::make_unique<elfActor>(nullptr, &object, &role);
        subject->InitAgent(&object);
        subject->OnAttach(&page, keeper, keeper->GetScene());
        eaAct* act = subject->GetAct();
        eaFilm* f = subject->GetActor()->InitFilms();
        act->SetFilm(f);
        f->SetPlayState((f->GetPlayState() & ~7u) | 3);
        act->SetExecuteFrame(f, 20, 21);
    }
};
} // namespace

TEST(PlayPageKeeper, AFlightLandsAtTheCentreOfWhatThePresenterShows)
{
    ShownPage s;
    ASSERT_EQ(s.media.GetLamp()->GetPageScale(), 80);
    TTopic* topic = s.page.GetPlayKpr()->GetTopic();
    ASSERT_EQ(topic->SetupTopics(s.subject->GetAgent(), TTopic::kFlying), 1);
    topic->Skip();
    ASSERT_EQ(topic->GetFocusState(), TTopic::kHeldUp);
    Gdiplus::REAL e[6];
    topic->GetMatrix().GetElements(e);
    EXPECT_NEAR(e[0], 7.2f, 1e-3) << "90 per cent of the 800 x 600 camera, not of rectangle A";
    Gdiplus::PointF c(150, 125);
    topic->GetMatrix().TransformPoints(&c, 1);
    EXPECT_NEAR(c.X, 400.0f, 0.01f) << "the view's centre on the page, not rectangle A's (500, 500)";
    EXPECT_NEAR(c.Y, 300.0f, 0.01f);
}

TEST(PlayPageKeeper, RevivingTheKeeperMarksThePage)
{
    elfPPage page(nullptr, 0);
    page.TakeRevivedMark();
    ASSERT_EQ(page.GetPlayKpr()->OnRevive(1), 1);
    EXPECT_EQ(page.TakeRevivedMark(), 1);
    EXPECT_EQ(page.GetPlayKpr()->OnRevive(0), 0) << "already valid";
    EXPECT_EQ(page.IsRevived(), 0);
}

TEST(PlayPageKeeper, ATopicOnAPlayPageHandsItsStepCountToTheStage)
{
    ShownPage s;
    TPlyKpr* keeper = s.page.GetPlayKpr();
    TTopic* topic = keeper->GetTopic();
    // A flight of duration 100 at 25 frames a second plans 25 steps; a fixed zoom without a
    // close-up duration plans 25 x 150 / 100 + 1.
    ASSERT_EQ(topic->SetupTopics(s.subject->GetAgent(), TTopic::kFlying), 1);
    ASSERT_EQ(s.stage.handed.size(), 1u);
    EXPECT_EQ(s.stage.handed[0].first, keeper);
    EXPECT_EQ(s.stage.handed[0].second, 25);
    topic->Reset();
    ASSERT_EQ(topic->SetupTopics(s.subject->GetAgent(), TTopic::kFixed), 1);
    ASSERT_EQ(s.stage.handed.size(), 2u);
    EXPECT_EQ(s.stage.handed[1].first, keeper);
    EXPECT_EQ(s.stage.handed[1].second, 38);
}
