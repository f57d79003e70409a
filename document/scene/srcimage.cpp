// The pictures of played pages, kept once by digest.
#include "document/scene/srcimage.h"

#include "document/core/esdtimg.h"

srcImage::srcImage(esDtImg* image) : m_code(image->GetMD5().GetCode()), m_pImage(image)
{
    m_pImage->AddRef();
}

srcImage::~srcImage()
{
    m_pImage->Release();
}

Gdiplus::Image* srcImage::GetImage()
{
    return m_pImage->GetImage();
}

void srcImage::Sign()
{
    m_pImage->Sign();
}

void srcImage::Resign()
{
    m_pImage->Resign();
}

namespace
{
// A metafile's nominal pixel side: the longer side becomes 1600.
UINT Nominal(UINT side, UINT w, UINT h)
{
    const UINT longer = w > h ? w : h;
    if (longer == 0) return 0;
    return (UINT)((unsigned long long)side * 1600 / longer);
}
} // namespace

UINT srcImage::GetWidth() const
{
    const UINT w = m_pImage->GetWidth();
    if (m_pImage->GetType() == Gdiplus::ImageTypeBitmap) return w;
    return Nominal(w, w, m_pImage->GetHeight());
}

UINT srcImage::GetHeight() const
{
    const UINT h = m_pImage->GetHeight();
    if (m_pImage->GetType() == Gdiplus::ImageTypeBitmap) return h;
    return Nominal(h, m_pImage->GetWidth(), h);
}

srcImage* elfImageMap::Find(const eg_gi::es_md5_code& code) const
{
    const auto it = m_index.find(code);
    if (it == m_index.end() || it->second >= m_images.size()) return nullptr;
    return m_images[it->second].get();
}

srcImage* elfImageMap::Add(srcImage* image, int)
{
    if (!image) return nullptr;
    if (srcImage* stored = Find(image->GetMD5()))
    {
        delete image;
        return stored;
    }
    m_images.emplace_back(image);
    m_index[image->GetMD5()] = m_images.size() - 1;
    return image;
}

void elfImageMap::Clear()
{
    m_index.clear();
    m_images.clear();
}

std::vector<eg_gi::es_md5_code> elfImageMap::GetCodes() const
{
    std::vector<eg_gi::es_md5_code> codes;
    for (const auto& entry : m_index)
        codes.push_back(entry.first);
    return codes;
}
