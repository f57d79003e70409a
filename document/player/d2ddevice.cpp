// The process's Direct2D and DirectWrite factories.
#include "document/player/d2ddevice.h"
#include <dwrite.h>

// Keeps one pair of Direct2D and DirectWrite factories in static members, so instances share them;
// InitD2D fills the pair and Uninitialize releases it.
ID2D1Factory* D2DDevice::m_pD2DFactory = nullptr;
IDWriteFactory* D2DDevice::m_pDWriteFactory = nullptr;
BOOL D2DDevice::m_bUsable = FALSE;

BOOL D2DDevice::InitD2D(D2D1_FACTORY_TYPE factoryType, int writeFactoryType)
{
    if (m_bUsable) return TRUE;
    ID2D1Factory* d2d = nullptr;
    IUnknown* write = nullptr;
    if (FAILED(D2D1CreateFactory(factoryType, IID_ID2D1Factory, nullptr, (void**)&d2d)) || !d2d) return FALSE;
    if (FAILED(DWriteCreateFactory((DWRITE_FACTORY_TYPE)writeFactoryType, IID_IDWriteFactory, &write)) || !write)
    {
        d2d->Release();
        return FALSE;
    }
    // The statics are set only once both factories exist, so a failed attempt leaves them as they
    // were and a later call tries again.
    m_pD2DFactory = d2d;
    m_pDWriteFactory = static_cast<IDWriteFactory*>(write);
    m_bUsable = TRUE;
    return TRUE;
}

void D2DDevice::Uninitialize()
{
    if (m_pDWriteFactory) m_pDWriteFactory->Release();
    if (m_pD2DFactory) m_pD2DFactory->Release();
    m_pDWriteFactory = nullptr;
    m_pD2DFactory = nullptr;
    m_bUsable = FALSE;
}
