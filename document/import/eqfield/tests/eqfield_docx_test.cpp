// Word EQ fields of a .docx: each code of the parser's table, written as a field of a document
// built here, arrives as the formula the parser makes of the same code on its own; codes split
// over runs read the same.
#include <gtest/gtest.h>
#include "base/zzip.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/eqfield/esmseqparser.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/docx_package_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include <memory>
#include <string>

namespace
{
// Characters as their codes, templates as {type:style box|box}, lines of a box split by "/".
std::string Shape(const esText* text)
{
    std::string out;
    for (int i = 0; text && i < text->length(); i++)
    {
        esChrObj* obj = text->GetChrObj(i);
        if (!obj || !obj->isKindOf(esTextItem::ID()))
        {
            out += std::to_string((int)text->GetAt(i)) + ",";
            continue;
        }
        auto* item = static_cast<esTextItem*>(obj);
        out += "{" + std::to_string(item->type()) + ":" + std::to_string(item->GetStyle());
        for (int b = 0; b < item->GetBoxCount(); b++)
        {
            out += b ? "|" : " ";
            for (esTextLine* l = item->box(b)->GetFirst(); l; l = l->m_pNext)
                out += (l == item->box(b)->GetFirst() ? "" : "/") + Shape(l);
        }
        out += "}";
    }
    return out;
}

// The main text's first paragraph after importing a body of one paragraph holding the field.
std::string Imported(esDocument& doc, const std::u16string& runs)
{
    docxtest::Package package;
    package.Text(u"word/styles.xml", std::u16string(u"<w:styles") + docxtest::kW + u"/>");
    package.Text(u"word/document.xml", std::u16string(u"<w:document") + docxtest::kW + u"><w:body><w:p>" +
                                           u"<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" + runs +
                                           u"<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:body></w:document>");
    zipArchive* zip = package.Open();
    if (!zip || esOxmlReader(doc).ReadDocument(zip) != 1) return "unread";
    esDocPage* page = doc.get_ppl()->GetFirstPage();
    if (!page || !page->isKindOf(esTextPage::ID())) return "no page";
    esCell* cell = static_cast<esTextPage*>(page)->GetTopTable()->GetLastCell();
    return Shape(cell ? cell->GetFirst() : nullptr);
}

// What the parser makes of the code on its own, as it stands in a paragraph.
std::string Parsed(esDocument& doc, const std::u16string& code)
{
    esEQLine line;
    for (char16_t c : code) line.AppendChar(c, (WORD)0);
    esMSEQParser parser(doc.GetStyleSheet(), 0, &line);
    std::unique_ptr<esTextItem> formula(parser.Parse());
    esPara para;
    if (formula && para.AppendChrObj(formula.get())) formula.release();
    return Shape(&para);
}

std::u16string Instr(const std::u16string& text)
{
    return u"<w:r><w:instrText xml:space=\"preserve\">" + text + u"</w:instrText></w:r>";
}

TEST(EqFieldDocx, EachCodeOfTheTableArrivesAsTheParserMakesIt)
{
    const std::u16string codes[] = {
        u"EQ \\f(1,2)",          u"EQ \\s\\do1(2)", u"EQ \\s\\up8(2)", u"EQ \\b\\lc\\[\\rc\\)(x)",
        u"EQ \\o(=,/)",          u"EQ \\a\\al\\co2(1,2,3,4)", u"EQ \\d\\fo5()", u"EQ \\f(a,,b)",
        u"eq \\F(1,2)",          u"EQ x",           u"EQ",
    };
    for (const std::u16string& code : codes)
    {
        SCOPED_TRACE(std::string(code.begin(), code.end()));
        esDocument imported(nullptr), alone(nullptr);
        const std::string expected = Parsed(alone, code);
        EXPECT_EQ(expected, Imported(imported, Instr(code)));
        // The same code split over three runs.
        const size_t third = code.size() / 3;
        esDocument split(nullptr);
        EXPECT_EQ(expected, Imported(split, Instr(code.substr(0, third)) + Instr(code.substr(third, third)) +
                                                Instr(code.substr(2 * third))));
    }
    // Nothing arrives for the bare "EQ"; something for each other code.
    esDocument bare(nullptr);
    EXPECT_EQ("", Imported(bare, Instr(u"EQ")));
    esDocument fraction(nullptr);
    EXPECT_NE(std::string::npos, Imported(fraction, Instr(u"EQ \\f(1,2)")).find("{17:"));
}
} // namespace
