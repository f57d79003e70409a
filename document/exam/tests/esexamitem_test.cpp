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
#include "testsupport/testsupport.h"

namespace
{
// One question record's body as the clipboard carries it (sheet version, styles, paragraphs),
// its paragraphs of the given natures and texts; the count goes to the reader apart.
std::string Record(const std::vector<std::pair<int, std::u16string>>& paras)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    std::vector<WORD> styles;
    for (const auto& p : paras)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(p.first);
        styles.push_back((WORD)sheet.m_paraSheet.GetIndex(style));
    }
    zMemory m;
    EXPECT_EQ(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion), 1);
    std::vector<std::unique_ptr<esPara>> lines;
    for (size_t i = 0; i < paras.size(); ++i)
    {
        lines.push_back(std::make_unique<esPara>());
        linetest::Fill(*lines.back(), paras[i].second, 0);
        lines.back()->ResetParaSIdx(styles[i], nullptr);
        lines.back()->CollectStyles(&sheet, 15, eRange(lines.back().get()));
    }
    {
        zArchive ar(&m, 0);
        ar.WriteDWord(sheet.version());
        sheet.Serialize(ar, 0xFFFF);
        for (auto& p : lines)
            p->SerializeExam(ar, &sheet);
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
