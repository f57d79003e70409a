// The bullets dialog's family of a paragraph's properties: what is loaded for a paragraph with a
// bullet and without one, and what OK saves: the changed items in a new bullet style, recorded
// for the undo, nothing for items the dialog left alone, and no bullet forced on a paragraph
// without one.
#include <gtest/gtest.h>
#include "base/zarray.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

namespace
{
const DWORD kBullets = 16;
const WORD kGroup = 0x5100;

struct BulletParas : linetest::SheetParas
{
    BulletParas()
    {
        bullet = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25CF));
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->m_wBullet = bullet;
        bulleted = (WORD)sheet.m_paraSheet.GetIndex(style);
    }

    esPara* Add(WORD style) { return SheetParas::Add(u"an item", style); }
    // The item as the dialog leaves it when the user changed it.
    static void Change(esPropManager& bag, WORD id, int value)
    {
        esPropItem* item = bag.FindGroup(kGroup) ? bag.FindGroup(kGroup)->Find(id) : nullptr;
        ASSERT_NE(item, nullptr) << id;
        item->SetValue(value);
        item->SetModifyState(0);
    }
    const esBultStyle* BulletOf(esPara* para)
    {
        const WORD index = para->GetStyle(&sheet)->m_wBullet;
        return index ? sheet.m_bulletSheet[index] : nullptr;
    }

    WORD bullet = 0;
    WORD bulleted = 0;
};
} // namespace

// A bulleted paragraph offers its bullet's items and nothing of the other families; OK with
// the alignment and leading changed gives the paragraph a new bullet style with them (the old
// one unchanged), and the undo gives the old style back.
TEST(BulletProps, OkSavesTheChangedItemsIntoANewBulletStyle)
{
    BulletParas p;
    esPara* para = p.Add(p.bulleted);
    esPropManager bag(&p.sheet);
    para->LoadProp(&bag, kBullets);
    esPropGroup* group = bag.FindGroup(kGroup);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(0x5121), nullptr);
    EXPECT_EQ(group->Find(0x5121)->GetIntValue(), 1) << "a symbol bullet";
    EXPECT_EQ(group->Find(0x5104), nullptr) << "no spacing item in the bullet family";

    para->SaveProp(&bag, kBullets);
    EXPECT_EQ(para->GetStyleIdx(), p.bulleted) << "nothing changed, nothing saved";

    BulletParas::Change(bag, 0x5128, 1);
    BulletParas::Change(bag, 0x5129, 45);
    para->SaveProp(&bag, kBullets);
    const esBultStyle* now = p.BulletOf(para);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(para->GetStyle(&p.sheet)->m_wBullet, p.bullet);
    EXPECT_EQ(now->GetAttrib(3), 1);
    EXPECT_EQ(now->m_byLeading, 45);
    EXPECT_EQ(now->m_wCode, 0x25CF) << "the same mark";
    EXPECT_EQ(p.sheet.m_bulletSheet[p.bullet]->GetAttrib(3), 2) << "the listed style stays as it was";
    EXPECT_EQ(p.sheet.m_bulletSheet[p.bullet]->m_byLeading, 20);
    linetest::UndoLastSet(p.undo);
    EXPECT_EQ(para->GetStyleIdx(), p.bulleted);
}

// A paragraph without a bullet loads nothing of the family; a bag that does not switch the
// bullet on, or whose bullet panel holds a style, gives it none.
TEST(BulletProps, AParagraphWithoutABulletGetsNoneUnlessSwitchedOn)
{
    BulletParas p;
    esPara* plain = p.Add(0);
    esPropManager loaded(&p.sheet);
    plain->LoadProp(&loaded, kBullets);
    EXPECT_EQ(loaded.FindGroup(kGroup), nullptr);

    struct Case
    {
        const char* what;
        int panel, on;
        bool changeOn;
    };
    const Case cases[] = {
        {"the kind left alone", 0, 1, false},
        {"switched to no kind", 0, 0, true},
        {"the panel holds a style", 3, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        esPropManager bag(&p.sheet);
        esPropGroup* group = bag.GetPropGroup(kGroup, nullptr);
        group->AddItem(0x5160, c.panel);
        group->AddItem(0x5121, c.on);
        if (c.changeOn) BulletParas::Change(bag, 0x5121, c.on);
        plain->SaveProp(&bag, kBullets);
        EXPECT_EQ(plain->GetStyle(&p.sheet)->m_wBullet, 0);
        EXPECT_EQ(plain->GetStyleIdx(), 0);
    }
}
