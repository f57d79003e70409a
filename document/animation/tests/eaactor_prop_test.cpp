// An actor's selection exchanges its films' and shows' settings with the property bag: what
// lies under the selection loads, a modified item is saved into the stored show, and nothing
// moves without a selection.
#include <gtest/gtest.h>

#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/tests/anim_fixture.h"
#include "document/animation/tprokpr.h"
#include "document/core/esprop.h"

namespace
{
int Value(esPropManager& bag, WORD group, WORD id)
{
    esPropGroup* g = bag.FindGroup(group);
    esPropItem* item = g ? g->Find(id) : nullptr;
    return item ? item->GetIntValue() : -1;
}
} // namespace

TEST(ActorProperties, TheSelectionLoadsWhatLiesUnderIt)
{
    animtest::KeptActor kept(animtest::AddTwoFilms);
    eaActor* actor = kept.Get();
    ASSERT_NE(actor, nullptr);
    struct Case
    {
        int first, last;
        bool effect, action, film;
    } cases[] = {
        {3, 6, true, false, true},   // the effect of the first film
        {24, 26, false, true, true}, // the action of the second
        {12, 16, false, false, false}, // between the films
    };
    for (const Case& c : cases)
    {
        actor->exSetFrameSel(c.first, c.last);
        esPropManager bag;
        actor->exEditProp(&bag, 1);
        EXPECT_EQ(bag.FindGroup(0x8300) != nullptr, c.effect) << c.first;
        EXPECT_EQ(bag.FindGroup(0x8400) != nullptr, c.action) << c.first;
        EXPECT_EQ(bag.FindGroup(0x8100) != nullptr, c.film) << c.first;
        EXPECT_EQ(bag.FindGroup(0x8600) != nullptr, c.film) << c.first;
    }
    actor->exClearFrameSel();
    esPropManager none;
    actor->exEditProp(&none, 1);
    EXPECT_TRUE(none.IsEmpety()) << "no selection, nothing to set";
}

TEST(ActorProperties, AModifiedItemIsSavedIntoTheStoredShowOnly)
{
    animtest::KeptActor kept(animtest::AddTwoFilms);
    eaActor* actor = kept.Get();
    ASSERT_NE(actor, nullptr);
    actor->exSetFrameSel(3, 6);
    esPropManager bag;
    actor->exEditProp(&bag, 1);
    const int repeat = Value(bag, 0x8300, 0x8308);
    const int smooth = Value(bag, 0x8300, 0x8303);
    ASSERT_NE(repeat, 7);
    bag.FindGroup(0x8300)->UpdateItem(0x8308, 7, 1);
    actor->exEditProp(&bag, 0);

    esPropManager again;
    actor->exEditProp(&again, 1);
    EXPECT_EQ(Value(again, 0x8300, 0x8308), 7) << "the repeat count was written";
    EXPECT_EQ(Value(again, 0x8300, 0x8303), smooth) << "an item left alone keeps its value";

    // Saving a bag with nothing modified changes nothing.
    esPropManager plain;
    actor->exEditProp(&plain, 1);
    actor->exEditProp(&plain, 0);
    esPropManager after;
    actor->exEditProp(&after, 1);
    EXPECT_EQ(Value(after, 0x8300, 0x8308), 7);
}
