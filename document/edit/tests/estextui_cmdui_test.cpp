// The text commands' states as the edit controller answers them, and whether it takes input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/znocopy.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/text/esequbox.h"
#include "graphics/render/gdc.h"

using linetest::Fill;
using linetest::Text;

namespace
{
// Records the calls in the order they come.
class RecordingCmdUI : public eg_gui::GCmdUI
{
public:
    void Enable(int on) override { calls.push_back({'E', on}); }
    void SetCheck(int check) override { calls.push_back({'C', check}); }
    std::vector<std::pair<char, int>> calls;
};

// The body of a document, "abc", "second" and a paragraph holding a data table of 3 x 3 cells,
// laid out; the controller edits the body.
struct Editing
{
    Editing() : body(ES_TYPE_TOP_TABLE, {u"abc", u"second", u""}), ui(doc.GetStyleSheet())
    {
        body.SetParent(doc.get_ppl());
        sheet()->CheckMakeFont0();
        body.LayOut(column, sheet());
        ui.SetTextUI(&body);
        ui.CancelSel(ePos(body.Para(2), 0, ES_TRIM_NORMAL));
        if (doc.OnBeginModify(503))
        {
            ui.InsertDataTable(0x80030003);
            doc.OnEndModify(0, 0);
        }
        esObject* anchor = body.Para(2) && body.Para(2)->length() > 0 ? body.Para(2)->GetChrObj(0) : nullptr;
        if (anchor && anchor->isKindOf(esTableAnchor::ID())) table = static_cast<esTableAnchor*>(anchor)->GetTable();
        ui.CancelSel(ePos(body.Para(0), 1, ES_TRIM_NORMAL));
    }
    ~Editing() { ui.SetTextUI(nullptr); }
    Z_NO_COPY(Editing);

    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    esPara* CellPara(int col, int row) const
    {
        esTextLine* line = table->GetCellByCR(col, row, 0)->GetFirst();
        return line && line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line) : nullptr;
    }
    // The paragraph's style made again by change and applied to it.
    template <class Change> void Restyle(esPara* para, Change change)
    {
        esParaStyle* clone = para->GetStyle(sheet())->Clone();
        change(clone);
        para->ApplyStyleClone(sheet(), clone, nullptr);
    }
    // Enabled as the controller answers code by code, 0 to 33, as a string of digits.
    std::string Enabled()
    {
        std::string out;
        for (UINT code = 0; code <= 33; code++) out += (char)('0' + ui.UpdateCommandUI(nullptr, code));
        return out;
    }

    edittest::WritingDoc doc;
    edittest::TextTable body;
    esTextUI ui;
    layouttest::LineColumn column{400000};
    esDataTable* table = nullptr;
};
} // namespace

// Every code over the selection states: the caret in body text, one text range, a block of
// cells, several ranges, and the caret in a cell of a data table. The codes' numbers head the
// columns: 0123456789 then 10 to 19, 20 to 29, 30 to 33.
TEST(CommandStates, EveryCodeFollowsItsRuleOverTheSelectionStates)
{
    Editing e;
    ASSERT_NE(e.table, nullptr);
    ASSERT_NE(e.CellPara(0, 0), nullptr);
    struct Row
    {
        const char* name;
        std::function<void(Editing&)> select;
        int state;
        const char* enabled;
    };
    const Row rows[] = {
        //                                                                    0         1         2         3
        //                                                                    0123456789012345678901234567890123
        {"caret in the body", [](Editing& e) { e.ui.CancelSel(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL)); }, 0,
         "0001001110100111110110110010010100"},
        {"one text range", [](Editing& e) { e.ui.GetSelector()->Select(e.body.Para(0), 0, 2); }, 1,
         "0101001110000111110110101110010100"},
        {"a block of cells",
         [](Editing& e)
         { e.ui.GetSelector()->SelectTableColumns(e.table->GetCellByCR(0, 0, 0), e.table->GetCellByCR(1, 1, 0)); },
         2, "0111001111111000000000001111000110"},
        {"one cell, no block",
         [](Editing& e)
         { e.ui.GetSelector()->SelectTableColumns(e.table->GetCellByCR(1, 1, 0), e.table->GetCellByCR(1, 1, 0)); },
         2, "0101001111111000000000001111000110"},
        {"several ranges",
         [](Editing& e)
         {
             e.ui.GetSelector()->Select(e.body.Para(0), 0, 1);
             e.ui.GetSelector()->AppendSel(ePos(e.body.Para(1), 0, ES_TRIM_NORMAL), ePos(e.body.Para(1), 2, ES_TRIM_NORMAL));
         },
         4, "0100001110000000000000001100000100"},
        {"caret in a data table's cell", [](Editing& e) { e.ui.CancelSel(ePos(e.CellPara(2, 2), 0, ES_TRIM_NORMAL)); }, 0,
         "0001001110101011110000010011000100"},
    };
    for (const Row& r : rows)
    {
        r.select(e);
        ASSERT_EQ(e.ui.GetSelState(), r.state) << r.name;
        EXPECT_EQ(e.Enabled(), r.enabled) << r.name;
        // Only the offset and indent codes ever check.
        for (UINT code = 0; code <= 33; code++)
        {
            if (code == 6 || code == 7 || code == 8) continue;
            RecordingCmdUI rec;
            e.ui.UpdateCommandUI(&rec, code);
            ASSERT_EQ(rec.calls.size(), 2u);
            EXPECT_EQ(rec.calls[1], std::make_pair('C', 0)) << r.name << " code " << code;
        }
    }
}

// The command-UI object hears enable and then the check, once each, with what is returned; a
// null object only gets the answer.
TEST(CommandStates, TheElementHearsEnableThenCheckAndANullOneOnlyTheAnswer)
{
    Editing e;
    e.Restyle(e.body.Para(0), [&](esParaStyle* s) { s->SetIndent(e.sheet(), 200, TRUE); });
    e.ui.CancelSel(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL));
    for (UINT code : {0u, 1u, 8u, 22u, 23u, 24u, 34u, 0xFFFFFFFFu})
    {
        RecordingCmdUI rec;
        const int answer = e.ui.UpdateCommandUI(&rec, code);
        ASSERT_EQ(rec.calls.size(), 2u) << code;
        EXPECT_EQ(rec.calls[0], std::make_pair('E', answer)) << code;
        EXPECT_EQ(rec.calls[1].first, 'C') << code;
        EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, code), answer) << code;
    }
    RecordingCmdUI hanging;
    EXPECT_EQ(e.ui.UpdateCommandUI(&hanging, 8), 1);
    EXPECT_EQ(hanging.calls, (std::vector<std::pair<char, int>>{{'E', 1}, {'C', 1}}));
    // Asking changes nothing: the caret and the text stay.
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(0));
    EXPECT_EQ(e.ui.caret().Pos(), 1);
    EXPECT_EQ(Text(*e.body.Para(0)), u"abc");
}

// Codes 7 and 8 are on in any paragraph; they check only where the indent style has a first-line
// value, 7 for an indent that does not hang and 8 for one that does.
TEST(CommandStates, TheIndentCodesCheckByTheHangingRule)
{
    struct Case
    {
        const char* name;
        short value;
        bool hanging;
        // The hanging bit without a first-line value.
        bool bareHangingBit;
        int check7, check8;
    } cases[] = {
        {"no first-line value", 0, false, false, 0, 0},
        {"the hanging bit alone", 0, false, true, 0, 0},
        {"a first-line indent", 200, false, false, 1, 0},
        {"a hanging indent", 200, true, false, 0, 1},
        {"a hanging indent of one character", -100, true, false, 0, 1},
        {"a first-line indent of two characters", -200, false, false, 1, 0},
    };
    for (const Case& c : cases)
    {
        Editing e;
        e.Restyle(e.body.Para(1),
                  [&](esParaStyle* s)
                  {
                      s->SetIndent(e.sheet(), c.value, c.hanging ? TRUE : FALSE);
                      if (c.bareHangingBit) s->Set(2);
                  });
        ASSERT_EQ(e.body.Para(1)->GetStyle(e.sheet())->IsHanging() ? 1 : 0, c.hanging || c.bareHangingBit ? 1 : 0)
            << c.name;
        e.ui.CancelSel(ePos(e.body.Para(1), 2, ES_TRIM_NORMAL));
        RecordingCmdUI seven, eight;
        EXPECT_EQ(e.ui.UpdateCommandUI(&seven, 7), 1) << c.name;
        EXPECT_EQ(e.ui.UpdateCommandUI(&eight, 8), 1) << c.name;
        EXPECT_EQ(seven.calls.back(), std::make_pair('C', c.check7)) << c.name;
        EXPECT_EQ(eight.calls.back(), std::make_pair('C', c.check8)) << c.name;
    }
    // Outside paragraphs both are off.
    edittest::FormulaInPara<> f(u"ab", 1);
    esTextUI ui(nullptr);
    ui.CancelSel(ePos(f.inner(), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(ui.UpdateCommandUI(nullptr, 7), 0);
    EXPECT_EQ(ui.UpdateCommandUI(nullptr, 8), 0);
}

// Code 6 is on where the line has a formula-spacing mode, and checks when that mode is on.
TEST(CommandStates, TheOffsetCodeShowsTheLinesFormulaSpacing)
{
    Editing e;
    e.Restyle(e.body.Para(0), [](esParaStyle* s) { s->Set(128); });
    e.Restyle(e.body.Para(1), [](esParaStyle* s) { s->Remove(128); });
    edittest::FormulaInPara<> spaced(u"ab", 1), tight(u"ab", 1);
    static_cast<esLineBox*>(tight.inner()->GetParent())->SetFlags(ES_EQB_NO_SPACING);
    linetest::TestBox plainBox(ES_BOX_CELL);
    linetest::Build(plainBox, {u"x+y"});
    const struct
    {
        const char* name;
        esTextLine* line;
        esStyleSheet* sheet;
        int enabled, check;
    } cases[] = {
        {"a paragraph with automatic spacing", e.body.Para(0), e.sheet(), 1, 1},
        {"a paragraph without", e.body.Para(1), e.sheet(), 1, 0},
        {"a formula box that spaces", spaced.inner(), e.sheet(), 1, 1},
        {"a formula box that does not", tight.inner(), e.sheet(), 1, 0},
        {"a line of another box", plainBox.GetFirst(), e.sheet(), 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.line->GetOffsetMode(c.sheet), c.enabled ? c.check : -1) << c.name;
        e.ui.CancelSel(ePos(c.line, 0, ES_TRIM_NORMAL));
        RecordingCmdUI rec;
        EXPECT_EQ(e.ui.UpdateCommandUI(&rec, 6), c.enabled) << c.name;
        EXPECT_EQ(rec.calls.back(), std::make_pair('C', c.check)) << c.name;
    }
    // The caret leaves the lines made here before they go.
    e.ui.CancelSel(ePos(e.body.Para(0), 0, ES_TRIM_NORMAL));
}

// Growing a table stops at 32767 rows and 63 columns; columns go in only in table mode, which a
// page's flowing body is not.
TEST(CommandStates, TheGrowingCodesStopAtTheTablesLimits)
{
    Editing e;
    struct Case
    {
        const char* name;
        int cols, rows;
        int code26, code27;
    } cases[] = {
        {"32767 rows", 1, 32767, 0, 1},
        {"32766 rows", 1, 32766, 1, 1},
        {"63 columns", 63, 1, 1, 0},
        {"62 columns", 62, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        esDataTable table;
        table.SetGrid(c.cols, c.rows);
        ASSERT_EQ(table.GetRowCount(), c.rows) << c.name;
        ASSERT_EQ(table.GetColCount(), c.cols) << c.name;
        e.ui.CancelSel(ePos(table.GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL));
        ASSERT_EQ(e.ui.GetActiveTable(), &table) << c.name;
        EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 26), c.code26) << c.name;
        EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 27), c.code27) << c.name;
        e.ui.CancelSel(ePos(e.body.Para(0), 0, ES_TRIM_NORMAL));
    }
    // The body: a flowing page takes rows, not columns, until it is a table.
    ASSERT_EQ(e.ui.GetActiveTable(), static_cast<esTable*>(&e.body));
    EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 26), 1);
    EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 27), 0);
    e.body.SetTableMode(1);
    EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 27), 1);
}

// A calculation needs text before the caret, or one non-empty range in one line.
TEST(CommandStates, CalculationNeedsTextBeforeTheCaretOrOneRangeInOneLine)
{
    Editing e;
    esSelector* sel = e.ui.GetSelector();
    const struct
    {
        const char* name;
        std::function<void()> select;
        int calculable;
    } cases[] = {
        {"the caret at a line's start", [&] { e.ui.CancelSel(ePos(e.body.Para(0), 0, ES_TRIM_NORMAL)); }, 0},
        {"the caret behind a character", [&] { e.ui.CancelSel(ePos(e.body.Para(0), 1, ES_TRIM_NORMAL)); }, 1},
        {"a range in one line", [&] { sel->Select(e.body.Para(1), 1, 4); }, 1},
        {"a range over two lines", [&] { sel->Select(e.body.Para(0), 1, e.body.Para(1), 2); }, 0},
        {"two ranges",
         [&]
         {
             sel->Select(e.body.Para(0), 0, 1);
             sel->AppendSel(ePos(e.body.Para(1), 0, ES_TRIM_NORMAL), ePos(e.body.Para(1), 2, ES_TRIM_NORMAL));
         },
         0},
        {"cells",
         [&] { sel->SelectTableColumns(e.table->GetCellByCR(0, 0, 0), e.table->GetCellByCR(0, 1, 0)); }, 0},
    };
    for (const auto& c : cases)
    {
        c.select();
        EXPECT_EQ(sel->CheckCalcble(), c.calculable) << c.name;
        EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 29), c.calculable) << c.name;
    }
}

// A section break could go into the body's section cell at a caret that takes input; the
// question changes nothing.
TEST(CommandStates, ASectionBreakIsOfferedInTheFlowingBodyOnly)
{
    Editing e;
    e.ui.CancelSel(ePos(e.body.Para(1), 2, ES_TRIM_NORMAL));
    EXPECT_EQ(e.ui.InsertSectionBreak(0x10, 0), &e.body);
    EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 22), 1);

    // Kinds that would break leave the text as it is while the split is not possible.
    EXPECT_EQ(e.ui.InsertSectionBreak(0, 0), nullptr);
    EXPECT_EQ(Text(*e.body.Para(1)), u"second");
    EXPECT_EQ(e.ui.caret().Owner(), e.body.Para(1));
    EXPECT_EQ(e.ui.caret().Pos(), 2);

    const struct
    {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
    } refusals[] = {
        {"the body in table mode", [&] { e.body.SetTableMode(1); }, [&] { e.body.SetTableMode(0); }},
        {"a hidden paragraph", [&] { e.body.Para(1)->m_wState |= esPara::ES_PS_HIDDEN; },
         [&] { e.body.Para(1)->m_wState &= ~esPara::ES_PS_HIDDEN; }},
        {"the caret in a data table's cell", [&] { e.ui.CancelSel(ePos(e.CellPara(1, 1), 0, ES_TRIM_NORMAL)); },
         [&] { e.ui.CancelSel(ePos(e.body.Para(1), 2, ES_TRIM_NORMAL)); }},
        {"cells selected",
         [&] { e.ui.GetSelector()->SelectTableColumns(e.table->GetCellByCR(0, 0, 0), e.table->GetCellByCR(1, 0, 0)); },
         [&] { e.ui.CancelSel(ePos(e.body.Para(1), 2, ES_TRIM_NORMAL)); }},
    };
    for (const auto& r : refusals)
    {
        r.make();
        EXPECT_EQ(e.ui.InsertSectionBreak(0x10, 0), nullptr) << r.name;
        EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 22), 0) << r.name;
        r.undo();
        EXPECT_EQ(e.ui.UpdateCommandUI(nullptr, 22), 1) << r.name;
    }

    // A text box is no body text.
    edittest::TextBox box({u"boxed"});
    esTextUI boxUI(e.sheet());
    boxUI.SetTextUI(&box);
    boxUI.CancelSel(ePos(box.Para(0), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(boxUI.IsAbleToInput(3), 1);
    EXPECT_EQ(boxUI.InsertSectionBreak(0x10, 0), nullptr);
    EXPECT_EQ(boxUI.UpdateCommandUI(nullptr, 22), 0);
    boxUI.SetTextUI(nullptr);
}

// Input goes only where the selection state is allowed and neither the caret's line nor the line
// the selection starts in is hidden or shielded, itself or through the paragraph around it.
TEST(InputRights, InputNeedsAnAllowedStateAndVisibleLines)
{
    Editing e;
    esSelector* sel = e.ui.GetSelector();
    esPara* first = e.body.Para(0);
    esPara* second = e.body.Para(1);
    const struct
    {
        const char* name;
        std::function<void()> make;
        UINT mask;
        int able;
    } cases[] = {
        {"the caret alone", [&] { e.ui.CancelSel(ePos(first, 1, ES_TRIM_NORMAL)); }, 3, 1},
        {"one text range", [&] { sel->Select(first, 0, 2); }, 3, 1},
        {"one text range where only the caret may type", [&] { sel->Select(first, 0, 2); }, 1, 0},
        {"a block of cells (state 2)",
         [&] { sel->SelectTableColumns(e.table->GetCellByCR(0, 0, 0), e.table->GetCellByCR(1, 1, 0)); }, 3, 0},
        {"several ranges (state 4)",
         [&]
         {
             sel->Select(first, 0, 1);
             sel->AppendSel(ePos(second, 0, ES_TRIM_NORMAL), ePos(second, 2, ES_TRIM_NORMAL));
         },
         3, 0},
        {"several ranges where state 4 is allowed",
         [&]
         {
             sel->Select(first, 0, 1);
             sel->AppendSel(ePos(second, 0, ES_TRIM_NORMAL), ePos(second, 2, ES_TRIM_NORMAL));
         },
         0x10, 1},
        {"the caret in a hidden paragraph",
         [&]
         {
             first->m_wState |= esPara::ES_PS_HIDDEN;
             e.ui.CancelSel(ePos(first, 1, ES_TRIM_NORMAL));
         },
         3, 0},
        {"the caret in a shielded paragraph",
         [&]
         {
             first->m_wState |= esPara::ES_PS_SHIELD;
             e.ui.CancelSel(ePos(first, 1, ES_TRIM_NORMAL));
         },
         3, 0},
        {"a range from a hidden paragraph to the caret in a visible one",
         [&]
         {
             first->m_wState |= esPara::ES_PS_HIDDEN;
             sel->Select(ePos(second, 2, ES_TRIM_NORMAL), ePos(first, 1, ES_TRIM_NORMAL), 0);
         },
         3, 0},
        {"a range from a visible paragraph", [&] { sel->Select(ePos(second, 2, ES_TRIM_NORMAL), ePos(first, 1, ES_TRIM_NORMAL), 0); },
         3, 1},
        {"the caret in a hidden paragraph's table",
         [&]
         {
             e.body.Para(2)->m_wState |= esPara::ES_PS_HIDDEN;
             e.ui.CancelSel(ePos(e.CellPara(1, 1), 0, ES_TRIM_NORMAL));
         },
         3, 0},
    };
    for (const auto& c : cases)
    {
        for (int i = 0; i < 3; i++) e.body.Para(i)->m_wState &= ~(esPara::ES_PS_HIDDEN | esPara::ES_PS_SHIELD);
        e.ui.CancelSel(ePos(second, 0, ES_TRIM_NORMAL));
        c.make();
        EXPECT_EQ(e.ui.IsAbleToInput(c.mask), c.able) << c.name;
    }
    // The range case reaches the start's own test: the caret stands in the visible paragraph.
    first->m_wState |= esPara::ES_PS_HIDDEN;
    sel->Select(ePos(second, 2, ES_TRIM_NORMAL), ePos(first, 1, ES_TRIM_NORMAL), 0);
    EXPECT_EQ(e.ui.caret().Owner(), second);
    ASSERT_NE(sel->first(), nullptr);
    EXPECT_EQ(sel->first()->GetSite1().Owner(), first);
    first->m_wState &= ~esPara::ES_PS_HIDDEN;

    // An idle controller takes nothing.
    esTextUI idle(e.sheet());
    EXPECT_EQ(idle.IsAbleToInput(3), 0);
}

// A formula's line is as hidden as the paragraph that holds the formula.
TEST(InputRights, AFormulaInAHiddenParagraphTakesNoInput)
{
    edittest::FormulaInPara<> f(u"ab", 1);
    esTextUI ui(nullptr);
    ui.SetOwner(&f.box);
    ui.CancelSel(ePos(f.inner(), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(ui.IsAbleToInput(3), 1);
    f.para.m_wState |= esPara::ES_PS_HIDDEN;
    EXPECT_EQ(ui.IsAbleToInput(3), 0);
    f.para.m_wState &= ~esPara::ES_PS_HIDDEN;
    f.para.m_wState |= esPara::ES_PS_SHIELD;
    EXPECT_EQ(ui.IsAbleToInput(3), 0);
    ui.CancelSel(ePos(&f.first, 0, ES_TRIM_NORMAL));
    ui.SetOwner(nullptr);
}
