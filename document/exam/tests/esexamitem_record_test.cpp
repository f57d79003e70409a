// One question written from its head paragraph and read back as the clipboard's question
// reader reads it: the record's layout, the texts and kinds that come back, and a record cut
// short anywhere raising the memory exception.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/esques.h"
#include "document/exam/marks/esexamitem.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A question of three paragraphs (its head, an answer, an explanation) and a body paragraph.
struct Question
{
    Question()
    {
        sheet.CheckMakeFont0();
        const int natures[] = {8, 9, 10, 0};
        const std::u16string texts[] = {u"Q 1+1?", u"2", u"one and one", u"after"};
        for (int i = 0; i < 4; i++)
        {
            esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
            style->SetNature(natures[i]);
            if (i == 0) style->SetExamHead(2);
            esPara* p = new esPara();
            linetest::Fill(*p, texts[i], 0);
            box.Append(p);
            p->SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(style));
            paras.push_back(p);
        }
        ques = sheet.m_quesSheet.MakeExam(paras[0]);
        paras[2]->BindQues(ques);
        paras[1]->BindQues(ques);
        // Binding makes a paragraph the head: the first paragraph takes it back.
        paras[0]->BindQues(ques);
    }

    std::string Write(int i)
    {
        zMemory m;
        {
            zArchive ar(&m, 0);
            written = paras[(size_t)i]->WriteExam(ar, &sheet);
        }
        return std::string((const char*)m.GetData(), (size_t)m.GetLength());
    }

    esStyleSheet sheet{nullptr};
    linetest::TestBox box{ES_BOX_CELL};
    std::vector<esPara*> paras;
    esQues* ques = nullptr;
    int written = -1;
};

// The count word, then the record as the reader takes it; the reader's exception passes on.
int Read(esExamItem& item, const std::string& bytes)
{
    zMemory m;
    m.Write(bytes.data(), (unsigned)bytes.size());
    m.Seek(0, 0);
    zArchive ar(&m, 1);
    const WORD count = ar.ReadWord();
    return item.LoadFromData(ar, count);
}
} // namespace

TEST(HeadQuestionRecord, OnlyTheHeadWritesAndOthersWriteAZeroWord)
{
    Question q;
    for (int i : {1, 2, 3})
    {
        const std::string bytes = q.Write(i);
        EXPECT_EQ(q.written, 0) << i;
        EXPECT_EQ(bytes, std::string(2, '\0')) << i;
    }
    EXPECT_EQ(q.sheet.IsLocked(), 0);
}

TEST(HeadQuestionRecord, AThreeParagraphQuestionReadsBackWhole)
{
    Question q;
    const std::string bytes = q.Write(0);
    ASSERT_EQ(q.written, 1);
    EXPECT_EQ(q.sheet.IsLocked(), 0) << "the writing pass ended";
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ((BYTE)bytes[0] | (BYTE)bytes[1] << 8, 3) << "the three paragraphs of the question";
    const DWORD version = (DWORD)((BYTE)bytes[2] | (BYTE)bytes[3] << 8 | (BYTE)bytes[4] << 16 | (DWORD)(BYTE)bytes[5] << 24);
    EXPECT_EQ(version, DWORD{esStyleSheet::kCurrentVersion});

    esExamItem item;
    ASSERT_EQ(Read(item, bytes), 1);
    ASSERT_EQ(item.GetParagraphCount(), 3);
    const std::u16string texts[] = {u"Q 1+1?", u"2", u"one and one"};
    const int natures[] = {8, 9, 10};
    for (int i = 0; i < 3; i++)
    {
        const esPara* p = item.GetParagraph(i);
        EXPECT_EQ(linetest::Text(*p), texts[i]) << i;
        const esParaStyle* style = p->GetStyle(item.GetStyleSheet());
        ASSERT_NE(style, nullptr) << i;
        EXPECT_EQ(style->GetNature(), natures[i]) << i;
        // The head was written with class 2; the reader takes every question in as class 1.
        EXPECT_EQ(style->GetExhead(), i == 0 ? 1u : 0u) << i;
    }
    EXPECT_EQ(item.GetStyleSheet()->IsLocked(), 0);
}

// Every length short of the whole record raises the memory exception, and the reader's sheet
// is free for the next block.
TEST(HeadQuestionRecord, ARecordCutAnywhereRaisesTheMemoryException)
{
    Question q;
    const std::string bytes = q.Write(0);
    ASSERT_EQ(q.written, 1);
    for (size_t n = 0; n < bytes.size(); n++)
    {
        esExamItem item;
        bool raised = false;
        try
        {
            Read(item, bytes.substr(0, n));
        }
        catch (int)
        {
            raised = true;
        }
        EXPECT_TRUE(raised) << n;
        EXPECT_EQ(item.GetStyleSheet()->IsLocked(), 0) << n;
    }
}
