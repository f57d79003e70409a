// The animation-project keeper: selection flags from the actors' frame selections, and the
// editor command states read from them through the editing page.
#include <gtest/gtest.h>
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/scene/elfscene.h"
#include "document/scene/elfxpage.h"

namespace
{
// An object with one film at frame 0 holding a 1-frame action keyed at 20, and a second film
// starting at 40.
struct Actor
{
    esRole role;
    RECT rect{10, 10, 60, 40};
    std::unique_ptr<elfActor> subject;
    Actor()
    {
        anFilm* film = new anFilm(0, 30);
        anAction* a = new anAction();
        a->ResetPos(20);
        a->ResetLength(1);
        a->m_dwAction = 0xFF000000;
        film->Add(a);
        role.AddFilm(film);
        role.AddFilm(new anFilm(40, 10));
        subject = std::make_unique<elfActor>(nullptr, &rect, &role);
        subject->InitAgent(&rect);
    }
    void Attach(TKpr& keeper) { subject->OnAttach(nullptr, &keeper, keeper.GetScene()); }
    eaActor* Get() const { return subject->GetAct()->GetActor(); }
};
} // namespace

TEST(ProjectKeeper, IdentityAnswersWithTheBaseName)
{
    TProKpr keeper(nullptr);
    EXPECT_TRUE(keeper.isOf(TProKpr::ID()));
    EXPECT_TRUE(keeper.isKindOf(TKpr::ID()));
    EXPECT_FALSE(keeper.isOf(TKpr::ID()));
    EXPECT_EQ(std::u16string(u"TKpr"), std::u16string(keeper.className()));
}

// Selections condense into flags; the commands read them: 2 a film is touched, 3 and 4 frames
// are selected, nothing else is enabled.
TEST(ProjectKeeper, SelectionFlagsAndCommandStates)
{
    TProKpr keeper(nullptr);
    Actor one, two;
    one.Attach(keeper);
    two.Attach(keeper);
    keeper.UpdateActors(0);
    ASSERT_NE(nullptr, one.Get());
    ASSERT_NE(nullptr, two.Get());

    keeper.UpdateSelState(0);
    EXPECT_EQ(0, keeper.CheckSelState(0xFFFF)) << "nothing selected";
    for (int which : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(0, keeper.UpdateCommands(which));

    struct Case
    {
        int first1, last1, first2, last2; // -1: no selection
        WORD flags;
    } cases[] = {
        {20, 20, -1, -1, 0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0100}, // the action's key alone
        {5, 10, -1, -1, 0x0001 | 0x0002 | 0x0004 | 0x0010},                    // film, no key
        {5, 10, 5, 10, 0x0001 | 0x0002 | 0x0004 | 0x0010},                     // the same range twice
        {5, 10, 5, 12, 0x0001 | 0x0002 | 0x0010},                              // ranges differ
        {25, 45, -1, -1, 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0040},          // into the next film
        {-1, -1, 60, 70, 0x0001 | 0x0002 | 0x0004},                            // after every film
    };
    for (const Case& c : cases)
    {
        one.Get()->exClearFrameSel();
        two.Get()->exClearFrameSel();
        if (c.first1 >= 0) one.Get()->exSetFrameSel(c.first1, c.last1);
        if (c.first2 >= 0) two.Get()->exSetFrameSel(c.first2, c.last2);
        keeper.UpdateSelState(1);
        EXPECT_EQ(c.flags, keeper.CheckSelState(0xFFFF)) << c.first1 << "-" << c.last1 << " " << c.first2;
        EXPECT_EQ(c.flags & 0x10, keeper.UpdateCommands(2));
        EXPECT_EQ(1, keeper.UpdateCommands(3));
        EXPECT_EQ(1, keeper.UpdateCommands(4));
        EXPECT_EQ(0, keeper.UpdateCommands(5));
    }
}

// The editing page owns a project keeper and answers its command states.
TEST(ProjectKeeper, TheEditingPageAnswersThroughItsKeeper)
{
    elfXPage page(nullptr);
    ASSERT_NE(nullptr, page.GetProKpr());
    EXPECT_EQ(page.GetKpr(), page.GetProKpr());
    EXPECT_EQ(0, page.UpdateCommands(3));
}
