// The paint bucket over the canvas: the region the shapes' outlines close around a point becomes
// a filled path of its own, placed just above the filled shape or group the point lies in, else
// at the bottom.
#include "document/canvas/escanvas.h"

#include "document/canvas/esshapegroup.h"
#include "document/core/epgeometry.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esundo.h"
#include "document/geometry/wqlbclist.h"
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
} // namespace

esShapeBase* esCanvas::CreateFillRgn(zPoint point, esBrushInfo* brush, int, int recolour)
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
    if (above)
        Insert(region, above, 1);
    else
        Insert(region, GetFirstChild(), 0);
    region->SetUnAddInfo();
    SetModifiedFlags(0);
    return region;
}

void esCanvas::InitCreateRgn()
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext()) s->m_dwFlags &= ~kFillRegionFlag;
}
