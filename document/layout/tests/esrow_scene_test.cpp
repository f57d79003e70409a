#include <gtest/gtest.h>
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/layout/esrow.h"
#include "document/layout/tests/layout_canvas.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/esintext.h"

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
