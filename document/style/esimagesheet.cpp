// The image list's look-ups.
#include "document/style/esimagesheet.h"

int esImageSheet::GetImageIndex(esDtImg* image)
{
    if (!image) return -1;
    for (int i = 0; i < GetCount(); i++)
        if ((*this)[i]->GetImage() == image) return i;
    return Add(new esImageObj(image));
}

esDtImg* esImageSheet::GetImage(int index) const
{
    return index >= 0 && index < GetCount() ? (*this)[index]->GetImage() : nullptr;
}

int esImageSheet::Find(esImageObj* image)
{
    int maybe = -1;
    for (int i = 0; i < GetCount(); i++)
    {
        const int answer = (*this)[i]->IsEqual(image);
        if (answer == 1) return i;
        if (answer != 0 && maybe < 0) maybe = i;
    }
    return maybe;
}

int esImageSheet::GetIndex(esImageObj* image)
{
    if (!image) return 0;
    const int own = IndexOfEntry(image);
    if (own >= 0) return own;
    for (int i = 0; i < GetCount(); i++)
        if ((*this)[i]->IsEqual(image) == 1)
        {
            delete image;
            return i;
        }
    return Add(image);
}
