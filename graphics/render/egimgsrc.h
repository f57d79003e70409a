#pragma once
// An image source of the PDF writer's picture cache: a digest plus the stored picture it came
// from. The source hands out the picture's encoded bytes only while its digest still names
// them; a picture drawn with changed attributes is re-keyed (Write) so that it gets a digest
// of its own.
#include "graphics/render/egmd5.h"

#include <functional>

class zArchive;

namespace eg_gi
{
class eg_orgimg;

class egImgSrc : public egMd5
{
public:
    // The picture is borrowed: it must outlive every use of the source. Without one the
    // digest and count are all zero.
    explicit egImgSrc(eg_orgimg* picture = nullptr);
    egImgSrc(const egImgSrc& other);
    egImgSrc& operator=(const egImgSrc& other);
    ~egImgSrc() override;

    // Same picture, same 16 digest bytes and same 8 count bytes.
    bool operator==(const egImgSrc& other) const;
    eg_orgimg* GetDtImg() const { return m_pImage; }

    // The stored bytes of a bitmap picture; 0 without one.
    int GetBitmapBits(const std::function<void(void*, int)>& fn);
    // The stored bytes when they are still what the digest names and are in that format.
    int GetImageData(const GUID& format, const std::function<void(void*, int)>& fn);
    // Re-keys the source: the new digest is the MD5 of the variant, the old digest and count,
    // and whatever fn writes.
    void Write(int variant, const std::function<void(zArchive&)>& fn);

private:
    eg_orgimg* m_pImage;
};

} // namespace eg_gi
