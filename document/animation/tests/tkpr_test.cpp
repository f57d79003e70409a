// Page keepers: slide settings and frame rate taken at the end of a load, revival, clearing,
// and the actors' update at the scene's frame.
#include <gtest/gtest.h>
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/esrole.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/animation/tkpr.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

namespace tkprtest
{
// A document whose frame-rate byte the test chooses.
class RateDoc : public animtest::Doc
{
public:
    // Set during construction, so the rate is in place before a keeper can ask the document for
    // it.
    explicit RateDoc(BYTE rate) { m_byFrameRate = rate; }
};

// Keeps the program's default next mode around a test.
struct NextModeGuard
{
    // Read when the guard is built, so the guard must be declared before a test assigns the
    // static. The destructor then restores it even when a failed ASSERT leaves the test early.
    int saved = tag_SLIDEINFO::def_next_mode;
    ~NextModeGuard() { tag_SLIDEINFO::def_next_mode = saved; }
};

// One object with a film of one 20-frame action at 0.
struct OneActor
{
    // The actor is handed the addresses of the role and the rectangle, so both are declared before
    // it: members are destroyed in reverse order and the actor goes first.
    esRole role;
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    OneActor()
    {
        animtest::AddMovingFilm(role);
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
    }
    // Kept apart from construction so that a test chooses which keeper takes the actor, and when.
    void Attach(TKpr& keeper) { subject->OnAttach(nullptr, &keeper, keeper.GetScene()); }
    eaAct* Act() const { return subject->GetAct(); }
};
} // namespace tkprtest

using namespace tkprtest;

TEST(Keeper, SlideSettingsAreTakenAtTheEndOfALoadWithTheFrameRateFallback)
{
    struct Row
    {
        int slideFps;
        BYTE docRate;
        int expected;
    };
    // The slide's own rate wins (10 over 12), then the document's (12), then 25 when both are 0.
    // In the last row 0x4C is 0x40 + 12 and 12 is expected, so the 0x40 bit must not reach the
    // rate.
    for (const Row& r : {Row{0, 12, 12}, Row{0, 0, 25}, Row{10, 12, 10}, Row{0, 0x4C, 12}})
    {
        // Both inputs in one number: 10012 is slide rate 10 with document rate 12, and 76 is the
        // 0x4C row.
        SCOPED_TRACE(r.slideFps * 1000 + r.docRate);
        RateDoc doc(r.docRate);
        esPageList* list = doc.get_ppl();
        ASSERT_TRUE(list);
        list->RecalcLayoutPages();
        elfPage page(list);
        page.SetPPage(0);
        esDocPage* docPage = page.GetDocPage();
        ASSERT_TRUE(docPage);
        // The rate goes in the low byte of the second word and the next mode above it: with rate
        // 10 the word is 0x020A, read back as rate 10 and mode 2.
        tag_SLIDEINFO info{0x1E07, (WORD)(0x0200 | r.slideFps), 0x00050000};
        // The second argument comes back below as the scene's skip code.
        docPage->SetSlideInfo(&info, 0x8003);
        TKpr keeper(&page);
        keeper.OnEndLoad();
        EXPECT_EQ(keeper.GetFPS(), r.expected);
        // Only the frame-rate bits change.
        EXPECT_EQ(keeper.GetSlideInfo()->wEffect, 0x1E07);
        EXPECT_EQ(keeper.GetNextMode(), 2);
        EXPECT_EQ(keeper.GetSlideInfo()->dwValue, 0x00050000u);
        EXPECT_EQ(keeper.GetScene()->GetSkipCode(), 0x8003);
        EXPECT_TRUE(keeper.IsValid());
    }
}

TEST(Keeper, APageOutsideTheListOrNoPageCompletesWithTwentyFive)
{
    NextModeGuard guard;
    tag_SLIDEINFO::def_next_mode = 1;
    RateDoc doc(12);
    elfPage page(doc.get_ppl());
    // The document's rate is 12, yet 25 is expected: without a page in the list the document is
    // not consulted either.
    page.SetPPage(99);
    TKpr keeper(&page);
    keeper.OnEndLoad();
    EXPECT_EQ(keeper.GetFPS(), 25);
    EXPECT_EQ(keeper.GetNextMode(), 1) << "the other slide fields stay";
    EXPECT_TRUE(keeper.IsValid());

    TKpr alone;
    alone.OnEndLoad();
    EXPECT_EQ(alone.GetFPS(), 25);
}

TEST(Keeper, SlideInfoDefaults)
{
    NextModeGuard guard;
    // Only the low two bits of the default mode are kept: 6 & 3 is 2, which gives 0x0200, the same
    // as mode 2.
    for (int mode : {0, 1, 2, 3, 6})
    {
        tag_SLIDEINFO::def_next_mode = mode;
        // Built inside the loop, after the assignment, because the default is picked up at
        // construction.
        TKpr keeper;
        const tag_SLIDEINFO* info = keeper.GetSlideInfo();
        EXPECT_EQ(info->wEffect, 0x1900);
        EXPECT_EQ(info->wNext, (WORD)((mode & 3) << 8));
        EXPECT_EQ(info->dwValue, 0u);
        // The fallback to 25 belongs to the end of a load; a new keeper still answers 0.
        EXPECT_EQ(keeper.GetFPS(), 0);
    }
    tag_SLIDEINFO a{1, 2, 3}, b{0, 0, 0};
    b = a;
    EXPECT_TRUE(a == b);
}

TEST(Keeper, ReviveWorksOnlyWhileInvalidUnlessForced)
{
    TKpr keeper;
    EXPECT_TRUE(keeper.IsInvalid()) << "invalid from construction";
    EXPECT_EQ(keeper.OnRevive(0), 1);
    EXPECT_TRUE(keeper.IsValid());
    EXPECT_EQ(keeper.OnRevive(0), 0) << "right after a successful revive";
    EXPECT_EQ(keeper.OnRevive(1), 1) << "forced";
    keeper.Invalidate();
    EXPECT_EQ(keeper.OnRevive(0), 1);
}

TEST(Keeper, ClearKeepsTheRectanglesAndInvalidates)
{
    TKpr keeper;
    const RECT r{0, 0, 800, 600};
    keeper.SetRectA(&r);
    keeper.SetRectB(zRect(r), nullptr);
    // A scale and a shift, so that the identity expected after the clear can only come from a
    // reset.
    Gdiplus::Matrix m(2, 0, 0, 2, 5, 5);
    keeper.SetTouchMatrix(m);
    OneActor one;
    one.Attach(keeper);
    keeper.OnRevive(1);
    ASSERT_TRUE(keeper.IsValid());
    ASSERT_EQ(keeper.GetScene()->GetChildCount(), 1);

    keeper.Clear();
    EXPECT_TRUE(keeper.IsInvalid());
    EXPECT_EQ(keeper.GetRectA(), zRect(r));
    EXPECT_EQ(keeper.GetRectB(), zRect(r));
    EXPECT_EQ(keeper.GetFlags(), 0);
    EXPECT_TRUE(keeper.GetMatrixA() == D2DMatrix());
    EXPECT_EQ(keeper.GetFirstChild(), nullptr) << "the agent tree is released";
    // The actor outlives the clear, so its agent must not go on pointing at the released tree.
    EXPECT_EQ(one.subject->GetAgent()->GetParent(), nullptr);
    EXPECT_EQ(keeper.GetScene()->GetChildCount(), 0) << "the scene is cleared";
    EXPECT_EQ(keeper.GetTopic()->GetFocusState(), 0);
    // The topic's view is the page again.
    EXPECT_EQ(zRect(*keeper.GetTopic()->GetFocusRect()), zRect(r));
    EXPECT_TRUE(keeper.GetPageMatrix().IsIdentity());
}

TEST(Keeper, UpdateActorsMovesTheSceneOnlyFromAFrame)
{
    TKpr keeper;
    OneActor one;
    one.Attach(keeper);
    keeper.GetScene()->SetFrame(-1);
    // A frame unlike both the scene's -1 and the later 10, so that any move of the act would show.
    one.Act()->SetFrame(7);
    keeper.UpdateActors(1);
    EXPECT_EQ(keeper.GetScene()->GetFrame(), -1) << "the scene stays";
    EXPECT_EQ(one.Act()->GetFrame(), 7) << "nor are its acts moved";

    keeper.GetScene()->SetFrame(10);
    keeper.UpdateActors(1);
    EXPECT_EQ(keeper.GetScene()->GetFrame(), 10);
    EXPECT_EQ(one.Act()->GetFrame(), 10) << "the acts follow the scene's frame";
    EXPECT_TRUE(one.Act()->GetActiveShow() != nullptr);
    Gdiplus::REAL e[6];
    one.Act()->GetShowMatrix().GetElements(e);
    // Element 4 is the horizontal shift. Frame 10 of a 20-frame action gives 10 / 20 * 100 = 50,
    // and the tolerance of 6 allows for about one frame, 5 units, either way.
    EXPECT_NEAR(e[4], 50.0f, 6.0f) << "half-way through the 100-unit move";

    // Without keeping, the frame is not revisited.
    keeper.GetScene()->SetFrame(15);
    // The act still stands at 10 although the scene is at 15: neither the scene's SetFrame nor an
    // update with 0 carries it along.
    keeper.UpdateActors(0);
    EXPECT_EQ(one.Act()->GetFrame(), 10);
}

TEST(Keeper, DestroyingTheKeeperFirstLeavesItsActsUnlinked)
{
    // Declared outside the block so that it outlives the keeper; its act and agent are read after
    // the keeper is gone.
    OneActor one;
    {
        TKpr keeper;
        one.Attach(keeper);
        ASSERT_EQ(one.Act()->GetParent(), keeper.GetScene());
    }
    EXPECT_EQ(one.Act()->GetParent(), nullptr);
    EXPECT_EQ(one.subject->GetAgent()->GetParent(), nullptr);
}
