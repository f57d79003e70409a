// Pinyin: readings from the syllable table and the reading's font, and lines whose ideographs
// become pinyin templates and back, with undo.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/espinyin.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/historybox_fixture.h"
#include "testsupport/testsupport.h"

using namespace linetest;

namespace
{
const WCHAR kZhong = 0x4E2D; // zhong, tone 1
const WCHAR kWen = 0x6587;   // wen, tone 2
const WCHAR kAi = 0x4E01;    // ai, tone 3 (its own entry, not the real reading)
const WCHAR kEr = 0x4E02;    // er, tone 2
const WCHAR kBare = 0x4E03;  // no reading

WORD Entry(WORD initial, WORD final, WORD tone)
{
    return (WORD)((initial << 9) | (final << 3) | tone);
}

// A table file of count entries, the given ones filled in.
std::string Table(int count, const std::map<WCHAR, WORD>& entries)
{
    std::string bytes((size_t)count * 2, '\0');
    for (const auto& [ch, entry] : entries)
    {
        bytes[(size_t)(ch - 0x4E00) * 2] = (char)(entry & 0xFF);
        bytes[(size_t)(ch - 0x4E00) * 2 + 1] = (char)(entry >> 8);
    }
    return bytes;
}

// A dictionary over a small table: zhong1, wen2, ai3, er2.
struct Dictionary
{
    Dictionary()
    {
        dir.Write("py_data.lib", Table(0x1800, {{kZhong, Entry(27, 22, 1)},
                                                {kWen, Entry(23, 8, 2)},
                                                {kAi, Entry(1, 2, 3)},
                                                {kEr, Entry(5, 10, 2)}}));
        path = dir.Path("py_data.lib");
    }
    testsupport::TempDir dir;
    std::u16string path;
};

// A dictionary, a reading font in blue, a sheet and an open history over a numbered box with a
// line still to be filled and appended.
struct PinyinHistory
{
    PinyinHistory() { sheet.CheckMakeFont0(); }
    Dictionary d;
    esPinYin py{0xFF0000FF, 12, d.path.c_str()};
    esStyleSheet sheet{nullptr};
    HistoryBox history{};
    PlainLine* line = new PlainLine();
};

int PinyinObjects(const esTextLine& line)
{
    int n = 0;
    for (int i = 0; i < line.length(); i++) n += line.GetChrObj(i) ? 1 : 0;
    return n;
}

std::u16string Reading(const esTmplPinYin* t)
{
    esTextLine* line = t && t->First() ? t->First()->GetFirst() : nullptr;
    return line ? Text(*line) : u"";
}
} // namespace

// Readings: the initial, the final, and the tone mark on the vowel the final names; a
// stand-alone vowel is its own initial. Characters before the table, beyond it and without an
// entry have none.
TEST(PinyinData, ReadingsComeFromTheTable)
{
    Dictionary d;
    esPinYin py(0xFF0000FF, 12, d.path.c_str());
    EXPECT_EQ(py.GetEntryCount(), 0x1800);
    EXPECT_EQ(std::u16string(py.GetPinYin(kZhong)), u"zh\u014Dng");
    EXPECT_EQ(std::u16string(py.GetPinYin(kWen)), u"w\u00E9n");
    EXPECT_EQ(std::u16string(py.GetPinYin(kAi)), u"\u01CEi") << "the mark goes first in ai";
    EXPECT_EQ(std::u16string(py.GetPinYin(kEr)), u"\u00E9r") << "and on the e in er";
    EXPECT_EQ(py.GetPinYin(kBare), nullptr);
    EXPECT_EQ(py.GetPinYin(0x4DFF), nullptr) << "below the table's first character";
    EXPECT_EQ(py.GetPinYin((WCHAR)(0x4E00 + 0x1800)), nullptr) << "beyond the table";

    EXPECT_EQ(esPinYin::GetVChar(u'a', 0), (WCHAR)0x0251);
    EXPECT_EQ(esPinYin::GetVChar(0x00FC, 3), (WCHAR)0x01DA);
    EXPECT_EQ(esPinYin::GetVChar(u'x', 2), u'x');
    EXPECT_EQ(esPinYin::GetPinYinWord(30, 1, 1), nullptr) << "no such initial";
    EXPECT_EQ(esPinYin::GetPinYinWord(1, 42, 1), nullptr) << "no such final";
    EXPECT_EQ(std::u16string(esPinYin::GetPinYinWord(12, 33, 0)), u"l\u00FC") << "no tone, no mark";
    EXPECT_EQ(esPinYin::GetVoicePos(0), 0);
    EXPECT_EQ(esPinYin::GetVoicePos(19), 3);

    esPinYin missing(0, 0, d.dir.Path("none.lib").c_str());
    EXPECT_EQ(missing.GetPinYin(kZhong), nullptr) << "no file, no readings";
    EXPECT_EQ(missing.GetEntryCount(), 0);
}

// A table longer than 64 KiB is read whole: the reading of a character far into it is found
// (read literally, the length kept to its low 16 bits would have cut the table short).
TEST(PinyinData, TablesLongerThan64KAreReadWhole)
{
    testsupport::TempDir dir;
    const WCHAR far = (WCHAR)(0x4E00 + 0x8800);
    dir.Write("py_data.lib", Table(0x9000, {{far, Entry(13, 3, 4)}}));
    esPinYin py(0, 0, dir.Path("py_data.lib").c_str());
    EXPECT_EQ(py.GetEntryCount(), 0x9000);
    ASSERT_NE(py.GetPinYin(far), nullptr);
    EXPECT_EQ(std::u16string(py.GetPinYin(far)), u"m\u00E0n");
}

// The reading's font: the source font's size in the reading's face and colour, registered once
// and cached for the same source.
TEST(PinyinData, ReadingFontTakesTheSourceSizeInItsOwnFaceAndColour)
{
    esStyleSheet sheet{nullptr};
    sheet.CheckMakeFont0();
    esFont* big = new esFont();
    big->CopyFrom(*sheet.GetFont(0, 1.0f));
    big->m_nHeight = 2400;
    const WORD source = (WORD)sheet.GetIndex(big);
    esPinYin py(0xFF00FF00, 21, u"");
    const WORD index = py.GetPyFont(source, &sheet);
    esFont* font = sheet.GetFont(index, 1.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nHeight, 2400);
    EXPECT_EQ(font->m_wFontID, 21);
    EXPECT_EQ(font->m_wRefFont1, 21);
    EXPECT_EQ(font->m_wRefFont2, 21);
    EXPECT_EQ(font->m_crColor, 0xFF00FF00u);
    EXPECT_EQ(font->m_crBase, 0xFF00FF00u);
    const int fonts = sheet.GetCount();
    EXPECT_EQ(py.GetPyFont(source, &sheet), index);
    EXPECT_EQ(sheet.GetCount(), fonts) << "the same source asks the sheet nothing";
}

// Each ideograph of the range becomes a template of the form showing its reading in the
// reading's font; Latin letters stay. Undo gives back the characters with their fonts, redo
// rebuilds the same templates.
TEST(LinePinyin, IdeographsBecomeTemplatesAndUndoRestoresThem)
{
    PinyinHistory setup;
    auto& [d, py, sheet, history, line] = setup;
    auto& [open, box] = history;
    Fill(*line, std::u16string(u"a") + kZhong, 0);
    Fill(*line, std::u16string(1, kWen) + u"b");
    box.Append(line);

    ASSERT_EQ(line->OnPinYin(eRange(line, 0, 4), &sheet, &py, 3), 2);
    EXPECT_EQ(Text(*line), u"a\x08\x08" u"b");
    esTmplPinYin* first = line->PinyinAt(1);
    esTmplPinYin* second = line->PinyinAt(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetCharacter(), kZhong);
    EXPECT_EQ(first->GetFont(), 0);
    EXPECT_EQ(second->GetFont(), 7);
    EXPECT_EQ(first->GetStyle(), 3);
    EXPECT_EQ(first->GetParent(), line);
    EXPECT_EQ(Reading(first), u"zh\u014Dng");
    EXPECT_EQ(Reading(second), u"w\u00E9n");
    const WORD pyFont = first->First()->GetFirst()->m_wFont;
    EXPECT_EQ(sheet.GetFont(pyFont, 1.0f)->m_wFontID, 12) << "the reading's font";
    EXPECT_EQ(first->First()->GetFlags(), 152) << "the box as the template sizes it";

    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), ES_UNDO_PINYIN_ADDED);
    EXPECT_EQ(estest::Bytes(record->GetData(), record->GetLength()),
              (std::vector<BYTE>{1, 0, 0, 0, 2, 0, 0, 0}));

    open.UndoLast();
    EXPECT_EQ(Text(*line), std::u16string(u"a") + kZhong + kWen + u"b");
    EXPECT_EQ(line->GetFontAt(1), 0);
    EXPECT_EQ(line->GetFontAt(2), 7);
    EXPECT_EQ(line->GetChrObj(1), nullptr);

    open.RedoLast();
    EXPECT_EQ(Text(*line), u"a\x08\x08" u"b");
    ASSERT_NE(line->PinyinAt(1), nullptr);
    EXPECT_EQ(line->PinyinAt(1)->GetCharacter(), kZhong);
    EXPECT_EQ(line->PinyinAt(1)->GetStyle(), 3);
    EXPECT_EQ(line->PinyinAt(1)->GetFont(), 0);
    EXPECT_EQ(Reading(line->PinyinAt(1)), u"zh\u014Dng");
    EXPECT_EQ(line->PinyinAt(1)->First()->GetFirst()->m_wFont, pyFont);
    EXPECT_EQ(line->PinyinAt(2)->GetCharacter(), kWen);
}

// Past character 65,535 the records still name the templates: their positions were kept in 16
// bits, so undo looked for the template 65,536 places earlier and changed nothing.
TEST(LinePinyin, TemplatesPastSixtyFiveThousandUndoAndRedo)
{
    PinyinHistory setup;
    auto& [d, py, sheet, history, line] = setup;
    auto& [open, box] = history;
    const int far = 66000;
    const std::u16string text = std::u16string(far, u'a') + kZhong + std::u16string(100, u'b');
    Fill(*line, text, 0);
    box.Append(line);
    ASSERT_EQ(line->OnPinYin(eRange(line, far - 10, far + 10), &sheet, &py, 3), 1);
    ASSERT_NE(line->PinyinAt(far), nullptr);
    open.UndoLast();
    EXPECT_EQ(line->PinyinAt(far), nullptr);
    EXPECT_EQ(PinyinObjects(*line), 0);
    EXPECT_TRUE(Text(*line) == text);
    open.RedoLast();
    ASSERT_NE(line->PinyinAt(far), nullptr);
    EXPECT_EQ(line->PinyinAt(far)->GetCharacter(), kZhong);
    EXPECT_EQ(PinyinObjects(*line), 1);
}

// Latin letters alone give 0 and no record; over text that already has readings another form
// changes only the templates' form (recorded by the templates), giving 0.
TEST(LinePinyin, LatinGivesNothingAndExistingTemplatesOnlyChangeForm)
{
    Dictionary d;
    esPinYin py(0, 12, d.path.c_str());
    esStyleSheet sheet{nullptr};
    sheet.CheckMakeFont0();
    TestBox box;
    Build(box, {std::u16string(u"ab") + kZhong});
    esTextLine* line = box.GetFirst();
    {
        OpenHistory open;
        box.GetID(0);
        EXPECT_EQ(line->OnPinYin(eRange(line, 0, 2), &sheet, &py, 0), 0);
        EXPECT_EQ(open.undo.GetCurRec()->GetFirst(), nullptr) << "nothing recorded";
    }
    ASSERT_EQ(line->OnPinYin(eRange(line, 0, 3), &sheet, &py, 0), 1);
    OpenHistory open;
    box.GetID(0);
    line->PinyinAt(2)->GetID(0);
    EXPECT_EQ(line->OnPinYin(eRange(line, 0, 3), &sheet, &py, 4), 0);
    EXPECT_EQ(line->PinyinAt(2)->GetStyle(), 4);
    EXPECT_EQ(PinyinObjects(*line), 1) << "no second template";
    open.UndoLast();
    EXPECT_EQ(line->PinyinAt(2)->GetStyle(), 0) << "the form change is undone";
}

// Removing: the templates of the range turn back into their characters and fonts; a caret in a
// template's reading goes to the template's place. Undo rebuilds the templates, readings and
// forms included.
TEST(LinePinyin, RemovingTurnsTemplatesBackAndUndoRebuildsThem)
{
    Dictionary d;
    esPinYin py(0, 12, d.path.c_str());
    esStyleSheet sheet{nullptr};
    sheet.CheckMakeFont0();
    TestBox box;
    Build(box, {std::u16string(u"x") + kZhong + kWen});
    esTextLine* line = box.GetFirst();
    ASSERT_EQ(line->OnPinYin(eRange(line, 0, 3), &sheet, &py, 5), 2);

    OpenHistory open;
    box.GetID(0);
    esCaret caret;
    caret.Reset(line->PinyinAt(2)->First()->GetFirst(), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(line->OnUnPinYin(eRange(line, 2, 3), &caret), 1) << "only the range's template";
    EXPECT_EQ(Text(*line), std::u16string(u"x\x08") + kWen);
    EXPECT_EQ(line->GetFontAt(2), 7);
    EXPECT_EQ(caret.Owner(), line) << "moved out of the template that went";
    EXPECT_EQ(caret.Pos(), 2);
    ASSERT_NE(line->PinyinAt(1), nullptr);
    EXPECT_EQ(line->GetChrObj(1), line->PinyinAt(1)) << "the object list was compacted";

    open.UndoLast();
    ASSERT_NE(line->PinyinAt(2), nullptr);
    EXPECT_EQ(line->PinyinAt(2)->GetCharacter(), kWen);
    EXPECT_EQ(line->PinyinAt(2)->GetStyle(), 5);
    EXPECT_EQ(Reading(line->PinyinAt(2)), u"w\u00E9n");
    EXPECT_EQ(line->PinyinAt(2)->GetParent(), line);
    open.RedoLast();
    EXPECT_EQ(Text(*line), std::u16string(u"x\x08") + kWen);
    EXPECT_EQ(line->OnUnPinYin(eRange(line, 0, 3), nullptr), 1);
    EXPECT_EQ(Text(*line), std::u16string(u"x") + kZhong + kWen);
    EXPECT_EQ(line->OnUnPinYin(eRange(line, 0, 3), nullptr), 0) << "nothing left to remove";
}

// Undo records that do not fit the line change nothing and are handed back.
TEST(LinePinyin, DamagedRecordsChangeNothing)
{
    TestBox box;
    Build(box, {u"abc"});
    esTextLine* line = box.GetFirst();
    const std::vector<std::vector<BYTE>> added = {{1}, {1, 0}, {9, 0}, {9, 0, 0, 0}, {1, 0, 0, 0, 9, 0}};
    for (const auto& b : added)
    {
        std::vector<BYTE> copy = b;
        WORD code = ES_UNDO_PINYIN_ADDED;
        int size = (int)copy.size();
        EXPECT_EQ(line->Undata(code, copy.data(), size), copy.data());
        EXPECT_EQ(code, ES_UNDO_PINYIN_ADDED);
        EXPECT_EQ(Text(*line), u"abc");
    }
    const std::vector<std::vector<BYTE>> removed = {
        {1, 0, 0, 0, 9, 0, 0, 0, 30, 0},        // past the end
        {1, 0, 0, 0, 0, 0, 1, 0, 30, 0},        // past the end by the high word
        {1, 0, 0, 0, 0, 0, 0, 0, 37, 0},        // not a pinyin template
        {1, 0, 0, 0, 0, 0, 0, 0, 30, 0, 1},     // a template cut short
        {2, 0, 0, 0},                           // no templates where the count says
    };
    for (const auto& b : removed)
    {
        std::vector<BYTE> copy = b;
        WORD code = ES_UNDO_PINYIN_REMOVED;
        int size = (int)copy.size();
        EXPECT_EQ(line->Undata(code, copy.data(), size), copy.data());
        EXPECT_EQ(Text(*line), u"abc");
        EXPECT_EQ(PinyinObjects(*line), 0);
    }
}

// Retoning one syllable: the mark goes on the final's tone vowel; a tone above 4 takes the next
// tone after the one the syllable carries; no syllable, too long a text or no change give null.
TEST(PinyinData, ResetPinYinPitchRetonesOneSyllable)
{
    struct Row
    {
        std::u16string text;
        WORD tone;
        const char16_t* want;
    } rows[] = {
        {u"ai", 3, u"\u01CEi"},
        {u"er", 2, u"\u00E9r"},
        {u"zh\u014Dng", 5, u"zh\u00F3ng"},
        {u"m\u00E0", 5, u"m\u0251"},
        {u"ma", 0, u"m\u0251"},
        {u"l\u00FC", 4, u"l\u01DC"},
        {u"xi\u00E1ng", 2, nullptr},
        {u"zhuangs", 1, nullptr},
        {u"ba1", 1, nullptr},
        {u"bong", 1, nullptr},
        {u"ue", 1, nullptr},
    };
    for (const Row& r : rows)
    {
        const WCHAR* got = esPinYin::ResetPinYinPitch(r.text.data(), (int)r.text.size(), r.tone);
        const std::string name(r.text.begin(), r.text.end());
        if (!r.want)
        {
            EXPECT_EQ(got, nullptr) << name;
        }
        else
        {
            ASSERT_NE(got, nullptr) << name;
            EXPECT_EQ(std::u16string(got), std::u16string(r.want)) << name;
        }
    }
}

TEST(PinyinData, InitialsFinalsAndVowelsAreTold)
{
    EXPECT_EQ(esPinYin::GetPinYinClipPos(u"zhong", 5), 2);
    EXPECT_EQ(esPinYin::GetPinYinClipPos(u"an", 2), 0);
    EXPECT_EQ(esPinYin::GetPinYinClipPos(u"un", 2), -1);
    EXPECT_EQ(esPinYin::GetPinYinClipPos(u"ma", 2), 1);
    EXPECT_EQ(esPinYin::GetPinYinClipPos(u"", 0), -1);
    EXPECT_EQ(esPinYin::GetPinYinClipPos(u"Ma", 2), -1);
    EXPECT_EQ(esPinYin::GetPinYinID1(u"sh"), 29);
    EXPECT_EQ(esPinYin::GetPinYinID1(u"k"), 11);
    EXPECT_EQ(esPinYin::GetPinYinID1(u"kh"), 0xFFFF);
    EXPECT_EQ(esPinYin::GetPinYinID2(u"iong"), 19);
    EXPECT_EQ(esPinYin::GetPinYinID2(u"\u00FCe"), 38);
    EXPECT_EQ(esPinYin::GetPinYinID2(u"io"), 0);
    EXPECT_EQ(esPinYin::IsValid(27, 22), 1) << "zh counts as z";
    EXPECT_EQ(esPinYin::IsValid(2, 19), 0) << "no biong";
    EXPECT_EQ(esPinYin::IsValid(30, 1), 0);
    EXPECT_EQ(esPinYin::GetNude(0x01DA), 0x00FC);
    EXPECT_EQ(esPinYin::GetNude(0x0251), u'a');
    EXPECT_EQ(esPinYin::GetNude(u'!'), 0);
    EXPECT_EQ(esPinYin::GetVoice(0x00E8), 4);
    EXPECT_EQ(esPinYin::GetVoice(u'e'), 0);
}
