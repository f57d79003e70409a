#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/exam/esphrase.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/style/esfontsheet.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
const DWORD kOption = 0x0100;

// A big operator of the kind in the template font, each box one laid-out line of the size.
template <class T = esTmplGiant>
std::unique_ptr<T> MakeGiant(FormulaSheet& fs, WORD kind, const std::vector<BoxSize>& sizes)
{
    return NewFilled<T>(fs, kind, sizes);
}

struct Eml
{
    std::u16string tag;
    std::u16string pos;
    std::u16string size;
    bool made = false;
};

Eml EmlOf(esTextItem& item)
{
    Eml e;
    ndSheet sheet(0);
    ndNode* node = emltest::EmlNode(item, sheet);
    if (!node) return e;
    e.made = true;
    e.tag = node->GetName();
    for (const ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext)
    {
        if (p->GetName() == std::u16string(u"*pos")) e.pos = p->GetValue();
        if (p->GetName() == std::u16string(u"size")) e.size = p->GetValue();
    }
    return e;
}

// A three-line box as the EQ field reader hands it over.
std::unique_ptr<esEquBox> ThreeLines(FormulaSheet& fs, const char16_t* a, const char16_t* b, const char16_t* c)
{
    auto box = std::make_unique<esEquBox>();
    for (const char16_t* t : {a, b, c})
    {
        auto* line = new eqtest::MeasuredLine(t, 400, 800, 200, fs.templateFont);
        box->Append(line);
    }
    return box;
}
} // namespace

// The operator table row by row: text, glyph (upright integrals with the sheet-sized bit and
// the option), EML tag and the glyph width at both settings of the option.
TEST(GiantOperators, TableRowByRow)
{
    FormulaSheet fs;
    const struct
    {
        int op;
        char16_t text;
        WORD glyph;
        float on, off, slantOn, slantOff;
        const char16_t* tag;
    } rows[] = {
        {0x0, 0x2211, 0xF0B1, 0.97f, 0.97f, 0, 0, u"\\sum"},
        {0x1, 0x222B, 0xF0B6, 0.33f, 0.26f, 0.14f, 0.06f, u"\\int"},
        {0x2, 0x222C, 0xF0B7, 0.46f, 0.375f, 0.14f, 0.06f, u"\\iint"},
        {0x3, 0x222D, 0xF0B8, 0.59f, 0.445f, 0.14f, 0.06f, u"\\iiint"},
        {0x4, 0x222E, 0xF0B9, 0.33f, 0.26f, 0.14f, 0.06f, u"\\oint"},
        {0x5, 0x222F, 0xF0BA, 0.46f, 0.375f, 0.14f, 0.06f, u"\\oiint"},
        {0x6, 0x2230, 0xF0BB, 0.59f, 0.445f, 0.14f, 0.06f, u"\\oiiint"},
        {0x7, 0x2232, 0xF0BC, 0.35f, 0.32f, 0.14f, 0.06f, u"\\ointclockwise"},
        {0x8, 0x2233, 0xF0BD, 0.35f, 0.32f, 0.14f, 0.06f, u"\\ointctrclockwise"},
        {0x9, 0x220F, 0xF0B2, 0.85f, 0.85f, 0, 0, u"\\prod"},
        {0xA, 0x2210, 0xF0B3, 0.85f, 0.85f, 0, 0, u"\\coprod"},
        {0xB, 0x222A, 0xF0B4, 0.73f, 0.73f, 0, 0, u"\\bigcup"},
        {0xC, 0x2229, 0xF0B5, 0.73f, 0.73f, 0, 0, u"\\bigcap"},
        {0xD, 0x222B, 0xF0B1, 0.97f, 0.97f, 0, 0, nullptr},
        {0xE, 0x222B, 0xF0BE, 0.85f, 0.85f, 0, 0, nullptr},
        {0xF, 0x222B, 0xF0BE, 0.85f, 0.85f, 0, 0, nullptr},
    };
    esFont* font = fs.sheet().GetFont(fs.templateFont, 1.0f);
    ASSERT_EQ(1000, font->GetFontHeight());
    for (const auto& r : rows)
    {
        const WORD kind = (WORD)(r.op << 12);
        const esGiantOperator& op = esTmplGiant::GetOperator(r.op);
        EXPECT_EQ(r.text, op.text) << r.op;
        EXPECT_EQ(r.glyph, esTmplGiant::GetGlyph(kind, kOption)) << r.op;
        EXPECT_EQ(r.glyph, esTmplGiant::GetGlyph(kind | 0x40, 0)) << r.op;
        const WORD upright = r.glyph >= 0xF0B6 ? (WORD)(r.glyph - 0x70) : r.glyph;
        EXPECT_EQ(upright, esTmplGiant::GetGlyph(kind | 0x40, kOption)) << r.op;
        if (r.tag)
            EXPECT_EQ(std::u16string(r.tag), op.tag) << r.op;
        else
            EXPECT_EQ(nullptr, op.tag) << r.op;

        // With the size factor 1 the glyph is the font height tall: G = 1000.
        esTmplGiant g;
        g.SetStyle(kind);
        int ga, gd, gw, c, t;
        g.GetGlyphMetrics(font, 800, kOption, ga, gd, gw, c, t);
        EXPECT_EQ(800, ga);
        EXPECT_EQ(200, gd);
        EXPECT_EQ((int)(1000 * r.on), gw) << r.op;
        EXPECT_EQ((int)(1000 * r.slantOn), c) << r.op;
        g.GetGlyphMetrics(font, 800, 0, ga, gd, gw, c, t);
        EXPECT_EQ((int)(1000 * r.off), gw) << r.op;
        EXPECT_EQ((int)(1000 * r.slantOff), c) << r.op;
        // The sheet-sized variant with the option is a tenth of G wider.
        g.SetStyle(kind | 0x40);
        g.GetGlyphMetrics(font, 800, kOption, ga, gd, gw, c, t);
        EXPECT_EQ((int)(1000 * r.on) + 100, gw) << r.op;
        // The text form is the operator's character, then the boxes.
        auto text = MakeGiant(fs, (WORD)(kind | 0x81), {});
        EXPECT_EQ(std::u16string(1, r.text) + u"(1)", eqtest::PlainText(*text)) << r.op;
    }
}

// EML: tag with "^", "%" or "_" for the limits; "*pos" "R" for side limits of a sum-like
// operator, "U" for centred limits of an integral; nothing for 0xD-0xF.
TEST(GiantText, EmlTagsAndPositions)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        const char16_t* tag;
        const char16_t* pos;
    } cases[] = {
        {0x0C83, u"\\sum%", u"R"},   {0x0383, u"\\sum%", u""},  {0x1383, u"\\int%", u"U"},
        {0x1C83, u"\\int%", u""},    {0x0482, u"\\sum^", u"R"}, {0x0882, u"\\sum_", u"R"},
        {0x9182, u"\\prod^", u""},   {0xC282, u"\\bigcap_", u""}, {0x1282, u"\\int_", u"U"},
        {0x4081, u"\\oint", u""},    {0xB881, u"\\bigcup_", u"R"}, {0x8102, u"\\ointctrclockwise^", u"U"},
        {0xD383, nullptr, nullptr},  {0xE081, nullptr, nullptr}, {0xF081, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        auto g = MakeGiant(fs, c.kind, {});
        const Eml e = EmlOf(*g);
        if (!c.tag)
        {
            EXPECT_FALSE(e.made) << std::hex << c.kind;
            continue;
        }
        ASSERT_TRUE(e.made) << std::hex << c.kind;
        EXPECT_EQ(c.tag, e.tag) << std::hex << c.kind;
        EXPECT_EQ(c.pos, e.pos) << std::hex << c.kind;
    }
}

// Box order: counted from the last, 0 the operand.
TEST(GiantBoxes, GetBoxCountsFromTheLast)
{
    FormulaSheet fs;
    auto g = MakeGiant(fs, 0x0383, {});
    EXPECT_EQ(g->box(2), g->GetBox(0));
    EXPECT_EQ(g->box(1), g->GetBox(1));
    EXPECT_EQ(g->box(0), g->GetBox(2));
    EXPECT_EQ(nullptr, g->GetBox(3));
    EXPECT_EQ(nullptr, g->GetBox(-1));
    EXPECT_EQ(0x8093, g->box(0)->GetFlags());
    EXPECT_EQ(0, g->box(2)->GetFlags());
    auto side = MakeGiant(fs, 0x0C83, {});
    EXPECT_EQ(0x8094, side->box(0)->GetFlags());
}

// The layout numbers for an integral with centred limits, the lower one wider than the glyph:
// it is pulled left by the slant.
TEST(GiantLayout, IntegralWithWideLowerLimit)
{
    FormulaSheet fs;
    fs.sheet().m_dwFormulaOptions &= ~kOption;
    auto g = MakeGiant(fs, 0x1302, {{400, 800, 200}, {3000, 800, 200}});
    g->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const esEquBox* up = g->box(0);
    const esEquBox* low = g->box(1);
    const int h = 1000;
    const int G = (int)(1000 * fs.sheet().m_fRatiosA[1]);
    EXPECT_FLOAT_EQ(fs.sheet().m_fRatiosA[1], g->m_fSize);
    const int ga = (G - 1000) / 2 + 800, gd = G - ga;
    const int gw = (int)(G * 0.26f), c = (int)(G * 0.06f), t = (int)(G * 0.05f);
    int left = 0, right = 0, wg = gw;
    const int bu = (up->m_nWidth - gw) / 2;
    left = std::max(left, bu - c);
    wg = std::max(wg, bu + c);
    const int u = ga + up->m_nDescent + h / 10;
    const int bl = (low->m_nWidth - gw) / 2 + c;
    left = std::max(left, bl);
    right = std::max(right, bl);
    const int v = gd + low->m_nAscent + (int)(h * 0.15f);
    EXPECT_EQ(left + wg + right, g->Width());
    EXPECT_EQ(wg / 2 + left - c - low->m_nWidth / 2, low->m_nX);
    EXPECT_EQ(wg / 2 + left + c - up->m_nWidth / 2, up->m_nX);
    const int ascent = std::max(ga, u + up->m_nAscent);
    EXPECT_EQ(ascent, g->m_nAscent);
    EXPECT_EQ(std::max(gd, v + low->m_nDescent), g->m_nDescent);
    EXPECT_EQ(ascent - u - up->m_nAscent, up->m_nY);
    EXPECT_EQ(ascent + v - low->m_nAscent, low->m_nY);
    EXPECT_EQ(zRect(left, ascent - ga, left + gw, ascent - ga + G), g->m_rcGlyph);
    EXPECT_EQ(t, g->m_nExtraMetric);
    EXPECT_EQ(-t, g->GetScriptIndent());
    ASSERT_NE(nullptr, g->GetBezierBox());
}

// Side limits of a sum and the gap before the operand; an operand line that opens with a
// superscript-only script gets none.
TEST(GiantLayout, SideLimitsAndOperandGap)
{
    FormulaSheet fs;
    auto g = MakeGiant(fs, 0x0C83, {{300, 800, 200}, {500, 800, 200}, {700, 800, 200}});
    g->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    const int G = (int)(1000 * fs.sheet().m_fRatiosA[1]);
    const int gw = (int)(G * 0.97f);
    const esEquBox* up = g->box(0);
    const esEquBox* low = g->box(1);
    const esEquBox* operand = g->box(2);
    const int right = std::max(up->m_nWidth, low->m_nWidth);
    EXPECT_EQ(gw + right + 1000 / 20 + operand->m_nWidth, g->Width());
    EXPECT_EQ(gw, up->m_nX);
    EXPECT_EQ(gw, low->m_nX);
    EXPECT_EQ(g->Width() - operand->m_nWidth, operand->m_nX);
    EXPECT_EQ(g->m_nAscent - operand->m_nAscent, operand->m_nY);
    esTmplGiant asker;
    EXPECT_EQ(1, g->GetObjSize(&asker));
    EXPECT_EQ(operand->m_nAscent, asker.m_nAscent);

    // A contour integral with only an operand: a gap of H/10 and room of H/10 on its left.
    for (bool script : {false, true})
    {
        auto oint = MakeGiant(fs, 0x4081, {{700, 800, 200}});
        if (script)
        {
            esTextLine* line = oint->box(0)->GetFirst();
            auto* s = new esTmplScript;
            s->CreateItem(0x41, &fs.sheet());
            line->AddChrObj(s, 0, nullptr);
        }
        oint->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const int w = (int)(G * ((fs.sheet().m_dwFormulaOptions & kOption) ? 0.33f : 0.26f));
        const int ow = oint->box(0)->m_nWidth;
        EXPECT_EQ(100 + w + (script ? 0 : 100) + ow, oint->Width()) << script;
        EXPECT_EQ(0, oint->GetObjSize(&asker) == 0 ? 1 : 0);
    }
    auto bare = MakeGiant(fs, 0x0000, {});
    bare->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(0, bare->GetObjSize(&asker));
    EXPECT_EQ(bare->m_nAscent - bare->m_rcGlyph.top, asker.m_nAscent);
    EXPECT_EQ(bare->m_rcGlyph.Height() - asker.m_nAscent, asker.m_nDescent);
}

// The EQ field's integral switch: options 1-11 pick the operator, empty limit lines make no box,
// bit 0x10000 puts the limits at the side; anything but three lines is refused.
TEST(GiantCreation, EqFieldOptions)
{
    FormulaSheet fs;
    const WORD expected[] = {0x10C0, 0x0080, 0x9080, 0xB080, 0xC080, 0x20C0, 0x30C0,
                             0x40C0, 0x50C0, 0x60C0, 0x70C0, 0x80C0, 0x10C0};
    for (DWORD option = 0; option <= 12; option++)
    {
        auto src = ThreeLines(fs, u"n", u"i", u"x");
        esTmplGiant g;
        ASSERT_EQ(1, g.CreateForMSEQ(src.get(), &fs.sheet(), option)) << option;
        EXPECT_EQ(expected[option] | 0x0303, g.GetStyle()) << option;
        EXPECT_EQ(u"n", eqtest::PlainText(g).substr(2, 1));
        EXPECT_EQ(0u, src->GetLineCount());
    }
    auto side = ThreeLines(fs, u"", u"i", u"x");
    esTmplGiant g;
    ASSERT_EQ(1, g.CreateForMSEQ(side.get(), &fs.sheet(), 0x10001));
    EXPECT_EQ(0x0882, g.GetStyle());
    EXPECT_EQ(2, g.GetBoxCount());
    EXPECT_EQ(u"\u2211(i,x)", eqtest::PlainText(g));
    esEquBox two;
    two.Append(new eqtest::MeasuredLine(u"a", 400, 800, 200));
    two.Append(new eqtest::MeasuredLine(u"b", 400, 800, 200));
    esTmplGiant refused;
    EXPECT_EQ(0, refused.CreateForMSEQ(&two, &fs.sheet(), 1));
    EXPECT_EQ(2u, two.GetLineCount());
}

// Correction: an empty operand beside limits goes; a lone union or intersection with its operand
// becomes the table's character in front of the operand's line.
TEST(GiantCorrection, EmptyOperandAndLoneUnion)
{
    FormulaSheet fs;
    auto g = MakeGiant(fs, 0x0383, {});
    g->box(2)->RemoveAllItems();
    g->box(2)->Append(new eqtest::MeasuredLine(u"", 0, 800, 200));
    EXPECT_EQ(nullptr, g->Correction(&fs.sheet(), 1)) << "flags keep it";
    EXPECT_EQ(3, g->GetBoxCount());
    EXPECT_EQ(nullptr, g->Correction(&fs.sheet(), 0));
    EXPECT_EQ(2, g->GetBoxCount());
    EXPECT_EQ(0x0302, g->GetStyle());

    for (WORD kind : {(WORD)0xB081, (WORD)0xC081})
    {
        auto u = MakeGiant(fs, kind, {});
        std::unique_ptr<esTextLine> line(u->Correction(&fs.sheet(), 0));
        ASSERT_NE(nullptr, line);
        EXPECT_EQ(kind == 0xB081 ? 0x222A : 0x2229, line->GetAt(0));
        EXPECT_EQ(u'1', line->GetAt(1));
        EXPECT_EQ(fs.templateFont, line->GetFontAt(0));
    }
    // A union with limits stays.
    auto limits = MakeGiant(fs, 0xB383, {});
    EXPECT_EQ(nullptr, limits->Correction(&fs.sheet(), 0));
    EXPECT_EQ(3, limits->GetBoxCount());
}

// Stored form: the item's, round trip byte for byte; counts other than the kind's or below the
// parts it names are refused; documents up to 0x0109072A get fresh box style words.
TEST(GiantStorage, RoundTripRefusalsAndOldDocuments)
{
    FormulaSheet fs;
    auto g = MakeGiant(fs, 0x1383, {});
    const std::vector<BYTE> bytes = estest::StoreBytes(*g);
    EXPECT_EQ(25, bytes[0]);
    std::unique_ptr<esTextItem> back = Read(bytes);
    ASSERT_NE(nullptr, back);
    EXPECT_TRUE(back->isOf(esTmplGiant::ID()));
    EXPECT_EQ(bytes, estest::StoreBytes(*back));
    for (size_t n = 2; n < bytes.size(); n++)
        EXPECT_EQ(nullptr, Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n))) << n;
    const struct
    {
        WORD kind;
        int count;
    } damaged[] = {{0x0383, 2}, {0x0382, 2}, {0x0181, 1}, {0x0C01, 1}, {0x0003, 2}, {0x0080, 0}};
    for (const auto& d : damaged)
        EXPECT_EQ(nullptr, Read(StoredWithBoxes(25, d.kind, d.count))) << std::hex << d.kind;
    for (DWORD version : {0x0109072Au, 0x0109072Bu})
    {
        g->box(0)->SetFlags(0x1234);
        std::vector<BYTE> written;
        ASSERT_NO_FATAL_FAILURE(StoreInPass(fs.sheet(), *g, written));
        esTmplGiant old;
        ASSERT_NO_FATAL_FAILURE(LoadInPass(fs.sheet(), version, written, old));
        EXPECT_EQ(version == 0x0109072A ? 0x8093 : 0x1234, old.box(0)->GetFlags()) << std::hex << version;
    }
}

// ---------------------------------------------------------------- function names

namespace
{
std::unique_ptr<esTmplFunc> MakeFunc(FormulaSheet& fs, const std::u16string& name, WORD kind,
                                     const std::vector<const char16_t*>& boxes = {})
{
    auto f = NewTemplate<esTmplFunc>(fs, kind);
    f->SetName(name.data(), (int)name.size());
    for (int i = 0; i < f->GetBoxCount(); i++)
    {
        esEquBox* b = f->box(i);
        b->RemoveAllItems();
        const char16_t* t = i < (int)boxes.size() ? boxes[(size_t)i] : u"7";
        auto* line = new eqtest::MeasuredLine(t, 400, 800, 200, fs.templateFont);
        line->m_wFont = fs.templateFont;
        b->Append(line);
        b->SetModifiedFlags(0);
    }
    return f;
}
} // namespace

// EML of names: "\lim_" without "*pos", "\max_" with "u", a side "\lim_" with "r", the size.
TEST(FuncText, EmlForms)
{
    FormulaSheet fs;
    const struct
    {
        const char16_t* name;
        WORD kind;
        float size;
        const char16_t* tag;
        const char16_t* pos;
        const char16_t* sizeValue;
    } cases[] = {
        {u"lim", 0x0282, 1.0f, u"\\lim_", u"", u""},
        {u"max", 0x0282, 1.0f, u"\\max_", u"u", u""},
        {u"lim", 0x0882, 1.0f, u"\\lim_", u"r", u""},
        {u"sin", 0x0081, 1.0f, u"\\sin", u"", u""},
        {u"log", 0x0882, 1.0f, u"\\log_", u"", u""},
        {u"f", 0x0C83, 1.0f, u"\\f%", u"", u""},
        {u"f", 0x0383, 1.0f, u"\\f%", u"u", u""},
        {u"lim", 0x0182, 1.8f, u"\\lim^", u"", u"180"},
    };
    for (const auto& c : cases)
    {
        auto f = MakeFunc(fs, c.name, c.kind);
        f->m_fSize = c.size;
        const Eml e = EmlOf(*f);
        ASSERT_TRUE(e.made);
        EXPECT_EQ(c.tag, e.tag);
        EXPECT_EQ(c.pos, e.pos) << std::u16string(c.name).size();
        EXPECT_EQ(std::u16string(c.sizeValue), e.size.substr(0, std::u16string(c.sizeValue).size()));
    }
}

// Calculator forms: "log(b,x)", "pow(name x,e)", "name(x)"; the plain text is the name, then the
// boxes.
TEST(FuncText, CalculatorAndPlainForms)
{
    FormulaSheet fs;
    zwstr out;
    EXPECT_EQ(1, MakeFunc(fs, u"log", 0x0882, {u"2", u"8"})->GetArithmeticType(out));
    EXPECT_EQ(u"log(2,8)", std::u16string(out.GetString(), (size_t)out.GetLength()));
    out = zwstr();
    EXPECT_EQ(1, MakeFunc(fs, u"sin", 0x0482, {u"2", u"8"})->GetArithmeticType(out));
    EXPECT_EQ(u"pow(sin(8),2)", std::u16string(out.GetString(), (size_t)out.GetLength()));
    out = zwstr();
    EXPECT_EQ(1, MakeFunc(fs, u"ln", 0x0882, {u"2", u"8"})->GetArithmeticType(out));
    EXPECT_EQ(0, out.GetLength()) << "only log reads a base";
    out = zwstr();
    MakeFunc(fs, u"sin", 0x0081, {u"8"})->GetArithmeticType(out);
    EXPECT_EQ(u"sin", std::u16string(out.GetString(), 3));
    auto f = MakeFunc(fs, u"lim", 0x0282, {u"1", u"2"});
    EXPECT_EQ(u"lim(1,2)", eqtest::PlainText(*f));
}

// A phrase: the name, kind, size and font; the lone sum sign becomes operator 0xD, laid out and
// drawn as a big operator.
TEST(FuncCreation, ByPhrase)
{
    FormulaSheet fs;
    esPhrase sin(u"sin");
    sin.m_wFlags = 0xFFFF;
    sin.m_fSize = 1.5f;
    esTmplFunc f;
    f.CreateByPhrase(&sin, &fs.sheet());
    EXPECT_EQ(0x0F83, f.GetStyle()) << "only the kind bits of the flags word";
    EXPECT_EQ(3, f.GetBoxCount());
    EXPECT_FLOAT_EQ(1.5f, f.m_fSize);
    sin.m_wFlags = 0x0081;
    sin.m_fSize = 1.0f;
    f.RemoveAllItems();
    f.CreateByPhrase(&sin, &fs.sheet());
    EXPECT_EQ(0x0081, f.GetStyle());
    EXPECT_EQ(1, f.GetBoxCount());
    EXPECT_EQ(3, f.GetNameLength());
    EXPECT_EQ(0, sin.m_byStyle) << "the phrase's style comes back";
    EXPECT_EQ(f.GetFont(), f.box(0)->GetFirst()->m_wFont);
    EXPECT_EQ(0, f.box(0)->GetFlags());

    esPhrase sum(u"\u2211");
    sum.m_wFlags = 0x0382;
    esTmplFunc s;
    s.CreateByPhrase(&sum, &fs.sheet());
    EXPECT_EQ(0xD3C2, s.GetStyle());
    s.ResetFont(fs.templateFont, nullptr);
    s.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    ASSERT_NE(nullptr, s.GetBezierBox());
    // The phrase's factor stays (G = 1000); the sheet-sized variant widens with the option.
    const int wider = (fs.sheet().m_dwFormulaOptions & kOption) ? 100 : 0;
    EXPECT_EQ((int)(1000 * 0.97f) + wider, s.m_rcGlyph.Width());
    EXPECT_EQ(1000, s.m_rcGlyph.Height());
    // A function writes its name, whatever it draws.
    EXPECT_EQ(u"\\\u2211%", EmlOf(s).tag);
    for (const auto& p : std::vector<std::pair<char16_t, WORD>>{{0x220F, 0x9040}, {0x2210, 0xA040},
                                                                 {0x2229, 0xC040}, {0x222A, 0xB040},
                                                                 {0x222B, 0x1040}, {0x2230, 0x6040},
                                                                 {0x2232, 0x7040}, {0x2233, 0x8040},
                                                                 {u'x', 0}})
    {
        esPhrase one(std::u16string(1, p.first).c_str());
        one.m_wFlags = 0x0081;
        esTmplFunc t;
        t.CreateByPhrase(&one, &fs.sheet());
        EXPECT_EQ(0x0081 | p.second, t.GetStyle()) << std::hex << (int)p.first;
    }
    // A name longer than its count byte holds is cut.
    std::u16string longName(300, u'a');
    esPhrase big(longName.c_str());
    esTmplFunc cut;
    cut.CreateByPhrase(&big, &fs.sheet());
    EXPECT_EQ(255, cut.GetNameLength());
}

// The name's offsets come from each layout; the stored form round-trips byte for byte, every
// truncation raises, and a loaded template draws nothing from stale offsets.
TEST(FuncStorage, RoundTripTruncationsAndOffsets)
{
    FormulaSheet fs;
    auto f = MakeFunc(fs, u"sin", 0x0081);
    f->m_fSize = 1.5f;
    EXPECT_TRUE(f->GetOffsets().empty());
    f->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    ASSERT_EQ(3u, f->GetOffsets().size());
    EXPECT_EQ(0, f->GetOffsets()[0]);
    EXPECT_LT(f->GetOffsets()[0], f->GetOffsets()[1]);
    EXPECT_LT(f->GetOffsets()[1], f->GetOffsets()[2]);
    EXPECT_GT(f->GetBaselineOffset(), 0) << "a size above 1 lowers the baseline into the name";
    EXPECT_GT(f->m_rcGlyph.Width(), 0);
    EXPECT_EQ(f->box(0)->m_nX, (int)f->m_abc.abcB - f->box(0)->m_nWidth);

    const std::vector<BYTE> bytes = estest::StoreBytes(*f);
    EXPECT_EQ(24, bytes[0]);
    // The tail: size factor, count, the name's code units.
    const size_t n = bytes.size();
    EXPECT_EQ(3, bytes[n - 7]);
    EXPECT_EQ(u's', bytes[n - 6]);
    EXPECT_EQ(u'n', bytes[n - 2]);
    float size = 0;
    std::memcpy(&size, &bytes[n - 11], 4);
    EXPECT_FLOAT_EQ(1.5f, size);
    std::unique_ptr<esTextItem> back = Read(bytes);
    ASSERT_NE(nullptr, back);
    ASSERT_TRUE(back->isOf(esTmplFunc::ID()));
    EXPECT_TRUE(back->isKindOf(esTmplGiant::ID()));
    EXPECT_EQ(std::u16string(u"esTmplGiant"), back->className());
    auto* read = static_cast<esTmplFunc*>(back.get());
    EXPECT_EQ(bytes, estest::StoreBytes(*read));
    EXPECT_TRUE(read->IsEqual(f.get(), nullptr));
    EXPECT_TRUE(read->GetOffsets().empty());
    for (size_t k = 2; k < n; k++)
        EXPECT_EQ(nullptr, Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)k))) << k;

    // Drawn before a layout: nothing from the name.
    testsupport::DibSurface surface(200, 200);
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc(surface.dc());
    {
        esRender render(&dc, &fs.sheet());
        read->SetModifiedFlags(0);
        read->EraseModifyFlags(0);
        read->Draw(&render, nullptr, 100, 100, 0, 1.0f);
    }
    EXPECT_EQ(0, surface.CountNot(0xFFFFFFFF));

    // Copies take the name and size, not the offsets.
    esTmplFunc copy;
    copy.CopyFrom(f.get(), nullptr);
    EXPECT_EQ(3, copy.GetNameLength());
    EXPECT_FLOAT_EQ(1.5f, copy.m_fSize);
    EXPECT_TRUE(copy.GetOffsets().empty());
}

// The EQ field's function switch: a big operator's boxes, size 1.8, the operand bit and the
// character of the options as the name.
TEST(FuncCreation, EqField)
{
    FormulaSheet fs;
    auto src = ThreeLines(fs, u"", u"", u"x");
    esTmplFunc f;
    ASSERT_EQ(1, f.CreateForMSEQ(src.get(), &fs.sheet(), 0x00000041));
    EXPECT_EQ(0x0081, f.GetStyle());
    EXPECT_FLOAT_EQ(1.8f, f.m_fSize);
    ASSERT_EQ(1, f.GetNameLength());
    EXPECT_EQ(u'A', f.GetName()[0]);
    EXPECT_EQ(u"180", EmlOf(f).size.substr(0, 3));
    auto two = ThreeLines(fs, u"a", u"b", u"c");
    std::unique_ptr<esTextLine> gone(two->GetLast());
    two->DetachLines(gone.get(), gone.get());
    esTmplFunc refused;
    EXPECT_EQ(0, refused.CreateForMSEQ(two.get(), &fs.sheet(), 0x41));
}

// Size factors from a file, a phrase or the sheet's ratios are taken between 0 and 16 (NaN as
// 1): a hostile factor carried the glyph's metrics past the integer range. A factor within the
// bounds reads and lays out exactly as the template it was stored from.
TEST(FuncStorage, HostileSizeFactorsAreBounded)
{
    FormulaSheet fs;
    // A damaged record found by fuzzing: an operator kind whose size factor reads 6.07e23.
    const std::vector<BYTE> found = {0x18, 0x00, 0x00, 0x00, 0x82, 0xF8, 0x02, 0x05, 0x00, 0x94, 0x80, 0x01,
                                     0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x10, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                     0x00, 0x80, 0x3F, 0x03, 0x6C, 0x00, 0x6F, 0x00, 0x67, 0x00};
    std::unique_ptr<esTextItem> item = Read(found);
    ASSERT_NE(nullptr, item);
    auto* hostile = static_cast<esTmplFunc*>(item.get());
    EXPECT_FLOAT_EQ(16.0f, hostile->m_fSize);
    hostile->RecalcLayout(nullptr, nullptr, 0, 1.0f);
    EXPECT_EQ(1600, hostile->m_rcGlyph.Height()) << "sixteen times the missing font's 100";

    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float taken;
    } cases[] = {{6.07e23f, 16.0f}, {inf, 16.0f}, {16.5f, 16.0f}, {-inf, 0.0f}, {-2.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},    {0.0f, 0.0f},   {1.0f, 1.0f},
                 {1.5f, 1.5f}, {1.8f, 1.8f},   {16.0f, 16.0f}};
    for (const auto& c : cases)
    {
        // Read from a file: the stored factor patched into a template's bytes.
        auto stored = MakeFunc(fs, u"log", 0x1081);
        std::vector<BYTE> bytes = estest::StoreBytes(*stored);
        std::memcpy(&bytes[bytes.size() - 11], &c.stored, 4);
        std::unique_ptr<esTextItem> back = Read(bytes);
        ASSERT_NE(nullptr, back) << c.stored;
        auto* read = static_cast<esTmplFunc*>(back.get());
        EXPECT_FLOAT_EQ(c.taken, read->m_fSize) << c.stored;
        // Built from a phrase.
        esPhrase phrase(u"log");
        phrase.m_wFlags = 0x0081;
        phrase.m_fSize = c.stored;
        esTmplFunc built;
        built.CreateByPhrase(&phrase, &fs.sheet());
        EXPECT_FLOAT_EQ(c.taken, built.m_fSize) << c.stored;

        // The layout is that of the same record storing the taken factor.
        std::vector<BYTE> sane = estest::StoreBytes(*stored);
        std::memcpy(&sane[sane.size() - 11], &c.taken, 4);
        std::unique_ptr<esTextItem> expected = Read(sane);
        ASSERT_NE(nullptr, expected);
        expected->ResetFont(fs.templateFont, nullptr);
        expected->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        read->ResetFont(fs.templateFont, nullptr);
        read->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(static_cast<esTmplFunc*>(expected.get())->m_rcGlyph, read->m_rcGlyph) << c.stored;
        EXPECT_EQ(expected->m_abc.abcB, read->m_abc.abcB) << c.stored;
        EXPECT_EQ(expected->m_nAscent, read->m_nAscent) << c.stored;
        EXPECT_EQ(expected->m_nDescent, read->m_nDescent) << c.stored;
        EXPECT_EQ((int)(1000 * c.taken), read->m_rcGlyph.Height()) << c.stored;
    }

    // A big operator takes its factor from the sheet's ratios: a hostile ratio is bounded too,
    // an ordinary one kept as it is.
    for (const auto& c : cases)
    {
        fs.sheet().m_fRatiosA[1] = c.stored;
        auto g = MakeGiant(fs, 0x1081, {});
        g->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_FLOAT_EQ(c.taken, g->m_fSize) << c.stored;
        EXPECT_EQ((int)(1000 * c.taken), g->m_rcGlyph.Height()) << c.stored;
    }
}
