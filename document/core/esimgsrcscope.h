#pragma once
// Tells a PDF painter's image cache where a picture comes from while one call draws it, so that
// the PDF writer embeds the stored data (one embedding per source and adjustments) instead of
// nothing. The entry goes afterwards, or the one it replaced comes back: the picture's address
// may belong to another picture once this one is freed. Nothing without a cache.
#include <gdiplus.h>

#include "base/zminimap.h"
#include "base/znocopy.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egrender.h"

#include <memory>

class esImageSourceScope
{
public:
    esImageSourceScope(eg_gi::egImageCache* cache, const Gdiplus::Image* picture, const eg_gi::egImgSrc& source)
        : m_pCache(picture ? cache : nullptr), m_pPicture(picture)
    {
        if (!m_pCache) return;
        if (const eg_gi::egImgSrc* before = m_pCache->Lookup(picture))
            m_before = std::make_unique<eg_gi::egImgSrc>(*before);
        m_pCache->SetAt(picture, source);
    }
    ~esImageSourceScope()
    {
        if (!m_pCache) return;
        if (m_before)
            m_pCache->SetAt(m_pPicture, *m_before);
        else
            m_pCache->RemoveKey(m_pPicture);
    }
    Z_NO_COPY(esImageSourceScope);

private:
    eg_gi::egImageCache* m_pCache;
    const Gdiplus::Image* m_pPicture;
    std::unique_ptr<eg_gi::egImgSrc> m_before;
};
