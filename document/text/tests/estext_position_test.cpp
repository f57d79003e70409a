// The position pass: tab stops outside paragraphs, spaces in math fonts and in runs, automatic
// spaces, negative leading bearings, the width cache's single measurement per (format, code),
// and the width of trailing scripts.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/text/esabcmap.h"
#include "document/text/tests/estext_fixture.h"
#include "document/testing/fontcopy_fixture.h"

namespace
{
// Fixed widths per code (A, B, C), counting every measurement by (format, code).
class CountingMetrics : public esFontMetrics
{
public:
    void GetAscDesc(const esFont*, int& ascent, int& descent) override
    {
        ascent = 800;
        descent = 200;
    }
    // Each call is counted before the lookup, so a test can tell a measurement from a width taken
    // out of a cache. A code absent from widths gets A 0, B 500, C 0, which is where the plain
    // 500s in the expected positions come from.
    BOOL GetCharABC(eg_gui::GDC*, const esFont* font, WCHAR c, ABC* abc) override
    {
        // The key holds the format's index, so one letter in two formats makes two entries; a null
        // font is counted under 0xFFFF.
        asked[{font ? font->m_wIndex : 0xFFFF, c}]++;
        total++;
        auto it = widths.find(c);
        *abc = it != widths.end() ? it->second : ABC{0, 500, 0};
        return TRUE;
    }
    std::map<std::pair<WORD, WCHAR>, int> asked;
    std::map<WCHAR, ABC> widths;
    int total = 0;
};

// A text with its position records; type 4 is a paragraph's type code, 3 a line's.
class PosText : public texttest::LaidText
{
public:
    explicit PosText(WORD type) : LaidText(type) {}
    void MarkModified() { m_bModified = 1; }
    // The flags sit in the top byte of the record's w, above its low 24 bits.
    DWORD Flags(int i) const { return m_pPos[i].w >> 24; }
    tag_ZABC* Records() { return m_pPos; }
};

// An object of a given type code and kind word.
class TypedProbe : public texttest::Probe
{
public:
    // The 700 wide cell differs from the 500 of an unlisted letter, so the object's share of a
    // line can be recognised.
    TypedProbe(WORD type, WORD style)
    {
        m_wType = type;
        SetStyle(style);
        m_abc = ABC{0, 700, 0};
    }
};

// The sheet keeps a pointer to metrics, so metrics is declared first: it is built before the sheet
// and destroyed after it.
struct PosSheet
{
    PosSheet() : sheet(nullptr)
    {
        sheet.SetMetrics(&metrics);
        esFont* plain = sheet.CheckMakeFont0();
        plain->m_nHeight = 1701;
        math = fonttest::KindCopy(sheet, plain, ES_FONT_KIND_MATH);
        bold = fonttest::FlaggedCopy(sheet, plain, 0x10001);
    }
    CountingMetrics metrics;
    esStyleSheet sheet;
    WORD math = 0, bold = 0;
};
} // namespace

TEST(TextPositions, TabsOutsideParagraphsReachTheNext4000)
{
    struct Case
    {
        int before, tab;
    };
    // A tab ends at the next multiple of 4000 strictly beyond its start: from 3500 it takes 500,
    // from 7999 only 1, and from exactly 4000 a full 4000, never zero.
    const Case cases[] = {{3500, 500}, {4000, 4000}, {0, 4000}, {7999, 1}, {100, 3900}};
    for (const Case& k : cases)
    {
        PosSheet s;
        // The width of 'a' puts the tab at the wanted start; for a start of 0 the letter is left
        // out of the text instead.
        s.metrics.widths[u'a'] = ABC{0, (UINT)k.before, 0};
        PosText t(3);
        t.InsertString(k.before ? u"a\tb" : u"\tb", k.before ? 3 : 2, 0, -1);
        t.Lay(&s.sheet);
        const int tab = k.before ? 1 : 0;
        EXPECT_EQ(t.W(tab), k.tab) << k.before;
        EXPECT_EQ(t.X(tab + 1), k.before + k.tab) << k.before;
    }
}

TEST(TextPositions, TabsInParagraphsAreLeftToTheComposer)
{
    PosSheet s;
    PosText t(4);
    t.InsertString(u"a\tb", 3, 0, -1);
    t.Lay(&s.sheet);
    // In a type 4 text the tab gets no width here, only the 0x04 flag, so 'b' lands at 500,
    // directly behind 'a'.
    EXPECT_EQ(t.W(1), 0);
    EXPECT_TRUE(t.Flags(1) & 0x04);
    EXPECT_EQ(t.X(2), 500);
}

TEST(TextPositions, MathSpacesAreTheAutomaticSpaceOfTheirFont)
{
    PosSheet s;
    const int height = s.sheet.GetFontHeight(s.math, 1.0f);
    ASSERT_EQ(height, 2400);
    for (WORD type : {WORD(4), WORD(3)})
    {
        PosText t(type);
        t.Append(u"x y", 3, s.math);
        t.Lay(&s.sheet);
        // With a height of 2400 this is 432 in a paragraph and half of it, 216, in a line. A
        // measured space would give 500, so neither value can come from the metrics.
        const int want = type == 4 ? (int)(height * 0.18) : (int)(height * 0.18) / 2;
        EXPECT_EQ(t.W(1), want) << "type " << type;
    }
}

TEST(TextPositions, SpacesOfARunTakeHalfWidth)
{
    PosSheet s;
    // The measured width is set apart from the half width, otherwise a space in a run and a single
    // one could not be told apart.
    s.metrics.widths[u' '] = ABC{0, 250, 0};
    const int half = s.sheet.GetFont(0, 1.0f)->GetHalfWidth();
    ASSERT_NE(half, 250);
    PosText t(4);
    t.Append(u"a  b c", 6, 0);
    t.Lay(&s.sheet);
    EXPECT_EQ(t.W(1), half);
    EXPECT_EQ(t.W(2), half);
    EXPECT_EQ(t.W(4), 250) << "a single space keeps its measured width";
}

TEST(TextPositions, AutomaticSpaceBetweenAsianAndLatinText)
{
    PosSheet s;
    // The cast cuts the product to an integer before the halving; the expected value has to round
    // in the same order as the pass.
    const int extra = (int)(s.sheet.GetFontHeight(0, 1.0f) * 0.18) / 2;
    PosText t(3);
    t.Append(u"\u4E2Dab", 3, 0);
    t.Lay(&s.sheet);
    EXPECT_EQ(t.X(1), 500 + extra) << "the standalone options want the space";
    EXPECT_EQ(t.X(2), 1000 + extra) << "none between two letters";
    EXPECT_EQ(t.X(3), 1500 + extra) << "none after the last character";
}

TEST(TextPositions, NegativeLeadingBearingKeepsTheAdvance)
{
    PosSheet s;
    s.metrics.widths[u'f'] = ABC{-120, 600, 40};
    s.metrics.widths[u'j'] = ABC{-80, 300, -30};
    PosText t(3);
    t.Append(u"fjx", 3, 0);
    t.Lay(&s.sheet);
    // The advance is A + B + C: -120 + 600 + 40 = 520 for 'f' and -80 + 300 - 30 = 190 for 'j', so
    // 'x' starts at 710. In a text format the negative A shifts nothing, and 'x' may stand under
    // the overhang of 'j'.
    EXPECT_EQ(t.W(0), 520);
    EXPECT_EQ(t.X(1), 520);
    EXPECT_EQ(t.W(1), 190);
    EXPECT_EQ(t.X(2), 710);
}

TEST(TextPositions, WidthCacheMeasuresEachFormatAndCodeOncePerParagraph)
{
    PosSheet s;
    esAbcMap map;
    PosText t(4);
    t.Append(u"abab", 4, 0);
    t.Append(u"ab", 2, s.bold);
    map.Bind(&t);
    t.Lay(&s.sheet, &map);
    t.Lay(&s.sheet, &map);
    // Two layouts of six characters need only four measurements.
    EXPECT_EQ(s.metrics.total, 4) << "(plain, a), (plain, b), (bold, a), (bold, b)";
    // This has to run before the map is bound to the other text, whose layout asks for plain 'a' a
    // second time.
    for (const auto& [key, n] : s.metrics.asked) EXPECT_EQ(n, 1) << key.first << " " << (int)key.second;
    EXPECT_EQ(map.GetCount(), 4);
    // Another paragraph empties the map: its formats are measured again.
    PosText other(4);
    other.Append(u"a", 1, 0);
    map.Bind(&other);
    EXPECT_EQ(map.GetCount(), 0);
    other.Lay(&s.sheet, &map);
    EXPECT_EQ(s.metrics.total, 5);
}

TEST(TextPositions, WidthCacheKeepsTheFirstRecordOfAKey)
{
    PosSheet s;
    esAbcMap map;
    const esFont* font = s.sheet.GetFont(0, 1.0f);
    ABC abc{};
    EXPECT_EQ(map.Lookup(font, u'q', abc), 0);
    map.Store(font, u'q', ABC{-5, 100, 7});
    // The second Store under the same key is ignored; the lookup below still finds -5, 100, 7.
    map.Store(font, u'q', ABC{1, 2, 3});
    ASSERT_EQ(map.Lookup(font, u'q', abc), 1);
    EXPECT_EQ(abc.abcA, -5);
    EXPECT_EQ(abc.abcB, 100u);
    EXPECT_EQ(abc.abcC, 7);
    EXPECT_EQ(map.Lookup(s.sheet.GetFont(s.bold, 1.0f), u'q', abc), 0) << "another format is another key";
}

TEST(TextPositions, LastScriptWidthCoversTheTrailingScripts)
{
    struct Case
    {
        WORD type, style;
        bool script;
    };
    // The type alone does not decide: 33 counts with 0x200 but not with 0x300, and 22 with 129 but
    // not with 128.
    const Case cases[] = {{33, 0x200, true}, {33, 0x300, false}, {22, 129, true}, {22, 128, false}, {18, 0, false}};
    for (const Case& k : cases)
    {
        PosSheet s;
        PosText t(3);
        t.Append(u"ab", 2, 0);
        auto* obj = new TypedProbe(k.type, k.style);
        ASSERT_EQ(t.AppendChrObj(obj), 1);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.GetLastScriptWidth(0), k.script ? t.X(3) - t.X(2) : 0) << k.type << " " << k.style;
        // Rules out a match of zero with zero in the script cases.
        EXPECT_GE(t.X(3) - t.X(2), 700);
    }
}

// A pass over characters clears the text's modified mark; one that starts at the end measures
// nothing and leaves the mark and the records as they are.
TEST(TextPositions, APassOverCharactersClearsTheModifiedMark)
{
    PosSheet s;
    for (WORD type : {WORD(4), WORD(3)})
    {
        PosText t(type);
        t.InsertString(u"ab", 2, 0, -1);
        ASSERT_TRUE(t.IsModified());
        t.Lay(&s.sheet);
        EXPECT_FALSE(t.IsModified()) << "type " << type;
        // The layout has just cleared the mark, so it is set again to show that the empty pass
        // leaves it.
        t.MarkModified();
        const int end = t.X(2);
        // Starting at 2, the length of "ab", leaves no character to place.
        t.ResetChrPosition(nullptr, 2, 0, 1.0f, 0, &s.sheet, nullptr);
        EXPECT_TRUE(t.IsModified()) << "type " << type << ": nothing was measured";
        EXPECT_EQ(t.X(2), end) << "type " << type;
    }
}

// A format's character spacing follows every position but the last, the quick path's and an
// object's alike; its outline adds its width after the glyph and half of it to the offset.
TEST(TextPositions, CharacterSpacingAndOutlineFollowTheCell)
{
    PosSheet s;
    esFont* spaced = s.sheet.GetFont(0, 1.0f)->Clone();
    spaced->m_nSpacing = 100;
    // The spacing is set on the copy before GetIndex is asked for its number, and format 0 stays
    // unspaced for the outline part below.
    const WORD font = (WORD)s.sheet.GetIndex(spaced);
    const int sp = s.sheet.GetFont(font, 1.0f)->GetOffsetH();
    ASSERT_GT(sp, 0);
    for (WORD type : {WORD(4), WORD(3)})
    {
        PosText t(type);
        t.Append(u"abca", 4, font);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.X(1), 500 + sp) << "type " << type;
        EXPECT_EQ(t.X(2), 1000 + 2 * sp) << "type " << type;
        EXPECT_EQ(t.X(3), 1500 + 3 * sp) << "type " << type << ": a code measured before";
        // The last 'a' repeats the first code, so its width is already known; four characters have
        // three gaps.
        EXPECT_EQ(t.X(4), 2000 + 3 * sp) << "type " << type << ": nothing after the last";
    }
    esFont* outlined = s.sheet.GetFont(0, 1.0f)->Clone();
    outlined->m_wEdge = 200;
    const WORD hollow = (WORD)s.sheet.GetIndex(outlined);
    const int edge = s.sheet.GetFont(hollow, 1.0f)->GetEdgeWidth(0);
    // An edge of 1 would halve to 0, and the offset check at the end would prove nothing.
    ASSERT_GT(edge, 1);
    PosText t(3);
    t.Append(u"ab", 2, hollow);
    t.Lay(&s.sheet);
    EXPECT_EQ(t.X(1), 500 + edge);
    // Unlike the spacing, the outline's width also follows the last character.
    EXPECT_EQ(t.X(2), 1000 + 2 * edge);
    EXPECT_EQ(t.Records()[0].y, edge / 2);
}
