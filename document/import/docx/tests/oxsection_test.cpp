// Sections of a .docx: page size and margins, section breaks, columns, headers and footers and
// the background, read from packages written here.
#include <gtest/gtest.h>
#include "document/testing/docx_package_fixture.h"
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxcontext.h"
#include "document/layout/escolumninfo.h"
#include "document/para/espara.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/docx_text_fixture.h"
#include <map>
#include <string>
#include <vector>

namespace
{
using docxtest::kW;
// HeaderRefs writes r:id attributes, so the root element that Import builds has to bind this
// prefix as well as the one in kW.
const char16_t* kR = u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::u16string kRels = u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";

using docxtest::TextOf;

using Parts = std::map<std::u16string, std::u16string>;

// Builds a package from an empty style sheet, a document around the given body and the extra
// parts, then reads it into doc. The package is local, so the whole import has to finish before
// the function returns. The tests expect 1 for success; -1 means that the package could not be
// opened and nothing was read.
int Import(esDocument& doc, const std::u16string& body, Parts more = {})
{
    docxtest::Package package;
    package.Text(u"word/styles.xml", std::u16string(u"<w:styles") + kW + u"/>");
    package.Text(u"word/document.xml",
                 std::u16string(u"<w:document") + kW + kR + u"><w:body>" + body + u"</w:body></w:document>");
    for (const auto& [name, text] : more) package.Text(name, text);
    zipArchive* zip = package.Open();
    EXPECT_NE(nullptr, zip);
    return zip ? esOxmlReader(doc).ReadDocument(zip) : -1;
}

// Checks the kind at run time before the static_cast, so a null page or a page of another kind
// gives null instead of a wrongly typed pointer.
esTextPage* TextPage(esDocPage* page)
{
    return page && page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page) : nullptr;
}

// Body text is looked for in the last cell of the page's top table. Null comes back when the page
// is no text page or has no top table.
esCell* MainCell(esDocPage* page)
{
    esTextPage* text = TextPage(page);
    return text && text->GetTopTable() ? text->GetTopTable()->GetLastCell() : nullptr;
}

using docxtest::Lines;

int PageCount(esDocument& doc)
{
    int n = 0;
    for (esDocPage* p = doc.get_ppl()->GetFirstPage(); p; p = p->GetNext()) n++;
    return n;
}

// A sectPr placed in the paragraph's properties makes this paragraph the last one of its section.
// Without one the w:pPr element is left out altogether. The text goes in unescaped, so it must not
// hold XML markup characters.
std::u16string Para(const char16_t* text, const std::u16string& sectPr = u"")
{
    return u"<w:p>" + (sectPr.empty() ? u"" : u"<w:pPr>" + sectPr + u"</w:pPr>") + u"<w:r><w:t>" + text +
           u"</w:t></w:r></w:p>";
}

// Lengths without a unit are twips, 1440 to the inch, and the document counts 400 units to the
// millimetre. A width of 11906 twips is about 210 mm and gives 84003.
TEST(OxmlSection, PageSizeAndMarginsReachTheMaster)
{
    esDocument doc(nullptr);
    ASSERT_EQ(1, Import(doc, Para(u"a") + u"<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
                                          u"w:left=\"1800\" w:right=\"1800\" w:bottom=\"1440\" w:header=\"851\"/>"
                                          u"</w:sectPr>"));
    esMstPage* master = doc.get_ppl()->GetFirstPage()->GetMstPage();
    ASSERT_NE(nullptr, master);
    EXPECT_EQ(84003, master->GetPaperSize().cx);
    EXPECT_EQ(118801, master->GetPaperSize().cy);
    // Conversion cuts off rather than rounds: 1800 twips are 31.75 mm, exactly 12700 units, yet
    // 12699 is stored. In the same way 1440 twips give 10159 and not 10160.
    EXPECT_EQ(12699, master->GetMargins().left);
    EXPECT_EQ(10159, master->GetMargins().top);
}

// The type of a section tells how that section itself begins. The type in the body's closing
// sectPr therefore decides where "b" goes, while the empty sectPr in the first paragraph only ends
// the section of "a".
TEST(OxmlSection, AContinuousLastSectionMergesThePageMadeAtTheBreak)
{
    for (const char16_t* type : {u"continuous", u"nextPage"})
    {
        esDocument doc(nullptr);
        ASSERT_EQ(1, Import(doc, Para(u"a", u"<w:sectPr/>") + Para(u"b") +
                                     u"<w:sectPr><w:type w:val=\"" + type + u"\"/></w:sectPr>"));
        const bool continuous = std::u16string(type) == u"continuous";
        EXPECT_EQ(continuous ? 1 : 2, PageCount(doc));
        // The next section's text is on its own page until a continuous section merges it back.
        esDocPage* first = doc.get_ppl()->GetFirstPage();
        if (continuous)
        {
            EXPECT_EQ(Lines(MainCell(first)), (std::vector<std::u16string>{u"a", u"b"}));
        }
        else
        {
            EXPECT_EQ(Lines(MainCell(first)), (std::vector<std::u16string>{u"a"}));
            EXPECT_EQ(Lines(MainCell(first->GetNext())), (std::vector<std::u16string>{u"b"}));
        }
    }
}

// Both sections start from the same page setup and differ only in the left margin. Changing one
// shared master would move the first page too, so the second section needs a master and a format
// page of its own.
TEST(OxmlSection, ASecondSectionOfOtherMarginsGetsARegisteredCloneOfTheMaster)
{
    esDocument doc(nullptr);
    ASSERT_EQ(1, Import(doc, Para(u"a", u"<w:sectPr><w:pgMar w:left=\"1000\"/></w:sectPr>") + Para(u"b") +
                                 u"<w:sectPr><w:pgMar w:left=\"3000\"/></w:sectPr>"));
    ASSERT_EQ(2, PageCount(doc));
    esDocPage* first = doc.get_ppl()->GetFirstPage();
    esDocPage* second = first->GetNext();
    esMstPage* one = first->GetMstPage();
    esMstPage* two = second->GetMstPage();
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_NE(first->GetFmtPageIndex(), second->GetFmtPageIndex());
    // 1000 twips are 7055.6 units and 3000 twips are 21166.7, both cut to whole units.
    EXPECT_EQ(7055, one->GetMargins().left);
    EXPECT_EQ(21166, two->GetMargins().left);
    EXPECT_NE(0xFFFF, two->m_wIndex) << "the clone is registered";
    // The page has to refer to the format page of the clone; if it kept the index of the first
    // one, it would still be laid out with the old margins.
    EXPECT_EQ(second->GetFmtPageIndex(), two->GetFmtPage(0));
}

// Columns on a master whose client width is 36000 units.
class ColumnTest : public ::testing::Test
{
protected:
    // The initialisers of all members, page = nullptr among them, run before this body, so the
    // page set here stays. The client width is 40000 - 2000 - 2000 = 36000.
    ColumnTest()
    {
        oxInitNameTables();
        page = TextPage(doc.InitFirstPage(ES_TYPE_TEXTPAGE));
        RECT margins{2000, 2000, 2000, 2000};
        if (page && page->GetMstPage()) page->GetMstPage()->InitAsPaperMaster(SIZE{40000, 60000}, &margins);
    }
    // The caller passes the attributes together with the end of the w:cols tag, so it can close
    // the element at once or add w:col children. Reading has to return 1 even when no column
    // settings result; the tests tell that case by the null returned here.
    esColumnInfo* Read(const std::u16string& cols)
    {
        docxtest::ParsedXml xml(std::u16string(u"<w:cols") + kW + u" " + cols);
        EXPECT_EQ(1, context.ReadColumsInfo(page, xml.Root()));
        auto* cell = dynamic_cast<esCellEx*>(MainCell(page));
        return cell ? cell->GetColumnInfo() : nullptr;
    }

    // The context takes the address of doc, so doc has to stay declared before it: members are
    // built in this order and destroyed in reverse.
    esDocument doc{nullptr};
    oxContext context{&doc, nullptr};
    esTextPage* page = nullptr;
};

// Widths and gaps are stored in steps of 40 units. The space of 720 twips is 5079 units, so the
// gap is 5079 / 40 = 126. Each column gets (36000 - 5079) / 2 = 15460 units, stored as 15460 / 40
// = 386. The design width is 36000 / 40 + 1 = 901.
TEST_F(ColumnTest, EqualColumnsShareTheClientWidth)
{
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(36000, page->GetMstPage()->GetPageClientSize().cx);
    esColumnInfo* info = Read(u"w:num=\"2\" w:space=\"720\" w:sep=\"1\"/>");
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(2, info->GetCount());
    EXPECT_EQ(386u, info->GetStoredWidth(0));
    EXPECT_EQ(126u, info->GetStoredGap(0));
    EXPECT_EQ(901, info->GetDesignWidth());
    EXPECT_TRUE(info->IsShared());
    EXPECT_EQ(3, info->GetLineStyle());
    EXPECT_EQ(0xFF01u, info->GetLineColor());
}

// One column, none or a negative number set nothing, and 100 columns are cut to MaxColumns. A
// space of 100 mm is 40000 units, more than the client width of 36000, so the subtraction would go
// below zero; the width is held at 800 units, stored as 20.
TEST_F(ColumnTest, CountsAndSpacesOutsideTheirRangeAreHeld)
{
    struct Case
    {
        const char16_t* attributes;
        int count;     // 0: no column settings
        DWORD width;   // stored width of a column
    } cases[] = {
        {u"w:num=\"1\"/>", 0, 0},
        {u"w:num=\"0\"/>", 0, 0},
        {u"w:num=\"-3\"/>", 0, 0},
        {u"w:num=\"100\" w:space=\"0\"/>", oxContext::MaxColumns, 36000 / oxContext::MaxColumns / 40},
        // A space wider than the page gives the narrowest column, not a wrapped width.
        {u"w:num=\"2\" w:space=\"100mm\"/>", 2, 800 / 40},
    };
    for (const Case& c : cases)
    {
        auto* cell = dynamic_cast<esCellEx*>(MainCell(page));
        ASSERT_NE(nullptr, cell);
        // All cases use the same cell. Without this reset the settings of an earlier case could
        // still be there, and a null from Read would prove nothing about the current one.
        cell->ResetColumnInfo(nullptr);
        esColumnInfo* info = Read(c.attributes);
        if (!c.count)
        {
            EXPECT_EQ(nullptr, info) << c.count;
            continue;
        }
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.count, info->GetCount());
        EXPECT_EQ(c.width, info->GetStoredWidth(0));
    }
}

// Each stored value is the length times U / T. With T = 20000 and U = 900, 10 mm gives 4000 * 900
// / 20000 = 180, 20 mm gives 360 and a space of 5 mm gives 90. The space of 50 mm after the third
// column is another 20000 units, which is why counting it would halve the results.
TEST_F(ColumnTest, ColumnsOfTheirOwnWidthsScaleWithoutTheLastSpace)
{
    esColumnInfo* info = Read(u"w:equalWidth=\"0\"><w:col w:w=\"10mm\" w:space=\"5mm\"/><w:col w:w=\"10mm\" "
                              u"w:space=\"5mm\"/><w:col w:w=\"20mm\" w:space=\"50mm\"/><w:col w:space=\"1mm\"/></w:cols>");
    ASSERT_NE(nullptr, info);
    // The fourth w:col has a space but no width, so it does not count as a column.
    ASSERT_EQ(3, info->GetCount());
    EXPECT_FALSE(info->IsShared());
    // T = 4000 + 4000 + 8000 + 2000 + 2000; U = 900.
    // Millimetres convert within a unit; the last space counted would halve every value.
    EXPECT_NEAR(180, (int)info->GetStoredWidth(0), 1);
    EXPECT_NEAR(180, (int)info->GetStoredWidth(1), 1);
    EXPECT_NEAR(360, (int)info->GetStoredWidth(2), 1);
    EXPECT_NEAR(90, (int)info->GetStoredGap(0), 1);
    EXPECT_EQ(901, info->GetDesignWidth());
    // One record sets nothing.
    auto* cell = dynamic_cast<esCellEx*>(MainCell(page));
    cell->ResetColumnInfo(nullptr);
    EXPECT_EQ(nullptr, Read(u"w:equalWidth=\"0\"><w:col w:w=\"10mm\"/></w:cols>"));
}

// A package whose last section names a header and a footer of each kind.
Parts HeaderParts(bool evenAndOdd)
{
    Parts parts;
    parts[u"word/settings.xml"] =
        std::u16string(u"<w:settings") + kW + u">" + (evenAndOdd ? u"<w:evenAndOddHeaders/>" : u"") + u"</w:settings>";
    // Ids ending in 0 are used for the default kind, 1 for the first page and 2 for even pages. No
    // footer for the first page is listed.
    parts[u"word/_rels/document.xml.rels"] =
        kRels + u"<Relationship Id=\"h0\" Target=\"header0.xml\"/><Relationship Id=\"h1\" Target=\"header1.xml\"/>"
                u"<Relationship Id=\"h2\" Target=\"header2.xml\"/><Relationship Id=\"f0\" Target=\"footer0.xml\"/>"
                u"<Relationship Id=\"f2\" Target=\"footer2.xml\"/></Relationships>";
    auto hdr = [](const std::u16string& tag, const std::u16string& content) {
        return u"<" + tag + kW + u">" + content + u"</" + tag + u">";
    };
    parts[u"word/header0.xml"] = hdr(u"w:hdr", Para(u"head"));
    // A header part without any paragraph, to show that it still gives a cell with one empty line.
    parts[u"word/header1.xml"] = hdr(u"w:hdr", u"");
    // This header holds a table and no paragraph of its own, so the import has to supply the line
    // that carries the table.
    parts[u"word/header2.xml"] = hdr(u"w:hdr", u"<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>");
    parts[u"word/footer0.xml"] = hdr(u"w:ftr", Para(u"foot"));
    parts[u"word/footer2.xml"] = hdr(u"w:ftr", Para(u"even foot"));
    return parts;
}

// The default header is named twice, the second time with an id that has no relationship. The
// tests still expect the text of h0, so a reference that leads nowhere must not remove a header
// already read.
std::u16string HeaderRefs(bool titlePg)
{
    return std::u16string(u"<w:sectPr><w:headerReference w:type=\"default\" r:id=\"h0\"/><w:headerReference "
                          u"w:type=\"first\" r:id=\"h1\"/><w:headerReference w:type=\"even\" r:id=\"h2\"/>"
                          u"<w:headerReference w:type=\"default\" r:id=\"missing\"/>"
                          u"<w:footerReference w:type=\"default\" r:id=\"f0\"/><w:footerReference w:type=\"even\" "
                          u"r:id=\"f2\"/>") +
           (titlePg ? u"<w:titlePg/>" : u"") + u"</w:sectPr>";
}

// The package holds all kinds of headers in each case; only the two switches change. The
// w:evenAndOddHeaders setting governs table 2 of header and footer, and w:titlePg in the section
// governs table 1. Table 0, the default kind, is there in all four cases.
TEST(OxmlHeaders, EvenAndFirstHeadersOnlyWhenTheDocumentAsksForThem)
{
    struct Case
    {
        bool evenAndOdd, titlePg;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases)
    {
        esDocument doc(nullptr);
        ASSERT_EQ(1, Import(doc, Para(u"body") + HeaderRefs(c.titlePg), HeaderParts(c.evenAndOdd)));
        esDocPage* page = doc.get_ppl()->GetFirstPage();
        esPageHeader* header = page->GetOwnHeader();
        esPageFooter* footer = page->GetOwnFooter();
        // The two flags are printed side by side, so "10" means even and odd headers without a
        // title page.
        ASSERT_TRUE(header && footer) << c.evenAndOdd << c.titlePg;
        esFrameTable* odd = header->GetTable(0);
        ASSERT_NE(nullptr, odd);
        EXPECT_EQ(Lines(odd->GetFirstCell()), (std::vector<std::u16string>{u"head"}));
        EXPECT_EQ(0, odd->GetFirstCell()->m_wStyle) << "no border lines";
        EXPECT_EQ(Lines(footer->GetTable(0)->GetFirstCell()), (std::vector<std::u16string>{u"foot"}));
        esFrameTable* first = header->GetTable(1);
        EXPECT_EQ(c.titlePg, first != nullptr);
        if (first)
        {
            EXPECT_EQ(Lines(first->GetFirstCell()), (std::vector<std::u16string>{u""})) << "an empty header";
        }
        esFrameTable* even = header->GetTable(2);
        EXPECT_EQ(c.evenAndOdd, even != nullptr);
        EXPECT_EQ(c.evenAndOdd, footer->GetTable(2) != nullptr);
        if (even)
        {
            // The assertion has to come before GetFirst, since the line is used without a null
            // check.
            ASSERT_EQ(1u, even->GetFirstCell()->GetLineCount()) << "a table-only header";
            esTextLine* line = even->GetFirstCell()->GetFirst();
            ASSERT_EQ(1, line->GetObjCount());
            EXPECT_EQ(80, line->GetChrObj(0)->type());
        }
    }
}

// Section properties also stand in a table cell and in a header paragraph here. If either were
// taken for a section end, the text after it would start another page and the count would exceed
// 1.
TEST(OxmlSection, OnlyBodyParagraphsEndSections)
{
    esDocument doc(nullptr);
    const std::u16string inCell = u"<w:tbl><w:tr><w:tc>" + Para(u"c", u"<w:sectPr/>") + u"</w:tc></w:tr></w:tbl>";
    Parts parts = HeaderParts(true);
    parts[u"word/header0.xml"] = std::u16string(u"<w:hdr") + kW + u">" + Para(u"h", u"<w:sectPr/>") + u"</w:hdr>";
    ASSERT_EQ(1, Import(doc, Para(u"a") + inCell + Para(u"b") + HeaderRefs(false), parts));
    EXPECT_EQ(1, PageCount(doc));
    ASSERT_NE(nullptr, doc.get_ppl()->GetFirstPage()->GetOwnHeader());
}

// The references belong to the section that ends at "a", while the closing section names none. The
// parts and the settings are complete, so a header on any page could only come from that inner
// section.
TEST(OxmlHeaders, HeadersOfASectionInsideTheBodyAreNotRead)
{
    esDocument doc(nullptr);
    ASSERT_EQ(1, Import(doc, Para(u"a", HeaderRefs(false)) + Para(u"b") + u"<w:sectPr/>", HeaderParts(true)));
    for (esDocPage* p = doc.get_ppl()->GetFirstPage(); p; p = p->GetNext()) EXPECT_EQ(nullptr, p->GetOwnHeader());
}

TEST(OxmlBackground, AColourFillsEveryMasterAndNoneClearsIt)
{
    struct Case
    {
        const char16_t* background;
        DWORD colour; // 0: no fill
    } cases[] = {{u"<w:background w:color=\"FF0000\"/>", 0xFFFF0000}, {u"<w:background/>", 0}};
    for (const Case& c : cases)
    {
        esDocument doc(nullptr);
        // The package is built by hand because w:background stands before w:body, where Import has
        // no place for it.
        docxtest::Package package;
        package.Text(u"word/styles.xml", std::u16string(u"<w:styles") + kW + u"/>");
        package.Text(u"word/document.xml", std::u16string(u"<w:document") + kW + u">" + c.background +
                                               u"<w:body>" + Para(u"a", u"<w:sectPr><w:pgMar w:left=\"99\"/></w:sectPr>") +
                                               Para(u"b") + u"<w:sectPr><w:pgMar w:left=\"3000\"/></w:sectPr>"
                                               u"</w:body></w:document>");
        zipArchive* zip = package.Open();
        ASSERT_NE(nullptr, zip);
        ASSERT_EQ(1, esOxmlReader(doc).ReadDocument(zip));
        esStyleSheet* sheet = doc.GetStyleSheet();
        esMstPgManager* manager = doc.get_ppl()->GetMPageManager();
        // Different left margins force a second master. Without this check the loop could pass on
        // a single master and would not show that clones get the background as well.
        ASSERT_GE(manager->GetCount(), 2);
        for (int i = 0; i < manager->GetCount(); i++)
        {
            // The manager holds indices into the style sheet, not masters, so each one is looked
            // up in two steps.
            esMstPage* master = sheet->m_mstPageSheet[manager->GetAt((UINT)i)];
            ASSERT_NE(nullptr, master);
            const WORD fill = master->GetBkPage(0)->GetFillStyle();
            if (!c.colour)
            {
                EXPECT_EQ(0, fill);
                continue;
            }
            esFillStyle* style = sheet->m_brushSheet[fill];
            ASSERT_NE(nullptr, style);
            auto* brush = dynamic_cast<esSolidBrush*>(style->GetBrush());
            ASSERT_NE(nullptr, brush);
            // The file gives only RRGGBB; the stored colour has a full alpha byte in front, so
            // FF0000 becomes 0xFFFF0000.
            EXPECT_EQ(c.colour, brush->GetColor());
        }
    }
}
} // namespace
