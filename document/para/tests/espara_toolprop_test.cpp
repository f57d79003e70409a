// The paragraph's toolbar, ruler, tab dialog, style brush and animation shares of the property
// bag, and the direct setters beside them: indent words added in their own encoding, the indent
// toggles and spacing steps, tab stops moved one at a time, the first-line indent stepped to a
// grid. Every change is one step of the open history that gives back the stored bytes.
#include <gtest/gtest.h>

#include <vector>

#include "base/zarray.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// These values go to LoadProp and SaveProp and choose which share of the bag is read or written.
// The share also decides what an item id means: 0x5110 is a first-line toggle under kToolbar but a
// position with a value under kRuler.
const DWORD kToolbar = 1;
const DWORD kRuler = 4;
const DWORD kTabs = 8;
const DWORD kBrush = 26;
const WORD kGroup = 0x5100;

// Fixture whose setup helpers, Indent and Values, change a paragraph without recording history.
// Tests therefore call them before taking the stored bytes, so that a later Undo has to give back
// exactly the prepared state.
struct ToolParas : linetest::SheetParas
{
    ToolParas() : SheetParas(true) {}

    esPara* Add(const char16_t* text = u"Some words to format") { return SheetParas::Add(text, 0, 0); }
    // The paragraph's style with an indent style of these words (stored units or relative).
    void Indent(esPara* para, short left, short special, bool hanging)
    {
        esIndentStyle* indent = new esIndentStyle();
        indent->m_nLeft = left;
        indent->m_nSpecial = special;
        const int at = sheet.m_indentSheet.GetIndex(indent);
        ASSERT_GE(at, 0);
        // The style is cloned because the listed one may be shared with other paragraphs. The
        // changed copy is handed to the sheet, which answers with the index to store, and it is
        // neither used nor freed here afterwards.
        esParaStyle* style = para->GetStyle(&sheet)->Clone();
        style->m_wIndent = (WORD)at;
        // Attribute 2 is the hanging flag that IsHanging reads back. The indent's size stays in
        // m_nSpecial with the same sign rules whether it hangs or not.
        style->Set(2, hanging);
        const int index = sheet.m_paraSheet.GetIndex(style);
        ASSERT_GE(index, 0);
        para->SetStyleIdx((WORD)index);
        para->OnParaStyleChanged(&sheet);
    }
    const esIndentStyle* IndentOf(esPara* para) { return sheet.m_indentSheet[para->GetStyle(&sheet)->m_wIndent]; }
    bool Hanging(esPara* para) { return para->GetStyle(&sheet)->IsHanging() != 0; }
    std::vector<DWORD> Stops(esPara* para)
    {
        std::vector<DWORD> out;
        // Index 0 means that the paragraph has no tab style, so the sheet is not asked and the
        // list comes back empty.
        const WORD tab = para->GetStyle(&sheet)->m_wTab;
        if (const esTabStyle* tabs = tab ? sheet.m_tabSheet[tab] : nullptr)
            for (int i = 0; i < tabs->GetCount(); ++i) out.push_back(tabs->GetStop(i));
        return out;
    }
    // Leading, spacing and margin set without history (a value of -32768 is left as it is).
    void Values(esPara* para, short leading, short spacing, short margin)
    {
        esParaModifier modifier(para, nullptr);
        if (leading != -32768) modifier.m_nLeading = leading;
        if (spacing != -32768) modifier.m_nSpacing = spacing;
        if (margin != -32768) modifier.m_nMargin = margin;
        para->ResetParaStyle(&sheet, modifier, nullptr);
    }
    std::vector<BYTE> Bytes(esPara* para) { return estest::StoreBytes(*para, &sheet); }
    void Undo() { linetest::UndoLastSet(undo); }
    // A bag as a toolbar command fills it: one item, to be applied.
    static void Command(esPropManager& bag, WORD id, int value = 0)
    {
        // GetPropGroup makes the group when the bag has none yet, unlike FindGroup, which answers
        // null. The last argument marks the item as one to be applied.
        bag.GetPropGroup(kGroup, nullptr)->UpdateItem(id, value, 1);
    }
};
} // namespace

// The sum is written in the encoding of the first word, and the second is converted through the
// reference height. At 4000 one per cent is 40, exactly one stored unit, so 200 plus -40 gives
// 240. At 2000, -200 is 4000, or 100 units, so 100 becomes 200; the other way round, 50 units are
// 2000, or 100 per cent, so -100 becomes -200. A first word of 0 counts as relative, and a
// reference of 0 leaves the first word as it was.
TEST(ParaToolProps, PlusIndentKeepsTheFirstWordsEncoding)
{
    struct Case
    {
        short a, b;
        int ref;
        short sum;
    };
    const Case cases[] = {
        {200, -40, 4000, 240}, {-40, 200, 4000, -240}, {100, 50, 4000, 150},   {-100, -50, 4000, -150},
        {0, 80, 4000, -80},    {0, -80, 4000, -80},    {100, -200, 2000, 200}, {-100, 50, 2000, -200},
        {-100, 50, 0, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(esPara::PlusIndent(c.a, c.b, c.ref), c.sum) << c.a << " + " << c.b << " at " << c.ref;
}

// Larger and smaller spacing from the toolbar: relative values step by 10 within 0 to 1000 (the
// overlapping rule at 100 takes the first case), and the step is one undo step.
TEST(ParaToolProps, SpacingStepsOfTheToolbar)
{
    struct Case
    {
        WORD item;
        short before, after;
    };
    // Item 0x5119 makes the spacing smaller and 0x5118 larger. A step down from above 100 stops
    // there, so 105 gives 100 and not 95, while 100 itself drops straight to 0. A step up stops at
    // 1000, so 995 does not become 1005, and from 50 it lands on 160 and not on 60.
    const Case cases[] = {
        {0x5119, 100, 0},  {0x5119, 0, 0},     {0x5119, 105, 100},   {0x5119, 101, 100},
        {0x5119, 110, 100}, {0x5119, 150, 140}, {0x5118, 995, 1000}, {0x5118, 1000, 1000},
        {0x5118, 150, 160}, {0x5118, 50, 160},  {0x5118, 300, 310},
    };
    for (const Case& c : cases)
    {
        // A new fixture for each case gives it an open history of its own, so the Undo below takes
        // back this command alone.
        ToolParas p;
        esPara* para = p.Add();
        p.Values(para, -32768, c.before, -32768);
        const std::vector<BYTE> stored = p.Bytes(para);
        esPropManager bag(&p.sheet);
        ToolParas::Command(bag, c.item);
        para->SaveProp(&bag, kToolbar);
        EXPECT_EQ(para->GetSpacingValue(), c.after) << std::hex << c.item << std::dec << " on " << c.before;
        // At either end of the range the command must leave the stored bytes alone, and there is
        // no change for Undo to take back.
        if (c.after == c.before)
        {
            EXPECT_EQ(p.Bytes(para), stored) << "nothing changed: " << c.before;
            continue;
        }
        p.Undo();
        EXPECT_EQ(p.Bytes(para), stored) << "undone: " << c.before;
    }
}

TEST(ParaToolProps, LargerAbsoluteSpacingTakesTheLineHeightAndAHundred)
{
    ToolParas p;
    esPara* para = p.Add();
    p.Values(para, -32768, -10, -32768);
    // Absolute spacing is stored as a negative number, so larger spacing means a lower value. The
    // expected word is worked out before the command changes the paragraph.
    const int want = -(para->GetSpacingFormLeading(&p.sheet, 1) + 100);
    esPropManager bag(&p.sheet);
    ToolParas::Command(bag, 0x5118);
    para->SaveProp(&bag, kToolbar);
    EXPECT_EQ(para->GetSpacingValue(), want);
    // Already larger in magnitude: it stays.
    p.Values(para, -32768, -20000, -32768);
    para->SaveProp(&bag, kToolbar);
    EXPECT_EQ(para->GetSpacingValue(), -20000);
}

// Smaller absolute spacing: at least the font height F becomes -F; within 100 below it stays;
// far below it becomes -F too (absolute: a positive F would read as F per cent).
TEST(ParaToolProps, SmallerAbsoluteSpacingStopsAtTheFontHeight)
{
    ToolParas p;
    esPara* para = p.Add();
    const int f = p.sheet.GetFontHeight(para->m_wFont, 1.0f);
    // The cases need room below the font height: f - 50 must stay positive, and 10 must lie more
    // than 100 below f.
    ASSERT_GT(f, 200);
    const struct
    {
        int before, after;
    } cases[] = {{-(f + 500), -f}, {-f, -f}, {-(f - 50), -(f - 50)}, {-10, -f}};
    for (const auto& c : cases)
    {
        // The paragraph is shared by the cases, but the spacing is set anew each time, so no case
        // builds on the result of the one before.
        p.Values(para, -32768, (short)c.before, -32768);
        esPropManager bag(&p.sheet);
        ToolParas::Command(bag, 0x5119);
        para->SaveProp(&bag, kToolbar);
        EXPECT_EQ(para->GetSpacingValue(), c.after) << c.before;
    }
}

// The first-line and hanging toggles write two characters (-200) or take the indent away, and
// rewrite the item to the state chosen, so that a selection's later paragraphs follow the first.
TEST(ParaToolProps, IndentTogglesRewriteTheItemToTheStateChosen)
{
    struct Case
    {
        const char* what;
        short special;
        bool hanging;
        WORD toggle;
        short after;
        bool hangingAfter;
        WORD rewritten;
    };
    // The rewritten ids name a state instead of a switch: 0x5115 is a first-line indent, 0x5116 a
    // hanging one and 0x5117 none. Pressing the toggle of the other kind changes the kind and does
    // not remove the indent, and an earlier size such as 300 gives way to -200.
    const Case cases[] = {
        {"first line on a plain paragraph", 0, false, 0x5110, -200, false, 0x5115},
        {"first line pressed again", -200, false, 0x5110, 0, false, 0x5117},
        {"hanging on a plain paragraph", 0, false, 0x5111, -200, true, 0x5116},
        {"hanging pressed again", -200, true, 0x5111, 0, false, 0x5117},
        {"first line on a hanging paragraph", -200, true, 0x5110, -200, false, 0x5115},
        {"hanging on a first-line indent", 300, false, 0x5111, -200, true, 0x5116},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ToolParas p;
        esPara* para = p.Add();
        p.Indent(para, 0, c.special, c.hanging);
        const std::vector<BYTE> stored = p.Bytes(para);
        esPropManager bag(&p.sheet);
        ToolParas::Command(bag, c.toggle);
        para->SaveProp(&bag, kToolbar);
        EXPECT_EQ(p.IndentOf(para)->m_nSpecial, c.after);
        EXPECT_EQ(p.Hanging(para), c.hangingAfter);
        esPropGroup* group = bag.FindGroup(kGroup);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Find(c.toggle), nullptr) << "the toggle is gone";
        ASSERT_NE(group->Find(c.rewritten), nullptr) << std::hex << c.rewritten;
        // The new item must still count as modified, since the same bag is then saved into the
        // selection's other paragraphs.
        EXPECT_TRUE(group->Find(c.rewritten)->IsModified());
        p.Undo();
        EXPECT_EQ(p.Bytes(para), stored);
    }
}

// The first save finds an indent of -200, removes it and turns the toggle in the shared bag into
// 0x5117. Had 0x5110 stayed in the bag, the second paragraph, which has no indent, would have
// gained one. The result thus depends on saving the paragraphs in this order with one bag.
TEST(ParaToolProps, ASelectionFollowsTheFirstParagraphsToggle)
{
    ToolParas p;
    esPara* first = p.Add();
    esPara* second = p.Add(u"another");
    p.Indent(first, 0, -200, false);
    esPropManager bag(&p.sheet);
    ToolParas::Command(bag, 0x5110);
    first->SaveProp(&bag, kToolbar);
    second->SaveProp(&bag, kToolbar);
    EXPECT_EQ(p.IndentOf(first)->m_nSpecial, 0);
    EXPECT_EQ(p.IndentOf(second)->m_nSpecial, 0) << "the second takes no indent, as the first lost its own";
}

// The ruler's markers: a first-line start right of the other lines' start is a first-line
// indent, left of it a hanging one; the left marker keeps the absolute word absolute.
TEST(ParaToolProps, RulerMarkersSetTheIndents)
{
    ToolParas p;
    esPara* para = p.Add();
    // Relative indent words are measured against this height, so it must not be zero.
    const int h = p.sheet.GetFontHeight(para->GetFontAt(0), 1.0f);
    ASSERT_GT(h, 0);
    {
        esPropManager bag(&p.sheet);
        ToolParas::Command(bag, 0x5110, 800);
        const std::vector<BYTE> stored = p.Bytes(para);
        para->SaveProp(&bag, kRuler);
        EXPECT_FALSE(p.Hanging(para));
        EXPECT_LT(p.IndentOf(para)->m_nSpecial, 0) << "the word it replaced was not positive: relative";
        // The position is stored in whole per cent of h, so 800 may not come back exactly. One per
        // cent is h / 100, and the tolerance allows two such steps and one more for rounding.
        EXPECT_NEAR(p.IndentOf(para)->GetIndentEx(h), 800, h / 50 + 1);
        p.Undo();
        EXPECT_EQ(p.Bytes(para), stored);
    }
    {
        esPropManager bag(&p.sheet);
        ToolParas::Command(bag, 0x5111, 800);
        para->SaveProp(&bag, kRuler);
        EXPECT_TRUE(p.Hanging(para));
        EXPECT_NEAR(p.IndentOf(para)->GetIndentEx(h), 800, h / 50 + 1);
        EXPECT_EQ(p.IndentOf(para)->GetLeft(h), 0);
    }
    // Both words and the hanging flag are set afresh here, because the hanging indent from the
    // block above was not undone. The left word starts positive, hence absolute, and 1600 / 40
    // then gives 40.
    p.Indent(para, 20, 0, false);
    esPropManager bag(&p.sheet);
    ToolParas::Command(bag, 0x5102, 1600);
    para->SaveProp(&bag, kRuler);
    EXPECT_EQ(p.IndentOf(para)->m_nLeft, 40) << "an absolute word stays absolute, in units of 40";
    esPropManager negative(&p.sheet);
    ToolParas::Command(negative, 0x5102, -500);
    para->SaveProp(&negative, kRuler);
    EXPECT_EQ(p.IndentOf(para)->m_nLeft, 0) << "negative positions count as 0";
}

// ModifyTabs looks for a stop within the tolerance of the first argument's position. It moves a
// stop it finds to the second argument, or deletes it when that is -1; without one it adds a stop,
// or answers 0 if asked to delete. In a stop the top hex digit is the kind, the next the leader,
// and the low part the position.
TEST(ParaToolProps, ModifyTabsAddsMovesAndDeletesInOrder)
{
    ToolParas p;
    esPara* para = p.Add();
    const std::vector<BYTE> stored = p.Bytes(para);
    EXPECT_EQ(para->ModifyTabs(0x10000000 | 4000, 4000, 100), 1);
    EXPECT_EQ(para->ModifyTabs(0x20000000 | 2000, 2000, 100), 1);
    EXPECT_EQ(p.Stops(para), (std::vector<DWORD>{0x20000000 | 2000, 0x10000000 | 4000}));
    EXPECT_EQ(para->ModifyTabs(9000, -1, 100), 0) << "nothing near to delete";
    // The stop near 4050 moves to 1000 with the new kind; its leader stays; the order follows.
    const WORD tab = para->GetStyle(&p.sheet)->m_wTab;
    // The leader is put in through a copy of the stops and a new tab style, so the listed style is
    // not edited in place. An index of 0 would mean no tabs, hence the check for more than 0.
    std::vector<DWORD> led = p.Stops(para);
    led[1] |= 0x03000000;
    const int at = p.sheet.m_tabSheet.GetIndex(new esTabStyle(led.data(), (int)led.size()));
    ASSERT_GT(at, 0);
    esParaStyle* style = para->GetStyle(&p.sheet)->Clone();
    style->m_wTab = (WORD)at;
    // This change goes into the same open history as the ModifyTabs calls, which lets the single
    // Undo at the end return to the paragraph without stops.
    para->ApplyStyleClone(&p.sheet, style, &p.undo);
    ASSERT_NE(para->GetStyle(&p.sheet)->m_wTab, tab);
    // The stop at 4000 is within 100 of 4050. It takes kind 3 from the argument and keeps leader
    // 3, giving 0x33000000 with position 1000, and so sorts before the stop at 2000.
    EXPECT_EQ(para->ModifyTabs(0x30000000 | 4050, 1000, 100), 1);
    EXPECT_EQ(p.Stops(para), (std::vector<DWORD>{0x33000000 | 1000, 0x20000000 | 2000}));
    EXPECT_EQ(para->ModifyTabs(1020, -1, 100), 1);
    // A tolerance of 0 still finds a stop at exactly this position.
    EXPECT_EQ(para->ModifyTabs(2000, -1, 0), 1);
    EXPECT_EQ(para->GetStyle(&p.sheet)->m_wTab, 0) << "no stops left: no tab style";
    p.Undo();
    EXPECT_EQ(p.Bytes(para), stored) << "the whole set undone";
}

TEST(ParaToolProps, ModifyTabsAddsNoneBeyond127Stops)
{
    ToolParas p;
    esPara* para = p.Add();
    std::vector<DWORD> full;
    // The stops run from 1000 to 13600 in steps of 100, so 50000 is near none of them and could
    // only be added.
    for (DWORD i = 0; i < 127; ++i) full.push_back(1000 + i * 100);
    const int at = p.sheet.m_tabSheet.GetIndex(new esTabStyle(full.data(), (int)full.size()));
    ASSERT_GT(at, 0);
    esParaStyle* style = para->GetStyle(&p.sheet)->Clone();
    style->m_wTab = (WORD)at;
    para->ApplyStyleClone(&p.sheet, style, nullptr);
    const WORD before = para->GetStyleIdx();
    EXPECT_EQ(para->ModifyTabs(50000, 50000, 10), 0);
    EXPECT_EQ(para->GetStyleIdx(), before);
    EXPECT_EQ(p.Stops(para).size(), 127u);
    // Position 1010 is within 20 of the stop at 1000, and moving that one to 1050 leaves the count
    // at 127.
    EXPECT_EQ(para->ModifyTabs(1010, 1050, 20), 1) << "a stop near the position still moves";
}

// The step is x / 40 stored units; a step under one unit gives no grid (and no division by 0).
TEST(ParaToolProps, SetFirstIndentStepsToTheGrid)
{
    struct Case
    {
        const char* what;
        short left, special;
        bool hanging;
        int x, snap;
        int answer;
        short leftAfter, specialAfter;
        bool hangingAfter;
    };
    // A step of 3200 is 80 units. With snap, the left and first-line words together must reach 80,
    // so a left of 50 needs 30 more. A hanging indent loses 80, from 200 to 120, and one smaller
    // than the step is folded into the left word: 10 + 50 = 60. Without snap, a first-line indent
    // falls to the next lower multiple of 80, so 100 gives 80, 160 gives 80 and 80 gives 0.
    const Case cases[] = {
        {"a step under 40 units", 0, 100, false, 39, 0, 0, 0, 100, false},
        {"a negative step", 0, 100, false, -39, 1, 0, 0, 100, false},
        {"no step", 0, 100, false, 0, 1, 0, 0, 100, false},
        {"snap from nothing", 0, 0, false, 3200, 1, 1, 0, 80, false},
        {"snap keeps a larger indent", 0, 100, false, 3200, 1, 0, 0, 100, false},
        {"snap beside a left indent", 50, 0, false, 3200, 1, 1, 50, 30, false},
        {"snap reduces a hanging indent", 0, 200, true, 3200, 1, 1, 0, 120, true},
        {"snap folds a small hanging indent", 10, 50, true, 3200, 1, 1, 60, 0, false},
        {"back to the grid line", 0, 100, false, 3200, 0, 1, 0, 80, false},
        {"on a grid line: one step back", 0, 160, false, 3200, 0, 1, 0, 80, false},
        {"on the first grid line: none", 0, 80, false, 3200, 0, 1, 0, 0, false},
        {"no indent: nothing", 0, 0, false, 3200, 0, 0, 0, 0, false},
        {"hanging: nothing", 0, 100, true, 3200, 0, 0, 0, 100, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ToolParas p;
        esPara* para = p.Add();
        p.Indent(para, c.left, c.special, c.hanging);
        const std::vector<BYTE> stored = p.Bytes(para);
        EXPECT_EQ(para->SetFirstIndent(c.x, c.snap), c.answer);
        EXPECT_EQ(p.IndentOf(para)->m_nLeft, c.leftAfter);
        EXPECT_EQ(p.IndentOf(para)->m_nSpecial, c.specialAfter);
        EXPECT_EQ(p.Hanging(para), c.hangingAfter);
        // An answer of 0 promises that nothing was written, so these cases compare the bytes
        // without an Undo.
        if (!c.answer)
        {
            EXPECT_EQ(p.Bytes(para), stored) << "unchanged";
            continue;
        }
        p.Undo();
        EXPECT_EQ(p.Bytes(para), stored);
    }
}

TEST(ParaToolProps, TabDialogLoadsAndReplacesTheStops)
{
    ToolParas p;
    esPara* para = p.Add();
    para->ModifyTabs(0x10000000 | 3000, 3000, 0);
    esPropManager bag(&p.sheet);
    para->LoadProp(&bag, kTabs);
    esPropGroup* group = bag.FindGroup(kGroup);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(0x5161), nullptr);
    int length = 0;
    const DWORD* data = static_cast<const DWORD*>(group->Find(0x5161)->GetData(length));
    // The length is in bytes, and one stop is a single DWORD.
    ASSERT_EQ(length, 4);
    EXPECT_EQ(data[0], 0x10000000u | 3000);
    EXPECT_EQ(group->Find(ES_PARA_LEADING), nullptr) << "nothing of the paragraph dialog";
    EXPECT_EQ(group->Find(0x5112), nullptr) << "not in a page cell";

    // The loaded item is not marked as modified, so the save passes over it.
    para->SaveProp(&bag, kTabs);
    EXPECT_EQ(p.Stops(para).size(), 1u) << "loaded and left alone: unchanged";
    const DWORD two[] = {1000, 0x20000000 | 5000};
    group->UpdateItem(0x5161, two, (int)sizeof two, 1);
    para->SaveProp(&bag, kTabs);
    EXPECT_EQ(p.Stops(para), (std::vector<DWORD>{1000, 0x20000000 | 5000}));
    // An empty list that is marked for applying differs from an item left alone: it removes the
    // tab style, and the index returns to 0.
    group->UpdateItem(0x5161, nullptr, 0, 1);
    para->SaveProp(&bag, kTabs);
    EXPECT_EQ(para->GetStyle(&p.sheet)->m_wTab, 0);
}

// The brush takes the copied paragraph's leading, spacing, margin and style parts; without the
// 4-byte composition item it does nothing.
TEST(ParaToolProps, StyleBrushCopiesValuesAndStyle)
{
    ToolParas p;
    esPara* from = p.Add(u"source");
    esPara* to = p.Add(u"target");
    p.Values(from, 70, 200, 300);
    p.Indent(from, 20, -200, false);
    const std::vector<BYTE> stored = p.Bytes(to);
    esPropManager bag(&p.sheet);
    from->LoadProp(&bag, kBrush);
    esPropGroup* group = bag.FindGroup(kGroup);
    ASSERT_NE(group, nullptr);
    // The spacing of 400 is there to be noticed: if the brush applied single items without a valid
    // composition item, the stored bytes would change. The item's length of 2 leaves out the
    // string's terminating zero.
    esPropManager broken(&p.sheet);
    esPropGroup* brokenGroup = broken.GetPropGroup(kGroup, nullptr);
    brokenGroup->AddItem(ES_PARA_SPACING, 400);
    brokenGroup->AddItem(0x511E, "ab", 2);
    to->SaveProp(&broken, kBrush);
    EXPECT_EQ(p.Bytes(to), stored) << "a composition item of 2 bytes: nothing";

    to->SaveProp(&bag, kBrush);
    EXPECT_EQ(to->GetLeadingValue(), 70);
    EXPECT_EQ(to->GetSpacingValue(), 200);
    EXPECT_EQ(to->GetMarginValue(), 300);
    EXPECT_EQ(p.IndentOf(to)->m_nSpecial, -200) << "the indent brushed over";
    EXPECT_EQ(p.IndentOf(to)->m_nLeft, 20);
    // The values and the style parts come back in one undo set.
    p.Undo();
    EXPECT_EQ(p.Bytes(to), stored);
}

// A set bit in the mark word means that the switch is off, so 0x0002 loads 0x5152 as 0 and its
// neighbours as 1. Item 0x5154 is a number and not a switch, and is loaded as it stands.
TEST(ParaToolProps, AnimationDefaultsInvertTheSwitchesAndKeepBatchesOnlyWithTheFirst)
{
    ToolParas p;
    esPara* para = p.Add();
    para->SetMarkWord(0x0002);
    {
        esPropManager bag(&p.sheet);
        para->GetDefAnimatSettings(bag);
        esPropGroup* group = bag.FindGroup(kGroup);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Find(0x5151)->GetIntValue(), 1);
        EXPECT_EQ(group->Find(0x5152)->GetIntValue(), 0);
        EXPECT_EQ(group->Find(0x5153)->GetIntValue(), 1);
        EXPECT_EQ(group->Find(0x5154)->GetIntValue(), 0);
    }
    const std::vector<BYTE> stored = p.Bytes(para);
    esPropManager bag(&p.sheet);
    esPropGroup* group = bag.GetPropGroup(kGroup, nullptr);
    group->UpdateItem(0x5154, 3, 1);
    group->UpdateItem(0x5152, 1, 1);
    para->SetDefAnimatSettings(bag);
    // Turning 0x5152 on clears 0x0002, and the batch value 3 is stored four bits up, as 0x0030.
    EXPECT_EQ(para->GetMarkWord(), 0x0030);
    // The bag still holds 3 for 0x5154, yet switching 0x5151 off sets bit 0 and drops the batch
    // value.
    group->UpdateItem(0x5151, 0, 1);
    para->SetDefAnimatSettings(bag);
    EXPECT_EQ(para->GetMarkWord(), 0x0001) << "the first switch off clears the batch mode";
    p.Undo();
    EXPECT_EQ(p.Bytes(para), stored);
}
