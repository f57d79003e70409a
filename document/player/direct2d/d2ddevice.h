#pragma once
// The three factories every Direct2D drawing of the library goes through: Direct2D (1.1),
// DirectWrite and the imaging component. The window device context embeds one device; start-up
// makes a short-lived one only to probe that Direct2D 1.1 is present, which IsUsable then
// reports for the rest of the process (the slideshow commands follow it).
//
// Each device holds one reference to each factory it made and hands them out borrowed. The
// Direct2D factory is single-threaded: a device, and everything made through it, is used by one
// thread at a time.
#include <d2d1.h>
#include <dwrite.h>
#include "base/znocopy.h"

struct ID2D1Factory1;
struct IWICImagingFactory2;

// Nonzero for a failed result (a negative HRESULT).
inline int D2DFailed(HRESULT hr)
{
    return hr < 0 ? 1 : 0;
}

class D2DDevice
{
public:
    D2DDevice() = default;
    // The factories carry no count beyond the one reference this device holds.
    Z_NO_COPY(D2DDevice);
    // Releases every factory still held, also those of a half-finished InitD2D.
    virtual ~D2DDevice();

    // Makes the factories still missing: 1 on success or when already initialised, 0 on
    // failure, keeping what it did make so that a later call makes only the rest. Both types are
    // ignored: the factory is always single-threaded and DirectWrite's always shared. Every call
    // on a device not yet initialised joins COM on the calling thread once more (Initialize).
    int InitD2D(D2D1_FACTORY_TYPE factoryType, DWRITE_FACTORY_TYPE writeFactoryType);
    // Releases the Direct2D, DirectWrite and imaging factories, in that order, when initialised;
    // nothing otherwise.
    void Release();

    // COM for the calling thread: 1 when CoInitialize did not fail. Uninitialize undoes one; the
    // program calls it once, near the end of its shut-down.
    static int Initialize();
    static void Uninitialize();
    // 1 once any device was initialised in this process; it never goes back to 0.
    static int IsUsable() { return m_bUsable; }

    int IsD2DInitialized() const { return m_bInitialized; }
    // Borrowed: callers never release them.
    ID2D1Factory1* GetDirect2dFactory() const { return m_pD2DFactory; }
    IDWriteFactory* GetWriteFactory() const { return m_pWriteFactory; }
    IWICImagingFactory2* GetWICFactory() const { return m_pWICFactory; }

private:
    ID2D1Factory1* m_pD2DFactory = nullptr;
    IDWriteFactory* m_pWriteFactory = nullptr;
    IWICImagingFactory2* m_pWICFactory = nullptr;
    int m_bInitialized = 0;

    // Written only with 1.
    static int m_bUsable;
};
