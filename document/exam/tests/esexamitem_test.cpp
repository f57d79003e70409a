// Exam items as plain exam data and as a bank row: the parts a question holds, the blocks a list
// hands to the editor, and a bank row's body and answer put back in their written order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/marks/eqtree.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/text/erange.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/questionrecord_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// One question record's body as the clipboard carries it (sheet version, styles, paragraphs),
// its paragraphs of the given natures and texts; the count goes to the reader apart.
std::string Record(const questionrecord::Paragraphs& paras)
{
    zMemory m;
    {
        zArchive ar(&m, 0);
        questionrecord::Write(ar, paras);
    }
    return std::string((const char*)m.GetData(), (size_t)m.GetLength());
}

struct KeyedPara
{
    int nature;
    std::u16string text;
    WORD key;
};

// A bank row's body or answer in the indexed form, written by the landed writer at the given
// sheet version: version, styles, count, then each paragraph after its sequence key.
std::string Indexed(DWORD version, const std::vector<KeyedPara>& paras)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    std::vector<std::unique_ptr<esPara>> lines;
    for (const KeyedPara& p : paras)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(p.nature);
        const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
        lines.push_back(std::make_unique<esPara>());
        linetest::Fill(*lines.back(), p.text, 0);
        lines.back()->ResetParaSIdx(index, nullptr);
    }
    zMemory m;
    EXPECT_EQ(sheet.BeginSerilize(5, version), 1);
    for (auto& line : lines)
        line->CollectStyles(&sheet, 15, eRange(line.get()));
    {
        zArchive ar(&m, 0);
        ar.WriteDWord(version);
        sheet.Serialize(ar, 0xFFFF);
        ar.WriteWord((WORD)lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            ar.WriteWord(paras[i].key);
            lines[i]->SerializeExam(ar, &sheet);
        }
    }
    sheet.EndSerilize();
    return std::string((const char*)m.GetData(), (size_t)m.GetLength());
}

int Load(esExamItem& item, const std::string& record, WORD count)
{
    zMemory m;
    m.Write(record.data(), (unsigned)record.size());
    m.Seek(0, 0);
    zArchive ar(&m, 1);
    return item.LoadFromData(ar, count);
}

std::vector<std::u16string> Texts(const esExamItem& item)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < item.GetParagraphCount(); ++i)
        out.push_back(linetest::Text(*item.GetParagraph(i)));
    return out;
}
} // namespace

// A bank row keeps the stem paragraphs in its body and the rest in its answer, each with its
// place in the question: loading both interleaves them back into the written order.
TEST(ExamItem, ABankRowsBodyAndAnswerComeBackInTheirWrittenOrder)
{
    esExamItem item;
    ASSERT_EQ(Load(item, Record({{8, u"S1"}, {9, u"A"}, {8, u"S2"}, {10, u"E"}}), 4), 1);
    EXPECT_EQ(item.GetParts(), 0x1 | 0x2 | 0x4);

    esQExam exam;
    ASSERT_EQ(item.GetData(exam.m_body, 1, 1), 1);
    ASSERT_EQ(item.GetData(exam.m_answer, 14, 1), 1);
    zMemory none;
    EXPECT_EQ(item.GetData(none, 8, 1), 1) << "no answer space: nothing to write is no failure";
    EXPECT_EQ(none.GetLength(), 0);

    esExamItem back;
    ASSERT_EQ(back.LoadFromExam(exam, 1), 1);
    EXPECT_EQ(Texts(back), (std::vector<std::u16string>{u"S1", u"A", u"S2", u"E"}));
    EXPECT_EQ(back.GetParts(), 0x1 | 0x2 | 0x4);
    esExamItem stemOnly;
    ASSERT_EQ(stemOnly.LoadFromExam(exam, 0), 1);
    EXPECT_EQ(Texts(stemOnly), (std::vector<std::u16string>{u"S1", u"S2"}));
}

// A row without body, or with one cut short, loads nothing; a question without a stem writes
// no stem.
TEST(ExamItem, ABodyMissingOrCutShortDoesNotLoad)
{
    esExamItem item;
    ASSERT_EQ(Load(item, Record({{9, u"only an answer"}}), 1), 1);
    zMemory stem;
    EXPECT_EQ(item.GetData(stem, 1, 1), 0);

    esQExam empty;
    esExamItem a;
    EXPECT_EQ(a.LoadFromExam(empty, 1), 0);

    esExamItem full;
    ASSERT_EQ(Load(full, Record({{8, u"Which one?"}}), 1), 1);
    esQExam cut;
    ASSERT_EQ(full.GetData(cut.m_body, 1, 1), 1);
    const std::string bytes((const char*)cut.m_body.GetData(), (size_t)cut.m_body.GetLength());
    esQExam shortened;
    shortened.m_body.Write(bytes.data(), (unsigned)bytes.size() - 3);
    esExamItem b;
    EXPECT_EQ(b.LoadFromExam(shortened, 0), 0);
}

// The list hands one block per question it can write; an empty question gives none.
TEST(ExamItem, AListCopiesOneBlockPerWrittenQuestion)
{
    esExamList list;
    ASSERT_EQ(Load(*list.Append(new esExamItem()), Record({{8, u"Q1"}, {9, u"A1"}}), 2), 1);
    list.Append(new esExamItem());
    ASSERT_EQ(Load(*list.Append(new esExamItem()), Record({{8, u"Q2"}}), 1), 1);
    zTypedPtrArray<zMemory> blocks(64);
    list.CopyDataTo(blocks);
    ASSERT_EQ(blocks.GetCount(), 2u);
    // Each block opens with the writer's sheet version (the editor reads the rest).
    blocks[0]->Seek(0, 0);
    zArchive ar(blocks[0], 1);
    const DWORD current = esStyleSheet::kCurrentVersion;
    EXPECT_EQ(ar.ReadDWord(), current);
}

// The plain text of a question: the stems' words with every run of blanks one space.
TEST(ExamItem, PlainTextJoinsTheStemsAndCollapsesBlanks)
{
    struct Case
    {
        std::vector<std::pair<int, std::u16string>> paras;
        std::u16string plain;
    };
    const Case cases[] = {
        {{{8, u"What  is"}, {8, u"x?"}}, u"What is x?"},
        {{{8, u" \t "}}, u"Untitled"},
        {{{8, u"Sum"}, {9, u"the answer"}, {8, u"\tof two "}}, u"Sum of two"},
    };
    for (const Case& c : cases)
    {
        esExamItem item;
        ASSERT_EQ(Load(item, Record(c.paras), (WORD)c.paras.size()), 1);
        zwstr plain;
        ASSERT_EQ(item.GetPlainText(plain), 1);
        EXPECT_EQ(std::u16string(plain.GetString()), c.plain);
    }
    esExamItem answerOnly;
    ASSERT_EQ(Load(answerOnly, Record({{9, u"only an answer"}}), 1), 1);
    zwstr untouched(u"kept");
    EXPECT_EQ(answerOnly.GetPlainText(untouched), 0);
    EXPECT_EQ(std::u16string(untouched.GetString()), u"kept");
    esQExam exam;
    EXPECT_EQ(answerOnly.MakeQExam(exam), 0);
}

// A question made into a bank row, stored, and read back as the question tree.
TEST(ExamItem, ABankRowMadeFromAQuestionComesBackAsAStemOfTheTree)
{
    esExamItem item;
    ASSERT_EQ(Load(item, Record({{8, u"What  is"}, {9, u"A"}, {8, u"x?"}}), 3), 1);
    esQExam exam;
    ASSERT_EQ(item.MakeQExam(exam), 1);
    EXPECT_EQ(exam.IsInvalid(), 0);
    EXPECT_EQ(std::u16string(exam.m_strPlain.GetString()), u"What is x?");

    // The stems alone, or everything, as the editor takes them.
    zMemory stems, all;
    ASSERT_EQ(exam.GetData(stems, 0), 1);
    ASSERT_EQ(exam.GetData(all, 1), 1);
    esExamItem fromBody;
    ASSERT_EQ(fromBody.LoadFromExam(exam, 0), 1);
    zMemory expected;
    ASSERT_EQ(fromBody.GetData(expected, 1, 0), 1);
    EXPECT_EQ(stems.IsEqual(&expected), 1);
    EXPECT_GT(all.GetLength(), stems.GetLength());

    testsupport::TempDir dir("examtree");
    esQBank bank(zwstr(dir.Path("tree.qdb").c_str()));
    ASSERT_EQ(bank.Create(0, u"Tree"), 1);
    esQSubject s;
    s.m_strName = u"A";
    esQItem subject, folder, question;
    ASSERT_EQ(bank.InsertSubject(&subject, s), 1);
    folder.m_nPID = subject.m_nID;
    folder.m_strTitle = u"B";
    ASSERT_EQ(bank.InsertFolder(&folder), 1);
    question.m_nPID = folder.m_nID;
    question.m_nSerial = 1;
    ASSERT_EQ(bank.InsertExam(&question, exam), 1);
    EXPECT_EQ(std::u16string(question.m_strTitle.GetString()), u"What is x?");

    eqTreeList tree;
    zArray<eqStem*> found;
    ASSERT_EQ(bank.GetExamEx(&subject, tree.GetRoot(), &found), 1);
    ASSERT_EQ(found.GetCount(), 1u);
    zwstr path;
    found[0]->GetPath(path);
    EXPECT_EQ(std::u16string(path.GetString()), u"A \\ B \\ ");
    esExamItem* loaded = found[0]->GetExam();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(found[0]->GetExam(), loaded) << "loaded once";
    EXPECT_EQ(Texts(*loaded), (std::vector<std::u16string>{u"What  is", u"A", u"x?"}));

    // A record changed since it was read is refused.
    esQItem stale = folder;
    stale.m_nIID = 5;
    eqTreeList other;
    EXPECT_EQ(bank.GetExamEx(&stale, other.GetRoot(), &found), 0);
}

// Rows written before the keys were kept carry keys that mean nothing: every stem comes first,
// then every answer part, each in the order stored. From that version on the keys interleave.
// (The landed sheet writer cannot write such old rows, so the rule is checked on its own and the
// loader's use of it through rows written now.)
TEST(ExamItem, RowsBeforeTheOrderKeysReadAllStemsFirst)
{
    struct Case
    {
        DWORD version;
        WORD stored;
        int answer;
        WORD key;
    };
    const Case cases[] = {
        {0x01090224, 5, 0, 0}, {0x01090224, 0, 1, 1}, {0x01090224, 7, 1, 1}, {0x01000000, 3, 0, 0},
        {0x01090225, 5, 0, 5}, {0x01090225, 0, 1, 0}, {esStyleSheet::kCurrentVersion, 2, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(esExamItem::OrderKey(c.version, c.stored, c.answer), c.key)
            << std::hex << c.version << " " << c.stored << " " << c.answer;

    // Written now, the keys interleave body and answer back into the written order; the same
    // rows with every key replaced as the old rule does read all stems first.
    const std::vector<KeyedPara> body = {{8, u"S1", 0}, {8, u"S2", 2}};
    const std::vector<KeyedPara> answer = {{9, u"A1", 1}, {10, u"E2", 3}};
    auto load = [](const std::vector<KeyedPara>& b, const std::vector<KeyedPara>& a) {
        esQExam exam;
        const std::string bb = Indexed(esStyleSheet::kCurrentVersion, b);
        const std::string ab = Indexed(esStyleSheet::kCurrentVersion, a);
        exam.m_body.Write(bb.data(), (unsigned)bb.size());
        exam.m_answer.Write(ab.data(), (unsigned)ab.size());
        esExamItem item;
        EXPECT_EQ(item.LoadFromExam(exam, 1), 1);
        EXPECT_EQ(item.GetParts(), 0x1 | 0x2 | 0x4);
        return Texts(item);
    };
    EXPECT_EQ(load(body, answer), (std::vector<std::u16string>{u"S1", u"A1", u"S2", u"E2"}));
    auto old = [](std::vector<KeyedPara> paras, int isAnswer) {
        for (KeyedPara& p : paras)
            p.key = esExamItem::OrderKey(0x01090224, p.key, isAnswer);
        return paras;
    };
    EXPECT_EQ(load(old(body, 0), old(answer, 1)), (std::vector<std::u16string>{u"S1", u"S2", u"A1", u"E2"}));
}

// A question taken from the clipboard becomes a first-class question of the item's own sheet:
// its stem head of class 2 is class 1 and holds a question, vertical alignment and keep options
// are gone from every part, and the head stays first.
TEST(ExamItem, AClipboardQuestionIsNormalisedIntoTheItemsSheet)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esParaStyle* head = sheet.m_paraSheet.GetStyleObj(0)->Clone();
    head->SetExamHead(2);
    head->SetVertAlignment(1);
    head->SetEx(0x14);
    const WORD headIndex = (WORD)sheet.m_paraSheet.GetIndex(head);
    esParaStyle* answer = sheet.m_paraSheet.GetStyleObj(0)->Clone();
    answer->SetNature(9);
    answer->SetVertAlignment(2);
    answer->SetEx(0x4);
    const WORD answerIndex = (WORD)sheet.m_paraSheet.GetIndex(answer);
    ASSERT_NE(headIndex, answerIndex);
    esPara q, a;
    linetest::Fill(q, u"Which?", 0);
    linetest::Fill(a, u"This", 0);
    q.ResetParaSIdx(headIndex, nullptr);
    a.ResetParaSIdx(answerIndex, nullptr);
    zMemory m;
    ASSERT_EQ(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion), 1);
    q.CollectStyles(&sheet, 15, eRange(&q));
    a.CollectStyles(&sheet, 15, eRange(&a));
    {
        zArchive ar(&m, 0);
        ar.WriteDWord(sheet.version());
        sheet.Serialize(ar, 0xFFFF);
        q.SerializeExam(ar, &sheet);
        a.SerializeExam(ar, &sheet);
    }
    sheet.EndSerilize();

    esExamItem item;
    ASSERT_EQ(Load(item, std::string((const char*)m.GetData(), (size_t)m.GetLength()), 2), 1);
    ASSERT_EQ(item.GetParagraphCount(), 2);
    EXPECT_EQ(item.GetParts(), 0x1 | 0x2);
    const esParaStyle* stem = item.GetParagraph(0)->GetStyle(item.GetStyleSheet());
    ASSERT_NE(stem, nullptr);
    EXPECT_EQ(stem->GetNature(), 8);
    EXPECT_EQ(stem->GetExhead(), 1);
    EXPECT_EQ(stem->GetVertAlignment(), 0);
    EXPECT_EQ(stem->GetControl(), 0u);
    EXPECT_NE(item.GetParagraph(0)->GetQues(), nullptr) << "a stem head holds its question";
    const esParaStyle* part = item.GetParagraph(1)->GetStyle(item.GetStyleSheet());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetNature(), 9);
    EXPECT_EQ(part->GetExhead(), 0);
    EXPECT_EQ(part->GetVertAlignment(), 0);
    EXPECT_EQ(part->GetControl(), 0u);
    EXPECT_EQ(Texts(item), (std::vector<std::u16string>{u"Which?", u"This"}));
}
