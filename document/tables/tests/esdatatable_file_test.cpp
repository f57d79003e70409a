// A table in a page's text goes through the document's file: saved, opened again, laid out and
// drawn, it keeps its cells' line styles and shows its grid lines on the paper.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <memory>
#include <string>

#include "document/core/epgeometry.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/pages_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "firstpaper.h"

namespace
{
// Width of the usable text of an A4 page's table, more than enough for three columns.
const int kTableWidth = 60000;

// The table anchored at the start of the body's first paragraph.
esDataTable* FirstTable(esDocument& doc)
{
    esTopTable* body = doctest::FirstBody(doc);
    esTextLine* line = body && body->GetFirstCell() ? body->GetFirstCell()->GetFirst() : nullptr;
    esObject* obj = line && line->length() > 0 ? line->GetChrObj(0) : nullptr;
    return obj && obj->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(obj)->GetTable() : nullptr;
}

// Lines across the picture: runs of rows that are dark over at least a third of its width (a
// line between two pixel rows greys both; a cell's single letter is never that wide).
int DarkLines(Gdiplus::Bitmap& bitmap)
{
    const int w = (int)bitmap.GetWidth(), h = (int)bitmap.GetHeight();
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < h; y++)
    {
        int dark = 0;
        for (int x = 0; x < w; x++)
        {
            Gdiplus::Color c;
            bitmap.GetPixel(x, y, &c);
            const DWORD p = c.GetValue();
            if (testsupport::Channel(p, 16) < 180 && testsupport::Channel(p, 8) < 180 && testsupport::Channel(p, 0) < 180)
                dark++;
        }
        const bool across = dark >= w / 3;
        if (across && !inLine) lines++;
        inLine = across;
    }
    return lines;
}

// The document's first paper laid out and drawn at 96 dpi, zoom 100.
int DrawnDarkLines(esDocument& doc, const std::string& name)
{
    const std::unique_ptr<Gdiplus::Bitmap> drawn = tablepic::DrawnFirstPaper(doc);
    if (!drawn) return -1;
    Gdiplus::Bitmap& bitmap = *drawn;
    testsupport::DibSurface surface((int)bitmap.GetWidth(), (int)bitmap.GetHeight());
    {
        Gdiplus::Graphics g(surface.dc());
        g.DrawImage(&bitmap, 0, 0, (INT)bitmap.GetWidth(), (INT)bitmap.GetHeight());
    }
    surface.SavePng(testsupport::OutputDir() + "/" + name);
    return DarkLines(bitmap);
}
} // namespace

TEST(DataTableFile, ASavedTableOpensWithItsCellLinesAndDrawsItsGrid)
{
    testsupport::TempDir dir;
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    esStyleSheet* sheet = doc.GetStyleSheet();
    esTopTable* body = doctest::FirstBody(doc);
    ASSERT_NE(body, nullptr);
    auto* para = static_cast<esPara*>(body->GetFirstCell()->GetFirst());
    ASSERT_NE(para, nullptr);

    // A 3 x 2 table as the paragraph's only character, a letter in its first cell.
    esObject* made = para->CreateObject(80);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(esTableAnchor::ID()));
    auto* anchor = static_cast<esTableAnchor*>(made);
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    table->CreateItem(0x80030002, sheet, kTableWidth);
    linetest::Fill(*table->GetFirstCell()->GetFirst(), u"x", 0);
    ASSERT_EQ(para->AddChrObj(anchor, 0, nullptr), 1);
    para->SetModifiedFlags(0);
    const WORD style = table->GetFirstCell()->m_wStyle;
    DWORD colour = 0;
    int width = 0, kind = 0;
    ASSERT_LT(style, sheet->m_cellSheet.GetCount());
    ASSERT_EQ(sheet->m_cellSheet[style]->GetLineStyle(1, colour, width, kind), 1) << "a new cell has a top line";

    // Three lines across: the top, between the rows and the bottom.
    const int before = DrawnDarkLines(doc, "datatable-saved.png");
    EXPECT_EQ(before, 3);

    const std::u16string path = dir.Path("table.qrd");
    ASSERT_EQ(doc.SaveDocument((const WCHAR*)path.c_str()), 0);
    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument((const WCHAR*)path.c_str()), (UINT)ES_DOC_OK);
    esDataTable* read = FirstTable(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetColCount(), 3);
    EXPECT_EQ(read->GetRowCount(), 2);
    EXPECT_EQ(linetest::Text(*read->GetFirstCell()->GetFirst()), u"x");
    // Every cell's style still draws the four edges.
    esCellSheet& cells = back.GetStyleSheet()->m_cellSheet;
    for (esCell* cell = read->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        ASSERT_LT(cell->m_wStyle, cells.GetCount());
        for (WORD edge = 0; edge < 4; edge++)
        {
            DWORD c = 0;
            int w = 0, k = 0;
            EXPECT_EQ(cells[cell->m_wStyle]->GetLineStyle(edge, c, w, k), 1) << "edge " << edge;
            EXPECT_EQ(c, colour);
            EXPECT_EQ(w, width);
            EXPECT_EQ(k, kind);
        }
    }

    EXPECT_EQ(DrawnDarkLines(back, "datatable-reopened.png"), before) << "the same grid lines drawn again";
}
