// A paragraph made exam content of a question, its choice columns, the fixed tag of its line
// head, characters typed into it, and the face an answer box's answer keeps in the answer key;
// each change one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esparastyle.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/escaret.h"

namespace
{
// A host whose font enumeration lists two Western faces.
class TwoFaceHost : public estest::Host
{
public:
    void OnEnumFonts(esFontList* list) override
    {
        list->AddFont(u"Times New Roman", u"Western", 0, 0, 4);
        list->AddFont(u"Arial", u"Western", 0, 0, 4);
    }
};

// Paragraphs in one box with a sheet and an open history working in it.
struct SetAsParas : linetest::SheetParas
{
    SetAsParas() : SheetParas(true)
    {
        esParaStyle* headStyle = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        headStyle->SetNature(8);
        headStyle->SetExamHead(1);
        head = Add(u"Q", (WORD)sheet.m_paraSheet.GetIndex(headStyle));
        ques = sheet.m_quesSheet.MakeExam(head);
        head->BindQues(ques);
    }

    esPara* Add(const std::u16string& text, WORD style = 0) { return SheetParas::Add(text, style, 0); }

    esPara* head = nullptr;
    esQues* ques = nullptr;
};
} // namespace

// A body paragraph becomes an answer of level 2 in the question, without question class or
// break settings; asked again nothing changes; the change is one undo step.
TEST(ExamSetAs, ABodyParagraphBecomesExamContent)
{
    SetAsParas f;
    esParaStyle* breaking = f.sheet.m_paraSheet.GetStyleObj(0)->Clone();
    breaking->SetBreaks(0x2000);
    esPara* p = f.Add(u"answer text", (WORD)f.sheet.m_paraSheet.GetIndex(breaking));
    const std::string before = f.Bytes();
    p->OnSetAsExam(&f.sheet, 9, 2, f.ques);
    const esParaStyle* style = p->GetStyle(&f.sheet);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetNature(), 9);
    EXPECT_EQ(style->GetLevel(), 2);
    EXPECT_EQ(style->GetExhead(), 0);
    EXPECT_EQ(style->GetBreaks(), 0);
    EXPECT_EQ(p->GetQues(), f.ques);
    EXPECT_EQ(p->GetExamHead(), f.head);

    const WORD index = p->GetStyleIdx();
    const std::string after = f.Bytes();
    p->OnSetAsExam(&f.sheet, 9, 2, f.ques);
    EXPECT_EQ(p->GetStyleIdx(), index);
    EXPECT_EQ(f.Bytes(), after) << "nature, level and question agree already";

    f.UndoLast();
    EXPECT_EQ(f.Bytes(), before);
}

// The choice columns go through a clone without tab set; the same count again, or no open
// history, changes nothing.
TEST(ExamSetAs, ChoiceColumns)
{
    SetAsParas f;
    esParaStyle* tabbed = f.sheet.m_paraSheet.GetStyleObj(0)->Clone();
    tabbed->m_wTab = 3;
    esPara* p = f.Add(u"A B C D", (WORD)f.sheet.m_paraSheet.GetIndex(tabbed));
    const std::string before = f.Bytes();
    EXPECT_NE(p->OnSeChoiceColumn(4), 0);
    EXPECT_EQ(p->GetCompos().columns(), 4);
    EXPECT_EQ(p->GetStyle(&f.sheet)->m_wTab, 0);
    EXPECT_EQ(p->OnSeChoiceColumn(4), 0) << "four columns already";
    f.UndoLast();
    EXPECT_EQ(f.Bytes(), before);

    esPara loose;
    linetest::Fill(loose, u"x", 0);
    f.undo.Close();
    EXPECT_EQ(loose.OnSeChoiceColumn(2), 0) << "no open history";
    f.undo.Open();
    f.undo.BeginUndoSet(1);
}

// The fixed tag is a head-code copy of a tag bullet the line head shows; a symbol bullet or no
// head gives none.
TEST(ExamSetAs, TheFixedTagOfTheLineHead)
{
    esPara p;
    linetest::Fill(p, u"x", 0);
    EXPECT_EQ(p.MakeFixedTag(), nullptr);
    struct Case
    {
        WCHAR code;
        bool tag;
    } cases[] = {{31, true}, {127, true}, {0x2022, false}, {3, false}};
    for (const Case& c : cases)
    {
        esBultStyle style(c.code);
        style.m_wStart = 4;
        p.SetLineHead(new esLineHead(&p, &style, nullptr));
        std::unique_ptr<esBultStyle> tag(p.MakeFixedTag());
        ASSERT_EQ(tag != nullptr, c.tag) << (int)c.code;
        if (tag)
        {
            EXPECT_EQ(tag->m_wCode, 127);
            EXPECT_NE(tag.get(), &style) << "a copy the caller owns";
            EXPECT_EQ(tag->m_wStart, 4);
        }
        p.SetLineHead(nullptr);
    }
}

// Typed characters go in at the caret and the caret moves behind them; a count of 0 inserts
// nothing; the insertion is one undo step.
TEST(ExamSetAs, TypedCharacters)
{
    SetAsParas f;
    esPara* p = f.Add(u"xy");
    const std::string before = f.Bytes();
    esCaret caret(p, 1, ES_TRIM_NORMAL);
    const WCHAR text[] = u"ab";
    p->InsertChars(text, 0, &caret, &f.sheet);
    EXPECT_EQ(linetest::Text(*p), u"xy");
    p->InsertChars(text, 2, &caret, &f.sheet);
    EXPECT_EQ(linetest::Text(*p), u"xaby");
    EXPECT_EQ(caret.Owner(), p);
    EXPECT_EQ(caret.Pos(), 3);
    esCaret elsewhere(f.head, 0, ES_TRIM_NORMAL);
    p->InsertChars(text, 2, &elsewhere, &f.sheet);
    EXPECT_EQ(linetest::Text(*p), u"xaby") << "a caret in another paragraph";
    f.UndoLast();
    EXPECT_EQ(f.Bytes(), before);
}

// The answer key keeps the face the box shows its answer in: a key font of another face gives
// way to a registered copy with the box's face and flag 0x800000; a key font of that face stays.
TEST(ExamSetAs, TheAnswerKeepsItsFaceInTheKey)
{
    esFontList* const saved = esSetting::m_pFontList;
    TwoFaceHost host;
    esFontList list;
    esSetting::m_pFontList = &list;
    list.Initialize();
    // Two installed faces that hold the answer's letter.
    WORD one = 0xFFFF, two = 0xFFFF;
    for (WORD id = 0; id < list.GetFontCount() && two == 0xFFFF; id++)
    {
        if (!list.IsHasChr(id, u'A')) continue;
        if (one == 0xFFFF)
            one = id;
        else
            two = id;
    }
    if (two == 0xFFFF)
    {
        esSetting::m_pFontList = saved;
        GTEST_SKIP() << "fewer than two installed faces hold the letter";
    }
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    auto faced = [&](WORD face) {
        esFont* f = sheet.GetStyleObj(0)->Clone();
        f->m_wFontID = f->m_wRefFont1 = f->m_wRefFont2 = face;
        return (WORD)sheet.GetIndex(f);
    };
    const WORD keyFont = faced(one);
    const WORD boxFace = faced(two);
    for (WORD& font : sheet.GetExamStyle()->m_wFonts) font = boxFace;
    esChoiBox box;
    box.Create(&sheet, 0x1000, zwstr(u"A"), 0);
    const esFont* given = sheet.GetGivenFont(box.GetGivenFontType(), box.GetFont(), 1.0f);
    ASSERT_NE(given, nullptr);
    const WORD shownFace = given->GetFontID(u'A');
    ASSERT_NE(shownFace, 0xFFFF);

    esPara key;
    box.GetAnswer(&key, &sheet, 0, keyFont);
    ASSERT_EQ(key.length(), 1);
    const esFont* used = sheet.GetStyleObj(key.GetFontAt(0));
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetFontID(u'A'), shownFace);
    ASSERT_NE(shownFace, one) << "the box shows the exam style's face";
    EXPECT_NE(key.GetFontAt(0), keyFont);
    EXPECT_NE(used->m_dwFlags & 0x800000, 0u);
    esPara same;
    const WORD sameFace = faced(shownFace);
    box.GetAnswer(&same, &sheet, 0, sameFace);
    EXPECT_EQ(same.GetFontAt(0), sameFace) << "the key font shows that face already";
    esSetting::m_pFontList = saved;
}

// Question text that a choice label now opens becomes a choice paragraph, in one undo step;
// body text or text in front of the label does not.
TEST(ExamSetAs, ALabelInFrontMakesAChoiceParagraph)
{
    SetAsParas f;
    esParaStyle* stemStyle = f.sheet.m_paraSheet.GetStyleObj(0)->Clone();
    stemStyle->SetNature(8);
    const WORD stem = (WORD)f.sheet.m_paraSheet.GetIndex(stemStyle);
    esPara* p = f.Add(u"x y z", stem);
    esPara* text = f.Add(u"w x y", stem);
    esPara* body = f.Add(u"x y z", 0);
    p->BindQues(f.ques);
    text->BindQues(f.ques);
    p->InsertChoice(&f.sheet, 0, nullptr);
    text->InsertChoice(&f.sheet, 1, nullptr);
    body->InsertChoice(&f.sheet, 0, nullptr);
    // The words as they stood before the labels went in.
    ESCOMPOS plain = p->GetCompos();
    plain.set_genre(8);
    p->SetCompos(plain);
    ASSERT_FALSE(p->GetCompos().IsChoiPara());
    const std::string before = f.Bytes();
    p->OnInsertChoice(&f.sheet);
    EXPECT_TRUE(p->GetCompos().IsChoiPara());
    EXPECT_EQ(p->GetQues(), f.ques);
    const ESCOMPOS textWord = text->GetCompos(), bodyWord = body->GetCompos();
    text->OnInsertChoice(&f.sheet);
    body->OnInsertChoice(&f.sheet);
    EXPECT_EQ(text->GetCompos().IsChoiPara(), textWord.IsChoiPara()) << "text stands before the label";
    EXPECT_FALSE(body->GetCompos().IsChoiPara()) << "body text takes no choices";
    EXPECT_EQ(body->GetCompos().feature(), bodyWord.feature());
    f.UndoLast();
    EXPECT_EQ(f.Bytes(), before);
}

// An answer whose word names another part than the question before it takes that question's
// part and the question, through the model of its new word.
TEST(ExamSetAs, ARepairedAnswerTakesThePartOfItsQuestion)
{
    SetAsParas f;
    esParaStyle* answerStyle = f.sheet.m_paraSheet.GetStyleObj(0)->Clone();
    answerStyle->SetNature(9);
    esPara* answer = f.Add(u"the answer", (WORD)f.sheet.m_paraSheet.GetIndex(answerStyle));
    ASSERT_NE(f.head->GetBelong(), 0);
    ESCOMPOS word = answer->GetCompos();
    word.set_position(f.head->GetBelong() == 5 ? 6 : 5);
    answer->SetCompos(word);
    answer->NormalExams(&f.sheet, &f.undo);
    EXPECT_EQ(answer->GetBelong(), f.head->GetBelong());
    EXPECT_EQ(answer->GetQues(), f.ques);
    EXPECT_EQ(answer->GetStyle(&f.sheet)->GetNature(), 9) << "it stays an answer";
}
