// Choice marks and choice boxes: the marks' numbers and take-over rule, their label width and
// mark-up; the boxes' stored tail (exact bytes, round trips, damaged tails), mark-up names, the
// typed box's score and answer bounds, the dialog's configuration, the options and box text they
// show, "###" for answers the marks cannot give, the answer's removal with undo, and the
// objects drawn off-screen.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/text/esequbox.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
using Bytes = std::vector<BYTE>;

// Reads bytes (without the leading type code) into obj; false when the reading raised.
bool QoRead(esObject& obj, const Bytes& bytes)
{
    zMemory m;
    {
        zArchive out(&m, 0);
        if (!bytes.empty()) out.Write(bytes.data(), (DWORD)bytes.size());
    }
    zArchive in(&m, 1);
    try
    {
        obj.Serialize(in, nullptr, 0);
    }
    catch (...)
    {
        return false;
    }
    return true;
}

std::u16string QoText(esChrObj& obj)
{
    zMemory m;
    {
        zArchive ar(&m, 0);
        obj.GetText(ar);
    }
    return std::u16string((const char16_t*)m.GetData(), m.GetLength() / 2);
}

std::u16string QoAnswer(const esChoiBox& box)
{
    const WCHAR* a = box.GetAnswer();
    return a ? std::u16string(a) : std::u16string(u"(none)");
}

// A paragraph of a sheet: text with marks at the given positions, numbered in text order.
struct QoPara
{
    QoPara() { sheet.CheckMakeFont0(); }
    void Marks(const std::vector<int>& at, int length) { Marks(at, std::u16string((size_t)length, u'x')); }
    void Marks(const std::vector<int>& at, const std::u16string& text)
    {
        linetest::Fill(para, text, 0);
        for (int pos : at)
        {
            auto* mark = new esChoice();
            mark->CreateItem(0, &sheet);
            ASSERT_EQ(para.AddChrObj(mark, pos, nullptr), 1);
        }
        Renumber();
    }
    void Renumber()
    {
        esChoice* previous = nullptr;
        for (int i = 0; i < para.length(); i++)
            if (esChrObj* c = para.IsChoice(i)) previous = static_cast<esChoice*>(c)->UpdateNumber(previous);
    }
    std::vector<esChoice*> Choices()
    {
        std::vector<esChoice*> out;
        for (int i = 0; i < para.length(); i++)
            if (esChrObj* c = para.IsChoice(i)) out.push_back(static_cast<esChoice*>(c));
        return out;
    }
    esChoiBox* AddBox(WORD setting, const WCHAR* answer)
    {
        auto* box = new esChoiBox();
        box->CreateItem(setting, &sheet);
        if (answer) box->SetAnswer(answer);
        EXPECT_EQ(para.AddChrObj(box, para.length(), nullptr), 1);
        return box;
    }
    esStyleSheet sheet{nullptr};
    esPara para;
};

// The items of one mark-up line.
std::vector<const ndItem*> QoItems(const ndLine* line)
{
    std::vector<const ndItem*> out;
    for (const ndItem* i = line->GetNodes().first(); i; i = i->next()) out.push_back(i);
    return out;
}

std::u16string QoPrm(const ndNode* node, const std::u16string& name)
{
    for (const ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext)
        if (p->GetName() == name) return p->GetValue();
    return u"(none)";
}
} // namespace

// Marks at 5, 20 and 40 are A, B and C; a mark right behind an older one (flag bit 15 clear)
// takes its number over, behind a new one it follows it; the 257th mark restarts at 0.
TEST(ChoiceMarks, NumbersInTextOrderAndTheTakeOverRule)
{
    QoPara f;
    f.Marks({5, 20, 40}, 50);
    zwstr letters;
    std::vector<int> numbers;
    for (esChoice* c : f.Choices())
    {
        numbers.push_back(c->GetNumber());
        EXPECT_EQ(c->LoadOption(letters), 1);
    }
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(std::u16string(letters.GetString()), u"ABC");

    for (WORD flags : {0x0000, 0x8000})
    {
        esChoice first, second;
        first.SetStyle(flags);
        first.SetPos(3);
        second.SetPos(4);
        second.UpdateNumber(first.UpdateNumber(nullptr));
        EXPECT_EQ(first.GetNumber(), flags ? 0 : 128) << flags;
        EXPECT_EQ(second.GetNumber(), flags ? 1 : 0) << flags;
    }

    std::vector<esChoice> many(257);
    esChoice* previous = nullptr;
    for (size_t i = 0; i < many.size(); i++)
    {
        many[i].SetStyle(0x8000);
        many[i].SetPos((int)i * 2);
        previous = many[i].UpdateNumber(previous);
    }
    EXPECT_EQ(many[26].GetNumber(), 26);
    zwstr none;
    EXPECT_EQ(many[26].LoadOption(none), 0);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(many[128].IsValid(), 0);
    EXPECT_EQ(many[255].GetNumber(), 255);
    EXPECT_EQ(many[256].GetNumber(), 0);

    // Read back or copied, a mark is unnumbered until its text numbers it again.
    esChoice read;
    ASSERT_TRUE(QoRead(read, [&] { Bytes b = estest::StoreBytes(*f.Choices()[1]); return Bytes(b.begin() + 2, b.end()); }()));
    EXPECT_EQ(read.GetNumber(), 128);
    esChoice copy;
    copy.UpdateNumber(nullptr);
    copy.CopyFrom(f.Choices()[1], nullptr);
    EXPECT_EQ(copy.GetNumber(), 128);
}

// A numbered mark is its label cut to quarters of the font height plus half a height; an
// unnumbered one half a font height; a font too small for a quarter still lays out.
TEST(ChoiceMarks, LabelWidthInQuartersOfTheFontHeight)
{
    QoPara f;
    f.Marks({0, 3}, 6);
    testsupport::DibSurface surface(64, 64);
    eg_gui::GDC dc(surface.dc());
    esChoice* b = f.Choices()[1];
    b->SetModifiedFlags(0);
    b->ResetObjSize(&dc, &f.sheet, 0, 1.0f);
    const int H = f.sheet.GetGivenFont(ES_GIVEN_CHOICE_LABEL, b->GetFont(), 1.0f)->GetFontHeight();
    ASSERT_GE(H, 4);
    const int q = H / 4;
    ASSERT_NE(b->GetLabel(), nullptr);
    EXPECT_EQ(QoText(*b), u"\tB.");
    EXPECT_EQ(b->Width(), (b->GetLabel()->GetWidth() / q + 2) * q);

    esChoice loose;
    loose.SetModifiedFlags(0);
    loose.ResetObjSize(&dc, &f.sheet, 0, 1.0f);
    EXPECT_EQ(loose.Width(), H / 2);
    EXPECT_EQ(QoText(loose), u"\t");

    esFont* tiny = f.sheet.GetStyleObj(0)->Clone();
    tiny->SetFontSize(1);
    const WORD small = (WORD)f.sheet.GetIndex(tiny);
    esChoice* a = f.Choices()[0];
    a->ResetFont(small, nullptr);
    a->SetModifiedFlags(0);
    a->ResetObjSize(&dc, &f.sheet, 0, 1.0f);
    EXPECT_GE(a->Width(), 0);
}

// Mark-up: the first mark is "A." flagged 0x400; a later one after a line break adds 0x1000,
// after other text 0x2000; an unnumbered mark writes nothing.
TEST(ChoiceMarks, MarkUpTagsAndTheirFlags)
{
    QoPara f;
    // Marks go in at their final places, left to right: a line break stands before the second.
    f.Marks({0, 4, 7}, u"xx\nxx");
    ndSheet sheet(0);
    ndLine* line = sheet.new_line(0);
    {
        ndBuff buff(&sheet, line);
        for (esChoice* c : f.Choices()) EXPECT_EQ(c->MakeEml(&buff, 0), nullptr);
        esChoice loose;
        loose.MakeEml(&buff, 0);
    }
    const auto items = QoItems(line);
    ASSERT_EQ(items.size(), 3u);
    const struct
    {
        const char16_t* name;
        DWORD flags;
    } want[] = {{u"A.", 0x400}, {u"B.", 0x1400}, {u"C.", 0x2400}};
    for (size_t i = 0; i < 3; i++)
    {
        const auto* tag = dynamic_cast<const ndTag*>(items[i]);
        ASSERT_NE(tag, nullptr) << i;
        EXPECT_EQ(tag->GetName(), want[i].name) << i;
        EXPECT_EQ(tag->m_dwFlags, want[i].flags) << i;
    }
}

// The tail is the WORD setting, the two count bytes, the choices and the answer, exactly; it
// reads back to the same bytes. Counts are stored as what they hold: an answer of 300 characters
// set directly stores its first 255.
TEST(ChoiceBoxes, StoredTailExactBytesAndRoundTrip)
{
    esChoiBox box;
    box.m_wSetting = 0x1000 | 30;
    ASSERT_EQ(box.ConfigBox(u"AB", u"B", 0x1000 | 30), 1);
    const Bytes bytes = estest::StoreBytes(box);
    const Bytes want = {38, 0, 0, 0, 0, 0, 30, 0x10, 2, 1, 'A', 0, 'B', 0, 'B', 0};
    EXPECT_EQ(bytes, want);
    esChoiBox back;
    ASSERT_TRUE(QoRead(back, Bytes(bytes.begin() + 2, bytes.end())));
    EXPECT_EQ(estest::StoreBytes(back), bytes);
    EXPECT_EQ(QoAnswer(back), u"B");

    esChoiBox empty;
    EXPECT_EQ(estest::StoreBytes(empty), (Bytes{38, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    esChoiBox longer;
    longer.SetAnswer(std::u16string(300, u'C').c_str());
    const Bytes cut = estest::StoreBytes(longer);
    EXPECT_EQ(cut[9], 255);
    EXPECT_EQ(cut.size(), 10u + 2 * 255);
    esChoiBox cutBack;
    ASSERT_TRUE(QoRead(cutBack, Bytes(cut.begin() + 2, cut.end())));
    EXPECT_EQ(estest::StoreBytes(cutBack), cut);
}

// Every cut of a tail and counts of 255 past its end raise the memory exception; the box keeps
// nothing of the damaged tail.
TEST(ChoiceBoxes, DamagedTailsRaiseAndKeepNothing)
{
    esChoiBox box;
    ASSERT_EQ(box.ConfigBox(u"ABCD", u"CD", 0x2000 | 12), 1);
    const Bytes whole = estest::StoreBytes(box);
    std::vector<Bytes> damaged;
    for (size_t cut = 2; cut < whole.size(); cut++) damaged.emplace_back(whole.begin() + 2, whole.begin() + (long)cut);
    Bytes choices255(whole.begin() + 2, whole.end());
    choices255[6] = 255;
    damaged.push_back(choices255);
    Bytes answer255(whole.begin() + 2, whole.end());
    answer255[7] = 255;
    damaged.push_back(answer255);
    for (size_t i = 0; i < damaged.size(); i++)
    {
        esChoiBox back;
        ASSERT_EQ(back.ConfigBox(u"", u"keep", 7), 1);
        EXPECT_FALSE(QoRead(back, damaged[i])) << i;
        EXPECT_EQ(QoAnswer(back), u"keep") << i;
        EXPECT_EQ(back.GetSetting(), 7) << i;
        EXPECT_EQ(back.GetChoices(), nullptr) << i;
    }
}

// The node name follows the box type; the answer is its line, explicit choices "opts" and a
// score not 0 "*sc".
TEST(ChoiceBoxes, MarkUpNamesOptionsAndScore)
{
    const struct
    {
        WORD setting;
        const WCHAR* choices;
        const WCHAR* answer;
        const char16_t* name;
        const char16_t* opts;
        const char16_t* score;
    } cases[] = {
        {0x1000 | 30, u"", u"B", u"\\sbx", u"(none)", u"30"},
        {0x2000 | 5, u"ABCD", u"AC", u"\\mbx", u"ABCD", u"5"},
        {0x3000, u"", u"T", u"\\jbx", u"(none)", u"(none)"},
        {0x0000 | 1000, u"", u"", u"\\obx", u"(none)", u"1000"},
    };
    for (const auto& c : cases)
    {
        esChoiBox box;
        box.ConfigBox(c.choices, c.answer, c.setting);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(box, sheet);
        ASSERT_NE(node, nullptr) << c.setting;
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_EQ(QoPrm(node, u"opts"), c.opts) << c.setting;
        EXPECT_EQ(QoPrm(node, u"*sc"), c.score) << c.setting;
        const ndItem* first = node->GetChildren().first();
        EXPECT_EQ(first != nullptr, *c.answer != 0) << c.setting;
        if (first)
        {
            const auto* answerLine = dynamic_cast<const ndLine*>(first);
            ASSERT_NE(answerLine, nullptr);
            ASSERT_NE(answerLine->GetNodes().first(), nullptr);
            EXPECT_EQ(answerLine->GetNodes().first()->GetFirstChar(), c.answer[0]);
        }
    }
}

// A typed box: setting 0 scores 30 with no answer, a given score stays, a given setting takes
// the answer unless it is longer than the 255 a stored count holds.
TEST(ChoiceBoxes, TypedBoxScoreAndAnswerBounds)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    const struct
    {
        WORD setting;
        int answerLength;
        WORD wantSetting;
        bool hasAnswer;
    } cases[] = {
        {0, 1, 30, false},
        {0x1000, 1, 0x1000 | 30, true},
        {0x1000 | 5, 2, 0x1000 | 5, true},
        {0x2000, 255, 0x2000 | 30, true},
        {0x2000, 256, 0x2000 | 30, false},
    };
    for (const auto& c : cases)
    {
        esChoiBox box;
        box.Create(&sheet, c.setting, zwstr(std::u16string((size_t)c.answerLength, u'A').c_str()), 0);
        EXPECT_EQ(box.GetSetting(), c.wantSetting) << c.setting << " " << c.answerLength;
        EXPECT_EQ(box.IsHasAnswer() != 0, c.hasAnswer) << c.setting << " " << c.answerLength;
    }
}

// The dialog's values: the same ones change nothing; an answer over 250 characters or choices
// over 255 are refused whole; null texts are refused.
TEST(ChoiceBoxes, TheDialogsConfigurationAndItsBounds)
{
    esChoiBox box;
    ASSERT_EQ(box.ConfigBox(u"ABC", u"A", 0x1000 | 30), 1);
    EXPECT_EQ(box.ConfigBox(u"ABC", u"A", 0x1000 | 30), 0);
    EXPECT_EQ(box.ConfigBox(u"ABC", std::u16string(251, u'A').c_str(), 0x1000 | 40), 0);
    EXPECT_EQ(box.ConfigBox(std::u16string(256, u'A').c_str(), u"B", 0x1000 | 40), 0);
    EXPECT_EQ(box.ConfigBox(nullptr, u"B", 0), 0);
    EXPECT_EQ(box.ConfigBox(u"ABC", nullptr, 0), 0);
    EXPECT_EQ(QoAnswer(box), u"A");
    EXPECT_EQ(box.GetSetting(), 0x1000 | 30);
    EXPECT_EQ(std::u16string(box.GetChoices()), u"ABC");
    EXPECT_EQ(box.ConfigBox(u"ABC", std::u16string(250, u'B').c_str(), 0x1000 | 30), 1);
    EXPECT_EQ(box.ConfigBox(u"ABCD", std::u16string(250, u'B').c_str(), 0x1000 | 30), 1);
    EXPECT_EQ(std::u16string(box.GetChoices()), u"ABCD");
}

// A box after marks A to D takes their letters; answers that repeat a letter or lie outside
// A..I show "###" and give nothing to the key; the box text is " (" answer ") " by default; in
// automatic mode a changed option list alone is not taken.
TEST(ChoiceBoxes, AutomaticChoicesShownAnswersAndBoxText)
{
    const struct
    {
        const WCHAR* answer;
        const char16_t* shown;
        const char16_t* key;
    } cases[] = {
        {u"B", u"B", u"B"},
        {u"BD", u"BD", u"BD"},
        {u"BB", u"###", u""},
        {u"J", u"###", u""},
    };
    for (const auto& c : cases)
    {
        QoPara f;
        f.Marks({0, 2, 4, 6}, 8);
        esChoiBox* box = f.AddBox(0x1000 | 30, c.answer);
        EXPECT_EQ(box->UpdateChoices(), &f.para);
        EXPECT_EQ(box->IsAutoMode(), 1);
        EXPECT_EQ(std::u16string(box->GetChoices()), u"ABCD");
        EXPECT_EQ(std::u16string(box->BuildChoices(&f.sheet).GetString()), u"ABCD");
        const zwstr shown = box->BuildAnswer(&f.sheet, 1);
        EXPECT_EQ(std::u16string(shown.GetString()), c.shown) << (int)(&c - cases);
        EXPECT_EQ(std::u16string(box->BuildAnswer(&f.sheet, 0).GetString()), c.key) << (int)(&c - cases);
        const zwstr content = box->BuildContent(&f.sheet, shown);
        EXPECT_EQ(std::u16string(content.GetString()), u" (\b" + std::u16string(c.shown) + u"\b) ") << (int)(&c - cases);
        EXPECT_EQ(box->ConfigBox(u"XYZ", c.answer, 0x1000 | 30), 0) << (int)(&c - cases);
        EXPECT_EQ(std::u16string(box->GetChoices()), u"ABCD");
    }
    // Without marks or explicit choices a box offers T and F.
    esChoiBox plain;
    EXPECT_EQ(std::u16string(plain.BuildChoices(nullptr).GetString()), u"TF");
}

// Clearing the answer with a history open records 0xE060; undoing it brings the answer back and
// redoing removes it again.
TEST(ChoiceBoxes, ClearIsRecordedAndUndone)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    linetest::OpenHistory history(&sheet);
    esChoiBox box;
    box.GetID(0);
    ASSERT_EQ(box.ConfigBox(u"", u"CA", 0x2000 | 30), 1);
    const Bytes before = estest::StoreBytes(box);
    EXPECT_EQ(box.Clear(), 0);
    EXPECT_EQ(history.Count(), 1);
    const auto* record = dynamic_cast<const esUnData*>(history.undo.GetCurRec()->GetFirst());
    ASSERT_NE(record, nullptr) << "the answer is kept as a data record";
    EXPECT_EQ(record->GetCode(), 0xE060);
    EXPECT_EQ(box.GetAnswer(), nullptr);
    const Bytes cleared = estest::StoreBytes(box);
    EXPECT_NE(cleared, before);
    history.UndoLast();
    EXPECT_EQ(estest::StoreBytes(box), before);
    EXPECT_EQ(QoAnswer(box), u"CA");
    history.RedoLast();
    EXPECT_EQ(estest::StoreBytes(box), cleared);
}

// The question objects on an off-screen surface: the labels A. to D., the answer box showing its
// answer and a blank with its content each leave ink within their own widths, and a hidden
// answer leaves the box's middle empty (build/test-output/tables/choices-blanks.png).
TEST(QuestionPictures, LabelsBoxAndBlankDrawInTheirPlaces)
{
    const int scale = 40;
    QoPara f;
    f.Marks({0, 2, 4, 6}, 8);
    esChoiBox* box = f.AddBox(0x1000 | 30, u"B");
    auto* blank = new esBlankBox();
    blank->CreateItem(30, &f.sheet);
    ASSERT_EQ(f.para.AddChrObj(blank, f.para.length(), nullptr), 1);
    ASSERT_NE(blank->First(), nullptr);
    linetest::Fill(*blank->First()->GetFirst(), u"x+1", blank->First()->GetFirst()->m_wFont);
    f.sheet.GetExamStyle()->m_dwLayout[2] |= 1u << 21;

    layouttest::LogicalCanvas shown(900, 100, scale * 900, scale * 100);
    testsupport::DibSurface& surface = shown.surface;
    eg_gui::GDC& dc = shown.dc;
    esRender render(&dc, &f.sheet);
    std::vector<esCharEx*> objects;
    for (esChoice* c : f.Choices()) objects.push_back(c);
    objects.push_back(box);
    objects.push_back(blank);
    int x = 10 * scale;
    std::vector<std::pair<int, int>> spans;
    for (esCharEx* obj : objects)
    {
        obj->SetModifiedFlags(0);
        if (obj == blank)
            blank->RecalcLayout(&dc, &f.sheet, 0, 1.0f);
        else if (obj == box)
            box->ResetObjSize(&dc, &f.sheet, 0, 1.0f);
        else
            static_cast<esChoice*>(obj)->ResetObjSize(&dc, &f.sheet, 0, 1.0f);
        ASSERT_GT(obj->Width(), 0);
        obj->Draw(&render, nullptr, x, 20 * scale, 0, 1.0f);
        spans.emplace_back(x / scale, (x + obj->Width()) / scale);
        x += obj->Width() + 20 * scale;
    }
    ASSERT_LT(x / scale, 900);
    const auto ink = [&](testsupport::DibSurface& s, int from, int to) {
        int n = 0;
        for (int py = 0; py < 100; py++)
            for (int px = std::max(from, 0); px <= std::min(to, 899); px++) n += (s.Pixel(px, py) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    for (size_t i = 0; i < spans.size(); i++) EXPECT_GT(ink(surface, spans[i].first, spans[i].second), 0) << i;
    // Nothing between the objects.
    for (size_t i = 0; i + 1 < spans.size(); i++)
        EXPECT_EQ(ink(surface, spans[i].second + 3, spans[i + 1].first - 3), 0) << i;
    EXPECT_TRUE(surface.SavePng(testsupport::OutputDir() + "/tables/choices-blanks.png"));

    // With answers hidden the box draws its brackets only: less ink, the same width.
    const int shownInk = ink(surface, spans[4].first, spans[4].second);
    const int width = box->Width();
    ASSERT_GE(f.sheet.HideEmbdedAnswer(1), 0);
    layouttest::LogicalCanvas hidden(900, 100, scale * 900, scale * 100);
    {
        esRender hrender(&hidden.dc, &f.sheet);
        box->SetModifiedFlags(0);
        box->ResetObjSize(&hidden.dc, &f.sheet, 0, 1.0f);
        box->Draw(&hrender, nullptr, spans[4].first * scale, 20 * scale, 0, 1.0f);
    }
    EXPECT_EQ(box->Width(), width);
    EXPECT_LT(ink(hidden.surface, spans[4].first, spans[4].second), shownInk);
}
