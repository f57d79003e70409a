// An actor's frame update: a play page redraws the layer that holds an actor whose act changed,
// once per change; unchanged acts and pages that are not played ask for nothing.
#include <gtest/gtest.h>
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

namespace
{
// A role with one film of one 20-frame action at 0.
struct MovingRole
{
    esRole role;
    MovingRole()
    {
        animtest::AddMovingFilm(role);
    }
};

eaAct* ActOf(elfActor* actor)
{
    return actor && actor->GetAgent() ? actor->GetAgent()->GetAct() : nullptr;
}
} // namespace

TEST(ActorFrame, AChangedActRedrawsTheLayerThatHoldsTheActor)
{
    MovingRole moving;
    RECT page{0, 0, 800, 600}, a{10, 10, 60, 40};
    elfPPage play(nullptr, 0);
    elfSubject* fore = play.AddPage(&page, 0);
    elfSubject* back = play.AddPage(&page, 1);
    auto* front = dynamic_cast<elfActor*>(play.NewSubj(nullptr, fore, &a, 0, &moving.role));
    auto* behind = dynamic_cast<elfActor*>(play.NewSubj(nullptr, back, &a, 0, &moving.role));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(ActOf(front), nullptr);
    ASSERT_NE(ActOf(behind), nullptr);

    struct Row
    {
        elfActor* actor;
        WORD layer;
    } rows[] = {{front, 2}, {behind, 1}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.layer);
        eaAct* act = ActOf(r.actor);
        act->IsModified(1);
        play.TakeUpFlags();
        r.actor->UpdateFrame(&play);
        EXPECT_EQ(play.TakeUpFlags(), 0) << "nothing changed";

        act->SetExecuteFrame(nullptr, 7, 7.0f);
        r.actor->UpdateFrame(&play);
        EXPECT_EQ(play.TakeUpFlags(), r.layer);
        EXPECT_EQ(act->IsModified(0), 0) << "the change is taken";
        r.actor->UpdateFrame(&play);
        EXPECT_EQ(play.TakeUpFlags(), 0) << "once per change";
    }

    // An editing page is not played: the change is taken all the same, nothing is redrawn.
    elfPage editing(nullptr);
    ActOf(front)->SetExecuteFrame(nullptr, 12, 12.0f);
    front->UpdateFrame(&editing);
    EXPECT_EQ(ActOf(front)->IsModified(0), 0);
    front->UpdateFrame(nullptr);
}
