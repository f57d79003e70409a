// The straight ruler: its scale marks, creation by a drag, moves and turns, drawing, scene
// figures, properties with undo and storage.
#include "document/segments/essegruler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "document/segments/essegstroke.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Lays out a straight ruler horizontally in its own space and leaves its place and direction on
// the page to the segment's matrix. Drags change the two vertices and sometimes a pending turn;
// Build then derives the point list from them: points 0 and 1 for the base line, then two points
// for each mark. Drawing and scene figures skip those first two points, while the control points
// come straight from the vertices. A pending turn is applied to the points until EndMovePoint
// folds it into the matrix, so it must be cleared at that moment or it would count twice.
const WCHAR esSegRuler::classid_esSegRuler[] = u"esSegRuler";
ZOBJECT_IDENTITY(esSegRuler, esSeg)

namespace
{
const double kRulerPi = 3.14159265358979;
const float kRulerPiF = 3.1415927f;
const float kRuler2PiF = 6.2831855f;
// Graduation kinds by style bits 0x0C, and back.
const BYTE kRulerKindBits[4] = {0x00, 0x08, 0x0C, 0x04};
// More marks than this come only from damaged data (a 1 m ruler in 1 mm steps has 1,001): such a
// ruler shows its base line alone instead of exhausting memory.
const INT64 kRulerMaxMarks = 200000;

// The inverse of kRulerKindBits; the two must change together, since LoadProp shows what this
// returns and SaveProp writes back through the table.
int RulerKindOfBits(BYTE style)
{
    switch (style & 0x0C)
    {
    case 0x08: return 1;
    case 0x0C: return 2;
    case 0x04: return 3;
    default: return 0;
    }
}

} // namespace

esSegRuler::esSegRuler()
{
    m_wType = ES_SEG_RULER;
}

// Style 0x0D is marks above the line (0x01) with kind 2 (0x0C). Vertex 1 holds two x values, so a
// new ruler has zero length until SetPointPos moves its right end.
esSegRuler::esSegRuler(zPoint pt) : esSegRuler()
{
    m_wUnit = 400;
    m_wMarkLen = 1200;
    m_btStyle = 0x0D;
    const POINT two[2] = {{pt.x, pt.y}, {pt.x, pt.x}};
    AddLines(two, 2);
}

int esSegRuler::GetGraduationKind() const
{
    return RulerKindOfBits(m_btStyle);
}

// In each kind the long marks are ten units apart; only the division between them differs. With
// unit 400, kind 0 gives step 4000 and period 1, kind 1 gives 2000 and 2, kinds 2 and 3 give 400
// and 10.
void esSegRuler::GetChkAndStep(int& step, int& period) const
{
    switch (GetGraduationKind())
    {
    case 0:
        step = 10 * m_wUnit, period = 1;
        break;
    case 1:
        step = 5 * m_wUnit, period = 2;
        break;
    default:
        step = m_wUnit, period = 10;
        break;
    }
}

// left and right are distances from the origin, not coordinates. The caller owns both arrays and
// must fill points 0 and 1, which are still zero here.
int esSegRuler::GetBiaociPts(int left, int right, zPoint origin, POINT*& pts, BYTE*& types)
{
    int step = 0, period = 1;
    GetChkAndStep(step, period);
    // No sides, or no unit to step by: the base line alone.
    if ((m_btStyle & 3) == 0 || step <= 0)
    {
        pts = new POINT[2]();
        types = new BYTE[2]{0, 1};
        return 2;
    }
    // Counted in 64 bits so that extreme ends and a tiny step cannot overflow before the limit is
    // tested. With left 10000, right 5000 and step 4000 there are 2 + 1 + 1 = 4 marks, the 1 being
    // the origin's own.
    const INT64 marks = (INT64)left / step + 1 + (INT64)right / step;
    if (marks > kRulerMaxMarks)
    {
        pts = new POINT[2]();
        types = new BYTE[2]{0, 1};
        return 2;
    }
    const int a = left / step;
    const int n = (int)marks;
    const int count = 2 * n + 2;
    pts = new POINT[(size_t)count]();
    types = new BYTE[(size_t)count];
    // Marks start a whole number of steps left of the origin, so one of them falls exactly on it
    // even when the left end lies between two marks.
    INT64 x = (INT64)origin.x - (INT64)a * step;
    // Chosen so that the origin's mark has i divisible by the period and is a long one. With a =
    // 13 and period 10, i starts at 7 and reaches 20 at the origin, 13 marks later.
    int i = period - a % period;
    for (int k = 0; k < n; k++, i++, x += step)
    {
        const int len = MarkLen(i % period, period);
        // A side that is switched off ends on the base line, so each mark still takes two points
        // and the numbering by pairs holds.
        const LONG upper = (m_btStyle & 1) ? esClampToInt((INT64)origin.y - len) : origin.y;
        const LONG lower = (m_btStyle & 2) ? esClampToInt((INT64)origin.y + len) : origin.y;
        pts[2 + 2 * k] = POINT{esClampToInt(x), upper};
        pts[3 + 2 * k] = POINT{esClampToInt(x), lower};
    }
    // Type 0 starts a figure and 1 draws a line to the point, so the base line and each mark are
    // separate strokes.
    for (int k = 0; k < count; k++) types[k] = (BYTE)(k % 2 == 0 ? 0 : 1);
    return count;
}

void esSegRuler::Build(int)
{
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    // Two 32-bit coordinates can lie further apart than an int holds; the distance is taken in 64
    // bits and capped.
    const int left = (int)std::min<INT64>(std::llabs((INT64)o.x - ends.x), INT32_MAX);
    const int right = (int)std::min<INT64>(std::llabs((INT64)ends.y - o.x), INT32_MAX);
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    const int n = GetBiaociPts(left, right, zPoint(o), pts, types);
    pts[0] = POINT{ends.x, o.y};
    pts[1] = POINT{ends.y, o.y};
    // Everything is laid out horizontally first and turned afterwards, about the origin, which
    // therefore stays in place during a drag.
    if (m_fTurn != 0) ::Rotate(m_fTurn, zPoint(o), pts, n);
    SetPtInfo(pts, types, n, ES_PATH_LINE, 1);
}

void esSegRuler::GetControlPoints(POINT* three) const
{
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    three[0] = o;
    three[1] = POINT{ends.x, o.y};
    three[2] = POINT{ends.y, o.y};
    if (m_fTurn != 0) ::Rotate(m_fTurn, zPoint(o), three, 3);
}

int esSegRuler::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 2) return 1;
    POINT* three = new POINT[3];
    GetControlPoints(three);
    TransformPoints(three, 3);
    // The ends are read before the array is handed to the vertex info; it is not used or freed
    // here afterwards.
    const POINT l = three[1], r = three[2];
    list->AddVertexInfo(new esVertexInfo(three, nullptr, 3, this));
    // The type code is tested too, so that rulers derived from this class do not add the straight
    // line between the ends.
    if (m_wType == ES_SEG_RULER && isOf(esSegRuler::ID())) list->AddLineVertex(l.x, l.y, r.x, r.y, this);
    return 1;
}

// Does nothing without a pending turn, so it may be called at any end of a drag. The turn is in
// radians and RotateAt wants degrees. Prepending makes it act in the ruler's own space, before the
// existing matrix, just as Build applied it to the points.
void esSegRuler::EndMovePoint()
{
    if (m_fTurn == 0) return;
    if (m_nVertex >= 1)
        m_matrix.RotateAt(m_fTurn * 180.0f / kRulerPiF, Gdiplus::PointF((float)m_pVertex[0].x, (float)m_pVertex[0].y),
                          Gdiplus::MatrixOrderPrepend);
    m_fTurn = 0;
    SetModifiedFlags(0);
}

// The left end and the base line's y stay fixed during the drag; only the right end, the origin
// and the matrix are worked out anew at each step. The vertices always describe a horizontal
// ruler, and its direction goes into the matrix as a rotation about the left end.
int esSegRuler::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m)
{
    Gdiplus::PointF p;
    if (!PlacingPoint(manager, step, m, p)) return ES_CREATE_DONE;
    const LONG left = m_pVertex[1].x, y0 = m_pVertex[0].y;
    const Gdiplus::PointF at((float)left, (float)y0);
    // Each step starts from the identity; otherwise the rotations of earlier steps would add up.
    m_matrix.Reset();
    LONG right = left;
    if (keys & ES_KEY_CONTROL)
    {
        right = esClampToInt((INT64)left + distance((double)p.X - left, (double)p.Y - y0));
        const double angle = GetAngle_x((double)left, (double)y0, (double)p.X, (double)p.Y);
        m_matrix.RotateAt((float)(angle * 180.0 / kRulerPi), at);
    }
    else
    {
        const double dx = std::fabs((double)p.X - left), dy = std::fabs((double)p.Y - y0);
        // The longer component picks the axis, and a tie goes to the vertical. From (1000, 1000)
        // to (1200, 400) dx is 200 and dy 600, so the right end becomes 1600, the rotation 270
        // degrees (upwards, as y grows down) and the origin 1300.
        if (dy < dx)
        {
            right = esClampToInt((INT64)left + (INT64)dx);
            if (p.X < left) m_matrix.RotateAt(180.0f, at);
        }
        else
        {
            right = esClampToInt((INT64)left + (INT64)dy);
            m_matrix.RotateAt(p.Y < y0 ? 270.0f : 90.0f, at);
        }
    }
    // Appended, so the caller's matrix acts after the rotation; PlacingPoint took the snap point
    // back through the same matrix.
    if (m) m_matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
    m_pVertex[1].y = right;
    m_pVertex[0].x = esClampToInt(((INT64)left + right) / 2);
    SetModifiedFlags(0);
    POINT three[3];
    GetControlPoints(three);
    return FollowGrip(manager, three[2]);
}

int esSegRuler::PlacingPoint(esSnapManager* manager, int step, const Gdiplus::Matrix* m, Gdiplus::PointF& p)
{
    if (step != 1 || !manager || m_nVertex < 2)
    {
        EndMovePoint();
        return 0;
    }
    p = manager->GetSnapPointF(0);
    // Without an invertible matrix the snap point is used as it is.
    if (m && m->IsInvertible())
    {
        Gdiplus::Matrix inverse;
        inverse.Multiply(m);
        inverse.Invert();
        inverse.TransformPoints(&p, 1);
    }
    return 1;
}

int esSegRuler::FollowGrip(esSnapManager* manager, POINT grip)
{
    TransformPoints(&grip, 1);
    manager->ResetSnapPointPos(grip);
    return ES_CREATE_TAKEN;
}

// For mark length 1200 the long marks are 1200, the short 600 and the middle one of ten 900, or
// 1200 in kind 3. With period 2 the middle mark is a short one, so the marks alternate 1200 and
// 600; with period 1 r is 0 and they are all long.
int esSegRuler::MarkLen(int r, int period) const
{
    const int L = m_wMarkLen;
    const int H = L / 2;
    int M = H / 2 + H;
    if ((m_btStyle & 0x0C) == 0x04) M = L;
    if (period == 2) M = H;
    const int middle = period == 10 ? 5 : 1;
    return r == 0 ? L : r == middle ? M : H;
}

// p must already be in the segment's own space. low and high refer into vertex 1, so writing them
// changes the ruler directly.
void esSegRuler::MoveHandleAlong(POINT p, int index, bool free, LONG POINT::*axis,
                                 float (*turnTo)(POINT o, POINT p, int end))
{
    POINT& o = m_pVertex[0];
    LONG& low = m_pVertex[1].x;
    LONG& high = m_pVertex[1].y;
    switch (index)
    {
    case 0:
        if (free)
            o = p;
        else
            o.*axis = p.*axis;
        break;
    case 1:
        if (free)
        {
            low = esClampToInt((INT64)(o.*axis) - distance(zPoint(o), zPoint(p)));
            m_fTurn = turnTo(o, p, 1);
        }
        else
            low = esClampToInt((INT64)(o.*axis) + std::min<INT64>(0, (INT64)(p.*axis) - o.*axis));
        break;
    case 2:
        if (free)
        {
            high = esClampToInt((INT64)(o.*axis) + distance(zPoint(o), zPoint(p)));
            m_fTurn = turnTo(o, p, 2);
        }
        else
            high = esClampToInt((INT64)(o.*axis) + std::max<INT64>(0, (INT64)(p.*axis) - o.*axis));
        break;
    default:
        return;
    }
    // Needed after a move of the origin, which may leave the old span: ends 0 and 3000 with the
    // origin moved to 5000 become 0 and 5000. This keeps low <= origin <= high.
    low = std::min(low, o.*axis);
    high = std::max(high, o.*axis);
    SetModifiedFlags(0);
}

void esSegRuler::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 2) return;
    // The left end turns the ruler half a turn further than the right end would.
    MoveHandleAlong(Invert(POINT{pt.x, pt.y}), index, (flags & ES_KEY_CONTROL) != 0, &POINT::x,
                    [](POINT o, POINT p, int end)
                    {
                        float turn = (float)GetAngle_x(zPoint(o), zPoint(p), 0, 0);
                        if (end != 1) return turn;
                        // The left end points away from the ruler's direction, so an angle of pi
                        // means no turn. The result is kept from 0 upwards: pi/2 becomes -pi/2 and
                        // then 3pi/2.
                        turn -= kRulerPiF;
                        if (turn < 0) turn += kRuler2PiF;
                        return turn;
                    });
}

void esSegRuler::unMPSave(zArchive& ar)
{
    if (!ar.IsStoring()) EndMovePoint();
    esSeg::unMPSave(ar);
}

void esSegRuler::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    const esSegStroke stroke = esBeginStroke(*this, render, dp, m, 4);
    if (!stroke) return;
    POINT* pts = stroke.pts;
    eg_graphics::egGraphics* g = stroke.g;
    eg_graphics::egPen* pen = stroke.pen.get();
    // Points and types are both taken from index 2, past the base line, so that each mark keeps
    // its own start and end types.
    std::vector<Gdiplus::Point> points((size_t)(m_nPts - 2));
    for (int i = 2; i < m_nPts; i++) points[(size_t)i - 2] = Gdiplus::Point(pts[i].x, pts[i].y);
    eg_graphics::egPath marks(points.data(), m_pTypes + 2, m_nPts - 2);
    g->DrawPath(pen, &marks);
}

void esSegRuler::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    // Four points are the base line and one mark; with fewer there is nothing to add to the
    // subject.
    if (!m_pPts || m_nPts < 4 || !subject || !dp || !dp->pen) return;
    if (!subject->AddPen(page, dp->pen, 1)) return;
    auto* marks = new elfPathGeometry(1);
    marks->AddPathEx(m_pPts + 2, m_pTypes + 2, m_nPts - 2, 0);
    subject->Add(page, marks, 1);
}

// ---------------------------------------------------------------- properties, storage, undo

void esSegRuler::LoadProp(esPropManager* manager, DWORD flags)
{
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_RULER, this);
    // DWORD items: the graduation and the mark sides are choices from lists.
    group->AddItem(ES_PROP_RULER_KIND, (DWORD)GetGraduationKind());
    // Lengths are shown at a quarter of the stored value, so 1200 appears as 300; SaveProp passes
    // 4 as the matching factor.
    group->AddItem(ES_PROP_RULER_MARKLEN, m_wMarkLen / 4);
    // The arc ruler's unit is an angle in tenths of a degree, shown as it is.
    if (m_wType == 0x6009)
        group->AddItem(ES_PROP_RULER_ANGLE_UNIT, m_wUnit);
    else
        group->AddItem(ES_PROP_RULER_UNIT, m_wUnit / 4);
    group->AddItem(ES_PROP_RULER_SIDES, (DWORD)(m_btStyle & 3));
}

void esSegRuler::SaveProp(esPropManager* manager, DWORD flags)
{
    esSeg::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_RULER) : nullptr;
    if (!group) return;
    int changed = esUndo::CheckWrite(this, m_wMarkLen, group->Find(ES_PROP_RULER_MARKLEN), 4);
    if (m_wType == 0x6009)
        changed |= esUndo::CheckWrite(this, m_wUnit, group->Find(ES_PROP_RULER_ANGLE_UNIT), 1);
    else
        changed |= esUndo::CheckWrite(this, m_wUnit, group->Find(ES_PROP_RULER_UNIT), 4);
    // Kind and sides are gathered in a copy so that both edits make a single undo record, written
    // while the member still holds the old byte. From 0x0D, choosing kind 1 gives 0x09. A kind
    // outside 0 to 3 is ignored.
    BYTE style = m_btStyle;
    if (esPropItem* item = group->Find(ES_PROP_RULER_KIND); item && item->IsModified())
    {
        const int kind = esPropItemValue(item);
        if (kind >= 0 && kind <= 3) style = (BYTE)((style & ~0x0C) | kRulerKindBits[kind]);
    }
    if (esPropItem* item = group->Find(ES_PROP_RULER_SIDES); item && item->IsModified())
        style = (BYTE)((style & ~0x03) | (esPropItemValue(item) & 0x03));
    if (style != m_btStyle)
    {
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Byte(this, ES_PROP_RULER_KIND, m_btStyle);
        m_btStyle = style;
        changed = 1;
    }
    if (changed) SetModifiedFlags(0);
}

// The unit has two codes because SaveProp edits it under either item, depending on the type. The
// style byte has only the kind's code, which also covers changes of the sides.
void esSegRuler::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSeg>(this, code, out, in, esSlot(ES_PROP_RULER_KIND, m_btStyle),
                          esSlot(ES_PROP_RULER_MARKLEN, m_wMarkLen), esSlot(ES_PROP_RULER_UNIT, m_wUnit),
                          esSlot(ES_PROP_RULER_ANGLE_UNIT, m_wUnit));
}

void esSegRuler::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSeg::Serialize(ar, sheet, flags);
    // The order is the stored format, and derived classes read their own data right after these
    // fields.
    esSerializeFields(ar, m_wMarkLen, m_wUnit, m_btStyle);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegRuler, esSeg)
