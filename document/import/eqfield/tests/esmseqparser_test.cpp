// Word EQ field codes read into formulas: the switches and their templates, options, nesting
// bounds and damaged codes.
#include <gtest/gtest.h>
#include "document/core/eptext.h"
#include "document/doc/esdocument.h"
#include "document/formula/estemplates.h"
#include "document/import/eqfield/esmseqparser.h"
#include "document/style/esstylesheet.h"
#include "document/testing/docx_text_fixture.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include <memory>
#include <string>
#include <vector>

namespace
{
// A damaged code still gives a formula, so these tests compare its text with this string instead
// of expecting null.
const std::u16string kFailure = u"[解析失败]";

using docxtest::Lines;
using docxtest::TextOf;

// Letters in the expected texts pass through the same character mapping the parsed text shows, so
// no mapped code is written out by hand.
std::u16string MathText(const std::u16string& plain)
{
    std::u16string out;
    for (char16_t c : plain) out += epGetMathChar(c, 0);
    return out;
}

class EqFieldTest : public ::testing::Test
{
protected:
    // The code line lives only for this call, so the formula handed back must not lean on it
    // afterwards. Each character gets a font word of 0.
    std::unique_ptr<esTextItem> Parse(const std::u16string& code)
    {
        esEQLine line;
        for (char16_t c : code) line.AppendChar(c, (WORD)0);
        return Parse(line);
    }
    // Takes a line the test has built itself, needed when the code holds an embedded object. The
    // parser changes that line, and the test can look at it after the call.
    std::unique_ptr<esTextItem> Parse(esEQLine& line)
    {
        esMSEQParser parser(doc.GetStyleSheet(), 0, &line);
        return std::unique_ptr<esTextItem>(parser.Parse());
    }
    // The formula's line, which holds what the code made.
    static esTextLine* Body(esTextItem* formula)
    {
        // The pointer belongs to the formula. In TextOf(Body(Parse(code).get())) the temporary
        // formula lives until the whole expression ends, so the line is still there when its text
        // is read.
        return formula && formula->First() ? formula->First()->GetFirst() : nullptr;
    }
    // The one template the code made.
    static esTextItem* Only(esTextItem* formula)
    {
        esTextLine* line = Body(formula);
        // The length must be exactly 1: a stray character beside the template, or two templates in
        // a row, gives null and fails the test that asked.
        if (!line || line->length() != 1) return nullptr;
        esChrObj* obj = line->GetChrObj(0);
        return obj && obj->isKindOf(esTextItem::ID()) ? static_cast<esTextItem*>(obj) : nullptr;
    }

    // Each test gets a new document, whose style sheet goes to the parser. Formulas are locals of
    // the test body, so they are gone before the document is.
    esDocument doc{nullptr};
};

TEST_F(EqFieldTest, TheFormulaIsABracketWithoutDelimitersOverOneDisplayBox)
{
    std::unique_ptr<esTextItem> formula = Parse(u"EQ x");
    ASSERT_TRUE(formula);
    EXPECT_TRUE(formula->isKindOf(esTmplBrace::ID()));
    ASSERT_EQ(1, formula->GetBoxCount());
    EXPECT_EQ(8, formula->First()->GetFlags());
    EXPECT_EQ(MathText(u"x"), TextOf(Body(formula.get())));
}

TEST_F(EqFieldTest, SwitchesMakeTheirTemplates)
{
    struct Case
    {
        const char* name;
        std::u16string code;
        const WCHAR* kind;
        // An empty list means that only the kind of the template is checked, as for the radical
        // and the integrals. Digits are expected unchanged here, letters in their mapped form.
        std::vector<std::u16string> firstBox;
    } cases[] = {
        {"fraction", u"EQ \\f(1,2)", esTmplFrac::ID(), {u"1"}},
        {"upper-case switch, lower-case EQ", u"eq \\F(1,2)", esTmplFrac::ID(), {u"1"}},
        {"blanks before the arguments", u"EQ \\f  (1,2)", esTmplFrac::ID(), {u"1"}},
        {"radical of two arguments", u"EQ \\r(3,x)", esTmplRoot::ID(), {}},
        {"raised script", u"EQ \\s\\up8(2)", esTmplScript::ID(), {u"2"}},
        {"integral", u"EQ \\i(a,b,x)", esTmplGiant::ID(), {}},
        {"sum", u"EQ \\i\\su(1,n,k)", esTmplGiant::ID(), {}},
        {"brackets", u"EQ \\b(x)", esTmplBrace::ID(), {MathText(u"x")}},
        {"array", u"EQ \\a(1,2)", esTmplBrace::ID(), {u"1", u"2"}},
        {"box", u"EQ \\x(a)", esTmplBox::ID(), {MathText(u"a")}},
        {"box over a line only", u"EQ \\x\\to(ab)", esTmplVector::ID(), {MathText(u"ab")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<esTextItem> formula = Parse(c.code);
        esTextItem* item = Only(formula.get());
        // The message prints one question mark per character, which shows how much text stood in
        // the line without sending 16-bit characters to a narrow stream.
        ASSERT_NE(nullptr, item) << "one template: " << std::string(TextOf(Body(formula.get())).size(), '?');
        EXPECT_TRUE(item->isKindOf(c.kind));
        if (!c.firstBox.empty())
        {
            EXPECT_EQ(c.firstBox, Lines(item->First()));
        }
    }
}

TEST_F(EqFieldTest, TheTableOfCodesBuildsWhatEachSwitchPromises)
{
    // Fraction: the argument lines are numerator and denominator.
    std::unique_ptr<esTextItem> frac = Parse(u"EQ \\f(1,2)");
    ASSERT_TRUE(Only(frac.get()));
    EXPECT_EQ((std::vector<std::u16string>{u"1"}), Lines(Only(frac.get())->box(0)));
    EXPECT_EQ((std::vector<std::u16string>{u"2"}), Lines(Only(frac.get())->box(1)));
    // A lowered script of a small distance is the plain character.
    EXPECT_EQ(u"2", TextOf(Body(Parse(u"EQ \\s\\do1(2)").get())));
    // An empty argument between commas puts the comma after the previous argument.
    std::unique_ptr<esTextItem> comma = Parse(u"EQ \\f(a,,b)");
    ASSERT_TRUE(Only(comma.get()));
    // The three fields "a", "" and "b" must end as two lines, "a," and "b". A third line would
    // break the fraction, which refuses three arguments.
    EXPECT_EQ((std::vector<std::u16string>{MathText(u"a") + u","}), Lines(Only(comma.get())->box(0)));
    EXPECT_EQ((std::vector<std::u16string>{MathText(u"b")}), Lines(Only(comma.get())->box(1)));
    // An overstrike of a relation and a slash is the negated relation.
    const WCHAR negated = epGetNegateChar(u'=');
    // With 0 here the comparisons below would look for a string of one null character and say
    // nothing about negation.
    ASSERT_NE(0, negated);
    // Both orders of relation and slash are tried, since the result must not depend on which
    // argument comes first.
    EXPECT_EQ(std::u16string(1, negated), TextOf(Body(Parse(u"EQ \\o(=,/)").get())));
    EXPECT_EQ(std::u16string(1, negated), TextOf(Body(Parse(u"EQ \\o(/,=)").get())));
}

TEST_F(EqFieldTest, BracketSidesComeFromTheirOptions)
{
    struct Case
    {
        std::u16string code;
        // A side of 0 means that no bracket stands there: the \LC code sets the left side alone,
        // so its right side stays 0. That row also shows that option letters may be upper case.
        WCHAR left, right;
    } cases[] = {
        {u"EQ \\b\\lc\\[\\rc\\)(x)", u'[', u')'},
        {u"EQ \\b\\bc\\{(x)", u'{', u'}'},
        {u"EQ \\b\\bc\\<(x)", u'<', u'>'},
        {u"EQ \\b\\LC\\|(x)", u'|', 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<esTextItem> formula = Parse(c.code);
        esTextItem* item = Only(formula.get());
        ASSERT_NE(nullptr, item);
        // The expected style comes from the template's own setters, so the test holds no style
        // numbers and follows a change of their coding.
        esTmplBrace expected;
        expected.SetLeftBrace(c.left);
        expected.SetRightBrace(c.right);
        EXPECT_EQ(expected.GetStyle(), item->GetStyle()) << (char)c.left << (char)c.right;
    }
}

TEST_F(EqFieldTest, AnArrayGroupsItsArgumentsByTheColumnCount)
{
    std::unique_ptr<esTextItem> formula = Parse(u"EQ \\a\\al\\co2(1,2,3,4)");
    esTextItem* item = Only(formula.get());
    ASSERT_NE(nullptr, item);
    ASSERT_TRUE(item->isKindOf(esTmplBrace::ID()));
    // The reference gets the option word the switch and its options stand for.
    esEquBox args;
    for (const char16_t* text : {u"1", u"2", u"3", u"4"})
    {
        // The line is handed to the box and not deleted here.
        esEQLine* line = new esEQLine();
        line->AppendChar(*text, (WORD)0);
        args.Append(line);
    }
    esTmplBrace reference;
    // This call goes to the template directly, past the parser. If the comparisons below fail, the
    // parser's reading of the options or arguments is the place to look.
    ASSERT_EQ(1, reference.CreateForMSEQ(&args, doc.GetStyleSheet(), 0x60010002));
    EXPECT_EQ(Lines(reference.First()), Lines(item->First()));
    EXPECT_EQ(reference.First()->GetFlags(), item->First()->GetFlags());
    // Four arguments at two to a row leave two lines in the box.
    EXPECT_EQ(2u, item->First()->GetLineCount());
    // Blanks between the options, as Word writes them, change nothing.
    std::unique_ptr<esTextItem> spaced = Parse(u"EQ \\a \\al \\co2 (1,2,3,4)");
    ASSERT_NE(nullptr, Only(spaced.get()));
    EXPECT_EQ(Lines(reference.First()), Lines(Only(spaced.get())->First()));
}

TEST_F(EqFieldTest, ListsContinueTheLineAndEscapesAreLiteral)
{
    // The list switch makes no template: its content joins the characters already in the line, so
    // "a" and the list "b" read as "ab".
    EXPECT_EQ(MathText(u"ab"), TextOf(Body(Parse(u"EQ a\\l(b)").get())));
    // Within a list the comma stays as a character; for a fraction it separates the arguments and
    // is gone from the text.
    EXPECT_EQ(MathText(u"a") + u"," + MathText(u"b"), TextOf(Body(Parse(u"EQ \\l(a,b)").get())));
    EXPECT_EQ(u"(" + MathText(u"a") + u")", TextOf(Body(Parse(u"EQ (a)").get())));
    // After the C++ escapes the code is \\a\( and must give a backslash, the letter and an opening
    // parenthesis, which starts no level that would need closing.
    EXPECT_EQ(u"\\" + MathText(u"a") + u"(", TextOf(Body(Parse(u"EQ \\\\a\\(").get())));
    // An overstrike of one argument is its text; the closing parenthesis the code lacks is supplied.
    EXPECT_EQ(MathText(u"a"), TextOf(Body(Parse(u"EQ \\o(a)").get())));
    EXPECT_EQ(u"", TextOf(Body(Parse(u"EQ \\o()").get())));
    // The pointer is tested in the same expression, before the temporary formula and its template
    // are destroyed.
    EXPECT_TRUE(Only(Parse(u"EQ \\f(1,2").get()));
}

TEST_F(EqFieldTest, SwitchesNestInsideArguments)
{
    std::unique_ptr<esTextItem> formula = Parse(u"EQ \\r(\\f(1,2))");
    esTextItem* root = Only(formula.get());
    ASSERT_NE(nullptr, root);
    ASSERT_TRUE(root->isKindOf(esTmplRoot::ID()));
    bool found = false;
    // The search covers all lines of the radical because the test does not fix which box takes a
    // single argument.
    root->EnumAllTextLines([&](esTextLine* line) {
        for (int i = 0; i < line->length(); i++)
            if (esChrObj* obj = line->GetChrObj(i); obj && obj->isKindOf(esTmplFrac::ID())) found = true;
        return 0;
    });
    EXPECT_TRUE(found) << "the fraction stands in the radical";
}

TEST_F(EqFieldTest, DamagedCodesShowTheFailureText)
{
    // The list mixes the ways a code can break: an unknown switch or option, no opening
    // parenthesis after the switch, too many arguments, a side option whose character is no
    // bracket, and a backslash with nothing after it.
    const std::u16string codes[] = {
        u"EQ \\d\\fo5()",    u"EQ \\q(1)",         u"EQ \\f1,2)",         u"EQ \\f(1,2,3)",
        u"EQ \\s\\zz(1)",    u"EQ \\b\\lc\\x(a)",  u"EQ \\f\\",           u"EQ \\ab(1)",
        u"EQ \\b\\lc\\[",    u"EQ \\\\a\\x",       u"EQ \\f(1)\\",     u"EQ \\o(a,b,c)",
    };
    for (const std::u16string& code : codes)
    {
        std::unique_ptr<esTextItem> formula = Parse(code);
        // A damaged code must still give a formula. Null is kept for text that is no EQ code, and
        // a caller can tell the two apart only by this.
        ASSERT_TRUE(formula) << std::string(code.begin(), code.end());
        EXPECT_EQ(kFailure, TextOf(Body(formula.get()))) << std::string(code.begin(), code.end());
        // One line only: whatever was built before the damage was met must not stay beside the
        // failure text.
        EXPECT_EQ(1u, formula->First()->GetLineCount());
    }
}

TEST_F(EqFieldTest, CodesThatAreNoEqFieldGiveNothing)
{
    // The bare "EQ" gives nothing even with blanks before it, and "EQx" shows that the letters
    // must be followed by a separator before the code counts as a field.
    for (const std::u16string code : {u"EQ", u"", u"  EQ", u"PAGE 3", u"EQx \\f(1,2)", u"QE \\f(1,2)"})
        EXPECT_FALSE(Parse(code)) << std::string(code.begin(), code.end());
    // Leading blanks and control characters are skipped before EQ.
    EXPECT_TRUE(Parse(u"\t  EQ x"));
}

TEST_F(EqFieldTest, NestingStopsAtItsBound)
{
    // Puts the opening text depth times before an x and closes each level again: depth 2 with
    // "\r(" gives "EQ \r(\r(x))".
    auto nested = [](int depth, const std::u16string& open) {
        std::u16string code = u"EQ ";
        for (int i = 0; i < depth; i++) code += open;
        code += u"x";
        for (int i = 0; i < depth; i++) code += u")";
        return code;
    };
    // Well inside the bound the nesting reads; at and past it the code is refused, not a crash.
    std::unique_ptr<esTextItem> fine = Parse(nested(50, u"\\r("));
    ASSERT_TRUE(Only(fine.get()));
    EXPECT_TRUE(Only(fine.get())->isKindOf(esTmplRoot::ID()));
    // The bound itself is the first depth tried that must fail. The depth of 10000 shows that the
    // refusal comes before the recursion can use up the stack.
    for (int depth : {esMSEQParser::MaxDepth, 10000})
    {
        EXPECT_EQ(kFailure, TextOf(Body(Parse(nested(depth, u"\\r(")).get()))) << depth;
        EXPECT_EQ(kFailure, TextOf(Body(Parse(nested(depth, u"(")).get()))) << depth;
    }
    // At 198 plain parentheses the code must still read. Depth 199 is left open by these tests, so
    // only 198 and 200 pin the bound from its two sides.
    EXPECT_NE(kFailure, TextOf(Body(Parse(nested(esMSEQParser::MaxDepth - 2, u"(")).get())));
}

TEST_F(EqFieldTest, TwoParsersKeepTheirOwnPendingOptions)
{
    // The bracket side option waits in the parser that read it, not in another one.
    esEQLine first, second;
    for (char16_t c : std::u16string(u"EQ \\b\\lc\\[(x)")) first.AppendChar(c, (WORD)0);
    for (char16_t c : std::u16string(u"EQ \\b\\[(x)")) second.AppendChar(c, (WORD)0);
    // Both parsers exist before either one reads, and the first parses before the second. A
    // pending option kept in shared state would reach the second parser and make its code succeed.
    esMSEQParser a(doc.GetStyleSheet(), 0, &first);
    esMSEQParser b(doc.GetStyleSheet(), 0, &second);
    std::unique_ptr<esTextItem> fa(a.Parse()), fb(b.Parse());
    EXPECT_NE(kFailure, TextOf(Body(fa.get())));
    EXPECT_EQ(kFailure, TextOf(Body(fb.get()))) << "a side character without its side option";
}

TEST_F(EqFieldTest, AnEmbeddedObjectMovesIntoTheFormula)
{
    esEQLine line;
    for (char16_t c : std::u16string(u"EQ \\f(")) line.AppendChar(c, (WORD)0);
    // The object goes between the parenthesis and the comma, so it is the whole first argument of
    // the fraction.
    line.AppendChrObj(new esTmplFrac());
    for (char16_t c : std::u16string(u",2)")) line.AppendChar(c, (WORD)0);
    std::unique_ptr<esTextItem> formula = Parse(line);
    esTextItem* item = Only(formula.get());
    ASSERT_NE(nullptr, item);
    esTextLine* numerator = item->box(0) ? item->box(0)->GetFirst() : nullptr;
    ASSERT_NE(nullptr, numerator);
    // The object must be the only thing in the numerator, with no placeholder character left
    // beside it.
    ASSERT_EQ(1, numerator->length());
    esChrObj* moved = numerator->GetChrObj(0);
    ASSERT_NE(nullptr, moved);
    EXPECT_TRUE(moved->isKindOf(esTmplFrac::ID()));
    // Line and formula are both alive here, so an object found in both would have two owners.
    EXPECT_EQ(0, line.GetChrObj(line.FindChar(0, ES_CHR_OBJECT))) << "the code no longer holds the object";
}

// These two functions keep no state and need no document, so the tests do without the fixture.
TEST(EqFieldFree, SwitchKindsAndClosingBrackets)
{
    EXPECT_EQ(1, esMSEQSwitchKind(u"\\r"));
    // Blanks around the switch and the case of its letter do not matter.
    EXPECT_EQ(2, esMSEQSwitchKind(u" \\F "));
    EXPECT_EQ(10, esMSEQSwitchKind(u"\\x"));
    EXPECT_EQ(0, esMSEQSwitchKind(u"\\q"));
    // The whole text has to match: a known letter followed by another one is no switch, so this is
    // 0 and not the 2 of "\f".
    EXPECT_EQ(0, esMSEQSwitchKind(u"\\fo"));
    EXPECT_EQ(0, esMSEQSwitchKind(u"f"));
    EXPECT_EQ(u')', esMSEQClosingBracket(u'('));
    EXPECT_EQ(u'}', esMSEQClosingBracket(u'{'));
    EXPECT_EQ(u'|', esMSEQClosingBracket(u'|'));
}
} // namespace

namespace
{
TEST_F(EqFieldTest, OverstrikesOfScriptsBecomeAccentsVectorsAndScripts)
{
    struct Case
    {
        const char* name;
        std::u16string code;
        // The same raised bar gives an accent over "x" and a vector over "xy", so the number of
        // base characters decides between the two. The "q" row shows the fallback to a script when
        // the raised text names no accent.
        const WCHAR* made;
    } cases[] = {
        {"a raised bar over a letter is its accent", u"EQ \\o(x,\\s\\up5(-))", esTmplAcc::ID()},
        {"a raised bar over two letters is a vector", u"EQ \\o(xy,\\s\\up5(-))", esTmplVector::ID()},
        {"a drawn arrow over two letters is a vector", u"EQ \\o(xy,\\s\\up5(\x2015\x2015\x2192))", esTmplVector::ID()},
        {"a raised character that is no accent is a script", u"EQ \\o(xy,\\s\\up5(q))", esTmplScript::ID()},
        {"a raised and a lowered line only", u"EQ \\o(\\s\\up5(1),\\s\\do5(2))", esTmplScript::ID()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<esTextItem> formula = Parse(c.code);
        esTextLine* body = Body(formula.get());
        ASSERT_NE(nullptr, body);
        ASSERT_EQ(1, body->length()) << std::string(TextOf(body).size(), '?');
        ASSERT_NE(nullptr, body->GetChrObj(0));
        EXPECT_TRUE(body->GetChrObj(0)->isKindOf(c.made));
    }
    // Two raised lines are refused.
    EXPECT_EQ(kFailure, TextOf(Body(Parse(u"EQ \\o(x,\\s\\up5(1),\\s\\up5(2))").get())));
}
} // namespace

TEST_F(EqFieldTest, AnOverstrikeOfAnEnclosureIsACircledCharacter)
{
    for (const std::u16string ring : {u"\u25CB", u"\u25B3", u"\u25C7", u"\u25A1"})
    {
        SCOPED_TRACE(std::string(ring.begin(), ring.end()));
        std::unique_ptr<esTextItem> formula = Parse(u"EQ \\o(" + ring + u",1)");
        esTextItem* circled = Only(formula.get());
        ASSERT_NE(nullptr, circled);
        EXPECT_TRUE(circled->isKindOf(esTmplCirceld::ID()));
        // The enclosure must not survive as a box of its own: the single box holds the "1" alone.
        ASSERT_EQ(1, circled->GetBoxCount());
        EXPECT_EQ(0x1D, circled->First()->GetFlags());
        EXPECT_EQ(MathText(u"1"), TextOf(circled->First()->GetFirst()));
        EXPECT_EQ(1u, circled->First()->GetLineCount());
    }
    // The ring second is no enclosure of the first.
    std::unique_ptr<esTextItem> other = Parse(u"EQ \\o(1,\u25CB)");
    // Only may give null here, and that passes too. The test rules out the circled template and
    // leaves open what is made instead.
    EXPECT_EQ(nullptr, Only(other.get()) ? dynamic_cast<esTmplCirceld*>(Only(other.get())) : nullptr);
}

TEST(CircledCharacter, AnImportedBoxOfOneLineBecomesTheContent)
{
    esDocument doc(nullptr);
    esEquBox box;
    box.Append(new esEQLine());
    box.GetFirst()->AppendChar(u'A', (WORD)0);
    esTmplCirceld circled;
    ASSERT_EQ(1, circled.CreateForMSEQ(&box, doc.GetStyleSheet(), 0));
    EXPECT_EQ(u"A", TextOf(circled.First()->GetFirst()));
    EXPECT_EQ(0, circled.GetStyle());
    esEquBox two;
    two.Append(new esEQLine());
    two.GetFirst()->AppendChar(u'A', (WORD)0);
    // The second line stays empty on purpose: the number of lines alone makes the box unfit,
    // whatever they hold.
    two.Append(new esEQLine());
    esTmplCirceld refused;
    EXPECT_EQ(0, refused.CreateForMSEQ(&two, doc.GetStyleSheet(), 0));
    // A refusal must leave the template without boxes, not half built.
    EXPECT_EQ(0, refused.GetBoxCount());
    // A null box is answered with 0 like any other unfit box.
    EXPECT_EQ(0, refused.CreateForMSEQ(nullptr, doc.GetStyleSheet(), 0));
}
