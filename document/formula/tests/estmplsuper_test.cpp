#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/testing/formula_fixture.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/esintext.h"
#include "document/text/esglyphextent.h"
#include "document/formula/tests/twentyunits.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
std::unique_ptr<esTmplSuper> Super(WORD flags)
{
    auto s = std::make_unique<esTmplSuper>();
    s->CreateItem(flags, nullptr);
    return s;
}

// The ink the layout measures for c in format index at the zoom.
void Ink(esStyleSheet& sheet, WORD index, float zoom, WCHAR c, int& ascent, int& descent)
{
    esGlyphExtent m(1, 1);
    m.Reset(sheet.GetFont(index, zoom));
    m.Add(c);
    m.Measure(nullptr, ascent, descent);
}

// An equation line "x" followed by a script object of the flags in the template font.
struct SuperLine
{
    SuperLine(FormulaSheet& fs, WORD flags, esCharEx* before = nullptr)
    {
        line.InsertString(u"x", 1, fs.templateFont, -1);
        if (before) line.AppendChrObj(before);
        super = new esTmplSuper();
        super->CreateItem(flags, nullptr);
        super->ResetFont(fs.templateFont, nullptr);
        line.AppendChrObj(super);
        super->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    }
    esEQLine line;
    esTmplSuper* super;
};
} // namespace

// The character, kind, plain text, search character and calculator form of each flags word.
TEST(SuperChar, KindsAndTheirTexts)
{
    const struct
    {
        WORD flags;
        WCHAR ch;
        int sup, sub;
        WCHAR isChar;
        std::u16string text;
        WCHAR search;
        std::u16string arith;
        int numSup3;
    } cases[] = {
        {0x102, u'2', 1, 0, u'2', u"\u00B2", 2, u"^(2)", 1},
        {0x103, u'3', 1, 0, u'3', u"\u00B3", 3, u"^(3)", 1},
        {0x104, u'4', 1, 0, u'4', u"4", 4, u"^(4)", 0},
        {0x100, u'0', 1, 0, u'0', u"0", 8, u"^(0)", 0},
        {0x202, u'2', 0, 1, u'2', u"2", 8, u"^(2)", 1},
        {0x209, u'9', 0, 1, u'9', u"9", 8, u"^(9)", 0},
        {0x301, 0xF00A, 1, 0, 0, u"\u2032", 39, u"", 0},
        {0x302, 0xF00B, 1, 0, 0, u"\u2033", 8, u"", 0},
        {0x303, 0xF00C, 1, 0, 0, u"\u2034", 8, u"", 0},
        {0x304, 0xF00D, 1, 0, 0, u"\u2057", 8, u"", 0},
        // Bit 10 beside a kind: no character the rule knows, so a space and no text.
        {0x502, u' ', 1, 0, u' ', u"", 8, u"", 0},
        {0x000, u' ', 0, 0, u' ', u"", 8, u"", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.flags);
        auto s = Super(c.flags);
        EXPECT_EQ(c.ch, s->GetChar());
        EXPECT_EQ(c.sup, s->IsSup());
        EXPECT_EQ(c.sub, s->IsSub());
        EXPECT_EQ(c.isChar, s->IsChar());
        EXPECT_EQ(c.text, eqtest::PlainText(*s));
        EXPECT_EQ(c.search, s->GetSearchChar(8));
        zwstr arith;
        EXPECT_EQ(c.arith.empty() ? 0 : 1, s->GetArithmeticType(arith));
        EXPECT_EQ(c.arith, std::u16string(arith.GetString(), (size_t)arith.GetLength()));
        EXPECT_EQ(c.numSup3, s->IsNumSup(3));
        WCHAR ch = 0;
        WORD font = 0xFFFF;
        s->GetChar(ch, font);
        EXPECT_EQ((c.flags & 0xF00) == 0x300 ? (WCHAR)39 : c.ch, ch);
        EXPECT_EQ(s->GetFont(), font);
    }
    EXPECT_EQ(0, Super(0x105)->IsNumSup(4));
    EXPECT_EQ(1, Super(0x105)->IsNumSup(5));
    EXPECT_EQ(1, Super(0x101)->IsDependObject());
}

// Primes: a fourth is the last; the flags word's undo record brings the count and its glyph back.
TEST(SuperChar, PrimesGrowAndUndo)
{
    auto full = Super(0x304);
    EXPECT_EQ(0, full->IncPie(nullptr));
    EXPECT_EQ(0x304, full->GetStyle());
    EXPECT_EQ(0, Super(0x102)->IncPie(nullptr));

    auto one = Super(0x301);
    one->EraseModifyFlags(0);
    EXPECT_EQ(1, one->IncPie(nullptr));
    EXPECT_EQ(0x302, one->GetStyle());
    EXPECT_EQ(0xF00B, one->GetChar());
    EXPECT_EQ(u"\u2033", eqtest::PlainText(*one));
    EXPECT_TRUE(one->IsModified());

    // The record holds the old flags word; replaying it hands over the present one.
    zMemory stored(16);
    {
        zArchive w(&stored, 0);
        w.WriteWord(0x301);
    }
    zMemory counter(16);
    {
        zArchive in(&stored, 1);
        zArchive out(&counter, 0);
        one->Undo(0xE090, out, in);
    }
    EXPECT_EQ(0x301, one->GetStyle());
    EXPECT_EQ(u"\u2032", eqtest::PlainText(*one));
    ASSERT_EQ(4, (int)counter.GetLength());
    EXPECT_EQ(0xE090, counter.GetData()[0] | (counter.GetData()[1] << 8));
    EXPECT_EQ(0x302, counter.GetData()[2] | (counter.GetData()[3] << 8));

    const struct
    {
        WORD count;
        WORD flags;
    } counts[] = {{2, 0x302}, {3, 0x303}, {4, 0x304}, {1, 0x301}, {0, 0x301}, {7, 0x301}};
    for (const auto& c : counts)
    {
        esTmplSuper s;
        s.CreateApostrophe(c.count, nullptr, 0);
        EXPECT_EQ(c.flags, s.GetStyle()) << c.count;
        EXPECT_EQ((WCHAR)(0xF009 + (c.flags & 0xF)), s.GetChar()) << c.count;
    }
}

// EML: digits as plain "^" or "_" text, one prime the tag, more the command with its count.
TEST(SuperText, Eml)
{
    const struct
    {
        WORD flags;
        std::u16string text;
        const char16_t* node;
        const char16_t* count;
    } cases[] = {
        {0x102, u"^2", nullptr, nullptr}, {0x207, u"_7", nullptr, nullptr}, {0x301, u"", u"\\prime", nullptr},
        {0x303, u"", u"\\prime", u"3"},   {0x304, u"", u"\\prime", u"4"},   {0x000, u"", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.flags);
        auto s = Super(c.flags);
        ndSheet sheet(0);
        ndLine* line = sheet.new_line(0);
        {
            ndBuff buff(&sheet, line);
            EXPECT_EQ(nullptr, s->MakeEml(&buff, 0));
        }
        const ndItem* first = line->GetNodes().first();
        if (!c.node && c.text.empty())
        {
            EXPECT_TRUE(line->IsEmpty());
            continue;
        }
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(nullptr, first->next());
        if (!c.node)
        {
            const auto* t = dynamic_cast<const ndTxt*>(first);
            ASSERT_NE(nullptr, t);
            EXPECT_EQ(c.text, t->GetText());
            continue;
        }
        const auto* tag = dynamic_cast<const ndTag*>(first);
        ASSERT_NE(nullptr, tag);
        EXPECT_EQ(c.node, tag->GetName());
        const auto* cmd = dynamic_cast<const ndCmd*>(first);
        if (!c.count)
        {
            EXPECT_TRUE(!cmd || !cmd->GetFirstPrm());
            continue;
        }
        ASSERT_NE(nullptr, cmd);
        ASSERT_NE(nullptr, cmd->GetFirstPrm());
        EXPECT_EQ(u"*count", cmd->GetFirstPrm()->GetName());
        EXPECT_EQ(c.count, cmd->GetFirstPrm()->GetValue());
    }
}

// Stored: the object's font and flags word only; the character comes back from the flags word,
// and copies carry it.
TEST(SuperStorage, FlagsOnlyRoundTripAndCopies)
{
    auto s = Super(0x303);
    s->ResetFont(5, nullptr);
    const std::vector<BYTE> bytes = estest::StoreBytes(*s);
    // Type, font, flags word.
    ASSERT_EQ(6u, bytes.size());
    EXPECT_EQ(33, bytes[0] | (bytes[1] << 8));
    EXPECT_EQ(5, bytes[2] | (bytes[3] << 8));
    EXPECT_EQ(0x303, bytes[4] | (bytes[5] << 8));

    zMemory m(16);
    m.Write(bytes.data() + 2, 4);
    esTmplSuper back;
    {
        zArchive in(&m, 1);
        back.Serialize(in, nullptr, 0);
    }
    EXPECT_EQ(0x303, back.GetStyle());
    EXPECT_EQ(0xF00C, back.GetChar());
    EXPECT_EQ(u"\u2034", eqtest::PlainText(back));
    EXPECT_EQ(bytes, estest::StoreBytes(back));

    esTmplSuper copy;
    copy.CopyFrom(s.get(), nullptr);
    EXPECT_EQ(0x303, copy.GetStyle());
    EXPECT_EQ(u"\u2034", eqtest::PlainText(copy));
    EXPECT_EQ(1, copy.IsEqual(s.get(), nullptr));
}

// Layout against the letter in front on the test sheet (H = 1000: ascent 800, descent 200).
TEST(SuperLayout, SuperscriptSubscriptAndPrimes)
{
    FormulaSheet fs;
    int xa = 0, xd = 0;
    Ink(fs.sheet(), fs.templateFont, 1.0f, u'x', xa, xd);
    const int h = 1000;

    {
        SCOPED_TRACE("superscript two");
        SuperLine l(fs, 0x102);
        esTmplSuper* s = l.super;
        int ia = 0, id = 0;
        Ink(fs.sheet(), fs.templateFont, 0.6f, u'2', ia, id);
        EXPECT_EQ(ia, s->GetInkAscent());
        EXPECT_EQ(id, s->GetInkDescent());
        // At the top level the glyph takes 0.6 of the size: the advance of the test font's digit.
        EXPECT_EQ(500, s->GetGlyphAdvance());
        const int asc = xa > h ? xa - std::min(xa - h, h) / 4 : xa;
        const int m = std::max(350, asc - 350), q = 300;
        const int t = id > m - q ? q + ia + id : m + ia;
        EXPECT_EQ(std::max({asc, t, 800}), s->m_nAscent);
        EXPECT_EQ(s->m_nAscent - t, s->GetGlyphTop());
        // In an equation line a superscript reaches nothing below the baseline.
        EXPECT_EQ(0, s->m_nDescent);
        EXPECT_EQ(500, s->Width());
        EXPECT_EQ(0, s->GetGlyphX());
        EXPECT_FALSE(s->IsModified());
    }
    {
        SCOPED_TRACE("subscript three");
        SuperLine l(fs, 0x203);
        esTmplSuper* s = l.super;
        const int ia = s->GetInkAscent(), id = s->GetInkDescent();
        const int drop = std::max({150, xd - 50, ia - 250});
        EXPECT_EQ(xa + drop - ia, s->GetGlyphTop());
        EXPECT_EQ(std::max({xd, drop + id, 200}), s->m_nDescent);
        EXPECT_EQ(xa, s->m_nAscent);
    }
    {
        SCOPED_TRACE("three primes");
        SuperLine l(fs, 0x303);
        esTmplSuper* s = l.super;
        ABC abc{};
        s->GetABCWidths(&abc);
        EXPECT_EQ(-h / 30, abc.abcA);
        EXPECT_EQ(h / 20, abc.abcC);
        // Primes are glyphs of the program's face.
        EXPECT_EQ(0, fs.sheet().GetFont(s->GetFont(), 1.0f)->m_wFontID);
    }
}

// A neighbour far taller than the line is followed only by a quarter of the height; a
// superscript in front lends nothing, so runs of scripts lean on the last letter.
TEST(SuperLayout, TallNeighboursAndRuns)
{
    FormulaSheet fs;
    esWordObj* tall = new esWordObj();
    tall->m_nAscent = 3000;
    tall->m_nDescent = 100;
    tall->EraseModifyFlags(0);
    SuperLine l(fs, 0x102, tall);
    esTmplSuper* s = l.super;
    const int asc = 3000 - 1000 / 4;
    const int ia = s->GetInkAscent(), id = s->GetInkDescent();
    const int m = asc - 350;
    const int t = id > m - 300 ? 300 + ia + id : m + ia;
    EXPECT_EQ(std::max(asc, t), s->m_nAscent);
    EXPECT_EQ(s->m_nAscent - t, s->GetGlyphTop());

    esEQLine run;
    run.InsertString(u"x", 1, fs.templateFont, -1);
    auto* first = new esTmplSuper();
    first->CreateItem(0x302, nullptr);
    first->ResetFont(fs.templateFont, nullptr);
    run.AppendChrObj(first);
    auto* second = new esTmplSuper();
    second->CreateItem(0x103, nullptr);
    second->ResetFont(fs.templateFont, nullptr);
    run.AppendChrObj(second);
    first->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    second->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    SuperLine alone(fs, 0x103);
    EXPECT_EQ(alone.super->m_nAscent, second->m_nAscent);
    EXPECT_EQ(alone.super->GetGlyphTop(), second->GetGlyphTop());
}

// Drawn, a superscript inks above the baseline and a subscript reaches below it; loaded into the
// scene, the character sits where drawing puts it.
TEST(SuperDrawing, InkAndScene)
{
    FormulaSheet fs;
    for (WORD flags : {0x102, 0x203, 0x303})
    {
        SCOPED_TRACE(::testing::Message() << std::hex << flags);
        SuperLine l(fs, flags);
        esTmplSuper* s = l.super;
        testsupport::DibSurface surface{200, 200};
        eg_gui::GDC dc{surface.dc()};
        formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
        const int x = 1000, y = 1000;
        {
            esRender render(&dc, &fs.sheet());
            s->Draw(&render, nullptr, x, y, 0, 1.0f);
        }
        const int baseline = (y + s->m_nAscent) / 20;
        int above = 0, below = 0;
        for (int py = 0; py < 200; py++)
            for (int px = 0; px < 200; px++)
                if (surface.Pixel(px, py) != 0xFFFFFFFF) (py < baseline ? above : below)++;
        if (flags == 0x203)
            EXPECT_GT(below, 0);
        else
        {
            EXPECT_GT(above, 0);
            EXPECT_LE(below, above / 10 + 2);
        }

        elfPage page(nullptr);
        page.SetStyleSheet(&fs.sheet());
        elfSubject* root = page.AddPage(nullptr, 0);
        s->Load(&page, root, x, y, 0, 1.0f);
        ASSERT_EQ(1, root->GetChildCount());
        const elfSubject& subject = *root->GetChild(0);
        EXPECT_EQ(s, subject.GetObject());
        ASSERT_EQ(2, subject.GetCount()) << "the font, then the glyph";
        EXPECT_NE(nullptr, dynamic_cast<const elfFont*>(subject.GetAt(0)));
        const auto* text = dynamic_cast<const elfTextLine*>(subject.GetAt(1));
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(std::vector<WORD>{s->GetChar()}, text->GetGlyphs());
        ABC abc{};
        s->GetABCWidths(&abc);
        ASSERT_EQ(2u, text->GetOrigins().size());
        EXPECT_FLOAT_EQ((float)(x + abc.abcA + s->GetGlyphX()), text->GetOrigins()[0]);
        EXPECT_FLOAT_EQ((float)(y + s->GetGlyphTop() + s->GetInkAscent()), text->GetOrigins()[1]);
    }
}

// A font change reaches primes without their face: they stay glyphs of the program's face, while
// the other parts (here the height) are taken.
TEST(SuperFonts, PrimesKeepTheirFace)
{
    FormulaSheet fs;
    esFont* source = fs.sheet().GetFont(fs.templateFont, 1.0f)->Clone();
    source->m_nHeight = 2000;
    source->m_wFontID = 3;
    const DWORD faceAndHeight = 0x1 | 0x10;
    {
        auto primes = Super(0x302);
        esFont* own = fs.sheet().GetFont(fs.templateFont, 1.0f)->Clone();
        own->m_wFontID = 0;
        primes->ResetFont((WORD)fs.sheet().GetIndex(own), nullptr);
        primes->ModifyFonts(source, faceAndHeight, 0, &fs.sheet(), nullptr);
        const esFont* now = fs.sheet().GetFont(primes->GetFont(), 1.0f);
        EXPECT_EQ(2000, now->m_nHeight);
        EXPECT_EQ(0, now->m_wFontID);
    }
    {
        auto acc = std::make_unique<esTmplAcc>();
        acc->CreateItem(u'x' | (3u << 16), nullptr);
        acc->ResetFont(fs.templateFont, nullptr);
        acc->ModifyFonts(source, 0x10, 0, &fs.sheet(), nullptr);
        EXPECT_EQ(2000, fs.sheet().GetFont(acc->GetFont(), 1.0f)->m_nHeight);
    }
    delete source;
}
