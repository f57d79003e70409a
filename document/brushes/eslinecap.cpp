// Line caps: the kind table, binding to straight and curved line ends, shaping, drawing and
// loading into the scene.
#include "document/brushes/eslinecap.h"

#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/geometry/esgraph.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
// Low byte of the figure flags: how the primary figure is drawn.
enum : WORD
{
    kFigureBeziers = 1,
    kFigurePolyline = 2,
    kFigureFilled = 3,   // filled with the pen colour, no outline
    kFigureOutlined = 4, // filled, then outlined
    kFigureDot = 5,      // a circle on the first point, filled, then outlined
};
// Figures 4 and 5 take the pen colour instead of the ground colour.
const WORD kFillWithPen = 0x100;
const WORD kSmallDot = 0x400;
const WORD kSquarePen = 0x2000;
// Narrows the pen to 0.65 of the cap width in the esRender drawing; the plain GDI+ drawing does
// not apply it.
const WORD kThinPen = 0x4000;
// Scene figures of separate segments (points 1-2, 3-4, ...).
const WORD kSegments = 6;

// Figures in whole cap units.
struct Figure
{
    const POINT* points;
    int count;
};
// Counts the elements with sizeof, so the argument must be an array, not a pointer.
#define CAP_FIGURE(a) Figure{a, (int)(sizeof(a) / sizeof(a[0]))}
const Figure kNone{nullptr, 0};

// Negative y runs back along the line, so this head has its point on the line end and is 13 units
// long. The first point is repeated to close the outline.
const POINT kArrow1[] = {{0, -13}, {3, -13}, {0, 0}, {-3, -13}, {0, -13}};
const POINT kArrow2[] = {{0, -13}, {4, -13}, {0, 0}, {-4, -13}, {0, -13}};
const POINT kOpenArrow[] = {{-4, -12}, {0, 0}, {4, -12}};
const POINT kStealth[] = {{0, -12}, {-4, -16}, {0, 0}, {4, -16}, {0, -12}};
const POINT kDouble[] = {{0, -12}, {4, -12}, {0, -6}, {4, -6}, {0, 0}, {-4, -6}, {0, -6}, {-4, -12}, {0, -12}};
const POINT kShort[] = {{0, -6}, {4, -6}, {0, 0}, {-4, -6}, {0, -6}};
const POINT kChevron[] = {{-4, -6}, {0, 0}, {4, -6}};
const POINT kOrigin[] = {{0, 0}};
const POINT kSquare[] = {{0, 3}, {3, 3}, {3, -3}, {-3, -3}, {-3, 3}, {0, 3}};
const POINT kDiamond[] = {{0, 4}, {4, 0}, {0, -4}, {-4, 0}, {0, 4}};
const POINT kWedge[] = {{5, -5}, {0, 0}, {-5, -5}};
const POINT kTriangle[] = {{0, -7}, {5, 0}, {-5, 0}, {0, -7}};
const POINT kHalfLeft[] = {{0, -10}, {-6, -5}, {0, 0}, {0, -10}};
const POINT kHalfRight[] = {{0, -10}, {6, -5}, {0, 0}, {0, -10}};
// Four points for one cubic Bezier that curls outward past the line end; DrawBeziers needs 3n + 1
// points.
const POINT kHookRight[] = {{0, 0}, {0, 8}, {8, 8}, {8, 8}};
const POINT kHookLeft[] = {{0, 0}, {0, 8}, {-8, 8}, {-8, 8}};

// As secondary figures, these points are read in pairs, one stroke per pair, so the count must
// stay even: an odd last point would not be drawn.
const POINT kBar[] = {{5, 0}, {-5, 0}};
const POINT kCross[] = {{3, -3}, {-3, 3}, {3, 3}, {-3, -3}};
const POINT kSlash[] = {{5, -5}, {-5, 5}};
const POINT kBackslash[] = {{5, 5}, {-5, -5}};
const POINT kTickLeft[] = {{-5, -5}, {0, 0}};
const POINT kTickRight[] = {{5, -5}, {0, 0}};
const POINT kRoof[] = {{5, 0}, {0, -5}, {0, -5}, {-5, 0}};
const POINT kStubLeft[] = {{-5, 0}, {0, 0}};
const POINT kStubRight[] = {{5, 0}, {0, 0}};
const POINT kTee[] = {{4, 0}, {-4, 0}, {0, 4}, {0, 0}};
const POINT kBarShort[] = {{4, 0}, {-4, 0}};
const POINT kDoubleBarStem[] = {{4, 0}, {-4, 0}, {4, -4}, {-4, -4}, {0, -4}, {0, 4}};
const POINT kDoubleBar[] = {{4, 0}, {-4, 0}, {4, -4}, {-4, -4}};
const POINT kFork[] = {{0, 0}, {-5, 8}, {0, 9}, {0, 0}, {0, 0}, {5, 8}};

struct Kind
{
    int inset; // tenths of a unit a straight line end is pulled back
    WORD flags;
    Figure primary;
    Figure secondary;
};

// Kinds 1 to 47; index 0 stands for "no cap".
const Kind kKinds[48] = {
    {0, 0, kNone, kNone},
    {123, 0x2003, CAP_FIGURE(kArrow1), kNone},
    {123, 0x2003, CAP_FIGURE(kArrow2), kNone},
    {10, 0x0002, CAP_FIGURE(kOpenArrow), kNone},
    {115, 0x2003, CAP_FIGURE(kStealth), kNone},
    {115, 0x4004, CAP_FIGURE(kStealth), kNone},
    {120, 0x4104, CAP_FIGURE(kDouble), kNone},
    {120, 0x4004, CAP_FIGURE(kDouble), kNone},
    {60, 0x4104, CAP_FIGURE(kShort), kNone},
    {60, 0x4004, CAP_FIGURE(kShort), kNone},
    {5, 0x4002, CAP_FIGURE(kChevron), kNone},
    {5, 0x4002, CAP_FIGURE(kChevron), CAP_FIGURE(kBar)},
    {60, 0x4104, CAP_FIGURE(kShort), CAP_FIGURE(kBar)},
    {60, 0x4004, CAP_FIGURE(kShort), CAP_FIGURE(kBar)},
    {120, 0x4104, CAP_FIGURE(kDouble), CAP_FIGURE(kBar)},
    {120, 0x4004, CAP_FIGURE(kDouble), CAP_FIGURE(kBar)},
    {32, 0x0105, CAP_FIGURE(kOrigin), kNone},
    {32, 0x0005, CAP_FIGURE(kOrigin), kNone},
    {27, 0x0104, CAP_FIGURE(kSquare), kNone},
    {27, 0x0004, CAP_FIGURE(kSquare), kNone},
    {37, 0x0104, CAP_FIGURE(kDiamond), kNone},
    {37, 0x0004, CAP_FIGURE(kDiamond), kNone},
    {0, 0, kNone, CAP_FIGURE(kCross)},
    {20, 0x0505, CAP_FIGURE(kOrigin), kNone},
    {0, 0, kNone, CAP_FIGURE(kBar)},
    {0, 0, kNone, CAP_FIGURE(kSlash)},
    {0, 0, kNone, CAP_FIGURE(kBackslash)},
    {0, 0, kNone, CAP_FIGURE(kTickLeft)},
    {0, 0, kNone, CAP_FIGURE(kTickRight)},
    {0, 0x0002, CAP_FIGURE(kWedge), kNone},
    {50, 0, kNone, CAP_FIGURE(kRoof)},
    {50, 0x0505, CAP_FIGURE(kOrigin), CAP_FIGURE(kRoof)},
    {0, 0, kNone, CAP_FIGURE(kStubLeft)},
    {0, 0, kNone, CAP_FIGURE(kStubRight)},
    {65, 0x0104, CAP_FIGURE(kTriangle), kNone},
    {65, 0x0004, CAP_FIGURE(kTriangle), kNone},
    {95, 0x0004, CAP_FIGURE(kHalfLeft), kNone},
    {95, 0x0004, CAP_FIGURE(kHalfRight), kNone},
    {0, 0x0001, CAP_FIGURE(kHookRight), kNone},
    {0, 0x0001, CAP_FIGURE(kHookLeft), kNone},
    {0, 0x0005, CAP_FIGURE(kOrigin), CAP_FIGURE(kTee)},
    {35, 0x0005, CAP_FIGURE(kOrigin), CAP_FIGURE(kBarShort)},
    {0, 0, kNone, CAP_FIGURE(kTee)},
    {40, 0, kNone, CAP_FIGURE(kDoubleBarStem)},
    {40, 0, kNone, CAP_FIGURE(kDoubleBar)},
    {0, 0, kNone, CAP_FIGURE(kFork)},
    {0, 0x0002, CAP_FIGURE(kBarShort), CAP_FIGURE(kFork)},
    {0, 0x0005, CAP_FIGURE(kOrigin), CAP_FIGURE(kFork)},
};
#undef CAP_FIGURE

// Kinds beyond the table bind like a cap without metrics and draw nothing.
const Kind* KindOf(WORD code)
{
    const int kind = code & 0xFF;
    return kind >= 1 && kind <= 47 ? &kKinds[kind] : nullptr;
}

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

// The part of the curve after t, in place.
void KeepAfter(POINT* curve, double t)
{
    // The split yields seven points with the cut shared at index 3, so 3 to 6 are the second half
    // and curve[0] becomes the cut point. The returned array is freed here.
    std::unique_ptr<POINT[]> halves(esGraph::SegmentBezier(curve, t));
    for (int i = 0; i < 4; i++) curve[i] = halves[(size_t)(3 + i)];
}

std::vector<Gdiplus::Point> ToGdi(const std::vector<POINT>& points)
{
    std::vector<Gdiplus::Point> out(points.size());
    for (size_t i = 0; i < points.size(); i++) out[i] = Gdiplus::Point(points[i].x, points[i].y);
    return out;
}
} // namespace

esLineCap::esLineCap(int width, WORD code, int scale) : m_wCode(code), m_nWidth(width), m_nSize(scale)
{
    // Initialize reads m_nSize as the percentage and then overwrites it with the unit length, so a
    // second run on the same object would scale the width by the wrong number.
    Initialize();
}

esLineCap::esLineCap(eg_graphics::egPen* pen, WORD code, int scale)
    : esLineCap(pen ? (int)pen->GetWidth() : 0, code, scale)
{
}

void esLineCap::Initialize()
{
    m_primary.clear();
    m_secondary.clear();
    m_wFlags = 0;
    m_tip = m_base = m_tip2 = m_base2 = POINT{0, 0};
    m_bBuilt = 0;
    m_bPlaced = 0;
    // m_nSize holds the scale percentage until here.
    if (m_nSize != 0) m_nWidth = m_nWidth * m_nSize / 100;
    if (m_nWidth < 2) m_nWidth = 2;
    // A quarter of the width per size step. Width 100 at scale 50 becomes 50, and code 0x0801 then
    // gives 8 * 50 / 4 = 100. The floor of 10 keeps a tenth of a unit from rounding to 0 in
    // Metric.
    m_nSize = (m_wCode >> 8) * m_nWidth / 4;
    if (m_nSize < 10) m_nSize = 10;
}

int esLineCap::GetInsetMetric(WORD code)
{
    const Kind* kind = KindOf(code);
    return kind ? kind->inset : 0;
}

// How far along a curve, in tenths of a unit, BindingBezier takes the point the cap is aimed from;
// 0 leaves the aim to the control point or the inset cut.
int esLineCap::GetDriveMetric(WORD code)
{
    const int kind = code & 0xFF;
    return kind == 3 || kind == 46 || kind == 47 ? 60 : 0;
}

// How far the primary figure moves back from the line end, in tenths of a unit, while the
// secondary stays there. For kind 40 with a unit of 100, the dot sits 800 behind the tee.
int esLineCap::GetPts1Offset() const
{
    switch (m_wCode & 0xFF)
    {
    case 40:
        return 80;
    case 46:
        return 30;
    case 47:
        return 40;
    default:
        return 0;
    }
}

// The reverse case: only the secondary figure moves, so kind 41 puts its short bar 8 units behind
// a dot on the line end.
int esLineCap::GetPts2Offset() const
{
    return (m_wCode & 0xFF) == 41 ? 80 : 0;
}

int esLineCap::IsInsetCap(WORD startCode, WORD endCode)
{
    return GetInsetMetric(startCode) != 0 || GetInsetMetric(endCode) != 0 ? 1 : 0;
}

int esLineCap::BindingLine(const POINT& from, const POINT& end, POINT& out)
{
    if (!IsValid()) return 0;
    m_tip = m_tip2 = end;
    m_base = m_base2 = from;
    const double dx = (double)end.x - from.x, dy = (double)end.y - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.00001) return 0;
    // A new binding rebuilds the figures in the new frame.
    m_primary.clear();
    m_secondary.clear();
    m_bBuilt = 0;
    m_bPlaced = 1;
    // A vector of the given length in the line's direction; subtracting it moves a point back from
    // the end. The casts truncate toward zero.
    auto back = [&](int tenths) {
        const double d = Metric(tenths);
        return POINT{(LONG)(d * dx / len), (LONG)(d * dy / len)};
    };
    if (const int o = GetPts1Offset())
    {
        const POINT s = back(o);
        // Tip and base move by the same amount, so the figure keeps its direction. The line itself
        // stays, and out is not written.
        m_tip = POINT{m_tip.x - s.x, m_tip.y - s.y};
        m_base = POINT{m_base.x - s.x, m_base.y - s.y};
        return 1;
    }
    if (const int o = GetPts2Offset())
    {
        const POINT s = back(o);
        m_tip2 = POINT{m_tip2.x - s.x, m_tip2.y - s.y};
        m_base2 = POINT{m_base2.x - s.x, m_base2.y - s.y};
        return 1;
    }
    const int m = GetInsetMetric(m_wCode);
    if (m == 0) return 1;
    // Kind 1 with a unit of 100 gives 1230: a line from (0, 0) to (5000, 0) is cut at (3770, 0).
    const int i = Metric(m);
    if (len > i)
    {
        out = POINT{end.x - (LONG)(dx * i / len), end.y - (LONG)(dy * i / len)};
    }
    else
    {
        // A line shorter than the inset keeps its length.
        out = end;
    }
    return 2;
}

// Searches from t = 0.1 in steps of 0.1 and turns back with half the step at each crossing of the
// wanted distance, for at most ten tries. The distance is measured straight from the first point,
// not along the arc. On a straight, evenly spaced curve 1000 long with d = 250, t goes 0.1, 0.2,
// 0.3 and then back to 0.25, which matches. If the distance is not reached, t can end above 1.
double esLineCap::FindBezierParam(const POINT* curve, int d)
{
    const double target = (double)d * d;
    double t = 0.1, step = 0.1, previous = 0;
    bool outside = false;
    for (int n = 0; n < 10; n++)
    {
        const tag_POINTD p = esGraph::GetPtForBezier(curve, t);
        const double ex = p.x - curve[0].x, ey = p.y - curve[0].y;
        const double e = ex * ex + ey * ey;
        // Both sides are squares: 400 is about 0.2 units at a distance of 1000, and more at
        // shorter distances.
        if (std::fabs(e - target) < 400) break;
        // Past the curve's turn the distance no longer follows t.
        if ((e > previous && step <= 0) || (e <= previous && step >= 0)) break;
        const bool side = e > target;
        if (side != outside)
        {
            outside = side;
            step = -step / 2;
        }
        t += step;
        previous = e;
    }
    return t;
}

int esLineCap::BindingBezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, POINT* out)
{
    if (!IsValid() || !out) return 0;
    out[0] = p0;
    out[1] = p1;
    out[2] = p2;
    out[3] = p3;
    m_tip = m_tip2 = p0;
    // The control point gives the direction at p0. When it coincides with p0 there is none, so p2
    // is used.
    m_base = m_base2 = Same(p1, p0) ? p2 : p1;
    m_bPlaced = 1;
    if (const int o = GetPts1Offset())
    {
        // The cut in out serves to find the moved place: its first two points give the position
        // and the direction of the curve there, so the figure follows the bend. The answer is
        // still 1, so the caller's curve is not shortened.
        KeepAfter(out, FindBezierParam(out, Metric(o)));
        m_tip = out[0];
        m_base = out[1];
        return 1;
    }
    if (const int o = GetPts2Offset())
    {
        KeepAfter(out, FindBezierParam(out, Metric(o)));
        m_tip2 = out[0];
        m_base2 = out[1];
        return 1;
    }
    const int drive = GetDriveMetric(m_wCode);
    if (drive)
    {
        // The cap points along the chord from a point a little way along the curve.
        const tag_POINTD p = esGraph::GetPtForBezier(out, FindBezierParam(out, Metric(drive)));
        m_base = m_base2 = POINT{(LONG)p.x, (LONG)p.y};
    }
    const int inset = GetInsetMetric(m_wCode);
    if (inset == 0) return 1;
    const double t = FindBezierParam(out, Metric(inset));
    // A curve that ends before the inset distance can give a t above 1; it then stays whole and
    // the cap keeps the aim set so far.
    if (t < 0 || t > 1) return 1;
    KeepAfter(out, t);
    // Aims the head from the cut point to p0, so that the shortened curve runs into the middle of
    // its back even on a strong bend.
    if (!drive) m_base = m_base2 = out[0];
    return 3;
}

// Reloads the figures in unscaled units. Kind 0 and kinds above 47 leave them empty with flags 0,
// which drawing and loading take as nothing to do.
void esLineCap::BuildCapPath()
{
    m_primary.clear();
    m_secondary.clear();
    m_wFlags = 0;
    const Kind* kind = KindOf(m_wCode);
    if (!kind) return;
    m_wFlags = kind->flags;
    m_primary.assign(kind->primary.points, kind->primary.points + kind->primary.count);
    m_secondary.assign(kind->secondary.points, kind->secondary.points + kind->secondary.count);
}

void esLineCap::Place(std::vector<POINT>& figure, POINT tip, POINT base) const
{
    // cos and sin of the turn that takes +y onto the outward direction.
    double c = 1, s = 0;
    const double vx = (double)tip.x - base.x, vy = (double)tip.y - base.y;
    const double len = std::sqrt(vx * vx + vy * vy);
    if (len > 0)
    {
        // Turns the unit vector (0, 1) into (vx, vy) / len. For a line running to +x, c = 0 and s
        // = -1, so with a unit of 10 the point (-4, -12) lands at the tip plus (-120, 40). When
        // tip and base coincide the figure is left unturned.
        c = vy / len;
        s = -vx / len;
    }
    for (POINT& p : figure)
    {
        const double x = (double)p.x * m_nSize, y = (double)p.y * m_nSize;
        p = POINT{tip.x + zFtoL(c * x - s * y), tip.y + zFtoL(s * x + c * y)};
    }
}

void esLineCap::BuildShape()
{
    if (m_bBuilt) return;
    // Place overwrites the points it scales, so it has to start from the unit figures that
    // BuildCapPath has just reloaded.
    BuildCapPath();
    Place(m_primary, m_tip, m_base);
    Place(m_secondary, m_tip2, m_base2);
    m_bBuilt = 1;
}

const std::vector<POINT>& esLineCap::GetPrimary()
{
    if (m_bPlaced) BuildShape();
    return m_primary;
}

const std::vector<POINT>& esLineCap::GetSecondary()
{
    if (m_bPlaced) BuildShape();
    return m_secondary;
}

WORD esLineCap::GetFigureFlags()
{
    if (m_bPlaced) BuildShape();
    return m_wFlags;
}

// Depends on m_wFlags, so the figures must be built first. A unit of 100 gives 350, or 200 for a
// small dot.
int esLineCap::DotRadius() const
{
    return (m_wFlags & kSmallDot) ? 2 * m_nSize : m_nSize * 7 / 2;
}

void esLineCap::Draw(esRender* render, eg_graphics::egPen* pen)
{
    if (!render || !pen || !m_bPlaced) return;
    BuildShape();
    OnDraw(render, pen);
}

void esLineCap::OnDraw(esRender* render, eg_graphics::egPen* pen)
{
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    // A copy, so the caller's pen keeps its style. The solid dash gives a dashed line an unbroken
    // cap.
    std::unique_ptr<eg_graphics::egPen> own(pen->Clone());
    own->SetDashStyle(Gdiplus::DashStyleSolid);
    if (m_wFlags & kSquarePen)
    {
        own->SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
        own->SetMiterLimit(own->GetWidth() / 30);
        own->SetLineJoin(Gdiplus::LineJoinMiter);
        own->SetAignment(Gdiplus::PenAlignmentInset);
    }
    else
    {
        own->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        own->SetLineJoin(Gdiplus::LineJoinRound);
        own->SetAignment(Gdiplus::PenAlignmentCenter);
    }
    // Based on the cap's width, which is already scaled and at least 2, not on the pen's own.
    if (m_wFlags & kThinPen) own->SetWidth(0.65f * (float)m_nWidth);

    Gdiplus::Color penColour;
    own->GetColor(&penColour);
    const DWORD fill = (m_wFlags & kFillWithPen) ? penColour.GetValue() : render->MakeSolidColor(0xFF02, 255);
    // Grey mode affects outlined polygons only; dots are filled either way.
    DrawFigures<eg_graphics::egSolidBrush>(g, own.get(), penColour, fill, !render->IsGrayMode());
}

void esLineCap::Draw(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen)
{
    if (!graphics || !pen || !m_bPlaced) return;
    BuildShape();
    OnDraw(graphics, pen);
}

void esLineCap::OnDraw(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen)
{
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pickers draw on plain white ground; the caller styled the pen already.
    Gdiplus::Color penColour;
    pen->GetColor(&penColour);
    // This is the caller's pen, so the new width outlasts the call; the filled head itself is
    // painted with a brush.
    if ((m_wFlags & 0xFF) == kFigureFilled) pen->SetWidth((Gdiplus::REAL)std::min(m_nWidth, 10));
    const DWORD fill = (m_wFlags & kFillWithPen) ? penColour.GetValue() : 0xFFFFFFFF;
    DrawFigures<Gdiplus::SolidBrush>(graphics, pen, penColour, fill, true);
}

template <class Brush, class Graphics, class Pen>
void esLineCap::DrawFigures(Graphics* g, Pen* pen, const Gdiplus::Color& penColour, DWORD fill, bool fillOutlined)
{
    // The strokes go down first, so the primary figure lies on top where the two touch.
    for (size_t i = 0; i + 1 < m_secondary.size(); i += 2)
        g->DrawLine(pen, Gdiplus::Point(m_secondary[i].x, m_secondary[i].y),
                    Gdiplus::Point(m_secondary[i + 1].x, m_secondary[i + 1].y));
    if (m_primary.empty()) return;

    const std::vector<Gdiplus::Point> pts = ToGdi(m_primary);
    const int n = (int)pts.size();
    switch (m_wFlags & 0xFF)
    {
    case kFigureFilled:
    {
        Brush brush(penColour);
        g->FillPolygon(&brush, pts.data(), n);
        break;
    }
    case kFigurePolyline:
        g->DrawLines(pen, pts.data(), n);
        break;
    case kFigureBeziers:
        g->DrawBeziers(pen, pts.data(), n);
        break;
    case kFigureDot:
    {
        const int r = DotRadius();
        // The braces matter: with parentheses this would declare a function taking a Color named
        // fill.
        Brush brush{Gdiplus::Color(fill)};
        g->FillEllipse(&brush, pts[0].X - r, pts[0].Y - r, 2 * r, 2 * r);
        g->DrawEllipse(pen, pts[0].X - r, pts[0].Y - r, 2 * r, 2 * r);
        break;
    }
    case kFigureOutlined:
    {
        // Grey mode keeps the outline only.
        if (fillOutlined)
        {
            Brush brush{Gdiplus::Color(fill)};
            g->FillPolygon(&brush, pts.data(), n);
        }
        g->DrawPolygon(pen, pts.data(), n);
        break;
    }
    default:
        break;
    }
}

void esLineCap::Load(elfPathGeometry* geometry)
{
    if (!geometry || !m_bPlaced) return;
    BuildShape();
    // Strokes first, as in DrawFigures, under code 6 instead of the kind's own flags.
    if (!m_secondary.empty()) geometry->AddCap(kSegments, m_secondary.data(), (int)m_secondary.size());
    if (m_primary.empty()) return;
    if ((m_wFlags & 0xFF) == kFigureDot)
    {
        const int r = DotRadius();
        // A dot is passed as two opposite corners of its bounding square: centre (0, 0) and radius
        // 350 give (-350, -350) and (350, 350).
        POINT box[2] = {{m_primary[0].x - r, m_primary[0].y - r}, {m_primary[0].x + r, m_primary[0].y + r}};
        geometry->AddCap(m_wFlags, box, 2);
        return;
    }
    geometry->AddCap(m_wFlags, m_primary.data(), (int)m_primary.size());
}
