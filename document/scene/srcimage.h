#pragma once
// The pictures of played pages, each kept once by its digest. Scene items carry a picture's
// digest, never the picture: they find the page's source for it (elfPage::FindImage), and a page
// registers a picture while it loads (elfPage::AddImage). The store is shared by all the pages
// of one player (or owned by the editor's page), so a picture shown on many pages is decoded once.
// A source keeps one rendition per set of display attributes; items share the renditions.
#include <windows.h>
#include <gdiplus.h>
#include <map>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "base/ztypedmap.h"
#include "document/core/esimageattrib.h"
#include "document/player/direct2d/d2dbitmap.h"
#include "graphics/render/egmd5.h"

class esDtImg;
class srcImgItem;

// One picture of the show: holds a reference on the stored picture and its digest, and owns the
// picture's renditions. The renditions' list is also the lock of the source's lazy work: pages
// of one player load and draw on different threads.
class srcImage
{
public:
    // Takes a reference on image (which must not be null).
    explicit srcImage(esDtImg* image);
    // The stored picture and the renditions have one owner: no copies.
    Z_NO_COPY(srcImage);
    // Drops the reference and deletes the renditions.
    virtual ~srcImage();

    const eg_gi::es_md5_code& GetMD5() const { return m_code; }
    // The stored picture (a rasterised metafile replaces it for good).
    esDtImg* GetData() const;
    // The decoded picture, or null when the bytes do not decode; pin it (Sign) while in use.
    Gdiplus::Image* GetImage();
    void Sign();
    void Resign();
    // A bitmap's pixel size; any other picture (a metafile) with its longer side at 1600 and
    // the other in proportion.
    UINT GetWidth() const;
    UINT GetHeight() const;
    // The picture as a bitmap, owned here: a bitmap as it is, a metafile rasterised once at its
    // nominal size (the raster then replaces the stored picture). Null without a picture.
    Gdiplus::Bitmap* GetBitmap();
    // A 32-bit ARGB copy of GetBitmap's picture that the caller owns; null without a picture.
    Gdiplus::Bitmap* MakeBitmap();
    // The rendition whose attributes equal these byte for byte, made and kept when there is
    // none (null attributes: the default record).
    srcImgItem* GetImgItem(const ES_IMAGE_ATTRIB* attributes);
    unsigned GetImgItemCount() const { return m_items.GetCount(); }

private:
    // The stored picture with a reference and a pin, for the caller to drop with Unpin.
    esDtImg* Pin();
    // Draws the metafile into a bitmap of the nominal size and stores it as the picture.
    Gdiplus::Bitmap* Rasterise(Gdiplus::Image* metafile);

    friend class srcImgItem;
    eg_gi::es_md5_code m_code;
    esDtImg* m_pImage;
    // Mutable: its section also guards what the const accessors read.
    mutable zTypedPtrList<srcImgItem> m_items{1};
};

// One rendition of a source: the picture with one set of display attributes, as a GDI+ image
// and as a Direct2D bitmap, each made on first use and kept. A plain rendition (neutral
// attributes) shows the source's own picture; any other holds a processed copy.
class srcImgItem
{
public:
    // Null attributes: the default record.
    srcImgItem(srcImage* source, const ES_IMAGE_ATTRIB* attributes);
    Z_NO_COPY(srcImgItem);
    virtual ~srcImgItem();

    // Byte-for-byte equality of the attribute records.
    int IsAttributes(const ES_IMAGE_ATTRIB* attributes) const;
    int IsPlain() const { return m_bPlain; }
    const ES_IMAGE_ATTRIB& GetAttributes() const { return m_attrib; }
    srcImage* GetSource() const { return m_pSource; }
    // The GDI+ image: the source's decoded picture (pinned while held) or the processed copy;
    // null without a picture.
    Gdiplus::Image* GetImage();
    // The Direct2D bitmap for the target, made again only when it is not valid there; null
    // without a target, a picture or a bitmap.
    D2DBitmap* GetD2DBitmap(D2DRenderTarget* target);

private:
    // The processed copy of the source's picture (the caller owns it), or null.
    Gdiplus::Bitmap* Process();
    // The bitmap's pixels, premultiplied, into the Direct2D bitmap.
    void Upload(D2DRenderTarget* target, Gdiplus::Bitmap* bitmap);

    ES_IMAGE_ATTRIB m_attrib;
    int m_bPlain;
    Gdiplus::Image* m_pImage = nullptr;
    // The stored picture whose decoded picture a plain rendition holds: referenced and pinned, so
    // that a metafile replaced by its raster cannot free it under the rendition.
    esDtImg* m_pPinned = nullptr;
    D2DBitmap m_bitmap{0, 1};
    srcImage* m_pSource;
};

// The store: a source per digest, owned here, in the order they came.
class elfImageMap
{
public:
    elfImageMap() = default;
    Z_NO_COPY(elfImageMap);
    ~elfImageMap() { Clear(); }

    // The source stored for the digest, or null.
    srcImage* Find(const eg_gi::es_md5_code& code) const;
    // Keeps image unless a source of its digest is stored: then image is deleted and the
    // stored one returned. Null for a null image.
    srcImage* Add(srcImage* image, int = 0);
    // Deletes every source.
    void Clear();
    int GetCount() const { return (int)m_images.size(); }
    srcImage* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_images[(size_t)i].get() : nullptr; }

    // Digests in the order of their four words, each unsigned, the first word first.
    struct CodeLess
    {
        bool operator()(const eg_gi::es_md5_code& x, const eg_gi::es_md5_code& y) const
        {
            if (x.a != y.a) return x.a < y.a;
            if (x.b != y.b) return x.b < y.b;
            if (x.c != y.c) return x.c < y.c;
            return x.d < y.d;
        }
    };
    // The digests as the map orders them.
    std::vector<eg_gi::es_md5_code> GetCodes() const;

private:
    std::map<eg_gi::es_md5_code, size_t, CodeLess> m_index;
    std::vector<std::unique_ptr<srcImage>> m_images;
};
