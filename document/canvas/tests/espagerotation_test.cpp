// The page rotation: its turn-scale limit, its two transforms and the points it turns back.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/core/epgeometry.h"
#include "document/edit/estextui.h"
#include "document/segments/essegon.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"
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

// A canvas is bounded by its frame, a shape on it by its bounding, both with the canvas's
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
    EXPECT_TRUE(rect == path->GetBounding(1));
    m.GetElements(got);
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(got[i], want[i]) << i;

    esShapePath loose;
    EXPECT_EQ(esPageRotation::GetObjBounding(&loose, rect, m), 0);
    EXPECT_EQ(esPageRotation::GetObjBounding(nullptr, rect, m), 0);
}

namespace
{
// A text page with a floating canvas turned by 30 degrees about its centre, holding a text box
// segment; the edit controller can be put on the box.
struct TurnedBox
{
    TurnedBox()
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        list = doc.get_ppl();
        list->RecalcLayoutPages();
        ui = doc.GetTextUI();
        canvas = new esCanvas(6000, 4000);
        canvas->SetOffset(2000, 3000);
        const RECT frame = canvas->GetFrameRect();
        canvas->matrix()->RotateAt(30.0f, Gdiplus::PointF((frame.left + frame.right) / 2.0f, (frame.top + frame.bottom) / 2.0f));
        page->GetCanvasList()->Append(canvas);
        const RECT r{1000, 1000, 4000, 2500};
        auto* seg = new esSegTextBox(&r);
        seg->OnCreate(doc.GetStyleSheet());
        holder = new esShapeHolder();
        holder->SetSeg(seg);
        canvas->AddItem(holder, 1);
        box = seg->GetTextBox();
    }
    ~TurnedBox() { ui->SetTextUI(nullptr); }

    // The centre of a rectangle through m.
    static zPoint Centre(const zRect& r, const Gdiplus::Matrix& m)
    {
        Gdiplus::Point c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        m.TransformPoints(&c, 1);
        return zPoint(c.X, c.Y);
    }

    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esPageList* list = nullptr;
    esTextUI* ui = nullptr;
    esCanvas* canvas = nullptr;
    esShapeHolder* holder = nullptr;
    esTextBox* box = nullptr;
};

void ExpectSameMatrix(const Gdiplus::Matrix& a, const Gdiplus::Matrix& b)
{
    float x[6], y[6];
    a.GetElements(x);
    b.GetElements(y);
    for (int i = 0; i < 6; i++) EXPECT_NEAR(x[i], y[i], 1e-3) << i;
}
} // namespace

// A text box being edited inside a turned segment turns the page back by its angle about its
// centre, so that the box stands upright; drawing through the turn puts the box level.
TEST(PageRotation, AnEditedTextBoxInATurnedSegmentTurnsThePageUpright)
{
    TurnedBox t;
    ASSERT_NE(t.box, nullptr);
    ASSERT_EQ(t.ui->SetTextUI(t.box), 1);
    ASSERT_EQ(t.list->GetFocusObject(nullptr, 1), t.box);

    zRect rect;
    Gdiplus::Matrix m;
    ASSERT_EQ(esPageRotation::GetObjBounding(t.box, rect, m), 1);
    EXPECT_TRUE(rect == zRect(t.box->GetBounds()));
    EXPECT_NEAR(epCalcAngle(&m), 30.0, 0.01);
    const zPoint c = TurnedBox::Centre(rect, m);

    esPageRotation* rotation = t.list->GetPageRotation();
    EXPECT_EQ(rotation->UpdateFocusObject(0), 1);
    EXPECT_EQ(rotation->GetFocusObj(), t.box);
    EXPECT_TRUE(rotation->IsFocused());
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f);
    esPageRotation expected(nullptr);
    expected.SetRotate(-30.0f, c, c);
    ExpectSameMatrix(*rotation->GetMatrix(0), *expected.GetMatrix(0));
    ExpectSameMatrix(*rotation->GetMatrix(1), *expected.GetMatrix(0));

    // The box's transform followed by the turn leaves its x axis level.
    Gdiplus::Matrix upright;
    upright.Multiply(&m, Gdiplus::MatrixOrderAppend);
    upright.Multiply(rotation->GetMatrix(0), Gdiplus::MatrixOrderAppend);
    EXPECT_NEAR(epCalcAngle(&upright), 0.0, 0.01);

    // Editing the body instead: no turnable focus, the turn is reset.
    t.ui->SetTextUI(nullptr);
    t.page->GetCanvasList()->ReseCanvas(t.page->GetCanvasList()->GetFirst());
    ASSERT_EQ(t.list->CheckSetTextUI(1), 1);
    EXPECT_EQ(t.list->GetFocusObject(nullptr, 1), nullptr);
    EXPECT_EQ(rotation->UpdateFocusObject(0), 0);
    EXPECT_TRUE(rotation->IsIdentity());
    EXPECT_FALSE(rotation->IsFocused());
}

// A probe only takes the focus over: a change answers 1 (-1 for none), the same focus 0, and
// no transform changes.
TEST(PageRotation, AProbeTakesTheFocusOverOnceAndTurnsNothing)
{
    TurnedBox t;
    ASSERT_EQ(t.ui->SetTextUI(t.box), 1);
    esPageRotation* rotation = t.list->GetPageRotation();
    EXPECT_EQ(rotation->UpdateFocusObject(1), 1);
    EXPECT_EQ(rotation->GetFocusObj(), t.box);
    EXPECT_TRUE(rotation->IsFocused());
    EXPECT_TRUE(rotation->IsIdentity());
    EXPECT_EQ(rotation->UpdateFocusObject(1), 0);

    t.ui->SetTextUI(nullptr);
    t.page->GetCanvasList()->ReseCanvas(t.page->GetCanvasList()->GetFirst());
    EXPECT_EQ(rotation->UpdateFocusObject(1), -1) << "the focus left";
    EXPECT_EQ(rotation->GetFocusObj(), nullptr);
    EXPECT_FALSE(rotation->IsFocused());
    EXPECT_EQ(rotation->UpdateFocusObject(1), 0);
}

// The focused canvas itself turns the page by its own angle; a shape is bounded but never
// turns it; a formula box outside any segment has no bounding.
TEST(PageRotation, AFocusedTurnedCanvasTurnsThePageAndALooseFormulaBoxCannot)
{
    TurnedBox t;
    t.canvas->SetFocus();
    ASSERT_TRUE(t.canvas->IsFocused());
    ASSERT_EQ(t.list->GetFocusObject(nullptr, 1), t.canvas);
    esPageRotation* rotation = t.list->GetPageRotation();
    EXPECT_EQ(rotation->UpdateFocusObject(0), 1);
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f);
    Gdiplus::Matrix m;
    t.canvas->GetMatrix(&m);
    POINT c = TurnedBox::Centre(t.canvas->GetFrameRect(), m);
    const POINT before = c;
    rotation->Unrotate(&c, 0);
    EXPECT_NEAR(c.x, before.x, 1) << "the centre stays";
    EXPECT_NEAR(c.y, before.y, 1);

    zRect rect;
    Gdiplus::Matrix shapeMatrix;
    EXPECT_EQ(esPageRotation::GetObjBounding(t.holder, rect, shapeMatrix), 1);
    EXPECT_NEAR(epCalcAngle(&shapeMatrix), 30.0, 0.01);

    esFormulaBox loose;
    Gdiplus::Matrix none;
    EXPECT_EQ(esPageRotation::GetObjBounding(&loose, rect, none), 0);
    EXPECT_TRUE(none.IsIdentity());
}

// The turn reaches a device context as its world transform: a level bar drawn through a quarter
// turn about the surface's centre lands upright; without a turn the DC is left alone.
TEST(PageRotation, ADeviceContextDrawsThroughTheTurn)
{
    const DWORD white = 0xFFFFFFFF, red = 0xFFC80000;
    for (float angle : {90.0f, 0.0f})
    {
        testsupport::DibSurface s(40, 40);
        s.Fill(white);
        eg_gui::GDC dc(s.dc());
        esPageRotation rotation(nullptr);
        rotation.SetRotate(angle, zPoint(20, 20), zPoint(0, 0));
        rotation.TranslateTransform(&dc, 0);
        HBRUSH brush = ::CreateSolidBrush(RGB(200, 0, 0));
        const RECT bar{4, 18, 36, 22};
        ::FillRect(s.dc(), &bar, brush);
        ::DeleteObject(brush);
        if (angle != 0)
        {
            EXPECT_EQ(s.Pixel(20, 6), red) << "the bar stands upright";
            EXPECT_EQ(s.Pixel(20, 33), red);
            EXPECT_EQ(s.Pixel(6, 20), white);
            EXPECT_EQ(s.Pixel(33, 20), white);
            EXPECT_EQ(::GetGraphicsMode(s.dc()), GM_ADVANCED);
        }
        else
        {
            EXPECT_EQ(s.Pixel(6, 20), red) << "no turn, the bar lies level";
            EXPECT_EQ(s.Pixel(20, 6), white);
        }
    }
}
