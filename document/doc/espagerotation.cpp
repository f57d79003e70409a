// The page rotation's transforms and its turn-scale limit.
#include "document/doc/espagerotation.h"

#include <gdiplus.h>

#include <cmath>
#include <cstdlib>

#include "document/core/epgeometry.h"
#include "document/doc/espagelist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

namespace
{
// Below this the turn is no turn at all.
const float kNoAngle = 1e-5f;
} // namespace

// Fresh GDI+ matrices are the identity, so the flag starts at 1 to agree with them.
esPageRotation::esPageRotation(esPageList* list)
    : m_nTurnScale(0), m_bIdentity(1), m_pPageList(list), m_pFocusObject(nullptr), m_nFocusState(0), m_fAngle(0),
      m_pMatrix{new Gdiplus::Matrix(), new Gdiplus::Matrix()}
{
}

esPageRotation::~esPageRotation()
{
    delete m_pMatrix[0];
    delete m_pMatrix[1];
}

int esPageRotation::SetFocusState(int state)
{
    const int previous = m_nFocusState;
    m_nFocusState = state;
    return previous;
}

void esPageRotation::Reset()
{
    m_pFocusObject = nullptr;
    m_fAngle = 0;
    m_nFocusState = 0;
    m_pMatrix[0]->Reset();
    m_pMatrix[1]->Reset();
    m_bIdentity = 1;
    // The magnitude survives with a minus sign; zero or less counts as off in SetTurnScale, so the
    // next non-zero scale replaces it even when larger.
    m_nTurnScale = -std::abs(m_nTurnScale);
}

// For example 200 then 150 gives 150, and a later 180 leaves it at 150. After 0 it holds -150, and
// 180 is then taken as it is.
void esPageRotation::SetTurnScale(int scale)
{
    if (scale == 0)
        m_nTurnScale = -std::abs(m_nTurnScale);
    else if (m_nTurnScale <= 0 || scale < m_nTurnScale)
        m_nTurnScale = scale;
}

int esPageRotation::GetTurnScale(int requested) const
{
    // A limit of 150 turns a request of 200 into 150 and lets 100 through. Any stored value below
    // 10, including 0 and the negated ones, comes back whatever was requested.
    return (m_nTurnScale < 10 || requested >= m_nTurnScale) ? m_nTurnScale : requested;
}

void esPageRotation::UpdateIdentity()
{
    // Both TranslateTransform overloads rely on this flag instead of testing the matrices, so it
    // has to be refreshed after every change to either one.
    m_bIdentity = (m_pMatrix[0]->IsIdentity() && m_pMatrix[1]->IsIdentity()) ? 1 : 0;
}

void esPageRotation::SetRotate(float angle, zPoint c0, zPoint c1)
{
    m_pMatrix[0]->Reset();
    m_pMatrix[1]->Reset();
    if (std::fabs(angle) >= kNoAngle)
    {
        m_pMatrix[0]->RotateAt(angle, Gdiplus::PointF((Gdiplus::REAL)c0.x, (Gdiplus::REAL)c0.y), Gdiplus::MatrixOrderAppend);
        m_pMatrix[1]->RotateAt(angle, Gdiplus::PointF((Gdiplus::REAL)c1.x, (Gdiplus::REAL)c1.y), Gdiplus::MatrixOrderAppend);
    }
    UpdateIdentity();
    m_fAngle = angle;
}

void esPageRotation::ResetTransfrom(const Gdiplus::PointF& o0, const Gdiplus::PointF& o1, float angle, float scale, float dx,
                                    float dy)
{
    // With the steps appended, the origin itself lands on (dx, dy). For origin (100, 50), scale 2,
    // angle 0 and offset (10, 20), the point (110, 50) becomes (10, 0), then (20, 0), then (30,
    // 20).
    const Gdiplus::PointF* origins[2] = {&o0, &o1};
    for (int i = 0; i < 2; i++)
    {
        Gdiplus::Matrix* m = m_pMatrix[i];
        m->Reset();
        m->Translate(-origins[i]->X, -origins[i]->Y, Gdiplus::MatrixOrderAppend);
        m->Scale(scale, scale, Gdiplus::MatrixOrderAppend);
        m->Rotate(angle, Gdiplus::MatrixOrderAppend);
        m->Translate(dx, dy, Gdiplus::MatrixOrderAppend);
    }
    UpdateIdentity();
    m_fAngle = angle;
}

Gdiplus::Matrix* esPageRotation::GetMatrix(int which) const
{
    return m_pMatrix[which ? 1 : 0];
}

void esPageRotation::TranslateTransform(eg_graphics::egGraphics* graphics, int which) const
{
    if (m_bIdentity || !graphics) return;
    // Prepended, the turn acts on page coordinates before the transform the graphics already has.
    graphics->MultiplyTransform(GetMatrix(which), Gdiplus::MatrixOrderPrepend);
}

void esPageRotation::TranslateTransform(eg_gui::GDC* dc, int which) const
{
    if (m_bIdentity || !dc) return;
    epModifyDeviceTransfrom(dc, GetMatrix(which));
}

void esPageRotation::Unrotate(POINT* pt, int which) const
{
    if (!pt || std::fabs(m_fAngle) < kNoAngle) return;
    Gdiplus::Point p(pt->x, pt->y);
    GetMatrix(which)->TransformPoints(&p, 1);
    pt->x = p.X;
    pt->y = p.Y;
}

int esPageRotation::UpdateFocusObject(int probe)
{
    esObject* focus = m_pPageList ? m_pPageList->GetFocusObject(m_pFocusObject, 1) : nullptr;
    // Shapes turn with their canvas (esShapeBase, by name: the drawing stands above the page list).
    const bool turnable = focus && !focus->isKindOf(u"esShapeBase");
    if (probe)
    {
        // A probe leaves the angle and both matrices alone; only a call with probe 0 turns or
        // resets the page.
        if (focus == m_pFocusObject) return 0;
        m_pFocusObject = focus;
        m_nFocusState = focus ? 1 : 0;
        return turnable ? 1 : -1;
    }
    if (!turnable)
    {
        Reset();
        return 0;
    }
    zRect rect;
    Gdiplus::Matrix m;
    // Leaving here keeps the previous turn and focus object, since nothing has been changed yet.
    if (!GetObjBounding(focus, rect, m)) return 0;
    // The centre is taken in the object's own coordinates, then carried onto the page by its
    // transform.
    Gdiplus::Point centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    m.TransformPoints(&centre, 1);
    const zPoint c(centre.X, centre.Y);
    // The object's own turn is taken back, so that it stands upright.
    SetRotate(-(float)epCalcAngle(&m), c, c);
    m_pFocusObject = focus;
    m_nFocusState = 1;
    return 1;
}
