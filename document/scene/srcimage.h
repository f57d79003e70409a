#pragma once
// The pictures of played pages, each kept once by its digest. Scene items carry a picture's
// digest, never the picture: they find the page's source for it (elfPage::FindImage), and a page
// registers a picture while it loads (elfPage::AddImage). The store is shared by all the pages
// of one player (or owned by the editor's page), so a picture shown on many pages is decoded once.
#include <windows.h>
#include <gdiplus.h>
#include <map>
#include <memory>
#include <vector>

#include "graphics/render/egmd5.h"

class esDtImg;

// One picture of the show: holds a reference on the stored picture and its digest.
class srcImage
{
public:
    // Takes a reference on image (which must not be null).
    explicit srcImage(esDtImg* image);
    // The stored picture and the digest are shared by reference count: no copies.
    srcImage(const srcImage&) = delete;
    srcImage& operator=(const srcImage&) = delete;
    // Drops the reference.
    virtual ~srcImage();

    const eg_gi::es_md5_code& GetMD5() const { return m_code; }
    esDtImg* GetData() const { return m_pImage; }
    // The decoded picture, or null when the bytes do not decode; pin it (Sign) while in use.
    Gdiplus::Image* GetImage();
    void Sign();
    void Resign();
    // A bitmap's pixel size; any other picture (a metafile) with its longer side at 1600 and
    // the other in proportion.
    UINT GetWidth() const;
    UINT GetHeight() const;

private:
    eg_gi::es_md5_code m_code;
    esDtImg* m_pImage;
};

// The store: a source per digest, owned here, in the order they came.
class elfImageMap
{
public:
    elfImageMap() = default;
    elfImageMap(const elfImageMap&) = delete;
    elfImageMap& operator=(const elfImageMap&) = delete;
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
