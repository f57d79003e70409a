// The pictures of played pages, kept once by digest.
#include "base/znocopy.h"
#include "document/scene/srcimage.h"

#include "document/brushes/esbufmap.h"
#include "document/core/epdraw.h"
#include "document/core/esdtimg.h"

#include <cstring>

// The digest is read once, here. It stays the same when Rasterise later swaps the stored picture,
// so the key under which elfImageMap keeps this source still fits.
srcImage::srcImage(esDtImg* image) : m_code(image->GetMD5().GetCode()), m_pImage(image)
{
    m_pImage->AddRef();
}

srcImage::~srcImage()
{
    // The renditions first: a plain one still holds a pin on the stored picture.
    m_items.RemoveAllItems();
    m_pImage->Release();
}

Gdiplus::Image* srcImage::GetImage()
{
    // GetBitmap calls this while it already holds the section, so the lock must allow the same
    // thread to enter again.
    zSectionLocker lock(&m_items);
    return m_pImage->GetImage();
}

esDtImg* srcImage::GetData() const
{
    // The lock keeps the read apart from the swap in Rasterise. No reference is added for the
    // caller.
    zSectionLocker lock(&m_items);
    return m_pImage;
}

void srcImage::Sign()
{
    zSectionLocker lock(&m_items);
    m_pImage->Sign();
}

void srcImage::Resign()
{
    zSectionLocker lock(&m_items);
    m_pImage->Resign();
}

namespace
{
// The largest side a picture is turned into pixels at: as large as any Direct2D bitmap.
const UINT kSrcMaxSide = 16384;

// A metafile's nominal pixel side: the longer side becomes 1600.
UINT Nominal(UINT side, UINT w, UINT h)
{
    const UINT longer = w > h ? w : h;
    if (longer == 0) return 0;
    // Widened before multiplying, since a side of 3000000 times 1600 exceeds 32 bits. An 800 by
    // 400 picture gives 1600 and 800. The division rounds down, so 5000 by 2 gives a height of 0,
    // which Rasterise refuses.
    return (UINT)((unsigned long long)side * 1600 / longer);
}

void Unpin(esDtImg* image)
{
    if (!image) return;
    // The pin goes first, because dropping the reference may free the picture.
    image->Resign();
    image->Release();
}

// The picture's whole pixels locked premultiplied for reading, or nothing locked.
class srcPixels
{
public:
    explicit srcPixels(Gdiplus::Bitmap* bitmap) : m_pBitmap(bitmap)
    {
        const UINT w = bitmap->GetWidth(), h = bitmap->GetHeight();
        // Returning here leaves m_bLocked at 0, so Upload reads no pixels and the destructor
        // unlocks nothing.
        if (!w || !h || w > kSrcMaxSide || h > kSrcMaxSide) return;
        const Gdiplus::Rect all(0, 0, (INT)w, (INT)h);
        m_bLocked = bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &m_data) ==
                        Gdiplus::Ok &&
                    m_data.Scan0 && m_data.Stride > 0;
    }
    Z_NO_COPY(srcPixels);
    ~srcPixels()
    {
        // The bitmap is borrowed and must outlive this object.
        if (m_bLocked) m_pBitmap->UnlockBits(&m_data);
    }
    bool IsLocked() const { return m_bLocked; }
    const Gdiplus::BitmapData& Data() const { return m_data; }

private:
    Gdiplus::Bitmap* m_pBitmap;
    Gdiplus::BitmapData m_data{};
    bool m_bLocked = false;
};
} // namespace

UINT srcImage::GetWidth() const
{
    zSectionLocker lock(&m_items);
    const UINT w = m_pImage->GetWidth();
    // Type and size are read under one lock, so they belong to the same picture. A raster is made
    // at the nominal size, so the answer does not change when it replaces its metafile.
    if (m_pImage->GetType() == Gdiplus::ImageTypeBitmap) return w;
    return Nominal(w, w, m_pImage->GetHeight());
}

UINT srcImage::GetHeight() const
{
    zSectionLocker lock(&m_items);
    const UINT h = m_pImage->GetHeight();
    if (m_pImage->GetType() == Gdiplus::ImageTypeBitmap) return h;
    return Nominal(h, m_pImage->GetWidth(), h);
}

esDtImg* srcImage::Pin()
{
    zSectionLocker lock(&m_items);
    // The caller gets the very object that was pinned and must pass that one to Unpin: m_pImage
    // may point to a raster by then.
    esDtImg* image = m_pImage;
    image->AddRef();
    image->Sign();
    return image;
}

Gdiplus::Bitmap* srcImage::GetBitmap()
{
    zSectionLocker lock(&m_items);
    Gdiplus::Image* image = GetImage();
    if (!image) return nullptr;
    if (image->GetType() == Gdiplus::ImageTypeBitmap) return static_cast<Gdiplus::Bitmap*>(image);
    // This happens once per source when it succeeds, since later calls find the raster and leave
    // by the line above.
    if (image->GetType() == Gdiplus::ImageTypeMetafile) return Rasterise(image);
    return nullptr;
}

Gdiplus::Bitmap* srcImage::Rasterise(Gdiplus::Image* metafile)
{
    const UINT w = GetWidth(), h = GetHeight();
    // A metafile without a size is no picture.
    if (!w || !h) return nullptr;
    // The metafile drawn below belongs to the stored picture, which has to stay decoded until the
    // raster has been made.
    esDtImg* old = Pin();
    Gdiplus::Bitmap* bitmap = epCreateBitmat((int)w, (int)h, Gdiplus::PixelFormat32bppARGB);
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok)
    {
        Gdiplus::Graphics g(bitmap);
        g.Clear(Gdiplus::Color(0, 255, 255, 255));
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.DrawImage(metafile, 0, 0, (INT)w, (INT)h);
    }
    else
    {
        delete bitmap;
        bitmap = nullptr;
    }
    GUID png = Gdiplus::ImageFormatPNG;
    esDtImg* raster = bitmap ? esDtImg::FromImage(bitmap, png) : nullptr;
    Unpin(old);
    // On failure the metafile stays stored, so the next call tries again.
    if (!raster) return nullptr;
    raster->AddRef();
    // Gives up only the source's own reference. A plain rendition that pinned the metafile keeps
    // it alive and goes on showing it.
    m_pImage->Release();
    m_pImage = raster;
    Gdiplus::Image* image = m_pImage->GetImage();
    return image && image->GetType() == Gdiplus::ImageTypeBitmap ? static_cast<Gdiplus::Bitmap*>(image) : nullptr;
}

Gdiplus::Bitmap* srcImage::MakeBitmap()
{
    zSectionLocker lock(&m_items);
    // Rasterised first, so that the pin below holds the picture that is copied.
    if (!GetBitmap()) return nullptr;
    esDtImg* pinned = Pin();
    // Asked for again under the pin, because the pointer from the first call was not protected
    // from the cache.
    Gdiplus::Bitmap* bitmap = GetBitmap();
    Gdiplus::Bitmap* copy = nullptr;
    if (bitmap)
    {
        const INT w = (INT)bitmap->GetWidth(), h = (INT)bitmap->GetHeight();
        if (w > 0 && h > 0) copy = bitmap->Clone(Gdiplus::Rect(0, 0, w, h), Gdiplus::PixelFormat32bppARGB);
    }
    Unpin(pinned);
    // GDI+ can return an object that holds only an error status, so a non-null copy is not yet a
    // usable one.
    if (copy && copy->GetLastStatus() != Gdiplus::Ok)
    {
        delete copy;
        copy = nullptr;
    }
    return copy;
}

srcImgItem* srcImage::GetImgItem(const ES_IMAGE_ATTRIB* attributes)
{
    const ES_IMAGE_ATTRIB plain;
    // Null and an explicit default record therefore find the same rendition.
    if (!attributes) attributes = &plain;
    zSectionLocker lock(&m_items);
    for (auto* pos = m_items.GetHeadPosition(); pos;)
        if (srcImgItem* item = m_items.GetNext(pos); item->IsAttributes(attributes)) return item;
    auto* item = new srcImgItem(this, attributes);
    // The list owns the item, so the returned pointer lasts as long as the source.
    m_items.AddTail(item);
    return item;
}

// ---------------------------------------------------------------- renditions

srcImgItem::srcImgItem(srcImage* source, const ES_IMAGE_ATTRIB* attributes)
    : m_attrib(attributes ? *attributes : ES_IMAGE_ATTRIB{}), m_bPlain(m_attrib.IsPlain(255)), m_pSource(source)
{
}

srcImgItem::~srcImgItem()
{
    m_bitmap.Destroy();
    // A pin means m_pImage is part of the stored picture and must not be deleted here. Without one
    // it is the processed copy, which this rendition owns, or null.
    if (m_pPinned)
        Unpin(m_pPinned);
    else
        delete m_pImage;
}

int srcImgItem::IsAttributes(const ES_IMAGE_ATTRIB* attributes) const
{
    return attributes && std::memcmp(&m_attrib, attributes, sizeof(m_attrib)) == 0 ? 1 : 0;
}

Gdiplus::Bitmap* srcImgItem::Process()
{
    // Works on a copy, so the picture shared with the other renditions is left as it was.
    Gdiplus::Bitmap* copy = m_pSource->MakeBitmap();
    if (!copy) return nullptr;
    esBufMap map(copy);
    map.Build(&m_attrib, 255);
    return map.Detach();
}

Gdiplus::Image* srcImgItem::GetImage()
{
    // Renditions have no lock of their own: they use the source's section, which Pin and
    // MakeBitmap enter again. A failed attempt leaves m_pImage null, so the next call retries.
    zSectionLocker lock(&m_pSource->m_items);
    if (m_pImage) return m_pImage;
    if (!m_bPlain)
    {
        m_pImage = Process();
        return m_pImage;
    }
    // Pinned before it is decoded, so that the cache cannot drop it in between.
    esDtImg* pinned = m_pSource->Pin();
    m_pImage = pinned->GetImage();
    if (m_pImage)
        m_pPinned = pinned;
    else
        Unpin(pinned);
    return m_pImage;
}

void srcImgItem::Upload(D2DRenderTarget* target, Gdiplus::Bitmap* bitmap)
{
    if (!bitmap) return;
    // The pixels stay locked until this method returns, past the Create call that reads them.
    srcPixels pixels(bitmap);
    if (!pixels.IsLocked()) return;
    const Gdiplus::BitmapData& data = pixels.Data();
    m_bitmap.Create(target, data.Width, data.Height, data.Scan0, (unsigned)data.Stride);
}

D2DBitmap* srcImgItem::GetD2DBitmap(D2DRenderTarget* target)
{
    if (!target) return nullptr;
    zSectionLocker lock(&m_pSource->m_items);
    // There is one bitmap per rendition, so a target it is not valid for causes a new upload in
    // its place.
    if (m_bitmap.IsValid(target)) return &m_bitmap;
    if (m_bPlain)
    {
        // Rasterised first, so that the pin holds the picture that is uploaded.
        if (m_pSource->GetBitmap())
        {
            esDtImg* pinned = m_pSource->Pin();
            Upload(target, m_pSource->GetBitmap());
            Unpin(pinned);
        }
    }
    else
    {
        // A temporary copy, separate from the one GetImage keeps, freed once its pixels are
        // uploaded.
        std::unique_ptr<Gdiplus::Bitmap> processed(Process());
        Upload(target, processed.get());
    }
    // Upload reports no result, so validity is tested again to turn any failure into null.
    return m_bitmap.IsValid(target) ? &m_bitmap : nullptr;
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
        // The caller must go on with the returned pointer, as the one passed in is gone.
        delete image;
        return stored;
    }
    m_images.emplace_back(image);
    // The index holds positions: the third new digest gets 2. They stay right because sources are
    // only appended until Clear empties everything. Growth of the vector moves the owning
    // pointers, not the sources, so pointers handed out remain good.
    m_index[image->GetMD5()] = m_images.size() - 1;
    return image;
}

void elfImageMap::Clear()
{
    // Pointers obtained from Find, Add or GetAt end here, along with the renditions of those
    // sources.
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
