// The summary of a canvas's selected shapes and the enlarged frame around them.
#include "document/shapes/esselstate.h"

#include <gdiplus.h>

#include <cmath>

#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"
#include "document/segments/eslinelist.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The last margin and view mode given to any summary: a margin of 0 asks for them again.
int s_nLastMargin = 0;
// Written together with s_nLastMargin and read only when the margin passed is 0, so the pair
// always comes from the same call.
DWORD s_dwLastViewMode = 0;

// Integer division drops the half and rounds toward zero: edges 0 and 5 give 2, edges -3 and 0
// give -1.
POINT SelRectCentre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
} // namespace

esSelState::esSelState() = default;

esSelState::~esSelState()
{
    delete[] m_pBoundPts;
}

void esSelState::ClearAllInfo()
{
    m_dwCombFlags = 0;
    m_dwCommFlags = 0;
    m_nCount = 0;
    m_nGroups = 0;
    m_bAllSelected = 0;
    m_rcBounds = zRect(0, 0, 0, 0);
    m_pBrush = nullptr;
    m_pPen = nullptr;
    delete[] m_pBoundPts;
    // The null pointer makes the next SetExSelBound compute the handles anew; without it, its
    // margin and mode test would read freed memory.
    m_pBoundPts = nullptr;
}

void esSelState::UpdateSelInfo()
{
    ClearAllInfo();
    esCanvas* canvas = m_pOwner ? m_pOwner->GetCanvas() : nullptr;
    if (!canvas) return;
    // All ones is the neutral start for the AND below. With nothing selected the value stays
    // 0xFFFFFFFF and the all-selected mark stays 1, so check the count before trusting either.
    m_dwCommFlags = 0xFFFFFFFF;
    m_bAllSelected = 1;
    esShapeBase* candidate = canvas->GetActive();
    // m_nObjKey is nonzero for a selected shape; an active shape outside the selection may not
    // lead it.
    if (candidate && !candidate->m_nObjKey) candidate = nullptr;
    int count = 0;
    bool anyRect = false;
    zRect bounds(0, 0, 0, 0);
    // The walk runs from the last child backwards, so without a selected active shape the first
    // selected one met, the topmost, becomes the candidate.
    for (esShapeBase* s = canvas->GetLastChild(); s; s = s->GetPrev())
    {
        if (!s->m_nObjKey)
        {
            m_bAllSelected = 0;
            continue;
        }
        count++;
        if (!candidate) candidate = s;
        const zRect& solid = s->GetSolidRect(1);
        // The first rectangle is copied, not united, so that the empty start value at 0,0 does not
        // stretch the bounds to the origin.
        if (!anyRect)
            bounds = solid;
        else
            bounds.Union(solid);
        anyRect = true;
        // Only a path says whether it takes part in fills (0x1000).
        const DWORD flags = s->IsPath() ? s->m_dwFlags : (s->m_dwFlags & ~(DWORD)0x1000);
        m_dwCombFlags |= flags;
        m_dwCommFlags &= flags;
        if (s->Is(ES_TYPE_SHAPE_GROUP))
            m_nGroups++;
        else if (s->IsPlaceHolder())
            m_dwCombFlags |= ES_SELSTATE_PLACEHOLDER;
        // The first line shape met lends its pen, and the candidate replaces it when its turn
        // comes. With a candidate that is no line shape, the topmost selected line shape decides.
        if ((!m_pPen || s == candidate) && s->isKindOf(esShapeLine::ID()))
            m_pPen = static_cast<esShapeLine*>(s)->GetPenInfo();
        if ((s->m_dwFlags & 0x0008) && (!m_pBrush || s == candidate) && s->isKindOf(esShapePath::ID()))
            if (esBrush* brush = static_cast<esShapePath*>(s)->GetBrush()) m_pBrush = brush;
    }
    // The candidate is null when nothing is selected, which clears the canvas's active shape too.
    canvas->SetActive(candidate);
    m_nCount = count;
    m_rcBounds = bounds;
}

zRect esSelState::GetSelRect(DWORD viewMode)
{
    esCanvas* canvas = m_pOwner ? m_pOwner->GetCanvas() : nullptr;
    if (!m_nCount || !canvas || !canvas->GetActive()) return m_rcBounds;
    esLineList lines;
    lines.SetBoundsOnly(1);
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey) s->GetLineList(&lines, 1);
    // Selected shapes that contribute no outline fall back to the stored bounds.
    if (!lines.GetHead()) return m_rcBounds;
    if (!viewMode) return lines.GetRect(nullptr);
    esMatrix view;
    view.SetViewMode(viewMode, zPoint(GetSelectCenterPos()));
    return lines.GetRect(&view);
}

POINT esSelState::GetSelectCenterPos() const
{
    return SelRectCentre(m_rcBounds);
}

void esSelState::InitRotateOrigin(DWORD viewMode)
{
    if (!m_pOwner) return;
    POINT origin = SelRectCentre(m_pOwner->GetVModeSelRect(viewMode));
    esMatrix view;
    view.SetViewMode(viewMode, zPoint(SelRectCentre(m_pOwner->GetVModeSelRect(0))));
    Gdiplus::Point p(origin.x, origin.y);
    // The centre was taken in the view mode's rectangle; this carries it through the mode's
    // transform before it is stored.
    view.TransformPoints(&p, 1);
    m_ptOrigin = POINT{p.X, p.Y};
}

int esSelState::SetExSelBound(int margin, DWORD viewMode)
{
    if (!margin)
    {
        if (!s_nLastMargin) return 0;
        margin = s_nLastMargin;
        viewMode = s_dwLastViewMode;
    }
    else
    {
        // Remembered before the owner is checked, so even a call that ends with 0 changes what a
        // later margin of 0 stands for, in every summary.
        s_nLastMargin = margin;
        s_dwLastViewMode = viewMode;
    }
    if (!m_pOwner) return 0;
    if (m_pBoundPts)
    {
        // The frame is reused while margin and mode match. A changed selection is noticed only
        // because ClearAllInfo frees the array.
        if (m_pBoundPts[34] == margin && (DWORD)m_pBoundPts[35] == viewMode) return 1;
        InitRotateOrigin(viewMode);
    }
    else
        m_pBoundPts = new int[40]();
    const zRect r = m_pOwner->GetVModeSelRect(viewMode);
    const POINT c = SelRectCentre(r);
    POINT* pts = GetBoundPts();
    // From the top-left down the left side, along the bottom, up the right side, back along
    // the top.
    auto place = [](POINT* at, LONG l, LONG t, LONG rr, LONG b) {
        const LONG mx = (l + rr) / 2, my = (t + b) / 2;
        at[0] = {l, t};
        at[1] = {l, my};
        at[2] = {l, b};
        at[3] = {mx, b};
        at[4] = {rr, b};
        at[5] = {rr, my};
        at[6] = {rr, t};
        at[7] = {mx, t};
    };
    // With a rectangle 0,0,100,50 and margin 10, point 8 is 0,0 and point 0 is -10,-10.
    place(pts + 8, r.left, r.top, r.right, r.bottom);
    place(pts, r.left - margin, r.top - margin, r.right + margin, r.bottom + margin);
    if (viewMode)
    {
        esMatrix view;
        view.SetViewMode(viewMode, zPoint(SelRectCentre(m_pOwner->GetVModeSelRect(0))));
        Gdiplus::Point gp[16];
        for (int i = 0; i < 16; i++) gp[i] = Gdiplus::Point(pts[i].x, pts[i].y);
        view.TransformPoints(gp, 16);
        for (int i = 0; i < 16; i++) pts[i] = POINT{gp[i].X, gp[i].Y};
    }
    // The outer handles stand on the rays from the centre through the inner ones, margin
    // further out, so that they keep their distance however the frame is turned.
    for (int i = 0; i < 8; i++)
    {
        const LONG dx = pts[i + 8].x - c.x, dy = pts[i + 8].y - c.y;
        const int d = (int)std::sqrt((double)dx * dx + (double)dy * dy);
        // A handle on the centre has no direction to move in and would divide by zero; its outer
        // point keeps the place computed above.
        if (d <= 0) continue;
        // An inner handle 30 right and 40 below the centre is 50 away; margin 10 gives k = 60 / 50
        // = 1.2 and puts the outer handle at 36, 48.
        const double k = (double)(margin + d) / (double)d;
        pts[i] = POINT{c.x + (LONG)(dx * k), c.y + (LONG)(dy * k)};
    }
    // Point 16 fills ints 32 and 33, the last ones before the margin at 34.
    pts[16] = pts[8];
    m_pBoundPts[34] = margin;
    m_pBoundPts[35] = (int)viewMode;
    m_pBoundPts[36] = r.left;
    m_pBoundPts[37] = r.top;
    m_pBoundPts[38] = r.right;
    m_pBoundPts[39] = r.bottom;
    return 1;
}
