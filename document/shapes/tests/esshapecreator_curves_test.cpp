// The curve tools drawn with the mouse through the creator: ellipse, circle, two-point circle,
// three-point arc (bent afterwards by its middle handle), centre arc, sector and rounded
// rectangle. Each is drawn off-screen and its ink is compared with the ideal outline: ink
// within a pixel of every sampled ideal point, none a few pixels to either side.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "document/core/espagerender.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegroundrect.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecreator.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const double kPi = 3.14159265358979;
// Device pixels per page unit of the off-screen render.
const double kZoom = 0.0945;

struct CurveSnap
{
    explicit CurveSnap(POINT at)
    {
        manager.PlatformBeginSnap(at, 200, 0);
        MoveTo(at);
    }
    void MoveTo(POINT at) { manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0); }
    esSnapManager manager;
};

struct CurveClock
{
    CurveClock() { PlatformClockSetManual(1000000); }
    ~CurveClock() { PlatformClockSetReal(); }
};

// A point of the ideal outline in page units and the outward direction there.
struct Sample
{
    double x, y, nx, ny;
};

// Press at the first point, drag through the others, release at the last; then, for the
// arcs that take their end from a later click, move through `after` and click at its last.
std::unique_ptr<esShapeBase> Draw(WORD kind, std::vector<POINT> drag, std::vector<POINT> after)
{
    CurveClock clock;
    CurveSnap snap(drag.front());
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 40;
    esGraphCreator creator(&snap.manager, pen, kind, 0);
    if (!creator.GetSeg()) return nullptr;
    int r = creator.SetPointPos(&snap.manager, 0, 0x201);
    for (size_t i = 1; i < drag.size(); i++)
    {
        snap.MoveTo(drag[i]);
        creator.SetPointPos(&snap.manager, 0, 0x200);
    }
    PlatformClockAdvance(400);
    r = creator.SetPointPos(&snap.manager, 0, 0x202);
    for (const POINT& p : after)
    {
        snap.MoveTo(p);
        r = creator.SetPointPos(&snap.manager, 0, 0x200);
    }
    if (!after.empty())
    {
        creator.SetPointPos(&snap.manager, 0, 0x201);
        PlatformClockAdvance(100);
        r = creator.SetPointPos(&snap.manager, 0, 0x202);
    }
    EXPECT_EQ(r, ES_CREATE_DONE) << std::hex << kind;
    return std::unique_ptr<esShapeBase>(creator.Detach());
}

std::vector<Sample> Arc(double cx, double cy, double rx, double ry, double from, double to, int n = 48)
{
    std::vector<Sample> out;
    for (int i = 0; i <= n; i++)
    {
        const double a = from + (to - from) * i / n;
        const double s = std::sin(a), c = std::cos(a);
        const double nx = s / rx, ny = -c / ry, len = std::sqrt(nx * nx + ny * ny);
        out.push_back({cx + rx * s, cy - ry * c, nx / len, ny / len});
    }
    return out;
}

std::vector<Sample> Line(double x0, double y0, double x1, double y1, int n = 24)
{
    std::vector<Sample> out;
    const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    for (int i = 1; i < n; i++) out.push_back({x0 + dx * i / n, y0 + dy * i / n, dy / len, -dx / len});
    return out;
}

struct Picture
{
    testsupport::DibSurface dib{800, 800};
    bool Ink(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= 800 || y >= 800) return false;
        const DWORD p = dib.Pixel(x, y);
        return ((p >> 16) & 0xFF) < 200 || ((p >> 8) & 0xFF) < 200 || (p & 0xFF) < 200;
    }
    bool InkNear(double x, double y) const
    {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (Ink((int)std::lround(x) + dx, (int)std::lround(y) + dy)) return true;
        return false;
    }
};

void ExpectOnOutline(esShapeBase& shape, const std::vector<Sample>& ideal, const std::string& name,
                     const std::vector<Sample>& blank = {})
{
    Picture pic;
    pic.dib.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(pic.dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, (float)kZoom, (float)kZoom);
        shape.Draw(&render);
    }
    pic.dib.SavePng(testsupport::OutputDir() + "/curve_" + name + ".png");
    int missing = 0, stray = 0;
    for (const Sample& s : ideal)
    {
        const double x = s.x * kZoom, y = s.y * kZoom;
        if (!pic.InkNear(x, y)) missing++;
        // The pen is about 4 pixels wide: 6 pixels off the outline is paper on both sides.
        if (pic.Ink((int)std::lround(x + 6 * s.nx), (int)std::lround(y + 6 * s.ny))) stray++;
        if (pic.Ink((int)std::lround(x - 6 * s.nx), (int)std::lround(y - 6 * s.ny))) stray++;
    }
    EXPECT_EQ(missing, 0) << name;
    EXPECT_EQ(stray, 0) << name;
    int inked = 0;
    for (const Sample& s : blank) inked += pic.InkNear(s.x * kZoom, s.y * kZoom);
    EXPECT_EQ(inked, 0) << name;
}
} // namespace

TEST(CurveTools, EllipseAndCirclesAreDrawnOnTheirIdealOutline)
{
    auto ellipse = Draw(0x4285, {{1000, 1000}, {4000, 3000}, {7000, 5000}}, {});
    ASSERT_NE(ellipse, nullptr);
    EXPECT_TRUE(ellipse->GetSeg()->isOf(esSegEllipse::ID()));
    ExpectOnOutline(*ellipse, Arc(4000, 3000, 3000, 2000, 0, 2 * kPi), "ellipse");

    auto circle = Draw(0x4284, {{4000, 4000}, {5000, 4000}, {7000, 4000}}, {});
    ASSERT_NE(circle, nullptr);
    ASSERT_TRUE(circle->GetSeg()->isOf(esSegCircel::ID()));
    EXPECT_FLOAT_EQ(static_cast<esSegCircel*>(circle->GetSeg())->m_fRadius, 3000);
    ExpectOnOutline(*circle, Arc(4000, 4000, 3000, 3000, 0, 2 * kPi), "circle");

    auto diameter = Draw(0x42C1, {{1000, 4000}, {4000, 4100}, {7000, 4000}}, {});
    ASSERT_NE(diameter, nullptr);
    EXPECT_TRUE(diameter->GetSeg()->isOf(esSegArc::ID()));
    ExpectOnOutline(*diameter, Arc(4000, 4000, 3000, 3000, 0, 2 * kPi), "two_point_circle");
}

// The three-point arc is its chord after the drag; its middle handle dragged 3000 off the
// chord bends it into the upper half circle.
TEST(CurveTools, AThreePointArcIsBentByItsMiddleHandle)
{
    auto arc = Draw(0x4306, {{1000, 4000}, {4000, 4000}, {7000, 4000}}, {});
    ASSERT_NE(arc, nullptr);
    esSeg* seg = arc->GetSeg();
    ASSERT_TRUE(seg->isOf(esSegArc::ID()));
    ExpectOnOutline(*arc, Line(1000, 4000, 7000, 4000), "three_point_chord");
    seg->MovePoint(zPoint(4000, 1000), 1, 0, nullptr);
    seg->SetModifiedFlags(0);
    arc->SetModifiedFlags(0);
    ExpectOnOutline(*arc, Arc(4000, 4000, 3000, 3000, -kPi / 2, kPi / 2), "three_point_arc",
                    Arc(4000, 4000, 3000, 3000, 3 * kPi / 4, 5 * kPi / 4, 8));
}

// The centre arc and the sector: the press is the centre, the drag the radius, and a later
// click the end; the pointer travels clockwise from the right to the bottom.
TEST(CurveTools, TheCentreArcAndTheSectorEndWhereTheyAreClicked)
{
    const std::vector<POINT> drag = {{4000, 4000}, {5500, 4000}, {7000, 4000}};
    const std::vector<POINT> after = {{6900, 4700}, {6121, 6121}, {4700, 6900}, {4000, 7000}};
    auto arc = Draw(0x4307, drag, after);
    ASSERT_NE(arc, nullptr);
    ExpectOnOutline(*arc, Arc(4000, 4000, 3000, 3000, kPi / 2 + 0.05, kPi - 0.05), "centre_arc",
                    Arc(4000, 4000, 3000, 3000, 3 * kPi / 2, 2 * kPi, 8));
    auto sector = Draw(0x4282, drag, after);
    ASSERT_NE(sector, nullptr);
    EXPECT_TRUE(sector->GetSeg()->isOf(esSegArc90::ID()));
    std::vector<Sample> outline = Arc(4000, 4000, 3000, 3000, kPi / 2 + 0.05, kPi - 0.05);
    for (const Sample& s : Line(4000, 4000, 7000, 4000)) outline.push_back(s);
    for (const Sample& s : Line(4000, 4000, 4000, 7000)) outline.push_back(s);
    ExpectOnOutline(*sector, outline, "sector", Arc(4000, 4000, 3000, 3000, 3 * kPi / 2, 2 * kPi, 8));
}

TEST(CurveTools, TheRoundedRectangleHasQuarterCircleCorners)
{
    auto rect = Draw(0x4283, {{1000, 1000}, {4000, 3000}, {7000, 5000}}, {});
    ASSERT_NE(rect, nullptr);
    ASSERT_TRUE(rect->GetSeg()->isOf(esSegRoundRect::ID()));
    EXPECT_EQ(static_cast<esSegRoundRect*>(rect->GetSeg())->GetRadius(2), 1000u);
    std::vector<Sample> outline;
    auto add = [&](const std::vector<Sample>& part) { outline.insert(outline.end(), part.begin(), part.end()); };
    add(Line(2000, 1000, 6000, 1000));
    add(Line(7000, 2000, 7000, 4000));
    add(Line(6000, 5000, 2000, 5000));
    add(Line(1000, 4000, 1000, 2000));
    add(Arc(6000, 2000, 1000, 1000, 0.1, kPi / 2 - 0.1, 8));
    add(Arc(6000, 4000, 1000, 1000, kPi / 2 + 0.1, kPi - 0.1, 8));
    add(Arc(2000, 4000, 1000, 1000, kPi + 0.1, 3 * kPi / 2 - 0.1, 8));
    add(Arc(2000, 2000, 1000, 1000, 3 * kPi / 2 + 0.1, 2 * kPi - 0.1, 8));
    // The box's own corners stay paper.
    std::vector<Sample> corners = {{1050, 1050, 0, 0}, {6950, 1050, 0, 0}, {6950, 4950, 0, 0}, {1050, 4950, 0, 0}};
    ExpectOnOutline(*rect, outline, "rounded_rectangle", corners);
}
