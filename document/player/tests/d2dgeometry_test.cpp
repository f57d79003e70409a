/*
 * These tests check geometry objects, stroke styles and prepared fill and stroke forms against
 * exact numbers and real pixels. The first group reads bounds, caps and dashes back from the
 * native objects, since stroke styles need just a device and no drawing surface; its widening test
 * also fills the outline on a software target. The second group draws through a target bound to a
 * 64 x 64 surface. Its fixture opens the frame in SetUp, and each test ends it with Finish before
 * reading pixels. Expected positions follow from the shapes' coordinates and the transforms set
 * just before the draw.
 */
#include <gtest/gtest.h>

#include <d2d1.h>
#include <d2d1_1.h>
#include <windows.h>

#include "document/brushes/esscriber.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"

#include <vector>

#include "document/player/tests/boundtarget.h"
#include "testsupport/testsupport.h"

using testsupport::DibSurface;

namespace
{
// A target that only lends its device: stroke styles need nothing else.
class DeviceOnly : public D2DRenderTarget
{
public:
    // Borrows the device by plain pointer. The tests pass the fixture's member, which outlives any
    // target local to a test body.
    explicit DeviceOnly(D2DDevice* device) { m_pDevice = device; }
};

// Googletest builds a new fixture for each test, so every test starts with its own factories and
// no state is carried over.
class GeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so the tests may use the
        // factories without checking them again.
        ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    }
    // Reads the dash array back in two steps: the count sizes the vector, then the values are
    // copied in. A style without dashes gives an empty vector, and GetDashes is not called for it.
    std::vector<float> Dashes(ID2D1StrokeStyle* style)
    {
        std::vector<float> out(style->GetDashesCount());
        if (!out.empty()) style->GetDashes(out.data(), (UINT32)out.size());
        return out;
    }
    D2DDevice device;
};
} // namespace

TEST_F(GeometryTest, EllipseIsInscribedInItsRectangle)
{
    D2DGeometry geometry;
    // The centre is the middle of the rectangle, ((10 + 30) / 2, (20 + 60) / 2) = (20, 40), and
    // the radii are half its width and height, 10 and 20.
    geometry.CreateEllipseGeometry(&device, D2D1::RectF(10, 20, 30, 60));
    ASSERT_EQ(1, geometry.IsValid());
    D2D1_ELLIPSE ellipse{};
    // The cast is unchecked; it holds because CreateEllipseGeometry has just made the shape.
    static_cast<ID2D1EllipseGeometry*>(geometry.GetGeometry())->GetEllipse(&ellipse);
    EXPECT_FLOAT_EQ(20, ellipse.point.x);
    EXPECT_FLOAT_EQ(40, ellipse.point.y);
    EXPECT_FLOAT_EQ(10, ellipse.radiusX);
    EXPECT_FLOAT_EQ(20, ellipse.radiusY);
    D2D_RECT_F bounds{};
    ASSERT_EQ(1, geometry.GetBounds(bounds));
    EXPECT_NEAR(10, bounds.left, 0.01);
    EXPECT_NEAR(20, bounds.top, 0.01);
    EXPECT_NEAR(30, bounds.right, 0.01);
    EXPECT_NEAR(60, bounds.bottom, 0.01);
}

TEST_F(GeometryTest, ShapesReplaceEachOtherAndNeedAFactory)
{
    D2DGeometry geometry;
    D2D_RECT_F bounds{};
    EXPECT_EQ(0, geometry.GetBounds(bounds));
    // Without a device there is no factory to make the shape, so the object stays empty instead of
    // failing later.
    geometry.CreateRectGeometry(nullptr, D2D1::RectF(0, 0, 1, 1));
    EXPECT_EQ(0, geometry.IsValid());

    geometry.CreateRectGeometry(&device, D2D1::RectF(1, 2, 3, 4));
    ASSERT_EQ(1, geometry.GetBounds(bounds));
    EXPECT_FLOAT_EQ(3, bounds.right);
    // No Destroy comes first: creating a shape over an existing one has to replace it.
    geometry.CreateRoundRectGeometry(&device, D2D1::RectF(0, 0, 40, 20), 5, 5);
    ASSERT_EQ(1, geometry.GetBounds(bounds));
    EXPECT_NEAR(40, bounds.right, 0.01);
    EXPECT_NEAR(20, bounds.bottom, 0.01);
    // The bounds alone would be the same for a plain 40 x 20 rectangle, so the type is checked as
    // well.
    EXPECT_NE(nullptr, dynamic_cast<ID2D1RoundedRectangleGeometry*>(geometry.GetGeometry()));
    geometry.Destroy();
    EXPECT_EQ(0, geometry.IsValid());
}

TEST_F(GeometryTest, PathsAreBuiltOrAbandoned)
{
    D2DGeometry geometry;
    EXPECT_EQ(nullptr, geometry.BeginPath(nullptr));
    // BeginPath and EndPath form a pair, and the geometry is complete only after EndPath. On
    // success the sink goes to EndPath and the test does not release it; a caller that gives up
    // releases the sink itself and passes null.
    ID2D1GeometrySink* sink = geometry.BeginPath(&device);
    ASSERT_NE(nullptr, sink);
    sink->BeginFigure(D2D1::Point2F(5, 5), D2D1_FIGURE_BEGIN_FILLED);
    sink->AddLine(D2D1::Point2F(25, 15));
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    geometry.EndPath(sink);
    D2D_RECT_F bounds{};
    ASSERT_EQ(1, geometry.GetBounds(bounds));
    EXPECT_FLOAT_EQ(25, bounds.right);
    EXPECT_FLOAT_EQ(15, bounds.bottom);

    // The caller gives up: its half-built path goes.
    sink = geometry.BeginPath(&device);
    // The finished path from above is still in the object when this one begins, yet after the
    // abandoned attempt the object is empty: the earlier shape does not come back.
    ASSERT_NE(nullptr, sink);
    sink->Release();
    geometry.EndPath(nullptr);
    EXPECT_EQ(0, geometry.IsValid());
}

// In these rows the low byte selects the dashes, the third hex digit the start cap and the fourth
// the end cap. So 0x2200 is round at both ends, 0x300 has a triangular start and a flat end, and
// 0x1500 has a square end while its 5 gives a flat start. Low bytes 0x8D and 0xF give no dashes.
TEST_F(GeometryTest, StrokeStyleWordTable)
{
    int penCount = 0;
    // The dashes expected for word 3 come from the scriber's own table, so the two cannot drift
    // apart. The call must precede the case table, which copies the values.
    const float* pen = esScriber::GetPenDash(3, penCount);
    struct Case
    {
        int word;
        D2D1_CAP_STYLE start, end;
        std::vector<float> dashes;
    } cases[] = {
        {0x2200, D2D1_CAP_STYLE_ROUND, D2D1_CAP_STYLE_ROUND, {}},
        {0x83, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, {8, 3, 2, 3}},
        {0x8C, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, {8, 2, 2, 2, 2, 2}},
        {0x86, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, {2, 1.5f}},
        {0x8D, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, {}},
        {0x300, D2D1_CAP_STYLE_TRIANGLE, D2D1_CAP_STYLE_FLAT, {}},
        {0x1500, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_SQUARE, {}},
        {0x3, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, std::vector<float>(pen, pen + penCount)},
        {0xF, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, {}},
    };
    // With a count of zero the row for word 3 would expect a solid line and no longer test any
    // dashes.
    ASSERT_GT(penCount, 0);
    DeviceOnly target(&device);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        // A new style for each row is essential: Create on a style that already exists returns 1
        // but keeps the old one, so a shared object would show the first row's values throughout.
        D2DStrokeStyle style;
        ASSERT_EQ(1, style.Create(&target, c.word));
        ID2D1StrokeStyle* native = style;
        EXPECT_EQ(c.start, native->GetStartCap());
        EXPECT_EQ(c.end, native->GetEndCap());
        // The dash cap, the join and the miter limit do not depend on the word; they are the same
        // in every row.
        EXPECT_EQ(D2D1_CAP_STYLE_FLAT, native->GetDashCap());
        EXPECT_EQ(D2D1_LINE_JOIN_MITER, native->GetLineJoin());
        EXPECT_FLOAT_EQ(2.0f, native->GetMiterLimit());
        // The native style is custom exactly when the row has dashes; otherwise it is solid.
        EXPECT_EQ(c.dashes.empty() ? D2D1_DASH_STYLE_SOLID : D2D1_DASH_STYLE_CUSTOM, native->GetDashStyle());
        EXPECT_EQ(c.dashes, Dashes(native));
    }
}

TEST_F(GeometryTest, StrokeStyleIsMadeOnce)
{
    D2DStrokeStyle style;
    D2DRenderTarget noDevice;
    // Both refusals leave the style empty and usable, as the Create with a real device below
    // shows.
    EXPECT_EQ(0, style.Create(&noDevice, 0));
    EXPECT_EQ(0, style.Create(nullptr, 0));
    DeviceOnly target(&device);
    ASSERT_EQ(1, style.Create(&target, 0x2200));
    // Borrowed pointer, valid until Destroy; it is not touched after that.
    ID2D1StrokeStyle* first = style.GetStrokeStyle();
    // Success here means that a style exists, not that the word was applied. Word 0x0101 would
    // give a square start cap, but the cap stays round until Destroy lets Create build again.
    EXPECT_EQ(1, style.Create(&target, 0x0101));
    EXPECT_EQ(first, style.GetStrokeStyle());
    EXPECT_EQ(D2D1_CAP_STYLE_ROUND, first->GetStartCap());
    style.Destroy();
    EXPECT_EQ(0, style.IsValid());
    ASSERT_EQ(1, style.Create(&target, 0x0101));
    EXPECT_EQ(D2D1_CAP_STYLE_SQUARE, style.GetStrokeStyle()->GetStartCap());
}

TEST_F(GeometryTest, WideningMakesTheStrokedArea)
{
    DeviceOnly target(&device);
    D2DGeometry empty;
    // There is nothing to widen, so the call reports 0 and must not leave an empty outline behind.
    EXPECT_EQ(0, empty.ConvertToWidenGeometry(&target, 4, nullptr));
    EXPECT_EQ(0, empty.IsValid());

    D2DGeometry line;
    ID2D1GeometrySink* sink = line.BeginPath(&device);
    ASSERT_NE(nullptr, sink);
    sink->BeginFigure(D2D1::Point2F(10, 10), D2D1_FIGURE_BEGIN_HOLLOW);
    sink->AddLine(D2D1::Point2F(50, 10));
    sink->AddLine(D2D1::Point2F(50, 40));
    sink->EndFigure(D2D1_FIGURE_END_OPEN);
    line.EndPath(sink);
    // Kept to compare addresses: equal after a failed widening, different once the outline has
    // replaced the line.
    ID2D1Geometry* before = line.GetGeometry();
    // A failed widening keeps the geometry.
    EXPECT_EQ(0, line.ConvertToWidenGeometry(&target, 0, nullptr));
    EXPECT_EQ(before, line.GetGeometry());
    // A width of 4 reaches 2 to each side, so the top is 10 - 2 = 8 and the right edge 50 + 2 =
    // 52. Left and bottom stay at 10 and 40, because without a style the open ends have flat caps
    // that stop at the end points.
    ASSERT_EQ(1, line.ConvertToWidenGeometry(&target, 4, nullptr));
    EXPECT_NE(before, line.GetGeometry());
    D2D_RECT_F bounds{};
    ASSERT_EQ(1, line.GetBounds(bounds));
    EXPECT_NEAR(10, bounds.left, 0.01);
    EXPECT_NEAR(8, bounds.top, 0.01);
    EXPECT_NEAR(52, bounds.right, 0.01);
    EXPECT_NEAR(40, bounds.bottom, 0.01);

    // Filled, the outline covers the stroke's pixels and nothing inside the corner.
    testsupport::DibSurface surface(64, 64);
    // A white ground, so that black pixels can only come from the fill.
    surface.Fill(0xFFFFFFFF);
    const D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                              {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                              0,
                                              0,
                                              D2D1_RENDER_TARGET_USAGE_NONE,
                                              D2D1_FEATURE_LEVEL_DEFAULT};
    ID2D1DCRenderTarget* dc = nullptr;
    ASSERT_EQ(S_OK, device.GetDirect2dFactory()->CreateDCRenderTarget(&props, &dc));
    RECT all{0, 0, 64, 64};
    // A DC target must be bound to a device context before BeginDraw.
    dc->BindDC(surface.dc(), &all);
    ID2D1SolidColorBrush* brush = nullptr;
    dc->CreateSolidColorBrush(D2D1::ColorF(0, 0, 0), nullptr, &brush);
    dc->BeginDraw();
    dc->FillGeometry(line.GetGeometry(), brush);
    EXPECT_EQ(S_OK, dc->EndDraw());
    // The horizontal arm covers y from 8 to 12 and the vertical one x from 48 to 52, which puts
    // the first three points inside the stroke. Point (30, 25) lies in the angle between the arms
    // and (30, 14) just below the upper arm, so both stay white.
    EXPECT_EQ(0xFF000000u, surface.Pixel(30, 10));
    EXPECT_EQ(0xFF000000u, surface.Pixel(50, 25));
    EXPECT_EQ(0xFF000000u, surface.Pixel(50, 10));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(30, 25));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(30, 14));
    brush->Release();
    dc->Release();
}

// ---------------------------------------------------------------- realizations

namespace
{
const DWORD kPaper = 0xFFFFFFFF;
const DWORD kRed = 0xFFFF0000;

// Holds an open frame on the bound target and a red brush. Draws must come before Finish and pixel
// checks after it.
class RelizeTest : public BoundTargetTest
{
protected:
    RelizeTest() : BoundTargetTest(64, 64, true) {}

    void SetUp() override
    {
        BoundTargetTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be tested here before the target is used.
        if (HasFatalFailure()) return;
        ASSERT_EQ(1, boss.BeginDraw());
        ASSERT_EQ(1, red.Create(&boss, D2DColorF(kRed)));
    }
    // The square (0, 0)-(16, 16) as two triangles.
    ID2D1Mesh* SquareMesh()
    {
        ID2D1Mesh* mesh = nullptr;
        EXPECT_EQ(S_OK, boss.GetRenderTarget()->CreateMesh(&mesh));
        ID2D1TessellationSink* sink = nullptr;
        EXPECT_EQ(S_OK, mesh->Open(&sink));
        // The halves share the diagonal from (0, 0) to (16, 16), so they cover the square with no
        // gap or overlap.
        const D2D1_TRIANGLE halves[2] = {{{0, 0}, {16, 0}, {16, 16}}, {{0, 0}, {16, 16}, {0, 16}}};
        sink->AddTriangles(halves, 2);
        // The mesh can be filled only after its sink is closed. The caller receives the mesh's
        // reference; the tests store it in a D2DRelize and do not release it themselves.
        EXPECT_EQ(S_OK, sink->Close());
        sink->Release();
        return mesh;
    }
    // Coverage of the square (0, 0)-(16, 16) in an alpha-only target of 32 x 32.
    ID2D1BitmapRenderTarget* SquareMask()
    {
        // Only alpha is stored, so the mask carries coverage and the colour must come from the
        // brush used later.
        D2D1_PIXEL_FORMAT alpha{DXGI_FORMAT_A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};
        const D2D1_SIZE_F size{32, 32};
        ID2D1BitmapRenderTarget* mask = nullptr;
        EXPECT_EQ(S_OK, boss.GetRenderTarget()->CreateCompatibleRenderTarget(
                            &size, nullptr, &alpha, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, &mask));
        ID2D1SolidColorBrush* ink = nullptr;
        mask->CreateSolidColorBrush(D2D1_COLOR_F{0, 0, 0, 1}, nullptr, &ink);
        mask->BeginDraw();
        // A null colour clears to transparent, which gives zero coverage outside the square.
        mask->Clear(nullptr);
        mask->FillRectangle(D2D1_RECT_F{0, 0, 16, 16}, ink);
        EXPECT_EQ(S_OK, mask->EndDraw());
        ink->Release();
        return mask;
    }
    // Ends the frame opened in SetUp. It must run before any pixel is read, and it fails the test
    // if the drawing failed.
    void Finish()
    {
        ASSERT_EQ(1, boss.EndDraw());
    }
    D2DSolidBrush red;
};
} // namespace

// The source geometry is drawn directly when asked, and on a software target in mode 2 (the
// stand-in's targets are all software); a realization without a geometry draws nothing.
TEST_F(RelizeTest, SourceModesDrawTheGeometryItself)
{
    D2DRelize relize;
    EXPECT_EQ(0, boss.FillRelize(&relize, &red, REALIZATION_RENDER_MODE_SOURCE));
    ID2D1RectangleGeometry* rect = nullptr;
    ASSERT_EQ(S_OK, device.GetDirect2dFactory()->CreateRectangleGeometry(D2D1_RECT_F{4, 4, 20, 20}, &rect));
    // The reference from the factory goes into the field; the test does not release it.
    relize.m_pGeometry = rect;
    relize.m_fStrokeWidth = 4;
    EXPECT_EQ(1, boss.FillRelize(&relize, &red, REALIZATION_RENDER_MODE_SOURCE));
    // Moves the stroke clear of the fill, which covers x from 4 to 20. The stroke's left edge
    // lands at 4 + 32 = 36 and, 4 wide, covers 34 to 38, so x = 36 is red and x = 44 is untouched
    // interior.
    const D2D1::Matrix3x2F right = D2D1::Matrix3x2F::Translation(32, 0);
    boss.GetRenderTarget()->SetTransform(&right);
    EXPECT_EQ(1, boss.DrawRelize(&relize, &red, REALIZATION_RENDER_MODE_SOURCE_ON_SOFTWARE));
    Finish();
    EXPECT_EQ(kRed, surface.Pixel(12, 12)) << "filled";
    EXPECT_EQ(kRed, surface.Pixel(36, 12)) << "stroked edge";
    EXPECT_EQ(kPaper, surface.Pixel(44, 12)) << "stroke only";
}

// A realized form is drawn under the realization transform, then the target's mode and
// transform come back: the mesh on an aliased target, the coverage mask otherwise.
TEST_F(RelizeTest, RealizedFormsFollowTheTargetsAntialiasMode)
{
    D2DRelize relize;
    // Only a fill mesh and a stroke mask are set. Each draw therefore succeeds in just one
    // antialias mode, which shows which form was chosen; the mask does not stand in for a missing
    // stroke mesh.
    relize.m_pFillMesh = SquareMesh();
    relize.m_pStrokeMask = SquareMask();
    // Source and destination have the same size, so the mask is drawn unscaled.
    relize.m_rcStrokeDest = D2D1_RECT_F{0, 0, 32, 32};
    relize.m_rcStrokeSource = D2D1_RECT_F{0, 0, 32, 32};
    relize.m_mRealization = D2D1::Matrix3x2F::Translation(40, 0);
    ID2D1RenderTarget* target = boss.GetRenderTarget();
    // Both transforms count: the mesh moves by (40, 0) and then (0, 40), so it covers 40 to 56 in
    // x and y. Pixel (8, 48) is where it would land without the realization transform.
    const D2D1::Matrix3x2F down = D2D1::Matrix3x2F::Translation(0, 40);
    target->SetTransform(&down);

    target->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    EXPECT_EQ(1, boss.FillRelize(&relize, &red, REALIZATION_RENDER_MODE_REALIZED));
    EXPECT_EQ(D2D1_ANTIALIAS_MODE_ALIASED, target->GetAntialiasMode());
    // No stroke mesh: nothing drawn, nothing changed.
    EXPECT_EQ(0, boss.DrawRelize(&relize, &red, REALIZATION_RENDER_MODE_REALIZED));

    target->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    // The upward move cancels the target's own 40, which puts the mask's square back at (0,
    // 0)-(16, 16). Pixel (24, 8) is inside the 32 x 32 destination but has no coverage.
    relize.m_mRealization = D2D1::Matrix3x2F::Translation(0, -40);
    EXPECT_EQ(1, boss.DrawRelize(&relize, &red, REALIZATION_RENDER_MODE_REALIZED));
    EXPECT_EQ(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE, target->GetAntialiasMode());
    EXPECT_EQ(0, boss.FillRelize(&relize, &red, REALIZATION_RENDER_MODE_SOURCE)) << "no source geometry";
    // Neither the 40 to the right nor the 40 upwards may remain; only the target's own move down
    // is left.
    D2D1_MATRIX_3X2_F after{};
    target->GetTransform(&after);
    EXPECT_EQ(40.0f, after._32);
    EXPECT_EQ(0.0f, after._31);
    Finish();
    surface.SavePng(testsupport::OutputDir() + "/d2d-realization.png");
    EXPECT_EQ(kRed, surface.Pixel(48, 48)) << "the mesh, moved right by the realization";
    EXPECT_EQ(kPaper, surface.Pixel(8, 48));
    EXPECT_EQ(kRed, surface.Pixel(8, 8)) << "the mask, moved back up by the realization";
    EXPECT_EQ(kPaper, surface.Pixel(24, 8));
}

// With the no-transform flag the target's transform is used as it stands.
TEST_F(RelizeTest, TheNoTransformFlagKeepsTheTargetsTransform)
{
    D2DRelize relize;
    relize.m_pFillMesh = SquareMesh();
    // The realization transform below would carry the square to 40 to 56, so red at (8, 8) and
    // paper at (48, 48) prove that it was ignored.
    relize.m_bNoTransform = 1;
    relize.m_mRealization = D2D1::Matrix3x2F::Translation(40, 40);
    // Only a mesh is supplied, and the mesh is the form used on an aliased target.
    boss.GetRenderTarget()->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    EXPECT_EQ(1, boss.FillRelize(&relize, &red, REALIZATION_RENDER_MODE_REALIZED));
    Finish();
    EXPECT_EQ(kRed, surface.Pixel(8, 8));
    EXPECT_EQ(kPaper, surface.Pixel(48, 48));
}
