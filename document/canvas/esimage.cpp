// Picture handles, shared metafile pictures, thumbnails and the picture list.
#include "document/canvas/esimage.h"
#include "base/zchain.h"
#include "document/brushes/esimageplace.h"
#include <cmath>
#include <functional>
#include "document/core/escolorset.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/egimageaide.h"
#include "graphics/render/gdc.h"

namespace
{
// Clamping comes before the narrowing to BYTE because a direct cast would wrap: 260 would turn
// into 4 instead of 255. The fraction is cut, not rounded, so 254.9 gives 254.
int Clamp255(double v)
{
    return v < 0 ? 0 : v > 255 ? 255 : (int)v;
}

// The filtered copy encoded in format as a new entry; the copy is taken.
esImageObj* Wrap(Gdiplus::Bitmap* copy, GUID format)
{
    // A picture that cannot be encoded gives null here, and the filters hand that null on to their
    // caller.
    esDtImg* picture = esDtImg::FromImage(copy, format);
    return picture ? new esImageObj(picture) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- shared metafile pictures

const WCHAR esOleImg::classid_esOleImg[] = u"esOleImg";
ZOBJECT_IDENTITY(esOleImg, esDtImg)

zMapStringToPtr esOleImg::m_mtmap;

esOleImg* esOleImg::FormMetaFile(Gdiplus::Metafile* metafile)
{
    if (!metafile) return nullptr;
    // The encoded bytes are needed first: the digest that finds a twin and the byte comparison
    // that confirms it both belong to the stored picture, not to the live metafile.
    HGLOBAL bytes = eg_gi::ImageAide::GetImageData(metafile);
    if (!bytes)
    {
        delete metafile;
        return nullptr;
    }
    GUID format{};
    metafile->GetRawFormat(&format);
    // The new object may already be deleted when GetImplement returns, so only the returned
    // pointer may be used.
    return (new esOleImg(bytes, format, metafile))->GetImplement();
}

// Three outcomes: an equal twin replaces this object; a picture with the same digest but other
// bytes leaves this one alive and unregistered; otherwise this one is registered. m_key is set in
// the last case only, so an empty key marks a picture that is not in the table.
esOleImg* esOleImg::GetImplement()
{
    const zwstr key = GetMD5().ToStr32();
    void* found = nullptr;
    if (m_mtmap.Lookup(key, found) && found)
    {
        auto* twin = static_cast<esOleImg*>(found);
        // Equal digests are confirmed by the bytes before one picture stands for the other.
        if (twin->IsEqual(this))
        {
            // m_key is still empty here, so the destructor leaves the twin's entry alone.
            delete this;
            return twin;
        }
        return this;
    }
    m_key = key;
    m_mtmap.SetAt(m_key, this);
    return this;
}

esOleImg::~esOleImg()
{
    void* found = nullptr;
    // The table holds bare pointers, so a registered picture must take its entry out before it
    // goes. The comparison with this keeps it from removing an entry that stands for another
    // object.
    if (!m_key.IsEmpty() && m_mtmap.Lookup(m_key, found) && found == this) m_mtmap.RemoveKey(m_key);
}

// ---------------------------------------------------------------- handles

esImage::esImage(esDtImg* image) : m_pImage(image)
{
    if (m_pImage) m_pImage->Sign();
}

// A null entry gives an empty handle, which the methods below answer with null, zero or their
// fallback sizes.
esImage::esImage(const esImageObj* obj) : esImage(obj ? obj->GetDtImg() : nullptr) {}

esImage::~esImage()
{
    Detach();
}

// The handle's reference is given up before the pointer is returned, so the caller receives no
// reference with it. A second call, or the destructor after it, finds null and does not resign
// twice.
esDtImg* esImage::Detach()
{
    esDtImg* image = m_pImage;
    if (image) image->Resign();
    m_pImage = nullptr;
    return image;
}

Gdiplus::Image* esImage::GetImage()
{
    return m_pImage ? m_pImage->GetImage() : nullptr;
}

int esImage::GetType() const
{
    return m_pImage ? (int)m_pImage->GetKind() : 0;
}

const GUID& esImage::GetRawForamt() const
{
    // Static because the function returns a reference, which has to outlive the call.
    static const GUID kNone{};
    return m_pImage ? m_pImage->GetRawFormat() : kNone;
}

int esImage::GetWidth() const
{
    return m_pImage ? (int)m_pImage->GetWidth() : 10;
}

int esImage::GetHeight() const
{
    return m_pImage ? (int)m_pImage->GetHeight() : 10;
}

zSize esImage::GetLagicSize()
{
    return esPictureLogicalSize(m_pImage);
}

void esImage::Draw(eg_gui::GDC* dc, const RECT* dest, const ES_IMAGE_ATTRIB* attrib, BYTE opacity)
{
    if (!dc || !dest || !attrib) return;
    Gdiplus::Image* image = GetImage();
    if (!image) return;
    Gdiplus::Graphics g(dc->GetSafeHdc());
    const INT x = (INT)dest->left, y = (INT)dest->top;
    const INT w = (INT)(dest->right - dest->left), h = (INT)(dest->bottom - dest->top);
    if (image->GetType() == Gdiplus::ImageTypeBitmap)
    {
        // The attributes and the opacity act on a temporary copy, so the stored picture keeps its
        // pixels. When no copy can be made nothing is drawn.
        Gdiplus::Bitmap* coloured = MakeBitmap(attrib, opacity);
        if (coloured) g.DrawImage(coloured, x, y, w, h);
        delete coloured;
    }
    else if (image->GetType() == Gdiplus::ImageTypeMetafile)
    {
        g.DrawImage(image, x, y, w, h);
    }
}

Gdiplus::Bitmap* esImage::MakeBitmap()
{
    Gdiplus::Image* image = GetImage();
    return image ? eg_gi::ImageAide::MakeBitmap(image) : nullptr;
}

Gdiplus::Bitmap* esImage::MakeBitmap(int w, int h)
{
    Gdiplus::Image* image = GetImage();
    if (!image || w <= 0 || h <= 0) return nullptr;
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    // A GDI+ constructor reports failure through its status, not through a null pointer.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete bitmap;
        return nullptr;
    }
    Gdiplus::Graphics g(bitmap);
    g.Clear(Gdiplus::Color(0x00FFFFFF));
    g.DrawImage(image, 0, 0, w, h);
    return bitmap;
}

Gdiplus::Bitmap* esImage::PixelCopy()
{
    Gdiplus::Image* image = GetImage();
    // The cast below holds for bitmaps only, so metafiles are refused here, and with them the
    // filters and the attribute colouring that start from this copy.
    if (!image || image->GetType() != Gdiplus::ImageTypeBitmap) return nullptr;
    const INT w = (INT)image->GetWidth(), h = (INT)image->GetHeight();
    if (w <= 0 || h <= 0) return nullptr;
    // Cloning into 32-bit ARGB gives four bytes a pixel whatever the source format, which the
    // filters rely on when they index v[0] to v[3].
    return static_cast<Gdiplus::Bitmap*>(image)->Clone(0, 0, w, h, Gdiplus::PixelFormat32bppARGB);
}

Gdiplus::Bitmap* esImage::MakeBitmap(const ES_IMAGE_ATTRIB* attrib, BYTE opacity)
{
    Gdiplus::Bitmap* copy = PixelCopy();
    if (!copy) return nullptr;
    DWORD colours[12] = {};
    const int swap = esColorSet::GetColors(colours);
    esColorScheme scheme(colours);
    scheme.SetSwap(swap);
    esBufMap map(copy);
    map.Build(&scheme, attrib, opacity);
    // Detach takes the bitmap out of the local map so that it can be returned.
    return map.Detach();
}

esBufMap* esImage::CreateBufferedBitmap()
{
    Gdiplus::Bitmap* copy = MakeBitmap();
    if (!copy) return nullptr;
    auto* map = new esBufMap(copy);
    map->AddRef();
    return map;
}

esDtImg* esImage::Clip(const RECT* r)
{
    return esPictureClip(m_pImage, r);
}

int esImage::IsEqualRect(const RECT* r) const
{
    // Without a picture the size falls back to 10 x 10, so the rectangle (0, 0, 10, 10) then
    // matches.
    return r && r->left == 0 && r->top == 0 && r->right == GetWidth() && r->bottom == GetHeight() ? 1 : 0;
}

esImageObj* esImage::Filtered(const GUID& format, const std::function<void(const esPixelLock&)>& fn)
{
    Gdiplus::Bitmap* copy = PixelCopy();
    if (!copy) return nullptr;
    {
        // The inner block ends px before Wrap encodes the copy.
        esPixelLock px(copy);
        if (!px.IsLocked())
        {
            delete copy;
            return nullptr;
        }
        fn(px);
    }
    return Wrap(copy, format);
}

esImageObj* esImage::GetSharpened(double amount)
{
    // Checked here because the format is read from the picture before Filtered makes its own
    // check.
    if (!m_pImage) return nullptr;
    return Filtered(m_pImage->GetRawFormat(), [amount](const esPixelLock& px) {
        // Starts at 1 because each pixel is compared with its upper-left neighbour, which row 0
        // and column 0 lack. With amount 0.5, a value of 100 beside 80 becomes 100 + 20 * 0.5 =
        // 110.
        for (int y = 1; y < px.Height(); y++)
            for (int x = 1; x < px.Width(); x++)
            {
                BYTE* v = px.At(x, y);
                const BYTE* d = px.At(x - 1, y - 1);
                for (int c = 0; c < 3; c++)
                    v[c] = (BYTE)Clamp255(v[c] + (v[c] - d[c]) * amount);
                v[3] = 255;
            }
    });
}

esImageObj* esImage::GetSoftened(double amount)
{
    return Filtered(Gdiplus::ImageFormatJPEG, [amount](const esPixelLock& px) {
        // The outermost pixels are left alone, having no full ring of eight neighbours.
        for (int y = 1; y + 1 < px.Height(); y++)
            for (int x = 1; x + 1 < px.Width(); x++)
            {
                BYTE* v = px.At(x, y);
                for (int c = 0; c < 3; c++)
                {
                    int sum = 0;
                    for (int dy = -1; dy <= 1; dy++)
                        for (int dx = -1; dx <= 1; dx++)
                            if (dx || dy) sum += px.At(x + dx, y + dy)[c];
                    // Amount is the share the pixel keeps; the rest comes from the neighbours'
                    // mean. For 200 among eight neighbours of 100 and amount 0.5: 100 + 800 * 0.5
                    // / 8 = 150. Amount 1 changes no colour.
                    v[c] = (BYTE)Clamp255(v[c] * amount + sum * (1 - amount) / 8);
                }
                v[3] = 255;
            }
    });
}

int esImage::CalcDrawRect(Gdiplus::RectF& dest, Gdiplus::RectF& src, int fit, int pixelSize)
{
    return esPicturePlace(m_pImage, dest, src, fit, pixelSize);
}

// ---------------------------------------------------------------- thumbnails and the list

int esImageItem::m_nImgWidth = 80;
// Both sizes are read when a thumbnail is made; existing thumbnails keep theirs.
int esImageItem::m_nImageHeight = 80;

esImageItem::esImageItem(esDtImg* image) : esImageObj(image)
{
    MakeTthumbnail();
}

esImageItem::~esImageItem()
{
    delete m_pThumbnail;
}

void esImageItem::MakeTthumbnail()
{
    // This clears the list link, so it must run before the item joins a list; on a listed item it
    // would cut off those behind it.
    m_pNext = nullptr;
    if (!GetDtImg() || m_nImgWidth <= 0 || m_nImageHeight <= 0) return;
    esImage handle(GetDtImg());
    Gdiplus::Image* image = handle.GetImage();
    if (!image) return;
    auto* thumbnail = new Gdiplus::Bitmap(m_nImgWidth, m_nImageHeight, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(thumbnail);
        g.Clear(Gdiplus::Color(0));
        // Stretched to the thumbnail size without keeping proportions: a 160 x 80 picture is
        // squeezed to 80 x 80.
        g.DrawImage(image, 0, 0, m_nImgWidth, m_nImageHeight);
    }
    delete m_pThumbnail;
    m_pThumbnail = thumbnail;
}

void esImageList::RemoveAllItems()
{
    zChain<esImageItem>{&esImageItem::m_pNext, m_pFirst, m_pLast}.DeleteAll();
    m_nCount = 0;
}

// The item must not be in a list already, since its link is overwritten. The index returned is the
// count before the addition, so the first item gets 0.
int esImageList::AddNewItem(esImageItem* item)
{
    if (!item) return -1;
    item->m_pNext = nullptr;
    if (m_pLast)
        m_pLast->m_pNext = item;
    else
        m_pFirst = item;
    m_pLast = item;
    return m_nCount++;
}

esImageItem* esImageList::GetImage(int index) const
{
    if (index < 0 || index >= m_nCount) return nullptr;
    esImageItem* item = m_pFirst;
    for (int i = 0; item && i < index; i++)
        item = item->m_pNext;
    return item;
}

int esImageList::GetImageIndex(esDtImg* pic) const
{
    if (!pic) return -1;
    int i = 0;
    // Pictures are compared by IsEqual, not by pointer. Items without a picture cannot match but
    // still advance the index, which keeps it valid for GetImage.
    for (esImageItem* item = m_pFirst; item; item = item->m_pNext, i++)
        if (item->GetDtImg() && item->GetDtImg()->IsEqual(pic)) return i;
    return -1;
}

void esImageList::Draw(eg_gui::GDC* dc, int index, const RECT* r)
{
    esImageItem* item = GetImage(index);
    if (!dc || !r || !item) return;
    esImage handle(item->GetDtImg());
    Gdiplus::Image* image = handle.GetImage();
    if (!image) return;
    const INT w = (INT)(r->right - r->left), h = (INT)(r->bottom - r->top);
    Gdiplus::Graphics g(dc->GetSafeHdc());
    // The picture itself is drawn, not the thumbnail; source and destination share w and h, so
    // nothing is scaled.
    g.DrawImage(image, Gdiplus::Rect((INT)r->left, (INT)r->top, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
}

void esImageList::FillRect(eg_gui::GDC* dc, Gdiplus::Image* tile, const RECT* r, Gdiplus::WrapMode wrap,
                           const Gdiplus::Color& frame)
{
    if (!dc || !r) return;
    Gdiplus::Graphics g(dc->GetSafeHdc());
    const INT w = (INT)(r->right - r->left), h = (INT)(r->bottom - r->top);
    if (tile)
    {
        Gdiplus::TextureBrush brush(tile, wrap);
        // A texture brush tiles from the origin of the drawing surface; the shift makes the first
        // tile start at r's corner wherever r lies.
        brush.TranslateTransform((Gdiplus::REAL)r->left, (Gdiplus::REAL)r->top);
        g.FillRectangle(&brush, (INT)r->left, (INT)r->top, w, h);
    }
    Gdiplus::Pen pen(frame, 1.0f);
    // Drawn last so the frame lies over the tiles; without a tile only the frame appears.
    g.DrawRectangle(&pen, (INT)r->left, (INT)r->top, w, h);
}
