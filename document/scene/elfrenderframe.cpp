// The render frames: applying and undoing a recorded animation frame on a Direct2D target and
// on a GDI+ painter.
#include "document/scene/elfrenderframe.h"

#include "document/animation/eaact.h"
#include "document/core/espainter.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfgeometry.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// ---------------------------------------------------------------- Direct2D

elfRenderFrame::elfRenderFrame(eaActor* actor, eaAct* act, elfPage* page, D2DRenderTarget* target)
    : elfFrame(actor, act, page), m_pTarget(target)
{
}

elfRenderFrame::~elfRenderFrame()
{
    Undo();
    if (m_pTarget && m_layer.IsValid(m_pTarget)) m_layer.Destroy();
}

void elfRenderFrame::ApplyShow()
{
    if (!(m_wFlags & (kMatrix | kClip)) || !D2DRenderTarget::IsValid(m_pTarget)) return;
    // Applied twice without EndShow: the first one comes off before the second goes on.
    Undo();
    m_pTarget->GetTransform(&m_saved);
    m_bSaved = 1;
    if (m_wFlags & kMatrix)
    {
        if (m_pAct) m_pAct->SetShowMatrix(m_matrix);
        const D2DMatrix m(m_matrix);
        m_pTarget->MultiplyTransform(&m);
    }
    if (m_wFlags & kClip)
    {
        // An axis-aligned clip cannot follow a rotation: the outline, which holds the same
        // rectangle, masks a layer instead.
        if ((m_wFlags & kClipRect) && m_pTarget->IsRotated()) m_wFlags &= (WORD)~kClipRect;
        if (m_wFlags & kClipRect)
        {
            const D2D_RECT_F r{(float)m_rcClip.left, (float)m_rcClip.top, (float)m_rcClip.right,
                               (float)m_rcClip.bottom};
            m_pTarget->PushAxisAlignedClip(r, 1);
            m_bClipPushed = 1;
        }
        else if (m_clip.OnLoad(m_pPage))
        {
            m_clip.CreateGeomrtry(m_pTarget->GetDevice());
            ID2D1Geometry* mask = m_clip.GetDeviceGeometry();
            if (mask && (m_layer.IsValid(m_pTarget) || m_layer.Create(m_pTarget)))
            {
                m_pTarget->PushLayer(mask, m_layer);
                m_bLayerPushed = 1;
            }
            // The target holds the mask from the push on; the next part records another one.
            m_clip.ReleaseDeviceGeometry();
        }
    }
    m_wFlags |= kApplied;
}

void elfRenderFrame::Undo()
{
    if (!D2DRenderTarget::IsValid(m_pTarget))
    {
        m_bSaved = m_bClipPushed = m_bLayerPushed = 0;
        return;
    }
    if (m_bClipPushed) m_pTarget->PopAxisAlignedClip();
    if (m_bLayerPushed) m_pTarget->PopLayer();
    m_bClipPushed = m_bLayerPushed = 0;
    if (m_bSaved) m_pTarget->SetTransform(m_saved);
    m_bSaved = 0;
    m_wFlags &= (WORD)~kApplied;
}

void elfRenderFrame::EndShow()
{
    elfFrame::EndShow();
    Undo();
    m_wFlags = 0;
    if (!IsBatchMode() && m_pAct) m_pAct->SetShowMatrix(m_matrix);
}

// ---------------------------------------------------------------- GDI+

elfPainterFrame::elfPainterFrame(eaActor* actor, eaAct* act, elfPage* page, esPainter* painter)
    : elfFrame(actor, act, page), m_pPainter(painter)
{
}

elfPainterFrame::~elfPainterFrame()
{
    Undo();
}

void elfPainterFrame::ApplyShow()
{
    if (!(m_wFlags & (kMatrix | kClip)) || !m_pPainter) return;
    eg_graphics::egGraphics* g = m_pPainter->GetGraphics(0);
    if (!g) return;
    Undo();
    m_dwSaved = g->Save();
    m_bSaved = 1;
    if (m_wFlags & kMatrix) g->MultiplyTransform(&m_matrix, Gdiplus::MatrixOrderPrepend);
    if (m_wFlags & kClip)
    {
        if (m_wFlags & kClipRect)
            g->SetClip(Gdiplus::Rect(m_rcClip.left, m_rcClip.top, m_rcClip.right - m_rcClip.left,
                                     m_rcClip.bottom - m_rcClip.top));
        else if (m_clip.OnLoad(m_pPage))
        {
            eg_graphics::egPath path;
            if (m_clip.CreatePath(&path)) g->SetClip(&path);
        }
    }
    m_wFlags |= kApplied;
}

void elfPainterFrame::Undo()
{
    if (m_bSaved && m_pPainter) m_pPainter->RestoreGraphics(m_dwSaved);
    m_bSaved = 0;
    m_dwSaved = 0;
}

void elfPainterFrame::EndShow()
{
    elfFrame::EndShow();
    if (m_pPainter)
    {
        // The act takes its corners for this paint while the show's transform is still on.
        if (m_pAct) m_pAct->OnPrePaint(m_pPainter);
        Undo();
        if (m_wFlags & kOpacity) m_pPainter->SetOpacity(m_dwOpacity, 1);
    }
    m_wFlags = 0;
}
