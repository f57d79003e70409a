// Transforms of a canvas in its page (origin moves in text, drag rotation in steps, the scale
// box) and of its selection (matrices, rotated copies, arrays of copies).
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// The solid rectangles of the canvas's shapes, in order.
std::vector<zRect> Solids(esCanvas& canvas)
{
    std::vector<zRect> out;
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext()) out.push_back(s->GetSolidRect(1));
    return out;
}

// A drawing page whose page layer holds one selected rectangle 1000..2000 x 1000..1500.
struct SelectionPage
{
    CanvasStoreOwner owner;
    esCanvasList list;
    esCanvas* layer;
    esStyleSheet sheet{nullptr};
    SelectionPage()
    {
        // Initialize gives the list its fixed first canvas, so GetFirst must come after it; the
        // selection tests work on that canvas.
        list.Initialize(&owner);
        layer = list.GetFirst();
        esShapeLine* rect = shapetest::RectLine(RECT{1000, 1000, 2000, 1500});
        layer->AddItem(rect, 1);
        layer->SetSelObj(rect, 3);
        if (esSelState* s = layer->State()) s->UpdateSelInfo();
    }
};
} // namespace

// The wanted offsets of the anchored rows are multiples of 400. A positive remainder above half a
// step goes up (300 gives 400), exactly half does not (200 gives 0), and negative moves are cut
// towards zero (-300 gives 0, -500 gives -400).
TEST(CanvasOffset, AnAnchoredCanvasWithShapesMovesByWholeMillimetresAFreeOneExactly)
{
    struct Case
    {
        int d;
        int anchored;
        int want;
    } cases[] = {{300, 1, 400}, {-300, 1, 0}, {200, 1, 0}, {-500, 1, -400}, {300, 0, 300}, {-300, 0, -300}};
    for (const Case& c : cases)
    {
        esCvsAnchor anchor;
        esCanvas canvas(5000, 3000);
        canvas.AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
        if (c.anchored) canvas.SetHost(&anchor);
        canvas.Offset(c.d, 0);
        EXPECT_EQ(canvas.offx(), c.want) << c.d << " anchored " << c.anchored;
        // Canvas and anchor are both locals, so the link between them is cut before either is
        // destroyed.
        canvas.SetHost(nullptr);
    }
}

// Rotate runs in three phases given by its first argument: 0 starts the drag, 1 turns to an angle
// measured from the start, 2 releases. Seven degrees becomes 5 in the five-degree steps but stays
// 7 in steps of one, so for this angle the Ctrl and Shift rows expect the same result.
TEST(CanvasRotate, ADragTurnsInFiveDegreeStepsOneWithCtrlFreeWithShift)
{
    struct Case
    {
        UINT flags;
        double want;
    } cases[] = {{0, 5}, {0x8, 7}, {0x4, 7}};
    for (const Case& c : cases)
    {
        esCanvas canvas(5000, 3000);
        ASSERT_EQ(canvas.Rotate(0, 0, 0), 1);
        EXPECT_EQ(canvas.Rotate(1, 7.0f, c.flags), 1);
        EXPECT_NEAR(canvas.GetAngle(), c.want, 1e-3) << c.flags;
        // The same step again changes nothing.
        EXPECT_EQ(canvas.Rotate(1, 7.0f, c.flags), 0);
        // The history opens only after the turning, so the single code found below comes from the
        // release and not from the drag steps.
        CanvasUndo undo;
        EXPECT_EQ(canvas.Rotate(2, 0, 0), 1);
        EXPECT_EQ(undo.Codes(), std::vector<WORD>{0x216});
    }
}

TEST(CanvasRotate, TheReleaseRecordsNothingWhenTheCanvasIsWhereItStarted)
{
    esCanvas canvas(5000, 3000);
    canvas.Rotate(0, 0, 0);
    // Two degrees round to step 0 of the five-degree grid, so this call reports no change and the
    // release finds the canvas at its starting angle.
    EXPECT_EQ(canvas.Rotate(1, 2.0f, 0), 0);
    CanvasUndo undo;
    EXPECT_EQ(canvas.Rotate(2, 0, 0), 0);
    EXPECT_TRUE(undo.Codes().empty());
}

TEST(CanvasSelectionMatrix, TheIdentityChangesAndRecordsNothing)
{
    SelectionPage page;
    CanvasUndo undo;
    Gdiplus::Matrix identity;
    EXPECT_EQ(page.layer->MultiplyMatrix(&identity, 1109, 1), 0);
    // This has to be checked before the move below, which records into the same history.
    EXPECT_TRUE(undo.Codes().empty());
    Gdiplus::Matrix move;
    move.Translate(100, 0);
    EXPECT_EQ(page.layer->MultiplyMatrix(&move, 1109, 1), 1);
    EXPECT_FALSE(undo.Codes().empty());
    EXPECT_EQ(Solids(*page.layer)[0].left, 1100);
}

TEST(CanvasRotatedCopies, FourAtNinetyDegreesLeaveTheSourceAndAddThreeCopiesRoundTheOrigin)
{
    SelectionPage page;
    CanvasUndo undo;
    // The count of 4 includes the source, so three copies are added, one for each further quarter
    // turn.
    page.layer->RotateSelected(0, 0, 90.0f, POINT{0, 0}, 4, &page.sheet);
    const std::vector<zRect> solids = Solids(*page.layer);
    ASSERT_EQ(solids.size(), 4u);
    EXPECT_EQ(solids[0], zRect(1000, 1000, 2000, 1500)) << "turned by 360: unmoved";
    // Turned by 90, 180 and 270 degrees about the origin (y grows downwards).
    const zRect want[] = {zRect(-1500, 1000, -1000, 2000), zRect(-2000, -1500, -1000, -1000),
                          zRect(1000, -2000, 1500, -1000)};
    // Copy i follows the source in the child order, hence i + 1. With y downwards a quarter turn
    // takes (x, y) to (-y, x), so 1000..2000 x 1000..1500 becomes -1500..-1000 x 1000..2000. One
    // unit of slack allows for rounding of the turned corners.
    for (int i = 0; i < 3; i++)
    {
        EXPECT_NEAR(solids[i + 1].left, want[i].left, 1) << i;
        EXPECT_NEAR(solids[i + 1].top, want[i].top, 1) << i;
        EXPECT_NEAR(solids[i + 1].right, want[i].right, 1) << i;
        EXPECT_NEAR(solids[i + 1].bottom, want[i].bottom, 1) << i;
    }
}

TEST(CanvasArrays, AGridLeavesOutItsFirstCellAndARowOfZeroRowsRunsDiagonally)
{
    {
        SelectionPage page;
        CanvasUndo undo;
        page.layer->MakeArray(0, 3000, 2000, 3, 2, &page.sheet);
        const std::vector<zRect> solids = Solids(*page.layer);
        ASSERT_EQ(solids.size(), 6u);
        // Three columns by two rows are six cells, filled row by row. The cell at (0, 0) is
        // missing here because the source shape already stands in it.
        const POINT offsets[] = {{3000, 0}, {6000, 0}, {0, 2000}, {3000, 2000}, {6000, 2000}};
        for (int i = 0; i < 5; i++)
        {
            EXPECT_EQ(solids[i + 1].left, 1000 + offsets[i].x) << i;
            EXPECT_EQ(solids[i + 1].top, 1000 + offsets[i].y) << i;
        }
        // The copies are the selection, the last one leading.
        EXPECT_EQ(page.layer->GetActive(), page.layer->GetLastChild());
        // The source gives up its selection to the copies.
        EXPECT_EQ(page.layer->GetFirstChild()->m_nObjKey, 0);
    }
    {
        SelectionPage page;
        CanvasUndo undo;
        // With zero rows, the column count alone gives the number of shapes, source included, and
        // each copy moves by both spacings: 1000 + 3000 = 4000 across and 1000 + 2000 = 3000 down,
        // then 7000 and 5000.
        page.layer->MakeArray(0, 3000, 2000, 3, 0, &page.sheet);
        const std::vector<zRect> solids = Solids(*page.layer);
        ASSERT_EQ(solids.size(), 3u);
        EXPECT_EQ(solids[1].left, 4000);
        EXPECT_EQ(solids[1].top, 3000);
        EXPECT_EQ(solids[2].left, 7000);
        EXPECT_EQ(solids[2].top, 5000);
    }
}

TEST(CanvasScaleBox, ACornerHandleNeverShrinksTheDiagonalBelowTwoHundredUnits)
{
    esCanvas canvas(5000, 3000);
    canvas.AddItem(shapetest::RectLine(RECT{0, 0, 5000, 3000}), 1);
    canvas.RecalcLayout();
    CanvasUndo undo;
    // This frame is 10 x 10, a diagonal of about 14, so following it exactly would go far below
    // the least diagonal of 200.
    RECT tiny{4990, 2990, 5000, 3000};
    canvas.ScaleFrame(&tiny, 0);
    const zRect s = Solids(canvas)[0];
    const double diagonal = std::hypot((double)s.Width(), (double)s.Height());
    EXPECT_NEAR(diagonal, 200, 2);
    // Handle 0 keeps the opposite corner (right, bottom) in place.
    EXPECT_NEAR(s.right, 5000, 1);
    EXPECT_NEAR(s.bottom, 3000, 1);
}
