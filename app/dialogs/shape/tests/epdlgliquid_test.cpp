// The liquid dialog's data: what it shows from the bag, and that only what changed is marked
// for saving; levels outside 0 to 1000 are refused.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/shape/epdlgliquid.h"
#include "document/brushes/esliquid.h"
#include "document/core/esprop.h"

namespace
{
int Modified(esPropManager& bag, WORD id)
{
    esPropGroup* group = bag.FindGroup(ES_PROP_LIQUID);
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->IsModified() ? item->GetIntValue() : -1;
}
esPropManager* Bag(int on, int level)
{
    auto* bag = new esPropManager(nullptr);
    esPropGroup* group = bag->GetPropGroup(ES_PROP_LIQUID, nullptr);
    group->AddItem(ES_PROP_LIQUID_ON, on)->SetModifyState(1);
    if (on) group->AddItem(ES_UNDO_LIQUID_LEVEL, level)->SetModifyState(1);
    return bag;
}
} // namespace

TEST(LiquidDialog, WritesOnlyWhatChanged)
{
    struct Case
    {
        int on, level;         // in the bag
        int newOn, newLevel;   // entered
        int written;           // WriteBag's answer
        int markedOn, markedLevel;
    } cases[] = {
        {0, 0, 1, 300, 1, 1, 300},     // a liquid added at the level entered
        {1, 300, 1, 300, 1, -1, -1},   // nothing changed, nothing marked
        {1, 300, 1, 700, 1, -1, 700},  // the level alone
        {1, 300, 0, 300, 1, 0, -1},    // the liquid taken away
        {1, 300, 1, 1001, 0, -1, -1},  // out of range
        {1, 300, 1, -1, 0, -1, -1},
        {0, 0, 1, 1000, 1, 1, 1000},
    };
    for (const Case& c : cases)
    {
        esPropManager* bag = Bag(c.on, c.level);
        epDlgLiquid dialog(bag, nullptr);
        EXPECT_EQ(dialog.IsOn(), c.on);
        if (c.on)
        {
            EXPECT_EQ(dialog.GetLevel(), c.level);
        }
        EXPECT_EQ(dialog.WriteBag(c.newOn, c.newLevel), c.written) << c.newLevel;
        EXPECT_EQ(Modified(*bag, ES_PROP_LIQUID_ON), c.markedOn) << c.on << " " << c.newOn << " " << c.newLevel;
        EXPECT_EQ(Modified(*bag, ES_UNDO_LIQUID_LEVEL), c.markedLevel) << c.on << " " << c.newOn << " " << c.newLevel;
        delete bag;
    }
}
