// A table standing in a page's text, drawn on the paper: aligned left it starts at the text
// column's left bound, aligned right its lines end at the right bound; saved and opened again it
// draws the same pixels.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <string>

#include "document/core/epgeometry.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "firstpaper.h"

namespace
{
// Three columns of 5000: far narrower than an A4 page's text column.
const int kFlowTableWidth = 15000;

// The table is the first character of the document's first paragraph. The two raw pointers stay
// valid only as long as doc lives, and the struct itself deletes neither.
struct FlowDoc
{
    esDocument doc{nullptr};
    esDataTable* table = nullptr;
    esPara* para = nullptr;

    FlowDoc()
    {
        auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        para = static_cast<esPara*>(page->GetTopTable()->GetFirstCell()->GetFirst());
        auto* anchor = static_cast<esTableAnchor*>(para->CreateObject(80));
        table = new esDataTable();
        // From here the anchor owns the table, so nothing below has to free it.
        anchor->AdoptTable(table);
        table->CreateItem(0x80030003, doc.GetStyleSheet(), kFlowTableWidth);
        linetest::Fill(*table->GetFirstCell()->GetFirst(), u"x", 0);
        para->AddChrObj(anchor, 0, nullptr);
        para->SetModifiedFlags(0);
    }
};

// Pixels are stored row by row, the pixel at x, y being at y * width + x. Without a picture the
// sizes stay 0 and lineY stays -1.
struct Drawn
{
    std::vector<DWORD> pixels;
    int width = 0, height = 0;
    // The first pixel row dark over at least 100 pixels (a table line), and its dark extent.
    int lineY = -1, left = -1, right = -1;
};

// All three colour channels must be below 180: a mid grey of 128 counts, a pure red (255, 0, 0)
// does not.
bool Dark(DWORD p)
{
    return testsupport::Channel(p, 16) < 180 && testsupport::Channel(p, 8) < 180 && testsupport::Channel(p, 0) < 180;
}

// The first paper at 96 dpi, zoom 100.
Drawn DrawFirstPaper(esDocument& doc, const std::string& name = "")
{
    Drawn out;
    const std::unique_ptr<Gdiplus::Bitmap> drawn = tablepic::DrawnFirstPaper(doc);
    // The caller sees a failed drawing as lineY -1.
    if (!drawn) return out;
    Gdiplus::Bitmap& bitmap = *drawn;
    out.width = (int)bitmap.GetWidth();
    out.height = (int)bitmap.GetHeight();
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++)
        {
            Gdiplus::Color c;
            bitmap.GetPixel(x, y, &c);
            out.pixels.push_back(c.GetValue());
        }
    // The condition on lineY ends the search at the topmost line found.
    for (int y = 0; y < out.height && out.lineY < 0; y++)
    {
        int dark = 0, first = -1, last = -1;
        // The extent runs from the first to the last dark pixel of the row, gaps included, so
        // anything dark beside the line would widen it.
        for (int x = 0; x < out.width; x++)
            if (Dark(out.pixels[(size_t)(y * out.width + x)]))
            {
                dark++;
                if (first < 0) first = x;
                last = x;
            }
        if (dark < 100) continue;
        out.lineY = y;
        out.left = first;
        out.right = last;
    }
    if (!name.empty())
    {
        testsupport::DibSurface surface(out.width, out.height);
        {
            // The inner scope ends the Graphics object before the surface is saved.
            Gdiplus::Graphics g(surface.dc());
            g.DrawImage(&bitmap, 0, 0, (INT)out.width, (INT)out.height);
        }
        surface.SavePng(testsupport::OutputDir() + "/tables/" + name);
    }
    return out;
}
} // namespace

TEST(DataTableFlowPicture, AlignmentMovesTheLinesToTheBandsEdges)
{
    FlowDoc d;
    float sx, sy;
    // The same 96 dpi and zoom 100 as the drawing, so that sx turns document units into its
    // pixels.
    epCalcScaleXY(sx, sy, 96, 96, 100);
    d.table->SetHorizAlign(1);
    const Drawn left = DrawFirstPaper(d.doc);
    ASSERT_GE(left.lineY, 0) << "the table's top line is drawn";
    // Read after the drawing, which lays the text out. A paragraph without a row gives 0 and fails
    // the next check.
    const int column = d.para->GetFirstRow() ? d.para->GetFirstRow()->m_pColumn->m_rcColumn.Width() : 0;
    ASSERT_GT(column, kFlowTableWidth);
    // The band is the column less both paragraph indents, the room in which the table can move.
    const int band = column - d.para->GetCache().GetLength(PARA_CACHE::RIGHT_INDENT) -
                     d.para->GetCache().GetLength(PARA_CACHE::LEFT_INDENT);
    EXPECT_NEAR(left.right - left.left, kFlowTableWidth * sx, 3) << "the table's own width";

    d.table->SetHorizAlign(3);
    const Drawn right = DrawFirstPaper(d.doc, "data-table-flow.png");
    ASSERT_EQ(right.lineY, left.lineY);
    // Both right ends are measured in the same picture coordinates, so the paper's margin cancels
    // out. In a band of 40000 the lines would move by 25000 units times sx.
    EXPECT_NEAR(right.right - left.right, (band - kFlowTableWidth) * sx, 3)
        << "aligned right, the lines end at the band's right bound";
    EXPECT_NEAR(right.right - right.left, left.right - left.left, 1);

    testsupport::TempDir dir;
    const std::u16string path = dir.Path("flow.qrd");
    // Saved while aligned right, so the reopened picture matches only if the file keeps the
    // alignment.
    ASSERT_EQ(d.doc.SaveDocument((const WCHAR*)path.c_str()), 0);
    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument((const WCHAR*)path.c_str()), (UINT)ES_DOC_OK);
    const Drawn reopened = DrawFirstPaper(back);
    EXPECT_EQ(reopened.lineY, right.lineY);
    EXPECT_EQ(reopened.left, right.left);
    EXPECT_EQ(reopened.right, right.right);
    // The whole paper is compared, the cell's letter included, with no tolerance.
    EXPECT_TRUE(reopened.pixels == right.pixels) << "the same pixels after opening the file again";
}
