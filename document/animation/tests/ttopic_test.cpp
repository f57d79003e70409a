// Zoom topics: flying topics (steps, overlay alpha, zoom share, the flight back), fixed topics
// (step counts, the scale cap, zooming back to the page), refusals and the film states they give.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tkpr.h"
#include "document/animation/ttopic.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escolorscheme.h"

namespace ttopictest
{
const DWORD kMask = 0x80FF0000;

// A 1000×750 page with a colour scheme, at 25 frames per second, and one object on it whose
// film plays (status 3) with the given stop record.
struct TopicPage
{
    esColorScheme scheme;
    elfPage page{nullptr};
    std::unique_ptr<TKpr> keeper;
    esRole role;
    anFilm* film = nullptr;
    std::unique_ptr<elfActor> subject;

    explicit TopicPage(RECT object, DWORD stop = 0, DWORD param = 0, RECT pageRect = RECT{0, 0, 1000, 750})
    {
        page.SetColorScheme(&scheme);
        keeper = std::make_unique<TKpr>(&page);
        keeper->SetRectA(&pageRect);
        keeper->SetRectB(zRect(pageRect), nullptr);
        keeper->GetSlideInfo()->SetFPS(25);
        keeper->GetTopic()->Reset();
        film = new anFilm(0, 40);
        anAction* a = new anAction();
        a->ResetPos(10);
        a->ResetLength(1);
        film->Add(a);
        film->m_stop = tag_STOPBIT{stop, kMask, param};
        role.AddFilm(film);
        subject = std::make_unique<elfActor>(nullptr, &object, &role);
        subject->InitAgent(&object);
        subject->OnAttach(&page, keeper.get(), keeper->GetScene());
        eaAct* act = subject->GetAct();
        eaFilm* f = subject->GetActor()->InitFilms();
        act->SetFilm(f);
        f->SetPlayState((f->GetPlayState() & ~7u) | 3);
        act->SetExecuteFrame(f, 20, 21);
    }
    TTopic* topic() { return keeper->GetTopic(); }
    TAgent* agent() { return subject->GetAgent(); }
    DWORD state() { return subject->GetAct()->GetFilm()->GetPlayState(); }
};

Gdiplus::PointF Map(const Gdiplus::Matrix& m, float x, float y)
{
    Gdiplus::PointF p(x, y);
    m.TransformPoints(&p, 1);
    return p;
}

float M11(const Gdiplus::Matrix& m)
{
    Gdiplus::REAL e[6];
    m.GetElements(e);
    return e[0];
}
} // namespace ttopictest

using namespace ttopictest;

TEST(ZoomTopic, ACloseUpOfNoDurationIsOneStepAtFullAlpha)
{
    TopicPage p(RECT{100, 100, 300, 200});
    ASSERT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFlying), 1);
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kFlyUp);
    ASSERT_EQ(p.topic()->GetForwardCount(), 1);
    EXPECT_EQ(p.topic()->GetReturnCount(), 1);
    EXPECT_FLOAT_EQ(p.topic()->GetForwardSteps()->GetRatio(), 1.0f);
    EXPECT_EQ(p.topic()->OnAction(), 128u);
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kHeldUp);
    EXPECT_EQ(p.topic()->GetColor(), kMask) << "the full overlay alpha";
    EXPECT_FLOAT_EQ(p.topic()->GetRatio(), 1.0f);
    // The object lands centred in the page at 90 per cent of the view: 200×100 in 1000×750.
    const Gdiplus::PointF c = Map(p.topic()->GetMatrix(), 200, 150);
    EXPECT_NEAR(c.X, 500, 0.01);
    EXPECT_NEAR(c.Y, 375, 0.01);
    EXPECT_NEAR(M11(p.topic()->GetMatrix()), 4.5, 1e-4);
    EXPECT_EQ(p.topic()->OnAction(), 0u) << "a held topic does nothing";
    EXPECT_EQ(p.topic()->GetToppedAgent(), p.agent());
    EXPECT_TRUE(p.topic()->IsTopMost());
}

TEST(ZoomTopic, OneSecondAtTwentyFiveFramesIsTwentyFiveStepsEachWay)
{
    TopicPage p(RECT{100, 100, 300, 200}, 0, 100u << 8);
    ASSERT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFlying), 1);
    EXPECT_EQ(p.topic()->GetForwardCount(), 25);
    EXPECT_EQ(p.topic()->GetReturnCount(), 25);
    EXPECT_FLOAT_EQ(p.topic()->GetReturnSteps()->GetRatio(), 1.0f) << "the return list starts at t = 1";
    EXPECT_FLOAT_EQ(p.topic()->GetForwardSteps()->GetRatio(), 1.0f / 25);
    // The overlay alpha rises along a quarter sine.
    Gdiplus::Matrix m;
    const DWORD first = p.topic()->GetForwardSteps()->GetInfo(m);
    EXPECT_EQ(first >> 24, (DWORD)(128 * std::sin(1.0 / 25 * 3.14159265358979 / 2)));
    // Half-way the object is swollen: its interpolated scale times up to 2.
    for (int i = 0; i < 12; i++)
        p.topic()->OnAction();
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kFlyUp);
    EXPECT_GT(std::fabs(M11(p.topic()->GetMatrix())), 4.5f);
    p.topic()->Skip();
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kHeldUp);
    EXPECT_EQ(p.topic()->GetForwardCount(), 0);
}

TEST(ZoomTopic, CloseUpValueOneSetsTheShareOfTheView)
{
    TopicPage p(RECT{100, 100, 300, 200});
    const RECT view{0, 0, 1000, 750};
    struct Row
    {
        int style;
        float scale;
    };
    for (const Row& r : {Row{0, 4.5f}, Row{51, 5.0f}, Row{1, 2.5f}, Row{31, 4.0f}})
    {
        SCOPED_TRACE(r.style);
        Gdiplus::Matrix m;
        POINT a, b;
        ASSERT_EQ(TTopic::GetMovingUpMatrix(p.agent(), &view, &m, &a, &b, r.style), 1);
        EXPECT_NEAR(M11(m), r.scale, 1e-4);
        EXPECT_EQ(a.x, 200);
        EXPECT_EQ(a.y, 150);
    }
    // A full-screen topic takes the share from the role type: 95 per cent by default.
    Gdiplus::Matrix m;
    POINT a, b;
    ASSERT_EQ(TTopic::GetMovingUpMatrix(p.agent(), &view, &m, &a, &b, -1), 1);
    EXPECT_NEAR(M11(m), 4.75, 1e-4);
}

TEST(ZoomTopic, EmptyBoundsAreRefusedAndTheViewStays)
{
    for (const RECT& r : {RECT{100, 100, 100, 200}, RECT{100, 100, 300, 100}})
    {
        TopicPage p(r);
        const RECT view{0, 0, 1000, 750};
        Gdiplus::Matrix m;
        POINT a, b;
        EXPECT_EQ(TTopic::GetMovingUpMatrix(p.agent(), &view, &m, &a, &b, 0), 0);
        EXPECT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFlying), 0);
        EXPECT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFixed), 0);
        EXPECT_EQ(p.topic()->GetFocusState(), 0);
        EXPECT_TRUE(p.keeper->GetPageMatrix().IsIdentity());
        EXPECT_EQ(p.topic()->GetPageStepCount(), 0);
    }
}

TEST(ZoomTopic, FixedTopicStepCounts)
{
    struct Row
    {
        WORD kind;
        DWORD stop;
        DWORD param;
        int steps;
    };
    // 25·150/100 + 1; kind 5: 25·125/100; close-up style 1 or 2 takes value two (60 → 16).
    for (const Row& r : {Row{1, 0, 0, 38}, Row{2, 0, 60u << 8, 38}, Row{5, 0, 0, 31}, Row{1, 1u << 17, 60u << 8, 16},
                         Row{1, 2u << 17, 60u << 8, 16}, Row{1, 3u << 17, 60u << 8, 38}, Row{5, 1u << 17, 60u << 8, 31}})
    {
        SCOPED_TRACE(r.steps);
        TopicPage p(RECT{100, 100, 300, 200}, r.stop, r.param);
        ASSERT_EQ(p.topic()->SetupTopics(p.agent(), r.kind), 1);
        EXPECT_EQ(p.topic()->GetPageStepCount(), r.steps);
        EXPECT_EQ(p.topic()->GetKind(), r.kind);
        EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kZoomIn);
        EXPECT_EQ(p.topic()->SetupTopics(p.agent(), r.kind), 0) << "a topic is running";
    }
}

TEST(ZoomTopic, FixedTopicZoomsInHoldsAndGoesBackToThePage)
{
    TopicPage p(RECT{100, 100, 300, 250});
    ASSERT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFixed), 1);
    EXPECT_EQ((p.state() >> 16) & 0xFF, 1u) << "the film is told the zoom started";
    int applied = 0;
    while (p.topic()->OnAction() == 128 && applied < 100)
        applied++;
    EXPECT_EQ(applied, 38);
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kHeld);
    EXPECT_TRUE(p.topic()->IsFocused());
    EXPECT_EQ((p.state() >> 16) & 0xFF, 2u);
    // The object's centre is in the middle of the view at 90 per cent: 200×150 in 1000×750.
    const TTransform* view = p.keeper->GetTransform();
    EXPECT_NEAR(view->m_fScale, 4.5f, 1e-4);
    const Gdiplus::PointF c = Map(p.keeper->GetPageMatrix(), 200, 175);
    EXPECT_NEAR(c.X, 500, 0.5);
    EXPECT_NEAR(c.Y, 375, 0.5);
    // A jump pending holds the topic.
    eaFilm* film = p.subject->GetAct()->GetFilm();
    film->SetPlayState(film->GetPlayState() | eaFilm::kJump);
    EXPECT_EQ(p.topic()->SetupTopics(p.keeper.get(), 0), 0);
    film->SetPlayState(film->GetPlayState() & ~(DWORD)eaFilm::kJump);
    ASSERT_EQ(p.topic()->SetupTopics(p.keeper.get(), 0), 1);
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kZoomOut);
    EXPECT_EQ(p.topic()->GetPageStepCount(), 38);
    p.topic()->Skip();
    EXPECT_EQ(p.topic()->GetFocusState(), 0);
    EXPECT_EQ(p.topic()->GetToppedAgent(), nullptr);
    EXPECT_TRUE(p.keeper->GetPageMatrix().IsIdentity());
}

TEST(ZoomTopic, TheScaleOfAFixedTopicIsCappedAndSmallObjectsAreNotEnlarged)
{
    struct Row
    {
        RECT object;
        float scale;
    };
    for (const Row& r : {Row{RECT{100, 100, 201, 201}, 30.0f}, Row{RECT{100, 100, 150, 300}, 1.0f}, Row{RECT{100, 100, 180, 180}, 1.0f}})
    {
        TopicPage p(r.object, 0, 0, RECT{0, 0, 10000, 10000});
        ASSERT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFixed), 1);
        p.topic()->Skip();
        EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kHeld);
        EXPECT_FLOAT_EQ(p.keeper->GetTransform()->m_fScale, r.scale);
        // Centred in the view all the same.
        const Gdiplus::PointF c = Map(p.keeper->GetPageMatrix(), (r.object.left + r.object.right) / 2.0f,
                                      (r.object.top + r.object.bottom) / 2.0f);
        EXPECT_NEAR(c.X, 5000, 1);
        EXPECT_NEAR(c.Y, 5000, 1);
    }
}

TEST(ZoomTopic, SkipAndTheFlightBack)
{
    TopicPage p(RECT{100, 100, 300, 200}, 0, 40u << 8);
    p.topic()->Skip();
    EXPECT_EQ(p.topic()->GetFocusState(), 0) << "at rest nothing happens";
    EXPECT_EQ(p.topic()->OnAction(), 0u);
    EXPECT_EQ(p.topic()->GetToppedAgent(), nullptr);

    ASSERT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFlying), 1);
    EXPECT_EQ(p.topic()->GetForwardCount(), 10);
    EXPECT_TRUE(p.topic()->IsOnFashion());
    p.topic()->Skip();
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kHeldUp);
    p.topic()->Skip();
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kHeldUp) << "a held topic does not skip";

    ASSERT_EQ(p.topic()->SetupTopics(p.keeper.get(), 0), 1);
    EXPECT_EQ(p.topic()->GetFocusState(), TTopic::kFlyBack);
    EXPECT_EQ(p.topic()->GetCurrent(), p.keeper.get());
    EXPECT_EQ(p.topic()->GetToppedAgent(), p.agent()) << "the flown object while it flies back";
    EXPECT_EQ(p.topic()->GetForwardCount(), 10);
    p.topic()->OnAction();
    EXPECT_FLOAT_EQ(p.topic()->GetRatio(), 1.0f) << "the return runs from t = 1 down";
    p.topic()->OnAction();
    EXPECT_FLOAT_EQ(p.topic()->GetRatio(), 0.9f);
    p.topic()->Skip();
    EXPECT_EQ(p.topic()->GetFocusState(), 0);
    EXPECT_TRUE(p.topic()->GetMatrix().IsIdentity());
    EXPECT_EQ(p.topic()->GetColor(), 0u);
    EXPECT_EQ(p.topic()->GetPrevious(), nullptr);
    EXPECT_EQ(p.topic()->InvertFocus(), 0) << "no return steps left";
}

TEST(ZoomTopic, RefusalsWithoutSchemeFilmOrWithAnUnknownKind)
{
    TopicPage p(RECT{100, 100, 300, 200});
    EXPECT_EQ(p.topic()->SetupTopics(p.agent(), 6), 0);
    EXPECT_EQ(p.topic()->SetupTopics(p.agent(), 0), 0) << "nothing held";
    EXPECT_EQ(p.topic()->SetupTopics(nullptr, TTopic::kFlying), 0);
    p.page.SetColorScheme(nullptr);
    EXPECT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFlying), 0);
    EXPECT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFixed), 0);
    p.page.SetColorScheme(&p.scheme);
    p.subject->GetAct()->SetExecuteFrame(nullptr, -1, 0);
    EXPECT_EQ(p.topic()->SetupTopics(p.agent(), TTopic::kFlying), 0) << "no active show";
    EXPECT_EQ(p.topic()->GetFocusState(), 0);
}

TEST(ZoomTopic, FocusRectOfKeeperAndObject)
{
    TopicPage p(RECT{100, 100, 300, 200});
    RECT r;
    EXPECT_FLOAT_EQ(TTopic::GetFocusRect(p.keeper.get(), &r), 0.0f);
    EXPECT_EQ(zRect(r), zRect(0, 0, 1000, 750));
    EXPECT_FLOAT_EQ(TTopic::GetFocusRect(p.agent(), &r), 0.0f);
    EXPECT_EQ(zRect(r), zRect(100, 100, 300, 200));
    // Turned a quarter about its centre, the object is turned back upright.
    Gdiplus::Matrix turn;
    turn.RotateAt(90, Gdiplus::PointF(200, 150));
    p.agent()->SetTouchMatrix(turn);
    const float angle = TTopic::GetFocusRect(p.agent(), &r);
    EXPECT_NEAR(std::fmod(std::fabs(angle), 180.0f), 90.0f, 1e-3);
    EXPECT_NEAR(r.right - r.left, 200, 1);
    EXPECT_NEAR(r.bottom - r.top, 100, 1);
}

TEST(ZoomTopic, CalcPageRectFitsAndCentres)
{
    RECT out;
    const RECT in{0, 0, 1000, 750};
    EXPECT_EQ(TTopic::CalcPageRect(&out, &in, 400, 400), 18750);
    EXPECT_EQ(zRect(out), zRect(125, 0, 875, 750));
    EXPECT_EQ(TTopic::CalcPageRect(&out, &in, 0, 400), 0) << "no size to fit";
}
