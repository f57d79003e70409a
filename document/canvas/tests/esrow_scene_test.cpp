#include <gtest/gtest.h>
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/layout/esrow.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_flow.h"
#include "document/style/esquesstyle.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/esintext.h"
#include "document/edit/esselector.h"
#include "document/text/esdrawinfo.h"

// A canvas row draws its anchor's canvas where the row stands, so a canvas moved by editing goes
// back to the row's place on the next draw; a canvas that another object holds is neither drawn
// nor moved, and a row without canvas draws and loads nothing.
TEST(CanvasRows, TheCanvasReturnsToItsRowsPlaceWhenDrawn)
{
    esCanvas canvas(3000, 2000);
    esCvsAnchor anchor;
    anchor.SetCanvas(&canvas);
    esCanvasRow* row = new esCanvasRow(&anchor);
    anchor.SetRow(row);
    row->m_rcRow = zRect(1000, 500, 4000, 2500);
    canvas.SetOffset(7000, 9000);

    layouttest::LogicalCanvas surface(200, 200, 20000, 20000);
    esRender render(&surface.dc, nullptr);
    render.SetModeFlags(ES_MODE_TEXT);
    row->Draw(&render, 200, 300, nullptr, 0);
    zRect at = canvas.GetSolidRect(1);
    EXPECT_EQ(at.left, 1200);
    EXPECT_EQ(at.top, 800);
    EXPECT_EQ(at.Width(), 3000);
    // Drawn again at another column origin: it follows.
    row->Draw(&render, 0, 0, nullptr, 0);
    at = canvas.GetSolidRect(1);
    EXPECT_EQ(at.left, 1000);
    EXPECT_EQ(at.top, 500);

    elfPage page(nullptr);
    RECT all{0, 0, 20000, 20000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    row->Load(&page, root, 0, 0);
    EXPECT_EQ(root->GetCount(), 0) << "a canvas without shapes loads nothing";

    // Held by another object: left where it is.
    esCanvasList holder;
    canvas.SetParent(&holder);
    canvas.SetOffset(5000, 5000);
    row->Draw(&render, 0, 0, nullptr, 0);
    EXPECT_EQ(canvas.GetSolidRect(1).left, 5000);
    canvas.SetParent(nullptr);

    anchor.SetCanvas(nullptr);
    row->Draw(&render, 0, 0, nullptr, 0);
    row->Load(&page, root, 0, 0);
    EXPECT_EQ(root->GetCount(), 0);
}

namespace
{
// The glyph runs the subject and its children received, in order.
void CollectRuns(const elfSubject* subject, std::vector<const elfTextLine*>& out)
{
    for (int i = 0; i < subject->GetCount(); i++)
        if (const auto* run = dynamic_cast<const elfTextLine*>(subject->GetAt(i))) out.push_back(run);
    for (int i = 0; i < subject->GetChildCount(); i++) CollectRuns(subject->GetChild(i), out);
}
} // namespace

// A column loads its paragraph rows into the scene at its own origin: each visible paragraph's
// text as glyph runs; a hidden paragraph and an answer the sheet shields load nothing.
TEST(ColumnScene, AColumnLoadsTheRowsItShows)
{
    layouttest::FlowFixture f({u"ab", u"cd", u"ef", u"gh"});
    f.paras[1]->m_wState |= esPara::ES_PS_HIDDEN;
    ESCOMPOS answer = f.paras[2]->GetCompos();
    answer.set_nature(9);
    f.paras[2]->SetCompos(answer);
    f.Layout(20000, 50000);
    f.Run();
    esColumn* column = f.flow->GetFirstItem()->GetColumn();
    ASSERT_NE(column, nullptr);

    elfPage page(nullptr);
    page.SetStyleSheet(&f.sheet.sheet);
    RECT all{0, 0, 40000, 60000};
    elfSubject* root = page.NewSubj(nullptr, nullptr, &all, 0);
    column->Load(&page, root, 300, 700);
    std::vector<const elfTextLine*> runs;
    CollectRuns(root, runs);
    ASSERT_EQ(runs.size(), 3u) << "the hidden paragraph loads nothing";
    // The first paragraph's run stands at its row, moved by the origin and the column.
    const esBaseRow* first = f.paras[0]->GetFirstRow();
    const elfTextLine* top = runs[0];
    for (const elfTextLine* run : runs)
        if (run->GetRect().top < top->GetRect().top) top = run;
    EXPECT_EQ(top->GetRect().top, 700 + column->m_rcColumn.top + first->m_rcRow.top);
    EXPECT_EQ(top->GetRect().left, 300 + column->m_rcColumn.left + first->m_rcRow.left);

    // Answers shielded by the exam style stay in the layout but leave the scene.
    f.sheet.sheet.GetExamStyle()->m_dwLayout[2] |= 0x20000;
    elfSubject* again = page.NewSubj(nullptr, nullptr, &all, 0);
    column->Load(&page, again, 0, 0);
    runs.clear();
    CollectRuns(again, runs);
    EXPECT_EQ(runs.size(), 2u);
}

// A canvas whose anchor lies in the selection shows as selected: its area takes the selection
// colour when everything is selected or the selector holds its anchor, and only then; the anchor
// and the canvas know each other while attached.
TEST(CanvasRows, ACanvasShowsSelectedWhenTheSelectionHoldsItsAnchor)
{
    esCanvas canvas(3000, 2000);
    esCvsAnchor anchor;
    anchor.SetCanvas(&canvas);
    EXPECT_EQ(canvas.GetAnchor(), &anchor);
    esCanvasRow* row = new esCanvasRow(&anchor);
    anchor.SetRow(row);
    row->m_rcRow = zRect(1000, 1000, 4000, 3000);

    layouttest::LogicalCanvas surface(200, 200, 20000, 20000);
    esRender render(&surface.dc, nullptr);
    render.SetModeFlags(ES_MODE_TEXT);
    esDrawInfo info(&render);
    esSelector sel(nullptr);
    info.m_pSelector = &sel;
    // The middle of the canvas, in pixels.
    const int px = 25, py = 20;
    const DWORD white = 0xFFFFFFFF;
    row->Draw(&render, 0, 0, nullptr, 0x20000000);
    EXPECT_TRUE(testsupport::NearColor(surface.surface.Pixel(px, py), white, 8)) << "no draw info";
    row->Draw(&render, 0, 0, &info, 0);
    EXPECT_TRUE(testsupport::NearColor(surface.surface.Pixel(px, py), white, 8)) << "selection mode 0";
    row->Draw(&render, 0, 0, &info, 1);
    EXPECT_TRUE(testsupport::NearColor(surface.surface.Pixel(px, py), white, 8)) << "the anchor is not selected";
    row->Draw(&render, 0, 0, &info, 0x20000000);
    EXPECT_FALSE(testsupport::NearColor(surface.surface.Pixel(px, py), white, 8)) << "everything selected";

    anchor.SetCanvas(nullptr);
    EXPECT_EQ(canvas.GetAnchor(), nullptr);
}
