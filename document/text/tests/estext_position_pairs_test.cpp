// The position pass's pair steps: kerning of narrow codes (letters always, other codes when the
// sheet kerns every pair; never after a space, tab or object) and the compression of
// punctuation the relation pass marks, with the squeeze's shift kept as the glyph's offset,
// alike with and without the caller's device context.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/kerning_host.h"
#include "document/text/tests/estext_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// Fixed widths, and kerning from a pair table.
class PairMetrics : public texttest::TableMetrics
{
public:
    int GetKerning(eg_gui::GDC*, const esFont*, WCHAR first, WCHAR second) override
    {
        auto it = pairs.find({first, second});
        return it != pairs.end() ? it->second : 0;
    }
    std::map<std::pair<WCHAR, WCHAR>, int> pairs;
};

class PairText : public texttest::LaidText
{
public:
    explicit PairText(WORD type) : LaidText(type) {}
    void Lay(esFontSheet* sheet, eg_gui::GDC* dc = nullptr) { LayOn(sheet, dc, nullptr); }
    int Offset(int i) const { return m_pPos[i].y; }
    DWORD Rel(int i) const { return RawRelations()[i]; }
};

struct PairSheet
{
    explicit PairSheet(WORD options) : sheet(nullptr)
    {
        sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0()->m_nHeight = 1701;
        sheet.m_wLayoutOptions = options;
    }
    PairMetrics metrics;
    esStyleSheet sheet;
};

using kerntest::KerningHost;
} // namespace

TEST(TextPositionPairs, KerningMovesTheSecondCharacterOfAPair)
{
    struct Case
    {
        const char16_t* text;
        WORD options;
        int at;   // the character whose x is looked at
        int kern; // what kerning adds before it in all
    };
    // Pairs: AV -300, 1. -200, A a space +50 (to show it is asked), A with U+00C0 -400,
    // U+00C0 with V -150.
    const Case cases[] = {
        {u"AV", 0x7A, 1, -300},      {u"AV", 0x5A, 1, -300},     // letters kern with or without the option
        {u"1.", 0x7A, 1, -200},      {u"1.", 0x5A, 1, 0},        // other codes only with option 0x20
        {u"A V", 0x7A, 2, 50},       {u"A\tV", 0x7A, 2, 0},      // not after a space or a tab
        {u"A\u00C0", 0x7A, 1, 0},    {u"AVV", 0x7A, 2, -300},    // not at 127 and above; each pair once
        {u"A\nV", 0x7A, 2, 0},       {u"VA", 0x7A, 1, 0},        // not after a line break; order counts
        {u"\u00C0V", 0x7A, 1, -150},                              // a wide code before a narrow one
    };
    for (const Case& k : cases)
    {
        PairSheet s(k.options);
        s.metrics.pairs[{u'A', u'V'}] = -300;
        s.metrics.pairs[{u'1', u'.'}] = -200;
        s.metrics.pairs[{u'A', u' '}] = 50;
        s.metrics.pairs[{u'V', u'V'}] = 0;
        s.metrics.pairs[{u'A', 0x00C0}] = -400;
        s.metrics.pairs[{0x00C0, u'V'}] = -150;
        PairText t(3);
        const int n = (int)std::char_traits<char16_t>::length(k.text);
        t.InsertString(k.text, n, 0, -1);
        ASSERT_EQ(t.Codes(), std::u16string(k.text)) << "case " << (&k - cases);
        t.Lay(&s.sheet);
        // Without kerning each character stands at the sum of the widths before it.
        int plain = 0;
        for (int i = 0; i < k.at; i++) plain += t.W(i);
        EXPECT_EQ(t.X(k.at), plain + k.kern) << "case " << (&k - cases);
        EXPECT_EQ(t.X(n), t.X(n - 1) + t.W(n - 1)) << "the end follows the last character";
    }
}

TEST(TextPositionPairs, KerningOfTheFaceInTheCachedRoad)
{
    KerningHost host;
    WORD id = 0;
    esStyleSheet sheet(nullptr);
    ASSERT_NO_FATAL_FAILURE(KerningHost::FaceAsFont0(sheet, id));
    esFontList* list = esSetting::m_pFontList;
    const int kern = sheet.GetFont(0, 1.0f)->GetKerning(nullptr, u'A', u'V');
    ASSERT_LT(kern, 0) << "the face kerns AV";
    EXPECT_EQ(list->GetFont(id)->HasKerningPairs(nullptr, 0), 1) << "the pass asks a face with pairs";
    // Laid twice: the second layout takes every advance from the cache.
    for (int round = 0; round < 2; round++)
    {
        PairText t(3);
        t.Append(u"AVAV", 4, 0);
        t.Lay(&sheet);
        EXPECT_EQ(t.X(1) - t.X(0) - t.W(0), kern) << round;
        EXPECT_EQ(t.X(2) - t.X(1) - t.W(1), sheet.GetFont(0, 1.0f)->GetKerning(nullptr, u'V', u'A')) << round;
        EXPECT_EQ(t.X(3) - t.X(2) - t.W(2), kern) << round;
    }
}

TEST(TextPositionPairs, MarkedPunctuationIsCompressed)
{
    const WCHAR mark = 0x201D; // a closing quote: punctuation, not a sentence end
    struct Case
    {
        WORD options; // bits 0 and 1 the compression mode
        bool withDc;
        bool marked, compressed, centred;
    };
    const Case cases[] = {
        {0x7A, true, true, true, false},    // mode 2: squeezed
        {0x79, true, true, true, false},    // mode 1: squeezed
        {0x7B, true, true, true, true},     // mode 3: centred in its cell
        {0x78, true, false, false, false},  // mode 0 inside a line: left alone
        {0x7A, false, true, true, false},   // no device context: measured on a memory one
    };
    for (const Case& k : cases)
    {
        PairSheet s(k.options);
        const int height = s.sheet.GetFontHeight(0, 1.0f);
        s.metrics.widths[mark] = ABC{0, (UINT)height, 0};
        testsupport::DibSurface surface(64, 64);
        eg_gui::GDC dc(surface.dc());
        PairText t(3);
        t.Append(u"a\u201Db\u201Dc", 5, 0);
        t.Lay(&s.sheet, k.withDc ? &dc : nullptr);
        EXPECT_EQ((t.Rel(1) >> 8) & 0x0C, k.marked ? (k.centred ? 0x08u : 0x04u) : 0u) << k.options;

        // What the squeeze gives the mark in the face it is drawn from.
        int width = height, offset = 0;
        if (k.compressed)
        {
            const esFont* font = s.sheet.GetFont(0, 1.0f);
            LOGFONTW lf{};
            WORD face = font->GetFontID(mark);
            if (face == 0xFFFF) face = s.sheet.GetOtherFont()->GetFontID(mark);
            if (face == 0xFFFF) face = font->m_wFontID;
            font->GetLogFontEx(&lf, face);
            eg_gui::GFont made;
            ASSERT_TRUE(made.CreateFontIndirectW(&lf));
            eg_gui::GDC probe(surface.dc());
            probe.SelectObject(&made);
            offset = esFontSheet::PuncCompression(&probe, mark, width, height, k.centred, s.sheet.m_wPunctuationRatio);
        }
        EXPECT_EQ(t.Offset(1), offset) << k.options;
        EXPECT_EQ(t.W(1), width) << k.options;
        EXPECT_EQ(t.X(2), t.X(1) + width) << k.options;
        if (k.centred) {
            EXPECT_NEAR(width, height, 1) << "centring keeps the advance";
        }
        EXPECT_EQ(t.Offset(0), 0);
        EXPECT_EQ(t.Offset(2), 0);
        EXPECT_EQ(t.Offset(3), t.Offset(1)) << "a mark again squeezes alike";
        EXPECT_EQ(t.W(3), t.W(1));
    }
}

TEST(TextPositionPairs, ItalicGapsWhereTheSlantChanges)
{
    PairSheet s(0x7A);
    esFont* plain = s.sheet.GetFont(0, 1.0f);
    auto make = [&](bool math, bool italic, bool bold = false) {
        esFont* f = plain->Clone();
        if (math) f->SetType(ES_FONT_KIND_MATH);
        if (italic) f->m_dwFlags |= ES_FONT_ITALIC;
        if (bold) f->m_dwFlags |= ES_FONT_BOLD;
        return (WORD)s.sheet.GetIndex(f);
    };
    const WORD mathUp = make(true, false), mathIt = make(true, true), mathBoldIt = make(true, true, true);
    ASSERT_NE(mathIt, mathBoldIt);
    const WORD textUp = 0, textIt = make(false, true);
    // The automatic space of the first format outside paragraphs.
    const int extra = (int)(s.sheet.GetFontHeight(mathUp, 1.0f) * 0.18) / 2;
    struct Case
    {
        WCHAR first;
        WORD firstFont;
        WCHAR second;
        WORD secondFont;
        int gap;
    };
    const Case cases[] = {
        {u'x', mathUp, u'2', mathIt, extra / 4},        // upright a to z, then a digit
        {u'x', mathUp, 0x03B1, mathIt, extra / 4},      // ... then a Greek letter
        {u'x', mathIt, u'y', mathUp, extra / 4},        // italic letter, then upright a to z
        {u'2', mathIt, u'y', mathUp, extra / 4},        // italic digit, then upright a to z
        {u'x', mathIt, u'+', mathUp, 0},                // not to an operator
        {u'X', mathUp, u'y', mathIt, 0},                // not from an upright capital
        {u'x', mathIt, u'Y', mathUp, 0},                // not to an upright capital
        {u'x', mathIt, u'y', mathBoldIt, 0},            // the slant stays
        {0x4E2D, textIt, u'a', textUp, extra / 2},      // after an italic CJK character
        {0x4E2D, textUp, u'a', textIt, 0},              // not after an upright one
        {u'x', textUp, u'y', textIt, 0},                // not between text formats
    };
    for (const Case& k : cases)
    {
        PairText t(3);
        t.Append(&k.first, 1, k.firstFont);
        t.Append(&k.second, 1, k.secondFont);
        t.Lay(&s.sheet);
        const int automatic = (t.Rel(0) & 0x3000) == 0x3000 ? (int)(s.sheet.GetFontHeight(k.firstFont, 1.0f) * 0.18) / 2 : 0;
        EXPECT_EQ(t.X(1), t.W(0) + automatic + k.gap) << "case " << (&k - cases);
    }
    // A space between the two: no gap.
    PairText t(3);
    t.Append(u"x ", 2, mathUp);
    t.Append(u"2", 1, mathIt);
    t.Lay(&s.sheet);
    EXPECT_EQ(t.X(2), t.X(1) + t.W(1) + ((t.Rel(1) & 0x3000) == 0x3000 ? extra : 0));
}

// The thread's width pages of the plain metrics give what the metrics measure, also for glyphs
// reaching out of their cell, on the first and the cached layout.
TEST(TextPositionPairs, TheCachedRoadKeepsOverhangingGlyphs)
{
    KerningHost host;
    WORD id = 0;
    esStyleSheet sheet(nullptr);
    ASSERT_NO_FATAL_FAILURE(KerningHost::FaceAsFont0(sheet, id));
    ABC w{}, j{};
    ASSERT_TRUE(sheet.GetMetrics()->GetCharABC(nullptr, sheet.GetFont(0, 1.0f), u'W', &w));
    ASSERT_TRUE(sheet.GetMetrics()->GetCharABC(nullptr, sheet.GetFont(0, 1.0f), u'j', &j));
    const int wide = w.abcA + (int)w.abcB + w.abcC;
    ASSERT_TRUE(j.abcA < 0 || j.abcC < 0) << "j reaches out of its cell in this face";
    for (int round = 0; round < 2; round++)
    {
        PairText t(3);
        t.Append(u"WjW", 3, 0);
        t.Lay(&sheet);
        EXPECT_EQ(t.W(0), wide) << round;
        EXPECT_EQ(t.W(1), j.abcA + (int)j.abcB + j.abcC) << round;
        EXPECT_EQ(t.W(2), wide) << round;
        EXPECT_EQ(t.X(3), t.X(2) + wide + (w.abcC < 0 ? -w.abcC : 0)) << round;
    }
}
