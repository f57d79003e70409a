/*
 * Keeps decoded pictures in a doubly linked list ordered by last use, while each item holds on to
 * its encoded block. GetImage decodes under the item's own mutex, then BufferImage takes the
 * list's lock and runs Add, which moves the item to the head and resigns old ones from the tail.
 * When the last sign goes, Resign calls OnDeleteImage, which drops the decoded picture but not the
 * bytes, so a later GetImage can decode again.
 */
#include "graphics/render/egimagecache.h"

#include "graphics/render/egimageaide.h"

#include <objidl.h>

#include <cstdlib>
#include <cstring>

namespace eg_gi
{
namespace
{
constexpr unsigned kKeepDecoded = 20;  // pictures that stay decoded whatever their age
constexpr unsigned kHardLimit = 50;    // from here on the oldest go regardless of age
constexpr DWORD kYoungMs = 5000;       // pictures used this recently are spared below the limit

// Decodes the block's bytes through a stream that does not own the block. Null when the
// bytes are no picture: a failed decode yields no picture at all.
Gdiplus::Image* DecodeBlock(HGLOBAL data)
{
    IStream* stream = nullptr;
    // FALSE keeps the block out of the stream's ownership, since eg_orgimg frees it. GDI+ holds
    // its own reference to the stream and may read from it later, so the block must outlive the
    // picture.
    if (CreateStreamOnHGlobal(data, FALSE, &stream) != S_OK || !stream)
    {
        return nullptr;
    }
    auto* picture = new Gdiplus::Image(stream, FALSE);
    stream->Release();
    if (picture->GetLastStatus() != Gdiplus::Ok)
    {
        delete picture;
        picture = nullptr;
    }
    return picture;
}
} // namespace

const WCHAR eg_image_item::classid_eg_image_item[] = u"eg_image_item";
const WCHAR eg_orgimg::classid_eg_orgimg[] = u"eg_orgimg";
ZOBJECT_IDENTITY(eg_image_item, zObject)
ZOBJECT_IDENTITY(eg_orgimg, eg_image_item)

eg_image_bufer_manager eg_image_item::m_manger;

// ---------------------------------------------------------------- the list

eg_image_bufer_manager::eg_image_bufer_manager() : m_nBuffered(0), m_nImages(0), m_pHead(nullptr), m_pTail(nullptr)
{
}

eg_image_bufer_manager::~eg_image_bufer_manager()
{
    RelaseAll();
}

void eg_image_bufer_manager::Unlink(eg_image_item* item)
{
    // Only for an item with a previous link (so not the head).
    item->m_pPrev->m_pNext = item->m_pNext;
    if (item->m_pNext)
    {
        item->m_pNext->m_pPrev = item->m_pPrev;
    }
    else
    {
        m_pTail = item->m_pPrev;
    }
}

void eg_image_bufer_manager::Add(eg_image_item* item)
{
    if (!item)
    {
        return;
    }
    const DWORD now = GetTickCount();
    item->m_dwLastUse = now;
    if (item != m_pHead)
    {
        // Past the head check, a previous link tells a listed item from a new one. Only a new item
        // is signed and counted; a listed one merely moves, so one Resign on eviction balances one
        // Sign on entry.
        if (item->m_pPrev)
        {
            Unlink(item);
        }
        else
        {
            item->m_pManager = this;
            item->Sign();
            ++m_nBuffered;
        }
        item->m_pPrev = nullptr;
        item->m_pNext = m_pHead;
        if (m_pHead)
        {
            m_pHead->m_pPrev = item;
        }
        m_pHead = item;
        if (!m_pTail)
        {
            m_pTail = item;
        }
    }
    // The tail is the least recently used item, so once it is spared nothing newer needs a look.
    // With 21 items and a tail used 6000 ms ago, the tail goes and 20 remain; used 1000 ms ago,
    // all 21 stay. At 50 items age no longer counts, so one goes and the loop looks again at 49.
    while (m_nBuffered > kKeepDecoded)
    {
        eg_image_item* candidate = m_pTail;
        if (!candidate)
        {
            break;
        }
        const DWORD age = now >= candidate->m_dwLastUse ? now - candidate->m_dwLastUse : candidate->m_dwLastUse - now;
        if (m_nBuffered < kHardLimit && age < kYoungMs)
        {
            break;
        }
        m_pTail = candidate->m_pPrev;
        if (m_pTail)
        {
            m_pTail->m_pNext = nullptr;
        }
        else
        {
            m_pHead = nullptr;
        }
        candidate->m_pManager = nullptr;
        candidate->m_pNext = candidate->m_pPrev = nullptr;
        if (m_nBuffered > 0)
        {
            --m_nBuffered;
        }
        candidate->Resign();
    }
}

void eg_image_bufer_manager::Detach(eg_image_item* item)
{
    if (!item)
    {
        return;
    }
    item->m_pManager = nullptr;
    if (item == m_pHead)
    {
        m_pHead = item->m_pNext;
        if (m_pHead)
        {
            m_pHead->m_pPrev = nullptr;
        }
        else
        {
            m_pTail = nullptr;
        }
        --m_nBuffered;
    }
    else if (item->m_pPrev)
    {
        Unlink(item);
        --m_nBuffered;
    }
    item->m_pNext = item->m_pPrev = nullptr;
    item->Resign();
}

void eg_image_bufer_manager::RelaseAll()
{
    // The chain is cut off from the list first and then walked by a saved next pointer, because
    // each item's links are cleared on the way. The items are not deleted: the list holds signs,
    // not references.
    eg_image_item* item = m_pHead;
    m_nBuffered = 0;
    m_pHead = m_pTail = nullptr;
    while (item)
    {
        eg_image_item* next = item->m_pNext;
        item->m_pManager = nullptr;
        item->m_pNext = item->m_pPrev = nullptr;
        item->Resign();
        item = next;
    }
}

void eg_image_bufer_manager::CountImage(int flag)
{
    if (flag)
    {
        ++m_nImages;
    }
    else
    {
        --m_nImages;
    }
}

// ---------------------------------------------------------------- items

eg_image_item::eg_image_item()
    : m_pManager(nullptr), m_pNext(nullptr), m_pPrev(nullptr), m_dwLastUse(0), m_nRef(0), m_nSign(0)
{
}

eg_image_item::~eg_image_item()
{
    if (eg_image_bufer_manager* manager = m_pManager)
    {
        zSectionLocker lock(manager);
        // Another thread may evict the item between the first read and the lock, so the manager is
        // compared again; without this, Detach would drop the list's sign a second time.
        if (m_pManager == manager)
        {
            manager->Detach(this);
        }
    }
}

void eg_image_item::AddRef()
{
    ++m_nRef;
}

void eg_image_item::Release()
{
    int count = m_nRef.load();
    while (count > 0 && !m_nRef.compare_exchange_weak(count, count - 1))
    {
    }
    // count is the value before the decrement: 2 leaves one reference and the object stays, 1
    // deletes it. An object never given a reference has 0 and is deleted by its first Release as
    // well.
    if (count - 1 < 1)
    {
        delete this;
    }
}

void eg_image_item::Sign()
{
    ++m_nSign;
}

void eg_image_item::Resign()
{
    int count = m_nSign.load();
    while (count > 0 && !m_nSign.compare_exchange_weak(count, count - 1))
    {
    }
    // Only the step from 1 to 0 frees the picture; a surplus call finds 0 and does nothing.
    if (count == 1)
    {
        OnDeleteImage();
    }
}

void eg_image_item::BufferImage()
{
    zSectionLocker lock(&m_manger);
    m_manger.Add(this);
}

// This version also runs when ~eg_image_item detaches an item, because the derived part is gone by
// then; a derived class must therefore free its picture in its own destructor.
void eg_image_item::OnDeleteImage() {}

// ---------------------------------------------------------------- stored pictures

eg_orgimg::eg_orgimg(HGLOBAL data)
    : m_hData(data), m_pImage(nullptr), m_rawFormat{}, m_type(Gdiplus::ImageTypeUnknown), m_nWidth(0), m_nHeight(0),
      m_bInfo(data == nullptr)
{
    // With no block, m_bInfo starts out true, so the getters give the unknown type and a size of 0
    // without trying to decode.
    if (m_hData)
    {
        Initialize();
    }
}

eg_orgimg::eg_orgimg(HGLOBAL data, const GUID& format, Gdiplus::Image* picture)
    : m_hData(data), m_pImage(picture), m_rawFormat(format), m_type(Gdiplus::ImageTypeUnknown), m_nWidth(0),
      m_nHeight(0), m_bInfo(true)
{
    ComputeDigest();
    if (m_pImage)
    {
        m_type = m_pImage->GetType();
        if (m_hData)
        {
            FillInfo();
        }
        m_manger.CountImage(1);
        BufferImage();
    }
}

eg_orgimg::~eg_orgimg()
{
    // The picture goes first; the base destructor then takes the item out of the list, whose
    // resign finds no picture left to free.
    if (m_pImage)
    {
        delete m_pImage;
        m_pImage = nullptr;
        m_manger.CountImage(0);
    }
    // Freed only after the picture, which may still read from the stream over this block.
    if (m_hData)
    {
        GlobalFree(m_hData);
        m_hData = nullptr;
    }
}

void eg_orgimg::ComputeDigest()
{
    m_md5.Reset(nullptr, 0);
    if (!m_hData)
    {
        return;
    }
    const SIZE_T size = GlobalSize(m_hData);
    if (void* bytes = GlobalLock(m_hData))
    {
        m_md5.Reset(bytes, static_cast<int>(size));
        GlobalUnlock(m_hData);
    }
    else if (size == 0)
    {
        static const BYTE kNone = 0;
        m_md5.Reset(&kNone, 0);
    }
}

void eg_orgimg::FillInfo()
{
    m_type = m_pImage->GetType();
    // A redrawn picture is a memory bitmap; the format stays the one of the stored bytes.
    static const GUID kNone{};
    if (std::memcmp(&m_rawFormat, &kNone, sizeof(GUID)) == 0)
    {
        m_pImage->GetRawFormat(&m_rawFormat);
    }
    m_nWidth = m_pImage->GetWidth();
    m_nHeight = m_pImage->GetHeight();
}

int eg_orgimg::ReadData(const std::function<void(void*, int)>& fn)
{
    if (!m_hData)
    {
        return 0;
    }
    const SIZE_T size = GlobalSize(m_hData);
    // fn takes its length as an int, so a block above 0x7FFFFFFF bytes is refused.
    if (size == 0 || size > 0x7FFFFFFF)
    {
        return 0;
    }
    void* bytes = GlobalLock(m_hData);
    if (!bytes)
    {
        return 0;
    }
    if (fn)
    {
        fn(bytes, static_cast<int>(size));
    }
    GlobalUnlock(m_hData);
    return 1;
}

void eg_orgimg::OnDeleteImage()
{
    if (!m_pImage)
    {
        return;
    }
    delete m_pImage;
    m_pImage = nullptr;
    m_manger.CountImage(0);
}

Gdiplus::Image* eg_orgimg::GetImage()
{
    {
        std::lock_guard<std::mutex> lock(m_decode);
        if (!m_pImage && m_hData)
        {
            m_pImage = DecodeBlock(m_hData);
            if (m_pImage)
            {
                // Read before NormalizeImage, because a redrawn bitmap no longer reports the
                // encoding of the stored bytes.
                m_pImage->GetRawFormat(&m_rawFormat);
            }
            if (m_pImage && NormalizeImage())
            {
                m_manger.CountImage(1);
            }
            // The first decode gives the type and size; a failed one leaves them unknown.
            if (m_pImage && !m_bInfo.load())
            {
                FillInfo();
            }
            // Set last, so that a thread seeing true without the mutex finds the fields filled. It
            // is set after a failed decode too, which keeps the getters from trying again, while a
            // direct GetImage call still does.
            m_bInfo.store(true);
        }
    }
    if (!m_pImage)
    {
        return nullptr;
    }
    BufferImage();
    return m_pImage;
}

void eg_orgimg::EnsureInfo() const
{
    // Going through GetImage means that merely asking for a size can put the item at the head of
    // the cache and evict others.
    if (!m_bInfo.load())
    {
        // Asked as the stored picture's own facts: decoding fills them in.
        const_cast<eg_orgimg*>(this)->GetImage();
    }
}

Gdiplus::ImageType eg_orgimg::GetType() const
{
    EnsureInfo();
    return m_type;
}

const GUID& eg_orgimg::GetRawFormat() const
{
    EnsureInfo();
    return m_rawFormat;
}

UINT eg_orgimg::GetWidth() const
{
    EnsureInfo();
    return m_nWidth;
}

UINT eg_orgimg::GetHeight() const
{
    EnsureInfo();
    return m_nHeight;
}

void eg_orgimg::Initialize()
{
    ComputeDigest();
}

int eg_orgimg::NormalizeImage()
{
    // Metafiles and bitmaps with a real resolution stay as decoded. When the redraw fails, the
    // decoded picture is kept and the result is still 1.
    if (m_pImage && m_pImage->GetType() == Gdiplus::ImageTypeBitmap &&
        !(m_pImage->GetFlags() & Gdiplus::ImageFlagsHasRealDPI))
    {
        // Only the decoded picture is replaced: the stored bytes stay as they came, so that the
        // digest keeps naming them and nothing is recompressed.
        if (Gdiplus::Bitmap* redrawn = ImageAide::MakeBitmap(m_pImage))
        {
            delete m_pImage;
            m_pImage = redrawn;
        }
    }
    return m_pImage ? 1 : 0;
}

} // namespace eg_gi
