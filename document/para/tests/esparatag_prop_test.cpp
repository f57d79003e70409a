// The tag family of a paragraph's properties and the header it makes: the item template font a
// new bullet brings, the tag dialog's OK on the paragraph (an edited tag, a new one, none) and
// the automatic header a tag can become for the paragraph's kind, each undone by the history.
#include <gtest/gtest.h>
#include "base/zarray.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/dimensions/esedgestyle.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

namespace
{
const DWORD kTags = 32;
const DWORD kBullets = 16;
const WORD kGroup = 0x5100;
const DWORD kRed = 0xFFFF0000;

struct TagParas : linetest::SheetParas
{
    TagParas()
    {
        esFont* red = sheet.GetStyleObj(0)->Clone();
        red->m_crColor = red->m_crBase = kRed;
        redFont = (WORD)sheet.GetIndex(red);
    }

    WORD Edge(WORD font, WORD option)
    {
        auto* edge = new esEdgeStyle();
        edge->m_wFont1 = font;
        edge->m_wOption = option;
        edge->m_nX2 = 100 + font;
        return (WORD)sheet.m_edgeSheet.GetIndex(edge);
    }
    WORD Bullet(WCHAR code, const char16_t* text = u"", WORD edge = 0xFFFF)
    {
        auto* style = new esBultStyle(code);
        style->m_strPrefix = text;
        style->m_wEdge = edge;
        return (WORD)sheet.m_bulletSheet.GetIndex(style);
    }
    WORD Style(WORD bullet, WORD autoHead, int level = 0)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->m_wBullet = bullet;
        style->m_wAutoHead = autoHead;
        style->SetLevel(level);
        return (WORD)sheet.m_paraSheet.GetIndex(style);
    }
    esPara* Add(WORD style, const char16_t* text = u"an item")
    {
        esPara* para = SheetParas::Add(text, style);
        para->CheckBulletState(&sheet);
        return para;
    }
    const esBultStyle* TagOf(esPara* para) const
    {
        const esLineHead* head = para->GetLineHead();
        return head ? head->GetTagStyle() : nullptr;
    }
    DWORD ColourAt(esPara* para, int at) { return sheet.GetStyleObj(para->GetFontAt(at))->m_crColor; }
    static void Change(esPropManager& bag, WORD id, int value)
    {
        esPropGroup* group = bag.GetPropGroup(kGroup, nullptr);
        group->UpdateItem(id, value, 1);
    }

    WORD redFont = 0;
};
} // namespace

// The template's font goes to the whole text only for a new bullet whose template differs from
// the own bullet's and names a part of its font; the colour is undone with the step.
TEST(EdgeFont, OnlyANewTemplateThatNamesAPartColoursTheText)
{
    TagParas p;
    const WORD red = p.Edge(p.redFont, 0);
    const WORD ownEdge = p.Edge(p.redFont, 0x8);
    ASSERT_NE(red, ownEdge);
    const WORD own = p.Bullet(0x25CF, u"", ownEdge);
    esPara* para = p.Add(p.Style(own, 0));
    const DWORD before = p.ColourAt(para, 0);
    ASSERT_NE(before, kRed);

    struct Case
    {
        const char* what;
        WORD bullet;
        int applied;
    };
    const Case cases[] = {
        {"no bullet", 0, 0},
        {"the own bullet", own, 0},
        {"a bullet without template", p.Bullet(0x25A0), 0},
        {"the own bullet's template", p.Bullet(0x25B2, u"", ownEdge), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(para->ApplyEdgeFont(&p.sheet, c.bullet), c.applied);
        EXPECT_EQ(p.ColourAt(para, 0), before);
    }
    EXPECT_EQ(p.sheet.m_edgeSheet[red]->GetFontApplyFlags(&p.sheet), 0x100000u);
    EXPECT_EQ(p.sheet.m_edgeSheet[ownEdge]->GetFontApplyFlags(&p.sheet), 0x100000u | 0xF3C00u);
    EXPECT_EQ(para->ApplyEdgeFont(&p.sheet, p.Bullet(0x25CB, u"", red)), 1);
    for (int i = 0; i < para->length(); i++) EXPECT_EQ(p.ColourAt(para, i), kRed) << i;
    linetest::UndoLastSet(p.undo);
    EXPECT_EQ(p.ColourAt(para, 0), before);
}

// The bullets dialog's OK with another bullet chosen brings that bullet's template colour.
TEST(EdgeFont, TheBulletsDialogsNewBulletBringsItsTemplateFont)
{
    TagParas p;
    const WORD framed = p.Bullet(0x25CB, u"", p.Edge(p.redFont, 0));
    esPara* para = p.Add(p.Style(p.Bullet(0x25CF), 0));
    esPropManager bag(&p.sheet);
    para->LoadProp(&bag, kBullets);
    auto* entry = new esBulletObj();
    entry->m_wCode = 0x25CB;
    bag.GetPropGroup(kGroup, nullptr)->UpdateItem(0x5120, entry, 1);
    TagParas::Change(bag, 0x5121, 1);
    TagParas::Change(bag, 0x5130, p.sheet.m_bulletSheet[framed]->m_wEdge);
    para->SaveProp(&bag, kBullets);
    const esBultStyle* now = p.sheet.m_bulletSheet[para->GetStyle(&p.sheet)->m_wBullet];
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->m_wCode, 0x25CB);
    EXPECT_EQ(p.ColourAt(para, 0), kRed);
}

// OK on a tagged paragraph: the edited text makes a new tag of the sheet (the old one stays as
// it was) wherever the tag stood, the style's own tag or its bullet; an empty text takes the
// tag away; the undo gives the old style back.
TEST(TagProps, AnEditedTagIsANewTagWhereTheOldOneStood)
{
    struct Case
    {
        const char* what;
        bool asBullet;
        const char16_t* text;
        bool tagged;
    };
    const Case cases[] = {
        {"the own tag renamed", false, u"[Note]", true},
        {"a tag standing as the bullet renamed", true, u"[Note]", true},
        {"the own tag emptied", false, u"", false},
        {"a tag standing as the bullet emptied", true, u"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TagParas p;
        const WORD key = p.Bullet(127, u"[Key]");
        const WORD style = c.asBullet ? p.Style(key, 0) : p.Style(0, key);
        esPara* para = p.Add(style);
        ASSERT_NE(p.TagOf(para) ? p.TagOf(para) : para->GetLineHead()->GetBultStyle(), nullptr);
        esPropManager bag(&p.sheet);
        para->LoadProp(&bag, kTags);
        esPropGroup* group = bag.FindGroup(kGroup);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->Find(0x5125), nullptr);
        EXPECT_EQ(group->Find(0x5125)->GetIntValue(), key);
        EXPECT_EQ(group->Find(0x5104), nullptr) << "nothing of the paragraph family";

        para->SaveProp(&bag, kTags);
        EXPECT_EQ(para->GetStyleIdx(), style) << "nothing changed, nothing saved";

        group->UpdateItem(0x5138, zwstr(c.text), 1);
        para->SaveProp(&bag, kTags);
        const esParaStyle* now = para->GetStyle(&p.sheet);
        const esBultStyle* shown = p.TagOf(para);
        if (!shown && para->GetLineHead()) shown = para->GetLineHead()->GetBultStyle();
        if (c.tagged)
        {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->m_strPrefix, zwstr(u"[Note]"));
            EXPECT_NE(shown->m_wIndex, key);
            EXPECT_EQ(c.asBullet ? now->m_wBullet : now->m_wAutoHead, shown->m_wIndex);
            EXPECT_EQ(c.asBullet ? now->m_wAutoHead : now->m_wBullet, 0) << "shown once";
        }
        else
        {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(now->m_wAutoHead, 0);
            EXPECT_EQ(now->m_wBullet, 0);
        }
        EXPECT_EQ(p.sheet.m_bulletSheet[key]->m_strPrefix, zwstr(u"[Key]"));
        linetest::UndoLastSet(p.undo);
        EXPECT_EQ(para->GetStyleIdx(), style);
    }
}

// A tag named by the dialog for paragraphs without one: fixed (mode 0) it becomes each style's
// own tag; automatic in mode 1 it becomes the sheet's header for the paragraphs' kind, which a
// paragraph of that kind shows without a tag of its own, and the bag tells of the change.
TEST(TagProps, ANamedTagIsTheOwnTagOrTheKindsAutomaticHeader)
{
    TagParas p;
    // The sheet applies automatic headers.
    p.sheet.SetSheetFlags(1);
    const WORD plain = p.Style(0, 0);
    esPara* first = p.Add(plain);
    esPara* other = p.Add(p.Style(0, 0, 2));
    esPara* second = p.Add(plain);

    const WORD fixed = p.Bullet(127, u"[Fixed]");
    esPropManager bag(&p.sheet);
    TagParas::Change(bag, 0x5125, fixed);
    TagParas::Change(bag, 0x5134, 0);
    first->SaveProp(&bag, kTags);
    EXPECT_EQ(first->GetStyle(&p.sheet)->m_wAutoHead, fixed);
    ASSERT_NE(p.TagOf(first), nullptr);
    EXPECT_EQ(p.TagOf(first)->m_wIndex, fixed);
    EXPECT_EQ(p.sheet.FindAutoHeader(first->GetFeature()), nullptr);

    const WORD automatic = p.Bullet(31, u"[Auto]");
    esPropManager autoBag(&p.sheet);
    TagParas::Change(autoBag, 0x5125, automatic);
    TagParas::Change(autoBag, 0x5134, 1);
    second->SaveProp(&autoBag, kTags);
    EXPECT_EQ(second->GetStyle(&p.sheet)->m_wAutoHead, 0) << "the sheet's header, not the style's";
    const esBultStyle* head = p.sheet.FindAutoHeader(second->GetFeature());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->m_wIndex, automatic);
    ASSERT_NE(p.TagOf(second), nullptr);
    EXPECT_EQ(p.TagOf(second)->m_wIndex, automatic);
    EXPECT_EQ(autoBag.GetMessageFlags() & 0x100000u, 0x100000u);
    EXPECT_EQ(bag.GetMessageFlags(), 0u) << "a fixed tag changes no header of the sheet";
    other->CheckBulletState(&p.sheet);
    EXPECT_EQ(p.TagOf(other), nullptr) << "another level is another kind";
    // (A sheet outside a document keeps no record of its header table; the view's test undoes it.)
    linetest::UndoLastSet(p.undo);
    EXPECT_EQ(first->GetStyleIdx(), plain);
}
