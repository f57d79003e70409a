#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/testing/formula_fixture.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/esfonttyper.h"

using namespace formulatest;

namespace
{
// The sheet with a math font and a text font of its own.
struct TypingSheet : FormulaSheet
{
    TypingSheet()
    {
        esFont* m = sheet().GetFont(0, 1.0f)->Clone();
        m->SetType(ES_FONT_KIND_MATH);
        m->m_nHeight = 1200;
        math = (WORD)sheet().GetIndex(m);
        esFont* t = sheet().GetFont(0, 1.0f)->Clone();
        t->SetType(0);
        t->m_nHeight = 1300;
        text = (WORD)sheet().GetIndex(t);
    }
    WORD math;
    WORD text;
};

// Appends the text to the line, each "#" a new fraction object.
void Type(TypingSheet& ts, esTextLine& line, const std::u16string& text, WORD font)
{
    for (char16_t c : text)
    {
        if (c == u'#')
        {
            auto* frac = new esTmplFrac;
            frac->CreateItem(0, &ts.sheet());
            line.AppendChrObj(frac);
            continue;
        }
        line.InsertString(&c, 1, font, -1);
    }
}

esTmplBrace* BraceAt(const esTextLine& line, int i)
{
    esChrObj* obj = line.GetAt(i) == ES_CHR_OBJECT ? line.GetChrObj(i) : nullptr;
    return obj && obj->isKindOf(esTmplBrace::ID()) ? static_cast<esTmplBrace*>(obj) : nullptr;
}

// A line of the type holding "(", a fraction, "x" in the text font and ")", after bracket
// correction: its text.
template <class Line> std::u16string CorrectedMixedFonts(TypingSheet& ts)
{
    Line line;
    Type(ts, line, u"(#", ts.math);
    Type(ts, line, u"x", ts.text);
    Type(ts, line, u")", ts.math);
    line.CorrectBrackets(&ts.sheet(), 0, 0);
    return LineText(&line);
}

// Typed in math into an equation line and corrected, the text reads text with a delimiter pair
// of the style at at, holding inside.
void ExpectLoneBracket(TypingSheet& ts, const char16_t* typed, const char16_t* text, int at, WORD style,
                       const char16_t* inside)
{
    SCOPED_TRACE(std::string(typed, typed + std::char_traits<char16_t>::length(typed)));
    esEQLine line;
    Type(ts, line, typed, ts.math);
    line.CorrectBrackets(&ts.sheet(), 0, 0);
    EXPECT_EQ(text, LineText(&line));
    esTmplBrace* brace = BraceAt(line, at);
    ASSERT_NE(nullptr, brace);
    EXPECT_EQ(style, brace->GetStyle());
    EXPECT_EQ(inside, LineText(brace->box(0)->GetFirst()));
}
} // namespace

// "(" and ")" typed around a fraction in math fonts become one pair holding the fraction, in a
// paragraph and in an equation line; a character of a text font between them keeps them as
// characters in a paragraph.
TEST(LineBrackets, ParenthesesAroundAFractionBecomeOnePair)
{
    TypingSheet ts;
    for (int kind = 0; kind < 2; kind++)
    {
        std::unique_ptr<esTextLine> line(kind ? static_cast<esTextLine*>(new esPara) : new esEQLine);
        Type(ts, *line, u"a+(#)", ts.math);
        line->CorrectBrackets(&ts.sheet(), 0, 0);
        ASSERT_EQ(3, line->length()) << kind;
        EXPECT_EQ(u"a+\b", LineText(line.get()));
        esTmplBrace* brace = BraceAt(*line, 2);
        ASSERT_NE(nullptr, brace);
        EXPECT_EQ(0x44C4, brace->GetStyle());
        const esTextLine* inner = brace->box(0)->GetFirst();
        ASSERT_EQ(1, inner->length());
        ASSERT_NE(nullptr, inner->GetChrObj(0));
        EXPECT_TRUE(inner->GetChrObj(0)->isKindOf(esTmplFrac::ID()));
    }
    EXPECT_EQ(u"(\bx)", CorrectedMixedFonts<esPara>(ts));
    // In an equation line fonts do not matter.
    EXPECT_EQ(u"\b", CorrectedMixedFonts<esEQLine>(ts));
    // Brackets around flat text stay characters.
    esEQLine flat;
    Type(ts, flat, u"(a+b)", ts.math);
    flat.CorrectBrackets(&ts.sheet(), 0, 0);
    EXPECT_EQ(u"(a+b)", LineText(&flat));
}

TEST(LineBrackets, UnmatchedBracketsAroundTallContent)
{
    TypingSheet ts;
    // A closer without an opener spans from the segment start.
    ExpectLoneBracket(ts, u"a#)+b", u"\b+b", 0, 0x00C4, u"a\b");
    // An opener never closed takes the rest of the line.
    ExpectLoneBracket(ts, u"b+[#c", u"b+\b", 2, 0x2200, u"\bc");

    // Nested pairs: the inner one first, then the outer one around it.
    esEQLine nested;
    Type(ts, nested, u"{(#)}", ts.math);
    nested.CorrectBrackets(&ts.sheet(), 0, 0);
    ASSERT_EQ(u"\b", LineText(&nested));
    esTmplBrace* outer = BraceAt(nested, 0);
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ(0x1191, outer->GetStyle());
    esTmplBrace* inner = BraceAt(*outer->box(0)->GetFirst(), 0);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(0x44C4, inner->GetStyle());

    // Bars pair with each other.
    esEQLine bars;
    Type(ts, bars, u"|#|", ts.math);
    bars.CorrectBrackets(&ts.sheet(), 0, 0);
    ASSERT_NE(nullptr, BraceAt(bars, 0));
    EXPECT_EQ(0x3535, BraceAt(bars, 0)->GetStyle());
}

TEST(LineBrackets, DoubleSlashes)
{
    TypingSheet ts;
    const struct
    {
        std::u16string in;
        std::u16string out;
    } cases[] = {
        {u"a//b", u"a\u23B3b"}, {u"a///b", u"a///b"}, {u"a//", u"a//"}, {u"//ab", u"//ab"}, {u"a/b", u"a/b"},
    };
    for (const auto& c : cases)
    {
        esEQLine line;
        Type(ts, line, c.in, ts.math);
        line.CorrectBrackets(&ts.sheet(), 0, 0);
        EXPECT_EQ(c.out, LineText(&line));
    }
    esEQLine line;
    Type(ts, line, u"a//b", ts.math);
    line.CorrectBrackets(&ts.sheet(), 0, 0);
    const esFont* font = ts.sheet().GetStyleObj(line.GetFontAt(1));
    EXPECT_EQ(ts.sheet().GetSlot(6).m_wFontID, font->m_wFontID);
    EXPECT_EQ(0u, font->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC));
}

// Two digit superscripts in a row merge into one script template.
TEST(LineBrackets, DigitScriptsMerge)
{
    TypingSheet ts;
    esEQLine line;
    Type(ts, line, u"x", ts.math);
    for (DWORD code : {0x102u, 0x103u})
    {
        auto* s = new esTmplSuper;
        s->CreateItem(code, &ts.sheet());
        line.AppendChrObj(s);
    }
    esChrObj* merged = line.CheckUnionScript(1, &ts.sheet());
    ASSERT_EQ(2, line.length());
    ASSERT_NE(nullptr, merged);
    ASSERT_TRUE(merged->isKindOf(esTmplScript::ID()));
    auto* script = static_cast<esTmplScript*>(merged);
    EXPECT_EQ(0x41, script->GetStyle());
    EXPECT_EQ(u"23", LineText(script->box(0)->GetFirst()));

    // A single script or a non-script object stays.
    esEQLine alone;
    auto* s = new esTmplSuper;
    s->CreateItem(0x102, &ts.sheet());
    alone.AppendChrObj(s);
    Type(ts, alone, u"#", ts.math);
    EXPECT_EQ(s, alone.CheckUnionScript(0, &ts.sheet()));
    EXPECT_EQ(2, alone.length());
}

// A piecewise line gets a tab after its comma (a space there becomes it); two blanks inside the
// condition, or one line of the box failing, leave every line alone.
TEST(LineSegments, PiecewiseConditions)
{
    TypingSheet ts;
    const struct
    {
        std::u16string in;
        WORD key;
        int ok;
        std::u16string out;
    } cases[] = {
        {u"x+1, x>0", u',', 1, u"x+1,\tx>0"},
        {u"x+1,x>0", u'0', 1, u"x+1,\tx>0"},
        {u"x+1,\tx>0", u'0', 1, u"x+1,\tx>0"},
        {u"x+1, x >0", u'0', 0, u"x+1, x >0"},
        {u"x+1,x >0", u'0', 0, u"x+1,x >0"},
        {u"x+1,x", u'0', 0, u"x+1,x"},
        {u"x 1,x>0", u'0', 0, u"x 1,x>0"},
        {u",x>0", u'0', 0, u",x>0"},
        {u"x+1 (x>0)", u')', 1, u"x+1\t(x>0)"},
        {u"x+1(x>0)", u')', 1, u"x+1\t(x>0)"},
        {u"x+1(x>0).", u')', 1, u"x+1\t(x>0)."},
        {u"x+1(x >0)", u')', 0, u"x+1(x >0)"},
        {u"x", u'0', 0, u"x"},
    };
    for (const auto& c : cases)
    {
        esEQLine line;
        Type(ts, line, c.in, ts.math);
        EXPECT_EQ(c.ok, line.CheckSegments(c.key)) << std::string(c.in.begin(), c.in.end());
        EXPECT_EQ(c.out, LineText(&line));
    }

    esEquBox box;
    box.RemoveAllItems();
    auto* first = new esEQLine;
    Type(ts, *first, u"x+1, x>0", ts.math);
    auto* second = new esEQLine;
    Type(ts, *second, u"0, x<  0", ts.math);
    box.Append(first);
    box.Append(second);
    EXPECT_EQ(0, first->CheckSegments(u','));
    EXPECT_EQ(u"x+1, x>0", LineText(first));
    EXPECT_EQ(u"0, x<  0", LineText(second));
}

// The clean-up deletes spaces, line breaks and the function-application mark but keeps tabs;
// a bracket without delimiters gives way to its line.
TEST(LineCorrection, ControlCharactersAndUselessTemplates)
{
    TypingSheet ts;
    esEQLine line;
    Type(ts, line, u"a b\tc\n\u2061d", ts.math);
    line.Correction(&ts.sheet(), 0, 0);
    EXPECT_EQ(u"ab\tcd", LineText(&line));

    esEQLine holder;
    Type(ts, holder, u"x", ts.math);
    auto* bare = new esTmplBrace;
    bare->CreateItem(0x13000000, &ts.sheet());
    bare->box(0)->GetFirst()->InsertString(u"yz", 2, ts.math, -1);
    holder.AppendChrObj(bare);
    Type(ts, holder, u"w", ts.math);
    holder.Correction(&ts.sheet(), 0, 0);
    EXPECT_EQ(u"xyzw", LineText(&holder));

    // The only line of a box that holds a bracket without delimiters takes its lines.
    esEquBox box;
    box.RemoveAllItems();
    auto* only = new esEQLine;
    box.Append(only);
    auto* lone = new esTmplBrace;
    lone->CreateItem(0x13000000, &ts.sheet());
    lone->box(0)->GetFirst()->InsertString(u"p", 1, ts.math, -1);
    auto* more = new esEQLine;
    Type(ts, *more, u"q", ts.math);
    lone->box(0)->Append(more);
    only->AppendChrObj(lone);
    only->Correction(&ts.sheet(), 0, 1);
    ASSERT_EQ(2u, box.GetLineCount());
    EXPECT_EQ(u"p", LineText(box.GetFirst()));
    EXPECT_EQ(u"q", LineText(box.GetLast()));

    // A script with one filled part gives way to it.
    esEquBox scriptBox;
    scriptBox.RemoveAllItems();
    auto* scriptLine = new esEQLine;
    scriptBox.Append(scriptLine);
    auto* script = new esTmplScript;
    script->CreateItem(0x2052, &ts.sheet());
    script->box(1)->GetFirst()->InsertString(u"2", 1, ts.math, -1);
    scriptLine->AppendChrObj(script);
    scriptLine->CorrectionUselessSchema();
    EXPECT_EQ(u"2", LineText(scriptBox.GetFirst()));
}

// In a paragraph the clean-up tidies only its formulas: blanks, breaks and tabs typed in a text
// font are its prose and stay; those typed in a math font go as on an equation line. A font the
// sheet does not know counts as a formula's, as the bracket pass counts it.
TEST(LineCorrection, AParagraphKeepsTheBlanksOfItsProse)
{
    struct Piece
    {
        std::u16string text;
        int font; // 0 math, 1 text, 2 unknown
    };
    struct Case
    {
        const char* what;
        std::vector<Piece> pieces;
        std::u16string after;
    };
    const Case cases[] = {
        {"prose", {{u"We add a and b.", 1}}, u"We add a and b."},
        {"a formula", {{u"a + b = c", 0}}, u"a+b=c"},
        {"a formula in prose", {{u"so ", 1}, {u"x + 1 = 2", 0}, {u" holds\n and\tends", 1}},
         u"so x+1=2 holds\n and\tends"},
        {"an unknown font", {{u"p q", 2}}, u"pq"},
    };
    for (const Case& c : cases)
    {
        TypingSheet ts;
        esPara para;
        for (const Piece& p : c.pieces)
            Type(ts, para, p.text, p.font == 0 ? ts.math : p.font == 1 ? ts.text : (WORD)0x7FFF);
        para.Correction(&ts.sheet(), 0, 0);
        EXPECT_EQ(LineText(&para), c.after) << c.what;
    }
}

// Typing ")" right after a pair that shows only "(" completes it and leaves the caret; typing it
// again is refused (an ordinary character goes in).
TEST(LineBrackets, TypedCloserCompletesThePair)
{
    TypingSheet ts;
    esEQLine line;
    auto* brace = new esTmplBrace;
    brace->CreateItem(0x13004400, &ts.sheet());
    line.AppendChrObj(brace);
    esCaret caret(&line, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(1, line.CloseParen(&caret, 0x00C4));
    EXPECT_EQ(0x44C4, brace->GetStyle());
    EXPECT_EQ(1, caret.Pos());
    EXPECT_EQ(0, line.CloseParen(&caret, 0x00C4));
    EXPECT_EQ(0x44C4, brace->GetStyle());
    // "(" before a pair whose right side is no closing form is refused.
    esEQLine other;
    auto* open = new esTmplBrace;
    open->CreateItem(0x13000044, &ts.sheet());
    other.AppendChrObj(open);
    esCaret before(&other, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(0, other.CloseParen(&before, 0x4400));
    EXPECT_EQ(0x0044, open->GetStyle());
}

// Brackets nested without limit are walked without exhausting the stack, and correct as any
// other: only the innermost one reaches the tall content, so it alone becomes a template that
// holds the rest of the line; the outer ones stay characters.
TEST(LineBrackets, DeepNestingCorrectsWithoutExhaustingTheStack)
{
    TypingSheet ts;
    esEQLine line;
    const int depth = 100000;
    const std::u16string open(depth, u'(');
    Type(ts, line, open, ts.math);
    Type(ts, line, u"#", ts.math);
    line.CorrectBrackets(&ts.sheet(), 0, 0);
    ASSERT_EQ(depth, line.length());
    EXPECT_EQ(u'(', line.GetAt(0));
    EXPECT_EQ(u'(', line.GetAt(depth - 2));
    esTmplBrace* inner = BraceAt(line, depth - 1);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(0x4400, inner->GetStyle());
    ASSERT_EQ(1, inner->box(0)->GetFirst()->length());
    EXPECT_TRUE(inner->box(0)->GetFirst()->GetChrObj(0)->isKindOf(esTmplFrac::ID()));
}

// Closed pairs nested deeply each take the pair inside them, from the innermost out.
TEST(LineBrackets, DeepClosedPairsNestOneInsideTheOther)
{
    TypingSheet ts;
    esEQLine line;
    // Deep enough to show the walk, shallow enough for the templates' own recursive teardown.
    const int depth = 500;
    Type(ts, line, std::u16string(depth, u'(') + u"#" + std::u16string(depth, u')'), ts.math);
    line.CorrectBrackets(&ts.sheet(), 0, 0);
    ASSERT_EQ(1, line.length());
    int levels = 0;
    const esTextLine* at = &line;
    while (esTmplBrace* brace = BraceAt(*at, 0))
    {
        EXPECT_EQ(0x44C4, brace->GetStyle());
        at = brace->box(0)->GetFirst();
        ASSERT_EQ(1, at->length());
        levels++;
    }
    EXPECT_EQ(depth, levels);
    EXPECT_TRUE(at->GetChrObj(0)->isKindOf(esTmplFrac::ID()));
}

// After a formula is read its line is typed by the math typer, then its brackets are corrected;
// the sheet's font mode is back at 0 afterwards. Nonzero flags do nothing.
TEST(LineBrackets, CorrectWrongsTypesThenCorrects)
{
    TypingSheet ts;
    esEQLine line;
    Type(ts, line, u"(#x)", ts.text);
    line.CorrectWrongs(&ts.sheet(), 1);
    EXPECT_EQ(u"(\bx)", LineText(&line));
    EXPECT_EQ(ts.text, line.GetFontAt(2));
    line.CorrectWrongs(&ts.sheet(), 0);
    ASSERT_EQ(u"\b", LineText(&line));
    esTmplBrace* brace = BraceAt(line, 0);
    ASSERT_NE(nullptr, brace);
    EXPECT_EQ(0x44C4, brace->GetStyle());
    EXPECT_EQ(2, brace->box(0)->GetFirst()->length());
    EXPECT_EQ(0, ts.sheet().GetFontMode());
}

// A paragraph typed by CorrectWrongs (which keeps the typer's answers) takes the very fonts and
// text the full stylizing scan gives, over prose, digits, function names, units, punctuation,
// mixed formats and a line with an object (which takes the full scan itself).
TEST(LineBrackets, CorrectWrongsMatchesTheFullTypingScan)
{
    struct Case
    {
        std::u16string text;
        int format; // 0 text, 1 math, 2 bold text, 3 text and math by turns
    };
    const Case cases[] = {
        {u"The licence, version 3 (29 June 2007).", 0},
        {u"sin x + cos y = 1, e and i; 5 cm or 3 km/h!", 0},
        {u"x! 2! f(x) [a] {b} \u03C0 \u03A9 \u2103 \u03B1\u03B2", 1},
        {u"ABC abc 0123 .,;:?", 2},
        {u"lim log exp du dx arcsin 10 kg", 3},
        {u"\u4E2D\u6587 \uAC00 \u3042 \uFF08x\uFF09 \u2200\u2264", 3},
        {u"a#b (c) d", 0},
        {u"", 0},
        {u"     ", 1},
    };
    int retyped = 0;
    for (const Case& c : cases)
    {
        // Each way on a sheet of its own: the formats it adds, and their order, must agree too.
        TypingSheet fastSheet, fullSheet;
        auto boldOf = [](TypingSheet& ts)
        {
            esFont* b = ts.sheet().GetFont(ts.text, 1.0f)->Clone();
            b->m_dwFlags |= ES_FONT_BOLD;
            return (WORD)ts.sheet().GetIndex(b);
        };
        const WORD bold = boldOf(fastSheet);
        ASSERT_EQ(bold, boldOf(fullSheet));
        esPara fast, full;
        int k = 0;
        for (char16_t ch : c.text)
        {
            const WORD font = c.format == 0   ? fastSheet.text
                              : c.format == 1 ? fastSheet.math
                              : c.format == 2 ? bold
                                              : (k++ % 2 ? fastSheet.math : fastSheet.text);
            Type(fastSheet, fast, std::u16string(1, ch), font);
            Type(fullSheet, full, std::u16string(1, ch), font);
        }
        const int held = fastSheet.sheet().GetCount();
        fast.CorrectWrongs(&fastSheet.sheet(), 0);
        esFontTyper typer(&fullSheet.sheet(), ES_FONT_KIND_MATH, 0);
        full.StylizeFonts(&typer, eRange(&full), nullptr);
        fullSheet.sheet().SetFontMode(1);
        full.CorrectBrackets(&fullSheet.sheet(), 0, 0);
        fullSheet.sheet().SetFontMode(0);
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ASSERT_EQ(LineText(&full), LineText(&fast));
        for (int i = 0; i < full.length(); i++)
            EXPECT_EQ(full.GetFontAt(i), fast.GetFontAt(i)) << "at " << i;
        EXPECT_EQ(full.m_wFont, fast.m_wFont);
        ASSERT_EQ(fullSheet.sheet().GetCount(), fastSheet.sheet().GetCount());
        for (int f = 0; f < fullSheet.sheet().GetCount(); f++)
            EXPECT_TRUE(fullSheet.sheet().GetStyleObj(f)->IsEqual(fastSheet.sheet().GetStyleObj(f))) << "format " << f;
        retyped += fastSheet.sheet().GetCount() - held;
    }
    // The table reaches characters the typer gives formats of their own.
    EXPECT_GT(retyped, 0);
}
