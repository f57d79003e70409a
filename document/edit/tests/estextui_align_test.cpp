// The controller's alignment codes for formula boxes, the choice columns of the selected
// paragraphs (set, copied to the caret paragraph's kind, refused) and the animation words of the
// selected boxes, each command one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/estextui_align.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
// A page body of four paragraphs bound to the controller, laid out by its document, so that
// the paragraphs have their full compositions and the owner's walk covers them.
struct ColumnsBody
{
    // Binding the controller to the laid-out body is left to BoundBody; doc and ui are only
    // shorthands into it and live no longer than it does.
    ColumnsBody() : bound({u"one", u"two", u"three", u"four"}), doc(bound.doc), ui(*bound.ui) {}
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    esPara* Para(int p) { return bound.paras[p]; }
    // Serialises the body's first cell, which holds all four paragraphs. Comparing two results
    // shows whether a command or an undo left any stored difference, not just a difference in the
    // attribute under test.
    std::vector<BYTE> Stored() { return estest::StoreBytes(*bound.table->GetFirstCell(), sheet()); }
    int Columns(int p) { return Para(p)->GetCompos().columns(); }
    std::vector<int> AllColumns()
    {
        std::vector<int> out;
        for (int i = 0; i < 4; i++) out.push_back(Columns(i));
        return out;
    }
    // One command bracket around fn, as the host opens it.
    template <class Fn> void Command(Fn fn)
    {
        // A failing ASSERT returns from Command alone: fn is then not run, and the calling test
        // goes on with the values it had.
        ASSERT_NE(doc.OnBeginModify(870), nullptr);
        fn();
        doc.OnEndModify(0, 0);
    }

    // Must stay declared before doc and ui: members are initialised in declaration order, and both
    // references are taken from it.
    edittest::BoundBody bound;
    esDocument& doc;
    esTextUI& ui;
};
} // namespace

// Each row is checked twice: through the mapping function, then through the controller with the
// caret inside a formula box. Alignment 3 gives 0x20, for instance, and values outside 0 to 4 give
// 0x0F.
TEST(FormulaAlignment, ParagraphAlignmentsMapToTheBoxCodes)
{
    const struct
    {
        int align;
        WORD code;
    } cases[] = {{0, 0x00}, {1, 0x00}, {2, 0x10}, {3, 0x20}, {4, 0x30}, {5, 0x0F}, {9, 0x0F}, {-1, 0x0F}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(estextui::EquBoxCodeOfAlign(c.align), c.code) << "alignment " << c.align;
        // The box keeps what its arrangement bits hold: 0x0F leaves none of them set.
        const WORD stored = c.code & ES_EQB_ARRANGE_MASK;
        layouttest::TestSheet ts;
        edittest::TextBox box({u"ab"});
        auto* item = new esTextItem();
        item->AddChild(2, 0);
        esTextLine* inner = item->box(0)->GetFirst();
        linetest::Fill(*inner, u"xyz");
        box.Para(0)->AddChrObj(item, 1, nullptr);
        esTextUI ui(&ts.sheet);
        ui.SetTextUI(&box);
        // A box arranged otherwise first, so that 0 shows too.
        item->box(0)->SetHorzAlign(stored == 0x20 ? 0x30 : 0x20);
        // The caret inside the box's own line is what sends the alignment to the box instead of
        // the paragraph around it.
        ui.CancelSel(ePos(inner, 1, ES_TRIM_NORMAL));
        ui.SetHorzAlign(c.align);
        EXPECT_EQ(item->box(0)->GetFlags() & ES_EQB_ARRANGE_MASK, stored) << "alignment " << c.align;
        EXPECT_EQ(box.Para(0)->GetStyle(&ts.sheet)->GetHorzAlign(), 1) << "the paragraph keeps its own";
        EXPECT_EQ(ui.GetHorzAlign() & 0x10, 0x10u) << "alignment " << c.align << ": the formula mark";
        ui.SetTextUI(nullptr);
    }
}

// The selection starts and ends in the middle of its paragraphs, yet each touched paragraph takes
// the count as a whole. The return value is the number of paragraphs changed.
TEST(ChoiceColumns, SelectedParagraphsTakeTheCountAndSevenMeansNone)
{
    ColumnsBody b;
    b.ui.GetSelector()->Select(b.Para(1), 1, b.Para(2), 2);
    int changed = 0;
    b.Command([&] { changed = b.ui.SetChoiceColumns(3); });
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(b.AllColumns(), (std::vector<int>{0, 3, 3, 0}));

    // Taken while the paragraphs hold 3 columns, so undoing the second command must lead back to 3
    // and not to the initial 0.
    const std::vector<BYTE> before = b.Stored();
    b.Command([&] { changed = b.ui.SetChoiceColumns(7); });
    EXPECT_EQ(changed, 2) << "7 stands for no columns";
    EXPECT_EQ(b.AllColumns(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.AllColumns(), (std::vector<int>{0, 3, 3, 0}));
    EXPECT_EQ(b.Stored(), before) << "one undo step restores the stored bytes";
}

TEST(ChoiceColumns, RefusedAndOutOfRangeCountsChangeNothing)
{
    ColumnsBody b;
    b.ui.GetSelector()->Select(b.Para(0), 0, b.Para(3), 2);
    const std::vector<BYTE> before = b.Stored();
    // Called outside Command on purpose: without an open history the call answers -1, whereas a
    // count out of range inside a bracket answers 0.
    EXPECT_EQ(b.ui.SetChoiceColumns(3), -1) << "no open history";
    int changed = 0;
    b.Command([&] { changed = b.ui.SetChoiceColumns(9); });
    EXPECT_EQ(changed, 0);
    b.Command([&] { changed = b.ui.SetChoiceColumns(-2); });
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(b.Stored(), before);
    // Copying needs the caret's line to be a paragraph.
    esTextUI idle(b.sheet());
    // The bracket gives this call an open history, so its -1 comes from the idle controller having
    // no caret paragraph to copy from.
    b.Command([&] { changed = idle.SetChoiceColumns(8); });
    EXPECT_EQ(changed, -1);
}

// The value 8 is a request to copy, not a count. Paragraph 0 holds 4, paragraph 2 is moved to
// another level, and copying turns 4, 0, 0, 0 into 4, 4, 0, 4.
TEST(ChoiceColumns, CopyingGoesToTheOtherParagraphsOfTheCaretsKind)
{
    ColumnsBody b;
    b.ui.CancelSel(ePos(b.Para(0), 1, ES_TRIM_NORMAL));
    int changed = 0;
    b.Command([&] { changed = b.ui.SetChoiceColumns(4); });
    ASSERT_EQ(changed, 1);
    // Paragraph 2 is of another level: not the caret paragraph's kind.
    b.Command([&] { b.Para(2)->ResetLevel(2, b.sheet(), 0, esObject::GetUndo()); });
    ASSERT_EQ(b.Para(2)->GetLevel(), 2);
    const std::vector<BYTE> before = b.Stored();
    b.Command([&] { changed = b.ui.SetChoiceColumns(8); });
    EXPECT_EQ(changed, 2) << "paragraphs 1 and 3, not the caret's own";
    EXPECT_EQ(b.AllColumns(), (std::vector<int>{4, 4, 0, 4}));
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

TEST(AnimationSettings, MixedBoxesShowInBothWordsAndClearingWins)
{
    layouttest::TestSheet ts;
    esDataTable table;
    table.SetGrid(2, 1);
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) linetest::Fill(*cell->GetFirst(), u"abcd");
    esCell* one = table.GetCellByCR(0, 0, FALSE);
    esCell* two = table.GetCellByCR(1, 0, FALSE);
    one->SetAnmConfig(0x1, ~0x1u);
    two->SetAnmConfig(0x3, ~0x3u);
    esTextUI ui(&ts.sheet);
    // Nonzero at the start, so the zeros expected below prove that the call clears both words even
    // when it finds no box.
    DWORD on = 7, off = 7;
    EXPECT_EQ(ui.GetAnimatSetting(on, off), 0) << "no box at all";
    EXPECT_EQ(on, 0u);
    EXPECT_EQ(off, 0u);

    esSelector* sel = ui.GetSelector();
    sel->Select(one->GetFirst(), 1, 2);
    sel->AppendSel(ePos(two->GetFirst(), 0, ES_TRIM_NORMAL), ePos(two->GetFirst(), 3, ES_TRIM_NORMAL));
    ASSERT_EQ(sel->GetSelCount(), 2);
    // The first word gathers the bits set in at least one selected box, the second those missing
    // from at least one. With boxes of 0x1 and 0x3, bit 1 appears in both words, which marks it as
    // mixed.
    EXPECT_EQ(ui.GetAnimatSetting(on, off), 1);
    EXPECT_EQ(on, 0x3u);
    EXPECT_EQ(off & 0x2, 0x2u) << "the first box lacks bit 1";
    EXPECT_EQ(off & 0x1, 0x0u) << "both boxes have bit 0";

    // Sets 0xC, then clears 0x5: the first box goes from 0x1 over 0xD to 0x8, the second from 0x3
    // over 0xF to 0xA. No history is open here, and the boxes still take the change.
    ui.SetAnimatSetting(0x4 | 0x8, 0x4 | 0x1);
    EXPECT_EQ(one->GetAnmMask(), 0x8u) << "clearing wins over setting";
    EXPECT_EQ(two->GetAnmMask(), 0xAu);
}

TEST(AnimationSettings, SettingTheBoxWordIsOneUndoStep)
{
    ColumnsBody b;
    b.ui.CancelSel(ePos(b.Para(1), 1, ES_TRIM_NORMAL));
    // Set directly, outside a command, so 0x1 is the starting state that undo returns to and not a
    // step of its own.
    b.bound.table->GetFirstCell()->SetAnmConfig(0x1, ~0x1u);
    const std::vector<BYTE> before = b.Stored();
    b.Command([&] { b.ui.SetAnimatSetting(0x4, 0x4); });
    EXPECT_EQ(b.bound.table->GetFirstCell()->GetAnmMask(), 0x1u) << "bit 2 stays clear";
    // Bits 1 and 2 are set and bit 0 is cleared: 0x1 becomes 0x7, then 0x6.
    b.Command([&] { b.ui.SetAnimatSetting(0x6, 0x1); });
    EXPECT_EQ(b.bound.table->GetFirstCell()->GetAnmMask(), 0x6u);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.bound.table->GetFirstCell()->GetAnmMask(), 0x1u);
    EXPECT_EQ(b.Stored(), before);
}

TEST(AnimationSettings, TheSelectedParagraphsTakeTheBagsDefaultsInOneStep)
{
    ColumnsBody b;
    b.ui.GetSelector()->Select(b.Para(1), 1, b.Para(2), 2);
    const std::vector<BYTE> before = b.Stored();
    esPropManager bag(b.sheet());
    esPropGroup* group = bag.GetPropGroup(0x5100, nullptr);
    // The second effect switched off.
    group->UpdateItem(0x5152, 0, 1);
    b.Command([&] { b.ui.SetParaAniSettings(bag); });
    // Bit 0x2 of the mark word shows that a paragraph carries animation settings of its own.
    EXPECT_EQ(b.Para(1)->GetMarkWord() & 0x2, 0x2);
    EXPECT_EQ(b.Para(2)->GetMarkWord() & 0x2, 0x2);
    EXPECT_EQ(b.Para(0)->GetMarkWord() & 0x2, 0) << "outside the selection";
    // A second bag, so that the value read back comes from the selected paragraphs and not from
    // what was put into the first one.
    esPropManager read(b.sheet());
    b.ui.GetParaAniSettings(read);
    ASSERT_NE(read.FindGroup(0x5100), nullptr);
    ASSERT_NE(read.FindGroup(0x5100)->Find(0x5152), nullptr);
    EXPECT_EQ(read.FindGroup(0x5100)->Find(0x5152)->GetIntValue(), 0);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}
