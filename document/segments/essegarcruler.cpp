// The arc ruler: its circle and marks, creation by a drag, moves, the break of a closed ruler,
// drawing, scene figures and snapping.
#include "document/segments/essegarcruler.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegstroke.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Draws a ruler bent along a circular arc. Three vertices, two ends and a middle, fix the circle;
// equal ends mean a closed ruler. Creation, moves and breaks change these vertices and flag the
// segment, and Build turns them into one point array: the Bezier arc first, then two points for
// each mark. m_nArcPts is the border between the two parts, and drawing and scene output rely on
// it to tell marks from curve.
const WCHAR esSegArcRuler::classid_esSegArcRuler[] = u"esSegArcRuler";
ZOBJECT_IDENTITY(esSegArcRuler, esSegRuler)

namespace
{
// Tenths of a degree to radians.
const double kTenthDegree = 0.0017453292519943279;
// Point snaps.
const DWORD kArcRulerSnapPoint = 2;
// Marks beyond this come only from damaged data; such a ruler shows its arc without marks.
const double kArcRulerMaxMarks = 200000;

bool SamePoint(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

esSegArcRuler::esSegArcRuler()
{
    m_wType = ES_SEG_ARC_RULER;
}

// Starts with all three vertices on the first click; SetPointPos then pulls vertex 2 away. The
// unit is in tenths of a degree, so 10 puts one step at 1 degree, and the low style bits of 0x09
// ask for marks on the outer side.
esSegArcRuler::esSegArcRuler(zPoint pt) : esSegArcRuler()
{
    m_wUnit = 10;
    m_wMarkLen = 1200;
    m_btStyle = 0x09;
    const POINT three[3] = {pt, pt, pt};
    AddLines(three, 3);
}

// Allocates one array for arc and marks, fills in the marks behind the first arcCount entries and
// returns the total. The arc entries are left zeroed for the caller to fill.
int esSegArcRuler::GetArcBiaociPts(double start, double offset, double sweep, double step, int radius,
                                   zPoint centre, POINT*& pts, BYTE*& types, int arcCount)
{
    double D = 0;
    int period = 1;
    // D is the angle between neighbouring marks and period the number of marks from one major mark
    // to the next. With a 1 degree step the marks stand 10, 5 or 1 degree apart, and in all three
    // kinds a major one falls every 10 degrees.
    switch (GetGraduationKind())
    {
    case 0:
        D = 10 * step, period = 1;
        break;
    case 1:
        D = 5 * step, period = 2;
        break;
    default:
        D = step, period = 10;
        break;
    }
    // A sweep of a whole number of steps keeps its last mark although the angles carry rounding.
    const double count = D > 0 ? std::trunc(offset / D + 1e-9) + std::trunc(sweep / D + 1e-9) + 1 : 0;
    // Written as a negated comparison so that a count that is not a number also ends up here.
    if ((m_btStyle & 3) == 0 || D <= 0 || !(count <= kArcRulerMaxMarks))
    {
        pts = new POINT[(size_t)arcCount]();
        types = new BYTE[(size_t)arcCount]();
        return arcCount;
    }
    const int skipped = (int)std::trunc(offset / D + 1e-9);
    const int n = (int)count;
    const int total = arcCount + 2 * n;
    pts = new POINT[(size_t)total]();
    types = new BYTE[(size_t)total]();
    double angle = start + offset - skipped * D;
    // Chosen so that the counter is a multiple of period at start + offset. With period 10 and 3
    // skipped marks it begins at 7 and reaches 10 at k = 3, exactly where the angle equals start +
    // offset.
    int counter = period - skipped % period;
    for (int k = 0; k < n; k++, counter++, angle += D)
    {
        const int len = MarkLen(counter % period, period);
        // Past the coordinate range the low 32 bits, as the 32-bit sums always gave.
        const auto at = [](long long v) { return (int)(std::uint32_t)(std::uint64_t)v; };
        const long long edge = (long long)centre.x + radius;
        // Both ends of a mark are laid out on the horizontal ray to the right of the centre and
        // then rotated into place. Style bit 2 extends the mark inward, bit 1 outward.
        const zPoint inner(at((m_btStyle & 2) ? edge - len : edge), centre.y);
        const zPoint outer(at((m_btStyle & 1) ? edge + len : edge), centre.y);
        POINT* pair = pts + arcCount + 2 * k;
        ::Rotate(angle, centre, inner, &pair[0]);
        ::Rotate(angle, centre, outer, &pair[1]);
        // A move followed by a line makes each mark a figure of its own; otherwise the marks would
        // be joined to one another.
        types[arcCount + 2 * k] = 0;
        types[arcCount + 2 * k + 1] = 1;
    }
    return total;
}

void esSegArcRuler::Build(int)
{
    // Stays 0 on the early exits, which makes the straight fallback line count as marks in Draw
    // and Load.
    m_nArcPts = 0;
    if (m_nVertex < 3)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    POINT centre{0, 0};
    int clockwise = 1;
    // Without a circle through the three points, the ruler becomes a plain line between its ends.
    if (!esSegArcBase::GetCircleOrg(m_pVertex, &centre, clockwise))
    {
        POINT* pts = new POINT[2]{m_pVertex[0], m_pVertex[2]};
        BYTE* types = new BYTE[2]{ES_PATH_MOVE, ES_PATH_LINE};
        SetPtInfo(pts, types, 2, ES_PATH_LINE, 1);
        return;
    }
    // The ends are swapped for a counter-clockwise arc, so the angle grows from S to E and the
    // marks are counted from S.
    const POINT S = clockwise ? m_pVertex[0] : m_pVertex[2];
    const POINT E = clockwise ? m_pVertex[2] : m_pVertex[0];
    const double a0 = GetAngle_x((double)centre.x, (double)centre.y, (double)S.x, (double)S.y);
    double a1 = GetAngle_x((double)centre.x, (double)centre.y, (double)E.x, (double)E.y);
    // An arc across angle zero needs a full turn added: from 350 to 10 degrees becomes 350 to 370,
    // a sweep of 20. A sweep of 0 means equal ends and is taken as the whole circle.
    if (a1 < a0) a1 += EP_2PI;
    double sweep = a1 - a0;
    if (sweep == 0) sweep = EP_2PI;
    const double dx = (double)centre.x - S.x, dy = (double)centre.y - S.y;
    const int radius = zTruncL(std::sqrt(dx * dx + dy * dy));
    const esBezierArc arc(centre, S, E, 1);
    m_nArcPts = arc.GetPtCount();
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    const int n =
        GetArcBiaociPts(a0, 0, sweep, m_wUnit * kTenthDegree, radius, zPoint(centre), pts, types, m_nArcPts);
    // Fills the front part that GetArcBiaociPts left empty, using the same truncated radius as the
    // marks so that they start on the curve.
    arc.GetPts(pts, m_nArcPts, radius, radius);
    types[0] = ES_PATH_MOVE;
    for (int i = 1; i < m_nArcPts; i++)
        types[i] = ES_PATH_BEZIER;
    SetPtInfo(pts, types, n, ES_PATH_LINE, 1);
}

// Moves the middle vertex to the perpendicular bisector of the chord and keeps its height above
// the chord, so the arc is symmetrical. Ends (0,0) and (60,80) with the middle at (0,50) give
// (6,58).
void esSegArcRuler::CheckCenterPoint(int)
{
    if (m_nVertex < 3) return;
    const POINT v0 = m_pVertex[0], v2 = m_pVertex[2];
    POINT& v1 = m_pVertex[1];
    // Equal ends have no chord and so no bisector; the middle vertex of a closed ruler stays where
    // it is.
    if (SamePoint(v0, v2)) return;
    if (v0.y == v2.y)
    {
        v1.x = (v0.x + v2.x) / 2;
        return;
    }
    if (v0.x == v2.x)
    {
        v1.y = (v0.y + v2.y) / 2;
        return;
    }
    const double a = GetAngle_x((double)v0.x, (double)v0.y, (double)v2.x, (double)v2.y);
    const tag_POINTD origin{(double)v0.x, (double)v0.y};
    tag_POINTD mid{(double)v1.x, (double)v1.y}, end{(double)v2.x, (double)v2.y};
    ::Rotate(-a, origin, mid);
    ::Rotate(-a, origin, end);
    // After the turn the chord is horizontal, so changing x alone centres the point and leaves its
    // height untouched.
    mid.x = (origin.x + end.x) / 2;
    ::Rotate(a, origin, mid);
    v1 = POINT{zFtoL(mid.x), zFtoL(mid.y)};
}

int esSegArcRuler::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    if (step != 1 || !manager || m_nVertex < 3) return ES_CREATE_DONE;
    const POINT p = Invert(manager->GetSnapPointF(0));
    // An unmoved pointer changes nothing, so the ruler is not flagged as modified.
    if (SamePoint(p, m_pVertex[2])) return 0;
    m_pVertex[2] = p;
    CheckCenterPoint(2);
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

void esSegArcRuler::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    if (index < 0 || index >= m_nVertex || m_nVertex < 3) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    m_pVertex[index] = p;
    if (IsCyclical())
    {
        // In a cyclical ruler the two ends are written as a pair; different values would open the
        // circle.
        if (index == 0) m_pVertex[2] = p;
        if (index == 2) m_pVertex[0] = p;
    }
    CheckCenterPoint(index);
    SetModifiedFlags(0);
}

// Chooses where a closed ruler begins. It reads just the first index: for 1, vertices A, B, A
// become B, A, B, so the circle is the same but starts at the former middle.
void esSegArcRuler::BreakLine(int* indices, int n)
{
    if (!indices || n <= 0 || m_nVertex < 3 || !SamePoint(m_pVertex[0], m_pVertex[2])) return;
    if (!OnBreakLine(0)) return;
    if (indices[0] == 1)
    {
        std::swap(m_pVertex[0], m_pVertex[1]);
        m_pVertex[2] = m_pVertex[0];
        // No data is recorded because the swap is its own inverse.
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Data(this, ES_UNDO_ARC_RULER_BREAK, nullptr, 0);
    }
    SetModifiedFlags(0);
}

void* esSegArcRuler::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_ARC_RULER_BREAK) return esSeg::Undata(code, data, size);
    if (m_nVertex >= 3)
    {
        // Repeats the swap from BreakLine, so the same record serves for undo and redo.
        std::swap(m_pVertex[0], m_pVertex[1]);
        m_pVertex[2] = m_pVertex[0];
        SetModifiedFlags(0);
    }
    return data;
}

void esSegArcRuler::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    const esSegStroke stroke = esBeginStroke(*this, render, dp, m, 2);
    if (!stroke) return;
    POINT* pts = stroke.pts;
    eg_graphics::egGraphics* g = stroke.g;
    eg_graphics::egPen* pen = stroke.pen.get();
    // No points beyond the arc means there are no marks, and the curve itself is drawn.
    if (m_nArcPts == m_nPts)
    {
        std::vector<Gdiplus::Point> arc((size_t)m_nPts);
        for (int i = 0; i < m_nPts; i++)
            arc[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
        g->DrawBeziers(pen, arc.data(), m_nPts);
        return;
    }
    // When marks exist they alone are drawn, without the curve. For the straight fallback this
    // index is 0, so the path consists of that one line.
    const int from = m_nArcPts;
    std::vector<Gdiplus::Point> marks((size_t)(m_nPts - from));
    for (int i = from; i < m_nPts; i++)
        marks[(size_t)(i - from)] = Gdiplus::Point(pts[i].x, pts[i].y);
    // The types are offset by the same amount as the points, so each point keeps its own type.
    eg_graphics::egPath path(marks.data(), m_pTypes + from, m_nPts - from);
    g->DrawPath(pen, &path);
}

void esSegArcRuler::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2 || !subject || !dp || !dp->pen) return;
    if (!subject->AddPen(page, dp->pen, 1)) return;
    // Created after the checks and AddPen, so no early return leaves a figure behind.
    auto* figure = new elfPathGeometry(1);
    if (m_nArcPts == m_nPts)
        figure->AddPathEx(m_pPts, m_pTypes, m_nPts, 0);
    else
        for (int i = m_nArcPts; i + 1 < m_nPts; i += 2)
            figure->AddExLine(m_pPts[i].x, m_pPts[i].y, m_pPts[i + 1].x, m_pPts[i + 1].y);
    subject->Add(page, figure, 1);
}

int esSegArcRuler::DoSnap(esSnapManager* manager)
{
    if (!manager || !manager->IsSnapable(kArcRulerSnapPoint) || m_nVertex < 3) return 0;
    // The vertices are local, so the ruler's matrix is needed while they are offered and is
    // removed again afterwards.
    const int level = manager->Multiply(&m_matrix);
    manager->SnapPoints(m_pVertex, 3, kArcRulerSnapPoint);
    manager->Restore(level);
    return 0;
}

int esSegArcRuler::GetCtlPts(esVertexList* list, int active)
{
    return esSeg::GetCtlPts(list, active);
}
