// Typed options, answers and blanks of a question: option letters becoming numbered labels in
// one paragraph, answers in parentheses becoming answer boxes of the right kind, underscore and
// underlined runs becoming blanks, the answer tab; each change undone to the stored bytes.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/zqueue.h"
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
const WCHAR kObj = 8;

// Paragraphs in one box, with a sheet and an open history that works in it.
struct OptionParas : linetest::SheetParas
{
    OptionParas() : SheetParas(true)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(8);
        stem = (WORD)sheet.m_paraSheet.GetIndex(style);
        // The question head the option paragraphs follow.
        esParaStyle* headStyle = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        headStyle->SetNature(8);
        headStyle->SetExamHead(1);
        head = Add(u"Q", (WORD)sheet.m_paraSheet.GetIndex(headStyle));
    }

    esPara* Add(const std::u16string& text, WORD style = 0xFFFF)
    {
        return SheetParas::Add(text, style == 0xFFFF ? stem : style, 0);
    }
    // The index of the sheet's default font, underlined.
    WORD UnderlinedFont()
    {
        esFont* font = sheet.GetStyleObj(0)->Clone();
        font->m_dwFlags |= 0x1000;
        return (WORD)sheet.GetIndex(font);
    }
    std::vector<esPara*> Paras()
    {
        std::vector<esPara*> out;
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext)
            if (l != head) out.push_back(static_cast<esPara*>(l));
        return out;
    }

    WORD stem = 0;
    esPara* head = nullptr;
};

// The text with each object as '#'.
std::u16string Shown(const esPara* p)
{
    std::u16string s = linetest::Text(*p);
    for (char16_t& c : s)
        if (c == kObj) c = u'#';
    return s;
}

std::vector<int> LabelNumbers(const esPara* p)
{
    std::vector<int> out;
    for (int i = 0; i < p->length(); i++)
        if (esChrObj* c = p->IsChoice(i)) out.push_back(static_cast<esChoice*>(c)->GetNumber());
    return out;
}

// Labels at the start, numbered as the text model numbers them.
void PutLabels(OptionParas& f, esPara* p, int n)
{
    for (int i = 0; i < n; i++) p->InsertChoice(&f.sheet, 0, nullptr);
    esChoice* previous = nullptr;
    for (int i = 0; i < p->length(); i++)
        if (esChrObj* c = p->IsChoice(i)) previous = static_cast<esChoice*>(c)->UpdateNumber(previous);
}

template <class T> std::vector<T*> Objects(const esPara* p)
{
    std::vector<T*> out;
    for (int i = 0; i < p->length(); i++)
        if (p->GetAt(i) == kObj)
            if (esChrObj* o = p->GetChrObj(i); o && o->isKindOf(T::ID())) out.push_back(static_cast<T*>(o));
    return out;
}

std::u16string Answer(const esChoiBox* box)
{
    const WCHAR* a = box->GetAnswer();
    return a ? std::u16string(a) : std::u16string(u"(none)");
}
} // namespace

// Option letters over one or several paragraphs: what the paragraphs end as and the labels'
// numbers; a refused case leaves every paragraph as it was.
TEST(ExamChoices, TypedOptionLettersBecomeLabels)
{
    struct Case
    {
        const char* what;
        std::vector<std::u16string> paras;
        std::vector<std::u16string> after;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"three paragraphs join into one", {u"A. x", u"B. y", u"C. z"}, {u"#x#y#z"}, {0, 1, 2}},
        {"A and B alone change nothing", {u"A. x", u"B. y"}, {u"A. x", u"B. y"}, {}},
        {"a full-width stop, then a plain one", {u"A\uFF0Ex", u"B.y", u"C.z"}, {u"#x#y#z"}, {0, 1, 2}},
        {"a colon after a full stop is no separator", {u"A\uFF0Ex", u"B:y", u"C.z"}, {u"A\uFF0Ex", u"B:y", u"C.z"}, {}},
        {"four options in one paragraph", {u"A. x  B. y\tC. z D. w"}, {u"#x#y#z#w"}, {0, 1, 2, 3}},
        {"text before A", {u"Q A. x B. y C. z"}, {u"Q A. x B. y C. z"}, {}},
        {"options end at the first missing letter", {u"A. x B. y C. z E. v"}, {u"#x#y#z E. v"}, {0, 1, 2}},
        {"colons throughout", {u"A:x", u"B:y", u"C:z"}, {u"#x#y#z"}, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // The question outlives the paragraphs that name it.
        esQues ques;
        OptionParas f;
        for (const auto& t : c.paras) f.Add(t);
        esPara* after = f.Add(u"next");
        const std::vector<esPara*> before = f.Paras();
        esPara* first = before[0];
        esPara* result = first->ReplaceChoices(&f.sheet, 0, u'A', 0, before[before.size() - 2]);
        if (c.numbers.empty())
            EXPECT_EQ(result, nullptr) << c.what;
        else
        {
            EXPECT_EQ(result, after) << c.what;
            first->OnChoiceReplaced(&f.sheet, &ques);
            EXPECT_EQ(first->GetQues(), &ques) << c.what;
            EXPECT_EQ(first->GetCompos().IsChoiPara(), 1) << c.what;
        }
        const std::vector<esPara*> now = f.Paras();
        ASSERT_EQ(now.size(), c.after.size() + 1) << c.what;
        for (size_t i = 0; i < c.after.size(); i++) EXPECT_EQ(Shown(now[i]), c.after[i]) << c.what << " " << i;
        EXPECT_EQ(LabelNumbers(now[0]), c.numbers) << c.what;
    }
}

// Options that end the box still report success: the paragraph holding them comes back.
TEST(ExamChoices, OptionsAtTheEndOfTheBoxAnswerTheirParagraph)
{
    OptionParas f;
    esPara* first = f.Add(u"A. x");
    f.Add(u"B. y");
    f.Add(u"C. z");
    EXPECT_EQ(first->ReplaceChoices(&f.sheet, 0, u'A', 0, nullptr), first);
    EXPECT_EQ(Shown(first), u"#x#y#z");
    ASSERT_EQ(f.Paras().size(), 1u);
}

// Labels already in place count as hits; the letters of valid labels are the choices, also
// found in the following choice paragraph of the same question.
TEST(ExamChoices, LabelsInPlaceAndTheChoicesTheyGive)
{
    esQues ques;
    OptionParas f;
    esPara* p = f.Add(u"x");
    PutLabels(f, p, 2);
    linetest::Fill(*p, u" C. z");
    EXPECT_NE(p->ReplaceChoices(&f.sheet, 0, u'A', 0, nullptr), nullptr);
    p->OnChoiceReplaced(&f.sheet, &ques);
    EXPECT_EQ(LabelNumbers(p), (std::vector<int>{0, 1, 2}));
    zwstr letters;
    EXPECT_EQ(p->GetChoices(letters), 1);
    EXPECT_EQ(std::u16string(letters.GetString()), u"ABC");

    esPara* stem = f.Add(u"Which?");
    esPara* options = f.Add(u"");
    PutLabels(f, options, 4);
    stem->BindQues(&ques);
    options->BindQues(&ques);
    options->OnParaStyleChanged(&f.sheet);
    zwstr found;
    EXPECT_EQ(stem->LoadChoices(found), options);
    EXPECT_EQ(std::u16string(found.GetString()), u"ABCD");
}

// The whole replacement, paragraphs joined and deleted, is one undo step back to the bytes.
TEST(ExamChoices, ReplacingIsUndoneToTheStoredBytes)
{
    esQues ques;
    OptionParas f;
    esPara* first = f.Add(u"A. x ");
    f.Add(u"B. y");
    f.Add(u"C. z");
    f.Add(u"end");
    const std::string before = f.Bytes();
    ASSERT_NE(first->ReplaceChoices(&f.sheet, 0, u'A', 0, nullptr), nullptr);
    first->OnChoiceReplaced(&f.sheet, &ques);
    ASSERT_EQ(f.Paras().size(), 2u);
    f.UndoLast();
    ASSERT_EQ(f.Paras().size(), 4u);
    EXPECT_EQ(Shown(f.Paras()[1]), u"B. y");
    EXPECT_EQ(f.Bytes(), before);
}

// Answers in parentheses: boxes made, their kind and answer, and what stays text.
TEST(ExamChoices, TypedAnswersBecomeAnswerBoxes)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        int labels;
        DWORD options;
        std::u16string after;
        int kind;  // -1: no box
        std::u16string answer;
    };
    const Case cases[] = {
        {"two letters of the choices", u"x(A C)", 4, 0x100, u"####x#", 0x2000, u"AC"},
        {"one letter", u"x\uFF08B\uFF09", 4, 0x100, u"####x#", 0x1000, u"B"},
        {"a letter beyond the choices", u"x(E)", 4, 0x100, u"####x(E)", -1, u""},
        {"true without choices", u"x(T)", 0, 0x200, u"x#", 0x3000, u"T"},
        {"true with choices", u"x(T)", 4, 0x300, u"####x(T)", -1, u""},
        {"spaces without choices, true/false", u"x(  )", 0, 0x200, u"x#", 0x3000, u"(none)"},
        {"spaces with choices", u"x( )", 4, 0x100, u"####x#", 0, u"(none)"},
        {"empty kept under 0x800", u"x()", 4, 0x900, u"####x()", -1, u""},
        {"letters kept under 0x1000", u"x(A)", 4, 0x1100, u"####x(A)", -1, u""},
        {"other text inside", u"x(A b)", 4, 0x100, u"####x(A b)", -1, u""},
        {"only the last pair, followed by spaces", u"(A) x (B)  ", 4, 0x500, u"####(A) x #  ", 0x1000, u"B"},
        {"only the last pair, followed by text", u"(A) x", 4, 0x500, u"####(A) x", -1, u""},
    };
    for (const Case& c : cases)
    {
        OptionParas f;
        esPara* p = f.Add(c.text);
        if (c.labels) PutLabels(f, p, c.labels);
        const int made = p->CheckChoiceAndBlank(&f.sheet, c.options);
        EXPECT_EQ(made, c.kind < 0 ? 0 : 1) << c.what;
        EXPECT_EQ(Shown(p), c.after) << c.what;
        const auto boxes = Objects<esChoiBox>(p);
        ASSERT_EQ(boxes.size(), c.kind < 0 ? 0u : 1u) << c.what;
        if (c.kind < 0) continue;
        EXPECT_EQ(boxes[0]->GetSetting() & 0x3000, c.kind) << c.what;
        EXPECT_EQ(boxes[0]->GetSetting() & 0x3FF, 30) << c.what;
        EXPECT_EQ(Answer(boxes[0]), c.answer) << c.what;
    }
}

// Both pairs of a paragraph become boxes without 0x400; the whole pass is one undo step.
TEST(ExamChoices, EveryPairAndItsUndo)
{
    OptionParas f;
    esPara* p = f.Add(u"a (T) b (F)");
    const std::string before = f.Bytes();
    EXPECT_EQ(p->CheckChoiceAndBlank(&f.sheet, 0x200), 2);
    EXPECT_EQ(Shown(p), u"a # b #");
    f.UndoLast();
    EXPECT_EQ(Shown(p), u"a (T) b (F)");
    EXPECT_EQ(f.Bytes(), before);
}

// Runs of underscores up to the limit (low nibble n: n × 2 + 10 units) become blanks of five
// times their length; longer runs and runs without the option stay text.
TEST(ExamChoices, UnderscoreRunsBecomeBlanks)
{
    struct Case
    {
        int run;
        DWORD options;
        bool blank;
        int size;
    };
    const Case cases[] = {
        {30, 0x2000A, true, 150}, {31, 0x2000A, false, 0}, {10, 0x20000, true, 50},
        {11, 0x20000, false, 0},  {8, 0x10000, false, 0},  {8, 0x24000, true, -1},
    };
    for (const Case& c : cases)
    {
        OptionParas f;
        esPara* p = f.Add(u"x" + std::u16string((size_t)c.run, u'_') + u"y");
        p->CheckChoiceAndBlank(&f.sheet, c.options);
        const auto blanks = Objects<esBlankBox>(p);
        ASSERT_EQ(blanks.size(), c.blank ? 1u : 0u) << c.run << " " << std::hex << c.options;
        if (!c.blank)
        {
            EXPECT_EQ(p->length(), c.run + 2);
            continue;
        }
        EXPECT_EQ(Shown(p), u"x#y");
        // -1: the exam style's default size.
        const int size = c.size >= 0 ? c.size : (int)(f.sheet.GetExamStyle()->m_dwLayout[2] & 0xFF);
        EXPECT_EQ(blanks[0]->GetSize(), size) << c.run;
    }
}

// Underlined spaces become an empty blank; underlined text becomes a blank holding that text,
// unless 0x40000 keeps it; a default font below 4 units high measures as a font of height 4.
TEST(ExamChoices, UnderlinedRunsAndATinyDefaultFont)
{
    OptionParas f;
    const WORD u = f.UnderlinedFont();
    esPara* p = f.Add(u"a");
    linetest::Fill(*p, u"    ", u);
    linetest::Fill(*p, u"b", 0);
    linetest::Fill(*p, u"cd", u);
    ASSERT_EQ(p->GetFontAt(1), u);
    ASSERT_NE(f.sheet.GetStyleObj(u)->m_dwFlags & 0x1000, 0u) << std::hex << f.sheet.GetStyleObj(u)->m_dwFlags;
    esPara* kept = f.Add(u"a");
    linetest::Fill(*kept, u"    ", u);
    linetest::Fill(*kept, u"b", 0);
    linetest::Fill(*kept, u"cd", u);
    p->CheckChoiceAndBlank(&f.sheet, 0x10000);
    EXPECT_EQ(Shown(p), u"a#b#");
    ASSERT_EQ(Objects<esBlankBox>(p).size(), 2u);
    EXPECT_EQ(Objects<esBlankBox>(p)[0]->GetSize(), 20);
    EXPECT_EQ(Objects<esBlankBox>(p)[1]->GetSize(), 10);
    ASSERT_NE(Objects<esBlankBox>(p)[1]->First(), nullptr);
    EXPECT_EQ(linetest::Text(*Objects<esBlankBox>(p)[1]->First()->GetFirst()), u"cd");
    EXPECT_EQ(linetest::Text(*Objects<esBlankBox>(p)[0]->First()->GetFirst()), u"");
    esPara key;
    p->GetBoxAnswer(&key, &f.sheet, 0, 0);
    EXPECT_EQ(linetest::Text(key), u"cd");
    kept->CheckChoiceAndBlank(&f.sheet, 0x50000);
    EXPECT_EQ(Shown(kept), u"a#bcd") << "0x40000 leaves underlined text alone";

    esFont* tiny = f.sheet.GetStyleObj(0)->Clone();
    tiny->m_nHeight = 1;
    const WORD t = (WORD)f.sheet.GetIndex(tiny);
    ASSERT_LT(f.sheet.GetFontHeight(t, 1.0f), 2);
    esPara* wide = f.Add(u"\uFF3F\uFF3F\uFF3F");
    wide->m_wFont = t;
    tag_ZABC* pos = wide->MakeChrPositions();
    ASSERT_NE(pos, nullptr);
    for (int i = 0; i < 3; i++) pos[i].w = 10;
    ASSERT_NE(wide->GetChrPositions(), nullptr);
    ASSERT_EQ(wide->GetChrPositions()[2].Width(), 10);
    wide->CheckChoiceAndBlank(&f.sheet, 0x20003);
    const auto blanks = Objects<esBlankBox>(wide);
    ASSERT_EQ(blanks.size(), 1u);
    // 30 width units in halves of 4: 15 units.
    EXPECT_EQ(blanks[0]->GetSize(), 75);
}

// Blanks made from underscores and from underlined text, with their content, are one undo step
// back to the stored bytes.
TEST(ExamChoices, BlanksWithContentAndTheirUndo)
{
    OptionParas f;
    const WORD u = f.UnderlinedFont();
    esPara* p = f.Add(u"a");
    linetest::Fill(*p, u"xy", u);
    linetest::Fill(*p, u" b____", 0);
    const std::string before = f.Bytes();
    p->CheckChoiceAndBlank(&f.sheet, 0x30000);
    EXPECT_EQ(Shown(p), u"a# b#");
    ASSERT_EQ(Objects<esBlankBox>(p).size(), 2u);
    EXPECT_EQ(linetest::Text(*Objects<esBlankBox>(p)[0]->First()->GetFirst()), u"xy");
    EXPECT_EQ(Objects<esBlankBox>(p)[1]->GetSize(), 20);
    f.UndoLast();
    EXPECT_EQ(Shown(p), u"axy b____");
    EXPECT_EQ(f.Bytes(), before);
}

// A final answer box gets one marked tab in front of it, once.
TEST(ExamChoices, AnAnswerTabGoesBeforeAFinalBox)
{
    OptionParas f;
    esPara* p = f.Add(u"x(A)");
    PutLabels(f, p, 4);
    EXPECT_EQ(p->CheckChoiceAndBlank(&f.sheet, 0x8100), 1);
    ASSERT_EQ(Shown(p), u"####x\t#");
    const esFont* tab = f.sheet.GetStyleObj(p->GetFontAt(p->length() - 2));
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->m_dwFlags & 0x8000, 0u);
    p->CheckChoiceAndBlank(&f.sheet, 0x8000);
    EXPECT_EQ(Shown(p), u"####x\t#") << "the marked tab is there already";
    esPara* plain = f.Add(u"x(A)");
    PutLabels(f, plain, 4);
    p->CheckChoiceAndBlank(&f.sheet, 0x100);
    EXPECT_EQ(Shown(plain), u"####x(A)");
}

// Marks are numbered in text order; an older mark right before another hands its number over.
TEST(ExamChoices, MarksNumberInTextOrder)
{
    esPara p;
    linetest::Fill(p, u"abcdef");
    esChoice* marks[3];
    for (int i = 0; i < 3; i++)
    {
        marks[i] = new esChoice();
        marks[i]->CreateItem(0, nullptr);
        ASSERT_EQ(p.AddChrObj(marks[i], i * 3, nullptr), 1);
    }
    esChoice* previous = nullptr;
    for (esChoice* m : marks) previous = m->UpdateNumber(previous);
    zwstr letters;
    for (esChoice* m : marks)
    {
        EXPECT_EQ(m->IsValid(), 1);
        m->LoadOption(letters);
    }
    EXPECT_EQ(std::u16string(letters.GetString()), u"ABC");

    esPara q;
    esChoice* older = new esChoice();
    esChoice* newer = new esChoice();
    ASSERT_EQ(q.AddChrObj(older, 0, nullptr), 1);
    ASSERT_EQ(q.AddChrObj(newer, 1, nullptr), 1);
    newer->UpdateNumber(older->UpdateNumber(nullptr));
    EXPECT_EQ(older->IsValid(), 0);
    EXPECT_EQ(newer->GetNumber(), 0);

    esChoice y;
    y.CreateItem(0, nullptr);
    // Number 26 is past Z: no letter.
    y.UpdateNumber(nullptr);
    for (int i = 0; i < 26; i++) y.UpdateNumber(&y);
    zwstr none;
    EXPECT_EQ(y.GetNumber(), 26);
    EXPECT_EQ(y.LoadOption(none), 0);
    EXPECT_TRUE(none.IsEmpty());
}

// An answer box keeps its setting, choices and answer through its stored form; a stored count
// beyond the bytes raises the memory exception.
TEST(ExamChoices, AnswerBoxStoredFormRoundTrips)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esChoiBox box;
    box.Create(&sheet, 0x2000, zwstr(u"AC"), 0);
    zMemory m;
    {
        zArchive ar(&m, 0);
        box.Serialize(ar, &sheet, 0);
    }
    const std::string bytes((const char*)m.GetData(), (size_t)m.GetLength());
    // Type code, font, flags, setting, the two counts and the answer.
    ASSERT_EQ(bytes.size(), 2u + 2 + 2 + 2 + 2 + 4);
    EXPECT_EQ((BYTE)bytes[6] | (BYTE)bytes[7] << 8, 0x2000 | 30);
    EXPECT_EQ((BYTE)bytes[8], 0);
    EXPECT_EQ((BYTE)bytes[9], 2);
    for (size_t cut = 2; cut <= bytes.size(); cut++)
    {
        zMemory in;
        in.Write(bytes.data() + 2, (unsigned)(cut - 2));
        in.Seek(0, 0);
        zArchive ar(&in, 1);
        esChoiBox read;
        if (cut < bytes.size())
        {
            EXPECT_THROW(read.Serialize(ar, &sheet, 0), int) << cut;
            continue;
        }
        read.Serialize(ar, &sheet, 0);
        EXPECT_EQ(read.GetSetting(), 0x2000 | 30);
        EXPECT_EQ(Answer(&read), u"AC");
        EXPECT_EQ(read.GetChoices(), nullptr);
    }
    esChoiBox none;
    none.Create(&sheet, 0, zwstr(u"AC"), 0);
    EXPECT_EQ(none.GetAnswer(), nullptr) << "kind 0 keeps no answer";
}

// Rebuilding a text's character relations numbers its marks in text order; a numbered mark in a
// style sheet's text lays out a label as wide as a whole number of quarter font heights plus a
// half, an unnumbered one half a font height.
TEST(ExamChoices, MarksAreNumberedByTheTextAndLaidOutFromTheExamStyle)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esPara p;
    linetest::Fill(p, u"x y z", 0);
    for (int at : {4, 2, 0})
    {
        esChoice* mark = new esChoice();
        mark->CreateItem(0, &sheet);
        ASSERT_EQ(p.AddChrObj(mark, at, nullptr), 1);
    }
    p.ResetChrRelation(&sheet);
    EXPECT_EQ(LabelNumbers(&p), (std::vector<int>{0, 1, 2}));

    testsupport::DibSurface surface(64, 64);
    eg_gui::GDC dc(surface.dc());
    esChoice* first = static_cast<esChoice*>(p.IsChoice(0));
    ASSERT_NE(first, nullptr);
    first->SetModifiedFlags(0);
    first->ResetObjSize(&dc, &sheet, 0, 1.0f);
    const int H = sheet.GetGivenFont(ES_GIVEN_CHOICE_LABEL, first->GetFont(), 1.0f)->GetFontHeight();
    ASSERT_GE(H, 4);
    ASSERT_NE(first->GetLabel(), nullptr);
    EXPECT_EQ(std::u16string(first->GetLabel()->GetText()), u"A.");
    EXPECT_EQ(first->Width() % (H / 4), 0);
    EXPECT_GE(first->Width(), first->GetLabel()->GetWidth() / (H / 4) * (H / 4) + H / 2);
    EXPECT_GT(first->m_nAscent, 0);
    EXPECT_EQ(first->IsModified(), 0);

    esChoice loose;
    loose.CreateItem(0, &sheet);
    loose.SetModifiedFlags(0);
    loose.ResetObjSize(&dc, &sheet, 0, 1.0f);
    EXPECT_EQ(loose.Width(), H / 2);
}

// A box behind the labels A to D takes them as its choices; its answer shows through the exam
// style, "###" for a letter given twice; the laid-out box is the style's brackets around the
// answer, at least three font heights wide for a multiple choice.
TEST(ExamChoices, AnAnswerBoxShowsItsAnswerBetweenTheStylesBrackets)
{
    OptionParas f;
    esPara* p = f.Add(u"x(A C)");
    PutLabels(f, p, 4);
    ASSERT_EQ(p->CheckChoiceAndBlank(&f.sheet, 0x100), 1);
    esChoiBox* box = Objects<esChoiBox>(p)[0];
    EXPECT_EQ(box->UpdateChoices(), p);
    EXPECT_EQ(std::u16string(box->GetChoices()), u"ABCD");
    const zwstr shown = box->BuildAnswer(&f.sheet, 1);
    EXPECT_EQ(std::u16string(shown.GetString()), u"AC");

    testsupport::DibSurface surface(64, 64);
    eg_gui::GDC dc(surface.dc());
    box->SetModifiedFlags(0);
    box->ResetObjSize(&dc, &f.sheet, 0, 1.0f);
    const esQuesStyle* style = f.sheet.GetExamStyle();
    const std::u16string expected = std::u16string(style->m_strTexts[0].GetString()) + u"\bAC\b" + style->m_strTexts[1].GetString();
    ASSERT_NE(box->GetBox().GetText(), nullptr);
    EXPECT_EQ(std::u16string(box->GetBox().GetText()), expected);
    const int H = f.sheet.GetGivenFont(ES_GIVEN_ANSWER, box->GetFont(), 1.0f)->GetFontHeight();
    EXPECT_GE(box->Width(), 3 * H);
    EXPECT_GT(box->Height(), 0);

    box->SetAnswer(u"BB");
    EXPECT_EQ(std::u16string(box->BuildAnswer(&f.sheet, 1).GetString()), u"###");
    EXPECT_TRUE(box->BuildAnswer(&f.sheet, 0).IsEmpty());
    esPara key;
    box->SetAnswer(u"D");
    box->GetAnswer(&key, &f.sheet, 0, 0);
    box->GetAnswer(&key, &f.sheet, 0, 0);
    EXPECT_EQ(linetest::Text(key), u"D, D");
}

// The answer boxes of a paragraph, the answer key they give, the end of an exam part and the
// feature test of a word.
TEST(ExamChoices, AnswerKeyExamTailAndFeatures)
{
    OptionParas f;
    esPara* p = f.Add(u"x(T) y(F)");
    ASSERT_EQ(p->CheckChoiceAndBlank(&f.sheet, 0x200), 2);
    zQueue<esChoiBox*> boxes;
    EXPECT_EQ(p->GetAnswerBoxs(boxes), 2);
    EXPECT_EQ(boxes.GetCount(), 2);
    esPara key;
    p->GetBoxAnswer(&key, &f.sheet, u';', 0);
    EXPECT_EQ(linetest::Text(key), u"T;F");

    esPara* body = f.Add(u"after", 0);
    body->OnParaStyleChanged(&f.sheet);
    EXPECT_EQ(f.head->IsExamTail(), 0) << "the option paragraph continues the question";
    EXPECT_EQ(p->IsExamTail(), 1) << "body text follows";
    EXPECT_EQ(body->IsExamTail(), 0) << "body text is no exam part";

    EXPECT_EQ(f.head->CheckFeatre(8, 1, -1, -1), 1);
    EXPECT_EQ(f.head->CheckFeatre(8, 2, -1, -1), 0);
    EXPECT_EQ(f.head->CheckFeatre(8, 1, f.head->GetCompos().level(), 0), 1);
    EXPECT_EQ(f.head->CheckFeatre(8, 1, f.head->GetCompos().level() + 1, -1), 0);
    EXPECT_EQ(p->CheckFeatre(8, 0, -1, -1), 1);
}
