// The paint bucket over the canvas: the region the shapes' outlines close around a point becomes
// a filled path of its own, placed just above the filled shape or group the point lies in, else
// at the bottom.
#include "document/canvas/escanvas.h"

#include "document/canvas/escrossedregions.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/epgeometry.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esundo.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqpoint.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace
{
// A path the paint bucket made in the present series of fills.
const DWORD kFillRegionFlag = 0x80000000u;

bool SameBrush(esShapePath* path, const esBrushInfo* brush)
{
    esBrushInfo own;
    own.Clear();
    return path->GetBrushInfo(&own) && own.IsEqual(brush);
}

// The union of two regions: each one's edges outside the other, an edge they share kept once
// where both lie on its same side and dropped where they meet across it. Null when the walk
// cannot close the outline.
esShapePath* UniteRegions(esShapePath* a, esShapePath* b)
{
    wqPttPool pool;
    wqLbcList first(&pool), second(&pool);
    esCrossRegions(a, first, b, second);
    const short keptFirst = first.Classify(second, 0, 1);
    const short keptSecond = second.Classify(first, 0, 3);
    auto* united = new esShapePath();
    if (((keptFirst & 1) && !first.BuildRuns(united)) || ((keptSecond & 1) && !second.BuildRuns(united)))
    {
        delete united;
        return nullptr;
    }
    united->CheckValid();
    return united;
}
} // namespace

esShapeBase* esCanvas::CreateFillRgn(zPoint point, esBrushInfo* brush, int merge, int recolour)
{
    if (!brush || brush->m_byType == 0 || !GetFirstChild()) return nullptr;
    if (!GetSolidRect(1).PtInRect(point)) return nullptr;
    Gdiplus::Point inner(point.x, point.y);
    ToInternal(&inner, 1);
    const POINT at{inner.X, inner.Y};
    const tag_POINTD probe{(double)at.x, (double)at.y};
    esUndo* undo = esObject::GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;

    wqLbcListEx borders;
    esShapeBase* above = nullptr;
    esShapePath* model = nullptr;
    // From the top down; with a selection only the selected shapes bound the region.
    const bool selectedOnly = GetActive() != nullptr;
    for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
    {
        if ((s->m_nObjKey != 0) != selectedOnly) continue;
        if (s->Is(ES_TYPE_SHAPE_GROUP))
        {
            if (static_cast<esShapeGroup*>(s)->GetFillBorders(&borders, probe))
            {
                above = s;
                break;
            }
            continue;
        }
        if (!s->isKindOf(esShapeLine::ID())) continue;
        if (static_cast<esShapeLine*>(s)->GetPenInfo()->IsVisible()) s->LoadLbcLines(&borders, nullptr);
        if (!s->isKindOf(esShapePath::ID())) continue;
        auto* path = static_cast<esShapePath*>(s);
        if (!path->GetBrush() || !path->IsRgnClicked(probe)) continue;
        if ((path->m_dwFlags & kFillRegionFlag) && SameBrush(path, brush)) return nullptr;
        if (recolour && undo)
        {
            path->UpdateBrush(sheet, brush);
            SetModifiedFlags(0);
            return path;
        }
        above = model = path;
        break;
    }
    esShapePath* region = borders.FillRegion(at);
    if (!region) return nullptr;
    if (model) region->InitPropertys(model, 0);
    region->SetBrushObj(brush, sheet, nullptr);
    if (!model) region->m_dwFlags |= kFillRegionFlag;
    // A region of this series beside the new one, of the same brush, grows into one region.
    esShapeBase* next = above ? ((above->m_dwFlags & kFillRegionFlag) ? nullptr : above->GetNext()) : GetFirstChild();
    auto* neighbour = !model && merge && next && next->isKindOf(esShapePath::ID()) ? static_cast<esShapePath*>(next) : nullptr;
    if (neighbour && (neighbour->m_dwFlags & kFillRegionFlag) && SameBrush(neighbour, brush))
    {
        esShapePath* united = UniteRegions(region, neighbour);
        if (united && united->IsEmpty())
            delete united;
        else if (united)
        {
            united->CopyPropFrom(nullptr, region, 0);
            united->m_dwFlags |= kFillRegionFlag;
            if (undo) neighbour->SetUnDelInfo();
            Unlink(neighbour);
            delete neighbour;
            delete region;
            region = united;
        }
    }
    if (above)
        Insert(region, above, 1);
    else if (GetFirstChild())
        Insert(region, GetFirstChild(), 0);
    else
        AddItem(region, 1);
    region->SetUnAddInfo();
    SetModifiedFlags(0);
    return region;
}

void esCanvas::InitCreateRgn()
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->m_dwFlags &= ~kFillRegionFlag;
}
