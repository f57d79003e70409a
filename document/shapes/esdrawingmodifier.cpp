// The drag's lifecycle: construction at the hit, its start, the moves by edit type, the end
// with undo, the copy-move end and the cancel.
#include "document/shapes/esdrawingmodifier.h"

#include <windows.h>
#include <gdiplus.h>

#include "base/zgeometry.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapelist.h"
#include "document/core/epgeometry.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbase.h"
#include "document/segments/esseg.h"
#include "document/segments/essegimage.h"
#include "document/segments/esseglinkline.h"
#include "document/segments/essegnative.h"
#include "document/segments/essegon.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"

namespace
{
int IsSelectionEdit(int type)
{
    // 1105 drags the rotation centre and transforms no shape, so it is left out of the range.
    return type >= 1104 && type <= 1120 && type != 1105;
}

esShapeBase* AsShape(esObject* obj)
{
    return obj && obj->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(obj) : nullptr;
}

int SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

int UndoCount()
{
    // OnEndProcess takes this count before and after its work to learn whether the drag recorded
    // anything; without an undo or a current set it is 0.
    esUndo* undo = esObject::GetUndo();
    esUnRecoder* set = undo ? undo->GetCurRec() : nullptr;
    return set ? set->GetCount() : 0;
}
} // namespace

esDrawingModifier::esDrawingModifier(esDocument* doc, esHitTest* test, DWORD viewMode)
    : m_pDocument(doc), m_dwViewMode(viewMode)
{
    m_nEditType = test->GetEditState();
    m_nIndex = test->GetSelValue();
    // All four points begin at the hit; OnInitializeProcess later replaces the pivot or the view
    // origin for the edits that need another one.
    m_ptStart = m_ptCurrent = m_ptPivot = m_ptViewOrg = test->get_point();
    esObject* obj = test->GetSelObj();
    esObject* above = obj ? obj->GetAboveObject(esCanvas::ID()) : nullptr;
    m_pCanvas = above ? static_cast<esCanvas*>(above) : nullptr;
    // Without a canvas the object stays inert: OnInitializeProcess returns null for it, so the
    // other members need no values.
    if (!m_pCanvas) return;

    const int kind = test->GetSelType();
    if (kind == 6 || kind == 16)
    {
        if (obj->isKindOf(esSeg::ID()))
        {
            m_pSeg = static_cast<esSeg*>(obj);
            esObject* owner = obj->GetParent();
            // A segment usually hangs in a segment list (0x2030); the shape is then one level
            // further up.
            if (owner && owner->type() == 0x2030) owner = owner->GetParent();
            if (esShapeBase* shape = AsShape(owner))
            {
                m_pActiveShape = shape;
                // A shape without a key is selected on the canvas and marked, so that a direct hit
                // on its segment makes it the selected one.
                if (!shape->m_nObjKey)
                {
                    m_pCanvas->SetSelObj(shape, 2);
                    shape->m_nObjKey = 1;
                }
            }
        }
    }
    else if (kind == 18)
    {
        if (obj->isKindOf(esShapePath::ID())) m_pActiveShape = static_cast<esShapeBase*>(obj);
    }
    else if (kind != 17 && kind != 28)
    {
        esAcmeList* acmes = m_pCanvas->GetAcmeList();
        // With selected points and mode 2, the edit goes to the points instead of the shapes: 1107
        // becomes 1117, which OnMouseMove sends to on_transfrom_acmes. The bounds below are chosen
        // from the changed type.
        if (test->CheckMode(2) && acmes && !acmes->IsEmpty() && m_nEditType >= 1106 && m_nEditType <= 1110)
            m_nEditType += 10;
        m_pActiveShape = AsShape(obj->GetChildAt(m_pCanvas));
    }

    if (m_nEditType >= 1105 && m_nEditType <= 1120)
        m_rcBounds = m_pCanvas->GetSelBounds(0);
    else
        m_rcBounds = m_pCanvas->GetFrameRect();
    // Opens the canvas's edit bracket; OnEndProcess calls OnEdit with a first argument of 0 to
    // close it.
    m_pCanvas->OnEdit(1, 0);
}

// ------------------------------------------------------------------------------ queries

WORD esDrawingModifier::GetSnapType() const
{
    // A point edit shares the value of its shape edit ten below: 1106 and 1116 give 2, 1107 and
    // 1117 give 0, while 1108 and 1118 both fall to the default.
    switch (m_nEditType)
    {
    case 881:
    case 882:
    case 1107:
    case 1109:
    case 1117:
    case 1119: return 0;
    case 883: return 4;
    case 1106:
    case 1116: return 2;
    default: return 1;
    }
}

int esDrawingModifier::IsMoveLinkObjPoint() const
{
    // on_move_point casts the segment to a link line on the strength of this test, so the code
    // range and the two end indices must stay as narrow as they are.
    if (m_nEditType != 8002 || !m_pSeg || (m_nIndex != 0 && m_nIndex != 1)) return 0;
    const WORD code = m_pSeg->type();
    return code >= 0x9000 && code <= 0x9FFF ? 1 : 0;
}

int esDrawingModifier::GetMovementRect(zPoint pt, RECT* out) const
{
    // Only these two edits are previewed as a shifted box; for others out is left untouched.
    if (m_nEditType != 1106 && m_nEditType != 1110) return 0;
    zRect r = m_rcBounds;
    // Shifted from the drag's start, not from the last move: start (100, 100) and pt (130, 90)
    // move the original bounds by 30 and -10.
    r.OffsetRect(pt.x - m_ptStart.x, pt.y - m_ptStart.y);
    *out = r;
    return 1;
}

int esDrawingModifier::CheckModeChange()
{
    // Turns a point drag into a drag of the selection. It has to happen before
    // OnInitializeProcess, whose default case loads the selected shapes for 1104.
    if ((m_nEditType == 8001 || m_nEditType == 8002 || m_nEditType == 8003) && m_pSeg && m_nIndex >= 0)
    {
        m_nEditType = 1104;
        m_pActiveShape = nullptr;
        m_pSeg = nullptr;
        return 1;
    }
    return 0;
}

int esDrawingModifier::OnPreSnapPoint(esSnapManager*, UINT flags) const
{
    // Shift reverses the answer, and the edit decides which answer is the normal one.
    const int shift = (flags & ES_DRAG_SHIFT) ? 1 : 0;
    if (m_nEditType == 8003) return shift;
    if (m_nEditType == 8002 && m_pSeg)
    {
        if (m_pSeg->isKindOf(esSegBezier::ID()))
        {
            int freeEnd = 0;
            // The normal answer for a Bezier vertex is 0, except at a loose end: the first vertex
            // with no segment before it or the last with none after it, on a segment that is not
            // closed.
            if (!m_pSeg->IsClosed(1))
            {
                if (m_nIndex == 0 && !m_pSeg->GetPrev()) freeEnd = 1;
                if (m_nIndex == m_pSeg->GetVertexCount() - 1 && !m_pSeg->GetNext()) freeEnd = 1;
            }
            return freeEnd ? !shift : shift;
        }
        // Vertices of this type after the first answer 0 with or without Shift.
        if (m_pSeg->type() == 0x600E && m_nIndex > 0) return 0;
    }
    if (m_nEditType == 8001 && m_pCanvas)
    {
        esAcmeList* acmes = m_pCanvas->GetAcmeList();
        // A single selected Bezier point follows the rule of an inner Bezier vertex, so that it
        // moves freely unless Shift is held.
        if (acmes && acmes->IsOnlyOneBezierPoint()) return shift;
    }
    return !shift;
}

int esDrawingModifier::SnapPoint(esSnapManager* manager)
{
    if (m_nEditType != 8002 || !m_pSeg) return 0;
    esObject* list = m_pSeg->GetParent();
    if (!list || list->type() != 0x2030) return 0;
    esObject* owner = list->GetParent();
    if (!owner || !owner->isKindOf(esShapePath::ID())) return 0;
    auto* path = static_cast<esShapePath*>(owner);
    auto* segs = static_cast<esSegList*>(list);

    if ((m_pSeg->type() & 0x100) && !path->IsClosed())
    {
        esSeg* first = segs->GetFirst();
        esSeg* last = segs->GetLast();
        // The loose start of an open path is offered the path's last vertex, and the loose end its
        // first, so that the two can be brought exactly together. With a single segment both are
        // vertices of that segment.
        if (m_pSeg == first && m_nIndex == 0 && last)
            return manager->SnapPoint(zPoint(last->GetAcmePoint(last->GetVertexCount() - 1)), 2);
        if (m_pSeg == last && m_nIndex == last->GetVertexCount() - 1 && first)
            return manager->SnapPoint(zPoint(first->GetAcmePoint(0)), 2);
    }
    if (path->GetListCount() > 1)
    {
        zRect box = path->GetBounding(0);
        // The box grows by the snap range so that vertices on its border can still be reached from
        // outside; a pointer beyond it spares the walk over the segments.
        const int range = (int)manager->GetRange();
        box.InflateRect(range, range);
        if (manager->CheckRect(box))
        {
            int snapped = 0;
            path->EnumSegments([&](esSeg* seg, int& stop) {
                // The first segment that snaps ends the walk, so the order of the segments decides
                // between equal candidates.
                if (seg->SnapPoint(manager))
                {
                    snapped = 1;
                    stop = 1;
                }
            });
            return snapped;
        }
    }
    return 0;
}

void esDrawingModifier::LoadSnapLines(esSnapManager* manager, const zRect& rect, int n)
{
    // Only an empty rectangle is accepted; its centre serves as the single point to snap.
    if (!m_pSeg || !(m_nEditType == 8002 || m_nEditType > 0x8000000) || !rect.IsRectEmpty()) return;
    m_pSeg->SnapFarPoints(manager, rect.CenterPoint(), n, m_nIndex);
}

void esDrawingModifier::DrawObjects(esRender* render)
{
    if (m_pActiveShape) m_pActiveShape->Draw(render);
}

Gdiplus::Pen* esDrawingModifier::CreateDotPen() const
{
    const COLORREF c = GetSysColor(COLOR_BTNSHADOW);
    // The caller owns the pen and must delete it.
    auto* pen = new Gdiplus::Pen(Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)), 1.0f);
    if (m_nEditType == 882 || m_nEditType == 883) pen->SetDashStyle(Gdiplus::DashStyleDot);
    return pen;
}

// ------------------------------------------------------------------------------ the start

void esDrawingModifier::load_selection()
{
    m_pCanvas->LoadSelectShapes(this);
    InitTransfromBounds();
    // The drag now drives whole shapes, so a selection of single points is given up.
    if (esAcmeList* acmes = m_pCanvas->GetAcmeList()) acmes->Clear();
}

esShapeList* esDrawingModifier::OnInitializeProcess()
{
    if (!m_pDocument || !m_pCanvas) return nullptr;
    // Decided before the switch, so that a vertex drag on this kind of segment inside a 0x3008
    // object runs as 1104 from the start and loads the selection.
    if (m_nEditType == 8002 && m_pSeg && m_pSeg->type() == 0x7002)
    {
        esObject* parent = m_pSeg->GetParent();
        esObject* grand = parent ? parent->GetParent() : nullptr;
        if (grand && grand->type() == 0x3008) m_nEditType = 1104;
    }

    esAcmeList* acmes = m_pCanvas->GetAcmeList();
    switch (m_nEditType)
    {
    case 881:
        // The canvas itself is the only item. Without one the list would be empty, and OnMouseMove
        // and OnEndProcess would return at once.
        Add(m_pCanvas, ES_PROCESS_NONE, 0);
        // Index -1 marks the start here and the end in OnEndProcess; the moves between pass the
        // edge's index.
        m_pCanvas->AdjustEdeg(-1, zPoint(m_ptCurrent));
        break;
    case 882:
    {
        Add(m_pCanvas, ES_PROCESS_NONE, 0);
        m_rcBounds = m_pCanvas->GetFrameRect();
        m_ptViewOrg = m_rcBounds.CenterPoint();
        Gdiplus::Point pts[2] = {Gdiplus::Point(m_ptViewOrg.x, m_ptViewOrg.y), Gdiplus::Point(m_ptStart.x, m_ptStart.y)};
        // The canvas's own coordinates turn with it, so the centre and the start are kept in
        // external coordinates; on_rotate_layer brings the pointer into the same space before
        // measuring the angle.
        m_pCanvas->ToExternal(pts, 2);
        m_ptViewOrg = POINT{pts[0].X, pts[0].Y};
        m_ptStart = POINT{pts[1].X, pts[1].Y};
        // The first argument is the phase: 0 at the start, 1 for each move, 2 at the end.
        // SetLiquidHight uses the same three.
        m_pCanvas->Rotate(0, 0, 0);
        break;
    }
    case 951:
    {
        if (!m_pActiveShape || !m_pActiveShape->isKindOf(esShapePath::ID())) return nullptr;
        auto* path = static_cast<esShapePath*>(m_pActiveShape);
        // A path that refuses the start phase ends the attempt before any item is added.
        if (!path->SetLiquidHight(0, nullptr)) return nullptr;
        Add(path, ES_PROCESS_NONE, 0);
        break;
    }
    case 1105:
        Add(m_pCanvas, ES_PROCESS_NONE, 0);
        // Keeps the old rotation centre, which OnEndProcess compares with the new one and records
        // for undo.
        if (esSelState* state = m_pCanvas->State()) m_ptPivot = state->GetRotateOrigin();
        break;
    case 1116:
    case 1117:
    case 1118:
    case 1119:
    case 8001:
        if (acmes && !acmes->IsEmpty())
        {
            acmes->OnBeginMutplay(m_nEditType, m_nIndex);
            acmes->OnPreMovePoint(this, m_ptStart);
        }
        // 8001 only offsets its points; the other four calculate a matrix and need the bounds.
        if (m_nEditType != 8001) InitTransfromBounds();
        break;
    case 8002:
    case 8003:
        if (m_pSeg)
        {
            // The vertices may be held by another object than the segment hit, so it is their
            // owner that prepares for the move.
            esObject* owner = m_pSeg->GetPtsObj();
            if (owner && owner->isKindOf(esSeg::ID())) static_cast<esSeg*>(owner)->OnPreMovePoint(this, m_nIndex);
        }
        break;
    default:
        if (m_nEditType == 883 || IsSelectionEdit(m_nEditType)) load_selection();
        break;
    }

    on_begin_process();
    esShapeList* list = m_pCanvas->GetShapeList();
    if (!list) return nullptr;
    split_shape_objects(list);
    return list;
}

void esDrawingModifier::split_shape_objects(esShapeList* list)
{
    for (const PROCITEM* item = GetFirstItem(); item; item = item->next)
    {
        // Canvas items of type none are passed over. For the rest, the canvas's own child that
        // contains the item is flagged, so a segment inside a group flags the outermost shape.
        if ((item->type != ES_PROCESS_SHAPE && item->type != ES_PROCESS_SEGMENT) || !item->obj) continue;
        if (esShapeBase* child = AsShape(item->obj->GetChildAt(m_pCanvas))) list->SetFlags(child, 1);
    }
}

// ------------------------------------------------------------------------------ the moves

int esDrawingModifier::OnMouseMove(esSnapManager* manager, UINT flags)
{
    if (IsEmpty()) return 0;
    const POINT pt = manager->GetSnapPoint(0);
    // While the pointer stays snapped to one place nothing is recalculated; the 0 tells the caller
    // that nothing moved.
    if (SamePoint(pt, m_ptCurrent)) return 0;
    switch (m_nEditType)
    {
    case 8002:
    case 8003: return on_move_point(manager, flags, pt);
    case 8001: return on_move_acmes(manager, flags, pt);
    case 1116:
    case 1117:
    case 1118:
    case 1119: return on_transfrom_acmes(manager, flags, pt);
    case 1104:
    case 1106:
    case 1107:
    case 1108:
    case 1109:
    case 1110: return on_transfrom_graphics(manager, flags);
    case 951: return on_adjust_liquid_height(manager, pt);
    case 882: return on_rotate_layer(manager, flags, pt);
    case 1105: return on_move_center_point(pt);
    case 881: return on_adjust_box_edge(manager, pt);
    default: return 0;
    }
}

int esDrawingModifier::on_transfrom_graphics(esSnapManager* manager, UINT flags)
{
    // The matrix must be up to date before the items take it; OnEndProcess hands the same m_matrix
    // to the canvas when the drag ends.
    CalcMatrix(manager, flags);
    for (const PROCITEM* item = GetFirstItem(); item; item = item->next)
    {
        if (!(item->flags & ES_PROCESS_TRANSFORM) || !item->obj) continue;
        if (esShapeBase* shape = AsShape(item->obj))
            shape->AppendMatrix(&m_matrix, nullptr);
        else if (item->obj->isKindOf(esSeg::ID()))
            static_cast<esSeg*>(item->obj)->AppendMatrix(&m_matrix, nullptr);
    }
    // Connectors come last, because their ends are taken from link points that the loop has just
    // moved.
    adjust_link_lines();
    return 1;
}

void esDrawingModifier::adjust_link_lines()
{
    for (const PROCITEM* item = GetFirstItem(); item; item = item->next)
        if ((item->flags & ES_PROCESS_LINK) && item->obj && item->obj->isKindOf(esSegLinkLine::ID()))
            static_cast<esSegLinkLine*>(item->obj)->CheckLinkPoint(1, 1);
}

int esDrawingModifier::on_transfrom_acmes(esSnapManager* manager, UINT flags, POINT pt)
{
    CalcMatrix(manager, flags);
    if (esAcmeList* acmes = m_pCanvas->GetAcmeList()) acmes->Mutplay(&m_matrix, pt, flags | 0x20);
    return 1;
}

int esDrawingModifier::on_move_acmes(esSnapManager* manager, UINT flags, POINT pt)
{
    if (esAcmeList* acmes = m_pCanvas->GetAcmeList())
    {
        // The offset is the whole way from the pivot, set to the hit point by the constructor, not
        // the step since the last move.
        acmes->Offset(pt, pt.x - m_ptPivot.x, pt.y - m_ptPivot.y, flags);
        manager->ResetSnapPointPos(pt);
    }
    m_ptCurrent = pt;
    return 1;
}

int esDrawingModifier::on_move_point(esSnapManager* manager, UINT flags, POINT pt)
{
    // Keeps the low byte and always adds 0x300: flags of 0x1008 become 0x308.
    const UINT moveFlags = (flags & 0xFF) | 0x300;
    DWORD snapKind = 4;
    if (IsMoveLinkObjPoint())
    {
        // A connector's end glues to the link point under the pointer, or comes loose over space.
        auto* line = static_cast<esSegLinkLine*>(m_pSeg);
        int linkIndex = -1;
        // The index is filled in by the call; it starts at -1 for the case of no link point.
        esObject* target = manager->GetLinkInfo(linkIndex);
        line->SetLinkInfo(m_nIndex, target, linkIndex, 1);
        snapKind = line->IsLinked(m_nIndex == 0 ? 1 : 0) ? 11 : 2;
    }
    if (SamePoint(pt, m_ptCurrent)) return 0;
    m_ptCurrent = pt;
    if (!m_pSeg) return 0;

    Gdiplus::Matrix total;
    m_pSeg->GetTotalMatrixEx(&total);
    Gdiplus::PointF p((float)pt.x, (float)pt.y);
    // A singular matrix cannot be inverted. The point is then used as it is, and the way back
    // below is skipped as well, so both directions stay consistent.
    const int transformed = !total.IsIdentity() && total.IsInvertible();
    if (transformed)
    {
        Gdiplus::Matrix inv = total;
        inv.Invert();
        inv.TransformPoints(&p, 1);
    }
    const zPoint inner(ptftopt(p));
    // With the crop flag an image is clipped at the dragged handle; anything else, including an
    // image without the flag, has its vertex moved.
    if ((flags & ES_DRAG_CROP) && m_pSeg->isKindOf(esSegImage::ID()))
        static_cast<esSegImage*>(m_pSeg)->ClipImage(inner, m_nIndex, flags);
    else
    {
        esObjCheck cascade;
        m_pSeg->OnMovePoint(inner, m_nIndex, moveFlags, &cascade);
    }
    adjust_link_lines();

    // The vertex is read back because it may not be where the pointer is: a scale controller's
    // handle stops 100 from its pivot, and whole units under a scale of 2 turn an odd 201 into 200
    // or 202. The snap point is set to the place actually reached.
    Gdiplus::PointF actual = pttoptf(m_pSeg->GetAcmePoint(m_nIndex));
    if (transformed) total.TransformPoints(&actual, 1);
    manager->ResetSnapPoint(actual, snapKind);
    return 1;
}

int esDrawingModifier::on_move_center_point(POINT pt)
{
    esSelState* state = m_pCanvas->State();
    if (!state) return 0;
    state->SetRotateOrigin(pt);
    // Read back rather than copied from pt, so that m_ptCurrent holds the centre the state really
    // stored.
    m_ptCurrent = state->GetRotateOrigin();
    return 1;
}

int esDrawingModifier::on_rotate_layer(esSnapManager* manager, UINT flags, POINT pt)
{
    m_ptCurrent = pt;
    Gdiplus::PointF p = pttoptf(pt);
    manager->GetRefrenceMatrix().TransformPoints(&p, 1);
    // The angle runs from the drag's start about the centre, so each move passes the total turn; a
    // quarter turn, π/2, is handed over as 90 degrees.
    const double angle = GetAngle(pttoptf(m_ptViewOrg), pttoptf(m_ptStart), p);
    return m_pCanvas->Rotate(1, (float)(angle * 180.0 / 3.14159265358979), flags);
}

int esDrawingModifier::on_adjust_box_edge(esSnapManager* manager, POINT pt)
{
    m_ptCurrent = pt;
    Gdiplus::PointF p = pttoptf(pt);
    manager->GetRefrenceMatrix().TransformPoints(&p, 1);
    // The pointer goes through external coordinates back into the canvas's own, in which the edge
    // is adjusted.
    m_pCanvas->ToInternal(&p, 1);
    return m_pCanvas->AdjustEdeg(m_nIndex, zPoint(ptftopt(p)));
}

int esDrawingModifier::on_adjust_liquid_height(esSnapManager* manager, POINT pt)
{
    int result = 0;
    if (m_pActiveShape && m_pActiveShape->isKindOf(esShapePath::ID()))
        result = static_cast<esShapePath*>(m_pActiveShape)->SetLiquidHight(1, manager);
    m_ptCurrent = pt;
    return result;
}

// ------------------------------------------------------------------------------ the end

int esDrawingModifier::OnEndProcess(UINT, int)
{
    if (IsEmpty() || !esObject::GetUndo()) return 0;
    // Counted before on_end_process, so that records made there count as well as those made in the
    // switch.
    const int before = UndoCount();
    on_end_process();

    esAcmeList* acmes = m_pCanvas->GetAcmeList();
    switch (m_nEditType)
    {
    case 881:
        m_pCanvas->AdjustEdeg(-1, zPoint(m_ptCurrent));
        m_pCanvas->OnEdit(0, 1);
        if (acmes) acmes->Clear();
        break;
    case 882: m_pCanvas->Rotate(2, 0, 0); break;
    case 951:
        if (acmes) acmes->Clear();
        if (m_pActiveShape && m_pActiveShape->isKindOf(esShapePath::ID()))
            static_cast<esShapePath*>(m_pActiveShape)->SetLiquidHight(2, nullptr);
        break;
    case 1105:
        if (esSelState* state = m_pCanvas->State())
        {
            // A centre dropped where it began records nothing, so the count below stays the same
            // and the result is 0. What is recorded is the old position.
            if (!SamePoint(state->GetRotateOrigin(), m_ptPivot)) esObject::GetUndo()->Rec_Point(m_pCanvas, 0x0210, m_ptPivot);
        }
        break;
    case 1106:
    case 1107:
    // The canvas's origin takes the matrix of the drag along with the shapes. Edit 1109 and its
    // point variant 1119 leave it alone.
    case 1108: m_pCanvas->TransfromOrgine(&m_matrix); break;
    case 1116:
    case 1117:
    case 1118:
    case 1119:
        if (acmes)
        {
            // Closes what OnBeginMutplay opened; the points are updated only after that.
            acmes->OnEndMutplay();
            acmes->UpdatePoints();
        }
        if (m_nEditType != 1119) m_pCanvas->TransfromOrgine(&m_matrix);
        break;
    case 8001:
        if (acmes)
        {
            acmes->OnEndMutplay();
            acmes->UpdatePoints();
        }
        break;
    case 8002:
    case 8003:
        if (acmes) acmes->Clear();
        break;
    default: break;
    }

    // No new record means that nothing changed: the host is not notified and the caller gets 0.
    if (UndoCount() == before) return 0;
    if (esChrObj* host = m_pCanvas->GetHost())
    {
        // A dragged anchor goes to the text nearest the canvas; every other edit closes the
        // canvas's edit bracket so the host learns the new outline.
        if (m_nEditType == 883 && m_pCanvas->GetAnchor())
            static_cast<esCvsAnchor*>(m_pCanvas->GetAnchor())->ResetPostion();
        else
            m_pCanvas->OnEdit(0, 0);
        host->SetModifiedFlags(0);
    }
    return 1;
}

void esDrawingModifier::EndCopyMove()
{
    int length = 0;
    if (!IsEmpty() && GetSnapshot(length))
    {
        for (const PROCITEM* item = GetFirstItem(); item; item = item->next)
        {
            // Only the low four bits are compared, so other flags on the item do not matter. These
            // items keep their matrix; no undo record is written here.
            if ((item->flags & 0x000F) != ES_PROCESS_MATRIX || !item->obj) continue;
            if (esShapeBase* shape = AsShape(item->obj))
                shape->MatrixProc(ES_MATRIX_KEEP);
            else if (item->obj->isKindOf(esSeg::ID()))
                static_cast<esSeg*>(item->obj)->MatrixProc(ES_MATRIX_KEEP);
        }
    }
    clear();
    // The canvas may be null, since the constructor accepts a hit outside any canvas.
    if (esChrObj* anchor = m_pCanvas ? m_pCanvas->GetAnchor() : nullptr) anchor->SetModifiedFlags(0);
}

void esDrawingModifier::CancellProcess()
{
    int length = 0;
    // The cancel notice has to go out before clear drops the items; without a snapshot there is
    // nothing to take back.
    if (!IsEmpty() && GetSnapshot(length)) on_notify(ES_MATRIX_CANCEL, 0);
    clear();
}
