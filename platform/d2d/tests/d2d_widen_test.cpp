// Widening a geometry: the stroke's area comes back as outlines that fill the same under either
// fill mode, with no holes where segments meet or figures cross.
#include <gtest/gtest.h>

#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/tests/d2d_factory_fixture.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

struct Figure
{
    std::vector<D2D1_POINT_2F> points;
    bool closed;
};

struct WidenFixture : D2DFactoryFixture
{
    ~WidenFixture()
    {
        if (source) source->Release();
        if (widened) widened->Release();
    }
    // The figures as one path geometry, then widened into a second one whose fill mode is set
    // after the widening, as a caller that combines the outline with more figures does.
    HRESULT Widen(const std::vector<Figure>& figures, float width, D2D1_FILL_MODE mode)
    {
        factory->CreatePathGeometry(&source);
        ID2D1GeometrySink* sink = nullptr;
        source->Open(&sink);
        for (const Figure& f : figures)
        {
            sink->BeginFigure(f.points[0], D2D1_FIGURE_BEGIN_HOLLOW);
            sink->AddLines(f.points.data() + 1, (UINT32)f.points.size() - 1);
            sink->EndFigure(f.closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
        }
        EXPECT_EQ(S_OK, sink->Close());
        sink->Release();
        factory->CreatePathGeometry(&widened);
        widened->Open(&sink);
        const HRESULT hr = source->Widen(width, nullptr, nullptr, 0.25f, sink);
        sink->SetFillMode(mode);
        EXPECT_EQ(S_OK, sink->Close());
        sink->Release();
        return hr;
    }
    // The widened geometry filled in red on white.
    void Fill(DibSurface& surface)
    {
        surface.Fill(kWhite);
        D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                            {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                            0,
                                            0,
                                            D2D1_RENDER_TARGET_USAGE_NONE,
                                            D2D1_FEATURE_LEVEL_DEFAULT};
        ID2D1DCRenderTarget* target = nullptr;
        ASSERT_EQ(S_OK, factory->CreateDCRenderTarget(&props, &target));
        RECT all{0, 0, surface.width(), surface.height()};
        ASSERT_EQ(S_OK, target->BindDC(surface.dc(), &all));
        ID2D1SolidColorBrush* brush = nullptr;
        target->CreateSolidColorBrush(D2D1::ColorF(1, 0, 0), nullptr, &brush);
        target->BeginDraw();
        target->FillGeometry(widened, brush);
        EXPECT_EQ(S_OK, target->EndDraw());
        brush->Release();
        target->Release();
    }
    ID2D1PathGeometry* source = nullptr;
    ID2D1PathGeometry* widened = nullptr;
};

double SegmentDistance(double x, double y, D2D1_POINT_2F a, D2D1_POINT_2F b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

// The distance from a pixel's centre to the nearest wall of the figures.
double Distance(const std::vector<Figure>& figures, int px, int py)
{
    const double x = px + 0.5, y = py + 0.5;
    double best = 1e9;
    for (const Figure& f : figures)
    {
        const size_t n = f.points.size();
        for (size_t i = 0; i + 1 < n; ++i)
            best = std::min(best, SegmentDistance(x, y, f.points[i], f.points[i + 1]));
        if (f.closed) best = std::min(best, SegmentDistance(x, y, f.points[n - 1], f.points[0]));
    }
    return best;
}
} // namespace

// Every pixel well within half the width of a wall is covered, joints and crossings included;
// nothing lies beyond the widest a miter can reach. The open figures run off the surface, so
// their ends play no part.
TEST(D2DWiden, TheStrokedAreaHasNoHolesUnderEitherFillMode)
{
    const float width = 12, half = width / 2;
    struct Case
    {
        const char* name;
        std::vector<Figure> figures;
    };
    const Case cases[] = {
        {"closed square", {{{{20, 20}, {90, 20}, {90, 90}, {20, 90}}, true}}},
        {"closed triangle", {{{{20, 20}, {90, 30}, {40, 90}}, true}}},
        {"open zigzag", {{{{-20, 80}, {30, 30}, {80, 80}, {130, 30}}, false}}},
        {"two crossing lines", {{{{-10, 55}, {120, 55}}, false}, {{{55, -10}, {55, 120}}, false}}},
        {"overlapping squares",
         {{{{20, 20}, {70, 20}, {70, 70}, {20, 70}}, true}, {{{40, 40}, {90, 40}, {90, 90}, {40, 90}}, true}}},
    };
    for (const Case& c : cases)
        for (D2D1_FILL_MODE mode : {D2D1_FILL_MODE_ALTERNATE, D2D1_FILL_MODE_WINDING})
        {
            WidenFixture f;
            ASSERT_EQ(S_OK, f.Widen(c.figures, width, mode)) << c.name;
            DibSurface surface(110, 110);
            f.Fill(surface);
            int holes = 0, spills = 0, covered = 0;
            for (int y = 0; y < 110; ++y)
                for (int x = 0; x < 110; ++x)
                {
                    const double d = Distance(c.figures, x, y);
                    const DWORD p = surface.Pixel(x, y);
                    if (d < half - 1 && p != kRed) ++holes;
                    if (d < half - 1) ++covered;
                    // The miter of the sharpest joint here (58 degrees) reaches 2.1 half widths.
                    if (d > 2.5 * half + 1 && p != kWhite) ++spills;
                }
            EXPECT_GT(covered, 500) << c.name;
            EXPECT_EQ(0, holes) << c.name << " mode " << mode;
            EXPECT_EQ(0, spills) << c.name << " mode " << mode;
        }
}

// A closed figure widens to a ring: its middle stays empty under both fill modes.
TEST(D2DWiden, AClosedFigureLeavesItsMiddleOpen)
{
    for (D2D1_FILL_MODE mode : {D2D1_FILL_MODE_ALTERNATE, D2D1_FILL_MODE_WINDING})
    {
        WidenFixture f;
        ASSERT_EQ(S_OK, f.Widen({{{{20, 20}, {90, 20}, {90, 90}, {20, 90}}, true}}, 10, mode));
        DibSurface surface(110, 110);
        f.Fill(surface);
        EXPECT_EQ(kWhite, surface.Pixel(55, 55)) << mode;
        EXPECT_EQ(kWhite, surface.Pixel(27, 27)) << "just inside the corner, mode " << mode;
        EXPECT_EQ(kRed, surface.Pixel(16, 16)) << "the miter of the corner, mode " << mode;
        EXPECT_EQ(kWhite, surface.Pixel(12, 55)) << mode;
    }
}

// An open figure ends flat at its ends; a figure without length, a bad width or no sink give
// nothing.
TEST(D2DWiden, EndsAreFlatAndEmptyFiguresGiveNothing)
{
    WidenFixture f;
    ASSERT_EQ(S_OK, f.Widen({{{{20, 50}, {80, 50}}, false}}, 10, D2D1_FILL_MODE_ALTERNATE));
    D2D1_RECT_F bounds{};
    ASSERT_EQ(S_OK, f.widened->GetBounds(nullptr, &bounds));
    EXPECT_NEAR(20, bounds.left, 0.01);
    EXPECT_NEAR(80, bounds.right, 0.01);
    EXPECT_NEAR(45, bounds.top, 0.01);
    EXPECT_NEAR(55, bounds.bottom, 0.01);

    WidenFixture dot;
    ASSERT_EQ(S_OK, dot.Widen({{{{30, 30}, {30, 30}}, false}, {{{60, 60}, {60, 60}, {60, 60}}, true}}, 10,
                              D2D1_FILL_MODE_ALTERNATE));
    UINT32 count = 7;
    ASSERT_EQ(S_OK, dot.widened->GetFigureCount(&count));
    EXPECT_EQ(0u, count);

    ID2D1GeometrySink* sink = nullptr;
    ID2D1PathGeometry* spare = nullptr;
    f.factory->CreatePathGeometry(&spare);
    spare->Open(&sink);
    EXPECT_EQ(E_INVALIDARG, f.source->Widen(0, nullptr, nullptr, 0.25f, sink));
    EXPECT_EQ(E_INVALIDARG, f.source->Widen(NAN, nullptr, nullptr, 0.25f, sink));
    EXPECT_EQ(E_POINTER, f.source->Widen(4, nullptr, nullptr, 0.25f, nullptr));
    sink->Close();
    sink->Release();
    spare->Release();
}

// The transform moves the figure before it is widened; the width stays in the output's units.
TEST(D2DWiden, TheTransformAppliesToTheFigure)
{
    WidenFixture f;
    f.factory->CreatePathGeometry(&f.source);
    ID2D1GeometrySink* sink = nullptr;
    f.source->Open(&sink);
    sink->BeginFigure({10, 10}, D2D1_FIGURE_BEGIN_HOLLOW);
    sink->AddLine({20, 10});
    sink->EndFigure(D2D1_FIGURE_END_OPEN);
    sink->Close();
    sink->Release();
    f.factory->CreatePathGeometry(&f.widened);
    f.widened->Open(&sink);
    const D2D1_MATRIX_3X2_F twice{2, 0, 0, 2, 5, 0};
    ASSERT_EQ(S_OK, f.source->Widen(4, nullptr, &twice, 0.25f, sink));
    sink->Close();
    sink->Release();
    D2D1_RECT_F bounds{};
    ASSERT_EQ(S_OK, f.widened->GetBounds(nullptr, &bounds));
    EXPECT_NEAR(25, bounds.left, 0.01);
    EXPECT_NEAR(45, bounds.right, 0.01);
    EXPECT_NEAR(18, bounds.top, 0.01);
    EXPECT_NEAR(22, bounds.bottom, 0.01);
}
