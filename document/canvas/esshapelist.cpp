// The drag snapshot of a canvas's shapes and its two drawing passes.
#include "document/canvas/esshapelist.h"

#include <gdiplus.h>

#include <cassert>
#include <thread>

#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "graphics/render/eggraphics.h"

esShapeList esCanvas::m_shape_list;

esShapeList* esCanvas::GetShapeList()
{
#ifndef NDEBUG
    // One snapshot for the whole process: it belongs to the editing thread.
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id());
#endif
    // Each call starts the snapshot over, dropping the marks and the captured transform. Fetch it
    // once per drag and keep the pointer; a second call in mid-drag would lose the moving shapes.
    m_shape_list.Reset(this);
    return &m_shape_list;
}

esShapeList::~esShapeList()
{
    FreeArrays();
}

void esShapeList::FreeArrays()
{
    delete[] m_pStates;
    delete[] m_ppShapes;
    delete m_pMatrix;
    // The pointers are cleared because Reset, Clear and the destructor can each come here again
    // after an earlier release.
    m_pStates = nullptr;
    m_ppShapes = nullptr;
    m_pMatrix = nullptr;
    m_count = 0;
}

int esShapeList::Reset(esCanvas* canvas)
{
    m_pCanvas = canvas;
    m_drawMask = 0;
    FreeArrays();
    const int count = canvas ? canvas->GetShapeCount() : 0;
    if (count <= 0)
    {
        m_pCanvas = nullptr;
        return 0;
    }
    m_pStates = new WORD[(size_t)count];
    m_ppShapes = new esShapeBase*[(size_t)count];
    int i = 0;
    // Both limits are needed: count guards the arrays if the list is longer, and m_count takes the
    // number really stored if it is shorter.
    for (esShapeBase* s = canvas->GetFirstChild(); s && i < count; s = s->GetNext(), i++)
    {
        m_ppShapes[i] = s;
        m_pStates[i] = 1;
    }
    m_count = i;
    return m_count;
}

int esShapeList::SetFlags(esShapeBase* shape, WORD)
{
    for (int i = 0; i < m_count; i++)
        if (m_ppShapes[i] == shape)
        {
            // A shape is marked once per snapshot, so its state keeps the selection it had at that
            // moment even if the selection changes later.
            if (m_pStates[i] != 1) return -1;
            m_pStates[i] = shape->m_nObjKey ? 2 : 4;
            return i;
        }
    return -1;
}

void esShapeList::Clear()
{
    FreeArrays();
    m_pCanvas = nullptr;
    m_drawMask = 0;
}

void esShapeList::Draw(esRender* render)
{
    if (!m_drawMask || !render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const UINT saved = g->Save();
    // The mask is matched bit by bit against the states: 3 takes states 1 and 2, 6 takes 2 and 4.
    // An unselected moving shape, state 4, is thus left out of the background.
    if (m_drawMask == 3)
    {
        if (!m_pMatrix) m_pMatrix = new Gdiplus::Matrix;
        // Captured here so that later passes place the moving shapes exactly over this background,
        // whatever transform the graphics has by then.
        g->GetTransform(m_pMatrix);
        for (int i = 0; i < m_count; i++)
        {
            if (!m_ppShapes[i] || !(m_pStates[i] & m_drawMask)) continue;
            const int gray = render->SetGrayMode(1);
            if (m_pStates[i] == 2)
            {
                // The selected moving shapes show faintly where they started.
                const BYTE opacity = render->SetOpacity(127, 0);
                m_ppShapes[i]->Draw(render);
                render->SetOpacity(opacity, 1);
            }
            else
                m_ppShapes[i]->Draw(render);
            render->SetGrayMode(gray);
        }
    }
    else if (m_pMatrix)
    {
        g->SetTransform(m_pMatrix);
        // The returned value must go back to PopupDrawPoint before the graphics state is restored.
        const int point = g->PushDrawPoint();
        for (int i = 0; i < m_count; i++)
        {
            if (!m_ppShapes[i] || !(m_pStates[i] & m_drawMask)) continue;
            const int gray = render->SetGrayMode(m_pStates[i] == 2 ? 0 : 1);
            m_ppShapes[i]->Draw(render);
            render->SetGrayMode(gray);
        }
        g->PopupDrawPoint(point);
    }
    g->Restore(saved);
}
