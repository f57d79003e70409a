// The section line and the hatched surface: their points, drawing, scene figures, creation,
// snapping, properties, undo and storage.
#include "document/segments/essegsection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/brushes/esscriber.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/scene/elfscene.h"
#include "document/segments/esundofield.h"
#include "document/segments/essegstroke.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

const WCHAR esSegSectionLine::classid_esSegSectionLine[] = u"esSegSectionLine";
const WCHAR esSegSurface::classid_esSegSurface[] = u"esSegSurface";
ZOBJECT_IDENTITY(esSegSectionLine, esSeg)
ZOBJECT_IDENTITY(esSegSurface, esSegGon)

namespace
{
const int kSectionDefaultTick = 600;
// Besides keeping the strokes apart, this minimum keeps Build from dividing by a spacing of zero.
const WORD kSurfaceMinSpacing = 200;
// Also the drag length, across or down, at which SetPointPos switches from the dense hatch to this
// spacing.
const WORD kSurfaceCreatedSpacing = 500;
// The hatch strokes' pen: 0.15 mm.
const float kSurfaceStrokeWidth = 60.0f;
// More strokes than this come only from damaged data: the rest of the line stays bare.
const int kSurfaceMaxStrokes = 200000;
const int kSectionSnapPoint = 2;
const int kSectionSnapLine = 0x1000;

// Copies the points into the GDI+ point type that the drawing calls take. A negative count gives
// an empty vector.
std::vector<Gdiplus::Point> SectionPoints(const POINT* pts, int n)
{
    std::vector<Gdiplus::Point> out((size_t)(n > 0 ? n : 0));
    for (int i = 0; i < n; i++) out[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    return out;
}
} // namespace

// ============================================================================ section line

esSegSectionLine::esSegSectionLine()
{
    m_wType = ES_SEG_SECTION_LINE;
}

esSegSectionLine::esSegSectionLine(zPoint pt) : esSegSectionLine()
{
    // Both vertices start at the pressed point; the second is the one that step 1 of SetPointPos
    // moves.
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
    m_nTickLen = kSectionDefaultTick;
}

// The sign of the length is the side of the ticks. No undo record is made here, unlike in
// SaveProp.
void esSegSectionLine::SetTickLength(int length)
{
    m_nTickLen = length;
    SetModifiedFlags(0);
}

// Lays the points out in pairs: 0 and 1 are the base line, 2 + 2i and 3 + 2i the foot and end of
// tick i. Three vertices thus give 8 points. Draw and Load split base from ticks at index 2, so
// this order must not change.
void esSegSectionLine::Build(int)
{
    // With fewer than two vertices the old points are cleared, not left standing.
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    // The base line takes its y from vertex 0 and its ends from the smallest and largest x, so
    // vertices may come in any order along the row.
    const LONG y0 = m_pVertex[0].y;
    LONG left = m_pVertex[0].x, right = m_pVertex[0].x;
    for (int i = 1; i < m_nVertex; i++)
    {
        left = std::min(left, m_pVertex[i].x);
        right = std::max(right, m_pVertex[i].x);
    }
    const int n = 2 * m_nVertex + 2;
    POINT* pts = new POINT[(size_t)n];
    BYTE* types = new BYTE[(size_t)n];
    pts[0] = POINT{left, y0};
    pts[1] = POINT{right, y0};
    for (int i = 0; i < m_nVertex; i++)
    {
        pts[2 + 2 * i] = POINT{m_pVertex[i].x, y0};
        // Subtracting puts a positive length above the line: y 5000 with length 600 ends at 4400,
        // with length -600 at 5600.
        pts[3 + 2 * i] = POINT{m_pVertex[i].x, (LONG)((INT64)y0 - m_nTickLen)};
    }
    // Type 0 starts a figure and type 1 draws a line to the point, so the pairs stay separate
    // strokes with nothing joining them.
    for (int i = 0; i < n; i++) types[i] = (BYTE)(i % 2 == 0 ? 0 : 1);
    SetPtInfo(pts, types, n, ES_PATH_LINE, 1);
}

void esSegSectionLine::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    // A colour of 0 counts as no pen, so nothing is drawn.
    if (!render || !dp || !dp->pen || dp->pen->m_crColor == 0) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts < 4) return;
    eg_graphics::egGraphics* g = render->GetGraphicsEx(&m_matrix);
    if (!g) return;
    const std::vector<Gdiplus::Point> points = SectionPoints(pts, m_nPts);
    // Two pens of the description with square caps: the ticks always solid, the base line in
    // the description's dash. (A pen made solid does not take back an equal dash pattern.)
    std::unique_ptr<eg_graphics::egPen> pen[2];
    for (auto& p : pen)
    {
        p.reset(dp->pen->CreatePen(render, 0, 0));
        if (!p) return;
        p->SetStartCap(Gdiplus::LineCapSquare);
        p->SetEndCap(Gdiplus::LineCapSquare);
        p->SetDashCap(Gdiplus::DashCapFlat);
    }
    pen[0]->SetDashStyle(Gdiplus::DashStyleSolid);
    // Skips the two base line points; the type array is shifted by the same amount to stay in
    // step.
    eg_graphics::egPath ticks(points.data() + 2, m_pTypes + 2, m_nPts - 2);
    g->DrawPath(pen[0].get(), &ticks);
    // The low byte of the pen's style is the dash code, and 0 means solid.
    const int dash = (int)(dp->pen->m_dwStyle & 0xFF);
    if (dash)
        esScriber::SetPenDash(pen[1].get(), dash);
    else
        pen[1]->SetDashStyle(Gdiplus::DashStyleSolid);
    g->DrawLine(pen[1].get(), points[0], points[1]);
}

// Follows Draw's order: ticks first, with a pen made from colour and width alone so that no dash
// reaches them, then the base line with the full description. A path is made after its pen has
// been accepted; if a pen is refused, loading stops there.
void esSegSectionLine::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 4 || !subject || !dp || !dp->pen) return;
    if (!subject->AddPenEx(page, dp->pen->m_crColor, (float)dp->pen->m_nWidth, 0)) return;
    auto* ticks = new elfPathGeometry(1);
    ticks->AddPathEx(m_pPts + 2, m_pTypes + 2, m_nPts - 2, 0);
    subject->Add(page, ticks, 1);
    if (!subject->AddPen(page, dp->pen, 1)) return;
    auto* base = new elfPathGeometry(1);
    base->AddPathEx(m_pPts, m_pTypes, 2, 0);
    subject->Add(page, base, 1);
}

int esSegSectionLine::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix* m)
{
    // Step 0 ends the creation. With three vertices, two remain and the line is kept; with two,
    // one remains and the creation ends without a line.
    if (step == 0)
    {
        // The point that followed the pointer goes; two points make a section line.
        if (m_nVertex > 0) m_nVertex--;
        SetModifiedFlags(0);
        return m_nVertex < 2 ? ES_CREATE_DONE : ES_CREATE_KEEP;
    }
    // A step may name an existing vertex or the one just past the end, which is added below.
    // Anything further would leave a gap in the row.
    if (!manager || m_nVertex < 1 || step < 0 || step > m_nVertex) return ES_CREATE_DONE;
    const Gdiplus::PointF at = manager->GetSnapPointF(0);
    if (step == 1)
    {
        // The first drag decides whether the line runs horizontally or vertically.
        Gdiplus::PointF q = at;
        // Vertex 0 is compared in the space before m, so the pointer goes back through the inverse
        // of m first. A matrix without an inverse leaves the pointer as it is.
        if (m && m->IsInvertible())
        {
            Gdiplus::Matrix inverse;
            inverse.Multiply(m);
            inverse.Invert();
            inverse.TransformPoints(&q, 1);
        }
        const double dx = std::fabs((double)m_pVertex[0].x - q.X);
        const double dy = std::fabs((double)m_pVertex[0].y - q.Y);
        // The matrix is rebuilt at this step, so changing the drag's direction does not add up
        // turns. Offsets of 200 across and 900 down turn the line by 90 degrees about vertex 0;
        // equal offsets keep it horizontal.
        m_matrix.Reset();
        if (dx < dy)
            m_matrix.RotateAt(90.0f, Gdiplus::PointF((float)m_pVertex[0].x, (float)m_pVertex[0].y));
        if (m) m_matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
    }
    // Must follow the matrix change above: Invert goes through m_matrix, and the old one would
    // give a point in the wrong space.
    const POINT p = Invert(at);
    if (step == m_nVertex) AddLines(&p, 1);
    // Just the x along the row is taken from the pointer; y comes from vertex 0, which keeps the
    // row straight in the segment's own space.
    m_pVertex[step] = POINT{p.x, m_pVertex[0].y};
    POINT placed = m_pVertex[step];
    TransformPoints(&placed, 1);
    // Puts the snap point back onto the row, so the marker shows where the vertex really went, not
    // where the pointer is.
    manager->ResetSnapPointPos(placed);
    // While there are just two points the ticks have no length and the figure is a bare line; from
    // step 2 on they get the default length.
    if (step == 1)
        m_nTickLen = 0;
    else
        m_nTickLen = placed.y > m_pVertex[0].y ? -kSectionDefaultTick : kSectionDefaultTick;
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

// The pointer is taken into the segment's space first, so sliding along x follows the row even
// when the figure is turned. With Control the index plays no part; without it, an index out of
// range moves nothing.
void esSegSectionLine::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 1) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    if (flags & ES_KEY_CONTROL)
    {
        for (int i = 0; i < m_nVertex; i++) m_pVertex[i].y = p.y;
    }
    else if (index >= 0 && index < m_nVertex)
        m_pVertex[index].x = p.x;
    SetModifiedFlags(0);
}

// Works from the vertices, not the built points, so no Build is needed first. Two points are
// offered per vertex, foot and tick end, taken through the segment's matrix before they reach the
// manager.
int esSegSectionLine::DoSnap(esSnapManager* manager)
{
    if (!manager || !manager->IsSnapable(kSectionSnapPoint) || m_nVertex < 1) return 0;
    std::vector<POINT> pts;
    for (int i = 0; i < m_nVertex; i++)
    {
        pts.push_back(m_pVertex[i]);
        pts.push_back(POINT{m_pVertex[i].x, (LONG)((INT64)m_pVertex[i].y - m_nTickLen)});
    }
    TransformPoints(pts.data(), (int)pts.size());
    manager->SnapPoints(pts.data(), (int)pts.size(), kSectionSnapPoint);
    return 0;
}

void esSegSectionLine::LoadProp(esPropManager* manager, DWORD flags)
{
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_SECTION, this);
    // The length is shown without its sign and in quarters: 600 and -600 both show 150. The side
    // goes into its own item, where a length of 0 counts as below.
    group->AddItem(ES_PROP_SECTION_TICK, std::abs(m_nTickLen) / 4);
    // A DWORD item: the side of the ticks is a choice from a list.
    group->AddItem(ES_PROP_SECTION_BELOW, (DWORD)(m_nTickLen <= 0 ? 1 : 0));
}

void esSegSectionLine::SaveProp(esPropManager* manager, DWORD flags)
{
    esSeg::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_SECTION) : nullptr;
    if (!group) return;
    int length = m_nTickLen;
    // Only an edited item is read back. The division by 4 drops remainders, so 602 shows as 150
    // and would turn into 600 if it were written back unedited.
    if (esPropItem* item = group->Find(ES_PROP_SECTION_TICK); item && item->IsModified())
        length = (length < 0 ? -1 : 1) * std::abs(item->GetIntValue()) * 4;
    // Applied after the length, to the value just worked out. From -600, a new length of 200 gives
    // -800; if the side is switched to above as well, the result is 800, still one change.
    if (esPropItem* item = group->Find(ES_PROP_SECTION_BELOW); item && item->IsModified())
        length = esPropItemValue(item) ? -std::abs(length) : std::abs(length);
    // An unchanged result leaves no undo record and does not mark the segment modified.
    if (length == m_nTickLen) return;
    // The old value has to be recorded before it is overwritten.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Int(this, ES_UNDO_SECTION_TICK, m_nTickLen);
    m_nTickLen = length;
    SetModifiedFlags(0);
}

void esSegSectionLine::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The code here must be the one SaveProp records under. Its number, 0x1E02, equals the side
    // property's, not the tick length property's 0x1E01, so the property constant cannot stand in
    // for it.
    esSegUndoSlots<esSeg>(this, code, out, in, esSlot(ES_UNDO_SECTION_TICK, m_nTickLen));
}

void esSegSectionLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The base record comes first and the tick length after it. This order is the stored format,
    // so changing it would make existing documents unreadable.
    esSeg::Serialize(ar, sheet, flags);
    esSerializeFields(ar, m_nTickLen);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegSectionLine, esSeg)

// ============================================================================ hatched surface

esSegSurface::esSegSurface()
{
    // The spacing stays 0 until Build raises it to the minimum or SetPointPos sets it.
    m_wType = ES_SEG_SURFACE;
}

esSegSurface::esSegSurface(zPoint pt) : esSegSurface()
{
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

// Lays the strokes out along a horizontal line from vertex 0 and turns them about that vertex by
// the line's angle, so the same arithmetic serves for lines in any direction.
void esSegSurface::Build(int)
{
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    const int d = distance(zPoint(a), zPoint(b));
    const double theta = GetAngle_x(zPoint(a), zPoint(b), 0, 0);
    // This writes to the stored field, not to a local copy: once built, a spacing of 0 has become
    // 200 for the properties and storage too.
    if (m_wSpacing < kSurfaceMinSpacing) m_wSpacing = kSurfaceMinSpacing;
    const int s = m_wSpacing;
    // A distance past the integer range (the saturated conversion's negative value) still takes
    // the most strokes, never a negative count.
    const int k = d < 0 ? kSurfaceMaxStrokes : std::min(d / s, kSurfaceMaxStrokes);
    // A line of 2000 with spacing 500 gives 4 strokes and 10 points: the line's two, then a pair
    // per stroke. A line shorter than the spacing has no strokes and just the two points.
    const int n = 2 * k + 2;
    POINT* pts = new POINT[(size_t)n];
    BYTE* types = new BYTE[(size_t)n];
    pts[0] = a;
    pts[1] = b;
    for (int i = 1; i <= k; i++)
    {
        // For a at (0, 0) and spacing 500, stroke 1 runs from (500, 0) back to (0, 500) before the
        // turn, which is 45 degrees. As y grows downwards, that is the right-hand side seen from a
        // towards b.
        const LONG f = (LONG)((INT64)a.x + (INT64)i * s);
        Rotate(theta, zPoint(a), zPoint(f, a.y), &pts[2 * i]);
        Rotate(theta, zPoint(a), zPoint((LONG)((INT64)f - s), (LONG)((INT64)a.y + s)), &pts[2 * i + 1]);
    }
    for (int i = 0; i < n; i++) types[i] = (BYTE)(i % 2 == 0 ? 0 : 1);
    SetPtInfo(pts, types, n, ES_PATH_LINE, 1);
}

void esSegSurface::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    // Asks for at least two built points, which is what makes reading points 0 and 1 below valid.
    const esSegStroke stroke = esBeginStroke(*this, render, dp, m, 2);
    if (!stroke) return;
    POINT* pts = stroke.pts;
    eg_graphics::egGraphics* g = stroke.g;
    eg_graphics::egPen* pen = stroke.pen.get();
    const std::vector<Gdiplus::Point> points = SectionPoints(pts, m_nPts);
    // The line must be drawn before the pen is changed: the same pen is then made solid and 60
    // wide for the strokes, and would lose the line's own dash and width.
    g->DrawLine(pen, points[0], points[1]);
    pen->SetDashStyle(Gdiplus::DashStyleSolid);
    pen->SetWidth(kSurfaceStrokeWidth);
    for (int i = 2; i + 1 < m_nPts; i += 2) g->DrawLine(pen, points[(size_t)i], points[(size_t)i + 1]);
}

void esSegSurface::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2 || !subject || !dp || !dp->pen) return;
    if (!subject->AddPen(page, dp->pen, 1)) return;
    auto* line = new elfPathGeometry(1);
    line->AddPathEx(m_pPts, m_pTypes, 2, 0);
    subject->Add(page, line, 1);
    // The strokes take the pen's colour but not its width or dash, as in Draw.
    if (!subject->AddPenEx(page, dp->pen->m_crColor, kSurfaceStrokeWidth, 0)) return;
    auto* strokes = new elfPathGeometry(1);
    // A line shorter than the spacing has no strokes; the path is then added empty.
    if (m_nPts > 2) strokes->AddPathEx(m_pPts + 2, m_pTypes + 2, m_nPts - 2, 0);
    subject->Add(page, strokes, 1);
}

int esSegSurface::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    // A step other than 1 ends the creation with the final spacing of 500, whatever the drag set
    // before.
    if (step != 1 || !manager || m_nVertex < 2)
    {
        m_wSpacing = kSurfaceCreatedSpacing;
        SetModifiedFlags(0);
        return ES_CREATE_DONE;
    }
    m_pVertex[1] = Invert(manager->GetSnapPointF(0));
    const INT64 w = std::llabs((INT64)m_pVertex[1].x - m_pVertex[0].x);
    const INT64 h = std::llabs((INT64)m_pVertex[1].y - m_pVertex[0].y);
    // During the drag a short line is hatched more densely: 0 here becomes 200 in Build, so a drag
    // of 450 shows 2 strokes. Width and height are tested separately, so 400 by 400 still counts
    // as short although it is about 565 long.
    m_wSpacing = w >= kSurfaceCreatedSpacing || h >= kSurfaceCreatedSpacing ? kSurfaceCreatedSpacing : 0;
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

void esSegSurface::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    // Goes straight to the basic segment's move, passing over esSegGon, and then marks the points
    // for rebuilding.
    esSeg::MovePoint(pt, index, flags, check);
    SetModifiedFlags(0);
}

int esSegSurface::DoSnap(esSnapManager* manager)
{
    if (!manager) return 0;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2) return 0;
    // The count of 2 stops after the base line, so the hatch strokes attract nothing.
    manager->SnapObj(m_pPts, m_pTypes, 2, kSectionSnapLine);
    return 0;
}

void esSegSurface::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int)
{
    if (!list) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2) return;
    // Hands over the built points as they are, together with m, for the list to combine.
    list->AddLine(this, m_pPts[0], m_pPts[1], m);
}

void esSegSurface::LoadProp(esPropManager* manager, DWORD flags)
{
    esSegGon::LoadProp(manager, flags);
    // Shown in quarters like the tick length: a spacing of 500 appears as 125. SaveProp passes the
    // same factor of 4 to get back.
    if (manager) manager->GetPropGroup(ES_PROP_SURFACE, this)->AddItem(ES_PROP_SURFACE_SPACING, m_wSpacing / 4);
}

void esSegSurface::SaveProp(esPropManager* manager, DWORD flags)
{
    esSegGon::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_SURFACE) : nullptr;
    // The segment is marked modified just when CheckWrite reports a change, so closing the
    // properties unedited leaves the strokes as built.
    if (group && esUndo::CheckWrite(this, m_wSpacing, group->Find(ES_PROP_SURFACE_SPACING), 4)) SetModifiedFlags(0);
}

void esSegSurface::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Here the property's number itself is the undo code; the section line has a separate constant
    // for that.
    esSegUndoSlots<esSegGon>(this, code, out, in, esSlot(ES_PROP_SURFACE_SPACING, m_wSpacing));
}

void esSegSurface::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Stores the basic segment's record and not esSegGon's, with the spacing directly after it.
    // Both the base called and the order belong to the stored format.
    esSeg::Serialize(ar, sheet, flags);
    esSerializeFields(ar, m_wSpacing);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegSurface, esSegGon)
