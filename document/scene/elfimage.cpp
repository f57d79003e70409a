// The scene's picture attribute.
#include "document/scene/elfimage.h"

#include "document/scene/elfpage.h"
#include "document/scene/srcimage.h"

// Ties a picture attribute to a rendition, either at construction from a given source or at load
// by digest from the page, and hands that rendition's bitmap to the Direct2D pass.
elfImage::elfImage(srcImage* image, const ES_IMAGE_ATTRIB* attrib) : elfSource(210)
{
    if (attrib) m_attrib = *attrib;
    if (!image) return;
    m_code = image->GetMD5();
    // The attributes must be copied before this call, which picks the rendition by them.
    m_pItem = image->GetImgItem(&m_attrib);
}

int elfImage::OnLoad(elfPage* page)
{
    if (m_pItem) return 1;
    if (!IsSet()) return 0;
    if (srcImage* source = page ? page->FindImage(m_code) : nullptr) m_pItem = source->GetImgItem(&m_attrib);
    return 1;
}

void elfImage::GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD, DWORD)
{
    if (!m_pItem) return;
    sources->pImage = target ? m_pItem->GetD2DBitmap(target) : nullptr;
}
