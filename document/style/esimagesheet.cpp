#include "document/style/esimagesheet.h"

#include "document/canvas/esdtimg.h"

esImageSheet::esImageSheet()
{
}

esImageSheet::~esImageSheet()
{
}

int esImageSheet::GetImageIndex(esDtImg* image)
{
    if (!image) return -1;
    for (size_t i = 0; i < m_images.size(); i++)
        if (m_images[i]->GetImage() == image) return (int)i;
    m_images.emplace_back(new esImageObj(image));
    return (int)m_images.size() - 1;
}

esDtImg* esImageSheet::GetImage(int index) const
{
    return index >= 0 && index < GetCount() ? m_images[(size_t)index]->GetImage() : nullptr;
}

void esImageSheet::Clear()
{
    m_images.clear();
}
