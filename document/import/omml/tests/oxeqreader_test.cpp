// The frame of the Office Math reader: equations into a paragraph, equation paragraphs and
// their alignment, math runs and their text, and the import's shared formula appender.
#include "document/import/omml/tests/omml_fixture.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/style/esparastyle.h"
#include <memory>

namespace
{
using namespace ommltest;

TEST_F(MathTest, TheFrameTurnsEachEquationIntoLineContent)
{
    struct Case
    {
        const char* name;
        std::u16string children;
        // In this notation a group is "{19:0000 ...}" with a slash between the lines of its box.
        // Thus "a//c" is three lines with an empty middle one, while a single row comes out as
        // bare characters without braces.
        std::string expected;
    } cases[] = {
        {"runs only are plain characters", R(u"x") + R(u"y"), "xy"},
        {"an empty equation appends nothing", u"", ""},
        {"math properties alone append nothing", u"<m:mathPr><m:mathFont m:val=\"Cambria Math\"/></m:mathPr>", ""},
        {"alignment marks go", R(u"a&=b"), "a=b"},
        {"a tab in the text goes", R(u"a\tb"), "ab"},
        {"spaces go at the top", R(u"a = b"), "a=b"},
        {"a break at the top of an inline equation goes", u"<m:r><m:t>a</m:t><w:br/><m:t>b</m:t></m:r>", "ab"},
        {"unknown elements are skipped", u"<w:bookmarkStart w:id=\"1\"/><m:ctrlPr/>" + R(u"q"), "q"},
        {"three equation rows are one centred group", u"<m:eqArr><m:e>" + R(u"a") + u"</m:e><m:e>" + R(u"b") +
                                                          u"</m:e><m:e>" + R(u"c") + u"</m:e></m:eqArr>",
         "{19:0000 a/b/c}"},
        {"an empty row is kept", u"<m:eqArr><m:e>" + R(u"a") + u"</m:e><m:e/><m:e>" + R(u"c") + u"</m:e></m:eqArr>",
         "{19:0000 a//c}"},
        {"a single row is no group", u"<m:eqArr><m:e>" + R(u"a") + u"</m:e></m:eqArr>", "a"},
    };
    // The case name is printed with a mismatch, since all rows share this one expectation.
    for (const Case& c : cases) EXPECT_EQ(c.expected, Math(c.children)) << c.name;
}

TEST_F(MathTest, ThreeRowsAreCentredAndTheEquationFollowsTheText)
{
    // Text already in the paragraph shows that reading an equation appends to it and does not
    // replace it.
    para.AppendChar(u'p', (WORD)0);
    ASSERT_EQ(1, Read(u"<m:eqArr><m:e>" + R(u"a") + u"</m:e><m:e>" + R(u"b") + u"</m:e><m:e>" + R(u"c") +
                      u"</m:e></m:eqArr>"));
    // The whole group takes one character position, however many lines it holds: one for the p and
    // one for the group.
    ASSERT_EQ(2, para.length());
    EXPECT_EQ(u'p', para.GetAt(0));
    esTextItem* group = FirstItem(&para);
    ASSERT_TRUE(group);
    EXPECT_EQ(3u, group->First()->GetLineCount());
    // The mask leaves just the arrangement bits of the box flags, so other flags can't disturb the
    // comparison. Here 0x10 is the centred arrangement.
    EXPECT_EQ(0x10, group->First()->GetFlags() & ES_EQB_ARRANGE_MASK);
}

TEST_F(MathTest, MathRunsTakeTheirRunPropertiesButNotTheMathStyles)
{
    // Each run gets its own paragraph, so the fonts at position 0 can be compared directly, with
    // the plain run as the baseline.
    esPara plain, bold, styled;
    Read(R(u"x"), &plain);
    Read(u"<m:r><w:rPr><w:b/></w:rPr><m:t>x</m:t></m:r>", &bold);
    Read(u"<m:r><m:rPr><m:sty m:val=\"b\"/></m:rPr><m:t>x</m:t></m:r>", &styled);
    ASSERT_EQ(1, plain.length());
    ASSERT_EQ(1, bold.length());
    ASSERT_EQ(1, styled.length());
    EXPECT_NE(plain.GetFontAt(0), bold.GetFontAt(0));
    // The bold of w:rPr leads to another font, but the bold named by m:sty leaves the run in the
    // same font as plain text.
    EXPECT_EQ(plain.GetFontAt(0), styled.GetFontAt(0));
}

TEST_F(MathTest, ABreakInsideAnArgumentIsALineFeedThere)
{
    // The break survives the text step; only the top level's normalisation removes it.
    esEQLine line;
    // ReadRun takes the run element itself, so the m:r is the root here and must carry the
    // namespace declarations.
    docxtest::ParsedXml xml(std::u16string(u"<m:r") + kNs + u"><m:t>a</m:t><w:br/><m:t>b</m:t></m:r>");
    oxEqReader reader(&para);
    ASSERT_EQ(1, reader.ReadRun(&line, xml.Root(), &context));
    // Describe writes the line feed as a backslash and an n. The same run read as a whole inline
    // equation gives "ab" in the frame test above.
    EXPECT_EQ("a\\nb", Describe(&line));
}

class MathParaTest : public MathTest
{
protected:
    // The paragraph's alignment after the m:oMathPara's children; -1 when the reading failed.
    int Align(const std::u16string& children)
    {
        docxtest::ParsedXml xml(std::u16string(u"<m:oMathPara") + kNs + u">" + children + u"</m:oMathPara>");
        oxPrgStyle builder(0, &context);
        // The builder starts at 3, so a result of 0 or 2 must come from ReadMathPara and not from
        // the builder's earlier state.
        builder.SetHorzAlign(&context, 3);
        oxEqReader reader(&para);
        // No case expects -1, so a failed reading can't pass for an alignment.
        if (!reader.ReadMathPara(xml.Root(), &builder, &context)) return -1;
        return builder.GetParaStyle(&context)->GetHorzAlign();
    }
};

TEST_F(MathParaTest, TheParagraphIsCentredUnlessItsJustificationSaysOtherwise)
{
    const std::u16string math = u"<m:oMath>" + R(u"x") + u"</m:oMath>";
    struct Case
    {
        const char* name;
        std::u16string pr;
        // The codes are 0 for left, 2 for centred and 3 for right. An unknown name or a missing
        // value falls back to 2, just as missing properties do.
        int align;
    } cases[] = {
        {"no properties", u"", 2},
        {"left", u"<m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr>", 0},
        {"right", u"<m:oMathParaPr><m:jc m:val=\"right\"/></m:oMathParaPr>", 3},
        {"centerGroup is no name of the table", u"<m:oMathParaPr><m:jc m:val=\"centerGroup\"/></m:oMathParaPr>", 2},
        {"a justification without value", u"<m:oMathParaPr><m:jc/></m:oMathParaPr>", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.align, Align(c.pr + math)) << c.name;
}

TEST_F(MathParaTest, TwoEquationsGoIntoOneParagraphOneAfterTheOther)
{
    EXPECT_EQ(2, Align(u"<m:oMath>" + R(u"a") + u"</m:oMath><m:oMath>" + R(u"b") + u"</m:oMath>"));
    // Both equations land in the same paragraph, in document order and with nothing put between
    // them.
    EXPECT_EQ("ab", Describe(&para));
}

// A group whose box holds the given lines.
std::unique_ptr<esTextItem> Group(esStyleSheet* sheet, const std::vector<std::u16string>& lines)
{
    auto group = std::make_unique<esTmplBrace>();
    group->CreateItem(0, sheet);
    esEquBox* box = group->First();
    for (size_t i = 0; i < lines.size(); i++)
    {
        // The box already has its first line after CreateItem, so only the later ones are made and
        // appended. Two strings thus give two lines, not an extra empty one in front.
        esTextLine* line = i == 0 ? box->GetFirst() : new esEQLine();
        if (i > 0) box->Append(line);
        for (char16_t c : lines[i]) line->AppendChar(c, (WORD)0);
    }
    return group;
}

TEST_F(MathTest, AppendEquationSplicesAOneLineGroupAndAppendsAnyOtherFormula)
{
    esPara one, two, boxless;
    // The call to release gives up the test's ownership, so the formula must not be used here
    // afterwards. The group has one line, so its characters go straight into the paragraph and no
    // template remains.
    oxReader::AppendEquation(&one, Group(doc.GetStyleSheet(), {u"ab"}).release(), &context);
    EXPECT_EQ("ab", Describe(&one));
    oxReader::AppendEquation(&two, Group(doc.GetStyleSheet(), {u"a", u"b"}).release(), &context);
    EXPECT_EQ("{19:0000 a/b}", Describe(&two));
    // Without CreateItem the fraction has no boxes. What the paragraph receives then reads as a
    // single space.
    oxReader::AppendEquation(&boxless, new esTmplFrac(), &context);
    EXPECT_EQ(" ", Describe(&boxless));
    auto frac = std::make_unique<esTmplFrac>();
    // This fraction has its two boxes, both empty, and is kept as a template. It goes into the
    // same paragraph, which is why the expected text still begins with the space from the step
    // before.
    frac->CreateItem(0x11000000, doc.GetStyleSheet());
    oxReader::AppendEquation(&boxless, frac.release(), &context);
    EXPECT_EQ(" {17:0000 |}", Describe(&boxless));
}

TEST_F(MathTest, TheReaderIsAnOxBaseOfModeOne)
{
    oxEqReader reader(&para);
    // isOf accepts the object's own class name alone, while isKindOf accepts that of its base too.
    // The base's ID therefore passes one check and fails the other.
    EXPECT_TRUE(reader.isOf(u"oxEqReader"));
    EXPECT_TRUE(reader.isKindOf(u"oxEqReader"));
    EXPECT_TRUE(reader.isKindOf(oxBase::ID()));
    EXPECT_FALSE(reader.isOf(oxBase::ID()));
    EXPECT_EQ(1, reader.GetMode());
    EXPECT_EQ(nullptr, reader.GetParent());
}
} // namespace
