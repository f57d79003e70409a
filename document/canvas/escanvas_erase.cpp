// The eraser over the canvas's selected paths: a filled path loses the eraser's area, a line the
// stretches that run inside it; what is left takes the erased path's place in the undo history.
#include "document/canvas/escanvas.h"

#include <vector>

#include "document/canvas/escrossedregions.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqpoint.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

int esCanvas::EraseSelectedItems(esStyleSheet* sheet, esShapePath* eraser)
{
    if (!eraser || !m_pActiveShape || !m_pActiveShape->isKindOf(esShapePath::ID())) return 0;
    ConvertAsInternal(eraser);
    eraser->CloseFigure(1);
    OnEdit(1, 0);
    SetActive(nullptr);
    std::vector<esShapeBase*> selected;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey) selected.push_back(s);
    for (esShapeBase* s : selected)
    {
        if (!s->isKindOf(esShapePath::ID()))
        {
            s->m_nObjKey = 0;
            continue;
        }
        esShapePath* path = static_cast<esShapePath*>(s);
        esShapePath* left = path->GetBrush() ? EraseRegion(sheet, path, eraser) : EraseLines(sheet, path, eraser);
        if (!left) continue;
        left->m_nObjKey = 1;
        SetActive(left);
    }
    InvalidateState();
    if (!GetFirstChild() && IsDeletable())
    {
        SetUnDelInfo();
        DeleteSlef(0, 0);
        return 2;
    }
    OnEdit(0, 0);
    return 1;
}

esShapePath* esCanvas::EraseRegion(esStyleSheet* sheet, esShapePath* path, esShapePath* eraser)
{
    wqPttPool pool;
    wqLbcList area(&pool), cutter(&pool);
    esCrossRegions(path, area, eraser, cutter);
    // The area outside the eraser, bounded inside it by the eraser's own edges.
    const short kept = area.Classify(cutter, 0, 0);
    const short bounds = cutter.Classify(area, 1, 0);
    if (kept == 1 && !(bounds & 1)) return path;
    esShapePath* result = new esShapePath();
    // The eraser's edges a walk from the area never reached close holes of their own.
    if (((kept & 1) && !area.BuildRuns(result)) || ((bounds & 1) && !cutter.BuildRuns(result)))
    {
        delete result;
        return path;
    }
    result->CheckValid();
    if (!result->IsEmpty()) result->CopyPropFrom(sheet, path, 1);
    return OnItemErased(path, result);
}

esShapePath* esCanvas::EraseLines(esStyleSheet* sheet, esShapePath* path, esShapePath* eraser)
{
    wqPttPool pool;
    wqLbcList line(&pool), cutter(&pool);
    path->LoadLbcLines(&line, nullptr);
    eraser->LoadLbcLines(&cutter, nullptr);
    cutter.CloseFigures();
    esShapePath* result = line.CutToPath(cutter);
    if (!result) return path;
    if (!result->IsEmpty())
    {
        result->CopyPropFrom(sheet, path, 1);
        result->m_dwFlags &= ~(DWORD)ES_SHAPE_CLOSED;
    }
    return OnItemErased(path, result);
}

esShapePath* esCanvas::OnItemErased(esShapePath* path, esShapePath* result)
{
    CheckRemoveControlAndLinkInfo(1);
    if (result->IsEmpty())
    {
        delete result;
        if (esObject::GetUndo()) path->SetUnDelInfo();
        Unlink(path);
        SetModifiedFlags(0);
        delete path;
        return nullptr;
    }
    Insert(result, path, 1);
    result->SetUnAddInfo();
    SetModifiedFlags(0);
    if (esObject::GetUndo()) path->SetUnDelInfo();
    Unlink(path);
    delete path;
    SetActive(result);
    return result;
}
