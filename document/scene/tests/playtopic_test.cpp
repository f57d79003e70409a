// A play page's keeper: its revival marks the page, and a flying zoom topic on a play page
// fills what the presenter's camera shows and lands at the centre of the presenter's view. The
// object the topic flies up is held in front of the page by the page's hover.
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
#include "document/brushes/esscript.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/sgmedia.h"
#include "document/scene/tplykpr.h"
#include "document/scene/elftabula.h"
#include "document/scene/tests/scene_draw.h"
#include "document/scene/tests/shown_page.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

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
        scenetest::ViewInLamp(*media.GetLamp(), page);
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

namespace
{
// Records the matrix and opacity it is hit-tested under, and takes every hit; counts its draws.
class Probe : public elfContent
{
public:
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD) override
    {
        seen = m;
        seenOpacity = opacity;
        tests++;
        tag.SetHit(this, 5, 8, m);
    }
    void Render(elfPPage*, D2DRenderTarget*, D2D_SOURCES*, DWORD, DWORD) override { draws++; }
    D2DMatrix seen;
    DWORD seenOpacity = 0;
    int tests = 0;
    int draws = 0;
};

// The page's flying topic held on the object, its redraw requests taken.
TTopic* HoldUp(ShownPage& s)
{
    TTopic* topic = s.page.GetPlayKpr()->GetTopic();
    EXPECT_EQ(1, topic->SetupTopics(s.subject->GetAgent(), TTopic::kFlying));
    topic->Skip();
    s.page.GetHover()->UpdateTopic(topic);
    s.page.TakeUpFlags();
    return topic;
}
} // namespace

// The topic's object is held in front with the topic's transform and colour while the topic has
// it; a running topic keeps redrawing its layers; a topic that lets go leaves the page idle.
TEST(PlayPageFocus, AZoomTopicHoldsItsObjectInFrontWhileItHasIt)
{
    ShownPage s;
    elfHover* hover = s.page.GetHover();
    s.page.TakeUpFlags();
    hover->UpdateTopic(s.page.GetPlayKpr()->GetTopic());
    EXPECT_EQ(nullptr, s.page.GetFocusSubj()) << "no topic under way";
    EXPECT_EQ(0, s.page.TakeUpFlags());

    TTopic* topic = s.page.GetPlayKpr()->GetTopic();
    ASSERT_EQ(1, topic->SetupTopics(s.subject->GetAgent(), TTopic::kFlying));
    topic->Skip();
    s.page.TakeUpFlags();
    hover->UpdateTopic(topic);
    EXPECT_EQ(s.subject.get(), s.page.GetFocusSubj());
    EXPECT_EQ(elfHover::kTopic, s.page.GetFocusState());
    EXPECT_EQ(1, s.page.IsFocused());
    EXPECT_EQ(0, s.page.IsFocusing()) << "held, not zooming";
    EXPECT_EQ(0x200, s.page.TakeUpFlags()) << "a new subject in front redraws everything";
    EXPECT_EQ(D2DMatrix(topic->GetMatrix()), hover->GetBaseTransform());
    EXPECT_EQ(topic->GetColor(), hover->GetOverlayColor());
    EXPECT_EQ(topic->GetColor() & 0xFF000000, hover->GetOverlayAlpha());
    EXPECT_EQ(1, s.media.GetLamp()->HasFocusSubject());

    hover->UpdateTopic(topic);
    EXPECT_EQ(52, s.page.TakeUpFlags()) << "the same subject: its layers and the hover";

    topic->Reset();
    hover->UpdateTopic(topic);
    EXPECT_EQ(nullptr, s.page.GetFocusSubj());
    EXPECT_EQ(elfHover::kIdle, s.page.GetFocusState());
    EXPECT_EQ(0x200, s.page.TakeUpFlags());
    hover->UpdateTopic(topic);
    EXPECT_EQ(0, s.page.TakeUpFlags()) << "idle stays idle";
}

// While a subject is in front the page only records how it would draw it, asks for the focus
// layer for it and everything under it, and lets it answer hit tests under the recorded transform
// at full opacity; clearing the page lets it go.
TEST(PlayPageFocus, TheSubjectInFrontIsRecordedAndAnswersHits)
{
    ShownPage s;
    auto* probe = new Probe;
    s.subject->Add(&s.page, probe, 1);
    RECT r{0, 0, 800, 600};
    elfSubject* root = s.page.AddPage(&r, 0);
    auto* underneath = new Probe;
    root->Add(&s.page, underneath, 1);
    RECT inner{110, 110, 120, 120};
    elfSubject* child = s.page.NewSubj(nullptr, s.subject.get(), &inner, 0);
    HoldUp(s);
    ASSERT_EQ(1, s.page.IsFocused());

    testsupport::DibSurface surface(16, 16);
    D2DDevice device;
    D2DDCRenderTarget target;
    ASSERT_NO_FATAL_FAILURE(scenetest::BindDirect2D(device, target, surface));
    ASSERT_EQ(1, target.BeginDraw());
    const D2DMatrix drawn(2, 0, 0, 2, 5, 7);
    target.SetTransform(drawn);
    s.subject->Render(&s.page, &target, 128, 0xFF00FF00);
    EXPECT_EQ(0x4, s.page.TakeUpFlags());
    s.subject->Render(&s.page, &target, 128, 0xFF00FF00);
    EXPECT_EQ(0, s.page.TakeUpFlags()) << "drawn the same way again";
    s.subject->Render(&s.page, &target, 255, 0xFF00FF00);
    EXPECT_EQ(0x4, s.page.TakeUpFlags()) << "another opacity";
    ASSERT_EQ(1, target.EndDraw());
    EXPECT_EQ(0, probe->draws) << "the page does not draw it";
    EXPECT_EQ(drawn, s.page.GetHover()->GetTransform());
    EXPECT_EQ(255u, s.page.GetHover()->GetOpacity());
    EXPECT_EQ(0xFF00FF00u, s.page.GetHover()->GetReplacement());

    const struct
    {
        elfBaseSubject* subject;
        WORD flags;
    } cases[] = {{s.subject.get(), 4}, {child, 4}, {root, 2}};
    for (const auto& c : cases)
    {
        s.page.SetUpFlagsBy(c.subject);
        EXPECT_EQ(c.flags, s.page.TakeUpFlags());
    }

    ELFHITTAG tag(&s.page, 150, 120, 0);
    s.page.HitTest(tag, D2DMatrix(3, 0, 0, 3, 0, 0), 9);
    EXPECT_EQ(probe, tag.GetHitItem());
    EXPECT_EQ(0, underneath->tests) << "the page's lists are not asked";
    EXPECT_EQ(255u, probe->seenOpacity);
    const D2DMatrix seen = probe->seen;
    ELFHITTAG direct(&s.page, 150, 120, 0);
    s.subject->HitTest(255, direct, drawn, 9);
    EXPECT_EQ(probe->seen, seen) << "the recorded transform, not the page's";

    s.page.GetPlayKpr()->GetTopic()->Reset();
    s.page.GetHover()->UpdateTopic(s.page.GetPlayKpr()->GetTopic());
    ELFHITTAG again(&s.page, 150, 120, 0);
    s.page.HitTest(again, D2DMatrix(), 9);
    EXPECT_EQ(underneath, again.GetHitItem()) << "idle: the page's lists answer";
    ASSERT_EQ(1, target.BeginDraw());
    s.subject->Render(&s.page, &target, 255, 0);
    ASSERT_EQ(1, target.EndDraw());
    EXPECT_EQ(1, probe->draws) << "idle: the page draws it itself";
    target.ReleaseAllDependents();

    HoldUp(s);
    ASSERT_EQ(1, s.page.IsFocused());
    s.page.ResetPage();
    EXPECT_EQ(nullptr, s.page.GetFocusSubj());
    EXPECT_EQ(elfHover::kIdle, s.page.GetFocusState());
}

// The presenter writes on the tablet of the subject in front, under the subject's render matrix,
// and back on the page's own layer when it goes; the page lets go of the tablet before its items.
TEST(PlayPageFocus, ThePresenterWritesOnTheTabletOfTheSubjectInFront)
{
    ShownPage s;
    elfLamp* lamp = s.media.GetLamp();
    D2DMatrix m;
    ASSERT_EQ(s.page.GetTabula(), lamp->GetCurTabula(&m));
    EXPECT_EQ(lamp->GetMatrixPtoV(), m);
    EXPECT_EQ(&s.page, s.page.GetTabula()->GetPage());

    esStroke* stroke = esStroke::GetShared();
    const POINT points[2] = {{0, 0}, {50, 50}};
    stroke->SetPoints(0, points, 2, 4);
    HoldUp(s);
    elfTabula* tablet = lamp->GetCurTabula(&m);
    ASSERT_NE(nullptr, tablet);
    EXPECT_EQ(s.subject->GetTablet(), tablet);
    EXPECT_EQ(s.subject->GetMatrix(), m);
    EXPECT_EQ(&s.page, tablet->GetPage());
    EXPECT_EQ(nullptr, s.page.GetTabula()->GetPage()) << "the page's own layer let go";
    EXPECT_EQ(1, stroke->IsEmpty()) << "the stroke on the old layer is dropped";

    s.page.GetPlayKpr()->GetTopic()->Reset();
    s.page.GetHover()->UpdateTopic(s.page.GetPlayKpr()->GetTopic());
    EXPECT_EQ(s.page.GetTabula(), lamp->GetCurTabula(nullptr));
    EXPECT_EQ(nullptr, tablet->GetPage());

    s.page.ResetPage();
    EXPECT_EQ(nullptr, s.page.GetTabula()->GetPage()) << "let go with the page's items";
    EXPECT_EQ(s.page.GetTabula(), lamp->GetCurTabula(nullptr)) << "and taken again";
}
