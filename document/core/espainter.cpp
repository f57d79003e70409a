#include "document/core/espainter.h"

WORD esPainter::m_wPaintID = 1;

esPainter::esPainter()
{
    m_viewportExt = zSize(100, 100);
    m_windowExt = zSize(10000, 10000);
}

esPainter::esPainter(eg_gui::GDC* dc) : m_pDC(dc)
{
    InitDeviceContext();
}

esPainter::~esPainter()
{
    if (m_pDC) ReleaseGraphics();
    else if (m_ownsGraphics) delete m_pGraphics;
    if (m_hAttribDC) ::DeleteDC(m_hAttribDC);
}

void esPainter::InitDeviceContext()
{
    m_deviceType = eg_gi::egDeviceType(0);
    if (m_hAttribDC) ::DeleteDC(m_hAttribDC);
    m_hAttribDC = m_pDC ? ::CreateCompatibleDC(m_pDC->GetSafeHdc()) : nullptr;
    m_savedDC = -1;
    m_pGraphics = nullptr;
    m_ownsGraphics = 0;
    if (m_pDC)
    {
        SIZE v = m_pDC->GetViewportExt(), w = m_pDC->GetWindowExt();
        m_viewportExt = zSize(v.cx, v.cy);
        m_windowExt = zSize(w.cx, w.cy);
    }
    else
    {
        m_viewportExt = zSize(100, 100);
        m_windowExt = zSize(10000, 10000);
    }
    m_scaleX = m_windowExt.cx ? (float)m_viewportExt.cx / (float)m_windowExt.cx : 1.0f;
    m_scaleY = m_windowExt.cy ? (float)m_viewportExt.cy / (float)m_windowExt.cy : 1.0f;
    m_patternScale = 100;
    m_handleSize = 4;
    m_opacity = 255;
}

void esPainter::OnCreateGraphics()
{
    if (m_deviceType == eg_gi::egDeviceType(0)) m_deviceType = eg_gi::egDeviceType(1);
}

eg_graphics::egGraphics* esPainter::GetGraphics(int grapmode)
{
    if (m_pGraphics)
    {
        Gdiplus::SmoothingMode want =
            grapmode == 1 ? Gdiplus::SmoothingModeHighSpeed : Gdiplus::SmoothingModeAntiAlias;
        if (m_pGraphics->GetSmoothingMode() != want) m_pGraphics->SetSmoothingMode(want);
        return m_pGraphics;
    }
    if (!m_pDC) return nullptr;
    OnCreateGraphics();
    m_savedDC = m_pDC->SaveDC();
    m_pDC->SetWindowExt(100, 100);
    m_pDC->SetViewportExt(100, 100);
    m_pGraphics = new eg_graphics::egGraphics(m_pDC->GetSafeHdc(), m_scaleX, m_scaleY, m_deviceType);
    m_ownsGraphics = 1;
    return m_pGraphics;
}

void esPainter::RestoreGraphics(UINT state)
{
    if (m_pGraphics) m_pGraphics->Restore(state);
}

UINT esPainter::ClipRect(RECT* rect)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return 0;
    UINT state = g->Save();
    g->SetClip(Gdiplus::Rect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    return state;
}

eg_gui::GDC* esPainter::ReleaseGraphics()
{
    if (!m_pDC) return nullptr;
    if (m_pGraphics && m_ownsGraphics)
    {
        delete m_pGraphics;
        m_pGraphics = nullptr;
        m_ownsGraphics = 0;
        m_pDC->SetWindowExt(m_windowExt.cx, m_windowExt.cy);
        m_pDC->SetViewportExt(m_viewportExt.cx, m_viewportExt.cy);
    }
    if (m_savedDC != -1)
    {
        m_pDC->RestoreDC(m_savedDC);
        m_savedDC = -1;
    }
    return m_pDC;
}

Gdiplus::Graphics* esPainter::GetGpp(int grapmode)
{
    eg_graphics::egGraphics* g = GetGraphics(grapmode);
    return g ? g->GetGpp() : nullptr;
}

void esPainter::ReleaseGpp(Gdiplus::Graphics* graphics)
{
    if (m_pGraphics && graphics) m_pGraphics->ReleaseGpp(graphics);
}

HDC esPainter::GetAttribDC()
{
    if (m_hAttribDC) return m_hAttribDC;
    if (m_pGraphics)
    {
        HDC hdc = m_pGraphics->GetHDC();
        if (hdc)
        {
            m_hAttribDC = ::CreateCompatibleDC(hdc);
            m_pGraphics->ReleaseHDC(hdc);
        }
    }
    if (!m_hAttribDC) m_hAttribDC = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    return m_hAttribDC;
}

int esPainter::SetDeviceType(eg_gi::egDeviceType type)
{
    if (m_pGraphics) return 0;
    m_deviceType = type;
    return 1;
}

BYTE esPainter::SetOpacity(DWORD value, int absolute)
{
    BYTE previous = (BYTE)m_opacity;
    m_opacity = absolute ? value : value * previous / 255;
    return previous;
}

BYTE esPainter::GetTotalTransparent() const
{
    return (BYTE)(m_grayMode ? m_opacity / 4 : m_opacity);
}

int esPainter::GetLPM(int n, float minScale) const
{
    float scale = m_scaleX > minScale ? m_scaleX : minScale;
    return (int)(n / scale);
}

float esPainter::GetPixelSize() const
{
    return m_scaleX < 0.01f ? 100.0f : 1.0f / m_scaleX;
}

int esPainter::GetDPI(int& dpiX, int& dpiY) const
{
    if (!m_pDC) return 0;
    dpiX = ::GetDeviceCaps(m_pDC->GetSafeHdc(), LOGPIXELSX);
    dpiY = ::GetDeviceCaps(m_pDC->GetSafeHdc(), LOGPIXELSY);
    return dpiX > 0 && dpiY > 0 ? 1 : 0;
}

WORD esPainter::MakeNextPaintID()
{
    if (m_wPaintID < 0x7FFF) m_wPaintID++;
    return m_wPaintID;
}
