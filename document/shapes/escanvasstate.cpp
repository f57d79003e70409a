// Which canvas of a page is active and which holds the selection, and how that changes.
#include "document/shapes/escanvasstate.h"

#include <gdiplus.h>

#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"

esCanvasState::esCanvasState(esCanvasList* list) : m_pList(list)
{
    m_selState.SetOwner(this);
}

esSelState* esCanvasState::GetState(const esCanvas* c)
{
    if (!c || c != m_pCanvas) return nullptr;
    if (m_bDirty)
    {
        m_selState.UpdateSelInfo();
        m_bDirty = 0;
    }
    return &m_selState;
}

esAcmeList* esCanvasState::GetAcmeList(const esCanvas* c)
{
    return c && c == m_pCanvas ? &m_acmeList : nullptr;
}

int esCanvasState::Invalidate(const esCanvas* c)
{
    if (!c || c != m_pCanvas) return 0;
    m_bDirty = 1;
    return 1;
}

zRect esCanvasState::GetVModeSelRect(DWORD viewMode)
{
    if (m_acmeList.IsEmpty()) return m_selState.GetSelRect(viewMode);
    if (!viewMode) return m_acmeList.GetSelRect(nullptr);
    const zRect& b = m_acmeList.GetBounds();
    esMatrix view;
    view.SetViewMode(viewMode, zPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    return m_acmeList.GetSelRect(&view);
}

POINT esCanvasState::GetSelectCenterPos()
{
    const zRect r = GetVModeSelRect(0);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void esCanvasState::Changed()
{
    m_acmeList.Clear();
    m_bDirty = 1;
}

esCanvas* esCanvasState::First() const
{
    return m_pList ? m_pList->GetFirst() : nullptr;
}

void esCanvasState::ReseCanvas(esCanvas* c)
{
    if (c == m_pCanvas && c == m_pActive) return;
    Changed();
    esCanvas* old = m_pCanvas;
    m_pCanvas = c;
    m_pActive = c;
    if (old) old->OnActive_(0);
    if (c) c->OnActive_(1);
}

int esCanvasState::SetActiveCanvas(esCanvas* c)
{
    if (c == m_pCanvas && c == m_pActive) return 0;
    if (!m_pList || m_pList->type() != ES_TYPE_CANVASLIST)
    {
        ReseCanvas(c);
        return 1;
    }
    Changed();
    esCanvas* old = m_pCanvas;
    if (c == m_pActive)
    {
        // The active canvas, clicked again, takes the selection too, starting empty.
        m_pCanvas = m_pActive;
        if (old && old != m_pCanvas) old->OnActive_(0);
        if (m_pCanvas)
        {
            m_pCanvas->CancelAllSelect();
            m_pCanvas->OnActive_(1);
        }
    }
    else if (old && old->IsFixed())
        // The page's layer keeps the selection while a box takes the input.
        m_pActive = c;
    else if (m_pActive == old || (c && c->IsFixed()))
    {
        if (old) old->OnActive_(0);
        m_pCanvas = c;
        m_pActive = c;
        if (c) c->OnActive_(1);
    }
    else
    {
        if (old) old->OnActive_(0);
        m_pCanvas = First();
        if (m_pCanvas) m_pCanvas->OnActive_(1);
    }
    return 1;
}

int esCanvasState::CanceActiveCanvas(int toOwner)
{
    if (m_pActive == m_pCanvas)
    {
        esCanvas* c = m_pCanvas;
        if (!toOwner || !c || c == First()) return 0;
        if (c->GetParent() != m_pList)
        {
            // A canvas in another canvas's text gives the focus to that canvas.
            esCanvas* outer = c->GetOwnCanvas();
            if (!outer) return 0;
            Changed();
            c->OnActive_(0);
            m_pCanvas = m_pActive = outer;
            outer->OnActive_(1);
            return 1;
        }
        Changed();
        c->OnActive_(0);
        m_pCanvas = First();
        if (m_pCanvas && !m_pCanvas->IsFloatBox())
        {
            m_pActive = m_pCanvas;
            m_pCanvas->OnActive_(1);
        }
        return 1;
    }
    // The canvas holding the selection takes the input back.
    Changed();
    m_pActive = m_pCanvas;
    if (m_pCanvas) m_pCanvas->OnActive_(1);
    return 1;
}

void esCanvasState::OnRemove(esCanvas* c)
{
    if (!c) return;
    if (c == m_pCanvas)
    {
        ReseCanvas(First());
        return;
    }
    Changed();
    // The active canvas is leaving: it must not take the selection with it.
    if (c == m_pActive)
        m_pActive = m_pCanvas;
    else
        m_pCanvas = m_pActive;
}
