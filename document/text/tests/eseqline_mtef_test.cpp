#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/animation/esrole.h"
#include "document/formula/estemplates.h"
#include "document/import/mtarchive.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esformulabox.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/mtef_fixture.h"

using namespace eqtest;

namespace
{
using mtfix::Bytes;
using mtfix::Join;

// Version 5 records: the tag, then the options in a byte of their own.
const Bytes kEnd = {0x00};
Bytes Ch(char16_t c, BYTE typeface = 0x83)
{
    return {0x02, 0x00, typeface, (BYTE)(c & 0xFF), (BYTE)(c >> 8)};
}
Bytes Line(std::u16string text)
{
    Bytes b = {0x01, 0x00};
    for (char16_t c : text)
    {
        Bytes r = Ch(c);
        b.insert(b.end(), r.begin(), r.end());
    }
    b.push_back(0x00);
    return b;
}
Bytes Tmpl(BYTE selector, BYTE variation)
{
    return {0x03, 0x00, selector, variation, 0x00};
}
Bytes Embell(BYTE kind)
{
    return {0x06, 0x00, kind};
}

// Fonts follow the typeface, so that a test sees which typeface a character came in.
class FaceReader : public mtMtefReader
{
public:
    FaceReader() : mtMtefReader(nullptr, 5) {}
    WORD GetFontIdx(WCHAR*, WORD typeface) override { return (WORD)(40 + typeface); }
};

int ReadLine(esEQLine& line, const Bytes& bytes, int version = 5)
{
    mtArchive ar(bytes.data(), (DWORD)bytes.size());
    ar.SetVersion(version);
    FaceReader reader;
    return line.mtReadMTEF(ar, nullptr, &reader);
}

// The formula segment of a holder shape.
class FormulaSeg : public esSegFormulaBox
{
public:
    FormulaSeg() { m_wType = 0xA002; }
};

esTextItem* ItemAt(esEQLine& line, int i)
{
    esChrObj* obj = line.GetChrObj(i);
    return obj && obj->isKindOf(esTextItem::ID()) ? static_cast<esTextItem*>(obj) : nullptr;
}

std::u16string BoxLine(esEquBox* box, int i = 0)
{
    esTextLine* l = box ? box->GetFirst() : nullptr;
    while (l && i--) l = l->m_pNext;
    return l ? Text(*l) : u"<none>";
}
} // namespace

// A template record makes the template its head names, and the slots that follow fill its boxes
// in the template's own order: a root reads its radicand before its index, scripts their
// subscript before their superscript.
TEST(MathTypeLines, TemplatesFillTheirSlotsInTheirOwnOrder)
{
    const Bytes good = Join({Ch('x'),
                             // Root with index: radicand r, index i.
                             Tmpl(10, 1), Line(u"r"), Line(u"i"), kEnd,
                             // Subscript and superscript: 1 below, 2 above.
                             Tmpl(29, 0), Line(u"1"), Line(u"2"), kEnd,
                             // Fraction: numerator a, denominator b.
                             Tmpl(11, 0), Line(u"a"), Line(u"b"), kEnd, kEnd});
    esEQLine line;
    ASSERT_EQ(ReadLine(line, good), 1);
    ASSERT_EQ(line.length(), 4);
    EXPECT_EQ(line.GetAt(0), u'x');
    EXPECT_EQ(line.GetFontAt(0), 43);

    esTextItem* root = ItemAt(line, 1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->type(), 18);
    EXPECT_EQ(root->GetStyle(), 0x0302);
    ASSERT_EQ(root->GetBoxCount(), 2);
    EXPECT_EQ(BoxLine(root->box(0)), u"i") << "the index is the first box";
    EXPECT_EQ(BoxLine(root->box(1)), u"r");
    EXPECT_EQ(root->box(0)->GetFlags(), 0x92);

    esTextItem* script = ItemAt(line, 2);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->type(), 22);
    EXPECT_EQ(script->GetStyle(), 0x00C2);
    EXPECT_EQ(BoxLine(script->box(0)), u"2") << "the superscript box comes first";
    EXPECT_EQ(BoxLine(script->box(1)), u"1");

    esTextItem* frac = ItemAt(line, 3);
    ASSERT_NE(frac, nullptr);
    EXPECT_EQ(frac->type(), 17);
    EXPECT_EQ(PlainText(*frac), u"(a)/(b)");

    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    const Case refused[] = {
        {"long division has no template", Join({Tmpl(26, 0), Line(u"a"), kEnd, kEnd})},
        {"a delimiter pair with neither side", Join({Tmpl(1, 0), Line(u"a"), kEnd, kEnd})},
        {"more slots than boxes", Join({Tmpl(11, 0), Line(u"a"), Line(u"b"), Line(u"c"), kEnd, kEnd})},
        {"a pile in a line outside a box", Join({Ch('a'), {0x04, 0x00, 0x01, 0x01}, Line(u"b"), kEnd})},
    };
    for (const Case& c : refused)
    {
        esEQLine bad;
        EXPECT_EQ(ReadLine(bad, c.bytes), 0) << c.what;
    }
    // Every cut of the data fails without harm.
    for (size_t n = 0; n < good.size(); n++)
    {
        esEQLine cut;
        EXPECT_EQ(ReadLine(cut, Bytes(good.begin(), good.begin() + (long)n)), 0) << n;
    }
    // Old versions read the same heads from their own table.
    esEQLine old;
    const Bytes v3 = {0x03, 14, 0, 0, 0x01, 0x02, 0x83, 'a', 0, 0x00, 0x01, 0x02, 0x83, 'b', 0, 0x00, 0x00, 0x00};
    ASSERT_EQ(ReadLine(old, v3, 3), 1);
    ASSERT_NE(ItemAt(old, 0), nullptr);
    EXPECT_EQ(PlainText(*ItemAt(old, 0)), u"(a)/(b)");
}

// Templates nested deeper than the archive allows end the read instead of the stack.
TEST(MathTypeLines, DeepNestingIsRefused)
{
    Bytes deep;
    for (int i = 0; i < 200; i++)
    {
        Bytes open = Join({Tmpl(10, 0), {0x01, 0x00}});
        deep.insert(deep.end(), open.begin(), open.end());
    }
    esEQLine line;
    EXPECT_EQ(ReadLine(line, deep), 0);
}

// A matrix record gives the grid its rows, columns, alignment and inner separator lines, and the
// cells their lines row by row; a line on the outer border, an oversized grid or an empty one is
// refused. The separators survive the stored form.
TEST(MathTypeLines, MatricesReadTheirGridAndSeparators)
{
    // valign, horizontal justification 2, vertical 1, 2 rows, 2 columns; no row lines; a
    // dotted line (3) after column 0 (partition 1 of 0..2).
    const Bytes head = {0x05, 0x00, 0x00, 0x02, 0x01, 0x02, 0x02, 0x00, 0x0C};
    const Bytes good = Join({head, Line(u"a"), Line(u"b"), Line(u"c"), Line(u"d"), kEnd, kEnd});
    esEQLine line;
    ASSERT_EQ(ReadLine(line, good), 1);
    esTextItem* item = ItemAt(line, 0);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isKindOf(esTmplMatrix::ID()));
    esTmplMatrix* m = static_cast<esTmplMatrix*>(item);
    UINT rows = 0, cols = 0;
    EXPECT_EQ(m->GetRowsCols(rows, cols), 4);
    EXPECT_EQ(m->GetStyle(), 0x8122);
    EXPECT_EQ(BoxLine(m->GetCell(1, 0)), u"c");
    EXPECT_EQ(m->GetCell(2, 0), nullptr);
    EXPECT_EQ(m->GetCell(0, 1)->GetFlags(), 0x20);
    ASSERT_EQ(m->GetSepCount(), 1);
    EXPECT_EQ(m->GetSep(0), 0x30) << "kind 3 after column 0, between columns";

    zMemory mem(64);
    {
        zArchive out(&mem, 0);
        m->Serialize(out, nullptr, 0);
    }
    esTmplMatrix back;
    {
        zArchive in(&mem, 1);
        in.ReadWord();
        back.Serialize(in, nullptr, 0);
    }
    EXPECT_EQ(back.GetSepCount(), 1);
    EXPECT_EQ(back.GetSep(0), 0x30);
    EXPECT_EQ(back.IsEqual(m, nullptr), 1);
    EXPECT_EQ(BoxLine(back.GetCell(1, 1)), u"d");

    struct Case
    {
        const char* what;
        Bytes head;
    };
    const Case refused[] = {
        {"a line on the outer border", {0x05, 0x00, 0x00, 0x02, 0x01, 0x02, 0x02, 0x00, 0x03}},
        {"sixteen rows", {0x05, 0x00, 0x00, 0x02, 0x01, 0x10, 0x02, 0, 0, 0, 0, 0, 0x00}},
        {"no columns", {0x05, 0x00, 0x00, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : refused)
    {
        esEQLine bad;
        EXPECT_EQ(ReadLine(bad, Join({c.head, Line(u"a"), kEnd, kEnd})), 0) << c.what;
    }
    esEQLine extra;
    EXPECT_EQ(ReadLine(extra, Join({head, Line(u"a"), Line(u"b"), Line(u"c"), Line(u"d"), Line(u"e"), kEnd, kEnd})),
              0)
        << "more cells than the grid";
}

// Embellishments act on the character before them: a slash negates it, primes become one
// prime object that grows up to four primes, accents stack over it; an embellishment the
// archive does not know fails the read.
TEST(MathTypeLines, EmbellishmentsNegatePrimeAndAccent)
{
    const Bytes good = Join({Ch('='), Embell(10), kEnd,
                             // Two primes in one list; a double prime and a prime in lists
                             // of their own each add one more.
                             Ch('f'), Embell(5), Embell(5), kEnd, Embell(6), kEnd, Embell(5), kEnd,
                             // A fifth prime starts a new object.
                             Embell(5), kEnd,
                             // A right-arrow accent over g.
                             Ch('g'), Embell(11), kEnd, kEnd});
    esEQLine line;
    ASSERT_EQ(ReadLine(line, good), 1);
    ASSERT_EQ(line.length(), 5);
    EXPECT_EQ(line.GetAt(0), 0x2260);
    EXPECT_EQ(line.GetAt(1), u'f');
    esTextItem* primes = ItemAt(line, 2);
    ASSERT_NE(primes, nullptr);
    EXPECT_EQ(primes->type(), 33);
    EXPECT_EQ(primes->GetStyle(), 0x304);
    ASSERT_NE(ItemAt(line, 3), nullptr);
    EXPECT_EQ(ItemAt(line, 3)->GetStyle(), 0x301);
    esTextItem* accent = ItemAt(line, 4);
    ASSERT_NE(accent, nullptr);
    ASSERT_TRUE(accent->isKindOf(esTmplAcc::ID()));
    EXPECT_EQ(static_cast<esTmplAcc*>(accent)->GetBaseChar(), u'g');
    EXPECT_EQ(static_cast<esTmplAcc*>(accent)->GetMarkCount(), 1);

    esEQLine bad;
    EXPECT_EQ(ReadLine(bad, Join({Ch('a'), Embell(16), kEnd, kEnd})), 0);
    // A negation with nothing to negate leaves the line alone.
    esEQLine lone;
    EXPECT_EQ(ReadLine(lone, Join({Ch('a'), Embell(10), kEnd, kEnd})), 1);
    EXPECT_EQ(Text(lone), u"a");
}

// A prime object takes one more prime up to four, recording the old count for undo.
TEST(MathTypeLines, PrimeObjectsGrowToFourPrimes)
{
    esTmplSuper prime;
    prime.CreateItem(0x301, nullptr);
    EXPECT_EQ(prime.IncPie(nullptr), 1);
    EXPECT_EQ(prime.GetStyle(), 0x302);
    prime.SetStyle(0x304);
    EXPECT_EQ(prime.IncPie(nullptr), 0);
    EXPECT_EQ(prime.GetStyle(), 0x304);
    esTmplSuper digit;
    digit.CreateItem(0x102, nullptr);
    EXPECT_EQ(digit.IncPie(nullptr), 0);

    // The undo record swaps the old flags word back.
    prime.SetStyle(0x302);
    zMemory redo(16), stored(16);
    {
        zArchive w(&stored, 0);
        w.WriteWord(0x301);
    }
    {
        zArchive out(&redo, 0);
        zArchive in(&stored, 1);
        prime.Undo(0xE090, out, in);
    }
    EXPECT_EQ(prime.GetStyle(), 0x301);
    zArchive check(&redo, 1);
    EXPECT_EQ(check.ReadWord(), 0xE090);
    EXPECT_EQ(check.ReadWord(), 0x302);
}

// A pile inside a line ends the line: the box that holds the line reads the pile's lines, the
// first into the line it already has.
TEST(MathTypeLines, APileInsideALineFillsTheLinesBox)
{
    esEquBox box;
    box.AddLines(1);
    esEQLine* line = static_cast<esEQLine*>(box.GetFirst());
    const Bytes bytes = Join({Ch('a'), {0x04, 0x00, 0x01, 0x01}, Line(u"b"), Line(u"c"), kEnd});
    ASSERT_EQ(ReadLine(*line, bytes), 1);
    EXPECT_EQ(box.GetLineCount(), 2u);
    EXPECT_EQ(BoxLine(&box, 0), u"ab");
    EXPECT_EQ(BoxLine(&box, 1), u"c");
}

// Old versions hold characters back by typeface; a record that is not a character, the line's
// end included, lets them into the line run by run, each in its typeface's font; the symbol
// style's "?" is an arrow and styles that are not text are dropped.
TEST(MathTypeLines, StockCharactersOfOldVersionsArriveInRuns)
{
    // Version 2: CHAR with a typeface byte and an 8-bit code.
    const Bytes bytes = {0x02, 0x83, 'a', 0x02, 0x83, 'b', 0x02, 0x84, 'c', 0x02, 0x86, '?', 0x02, 0x8D, 'z', 0x00};
    esEQLine line;
    ASSERT_EQ(ReadLine(line, bytes, 2), 1);
    EXPECT_EQ(Text(line), u"abc\u2192");
    EXPECT_EQ(line.GetFontAt(0), 43);
    EXPECT_EQ(line.GetFontAt(1), 43);
    EXPECT_EQ(line.GetFontAt(2), 44);
    EXPECT_EQ(line.GetFontAt(3), 46);
}

// A formula box in a holder shape hands role requests to the shape; outside a drawing object it
// has nothing to animate.
TEST(MathTypeLines, AFormulaBoxInAShapeHandsItsRoleToTheShape)
{
    esStyleSheet sheet(nullptr);
    esShapeHolder holder;
    auto* seg = new FormulaSeg();
    holder.SetSeg(seg);
    esFormulaBox box;
    box.SetParent(seg);
    EXPECT_EQ(box.SetRole(&sheet, nullptr), 261) << "the role would be the formula's";
    EXPECT_EQ(holder.GetRole(), nullptr);
    EXPECT_EQ(box.SetRole(&sheet, u"formula"), 0x3908);
    ASSERT_NE(holder.GetRole(), nullptr);
    EXPECT_EQ(std::u16string(holder.GetRole()->GetName()), u"formula");
    EXPECT_EQ(box.GetRole(), nullptr) << "the shape plays it, not the box";
    EXPECT_EQ(box.SetRole(&sheet, u"again"), 0);
    box.SetParent(nullptr);

    esFormulaBox loose;
    EXPECT_EQ(loose.SetRole(&sheet, u"x"), 0);
}

// Lines nested in lines are walked as one line up to the archive's cap: a chain within it reads
// its characters, a chain of 10,000 lines answers 0 without running out of stack.
TEST(MathTypeLines, NestedLineChainsStopAtTheCap)
{
    struct Case
    {
        int depth;
        int result;
    };
    for (const Case& c : {Case{3, 1}, Case{mtArchive::kMaxNesting - 1, 1}, Case{mtArchive::kMaxNesting + 1, 0},
                          Case{10000, 0}})
    {
        Bytes chain;
        for (int i = 0; i < c.depth; i++)
        {
            const Bytes open = Join({{0x01, 0x00}, Ch('a')});
            chain.insert(chain.end(), open.begin(), open.end());
        }
        chain.insert(chain.end(), (size_t)c.depth + 1, 0x00);
        esEQLine line;
        EXPECT_EQ(ReadLine(line, chain), c.result) << c.depth;
        if (c.result)
        {
            EXPECT_EQ(line.length(), c.depth) << c.depth;
        }
    }
}

// Prime embellishments after one character make one superscript object that counts them, in one
// list or in lists of their own; an object already there takes one prime more for each.
TEST(MathTypeLines, PrimesInARowShareOneSuperscript)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        WORD style;
    };
    const Case cases[] = {
        {"one list", Join({Ch('f'), Embell(5), Embell(5), kEnd, kEnd}), 0x302},
        {"two lists", Join({Ch('f'), Embell(5), kEnd, Embell(5), kEnd, kEnd}), 0x302},
        {"prime and double", Join({Ch('f'), Embell(5), kEnd, Embell(6), kEnd, kEnd}), 0x302},
        {"two doubles", Join({Ch('f'), Embell(6), kEnd, Embell(6), kEnd, kEnd}), 0x303},
    };
    for (const Case& c : cases)
    {
        esEQLine line;
        ASSERT_EQ(ReadLine(line, c.bytes), 1) << c.name;
        ASSERT_EQ(line.length(), 2) << c.name;
        esTextItem* primes = ItemAt(line, 1);
        ASSERT_NE(primes, nullptr) << c.name;
        EXPECT_EQ(primes->type(), 33) << c.name;
        EXPECT_EQ(primes->GetStyle(), c.style) << c.name;
    }
}
