// What a paragraph marks before it is written: the sheet then writes exactly the styles, question
// records and roles the paragraphs name, so that a saved document comes back whole.
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/docbytes_fixture.h"
#include "document/animation/esrole.h"
#include "document/doc/esdocument.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A text page whose frame holds "Q1" (heading a question), "Q1 more" (in it) and "tail" in red.
struct QuestionDocument
{
    QuestionDocument() : doc(nullptr)
    {
        esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
        auto* table = new esTopTable();
        table->SetGrid(1, 1);
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        // A body without a frame: a framed cell's style reads back as an equal frame under a new
        // index (its absent diagonals come back in the default colour), so the bytes would differ.
        cell->m_wStyle = 0;
        sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
        esFont* font = sheet->GetStyleObj(0)->Clone();
        font->m_crColor = font->m_crBase = 0xFFFF0000;
        red = (WORD)sheet->GetIndex(font);
        for (const char16_t* t : {u"Q1", u"Q1 more", u"tail"})
        {
            auto* para = new esPara();
            linetest::Fill(*para, t, std::u16string(t) == u"tail" ? red : 0);
            cell->Append(para);
        }
        static_cast<esTextPage*>(page)->SetTopTable(table);
        ques = sheet->m_quesSheet.MakeExam(para(0));
        para(1)->BindQues(ques);
        para(0)->BindQues(ques);
        ques->m_wBlank = 250;
        ques->m_wFlags = ES_QUES_ACROSS_PAGES;
        para(2)->SetRole(sheet, u"Tail role");
    }
    esPara* para(int i) const { return Para(doc, i); }
    static esPara* Para(const esDocument& d, int i)
    {
        auto* page = static_cast<esTextPage*>(const_cast<esDocument&>(d).get_ppl()->GetFirstPage());
        esTextLine* l = page->GetTopTable()->GetFirstCell()->GetFirst();
        while (l && i-- > 0) l = l->m_pNext;
        return static_cast<esPara*>(l);
    }

    esDocument doc;
    esStyleSheet* sheet = nullptr;
    esQues* ques = nullptr;
    WORD red = 0;
};

const auto Save = doctest::DocBytes;
const auto Open = doctest::ReadDocBytes;
} // namespace

// The marks of one pass: the paragraph style, the fonts of the range and of the line, the
// question only from its head, and the role outside an exam pass.
TEST(ParagraphStyles, AParagraphMarksWhatItsRangeAndItsLinksName)
{
    QuestionDocument d;
    esStyleSheet* sheet = d.sheet;
    esParaStyle* style = new esParaStyle();
    style->m_dwCompos = 0x4321;
    const WORD styleIndex = (WORD)sheet->m_paraSheet.GetIndex(style);
    d.para(2)->SetStyleIdx(styleIndex);

    ASSERT_EQ(sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    d.para(1)->CollectStyles(sheet, 255, eRange(d.para(1)));
    EXPECT_EQ(sheet->m_quesSheet.GetMark(d.ques->m_wIndex), 0) << "only the head names its question";
    d.para(0)->CollectStyles(sheet, 255, eRange(d.para(0)));
    EXPECT_NE(sheet->m_quesSheet.GetMark(d.ques->m_wIndex), 0);
    EXPECT_EQ(sheet->GetMark(d.red), 0);
    EXPECT_EQ(sheet->m_paraSheet.GetMark(styleIndex), 0);
    // An empty range of the red line still marks its paragraph style and its role.
    d.para(2)->CollectStyles(sheet, 255, eRange(d.para(2), 0, 0));
    EXPECT_NE(sheet->m_paraSheet.GetMark(styleIndex), 0);
    EXPECT_NE(sheet->m_roleSheet.GetMark(d.para(2)->GetRole()->m_wIndex), 0);
    d.para(2)->CollectStyles(sheet, 255, eRange(d.para(2)));
    EXPECT_NE(sheet->GetMark(d.red), 0);
    sheet->EndSerilize();

    // An exam pass writes no roles.
    ASSERT_EQ(sheet->BeginSerilize(5, esStyleSheet::kCurrentVersion), 1);
    d.para(2)->CollectStyles(sheet, 15, eRange(d.para(2)));
    EXPECT_EQ(sheet->m_roleSheet.GetMark(d.para(2)->GetRole()->m_wIndex), 0);
    EXPECT_NE(sheet->m_paraSheet.GetMark(styleIndex), 0);
    sheet->EndSerilize();

    // Without a sheet nothing happens.
    d.para(0)->CollectStyles(nullptr, 255, eRange(d.para(0)));
}

// Saving marks what the paragraphs use, so the question section is no longer written empty: the
// head gets its question back with its settings, and the role and the red font survive too.
TEST(ParagraphStyles, ADocumentWithAQuestionReopensWithItsQuestionRoleAndFonts)
{
    QuestionDocument d;
    const std::vector<BYTE> bytes = Save(d.doc);

    esDocument back(nullptr);
    ASSERT_EQ(Open(back, bytes), 0);
    esPara* head = QuestionDocument::Para(back, 0);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->GetQues(), nullptr) << "the head's question came back";
    EXPECT_TRUE(head->GetQues()->IsBoundTo(head));
    EXPECT_NE(head->examID(), 0);
    EXPECT_EQ(head->GetQues()->GetBlankPercent(), 250);
    EXPECT_EQ(head->GetQues()->IsLocked(), 1);

    esPara* tail = QuestionDocument::Para(back, 2);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(linetest::Text(*tail), u"tail");
    ASSERT_NE(tail->GetRole(), nullptr);
    EXPECT_EQ(zwstr(tail->GetRole()->GetName()), zwstr(u"Tail role"));
    esFont* font = back.GetStyleSheet()->GetStyleObj(tail->GetFontAt(0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_crColor, 0xFFFF0000u);

    // Saved again, the reopened document writes the same bytes.
    EXPECT_EQ(Save(back), bytes);
}
