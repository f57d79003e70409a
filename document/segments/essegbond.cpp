// The chemical bond: its path for every kind and for a ring in the making, label cuts, drawing,
// scene figures, creation and moves, snapping, rings turned into bonds, storage and undo.
#include "document/segments/essegbond.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/esseglable.h"
#include "document/segments/esundofield.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Turns a bond's two vertices and kind byte into a path, and hands that path to the screen, the
// scene and hit testing. Build lays the path out flat along x from the start, shortens it at
// labels and rotates it into place. Draw, Load and HitTest then pick points out by position, so
// the point order Build gives each kind must match what they expect. During a drag SetPointPos
// keeps its state in the flags of the kind byte and in one file-wide variable. CreateHxLines
// settles those flags afterwards, splitting a ring into edges or passing a dropped bond's kind on
// through Reset.
const WCHAR esSegBond::classid_esSegBond[] = u"esSegBond";
ZOBJECT_IDENTITY(esSegBond, esSeg)

int esSegBond::m_nDefaultR = 3200;

namespace
{
const WORD kBondCanvasType = 0x2020;
const WORD kBondGroupType = 0x3008;
const WORD kBondHolderType = 0x3908;
const WORD kBondFormulaSeg = 0xA002;
const WORD kBondLineShape = 0x3109;
const WORD kBondLabelSeg = 0x600D;
// The bracketed bond's mark: character 0x6E of the program's chemistry face, 40 units high.
const WCHAR kBondGlyphFace[] = u"RI Zadez";
const WORD kBondGlyph = 0x6E;
// Files before this version store no unit.
const DWORD kBondUnitVersion = 0x01000303;
const int kBondSnapPoint = 2;
const DWORD kBondSnapHxLine = 0x20000000;
// One snap-type switch of the bond tool: free ends while point snapping is off, constrained ones
// while it is on.
const WORD kBondFreeSnap = 1;
const WORD kBondConstrainedSnap = 256;
const double kBondPi = 3.14159265358979;
// More hashes or waves than this come only from damaged data (a bond is a few thousand units
// long and its unit about 30): the count is held there.
const int kBondMaxMarks = 10000;

// One bond is dragged out at a time: whether it was dropped onto an existing bond.
int g_bondDroppedOnBond = 0;

// Strips the reversed, ring and dropped flags, so 0x2D (reversed) gives 13. Ring codes are read
// from the low four bits instead, in RingCorners.
int KindOf(BYTE kindByte)
{
    return kindByte & 0x1F;
}

// Converting a double outside the range of LONG is undefined in C++, so the value is held at the
// limits first.
LONG BondClamp(double v)
{
    return (LONG)std::clamp(v, (double)INT32_MIN, (double)INT32_MAX);
}

std::vector<Gdiplus::Point> BondPoints(const POINT* pts, int n)
{
    std::vector<Gdiplus::Point> out((size_t)(n > 0 ? n : 0));
    for (int i = 0; i < n; i++) out[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    return out;
}
} // namespace

esSegBond::esSegBond()
{
    m_wType = ES_SEG_BOND;
}

// Both ends start at p, so the bond has no extent until SetPointPos moves end 0. The kept length
// is already the default, which lets the first constrained move put that end at full length. With
// a default of 3200 the unit is 32.
esSegBond::esSegBond(zPoint p, BYTE kind) : esSegBond()
{
    const POINT two[2] = {p, p};
    AddLines(two, 2);
    m_byKind = kind;
    m_wUnit = (short)(m_nDefaultR / 100);
    m_nLength = m_nDefaultR;
}

// The kept length is the default, not the distance from p1 to p2. It catches up on a free move, or
// when the bond is loaded with a sheet.
esSegBond::esSegBond(zPoint p1, zPoint p2) : esSegBond()
{
    const POINT two[2] = {p1, p2};
    AddLines(two, 2);
    m_wUnit = (short)(m_nDefaultR / 100);
    m_nLength = m_nDefaultR;
}

// Codes 0 to 3 give 3 to 6 corners. Code 4 would give 7 but stands for a second six-cornered ring,
// the one with the circle, and code 5 gives 8. The result is at least 3, which the angle formula
// in SetMePoints_Huan needs.
int esSegBond::RingCorners() const
{
    const int code = m_byKind & 0x0F;
    return code == 4 ? 6 : code + 3;
}

// ---------------------------------------------------------------- building

void esSegBond::GetHXLineEntersect(esShapeBase* first, zPoint p1, zPoint p2, double& t1, double& t2)
{
    // Walks the siblings from first and hands the same t1 and t2 to each label found. Both the
    // shape type and the segment type must fit, and isKindOf confirms the class before the cast.
    for (esShapeBase* shape = first; shape; shape = shape->GetNext())
    {
        esSeg* seg = shape->GetSeg();
        if (!seg) continue;
        if (shape->type() == kBondHolderType && seg->type() == kBondFormulaSeg && seg->isKindOf(esSegFormulaBox::ID()))
            static_cast<esSegFormulaBox*>(seg)->GetEntersectInfo(p1, p2, t1, t2);
        else if (shape->type() == kBondLineShape && seg->type() == kBondLabelSeg && seg->isKindOf(esSegLable::ID()))
            static_cast<esSegLable*>(seg)->GetEntersectInfo(p1, p2, t1, t2);
    }
}

// Grows a regular polygon from its first edge: each new corner is the previous one turned about
// the current one by the interior angle. For a square on (0,0)-(100,0) that angle is 90 degrees,
// and the next corners are (100,-100) and (0,-100). Swapping the ends builds the ring on the other
// side of the edge.
void esSegBond::SetMePoints_Huan()
{
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const bool reversed = (m_byKind & ES_BOND_REVERSED) != 0;
    const POINT s = reversed ? m_pVertex[1] : m_pVertex[0];
    const POINT e = reversed ? m_pVertex[0] : m_pVertex[1];
    const int n = RingCorners();
    const double alpha = (n - 2) * kBondPi / n;
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    // Corners stay in double until the whole ring is done, so rounding does not add up from corner
    // to corner.
    std::vector<double> x((size_t)n + 1), y((size_t)n + 1);
    x[0] = s.x, y[0] = s.y, x[1] = e.x, y[1] = e.y;
    for (int k = 1; k + 1 < n; k++)
    {
        const double cx = x[(size_t)k], cy = y[(size_t)k];
        const double px = x[(size_t)k - 1], py = y[(size_t)k - 1];
        x[(size_t)k + 1] = cx + ca * (px - cx) - sa * (py - cy);
        y[(size_t)k + 1] = cy + sa * (px - cx) + ca * (py - cy);
    }
    POINT* pts = new POINT[(size_t)n + 1];
    for (int k = 0; k < n; k++) pts[k] = POINT{zFtoL(x[(size_t)k]), zFtoL(y[(size_t)k])};
    // The first corner is repeated as point n, which closes the outline exactly and lets
    // CreateHxLines read edge k as points k and k + 1.
    pts[n] = pts[0];
    SetPtInfo(pts, nullptr, n + 1, ES_PATH_LINE, 1);
}

void esSegBond::Build(int flag)
{
    if (m_byKind & ES_BOND_RING)
    {
        SetMePoints_Huan();
        return;
    }
    const int kind = KindOf(m_byKind);
    // Cleared on each ordinary build and set again only for kind 11, so a bond that changes kind
    // drops its glyph.
    m_hasGlyph = false;
    if (m_nVertex < 2 || kind > 17)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const bool reversed = (m_byKind & ES_BOND_REVERSED) != 0;
    const POINT s = reversed ? m_pVertex[1] : m_pVertex[0];
    const POINT e = reversed ? m_pVertex[0] : m_pVertex[1];
    double t1 = 0, t2 = 0;
    esShapeBase* owner = GetOwner();
    esObject* container = owner ? owner->GetParent() : nullptr;
    // Labels cut the bond only when flag is 0, the owner sits directly in a canvas or group, and
    // the bond is at least 400 long. The ends go through the segment matrix first, because the
    // labels are tested in the container's coordinates.
    if (flag == 0 && container && (container->type() == kBondCanvasType || container->type() == kBondGroupType) &&
        distance(zPoint(s), zPoint(e)) > 399)
    {
        POINT ends[2] = {s, e};
        TransformPoints(ends, 2);
        GetHXLineEntersect(static_cast<esContainer*>(container)->GetFirstChild(), zPoint(ends[0]), zPoint(ends[1]), t1, t2);
    }
    // t2 arrives as the fraction covered at the far end and becomes a position along the bond.
    // Covers of 0.5 and 0.45 leave 0.5 to 0.55, less than a tenth, so the bond is then drawn at
    // full length instead of as a stub.
    t2 = 1 - t2;
    if (t2 - t1 < 0.1) t1 = 0, t2 = 1;
    const bool cutStart = t1 != 0, cutEnd = t2 != 1;
    const int L = distance(zPoint(s), zPoint(e));
    const LONG x0 = s.x, y0 = s.y;
    // From here on the bond is treated as lying along x from s, with a and b as the cut ends. With
    // L = 3200 and t1 = 0.1, a is x0 + 320. The rotation after the switch gives it its real
    // direction.
    const LONG a = BondClamp((double)x0 + (int)(L * t1)), b = BondClamp((double)x0 + (int)(L * t2));
    const LONG u = m_wUnit;
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    // Adds one separate line: type 0 starts a figure and type 1 continues it.
    const auto pair = [&](LONG xa, LONG ya, LONG xb, LONG yb)
    {
        pts.push_back(POINT{xa, ya});
        pts.push_back(POINT{xb, yb});
        types.push_back(0);
        types.push_back(1);
    };
    // Only a point added while the path is empty gets the start type, so figure has to run before
    // any pair. Kind 8 depends on this order.
    const auto figure = [&](std::initializer_list<POINT> list)
    {
        for (const POINT& p : list)
        {
            types.push_back(pts.empty() ? 0 : 1);
            pts.push_back(p);
        }
    };
    const double span = L * (t2 - t1);
    // A unit below 1 (damaged data) spaces the marks as unit 1 does.
    const int marks = (int)std::clamp(span / (8.0 * std::max<LONG>(u, 1)), 1.0, (double)kBondMaxMarks);
    // For a span of 3200 and unit 32 there are 3200 / 256 = 12 marks with a step of 266. The step
    // is cut to a whole number, so the last mark falls at 3192, slightly before the end.
    const int step = (int)(span / marks);
    switch (kind)
    {
    case 0:
    case 6:
    case 12:
        pair(a, y0, b, y0);
        break;
    case 1:
    case 4:
    case 5:
        pair(a, y0 - 5 * u, b, y0 - 5 * u);
        pair(a, y0 + 5 * u, b, y0 + 5 * u);
        break;
    case 2:
        for (LONG dy : {(LONG)(-8 * u), (LONG)0, (LONG)(8 * u)}) pair(a, y0 + dy, b, y0 + dy);
        break;
    case 3:
        for (LONG dy : {(LONG)(-12 * u), (LONG)(-4 * u), (LONG)(4 * u), (LONG)(12 * u)}) pair(a, y0 + dy, b, y0 + dy);
        break;
    case 7:
        // The start point is repeated to close the band. HitTest uses these five points as a
        // polygon.
        figure({{a, y0 - 5 * u}, {b, y0 - 5 * u}, {b, y0 + 5 * u}, {a, y0 + 5 * u}, {a, y0 - 5 * u}});
        break;
    case 8:
        // Points 0 to 4 must be the band and points 5 and 6 the separate line, since Draw, Load
        // and HitTest split the path at that place.
        figure({{a, y0 + 5 * u}, {b, y0 + 5 * u}, {b, y0 - 5 * u}, {a, y0 - 5 * u}, {a, y0 + 5 * u}});
        pair(a, y0 - 15 * u, b, y0 - 15 * u);
        break;
    case 9:
    case 15:
    {
        double r = 0;
        // Runs to marks inclusive, so 12 marks draw 13 hashes, one at each end of the stepped
        // range.
        for (int k = 0; k <= marks; k++)
        {
            const LONG x = a + k * step;
            LONG h = step;
            if (kind == 15)
            {
                // Kind 15 widens the hashes along the bond. With step 266 and span 3200 the half
                // height is 266 * 266 / 3466 = 20 at the first hash and 265 at the thirteenth,
                // while kind 9 keeps 266 throughout.
                r += step;
                h = (LONG)(step * r / (step + span));
            }
            pair(x, y0 - h, x, y0 + h);
        }
        break;
    }
    case 10:
    {
        // Each half wave is one cubic Bezier: two control points off the axis, then an end point
        // back on it, on alternating sides. With step 266, c is 88 and the control points lie 178
        // off the axis. The path has 1 + 3 * marks points.
        const LONG c = step / 3;
        pts.push_back(POINT{a, y0});
        types.push_back(0);
        LONG x = a;
        for (int k = 0; k < marks; k++, x += step)
        {
            const LONG y = k % 2 == 0 ? y0 - (step - c) : y0 + (step - c);
            for (const POINT& p : {POINT{x + c, y}, POINT{x + step - c, y}, POINT{x + step, y0}})
            {
                pts.push_back(p);
                types.push_back(ES_PATH_BEZIER);
            }
        }
        break;
    }
    case 11:
    case 16:
    {
        // The bracket is an open figure of three sides, reaching d to either side of m. With unit
        // 32, d is 298 and the half height 896. Kind 11 moves the bracket back along the bond by
        // d.
        const LONG d = 28 * u / 3;
        LONG m = (a + b) / 2;
        if (kind == 11) m -= d;
        pair(a, y0, b, y0);
        pts.insert(pts.end(), {POINT{m - d, y0 - 28 * u}, POINT{m + d, y0 - 28 * u}, POINT{m + d, y0 + 28 * u},
                               POINT{m - d, y0 + 28 * u}});
        types.insert(types.end(), {0, 1, 1, 1});
        // The glyph's anchor turns with the bond through the glyph's matrix, not here.
        m_ptGlyph = POINT{m + 18 * u, y0 + 28 * u};
        m_hasGlyph = kind == 11;
        break;
    }
    case 13:
    case 14:
    {
        // An uncut wide end runs past the vertex by 5/3 of a unit, 53 for unit 32. An end cut by a
        // label stops at the cut, so it does not run into the text.
        const LONG wide = cutEnd ? b : b + 5 * u / 3;
        figure({{a, y0}, {a, y0}, {wide, y0 - 5 * u}, {wide, y0 + 5 * u}, {a, y0}, {a, y0}});
        break;
    }
    case 17:
        pair(a, y0, b, y0);
        // The second line is drawn 5 units shorter at each free end, 160 for unit 32. At an end
        // cut by a label it stops level with the main line.
        pair(cutStart ? a : a + 5 * u, y0 - 10 * u, cutEnd ? b : b - 5 * u, y0 - 10 * u);
        break;
    default:
        break;
    }
    const int n = (int)pts.size();
    if (n == 0)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    ::Rotate(GetAngle_x(zPoint(s), zPoint(e), 0, 0), zPoint(s), pts.data(), n);
    POINT* out = new POINT[(size_t)n];
    BYTE* outTypes = new BYTE[(size_t)n];
    std::memcpy(out, pts.data(), sizeof(POINT) * (size_t)n);
    std::memcpy(outTypes, types.data(), (size_t)n);
    SetPtInfo(out, outTypes, n, ES_PATH_LINE, 1);
}

// ---------------------------------------------------------------- drawing

void esSegBond::GlyphMatrix(Gdiplus::Matrix& out, const Gdiplus::Matrix* m) const
{
    out.Reset();
    if (m_nVertex < 2) return;
    const bool reversed = (m_byKind & ES_BOND_REVERSED) != 0;
    const POINT s = reversed ? m_pVertex[1] : m_pVertex[0];
    const POINT e = reversed ? m_pVertex[0] : m_pVertex[1];
    const double degrees = GetAngle_x(zPoint(s), zPoint(e), 0, 0) * 180.0 / kBondPi;
    out.RotateAt((float)degrees, Gdiplus::PointF((float)s.x, (float)s.y), Gdiplus::MatrixOrderAppend);
    out.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (m) out.Multiply(m, Gdiplus::MatrixOrderAppend);
}

// The sheet's first font supplies the remaining attributes, and face and height are then
// overwritten. Without a sheet or font, weight 400 and character set 1 stand. Unit 32 gives a
// height of -1280, which in a LOGFONT asks for character height rather than cell height.
void esSegBond::GlyphFont(esStyleSheet* sheet, LOGFONTW& lf, short unit)
{
    lf = LOGFONTW{};
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    if (esFont* font = sheet ? sheet->GetFont(0, 1.0f) : nullptr) font->GetLogFontEx(&lf, 0xFFFF);
    // The name buffer is cleared whole, because the copy below leaves out the terminator and a
    // longer earlier name would otherwise leave its tail behind.
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), (WCHAR)0);
    std::copy(std::begin(kBondGlyphFace), std::end(kBondGlyphFace) - 1, lf.lfFaceName);
    lf.lfHeight = -40 * (LONG)unit;
}

void esSegBond::DrawGlyph(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g || !m_hasGlyph) return;
    LOGFONTW lf;
    GlyphFont(render->GetStyleSheet(), lf, m_wUnit);
    eg_graphics::egFont face(&lf);
    eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(dp->pen->m_crColor, 255)));
    Gdiplus::Matrix place;
    GlyphMatrix(place, m);
    Gdiplus::PointF at((float)m_ptGlyph.x, (float)m_ptGlyph.y);
    // The anchor is mapped here, so DrawChars receives a finished position together with the
    // matrix.
    place.TransformPoints(&at, 1);
    const WORD ch = kBondGlyph;
    g->DrawChars(&ch, 1, &face, &brush, &at, &place);
}

// Scene counterpart of DrawGlyph. No view matrix is applied, so the position stops at the segment
// matrix, and the font is added before the text.
void esSegBond::LoadGlyph(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_hasGlyph) return;
    LOGFONTW lf;
    GlyphFont(page ? page->GetStyleSheet() : nullptr, lf, m_wUnit);
    subject->Add(page, new elfFont(&lf), 1);
    Gdiplus::Matrix place;
    GlyphMatrix(place, nullptr);
    Gdiplus::PointF at((float)m_ptGlyph.x, (float)m_ptGlyph.y);
    place.TransformPoints(&at, 1);
    const WORD ch = kBondGlyph;
    const float origin[2] = {at.X, at.Y};
    auto* text = new elfFixedText(&ch, origin, 1);
    text->SetTextColor(dp->pen->m_crColor);
    subject->Add(page, text, 1);
}

void esSegBond::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !dp || !dp->pen || dp->pen->m_crColor == 0) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    // A ring in the making previews as its outline, whatever its code.
    const int kind = (m_byKind & ES_BOND_RING) ? 0 : KindOf(m_byKind);
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    const std::vector<Gdiplus::Point> points = BondPoints(pts, m_nPts);
    std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
    if (!pen) return;
    const DWORD colour = render->MakeSolidColor(dp->pen->m_crColor, 255);
    const auto fill = [&](eg_graphics::egPath& path, DWORD argb)
    {
        // Closes open figures before filling; the path is changed by this, so the outline drawn
        // afterwards for kind 14 is closed too.
        path.CloseAllFigures();
        eg_graphics::egSolidBrush brush{Gdiplus::Color(argb)};
        g->FillPath(&brush, &path);
    };
    switch (kind)
    {
    case 7:
    case 13:
    {
        eg_graphics::egPath path(points.data(), m_pTypes, m_nPts);
        fill(path, colour);
        return;
    }
    case 14:
    {
        eg_graphics::egPath path(points.data(), m_pTypes, m_nPts);
        // Kind 14 is filled with the fixed colour value 0xFF02 and outlined in the pen colour at
        // half width, while kind 13 is filled with the pen colour itself.
        fill(path, render->MakeSolidColor(0xFF02, 255));
        pen->SetWidth((float)dp->pen->m_nWidth / 2);
        g->DrawPath(pen.get(), &path);
        return;
    }
    case 8:
    {
        if (m_nPts < 7) return;
        eg_graphics::egPath band(points.data(), m_pTypes, 5);
        fill(band, colour);
        g->DrawLine(pen.get(), points[5], points[6]);
        return;
    }
    case 4:
    case 6:
    case 5:
        // Build gives these kinds two points per line. Kind 5 draws its first line solid and the
        // second dotted; kinds 4 and 6 are dotted throughout.
        for (int i = 0; i + 1 < m_nPts; i += 2)
        {
            pen->SetDashStyle(kind == 5 && i == 0 ? Gdiplus::DashStyleSolid : Gdiplus::DashStyleDot);
            g->DrawLine(pen.get(), points[(size_t)i], points[(size_t)i + 1]);
        }
        return;
    case 12:
        if (m_nPts >= 2) esScriber::DrawLine(render, pen.get(), pts[0], pts[1], 0x302, 0, 100);
        return;
    default:
        if (kind == 11) DrawGlyph(render, dp, m);
        esSeg::Draw(render, dp, m);
        return;
    }
}

void esSegBond::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    // The scene may ask for the bond before it has been built, so the path is made on demand, with
    // label cuts.
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0 || !subject || !dp || !dp->pen) return;
    const int kind = (m_byKind & ES_BOND_RING) ? 0 : KindOf(m_byKind);
    const DWORD colour = dp->pen->m_crColor;
    const auto pairs = [&](elfPathGeometry* geometry, int from, int to)
    {
        for (int i = from; i + 1 < to; i += 2) geometry->AddExLine(m_pPts[i].x, m_pPts[i].y, m_pPts[i + 1].x, m_pPts[i + 1].y);
    };
    switch (kind)
    {
    case 7:
    case 13:
    case 14:
    {
        // In the geometry mode, 2 goes with a brush and 1 with a pen. Kind 14 asks for both, but
        // the outline bit is set only when the pen was really added.
        BYTE mode = 2;
        if (kind == 14)
        {
            if (subject->AddPenEx(page, colour, (float)dp->pen->m_nWidth / 2, 0)) mode |= 1;
            subject->Add(page, new elfSolidBrush(0xFF02), 1);
        }
        else
            subject->Add(page, new elfSolidBrush(colour), 1);
        auto* geometry = new elfPathGeometry(mode);
        geometry->AddPathEx(m_pPts, m_pTypes, m_nPts, 1);
        subject->Add(page, geometry, 1);
        return;
    }
    case 8:
    {
        if (m_nPts < 7) return;
        subject->Add(page, new elfSolidBrush(colour), 1);
        auto* band = new elfPathGeometry(2);
        band->AddPathEx(m_pPts, m_pTypes, 5, 1);
        subject->Add(page, band, 1);
        if (!subject->AddPen(page, dp->pen, 1)) return;
        auto* line = new elfPathGeometry(1);
        line->AddExLine(m_pPts[5].x, m_pPts[5].y, m_pPts[6].x, m_pPts[6].y);
        subject->Add(page, line, 1);
        return;
    }
    case 4:
    case 6:
    {
        subject->AddPenEx(page, colour, (float)dp->pen->m_nWidth, 2);
        auto* lines = new elfPathGeometry(1);
        pairs(lines, 0, m_nPts);
        subject->Add(page, lines, 1);
        return;
    }
    case 5:
    {
        // Each pen goes in just before the line it belongs to, solid for the first and dotted for
        // the second, as in Draw.
        subject->AddPenEx(page, colour, (float)dp->pen->m_nWidth, 0);
        auto* first = new elfPathGeometry(1);
        pairs(first, 0, 2);
        subject->Add(page, first, 1);
        subject->AddPenEx(page, colour, (float)dp->pen->m_nWidth, 2);
        auto* second = new elfPathGeometry(1);
        pairs(second, 2, m_nPts);
        subject->Add(page, second, 1);
        return;
    }
    case 12:
    {
        if (m_nPts < 2 || !subject->AddPen(page, dp->pen, 1)) return;
        auto* line = new elfPathGeometry(1);
        esScriber::LoadLine(line, dp->pen->m_nWidth, m_pPts[0], m_pPts[1], 0x302, 0, 100);
        subject->Add(page, line, 1);
        return;
    }
    default:
        if (kind == 11) LoadGlyph(page, subject, dp);
        esSeg::Load(page, subject, dp);
        return;
    }
}

int esSegBond::HitTest(esHitTest* test, int mode)
{
    // The base test comes first, so a hit it reports wins over the inside of a filled shape.
    if (esSeg::HitTest(test, mode)) return 1;
    if (!test || !m_pPts) return 0;
    const int kind = KindOf(m_byKind);
    int n = 0;
    if (kind == 7 || kind == 13 || kind == 14)
        n = m_nPts;
    else if (kind == 8)
        n = std::min(5, m_nPts);
    if (n <= 3 || !test->IsPtInGon(m_pPts, n)) return 0;
    test->SetSelInfo(7, this, 0);
    return 1;
}

// ---------------------------------------------------------------- ends and creation

void esSegBond::MovePointProc(POINT p, int i)
{
    if (m_nVertex < 2 || i < 0 || i > 1) return;
    const POINT o = m_pVertex[1 - i];
    const double A = GetAngle_x(zPoint(o), zPoint(p), 0, 0) * 180.0 / kBondPi;
    // Rounds to the nearest multiple of 15 degrees. For 52.6 the division gives 45, and the
    // remainder of 7.6 lifts it to 60; 50 stays at 45. Integer division cuts toward zero, so
    // negative angles need the second branch: -10 becomes -15, then 345.
    int B = ((int)A / 15) * 15;
    if (A - B >= 7.5)
        B += 15;
    else if (A - B <= -7.5)
        B -= 15;
    if (B > 360) B -= 360;
    if (B < 0) B += 360;
    const double rad = B * kBondPi / 180.0;
    // The pointer gives only the direction. The distance is the kept m_nLength, not one measured
    // from the rounded ends, so repeated moves do not let the length drift.
    m_pVertex[i] = POINT{zFtoL(o.x + m_nLength * std::cos(rad)), zFtoL(o.y + m_nLength * std::sin(rad))};
    SetModifiedFlags(0);
}

void esSegBond::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 2 || index < 0 || index > 1) return;
    // Vertices are stored before the segment matrix is applied, so the incoming point is taken
    // back through it.
    const POINT p = Invert(POINT{pt.x, pt.y});
    if (flags & ES_KEY_CONTROL)
        MovePointProc(p, index);
    else
    {
        m_pVertex[index] = p;
        // A free move sets the length that later constrained moves keep.
        m_nLength = distance(zPoint(m_pVertex[0]), zPoint(m_pVertex[1]));
    }
    SetModifiedFlags(0);
}

int esSegBond::MoveAcmePoints(esVertexGroup* group, POINT* pt, int n)
{
    if (!group || !group->GetAcmeList() || m_nVertex < 2 || n < 1) return 0;
    // A null point array moves nothing and still answers 1 for a bond with usable control points.
    if (!pt) return 1;
    for (int k = 0; k < n; k++)
    {
        // The vertex index sits above the two lowest bits, so numbers 4 to 7 mean vertex 1.
        // Indexes past 1 are passed over.
        const DWORD index = group->GetAcmeList()[k].number >> 2;
        if (index < 2) m_pVertex[index] = Invert(pt[k]);
    }
    m_nLength = distance(zPoint(m_pVertex[0]), zPoint(m_pVertex[1]));
    SetModifiedFlags(0);
    return 1;
}

// Step 1 is a pointer move; other steps end the drag. On the first move the dropped flag marks
// that the search for a bond under the pointer has been made, so it is not repeated. The file-wide
// variable remembers whether one was found.
int esSegBond::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix*)
{
    if (step != 1)
    {
        if (g_bondDroppedOnBond)
        {
            // The flags are kept here, because CreateHxLines and Reset still need the direction
            // and the drop.
            m_byKind |= ES_BOND_DROPPED;
            return ES_CREATE_DONE;
        }
        // For a bond in free space the reversal is made real by swapping the ends. Clearing the
        // flag without the swap would turn the bond round.
        if ((m_byKind & ES_BOND_REVERSED) && m_nVertex >= 2) std::swap(m_pVertex[0], m_pVertex[1]);
        m_byKind &= (BYTE) ~(ES_BOND_REVERSED | ES_BOND_DROPPED);
        SetModifiedFlags(0);
        return ES_CREATE_DONE;
    }
    if (!manager || m_nVertex < 2) return ES_CREATE_DONE;
    const bool ring = (m_byKind & ES_BOND_RING) != 0;
    if (!(m_byKind & ES_BOND_DROPPED))
    {
        m_byKind |= ES_BOND_DROPPED;
        esObject* caught = manager->GetHxLine(0);
        auto* other = caught && caught->isKindOf(esSegBond::ID()) ? static_cast<esSegBond*>(caught) : nullptr;
        if (other && other->m_nVertex >= 2)
        {
            manager->SetSnapType(0, 0);
            POINT ends[2] = {other->m_pVertex[0], other->m_pVertex[1]};
            if (ring)
            {
                // A ring keeps its own matrix, so the caught ends go out through the other bond's
                // matrix and back in through this one. An ordinary bond takes over matrix and ends
                // as they are.
                other->TransformPoints(ends, 2);
                ends[0] = Invert(ends[0]);
                ends[1] = Invert(ends[1]);
            }
            else
                m_matrix = other->m_matrix;
            m_pVertex[0] = ends[0];
            m_pVertex[1] = ends[1];
            SetModifiedFlags(0);
            const int kind = KindOf(m_byKind);
            // These kinds need no choice of side, so the drop is finished at once. Rings and kinds
            // 5, 8 and 11 upward go on following the pointer, whose side of the caught bond sets
            // the reversed flag below.
            if (!ring && kind != 5 && kind != 8 && kind < 11)
            {
                g_bondDroppedOnBond = 1;
                return ES_CREATE_DONE;
            }
            g_bondDroppedOnBond = 1;
        }
        else
            g_bondDroppedOnBond = 0;
    }
    const POINT p = Invert(manager->GetSnapPointF(0));
    if (g_bondDroppedOnBond)
    {
        if (esGraph::GetCross(m_pVertex[0], m_pVertex[1], p) < 0)
            m_byKind |= ES_BOND_REVERSED;
        else
            m_byKind &= (BYTE)~ES_BOND_REVERSED;
    }
    else
    {
        // Control works the other way round from MovePoint: here it frees the end, and without it
        // length and 15-degree steps hold. The snap type is switched only when point snapping is
        // not yet in the wanted state.
        if (keys & ES_KEY_CONTROL)
        {
            m_pVertex[0] = p;
            m_nLength = distance(zPoint(m_pVertex[0]), zPoint(m_pVertex[1]));
            if (!manager->IsSnapable(kBondSnapPoint)) manager->SetSnapType(kBondFreeSnap, 0);
        }
        else
        {
            MovePointProc(p, 0);
            if (manager->IsSnapable(kBondSnapPoint)) manager->SetSnapType(kBondConstrainedSnap, 0);
        }
        if (keys & 0x20)
            m_byKind |= ES_BOND_REVERSED;
        else
            m_byKind &= (BYTE)~ES_BOND_REVERSED;
        // The constrained end is usually not under the pointer, so the snap position is set to
        // where the end really went, mapped out through the segment matrix.
        POINT first = m_pVertex[0];
        TransformPoints(&first, 1);
        manager->ResetSnapPointPos(first);
    }
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

int esSegBond::DoSnap(esSnapManager* manager)
{
    if (!manager) return 0;
    if (!m_pPts) Build(0);
    // Built points already carry the segment matrix, so they are offered before it is multiplied
    // in; the vertices below are local and need it. Only a plain kind 0 bond without flags offers
    // its path.
    if (m_byKind == 0 && m_pPts && m_nPts > 0) manager->SnapObj(m_pPts, m_pTypes, m_nPts, 0x1000);
    if (m_nVertex < 2) return 0;
    const int level = manager->Multiply(&m_matrix);
    const int kind = m_byKind;
    if (manager->IsSnapable(kBondSnapHxLine) &&
        (kind == 5 || kind == 8 || kind > 10 || kind != (int)esSnapManager::Getparam()))
    {
        if (manager->SnapHxLine(this, m_pVertex))
        {
            // The matrix level must be restored on both ways out, or later objects would be
            // snapped through this bond's matrix.
            manager->Restore(level);
            return 1;
        }
    }
    if (manager->IsSnapable(kBondSnapPoint))
    {
        manager->SnapPoint(zPoint(m_pVertex[0]), kBondSnapPoint);
        manager->SnapPoint(zPoint(m_pVertex[1]), kBondSnapPoint);
    }
    manager->Restore(level);
    return 0;
}

int esSegBond::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 2) return 1;
    POINT* two = new POINT[2]{m_pVertex[0], m_pVertex[m_nVertex - 1]};
    TransformPoints(two, 2);
    list->AddVertexInfo(new esVertexInfo(two, new DWORD[2]{0x44620000, 0x44620001}, 2, this));
    return 1;
}

// Takes in the vertices themselves, because a path cut at labels can end well short of them.
void esSegBond::UnitOtherObjRect(zRect& rc)
{
    for (int i = 0; i < m_nVertex; i++)
    {
        POINT p = m_pVertex[i];
        TransformPoints(&p, 1);
        rc.UnionPoint(p);
    }
}

void esSegBond::UnitOtherMaxRect(zRect& rc)
{
    if (m_nVertex < 2) return;
    POINT ends[2] = {m_pVertex[0], m_pVertex[1]};
    TransformPoints(ends, 2);
    rc.UnionPoint(ends[0]);
    rc.UnionPoint(ends[1]);
}

// ---------------------------------------------------------------- after creation

int esSegBond::CompPosition(zPoint p1, zPoint p2)
{
    if (m_nVertex < 2) return 0;
    POINT ends[2] = {m_pVertex[0], m_pVertex[1]};
    TransformPoints(ends, 2);
    // The difference is taken in 64 bits so that far coordinates cannot overflow. The limit is
    // strict and applies to each axis by itself: 99 off in both x and y still matches, 100 in
    // either does not.
    const auto near = [](POINT a, zPoint b) { return std::llabs((INT64)a.x - b.x) < 100 && std::llabs((INT64)a.y - b.y) < 100; };
    if (near(ends[0], p1)) return near(ends[1], p2) ? 1 : 0;
    return near(ends[0], p2) && near(ends[1], p1) ? 1 : 0;
}

int esSegBond::CreateHxLines(esCanvas* canvas, esSnapManager* manager, esUndo* undo)
{
    if (!(m_byKind & ES_BOND_RING))
    {
        if ((m_byKind & ES_BOND_DROPPED) && manager && undo)
        {
            esObject* caught = manager->GetHxLine(1);
            if (caught && caught->isKindOf(esSegBond::ID()))
            {
                static_cast<esSegBond*>(caught)->Reset(m_byKind, undo);
                return 1;
            }
        }
        // An ordinary bond keeps only its kind; the flags matter only during creation and must not
        // reach storage.
        m_byKind &= 0x1F;
        return 0;
    }
    if (!m_pPts) Build(0);
    const int n = RingCorners();
    if (!m_pPts || m_nPts < n + 1) return 0;
    // A ring with a first edge under 100 is discarded without adding edges, since the tolerance of
    // CompPosition could no longer tell its corners apart.
    if (distance(zPoint(m_pPts[0]), zPoint(m_pPts[1])) <= 99) return 1;
    if (!canvas) return 1;
    esShapeBase* owner = GetOwner();
    auto* model = owner && owner->isKindOf(esShapeLine::ID()) ? static_cast<esShapeLine*>(owner) : nullptr;
    for (int k = 0; k < n; k++)
    {
        const POINT a = m_pPts[k], b = m_pPts[k + 1];
        bool present = false;
        // The canvas is searched afresh for each edge, so a ring drawn onto an existing bond
        // shares it instead of laying a second bond over it. The ring's own segment is skipped.
        for (esShapeBase* shape = canvas->GetFirstChild(); shape && !present; shape = shape->GetNext())
        {
            esSeg* seg = shape->GetSeg();
            if (seg && seg != this && seg->type() == ES_SEG_BOND && seg->isKindOf(esSegBond::ID()))
                present = static_cast<esSegBond*>(seg)->CompPosition(zPoint(a), zPoint(b)) != 0;
        }
        if (present) continue;
        auto* shape = model ? new esShapeLine(model) : new esShapeLine();
        // Built corners are taken back to local coordinates because the edge gets the same matrix
        // on the next line; without Invert the matrix would apply twice.
        auto* edge = new esSegBond(zPoint(Invert(a)), zPoint(Invert(b)));
        edge->m_matrix = m_matrix;
        shape->SetSeg(edge);
        canvas->AddItem(shape, 1);
        if (undo) shape->SetUnAddInfo();
    }
    if ((m_byKind & 0x0F) == 4) AddRingCircle(canvas, undo);
    return 1;
}

void esSegBond::AddRingCircle(esCanvas* canvas, esUndo* undo)
{
    // Corners 0 and 3 of a hexagon are opposite, so their midpoint is the centre. For a side of
    // 3200 they are 6400 apart and the circle is created with 1600.
    const POINT c0 = Invert(m_pPts[0]), c3 = Invert(m_pPts[3]);
    const double d = distance(zPoint(c0), zPoint(c3));
    const Gdiplus::PointF centre((float)((c0.x + (double)c3.x) / 2), (float)((c0.y + (double)c3.y) / 2));
    auto* circle = new esSegCircel(centre, (float)(d / 4), 0.0f, &m_matrix);
    auto* shape = new esShapePath();
    if (esShapeBase* owner = GetOwner()) shape->InitPropertys(owner, 0);
    shape->AddSegObject(circle, 1);
    if (esSegList* list = shape->GetFirstList()) list->CloseFigure();
    canvas->AddItem(shape, 1);
    if (undo) shape->SetUnAddInfo();
}

// Applies the dropped bond's kind, direction and the current default unit to this bond. Old values
// are recorded before they are overwritten. The swap is written to the active undo, while kind and
// unit go to the one passed in.
void esSegBond::Reset(BYTE kind, esUndo* undo)
{
    if ((kind & ES_BOND_REVERSED) && m_nVertex >= 2)
    {
        std::swap(m_pVertex[0], m_pVertex[1]);
        if (esUndo* active = esObject::GetUndo()) active->Write(this, ES_UNDO_BOND_SWAP, nullptr, 0);
    }
    if (KindOf(m_byKind) != KindOf(kind) || m_byKind != KindOf(kind))
    {
        if (undo) undo->Rec_Byte(this, ES_UNDO_BOND_KIND, m_byKind);
        m_byKind = (BYTE)KindOf(kind);
    }
    const short unit = (short)(m_nDefaultR / 100);
    if (m_wUnit != unit)
    {
        if (undo) undo->Rec_Short(this, ES_UNDO_BOND_UNIT, m_wUnit);
        m_wUnit = unit;
    }
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- storage and undo

void* esSegBond::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_BOND_SWAP) return esSeg::Undata(code, data, size);
    // A swap is its own inverse, so the same record serves in both directions and needs no data.
    if (m_nVertex >= 2) std::swap(m_pVertex[0], m_pVertex[1]);
    SetModifiedFlags(0);
    return data;
}

void esSegBond::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSeg>(this, code, out, in, esSlot(ES_UNDO_BOND_KIND, m_byKind),
                          esSlot(ES_UNDO_BOND_UNIT, m_wUnit));
}

void esSegBond::CollectStyles(esStyleSheet* sheet) const
{
    esSeg::CollectStyles(sheet);
    // Raises the sheet to the version from which Serialize reads the unit back rather than working
    // it out from the length.
    if (sheet) sheet->RaiseVersion(kBondUnitVersion);
}

void esSegBond::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSeg::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << m_byKind << m_wUnit;
        if (!sheet) ar.WriteInt32(m_nLength);
        return;
    }
    m_byKind = ar.ReadByte();
    // The base class has already read the vertices, so the distance is available here. An older
    // sheet with ends 2850 apart gets unit 28.
    const int ends = m_nVertex >= 2 ? distance(zPoint(m_pVertex[0]), zPoint(m_pVertex[1])) : 0;
    if (sheet && sheet->version() < kBondUnitVersion)
        // A bond shorter than 100 would get unit 0: every parallel line on the axis.
        m_wUnit = (short)std::clamp(ends / 100, 1, (int)SHRT_MAX);
    else
        m_wUnit = (short)ar.ReadWord();
    // Reading follows the order of writing: kind, unit, then the length only when there is no
    // sheet. With a sheet the length is measured from the ends.
    m_nLength = sheet ? ends : ar.ReadInt32();
}

int esSegBond::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kept length is not among the fields named in ES_OWN_FIELDS, which lists the kind byte
    // and the unit.
    return esSeg::IsEqual(other, sheet) && esOwnFields::Equal(*this, other) ? 1 : 0;
}

void esSegBond::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    const auto* bond = esOwnFields::Copy(*this, src);
    if (!bond) return;
    // The length as the source keeps it: a snapshot's stored length need not be the distance of
    // the ends, and a copy stores the same bytes.
    m_nLength = bond->m_nLength;
}
