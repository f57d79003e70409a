// The device's factories: made on demand, each once, and released together.
#include "document/player/direct2d/d2ddevice.h"

#include "document/player/direct2d/d2drelease.h"

#include <d2d1_1.h>
#include <wincodec.h>

int D2DDevice::m_bUsable = 0;

// Whatever the device holds goes, initialised or not: a device whose InitD2D failed half-way
// keeps the factories it made (for its next attempt), and they must not outlive it.
D2DDevice::~D2DDevice()
{
    Release();
    D2DReleaseOf(m_pD2DFactory);
    D2DReleaseOf(m_pWriteFactory);
    D2DReleaseOf(m_pWICFactory);
}

int D2DDevice::Initialize()
{
    return D2DFailed(CoInitialize(nullptr)) ? 0 : 1;
}

void D2DDevice::Uninitialize()
{
    CoUninitialize();
}

int D2DDevice::InitD2D(D2D1_FACTORY_TYPE, DWRITE_FACTORY_TYPE)
{
    if (m_bInitialized) return 1;
    if (!Initialize()) return 0;
    if (m_bInitialized) return 1;
    if (!m_pD2DFactory)
    {
        // Asking for the 1.1 interface is what fails on a system without Direct2D 1.1.
        const D2D1_FACTORY_OPTIONS options{D2D1_DEBUG_LEVEL_NONE};
        void* made = nullptr;
        if (D2DFailed(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory1, &options, &made)))
            return 0;
        m_pD2DFactory = static_cast<ID2D1Factory1*>(made);
    }
    if (!m_pWriteFactory)
    {
        IUnknown* made = nullptr;
        if (D2DFailed(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory, &made))) return 0;
        m_pWriteFactory = static_cast<IDWriteFactory*>(made);
    }
    if (!m_pWICFactory)
    {
        void* made = nullptr;
        if (D2DFailed(CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory2,
                                       &made)))
            return 0;
        m_pWICFactory = static_cast<IWICImagingFactory2*>(made);
    }
    m_bInitialized = 1;
    m_bUsable = 1;
    return 1;
}

void D2DDevice::Release()
{
    if (!m_bInitialized) return;
    D2DReleaseOf(m_pD2DFactory);
    D2DReleaseOf(m_pWriteFactory);
    D2DReleaseOf(m_pWICFactory);
    m_bInitialized = 0;
}
