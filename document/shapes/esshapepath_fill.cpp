// The path shape's outline collected into runs, converted into plain polylines and Beziers, and
// the upkeep of its fill: a solid fill on demand, a laid-out fill fitted to the outline, a
// picture fill's stretch undone, and the fill's colour among the document's colours.
#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/segments/eslinelist.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
const WORD kPlainPolyline = 0x4702;
const WORD kPlainBezier = 0x4703;
// Request bit of the fill's colour, and how many colours each collection takes.
const DWORD kColorsOfFill = 8;
const int kFillColorLimit = 24;
} // namespace

// ================================================================ runs and conversion

void esShapePath::GetLineList(esLineList* list, DWORD) const
{
    if (!list) return;
    const int closed = IsClosed();
    for (esSegList* seglist = m_pFirstList; seglist; seglist = seglist->GetNextList())
    {
        esSeg* first = seglist->GetFirst();
        if (!first) continue;
        if (first == seglist->GetLast())
        {
            first->LoadObjPoints(list, closed);
            continue;
        }
        int count = 0;
        for (esSeg* seg = first; seg; seg = seg->GetNext()) count += seg->GetPath(nullptr, nullptr, seg == first ? 0 : 1);
        if (count <= 0) continue;
        POINT* pts = new POINT[(size_t)count];
        BYTE* types = new BYTE[(size_t)count];
        int at = 0;
        for (esSeg* seg = first; seg && at < count; seg = seg->GetNext())
        {
            const int from = seg == first ? 0 : 1;
            if (seg->GetPath(nullptr, nullptr, from) > count - at) break;
            at += seg->GetPath(pts + at, types + at, from);
        }
        list->Add(new esSegObj(pts, types, at));
        list->EndOnePts(closed);
    }
}

esShapeBase* esShapePath::GrapConvert() const
{
    int plain = 1;
    EnumSegments([&](esSeg* seg, int& stop) {
        if (seg->Is(kPlainPolyline) || seg->Is(kPlainBezier)) return;
        plain = 0;
        stop = 1;
    });
    if (plain) return nullptr;
    esLineList lines;
    GetLineList(&lines, 0);
    auto* path = new esShapePath();
    path->InitPropertys(this, 1);
    lines.GetShape(path);
    if (path->IsEmpty())
    {
        delete path;
        return nullptr;
    }
    path->ResetFirstSeg();
    return path;
}

// ================================================================ fill upkeep

void esShapePath::SetSolidBrush(DWORD colour)
{
    if (!m_pBrush) m_pBrush = new esSolidBrush(colour);
}

void esShapePath::UpdateFillBounds()
{
    esBrushEx* ex = dynamic_cast<esBrushEx*>(m_pBrush);
    if (!ex) return;
    esLineList lines;
    GetLineList(&lines, 0);
    // No outline: an empty destination would leave the fill nothing to scale by.
    if (!lines.GetHead()) return;
    const float* e = ex->GetMatrixElements();
    const Gdiplus::Matrix m(e[0], e[1], e[2], e[3], e[4], e[5]);
    RECT r = lines.GetRect(&m);
    if (r.right <= r.left || r.bottom <= r.top) return;
    ex->SetDestRect(&r);
}

void esShapePath::ResetPicSize()
{
    const zRect solid = GetSolidRect(0);
    if (solid.right == solid.left || solid.bottom == solid.top) return;
    if (!m_pBrush || m_pBrush->GetKind() != ES_BRUSH_PICTURE) return;
    Gdiplus::Matrix inverse;
    if (!static_cast<esPicBrush*>(m_pBrush)->GetInvertMatrix(&inverse)) return;
    Gdiplus::Matrix m;
    m.Translate((float)-solid.left, (float)-solid.top, Gdiplus::MatrixOrderAppend);
    m.Multiply(&inverse, Gdiplus::MatrixOrderAppend);
    m.Translate((float)solid.left, (float)solid.top, Gdiplus::MatrixOrderAppend);
    const POINT c{(LONG)(((INT64)solid.left + solid.right) / 2), (LONG)(((INT64)solid.top + solid.bottom) / 2)};
    Gdiplus::PointF mapped((float)c.x, (float)c.y);
    m.TransformPoints(&mapped, 1);
    m.Translate((float)c.x - mapped.X, (float)c.y - mapped.Y, Gdiplus::MatrixOrderAppend);
    AppendMatrix(&m, GetUndo());
}

int esShapePath::GetColors(zArray<DWORD>* colours, DWORD request)
{
    if (!colours) return 0;
    if (!(request & kColorsOfFill)) return esShapeCap::GetColors(colours, request);
    // Only a solid fill offers one colour directly: its colour with its transparency as alpha.
    if (!m_pBrush || m_pBrush->GetKind() != ES_BRUSH_SOLID) return 0;
    const esSolidBrush* solid = static_cast<const esSolidBrush*>(m_pBrush);
    const DWORD colour = (solid->GetColor() & 0xFFFFFF) | ((DWORD)solid->GetBrushTrs() << 24);
    if (colours->Find(colour) < 0) colours->Add(colour);
    return colours->GetCount() >= kFillColorLimit ? 1 : 0;
}
