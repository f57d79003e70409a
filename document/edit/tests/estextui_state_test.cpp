// The caret's text state and the ruler metrics: the character at the caret, the cache that
// recomputes only after a move (and never answers for a new paragraph at a freed one's
// address), the depth out of embedded objects, equation lines, the merge flags over a
// selection and the choice columns' step.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/text/estextitem.h"

namespace
{
void Relayout(edittest::BoundBody& b)
{
    b.table->SetModifiedFlags(0);
    b.doc.AdjustLayoutPages(1);
    b.ui->UpdateSelInfo(0, 0);
}
// A formula template: its type code has one of the object bits 0x70.
struct TemplateItem : esTextItem
{
    TemplateItem() { m_wType = 0x21; }
};

// The caret placed and the controller settled, as the host does after a move.
void Put(edittest::BoundBody& b, const ePos& pos)
{
    b.ui->CancelSel(pos);
    b.ui->UpdateSelInfo(0, 0);
}
} // namespace

TEST(TextState, TheCharacterAtTheCaret)
{
    edittest::BoundBody b({u"ab", u"cd"});
    b.ui->UpdateSelInfo(0, 0);
    // The second paragraph carries a bullet: before its text the caret stands on it.
    b.paras[1]->SetCompos(1u << 24);
    const struct
    {
        const char* what;
        int para;
        int index;
        eTrim trim;
        WCHAR expected;
    } cases[] = {
        {"the first character", 0, 0, ES_TRIM_NORMAL, u'a'},
        {"inside", 0, 1, ES_TRIM_NORMAL, u'b'},
        {"the line's end", 0, 2, ES_TRIM_NORMAL, 13},
        {"on the bullet", 1, 0, ES_TRIM_BEFORE, 0},
        {"behind the bullet", 1, 0, ES_TRIM_NORMAL, u'c'},
    };
    for (const auto& c : cases)
    {
        Put(b, ePos(b.paras[(size_t)c.para], c.index, c.trim));
        TEXT_STATE* state = b.ui->GetTextState();
        ASSERT_NE(state, nullptr) << c.what;
        EXPECT_EQ(state->wChar, c.expected) << c.what;
        EXPECT_EQ(state->pLine, b.paras[(size_t)c.para]) << c.what;
    }
    Put(b, ePos(b.paras[1], 1, ES_TRIM_NORMAL));
    TEXT_STATE* state = b.ui->GetTextState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->nBullet, 1);
    EXPECT_EQ(state->nRow, (int)b.paras[1]->GetRow(b.ui->caret())->GetLineNumber());
    EXPECT_EQ(state->nColumn, 1);
}

TEST(TextState, ASecondAskWithoutAMoveRecomputesOnlyTheCharacter)
{
    edittest::BoundBody b({u"abc"});
    b.ui->UpdateSelInfo(0, 0);
    Put(b, ePos(b.paras[0], 1, ES_TRIM_NORMAL));
    const int before = esTextUI::m_nTextStateRuns;
    ASSERT_NE(b.ui->GetTextState(), nullptr);
    EXPECT_EQ(esTextUI::m_nTextStateRuns, before + 1);
    // The shared state is scribbled over; only wChar comes back.
    esTextUI::m_text_state.wChar = u'?';
    esTextUI::m_text_state.nColumn = 99;
    TEXT_STATE* again = b.ui->GetTextState();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(esTextUI::m_nTextStateRuns, before + 1) << "no move, no recomputation";
    EXPECT_EQ(again->wChar, u'b');
    EXPECT_EQ(again->nColumn, 99);
    Put(b, ePos(b.paras[0], 2, ES_TRIM_NORMAL));
    again = b.ui->GetTextState();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(esTextUI::m_nTextStateRuns, before + 2);
    EXPECT_EQ(again->nColumn, 2);

    // A pending layout answers nothing.
    b.ui->SetModifiedFlags(0);
    EXPECT_EQ(b.ui->GetTextState(), nullptr);
}

TEST(TextState, ACaretInAnObjectsLineCountsOneLevelPerObject)
{
    edittest::BoundBody b({u"abcd"});
    b.ui->UpdateSelInfo(0, 0);
    auto* outer = new TemplateItem();
    outer->AddChild(2, 0);
    esTextLine* first = outer->box(0)->GetFirst();
    linetest::Fill(*first, u"xy", 0);
    auto* inner = new TemplateItem();
    inner->AddChild(2, 0);
    esTextLine* deep = inner->box(0)->GetFirst();
    linetest::Fill(*deep, u"z", 0);
    first->AddChrObj(inner, 1, nullptr);
    b.paras[0]->AddChrObj(outer, 2, nullptr);
    Relayout(b);
    const struct
    {
        const char* what;
        esTextLine* line;
        int depth;
    } cases[] = {{"the object's line", first, 1}, {"a line of an object in it", deep, 2}};
    // The objects' lines as a finished layout leaves them.
    first->EraseModifyFlags(0);
    deep->EraseModifyFlags(0);
    for (const auto& c : cases)
    {
        Put(b, ePos(c.line, 0, ES_TRIM_NORMAL));
        const int runs = esTextUI::m_nTextStateRuns;
        TEXT_STATE* state = b.ui->GetTextState();
        ASSERT_NE(state, nullptr) << c.what;
        EXPECT_EQ(state->nDepth, c.depth) << c.what;
        EXPECT_EQ(state->pLine, b.paras[0]) << c.what << ": the paragraph is the answer";
        EXPECT_EQ(state->nIndex, 2) << c.what << ": the outer object's character";
        EXPECT_EQ(state->nColumn, 2) << c.what;
        EXPECT_NE(state->nParaType, -1) << c.what;
        // pLine holds the paragraph: every ask computes again.
        ASSERT_NE(b.ui->GetTextState(), nullptr);
        EXPECT_EQ(esTextUI::m_nTextStateRuns, runs + 2) << c.what;
    }
}

TEST(TextState, AnEquationLineHasNoParagraph)
{
    edittest::BoundBody b({u"a"});
    b.ui->UpdateSelInfo(0, 0);
    esFormulaBox box;
    for (const char16_t* text : {u"xyz", u"uvw"})
    {
        auto* line = new esEQLine();
        linetest::Fill(*line, text, 0);
        box.Append(line);
    }
    for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext) line->EraseModifyFlags(0);
    b.ui->SetTextUI(&box);
    Put(b, ePos(box.GetFirst()->m_pNext, 2, ES_TRIM_NORMAL));
    // As a finished layout leaves the box.
    box.EraseModifyFlags(0);
    for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext) line->EraseModifyFlags(0);
    b.ui->UpdateSelInfo(0, 0);
    ASSERT_EQ(b.ui->IsModified(), 0);
    ASSERT_EQ(b.ui->GetCaretOwner(), box.GetFirst()->m_pNext);
    TEXT_STATE* state = b.ui->GetTextState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->nParaType, -1);
    EXPECT_EQ(state->nBullet, 0);
    EXPECT_EQ(state->nLevel, 0);
    EXPECT_EQ(state->nRow, 2) << "the second line of its box";
    EXPECT_EQ(state->nColumn, 2);
    EXPECT_EQ(state->wChar, u'w');
    EXPECT_EQ(b.ui->GetUiMetrics(), nullptr) << "a formula box has no ruler";
    b.ui->SetTextUI(nullptr);
}

TEST(TextState, ANewParagraphAtAFreedOnesAddressIsNeverAnsweredStale)
{
    edittest::BoundBody b({u"abc", u"def"});
    b.ui->UpdateSelInfo(0, 0);
    Put(b, ePos(b.paras[1], 1, ES_TRIM_NORMAL));
    TEXT_STATE* state = b.ui->GetTextState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->pLine, b.paras[1]);
    ASSERT_NE(b.ui->GetUiMetrics(), nullptr);
    // The paragraph goes, and a new one of another text takes its place (often its address).
    esCell* cell = b.table->GetFirstCell();
    esPara* old = b.paras[1];
    const DWORD oldStamp = old->GetTextStamp();
    Put(b, ePos(b.paras[0], 0, ES_TRIM_NORMAL));
    cell->DetachLines(old, old);
    delete old;
    auto* fresh = new esPara();
    linetest::Fill(*fresh, u"xyz", 0);
    cell->Append(fresh);
    Relayout(b);
    // As if the new paragraph had the freed one's address: the shared state names it at the
    // caret's index, with the old paragraph's stamp.
    ASSERT_NE(fresh->GetTextStamp(), oldStamp);
    esTextUI::m_text_state.pLine = fresh;
    esTextUI::m_text_state.dwStamp = oldStamp;
    esTextUI::m_text_state.nIndex = 1;
    esTextUI::m_text_state.wChar = u'e';
    Put(b, ePos(fresh, 1, ES_TRIM_NORMAL));
    const int runs = esTextUI::m_nTextStateRuns;
    state = b.ui->GetTextState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(esTextUI::m_nTextStateRuns, runs + 1) << "computed for the new paragraph";
    EXPECT_EQ(state->pLine, fresh);
    EXPECT_EQ(state->wChar, u'y');
    tag_UIMETRICS* metrics = b.ui->GetUiMetrics();
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->pRow, fresh->GetRow(b.ui->caret()));
    // A new owner forgets both caches.
    b.ui->SetTextUI(nullptr);
    EXPECT_EQ(esTextUI::m_text_state.pLine, nullptr);
}

TEST(RulerMetrics, SelectionFlagsMarkDifferingIndents)
{
    edittest::BoundBody b({u"one", u"two", u"three"});
    b.ui->UpdateSelInfo(0, 0);
    esStyleSheet* sheet = b.doc.GetStyleSheet();
    b.ui->GetSelector()->Select(ePos(b.paras[0], 0, ES_TRIM_NORMAL), ePos(b.paras[1], 2, ES_TRIM_NORMAL), 0);
    tag_UIMETRICS* m = b.ui->GetUiMetrics();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dwFlags, 15u) << "equal paragraphs";

    // The third paragraph gets a left and a first-line indent; a selection over it and another
    // differs.
    esPara* third = b.paras[2];
    auto* indent = new esIndentStyle();
    indent->m_nLeft = 10;
    indent->m_nSpecial = 20;
    const WORD ii = (WORD)sheet->m_indentSheet.GetIndex(indent);
    esParaStyle* clone = third->GetStyle(sheet)->Clone();
    clone->m_wIndent = ii;
    clone->SetHorzAlign(0);
    third->ApplyStyleClone(sheet, clone, nullptr);
    Relayout(b);
    b.ui->GetSelector()->Select(ePos(b.paras[1], 0, ES_TRIM_NORMAL), ePos(third, 2, ES_TRIM_NORMAL), 0);
    m = b.ui->GetUiMetrics();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dwFlags & 0xFF, 15u);
    EXPECT_NE(m->dwFlags & 0x300, 0u) << "the first-line or other-line starts differ";
}

TEST(RulerMetrics, ThreeChoiceColumnsStepInIntegerDivision)
{
    edittest::BoundBody b({u"A. one  B. two  C. three"});
    b.ui->UpdateSelInfo(0, 0);
    esStyleSheet* sheet = b.doc.GetStyleSheet();
    esPara* para = b.paras[0];
    ESCOMPOS compos = para->GetCompos();
    compos = ESCOMPOS((compos.value() & ~(7u << 13)) | (3u << 13));
    para->SetCompos(compos);
    Relayout(b);
    ASSERT_EQ(para->GetColumns(), 3);
    Put(b, ePos(para, 1, ES_TRIM_NORMAL));
    tag_UIMETRICS* m = b.ui->GetUiMetrics();
    ASSERT_NE(m, nullptr);
    esParaRow* row = para->GetRow(b.ui->caret());
    ASSERT_NE(row, nullptr);
    const PARA_CACHE& cache = para->GetCache();
    const int w = m->nColWidth - cache.GetMaxLineStart() - cache.GetLength(PARA_CACHE::RIGHT_INDENT);
    const int space = sheet->GetChoiceLineRightSpace();
    EXPECT_EQ(m->nChoiceCols, 3);
    EXPECT_EQ(m->nStepWidth, (w - space) / 3);
    EXPECT_EQ(m->nRowX, row->m_rcRow.left);
    EXPECT_GT(m->nColWidth, 0);
    // A second ask at the same row answers the cache.
    m->nStepWidth = -5;
    EXPECT_EQ(b.ui->GetUiMetrics()->nStepWidth, -5);
    b.ui->SetModifiedFlags(0);
    b.ui->UpdateSelInfo(0, 0);
    EXPECT_EQ(b.ui->GetUiMetrics()->nStepWidth, (w - space) / 3) << "marking the controller modified forgets the row";
}
