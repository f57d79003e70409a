// The controller's exam information: the properties of the selected questions read and
// written, blank schemes applied, answer space appended after questions, and the selected
// questions copied as an exam block, a question that cannot be written leaving no bytes
// behind; each change one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esques.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/style/esblanklist.h"
#include "document/style/esparastyle.h"
#include "document/style/esquessheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/questionblock_fixture.h"
#include <windows.h>

using linetest::Text;

namespace
{
struct ExamInfoBody : edittest::BoundTable
{
    explicit ExamInfoBody(std::initializer_list<std::u16string> texts) : BoundTable(texts) {}
    esPara* Para(int i) { return body.Para(i); }
    void Select(int from, int to)
    {
        ui.GetSelector()->Select(ePos(Para(from), 0, ES_TRIM_NORMAL), ePos(Para(to), Para(to)->length(), ES_TRIM_NORMAL), 0);
    }
    // Paragraphs first..last become one question of class cls headed by the first; the last
    // gets the nature tail, the others answers (9).
    esQues* Question(int first, int last, int cls, int tail = 9)
    {
        for (int i = first; i <= last; i++)
        {
            esParaStyle* style = Para(i)->GetStyle(sheet())->Clone();
            style->SetNature(i == first ? 8 : i == last ? tail : 9);
            if (i == first) style->SetExamHead((UINT)cls);
            Para(i)->ApplyStyleClone(sheet(), style, nullptr);
        }
        esQues* ques = sheet()->m_quesSheet.MakeExam(Para(first));
        // The paragraph bound last owns the question: the head.
        for (int i = last; i >= first; i--) Para(i)->BindQues(ques);
        return ques;
    }
    // fn in one undo step; undo gives the stored bytes back and redo the changed ones.
    void Step(const std::function<void()>& fn, const char* what)
    {
        const std::vector<BYTE> before = Stored();
        ASSERT_NE(doc.OnBeginModify(701), nullptr) << what;
        fn();
        if (!doc.OnEndModify(0, 0)) return;
        const std::vector<BYTE> after = Stored();
        EXPECT_EQ(doc.OnUnset(1), 1) << what;
        EXPECT_EQ(Stored(), before) << what << ": undone exactly";
        EXPECT_EQ(doc.OnUnset(0), 1) << what;
        EXPECT_EQ(Stored(), after) << what << ": redone exactly";
    }
};

// A scheme of the shared list for the test's length.
struct TestScheme
{
    TestScheme()
    {
        esBlankScheme scheme;
        scheme.m_strName = zwstr(u"exam info test");
        scheme.m_wBestHeight = 250;
        scheme.m_wMinHeight = 150;
        added = esStyleSheet::GetBlanks()->Add(&scheme, [](esBlankScheme*) { return 1; });
        for (int i = 0; i < esStyleSheet::GetBlanks()->GetCount(); i++)
            if (esStyleSheet::GetBlanks()->GetAt(i) == added) index = i;
    }
    ~TestScheme()
    {
        if (added) esStyleSheet::GetBlanks()->Delete(added);
    }
    esBlankScheme* added = nullptr;
    int index = -1;
};
} // namespace

TEST(ExamInfo, BlankSchemesGoToEachSelectedQuestionOnce)
{
    TestScheme scheme;
    ASSERT_GE(scheme.index, 0);
    {
        ExamInfoBody b({u"plain", u"text"});
        b.Select(0, 1);
        const std::vector<BYTE> before = b.Stored();
        EXPECT_EQ(b.ui.OnSetExamBlanks(-1), 0) << "no question selected";
        EXPECT_EQ(b.ui.OnSetExamBlanks(scheme.index), 0);
        EXPECT_EQ(b.Stored(), before);
    }
    ExamInfoBody b({u"intro", u"q1", u"a1", u"q2", u"a2"});
    esQues* first = b.Question(1, 2, 1);
    esQues* second = b.Question(3, 4, 1);
    // New questions start from the list's first scheme, which may be the test's.
    for (esQues* q : {first, second}) q->m_wBlank = q->m_wBlankMin = 100;
    b.Select(1, 2);
    EXPECT_EQ(b.ui.OnSetExamBlanks(-1), 1);
    EXPECT_EQ(b.ui.OnSetExamBlanks(esStyleSheet::GetBlanks()->GetCount()), 0) << "no such scheme";
    int count = 0;
    b.Step([&] { count = b.ui.OnSetExamBlanks(scheme.index); }, "one question of two paragraphs");
    EXPECT_EQ(count, 1) << "two paragraphs of one question count once";
    EXPECT_EQ(first->m_wBlank, 250);
    EXPECT_EQ(second->m_wBlank, 100) << "not selected";
    b.Select(0, 4);
    b.Step([&] { count = b.ui.OnSetExamBlanks(scheme.index); }, "both questions");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(second->m_wBlank, 250);
    EXPECT_EQ(second->m_wBlankMin, 150);
}

TEST(ExamInfo, PropertiesAreReadOncePerQuestionAndWrittenByClass)
{
    ExamInfoBody b({u"q1", u"a1", u"q2", u"a2"});
    esQues* first = b.Question(0, 1, 1);
    esQues* second = b.Question(2, 3, 2);
    {
        esPropManager bag(b.sheet());
        b.Select(0, 1);
        EXPECT_EQ(b.ui.LoadExamInfo(&bag), 1u) << "two paragraphs of one question";
        ASSERT_NE(bag.FindGroup(esQues::kPropGroup), nullptr);
    }
    esPropManager bag(b.sheet());
    b.Select(0, 3);
    EXPECT_EQ(b.ui.LoadExamInfo(&bag), 2u);
    esPropGroup* group = bag.FindGroup(esQues::kPropGroup);
    ASSERT_NE(group, nullptr);
    group->UpdateItem(esQues::kPropBestHeight, 300, 1);
    // Only questions of class 2 take the value.
    b.Step([&] { b.ui.SaveExamInfo(&bag, 1 << 2); }, "class 2");
    EXPECT_EQ(first->m_wBlank, 100);
    EXPECT_EQ(second->m_wBlank, 300);
    EXPECT_EQ(b.ui.LoadExamInfo(nullptr), 0u);
}

TEST(ExamInfo, AnswerSpaceGoesOnlyAfterQuestionsWithoutIt)
{
    ExamInfoBody b({u"q1", u"a1", u"", u"q2", u"a2", u"after"});
    b.Question(0, 2, 1, 11);
    esQues* second = b.Question(3, 4, 1);
    b.Select(0, 4);
    int added = -1;
    b.Step([&] { added = b.ui.AppendBlanks(14, -1); }, "append blanks");
    EXPECT_EQ(added, 1) << "the first question ends in answer space already";
    ASSERT_EQ(b.body.Count(), 7);
    esPara* space = b.Para(5);
    EXPECT_EQ(space->GetNature(), 11);
    EXPECT_EQ(space->length(), 0);
    EXPECT_FALSE(space->IsQueHead());
    EXPECT_EQ(Text(*b.Para(6)), u"after");
    EXPECT_EQ(b.Para(4)->GetQues(), second);
}

TEST(ExamInfo, OneSelectedQuestionGivesTheSingleQuestionBlock)
{
    ExamInfoBody b({u"q1", u"a1", u"q2"});
    b.Question(0, 1, 1);
    b.Select(0, 1);
    UINT format = 0;
    void* block = b.ui.GetSelectedExam(format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(format, esSetting::YGK_SnglExamData);
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    const BYTE head[] = {0x45, 0x58, 0x41, 0x4D, 0x01, 0x00};
    EXPECT_EQ(std::memcmp(bytes, head, sizeof head), 0);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
}

// A question whose record cannot be written (its head heads no question of its own) is left
// out whole: the count word says how many follow and every record reads back.
TEST(ExamInfo, AQuestionThatCannotBeWrittenLeavesNoBytes)
{
    ExamInfoBody b({u"q1", u"a1", u"q2", u"a2"});
    b.Question(0, 1, 1);
    esQues* broken = b.Question(2, 3, 1);
    // The question's owner is a paragraph outside it.
    auto* stray = new esPara();
    b.Para(3)->GetOwnBox()->Append(stray);
    broken->Bind(stray);
    b.Select(0, 3);
    UINT format = 0;
    void* block = b.ui.GetSelectedExam(format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(format, esSetting::YGK_MultExamData) << "two questions were collected";
    const SIZE_T size = ::GlobalSize(block);
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    zMemory copy;
    copy.Write(bytes, (unsigned)size);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    copy.Seek(0, 0);
    zArchive ar(&copy, 1);
    EXPECT_EQ(ar.ReadDWord(), 0x4D415845u);
    EXPECT_EQ(ar.ReadWord(), 1) << "only the question written";
    esExamItem item;
    const WORD paragraphs = ar.ReadWord();
    EXPECT_EQ(paragraphs, 2);
    EXPECT_NE(item.LoadFromData(ar, paragraphs), 0) << "the record reads back whole";
    EXPECT_EQ(item.GetParagraphCount(), 2);
    broken->Bind(b.Para(2));
}

namespace
{
// A question data block of two paragraphs ("Question", "Answer") as a bank or another program
// hands it over; ends gets where each part ends: version, sheet, count, first and second record.
std::vector<BYTE> QuestionBlock(std::vector<LONG>& ends)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    linetest::TestBox box(ES_BOX_CELL);
    const std::array<esPara*, 2> paras = questionblock::TwoParagraphQuestion(sheet, box);
    zMemory m;
    {
        zArchive ar(&m, 0);
        EXPECT_TRUE(questionblock::WriteBlock(ar, sheet, paras, &ends));
    }
    for (esPara* p : paras) p->BindQues(nullptr);
    return std::vector<BYTE>(m.GetData(), m.GetData() + m.GetLength());
}
} // namespace

// Damaged blocks from outside: a cut version or sheet part inserts nothing, a count past the
// records and a cut record keep what was read whole; the sheet is free again and the one undo
// step takes the document back to its stored bytes.
TEST(ExamInfo, DamagedQuestionBlocksKeepTheDocumentWhole)
{
    std::vector<LONG> ends;
    const std::vector<BYTE> whole = QuestionBlock(ends);
    ASSERT_EQ(ends.size(), 5u);
    const auto cut = [&](LONG length) { return std::vector<BYTE>(whole.begin(), whole.begin() + length); };
    std::vector<BYTE> countPast = whole;
    countPast[(size_t)ends[1]] = 5;
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
        std::vector<std::u16string> paras;
    } cases[] = {
        {"whole", whole, {u"Question", u"Answer", u"", u"after"}},
        {"version cut", cut(2), {u"", u"after"}},
        {"sheet part cut", cut(ends[0] + (ends[1] - ends[0]) / 2), {u"", u"after"}},
        {"count past the records", countPast, {u"Question", u"Answer", u"", u"after"}},
        {"second record cut", cut(ends[3] + (ends[4] - ends[3]) / 2), {u"Question", u"", u"after"}},
        {"first record cut", cut(ends[2] + 3), {u"", u"after"}},
    };
    for (const auto& c : cases)
    {
        ExamInfoBody b({u"", u"after"});
        b.ui.CancelSel(ePos(b.Para(0), 0, ES_TRIM_NORMAL));
        const std::vector<BYTE> before = b.Stored();
        zTypedPtrArray<zMemory> blocks(4);
        auto* block = new zMemory();
        if (!c.bytes.empty()) block->Write(c.bytes.data(), (unsigned)c.bytes.size());
        blocks.Add(block);
        ASSERT_NE(b.doc.OnBeginModify(667), nullptr) << c.what;
        b.ui.InserExamObjects(blocks, 1);
        const int changed = b.doc.OnEndModify(0, 0);
        EXPECT_EQ(b.sheet()->IsLocked(), 0) << c.what << ": every pass ended";
        std::vector<std::u16string> texts;
        for (int i = 0; i < b.body.Count(); i++) texts.push_back(Text(*b.Para(i)));
        EXPECT_EQ(texts, c.paras) << c.what;
        if (texts.size() > 2)
        {
            EXPECT_EQ(b.ui.caret().Owner(), b.Para((int)texts.size() - 2)) << c.what << ": caret at the empty line";
        }
        if (!changed) continue;
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(b.Stored(), before) << c.what << ": the undo step holds what went in";
    }
}
