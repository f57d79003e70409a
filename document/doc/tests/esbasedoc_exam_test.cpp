// Copying questions: the document hands out the exam block of the selected questions, one record
// per question written from its head paragraph.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/tests/freshsheet_reader.h"
#include "document/core/essettings.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/edit/estextui.h"
#include "document/exam/esques.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/frameddoc_fixture.h"

namespace
{
// A text page whose frame holds two questions and a plain paragraph: "Q1" heads a question that
// "A. x" continues, "Q2" is a question of its own, "tail" none.
struct ExamCopying : doctest::FramedDoc
{
    ExamCopying() : FramedDoc({{u"Q1", u"A. x", u"Q2", u"tail"}})
    {
        q1 = sheet->m_quesSheet.MakeExam(para(0));
        para(1)->BindQues(q1);
        // Binding makes a paragraph the head: the first paragraph takes it back.
        para(0)->BindQues(q1);
        q2 = sheet->m_quesSheet.MakeExam(para(2));
        para(2)->BindQues(q2);
        ui = doc.GetTextUI();
        ui->SetTextUI(table);
    }
    ~ExamCopying() { ui->SetTextUI(nullptr); }

    esTextUI* ui = nullptr;
    esQues* q1 = nullptr;
    esQues* q2 = nullptr;
};

// One question record as a paste reads it: the texts of its paragraphs and whether each came
// back heading a question.
struct ReadQuestion
{
    std::vector<std::u16string> texts;
    std::vector<bool> heads;
};

struct ExamBlock
{
    DWORD magic = 0;
    WORD count = 0;
    std::vector<ReadQuestion> questions;
};

ExamBlock ReadExamBlock(const std::vector<BYTE>& bytes)
{
    ExamBlock b;
    doctest::ReadWithFreshSheet(bytes, "the exam block does not read back",
                                [&](zArchive& ar, esStyleSheet* sheet)
                                {
                                    b.magic = ar.ReadDWord();
                                    b.count = ar.ReadWord();
                                    for (int q = 0; q < b.count; q++)
                                    {
                                        const WORD paras = ar.ReadWord();
                                        ReadQuestion r;
                                        if (paras == 0)
                                        {
                                            b.questions.push_back(r);
                                            continue;
                                        }
                                        const DWORD version = ar.ReadDWord();
                                        EXPECT_EQ(sheet->BeginSerilize(6, version), 1);
                                        sheet->Serialize(ar, 0);
                                        for (int i = 0; i < paras; i++)
                                        {
                                            esPara p;
                                            p.SerializeExam(ar, sheet);
                                            r.texts.push_back(linetest::Text(p));
                                            r.heads.push_back(p.GetExamHead() == &p);
                                            p.BindQues(nullptr);
                                        }
                                        sheet->EndSerilize();
                                        b.questions.push_back(r);
                                    }
                                });
    return b;
}
} // namespace

TEST(DocumentExamData, ParagraphsKnowTheirQuestionsHeadAndTail)
{
    ExamCopying c;
    EXPECT_EQ(c.para(0)->GetExamHead(), c.para(0));
    EXPECT_EQ(c.para(1)->GetExamHead(), c.para(0));
    EXPECT_EQ(c.para(0)->GetExamTail(), c.para(1));
    EXPECT_EQ(c.para(1)->GetExamTail(), c.para(1));
    EXPECT_EQ(c.para(2)->GetExamTail(), c.para(2));
    EXPECT_EQ(c.para(3)->GetExamHead(), nullptr);
    EXPECT_EQ(c.para(3)->GetExamTail(), nullptr);
}

// A selection over both questions and the plain paragraph copies each question once, whole, from
// its head, under the multiple-question format; the heads carry no mark afterwards.
TEST(DocumentExamData, EverySelectedQuestionIsCopiedOnceFromItsHead)
{
    ExamCopying c;
    c.ui->GetSelector()->Select(c.para(1), 1, c.para(3), 2);
    UINT format = 0;
    const std::vector<BYTE> bytes = cliptest::BlockBytes(c.doc.GetClipExamData(format));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(format, esSetting::YGK_MultExamData);
    const ExamBlock b = ReadExamBlock(bytes);
    EXPECT_EQ(b.magic, 0x4D415845u);
    ASSERT_EQ(b.count, 2);
    ASSERT_EQ(b.questions.size(), 2u);
    EXPECT_EQ(b.questions[0].texts, (std::vector<std::u16string>{u"Q1", u"A. x"}));
    EXPECT_EQ(b.questions[0].heads, (std::vector<bool>{true, false}));
    EXPECT_EQ(b.questions[1].texts, (std::vector<std::u16string>{u"Q2"}));
    for (int i = 0; i < 4; i++) EXPECT_EQ(c.para(i)->GetMarkWord() & 0x8000, 0) << i;
    EXPECT_EQ(c.sheet->IsLocked(), 0) << "every pass ended";
}

// Selecting inside a question's continuation copies the whole question: one record, the
// single-question format.
TEST(DocumentExamData, APartOfOneQuestionCopiesTheWholeQuestion)
{
    ExamCopying c;
    c.ui->GetSelector()->Select(c.para(1), 0, 2);
    UINT format = 0;
    const ExamBlock b = ReadExamBlock(cliptest::BlockBytes(c.doc.GetClipExamData(format)));
    EXPECT_EQ(format, esSetting::YGK_SnglExamData);
    ASSERT_EQ(b.count, 1);
    EXPECT_EQ(b.questions[0].texts, (std::vector<std::u16string>{u"Q1", u"A. x"}));
}

// No selection, a selection without questions, a sheet busy with another pass, or no controller:
// no block, the format untouched, the other pass left alone and no head left marked.
TEST(DocumentExamData, NoQuestionToCopyGivesNoBlock)
{
    ExamCopying c;
    UINT format = 77;
    EXPECT_EQ(c.doc.GetClipExamData(format), nullptr) << "nothing selected";
    c.ui->GetSelector()->Select(c.para(3), 0, 3);
    EXPECT_EQ(c.doc.GetClipExamData(format), nullptr) << "no question selected";
    c.ui->GetSelector()->Select(c.para(0), 0, 2);
    ASSERT_EQ(c.sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(c.doc.GetClipExamData(format), nullptr) << "sheet busy";
    EXPECT_EQ(c.sheet->IsLocked(), 1);
    c.sheet->EndSerilize();
    EXPECT_EQ(c.para(0)->GetMarkWord() & 0x8000, 0);
    EXPECT_EQ(format, 77u);

    esDocument fresh(nullptr);
    EXPECT_EQ(fresh.GetClipExamData(format), nullptr);
}

// Only a question's head writes the record; any other paragraph writes a WORD 0.
TEST(DocumentExamData, OnlyAHeadWritesAQuestionRecord)
{
    ExamCopying c;
    for (int i : {1, 3})
    {
        zMemory out;
        zArchive ar(&out, 0);
        EXPECT_EQ(c.para(i)->WriteExam(ar, c.sheet), 0) << i;
        ar.Close();
        ASSERT_EQ(out.GetLength(), 2) << i;
        EXPECT_EQ(out[0] | out[1], 0) << i;
    }
    zMemory out;
    zArchive ar(&out, 0);
    EXPECT_EQ(c.para(0)->WriteExam(ar, c.sheet), 1);
    ar.Close();
    ASSERT_GE(out.GetLength(), 6);
    EXPECT_EQ(out[0] | out[1] << 8, 2) << "two paragraphs";
    EXPECT_EQ((DWORD)(out[2] | out[3] << 8 | out[4] << 16 | out[5] << 24), DWORD{esStyleSheet::kCurrentVersion});
}
