// The image list's look-ups.
#include "document/style/esimagesheet.h"

int esImageSheet::GetImageIndex(esDtImg* image)
{
    if (!image) return -1;
    // Compares addresses, not contents: an equal picture held in another object gets an entry of
    // its own.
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
        // An undecided answer is only remembered, since a later certain match still wins: answers
        // 0, 2, 1 give index 2.
        if (answer != 0 && maybe < 0) maybe = i;
    }
    return maybe;
}

esImageSheet::Key esImageSheet::KeyOf(const esImageObj* image)
{
    esDtImg* picture = image ? image->GetImage() : nullptr;
    // Entries without a picture all share the empty key.
    if (!picture) return Key();
    // Equal pictures have equal digest bytes and counts.
    const eg_gi::egMd5& md5 = picture->GetMD5();
    BYTE bytes[24];
    md5.GetDigestBytes(bytes);
    md5.GetCountBytes(bytes + 16);
    return Key(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void esImageSheet::SyncDigests()
{
    // A changed list may have moved its entries, so stored indexes hold only while the counter
    // matches.
    if (m_nDigestChanges == GetChanges()) return;
    m_byDigest.clear();
    for (int i = 0; i < GetCount(); i++) m_byDigest[KeyOf((*this)[i])].push_back(i);
    m_nDigestChanges = GetChanges();
}

int esImageSheet::GetIndex(esImageObj* image)
{
    if (!image) return 0;
    // An entry of the list knows its place.
    if (image->m_wIndex < GetCount() && (*this)[image->m_wIndex] == image) return image->m_wIndex;
    SyncDigests();
    const Key key = KeyOf(image);
    auto found = m_byDigest.find(key);
    if (found != m_byDigest.end())
        for (int i : found->second)
        {
            // Tested before the comparison: an image already listed must not reach the delete
            // below.
            if ((*this)[i] == image) return i;
            if ((*this)[i]->IsEqual(image) == 1)
            {
                // The list takes over the image: after a match the caller may use only the
                // returned index.
                delete image;
                return i;
            }
        }
    const int added = Add(image);
    if (added >= 0)
    {
        m_byDigest[key].push_back(added);
        // The map already includes the new entry, so recording the counter spares a full rebuild
        // at the next call.
        m_nDigestChanges = GetChanges();
    }
    return added;
}
