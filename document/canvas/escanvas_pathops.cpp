// The scissors, which trim a path between the crossings around a clicked point, and switching a
// line between a solid, wider pen and a dashed, narrower one.
#include <windows.h>

#include "base/znocopy.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvasmatrix.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/wqtwins.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace
{
const DWORD kDashedStyle = 3;

// Widens by 20 below 30 (10 gives 30), lifts 30 to 49 up to 50, and leaves 50 or more alone.
int SolidWidth(int width)
{
    if (width < 30) return width + 20;
    if (width < 50) return 50;
    return width;
}

// Narrows by 20 above 30 (50 gives 30), brings 11 to 30 down to 10, and leaves 10 or less alone.
// It does not exactly undo SolidWidth: 35 becomes 50 there, and 50 comes back as 30.
int DashedWidth(int width)
{
    if (width > 30) return width - 20;
    if (width > 10) return 10;
    return width;
}
} // namespace

// Type 1 makes a dashed line solid and type 2 makes a solid line dashed; any other type does
// nothing. The caller passes a null undo when the change needs no records of its own.
void esCanvas::HoldLine(int type, esShapePath* path, esUndo* undo)
{
    if (!path || (type != 1 && type != 2)) return;
    esPenInfo* pen = path->GetPenInfo();
    // The dash lies in the style's low byte.
    const int dashed = (pen->m_dwStyle & 0xFF) ? 1 : 0;
    // The line already has the look asked for, so its pen stays as it is and the path is only
    // passed to SetSelObj.
    if ((type == 1) != (dashed == 1))
    {
        SetSelObj(path, 3);
        return;
    }
    const DWORD style = type == 1 ? 0 : kDashedStyle;
    const int width = type == 1 ? SolidWidth(pen->m_nWidth) : DashedWidth(pen->m_nWidth);
    // The old values are recorded before the pen is overwritten, and each only if it really
    // changes.
    if (undo && style != pen->m_dwStyle) undo->Rec_Int(path, ES_PROP_PEN_DASH, (int)pen->m_dwStyle);
    if (undo && width != pen->m_nWidth) undo->Rec_Int(path, ES_PROP_PEN_WIDTH, pen->m_nWidth);
    pen->m_dwStyle = style;
    pen->m_nWidth = width;
    path->SetModifiedFlags(0);
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------------------------- scissors

namespace
{
// Takes the first path out of the container: null when there is none or it holds no figure.
esShapePath* TakeValidPath(esContainer& box, esShapePath* source)
{
    esShapePath* path = box.get_path(0);
    if (!path) return nullptr;
    if (!path->CheckValid())
    {
        delete path;
        return nullptr;
    }
    path->InitPropertys(source, 0);
    return path;
}
} // namespace

esSegList* esCanvas::FindClipTarget(zPoint point, int zoom, int kind, esShapePath** source)
{
    *source = nullptr;
    esHitTest test;
    test.Initialize(POINT{point.x, point.y}, 0, zoom, kind);
    esCanvasMatrixScope pushed(&test, this);
    // Walks from the last child back, so where paths overlap the one drawn last is found first.
    // Shapes with an m_nObjKey are skipped: LoadClipLines uses them as the cutters.
    for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
    {
        if (s->m_nObjKey || !s->isKindOf(esShapePath::ID())) continue;
        const zRect& r = s->GetSolidRect(1);
        // The rectangle test rules out distant shapes before the closer HitTest.
        if (!test.CheckRectL(&r)) continue;
        esSeg* seg = s->HitTest(&test, 0);
        esObject* list = seg ? seg->GetParent() : nullptr;
        if (!list || !list->isKindOf(esSegList::ID())) continue;
        *source = static_cast<esShapePath*>(s);
        return static_cast<esSegList*>(list);
    }
    return nullptr;
}

// Fills m_listA with the figure to be cut and m_listB with the lines that may cut it. Returns 0
// only when there is an active shape but the keyed shapes give no lines.
int esCanvas::LoadClipLines(wqTwinsLineList& twins, esSegList* target, esShapePath* source)
{
    const int closed = source->IsClosed();
    twins.m_listA.ResetFigure();
    for (esSeg* seg = target->GetFirst(); seg; seg = seg->GetNext()) seg->GetLbcLines(&twins.m_listA, nullptr, closed);
    twins.m_listA.EndFigure(closed);
    if (m_pActiveShape)
    {
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
            if (s->m_nObjKey) s->LoadLbcLines(&twins.m_listB, nullptr);
        return twins.m_listB.GetFirst() ? 1 : 0;
    }
    // Without a selection the path's other figures and every other shape cut it.
    for (esSegList* l = source->GetFirstList(); l; l = l->GetNextList())
    {
        if (l == target) continue;
        twins.m_listB.ResetFigure();
        for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext()) seg->GetLbcLines(&twins.m_listB, nullptr, closed);
        twins.m_listB.EndFigure(closed);
    }
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s != source && !s->m_nObjKey) s->LoadLbcLines(&twins.m_listB, nullptr);
    return 1;
}

// A query, or a call without an undo, only reports whether a path lies under the point and changes
// nothing.
int esCanvas::Clips(zPoint point, int hold, int zoom, int kind, int query)
{
    esShapePath* source = nullptr;
    esSegList* target = FindClipTarget(point, zoom, kind, &source);
    esUndo* undo = esObject::GetUndo();
    if (query || !undo) return target ? 1 : 0;
    if (!target)
    {
        // A click that meets no path drops the selection if there is one, and that counts as
        // handled.
        if (!m_pActiveShape) return 0;
        CancelAllSelect();
        return 1;
    }
    // Saves the outline and flags before anything changes; the closing OnEdit compares against
    // them to decide whether the host must be recorded.
    OnEdit(1, 0);
    esContainer box;
    {
        wqTwinsLineList twins;
        if (!LoadClipLines(twins, target, source)) return 0;
        // The cut works on the canvas's own coordinates, so the point is converted here;
        // FindClipTarget took it unconverted.
        Gdiplus::Point at(point.x, point.y);
        ToInternal(&at, 1);
        const int width = esHitTest::GetHittingWidth(zoom, kind);
        if (!twins.CutAtPoint(&box, POINT{at.X, at.Y}, width, source->IsClosed(), m_pActiveShape ? 0 : 1)) return 0;
    }
    // The order matters: the first path is the stretch being cut out, the second is what remains
    // of the figure. Either may be null.
    esShapePath* piece = TakeValidPath(box, source);
    esShapePath* rest = TakeValidPath(box, source);
    if (!piece && !rest) return 0;
    // The cut took in the whole of a single-figure path, so the path is restyled in place and the
    // copy is dropped.
    if (hold && !rest && source->GetListCount() == 1)
    {
        delete piece;
        HoldLine(hold, source, undo);
    }
    else if (ReplaceClipped(source, target, piece, rest, hold, undo))
        // The canvas went with its last shape.
        return 1;
    SetModifiedFlags(0);
    OnEdit(0, 0);
    return 1;
}

// Returns 1 when the canvas itself was deleted, after which the caller must not touch any member.
// It takes over piece and rest: each is inserted or deleted here.
int esCanvas::ReplaceClipped(esShapePath* source, esSegList* target, esShapePath* piece, esShapePath* rest, int hold,
                             esUndo* undo)
{
    // Done while source still exists, since controls and connectors must let go before it is
    // altered or deleted.
    RemoveControlAndLinkPoints(source);
    if (rest)
    {
        rest->OpenCanvas(nullptr);
        Insert(rest, source, 1);
        rest->SetUnAddInfo();
    }
    if (piece && hold)
    {
        piece->OpenCanvas(nullptr);
        // Goes in after rest when there is one, giving the order source, rest, piece; source may
        // then be removed and the new shapes keep its place in the drawing order.
        Insert(piece, rest ? rest : source, 1);
        piece->SetUnAddInfo();
        // No undo is passed because the piece has just been recorded as added.
        HoldLine(hold, piece, nullptr);
    }
    else
        delete piece;
    if (GetFirstChild() == source && GetLastChild() == source && IsDeletable())
    {
        // Nothing is left of the canvas's only shape.
        SetUnDelInfo();
        DeleteSlef(1, 0);
        return 1;
    }
    // Other figures of the path stay, so only the cut figure leaves; it is recorded while still in
    // its list, then detached and deleted.
    if (source->GetListCount() > 1)
    {
        target->SetUnDelInfo();
        target->Detach();
        delete target;
        source->SetModifiedFlags(0);
        return 0;
    }
    if (undo) source->SetUnDelInfo();
    Unlink(source);
    delete source;
    return 0;
}
