#pragma once
// The process's Direct2D device layer as far as start-up and exit use it: the Direct2D and
// DirectWrite factories, made once per process on the user-interface thread and released at
// exit. A program that finds them unusable still runs; only the slideshow player needs them.
#include <d2d1.h>

struct IDWriteFactory;

class D2DDevice
{
public:
    D2DDevice() = default;
    D2DDevice(const D2DDevice&) = delete;
    D2DDevice& operator=(const D2DDevice&) = delete;

    // Makes both factories once (later calls answer as the first did); FALSE, with nothing
    // kept, when either cannot be made.
    BOOL InitD2D(D2D1_FACTORY_TYPE factoryType, int writeFactoryType);
    // Releases the factories; harmless when none exist.
    static void Uninitialize();
    static BOOL IsUsable() { return m_bUsable; }

    // Owned here between InitD2D and Uninitialize.
    static ID2D1Factory* m_pD2DFactory;
    static IDWriteFactory* m_pDWriteFactory;
    static BOOL m_bUsable;
};
