#pragma once
// Using pictures: esImage, the short-lived handle through which drawing and editing code uses a
// stored picture (it keeps the decoded picture alive while it exists); esOleImg, the metafile
// pictures of embedded objects, shared by digest so that identical ones are held once;
// esImageItem and esImageList, the thumbnails and the simple list the fill dialogs show.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "base/znocopy.h"
#include "base/ztypedmap.h"
#include "base/zstring.h"
#include "base/zgeometry.h"
#include "document/brushes/esbufmap.h"
#include "document/core/esdtimg.h"

namespace eg_gui
{
class GDC;
}

class esOleImg : public esDtImg
{
public:
    // The shared picture of the metafile (taken: deleted on failure, or when a registered twin
    // is returned instead); null when it cannot be encoded.
    static esOleImg* FormMetaFile(Gdiplus::Metafile* metafile);

    ZOBJECT_IDENTITY_DECL(esOleImg);

    const zwstr& GetKey() const { return m_key; }
    // Registered pictures by the hexadecimal text of their digest. Used on the document's
    // thread only.
    static zMapStringToPtr m_mtmap;

protected:
    esOleImg(HGLOBAL data, const GUID& format, Gdiplus::Image* image) : esDtImg(data, format, image) {}
    // Leaves the table when it is the registered picture.
    ~esOleImg() override;
    // This picture registered, or the registered twin (this one deleted).
    esOleImg* GetImplement();

private:
    zwstr m_key;
};

class esImage
{
public:
    // Signs the picture (may be null) for the life of the handle.
    explicit esImage(esDtImg* image);
    explicit esImage(const esImageObj* obj);
    Z_NO_COPY(esImage);
    ~esImage();
    // Resigns and forgets the picture.
    esDtImg* Detach();

    esDtImg* GetDtImg() const { return m_pImage; }
    // The decoded picture (decoding it when needed); null without one. Owned by the picture.
    Gdiplus::Image* GetImage();
    int GetType() const;
    const GUID& GetRawForamt() const;
    // Pixel size; 10 without a picture.
    int GetWidth() const;
    int GetHeight() const;
    // Size in document units (400 a millimetre) at the picture's resolution (96 dpi when it
    // has none); 4000 x 4000 without a picture.
    zSize GetLagicSize();

    // Bitmaps coloured by the attributes, metafiles as they are, stretched into dest.
    void Draw(eg_gui::GDC* dc, const RECT* dest, const ES_IMAGE_ATTRIB* attrib, BYTE opacity);
    // New bitmaps owned by the caller, or null: a plain copy; w x h with the picture stretched
    // over transparent white; a 32-bit ARGB copy coloured by the attributes (bitmaps only).
    Gdiplus::Bitmap* MakeBitmap();
    Gdiplus::Bitmap* MakeBitmap(int w, int h);
    Gdiplus::Bitmap* MakeBitmap(const ES_IMAGE_ATTRIB* attrib, BYTE opacity);
    // A buffer map over a plain copy, holding one reference; null without a bitmap.
    esBufMap* CreateBufferedBitmap();

    // The part r of a bitmap as a new picture (reference count 0) in the picture's format; the
    // picture itself when r, clamped to it, is all of it, empty, or for a metafile.
    esDtImg* Clip(const RECT* r);
    // 1 when r is (0, 0, width, height).
    int IsEqualRect(const RECT* r) const;
    // Filtered copies of a bitmap as new entries (owned by the caller); null for metafiles or
    // when the pixels cannot be had or encoded.
    esImageObj* GetSharpened(double amount);
    esImageObj* GetSoftened(double amount);

    // Places the picture in a frame by fit 1 fill, 2 fit, 3 left, 4 right, 5 top, 6 bottom,
    // 7 actual size (the pixel size with pixelSize, else the logical size): src in picture
    // pixels, dest narrowed. 0, nothing changed, for another fit, an empty frame or no picture.
    int CalcDrawRect(Gdiplus::RectF& dest, Gdiplus::RectF& src, int fit, int pixelSize);

private:
    // A 32-bit ARGB copy of the bitmap's pixels, or null.
    Gdiplus::Bitmap* PixelCopy();
    // The copy processed by fn while locked, encoded in format as a new entry; null when it
    // cannot be had, locked or encoded.
    esImageObj* Filtered(const GUID& format, const std::function<void(const esPixelLock&)>& fn);

    esDtImg* m_pImage;
};

class esImageItem : public esImageObj
{
public:
    // References the picture and makes its thumbnail.
    explicit esImageItem(esDtImg* image);
    Z_NO_COPY(esImageItem);
    ~esImageItem() override;

    Gdiplus::Bitmap* GetThumbnail() const { return m_pThumbnail; }

    // The thumbnail size in pixels.
    static int m_nImgWidth;
    static int m_nImageHeight;

protected:
    void MakeTthumbnail();

private:
    friend class esImageList;
    esImageItem* m_pNext = nullptr;
    Gdiplus::Bitmap* m_pThumbnail = nullptr;
};

class esImageList
{
public:
    esImageList() = default;
    Z_NO_COPY(esImageList);
    ~esImageList() { RemoveAllItems(); }

    void RemoveAllItems();
    // Takes the item; its index.
    int AddNewItem(esImageItem* item);
    // Null out of range.
    esImageItem* GetImage(int index) const;
    // The first item whose picture equals pic; -1 when none.
    int GetImageIndex(esDtImg* pic) const;
    int GetCount() const { return m_nCount; }
    // The items before this index are the built-in pictures; -1 until EndSysPicLoad.
    int GetSysCount() const { return m_nSysCount; }
    void EndSysPicLoad() { m_nSysCount = m_nCount; }
    // The top-left part of the item's picture, r's size in picture pixels, unscaled into r.
    void Draw(eg_gui::GDC* dc, int index, const RECT* r);
    // r tiled with tile from its top-left corner, outlined by a one-pixel frame.
    static void FillRect(eg_gui::GDC* dc, Gdiplus::Image* tile, const RECT* r, Gdiplus::WrapMode wrap,
                         const Gdiplus::Color& frame);

private:
    esImageItem* m_pFirst = nullptr;
    esImageItem* m_pLast = nullptr;
    int m_nCount = 0;
    int m_nSysCount = -1;
};
