// Bitmaps made from pixels on a boss.
#include "document/player/direct2d/d2dbitmap.h"

#include "document/player/direct2d/d2drendertarget.h"

D2DBitmap::D2DBitmap(int alphaOnly, int premultiplied)
{
    m_props.pixelFormat.format = alphaOnly ? DXGI_FORMAT_A8_UNORM : DXGI_FORMAT_B8G8R8A8_UNORM;
    m_props.pixelFormat.alphaMode =
        alphaOnly || premultiplied ? D2D1_ALPHA_MODE_PREMULTIPLIED : D2D1_ALPHA_MODE_IGNORE;
    m_props.dpiX = 0;
    m_props.dpiY = 0;
}

D2DBitmap::~D2DBitmap()
{
    Detach();
    if (m_pBitmap) m_pBitmap->Release();
    m_pBitmap = nullptr;
}

void D2DBitmap::Destroy()
{
    D2DDependentResource::Destroy();
    if (m_pBitmap) m_pBitmap->Release();
    m_pBitmap = nullptr;
}

int D2DBitmap::IsValid(D2DRenderTarget* target) const
{
    return IsOwnedFor(target) && m_pBitmap ? 1 : 0;
}

int D2DBitmap::Create(D2DRenderTarget* target, unsigned width, unsigned height, const void* pixels, unsigned pitch)
{
    OnCreate(target, [&](D2DBossRenderTarget* boss) {
        ID2D1RenderTarget* native = boss->GetRenderTarget();
        ID2D1Bitmap* bitmap = nullptr;
        if (!native || native->CreateBitmap(D2D1_SIZE_U{width, height}, pixels, pitch, &m_props, &bitmap) < 0 ||
            !bitmap)
            return 0;
        m_pBitmap = bitmap;
        return 1;
    });
    return m_pBitmap ? 1 : 0;
}

D2DSizeF D2DBitmap::GetSize() const
{
    return m_pBitmap ? D2DSizeF(m_pBitmap->GetSize()) : D2DSizeF();
}
