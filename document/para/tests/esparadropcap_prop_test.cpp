// The drop-cap dialog's family of a paragraph's properties: the defaults offered without a drop
// cap and the drop cap's own items with one; OK making a drop cap (two lines by default, in the
// open history), changing its lines and removing it; a bag without the removal item changes
// nothing.
#include <gtest/gtest.h>
#include "base/zarray.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

namespace
{
// The value selects the drop-cap family in LoadProp and SaveProp, whose items sit in a group of
// their own, apart from the paragraph dialog's 0x5100.
const DWORD kDropcap = 128;
const WORD kGroup = 0x5600;

struct DropParas : linetest::SheetParas
{
    DropParas() : SheetParas(true) { para = Add(u"Once upon a time", 0, 0); }

    // The item must already be in the bag. State 0 is what marks it as changed by the user;
    // without it the save would treat the new value as left alone.
    static void Change(esPropManager& bag, WORD id, int value)
    {
        esPropItem* item = bag.FindGroup(kGroup) ? bag.FindGroup(kGroup)->Find(id) : nullptr;
        ASSERT_NE(item, nullptr) << id;
        item->SetValue(value);
        item->SetModifyState(0);
    }
    static int Value(esPropManager& bag, WORD id)
    {
        esPropItem* item = bag.FindGroup(kGroup) ? bag.FindGroup(kGroup)->Find(id) : nullptr;
        // The answer -1 stands for a missing group or item, so a missing item cannot pass for one
        // whose value is 0.
        return item ? item->GetIntValue() : -1;
    }
    const esDropcapStyle* Drop()
    {
        // Index 0 means no drop cap and is not looked up in the sheet.
        const WORD index = para->GetStyle(&sheet)->m_wDropcap;
        return index ? sheet.m_dropcapSheet.GetStyleObj(index) : nullptr;
    }

    esPara* para = nullptr;
};
} // namespace

TEST(DropcapProps, OkMakesChangesAndRemovesTheDropCap)
{
    DropParas p;
    const WORD plain = p.para->GetStyleIdx();
    {
        esPropManager bag(&p.sheet);
        p.para->LoadProp(&bag, kDropcap);
        const struct
        {
            WORD id;
            int value;
        } offered[] = {{0x5601, 1}, {0x5603, 1}, {0x5604, 0}, {0x5607, 1}, {0x5605, 2}, {0x5606, 5}};
        for (const auto& o : offered) EXPECT_EQ(DropParas::Value(bag, o.id), o.value) << o.id;
        EXPECT_NE(bag.FindGroup(0x5000), nullptr) << "the first letter's font";
        EXPECT_EQ(bag.FindGroup(0x5100), nullptr) << "nothing of the paragraph dialog";

        // Changing this one item is enough, and the two lines come from the default that was
        // loaded beside it.
        DropParas::Change(bag, 0x5601, 0);
        p.para->SaveProp(&bag, kDropcap);
        const esDropcapStyle* drop = p.Drop();
        ASSERT_NE(drop, nullptr) << "a drop cap is made";
        EXPECT_EQ(drop->GetLines(), 2);
        EXPECT_EQ(drop->m_wDistance, 200);
        EXPECT_EQ(p.para->GetDropcapInfo(0, &p.sheet), 1);
    }
    linetest::UndoLastSet(p.undo);
    // The paragraph must return to the same style index, and not just to a style that looks alike.
    EXPECT_EQ(p.para->GetStyleIdx(), plain);
    EXPECT_EQ(p.Drop(), nullptr);

    // Made again, then three lines, then removed.
    p.undo.BeginUndoSet(1);
    {
        esPropManager bag(&p.sheet);
        p.para->LoadProp(&bag, kDropcap);
        DropParas::Change(bag, 0x5601, 0);
        p.para->SaveProp(&bag, kDropcap);
    }
    ASSERT_NE(p.Drop(), nullptr);
    {
        // A fresh bag is loaded before each change, so the items describe the paragraph as the
        // last save left it.
        esPropManager bag(&p.sheet);
        p.para->LoadProp(&bag, kDropcap);
        EXPECT_EQ(DropParas::Value(bag, 0x5601), 0) << "its own items";
        EXPECT_EQ(DropParas::Value(bag, 0x5605), 2);
        // The removal item stays at its loaded 0, so the save keeps the drop cap and takes the new
        // line count.
        DropParas::Change(bag, 0x5605, 3);
        p.para->SaveProp(&bag, kDropcap);
        ASSERT_NE(p.Drop(), nullptr);
        EXPECT_EQ(p.Drop()->GetLines(), 3);
    }
    {
        esPropManager bag(&p.sheet);
        p.para->LoadProp(&bag, kDropcap);
        DropParas::Change(bag, 0x5601, 1);
        p.para->SaveProp(&bag, kDropcap);
        EXPECT_EQ(p.para->GetDropcapInfo(0, &p.sheet), -1) << "removed";
    }
    {
        // A bag of another dialog leaves the paragraph alone.
        const WORD before = p.para->GetStyleIdx();
        esPropManager bag(&p.sheet);
        // The line count is marked as changed, but without 0x5601 in the group the save must not
        // act on it. The paragraph has no drop cap by now, so acting on it would show as a new
        // style index.
        bag.GetPropGroup(kGroup, nullptr)->AddItem(0x5605, 4);
        DropParas::Change(bag, 0x5605, 4);
        p.para->SaveProp(&bag, kDropcap);
        EXPECT_EQ(p.para->GetStyleIdx(), before);
    }
}
