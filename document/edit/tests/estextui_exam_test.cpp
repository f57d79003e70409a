// Exam mark-up of selected paragraphs through the controller: typed numbers become questions,
// the two halves of the count, invalid plans, existing questions outside the source, typed
// choice labels and dropped tab stops; each mark-up one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zstring.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/style/esindentstyle.h"
#include "document/style/esstylelists.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

using linetest::Text;

namespace
{
// A table body bound to a document, with the steps these tests share: select everything, mark it
// up inside one modify step, compare texts or stored bytes.
struct MarkupBody : edittest::BoundTable
{
    explicit MarkupBody(std::initializer_list<std::u16string> texts) : BoundTable(texts) {}
    void SelectAll()
    {
        // Looked up on each call, because a mark-up can join paragraphs and change the count. The
        // body must hold at least one paragraph, or the index would be -1.
        esPara* last = body.Para(body.Count() - 1);
        ui.GetSelector()->Select(ePos(body.Para(0), 0, ES_TRIM_NORMAL), ePos(last, last->length(), ES_TRIM_NORMAL), 0);
    }
    // Marks the whole body up in one undo step.
    DWORD Markup(const esMarkPlan& plan)
    {
        SelectAll();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning DWORD. After a failure here the mark-up still runs.
        EXPECT_NE(doc.OnBeginModify(712), nullptr);
        // The result packs two counts: new questions in the low 16 bits, questions whose head
        // already belonged to one in the high 16 bits. So 2 is two new ones, and 0x30000 is three
        // kept and none new.
        const DWORD r = ui.MarkupExam(&plan);
        // Closing the step is what lets a single OnUnset(1) take the whole mark-up back.
        doc.OnEndModify(0, 0);
        return r;
    }
    std::u16string Paras() const { return body.Texts(); }
};

// A plan whose question-head basis recognises "1." and removes it; extra adds an answer basis
// ("Answer:", type 1).
void NumberPlan(esMarkPlan& plan, bool head = true, bool extra = false)
{
    if (head)
    {
        // Basis type 0 is the question head. The number style and the "." suffix together match
        // typed numbers such as "1." at the start of a paragraph.
        auto* basis = new esHeadBasis(0);
        basis->m_nNumberStyle = 1;
        basis->m_strSuffix = zwstr(u".");
        // The remove flag is why "1.First question" becomes "First question"; the tests compare
        // texts without the numbers because of it.
        basis->m_wFlags = ES_HB_ENABLED | ES_HB_REMOVE;
        plan.Add(basis);
    }
    if (extra)
    {
        auto* basis = new esHeadBasis(1);
        // This basis matches by its prefix and sets no number style, so "Answer:yes" is recognised
        // and shortened to "yes".
        basis->m_strPrefix = zwstr(u"Answer:");
        basis->m_wFlags = ES_HB_ENABLED | ES_HB_REMOVE;
        plan.Add(basis);
    }
}
} // namespace

TEST(ExamMarkup, NumberedParagraphsBecomeOneQuestionEachAndUndoRestoresTheBytes)
{
    MarkupBody b({u"1.First question", u"its body", u"2.Second question", u"more of it", u"and more"});
    // Taken before the mark-up, so the comparison after the undo covers the whole stored form and
    // not just the visible text.
    const std::vector<BYTE> before = b.Stored();
    esMarkPlan plan;
    NumberPlan(plan);
    EXPECT_EQ(b.Markup(plan), 2u) << "two new questions, none kept";
    EXPECT_EQ(b.Paras(), u"First question|its body|Second question|more of it|and more") << "the numbers go";
    esPara* q1 = b.body.Para(0);
    esPara* q2 = b.body.Para(2);
    EXPECT_TRUE(q1->IsQueHead());
    EXPECT_TRUE(q2->IsQueHead());
    ASSERT_NE(q1->GetQues(), nullptr);
    ASSERT_NE(q2->GetQues(), nullptr);
    EXPECT_NE(q1->GetQues(), q2->GetQues());
    EXPECT_EQ(b.body.Para(1)->GetQues(), q1->GetQues()) << "the body joins the first question";
    // Nature 8 marks a paragraph that belongs to a question as its body; a head is told apart by
    // IsQueHead.
    EXPECT_EQ(b.body.Para(1)->GetNature(), 8);
    EXPECT_FALSE(b.body.Para(1)->IsQueHead());
    // The last two paragraphs carry no number, so they stay with the question above them until
    // another number would start a new one.
    for (int i = 3; i < 5; i++) EXPECT_EQ(b.body.Para(i)->GetQues(), q2->GetQues()) << i;
    EXPECT_EQ(q1->GetBelong(), plan.GetTargetExamType() + 2) << "the exam part is the target type + 1";

    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Paras(), u"1.First question|its body|2.Second question|more of it|and more");
    EXPECT_EQ(b.Stored(), before) << "one undo step back to the stored bytes";
}

TEST(ExamMarkup, QuestionsWhoseHeadAlreadyBelongedCountInTheHighHalf)
{
    MarkupBody b({u"1.First", u"its body", u"2.Second"});
    esMarkPlan plan;
    NumberPlan(plan);
    ASSERT_EQ(b.Markup(plan), 2u);
    esQues* first = b.body.Para(0)->GetQues();
    // The paragraph must already be part of the first question, otherwise the number typed next
    // would not split anything.
    ASSERT_EQ(b.body.Para(1)->GetQues(), first);
    // A number typed into the first question's body splits it when questions are marked again.
    b.body.Para(1)->InsertString(u"3.", 2, 0, 0);
    esMarkPlan again;
    NumberPlan(again);
    // With the default source type 0 the paragraphs marked above would be passed over as existing
    // questions. Naming their type as the source lets them be marked again.
    again.SetSourceParaType(plan.GetTargetExamType() + 1);
    // Taken after "3." was typed, which happened outside a modify step, so the undo is expected to
    // return to the text with "3." in it.
    const std::vector<BYTE> before = b.Stored();
    // All three heads were in questions before this run, the numbered body included, so the low
    // half is 0 although one more question exists than before.
    EXPECT_EQ(b.Markup(again), 0x30000u) << "the shortened first, the split-off body and the second";
    EXPECT_EQ(b.Paras(), u"First|its body|Second");
    EXPECT_TRUE(b.body.Para(1)->IsQueHead()) << "the numbered body heads a question of its own";
    EXPECT_NE(b.body.Para(1)->GetQues(), b.body.Para(0)->GetQues());
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

TEST(ExamMarkup, APlanOfOnlyExtraBasesOverPlainParagraphsIsInvalidAndDoesNothing)
{
    MarkupBody b({u"1.First", u"Answer:yes"});
    const std::vector<BYTE> before = b.Stored();
    esMarkPlan plan;
    // Leaves out the question-head basis and adds the answer basis alone.
    NumberPlan(plan, false, true);
    ASSERT_EQ(plan.GetSourceParaType(), 0);
    EXPECT_FALSE(plan.IsValid());
    EXPECT_EQ(b.Markup(plan), 0u);
    // The second paragraph does match the "Answer:" prefix, so unchanged bytes show that an
    // invalid plan is turned away before it edits anything.
    EXPECT_EQ(b.Stored(), before);
    EXPECT_FALSE(b.body.Para(0)->IsExam());
    EXPECT_EQ(esMarkPlan().GetOption(), 0x3770Fu) << "a new plan's option word";
}

TEST(ExamMarkup, AnExtraBasisSwitchesTheNatureOfItselfAndWhatFollows)
{
    MarkupBody b({u"1.Question", u"stem text", u"Answer:yes", u"still the answer"});
    esMarkPlan plan;
    NumberPlan(plan, true, true);
    // The answer basis starts no question of its own: four paragraphs still make one.
    EXPECT_EQ(b.Markup(plan), 1u);
    EXPECT_EQ(b.Paras(), u"Question|stem text|yes|still the answer");
    // The stem comes before the "Answer:" paragraph, so it keeps nature 8; the switch works
    // forwards only.
    EXPECT_EQ(b.body.Para(1)->GetNature(), 8);
    EXPECT_EQ(b.body.Para(2)->GetNature(), 9) << "the answer basis gives nature 9";
    EXPECT_EQ(b.body.Para(3)->GetNature(), 9) << "a following plain paragraph keeps the answer nature";
    for (int i = 1; i < 4; i++) EXPECT_EQ(b.body.Para(i)->GetQues(), b.body.Para(0)->GetQues()) << i;
}

TEST(ExamMarkup, AnExistingQuestionOutsideTheSourceIsSkippedWhole)
{
    MarkupBody b({u"1.Made first", u"2.its second number"});
    esMarkPlan plan;
    NumberPlan(plan);
    // Only the first paragraph: one question.
    b.ui.GetSelector()->Select(b.body.Para(0), 0, b.body.Para(0)->length());
    // Done by hand because Markup selects the whole body, which would turn the second paragraph
    // into a question as well.
    ASSERT_NE(b.doc.OnBeginModify(712), nullptr);
    ASSERT_EQ(b.ui.MarkupExam(&plan), 1u);
    b.doc.OnEndModify(0, 0);
    // Make the second paragraph the first question's body, then add plain numbered text.
    b.body.GetFirstCell()->Append([] {
        auto* p = new esPara();
        linetest::Fill(*p, u"3.Plain after", 0);
        return p;
    }());
    esPara* head = b.body.Para(0);
    ASSERT_NE(b.doc.OnBeginModify(712), nullptr);
    // Makes the still numbered second paragraph a body (nature 8) of the first question. This is
    // the trap: its "2." would match the plan's basis if the paragraph were looked at.
    b.body.Para(1)->OnSetAsExam(b.sheet(), 8, 0, head->GetQues());
    b.doc.OnEndModify(0, 0);
    ASSERT_EQ(b.body.Para(1)->GetQues(), head->GetQues());

    // Source type 0 takes plain paragraphs only: the question, number and all, stays as it is.
    EXPECT_EQ(b.Markup(plan), 1u) << "only the plain paragraph after the question";
    EXPECT_EQ(b.Paras(), u"Made first|2.its second number|Plain after");
    EXPECT_EQ(b.body.Para(1)->GetQues(), head->GetQues()) << "not split off by its number";
    EXPECT_TRUE(b.body.Para(2)->IsQueHead());
    EXPECT_NE(b.body.Para(2)->GetQues(), head->GetQues());
}

TEST(ExamMarkup, TypedChoiceLabelsBecomeChoicesOnlyWithTheirOption)
{
    for (const bool convert : {true, false})
    {
        MarkupBody b({u"1.Which is even?", u"A.one B.two C.three"});
        const std::vector<BYTE> before = b.Stored();
        esMarkPlan plan;
        NumberPlan(plan);
        // The second argument picks the option bit, the first switches it. A new plan's word,
        // 0x3770F, already contains 0x2000, so the false pass is the one that departs from the
        // default.
        plan.SetOption(convert ? 1 : 0, 0x2000);
        EXPECT_EQ(b.Markup(plan), 1u) << convert;
        zwstr labels;
        b.body.Para(1)->GetChoices(labels);
        // Without the option the typed labels remain ordinary text and the paragraph reports no
        // choices, though the question count is 1 in both passes.
        EXPECT_EQ(std::u16string(labels.GetString()), convert ? u"ABC" : u"") << convert;
        EXPECT_EQ(b.doc.OnUnset(1), 1) << convert;
        EXPECT_EQ(b.Stored(), before) << convert << ": undo restores the stored bytes";
    }
}

TEST(ExamMarkup, TabStopsWithoutTabCharactersAreDropped)
{
    MarkupBody b({u"1.Question", u"no tab here", u"a\ttab"});
    esStyleSheet* sheet = b.sheet();
    const DWORD stops[] = {0x10000000 | 2000};
    const int tab = sheet->m_tabSheet.GetIndex(new esTabStyle(stops, 1));
    // Index 0 stands for no tab stops in the check below, so the new style must get another index
    // for the test to tell the two apart.
    ASSERT_GT(tab, 0);
    // Both paragraphs get the same stops, which leaves the tab character in the text as the
    // difference that decides.
    for (int i = 1; i < 3; i++)
    {
        // Works on a clone, so that other paragraphs using the same style do not get the tab stops
        // too.
        esParaStyle* style = b.body.Para(i)->GetStyle(sheet)->Clone();
        style->m_wTab = (WORD)tab;
        b.body.Para(i)->ApplyStyleClone(sheet, style, nullptr);
    }
    // Taken once the stops are in place, so the undo has to bring back the ones dropped from the
    // paragraph without a tab.
    const std::vector<BYTE> before = b.Stored();
    esMarkPlan plan;
    NumberPlan(plan);
    EXPECT_EQ(b.Markup(plan), 1u);
    EXPECT_EQ(b.body.Para(1)->GetStyle(sheet)->m_wTab, 0) << "no tab character: the stops go";
    EXPECT_EQ(b.body.Para(2)->GetStyle(sheet)->m_wTab, tab) << "a tab character keeps them";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

TEST(ExamMarkup, OptionsOverSeveralParagraphsJoinEvenWhenTheSelectionEndsInThem)
{
    MarkupBody b({u"1.Which is even?", u"A.one", u"B.two", u"C.three"});
    const std::vector<BYTE> before = b.Stored();
    esMarkPlan plan;
    NumberPlan(plan);
    EXPECT_EQ(b.Markup(plan), 1u);
    // Four paragraphs become two: the head stays and the three option paragraphs merge. Fatal on
    // failure, because the lines below read paragraph 1 as the joined one.
    ASSERT_EQ(b.body.Count(), 2) << "the options joined into one paragraph";
    zwstr labels;
    b.body.Para(1)->GetChoices(labels);
    EXPECT_EQ(std::u16string(labels.GetString()), u"ABC");
    // The selection was made again over what is left.
    EXPECT_NE(b.ui.GetSelector()->first(), nullptr);
    // The selection ended in "C.three", which is no longer a paragraph of its own, so the caret
    // must have moved to a position its present owner really has.
    EXPECT_LE(b.ui.caret().Pos(), b.ui.caret().Owner()->length());
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    // The undo splits the joined options again, so the count is back at four before the bytes are
    // compared.
    EXPECT_EQ(b.body.Count(), 4);
    EXPECT_EQ(b.Stored(), before);
}
