#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <string>
#include <vector>
#include "document/testing/esobject_fixture.h"
#include "document/style/esfontsheet.h"
#include "document/text/erange.h"
#include "document/text/tests/estext_fixture.h"
#include "testsupport/testsupport.h"

using namespace texttest;

namespace
{
// Fills t with the ASCII text and one Probe at each of the given positions (in list order).
void Build(TestText& t, const std::string& ascii, const std::vector<int>& objs, int* deaths = nullptr)
{
    const std::u16string s = testsupport::U16(ascii);
    t.InsertString(s.data(), (int)s.size(), 7, 0);
    for (int p : objs) ASSERT_EQ(t.AddChrObj(new Probe(deaths), p, nullptr), 1);
}
} // namespace

// Inserting in front of an object moves its character, font word and position together; its
// list index stays.
TEST(TextObjects, InsertingInFrontMovesTheObjectWithItsCharacter)
{
    TestText t;
    Build(t, "abcd", {4});
    esChrObj* obj = t.ObjAt(0);
    ASSERT_EQ(t.length(), 5);
    EXPECT_EQ(t.InsertString(u"xyz", 3, 9, 2), 5);
    EXPECT_EQ(t.Codes(), std::u16string(u"abxyzcd\x08"));
    EXPECT_EQ(obj->Pos(), 7);
    EXPECT_EQ(t.FontAt(7), 0);
    EXPECT_EQ(t.ObjAt(0), obj);
    EXPECT_EQ(t.FontAt(2), 9);
    EXPECT_EQ(t.FontAt(6), 7);
    ExpectConsistent(t);
}

// Deleting [1, 4) with objects at 0, 2 and 5: the one inside goes (destroyed or detached), the
// one behind moves down to 2 and becomes list entry 1.
TEST(TextObjects, DeletingARangeDropsItsObjectsAndRenumbersTheRest)
{
    for (int destroy : {1, 0})
    {
        int deaths = 0;
        TestText t;
        Build(t, "abc", {0, 2, 5}, &deaths);
        ASSERT_EQ(t.length(), 6);
        esChrObj* first = t.GetChrObj(0);
        esChrObj* middle = t.GetChrObj(2);
        esChrObj* last = t.GetChrObj(5);
        ASSERT_TRUE(first && middle && last);
        t.DeleteForRange(1, 4, destroy);
        EXPECT_EQ(t.length(), 3);
        EXPECT_EQ(t.ObjCount(), 2);
        EXPECT_EQ(t.ObjAt(1), last);
        EXPECT_EQ(last->Pos(), 2);
        EXPECT_EQ(t.FontAt(2), 1);
        EXPECT_EQ(first->Pos(), 0);
        ExpectConsistent(t);
        EXPECT_EQ(deaths, destroy ? 1 : 0);
        if (!destroy)
        {
            EXPECT_EQ(middle->GetParent(), nullptr);
            delete middle;
        }
    }
}

// Deleting "a", canvas anchor, "b", table anchor, "c" with a range that keeps anchors leaves
// the two anchors; without it the text is emptied.
TEST(TextObjects, DeleteContentKeepsAnchorsWhenTheRangeAsks)
{
    struct Case
    {
        int keep;
        std::u16string left;
        int result;
    };
    for (const Case& c : {Case{1, u"\x05\x06", 2}, Case{0, u"", 0}})
    {
        TestText t;
        t.InsertString(u"abc", 3, 7, 0);
        ASSERT_EQ(t.AddChrObj(new esCvsAnchor, 1, nullptr), 1);
        ASSERT_EQ(t.AddChrObj(new esTableAnchor, 3, nullptr), 1);
        ASSERT_EQ(t.Codes(), std::u16string(u"a\x05" u"b\x06" u"c"));
        eRange range(&t, 0, 5);
        if (c.keep) range.RidAnchors();
        EXPECT_EQ(t.DeleteContent(range, 1), c.result);
        EXPECT_EQ(t.Codes(), c.left);
        ExpectConsistent(t);
    }
}

// The range's old end lands behind what stays in front of it.
TEST(TextObjects, DeleteContentAnswersWhereTheOldEndNowLies)
{
    TestText t;
    t.InsertString(u"abcdef", 6, 7, 0);
    EXPECT_EQ(t.DeleteContent(eRange(&t, 1, 4), 1), 1);
    EXPECT_EQ(t.Codes(), u"aef");
    // Outside the text the range is clamped.
    EXPECT_EQ(t.DeleteContent(eRange(&t, 2, 99), 1), 2);
    EXPECT_EQ(t.Codes(), u"ae");
}

TEST(TextObjects, AnObjectBeyondTheEndStaysTheCallers)
{
    TestText t;
    t.InsertString(u"ab", 2, 7, 0);
    int deaths = 0;
    Probe* p = new Probe(&deaths);
    EXPECT_EQ(t.AddChrObj(p, 3, nullptr), 0);
    EXPECT_EQ(t.AddChrObj(p, -1, nullptr), 0);
    EXPECT_EQ(p->GetParent(), nullptr);
    EXPECT_EQ(t.ObjCount(), 0);
    EXPECT_EQ(deaths, 0);
    delete p;
}

// The list holds 0x7FFF objects; the next offered one is refused and, as on every refusal,
// stays the caller's: one that the caller still holds (an anchor moving itself) survives, and
// one it made is its to delete, once.
TEST(TextObjects, AFullObjectListLeavesTheOfferedObjectWithTheCaller)
{
    TestText t;
    // Empty slots stand for all but the last object, which goes in as any other.
    t.AllocMemory(0, 0, ES_MAX_TEXT_OBJS - 1);
    ASSERT_EQ(t.AppendChrObj(new Probe), 1);
    int deaths = 0;
    Probe* refused = new Probe(&deaths);
    EXPECT_EQ(t.AddChrObj(refused, 0, nullptr), 0);
    EXPECT_EQ(t.AppendChrObj(refused), 0);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(refused->GetParent(), nullptr);
    EXPECT_EQ(t.ObjCount(), ES_MAX_TEXT_OBJS);
    EXPECT_EQ(t.length(), 1);
    delete refused;
    EXPECT_EQ(deaths, 1);
    // Appending to the list alone refuses too, leaving the object with the caller.
    Probe extra;
    EXPECT_THROW(t.AppendChrObjt(&extra), int);
    EXPECT_EQ(extra.GetParent(), nullptr);
}

// Positions are 32-bit: an object past the 65,535th character keeps its place through edits.
TEST(TextObjects, ObjectsBeyondSixtyFiveThousandCharactersKeepTheirPlace)
{
    TestText t;
    const std::u16string big(70000, u'x');
    t.InsertString(big.data(), (int)big.size(), 1, 0);
    ASSERT_EQ(t.AddChrObj(new Probe, 69000, nullptr), 1);
    t.InsertString(u"ab", 2, 1, 10);
    t.DeleteForRange(100, 101, 1);
    esChrObj* obj = t.GetChrObj(69001);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Pos(), 69001);
    ExpectConsistent(t);
}

// Random edits against a plain model: the gap never shows in what readers see.
TEST(TextStorage, RandomEditsMatchAPlainModel)
{
    std::mt19937 rng(1234);
    TestText t;
    std::u16string model;
    std::vector<WORD> fonts;
    for (int step = 0; step < 3000; step++)
    {
        const int len = (int)model.size();
        const int op = (int)(rng() % 4);
        const int at = len ? (int)(rng() % (len + 1)) : 0;
        if (op < 2)
        {
            const int n = 1 + (int)(rng() % 3);
            std::u16string s;
            for (int i = 0; i < n; i++) s += (char16_t)(u'a' + rng() % 26);
            t.InsertString(s.data(), n, (WORD)step, at);
            model.insert((size_t)at, s);
            fonts.insert(fonts.begin() + at, (size_t)n, (WORD)step);
        }
        else if (op == 2 && len)
        {
            const int b = std::min(len, at + 1 + (int)(rng() % 3));
            t.DeleteForRange(at, b, 1);
            model.erase((size_t)at, (size_t)(b - at));
            fonts.erase(fonts.begin() + at, fonts.begin() + b);
        }
        else if (t.ObjCount() < 200)
        {
            ASSERT_EQ(t.AddChrObj(new Probe, at, nullptr), 1);
            model.insert(model.begin() + at, u'\x08');
            fonts.insert(fonts.begin() + at, 0);
        }
        ASSERT_EQ((int)model.size(), t.length());
        if (step % 50 == 0 || step > 2950)
        {
            for (int i = 0; i < t.length(); i++) ASSERT_EQ(t.GetAt(i), model[(size_t)i]) << "step " << step;
            ASSERT_EQ(t.Codes(), model);
            for (int i = 0; i < t.length(); i++)
            {
                if (model[(size_t)i] != 8)
                {
                    ASSERT_EQ(t.FontAt(i), fonts[(size_t)i]);
                }
            }
            ExpectConsistent(t);
        }
    }
}

// Long runs of edits at one place, in front of an object, then shrinking the text to a few
// characters: content, font words and the object survive the gap's moves, widenings and the
// return of room.
TEST(TextStorage, GrowingAndShrinkingAtOnePlaceKeepsTheContent)
{
    TestText t;
    t.Append(u"ab", 2, 1);
    ASSERT_EQ(t.AppendChrObj(new Probe), 1);
    std::u16string model = u"ab\x08";
    for (int i = 0; i < 5000; i++)
    {
        const WCHAR c = (WCHAR)(u'a' + i % 26);
        t.InsertString(&c, 1, 2, 1 + i);
        model.insert(model.begin() + 1 + i, c);
    }
    ASSERT_EQ(t.Codes(), model);
    ExpectConsistent(t);
    // Backspaces at the end of the run, then deletions from the front.
    for (int i = 5000; i > 100; i--) t.DeleteForRange(i, i + 1, 1);
    model.erase(101, 4900);
    ASSERT_EQ(t.Codes(), model);
    t.DeleteForRange(0, 99, 1);
    model.erase(0, 99);
    EXPECT_EQ(t.Codes(), model);
    EXPECT_EQ(t.FontAt(0), 2);
    ExpectConsistent(t);
    t.InsertString(u"xyz", 3, 3, 1);
    EXPECT_EQ(t.Codes(), model.substr(0, 1) + u"xyz" + model.substr(1));
    ExpectConsistent(t);
}

// Edits zero the relation words of what they change, on both sides of the gap; a deletion
// clears them all.
TEST(TextStorage, EditsZeroTheRelationWordsTheyChange)
{
    TestText t;
    t.InsertString(u"abcdefgh", 8, 7, 0);
    DWORD* rel = t.Relations();
    ASSERT_NE(rel, nullptr);
    for (int i = 0; i < 8; i++) rel[i] = 0x100 + i;
    t.m_wState |= ES_TS_RELATION_VALID;
    t.InsertString(u"XY", 2, 7, 3);
    EXPECT_EQ(t.m_wState & ES_TS_RELATION_VALID, 0);
    rel = t.Relations();
    const DWORD after[10] = {0x100, 0x101, 0x102, 0, 0, 0x103, 0x104, 0x105, 0x106, 0x107};
    for (int i = 0; i < 10; i++) EXPECT_EQ(rel[i], after[i]) << i;
    t.OnChrChange(6, -1);
    rel = t.Relations();
    for (int i = 6; i < 10; i++) EXPECT_EQ(rel[i], 0u);
    EXPECT_EQ(rel[5], 0x103u);
    t.DeleteForRange(0, 1, 1);
    rel = t.Relations();
    for (int i = 0; i < 9; i++) EXPECT_EQ(rel[i], 0u);
}

// An insertion behind the gap and near the end moves the tail up instead of the gap: the words
// on both sides keep their characters' relations and only the new places read as zero.
TEST(TextStorage, InsertingNearTheEndBehindTheGapKeepsTheOtherRelations)
{
    TestText t;
    t.InsertString(u"abcdefghij", 10, 7, 0);
    DWORD* rel = t.Relations();
    ASSERT_NE(rel, nullptr);
    for (int i = 0; i < 10; i++) rel[i] = 0x100 + i;
    t.InsertString(u"X", 1, 8, 2);
    t.InsertString(u"Y", 1, 9, 10);
    ASSERT_TRUE(t.AddChrObj(new Probe, 11, nullptr));
    EXPECT_EQ(t.Codes(), u"abXcdefghiY\x08j");
    const DWORD after[13] = {0x100, 0x101, 0, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0, 0, 0x109};
    rel = t.Relations();
    for (int i = 0; i < 13; i++) EXPECT_EQ(rel[i], after[i]) << i;
    EXPECT_EQ(t.FontAt(10), 9);
    EXPECT_EQ(t.FontAt(12), 7);
    ExpectConsistent(t);
}

// The filler sees closed arrays even after edits in the middle, and cannot claim more than it
// was given.
TEST(TextStorage, TheAppendFillerWritesIntoClosedArrays)
{
    TestText t;
    t.InsertString(u"abcdef", 6, 1, 0);
    t.InsertString(u"X", 1, 2, 2);
    t.doAppendText(4, [](int old, WCHAR* codes, WORD* fonts) {
        EXPECT_EQ(old, 7);
        EXPECT_EQ(std::u16string(codes, codes + old), u"abXcdef");
        codes[old] = u'z';
        fonts[old] = 5;
        return old + 1;
    });
    EXPECT_EQ(t.Codes(), u"abXcdefz");
    EXPECT_EQ(t.FontAt(7), 5);
    t.doAppendText(2, [](int old, WCHAR* codes, WORD* fonts) {
        codes[old] = codes[old + 1] = u'q';
        fonts[old] = fonts[old + 1] = 0;
        return old + 50;
    });
    EXPECT_EQ(t.Codes(), u"abXcdefzqq");
}

// Append keeps codes of 32 and above; AppendEx also tabs and line breaks, with the call-back's
// fonts and codes.
TEST(TextAppend, AppendDropsControlCodesAndAppendExKeepsTabsAndBreaks)
{
    TestText plain;
    plain.Append(u"a\tb", 3, 4);
    EXPECT_EQ(plain.Codes(), u"ab");
    EXPECT_EQ(plain.FontAt(1), 4);

    TestText ex;
    ex.Append(u"z", 1, 1);
    ex.AppendEx(u"a\tb\x01\n", 5, [](WCHAR& c) -> WORD {
        if (c == u'b') c = u'B';
        return (WORD)(c + 1000);
    });
    EXPECT_EQ(ex.Codes(), u"za\tB\n");
    EXPECT_EQ(ex.FontAt(1), 1000 + u'a');
    EXPECT_EQ(ex.FontAt(2), 1009);
    EXPECT_EQ(ex.FontAt(3), 1000 + u'B');

    TestText single;
    single.m_wFont = 3;
    for (WCHAR c : {u'\x01', u'\x08', u'\x0B', u'\t', u'x', u'\n'}) single.AppendChar(c, 2);
    EXPECT_EQ(single.AppendLineBreak(), 1);
    EXPECT_EQ(single.Codes(), u"\tx\n\n");
    EXPECT_EQ(single.FontAt(3), 3);
}

namespace
{
// A bold format in the sheet, so that derived formats can be told from format 0.
WORD AddBold(esFontSheet& sheet)
{
    esFont* bold = new esFont;
    bold->m_wFontID = bold->m_wRefFont1 = bold->m_wRefFont2 = 0;
    bold->m_dwFlags = ES_FONT_BOLD;
    return (WORD)sheet.GetIndex(bold);
}
} // namespace

// Without a sheet every control code becomes a space with the given font; with one, tabs and
// breaks keep their codes and get extra fonts, and each font derives from the one before.
TEST(TextAppend, SetTextFromAStringWithAndWithoutASheet)
{
    TestText bare;
    bare.SetText(u"a\tb\n\x03", 5, nullptr, 9);
    EXPECT_EQ(bare.Codes(), u"a b  ");
    for (int i = 0; i < 5; i++) EXPECT_EQ(bare.FontAt(i), 9);

    esFontSheet sheet;
    const WORD bold = AddBold(sheet);
    ASSERT_GT(bold, 0);
    TestText styled;
    styled.Append(u"old", 3, 1);
    ASSERT_EQ(styled.AppendChrObj(new Probe), 1);
    styled.SetText(u"a\tb\x03", 4, &sheet, bold);
    EXPECT_EQ(styled.Codes(), u"a\tb ");
    EXPECT_EQ(styled.ObjCount(), 0);
    EXPECT_EQ(styled.FontAt(0), bold) << "a face that shows the character keeps the format";
    const esFont* tab = sheet.GetStyleObj(styled.FontAt(1));
    EXPECT_TRUE(tab->IsExtraFont());
    EXPECT_TRUE(tab->Is(ES_FONT_BOLD)) << "derived from the character before";
    EXPECT_EQ(styled.FontAt(2), styled.FontAt(1)) << "derived from the tab's format";
    EXPECT_EQ(styled.FontAt(3), styled.FontAt(1));

    TestText own;
    own.m_wFont = bold;
    own.SetText(u"a", 1, &sheet, 0xFFFF);
    EXPECT_EQ(own.FontAt(0), bold);
    own.SetText(u"", 0, &sheet, 1);
    EXPECT_EQ(own.Codes(), u"a");
}

// Appending by sheet: tabs and breaks take extra fonts, other codes the built font (in text a
// character no math slot shows falls back to plain text, in equation lines it stays math),
// control codes become spaces; a tab of a kind derives from the own font.
TEST(TextAppend, AppendingThroughASheet)
{
    esFontSheet sheet;
    sheet.SetFontMode(ES_FMODE_MATH);
    TestText line(3);
    line.AppendChar(u'a', &sheet);
    line.AppendChar(u'\t', &sheet);
    line.AppendChar(u'\x02', &sheet);
    TestText para(4);
    para.AppendChar(u'a', &sheet);
    EXPECT_EQ(line.Codes(), u"a\t ");
    EXPECT_EQ(sheet.GetStyleObj(line.FontAt(0))->GetType(), (DWORD)ES_FONT_KIND_MATH);
    EXPECT_TRUE(sheet.GetStyleObj(line.FontAt(1))->IsExtraFont());
    EXPECT_EQ(line.FontAt(2), line.FontAt(0));
    EXPECT_EQ(sheet.GetStyleObj(para.FontAt(0))->GetType(), (DWORD)ES_FONT_KIND_PLAIN);

    TestText tabs;
    tabs.m_wFont = AddBold(sheet);
    tabs.AppendTab(2, &sheet);
    tabs.AppendTab(0, &sheet);
    tabs.AppendTab(2, nullptr);
    EXPECT_EQ(tabs.Codes(), u"\t\t\t");
    const esFont* kind = sheet.GetStyleObj(tabs.FontAt(0));
    EXPECT_TRUE(kind->IsExtraFont() && kind->m_wEdge == 2 && kind->Is(ES_FONT_BOLD));
    EXPECT_EQ(tabs.FontAt(1), 0);
    EXPECT_EQ(tabs.FontAt(2), 0);
}

// Digits, a point and one more digit; anchors and marks in front do not count.
TEST(TextQueries, IsDecimalWantsDigitsAPointAndADigit)
{
    const struct
    {
        const char16_t* text;
        int expected;
    } cases[] = {{u"12.5", 1}, {u"3.14abc", 1}, {u"\x05" u"1.5", 1}, {u"12.", 0},
                 {u".5", 0},   {u"1,5", 0},     {u"", 0},              {u"7", 0}};
    for (const auto& c : cases)
    {
        const std::u16string s(c.text);
        TestText t;
        t.InsertChar_Sub(0, s.data(), nullptr, (int)s.size());
        EXPECT_EQ(t.IsDecimal(0), c.expected) << testsupport::U8(s);
    }
}

// A text that is no paragraph is one word; in a paragraph the word is the run of one class
// around the nearest visible character.
TEST(TextQueries, SelectWordByParagraphAndWordClass)
{
    TestText line;
    int s = -1, e = -1;
    EXPECT_EQ(line.SelectWord(0, s, e), 0);
    line.Append(u"ab  cd", 6, 0);
    EXPECT_EQ(line.SelectWord(3, s, e), 1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 6);

    TestText para(4);
    para.Append(u"ab  cd12x_y", 11, 0);
    const struct
    {
        int i, start, end, result;
    } cases[] = {{2, 0, 2, 1}, {0, 0, 2, 1}, {4, 4, 6, 1}, {6, 6, 8, 1}, {9, 8, 11, 1}, {99, 8, 11, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(para.SelectWord(c.i, s, e), c.result) << c.i;
        EXPECT_EQ(s, c.start) << c.i;
        EXPECT_EQ(e, c.end) << c.i;
    }
    // An object is a word of its own.
    ASSERT_EQ(para.AddChrObj(new Probe, 1, nullptr), 1);
    EXPECT_EQ(para.SelectWord(1, s, e), 1);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
}

// Walks over codes: the neighbours above 7, the first visible code, runs of nothing.
TEST(TextQueries, WalksOverCodes)
{
    TestText t;
    t.InsertChar_Sub(0, u"\x04" u"a\x01\tb\x05", nullptr, 6);
    EXPECT_EQ(t.GetAt(-1), 0);
    EXPECT_EQ(t.GetAt(6), 0);
    EXPECT_EQ(t.GetBeforChar(0), 0);
    EXPECT_EQ(t.GetBeforPos(0), -1);
    EXPECT_EQ(t.GetBeforPos(2), 1);
    EXPECT_EQ(t.GetAfterPos(2), 3);
    EXPECT_EQ(t.GetAfterChar(5), 0);
    EXPECT_EQ(t.GetPosChar(2), u'\t');
    EXPECT_EQ(t.GetPosChar(5), 13);
    EXPECT_EQ(t.FindChar(0, u'b'), 4);
    EXPECT_EQ(t.FindChar(5, u'b'), -1);
    EXPECT_EQ(t.IsContain(0, u"xb"), 4);
    EXPECT_EQ(t.IsContain(0, nullptr), -1);
    EXPECT_EQ(t.IsNothingChar(5, -1), 1);
    EXPECT_EQ(t.IsNothingChar(0, 2), 0);
    EXPECT_EQ(t.IsNothingVisible(2, 4), 1);
    EXPECT_EQ(t.IsNothingVisible(0, -1), 0);
    EXPECT_EQ(t.IsHasTab(0), 1);
    EXPECT_EQ(t.IsChar(), 0);
    EXPECT_EQ(t.GetSelString(1, 2), u"a");
    EXPECT_EQ(t.GetSelString(1, 3), u"");

    TestText one;
    one.Append(u"x", 1, 0);
    EXPECT_EQ(one.IsChar(), u'x');
    zwstr first;
    TestText lines;
    lines.Append(u"ab", 2, 0);
    lines.AppendLineBreak();
    lines.Append(u"cd", 2, 0);
    lines.AppendFirstLineText(first);
    EXPECT_EQ(first, u"ab");
}

// Objects by position and type; a placeholder whose index names no object is repaired.
TEST(TextQueries, ObjectLookupsAndADamagedPlaceholder)
{
    TestText t;
    t.Append(u"abc", 3, 0);
    auto* choice = new esChoice;
    auto* anchor = new esTableAnchor;
    ASSERT_EQ(t.AddChrObj(choice, 2, nullptr), 1);
    ASSERT_EQ(t.AddChrObj(anchor, 0, nullptr), 1);
    ASSERT_EQ(t.AddChrObj(new esChoice, 1, nullptr), 1);
    EXPECT_EQ(t.FindObj(0, 39), t.GetChrObj(1));
    EXPECT_EQ(t.FindObj(0, 80), anchor);
    EXPECT_EQ(t.FindObj(0, 16), nullptr);
    EXPECT_EQ(t.IsEqObj(4, 39), 1);
    EXPECT_EQ(t.IsEqObj(4, 16), 0);
    EXPECT_EQ(t.IsEqObj(3, 39), 0);
    EXPECT_EQ(t.IsHasTab(0), 0);
    EXPECT_EQ(t.IsHasTab(1), 1);
    EXPECT_EQ(t.IsHasAhchor(eRange(&t, 0, 1)), 1);
    EXPECT_EQ(t.IsHasAhchor(eRange(&t, 1, 5)), 0);
    EXPECT_EQ(t.GetTable(0), nullptr);
    EXPECT_EQ(t.IsTable(1), nullptr);

    TestText damaged;
    damaged.SetText(new WCHAR[2]{u'a', 8}, new WORD[2]{0, 5}, 2);
    EXPECT_EQ(damaged.GetChrObj(1), nullptr);
    EXPECT_EQ(damaged.IsEqObj(1, 39), 0);
    EXPECT_EQ(damaged.Codes(), u"a ");
    EXPECT_EQ(damaged.FontAt(1), 0);
}

// Moving another line in takes its objects over; with take set the line is destroyed.
TEST(TextObjects, InsertTextTakesTheOtherLinesObjects)
{
    TestText t;
    t.Append(u"abc", 3, 0);
    ASSERT_EQ(t.AddChrObj(new Probe, 3, nullptr), 1);
    auto* line = new TestText;
    line->Append(u"xy", 2, 1);
    ASSERT_EQ(line->AddChrObj(new esChoice, 1, nullptr), 1);
    EXPECT_EQ(t.InsertText(line, 1, 1), 4);
    EXPECT_EQ(t.Codes(), std::u16string(u"ax\x08" u"ybc\x08"));
    EXPECT_EQ(t.ObjCount(), 2);
    EXPECT_TRUE(t.GetChrObj(2)->Is(39));
    ExpectConsistent(t);
}

// The undo history receives the position of an inserted object and the place and count of a
// moved-in line.
TEST(TextObjects, InsertionsRecordTheirUndoData)
{
    estest::OpenUndo open;
    TestText t;
    t.Append(u"abc", 3, 0);
    ASSERT_EQ(t.AddChrObj(new Probe, 2, &open.undo), 1);
    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), 0xE05F);
    ASSERT_EQ(record->GetLength(), 4);
    EXPECT_EQ(*static_cast<const int*>(record->GetData()), 2);

    TestText line;
    line.Append(u"xy", 2, 0);
    t.InsertText(&line, 1, 0);
    record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), 0xE054);
    ASSERT_EQ(record->GetLength(), 8);
    EXPECT_EQ(static_cast<const int*>(record->GetData())[0], 1);
    EXPECT_EQ(static_cast<const int*>(record->GetData())[1], 2);
    open.Close();
}

// The content-change mark of a paragraph is consumed only once the paragraph is laid out; a
// line inside forwards it to its paragraph.
TEST(TextNotifications, ContentChangeWaitsForTheLayout)
{
    TestText para(4);
    para.Append(u"a", 1, 0);
    para.OnContentChanged();
    EXPECT_EQ(para.IsContentChanged(), 0);
    para.EraseModifyFlags(0);
    EXPECT_EQ(para.IsContentChanged(), 1);
    EXPECT_EQ(para.IsContentChanged(), 0);

    esObject box;
    box.SetParent(&para);
    TestText inner;
    inner.SetParent(&box);
    inner.OnContentChanged();
    EXPECT_EQ(para.IsContentChanged(), 1);
    inner.SetParent(nullptr);
}

// From a line in a box of an object in a paragraph, the climb answers the paragraph and the
// object's position.
TEST(TextNotifications, FloatUpClimbsThroughObjectsToTheParagraph)
{
    TestText para(4);
    para.Append(u"abc", 3, 0);
    auto* holder = new Probe;
    ASSERT_EQ(para.AddChrObj(holder, 2, nullptr), 1);
    esObject box;
    box.SetParent(holder);
    TestText inner;
    inner.SetParent(&box);
    int pos = -1;
    EXPECT_EQ(inner.FloatUp(pos, 1), &para);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(inner.FloatUp(pos, 0), &para);
    EXPECT_EQ(pos, 3);
    pos = -1;
    EXPECT_EQ(para.FloatUp(pos, 0), &para);
    EXPECT_EQ(pos, -1);
    box.SetParent(nullptr);
    EXPECT_EQ(inner.FloatUp(pos, 0), nullptr);
    inner.SetParent(nullptr);
}

// Emptying keeps the text's own font, line extra and state; changes mark the owner.
TEST(TextNotifications, ClearingKeepsTheOwnSettingsAndMarksTheText)
{
    esObject owner;
    TestText t;
    t.SetParent(&owner);
    t.m_wFont = 4;
    t.m_wLineExtra = 50;
    t.m_wState = 0x0300;
    t.Append(u"ab", 2, 0);
    owner.EraseModifyFlags(0);
    t.EraseModifyFlags(0);
    t.ClearAllContent(1);
    EXPECT_EQ(t.length(), 0);
    EXPECT_EQ(t.IsModified(), 1);
    EXPECT_EQ(owner.IsModified(), 1);
    EXPECT_EQ(t.m_wFont, 4);
    EXPECT_EQ(t.m_wLineExtra, 50);
    EXPECT_EQ(t.m_wState, 0x0300);
    t.SetParent(nullptr);
}

// The bulk reader gives what GetAt gives, character by character, for every window of a text
// whose gap lies inside it (after an insertion in the middle), clipped at both ends.
TEST(TextCodes, GetCharsCopiesEveryWindowAroundTheGap)
{
    TestText t;
    Build(t, "abcdefgh", {});
    ASSERT_EQ(t.InsertString(u"XY", 2, 7, 3), 5);
    const int n = t.length();
    ASSERT_EQ(n, 10);
    for (int from = -2; from <= n + 1; from++)
        for (int count = 0; count <= n + 3; count++)
        {
            std::u16string want;
            for (int i = std::max(from, 0); i < std::min(from + count, n); i++) want += t.GetAt(i);
            std::u16string got(16, u'?');
            const int copied = t.GetChars(from, count, got.data());
            ASSERT_EQ(copied, (int)want.size()) << from << "," << count;
            EXPECT_EQ(got.substr(0, (size_t)copied), want) << from << "," << count;
            EXPECT_EQ(got[(size_t)copied], u'?') << "nothing past the copy";
        }
    EXPECT_EQ(t.GetChars(0, 4, nullptr), 0);
}
