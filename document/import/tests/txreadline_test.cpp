/*
 * Reads LaTeX snippets through ReadLine into an esEquBox and compares what was built with expected
 * values. Most tests compare a text dump: DumpLine writes characters and template codes and hands
 * each box of a template to DumpBox, which calls DumpLine again for the lines inside, so nested
 * templates appear in place. The font, accent and limit tests look at the stored objects as well,
 * because the dump shows no fonts, base characters or accent marks. Dumped boxes come in GetBox
 * order, which for big operators differs from the stored order.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "document/formula/estemplates.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tests/texline_fixture.h"
#include "document/import/tests/txnarrow.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
using txtest::Narrow;

std::string DumpBox(const esLineBox* box);

// A type without a case becomes Obj and its number, so 40 gives Obj40. An unexpected object then
// shows up in the failed comparison instead of vanishing from the dump.
std::string TypeName(WORD type)
{
    switch (type)
    {
    case 17:
        return "TmplFrac";
    case 18:
        return "TmplRoot";
    case 19:
        return "TmplBrace";
    case 20:
        return "TmplVector";
    case 21:
        return "TmplArrow";
    case 22:
        return "TmplScript";
    case 23:
        return "TmplMatrix";
    case 24:
        return "TmplFunc";
    case 25:
        return "TmplGiant";
    case 26:
        return "TmplHorzBrace";
    case 33:
        return "TmplSuper";
    case 34:
        return "TmplAcc";
    default:
        return "Obj" + std::to_string(type);
    }
}

// Text as itself, templates as Class#code{box|box}, the code being the template's style word.
std::string DumpLine(const esTextLine* line)
{
    std::string s;
    for (int i = 0; i < line->length(); i++)
    {
        // A position without an object is a plain character. Those outside ASCII come out as U+
        // and hexadecimal digits, so the expected "xU+21920" is three characters: x, U+2192 and 0.
        esChrObj* obj = line->GetChrObj(i);
        if (!obj)
        {
            const WCHAR c = line->GetAt(i);
            s += Narrow(&c, 1);
            continue;
        }
        char code[16];
        // The code is printed in hexadecimal without leading zeros, so 0x0102 reads #102. Sixteen
        // bytes hold the #, up to eight digits and the terminator.
        snprintf(code, sizeof code, "#%X", (unsigned)static_cast<const esCharEx*>(obj)->GetStyle());
        s += TypeName(obj->type()) + code;
        // Objects that are not text items end after their code. A text item without boxes gets no
        // braces either, while an empty box still shows through its separator: \frac{a} gives
        // {a|}.
        if (obj->isKindOf(esTextItem::ID()))
        {
            const esTextItem* t = static_cast<const esTextItem*>(obj);
            if (t->GetBoxCount()) s += "{";
            for (int b = 0; b < t->GetBoxCount(); b++)
                s += (b ? "|" : "") + DumpBox(t->GetBox(b));
            if (t->GetBoxCount()) s += "}";
        }
    }
    return s;
}

// Lines separated by '/'.
std::string DumpBox(const esLineBox* box)
{
    std::string s;
    // A missing box is spelled out, because empty text would look the same as a box that exists
    // but holds nothing.
    if (!box) return "<null>";
    for (const esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
        s += (l == box->GetFirst() ? "" : "/") + DumpLine(l);
    return s;
}

struct Line
{
    int ok;
    std::string dump;
};

// Sheet, box and reader are new for each call, so no font, text or error state passes from one
// case to the next. The dump has to be made here, while the box still exists; the returned Line
// keeps only a number and a string.
Line Read(const std::u16string& text)
{
    esStyleSheet sheet(nullptr);
    esEquBox box;
    txDocReader reader(emark_latex);
    const int ok = reader.ReadLine(&sheet, text.data(), (int)text.size(), &box);
    return {ok, DumpBox(&box)};
}
} // namespace

TEST(MarkupReadLine, CommandsBecomeTemplates)
{
    struct Case
    {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"x^{2}", "xTmplSuper#102"},
        {u"x^{10}", "xTmplScript#41{10}"},
        {u"a_3", "aTmplSuper#203"},
        {u"a_{ij}", "aTmplScript#81{ij}"},
        {u"x_i^2", "xTmplScript#C2{2|i}"},
        {u"30^\\circ", "30U+00B0"},
        {u"\\sum_{i=1}^{n}", "TmplGiant#302{i=1|n}"},
        {u"\\sum\\nolimits_{i=1}^{n}", "TmplGiant#C02{i=1|n}"},
        {u"\\sum_{i=1}^{n}{x_i}", "TmplGiant#383{xTmplScript#81{i}|i=1|n}"},
        {u"\\int_0^1", "TmplGiant#1C42{0|1}"},
        {u"\\int\\limits_0^1", "TmplGiant#1342{0|1}"},
        {u"\\frac{a}{b}", "TmplFrac#0{a|b}"},
        {u"\\tfrac{a}{b}", "TmplFrac#10{a|b}"},
        {u"\\frac{a}", "TmplFrac#0{a|}"},
        {u"\\sqrt{x}", "TmplRoot#301{x}"},
        {u"\\sqrt[3]{x}", "TmplRoot#302{x|3}"},
        {u"\\binom{n}{k}", "TmplBrace#44C4{n/k}"},
        // Made with code 0; the two delimiters then set its style word: '(' 0x44, ']' 0xA2.
        {u"\\left( x \\right]", "TmplBrace#44A2{x}"},
        {u"\\begin{pmatrix}a&b\\\\c&d\\end{pmatrix}", "TmplBrace#44C4{TmplMatrix#D22{a|b|c|d}}"},
        {u"\\begin{bmatrix}a\\\\b\\\\c\\end{bmatrix}", "TmplBrace#22A2{a/b/c}"},
        {u"\\begin{matrix}a&b\\\\c\\end{matrix}", "TmplMatrix#D22{a|b|c|}"},
        {u"\\dot{x}", "TmplAcc#1"},
        {u"\\dot{xy}", ""},
        {u"\\vec{ab}", "TmplVector#4011{ab}"},
        {u"\\underline{\\underline{x}}", "TmplVector#B002{x}"},
        {u"\\xrightarrow[a]{b}", "TmplArrow#1300{b|a}"},
        {u"f'''''", "fTmplSuper#304TmplSuper#301"},
        {u"\\sin{x}", "TmplFunc#81{x}"},
        {u"\\sin x", "TmplFunc#0x"},
        {u"\\lim_{x\\to 0}", "TmplFunc#201{xU+21920}"},
        {u"\\log_2 x", "TmplFunc#801{2}x"},
        {u"\\quad x", "  x"},
        {u"\\textcolor{red}{x}", "x"},
        {u"\\stackrel{a}{b}", "\\stackrel{a}{b}"},
        {u"\\frac", "\\frac"},
        {u"a\\\\b", "ab"},
        {u"\\begin{aligned}a&b\\\\c\\end{aligned}", "a\tb/c"},
    };
    // EXPECT instead of ASSERT lets the remaining rows run after a failure, and the source text
    // added to the message tells which row failed.
    for (const Case& c : cases)
    {
        const Line l = Read(c.in);
        EXPECT_EQ(l.ok, 1) << Narrow(c.in, (int)std::u16string(c.in).size());
        EXPECT_EQ(l.dump, c.out) << Narrow(c.in, (int)std::u16string(c.in).size());
    }
}

TEST(MarkupReadLine, ThreeByThreeMatrixInParentheses)
{
    // Two-by-two matrices carry 0xD22 in the table above, this one 0xD33. The digits 1 to 9 prove
    // that the boxes are filled row by row.
    const Line l = Read(u"\\begin{pmatrix}1&2&3\\\\4&5&6\\\\7&8&9\\end{pmatrix}");
    ASSERT_EQ(l.ok, 1);
    EXPECT_EQ(l.dump, "TmplBrace#44C4{TmplMatrix#D33{1|2|3|4|5|6|7|8|9}}");
}

TEST(MarkupReadLine, LargeMatricesAreWrittenAsLines)
{
    std::u16string row = u"a";
    // The row already holds one cell, so counting from 1 adds fifteen and makes sixteen. At this
    // width no TmplMatrix is expected: the box of the parentheses holds two lines with fifteen
    // tabs in each.
    for (int i = 1; i < 16; i++)
        row += u"&a";
    const Line l = Read(u"\\begin{pmatrix}" + row + u"\\\\" + row + u"\\end{pmatrix}");
    ASSERT_EQ(l.ok, 1);
    std::string expectRow = "a";
    for (int i = 1; i < 16; i++)
        expectRow += "\ta";
    EXPECT_EQ(l.dump, "TmplBrace#44C4{" + expectRow + "/" + expectRow + "}");
}

TEST(MarkupReadLine, RefusesWhatItCannotRead)
{
    esStyleSheet sheet(nullptr);
    esEquBox box;
    txDocReader reader(emark_latex);
    EXPECT_EQ(reader.ReadLine(&sheet, u"x", 1, nullptr), 0);
    EXPECT_EQ(reader.ReadLine(&sheet, u"x", 0, &box), 0);
    // The failing texts each get a reader of their own, so the error code asked for belongs to
    // that text and not to an earlier refusal.
    txDocReader bad(emark_latex);
    EXPECT_EQ(bad.ReadLine(&sheet, u"x^", 2, &box), 0);
    EXPECT_NE(bad.GetErrorCode(), 0);
    // Deep nesting stops the parser, and so the line, without exhausting the stack.
    std::u16string deep;
    for (int i = 0; i < 10000; i++)
        deep += u"\\sqrt{";
    txDocReader nested(emark_latex);
    EXPECT_EQ(nested.ReadLine(&sheet, deep.data(), (int)deep.size(), &box), 0);
    // For "x^" any code but 0 will do; the nesting failure has to report exactly 1.
    EXPECT_EQ(nested.GetErrorCode(), 1);
}

TEST(MarkupReadLine, EmptiesTheFirstLineBeforeWriting)
{
    esStyleSheet sheet(nullptr);
    esEquBox box;
    txDocReader first(emark_latex);
    // The first text is longer than the second, so characters left behind by an incomplete
    // clearing would show up after the x.
    ASSERT_EQ(first.ReadLine(&sheet, u"abc", 3, &box), 1);
    txDocReader second(emark_latex);
    ASSERT_EQ(second.ReadLine(&sheet, u"x", 1, &box), 1);
    EXPECT_EQ(DumpBox(&box), "x");
    // A reader used twice reads the second text alone.
    ASSERT_EQ(second.ReadLine(&sheet, u"y", 1, &box), 1);
    EXPECT_EQ(DumpBox(&box), "y");
}

TEST(MarkupReadLine, FontCommandsSetBoldAndItalic)
{
    struct Case
    {
        const char16_t* in;
        int bold, italic; // of the first character; -1: either
    } cases[] = {
        {u"\\mathbf{x}", 1, 0},
        {u"\\mathrm{x}", 0, 0},
        {u"\\mathit{2}", 0, 1},
        {u"\\boldsymbol{x}", 1, -1},
        {u"\\text{\\textbf{a}}", 1, 0},
        {u"\\text{\\textit{a}}", 0, 1},
    };
    for (const Case& c : cases)
    {
        TexLine tex(c.in);
        ASSERT_EQ(tex.read, 1);
        const esTextLine* l = tex.box.GetFirst();
        // The assertion ends the test before GetFontAt(0) is reached on a missing or empty line.
        ASSERT_TRUE(l && l->length() >= 1);
        // The character only carries a font number; it is looked up in tex.sheet, the sheet that
        // belongs to this reading.
        esFont* f = tex.sheet.GetFont(l->GetFontAt(0), 1.0f);
        ASSERT_TRUE(f);
        const std::string name = Narrow(tex.in.data(), (int)tex.in.size());
        // Text styles stand in the type bits, mathematics' in the low bits: both draw bold.
        EXPECT_EQ(f->IsBold(), c.bold) << name;
        if (c.italic >= 0)
        {
            EXPECT_EQ(f->IsItalic(), c.italic) << name;
        }
    }
}

TEST(MarkupReadLine, AccentsCarryTheirKindOverTheCharacter)
{
    // A mark is 0xF020 plus the number of the accent: \dot gives 0xF020 + 3 = 0xF023 and \mathring
    // 0xF020 + 17 = 0xF031.
    struct Case
    {
        const char16_t* in;
        WCHAR base;
        WORD mark;
    } cases[] = {
        {u"\\dot{x}", u'x', 0xF020 + 3}, {u"\\ddot{y}", u'y', 0xF020 + 4}, {u"\\hat{a}", u'a', 0xF020 + 7},
        {u"\\acute{e}", u'e', 0xF020 + 0}, {u"\\mathring{A}", u'A', 0xF020 + 17},
    };
    for (const Case& c : cases)
    {
        TexLine tex(c.in);
        ASSERT_EQ(tex.read, 1);
        const esTextLine* l = tex.box.GetFirst();
        ASSERT_TRUE(l && l->length() == 1);
        esChrObj* obj = l->GetChrObj(0);
        // The type has to be asserted before the static_cast below, which checks nothing at run
        // time.
        ASSERT_TRUE(obj && obj->type() == 34) << Narrow(tex.in.data(), (int)tex.in.size());
        const esTmplAcc* acc = static_cast<const esTmplAcc*>(obj);
        EXPECT_EQ(acc->GetBaseChar(), c.base);
        EXPECT_EQ(acc->GetMarkCount(), 1);
        EXPECT_EQ(acc->GetMark(0), c.mark) << Narrow(tex.in.data(), (int)tex.in.size());
    }
}

// The operator's limits stand where they are drawn: the superscript in the upper-limit box, the
// subscript in the lower one, the operand last.
TEST(MarkupReadLine, BigOperatorLimitsGoAboveAndBelow)
{
    struct Case
    {
        const char16_t* in;
        std::vector<std::string> boxes; // as stored
    } cases[] = {
        {u"\\sum_{i=1}^{n}", {"n", "i=1"}},
        {u"\\sum_{i=1}^{n}{x}", {"n", "i=1", "x"}},
        {u"\\int_0^1", {"1", "0"}},
        {u"\\max_{a}{b}", {"a", "b"}},
    };
    for (const Case& c : cases)
    {
        TexLine tex(c.in);
        ASSERT_EQ(tex.read, 1);
        const esTextLine* l = tex.box.GetFirst();
        ASSERT_TRUE(l && l->length() >= 1);
        // The cast gives null for a plain character as well as for an object that is no text item,
        // so the one assertion covers both.
        const auto* t = dynamic_cast<const esTextItem*>(l->GetChrObj(0));
        ASSERT_NE(t, nullptr) << Narrow(tex.in.data(), (int)tex.in.size());
        std::vector<std::string> got;
        // box(b) counts in stored order, unlike the GetBox used by the dumps: \sum_{i=1}^{n}{x} is
        // n, i=1, x here, but would be dumped as {x|i=1|n}.
        for (int b = 0; b < t->GetBoxCount(); b++) got.push_back(DumpBox(t->box(b)));
        EXPECT_EQ(got, c.boxes) << Narrow(tex.in.data(), (int)tex.in.size());
    }
}
