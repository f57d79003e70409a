// Moving paragraphs through the controller: question parts move whole, a dependent part stays
// below its question's head, breaks stay at their places in the text, the move is one undo step
// with its 12-byte record; the clean-ups that remove additions and hide paragraph kinds.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

using linetest::Text;

namespace
{
// intro | Q1 head, Q1 answer, Q1 note | Q2 head, Q2 answer | end.
struct ExamBody : edittest::ExamTable
{
    // The tests address these paragraphs by index, 0 for intro to 6 for end, so an added or
    // reordered text shifts every caret and expected order below.
    ExamBody() : ExamTable({u"intro", u"q1", u"a1", u"n1", u"q2", u"a2", u"end"})
    {
        // Nature 8 with a last argument of 1 marks a question's head, 9 its answer and 10 its
        // note. Paragraphs 0 and 6 get no question, so they act as plain body text.
        Exam(1, &first, 8, 1);
        Exam(2, &first, 9, 0);
        Exam(3, &first, 10, 0);
        Exam(4, &second, 8, 1);
        Exam(5, &second, 9, 0);
    }
    std::u16string Order() const { return body.Texts(); }
    // The body is never laid out here: the caret's place counts as laid out, since a move waits
    // for a pending layout.
    void Caret(int p)
    {
        ui.CancelSel(ePos(body.Para(p), 1, ES_TRIM_NORMAL));
        ui.EraseModifyFlags(0);
    }
    // Runs one real move inside its own modification, up for 1 and down for 0. The second argument
    // 0 of OnMoveParagraph carries the move out; 1 would only ask whether it is possible.
    int Move(int up)
    {
        // -1 lies outside the 0 and 1 a move answers, so a modification that fails to open can't
        // pass for a refused move.
        if (!doc.OnBeginModify(870)) return -1;
        const int r = ui.OnMoveParagraph(up, 0);
        doc.OnEndModify(0, 0);
        return r;
    }
};
const std::u16string kExamOrder = u"intro|q1|a1|n1|q2|a2|end";
} // namespace

TEST(ParagraphMove, TheCasesOfTheNeighbour)
{
    // The index counts before the move. Caret 3 with up 1 is n1 changing places with a1 at 2;
    // caret 2 with up 1 is refused, because index 1 holds the head q1.
    const struct
    {
        const char* what;
        int caret;
        int up;
        int result;
        std::u16string after;
    } cases[] = {
        {"the first paragraph has nothing above", 0, 1, 0, kExamOrder},
        {"the last paragraph has nothing below", 6, 0, 0, kExamOrder},
        {"a part past another part of its question", 3, 1, 1, u"intro|q1|n1|a1|q2|a2|end"},
        {"a part down past another part", 2, 0, 1, u"intro|q1|n1|a1|q2|a2|end"},
        {"a part never goes above its question's head", 2, 1, 0, kExamOrder},
        {"a part never leaves its question downwards", 3, 0, 0, kExamOrder},
        {"a question moves whole past the whole question above", 4, 1, 1, u"intro|q2|a2|q1|a1|n1|end"},
        {"a question moves whole past the body text above", 1, 1, 1, u"q1|a1|n1|intro|q2|a2|end"},
        {"a question moves whole down past the next question", 1, 0, 1, u"intro|q2|a2|q1|a1|n1|end"},
        {"body text moves past a whole question", 6, 1, 1, u"intro|q1|a1|n1|end|q2|a2"},
    };
    for (const auto& c : cases)
    {
        ExamBody b;
        b.Caret(c.caret);
        const std::vector<BYTE> before = b.Stored();
        // Asking comes first and outside a modification, and must give the same answer as the move
        // that follows from the unchanged body.
        EXPECT_EQ(b.ui.OnMoveParagraph(c.up, 1), c.result) << c.what << ": asking";
        EXPECT_EQ(b.Stored(), before) << c.what << ": asking changes nothing";
        EXPECT_EQ(b.Move(c.up), c.result) << c.what;
        EXPECT_EQ(b.Order(), c.after) << c.what;
        // A refused move has no step of its own to take back, so unchanged bytes are the whole
        // check and undo is skipped.
        if (!c.result)
        {
            EXPECT_EQ(b.Stored(), before) << c.what;
            continue;
        }
        // A single undo has to bring everything back, even where a question of three paragraphs
        // moved. The order compares text only, so the stored bytes are compared as well.
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(b.Order(), kExamOrder) << c.what << ": undo restores the order";
        EXPECT_EQ(b.Stored(), before) << c.what << ": and the stored bytes";
    }
}

TEST(ParagraphMove, TheMoveRecordHoldsThreeIdentifiers)
{
    ExamBody b;
    b.Caret(3);
    ASSERT_EQ(b.Move(1), 1);
    esUndo* history = b.doc.GetActiveUndoObj(0);
    ASSERT_NE(history, nullptr);
    esUnRecoder* set = history->GetUnBackData();
    ASSERT_NE(set, nullptr);
    int moves = 0;
    for (esUnBase* rec = set->GetFirst(); rec; rec = rec->m_pNext)
    {
        // The type is tested before the cast, since the set may hold records of other classes that
        // have no code or data to read.
        if (rec->GetType() != ES_UN_DATA) continue;
        auto* data = static_cast<esUnData*>(rec);
        if (data->GetCode() != 0x511F) continue;
        moves++;
        EXPECT_EQ(data->GetLength(), 12);
        // The paragraphs are looked up after the move, when the order is intro, q1, n1, a1. Index
        // 3 is therefore a1: moving n1 up is recorded as a1 going down past it.
        EXPECT_EQ(data->GetObjID(), b.body.Para(3)->GetID(0)) << "recorded on the moved paragraph (a1)";
        // The 12 bytes are three 4-byte identifiers: the cell, the paragraph that stood before the
        // moved ones, and the last one moved.
        const int* ids = static_cast<const int*>(data->GetData());
        EXPECT_EQ(ids[0], b.body.GetFirstCell()->GetID(0));
        EXPECT_EQ(ids[1], b.body.Para(1)->GetID(0)) << "q1 stood before it";
        EXPECT_EQ(ids[2], b.body.Para(3)->GetID(0)) << "a1 is the last moved";
    }
    EXPECT_EQ(moves, 1);
    ASSERT_EQ(history->GetUnNextData(), set);
}

TEST(ParagraphMove, BreaksStayAtTheirPlacesInTheText)
{
    edittest::WritingDoc doc;
    edittest::TextTable body(ES_TYPE_TOP_TABLE, {u"a", u"b", u"c"});
    doc.GetStyleSheet()->CheckMakeFont0();
    body.SetParent(doc.get_ppl());
    esStyleSheet* sheet = doc.GetStyleSheet();
    // The break goes on a clone, so that a style object other paragraphs may share is not changed
    // through this one.
    esParaStyle* broken = body.Para(1)->GetStyle(sheet)->Clone();
    broken->SetBreaks(0x1000);
    body.Para(1)->ApplyStyleClone(sheet, broken, nullptr);
    esTextUI ui(sheet);
    ui.SetTextUI(&body);
    ui.CancelSel(ePos(body.Para(2), 0, ES_TRIM_NORMAL));
    ui.EraseModifyFlags(0);
    // Reads the breaks by position and not by text, which is what tells a break that stays from
    // one that travels with its paragraph.
    const auto breaks = [&] {
        std::vector<int> out;
        for (int i = 0; i < body.Count(); i++) out.push_back(body.Para(i)->GetStyle(sheet)->GetBreaks());
        return out;
    };
    const std::vector<BYTE> before = estest::StoreBytes(*body.GetFirstCell(), sheet);
    ASSERT_NE(doc.OnBeginModify(870), nullptr);
    EXPECT_EQ(ui.OnMoveParagraph(1, 0), 1);
    doc.OnEndModify(0, 0);
    EXPECT_EQ(Text(*body.Para(1)), u"c");
    // Before the move b carried the break at index 1. Now c stands there and has taken it over,
    // while b at index 2 has none.
    EXPECT_EQ(breaks(), (std::vector<int>{0, 0x1000, 0})) << "the break stays before the second paragraph";
    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(estest::StoreBytes(*body.GetFirstCell(), sheet), before);
    ui.SetTextUI(nullptr);
}

TEST(ParagraphCleanUp, RemoveAdditionKeepsHeadsAndABoxsLastParagraph)
{
    esQues first, second;
    edittest::BoundBody b({u"intro", u"q1", u"a1", u"n1", u"q2", u"a2", u"end"});
    const auto exam = [&](int p, esQues* ques, int nature, int head) {
        linetest::MakeExamPart(b.paras[p], ques, nature, head);
    };
    exam(1, &first, 8, 1);
    exam(2, &first, 9, 0);
    exam(3, &first, 10, 0);
    // A head of the nature removed stays a head: only its own text goes.
    exam(4, &second, 9, 1);
    exam(5, &second, 9, 0);
    esCell* cell = b.table->GetFirstCell();
    const auto order = [&] {
        std::u16string s;
        for (esTextLine* l = cell->GetFirst(); l; l = l->m_pNext) s += (s.empty() ? u"" : u"|") + Text(*l);
        return s;
    };
    // The caret starts in a2, one of the paragraphs to be deleted, so the removal has to find it a
    // new owner.
    b.ui->CancelSel(ePos(b.paras[5], 1, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = estest::StoreBytes(*cell, b.doc.GetStyleSheet());
    ASSERT_NE(b.doc.OnBeginModify(664), nullptr);
    b.ui->RemoveAddition(nullptr, 9);
    b.doc.OnEndModify(0, 0);
    // Of the nature 9 paragraphs, a1 and a2 go completely, while q2 as a head is only emptied. It
    // shows as the nothing between the two bars.
    EXPECT_EQ(order(), u"intro|q1|n1||end");
    EXPECT_EQ(b.ui->GetSelCount(), 0);
    ASSERT_NE(b.ui->GetCaretOwner(), nullptr) << "the caret left the deleted answer";
    EXPECT_EQ(b.ui->GetCaretOwner()->GetOwnBox(), cell);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(order(), u"intro|q1|a1|n1|q2|a2|end");
    EXPECT_EQ(estest::StoreBytes(*cell, b.doc.GetStyleSheet()), before) << "one undo step";
}

TEST(ParagraphCleanUp, ABoxKeepsItsLastParagraphEmptied)
{
    edittest::BoundBody b({u"x", u"y"});
    // Here both paragraphs have the nature to be removed and neither is made a question's head, so
    // only the rule about the last paragraph keeps one. The compos is changed in a copy and must
    // be set back.
    for (esPara* para : b.paras)
    {
        ESCOMPOS c = para->GetCompos();
        c.set_nature(9);
        para->SetCompos(c);
    }
    esCell* cell = b.table->GetFirstCell();
    b.ui->CancelSel(ePos(b.paras[1], 1, ES_TRIM_NORMAL));
    ASSERT_NE(b.doc.OnBeginModify(664), nullptr);
    b.ui->RemoveAddition(b.doc.get_ppl(), 9);
    b.doc.OnEndModify(0, 0);
    ASSERT_NE(cell->GetFirst(), nullptr);
    EXPECT_EQ(cell->GetFirst()->m_pNext, nullptr) << "one paragraph stays";
    EXPECT_EQ(Text(*cell->GetFirst()), u"");
    EXPECT_EQ(b.ui->GetCaretOwner(), cell->GetFirst());
}

TEST(ParagraphCleanUp, HidingTheSelectedKindsAnswersOnceThenNothing)
{
    ExamBody b;
    // The selection runs from q1 into a1 and so covers two kinds, natures 8 and 9.
    b.ui.GetSelector()->Select(b.body.Para(1), 0, b.body.Para(2), 1);
    EXPECT_EQ(b.ui.HideSimplePara(), 1);
    EXPECT_EQ(b.ui.HideSimplePara(), 0) << "hidden already";
    // Hiding is looked up in the style sheet under an index made from the paragraph's compos, so
    // the check reads the sheet's table and not the paragraph.
    const UINT index = esStyleSheet::GetHiddenIndex(b.body.Para(1)->GetCompos());
    EXPECT_NE(b.doc.GetStyleSheet()->GetHiddens()[index] & 1, 0) << "level 0 of the head's kind";
    // A controller with no style sheet and no body must answer 0 instead of failing.
    esTextUI idle(nullptr);
    EXPECT_EQ(idle.HideSimplePara(), 0);
}
