#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/testing/formula_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"

using namespace formulatest;

namespace
{
// A template of the type and kind whose boxes hold the texts, in box order.
template <class T> std::unique_ptr<T> Make(FormulaSheet& fs, DWORD kind, const std::vector<std::u16string>& texts)
{
    auto t = NewTemplate<T>(fs, kind);
    for (int i = 0; i < t->GetBoxCount() && i < (int)texts.size(); i++)
    {
        esEquBox* b = t->box(i);
        b->RemoveAllItems();
        auto* line = new eqtest::MeasuredLine(texts[(size_t)i], 300, 800, 200, fs.templateFont);
        line->m_wFont = fs.templateFont;
        b->Append(line);
    }
    return t;
}

std::u16string BoxText(const esEquBox* b)
{
    return b && b->GetFirst() ? eqtest::Text(*b->GetFirst()) : u"";
}

// The line's only object, of the type; null otherwise.
template <class T> T* OnlyObject(esTextLine* line)
{
    if (!line || line->length() != 1 || line->GetAt(0) != ES_CHR_OBJECT) return nullptr;
    esChrObj* obj = line->GetChrObj(0);
    return obj && obj->isKindOf(T::ID()) ? static_cast<T*>(obj) : nullptr;
}
} // namespace

// A limit written as a bar, hat or arrow becomes a vector over (or, as a subscript, under) the
// base; anything else stays.
TEST(ScriptCorrection, LimitsBecomeVectors)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        std::u16string limit;
        WORD vector;
    } cases[] = {
        {0x252, u"\u2192", 0x4011},       {0x292, u"\u2192", 0xC011},       {0x252, u"-", 0x3001},
        {0x252, u"\u2015", 0x3001},       {0x252, u"\uFF0D", 0x3001},       {0x252, u"^", 0x1002},
        {0x252, u"\u2190", 0x4110},       {0x252, u"\u2194", 0x4111},       {0x252, u"\u2015\u2015\u2192", 0x4011},
        {0x252, u"\u2190\u2015", 0x4110}, {0x252, u"\u2190\u2192", 0x4111}, {0x252, u"\u2015\u2015", 0x3001},
        {0x292, u"\u2015", 0xB001},       {0x252, u"ab", 0},                {0x252, u"\u2015a\u2192", 0},
        {0x252, u"", 0},                  {0x2D3, u"\u2192", 0},
    };
    for (const auto& c : cases)
    {
        auto s = Make<esTmplScript>(fs, c.kind, {u"AB", c.limit, u"n"});
        std::unique_ptr<esTextLine> line(s->Correction(&fs.sheet(), 0));
        if (!c.vector)
        {
            // An empty limit is the "all scripts empty" case: the base alone.
            if (c.limit.empty())
            {
                ASSERT_NE(nullptr, line);
                EXPECT_EQ(u"AB", eqtest::Text(*line));
            }
            else
                EXPECT_EQ(nullptr, line) << (int)c.limit.size();
            continue;
        }
        esTmplVector* v = OnlyObject<esTmplVector>(line.get());
        ASSERT_NE(nullptr, v) << std::hex << c.kind << " " << (int)c.limit[0];
        EXPECT_EQ(c.vector, v->GetStyle()) << std::hex << c.kind << " " << (int)c.limit[0];
        EXPECT_EQ(u"AB", BoxText(v->box(0)));
        EXPECT_EQ(0x8018, v->box(0)->GetFlags());
    }
}

// Empty scripts give back the base line; a base in its own style hands its scripts to a new
// template on its line; an arrow over a subscript becomes a vector; a lone ring becomes the
// degree sign and lone primes a prime object; empty boxes of a two-box script are dropped.
TEST(ScriptCorrection, SimplerForms)
{
    FormulaSheet fs;
    {
        auto s = Make<esTmplScript>(fs, 0xD3, {u"x", u"", u""});
        std::unique_ptr<esTextLine> line(s->Correction(&fs.sheet(), 0));
        ASSERT_NE(nullptr, line);
        EXPECT_EQ(u"x", eqtest::Text(*line));
    }
    {
        auto s = Make<esTmplScript>(fs, 0x20D3, {u"x", u"2", u"n"});
        std::unique_ptr<esTextLine> line(s->Correction(&fs.sheet(), 0));
        ASSERT_NE(nullptr, line);
        ASSERT_EQ(2, line->length());
        EXPECT_EQ(u'x', line->GetAt(0));
        esChrObj* obj = line->GetChrObj(1);
        ASSERT_TRUE(obj && obj->isKindOf(esTmplScript::ID()));
        auto* scripts = static_cast<esTmplScript*>(obj);
        EXPECT_EQ(0x20C2, scripts->GetStyle());
        EXPECT_EQ(u"2", BoxText(scripts->box(0)));
        EXPECT_EQ(u"n", BoxText(scripts->box(1)));
        EXPECT_EQ(1, scripts->IsDependObject());
    }
    {
        // The same with limits stays.
        auto s = Make<esTmplScript>(fs, 0x22D3, {u"x", u"2", u"n"});
        EXPECT_EQ(nullptr, s->Correction(&fs.sheet(), 0));
    }
    {
        auto s = Make<esTmplScript>(fs, 0xC2, {u"\u2192", u"n"});
        std::unique_ptr<esTextLine> line(s->Correction(&fs.sheet(), 0));
        esTmplVector* v = OnlyObject<esTmplVector>(line.get());
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(0x4011, v->GetStyle());
        EXPECT_EQ(u"n", BoxText(v->box(0)));
        EXPECT_EQ(nullptr, Make<esTmplScript>(fs, 0xC2, {u"2", u"n"})->Correction(&fs.sheet(), 0));
    }
    {
        auto s = Make<esTmplScript>(fs, 0x41, {u"\u2218"});
        std::unique_ptr<esTextLine> line(s->Correction(&fs.sheet(), 0));
        ASSERT_NE(nullptr, line);
        EXPECT_EQ(u"\u00B0", eqtest::Text(*line));
    }
    const struct
    {
        std::u16string primes;
        WORD style;
    } primes[] = {{u"'", 0x301}, {u"''", 0x302}, {u"\u2032\u2032\u2032", 0x303}, {u"'\u2032'\u2032", 0x304},
                  {u"'''''", 0},  {u"'a", 0},     {u"2", 0}};
    for (const auto& p : primes)
    {
        auto s = Make<esTmplScript>(fs, 0x41, {p.primes});
        std::unique_ptr<esTextLine> line(s->Correction(&fs.sheet(), 0));
        if (!p.style)
        {
            EXPECT_EQ(nullptr, line) << (int)p.primes.size();
            continue;
        }
        esTmplSuper* super = OnlyObject<esTmplSuper>(line.get());
        ASSERT_NE(nullptr, super) << (int)p.primes.size();
        EXPECT_EQ(p.style, super->GetStyle());
        EXPECT_TRUE(super->IsSup());
    }
    // A subscript's ring stays.
    EXPECT_EQ(nullptr, Make<esTmplScript>(fs, 0x81, {u"\u2218"})->Correction(&fs.sheet(), 0));
    {
        // Two boxes without both script bits: the empty superscript box goes.
        auto s = Make<esTmplScript>(fs, 0x42, {u"", u"n"});
        EXPECT_EQ(nullptr, s->Correction(&fs.sheet(), 0));
        EXPECT_EQ(1, s->GetBoxCount());
        EXPECT_EQ(0x01, s->GetStyle());
        EXPECT_EQ(u"n", BoxText(s->box(0)));
        auto t = Make<esTmplScript>(fs, 0x82, {u"n", u""});
        EXPECT_EQ(nullptr, t->Correction(&fs.sheet(), 0));
        EXPECT_EQ(1, t->GetBoxCount());
        EXPECT_EQ(0x01, t->GetStyle());
    }
    EXPECT_EQ(nullptr, esTmplScript().Correction(&fs.sheet(), 0));
}

// A mark above one lowercase letter becomes an accent object of the letter's font; an arrow's
// ends are normalised first (the unread bits 4-7 kept); marks below and other boxes stay.
TEST(VectorCorrection, AccentsOverOneLetter)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        std::u16string text;
        int accent;
        WORD normalised;
    } cases[] = {
        {0x1001, u"a", 8, 0},      {0x1002, u"a", 7, 0},      {0x1003, u"z", 15, 0},     {0x1004, u"a", 0, 0x1004},
        {0x1005, u"a", 16, 0},     {0x1006, u"a", 1, 0},      {0x1007, u"a", 0, 0x1007}, {0x3001, u"a", 6, 0},
        {0x3002, u"a", 0, 0x3002}, {0x4011, u"a", 9, 0},      {0x4110, u"a", 10, 0},     {0x4222, u"a", 11, 0},
        {0x4022, u"ab", 0, 0x4021}, {0x4320, u"AB", 0, 0x4120}, {0x4222, u"A", 0, 0x4121}, {0xC011, u"a", 0, 0xC011},
        {0x9001, u"a", 0, 0x9001}, {0x2000, u"a", 0, 0x2000},
    };
    for (const auto& c : cases)
    {
        auto v = Make<esTmplVector>(fs, c.kind, {c.text});
        std::unique_ptr<esTextLine> line(v->Correction(&fs.sheet(), 0));
        if (!c.accent)
        {
            EXPECT_EQ(nullptr, line) << std::hex << c.kind;
            EXPECT_EQ(c.normalised, v->GetStyle()) << std::hex << c.kind;
            continue;
        }
        esTmplAcc* acc = OnlyObject<esTmplAcc>(line.get());
        ASSERT_NE(nullptr, acc) << std::hex << c.kind;
        EXPECT_EQ(c.text[0], acc->GetBaseChar());
        ASSERT_EQ(1, acc->GetMarkCount());
        EXPECT_EQ(0xF020 + c.accent, acc->GetMark(0)) << std::hex << c.kind;
        EXPECT_EQ(fs.templateFont, acc->GetFont());
    }
}

// Neighbouring script objects merge into one template: a prime or digit object's character
// joins the superscript or subscript line, another template's lines join the lines of the same
// role; other objects and templates without both targets are refused.
TEST(ScriptMerging, UnionScript)
{
    FormulaSheet fs;
    auto both = Make<esTmplScript>(fs, 0xC2, {u"2", u"n"});
    esTmplSuper square;
    square.CreateItem(0x103, &fs.sheet());
    EXPECT_EQ(1, both->UnionScript(&square));
    esTmplSuper low;
    low.CreateItem(0x205, &fs.sheet());
    EXPECT_EQ(1, both->UnionScript(&low));
    EXPECT_EQ(u"23", BoxText(both->box(0)));
    EXPECT_EQ(u"n5", BoxText(both->box(1)));

    auto other = Make<esTmplScript>(fs, 0xC2, {u"a", u"b"});
    EXPECT_EQ(1, both->UnionScript(other.get()));
    EXPECT_EQ(u"23a", BoxText(both->box(0)));
    EXPECT_EQ(u"n5b", BoxText(both->box(1)));
    EXPECT_EQ(u"", BoxText(other->box(0)));

    // A superscript-only template takes a subscript object's character nowhere, yet answers 1.
    auto sup = Make<esTmplScript>(fs, 0x41, {u"2"});
    EXPECT_EQ(1, sup->UnionScript(&low));
    EXPECT_EQ(u"2", BoxText(sup->box(0)));
    auto subOnly = Make<esTmplScript>(fs, 0x81, {u"k"});
    EXPECT_EQ(1, sup->UnionScript(subOnly.get()));
    EXPECT_EQ(u"k", BoxText(subOnly->box(0)));

    // A base template takes the other's base too.
    auto based = Make<esTmplScript>(fs, 0xD3, {u"x", u"2", u"n"});
    auto moreBased = Make<esTmplScript>(fs, 0xD3, {u"y", u"3", u"m"});
    EXPECT_EQ(1, based->UnionScript(moreBased.get()));
    EXPECT_EQ(u"xy", BoxText(based->box(0)));
    EXPECT_EQ(u"23", BoxText(based->box(1)));
    EXPECT_EQ(u"nm", BoxText(based->box(2)));

    esTmplFrac frac;
    EXPECT_EQ(0, both->UnionScript(&frac));
    EXPECT_EQ(0, esTmplScript().UnionScript(&square));
    esTmplScript mismatched;
    mismatched.CreateItem(0xC1, &fs.sheet());
    EXPECT_EQ(0, mismatched.UnionScript(&square));
}

// A template from a superscript line and a subscript line: plain content moves whole; a line of
// script objects gives their characters and first lines.
TEST(ScriptMerging, CreateFromLines)
{
    FormulaSheet fs;
    {
        eqtest::MeasuredLine up(u"ab", 100, 800, 200, fs.templateFont);
        eqtest::MeasuredLine down(u"c", 100, 800, 200, fs.templateFont);
        esTmplScript s;
        s.CreateFromLines(&up, &down, &fs.sheet());
        EXPECT_EQ(0x20C2, s.GetStyle());
        ASSERT_EQ(2, s.GetBoxCount());
        EXPECT_EQ(u"ab", BoxText(s.box(0)));
        EXPECT_EQ(u"c", BoxText(s.box(1)));
        EXPECT_EQ(0x8093, s.box(0)->GetFlags());
        EXPECT_EQ(0, up.length());
    }
    {
        eqtest::MeasuredLine down(u"", 100, 800, 200, fs.templateFont);
        auto* prime = new esTmplSuper;
        prime->CreateItem(0x207, &fs.sheet());
        down.AppendChrObj(prime);
        auto* inner = Make<esTmplScript>(fs, 0x81, {u"k"}).release();
        down.AppendChrObj(inner);
        esTmplScript s;
        s.CreateFromLines(nullptr, &down, &fs.sheet());
        EXPECT_EQ(0x2081, s.GetStyle());
        ASSERT_EQ(1, s.GetBoxCount());
        EXPECT_EQ(u"7k", BoxText(s.box(0)));
    }
    esTmplScript none;
    none.CreateFromLines(nullptr, nullptr, &fs.sheet());
    EXPECT_EQ(0x2001, none.GetStyle());
    EXPECT_EQ(1, none.GetBoxCount());
}

// The EQ field's scripts of script objects: each line's first script object decides its box,
// its characters and scripts' first lines go there; with 0x1000 a plain line is the base under
// limits. Too many lines, or lines that leave the kind without its boxes, are refused.
TEST(ScriptMerging, EqFieldScriptObjects)
{
    FormulaSheet fs;
    auto digit = [&](WORD code) {
        auto* d = new esTmplSuper;
        d->CreateItem(code, &fs.sheet());
        return d;
    };
    {
        esEquBox source;
        source.AddLines(2);
        source.GetFirst()->AppendChrObj(digit(0x102));
        source.GetLast()->AppendChar(u'k', fs.templateFont);
        source.GetLast()->AppendChrObj(digit(0x203));
        esTmplScript s;
        ASSERT_EQ(1, s.CreateForMSEQ(&source, &fs.sheet(), 0x70000000));
        EXPECT_EQ(0xC2, s.GetStyle());
        EXPECT_EQ(u"2", BoxText(s.box(0)));
        EXPECT_EQ(u"k3", BoxText(s.box(1)));
    }
    {
        esEquBox source;
        source.AddLines(3);
        source.GetFirst()->AppendChar(u'x', fs.templateFont);
        source.GetFirst()->m_pNext->AppendChrObj(Make<esTmplScript>(fs, 0x41, {u"a"}).release());
        source.GetLast()->AppendChrObj(digit(0x205));
        esTmplScript s;
        ASSERT_EQ(1, s.CreateForMSEQ(&source, &fs.sheet(), 0x70001000));
        EXPECT_EQ(0x2D3, s.GetStyle());
        EXPECT_EQ(u"x", BoxText(s.box(0)));
        EXPECT_EQ(u"a", BoxText(s.box(1)));
        EXPECT_EQ(u"5", BoxText(s.box(2)));
    }
    for (int lines : {0, 2, 3})
    {
        esEquBox source;
        if (lines) source.AddLines(lines);
        esTmplScript s;
        EXPECT_EQ(0, s.CreateForMSEQ(&source, &fs.sheet(), 0x70000000)) << lines;
        EXPECT_EQ(0, s.GetBoxCount()) << lines;
    }
    EXPECT_EQ(0, esTmplScript().CreateForMSEQ(nullptr, &fs.sheet(), 0x70000000));
}
