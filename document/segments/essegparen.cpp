// The curly brace label: the brace's points, creation, handles, storage, drag undo, the text,
// drawing with a broad nib, and the scene.
#include "document/segments/essegparen.h"
#include <cmath>
#include <cstdlib>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esdimseg.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Builds a curly brace label from two vertices, a signed depth and an angle, and handles its
// creation, dragging, storage, drawing and scene output. The brace is computed level, in its own
// frame, with the second end placed to the right of the first during creation; direction is held
// apart in the angle. Creation steps and handle drags change the vertices, depth or angle and then
// call SetModifiedFlags. Build turns those values into points through MakeBrace, and Draw and Load
// call it when no points exist. The last creation step carries the angle into the segment matrix.
const WCHAR esSegParen::classid_esSegParen[] = u"esSegParen";
ZOBJECT_IDENTITY(esSegParen, esDimBaseEx)

namespace
{
const int kParenDepth = 1000;
const float kParenDegrees = 180.0f / 3.1415927f;

// In the int range: stored ends and depths may lie anywhere in it.
LONG ParenClamp(long long v)
{
    return v > 0x7FFFFFFFLL ? 0x7FFFFFFF : v < -0x7FFFFFFFLL - 1 ? (LONG)(-0x7FFFFFFFLL - 1) : (LONG)v;
}

// Changes the side and keeps the size: -1000 with below set gives 1000. Positive is down the page,
// towards larger y. A zero depth takes the default 1000, and the cap is needed because the
// magnitude of the lowest int does not fit in an int.
int ParenSignedDepth(int depth, int below)
{
    const int size = depth == 0 ? kParenDepth : (int)std::min(std::llabs((long long)depth), 0x7FFFFFFFLL);
    return below ? size : -size;
}
} // namespace

esSegParen::esSegParen() : m_nDepth(-kParenDepth), m_fAngle(0)
{
    m_wType = ES_SEG_PAREN;
}

// Both ends start on the same spot, so MakeBrace yields a two-point line until SetPointPos pulls
// the second end away.
esSegParen::esSegParen(const zPoint& pt)
    : esDimBaseEx(pt, ES_SEG_PAREN, 0), m_nDepth(-kParenDepth), m_fAngle(0)
{
    const POINT second{pt.x, pt.y};
    AddLines(&second, 1);
    CreateTextObj(1);
}

// Load uses the result without a check, so a missing sheet or an unlisted style number has to fall
// back to the default.
esDimenStyle* esSegParen::RenderStyle(esStyleSheet* sheet) const
{
    esDimenStyle* style = sheet ? sheet->m_dimenSheet[m_wDimStyle] : nullptr;
    return style ? style : DefaultStyle();
}

// The caller must supply room for ES_PAREN_POINTS entries in both arrays, even though a line fills
// only two. The depth is signed; the sums run in 64 bits and are clamped only when stored.
int esSegParen::MakeBrace(POINT A, POINT B, int depth, POINT* pts, BYTE* kinds)
{
    if (A.x == B.x)
    {
        pts[0] = A;
        pts[1] = B;
        kinds[0] = 0;
        kinds[1] = 1;
        return 2;
    }
    const long long a = depth;
    const long long L = std::llabs((long long)B.x - A.x);
    const long long mid = ((long long)A.x + B.x) / 2;
    // For depth 1000 the ends start 400 from the base line, the long arms run at 800 and the tip
    // reaches 1000. The corner size l is 400 and the half width h of the tip is 200.
    const long long f = a * 4 / 10;
    long long l = std::llabs(f);
    long long h = std::llabs(a * 2 / 10);
    const long long s = a < 0 ? -1 : 1;
    const long long absA = std::llabs(a);
    // Narrow braces lose their curves step by step. At depth 1000 a length of 1500 gives l = 300
    // and h = 100 + 75 = 175; below 1000 both are zero, leaving square corners and no slanted tip.
    // At 2000 the formulas meet the full sizes, so the shape does not jump during a drag.
    if (L < absA)
        l = h = 0;
    else if (L < 2 * absA)
    {
        l = l * L / (2 * absA);
        h = h / 2 + h * L / (4 * absA);
    }
    const long long x = A.x, y = A.y;
    pts[0] = POINT{ParenClamp(x), ParenClamp(y + f)};
    pts[1] = POINT{ParenClamp(x), ParenClamp(y + f + s * (std::llabs(f) - l))};
    pts[2] = POINT{ParenClamp(x), ParenClamp(y + f + s * (std::llabs(f) - l / 2))};
    pts[3] = POINT{ParenClamp(x + l / 2), ParenClamp(y + 2 * f)};
    pts[4] = POINT{ParenClamp(x + l), ParenClamp(y + 2 * f)};
    pts[5] = POINT{ParenClamp(mid - h), ParenClamp(y + 2 * f)};
    // The tip is the axis of symmetry: points 7 to 12 mirror points 5 to 0 in reverse order,
    // keeping one continuous outline.
    pts[6] = POINT{ParenClamp(mid), ParenClamp(y + a)};
    for (int i = 7; i < ES_PAREN_POINTS; i++)
        pts[i] = POINT{ParenClamp(2 * mid - pts[12 - i].x), pts[12 - i].y};
    // GDI+ point types: 0 starts, 1 is a line and 3 a Bezier point. The threes must stay in runs
    // of three, here points 2-4 and 9-11, one curve per rounded corner.
    static const BYTE kKinds[ES_PAREN_POINTS] = {0, 1, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3, 1};
    for (int i = 0; i < ES_PAREN_POINTS; i++)
        kinds[i] = kKinds[i];
    return ES_PAREN_POINTS;
}

void esSegParen::Build(int rotate)
{
    if (m_nVertex < 2) return;
    const POINT A = m_pVertex[0];
    POINT* pts = new POINT[ES_PAREN_POINTS];
    BYTE* kinds = new BYTE[ES_PAREN_POINTS];
    const int n = MakeBrace(A, m_pVertex[1], m_nDepth, pts, kinds);
    if (n == ES_PAREN_POINTS)
    {
        // The label receives the unturned tip and first end together with the angle, so this must
        // happen before the points are rotated below. A two-point line has no tip and skips both
        // steps.
        if (esLableBox* box = GetLable(0))
            box->SetMePoints_ForParen(zPoint(pts[6].x, pts[6].y), zPoint(A.x, A.y), m_fAngle,
                                      m_nDepth < 0 ? -1 : 1, &m_matrix);
        if (rotate) Rotate(m_fAngle, zPoint(A.x, A.y), pts, n);
    }
    SetPtInfo(pts, kinds, n, 0, 1);
}

// The handle lies half a depth beyond the drawn tip. With ends at (0,0) and (4000,0) and depth
// -1000, the tip is at y = -1000 and the handle at (2000,-1500).
POINT esSegParen::TipPoint() const
{
    if (m_nVertex < 2) return POINT{0, 0};
    const long long d = m_nDepth;
    return POINT{ParenClamp(((long long)m_pVertex[0].x + m_pVertex[1].x) / 2),
                 ParenClamp((long long)m_pVertex[0].y + d + d / 2)};
}

int esSegParen::SetPointPos(esSnapManager* snap, int index, UINT flags, Gdiplus::Matrix* m)
{
    if (!snap || m_nVertex < 2) return 2;
    POINT* v = m_pVertex;
    const POINT A = v[0];
    const zPoint a(A.x, A.y);
    // The snap position is brought into the segment's frame, where the vertices are kept; anything
    // handed back to the snap manager must go through TransformPoints again.
    POINT Q = Invert(snap->GetSnapPoint(0));
    if (index <= 2)
    {
        CreateBzStyle(11, snap->GetStyleSheet());
        // Control locks the direction to a quarter turn along the larger offset, a tie counting as
        // vertical. From (0,0) with the cursor at (-300,100), the second end becomes x = 300 and
        // the angle pi: the length stays positive and only the angle tells left from right.
        if (flags & ES_KEY_CONTROL)
        {
            const long long dx = std::llabs((long long)A.x - Q.x), dy = std::llabs((long long)A.y - Q.y);
            if (dy < dx)
            {
                v[1].x = ParenClamp(A.x + dx);
                m_fAngle = Q.x < A.x ? (float)EP_PI : 0.0f;
            }
            else
            {
                v[1].x = ParenClamp(A.x + dy);
                m_fAngle = Q.y < A.y ? (float)EP_PI_3_2 : (float)EP_PI_2;
            }
            // The locked end is turned on a copy, since the vertex itself must stay level, and the
            // snap position is moved to where that end really shows.
            POINT snapped = v[1];
            Rotate(m_fAngle, a, &snapped, 1);
            TransformPoints(&snapped, 1);
            snap->ResetSnapPointPos(snapped);
        }
        else
        {
            m_fAngle = (float)GetAngle_x(a, zPoint(Q.x, Q.y), 0, 0);
            v[1].x = ParenClamp(A.x + (long long)distance(a, zPoint(Q.x, Q.y)));
        }
        SetModifiedFlags(0);
        return 4;
    }
    if (index == 3)
    {
        // Undoing the angle first lets a plain comparison of y decide the side, whatever direction
        // the brace has on the page.
        Rotate(-m_fAngle, a, &Q, 1);
        m_nDepth = ParenSignedDepth(m_nDepth, A.y < Q.y);
        POINT tip = TipPoint();
        Rotate(m_fAngle, a, &tip, 1);
        TransformPoints(&tip, 1);
        snap->ResetSnapPointPos(tip);
        SetModifiedFlags(0);
        return 1;
    }
    // A level brace needs no change to the matrix. Otherwise each call adds another turn, so this
    // step must run once per creation. m_fAngle keeps its value, because Draw turns the nib by it
    // and Build passes it to the label.
    if (m_fAngle == 0) return 2;
    // The angle moves into the matrix, turned about the first end within the creation transform.
    if (m && m->IsInvertible())
    {
        std::unique_ptr<Gdiplus::Matrix> inverse(m->Clone());
        inverse->Invert();
        m_matrix.Multiply(inverse.get(), Gdiplus::MatrixOrderAppend);
    }
    // RotateAt takes degrees, hence the factor. The order matters: out of the creation transform,
    // turn about the first end, then back into it.
    m_matrix.RotateAt(m_fAngle * kParenDegrees, Gdiplus::PointF((float)A.x, (float)A.y),
                      Gdiplus::MatrixOrderAppend);
    if (m) m_matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
    SetModifiedFlags(0);
    return 2;
}

// A plain drag of an end changes only its x, which keeps the brace level; Control also moves both
// ends to the cursor's height. On the tip a plain drag picks the side, while Control shifts the
// whole brace: with the handle at y = -1500 and the cursor at -1700, both ends move by -200.
void esSegParen::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 2) return;
    const POINT p = Invert(POINT(pt));
    POINT* v = m_pVertex;
    if (index == 0 || index == 1)
    {
        v[index].x = p.x;
        if (flags & ES_KEY_CONTROL) v[0].y = v[1].y = p.y;
    }
    else if (index == 2)
    {
        if (flags & ES_KEY_CONTROL)
        {
            const long long shift = (long long)p.y - TipPoint().y;
            v[0].y = ParenClamp(v[0].y + shift);
            v[1].y = ParenClamp(v[1].y + shift);
        }
        else
            m_nDepth = ParenSignedDepth(m_nDepth, v[0].y < p.y);
    }
    SetModifiedFlags(0);
}

int esSegParen::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 2) return 1;
    // The order must match the handle numbers MovePoint expects: first end, second end, tip.
    POINT* h = new POINT[3]{m_pVertex[0], m_pVertex[1], TipPoint()};
    TransformPoints(h, 3);
    list->AddVertexInfo(new esVertexInfo(h, nullptr, 3, this));
    return 1;
}

void esSegParen::InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                             long)
{
    m_pSheet = sheet;
    if (esLableBox* box = GetLable(0))
    {
        box->Initialize(sheet);
        box->SetFlags((WORD)(box->GetFlags() & ~0xF));
        InitLabelText(box, sheet, main, upper, lower);
    }
    SetModifiedFlags(0);
    m_bInited = 1;
}

int esSegParen::GetValueInfo(esStyleSheet* sheet, zwstr&)
{
    if (esLableBox* box = GetLable(0)) box->Initialize(sheet);
    SetModifiedFlags(0);
    return 1;
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegParen, esDimBaseEx)

void esSegParen::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_nDepth);
        ar.WriteFloat(m_fAngle);
        return;
    }
    // Both values are read before either field is set, so a rejected angle leaves the depth and
    // angle as they were.
    const int depth = ar.ReadInt32();
    const float angle = ar.ReadFloat();
    // The angle places the label and turns the matrix: a damaged one is a damaged record.
    if (!std::isfinite(angle)) zApiThrowMemoryException();
    m_nDepth = depth;
    m_fAngle = angle;
    SetModifiedFlags(0);
}

void esSegParen::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    if (esMoveUndoSlot(this, ar, esSlot(ES_UNDO_PAREN_DEPTH, m_nDepth))) SetModifiedFlags(0);
}

void esSegParen::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esDimBaseEx>(this, code, out, in, esSlot(ES_UNDO_PAREN_DEPTH, m_nDepth));
}

void esSegParen::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    esDimenStyle* style = RenderStyle(render->GetStyleSheet());
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    // The label is drawn before the pen is scaled and turned; later it would be drawn with the
    // nib's distorted pen.
    if (esLableBox* box = GetLable(0)) box->Draw(render, m, pen.get(), 1);
    // A broad nib: strokes across the brace at 30 % of those along it.
    pen->ScaleTransform(0.3f, 1.0f, Gdiplus::MatrixOrderAppend);
    // The turn is appended after the scaling, so the thin direction follows the brace instead of
    // staying fixed to the page.
    if (m_fAngle != 0) pen->RotateTransform(m_fAngle * kParenDegrees, Gdiplus::MatrixOrderAppend);
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g || !get_safe_points(nullptr) || m_nPts <= 0 || !m_pTypes) return;
    std::vector<Gdiplus::Point> points;
    points.reserve((size_t)m_nPts);
    for (int i = 0; i < m_nPts; i++)
        points.emplace_back(m_pPts[i].x, m_pPts[i].y);
    std::vector<BYTE> kinds(m_pTypes, m_pTypes + m_nPts);
    eg_graphics::egPath path(points.data(), kinds.data(), m_nPts);
    if (m) path.Transform(m);
    g->DrawPath(pen.get(), &path);
}

void esSegParen::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    esDimenStyle* style = RenderStyle(GetSheet());
    if (esLableBox* box = GetLable(0)) box->Load(page, subject, dynamic_cast<esDS_Txt*>(style), 0);
    // The style's pen is loaded after the label and before the brace geometry is added. No nib
    // transform is applied on this path.
    style->LoadPen(page, subject, 1);
    if (!get_safe_points(nullptr) || m_nPts <= 0 || !m_pTypes) return;
    auto* geometry = new elfPathGeometry(1);
    geometry->AddPathEx(m_pPts, m_pTypes, m_nPts, 0);
    subject->Add(page, geometry, 1);
}
