// Cutting the selected paths of a canvas by a clicked line: each path is divided by the line's
// outline (a closed path into closed faces, an open one into lines), the pieces go below it with
// its presentation, and the path and the line go on request.
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"

#include <vector>

#include "document/canvas/escanvasmatrix.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/wqtwins.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapepath.h"

namespace
{
const int kCutLineRemoveCut = 0x40;
const int kCutLineRemoveCutter = 0x80;

bool CutLineHit(esShapeBase* s, esHitTest* test)
{
    const zRect& r = s->GetSolidRect(1);
    if (!test->CheckRectL(&r)) return false;
    return s->HitTest(test, 0) || s->HitTestObjClick(test, 0);
}
} // namespace

int esCanvas::FindCuttingLine(zPoint point, int zoom, int kind, esShapeBase** cutter)
{
    *cutter = nullptr;
    esHitTest test;
    test.Initialize(POINT{point.x, point.y}, 0, zoom, kind);
    esCanvasMatrixScope pushed(&test, this);
    for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
    {
        if (s->IsPath())
        {
            if (!CutLineHit(s, &test)) continue;
            // A selected path is cut, not the knife.
            if (s->m_nObjKey) return 0;
            *cutter = s;
            return 1;
        }
        if (!s->IsContainLBCLines()) continue;
        // A selected line shape above the knife would be cut as a path it is not.
        if (s->m_nObjKey) return 0;
        if (!CutLineHit(s, &test)) continue;
        *cutter = s;
        return 1;
    }
    return 0;
}

int esCanvas::CuttingByLBCLine(esStyleSheet* sheet, zPoint point, int mode, int zoom, int kind)
{
    if (!GetFirstChild()) return 0;
    esShapeBase* cutter = nullptr;
    if (!FindCuttingLine(point, zoom, kind, &cutter)) return 0;
    if (mode == -1) return 1;
    std::vector<esShapePath*> selected;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s != cutter && s->m_nObjKey && s->IsPath()) selected.push_back(static_cast<esShapePath*>(s));
    int cut = 0;
    for (esShapePath* path : selected)
    {
        if (!CuttingPath(sheet, path, cutter, 0)) continue;
        cut = 1;
        if (!(mode & kCutLineRemoveCut)) continue;
        RemoveControlAndLinkPoints(path);
        path->SetUnDelInfo();
        Unlink(path);
        delete path;
    }
    if (!cut) return 0;
    if (mode & kCutLineRemoveCutter)
    {
        RemoveControlAndLinkPoints(cutter);
        cutter->SetUnDelInfo();
        Unlink(cutter);
        delete cutter;
    }
    InvalidateState();
    SetModifiedFlags(0);
    return 1;
}

int esCanvas::CuttingPath(esStyleSheet* sheet, esShapePath* path, esShapeBase* cutter, int asLines)
{
    const int closed = path->IsClosed() ? 1 : 0;
    const int region = closed && !asLines;
    esContainer box;
    {
        wqTwinsLineList twins;
        // The path's own figures are cut apart, not joined where they touch.
        const int joined = twins.m_listA.SetJoinRings(0);
        path->LoadLbcLines(&twins.m_listA, nullptr);
        twins.m_listA.SetJoinRings(joined);
        cutter->LoadLbcLines(&twins.m_listB, nullptr);
        if (!twins.m_listA.GetFirst() || !twins.m_listB.GetFirst()) return 0;
        if (!(region ? twins.CutClosed(&box) : twins.CutOpen(&box, closed)))
            // What the cut delivered before it failed is the box's, and goes with it.
            return 0;
    }
    int inserted = 0;
    const bool wasActive = m_pActiveShape == path;
    while (esShapePath* piece = box.get_path(0))
    {
        if (piece->IsEmpty())
        {
            delete piece;
            continue;
        }
        piece->CopyPropFrom(sheet, path, 1);
        if (closed)
        {
            if (region || piece->IsReallyClosed(0))
                piece->CloseFigure(0);
            else
                piece->OpenCanvas(nullptr);
        }
        Insert(piece, path, 0);
        piece->SetUnAddInfo();
        SetSelObj(piece, 2);
        if (wasActive) SetActive(piece);
        inserted = 1;
    }
    return inserted;
}
