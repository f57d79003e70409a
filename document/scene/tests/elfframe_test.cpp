// Animation frames: what a show records for one render of an animated object (transform,
// clip, opacity), parts of a batched show at their delayed moments, and the page's extra show
// while a drawing effect is drawn.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/scene/elfframe.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elfxpage.h"
#include "document/scene/tests/actor_fixture.h"

namespace
{
// A frame that only remembers the moments it was applied at.
class TracingFrame : public elfFrame
{
public:
    using elfFrame::elfFrame;
    void ApplyShow() override { applied.push_back(GetExtraShow().GetPosition()); }
    std::vector<float> applied;
};

// One animated object (rectangle A (10, 10)-(60, 40)) on a play page, its role given by fill.
struct FramePage
{
    esRole role;
    elfPPage play{nullptr, 0};
    elfActor* actor = nullptr;
    eaAct* act = nullptr;

    template <class Fill> explicit FramePage(Fill fill)
    {
        fill(role);
        actor = frametest::PlaceActor(play, role, RECT{0, 0, 800, 600}, RECT{10, 10, 60, 40}, act);
    }
    // The act at an absolute frame.
    void At(int frame)
    {
        frametest::StartAct(act);
        act->SetExecuteFrame(nullptr, frame, (float)frame);
    }
};

// One film at 0 of one action keyed at 20 that moves its object 100 to the right; word is the
// action's word (its top byte the opacity it leaves).
void MovingFilm(esRole& role, DWORD word)
{
    anFilm* film = new anFilm(0, 20);
    auto* a = new anAction();
    a->ResetPos(20);
    a->ResetLength(1);
    a->m_dwAction = word;
    a->GetMatrixObj().SetElements(1, 0, 0, 1, 100, 0);
    film->Add(a);
    role.AddFilm(film);
}

// A film at 0 of ten frames, batched (mode 1, reversed with reverse), holding one effect keyed
// at 2 and lasting 8 frames: its parts lag by up to 7 frames.
void BatchedEffect(esRole& role, int reverse, DWORD effect)
{
    frametest::AddEffectFilm(role, 10, (1u << 19) | (reverse ? 0x200000u : 0u), 2, 8, effect);
}
} // namespace

TEST(AnimationFrame, AnActionRecordsItsMatrixAndOpacityHalfWayThroughItsTween)
{
    FramePage f([](esRole& role) { MovingFilm(role, 0x80000000); }); // fades to opacity 128
    ASSERT_NE(f.act, nullptr);
    f.At(10);
    TracingFrame frame(f.actor->GetActor(), f.act, &f.play);
    ASSERT_NE(frame.GetShow(), nullptr);
    EXPECT_FLOAT_EQ(frame.GetPosition(), 10.0f);
    EXPECT_EQ(frame.OnPreShow(1), 0) << "not batched";
    ASSERT_EQ(frame.BeginOverallShow(), 1);
    EXPECT_EQ(frame.applied, std::vector<float>{10.0f});
    EXPECT_TRUE(frame.GetFlags() & elfFrame::kMatrix);
    float e[6];
    frame.GetMatrix().GetElements(e);
    // The tween runs over the 21 frames up to its key inclusive: frame 10 is 10/21 of the way,
    // the position on the path in whole units.
    EXPECT_NEAR(e[4], 47.0f, 0.01f) << "10/21 of the 100-unit move";
    ASSERT_TRUE(frame.GetFlags() & elfFrame::kOpacity);
    EXPECT_EQ(frame.GetOpacity(), 195u) << "255 + int((128 - 255) x 10/21)";
    DWORD alpha = 255, replacement = 7;
    EXPECT_EQ(frame.GetColorInfo(alpha, replacement), 195u);
    EXPECT_EQ(replacement, 7u);
    frame.EndShow();
}

TEST(AnimationFrame, WithoutAShowTheObjectIsDrawnAsItIs)
{
    TracingFrame frame(nullptr, nullptr, nullptr);
    EXPECT_EQ(frame.GetShow(), nullptr);
    EXPECT_EQ(frame.GetObjRect(), nullptr);
    EXPECT_EQ(frame.BeginOverallShow(), 1);
    EXPECT_EQ(frame.ExcuteLastShow(), 1);
    EXPECT_TRUE(frame.applied.empty());
    DWORD alpha = 255, replacement = 0;
    EXPECT_EQ(frame.GetColorInfo(alpha, replacement), 255u) << "no opacity recorded";
    frame.SetOpacity(128, 0);
    EXPECT_EQ(frame.GetColorInfo(alpha, replacement), 128u);
}

TEST(AnimationFrame, ThePartsOfABatchedShowLagByTheirPlaceInTheBatch)
{
    // Rows: reversed or not, and the moments the three parts are built at (position 9, lag 7).
    struct Row
    {
        int reverse;
        std::vector<float> moments;
    } rows[] = {{0, {9.0f, 5.5f, 2.0f}}, {1, {2.0f, 5.5f, 9.0f}}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.reverse);
        FramePage f([&](esRole& role) { BatchedEffect(role, r.reverse, 0); });
        ASSERT_NE(f.act, nullptr);
        f.At(9);
        TracingFrame frame(f.actor->GetActor(), f.act, &f.play);
        ASSERT_TRUE(frame.IsBatchMode());
        EXPECT_EQ(frame.GetBatchMode(), r.reverse ? 0x81 : 0x01);
        EXPECT_EQ(frame.OnPreShow(1), 0) << "one part is never batched";
        ASSERT_EQ(frame.OnPreShow(3), 1);
        const RECT part{0, 0, 10, 10};
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(frame.BeginBatchedShow(&part), 1);
        EXPECT_EQ(frame.applied, r.moments);
    }
}

TEST(AnimationFrame, AFirstClipThatIsARectangleStaysOne)
{
    const POINT box[5] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
    const POINT tilted[5] = {{0, 0}, {10, 2}, {10, 5}, {0, 5}, {0, 0}};
    // Rows: what is recorded before the polygon, the polygon, and whether the clip is one
    // rectangle afterwards.
    struct Row
    {
        const char* name;
        int ellipseFirst;
        const POINT* points;
        int rect;
    } rows[] = {
        {"a box first", 0, box, 1},
        {"a box after an ellipse", 1, box, 0},
        {"a tilted outline", 0, tilted, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        TracingFrame frame(nullptr, nullptr, nullptr);
        frame.ResetRecoder();
        if (r.ellipseFirst) frame.AddClipEllipse(0, 0, 40, 40);
        frame.AddClipGon(r.points, 5);
        EXPECT_TRUE(frame.GetFlags() & elfFrame::kClip);
        EXPECT_EQ((frame.GetFlags() & elfFrame::kClipRect) ? 1 : 0, r.rect);
        if (r.rect)
        {
            EXPECT_EQ(frame.GetClipRect().right, 10);
            EXPECT_EQ(frame.GetClipRect().bottom, 5);
        }
        EXPECT_EQ((int)frame.GetClipPath().GetFigures().size(), r.ellipseFirst + 1);
    }
    TracingFrame frame(nullptr, nullptr, nullptr);
    frame.AddClipRect(0, 0, 10, 10);
    frame.AddClipRect(20, 0, 10, 10);
    EXPECT_EQ(frame.GetFlags() & (elfFrame::kClip | elfFrame::kClipRect), elfFrame::kClip) << "two rectangles";
    frame.ResetRecoder();
    EXPECT_EQ(frame.GetFlags(), 0);
    EXPECT_EQ(frame.GetOpacity(), 255u);
    EXPECT_TRUE(frame.GetClipPath().GetFigures().empty());
}

TEST(AnimationFrame, AnActionMarkedToClipKeepsItsObjectWithinAHundredUnitsOfItsRectangle)
{
    FramePage f([](esRole& role) { MovingFilm(role, 0xFF200000); });
    ASSERT_NE(f.act, nullptr);
    f.At(5);
    TracingFrame frame(f.actor->GetActor(), f.act, &f.play);
    ASSERT_EQ(frame.BeginOverallShow(), 1);
    ASSERT_TRUE(frame.GetFlags() & elfFrame::kClipRect);
    const RECT& c = frame.GetClipRect();
    EXPECT_EQ(c.left, -90);
    EXPECT_EQ(c.top, -90);
    EXPECT_EQ(c.right, 160);
    EXPECT_EQ(c.bottom, 140);
}

TEST(AnimationFrame, ADrawingEffectIsThePagesExtraShowUntilTheShowEnds)
{
    // Rows: the effect word and whether the page sees it while the show is drawn.
    struct Row
    {
        DWORD effect;
        int drawing;
    } rows[] = {{0x3100, 1}, {0x0300, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.effect);
        FramePage f([&](esRole& role) { BatchedEffect(role, 0, r.effect); });
        ASSERT_NE(f.act, nullptr);
        f.At(9);
        elfExShow before;
        f.play.SetExShow(&before);
        TracingFrame frame(f.actor->GetActor(), f.act, &f.play);
        ASSERT_EQ(frame.BeginOverallShow(), 1);
        EXPECT_EQ(f.play.GetExShow() == &frame.GetExtraShow(), r.drawing == 1);
        EXPECT_EQ(frame.GetExtraShow().GetEffect() != nullptr, r.drawing == 1);
        frame.EndShow();
        EXPECT_EQ(f.play.GetExShow(), &before);
        f.play.SetExShow(nullptr);
    }
}

// A frame that ends without EndShow (its drawing raised) gives the page its own extra show back:
// the page never keeps the record of a frame that is gone.
TEST(AnimationFrame, AFrameThatEndsUnfinishedGivesThePageItsExtraShowBack)
{
    FramePage f([](esRole& role) { BatchedEffect(role, 0, 0x3100); });
    ASSERT_NE(f.act, nullptr);
    f.At(9);
    elfExShow before;
    f.play.SetExShow(&before);
    {
        TracingFrame frame(f.actor->GetActor(), f.act, &f.play);
        ASSERT_EQ(frame.BeginOverallShow(), 1);
        ASSERT_EQ(f.play.GetExShow(), &frame.GetExtraShow());
    }
    EXPECT_EQ(f.play.GetExShow(), &before);
    f.play.SetExShow(nullptr);
}

TEST(AnimationFrame, TheProjectTesterMarksTheEditorPageForItsLife)
{
    elfXPage page(nullptr);
    {
        elfProjectTester testing(&page);
        EXPECT_EQ(page.IsTesting(), 1);
    }
    EXPECT_EQ(page.IsTesting(), 0);
}
