#pragma once
// The picture cache: every stored picture keeps its encoded bytes for its whole life, while
// its decoded GDI+ picture is made on demand (a picture read from a file is first decoded when
// it is drawn or its kind or size is asked) and freed again when it has not been used for a
// while. The cache holds no keys (pictures are found by their digest in the documents'
// tables); it is only a most-recently-used list that bounds how many pictures stay decoded:
// at most 20, or up to 49 while they were all used within the last 5 seconds.
//
// Two counts govern an item: the reference count keeps the object alive (AddRef/Release);
// the sign count keeps its decoded picture alive. The cache holds one sign while the item is
// in its list; outside users Sign before they draw and Resign afterwards, so that an eviction
// on another thread cannot free the picture under them. Both counts are atomic.
//
// Ages come from the platform's millisecond clock (GetTickCount), which tests can drive.
#include <windows.h>
#include <gdiplus.h>

#include "base/zlock.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "graphics/render/egmd5.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace eg_gi
{
class eg_image_item;

// The most-recently-used list; its own lock is the zSection it derives from.
class eg_image_bufer_manager : public zSection
{
public:
    eg_image_bufer_manager();
    ~eg_image_bufer_manager() override;
    Z_NO_COPY(eg_image_bufer_manager);

    // Marks the item as just used, moves it to the head and evicts old items. The caller
    // holds the lock.
    void Add(eg_image_item* item);
    // Takes the item out of the list and drops the list's sign. The caller holds the lock.
    void Detach(eg_image_item* item);
    // Empties the list, resigning every member.
    void RelaseAll();
    // Counts a decoded picture in (flag non-zero) or out.
    void CountImage(int flag);

    unsigned GetBufferedCount() const { return m_nBuffered; }
    int GetImageCount() const { return m_nImages.load(); }
    eg_image_item* GetHead() const { return m_pHead; }
    eg_image_item* GetTail() const { return m_pTail; }

private:
    void Unlink(eg_image_item* item);

    unsigned m_nBuffered;
    std::atomic<int> m_nImages;
    eg_image_item* m_pHead;
    eg_image_item* m_pTail;
};

class eg_image_item : public zObject
{
public:
    eg_image_item();
    // Leaves the list (under the manager's lock) when it is still in one.
    ~eg_image_item() override;
    Z_NO_COPY(eg_image_item);

    ZOBJECT_IDENTITY_DECL(eg_image_item);

    void AddRef();
    // Deletes the object when the last reference goes.
    void Release();
    int GetRefCount() const { return m_nRef.load(); }
    int GetSignCount() const { return m_nSign.load(); }
    void Sign();
    // Frees the decoded picture (OnDeleteImage) when the last sign goes.
    void Resign();
    // Adds the item to the one cache, under its lock.
    void BufferImage();
    virtual void OnDeleteImage();

    eg_image_bufer_manager* GetManager() const { return m_pManager; }
    eg_image_item* GetNext() const { return m_pNext; }
    eg_image_item* GetPrev() const { return m_pPrev; }

    // The one cache of the library.
    static eg_image_bufer_manager m_manger;

private:
    friend class eg_image_bufer_manager;
    eg_image_bufer_manager* m_pManager;
    eg_image_item* m_pNext; // toward older items
    eg_image_item* m_pPrev; // toward newer items
    DWORD m_dwLastUse;
    std::atomic<int> m_nRef;
    std::atomic<int> m_nSign;
};

// A picture as documents store it: its encoded bytes (owned), their digest, and the decoded
// picture while the cache keeps it.
class eg_orgimg : public eg_image_item
{
public:
    // Takes the block (movable global memory with the file's bytes); with data the digest is
    // computed at once, while the picture is decoded on first use: a document holds many
    // pictures it never draws.
    explicit eg_orgimg(HGLOBAL data);
    // Takes the block and the picture decoded from it or encoded into it; format names the
    // block's encoding (a picture made in memory has none of its own).
    eg_orgimg(HGLOBAL data, const GUID& format, Gdiplus::Image* picture);
    ~eg_orgimg() override;

    ZOBJECT_IDENTITY_DECL(eg_orgimg);

    const egMd5& GetMD5() const { return m_md5; }
    // Known from the decoded picture: the first call decodes it when it never was. Bytes that
    // do not decode give the unknown type, no format and a size of 0.
    Gdiplus::ImageType GetType() const;
    const GUID& GetRawFormat() const;
    UINT GetWidth() const;
    UINT GetHeight() const;

    // Calls fn once with the locked encoded bytes (valid only during the call); 1 when it did.
    int ReadData(const std::function<void(void*, int)>& fn);
    // Frees the decoded picture and counts it out.
    void OnDeleteImage() override;

    // The decoded picture (decoding it first when needed), or null when the bytes do not
    // decode. Every call that returns a picture buffers the item again. The picture stays
    // owned here; Sign it while it is in use.
    Gdiplus::Image* GetImage();
    // Whether a decoded picture is held now.
    bool HasImage() const { return m_pImage != nullptr; }

protected:
    // Computes the digest of the stored bytes; decoding waits for the first use.
    void Initialize();
    // Replaces a bitmap without resolution of its own by a 32-bit ARGB copy; 1 when a picture exists.
    int NormalizeImage();

private:
    void ComputeDigest();
    void FillInfo();
    // Decodes once (the first use) so that the type, format and size are known.
    void EnsureInfo() const;

    HGLOBAL m_hData;
    Gdiplus::Image* m_pImage;
    egMd5 m_md5;
    GUID m_rawFormat;
    Gdiplus::ImageType m_type;
    UINT m_nWidth;
    UINT m_nHeight;
    // Whether type, format and size were taken (or found missing) from a decode.
    std::atomic<bool> m_bInfo;
    // Serialises the decode of threads that ask at once.
    std::mutex m_decode;
};

} // namespace eg_gi
