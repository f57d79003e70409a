// Leader notes and fixed-angle notes: creation, handles, the shelf from the labels' placement,
// drawing, the stored form and the direction's move-point undo.
#include "document/segments/essegyxbz.h"
#include <cmath>
#include <cstdlib>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esundofield.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Three stored points drive both notes: creation steps and handle moves edit them in the note's
// own space, and Build turns them into the drawn line, whose last point comes from the label
// placement when there are labels. Drawing and the scene call Build first if the line is missing.
// The fixed-angle note adds one direction, m_fAngle. Its first creation step or a Control drag of
// the elbow sets it, other elbow moves are bound to it, and it is stored, copied and undone next
// to the points.
const WCHAR esSegYxbz::classid_esSegYxbz[] = u"esSegYxbz";
ZOBJECT_IDENTITY(esSegYxbz, esDimBaseEx)
const WCHAR esSegDjbz::classid_esSegDjbz[] = u"esSegDjbz";
ZOBJECT_IDENTITY(esSegDjbz, esSegYxbz)

esSegYxbz::esSegYxbz()
{
    m_wType = 0x8009;
}

esSegYxbz::esSegYxbz(const zPoint& pt, WORD code) : esDimBaseEx(pt, 0x8009, code)
{
    // These two bring the count to the three points that the methods below require; all start at
    // pt.
    const POINT more[2] = {pt, pt};
    AddLines(more, 2);
    CreateTextObj(code == ES_TOOL_YXBZ_ONE_TEXT ? 1 : 2);
}

void esSegYxbz::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseEx::Serialize(ar, sheet, flags);
    // The outline reads the arrow point, the elbow and the shelf end.
    if (!ar.IsStoring() && (m_nVertex != 3 || !esDimMarkPointsInRange(m_pVertex, m_nVertex)))
        zApiThrowMemoryException();
}

// The longer distance from the elbow decides the direction. With the elbow at (100,100), pt
// (400,250) gives the end (400,100); equal distances, as for (400,400), give the vertical shelf
// (100,400).
void esSegYxbz::PlaceShelf(POINT pt)
{
    if (m_nVertex < 3) return;
    const POINT e = m_pVertex[1];
    const int dx = std::abs(pt.x - e.x), dy = std::abs(pt.y - e.y);
    if (dx == 0 && dy == 0)
        m_pVertex[2] = POINT{e.x + 5000, e.y};
    else if (dx > dy)
        m_pVertex[2] = POINT{pt.x, e.y};
    else
        m_pVertex[2] = POINT{e.x, pt.y};
}

void esSegYxbz::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    if (m_nVertex < 3 || index < 0 || index > 2) return;
    const POINT p = Invert(POINT(pt));
    if (index == 0)
        m_pVertex[0] = p;
    else if (index == 1)
    {
        // The shelf end moves first, while the old elbow is still there to measure from. An elbow
        // going from (100,100) to (130,90) takes a shelf end at (600,100) to (630,90), so length
        // and direction stay.
        m_pVertex[2].x += p.x - m_pVertex[1].x;
        m_pVertex[2].y += p.y - m_pVertex[1].y;
        m_pVertex[1] = p;
    }
    else
        PlaceShelf(p);
    SetModifiedFlags(0);
}

int esSegYxbz::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    // Refused input answers 2 and changes nothing; a step that was carried out answers 1.
    if (!snap || m_nVertex < 3 || (step != 1 && step != 2)) return 2;
    if (step == 1)
    {
        const POINT p = Invert(snap->GetSnapPoint(0));
        CreateBzStyle(9, snap->GetStyleSheet());
        // All points start together, so on the first call the shelf end lands on the new elbow
        // too.
        m_pVertex[2].x += p.x - m_pVertex[1].x;
        m_pVertex[2].y += p.y - m_pVertex[1].y;
        m_pVertex[1] = p;
        SetModifiedFlags(0);
        return 1;
    }
    MovePoint(zPoint(snap->GetSnapPoint(0)), 2, 0, nullptr);
    // PlaceShelf may have moved the end away from the mouse, so the real end is mapped back out
    // and given to the snap manager.
    POINT shown = m_pVertex[2];
    TransformPoints(&shown, 1);
    snap->ResetSnapPointPos(shown);
    return 1;
}

void esSegYxbz::Build(int)
{
    if (m_nVertex < 3)
    {
        esSeg::Build(0);
        return;
    }
    const zPoint elbow(m_pVertex[1]), end(m_pVertex[2]);
    // The stored shelf end is the fallback for a note without labels.
    POINT third = m_pVertex[2];
    if (m_byLableCount >= 2)
    {
        const POINT a = m_ppLables[0]->SetMePoints_ForYX(elbow, end, 0x10, &m_matrix);
        const POINT b = m_ppLables[1]->SetMePoints_ForYX(elbow, end, 0x20, &m_matrix);
        // The farther of the two answers ends the line, so the shelf reaches the end of the longer
        // side: with a 3000 and b 4200 from the elbow, b is taken. On a tie a wins.
        third = distance(zPoint(a), elbow) >= distance(zPoint(b), elbow) ? a : b;
    }
    else if (m_byLableCount == 1)
    {
        const esDS_Single* style = esDimMarkStyle(m_pSheet, m_wDimStyle);
        // One label takes its bits from the style; the two-label case fixes them as 0x10 and 0x20.
        third = m_ppLables[0]->SetMePoints_ForYX(elbow, end, style->m_dwTextFlags & 0x30, &m_matrix);
    }
    auto* pts = new POINT[3]{m_pVertex[0], m_pVertex[1], third};
    SetPtInfo(pts, nullptr, 3, 1, 1);
}

void esSegYxbz::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    // Drawing looks the style up in the render's sheet, while Build and Load use the note's own.
    esDS_Single* style = esDimMarkStyle(render->GetStyleSheet(), m_wDimStyle);
    std::unique_ptr<eg_graphics::egPen> pen = PenWithLablesDrawn(render, m, style);
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    esScriber::DrawTypedLines(render, pen.get(), pts, nullptr, m_nPts, style->m_wArrowInfo, 0, pts == m_pPts ? 1 : 0,
                              200);
}

void esSegYxbz::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    // Without a full outline the scene gets nothing, not even the labels, because this test comes
    // before them.
    if (!m_pPts || m_nPts < m_nVertex) return;
    esDS_Single* style = esDimMarkStyle(m_pSheet, m_wDimStyle);
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->Load(page, subject, style, 1);
    style->LoadPen(page, subject, 1);
    auto* geometry = new elfPathGeometry(1);
    esScriber scriber(style->m_wLineWidth, m_pPts, nullptr, (UINT)m_nPts, style->m_wArrowInfo, 0, 1, 200);
    scriber.Load(geometry, 0);
    subject->Add(page, geometry, 1);
}

// ---------------------------------------------------------------- the fixed-angle note

esSegDjbz::esSegDjbz() : m_fAngle(0.0f)
{
    m_wType = 0x8008;
}

// The one-text tool code is passed so that the base makes a single label. The base also sets its
// own type and tool, so both are overwritten in the body.
esSegDjbz::esSegDjbz(const zPoint& pt) : esSegYxbz(pt, ES_TOOL_YXBZ_ONE_TEXT), m_fAngle(0.0f)
{
    m_wType = 0x8008;
    m_wTool = 0;
}

POINT esSegDjbz::LegPoint() const
{
    const POINT o = m_pVertex[0];
    POINT r;
    // Angle 0 gives the point 5000 to the right of the arrow point. Callers use the line through
    // both points, so its direction matters and its length does not. Vertex 0 must exist.
    Rotate((double)m_fAngle, zPoint(o), zPoint(o.x + 5000, o.y), &r);
    return r;
}

void esSegDjbz::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegYxbz::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << m_fAngle;
        return;
    }
    // The value is checked before it reaches m_fAngle, so a damaged record cannot leave a
    // non-number there.
    const float a = ar.ReadFloat();
    if (!std::isfinite(a)) zApiThrowMemoryException();
    m_fAngle = a;
}

void esSegDjbz::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegYxbz::CopyFrom(src, exchanger);
    // A plain note as source has no direction, so the present one stays.
    if (src && src->isKindOf(esSegDjbz::ID())) m_fAngle = static_cast<const esSegDjbz*>(src)->m_fAngle;
}

int esSegDjbz::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (!snap || m_nVertex < 3 || (step != 1 && step != 2)) return 2;
    const POINT s = Invert(snap->GetSnapPoint(0));
    if (step == 1)
    {
        CreateBzStyle(8, snap->GetStyleSheet());
        m_pVertex[1] = m_pVertex[2] = s;
        m_fAngle = (float)GetAngle_x(zPoint(m_pVertex[0]), zPoint(s), 0, 0);
        SetModifiedFlags(0);
        return 1;
    }
    const POINT o = m_pVertex[0];
    const POINT r = LegPoint();
    int y = m_pVertex[1].y;
    // A horizontal leg never reaches another height and would divide by zero, so the elbow stays
    // where it is. Otherwise, with the arrow at (0,0), the leg point at (3000,4000) and the mouse
    // at height 2000, the elbow goes to (1500,2000).
    if (r.y != o.y)
    {
        // The elbow slides along the first leg to the height of the mouse.
        m_pVertex[1].x = zFtoL(o.x + (double)(r.x - o.x) * (s.y - o.y) / (double)(r.y - o.y));
        m_pVertex[1].y = s.y;
        y = s.y;
    }
    // The shelf takes the elbow's height and the mouse's x, so here it is horizontal.
    m_pVertex[2] = POINT{s.x, y};
    SetModifiedFlags(0);
    return 1;
}

void esSegDjbz::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (m_nVertex < 3 || index < 0 || index > 2) return;
    if (index == 2)
    {
        // pt goes on as it came, since the base inverts it itself.
        esSegYxbz::MovePoint(pt, index, flags, check);
        return;
    }
    const POINT p = Invert(POINT(pt));
    if (index == 0)
    {
        // The shift is taken before the loop, which overwrites vertex 0 on its first pass. Moving
        // the arrow carries the whole note, so the direction holds.
        const int dx = p.x - m_pVertex[0].x, dy = p.y - m_pVertex[0].y;
        for (int i = 0; i < 3; i++)
        {
            m_pVertex[i].x += dx;
            m_pVertex[i].y += dy;
        }
    }
    else
    {
        POINT elbow;
        if (flags & ES_KEY_CONTROL)
        {
            m_fAngle = (float)GetAngle_x(zPoint(m_pVertex[0]), zPoint(p), 0, 0);
            elbow = p;
        }
        else
            elbow = esGraph::GetVertFoot(m_pVertex[0], LegPoint(), p);
        m_pVertex[2].x += elbow.x - m_pVertex[1].x;
        m_pVertex[2].y += elbow.y - m_pVertex[1].y;
        m_pVertex[1] = elbow;
    }
    SetModifiedFlags(0);
}

void esSegDjbz::unMPSave(zArchive& ar)
{
    // The base's part comes first both when storing and when loading, so the angle is read from
    // where it was written.
    esSegYxbz::unMPSave(ar);
    esMoveUndoSlot(this, ar, esSlot(ES_UNDO_DJBZ_ANGLE, m_fAngle));
}

void esSegDjbz::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSegYxbz>(this, code, out, in, esSlot(ES_UNDO_DJBZ_ANGLE, m_fAngle));
}
