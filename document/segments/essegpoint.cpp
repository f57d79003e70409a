// The point segment: its dot, its scene figure, its snap target and its creation steps.
#include "document/segments/essegpoint.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapeline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
const WORD kSegPointFoundCode = 0xE001;
const WORD kSegPointMirrorCode = 0xE002;
const WORD kSegPointOnLineCode = 0xE003;
const UINT kSegPointRelease = 0x10;

// The shape line that holds the segment directly, or null.
esShapeLine* PointLineOwner(const esSeg* seg)
{
    esShapeBase* owner = seg->GetOwner();
    // Both the type code and the class must match before the static_cast below may be relied on.
    if (!owner || owner->type() != ES_TYPE_SHAPE_LINE || !owner->isKindOf(esShapeLine::ID())) return nullptr;
    return static_cast<esShapeLine*>(owner);
}
} // namespace

const WCHAR esSegPoint::classid_esSegPoint[] = u"esSegPoint";
ZOBJECT_IDENTITY(esSegPoint, esSegNative)

esSegPoint::esSegPoint()
{
    m_wType = ES_SEG_POINT;
}

// The default constructor sets 0x6001 first; the given code then replaces it, which is how a point
// starts out with a creation code.
esSegPoint::esSegPoint(const zPoint& p, WORD code) : esSegPoint()
{
    m_wType = code;
    const POINT one = p;
    AddLines(&one, 1);
}

void esSegPoint::Build(int flag)
{
    esSeg::Build(flag);
}

void esSegPoint::RecalcLayout()
{
    // The base layout runs first and stands as it is for a point outside a line shape. Inside one,
    // the rectangles it left are replaced by those of the dot, so the order matters.
    if (!m_pPts) Build(0);
    esSeg::RecalcLayout();
    esShapeLine* line = PointLineOwner(this);
    if (!line || !m_pPts || m_nPts <= 0) return;
    // The shape's rectangles cover the whole dot, not just its centre.
    const int r = Radius((int)line->GetPenInfo()->m_nWidth);
    // Past the coordinate range the low 32 bits, as the 32-bit sums always gave.
    const auto at = [](long long v) { return (int)(std::uint32_t)(std::uint64_t)v; };
    // Widened to 64 bits so that the sums cannot overflow an int. With x = 2147483600 and r = 50
    // the right edge 2147483650 wraps to -2147483646.
    const long long x = m_pPts[0].x, y = m_pPts[0].y;
    zRect solid(at(x - r), at(y - r), at(x + r), at(y + r));
    SetSolidRect(&solid);
    // The bounding rectangle reaches 400 further on each side than the solid one: a pen width of
    // 80 gives a solid half-width of 80 and a bounding half-width of 480.
    solid.InflateRect(400, 400);
    m_rcBounding = solid;
}

int esSegPoint::GetDefaultPtOrg(POINT* out)
{
    if (!out || m_nVertex < 1) return 0;
    // The transform works on a copy, so the stored vertex keeps its own coordinates.
    POINT p = m_pVertex[0];
    TransformPoints(&p, 1);
    *out = p;
    return 1;
}

void esSegPoint::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !dp || !dp->pen) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    // The width comes from the pen of the draw parameters here and in Load, while RecalcLayout
    // takes it from the owning shape. The two must agree for the dot to fill its rectangles.
    const float r = (float)Radius((int)dp->pen->m_nWidth);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeSolidColor(dp->pen->m_crColor, 255))};
    g->FillEllipse(&brush, (float)pts[0].x - r, (float)pts[0].y - r, 2 * r, 2 * r);
}

void esSegPoint::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0 || !subject || !dp || !dp->pen) return;
    subject->Add(page, new elfSolidBrush(dp->pen->m_crColor), 1);
    // The scene's figures are lines and cubic pieces: the circle as four quarter arcs.
    const LONG cx = m_pPts[0].x, cy = m_pPts[0].y;
    const double r = Radius((int)dp->pen->m_nWidth);
    // 0.5522847498 is the usual handle length for a quarter circle drawn as a cubic curve: a
    // radius of 100 gives handles of 55.
    const LONG k = (LONG)std::lround(r * 0.5522847498);
    const LONG R = (LONG)std::lround(r);
    // One start point and three points for each of the four arcs make 13. The last repeats the
    // first, so the ring closes exactly.
    POINT ring[13] = {
        {cx + R, cy},     {cx + R, cy + k}, {cx + k, cy + R}, {cx, cy + R},     {cx - k, cy + R},
        {cx - R, cy + k}, {cx - R, cy},     {cx - R, cy - k}, {cx - k, cy - R}, {cx, cy - R},
        {cx + k, cy - R}, {cx + R, cy - k}, {cx + R, cy},
    };
    BYTE types[13];
    types[0] = 0;
    for (int i = 1; i < 13; i++) types[i] = ES_PATH_BEZIER;
    auto* geometry = new elfPathGeometry(2);
    geometry->AddPathEx(ring, types, 13, 1);
    subject->Add(page, geometry, 1);
}

int esSegPoint::DoSnap(esSnapManager* manager)
{
    if (!manager || !manager->IsSnapable(2) || m_nVertex < 1) return 0;
    POINT p = m_pVertex[0];
    TransformPoints(&p, 1);
    manager->SnapPoint((LONG)p.x, (LONG)p.y, 2);
    return 0;
}

// The point is taken back through the matrix before it is stored, because the readers apply the
// matrix again. An existing vertex is overwritten, so a drag of many calls still leaves one point.
void esSegPoint::StorePoint(Gdiplus::PointF pt)
{
    const POINT p = Invert(pt);
    if (m_nVertex < 1)
        AddLines(&p, 1);
    else
        m_pVertex[0] = p;
    SetModifiedFlags(0);
}

int esSegPoint::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix*)
{
    // The type code is the state of the creation. While it is a creation code further calls are
    // handled here; once it is 0x6001 the answer is 2.
    const WORD code = m_wType;
    if (code != kSegPointFoundCode && code != kSegPointMirrorCode && code != kSegPointOnLineCode) return 2;
    if (!manager) return 1;
    const int release = (keys & kSegPointRelease) ? 1 : 0;
    Gdiplus::PointF pt = manager->GetSnapPointF(0);
    if (code == kSegPointOnLineCode || code == kSegPointMirrorCode)
    {
        // Step 1 only stores the position. A release for which SetSnapType succeeds answers 4,
        // anything else 1.
        if (step == 1)
        {
            StorePoint(pt);
            return release && manager->SetSnapType(code == kSegPointOnLineCode ? 1 : 0x10, 1) ? 4 : 1;
        }
        const int found = code == kSegPointOnLineCode ? manager->GetPointOfOnLine(pt) : manager->GetMirrPoint(pt);
        StorePoint(pt);
        // Finding the point is not enough: without the release the creation code stays, and the
        // next call searches again from the new position.
        if (found && release)
        {
            m_wType = ES_SEG_POINT;
            return 2;
        }
        return 1;
    }
    if (step == 1 || step == 2)
    {
        if (release && manager->SetSnapType(1, 1))
        {
            // GetFDPoint works on a copy. If it fails, pt is still the snapped position, and that
            // is what gets stored below.
            Gdiplus::PointF at = pt;
            if (esSnapManager::Getparam() <= 2 && manager->GetFDPoint(at))
            {
                StorePoint(at);
                m_wType = ES_SEG_POINT;
                return 2;
            }
            StorePoint(pt);
            return 4;
        }
        StorePoint(pt);
        return 1;
    }
    // Reached for steps other than 1 and 2. The position is stored whether or not a point is
    // found, so the dot keeps following the pointer.
    const int found = manager->GetFDPoint(pt);
    StorePoint(pt);
    if (found && release)
    {
        m_wType = ES_SEG_POINT;
        return 2;
    }
    return 1;
}
