#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "document/canvas/esdrawingpage.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/esparow.h"
#include "document/testing/layout_linecolumn.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/text/estextitem.h"
#include "document/testing/esline_fixture.h"
#include "platform/win32/include/wintime.h"

namespace
{
// A document whose pages are, in order, a drawing page, one text page spanning gPages global
// pages and another drawing page. The text page's body table has one cell per entry of cells,
// each holding paragraphs of those texts laid out in one column; a controller on the
// document's sheet edits the body.
class Body : public esDocument
{
public:
    Body(std::initializer_list<std::initializer_list<std::u16string>> cells, int gPages = 1, int width = 400000)
        : esDocument(nullptr), column(width), ui(GetStyleSheet())
    {
        text = static_cast<esTextPage*>(InitFirstPage(ES_KIND_WRITING));
        get_ppl()->Insert(new esGrapPage(), text, 0);
        get_ppl()->Add(new esGrapPage());
        text->SetPageCount(gPages);
        table = new esTopTable();
        table->SetGrid(1, (WORD)cells.size());
        esCell* cell = table->GetFirstCell();
        for (const auto& texts : cells)
        {
            cell->RemoveAllItems();
            linetest::AppendParas(*cell, texts, &paras);
            cell = cell->m_pNext;
        }
        text->SetTopTable(table);
        table->SetPageCount(gPages);
        GetStyleSheet()->CheckMakeFont0();
        AdjustLayoutPages(0);
        // The body's own layout gave the pages its text needs; the tests' span is given.
        table->SetPageCount(gPages);
        get_ppl()->SetModifiedFlags(0);
        AdjustLayoutPages(0);
        Relayout();
        ui.SetTextUI(table);
    }
    ~Body() override { ui.SetTextUI(nullptr); }

    // Rows made for every paragraph, as a layout pass leaves them: modified marks cleared.
    void Relayout()
    {
        for (esTextLine* line = table->begin().Owner(); line;)
        {
            esPara* para = static_cast<esPara*>(line);
            column.Layout(*para, GetStyleSheet());
            para->EraseModifyFlags(1);
            line = line->m_pNext ? line->m_pNext : NextCellLine(line);
        }
    }
    esTextLine* NextCellLine(esTextLine* line) const
    {
        for (esCell* c = static_cast<esCell*>(line->GetParent())->m_pNext; c; c = c->m_pNext)
            if (c->GetFirst()) return c->GetFirst();
        return nullptr;
    }
    esPara* Para(int i) const { return paras[(size_t)i]; }
    void Caret(esTextLine* line, int index) { ui.CancelSel(ePos(line, index, ES_TRIM_NORMAL)); }
    // Delete as the view runs it: inside its own undo step; step receives whether the step
    // changed the document.
    int Delete()
    {
        OnBeginModify(ES_CMD_DELETE);
        const int result = ui.OnKeyDel(nullptr);
        step = OnEndModify(0, 0);
        return result;
    }
    WORD Style(std::function<void(esParaStyle&)> change)
    {
        esParaStyle* style = new esParaStyle();
        change(*style);
        return (WORD)GetStyleSheet()->m_paraSheet.GetIndex(style);
    }

    layouttest::LineColumn column;
    esTextUI ui;
    // Borrowed: the page list owns the page, the page its table, the cells their paragraphs.
    esTextPage* text;
    esTopTable* table;
    std::vector<esPara*> paras;
    int step = 0;
};

// Binds owners of any kind, as the views restore a saved selection.
class AnyOwnerUI : public esTextUI
{
public:
    using esTextUI::esTextUI;
    using esTextUI::SetUIOwner;
};

// A formula box of one equation line with the text, the line returned (the box owns it).
esEQLine* FormulaLine(esFormulaBox& box, const std::u16string& text)
{
    esEQLine* line = new esEQLine();
    linetest::Fill(*line, text, 0);
    box.Append(line);
    return line;
}

struct Place
{
    const esTextLine* line;
    int index;
};

void ExpectCaret(const esTextUI& ui, Place want, const char* what)
{
    EXPECT_EQ(ui.caret().Owner(), want.line) << what;
    EXPECT_EQ(ui.caret().Pos(), want.index) << what;
}
} // namespace

// ---------------------------------------------------------------- moving by keys

// Shift with Left or Right steps one character inside the line; at a line's start Left falls
// back to the caret's own move, which crosses into the line before; without Shift every key is
// the caret's own move.
TEST(CaretKeys, ShiftedStepsStayInTheLineUntilItsEdge)
{
    Body b({{u"abc", u"de"}});
    struct Case
    {
        const char* what;
        int para, index, key;
        UINT flags;
        int moved;
        int toPara, toIndex;
    } cases[] = {
        {"shift+right inside", 0, 1, ES_VK_RIGHT, 4, 1, 0, 2},
        {"shift+left inside", 0, 1, ES_VK_LEFT, 4, 1, 0, 0},
        {"shift+left at 0 crosses back", 1, 0, ES_VK_LEFT, 4, 1, 0, 3},
        {"plain right", 1, 0, ES_VK_RIGHT, 0, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        esCaret caret(b.Para(c.para), c.index, ES_TRIM_NORMAL);
        EXPECT_EQ(b.ui.OnCrateMove(caret, c.key, c.flags), c.moved) << c.what;
        EXPECT_EQ(caret.Owner(), b.Para(c.toPara)) << c.what;
        EXPECT_EQ(caret.Pos(), c.toIndex) << c.what;
    }
}

// Key presses move with the arrows, Home and End; Delete and every other key answer 0 on press
// and leave the caret.
TEST(CaretKeys, ArrowsHomeAndEndMoveOnKeyDown)
{
    Body b({{u"abc", u"de"}});
    struct Case
    {
        UINT key;
        int moved;
        Place to;
    } cases[] = {
        {35, 1, {b.Para(0), 3}}, {36, 1, {b.Para(0), 0}}, {46, 0, {b.Para(0), 1}}, {33, 0, {b.Para(0), 1}},
        {41, 0, {b.Para(0), 1}}, {9, 0, {b.Para(0), 1}},  {39, 1, {b.Para(0), 2}}, {37, 1, {b.Para(0), 0}},
    };
    for (const Case& c : cases)
    {
        b.Caret(b.Para(0), 1);
        EXPECT_EQ(b.ui.OnKeyDown(c.key, 0), c.moved) << c.key;
        ExpectCaret(b.ui, c.to, "after the key");
        EXPECT_EQ(b.ui.GetSelState(), 0) << c.key;
    }
    EXPECT_EQ(b.ui.OnKeyUp(46, 0), 0);
    EXPECT_EQ(b.ui.OnKeyUp(9, 0), 0);

    // Shift extends from the anchor; Shift+Left at a line's start crosses into the line before.
    b.Caret(b.Para(1), 0);
    EXPECT_EQ(b.ui.OnKeyDown(37, 4), 1);
    ExpectCaret(b.ui, {b.Para(0), 3}, "crossed back");
    ASSERT_EQ(b.ui.GetSelState(), 1);
    EXPECT_EQ(b.ui.GetSelector()->anchor().Owner(), b.Para(1));
    b.ui.OnKeyUp(37, 4);

    // 0x200 begins the selection at the old caret even where the anchor was elsewhere.
    b.Caret(b.Para(0), 1);
    EXPECT_EQ(b.ui.OnKeyDown(39, 0x204), 1);
    EXPECT_EQ(b.ui.OnKeyDown(39, 0x4), 1);
    ASSERT_EQ(b.ui.GetSelState(), 1);
    EXPECT_EQ(b.ui.GetSelector()->first()->GetSite1().Pos(), 1);
    EXPECT_EQ(b.ui.GetSelector()->first()->GetSite2().Pos(), 3);
}

// Home and End act on the press: a paragraph's row ends with a row, a formula line's ends
// without one, the whole box's ends with Ctrl; their release changes nothing.
TEST(CaretKeys, HomeAndEndOnThePressTakeRowLineOrBoxEnds)
{
    // Narrow enough for the long paragraph to wrap into several rows.
    Body b({{u"top", u"one two three four five six seven eight nine ten", u"end"}}, 1, 12000);
    esParaRow* second = nullptr;
    {
        esBaseParaRow* row = b.Para(1)->GetFirstRow();
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->m_pNextRow, nullptr) << "the paragraph wraps";
        second = static_cast<esParaRow*>(row->m_pNextRow);
    }
    const ePos rowStart = second->pos1(0), rowEnd = second->pos2(0);
    ASSERT_GE(rowEnd.Pos() - rowStart.Pos(), 4) << "a row of a few letters";
    const int inRow = rowStart.Pos() + 1;
    struct Case
    {
        const char* what;
        UINT key;
        int flags;
        ePos to;
    } cases[] = {
        {"home: the row's start", 36, 0, rowStart},
        {"end: the row's end", 35, 0, rowEnd},
        {"ctrl+home: the box's start", 36, 8, b.table->GetFirstCell()->begin()},
        {"ctrl+end: the box's end", 35, 8, b.table->GetFirstCell()->end()},
    };
    for (const Case& c : cases)
    {
        b.Caret(b.Para(1), inRow);
        EXPECT_EQ(b.ui.OnKeyDown(c.key, c.flags), 1) << c.what;
        EXPECT_EQ(b.ui.OnKeyUp(c.key, 0), 0) << "nothing on release: " << c.what;
        EXPECT_EQ(b.ui.caret().Owner(), c.to.Owner()) << c.what;
        EXPECT_EQ(b.ui.caret().Pos(), c.to.Pos()) << c.what;
        EXPECT_EQ(b.ui.GetSelState(), 0) << c.what;
    }

    // Shift+End after a backward selection inside the line extends from its far end.
    b.ui.GetSelector()->Select(ePos(b.Para(1), inRow, ES_TRIM_NORMAL), ePos(b.Para(1), inRow + 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(b.ui.caret().Pos(), inRow);
    EXPECT_EQ(b.ui.OnKeyDown(35, 4), 1);
    ASSERT_EQ(b.ui.GetSelState(), 1);
    EXPECT_EQ(b.ui.GetSelector()->first()->GetSite1().Pos(), inRow + 2) << "from the far end";
    EXPECT_EQ(b.ui.GetSelector()->first()->GetSite2().Pos(), rowEnd.Pos());

    // A formula line has no rows: its own ends.
    esFormulaBox box;
    esEQLine* line = FormulaLine(box, u"xyz");
    b.ui.SetTextUI(&box);
    b.Caret(line, 1);
    EXPECT_EQ(b.ui.OnKeyDown(35, 0), 1);
    ExpectCaret(b.ui, {line, 3}, "the line's end");
    EXPECT_EQ(b.ui.OnKeyDown(36, 0), 1);
    ExpectCaret(b.ui, {line, 0}, "the line's start");
    b.ui.SetTextUI(nullptr);
}

// ---------------------------------------------------------------- paging

// The caret follows a page change onto the body: a page before the body's text page starts it,
// a page after it ends it. Nothing moves for a pending layout or another kind of owner.
TEST(CaretPaging, PagesBeforeAndAfterTheBodyTakeItsStartAndEnd)
{
    Body b({{u"first", u"middle"}, {u"last one"}}, 3);
    ASSERT_EQ(b.text->GetStartGPage(), 1) << "one drawing page in front";
    b.Caret(b.Para(1), 2);
    EXPECT_EQ(b.ui.PageDownUp(0, zPoint(0, 0), 0), 1);
    ExpectCaret(b.ui, {b.Para(0), 0}, "before: the first box's start");
    EXPECT_EQ(b.ui.PageDownUp(0, zPoint(0, 0), 0), 0) << "already there";
    EXPECT_EQ(b.ui.PageDownUp(4, zPoint(0, 0), 1), 1);
    ExpectCaret(b.ui, {b.Para(2), 8}, "after: the last box's end");
    EXPECT_EQ(b.ui.GetSelState(), 0);

    // A selection is dropped without Shift even where the caret stays.
    b.ui.GetSelector()->Select(b.Para(2), 2, 8);
    b.Caret(b.Para(2), 8);
    b.ui.GetSelector()->Select(ePos(b.Para(2), 8, ES_TRIM_NORMAL), ePos(b.Para(2), 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(b.ui.GetSelState(), 1);
    EXPECT_EQ(b.ui.PageDownUp(4, zPoint(0, 0), 1), 0) << "with Shift an unmoved caret keeps it";
    EXPECT_EQ(b.ui.GetSelState(), 1);
    EXPECT_EQ(b.ui.PageDownUp(4, zPoint(0, 0), 0), 1);
    EXPECT_EQ(b.ui.GetSelState(), 0);

    b.table->SetModifiedFlags(0);
    EXPECT_EQ(b.ui.PageDownUp(0, zPoint(0, 0), 0), 0) << "layout pending";
    ExpectCaret(b.ui, {b.Para(2), 8}, "unmoved");

    esFormulaBox box;
    FormulaLine(box, u"");
    b.ui.SetTextUI(&box);
    EXPECT_EQ(b.ui.PageDownUp(0, zPoint(0, 0), 0), 0) << "not the body";
}

// ---------------------------------------------------------------- the Delete key

// Delete takes the next ordinary character the way Backspace takes the one before the caret,
// passing over the marks of anchored objects (codes 4 to 6), which stay.
TEST(DeleteKey, MarksOfAnchoredObjectsArePassedOver)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        int caret;
        std::u16string after;
    } cases[] = {
        {"an ordinary character", u"abcd", 1, u"acd"},
        {"behind a bookmark mark", u"ab\x04" u"cd", 2, u"ab\x04" u"d"},
        {"behind two anchors", u"a\x05\x06" u"bc", 1, u"a\x05\x06" u"c"},
    };
    for (const Case& c : cases)
    {
        Body b({{c.text}});
        b.Caret(b.Para(0), c.caret);
        EXPECT_EQ(b.Delete(), 1) << c.what;
        EXPECT_EQ(linetest::Text(*b.Para(0)), c.after) << c.what;
        EXPECT_EQ(b.step, 1) << c.what;
        b.Relayout();
    }
}

// Delete at the end of a cell selects into the next cell instead of joining; at the end of the
// last cell of the last body table it does nothing, as in a table shown as a table.
TEST(DeleteKey, AtTheEndOfACellItSelectsAcrossInsteadOfJoining)
{
    Body b({{u"one"}, {u"two"}});
    b.Caret(b.Para(0), 3);
    EXPECT_EQ(b.Delete(), 1);
    EXPECT_NE(b.ui.GetSelState(), 0) << "a selection across the border";
    EXPECT_EQ(b.ui.GetSelector()->anchor().Owner(), b.Para(1)) << "from the next cell's start";
    EXPECT_EQ(b.ui.GetSelector()->anchor().Pos(), 0);
    EXPECT_EQ(b.Para(0)->length(), 3) << "nothing joined";

    b.Caret(b.Para(1), 3);
    EXPECT_EQ(b.Delete(), 0) << "last cell of the last table";
    EXPECT_EQ(b.ui.GetSelState(), 0);
    b.table->SetTableMode(1);
    b.Caret(b.Para(0), 3);
    EXPECT_EQ(b.Delete(), 0) << "a table shown as a table";
}

// Undo takes away a pasted paragraph while the caret stands in a formula inside it: the caret
// moves to the paragraph before, and the next key types there.
TEST(UndoKeepsTheCaret, AnUndoneParagraphTakesTheCaretOutOfItsFormula)
{
    Body b({{u"ab", u"cd"}});
    b.OnBeginModify(ES_CMD_TYPING);
    esPara* pasted = new esPara();
    linetest::Fill(*pasted, u"xy", 0);
    esTextItem* formula = new esTextItem();
    formula->AddChild(1, 0);
    ASSERT_EQ(pasted->AddChrObj(formula, 1, nullptr), 1);
    b.Para(0)->GetParent()->Insert(pasted, b.Para(1), 0);
    pasted->SetUnAddInfo();
    ASSERT_NE(b.OnEndModify(0, 0), 0);
    b.Relayout();
    esTextLine* slot = formula->box(0)->GetFirst();
    ASSERT_NE(slot, nullptr);
    b.Caret(slot, 0);

    ASSERT_EQ(b.OnUnset(1), 1);
    EXPECT_EQ(b.Para(0)->m_pNext, b.Para(1)) << "the pasted paragraph is gone";
    ExpectCaret(b.ui, {b.Para(0), 0}, "the paragraph before");
    EXPECT_EQ(b.ui.GetSelector()->anchor().Owner(), b.Para(0));
    b.ui.OnChar(u'z', 1, 0);
    esUpdateRect rect(0, 0);
    b.ui.FlushTyping(&b, &rect);
    EXPECT_EQ(linetest::Text(*b.Para(0)), u"zab");
}

// A break on the next paragraph's style is removed first, with both paragraphs kept; the next
// Delete joins them. Each Delete is one undo step.
TEST(DeleteKey, ABreakGoesFirstThenTheParagraphsJoin)
{
    Body b({{u"abc", u"def"}});
    const WORD breaking = b.Style([](esParaStyle& s) { s.SetBreaks(0x2000); });
    b.Para(1)->ResetParaSIdx(breaking, nullptr);
    b.Relayout();
    esUndo* history = b.get_ppl()->GetUndoObj();
    const DWORD before = history->GetActivePoint();
    b.Caret(b.Para(0), 3);
    EXPECT_EQ(b.Delete(), 1);
    EXPECT_EQ(b.step, 1) << "one step";
    const DWORD first = history->GetActivePoint();
    EXPECT_NE(first, before);
    ASSERT_NE(b.Para(1)->GetStyle(b.GetStyleSheet()), nullptr);
    EXPECT_EQ(b.Para(1)->GetStyle(b.GetStyleSheet())->GetBreaks(), 0) << "the break is gone";
    EXPECT_EQ(b.Para(0)->m_pNext, b.Para(1)) << "both stay";
    b.Relayout();
    EXPECT_EQ(b.Delete(), 1);
    EXPECT_EQ(b.Para(0)->m_pNext, nullptr) << "joined";
    EXPECT_EQ(linetest::Text(*b.Para(0)), u"abcdef");
    ExpectCaret(b.ui, {b.Para(0), 3}, "where the text ended");
    EXPECT_EQ(b.step, 1) << "a step of its own";
    EXPECT_NE(history->GetActivePoint(), first);
}

// An empty ordinary paragraph without a bullet goes as a whole, the caret moving to the next
// one's start; an empty heading joins the next paragraph instead.
TEST(DeleteKey, EmptyContentParagraphsGoAndEmptyHeadingsJoin)
{
    Body b({{u"", u"text", u"", u"after"}});
    const WORD heading = b.Style([](esParaStyle& s) { s.m_dwCompos = 0x10000001; });
    b.Para(2)->ResetParaSIdx(heading, nullptr);
    b.Relayout();
    ASSERT_FALSE(b.Para(2)->GetStyle(b.GetStyleSheet())->IsContents());
    b.Caret(b.Para(0), 0);
    EXPECT_EQ(b.Delete(), 1);
    EXPECT_EQ(b.table->GetFirstCell()->GetFirst(), b.Para(1)) << "the empty paragraph is deleted";
    ExpectCaret(b.ui, {b.Para(1), 0}, "the next paragraph's start");
    EXPECT_EQ(b.ui.GetSelector()->anchor().Owner(), b.Para(1));
    EXPECT_EQ(b.ui.GetSelector()->prevCaret().Owner(), nullptr);

    b.Caret(b.Para(2), 0);
    EXPECT_EQ(b.Delete(), 1);
    EXPECT_EQ(b.Para(2)->m_pNext, nullptr) << "the heading took the next text";
    EXPECT_EQ(linetest::Text(*b.Para(2)), u"after");
}

// ---------------------------------------------------------------- hidden text

// A caret in a hidden paragraph goes to the end of the nearest visible one before it, or, when
// the hidden one comes first, to the start of the first visible one after it.
TEST(SafeCaret, HiddenParagraphsSendTheCaretToVisibleText)
{
    Body b({{u"alpha", u"beta", u"gamma"}});
    // Level 1 of the base row's genre 0 is hidden.
    b.GetStyleSheet()->GetHiddens()[0] = 0x2;
    ESCOMPOS hidden;
    hidden.set_level(1);
    struct Case
    {
        const char* what;
        std::vector<int> hiddenParas;
        int from;
        Place to;
    } cases[] = {
        {"a visible paragraph keeps it", {}, 1, {b.Para(1), 2}},
        {"back to the end of the one before", {1}, 1, {b.Para(0), 5}},
        {"the first is hidden: on to the next start", {0}, 0, {b.Para(1), 0}},
        {"over two hidden ones", {0, 1}, 0, {b.Para(2), 0}},
        {"nothing visible: it stays", {0, 1, 2}, 1, {b.Para(1), 2}},
    };
    for (const Case& c : cases)
    {
        for (int i = 0; i < 3; i++) b.Para(i)->SetCompos(ESCOMPOS());
        for (int i : c.hiddenParas) b.Para(i)->SetCompos(hidden);
        b.Caret(b.Para(c.from), 2);
        b.ui.SetCaretToSafePosition();
        ExpectCaret(b.ui, c.to, c.what);
    }
    b.GetStyleSheet()->GetHiddens()[0] = 0;

    // A formula line whose box no object in text owns has nowhere else to go.
    esFormulaBox box;
    esEQLine* line = FormulaLine(box, u"xyz");
    b.ui.SetTextUI(&box);
    b.Caret(line, 2);
    b.ui.SetCaretToSafePosition();
    ExpectCaret(b.ui, {line, 2}, "a formula box's line");
    b.ui.SetTextUI(nullptr);
}

// ---------------------------------------------------------------- the active font

// The sheet's active font follows the caret: a suppression holds mode 0 back for 100 ms of the
// program clock, mode 1 always applies, mode 2 only records.
TEST(ActiveFont, SuppressionLastsOneHundredMillisecondsOfTheProgramClock)
{
    Body b({{u"ab"}});
    esFontSheet* sheet = b.GetStyleSheet();
    esFont* big = new esFont();
    big->CopyFrom(*sheet->GetFont(0, 1.0f));
    big->m_nHeight = 4000;
    const WORD bigIndex = (WORD)sheet->GetIndex(big);
    // "ab" in the sheet's first font, "cd" in the big one.
    linetest::Fill(*b.Para(0), u"cd", bigIndex);
    b.Relayout();
    PlatformClockSetManual(500000);
    auto active = [&] { return sheet->GetActiveFont()->m_nHeight; };
    const int normal = sheet->GetFont(0, 1.0f)->m_nHeight;
    ASSERT_NE(normal, 4000);

    b.Caret(b.Para(0), 1);
    b.ui.UpdateActiveFont(1);
    EXPECT_EQ(active(), normal) << "mode 1 applies";
    b.Caret(b.Para(0), 4);
    b.ui.UpdateActiveFont(3);
    PlatformClockAdvance(99);
    b.ui.UpdateActiveFont(0);
    EXPECT_EQ(active(), normal) << "suppressed at +99 ms";
    PlatformClockAdvance(1);
    b.ui.UpdateActiveFont(0);
    EXPECT_EQ(active(), 4000) << "applied at +100 ms";

    b.Caret(b.Para(0), 1);
    b.ui.UpdateActiveFont(2);
    EXPECT_EQ(active(), 4000) << "mode 2 records only";
    b.ui.UpdateActiveFont(0);
    EXPECT_EQ(active(), 4000) << "the recorded font is not new any more";
    b.ui.UpdateActiveFont(1);
    EXPECT_EQ(active(), normal) << "mode 1 applies even so";
    PlatformClockSetReal();
}

// An empty slot of a formula template types in the template's kind; a slot holding text and a
// paragraph keep the kind of the font at the caret.
TEST(ActiveFont, AnEmptyTemplateSlotTypesInTheTemplatesKind)
{
    Body b({{u"ab"}});
    esFontSheet* sheet = b.GetStyleSheet();
    const DWORD plainKind = sheet->GetFont(0, 1.0f)->GetType();
    const DWORD formulaKind = plainKind == 0x80000 ? 0x40000 : 0x80000;
    esFont* kinded = new esFont();
    kinded->CopyFrom(*sheet->GetFont(0, 1.0f));
    kinded->SetType(formulaKind);
    const WORD kindedIndex = (WORD)sheet->GetIndex(kinded);
    esTextItem* formula = new esTextItem();
    formula->AddChild(1, 0);
    formula->ResetFont(kindedIndex, nullptr);
    b.Para(0)->AddChrObj(formula, 2, nullptr);
    esTextLine* slot = formula->box(0)->GetFirst();
    ASSERT_TRUE(slot->Is(ES_TYPE_EQLINE));
    ASSERT_EQ(slot->length(), 0);

    b.Caret(slot, 0);
    b.ui.UpdateActiveFont(1);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), formulaKind) << "the empty slot";
    b.Caret(b.Para(0), 1);
    b.ui.UpdateActiveFont(1);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), plainKind) << "the paragraph";
    linetest::Fill(*slot, u"x", 0);
    b.Caret(slot, 1);
    b.ui.UpdateActiveFont(1);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), plainKind) << "a slot with text";
}

// ---------------------------------------------------------------- updates after a layout

// A controller that is not marked leaves its selector alone; a marked one places the caret,
// remembers its x, clears its mark and the body's update flag 8, unless the owner's own layout
// is still pending.
TEST(SelectionUpdate, OnlyAMarkedControllerWithALaidOutOwnerIsUpdated)
{
    Body b({{u"abc"}});
    esSelector* sel = b.ui.GetSelector();
    ASSERT_EQ(b.ui.IsModified(), 0);
    sel->SaveX(12345);
    EXPECT_EQ(b.ui.UpdateSelInfo(1, 0), 1);
    EXPECT_EQ(sel->GetX(), 12345) << "not touched";

    b.get_ppl()->SetUpFlags(8);
    b.ui.SetModifiedFlags(0);
    EXPECT_EQ(b.ui.UpdateSelInfo(1, 0), 1);
    EXPECT_EQ(b.ui.IsModified(), 0);
    EXPECT_EQ(sel->GetX(), b.ui.caret().GetX()) << "the x is remembered";
    EXPECT_EQ(b.get_ppl()->GetUpFlags(8), 0u);

    b.ui.SetModifiedFlags(0);
    b.get_ppl()->SetModifiedFlags(0);
    EXPECT_EQ(b.ui.UpdateSelInfo(1, 0), 0) << "the owner's layout is pending";
    EXPECT_EQ(b.ui.IsModified(), 1);
    EXPECT_EQ(b.ui.UpdateCaretPos(), 0);

    esTextUI idle(b.GetStyleSheet());
    idle.SetModifiedFlags(0);
    EXPECT_EQ(idle.UpdateSelInfo(1, 1), 1) << "nothing bound";
    EXPECT_EQ(idle.IsModified(), 0);
    EXPECT_EQ(idle.UpdateCaretPos(), 0);
}

// Layout runs only for a marked controller; the body is laid out through the page list, the
// boxes through their own owners: a header's frame through its page, a formula box by itself.
TEST(SelectionUpdate, LayoutRunsByOwnerKind)
{
    Body b({{u"abc"}});
    EXPECT_EQ(b.ui.RecalcLayout(), 0) << "not marked";
    b.ui.SetModifiedFlags(0);
    EXPECT_EQ(b.ui.RecalcLayoutBoxs(), 0) << "the body is not a box";
    EXPECT_EQ(b.ui.RecalcLayout(), 1);

    AnyOwnerUI ui(b.GetStyleSheet());
    esFrameTable* header = b.text->CreateHF(1, b.GetStyleSheet(), 0);
    ASSERT_NE(header, nullptr);
    ui.SetUIOwner(header, ES_UI_FRAMETABLE);
    header->SetModifiedFlags(0);
    ui.SetModifiedFlags(0);
    EXPECT_EQ(ui.RecalcLayoutBoxs(), 1);
    EXPECT_EQ(header->IsModified(), 0) << "laid out again";
    EXPECT_EQ(ui.RecalcLayoutBoxs(), 0) << "no longer marked";

    esFormulaBox box;
    FormulaLine(box, u"x");
    box.Initialize(b.GetStyleSheet());
    ui.SetTextUI(&box);
    ui.SetModifiedFlags(0);
    EXPECT_EQ(ui.RecalcLayout(), 1);
    EXPECT_EQ(box.IsModified(), 0);

    // A text box laid out by no class of its own cannot be laid out from here.
    linetest::TestBox textBox(ES_UI_TEXTBOX);
    textBox.Append(new esPara());
    ui.SetTextUI(&textBox);
    ui.SetModifiedFlags(0);
    EXPECT_EQ(ui.RecalcLayoutBoxs(), 0);
    ui.SetTextUI(nullptr);
}

// An object removing count characters from index moves a caret behind them back by count, one
// inside them to index, and leaves one before them; the selection it leaves ends at the old
// caret.
TEST(SelectionUpdate, RemovedCharactersTakeTheCaretBack)
{
    Body b({{u"abcdefgh"}});
    struct Case
    {
        const char* what;
        int caret, index, count, to;
    } cases[] = {
        {"just after one removed object", 5, 4, 1, 4},
        {"inside three removed", 5, 3, 3, 3},
        {"behind three removed", 7, 3, 3, 4},
        {"at the index", 4, 4, 1, 4},
        {"before", 2, 4, 3, 2},
    };
    for (const Case& c : cases)
    {
        b.Caret(b.Para(0), c.caret);
        b.ui.OnCharDel(b.Para(0), c.index, c.count);
        EXPECT_EQ(b.ui.caret().Pos(), c.to) << c.what;
        if (c.to != c.caret)
        {
            ASSERT_EQ(b.ui.GetSelState(), 1) << c.what;
            EXPECT_EQ(b.ui.GetSelector()->anchor().Pos(), c.caret) << c.what;
        }
        else
            EXPECT_EQ(b.ui.GetSelState(), 0) << c.what;
    }
    b.Caret(b.Para(0), 5);
    esPara other;
    b.ui.OnCharDel(&other, 0, 1);
    EXPECT_EQ(b.ui.caret().Pos(), 5) << "another line";
}

// The caret's page: mode 4 always, modes 1-3 every page the caret's text page spans, mode 0
// the caret's own column's page (any page while the row has no column yet).
TEST(CaretQueries, TheCaretsPagesByMode)
{
    Body b({{u"abc"}}, 3);
    ASSERT_EQ(b.text->GetStartGPage(), 1);
    struct Case
    {
        int page, mode, on;
    } cases[] = {
        {0, 4, 1}, {9, 4, 1}, {0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 0}, {2, 3, 1}, {0, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(b.ui.IsCaretOnPage(c.page, c.mode), c.on) << c.page << " mode " << c.mode;
    EXPECT_NE(b.ui.GetCurMainCell(), nullptr);
    EXPECT_EQ(b.ui.GetCurMainCell(), b.table->GetFirstCell());
    EXPECT_EQ(b.ui.GetActiveEqu(), nullptr);

    esTextUI idle(b.GetStyleSheet());
    EXPECT_EQ(idle.IsCaretOnPage(1, 1), 0) << "no caret";
    EXPECT_EQ(idle.IsCaretOnPage(1, 4), 1);

    esFormulaBox box;
    esEQLine* line = FormulaLine(box, u"");
    b.ui.SetTextUI(&box);
    EXPECT_EQ(b.ui.GetActiveEqu(), line);
    EXPECT_EQ(b.ui.GetCurMainCell(), nullptr);
}

// Points in the body count while they lie within the page's client height and the body has a
// part on the page, whatever their x; a box's points must lie on its page within its bounds
// grown by the margin.
TEST(CaretQueries, PointsInTheEditedContainer)
{
    Body b({{u"abc"}}, 2);
    esMstPage* master = b.text->GetMstPage();
    ASSERT_NE(master, nullptr);
    const SIZE client = master->GetPageClientSize();
    ASSERT_GT(client.cy, 0);
    struct Case
    {
        const char* what;
        int x, y, page, in;
    } cases[] = {
        {"inside", 100, 100, 1, 1},
        {"far right still counts", 1000000, 100, 2, 1},
        {"below the client height", 100, client.cy + 1, 1, 0},
        {"below, whatever x", -50000, client.cy + 1, 1, 0},
        {"above", 100, -1, 1, 0},
        {"a drawing page", 100, 100, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(b.ui.IsPtInUI(zPoint(c.x, c.y), c.page, c.page, 0), c.in) << c.what;

    AnyOwnerUI ui(b.GetStyleSheet());
    esFrameTable* footer = b.text->CreateHF(0, b.GetStyleSheet(), 0);
    ASSERT_NE(footer, nullptr);
    footer->m_nX = 1000;
    footer->m_nY = 2000;
    footer->m_nWidth = 3000;
    footer->m_nHeight = 500;
    ui.SetUIOwner(footer, ES_UI_FRAMETABLE);
    struct BoxCase
    {
        const char* what;
        int x, y, margin, pointPage, in;
    } boxCases[] = {
        {"inside", 1500, 2100, 0, 1, 1},
        {"left of it", 900, 2100, 0, 1, 0},
        {"left, within the margin", 900, 2100, 100, 1, 1},
        {"on another page", 1500, 2100, 0, 2, 0},
    };
    for (const BoxCase& c : boxCases)
        EXPECT_EQ(ui.IsPtInUI(zPoint(c.x, c.y), 1, c.pointPage, c.margin), c.in) << c.what;
    ui.SetUIOwner(nullptr, 0);
}

// The repaint area of a selection change: a new range answers an area, a dropped one (kept as a
// backup) answers one when the selection collapses, and once collected nothing is left.
TEST(CaretKeys, TheSelectionsRepaintAreaCoversTheNewAndTheDroppedRanges)
{
    Body b({{u"abc", u"de"}});
    esSelector* sel = b.ui.GetSelector();
    esPara* para = b.Para(0);
    const int page = b.text->GetStartGPage();
    sel->RemoveBackupItems();
    sel->Select(para, 0, 2);
    esUpdateRect first(page, 0);
    EXPECT_EQ(sel->GetUpdateBounding(&first, 0), 1);

    b.ui.CancelSel(ePos(para, 3, ES_TRIM_NORMAL));
    esUpdateRect dropped(page, 0);
    ASSERT_NE(sel->backup(), nullptr) << "the dropped range waits for its repaint";
    EXPECT_EQ(sel->GetUpdateBounding(&dropped, 0), 1) << "the dropped range is repainted";
    EXPECT_EQ(sel->backup(), nullptr) << "collected once";
    esUpdateRect again(page, 0);
    EXPECT_EQ(sel->GetUpdateBounding(&again, 0), 0);
}

// Undo of a font change over a selection, through the document's own controller: the step gives
// the selection back, and its characters the typing font, so the font dialog shows their one
// size again rather than a mixed one; redo sizes them again.
TEST(UndoKeepsTheCaret, AnUndoneFontChangeSelectsAgainAndGivesTheTypingFontBack)
{
    Body b({{u"abcd", u"ef"}});
    esTextUI* ui = b.GetTextUI();
    ui->SetTextUI(b.table);
    ui->GetSelector()->Select(b.Para(0), 1, 3);
    ui->UpdateSelInfo(0, 1);
    esFontSheet* fonts = b.GetStyleSheet();
    const int plain = fonts->GetActiveFont()->m_nHeight;
    ASSERT_NE(plain, 3000);
    auto sizeShown = [&]() {
        esPropManager bag(b.GetStyleSheet());
        ui->LoadFontProp(&bag, 1);
        esPropItem* size = bag.FindGroup(0x5000) ? bag.FindGroup(0x5000)->Find(0x5002) : nullptr;
        return size && size->GetModifyState() == 1 ? size->GetIntValue() : -1;
    };
    ASSERT_NE(b.OnBeginModify(641), nullptr);
    esFont font;
    font.m_nHeight = 3000;
    ui->OnModifyFonts(&font, 0x10, ui->GetStyleShield());
    ASSERT_NE(b.OnEndModify(0, 0), 0);
    ASSERT_EQ(b.OnUnset(1), 1);
    EXPECT_EQ(fonts->GetFont(b.Para(0)->GetFontAt(1), 1.0f)->m_nHeight, plain);
    EXPECT_NE(ui->GetSelState(), 0) << "the step's selection comes back";
    EXPECT_EQ(ui->caret().Owner(), b.Para(0));
    EXPECT_EQ(fonts->GetActiveFont()->m_nHeight, plain);
    EXPECT_EQ(sizeShown(), plain);

    // Redo gives back the selection that stood when the step was undone, with its font; the
    // caret put elsewhere meanwhile does not stay.
    ui->CancelSel(ePos(b.Para(1), 1, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(0, 1);
    ASSERT_EQ(b.OnUnset(0), 1);
    EXPECT_EQ(fonts->GetFont(b.Para(0)->GetFontAt(1), 1.0f)->m_nHeight, 3000);
    EXPECT_EQ(ui->caret().Owner(), b.Para(0));
    EXPECT_EQ(fonts->GetActiveFont()->m_nHeight, 3000);
    EXPECT_EQ(sizeShown(), 3000);
    ui->SetTextUI(nullptr);
}

// ---------------------------------------------------------------- vertical selection

// Shift with Up or Down extends the selection row by row from the anchor, and comes back the way
// it went; a later Shift+Right goes on from the moved end; a plain Down collapses the selection.
TEST(CaretKeys, ShiftedUpAndDownExtendFromTheAnchor)
{
    // One paragraph long enough for three rows at the page's width, in real columns that find
    // the row above or below.
    std::u16string words;
    for (int i = 0; i < 120; i++) words += u"word ";
    edittest::BoundBody body({words});
    esPara* para = body.paras[0];
    esTextUI& ui = *body.ui;
    esBaseParaRow* first = para->GetFirstRow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->m_pNextRow, nullptr);
    ASSERT_NE(first->m_pNextRow->m_pNextRow, nullptr) << "three rows";
    const esParaRow* row2 = static_cast<esParaRow*>(first->m_pNextRow);
    const esParaRow* row3 = static_cast<esParaRow*>(row2->m_pNextRow);
    const int start = 1;
    struct Step
    {
        UINT key;
        int flags;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> keys;
        int selected;
        // The row the moved end lies in: 0 the first, 1 the second, 2 the third.
        int caretRow;
        int extraRight;
    } cases[] = {
        {"shift+down once", {{ES_VK_DOWN, 4}}, 1, 1, 0},
        {"shift+down twice", {{ES_VK_DOWN, 4}, {ES_VK_DOWN, 4}}, 1, 2, 0},
        {"shift+down, shift+down, shift+up", {{ES_VK_DOWN, 4}, {ES_VK_DOWN, 4}, {ES_VK_UP, 4}}, 1, 1, 0},
        {"shift+down, shift+up: back home", {{ES_VK_DOWN, 4}, {ES_VK_UP, 4}}, 0, 0, 0},
        {"shift+down then shift+right", {{ES_VK_DOWN, 4}, {ES_VK_RIGHT, 4}}, 1, 1, 1},
        {"shift+down then plain down", {{ES_VK_DOWN, 4}, {ES_VK_DOWN, 0}}, 0, 2, 0},
    };
    const int rowStart[] = {0, row2->pos1(0).Pos(), row3->pos1(0).Pos()};
    const int rowEnd[] = {row2->pos1(0).Pos(), row3->pos1(0).Pos(), row3->pos2(0).Pos()};
    // The view marks a key's first press (0x200) and leaves the mark off its repeats.
    for (const UINT press : {0x200u, 0u})
    for (const Case& c : cases)
    {
        SCOPED_TRACE(press ? "first presses" : "repeats");
        // A click places the caret and saves its x, which the vertical moves aim at.
        esCaret click(para, start, ES_TRIM_NORMAL);
        ui.GetSelector()->OnBeginSel(click, 0);
        ui.GetSelector()->OnEndSel(1, 1);
        int afterDown = -1;
        for (const Step& s : c.keys)
        {
            if (s.key == ES_VK_RIGHT) afterDown = ui.caret().Pos();
            ui.OnKeyDown(s.key, s.flags | (int)press);
            ui.OnKeyUp(s.key, s.flags);
        }
        const esCaret& caret = ui.caret();
        EXPECT_EQ(caret.Owner(), para) << c.what;
        const int at = caret.Pos();
        EXPECT_GE(at, rowStart[c.caretRow]) << c.what;
        EXPECT_LE(at, rowEnd[c.caretRow]) << c.what;
        if (c.extraRight)
        {
            EXPECT_EQ(at, afterDown + 1) << c.what;
        }
        ASSERT_EQ(ui.GetSelState(), c.selected) << c.what << " caret " << at << " anchor "
                                                << ui.GetSelector()->anchor().Pos();
        if (!c.selected)
        {
            EXPECT_EQ(ui.GetSelector()->anchor().Pos(), at) << "the anchor collapses onto the caret: " << c.what;
            if (c.caretRow == 0)
            {
                EXPECT_EQ(at, start) << c.what;
            }
            continue;
        }
        const esSelItem* item = ui.GetSelector()->first();
        EXPECT_EQ(item->GetSite1().Owner(), para) << c.what;
        EXPECT_EQ(item->GetSite1().Pos(), start) << "the anchor stays: " << c.what;
        EXPECT_EQ(item->GetSite2().Pos(), at) << "the selection reaches the caret: " << c.what;
        EXPECT_EQ(ui.GetSelector()->anchor().Pos(), start) << c.what;
    }
}
