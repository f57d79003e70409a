// The group rectangle's drawing, handles and point tests, and the repeat grid's drawing and
// scene loading over its cells.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/canvas/esshapegroup.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// A light half-tone over the group's extent: black at a quarter strength on a clear ground.
const int kFrameHatchStyle = 12;
const DWORD kFrameHatchFore = 0x3F000000;
const DWORD kFrameHatchBack = 0;

// Where the grid stands against the frame: the frame's corner less the first cell's.
Gdiplus::PointF GridShift(const esShapeGroup* group, const esShapeRepeater& grid)
{
    const esSegGroupRect* frame = group->GetRectObject();
    if (!frame) return Gdiplus::PointF(0, 0);
    const zRect r = frame->GetRect();
    return Gdiplus::PointF((float)((long long)r.left - grid.m_nLeft), (float)((long long)r.top - grid.m_nTop));
}
} // namespace

// ---------------------------------------------------------------- esSegGroupRect

void esSegGroupRect::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts < 3) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    std::vector<Gdiplus::Point> outline;
    outline.reserve((size_t)m_nPts);
    for (int i = 0; i < m_nPts; i++) outline.emplace_back(pts[i].x, pts[i].y);
    eg_graphics::egHatchBrush hatch((Gdiplus::HatchStyle)kFrameHatchStyle, kFrameHatchFore, kFrameHatchBack);
    g->FillPolygon(&hatch, outline.data(), (int)outline.size());
}

int esSegGroupRect::GetCtlPts(esVertexList* list, int mode)
{
    esObject* owner = GetParent();
    if (!owner || !owner->isKindOf(esShapeGroup::ID())) return 0;
    if (!list) return esSegRect::GetCtlPts(list, mode);
    const int level = list->Multiply(static_cast<esShapeGroup*>(owner)->GetMatrix());
    const int result = esSegRect::GetCtlPts(list, mode);
    list->Restore(level);
    return result;
}

int esSegGroupRect::PtInRect(zPoint p, int tolerance) const
{
    if (m_nVertex != 2) return 0;
    Gdiplus::Matrix back;
    back.Multiply(&m_matrix);
    Gdiplus::PointF local((float)p.x, (float)p.y);
    if (!back.IsIdentity())
    {
        if (!back.IsInvertible()) return 0;
        back.Invert();
        back.TransformPoints(&local, 1);
    }
    const double left = std::min(m_pVertex[0].x, m_pVertex[1].x) - (double)tolerance;
    const double right = std::max(m_pVertex[0].x, m_pVertex[1].x) + (double)tolerance;
    const double top = std::min(m_pVertex[0].y, m_pVertex[1].y) - (double)tolerance;
    const double bottom = std::max(m_pVertex[0].y, m_pVertex[1].y) + (double)tolerance;
    return local.X >= left && local.X <= right && local.Y >= top && local.Y <= bottom ? 1 : 0;
}

POINT esSegGroupRect::LeftTop() const
{
    if (m_nVertex < 1) return POINT{0, 0};
    Gdiplus::PointF p((float)m_pVertex[0].x, (float)m_pVertex[0].y);
    m_matrix.TransformPoints(&p, 1);
    return POINT{(LONG)std::lround(p.X), (LONG)std::lround(p.Y)};
}

// ---------------------------------------------------------------- esShapeRepeater

void esShapeRepeater::Draw(esShapeGroup* group, esRender* render) const
{
    if (!group || !render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const Gdiplus::PointF shift = GridShift(group, *this);
    for (const POINT& cell : GetCellOffsets(group->m_dwFlags))
    {
        const UINT state = g->Save();
        g->TranslateTransform((float)cell.x + shift.X, (float)cell.y + shift.Y);
        for (esShapeBase* s = group->GetFirstMember(); s; s = s->GetNext())
        {
            if (s->Is(ES_TYPE_SHAPE_CONTROL)) continue;
            if (render->IsToolMode() && (s->m_dwFlags & ES_SHAPE_HIDDEN_TOOL)) continue;
            s->Draw(render);
        }
        g->Restore(state);
    }
}

void esShapeRepeater::Load(esShapeGroup* group, elfPage* page, elfSubject* subject) const
{
    if (!group || !page) return;
    const Gdiplus::PointF shift = GridShift(group, *this);
    for (const POINT& offset : GetCellOffsets(group->m_dwFlags))
    {
        RECT first = GetCellBox(0);
        elfSubject* cell = page->NewSubj(group->GetRectObject(), subject, &first, 1, nullptr);
        if (!cell) continue;
        for (esShapeBase* s = group->GetFirstMember(); s; s = s->GetNext())
            if (!s->Is(ES_TYPE_SHAPE_CONTROL) && s->IsLoadable()) s->Load(page, cell);
        Gdiplus::Matrix move;
        move.Translate((float)offset.x + shift.X, (float)offset.y + shift.Y);
        cell->SetMatrixA(move);
    }
}
