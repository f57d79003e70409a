// Office Math constructs and matrices as formula templates: each construct's template, its
// creation word and which argument fills which box, as the equation arrives in the paragraph.
#include "document/import/omml/tests/omml_fixture.h"

namespace
{
using namespace ommltest;

// The inner text is pasted in as markup, so calls can be nested and added together to form any
// tree; nothing is escaped.
std::u16string El(const std::u16string& name, const std::u16string& inner)
{
    return u"<" + name + u">" + inner + u"</" + name + u">";
}
std::u16string Arg(const std::u16string& name, const std::u16string& text)
{
    return El(name, R(text));
}
std::u16string Prop(const std::u16string& name, const std::u16string& val)
{
    // An empty val still writes the attribute, which is not the same as leaving the property out:
    // an empty m:begChr gives parentheses the word 00C4, and a missing one 44C4.
    return u"<" + name + u" m:val=\"" + val + u"\"/>";
}

// The cases go through Built, so groups such as {19:0000 a} are still visible. Boxes stand in the
// template's order and not in that of the markup: the subscript i and then the superscript 2
// arrive as x|2|i, and a sum's limits 0 and n as n|0|x.
TEST_F(MathTest, EachConstructBuildsItsTemplate)
{
    const std::u16string x = Arg(u"m:e", u"x");
    struct Case
    {
        const char* name;
        // Some cases differ only in a property's value. An m:degHide of "1" hides the degree, but
        // "true" does not, since only "on" and "1" count as set. An unknown fraction type such as
        // "odd" falls back to the word of a plain fraction, 0000.
        std::u16string math;
        // The word and the number of boxes change together. An integral with both limits is 1CC3
        // with three boxes, with the upper one hidden 18C2 with two, and with both hidden 10C1
        // with one. A limit that is only absent from the markup keeps its box, empty, as in ||x.
        // For border boxes, hiding the top leaves 00D0 and hiding the other three sides leaves
        // 0020, while a full frame reads 0000.
        std::string expected;
    } cases[] = {
        {"fraction", El(u"m:f", Arg(u"m:num", u"1") + Arg(u"m:den", u"2")), "{17:0000 1|2}"},
        {"linear fraction", El(u"m:f", El(u"m:fPr", Prop(u"m:type", u"lin")) + Arg(u"m:num", u"1") + Arg(u"m:den", u"2")),
         "{17:0002 1|2}"},
        {"skewed fraction", El(u"m:f", El(u"m:fPr", Prop(u"m:type", u"skw")) + Arg(u"m:num", u"1")), "{17:0001 1|}"},
        {"fraction without bar", El(u"m:f", El(u"m:fPr", Prop(u"m:type", u"noBar"))), "{17:0004 |}"},
        {"unknown fraction type", El(u"m:f", El(u"m:fPr", Prop(u"m:type", u"odd"))), "{17:0000 |}"},
        {"radical, degree hidden", El(u"m:rad", El(u"m:radPr", Prop(u"m:degHide", u"1")) + Arg(u"m:deg", u"3") + x),
         "{18:0301 x}"},
        {"radical, degree hidden by true is shown",
         El(u"m:rad", El(u"m:radPr", Prop(u"m:degHide", u"true")) + Arg(u"m:deg", u"3") + x), "{18:0302 3|x}"},
        {"radical with degree", El(u"m:rad", Arg(u"m:deg", u"3") + x), "{18:0302 3|x}"},
        {"superscript", El(u"m:sSup", x + Arg(u"m:sup", u"2")), "{22:2052 x|2}"},
        {"subscript", El(u"m:sSub", x + Arg(u"m:sub", u"i")), "{22:2092 x|i}"},
        {"both scripts", El(u"m:sSubSup", x + Arg(u"m:sub", u"i") + Arg(u"m:sup", u"2")), "{22:20D3 x|2|i}"},
        {"pre-scripts before their base", El(u"m:sPre", Arg(u"m:sub", u"i") + Arg(u"m:sup", u"2") + x),
         "{22:00E2 2|i}x"},
        {"lower limit", El(u"m:limLow", Arg(u"m:e", u"lim") + Arg(u"m:lim", u"n")), "{22:2292 lim|n}"},
        {"upper limit", El(u"m:limUpp", x + Arg(u"m:lim", u"n")), "{22:2252 x|n}"},
        {"integral by default", El(u"m:nary", Arg(u"m:sub", u"0") + Arg(u"m:sup", u"1") + x), "{25:1CC3 1|0|x}"},
        {"sum under and over", El(u"m:nary", El(u"m:naryPr", Prop(u"m:chr", u"\u2211") + Prop(u"m:limLoc", u"undOvr")) +
                                                Arg(u"m:sub", u"0") + Arg(u"m:sup", u"n") + x),
         "{25:0383 n|0|x}"},
        {"upper limit hidden", El(u"m:nary", El(u"m:naryPr", Prop(u"m:supHide", u"1")) + Arg(u"m:sub", u"0") +
                                                 Arg(u"m:sup", u"n") + x),
         "{25:18C2 0|x}"},
        {"both limits hidden", El(u"m:nary", El(u"m:naryPr", Prop(u"m:subHide", u"on") + Prop(u"m:supHide", u"on")) + x),
         "{25:10C1 x}"},
        {"product", El(u"m:nary", El(u"m:naryPr", Prop(u"m:chr", u"\u220F")) + x), "{25:9C83 ||x}"},
        {"an unknown operator keeps the integral", El(u"m:nary", El(u"m:naryPr", Prop(u"m:chr", u"\u222B")) + x),
         "{25:1CC3 ||x}"},
        {"parentheses around two groups", El(u"m:d", Arg(u"m:e", u"a") + Arg(u"m:e", u"b")),
         "{19:44C4 {19:0000 a}{19:0000 b}}"},
        {"a separator between three", El(u"m:d", El(u"m:dPr", Prop(u"m:sepChr", u"|")) + Arg(u"m:e", u"a") +
                                                    Arg(u"m:e", u"b") + Arg(u"m:e", u"c")),
         "{19:44C4 {19:0000 a}|{19:0000 b}|{19:0000 c}}"},
        {"an empty opening leaves the left side bare", El(u"m:d", El(u"m:dPr", Prop(u"m:begChr", u"")) + x),
         "{19:00C4 {19:0000 x}}"},
        {"brackets", El(u"m:d", El(u"m:dPr", Prop(u"m:begChr", u"[") + Prop(u"m:endChr", u"]")) + x), "{19:22A2 {19:0000 x}}"},
        {"acute over one letter", El(u"m:acc", El(u"m:accPr", Prop(u"m:chr", u"\u0301")) + x), "{acc:x+0}"},
        {"acute over two letters stays a group",
         El(u"m:acc", El(u"m:accPr", Prop(u"m:chr", u"\u0301")) + Arg(u"m:e", u"xy")), "{19:0000 xy}"},
        {"dots over one letter", El(u"m:acc", El(u"m:accPr", Prop(u"m:chr", u"\u0308")) + x), "{acc:x+4}"},
        {"accent without properties", El(u"m:acc", x), "{20:1002 x}"},
        {"tilde", El(u"m:acc", El(u"m:accPr", Prop(u"m:chr", u"\u0303")) + x), "{20:1001 x}"},
        {"right arrow above", El(u"m:acc", El(u"m:accPr", Prop(u"m:chr", u"\u20D7")) + x), "{20:4011 x}"},
        {"bar below by default", El(u"m:bar", x), "{20:B001 x}"},
        {"bar on top", El(u"m:bar", El(u"m:barPr", Prop(u"m:pos", u"top")) + x), "{20:3001 x}"},
        {"group character below", El(u"m:groupChr", x), "{20:A001 x}"},
        {"group character on top", El(u"m:groupChr", El(u"m:groupChrPr", Prop(u"m:pos", u"top")) + x), "{20:2001 x}"},
        {"arrow on top", El(u"m:groupChr", El(u"m:groupChrPr", Prop(u"m:chr", u"\u2192") + Prop(u"m:pos", u"top")) + x),
         "{21:0201 x}"},
        {"an unknown group character is a group", El(u"m:groupChr", El(u"m:groupChrPr", Prop(u"m:chr", u"*")) + x),
         "{19:0000 x}"},
        // A frame of all four sides becomes the sheet's box style.
        {"border box", El(u"m:borderBox", x), "{48:0000 x}"},
        {"border box without top", El(u"m:borderBox", El(u"m:borderBoxPr", Prop(u"m:hideTop", u"1")) + x), "{48:00D0 x}"},
        {"border box with top kept", El(u"m:borderBox", El(u"m:borderBoxPr", Prop(u"m:hideTop", u"0")) + x),
         "{48:0000 x}"},
        {"border box without sides", El(u"m:borderBox", El(u"m:borderBoxPr", Prop(u"m:hideLeft", u"1") +
                                                                              Prop(u"m:hideRight", u"1") +
                                                                              Prop(u"m:hideBot", u"1"))),
         "{48:0020 }"},
        {"a box of runs is its characters", El(u"m:box", El(u"m:boxPr", u"") + Arg(u"m:e", u"ab")), "ab"},
        {"a box of rows is a group", El(u"m:box", El(u"m:e", El(u"m:eqArr", Arg(u"m:e", u"a") + Arg(u"m:e", u"b")))),
         "{19:0000 a/b}"},
        {"a phantom shows its content", El(u"m:phant", El(u"m:phantPr", u"") + x), "x"},
        {"function name and argument", El(u"m:func", Arg(u"m:fName", u"sin") + x), "{19:0000 sin}{19:0000 x}"},
        {"argument properties are skipped", El(u"m:f", El(u"m:num", u"<m:ctrlPr/>" + R(u"1")) + Arg(u"m:den", u"2")),
         "{17:0000 1|2}"},
        {"nested constructs", El(u"m:sSup", El(u"m:e", El(u"m:f", Arg(u"m:num", u"1") + Arg(u"m:den", u"2"))) +
                                               Arg(u"m:sup", u"2")),
         "{22:2052 {17:0000 1|2}|2}"},
        {"rows in a base argument", El(u"m:sSup", El(u"m:e", El(u"m:eqArr", Arg(u"m:e", u"a") + Arg(u"m:e", u"b") +
                                                                             Arg(u"m:e", u"c"))) +
                                                      Arg(u"m:sup", u"2")),
         "{22:2052 a/b/c|2}"},
    };
    // The case's name is printed with a mismatch, and EXPECT_EQ lets the remaining cases run after
    // one has failed.
    for (const Case& c : cases) EXPECT_EQ(c.expected, Built(c.math)) << c.name;
}

// Reads through ReadMath, where the test above stops at ReadChildren, so the same markup gives a
// different string. A superscript built as {22:2052 x|2} ends as x{22:2041 2}: its base has moved
// out to the line, and the word changes with the box it lost. A vector built as {20:1002 x} ends
// as {acc:x+7}, but over two letters it stays a template.
TEST_F(MathTest, TheEquationsNormalisationLetsEachTemplateTidyItself)
{
    // Groups of one line dissolve, a script gives its base back to the line, a vector over one
    // letter becomes that letter's accent.
    struct Case
    {
        const char* name;
        std::u16string math;
        std::string expected;
    } cases[] = {
        {"parentheses around two groups", El(u"m:d", Arg(u"m:e", u"a") + Arg(u"m:e", u"b")), "{19:44C4 ab}"},
        {"a superscript", El(u"m:sSup", Arg(u"m:e", u"x") + Arg(u"m:sup", u"2")), "x{22:2041 2}"},
        {"a fraction", El(u"m:f", Arg(u"m:num", u"1") + Arg(u"m:den", u"2")), "{17:0000 1|2}"},
        {"a vector over one letter", El(u"m:acc", Arg(u"m:e", u"x")), "{acc:x+7}"},
        {"a vector over two letters", El(u"m:acc", Arg(u"m:e", u"xy")), "{20:1002 xy}"},
        {"a function", El(u"m:func", Arg(u"m:fName", u"sin") + Arg(u"m:e", u"x")), "sinx"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Math(c.math)) << c.name;
}

TEST_F(MathTest, TheWordTablesAreData)
{
    // The top byte is the template type, 0x19 being 25. This is the word before the limits are
    // added; the sum built above, with limits under and over, reads 0383.
    EXPECT_EQ(0x19000081u, oxNaryWord(0x2211, 7));
    // The 7 is just a value that is easy to recognise: an unknown character must return whatever
    // was passed as keep.
    EXPECT_EQ(7u, oxNaryWord(u'x', 7));
    // A character accent comes back as a bare number without a type byte, so a caller has to tell
    // values up to 16 from template words.
    EXPECT_EQ(16u, oxAccentWord(0x0306));
    EXPECT_EQ(0x14001002u, oxAccentWord(0x0302));
    // No character counts as 0x0302, which is why an accent without properties is built as
    // {20:1002 x}.
    EXPECT_EQ(0x14001002u, oxAccentWord(0));
    EXPECT_EQ(0x14004222u, oxGroupCharWord(0x20E1, false));
    EXPECT_EQ(0x1500013Au, oxGroupCharWord(0x21D2, false));
    // An unknown character gives the word of a plain group, type 19 with style 0, even when top is
    // asked for. The content is then kept without any mark.
    EXPECT_EQ(0x13000000u, oxGroupCharWord(u'a', true));
}

// An m:m of rows of cells ("" an empty cell) with m:mc columns of the given m:mcPr.
std::u16string Matrix(const std::vector<std::vector<std::u16string>>& rows, const std::vector<std::u16string>& mcs,
                      bool withPr = true)
{
    std::u16string out = u"<m:m>";
    // Leaving out m:mPr altogether is a case of its own, apart from having the element with no
    // usable column in it.
    if (withPr)
    {
        out += u"<m:mPr><m:mcs>";
        for (const auto& mc : mcs) out += u"<m:mc>" + mc + u"</m:mc>";
        out += u"</m:mcs></m:mPr>";
    }
    for (const auto& row : rows)
    {
        out += u"<m:mr>";
        // An empty cell is an m:e without a run, so the reader meets a cell that is present but
        // has no content.
        for (const auto& cell : row) out += cell.empty() ? std::u16string(u"<m:e/>") : Arg(u"m:e", cell);
        out += u"</m:mr>";
    }
    return out + u"</m:m>";
}

// An empty jc leaves out m:mcJc. The count is an int, so the case of 2147483648, one past the
// largest int, spells out its m:mcPr by hand.
std::u16string Count(int n, const std::u16string& jc = u"")
{
    const std::string digits = std::to_string(n);
    return u"<m:mcPr><m:count m:val=\"" + std::u16string(digits.begin(), digits.end()) + u"\"/>" + (jc.empty() ? u"" : Prop(u"m:mcJc", jc)) + u"</m:mcPr>";
}

// A filled matrix becomes a template whose last two hex digits are its rows and columns: 0122 for
// two by two, 0112 for one row of two. Counts of several column declarations add up, so two of one
// column equal one of two. A sparse matrix, four cells of nine here, or one of sixteen rows
// becomes a group of lines instead.
TEST_F(MathTest, MatricesAreTemplatesOrGroupsOfLines)
{
    std::vector<std::vector<std::u16string>> sixteen(16, std::vector<std::u16string>{u"1"});
    std::string sixteenLines = "1";
    for (int i = 1; i < 16; i++) sixteenLines += "/1";
    struct Case
    {
        const char* name;
        std::u16string math;
        // In a group an empty cell still gets its tab, so the row 3, 4, empty ends with one. A
        // wholly empty row between filled ones disappears, while an empty first row leaves an
        // empty line. A missing, zero or overflowing column count gives no text at all. The
        // largest int as count adds no tabs for cells the row lacks, and its group of one line
        // dissolves into plain characters.
        std::string expected;
    } cases[] = {
        {"2x2 full", Matrix({{u"a", u"b"}, {u"c", u"d"}}, {Count(2)}), "{23:0122 a|b|c|d}"},
        {"two declarations of one column", Matrix({{u"a", u"b"}}, {Count(1), Count(1)}), "{23:0112 a|b}"},
        {"3x3 with 4 filled is a group of tab-separated lines",
         Matrix({{u"1", u"", u"2"}, {u"", u"", u""}, {u"3", u"4", u""}}, {Count(3)}), "{19:0000 1\\t\\t2/3\\t4\\t}"},
        {"16 rows are a group", Matrix(sixteen, {Count(1)}), "{19:0000 " + sixteenLines + "}"},
        {"an empty first row leaves the first line empty",
         Matrix({{u"", u""}, {u"a", u""}, {u"b", u""}}, {Count(2)}), "{19:0000 /a\\t/b\\t}"},
        {"no matrix properties", Matrix({{u"a"}}, {}, false), ""},
        {"a column without count", Matrix({{u"a"}}, {u"<m:mcPr><m:mcJc m:val=\"left\"/></m:mcPr>"}), ""},
        {"a column without properties", Matrix({{u"a"}}, {u""}), ""},
        {"a count of zero", Matrix({{u"a"}}, {Count(0)}), ""},
        {"a count of 2^31", Matrix({{u"a"}}, {u"<m:mcPr><m:count m:val=\"2147483648\"/></m:mcPr>"}), ""},
        {"only empty cells", Matrix({{u"", u""}}, {Count(2)}), ""},
        {"cells past the declared columns are not read", Matrix({{u"a", u"b", u"c"}}, {Count(2)}), "{23:0112 a|b}"},
        {"a huge count is a group of one line", Matrix({{u"a", u"b"}}, {u"<m:mcPr><m:count m:val=\"2147483647\"/></m:mcPr>"}),
         "a\\tb"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Math(c.math)) << c.name;
}

// When columns declare different alignments, the last one decides for the whole matrix. The
// alignment is read from the box flags, which Describe does not print, so these cases walk the
// templates themselves.
TEST_F(MathTest, TheLastColumnsAlignmentHoldsForEveryCell)
{
    // The alignment of the first box of the template the matrix builds, before normalisation.
    auto align = [&](const std::u16string& math, int boxes) {
        esTmplBrace holder;
        holder.CreateItem(0, doc.GetStyleSheet());
        docxtest::ParsedXml xml(std::u16string(u"<m:oMath") + kNs + u">" + math + u"</m:oMath>");
        oxEqReader reader(&para);
        EXPECT_EQ(1, reader.ReadChildren(holder.First()->GetFirst(), xml.Root(), &context));
        esTextItem* item = FirstItem(holder.First()->GetFirst());
        // A missing template or an unexpected number of boxes gives -1, which equals none of the
        // expected alignments and so fails the comparison.
        if (!item || item->GetBoxCount() != boxes) return -1;
        // Every other box is compared with the first, so the single value returned stands for all
        // of them.
        for (int i = 1; i < boxes; i++)
            EXPECT_EQ(item->box(0)->GetFlags() & ES_EQB_ARRANGE_MASK, item->box(i)->GetFlags() & ES_EQB_ARRANGE_MASK);
        return item->box(0)->GetFlags() & ES_EQB_ARRANGE_MASK;
    };
    EXPECT_EQ(0x20, align(Matrix({{u"a"}, {u"b"}}, {Count(1, u"right")}), 2));
    // Right and then left gives 0x00, the value of left: the first column's wish is lost even for
    // its own cell. Right alone gives 0x20 and centre 0x10.
    EXPECT_EQ(0x00, align(Matrix({{u"a", u"b"}}, {Count(1, u"right"), Count(1, u"left")}), 2));
    EXPECT_EQ(0x10, align(Matrix({{u"a", u"b"}}, {Count(2, u"center")}), 2));
    // A group of lines takes the last column's.
    EXPECT_EQ(0x20, align(Matrix({{u"a", u"", u""}}, {Count(1, u"left"), Count(2, u"right")}), 1));
}
} // namespace
