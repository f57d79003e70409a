// The path shape's outline collected into runs, converted into plain polylines and Beziers, and
// the upkeep of its fill: a solid fill on demand, a laid-out fill fitted to the outline, a
// picture fill's stretch undone, and the fill's colour among the document's colours.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/geometry/wqlbclist.h"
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
    const DWORD colour = (solid->GetRawColor() & 0xFFFFFF) | ((DWORD)solid->GetBrushTrs() << 24);
    if (colours->Find(colour) < 0) colours->Add(colour);
    return colours->GetCount() >= kFillColorLimit ? 1 : 0;
}

void esShapePath::LoadLbcLines(wqLbcList* list, const Gdiplus::Matrix* m)
{
    if (!list) return;
    const int closed = IsClosed();
    for (esSegList* seglist = m_pFirstList; seglist; seglist = seglist->GetNextList())
    {
        list->ResetFigure();
        for (esSeg* seg = seglist->GetFirst(); seg; seg = seg->GetNext()) seg->GetLbcLines(list, m, closed);
        list->EndFigure(closed);
    }
}

namespace
{
// The kinds whose data an undo record can hold and read back.
bool HasStoredForm(const esBrush* brush)
{
    if (!brush) return false;
    const BYTE kind = brush->GetKind();
    // Gradients hold no images: their stored form needs no style sheet.
    if (kind == ES_BRUSH_SOLID || kind == ES_BRUSH_HATCH || kind == ES_BRUSH_HATCH_EX || kind == ES_BRUSH_GRADIENT)
        return true;
    // A picture or texture stores its entry's index in the sheet's image list, which the
    // history's sheet reads back when the record is replayed.
    const auto* image = dynamic_cast<const esImgBrush*>(brush);
    return image && image->GetImageObj() && image->GetImageObj()->m_wIndex != 0xFFFF;
}

// The brush's data, or null for a brush an undo record cannot hold.
BYTE* DataOf(esBrush* brush, int& size)
{
    size = 0;
    return HasStoredForm(brush) ? brush->GetBrushData(size) : nullptr;
}
} // namespace

void esShapePath::UpdateBrush(esStyleSheet* sheet, esBrushInfo* info)
{
    if (!info) return;
    esUndo* undo = GetUndo();
    if (info->m_dwChanged & ES_BI_TYPE)
    {
        const bool hadBrush = m_pBrush != nullptr;
        const bool recordable = !hadBrush || HasStoredForm(m_pBrush);
        int oldSize = 0;
        BYTE* old = DataOf(m_pBrush, oldSize);
        if (info->m_byType == ES_BRUSH_TEXTURE)
        {
            // The tiles start at the outline's top-left corner.
            esLineList lines;
            GetLineList(&lines, 0);
            if (lines.GetHead())
            {
                const RECT r = lines.GetRect(nullptr);
                info->m_fFocusX = (float)r.left;
                info->m_fFocusY = (float)r.top;
            }
        }
        SetBrushObj(info, sheet, nullptr);
        // Replaying a record reads the brush then present: both brushes need a stored form.
        if (!undo || !recordable || (m_pBrush && !HasStoredForm(m_pBrush)))
        {
            free(old);
            return;
        }
        if (old && m_pBrush)
        {
            int newSize = 0;
            BYTE* now = DataOf(m_pBrush, newSize);
            const bool differ = !now || newSize != oldSize || std::memcmp(now, old, (size_t)oldSize) != 0;
            free(now);
            if (differ)
                undo->Rec_Data(this, ES_UNDO_PATH_BRUSH_REPLACED, old, oldSize);
            else
                free(old);
        }
        else if (!hadBrush && m_pBrush)
            undo->Rec_Data(this, ES_UNDO_PATH_BRUSH_ADDED, nullptr, 0);
        else if (old && !m_pBrush)
            undo->Rec_Data(this, ES_UNDO_PATH_BRUSH_REMOVED, old, oldSize);
        else
            free(old);
        return;
    }
    if (!m_pBrush || !(info->m_dwChanged & ES_BI_ALPHA)) return;
    if (info->m_byAlpha == 0 || info->m_byAlpha == m_pBrush->GetBrushTrs()) return;
    if (undo && HasStoredForm(m_pBrush))
    {
        int size = 0;
        BYTE* old = DataOf(m_pBrush, size);
        undo->Rec_Data(this, ES_UNDO_PATH_BRUSH_REPLACED, old, size);
    }
    m_pBrush->SetTransparency(info->m_byAlpha);
}

void esShapePath::ToFixColor(const esColorScheme* scheme)
{
    esShapeCap::ToFixColor(scheme);
    if (!m_pBrush || !scheme) return;
    // The old data must be taken before the colours change; kept only when one did.
    int size = 0;
    BYTE* old = DataOf(m_pBrush, size);
    m_pBrush->ToFixColor(scheme, nullptr);
    int changed = 0;
    if (old)
    {
        int now = 0;
        BYTE* fixed = DataOf(m_pBrush, now);
        changed = now != size || (fixed && std::memcmp(fixed, old, (size_t)size) != 0);
        free(fixed);
    }
    esUndo* undo = GetUndo();
    if (changed && undo && old)
        undo->Rec_Data(this, ES_UNDO_PATH_BRUSH_REPLACED, old, size);
    else
        free(old);
}

int esShapePath::SetLiquidHight(int mode, esSnapManager* manager)
{
    if (!m_pLiquid) return 0;
    m_pLiquid->SetVesselRect(GetSolidRect(0));
    if (mode == 1)
    {
        m_pLiquid->SetLiquidHight(1, nullptr, nullptr, manager);
        return 1;
    }
    return m_pLiquid->SetLiquidHight(mode, GetUndo(), this, nullptr);
}
