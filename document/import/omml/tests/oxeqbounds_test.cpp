// Hostile Office Math: nesting far past the bound, huge matrices and counts are refused or
// bounded without a crash.
#include "document/import/omml/tests/omml_fixture.h"
#include <memory>
#include <string>

namespace
{
using namespace ommltest;

// An m:oMath holding depth m:f, each in the numerator of the one before, built without the
// text parser (whose own depth bound would refuse it first).
std::unique_ptr<zXmlElement> NestedFractions(int depth, const WCHAR* innermost = u"x")
{
    auto math = std::make_unique<zXmlElement>(u"m:oMath");
    zXmlElement* at = math.get();
    // Each step adds two elements but only one construct, so depth counts fractions, as
    // oxEqReader::MaxDepth does.
    for (int i = 0; i < depth; i++) at = at->AddElement(u"m:f")->AddElement(u"m:num");
    zXmlElement* t = at->AddElement(u"m:r")->AddElement(u"m:t");
    auto* text = new zXmlText();
    text->GetText() = innermost;
    t->Append(text);
    return math;
}

int Depth(const esText* text)
{
    // Follows one path only: the first template of the line, then the first line of its first box,
    // which for a fraction is the numerator. A line without a template ends the count with 0.
    esTextItem* item = FirstItem(text);
    return item ? 1 + Depth(item->First() ? item->First()->GetFirst() : nullptr) : 0;
}

TEST_F(MathTest, NestingPastTheBoundDiscardsTheEquation)
{
    // One depth lies far past the bound and the other, 201, just one level past it. Both must
    // answer 0 and leave the "p" that was in the target beforehand as its only text.
    for (int depth : {10000, oxEqReader::MaxDepth + 1})
    {
        esPara target;
        target.AppendChar(u'p', (WORD)0);
        oxEqReader reader(&target);
        EXPECT_EQ(0, reader.ReadMath(NestedFractions(depth).get(), &context)) << depth;
        EXPECT_EQ("p", Describe(&target)) << depth;
    }
    esPara target;
    oxEqReader reader(&target);
    // The bound is inclusive: exactly 200 nested fractions are read, and all 200 arrive.
    EXPECT_EQ(1, reader.ReadMath(NestedFractions(oxEqReader::MaxDepth).get(), &context));
    EXPECT_EQ(oxEqReader::MaxDepth, Depth(&target));
    // The reader starts afresh for the next equation.
    esPara next;
    oxEqReader again(&next);
    EXPECT_EQ(1, again.ReadMath(NestedFractions(3).get(), &context));
    EXPECT_EQ(3, Depth(&next));
}

TEST_F(MathTest, TheTextOfTenThousandNestedFractionsIsRefusedByTheParser)
{
    // The markup is balanced, with 20,001 elements open at its deepest point, so the refusal comes
    // from the depth and not from a missing end tag.
    std::u16string text = std::u16string(u"<m:oMath") + kNs + u">";
    for (int i = 0; i < 10000; i++) text += u"<m:f><m:num>";
    for (int i = 0; i < 10000; i++) text += u"</m:num></m:f>";
    text += u"</m:oMath>";
    docxtest::ParsedXml xml(text);
    EXPECT_FALSE(xml.Ok());
}

TEST_F(MathTest, AFunctionNameOfManyRunsNestsNoDeeperThanTheBound)
{
    std::u16string runs;
    // These runs are siblings in the markup, yet 10,000 of them make the function fail as a whole
    // and leave para empty. Two runs in a name are read as usual and give "fgx".
    for (int i = 0; i < 10000; i++) runs += R(u"f");
    EXPECT_EQ(0, Read(u"<m:func><m:fName>" + runs + u"</m:fName>" + R(u"x") + u"</m:func>"));
    EXPECT_EQ("", Describe(&para));
    EXPECT_EQ(1, Read(u"<m:func><m:fName>" + R(u"f") + R(u"g") + u"</m:fName><m:e>" + R(u"x") + u"</m:e></m:func>"));
    EXPECT_EQ("fgx", Describe(&para));
}

TEST_F(MathTest, AMatrixOfAHundredThousandCellsIsAGroupOfBoundedLines)
{
    auto matrix = [](int rows, int cols, int declared) {
        std::u16string m = u"<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"";
        const std::string n = std::to_string(declared);
        m += std::u16string(n.begin(), n.end()) + u"\"/></m:mcPr></m:mc></m:mcs></m:mPr>";
        for (int r = 0; r < rows; r++)
        {
            m += u"<m:mr>";
            for (int c = 0; c < cols; c++) m += u"<m:e><m:r><m:t>1</m:t></m:r></m:e>";
            m += u"</m:mr>";
        }
        return m + u"</m:m>";
    };
    // One row of 100,000 cells with 20 declared columns: the row holds twenty cells.
    ASSERT_EQ(1, Read(matrix(1, 100000, 20)));
    // The declared count limits what is read: of 100,000 cells twenty remain, joined by nineteen
    // tabs.
    std::string twenty = "1";
    for (int i = 1; i < 20; i++) twenty += "\\t1";
    EXPECT_EQ(twenty, Describe(&para));
    // 1,000 rows of 100: a group of 1,000 lines of 100 cells.
    esPara rows;
    ASSERT_EQ(1, Read(matrix(1000, 100, 100), &rows));
    esTextItem* group = FirstItem(&rows);
    ASSERT_TRUE(group);
    EXPECT_EQ(1000u, group->First()->GetLineCount());
    // A line holds 100 one-character cells and the 99 tabs between them, 199 characters.
    EXPECT_EQ(199, group->First()->GetFirst()->length());
}

TEST_F(MathTest, RowsPastTheBoundAreNotCollected)
{
    std::u16string m = u"<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/></m:mcPr></m:mc></m:mcs></m:mPr>";
    for (int r = 0; r < oxEqReader::MaxMatrixRows + 5; r++) m += u"<m:mr><m:e><m:r><m:t>1</m:t></m:r></m:e></m:mr>";
    // Five surplus rows do not fail the matrix. It still answers 1, and its group has 65,535 lines
    // instead of 65,540.
    ASSERT_EQ(1, Read(m + u"</m:m>"));
    esTextItem* group = FirstItem(&para);
    ASSERT_TRUE(group);
    EXPECT_EQ((UINT)oxEqReader::MaxMatrixRows, group->First()->GetLineCount());
}
} // namespace
