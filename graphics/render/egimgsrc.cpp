/*
 * Ties a digest to the stored picture it came from and hands out that picture's bytes. A fresh
 * source copies the picture's digest, so GetImageData can match it; after Write the digest no
 * longer matches and GetImageData gives 0, while GetBitmapBits, which checks only the picture's
 * type, still reads the bytes.
 */
#include "graphics/render/egimgsrc.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/render/egimagecache.h"

#include <cstring>

namespace eg_gi
{
egImgSrc::egImgSrc(eg_orgimg* picture) : m_pImage(picture)
{
    if (picture)
    {
        CopyFrom(&picture->GetMD5());
    }
    else
    {
        std::memset(m_state, 0, sizeof(m_state));
        std::memset(m_count, 0, sizeof(m_count));
    }
}

egImgSrc::egImgSrc(const egImgSrc& other) : egMd5(other), m_pImage(other.m_pImage) {}

egImgSrc& egImgSrc::operator=(const egImgSrc& other)
{
    egMd5::operator=(other);
    m_pImage = other.m_pImage;
    return *this;
}

egImgSrc::~egImgSrc() {}

bool egImgSrc::operator==(const egImgSrc& other) const
{
    return m_pImage == other.m_pImage && std::memcmp(m_state, other.m_state, sizeof(m_state)) == 0 &&
           std::memcmp(m_count, other.m_count, sizeof(m_count)) == 0;
}

int egImgSrc::GetBitmapBits(const std::function<void(void*, int)>& fn)
{
    if (!m_pImage || m_pImage->GetType() != Gdiplus::ImageTypeBitmap)
    {
        return 0;
    }
    return m_pImage->ReadData(fn);
}

int egImgSrc::GetImageData(const GUID& format, const std::function<void(void*, int)>& fn)
{
    if (!m_pImage || !m_pImage->GetMD5().IsEqual(*this) ||
        std::memcmp(&m_pImage->GetRawFormat(), &format, sizeof(GUID)) != 0)
    {
        return 0;
    }
    return m_pImage->ReadData(fn);
}

void egImgSrc::Write(int variant, const std::function<void(zArchive&)>& fn)
{
    zMemory block(4096);
    zArchive ar(&block, 0, 0);
    ar.WriteInt32(variant);
    BYTE bytes[24];
    // The old key goes in as 16 digest bytes followed by 8 count bytes, 24 in all, taken before
    // Reset replaces it; re-keying twice therefore chains the digests, and the order of the calls
    // matters.
    GetDigestBytes(bytes);
    GetCountBytes(bytes + 16);
    ar.Write(bytes, sizeof(bytes));
    if (fn)
    {
        fn(ar);
    }
    ar.Close();
    Reset(block.GetData() ? block.GetData() : bytes, block.GetLength());
}

} // namespace eg_gi
