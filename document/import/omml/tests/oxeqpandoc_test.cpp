// An outside judge: pandoc's .docx of about sixty formulas (testdata/omml/formulas.md, kept
// converted as formulas.docx). Every m:oMath imports with at least one character or template,
// none is dropped, and the templates of each match the reviewed table formulas.kinds, one line
// a formula in document order. Where pandoc is installed the Markdown is converted again and
// must give the same equations.
#include "document/import/omml/tests/omml_fixture.h"
#include "document/import/omml/oxeqshared.h"
#include "base/zzip.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "testsupport/testsupport.h"
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace ommltest;

const std::string kDir = std::string(VARNICA_TESTDATA) + "/omml";

const char* KindName(WORD type)
{
    switch (type)
    {
    case 17: return "frac";
    case 18: return "root";
    case 19: return "brace";
    case 20: return "vector";
    case 21: return "arrow";
    case 22: return "script";
    case 23: return "matrix";
    case 25: return "giant";
    case 34: return "acc";
    case 48: return "box";
    default: return "other";
    }
}

// The templates of the text, outermost first, in document order.
void Kinds(const esText* text, std::string& out)
{
    for (int i = 0; text && i < text->length(); i++)
    {
        esChrObj* obj = text->GetChrObj(i);
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        auto* item = static_cast<esTextItem*>(obj);
        out += std::string(out.empty() ? "" : " ") + KindName(item->type());
        for (int b = 0; b < item->GetBoxCount(); b++)
            for (esTextLine* l = item->box(b)->GetFirst(); l; l = l->m_pNext) Kinds(l, out);
    }
}

// The main part of a package, parsed; false when it cannot be read.
bool LoadMainPart(const std::string& path, zXmlDocument& xml)
{
    zipArchive zip(std::u16string(path.begin(), path.end()).c_str());
    if (zip.Open() != 1) return false;
    zipFileItem item(&zip, u"word/document.xml");
    if (!item.Exist() || !item.Open()) return false;
    const LONG length = item.GetLength();
    std::vector<unsigned char> bytes((size_t)length + 1, 0);
    const bool read = item.Read(bytes.data(), (unsigned int)length);
    item.Close();
    zip.Discard();
    return read && xml.LoadFromMemory(bytes.data(), (int)length);
}

void CollectMath(const zXmlNode* node, std::vector<const zXmlElement*>& out)
{
    for (const zXmlNode* n = node->FirstChild(); n; n = n->NextSibling())
    {
        if (!n->isOf(zXmlElement::ID())) continue;
        const auto* e = static_cast<const zXmlElement*>(n);
        if (oxeq::Name(e) == u"m:oMath")
            out.push_back(e);
        else
            CollectMath(e, out);
    }
}

std::vector<std::string> ReviewedTable()
{
    std::ifstream in(kDir + "/formulas.kinds");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] == '#') continue;
        // "NN: kinds" (kinds may be empty: characters only).
        const size_t colon = line.find(':');
        std::string kinds = colon == std::string::npos ? line : line.substr(colon + 1);
        while (!kinds.empty() && kinds[0] == ' ') kinds.erase(0, 1);
        rows.push_back(kinds);
    }
    return rows;
}

class PandocTest : public MathTest
{
protected:
    // Each equation of the package read on its own: its kinds, or "EMPTY" for one that arrived
    // as nothing, "FAILED" for one the reader refused.
    std::vector<std::string> Read(const std::string& path)
    {
        zXmlDocument xml;
        EXPECT_TRUE(LoadMainPart(path, xml)) << path;
        std::vector<const zXmlElement*> math;
        CollectMath(&xml, math);
        std::vector<std::string> out;
        for (const zXmlElement* e : math)
        {
            esPara target;
            oxEqReader reader(&target);
            std::string kinds;
            if (!reader.ReadMath(e, &context))
                kinds = "FAILED";
            else if (target.length() == 0)
                kinds = "EMPTY";
            else
                Kinds(&target, kinds);
            out.push_back(kinds);
        }
        return out;
    }
};

TEST_F(PandocTest, EveryFormulaArrivesWithTheReviewedTemplates)
{
    const std::vector<std::string> got = Read(kDir + "/formulas.docx");
    const std::vector<std::string> reviewed = ReviewedTable();
    ASSERT_GE(got.size(), 55u);
    ASSERT_EQ(reviewed.size(), got.size()) << "one reviewed row per formula";
    for (size_t i = 0; i < got.size(); i++) EXPECT_EQ(reviewed[i], got[i]) << "formula " << i + 1;
}

TEST_F(PandocTest, TheWholeDocumentImportsWithItsFormulas)
{
    const std::string path = kDir + "/formulas.docx";
    zipArchive zip(std::u16string(path.begin(), path.end()).c_str());
    ASSERT_EQ(1, zip.Open());
    esDocument whole(nullptr);
    ASSERT_EQ(1, esOxmlReader(whole).ReadDocument(&zip));
    zip.Discard();
    esDocPage* page = whole.get_ppl()->GetFirstPage();
    ASSERT_TRUE(page && page->isKindOf(esTextPage::ID()));
    int fractions = 0;
    for (esTextLine* line = static_cast<esTextPage*>(page)->GetTopTable()->GetLastCell()->GetFirst(); line;
         line = line->m_pNext)
    {
        std::string kinds;
        Kinds(line, kinds);
        for (size_t at = kinds.find("frac"); at != std::string::npos; at = kinds.find("frac", at + 1)) fractions++;
    }
    // Every fraction of the table arrives in the paragraphs.
    int reviewed = 0;
    for (const std::string& row : ReviewedTable())
        for (size_t at = row.find("frac"); at != std::string::npos; at = row.find("frac", at + 1)) reviewed++;
    EXPECT_EQ(reviewed, fractions);
}

TEST_F(PandocTest, TheInstalledPandocMakesTheSameEquations)
{
    if (std::system("pandoc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "pandoc is not installed";
    testsupport::TempDir dir("omml");
    const std::string target = dir.Native("formulas.docx");
    const std::string command = "pandoc '" + kDir + "/formulas.md' -o '" + target + "' >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ(Read(kDir + "/formulas.docx"), Read(target));
}
} // namespace
