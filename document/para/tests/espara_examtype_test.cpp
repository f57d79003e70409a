// A paragraph's kind within the exam structure: the first paragraph of a run becoming a
// question head (class and level from the nearest head, a question of its own, recorded for the
// undo) or leaving it, the step back of a second press, the nearest head's search order, the
// reach of a question and of an area, and the exam page break.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zarray.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// Paragraphs in one box, with a sheet and an open history that works in it.
struct ExamParas : linetest::SheetParas
{
    // A question head of the class at the level, with its own question.
    WORD Head(int cls, int level = 0)
    {
        return Style([&](esParaStyle* s) {
            s->SetExamHead((UINT)cls);
            s->SetLevel(level);
        });
    }
    WORD Nature(int nature)
    {
        return Style([&](esParaStyle* s) { s->SetNature(nature); });
    }
    esPara* Add(const std::u16string& text, WORD style = 0)
    {
        esPara* para = SheetParas::Add(text, style);
        // The question links follow the styles as the layout pass gives them.
        para->ResetupStyles(&sheet);
        return para;
    }
    void RedoLast()
    {
        esUnRecoder* set = undo.GetUnNextData();
        ASSERT_NE(set, nullptr);
        linetest::ReplaySet(undo, set);
    }
};

const BYTE kToggle = 255;
} // namespace

// The kinds asked of a paragraph, from body text, question text, an answer and a head: the
// answer, nature and class the style ends with, and whether the paragraph heads a question.
TEST(ExamType, TheFirstParagraphTakesTheKindAsked)
{
    enum From
    {
        Body,
        HeadOf2,
        Answer,
        Stem
    };
    struct Case
    {
        const char* what;
        From from;
        BYTE nature;
        int cls;
        int result, endNature, endClass;
        bool heads;
    };
    const Case cases[] = {
        {"question on body text: the class of the head before", Body, 8, 0, 1, 8, 2, true},
        {"a class on body text", Body, 8, 3, 1, 8, 3, true},
        {"an answer outside a question is refused", Body, 9, 0, 0, 0, 0, false},
        {"a blank outside a question is refused", Body, 11, 0, 0, 0, 0, false},
        {"the step back has nothing to take from body text", Body, kToggle, 0, 0, 0, 0, false},
        {"a title on body text", Body, 3, 0, 1, 3, 0, false},
        {"question on a head keeps it", HeadOf2, 8, 0, 1, 8, 2, true},
        {"another class on a head", HeadOf2, 8, 1, 1, 8, 1, true},
        {"the step back makes a head body text", HeadOf2, kToggle, 0, 1, 0, 0, false},
        {"an answer on the first head has nothing to follow", HeadOf2, 9, 0, 1, 0, 0, false},
        {"the step back makes an answer question text", Answer, kToggle, 0, 1, 8, 0, false},
        {"an analysis on an answer", Answer, 10, 0, 1, 10, 0, false},
        {"the answer it is already", Answer, 9, 0, 1, 9, 0, false},
        {"question text becomes a head", Stem, 8, 0, 1, 8, 2, true},
        {"the step back makes question text body text", Stem, kToggle, 0, 1, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExamParas p;
        esPara* head = p.Add(u"1. Which?", p.Head(2));
        esPara* target = nullptr;
        switch (c.from)
        {
        case Body:
            // The head before belongs to another question: body text stands apart.
            target = p.Add(u"Some text");
            break;
        case HeadOf2:
            target = head;
            break;
        case Answer:
            target = p.Add(u"B", p.Nature(9));
            break;
        case Stem:
            target = p.Add(u"More of it", p.Nature(8));
            break;
        }
        esQues* before = target->GetQues();
        EXPECT_EQ(target->OnSetFirstParaType(&p.sheet, c.nature, c.cls, -1), c.result);
        const esParaStyle* style = p.StyleOf(target);
        EXPECT_EQ(style->GetNature(), c.endNature);
        EXPECT_EQ(style->GetExhead(), c.endClass);
        const bool heads = target->GetQues() && target->GetQues()->IsBoundTo(target);
        EXPECT_EQ(heads, c.heads);
        if (c.from == HeadOf2 && c.heads)
        {
            EXPECT_EQ(target->GetQues(), before) << "a head keeps its question";
        }
        if (c.from != HeadOf2 && c.heads)
        {
            EXPECT_NE(target->GetQues(), before) << "a new question";
        }
        if (c.from == HeadOf2 && !c.heads)
        {
            EXPECT_FALSE(before->IsBoundTo(head)) << "the question forgot its head";
        }
    }
}

// A new head takes the question class and level of the nearest head: its own question's
// paragraphs first, then the paragraphs before, then those after; a class asked for picks the
// nearest head of that class; without one the class alone (level 0).
TEST(ExamType, ANewHeadTakesTheNearestHeadsClassAndLevel)
{
    struct Case
    {
        const char* what;
        int beforeClass, beforeLevel, afterClass, afterLevel, asked;
        int cls, level;
    };
    const Case cases[] = {
        {"the head before wins over the one after", 2, 3, 1, 5, 0, 2, 3},
        {"only one after", 0, 0, 3, 4, 0, 3, 4},
        {"a class asked for passes the other class", 2, 3, 1, 5, 1, 1, 5},
        {"a class nobody has: level 0", 2, 3, 2, 5, 3, 3, 0},
        {"no head at all: class 1", 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExamParas p;
        p.Add(u"far before", c.beforeClass ? p.Head(c.beforeClass, c.beforeLevel) : 0);
        p.Add(u"body");
        esPara* target = p.Add(u"to be a question");
        p.Add(u"body");
        p.Add(u"far after", c.afterClass ? p.Head(c.afterClass, c.afterLevel) : 0);
        ASSERT_EQ(target->OnSetFirstParaType(&p.sheet, 8, c.asked, -1), 1);
        EXPECT_EQ(p.StyleOf(target)->GetExhead(), c.cls);
        EXPECT_EQ(p.StyleOf(target)->GetLevel(), c.level);
    }
    // The paragraphs of the paragraph's own question come before a nearer head outside it.
    ExamParas p;
    p.Add(u"outside", p.Head(3, 6));
    esPara* head = p.Add(u"own head", p.Head(1, 2));
    esPara* answer = p.Add(u"answer", p.Nature(9));
    ASSERT_EQ(answer->GetQues(), head->GetQues());
    EXPECT_EQ(answer->GetNearestExamHead(0, nullptr).examhead(), 1);
    EXPECT_EQ(answer->GetNearestExamHead(0, head).examhead(), 3) << "skip passes the own head";
    EXPECT_EQ(answer->GetNearestExamHead(0, head).level(), 6);
}

// Beyond its own cell the nearest head is looked for in the other cells of its column span of a
// valid table: the cells before it nearest first (each from its last paragraph), then the cells
// after it; a head in another column is never taken.
TEST(ExamType, TheNearestHeadIsLookedForInTheCellsOfItsColumn)
{
    struct Case
    {
        const char* what;
        int targetRow, askedClass;
        int cls, level;
    };
    // Column 0: row 0 a head of class 2 at level 3 below a body line, row 1 the target or a head
    // of class 1 at level 4, row 2 the target or body text; column 1 holds a head of class 3.
    const Case cases[] = {
        {"the nearest cell before", 2, 0, 1, 4},
        {"a class asked for passes the nearer cell", 2, 2, 2, 3},
        {"a cell after when none before has one", 0, 1, 1, 4},
        {"another column's head is not taken", 2, 3, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExamParas p;
        esDataTable table;
        table.SetGrid(2, 3);
        auto fill = [&](int col, int row, std::vector<std::pair<std::u16string, WORD>> lines) {
            esCell* cell = table.GetCellByCR(col, row, FALSE);
            cell->RemoveAllItems();
            esPara* last = nullptr;
            for (auto& [text, style] : lines)
            {
                last = new esPara();
                linetest::Fill(*last, text);
                cell->Append(last);
                last->SetStyleIdx(style);
                last->OnParaStyleChanged(&p.sheet);
                last->ResetupStyles(&p.sheet);
            }
            return last;
        };
        esPara* target = nullptr;
        if (c.targetRow == 0)
            target = fill(0, 0, {{u"target", 0}});
        else
            fill(0, 0, {{u"head", p.Head(2, 3)}, {u"body", 0}});
        fill(0, 1, {{u"head", p.Head(1, 4)}});
        if (c.targetRow == 2)
            target = fill(0, 2, {{u"body", 0}, {u"target", 0}});
        else
            fill(0, 2, {{u"body", 0}});
        fill(1, 1, {{u"other column", p.Head(3, 6)}});
        // The cell grid as the layout builds it.
        table.ResetGUArray(0);
        ASSERT_TRUE(table.IsValid());
        const ESCOMPOS word = target->GetNearestExamHead(c.askedClass, nullptr);
        EXPECT_EQ(word.examhead(), c.cls);
        EXPECT_EQ(word.level(), c.level);
    }
}

// Past its own page table the nearest head is looked for in the sections before it (nearest
// first) and then after it; a section in table mode is passed over.
TEST(ExamType, TheNearestHeadIsLookedForInTheNeighbouringSections)
{
    struct Case
    {
        const char* what;
        bool firstInTableMode;
        int cls, level;
    };
    const Case cases[] = {
        {"the section before wins", false, 2, 3},
        {"a section in table mode is passed over", true, 3, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        esDocument doc(nullptr);
        esStyleSheet* sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
        auto section = [&](esDocPage* page, const std::u16string& text, WORD style) {
            auto* table = new esTopTable();
            table->SetGrid(1, 1);
            esCell* cell = table->GetFirstCell();
            cell->RemoveAllItems();
            static_cast<esTextPage*>(page)->SetTopTable(table);
            // Running text, as a writing page's sections are.
            table->SetTableMode(0);
            auto* para = new esPara();
            linetest::Fill(*para, text);
            cell->Append(para);
            para->SetStyleIdx(style);
            para->OnParaStyleChanged(sheet);
            para->ResetupStyles(sheet);
            return std::make_pair(table, para);
        };
        auto head = [&](int cls, int level) {
            esParaStyle* style = sheet->m_paraSheet.GetStyleObj(0)->Clone();
            style->SetExamHead((UINT)cls);
            style->SetLevel(level);
            return (WORD)sheet->m_paraSheet.GetIndex(style);
        };
        auto first = section(doc.InitFirstPage(ES_KIND_WRITING), u"head before", head(2, 3));
        first.first->SetTableMode(c.firstInTableMode ? 1 : 0);
        esDocPage* middle = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
        doc.get_ppl()->Add(middle);
        esPara* target = section(middle, u"target", 0).second;
        esDocPage* last = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
        doc.get_ppl()->Add(last);
        section(last, u"head after", head(3, 5));
        const ESCOMPOS word = target->GetNearestExamHead(0, nullptr);
        EXPECT_EQ(word.examhead(), c.cls);
        EXPECT_EQ(word.level(), c.level);
    }
}

// Making a head records its question link: the undo takes the head and the question away, the
// redo gives back the same question; taking a head away records its question, and the undo
// binds it to the paragraph again.
TEST(ExamType, TheQuestionLinkIsUndoneAndRedone)
{
    ExamParas p;
    p.Add(u"intro");
    esPara* para = p.Add(u"Question?");
    const WORD body = para->GetStyleIdx();
    ASSERT_EQ(para->OnSetFirstParaType(&p.sheet, 8, 0, -1), 1);
    esQues* made = para->GetQues();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsBoundTo(para));
    const WORD headStyle = para->GetStyleIdx();
    p.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), body);
    EXPECT_EQ(para->GetQues(), nullptr);
    EXPECT_FALSE(made->IsBoundTo(para));
    p.RedoLast();
    EXPECT_EQ(para->GetStyleIdx(), headStyle);
    EXPECT_EQ(para->GetQues(), made) << "the same record";
    EXPECT_TRUE(made->IsBoundTo(para));

    p.undo.BeginUndoSet(1);
    ASSERT_EQ(para->OnSetFirstParaType(&p.sheet, kToggle, 0, -1), 1);
    EXPECT_EQ(para->GetQues(), nullptr);
    EXPECT_FALSE(made->IsBoundTo(para));
    p.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), headStyle);
    EXPECT_EQ(para->GetQues(), made);
    EXPECT_TRUE(made->IsBoundTo(para));
}

// The following paragraphs of a run join the first one's question as its text; a head among
// them gives up its own question, recorded for the undo.
TEST(ExamType, TheFollowingParagraphsJoinTheFirstOnesQuestion)
{
    ExamParas p;
    esPara* first = p.Add(u"Question?");
    esPara* second = p.Add(u"other", p.Head(2));
    esQues* own = second->GetQues();
    ASSERT_TRUE(own && own->IsBoundTo(second));
    ASSERT_EQ(first->OnSetFirstParaType(&p.sheet, 8, 0, -1), 1);
    second->OnSetNextParaTypes(&p.sheet, first);
    EXPECT_EQ(second->GetQues(), first->GetQues());
    EXPECT_FALSE(own->IsBoundTo(second));
    EXPECT_EQ(p.StyleOf(second)->GetNature(), 8);
    EXPECT_EQ(p.StyleOf(second)->GetExhead(), 0) << "question text, not a head";
    EXPECT_EQ(second->GetExamHead(), first);
    p.UndoLast();
    EXPECT_EQ(second->GetQues(), own);
    EXPECT_TRUE(own->IsBoundTo(second));
}

// The reach of a question and of an area (a run of one answer kind) from a paragraph, backward
// and forward; outside a question the paragraph itself.
TEST(ExamType, TheReachOfAQuestionAndOfAnArea)
{
    ExamParas p;
    esPara* body = p.Add(u"body");
    esPara* head = p.Add(u"Q", p.Head(1));
    esPara* a1 = p.Add(u"A1", p.Nature(9));
    esPara* a2 = p.Add(u"A2", p.Nature(9));
    esPara* note = p.Add(u"N", p.Nature(10));
    esPara* next = p.Add(u"Q2", p.Head(1));
    ASSERT_EQ(note->GetQues(), head->GetQues());
    struct Case
    {
        esPara* from;
        int backward;
        esPara* question;
        esPara* area;
    };
    const Case cases[] = {
        {body, 0, body, body}, {body, 1, body, body},  {head, 0, note, note}, {a1, 1, head, a1},
        {a1, 0, note, a2},     {note, 1, head, note}, {next, 1, next, next},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << row++);
        EXPECT_EQ(c.from->GetPartOfNatrue(c.backward), c.question);
        EXPECT_EQ(c.from->GetPartOfArea(c.backward), c.area);
    }
}

// The exam page break goes on and off through a clone of the style; asked again it records
// nothing.
TEST(ExamType, TheExamBreakGoesOnAndOff)
{
    ExamParas p;
    esPara* para = p.Add(u"Q", p.Head(1));
    const WORD plain = para->GetStyleIdx();
    para->OnExamBreak(&p.sheet, 1);
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0x2000);
    const int records = p.undo.GetCurRec()->GetCount();
    para->OnExamBreak(&p.sheet, 1);
    EXPECT_EQ(p.undo.GetCurRec()->GetCount(), records);
    para->OnExamBreak(&p.sheet, 0);
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0);
    p.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), plain);
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0);
}
