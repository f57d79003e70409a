// The controller's paragraph commands on a text box: the alignment it reports (the caret's
// paragraph, 15 for a selection of mixed alignments, the formula mark 0x10 in a formula line, 31
// without a caret line), and the limits of the level commands.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
// The members are built in order: the controller takes the address of the sheet in `ts`, and the
// box has to outlive the controller that edits it.
struct Aligning
{
    Aligning() : box({u"first", u"second", u"third"}), ui(&ts.sheet)
    {
        // The second paragraph is centred.
        esParaStyle* centred = box.Para(1)->GetStyle(&ts.sheet)->Clone();
        // The alignment is set on a clone, because the first and third paragraphs must stay
        // justified (1) for the mixed case.
        centred->SetHorzAlign(2);
        box.Para(1)->ApplyStyleClone(&ts.sheet, centred, nullptr);
        ui.SetTextUI(&box);
    }
    ~Aligning() { ui.SetTextUI(nullptr); }
    // Dropping the selection also places the caret, so this can follow a selection made by an
    // earlier case.
    void Caret(int p, int index) { ui.CancelSel(ePos(box.Para(p), index, ES_TRIM_NORMAL)); }
    void Select(int p1, int i1, int p2, int i2)
    {
        ui.GetSelector()->Select(ePos(box.Para(p1), i1, ES_TRIM_NORMAL), ePos(box.Para(p2), i2, ES_TRIM_NORMAL), 0);
    }

    layouttest::TestSheet ts;
    edittest::TextBox box;
    esTextUI ui;
};
} // namespace

TEST(ParagraphAlignment, TheControllerReportsTheCaretsAlignmentOrMixed)
{
    Aligning a;
    const struct
    {
        const char* name;
        // The cases share one controller, so each sets its own caret or selection just before the
        // query.
        std::function<void()> make;
        DWORD expected;
    } cases[] = {
        {"caret in a justified paragraph", [&] { a.Caret(0, 2); }, 1},
        {"caret in the centred one", [&] { a.Caret(1, 2); }, 2},
        {"a selection inside the centred one", [&] { a.Select(1, 1, 1, 4); }, 2},
        {"a selection over two alignments", [&] { a.Select(0, 1, 1, 4); }, 15},
        {"a selection over two justified ones", [&] { a.Select(2, 1, 2, 3); }, 1},
    };
    for (const auto& c : cases)
    {
        c.make();
        EXPECT_EQ(a.ui.GetHorzAlign(), c.expected) << c.name;
    }
}

TEST(ParagraphAlignment, AFormulaLineCarriesTheMarkAndNoCaretLineGives31)
{
    Aligning a;
    auto* item = new esTextItem();
    // The caret will stand in this inner line, not in the paragraph that holds the item.
    item->AddChild(2, 0);
    esTextLine* inner = item->box(0)->GetFirst();
    ASSERT_NE(inner, nullptr);
    linetest::Fill(*inner, u"xyz");
    a.box.Para(0)->AddChrObj(item, 2, nullptr);
    a.ui.CancelSel(ePos(inner, 1, ES_TRIM_NORMAL));
    // This must hold before the mark is tested: 31 is 0x1F and has the bit 0x10 too, so a lost
    // caret line would pass the next check.
    ASSERT_EQ(a.ui.GetCaretOwner(), inner);
    const DWORD align = a.ui.GetHorzAlign();
    EXPECT_EQ(align & 0x10, 0x10u) << "justified is not offered in a formula";
    EXPECT_NE(align, 15u);
    // Centring in the formula sets its box's arrangement, not the paragraph's.
    a.ui.SetHorzAlign(2);
    // This 0x10 is the box's own arrangement value under its mask, not the formula mark of the
    // same number. The mark shows up in the next check, where 0x10 and centred (2) give 0x12.
    EXPECT_EQ(item->box(0)->GetFlags() & ES_EQB_ARRANGE_MASK, 0x10);
    EXPECT_EQ(a.ui.GetHorzAlign(), 0x10u | 2);
    EXPECT_EQ(a.box.Para(0)->GetStyle(&a.ts.sheet)->GetHorzAlign(), 1);

    // This controller is never given an owner, so it has no caret line to report on.
    esTextUI idle(&a.ts.sheet);
    EXPECT_EQ(idle.GetHorzAlign(), 31u);
}

// Levels run from 0 to 7, and a refused command returns 0. The first argument chooses the
// direction, 1 up and 0 down; the paragraph goes from 0 to 1, is then set to 7 and stays there.
TEST(ParagraphLevels, TheLevelCommandsStopAtTheEnds)
{
    Aligning a;
    a.Caret(0, 1);
    EXPECT_EQ(a.ui.ResetParaLevel(8), 0);
    EXPECT_EQ(a.ui.RaiseOrReduceParaLevel(0, 1), 0) << "level 0 cannot go lower";
    EXPECT_EQ(a.ui.RaiseOrReduceParaLevel(1, 1), 1);
    EXPECT_EQ(a.ui.ResetParaLevel(7), 1);
    EXPECT_EQ(a.box.Para(0)->GetLevel(), 7);
    EXPECT_EQ(a.ui.RaiseOrReduceParaLevel(1, 1), 0) << "level 7 cannot go higher";
    EXPECT_EQ(a.ui.RaiseOrReduceParaLevel(1, 0), 0);
    EXPECT_EQ(a.box.Para(0)->GetLevel(), 7);
    // One paragraph at level 0 in the selection refuses lowering them all.
    a.Select(0, 1, 1, 2);
    // Paragraph 0 at level 7 could go down and paragraph 1 at level 0 could go up, but one
    // paragraph at the end of the range refuses the command for the selection.
    EXPECT_EQ(a.ui.RaiseOrReduceParaLevel(0, 1), 0);
    EXPECT_EQ(a.ui.RaiseOrReduceParaLevel(1, 1), 0) << "paragraph 0 is at 7";
}
