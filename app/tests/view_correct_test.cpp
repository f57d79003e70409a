// The document view's formula correction (2162): offered only with a selection while the
// document has nothing to undo, and then the selected line's brackets around a fraction become
// one pair.
#include <gtest/gtest.h>

#include <afxcmdui.h>

#include "app/shell/epcommandids.h"
#include "app/tests/bodyview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/text/esequbox.h"
#include "platform/testing/uidriver.h"

namespace
{
// The line "x+(", a fraction, ")" in a math font: what a user types around a fraction.
void FormulaLine(epDocument* doc, viewtest::BodyTable& body, layouttest::LineColumn& column)
{
    esStyleSheet* sheet = doc->GetStyleSheet();
    esFont* m = sheet->GetFont(0, 1.0f)->Clone();
    m->SetType(ES_FONT_KIND_MATH);
    const WORD math = (WORD)sheet->GetIndex(m);
    esPara* para = body.First();
    para->InsertString(u"x+(", 3, math, -1);
    auto* frac = new esTmplFrac;
    frac->CreateItem(0, sheet);
    frac->box(0)->GetFirst()->InsertString(u"1", 1, math, -1);
    frac->box(1)->GetFirst()->InsertString(u"2", 1, math, -1);
    para->AppendChrObj(frac);
    para->InsertString(u")", 1, math, -1);
    column.Layout(*para, sheet);
}

class CorrectView : public viewtest::BodyView
{
protected:
    CorrectView() : BodyViewOf({u""}, FormulaLine) {}

    // The body edited, the first paragraph's first two characters selected (or the caret
    // alone at its start).
    esTextUI* EditBody(int select)
    {
        esTextUI* ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        if (select)
            ui->GetSelector()->Select(body.First(), 0, 2);
        else
            ui->CancelSel(ePos(body.First(), 0, ES_TRIM_NORMAL));
        return ui;
    }

    BOOL Enabled() { return viewtest::UpdateOf(view, epcmd::kCorrectFormulas).enabled; }

    // The object at the position, when it is a pair of parentheses.
    esTmplBrace* PairAt(int i)
    {
        esPara* para = body.First();
        esChrObj* obj = i < para->length() && para->GetAt(i) == ES_CHR_OBJECT ? para->GetChrObj(i) : nullptr;
        return obj && obj->isKindOf(esTmplBrace::ID()) ? static_cast<esTmplBrace*>(obj) : nullptr;
    }
};
} // namespace

// With a selection and nothing to undo the command is offered, and the brackets around the
// fraction become one pair holding it; the document's undo history stays empty, but the
// document counts as changed, so that saving is offered and closing asks.
TEST_F(CorrectView, ASelectedLineHasItsBracketsPairedWhileNothingIsToUndo)
{
    EditBody(1);
    ASSERT_TRUE(doc->get_ppl()->IsNoUndata());
    doc->SetSavePoint(0);
    doc->SetSavePoint(1);
    ASSERT_FALSE(doc->IsChanged(0));
    EXPECT_TRUE(Enabled());
    view->SendMessage(WM_COMMAND, epcmd::kCorrectFormulas, 0);
    esPara* para = body.First();
    ASSERT_EQ(para->length(), 3);
    esTmplBrace* pair = PairAt(2);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetStyle(), 0x44C4);
    esTextLine* inner = pair->box(0)->GetFirst();
    ASSERT_EQ(inner->length(), 1);
    EXPECT_TRUE(inner->GetChrObj(0)->isKindOf(esTmplFrac::ID()));
    EXPECT_TRUE(doc->get_ppl()->IsNoUndata());
    EXPECT_TRUE(doc->IsChanged(0)) << "the corrected document does not count as changed";
    EXPECT_TRUE(doc->IsChanged(1));
}

// Without a text, with the caret alone, or with a step to undo, the command is not offered,
// and sent all the same it changes nothing.
TEST_F(CorrectView, NoTextNoSelectionOrSomethingToUndoKeepsTheLineAsItIs)
{
    EXPECT_FALSE(Enabled()) << "no text is edited";
    EditBody(0);
    EXPECT_FALSE(Enabled()) << "a caret alone";
    view->SendMessage(WM_COMMAND, epcmd::kCorrectFormulas, 0);
    EXPECT_EQ(body.First()->length(), 5);

    // A typed character leaves a step to undo.
    esTextUI* ui = EditBody(0);
    ui->CancelSel(ePos(body.First(), body.First()->length(), ES_TRIM_NORMAL));
    view->SendMessage(WM_CHAR, u'y', 0);
    session.PumpUntilIdle();
    ASSERT_FALSE(doc->get_ppl()->IsNoUndata()) << "typing left nothing to undo";
    const int length = body.First()->length();
    EditBody(1);
    EXPECT_FALSE(Enabled()) << "something to undo";
    view->SendMessage(WM_COMMAND, epcmd::kCorrectFormulas, 0);
    EXPECT_EQ(body.First()->length(), length);
    EXPECT_EQ(PairAt(2), nullptr);
}
