// Office Math in a .docx: inline equations stand in their paragraph's line, display equations
// centre their paragraph, equations inside a field or a run.
#include "document/import/omml/tests/omml_fixture.h"
#include "document/testing/docx_package_fixture.h"
#include "base/zzip.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/style/esparastyle.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include <string>
#include <vector>

namespace
{
using namespace ommltest;

// The paragraphs of the main text of a package around the body.
std::vector<esPara*> ImportParagraphs(esDocument& doc, const std::u16string& body)
{
    docxtest::Package package;
    package.Text(u"word/styles.xml", std::u16string(u"<w:styles") + docxtest::kW + u"/>");
    package.Text(u"word/document.xml", std::u16string(u"<w:document") + kNs + u"><w:body>" + body +
                                           u"</w:body></w:document>");
    zipArchive* zip = package.Open();
    std::vector<esPara*> out;
    // The reader answers 1 for success. A package that can't be opened or read gives an empty
    // list, so the size assertion in each test fails before a paragraph is indexed.
    if (!zip || esOxmlReader(doc).ReadDocument(zip) != 1) return out;
    esDocPage* page = doc.get_ppl()->GetFirstPage();
    if (!page || !page->isKindOf(esTextPage::ID())) return out;
    // The body text stands in the last cell of the first page's top table. Lines of that cell that
    // are not paragraphs are left out of the list.
    esCell* cell = static_cast<esTextPage*>(page)->GetTopTable()->GetLastCell();
    for (esTextLine* line = cell ? cell->GetFirst() : nullptr; line; line = line->m_pNext)
        if (auto* p = dynamic_cast<esPara*>(line)) out.push_back(p);
    return out;
}

// Alignment belongs to the paragraph style, so it is looked up by the paragraph's style index. The
// tests expect 0 for left and 2 for centred; -1 means that the sheet has no style at that index.
int AlignOf(esDocument& doc, esPara* para)
{
    esParaStyle* style = doc.GetStyleSheet()->m_paraSheet[para->GetStyleIdx()];
    return style ? style->GetHorzAlign() : -1;
}

// Described as "{17:0000 1|2}": template type 17, with a bar between its numerator and denominator
// boxes.
const std::u16string kFrac = u"<m:f><m:num>" + R(u"1") + u"</m:num><m:den>" + R(u"2") + u"</m:den></m:f>";
const std::u16string kText = u"<w:r><w:t>a</w:t></w:r>";

TEST(OmmlDocx, AnInlineEquationStandsInItsLineAndADisplayOneCentresItsParagraph)
{
    esDocument doc(nullptr);
    const std::vector<esPara*> paras = ImportParagraphs(
        doc, u"<w:p>" + kText + u"<m:oMath>" + kFrac + u"</m:oMath>" + kText + u"</w:p>" +
                 u"<w:p><m:oMathPara><m:oMath>" + kFrac + u"</m:oMath></m:oMathPara></w:p>" +
                 u"<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/>"
                 u"</m:oMathParaPr><m:oMath>" +
                 R(u"x") + u"</m:oMath></m:oMathPara></w:p>");
    ASSERT_EQ(3u, paras.size());
    // The fraction keeps its place between the two text runs of the same paragraph.
    EXPECT_EQ("a{17:0000 1|2}a", Describe(paras[0]));
    EXPECT_EQ("{17:0000 1|2}", Describe(paras[1]));
    EXPECT_EQ(2, AlignOf(doc, paras[1]));
    EXPECT_EQ("x", Describe(paras[2]));
    // The paragraph's own w:jc says right and the equation's m:jc says left. The result 0 shows
    // that the equation's justification wins.
    EXPECT_EQ(0, AlignOf(doc, paras[2]));
}

TEST(OmmlDocx, AnEquationInsideAFieldBelongsToTheFieldAndOneInARunIsRead)
{
    esDocument doc(nullptr);
    const std::vector<esPara*> paras = ImportParagraphs(
        doc, u"<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><m:oMath>" + R(u"q") +
                 u"</m:oMath><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + kText + u"</w:p>" +
                 u"<w:p><w:r><w:t>b</w:t><m:oMath>" + kFrac + u"</m:oMath></w:r></w:p>");
    ASSERT_EQ(2u, paras.size());
    // The q lies between the field's begin and end marks, so it does not reach the paragraph's
    // text. Only the run after the end mark does.
    EXPECT_EQ("a", Describe(paras[0]));
    EXPECT_EQ("b{17:0000 1|2}", Describe(paras[1]));
}

TEST(OmmlDocx, AnEquationTooDeepEndsItsParagraphOnly)
{
    std::u16string deep;
    // Both loops include the limit, giving MaxDepth + 1 nested scripts: a limit of 2 would give
    // three. They must run equally often or the XML would not be well formed.
    for (int i = 0; i <= oxEqReader::MaxDepth; i++) deep += u"<m:sSup><m:e>";
    for (int i = 0; i <= oxEqReader::MaxDepth; i++) deep += u"</m:e></m:sSup>";
    esDocument doc(nullptr);
    const std::vector<esPara*> paras =
        ImportParagraphs(doc, u"<w:p>" + kText + u"<m:oMath>" + deep + u"</m:oMath>" + kText + u"</w:p><w:p>" +
                                  kText + u"</w:p>");
    ASSERT_EQ(2u, paras.size());
    // The text before the equation stays, while the equation and the run after it are lost. The
    // next paragraph must still arrive whole.
    EXPECT_EQ("a", Describe(paras[0]));
    EXPECT_EQ("a", Describe(paras[1]));
}
} // namespace
