// Paragraph models and types through the controller: a question-part model over a selection
// with an ordinary paragraph (the refusal told once, in the exact text), apply-to-all over only
// refused paragraphs, the type toggle and extension, and the belongs of a selection; each change
// one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esdialog.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

using linetest::Text;

namespace
{
// Records every message box and answers OK.
class RecordingBoxes : public estest::ScopedDialogManager
{
public:
    // Answering IDOK lets the calling command run on without a user, while the text and type are
    // kept for the test to compare.
    int ShowText(const zwstr& text, UINT type) override
    {
        texts.push_back(std::u16string(text.GetString()));
        types.push_back(type);
        return IDOK;
    }
    // Messages given by number are answered but not recorded, so an empty `texts` speaks only for
    // those shown as text.
    int ShowString(WORD, UINT) override { return IDOK; }
    std::vector<std::u16string> texts;
    std::vector<UINT> types;
};

struct StyleBody : edittest::BoundTable
{
    explicit StyleBody(std::initializer_list<std::u16string> texts) : BoundTable(texts) {}
    // The bytes of a single paragraph show that it was left alone even when its neighbour, and
    // with it the whole table's bytes, has changed.
    std::vector<BYTE> StoredPara(int i) { return estest::StoreBytes(*body.Para(i), doc.GetStyleSheet()); }
    void Select(int p1, int p2)
    {
        esPara* last = body.Para(p2);
        // The selection runs from the start of p1 to the end of p2, so it covers whole paragraphs;
        // with p1 equal to p2 it is exactly one.
        ui.GetSelector()->Select(ePos(body.Para(p1), 0, ES_TRIM_NORMAL), ePos(last, last->length(), ES_TRIM_NORMAL), 0);
    }
    // Paragraphs p1 to p2 marked up as questions by their typed numbers.
    void Questions(int p1, int p2)
    {
        esMarkPlan plan;
        auto* basis = new esHeadBasis(0);
        // Number style 1 with the suffix "." is what finds the typed "1." at the start of a
        // paragraph.
        basis->m_nNumberStyle = 1;
        basis->m_strSuffix = zwstr(u".");
        basis->m_wFlags = ES_HB_ENABLED | ES_HB_REMOVE;
        plan.Add(basis);
        // The mark-up works on the selection, so this comes first; it also replaces whatever the
        // test had selected.
        Select(p1, p2);
        // A failed ASSERT leaves only this helper, not the calling test, so callers check the
        // result themselves. The mark-up is closed as its own undo step, and a later OnUnset(1)
        // takes back the test's change and not the questions.
        ASSERT_NE(doc.OnBeginModify(712), nullptr);
        ASSERT_NE(ui.MarkupExam(&plan), 0u);
        doc.OnEndModify(0, 0);
    }
};
} // namespace

// Of two selected paragraphs, one takes the model and one refuses it. The return value counts the
// first sort and the message the second, so both numbers are 1 here.
TEST(ParagraphModels, AQuestionModelOverAnOrdinaryParagraphIsRefusedAndToldOnce)
{
    StyleBody b({u"1.Question", u"ordinary"});
    b.Questions(0, 0);
    esPara* head = b.body.Para(0);
    ASSERT_TRUE(head->IsQueHead());
    // The head's own model with a wider paragraph spacing.
    esParaModel model(head);
    // The spacing differs from the head's own by 40, so applying the model leaves a change that
    // can be seen and undone.
    model.SetSpacingValue((short)(head->GetSpacingValue() + 40));
    // The refusal depends on the model belonging to a question part; an ordinary model would not
    // be turned away by the ordinary paragraph.
    ASSERT_NE(model.GetCompos().examhead(), 0);

    const std::vector<BYTE> before = b.Stored();
    const std::vector<BYTE> ordinary = b.StoredPara(1);
    // The recorder starts after the mark-up, so it holds only what applying the model shows.
    RecordingBoxes boxes;
    b.Select(0, 1);
    ASSERT_NE(b.doc.OnBeginModify(653), nullptr);
    EXPECT_EQ(b.ui.ApplyParaStyles(&model, 0), 1) << "the question head";
    b.doc.OnEndModify(0, 0);
    // The number that opens the message is the count of refused paragraphs.
    EXPECT_EQ(boxes.texts, (std::vector<std::u16string>{u"1 个不恰当的应用没有被执行！"}));
    EXPECT_EQ(boxes.types, (std::vector<UINT>{0x40}));
    EXPECT_EQ(head->GetSpacingValue(), model.GetSpacingValue());
    EXPECT_EQ(b.StoredPara(1), ordinary) << "the ordinary paragraph is left alone";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before) << "one undo step back to the stored bytes";
}

// Applying to all starts from the kinds in the selection. Both selected paragraphs are ordinary
// and refuse, which gives 0 applied and 2 in the message; the question head in paragraph 0 is not
// selected and is not reached, though the model would fit it.
TEST(ParagraphModels, ApplyToAllOverOnlyRefusedParagraphsChangesNothing)
{
    StyleBody b({u"1.Question", u"ordinary", u"another"});
    b.Questions(0, 0);
    esParaModel model(b.body.Para(0));
    model.SetSpacingValue((short)(model.GetSpacingValue() + 40));
    const std::vector<BYTE> before = b.Stored();
    RecordingBoxes boxes;
    b.Select(1, 2);
    ASSERT_NE(b.doc.OnBeginModify(653), nullptr);
    EXPECT_EQ(b.ui.ApplyParaStyles(&model, 1), 0);
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(b.Stored(), before);
    EXPECT_EQ(boxes.texts, (std::vector<std::u16string>{u"2 个不恰当的应用没有被执行！"}));
    // Without the open history nothing at all, not even the message.
    boxes.texts.clear();
    // The undo step was closed above, so this call differs from the first only in having no open
    // step.
    EXPECT_EQ(b.ui.ApplyParaStyles(&model, 1), 0);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(ParagraphModels, AnOrdinaryModelReachesEveryParagraphOfTheSelectedKind)
{
    // The page's own body: applying to all walks every paragraph of the owner.
    edittest::BoundBody b({u"one", u"two", u"three"});
    esStyleSheet* sheet = b.doc.GetStyleSheet();
    esParaModel model(b.paras[0]);
    model.SetSpacingValue((short)(model.GetSpacingValue() + 40));
    // The bytes are stored anew at each call, so the same lambda serves before the change and
    // after the undo.
    const auto stored = [&] { return estest::StoreBytes(*b.table->GetFirstCell(), sheet); };
    const std::vector<BYTE> before = stored();
    RecordingBoxes boxes;
    // A caret alone is enough: its paragraph gives the kind, and the second argument 1 of
    // ApplyParaStyles widens the change to all three paragraphs.
    b.ui->CancelSel(ePos(b.paras[1], 1, ES_TRIM_NORMAL));
    ASSERT_NE(b.doc.OnBeginModify(653), nullptr);
    EXPECT_EQ(b.ui->ApplyParaStyles(&model, 1), 3) << "every body paragraph shares the caret's kind";
    b.doc.OnEndModify(0, 0);
    EXPECT_TRUE(boxes.texts.empty()) << "nothing refused, nothing told";
    for (int i = 0; i < 3; i++) EXPECT_EQ(b.paras[(size_t)i]->GetSpacingValue(), model.GetSpacingValue()) << i;
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(stored(), before);
}

// The natures before the second call are 2, 2, 0. Since one paragraph of the run lacks the type,
// the call sets it on all three; a rule that looked at the first paragraph only would take it
// away.
TEST(ParagraphTypes, ARunThatOnlyStartsWithTheTypeTakesItWhole)
{
    // Type 2: a heading kind.
    StyleBody b({u"alpha", u"beta", u"gamma"});
    b.Select(0, 1);
    ASSERT_NE(b.doc.OnBeginModify(652), nullptr);
    b.ui.SetParagraphTypes(2, 0);
    b.doc.OnEndModify(0, 0);
    // The second half needs this mixed state, so the test stops here if the first call did not
    // produce it.
    ASSERT_EQ(b.body.Para(0)->GetNature(), 2);
    ASSERT_EQ(b.body.Para(1)->GetNature(), 2);
    EXPECT_EQ(b.body.Para(2)->GetNature(), 0);

    // Taken after the first change, so the single undo below has to lead back to 2, 2, 0 and not
    // to three plain paragraphs.
    const std::vector<BYTE> before = b.Stored();
    b.Select(0, 2);
    ASSERT_NE(b.doc.OnBeginModify(652), nullptr);
    b.ui.SetParagraphTypes(2, 0);
    b.doc.OnEndModify(0, 0);
    for (int i = 0; i < 3; i++) EXPECT_EQ(b.body.Para(i)->GetNature(), 2) << i;
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

// The counterpart of the extension above: here every selected paragraph already has the type, so
// the same command removes it.
TEST(ParagraphTypes, TheTypeAWholeRunHasAlreadyIsTakenAway)
{
    // A question of one paragraph, typed question again: 255 makes its stem body text.
    StyleBody b({u"1.Question", u"after"});
    b.Questions(0, 0);
    ASSERT_TRUE(b.body.Para(0)->IsQueHead());
    const std::vector<BYTE> before = b.Stored();
    b.Select(0, 0);
    ASSERT_NE(b.doc.OnBeginModify(652), nullptr);
    b.ui.SetParagraphTypes(8, 0);
    b.doc.OnEndModify(0, 0);
    // Losing the type has to clear the nature, the exam state and the link to the question
    // together; a leftover link would still tie plain text to a question.
    EXPECT_EQ(b.body.Para(0)->GetNature(), 0);
    EXPECT_FALSE(b.body.Para(0)->IsExam());
    EXPECT_EQ(b.body.Para(0)->GetQues(), nullptr);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    // The undo has to bring back the question as well as the text, since being a head depends on
    // it.
    EXPECT_TRUE(b.body.Para(0)->IsQueHead());
    EXPECT_EQ(b.Stored(), before);
}

// The result is a bit set in which belong n sets bit n. Plain paragraphs have belong 0 and give 1;
// together with a question of belong 1 the result is 1 | 2 = 3.
TEST(ParagraphBelongs, TheBelongsOfTheSelectedParagraphs)
{
    StyleBody b({u"plain", u"more", u"1.Question", u"its body"});
    b.Select(0, 1);
    EXPECT_EQ(b.ui.GetSelectedBelongs(), 1) << "belong 0 only";
    b.ui.CancelSel(ePos(b.body.Para(1), 2, ES_TRIM_NORMAL));
    EXPECT_EQ(b.ui.GetSelectedBelongs(), 1) << "the caret's paragraph";
    b.Questions(2, 3);
    const int belong = b.body.Para(2)->GetBelong();
    // A belong of 0 would fall on the plain paragraphs' bit, and the mixed case below would prove
    // nothing.
    ASSERT_GT(belong, 0);
    // Paragraph 1 is plain and paragraphs 2 and 3 share one question, so three paragraphs set two
    // bits.
    b.Select(1, 3);
    EXPECT_EQ(b.ui.GetSelectedBelongs(), (WORD)(1 | 1 << belong));
}

// No mark-up runs beforehand: setting type 8 on two plain paragraphs has to make the question and
// convert the labels typed in its second paragraph.
TEST(ParagraphTypes, ANewQuestionConvertsItsTypedLabelsByTheMarkUpOptions)
{
    StyleBody b({u"Which is even?", u"A.one B.two C.three"});
    const std::vector<BYTE> before = b.Stored();
    b.Select(0, 1);
    ASSERT_NE(b.doc.OnBeginModify(652), nullptr);
    b.ui.SetParagraphTypes(8, 0);
    b.doc.OnEndModify(0, 0);
    ASSERT_TRUE(b.body.Para(0)->IsQueHead());
    // Both paragraphs point to the same question, so the second was taken in as part of it and did
    // not start one of its own.
    ASSERT_EQ(b.body.Para(1)->GetQues(), b.body.Para(0)->GetQues());
    // Without a saved plan the new plan's options hold the label conversion.
    zwstr labels;
    // Only converted labels are gathered here, so "ABC" shows that "A.", "B." and "C." were each
    // turned into a choice, in order.
    b.body.Para(1)->GetChoices(labels);
    EXPECT_EQ(std::u16string(labels.GetString()), u"ABC");
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    // Making the question and converting its labels belong to one step, so a single undo brings
    // back the typed letters too.
    EXPECT_EQ(b.Stored(), before);
}
