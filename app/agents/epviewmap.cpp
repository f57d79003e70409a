// The view snapshot and the off-screen render over it.
#include "app/agents/epviewmap.h"

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/view/epwindow.h"
#include "graphics/render/egmemdc.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

// ---------------------------------------------------------------- the snapshot

epBaseViewCopy::~epBaseViewCopy()
{
    Release();
}

// The pointer must go back to null: Draw takes a non-null m_pBitmap for a valid picture, and the
// destructor calls this again after an earlier Release.
void epBaseViewCopy::Release()
{
    delete m_pBitmap;
    m_pBitmap = nullptr;
}

void epBaseViewCopy::Draw(HDC target, const RECT* area)
{
    if (!target || !area) return;
    CDC dc;
    // The wrapper only borrows the caller's DC. Without the Detach at the end, CDC's destructor
    // would delete it.
    dc.Attach(target);
    // The copies below count in pixels, so the mapping mode is MM_TEXT while they run; the
    // caller's mode is put back at the end.
    const int mode = dc.SetMapMode(MM_TEXT);
    const int width = area->right - area->left, height = area->bottom - area->top;
    if (m_pBitmap)
    {
        xBmpDC source(&dc, m_pBitmap);
        ::BitBlt(target, 0, 0, width, height, source.GetSafeHdc(), area->left, area->top, SRCCOPY);
    }
    else
    {
        RECT view{0, 0, 0, 0};
        GetViewRect(&view);
        xMemDC memory(&dc, &view);
        if (memory.GetSafeHdc())
        {
            // The pages draw in a scaled mapping; MM_TEXT returns before the copy so that its
            // offsets are pixels again.
            memory.SetAsAnisotropic();
            RenderView(&memory);
            memory.SetMapMode(MM_TEXT);
            ::BitBlt(target, 0, 0, width, height, memory.GetSafeHdc(), area->left - view.left, area->top - view.top,
                     SRCCOPY);
            // The picture outlives the memory DC from here on, and later calls take the branch
            // above until Release.
            m_pBitmap = memory.DetachBmp();
        }
    }
    dc.SetMapMode(mode);
    dc.Detach();
}

void epViewMap::RenderView(CDC* memoryDC)
{
    if (!memoryDC || !m_pAgent || !m_pAgent->isKindOf(epUIViewAgent::ID())) return;
    auto* agent = static_cast<epUIViewAgent*>(m_pAgent);
    eg_gui::GDC gdc(memoryDC->GetSafeHdc());
    esPageRender render(&gdc, agent->GetStyleSheet());
    agent->SetupRender(&render);
    // No target: nothing goes to the screen.
    agent->DrawTo(&render, nullptr);
}

void epViewMap::GetViewRect(RECT* rect)
{
    if (rect && m_pAgent) m_pAgent->GetClientRect(rect);
}

// ---------------------------------------------------------------- the off-screen render

namespace
{
CWnd* ViewWindow(epUIAgent* agent)
{
    // A missing agent, window or handle all give null. FromHandle may return a temporary object,
    // so the result is used at once and not kept.
    epWindow* wnd = agent ? agent->GetWindow() : nullptr;
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    return hwnd ? CWnd::FromHandle(hwnd) : nullptr;
}
} // namespace

epPageRenderEx::epPageRenderEx(epUIAgent* agent) : esPageRender(), m_clientDC(ViewWindow(agent))
{
    // CClientDC built on a null window holds the DC of the whole screen, so a valid DC alone
    // proves nothing and the window is checked again. After this return m_pMemDC stays null and
    // the destructor has nothing to put on the screen.
    if (!agent || !m_clientDC.GetSafeHdc() || !ViewWindow(agent)) return;
    RECT client{0, 0, 0, 0};
    agent->GetClientRect(&client);
    m_pMemDC = new eg_gui::egMemDC(m_clientDC.GetSafeHdc(), &client);
    if (agent->IsInverted()) m_pMemDC->SetBlockMode(1);
    m_nSavedDC = ::SaveDC(m_pMemDC->GetSafeHdc());
    // The snapshot goes in while the memory DC still works in pixels; the scaled mapping for the
    // page drawing is set only afterwards.
    if (agent->isKindOf(epUIViewAgent::ID()))
        static_cast<epUIViewAgent*>(agent)->GetViewMap()->Draw(m_pMemDC->GetSafeHdc(), &client);
    m_pMemDC->SetAsAnisotropic();
    m_pDC = m_pMemDC;
    InitDeviceContext();
    Initialize(agent->GetStyleSheet());
}

epPageRenderEx::~epPageRenderEx()
{
    // The order matters: the graphics object goes while its DC still exists, then the saved state
    // returns before EndPaint. m_pDC is cleared because the base destructor runs after this one
    // and must not find the deleted DC.
    if (m_pGraphics) ReleaseGraphics();
    if (m_pMemDC)
    {
        ::RestoreDC(m_pMemDC->GetSafeHdc(), m_nSavedDC);
        m_pMemDC->EndPaint();
        m_pDC = nullptr;
        delete m_pMemDC;
    }
}
