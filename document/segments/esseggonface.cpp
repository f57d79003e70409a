// The face polygon: the band along the polyline, its corners, drawing, scene figures,
// properties with undo and storage.
#include "document/segments/esseggonface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/scene/elfscene.h"
#include "document/segments/esundofield.h"
#include "graphics/render/eggraphics.h"

const WCHAR esSegGonFace::classid_esSegGonFace[] = u"esSegGonFace";
ZOBJECT_IDENTITY(esSegGonFace, esSegGon)

namespace
{
const double kFacePi = 3.14159265358979323846;
const double kFaceFold = 0.001;

LONG FaceClamp(double v)
{
    return (LONG)std::clamp(v, (double)INT32_MIN, (double)INT32_MAX);
}

// p moved by (dx, dy) and turned about p by angle.
POINT FaceTurned(double angle, zPoint p, double dx, double dy)
{
    POINT out;
    ::Rotate(angle, p, zPoint(FaceClamp(p.x + dx), FaceClamp(p.y + dy)), &out);
    return out;
}
} // namespace

esSegGonFace::esSegGonFace()
{
    m_wType = ES_SEG_GON_FACE;
}

esSegGonFace::esSegGonFace(zPoint pt) : esSegGon(pt, pt)
{
    m_wType = ES_SEG_GON_FACE;
}

esSegGonFace::esSegGonFace(const POINT* pts, int n) : esSegGon(pts, n, nullptr)
{
    m_wType = ES_SEG_GON_FACE;
}

int esSegGonFace::GetJiaoDians(POINT* out, zPoint a, zPoint b, zPoint c) const
{
    const double theta = GetAngle(b, a, c);
    if (theta < kFaceFold || theta > 2 * kFacePi - kFaceFold) return 0;
    const double half = theta - kFacePi;
    if (std::fabs(half) < kFaceFold) return 0;
    const int o = Offset();
    double t = std::trunc(o * std::tan(half / 2));
    int count = 1;
    if (t < 0)
    {
        const double m = std::min(std::round(std::hypot((double)b.x - a.x, (double)b.y - a.y)),
                                  std::round(std::hypot((double)b.x - c.x, (double)b.y - c.y)));
        if (-t > m)
        {
            count = 2;
            t = -m;
        }
    }
    else
    {
        const double h = (double)(m_wThickness / 2);
        if (t > h)
        {
            count = 2;
            t = h;
        }
    }
    out[0] = FaceTurned(GetAngle_x(b, a, 0, 0) - kFacePi, b, t, -o);
    if (count == 2) out[1] = FaceTurned(GetAngle_x(b, c, 0, 0), b, -t, -o);
    return count;
}

void esSegGonFace::BuildFace()
{
    m_facePts.clear();
    const int n = m_nVertex;
    // The band needs a first and a last stretch: fewer points have none.
    if (n < 2 || !m_pVertex) return;
    const int o = Offset();
    const POINT* P = m_pVertex;
    m_facePts.reserve(3 * (size_t)n);
    m_facePts.assign(P, P + n);
    m_facePts.push_back(FaceTurned(GetAngle_x(zPoint(P[n - 1]), zPoint(P[n - 2]), 0, 0), zPoint(P[n - 1]), 0, -o));
    for (int i = n - 1; i >= 2; --i)
    {
        POINT corner[2];
        const int k = GetJiaoDians(corner, zPoint(P[i]), zPoint(P[i - 1]), zPoint(P[i - 2]));
        for (int j = 0; j < k; ++j) m_facePts.push_back(corner[j]);
    }
    m_facePts.push_back(FaceTurned(GetAngle_x(zPoint(P[0]), zPoint(P[1]), 0, 0), zPoint(P[0]), 0, o));
    m_facePts.push_back(P[0]);
    TransformPoints(m_facePts.data(), (int)m_facePts.size());
}

void esSegGonFace::Build(int flag)
{
    if (flag == 0) BuildFace();
    esSegGon::Build(flag);
}

int esSegGonFace::GetRgnPts(POINT*& pts, BYTE*& kinds)
{
    if (!m_pPts) Build(0);
    pts = nullptr;
    kinds = nullptr;
    const int n = (int)m_facePts.size();
    if (n == 0) return 0;
    pts = new POINT[(size_t)n];
    kinds = new BYTE[(size_t)n];
    for (int i = 0; i < n; ++i)
    {
        pts[i] = m_facePts[(size_t)i];
        kinds[i] = (BYTE)(i == 0 ? 0 : 1);
    }
    return n;
}

void esSegGonFace::RecalcLayout()
{
    if (!m_pPts) Build(0);
    zRect r;
    if (!m_facePts.empty())
        esGraph::GetPathBounds(m_facePts.data(), nullptr, (int)m_facePts.size(), r);
    else if (m_pPts && m_nPts > 0)
        esGraph::GetPathBounds(m_pPts, m_pTypes, m_nPts, r);
    else
        return;
    r.NormalizeRect();
    SetSolidRect(&r);
    m_rcBounding = r;
}

void esSegGonFace::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !dp) return;
    POINT* safe = get_safe_points(m);
    if (!safe || m_nPts <= 0) return;
    std::vector<Gdiplus::Point> outline((size_t)m_nPts);
    for (int i = 0; i < m_nPts; ++i) outline[(size_t)i] = Gdiplus::Point(safe[i].x, safe[i].y);
    if (dp->liquid)
    {
        eg_graphics::egPath path(outline.data(), m_pTypes, m_nPts);
        dp->liquid->OnDraw(render, path, m);
    }
    if (dp->brush && !m_facePts.empty())
    {
        std::vector<Gdiplus::Point> face;
        for (const POINT& p : m_facePts) face.emplace_back(p.x, p.y);
        if (m) m->TransformPoints(face.data(), (INT)face.size());
        std::vector<BYTE> kinds(face.size(), 1);
        kinds[0] = 0;
        eg_graphics::egPath path(face.data(), kinds.data(), (int)face.size());
        path.CloseAllFigures();
        dp->brush->FillPath(render, m, path, (int)dp->bright);
    }
    if (!dp->pen || dp->pen->m_crColor == 0) return;
    std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (pen && g) g->DrawLines(pen.get(), outline.data(), m_nPts);
}

void esSegGonFace::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!subject || !dp || !m_pPts || m_nPts <= 0) return;
    if (dp->brush && !m_facePts.empty() && dp->brush->Load(page, subject, (int)dp->bright))
    {
        auto* band = new elfPathGeometry(2);
        band->AddExLines(m_facePts.data(), (int)m_facePts.size());
        subject->Add(page, band, 1);
    }
    int mode = 0;
    if (dp->liquid && dp->liquid->Load(page, subject, GetSolidRect(0))) mode = 8;
    if (dp->pen && subject->AddPen(page, dp->pen, 1)) mode |= 1;
    if (mode == 0) return;
    auto* line = new elfPathGeometry(mode);
    line->AddExLines(m_pPts, m_nPts);
    subject->Add(page, line, 1);
}

// ---------------------------------------------------------------- properties, storage, undo

void esSegGonFace::LoadProp(esPropManager* manager, DWORD flags)
{
    esSegGon::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_FACE, this);
    group->AddItem(ES_PROP_FACE_THICKNESS, m_wThickness / 4);
    // A DWORD item: the side is a choice from a list.
    group->AddItem(ES_PROP_FACE_FLIP, (DWORD)m_btFlip);
}

void esSegGonFace::SaveProp(esPropManager* manager, DWORD flags)
{
    esSegGon::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_FACE) : nullptr;
    if (!group) return;
    int changed = esUndo::CheckWrite(this, m_wThickness, group->Find(ES_PROP_FACE_THICKNESS), 4);
    changed |= esUndo::CheckWrite_DW(this, m_btFlip, group->Find(ES_PROP_FACE_FLIP), 1);
    if (changed) SetModifiedFlags(0);
}

void esSegGonFace::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSegGon>(this, code, out, in, esSlot(ES_PROP_FACE_THICKNESS, m_wThickness),
                             esSlot(ES_PROP_FACE_FLIP, m_btFlip));
}

void esSegGonFace::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegGon::Serialize(ar, sheet, flags);
    if (!esSerializeFields(ar, m_wThickness, m_btFlip)) m_facePts.clear();
}

int esSegGonFace::IsEqual(esObject* other, esStyleSheet* sheet)
{
    return esSegGon::IsEqual(other, sheet) && esOwnFields::Equal(*this, other) ? 1 : 0;
}

void esSegGonFace::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegGon::CopyFrom(src, exchanger);
    m_facePts.clear();
    esOwnFields::Copy(*this, src);
}
