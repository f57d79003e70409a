// Mini documents with exam content: the user-interface face set over question paragraphs, and
// questions exported in another sheet's formatting (read back whole, or not at all when the
// bytes are damaged), and answers and analyses hidden from the layout and shown again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/core/esobject.h"
#include "document/doc/esminidoc.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/minidoc_fixture.h"

namespace
{
// A paragraph kind: a question head (exam head 1) or an exam part of the given nature.
struct Part
{
    int nature; // 8 with head for the question head
    bool head;
    std::u16string text;
};

WORD StyleFor(esStyleSheet* sheet, const Part& p)
{
    auto* style = new esParaStyle();
    style->SetNature(p.nature);
    if (p.head) style->SetExamHead(1);
    return (WORD)sheet->m_paraSheet.GetIndex(style);
}

// The document's first cell holds the parts, each of its kind, in a font of the given height.
void FillExam(esMiniDoc& doc, std::initializer_list<Part> parts, int height = 1050)
{
    esStyleSheet* sheet = doc.GetStyleSheet();
    esFont* font = sheet->CheckMakeFont0()->Clone();
    font->m_nHeight = height;
    const WORD f = (WORD)sheet->GetIndex(font);
    doc.Initialize(50000, 2000, 0);
    esCell* cell = doc.GetMainTable()->GetFirstCell();
    cell->RemoveAllItems();
    for (const Part& p : parts)
    {
        auto* para = new esPara();
        para->m_wFont = f;
        cell->Append(para);
        if (!p.text.empty()) para->InsertString((const WCHAR*)p.text.data(), (int)p.text.size(), 0, -1);
        para->SetStyleIdx(StyleFor(sheet, p));
        para->ResetupStyles(sheet);
    }
}

std::vector<esPara*> Paras(esMiniDoc& doc)
{
    std::vector<esPara*> out;
    for (esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        out.push_back(static_cast<esPara*>(l));
    return out;
}

std::u16string Plain(esMiniDoc& doc)
{
    zwstr text;
    if (!doc.GetPlainText(text)) return u"";
    return std::u16string((const char16_t*)(const WCHAR*)text, (size_t)text.GetLength());
}

// The exam form of the document's paragraphs: its sheet, a count and each paragraph.
std::string ExamBytes(esMiniDoc& doc)
{
    return minidoctest::PassBytes(doc, 5,
                                  [&](zArchive& ar, esStyleSheet* sheet)
                                  {
                                      const std::vector<esPara*> paras = Paras(doc);
                                      for (esPara* p : paras)
                                          p->CollectStyles(sheet);
                                      sheet->Serialize(ar, 0xFFFF);
                                      ar.WriteWord((WORD)paras.size());
                                      for (esPara* p : paras)
                                          p->SerializeExam(ar, sheet);
                                  });
}

void Export(esMiniDoc& doc, esStyleSheet* source, const std::string& bytes)
{
    zMemory block;
    block.Write(bytes.data(), (unsigned)bytes.size());
    zArchive in(&block, 1);
    doc.SetExamForExport(source, in, esStyleSheet::kCurrentVersion);
}

// An installed face other than avoid that holds every character of text; 0xFFFF when none.
// Face 0 is left out: a character that no face of its font holds falls back to it.
WORD FaceFor(esFontList& list, WORD avoid, const std::u16string& text)
{
    for (WORD id = 1; id < list.GetFontCount(); id++)
    {
        if (id == avoid) continue;
        bool holds = true;
        for (char16_t c : text)
            if (c != u' ' && !list.IsHasChr(id, c)) holds = false;
        if (holds) return id;
    }
    return 0xFFFF;
}

const Part kHead{8, true, u"Which is larger?"};
const Part kAnswer{9, false, u"The first"};
const Part kAnalysis{10, false, u"Compare them"};
} // namespace

// Exported questions read back with their text, in the source sheet's templates and fonts; each
// paragraph is restyled: the question head is one of kind 1 without border or bullet.
TEST(MiniDocExport, QuestionsReadBackInTheSourceSheetsFormatting)
{
    esMiniDoc source;
    FillExam(source, {kHead, kAnswer, kAnalysis}, 1600);
    esStyleSheet* from = source.GetStyleSheet();
    const WORD head = Paras(source)[0]->GetStyleIdx();
    from->SetAsExamUITemplates(Paras(source)[0]->m_wFont, head);
    ASSERT_EQ(from->m_paraTmpls.GetCount(), 6u);
    const std::string bytes = ExamBytes(source);

    esMiniDoc exported;
    FillExam(exported, {Part{0, false, u"old"}});
    Export(exported, from, bytes);
    EXPECT_EQ(Plain(exported), u"Which is larger? The first Compare them");
    esStyleSheet* sheet = exported.GetStyleSheet();
    EXPECT_EQ(sheet->m_paraTmpls.GetCount(), 6u) << "the source's templates";
    EXPECT_EQ(sheet->m_autoHeads.GetCount(), 3) << "and its automatic headings";
    const std::vector<esPara*> paras = Paras(exported);
    ASSERT_EQ(paras.size(), 3u);
    for (esPara* p : paras)
    {
        const esFont* font = sheet->GetStyleObj(p->GetPosFont(0));
        EXPECT_EQ(font->m_nHeight, 1600) << "the characters keep the source's font";
        EXPECT_EQ(font->m_wFontID, from->GetStyleObj(0)->m_wFontID);
    }
    const esParaStyle* headStyle = paras[0]->GetStyle(sheet);
    EXPECT_EQ(headStyle->GetExhead(), 1);
    EXPECT_EQ(headStyle->m_wBullet, 0);
    EXPECT_EQ(headStyle->m_wBlock, 0);
    EXPECT_EQ(paras[1]->GetCompos().nature(), 9);
    EXPECT_EQ(paras[1]->GetQues(), paras[0]->GetQues()) << "the answer belongs to the question";
}

// Damaged bytes change nothing: the cell keeps what it held, the sheet is free for the next
// reading and the document draws its text.
TEST(MiniDocExport, DamagedBytesLeaveTheDocumentAsItWasAndUsable)
{
    esMiniDoc source;
    FillExam(source, {kHead, kAnswer});
    const std::string bytes = ExamBytes(source);
    for (size_t cut : {bytes.size() - 3, bytes.size() / 2, (size_t)5})
    {
        esMiniDoc doc;
        FillExam(doc, {Part{0, false, u"old"}});
        Export(doc, nullptr, bytes.substr(0, cut));
        EXPECT_EQ(Plain(doc), u"old") << "cut at " << cut;
        EXPECT_EQ(doc.GetStyleSheet()->IsLocked(), 0) << "cut at " << cut;
        EXPECT_EQ(doc.RecalcLayout(), 1);
        Export(doc, nullptr, bytes);
        EXPECT_EQ(Plain(doc), u"Which is larger? The first") << "a whole reading afterwards works";
    }
    esMiniDoc empty;
    Export(empty, source.GetStyleSheet(), bytes);
    EXPECT_EQ(empty.GetStyleSheet()->m_paraTmpls.GetCount(), 0u) << "without a cell nothing happens";
}

// The user-interface face reaches every question paragraph when the font list knows it; the
// templates of the exam editing set carry it.
TEST(MiniDocUIFont, QuestionParagraphsTakeTheNamedFace)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    esMiniDoc doc;
    FillExam(doc, {kHead, kAnswer, kAnalysis});
    esStyleSheet* sheet = doc.GetStyleSheet();
    const WORD before = sheet->GetStyleObj(Paras(doc)[0]->GetPosFont(0))->m_wFontID;
    // Any installed face other than the one the text has, as long as it holds the text.
    const WORD face = FaceFor(fonts.list, before, u"Which is larger? The first Compare them");
    ASSERT_NE(face, 0xFFFF) << "a second installed face";
    const zwstr name = fonts.list.GetFontName(face, 1);

    doc.SetAsUIFontStyle(name);
    EXPECT_EQ(sheet->m_paraTmpls.GetCount(), 6u);
    for (esPara* p : Paras(doc))
    {
        const esFont* font = sheet->GetStyleObj(p->GetPosFont(0));
        EXPECT_EQ(font->m_wFontID, face) << "nature " << p->GetCompos().nature();
        EXPECT_EQ(font->m_crColor, 0xFF202020u) << "in the dark grey of the face's font";
    }
    EXPECT_EQ(Plain(doc), u"Which is larger? The first Compare them");
    EXPECT_EQ(doc.RecalcLayout(), 1);
}

// Without a question head first the exam set stays empty and body text takes the sheet's default
// model, not the named face; a document without a paragraph is left alone.
TEST(MiniDocUIFont, BodyTextTakesTheDefaultModelAndAnEmptyDocumentIsLeftAlone)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    esMiniDoc doc;
    FillExam(doc, {Part{0, false, u"plain text"}, Part{0, false, u"more"}});
    esStyleSheet* sheet = doc.GetStyleSheet();
    const WORD before = sheet->GetStyleObj(Paras(doc)[0]->GetPosFont(0))->m_wFontID;
    const WORD face = FaceFor(fonts.list, before, u"plain text more");
    ASSERT_NE(face, 0xFFFF);
    doc.SetAsUIFontStyle(fonts.list.GetFontName(face, 1));
    EXPECT_EQ(sheet->m_paraTmpls.GetCount(), 0u);
    EXPECT_EQ(sheet->m_autoHeads.GetCount(), 0);
    for (esPara* p : Paras(doc))
    {
        const esFont* model = sheet->GetStyleObj(p->m_wFont);
        EXPECT_EQ(model->m_nHeight, 1050) << "body text's default size";
        EXPECT_NE(model->m_wRefFont2, face);
        EXPECT_NE(sheet->GetStyleObj(p->GetPosFont(0))->m_wFontID, face);
    }
    EXPECT_EQ(Plain(doc), u"plain text more");

    esMiniDoc empty;
    const int fontsBefore = empty.GetStyleSheet()->GetCount();
    empty.SetAsUIFontStyle(u"anything");
    EXPECT_EQ(empty.GetStyleSheet()->GetCount(), fontsBefore) << "no font was added";
}

namespace
{
// What a display command does after changing the sheet: the document's paragraphs are told, and
// what they mark is laid out again.
void Redisplay(esMiniDoc& doc)
{
    doc.GetMainTable()->SendEpMessage(doc.GetStyleSheet(), EPM_HIDDEN_SWITCHED, 0, 0);
    doc.RecalcLayout();
}

// The paragraph's rows that take room in its column (a hidden paragraph keeps one empty row as
// a place for the caret).
int RowCount(const esPara* para)
{
    int count = 0;
    for (const esBaseRow* r = para->GetFirstRow(); r && r->m_pOwner == para; r = r->m_pNext)
        if (r->height() > 0) ++count;
    return count;
}
} // namespace

// Answers hidden by their switch and analyses by their mask leave the layout (their rows gone,
// the paragraph after them moves up) and come back when the caller deselects them.
TEST(MiniDocExamDisplay, HiddenPartsLeaveTheLayoutAndComeBack)
{
    esMiniDoc doc;
    FillExam(doc, {kHead, kAnswer, kAnalysis, Part{0, false, u"After"}});
    esStyleSheet* sheet = doc.GetStyleSheet();
    ASSERT_EQ(doc.RecalcLayout(), 1);
    const std::vector<esPara*> paras = Paras(doc);
    esPara* answer = paras[1];
    esPara* analysis = paras[2];
    esPara* after = paras[3];
    ASSERT_EQ(answer->GetCompos().nature(), 9);
    ASSERT_EQ(analysis->GetCompos().nature(), 10);
    ASSERT_GT(RowCount(answer), 0);
    const int answerTop = answer->GetFirstRow()->m_rcRow.top;
    const int analysisTop = analysis->GetFirstRow()->m_rcRow.top;
    const int afterTop = after->GetFirstRow()->m_rcRow.top;
    ASSERT_LT(answerTop, analysisTop);

    // Answers hidden: the answer's rows are gone and the analysis takes its place.
    sheet->GetExamStyle()->m_dwLayout[2] |= 0x80000;
    EXPECT_EQ(sheet->IsInvisiableMode(), 1);
    Redisplay(doc);
    EXPECT_TRUE(answer->IsHidden());
    EXPECT_EQ(RowCount(answer), 0);
    ASSERT_NE(analysis->GetFirstRow(), nullptr);
    EXPECT_EQ(analysis->GetFirstRow()->m_rcRow.top, answerTop);
    EXPECT_EQ(Plain(doc), u"Which is larger? Compare them After");

    // The analysis hidden by its kind's mask as well.
    EXPECT_EQ(sheet->HideParaForIndex((int)esStyleSheet::GetHiddenIndex(analysis->GetCompos()),
                                      (BYTE)(1u << analysis->GetCompos().level())),
              1);
    Redisplay(doc);
    EXPECT_EQ(RowCount(analysis), 0);
    ASSERT_NE(after->GetFirstRow(), nullptr);
    EXPECT_EQ(after->GetFirstRow()->m_rcRow.top, answerTop);
    EXPECT_EQ(Plain(doc), u"Which is larger? After");

    // The caller keeps nothing hidden: both come back where they were.
    BYTE sel[33] = {};
    ASSERT_EQ(sheet->GetHiddens(sel), 1);
    EXPECT_EQ(sel[32], 0x1);
    BYTE keep[33] = {};
    EXPECT_EQ(sheet->RemoveHiddens(keep), 1);
    EXPECT_EQ(sheet->IsInvisiableMode(), 0);
    Redisplay(doc);
    EXPECT_FALSE(answer->IsHidden());
    EXPECT_FALSE(analysis->IsHidden());
    ASSERT_GT(RowCount(answer), 0);
    EXPECT_EQ(answer->GetFirstRow()->m_rcRow.top, answerTop);
    EXPECT_EQ(analysis->GetFirstRow()->m_rcRow.top, analysisTop);
    EXPECT_EQ(after->GetFirstRow()->m_rcRow.top, afterTop);
    EXPECT_EQ(Plain(doc), u"Which is larger? The first Compare them After");
}
