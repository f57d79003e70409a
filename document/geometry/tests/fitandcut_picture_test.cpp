// A pen stroke fitted and cut, drawn off-screen into build/test-output/geometry/fit-and-cut.png:
// the dragged points in grey, the fitted curves in blue over them, a crossing cubic in green and
// its crossings with the fitted curves as red marks. The fitted stroke stays within 3 pixels of
// the dragged one in a few pieces, and each crossing lies on both curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "document/geometry/esbezier3.h"
#include "testsupport/testsupport.h"

namespace
{
// Page units per pixel of the picture, as a pen stroke is kept at a zoom of about 100 %.
constexpr double kUnitsPerPx = 10;
constexpr double kFitPi = 3.14159265358979;

// An S: one period of a sine wave, dragged downwards (pixels).
std::vector<POINT> SStroke()
{
    std::vector<POINT> pts;
    for (int i = 0; i <= 220; i++)
    {
        const double t = i / 220.0;
        pts.push_back(POINT{(LONG)std::lround((200 + 70 * std::sin(2 * kFitPi * t)) * kUnitsPerPx),
                            (LONG)std::lround((40 + 220 * t) * kUnitsPerPx)});
    }
    return pts;
}

Gdiplus::PointF Px(POINT p)
{
    return Gdiplus::PointF((float)(p.x / kUnitsPerPx), (float)(p.y / kUnitsPerPx));
}

double DistToPolyline(Gdiplus::PointF p, const std::vector<Gdiplus::PointF>& line)
{
    double best = 1e30;
    for (size_t i = 0; i + 1 < line.size(); i++)
    {
        const double ax = line[i].X, ay = line[i].Y, dx = line[i + 1].X - ax, dy = line[i + 1].Y - ay;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.X - ax) * dx + (p.Y - ay) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.X - (ax + t * dx), p.Y - (ay + t * dy)));
    }
    return best;
}

Gdiplus::PointF CubicAt(const Gdiplus::PointF* q, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return Gdiplus::PointF((float)(a * q[0].X + b * q[1].X + c * q[2].X + d * q[3].X),
                           (float)(a * q[0].Y + b * q[1].Y + c * q[2].Y + d * q[3].Y));
}

// A crossing by value, whichever form the crossing engine hands it out in.
template <class Cut> BEZIER_ENTERSECT CrossingAt(const Cut& cut, unsigned i)
{
    auto e = cut.GetEntersect(i);
    if constexpr (std::is_pointer_v<decltype(e)>)
        return *e;
    else
        return e;
}

bool Bluish(DWORD p)
{
    return (p & 0xFF) > 150 && ((p >> 16) & 0xFF) < 120 && ((p >> 8) & 0xFF) < 120;
}

bool Reddish(DWORD p)
{
    return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120;
}

bool AnyNear(const testsupport::DibSurface& dib, Gdiplus::PointF at, int radius, bool (*test)(DWORD))
{
    for (int dy = -radius; dy <= radius; dy++)
        for (int dx = -radius; dx <= radius; dx++)
        {
            const int x = (int)std::lround(at.X) + dx, y = (int)std::lround(at.Y) + dy;
            if (x >= 0 && y >= 0 && x < dib.width() && y < dib.height() && test(dib.Pixel(x, y))) return true;
        }
    return false;
}
} // namespace

TEST(FitAndCutPicture, APenStrokeFitsWithinThreePixelsInAFewPiecesAndIsCutWhereItCrosses)
{
    const std::vector<POINT> stroke = SStroke();
    const int n = (int)stroke.size();
    // The press is a clicked corner, every later point was dragged.
    POINT* pts = new POINT[n];
    BYTE* types = new BYTE[n];
    std::copy(stroke.begin(), stroke.end(), pts);
    std::fill(types, types + n, 0);
    types[0] = 1;
    const int m = esBezier3::FitToBezierOrLine(pts, types, n, (int)(3 * kUnitsPerPx), 1);
    const std::vector<POINT> fitted(pts, pts + m);
    const std::vector<BYTE> kinds(types, types + m);
    delete[] pts;
    delete[] types;

    // The pieces: a curve per three points of type 3, a line per point of type 1.
    std::vector<std::vector<Gdiplus::PointF>> pieces;
    for (int i = 1; i < m;)
    {
        if (kinds[i] == 3 && i + 2 < m)
        {
            pieces.push_back({Px(fitted[i - 1]), Px(fitted[i]), Px(fitted[i + 1]), Px(fitted[i + 2])});
            i += 3;
        }
        else
        {
            pieces.push_back({Px(fitted[i - 1]), Px(fitted[i])});
            i += 1;
        }
    }
    ASSERT_GE(pieces.size(), 1u);
    EXPECT_LE(pieces.size(), 6u) << "the stroke kept too many pieces";
    EXPECT_EQ(fitted.front().x, stroke.front().x);
    EXPECT_EQ(fitted.front().y, stroke.front().y);

    std::vector<Gdiplus::PointF> curve, dragged;
    for (const auto& piece : pieces)
        for (int k = 0; k <= 40; k++)
            curve.push_back(piece.size() == 4 ? CubicAt(piece.data(), k / 40.0)
                                              : Gdiplus::PointF(piece[0].X + (piece[1].X - piece[0].X) * k / 40.0f,
                                                                piece[0].Y + (piece[1].Y - piece[0].Y) * k / 40.0f));
    for (const POINT& p : stroke) dragged.push_back(Px(p));
    double worstOff = 0, worstBack = 0;
    for (const Gdiplus::PointF& p : dragged) worstOff = std::max(worstOff, DistToPolyline(p, curve));
    for (const Gdiplus::PointF& p : curve) worstBack = std::max(worstBack, DistToPolyline(p, dragged));
    EXPECT_LE(worstOff, 3.0) << "a dragged point lies off the fitted stroke";
    EXPECT_LE(worstBack, 3.0) << "the fitted stroke leaves the dragged one";

    // A cubic down the page at x = 230 crosses the S twice, where sin(2πt) = 3/7.
    const Gdiplus::PointF across[4] = {Gdiplus::PointF(230, 10), Gdiplus::PointF(230, 100),
                                       Gdiplus::PointF(230, 200), Gdiplus::PointF(230, 290)};
    std::vector<Gdiplus::PointF> crossings;
    for (const auto& piece : pieces)
    {
        if (piece.size() != 4) continue;
        esBezierEntersect cut(piece.data(), across);
        for (unsigned i = 0; i < cut.GetEntersectCount(); i++)
        {
            const BEZIER_ENTERSECT e = CrossingAt(cut, i);
            crossings.push_back(Gdiplus::PointF(e.x, e.y));
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](auto a, auto b) { return a.Y < b.Y; });
    // Neighbouring pieces share their joint: a crossing there counts once.
    crossings.erase(std::unique(crossings.begin(), crossings.end(),
                                [](auto a, auto b) { return std::hypot(a.X - b.X, a.Y - b.Y) < 1; }),
                    crossings.end());
    ASSERT_EQ(crossings.size(), 2u);
    const double t1 = std::asin(3.0 / 7) / (2 * kFitPi), t2 = 0.5 - t1;
    const double wantY[2] = {40 + 220 * t1, 40 + 220 * t2};
    for (int i = 0; i < 2; i++)
    {
        EXPECT_NEAR(crossings[i].X, 230, 0.5) << i;
        EXPECT_NEAR(crossings[i].Y, wantY[i], 3.0) << i;
        EXPECT_LE(DistToPolyline(crossings[i], curve), 0.5) << i;
    }

    testsupport::DibSurface dib(400, 300);
    dib.Fill(0xFFFFFFFF);
    {
        Gdiplus::Graphics g(dib.dc());
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::SolidBrush grey(Gdiplus::Color(255, 150, 150, 150));
        for (const Gdiplus::PointF& p : dragged) g.FillEllipse(&grey, Gdiplus::RectF(p.X - 1.5f, p.Y - 1.5f, 3, 3));
        Gdiplus::Pen blue(Gdiplus::Color(255, 0, 0, 255), 1.5f);
        for (const auto& piece : pieces)
        {
            if (piece.size() == 4)
                g.DrawBeziers(&blue, piece.data(), 4);
            else
                g.DrawLine(&blue, piece[0], piece[1]);
        }
        Gdiplus::Pen green(Gdiplus::Color(255, 0, 160, 0), 1.0f);
        g.DrawBeziers(&green, across, 4);
        Gdiplus::Pen red(Gdiplus::Color(255, 230, 0, 0), 2.0f);
        for (const Gdiplus::PointF& c : crossings)
        {
            g.DrawLine(&red, c.X - 5, c.Y - 5, c.X + 5, c.Y + 5);
            g.DrawLine(&red, c.X - 5, c.Y + 5, c.X + 5, c.Y - 5);
        }
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/geometry");
    EXPECT_TRUE(dib.SavePng(testsupport::OutputDir() + "/geometry/fit-and-cut.png"));

    // Blue ink within 3 pixels of every dragged point away from the marks; red on each crossing.
    int bare = 0;
    for (const Gdiplus::PointF& p : dragged)
    {
        bool nearMark = false;
        for (const Gdiplus::PointF& c : crossings) nearMark = nearMark || std::hypot(p.X - c.X, p.Y - c.Y) < 8;
        if (!nearMark && !AnyNear(dib, p, 3, &Bluish)) bare++;
    }
    EXPECT_EQ(bare, 0) << "dragged points with no fitted ink within 3 pixels";
    for (const Gdiplus::PointF& c : crossings) EXPECT_TRUE(AnyNear(dib, c, 1, &Reddish)) << c.Y;
}
