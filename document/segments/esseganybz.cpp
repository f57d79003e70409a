// Polyline leaders: creation point by point, the label's segment, the outline broken around the
// text, the straightened variant, drawing, the stored form and the label segment's undo.
#include "document/segments/esseganybz.h"
#include <cstdlib>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Keeps a polyline leader whose label sits on one of its pieces, and a variant whose pieces are
// held horizontal or vertical. The shared state is m_wTextSeg, the index of the piece that carries
// the label: creation sets it to the middle, dragging the label handle changes it, and it is
// clamped wherever the number of points may have shrunk. Build cuts that piece around the label,
// and Draw and Load build the outline if there is none and then use it. The variant lets the base
// class place a point first and straightens the neighbouring pieces afterwards.
const WCHAR esSegAnyBZ::classid_esSegAnyBZ[] = u"esSegAnyBZ";
ZOBJECT_IDENTITY(esSegAnyBZ, esDimBaseEx)
const WCHAR esSegHVBZ::classid_esSegHVBZ[] = u"esSegHVBZ";
ZOBJECT_IDENTITY(esSegHVBZ, esSegAnyBZ)

namespace
{
// The cap words of a free leader: the first arrow when it has a kind, the second with the
// first's size.
void AnyBZCaps(const esDS_Single* style, WORD& start, WORD& end)
{
    // The low byte is the arrow's kind and the high byte its size; a size without a kind gives no
    // cap. With 0x0200 in the style and a second arrow of kind 5, start is 0 and end is 0x0205.
    start = (style->m_wArrowInfo & 0xFF) ? style->m_wArrowInfo : 0;
    const auto* dbl = dynamic_cast<const esDS_Double*>(style);
    const BYTE second = dbl ? dbl->m_byArrow2 : 0;
    end = second ? (WORD)(second | (style->m_wArrowInfo & 0xFF00)) : 0;
}
} // namespace

esSegAnyBZ::esSegAnyBZ() : m_wTextSeg(0)
{
    m_wType = 0x8003;
}

esSegAnyBZ::esSegAnyBZ(const zPoint& pt) : esDimBaseEx(pt, 0x8003, 0), m_wTextSeg(0)
{
    const POINT more = pt;
    AddLines(&more, 1);
    CreateTextObj(1);
}

// n vertices have n - 1 pieces, so the highest index is n - 2: four vertices allow 0 to 2. Build
// reads vertices k and k + 1 and relies on this.
void esSegAnyBZ::ClampTextSeg()
{
    const int last = m_nVertex >= 2 ? m_nVertex - 2 : 0;
    if (m_wTextSeg > last) m_wTextSeg = (WORD)last;
}

void esSegAnyBZ::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wTextSeg);
        return;
    }
    const WORD k = ar.ReadWord();
    // The base has read the points by now, so they can be checked. Too few points or coordinates
    // out of range refuse the data, while a label index that is too high is merely clamped.
    if (m_nVertex < 2 || !esDimMarkPointsInRange(m_pVertex, m_nVertex)) zApiThrowMemoryException();
    m_wTextSeg = k;
    ClampTextSeg();
    SetModifiedFlags(0);
}

void esSegAnyBZ::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esDimBaseEx::CopyFrom(src, exchanger);
    esOwnFields::Copy(*this, src);
    // Also after a copy from another kind: its points may be fewer.
    ClampTextSeg();
}

int esSegAnyBZ::IsEqual(esObject* other, esStyleSheet* sheet)
{
    return esDimBaseEx::IsEqual(other, sheet) && esOwnFields::Equal(*this, other) ? 1 : 0;
}

// Step 0 finishes the creation: it returns 3 when a leader remains and 2 when fewer than two
// points are left. A later step places a vertex, at most one past the present last.
int esSegAnyBZ::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (step == 0)
    {
        // The point that followed the mouse goes.
        if (m_nVertex > 0) m_nVertex--;
        SetModifiedFlags(0);
        if (m_nVertex < 2) return 2;
        // The middle piece gets the label: four vertices have three pieces and give 1, five have
        // four and give 2.
        m_wTextSeg = (WORD)((m_nVertex - 1) / 2);
        return 3;
    }
    if (!snap || step < 0 || step > m_nVertex) return 2;
    CreateBzStyle(3, snap->GetStyleSheet());
    return PlaceVertex(snap, step);
}

void esSegAnyBZ::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    const POINT p = Invert(POINT(pt));
    // The index one past the vertices is the label's handle, which GetCtlPts adds last. Dragging
    // it moves no point but picks the piece nearest to pt; of two equally near pieces the earlier
    // wins.
    if (index == m_nVertex)
    {
        double best = 0;
        for (int i = 0; i + 1 < m_nVertex; i++)
        {
            POINT foot;
            const int d = (int)esGraph::GetPtToLineDistance(p, m_pVertex[i], m_pVertex[i + 1], &foot);
            if (i == 0 || d < best)
            {
                best = d;
                m_wTextSeg = (WORD)i;
            }
        }
    }
    else if (index >= 0 && index < m_nVertex)
        m_pVertex[index] = p;
    SetModifiedFlags(0);
}

void esSegAnyBZ::Build(int)
{
    if (m_nVertex < 2 || m_byLableCount == 0)
    {
        esSeg::Build(0);
        return;
    }
    ClampTextSeg();
    const int k = m_wTextSeg;
    const int n = m_nVertex;
    POINT a = m_pVertex[k], b = m_pVertex[k + 1];
    // The label gets the ends of its piece and turns a and b into the edges of the gap. When it
    // returns 0 there is no gap, and the line is kept whole.
    if (!m_ppLables[0]->SetMePoints_ForAny(a, b, &m_matrix))
    {
        SetPtInfo(m_pVertex, nullptr, n, 1, 1);
        return;
    }
    auto* pts = new POINT[(size_t)n + 2];
    auto* kinds = new BYTE[(size_t)n + 2];
    int j = 0;
    for (int i = 0; i <= k; i++)
        pts[j++] = m_pVertex[i];
    pts[j++] = a;
    pts[j++] = b;
    for (int i = k + 1; i < n; i++)
        pts[j++] = m_pVertex[i];
    for (int i = 0; i < n + 2; i++)
        kinds[i] = (BYTE)(i == 0 || i == k + 2 ? 0 : 1);
    SetPtInfo(pts, kinds, n + 2, 1, 1);
}

int esSegAnyBZ::GetCtlPts(esVertexList* list, int mode)
{
    if (!list) return 1;
    const int labelled = m_byLableCount > 0 && m_ppLables[0]->GetPointCount() > 0;
    // With two vertices there is just one piece, so a handle for moving the label to another would
    // have no use.
    if (list->HasFlag(0x10 | 0x80) || m_nVertex < 3 || !labelled) return esSeg::GetCtlPts(list, mode);
    auto* pts = new POINT[(size_t)m_nVertex + 1];
    for (int i = 0; i < m_nVertex; i++)
        pts[i] = m_pVertex[i];
    TransformPoints(pts, m_nVertex);
    // The label's point is fetched after the transform, so the segment's matrix isn't applied to
    // it. Its place at index m_nVertex is what MovePoint checks for.
    m_ppLables[0]->GetCtlPoint(&pts[m_nVertex]);
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, m_nVertex + 1, this));
    return 1;
}

void esSegAnyBZ::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    esDS_Single* style = esDimMarkStyle(render->GetStyleSheet(), m_wDimStyle);
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    if (m_byLableCount > 0) m_ppLables[0]->Draw(render, m, pen.get(), 1);
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    WORD start = 0, end = 0;
    AnyBZCaps(style, start, end);
    // The flag tells the scriber whether pts is the cached outline itself or another array. The
    // caps and the 200 match those in Load; change both together, or the drawn and the loaded
    // leader will differ.
    esScriber::DrawTypedLines(render, pen.get(), pts, m_pTypes, m_nPts, start, end, pts == m_pPts ? 1 : 0, 200);
}

void esSegAnyBZ::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    // There is no renderer here to supply a style sheet, so the segment's own is used.
    esDS_Single* style = esDimMarkStyle(m_pSheet, m_wDimStyle);
    style->LoadPen(page, subject, 1);
    if (m_byLableCount > 0) m_ppLables[0]->Load(page, subject, style, 1);
    WORD start = 0, end = 0;
    AnyBZCaps(style, start, end);
    auto* geometry = new elfPathGeometry(1);
    esScriber scriber(style->m_wLineWidth, m_pPts, m_pTypes, (UINT)m_nPts, start, end, 1, 200);
    scriber.Load(geometry, 0);
    subject->Add(page, geometry, 1);
}

void esSegAnyBZ::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    esMoveUndoSlot(this, ar, esSlot(ES_UNDO_ANYBZ_TEXT_SEG, m_wTextSeg));
    if (ar.IsStoring() || esObject::GetUndo()) return;
    // Without a history the move is taken back, perhaps to fewer points than the label's segment.
    ClampTextSeg();
    SetModifiedFlags(0);
}

void esSegAnyBZ::Undo(WORD code, zArchive& out, zArchive& in)
{
    // A code other than the label segment's belongs to the base class. After a swap the value that
    // came back may not fit the present number of points, hence the clamp.
    if (!esSwapUndoSlots(code, out, in, esSlot(ES_UNDO_ANYBZ_TEXT_SEG, m_wTextSeg)))
    {
        esDimBaseEx::Undo(code, out, in);
        return;
    }
    ClampTextSeg();
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- horizontal and vertical

esSegHVBZ::esSegHVBZ()
{
    m_wType = 0x8103;
}

esSegHVBZ::esSegHVBZ(const zPoint& pt) : esSegAnyBZ(pt)
{
    // The base constructor has already set 0x8003, so the code must be set again here.
    m_wType = 0x8103;
}

int esSegHVBZ::SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m)
{
    const int result = esSegAnyBZ::SetPointPos(snap, step, keys, m);
    // Count and array are read only after the base call, which may have added or dropped a vertex.
    const int n = m_nVertex;
    POINT* v = m_pVertex;
    if (n == 2)
    {
        // The first piece takes the axis on which it is longer: from (0, 0) to (30, 100) the
        // second point becomes (0, 100).
        if (std::abs(v[1].x - v[0].x) < std::abs(v[1].y - v[0].y))
            v[1].x = v[0].x;
        else
            v[1].y = v[0].y;
    }
    else if (n > 2)
    {
        // The corner before the last point gives way, and the last point stays where it was put.
        // After a vertical piece the corner slides along it: (0, 0), (0, 50), (80, 120) turns the
        // corner into (0, 120). A last piece that already continues in line is left alone.
        if (v[n - 3].x == v[n - 2].x)
        {
            if (v[n - 2].x != v[n - 1].x) v[n - 2].y = v[n - 1].y;
        }
        else if (v[n - 2].y != v[n - 1].y)
            v[n - 2].x = v[n - 1].x;
    }
    SetModifiedFlags(0);
    return result;
}

void esSegHVBZ::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (index == m_nVertex || index < 0 || index > m_nVertex)
    {
        esSegAnyBZ::MovePoint(pt, index, flags, check);
        return;
    }
    SetModifiedFlags(0);
    m_pVertex[index] = Invert(POINT(pt));
    // The dragged vertex is fixed first, then the change spreads from it towards both ends. With
    // (0, 0), (100, 0), (100, 80) and the middle one dragged to (110, 10), the first becomes (0,
    // 10) and the last (110, 80).
    CheckPtPos(index, 1);
    CheckPtPos(index, 0);
}

// Walks from vertex i to one end and shifts each neighbour along the axis on which it differs
// less, so the longer direction of the piece survives.
void esSegHVBZ::CheckPtPos(int i, int backward)
{
    for (;;)
    {
        if (backward ? i < 1 : i >= m_nVertex - 1) return;
        const int j = backward ? i - 1 : i + 1;
        POINT& a = m_pVertex[i];
        POINT& b = m_pVertex[j];
        // A piece that is already straight leaves its far vertex unmoved, so nothing beyond it
        // needs a change and the walk can stop.
        if (a.x == b.x || a.y == b.y) return;
        if (std::abs(a.x - b.x) < std::abs(a.y - b.y))
            b.x = a.x;
        else
            b.y = a.y;
        // The neighbour has just moved, which may have tilted the piece behind it, so that one is
        // checked next.
        i = j;
    }
}
