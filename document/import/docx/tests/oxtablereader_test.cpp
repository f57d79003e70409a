// Tables of a .docx: widths, the grid, spans, vertical merges and their bounds.
#include <gtest/gtest.h>
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxtablereader.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/testing/docx_text_fixture.h"
#include <climits>
#include <string>
#include <vector>

namespace
{
const char16_t* kNs = u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// Declares the w prefix on the element itself, so the fragment parses as a document of its own.
std::u16string Tbl(const std::u16string& children)
{
    return std::u16string(u"<w:tbl") + kNs + u">" + children + u"</w:tbl>";
}

using docxtest::TextOf;

// Grid ranges are half-open: col1 and row1 are one past the last column and row covered. {0, 1, 0,
// 1} is a single cell in the first column of the first row, and {1, 2, 0, 2} is the second column
// over two rows. The defaulted comparison lets whole lists be checked with one EXPECT_EQ.
struct Bounds
{
    int col0, col1, row0, row1;
    bool operator==(const Bounds&) const = default;
};

// Follows the table's cell chain, so the expected lists depend on the order of that chain as well
// as on the bounds.
std::vector<Bounds> CellBounds(const esTable& table)
{
    std::vector<Bounds> out;
    for (esCell* c = table.GetFirstCell(); c; c = c->m_pNext) out.push_back({c->m_wCol0, c->m_wCol1, c->m_wRow0, c->m_wRow1});
    return out;
}

class TableTest : public ::testing::Test
{
protected:
    // The first page has to exist before a read, because percent widths are taken from the client
    // width that the context finds on it.
    TableTest()
    {
        oxInitNameTables();
        doc.InitFirstPage(ES_TYPE_TEXTPAGE);
    }
    // Read on a context of the document, whose last page gives the client width.
    int Read(esDataTable& table, const std::u16string& children, oxTableReader** out = nullptr)
    {
        docxtest::ParsedXml xml(Tbl(children));
        EXPECT_TRUE(xml.Ok());
        reader = std::make_unique<oxTableReader>(&table);
        // Set before the read starts, so the caller has the reader even when the read fails.
        if (out) *out = reader.get();
        return reader->Read(xml.Root(), &context);
    }
    int ClientWidth() { return context.GetPageClientWidth(); }

    // Members are constructed in declaration order, and the context is given the document's
    // address, so the document comes first.
    esDocument doc{nullptr};
    oxContext context{&doc, nullptr};
    // Kept as a member so that the pointer handed out by Read stays valid after it returns. The
    // next Read replaces the reader, so a test that reads twice must fetch the pointer again.
    std::unique_ptr<oxTableReader> reader;
};

TEST_F(TableTest, VerticalMergesSpanTheRowsAndDropTheContinuationsParagraphs)
{
    esDataTable table;
    const std::u16string row1 = u"<w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr><w:p><w:r><w:t>a</w:t>"
                                u"</w:r></w:p></w:tc><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/><w:vAlign "
                                u"w:val=\"bottom\"/></w:tcPr><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr>";
    // A vMerge without a value continues the merge just as the explicit "continue" does, so the
    // two columns must come out alike.
    const std::u16string row2 = u"<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc>"
                                u"<w:tc><w:tcPr><w:vMerge w:val=\"continue\"/></w:tcPr><w:p><w:r><w:t>y</w:t></w:r>"
                                u"</w:p></w:tc></w:tr>";
    ASSERT_NE(0, Read(table, row1 + row2));
    // Both cells cover every row; the table check joins the row where no cell starts.
    const int rows = table.GetRowCount();
    EXPECT_EQ(CellBounds(table), (std::vector<Bounds>{{0, 1, 0, rows}, {1, 2, 0, rows}}));
    esCell* first = table.GetFirstCell();
    // One line is left because the continuation cell's paragraph "x" is dropped, not appended to
    // the cell above.
    EXPECT_EQ(1u, first->GetLineCount());
    EXPECT_EQ(u"a", TextOf(first->GetFirst()));
    EXPECT_EQ(u"b", TextOf(first->m_pNext->GetFirst()));
    // 32 comes from the bottom vAlign of the second cell. The first cell is merged in the same way
    // but has no vAlign, and its flags stay 0.
    EXPECT_EQ(32, first->m_pNext->GetFlags());
    EXPECT_EQ(0, first->GetFlags());
}

TEST_F(TableTest, TheGridComesFromGridColsElseFromCellWidths)
{
    {
        esDataTable table;
        oxTableReader* r = nullptr;
        ASSERT_NE(0, Read(table,
                          u"<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"3\"/><w:tcW w:w=\"3000\" w:type=\"dxa\"/>"
                          u"</w:tcPr><w:p/></w:tc></w:tr>",
                          &r));
        // Without a tblGrid the cell's width is shared evenly over the columns it spans: 3000 / 3
        // = 1000 twentieths of a point each, which is 7055 in the document's units with the
        // fraction cut off.
        EXPECT_EQ(r->GetGridWidths(), (std::vector<int>{7055, 7055, 7055}));
    }
    {
        esDataTable table;
        oxTableReader* r = nullptr;
        ASSERT_NE(0, Read(table,
                          u"<w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol/></w:tblGrid><w:tr><w:tc><w:tcPr>"
                          u"<w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>",
                          &r));
        // The first column keeps the 7055 of its gridCol although its cell asks for 3000, and the
        // gridCol without a width gets 800.
        EXPECT_EQ(r->GetGridWidths(), (std::vector<int>{7055, 800})) << "a grid that is given stays";
        EXPECT_EQ(CellBounds(table), (std::vector<Bounds>{{0, 1, 0, 1}, {1, 2, 0, 1}}));
    }
}

// A pct width counts fiftieths of a percent, so 5000 is the whole client width and 2500 is half of
// it. The context counts such tables across reads: the first read raises the count to 1, and the
// dxa table after it leaves the count there.
TEST_F(TableTest, PercentTablesTakeTheirShareAndWaitForASection)
{
    const int client = ClientWidth();
    ASSERT_GT(client, 0);
    esDataTable table;
    oxTableReader* r = nullptr;
    ASSERT_NE(0, Read(table, u"<w:tblPr><w:tblW w:w=\"2500\" w:type=\"pct\"/></w:tblPr><w:tr><w:tc><w:p/></w:tc></w:tr>", &r));
    EXPECT_EQ(client / 2, r->GetWidth());
    EXPECT_EQ(1, context.GetPercentTableCount());
    esDataTable other;
    ASSERT_NE(0, Read(other, u"<w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/></w:tblPr><w:tr><w:tc><w:p/></w:tc></w:tr>", &r));
    EXPECT_EQ(63499, r->GetWidth());
    EXPECT_EQ(1, context.GetPercentTableCount());
    // A huge share stays within the int range.
    esDataTable wide;
    ASSERT_NE(0, Read(wide, u"<w:tblPr><w:tblW w:w=\"2000000000\" w:type=\"pct\"/></w:tblPr><w:tr><w:tc><w:p/></w:tc></w:tr>", &r));
    // 2000000000 / 5000 is 400000 times the client width, and the result is held at INT_MAX
    // instead of wrapping.
    EXPECT_EQ(INT_MAX, r->GetWidth());
}

// With a percent sign the number is a plain percentage: 12.5% of 36000 is 4500. Without one it
// counts fiftieths of a percent: 2500 / 5000 of 36000 is 18000. Another unit, text that is no
// number and an empty value give 0. A negative share keeps its sign, and results too large for an
// int stop at INT_MAX.
TEST(TableCellWidth, PercentWidthsOfTheTableWidth)
{
    struct Case
    {
        const char16_t* value;
        int width;
        int expected;
    } cases[] = {
        {u"50%", 36000, 18000},       {u"2500", 36000, 18000},   {u"12.5%", 36000, 4500}, {u"50mm", 36000, 0},
        {u"abc", 36000, 0},           {u"", 36000, 0},           {u"-50%", 36000, -18000},
        {u"99999999999", 36000, INT_MAX}, {u"99999999999%", 36000, INT_MAX},
    };
    for (const Case& c : cases)
    {
        zXmlAttribute w(u"w:w", c.value);
        EXPECT_EQ(c.expected, oxTableReader::PercentCellWidth(&w, c.width)) << c.expected;
    }
}

// Read returns 0 for a table in which no cell was found. An empty row next to a filled one is left
// out of the grid, so the cell of the second w:tr ends up in row 0 and the row count is 1.
TEST_F(TableTest, TablesWithoutCellsFailAndRowsWithoutCellsGo)
{
    esDataTable none;
    EXPECT_EQ(0, Read(none, u"<w:tr><w:trPr/></w:tr>"));
    esDataTable some;
    ASSERT_NE(0, Read(some, u"<w:tr/><w:tr><w:tc><w:p/></w:tc></w:tr>"));
    EXPECT_EQ(CellBounds(some), (std::vector<Bounds>{{0, 1, 0, 1}}));
    EXPECT_EQ(1, some.GetRowCount());
}

// Spans of 0 and -7 both count as one column, so the next cell starts right after them. The span
// of 10000 is cut at the column limit, which col1 may equal because it is exclusive.
TEST_F(TableTest, SpansOutsideTheGridAreClampedAndNeverOverlap)
{
    esDataTable table;
    ASSERT_NE(0, Read(table,
                      u"<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"0\"/></w:tcPr><w:p/></w:tc><w:tc><w:tcPr><w:gridSpan "
                      u"w:val=\"-7\"/></w:tcPr><w:p/></w:tc><w:tc><w:tcPr><w:gridSpan w:val=\"10000\"/></w:tcPr><w:p/>"
                      u"</w:tc></w:tr>"));
    const std::vector<Bounds> cells = CellBounds(table);
    ASSERT_EQ(3u, cells.size());
    EXPECT_EQ(cells[0], (Bounds{0, 1, 0, 1}));
    EXPECT_EQ(cells[1], (Bounds{1, 2, 0, 1}));
    EXPECT_EQ(2, cells[2].col0);
    EXPECT_LE(cells[2].col1, oxTableReader::MaxColumns);
    // A cell past the column limit fails the table.
    std::u16string row = u"<w:tr>";
    // The loop runs up to and including MaxColumns, which makes one cell more than the grid can
    // hold.
    for (int i = 0; i <= oxTableReader::MaxColumns; i++) row += u"<w:tc><w:p/></w:tc>";
    esDataTable wide;
    EXPECT_EQ(0, Read(wide, row + u"</w:tr>"));
}

// Empty rows use up row indexes while reading, although they are later dropped. MaxRows - 1 of
// them put the cell row at index MaxRows - 1, the last one allowed; one more empty row pushes it
// to MaxRows and the read returns 0.
TEST_F(TableTest, ATableOfMoreRowsThanItsIndexesHoldIsDropped)
{
    std::u16string rows;
    for (int i = 0; i < oxTableReader::MaxRows - 1; i++) rows += u"<w:tr/>";
    const std::u16string cellRow = u"<w:tr><w:tc><w:p/></w:tc></w:tr>";
    esDataTable fits;
    EXPECT_NE(0, Read(fits, rows + cellRow)) << "the last row the indexes hold";
    esDataTable over;
    EXPECT_EQ(0, Read(over, rows + u"<w:tr/>" + cellRow));
}
} // namespace
