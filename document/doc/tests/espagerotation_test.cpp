// The page rotation: its turn-scale limit, its two transforms and the points it turns back.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/segments/essegon.h"
#include "document/shapes/esshapepath.h"

// The limit keeps the smallest value since it was last switched off, and a request below it
// wins once the limit is 10 or more.
TEST(PageRotation, TheTurnScaleKeepsTheSmallestValueUntilSwitchedOff)
{
    esPageRotation rotation(nullptr);
    rotation.SetTurnScale(150);
    rotation.SetTurnScale(120);
    rotation.SetTurnScale(200);
    EXPECT_EQ(rotation.GetTurnScale(100), 100);
    EXPECT_EQ(rotation.GetTurnScale(130), 120);
    rotation.SetTurnScale(0);
    EXPECT_EQ(rotation.GetTurnScale(100), -120);
    rotation.SetTurnScale(300);
    EXPECT_EQ(rotation.GetTurnScale(400), 300) << "switched on again at the new value";
    rotation.Reset();
    EXPECT_EQ(rotation.GetTurnScale(100), -300);
}

TEST(PageRotation, ATurnAboutAPointMovesPointsAroundItAndATinyAngleIsNone)
{
    esPageRotation rotation(nullptr);
    rotation.SetRotate(90, zPoint(1000, 1000), zPoint(5000, 1000));
    EXPECT_FALSE(rotation.IsIdentity());
    EXPECT_FLOAT_EQ(rotation.GetAngle(), 90);
    POINT p{2000, 1000};
    rotation.Unrotate(&p, 0);
    EXPECT_EQ(p.x, 1000);
    EXPECT_EQ(p.y, 2000);
    POINT q{6000, 1000};
    rotation.Unrotate(&q, 1);
    EXPECT_EQ(q.x, 5000);
    EXPECT_EQ(q.y, 2000);

    rotation.SetRotate(1e-6f, zPoint(1000, 1000), zPoint(1000, 1000));
    EXPECT_TRUE(rotation.IsIdentity());
    POINT r{2000, 1000};
    rotation.Unrotate(&r, 0);
    EXPECT_EQ(r.x, 2000);
    EXPECT_EQ(r.y, 1000);
}

// Translate by -origin, scale, rotate, translate by (dx, dy): the origin lands on (dx, dy).
TEST(PageRotation, AFullTransformTakesTheOriginToTheShift)
{
    esPageRotation rotation(nullptr);
    rotation.ResetTransfrom(Gdiplus::PointF(100, 200), Gdiplus::PointF(300, 200), 90, 2, 50, 60);
    Gdiplus::PointF points[2] = {{100, 200}, {110, 200}};
    rotation.GetMatrix(0)->TransformPoints(points, 2);
    EXPECT_NEAR(points[0].X, 50, 1e-3);
    EXPECT_NEAR(points[0].Y, 60, 1e-3);
    EXPECT_NEAR(points[1].X, 50, 1e-3) << "10 to the right, doubled and turned a quarter";
    EXPECT_NEAR(points[1].Y, 80, 1e-3);
    Gdiplus::PointF other(300, 200);
    rotation.GetMatrix(1)->TransformPoints(&other, 1);
    EXPECT_NEAR(other.X, 50, 1e-3);
    rotation.Reset();
    EXPECT_TRUE(rotation.IsIdentity());
    EXPECT_FALSE(rotation.IsFocused());
}

// The page list owns one rotation and resets it when another page becomes active.
TEST(PageRotation, ThePageListResetsItsRotationWhenTheActivePageChanges)
{
    esDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    doc.get_ppl()->Add(esPageList::CreatePage(ES_TYPE_TEXTPAGE));
    doc.AdjustLayoutPages(1);
    esPageRotation* rotation = doc.get_ppl()->GetPageRotation();
    ASSERT_NE(rotation, nullptr);
    doc.get_ppl()->SetActiveGPage(0, 0);
    rotation->SetRotate(30, zPoint(0, 0), zPoint(0, 0));
    rotation->SetFocusState(1);
    doc.get_ppl()->SetActiveGPage(0, 0);
    EXPECT_FALSE(rotation->IsIdentity()) << "the same page keeps its turn";
    doc.get_ppl()->SetActiveGPage(1, 0);
    EXPECT_TRUE(rotation->IsIdentity());
    EXPECT_FALSE(rotation->IsFocused());
}

// A canvas is bounded by its frame, a shape on it by its solid rectangle, both with the canvas's
// transform onto the page; anything else has no bounding.
TEST(PageRotation, AnObjectIsBoundedByItsFrameOrSolidRectangleUnderItsCanvasTransform)
{
    esCanvas canvas(4000, 3000);
    canvas.SetOffset(500, 700);
    canvas.matrix()->Rotate(30.0f);
    auto* path = new esShapePath();
    path->AddSegObject(new esSegGon(zPoint(100, 200), zPoint(900, 600)), 1);
    canvas.AddItem(path, 1);
    Gdiplus::Matrix expected;
    canvas.GetMatrix(&expected);
    float want[6], got[6];
    expected.GetElements(want);

    zRect rect;
    Gdiplus::Matrix m;
    ASSERT_EQ(esPageRotation::GetObjBounding(&canvas, rect, m), 1);
    EXPECT_TRUE(rect == canvas.GetFrameRect());
    m.GetElements(got);
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(got[i], want[i]) << i;

    ASSERT_EQ(esPageRotation::GetObjBounding(path, rect, m), 1);
    EXPECT_TRUE(rect == path->GetSolidRect(1));
    m.GetElements(got);
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(got[i], want[i]) << i;

    esShapePath loose;
    EXPECT_EQ(esPageRotation::GetObjBounding(&loose, rect, m), 0);
    EXPECT_EQ(esPageRotation::GetObjBounding(nullptr, rect, m), 0);
}
