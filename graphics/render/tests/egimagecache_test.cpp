// The picture cache: the eviction rule under a driven clock, detaching, re-decoding an evicted
// picture, and reading the stored bytes.
#include <gtest/gtest.h>

#include "graphics/render/egimagecache.h"
#include "graphics/render/egimgsrc.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace eg_gi;

namespace
{
// Counts how often its decoded picture would be freed.
class CountingItem : public eg_image_item
{
public:
    // Only counts and frees nothing, since these items hold no decoded picture. The tests read the
    // counter to tell which items were evicted or detached.
    void OnDeleteImage() override { ++freed; }
    int freed = 0;
};

class ImageCache : public ::testing::Test
{
protected:
    // With a driven clock all items added before a PlatformClockAdvance have the same age, so
    // eviction does not depend on how fast the test runs. TearDown puts the real clock back for
    // the tests that follow.
    void SetUp() override { PlatformClockSetManual(100000); }
    void TearDown() override { PlatformClockSetReal(); }

    // The items are owned by the vector and never reference counted. Each sits in its own
    // allocation, so the raw pointers kept by the manager stay valid when the vector is moved or
    // grows.
    std::vector<std::unique_ptr<CountingItem>> Items(int n)
    {
        std::vector<std::unique_ptr<CountingItem>> items;
        for (int i = 0; i < n; ++i)
        {
            items.push_back(std::make_unique<CountingItem>());
        }
        return items;
    }
    // Adds items [from, to) to the manager, under its lock as callers do.
    void AddRange(std::vector<std::unique_ptr<CountingItem>>& items, int from, int to)
    {
        zSectionLocker lock(&manager);
        for (int i = from; i < to; ++i)
        {
            manager.Add(items[static_cast<size_t>(i)].get());
        }
    }

    // As a fixture member it outlives the items local to each test body. That order matters,
    // because an item destroyed while listed takes itself out of its manager.
    eg_image_bufer_manager manager;
};

// Builds a real PNG by saving a one-colour bitmap to a temporary file and reading it back. withDpi
// decides whether the file carries a resolution, which in turn decides whether the cache redraws
// the decoded picture.
std::vector<BYTE> PngBytes(int width, int height, bool withDpi)
{
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            bitmap.SetPixel(x, y, Gdiplus::Color(255, 200, 10, 30));
        }
    }
    if (withDpi)
    {
        bitmap.SetResolution(150, 150);
    }
    testsupport::TempDir dir;
    CLSID png{};
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    // The size is in bytes and is more than count records, because the strings the records point
    // to lie behind them in the same buffer. A vector of ImageCodecInfo sized by count would be
    // too small.
    std::vector<BYTE> list(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(list.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
    {
        if (std::u16string(codecs[i].MimeType) == u"image/png")
        {
            png = codecs[i].Clsid;
        }
    }
    const std::u16string path = dir.Path("p.png");
    // If no PNG encoder was found, the class id is still zero and the save fails here.
    EXPECT_EQ(Gdiplus::Ok, bitmap.Save(path.c_str(), &png));
    const std::string bytes = dir.Read("p.png");
    // Built from the iterator range, so zero bytes inside the PNG do not cut it short.
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Wraps the bytes in a global block for eg_orgimg. The tests hand the block over to the picture
// and do not free it themselves.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // An empty vector has nothing to copy, and a zero-sized movable block has no memory to lock.
    if (!bytes.empty())
    {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    return h;
}
} // namespace

// One more than the twenty that old items are trimmed to: being over that number evicts nothing
// while the items are young.
TEST_F(ImageCache, TwentyOneYoungItemsAllStay)
{
    auto items = Items(21);
    AddRange(items, 0, 21);
    EXPECT_EQ(21u, manager.GetBufferedCount());
    for (auto& item : items)
    {
        EXPECT_EQ(1, item->GetSignCount());
        EXPECT_EQ(&manager, item->GetManager());
    }
    // New items go in at the head, so the tail is the one added longest ago.
    EXPECT_EQ(items[20].get(), manager.GetHead());
    EXPECT_EQ(items[0].get(), manager.GetTail());
}

// The clock does not move here, so only the limit on the total applies. 49 items stay; the
// fiftieth makes 50 and one is taken from the tail, leaving 49.
TEST_F(ImageCache, FiftiethAddEvictsOnlyTheOldestYoungItem)
{
    auto items = Items(50);
    AddRange(items, 0, 49);
    EXPECT_EQ(49u, manager.GetBufferedCount());
    AddRange(items, 49, 50);
    EXPECT_EQ(49u, manager.GetBufferedCount());
    EXPECT_EQ(1, items[0]->freed);
    // Eviction calls the free hook once, drops the sign and clears the manager pointer. The item
    // object itself lives on, still owned by the vector.
    EXPECT_EQ(0, items[0]->GetSignCount());
    EXPECT_EQ(nullptr, items[0]->GetManager());
    EXPECT_EQ(0, items[1]->freed);
    EXPECT_EQ(items[1].get(), manager.GetTail());
}

TEST_F(ImageCache, OldItemsAreTrimmedToTwenty)
{
    auto items = Items(30);
    AddRange(items, 0, 25);
    EXPECT_EQ(25u, manager.GetBufferedCount());
    // Makes the first 25 items old. Eviction runs as part of Add, so nothing is trimmed until the
    // next one.
    PlatformClockAdvance(6000);
    AddRange(items, 25, 26);
    // The add makes 26, and old items go from the tail until 20 are left: 26 - 20 = 6, which are
    // items 0 to 5. Items 6 to 24 are just as old but stay, because the count is then low enough.
    EXPECT_EQ(20u, manager.GetBufferedCount());
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(1, items[static_cast<size_t>(i)]->freed) << i;
    }
    EXPECT_EQ(items[6].get(), manager.GetTail());
}

TEST_F(ImageCache, ReaddingMovesToHeadWithoutSigningAgain)
{
    auto items = Items(3);
    AddRange(items, 0, 3);
    // From head to tail the list was 2, 1, 0 and becomes 1, 2, 0. The item is relinked, not
    // inserted twice, so both the count and its sign stay as they were.
    AddRange(items, 1, 2);
    EXPECT_EQ(items[1].get(), manager.GetHead());
    EXPECT_EQ(items[0].get(), manager.GetTail());
    EXPECT_EQ(items[2].get(), items[1]->GetNext());
    EXPECT_EQ(1, items[1]->GetSignCount());
    EXPECT_EQ(3u, manager.GetBufferedCount());
}

TEST_F(ImageCache, DetachingTheHeadPromotesTheSecond)
{
    auto items = Items(2);
    AddRange(items, 0, 2);
    {
        zSectionLocker lock(&manager);
        // Detach needs the manager's lock held by the caller, as Add does. It also frees the
        // decoded picture, which the counter below shows.
        manager.Detach(items[1].get());
    }
    EXPECT_EQ(1, items[1]->freed);
    EXPECT_EQ(items[0].get(), manager.GetHead());
    EXPECT_EQ(nullptr, items[0]->GetPrev());
    EXPECT_EQ(1u, manager.GetBufferedCount());
    {
        zSectionLocker lock(&manager);
        // Removing the last member must clear both head and tail; a pointer left in either would
        // lead the next Add to a detached item.
        manager.Detach(items[0].get());
    }
    EXPECT_EQ(nullptr, manager.GetHead());
    EXPECT_EQ(nullptr, manager.GetTail());
    EXPECT_EQ(0u, manager.GetBufferedCount());
}

TEST_F(ImageCache, DestroyingAnItemTakesItOutOfTheList)
{
    auto items = Items(3);
    AddRange(items, 0, 3);
    // Item 1 is the middle of 2, 1, 0, so both neighbours have to be joined to each other. No
    // Detach is called: destroying the item unlinks it.
    items[1].reset();
    EXPECT_EQ(2u, manager.GetBufferedCount());
    EXPECT_EQ(items[0].get(), items[2]->GetNext());
    EXPECT_EQ(items[2].get(), items[0]->GetPrev());
}

TEST_F(ImageCache, ReleaseAllResignsEveryMember)
{
    auto items = Items(4);
    AddRange(items, 0, 4);
    // Called without taking the lock first, unlike Add and Detach. The items are resigned but not
    // deleted, so they can still be read below.
    manager.RelaseAll();
    EXPECT_EQ(0u, manager.GetBufferedCount());
    for (auto& item : items)
    {
        EXPECT_EQ(1, item->freed);
        EXPECT_EQ(nullptr, item->GetManager());
    }
}

TEST_F(ImageCache, ReferenceCountDeletesAtZeroAndSignsOnlyDropAboveZero)
{
    // Must come from plain new, because Release deletes the object at zero. The count starts at 0:
    // two AddRef calls and one Release leave 1.
    auto* item = new CountingItem();
    item->AddRef();
    item->AddRef();
    item->Release();
    EXPECT_EQ(1, item->GetRefCount());
    // The item was never signed, so this must neither take the count to -1 nor call the free hook.
    item->Resign();
    EXPECT_EQ(0, item->GetSignCount());
    EXPECT_EQ(0, item->freed);
    item->Release(); // deletes; the sanitizer build sees a leak or a double free otherwise
}

// isOf matches the exact class only, while isKindOf also accepts the bases. className answers with
// the name of the base: eg_orgimg gives eg_image_item, and CountingItem, which has no className of
// its own, gives what eg_image_item answers, zObject.
TEST(ImageIdentity, NamesAndKinds)
{
    eg_orgimg picture(nullptr);
    EXPECT_EQ(1, picture.isOf(u"eg_orgimg"));
    EXPECT_EQ(0, picture.isOf(u"eg_image_item"));
    EXPECT_EQ(1, picture.isKindOf(u"eg_image_item"));
    EXPECT_EQ(1, picture.isKindOf(u"zObject"));
    EXPECT_EQ(std::u16string(u"eg_image_item"), picture.className());
    CountingItem item;
    EXPECT_EQ(std::u16string(u"zObject"), item.className());
}

TEST_F(ImageCache, StoredPictureWithoutDataReadsNothing)
{
    eg_orgimg picture(nullptr);
    int calls = 0;
    // With no data the callback is not called at all, rather than called with a size of 0.
    EXPECT_EQ(0, picture.ReadData([&](void*, int) { ++calls; }));
    EXPECT_EQ(0, calls);
    EXPECT_EQ(nullptr, picture.GetImage());
}

TEST_F(ImageCache, UndecodableBytesGiveNoPictureAndCountNothing)
{
    // m_manger is one static manager shared by all pictures, so the counts are compared with their
    // values at the start instead of with fixed numbers.
    const int before = eg_image_item::m_manger.GetImageCount();
    const unsigned buffered = eg_image_item::m_manger.GetBufferedCount();
    eg_orgimg picture(BlockOf({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}));
    EXPECT_EQ(nullptr, picture.GetImage());
    EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
    EXPECT_EQ(buffered, eg_image_item::m_manger.GetBufferedCount());
    // The bytes are still there to be stored.
    int size = 0;
    EXPECT_EQ(1, picture.ReadData([&](void*, int n) { size = n; }));
    EXPECT_EQ(9, size);
}

// Stored bytes whose picture cannot be decoded: a PNG cut short after its header, one whose
// pixel data is overwritten, and bytes of no format. Decoding waits for the first use, which
// then gives what decoding at once gave: no picture, the unknown type, no format, a size of 0,
// and the bytes and their digest unchanged.
TEST_F(ImageCache, DamagedBytesDecodedOnFirstUseGiveAnEmptyPictureAndKeepTheirBytes)
{
    const std::vector<BYTE> png = PngBytes(8, 6, false);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Cutting
    // at 40 keeps those and breaks off inside the next chunk.
    std::vector<BYTE> cut(png.begin(), png.begin() + 40);
    std::vector<BYTE> overwritten = png;
    // Stops 12 bytes before the end, the length of the closing IEND chunk, so start and end stay
    // intact and only the middle is damaged. Adding 12 to i, rather than subtracting it from the
    // size, keeps the unsigned arithmetic from wrapping.
    for (size_t i = 40; i + 12 < overwritten.size(); ++i)
    {
        overwritten[i] = static_cast<BYTE>(0xA5 ^ i);
    }
    const std::vector<BYTE> none = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    const GUID kNone{};
    const std::vector<BYTE>* const cases[] = {&cut, &overwritten, &none};
    for (const std::vector<BYTE>* bytes : cases)
    {
        // All cases run the same checks, so the byte count in the trace tells which one failed.
        SCOPED_TRACE(bytes->size());
        const int before = eg_image_item::m_manger.GetImageCount();
        const unsigned buffered = eg_image_item::m_manger.GetBufferedCount();
        auto* picture = new eg_orgimg(BlockOf(*bytes));
        picture->AddRef();
        EXPECT_FALSE(picture->HasImage());
        // The digest is that of the stored bytes, so it is right before any decoding has been
        // tried.
        EXPECT_TRUE(picture->GetMD5().IsEqual(egMd5(bytes->data(), static_cast<int>(bytes->size()))));
        // Asked in either order, and again: the same empty answers, and nothing counted or cached.
        EXPECT_EQ(0u, picture->GetWidth());
        EXPECT_EQ(nullptr, picture->GetImage());
        EXPECT_EQ(nullptr, picture->GetImage());
        EXPECT_EQ(Gdiplus::ImageTypeUnknown, picture->GetType());
        EXPECT_EQ(0u, picture->GetHeight());
        EXPECT_EQ(0, std::memcmp(&kNone, &picture->GetRawFormat(), sizeof(GUID)));
        EXPECT_FALSE(picture->HasImage());
        EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
        EXPECT_EQ(buffered, eg_image_item::m_manger.GetBufferedCount());
        std::vector<BYTE> stored;
        EXPECT_EQ(1, picture->ReadData([&](void* p, int n)
                                       { stored.assign(static_cast<BYTE*>(p), static_cast<BYTE*>(p) + n); }));
        // The failed decoding attempts above must not have consumed or changed the block.
        EXPECT_EQ(*bytes, stored);
        picture->Release();
    }
}

// Many pictures read from a file are held without being decoded; each is decoded when it is
// first drawn, on whichever thread asks first, and only once.
TEST_F(ImageCache, StoredPicturesAreDecodedOnlyWhenFirstUsedAndOnceWhenAskedFromManyThreads)
{
    // Width and height differ, so a mix-up of the two would show.
    const std::vector<BYTE> png = PngBytes(5, 7, false);
    const int before = eg_image_item::m_manger.GetImageCount();
    std::vector<eg_orgimg*> pictures;
    for (int i = 0; i < 8; ++i)
    {
        pictures.push_back(new eg_orgimg(BlockOf(png)));
        pictures.back()->AddRef();
    }
    // Holding the bytes counts no image; the count covers decoded pictures only.
    EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
    for (eg_orgimg* picture : pictures)
    {
        EXPECT_FALSE(picture->HasImage());
    }

    eg_orgimg* shared = pictures[0];
    std::vector<std::thread> threads;
    // Sized before the threads start, so the vector never reallocates and each thread writes just
    // its own element without a lock.
    std::vector<UINT> widths(4, 0);
    for (size_t t = 0; t < widths.size(); ++t)
    {
        // t is captured by value because the loop changes it while the threads are running.
        threads.emplace_back([shared, &widths, t] { widths[t] = shared->GetWidth(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(widths, std::vector<UINT>(4, 5u));
    EXPECT_EQ(7u, shared->GetHeight());
    // Four threads asked at once, yet the count rises by one: the first request decodes and the
    // others use its result. A decode per thread would leave it higher.
    EXPECT_EQ(before + 1, eg_image_item::m_manger.GetImageCount());
    EXPECT_FALSE(pictures[1]->HasImage());

    for (eg_orgimg* picture : pictures)
    {
        picture->Release();
    }
    // Each picture had a single reference, so the releases deleted them all, and the one that was
    // decoded left the count.
    EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
}

TEST_F(ImageCache, EvictedPictureDecodesAgainAndKeepsItsDigest)
{
    const std::vector<BYTE> png = PngBytes(8, 6, false);
    const egMd5 expected(png.data(), static_cast<int>(png.size()));
    const int before = eg_image_item::m_manger.GetImageCount();

    auto* picture = new eg_orgimg(BlockOf(png));
    picture->AddRef();
    // Nothing is decoded until the picture is used; asking its type decodes it.
    EXPECT_FALSE(picture->HasImage());
    EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
    EXPECT_EQ(Gdiplus::ImageTypeBitmap, picture->GetType());
    ASSERT_TRUE(picture->HasImage());
    EXPECT_EQ(8u, picture->GetWidth());
    EXPECT_EQ(6u, picture->GetHeight());
    EXPECT_TRUE(picture->GetMD5().IsEqual(expected));
    EXPECT_EQ(before + 1, eg_image_item::m_manger.GetImageCount());
    // Decoding also put the picture on the shared manager's list, which signs it once and makes it
    // open to eviction.
    EXPECT_EQ(1, picture->GetSignCount());

    // Without a resolution of its own the decoded picture is a redrawn 32-bit bitmap; the stored
    // bytes and the format are those it came with.
    EXPECT_EQ(Gdiplus::PixelFormat32bppARGB, picture->GetImage()->GetPixelFormat());
    EXPECT_EQ(0, std::memcmp(&Gdiplus::ImageFormatPNG, &picture->GetRawFormat(), sizeof(GUID)));
    std::vector<BYTE> stored;
    picture->ReadData([&](void* p, int n) { stored.assign(static_cast<BYTE*>(p), static_cast<BYTE*>(p) + n); });
    EXPECT_EQ(png, stored);

    // Evicting frees the decoded picture; the next GetImage decodes and signs it again.
    {
        zSectionLocker lock(&eg_image_item::m_manger);
        eg_image_item::m_manger.Detach(picture);
    }
    EXPECT_FALSE(picture->HasImage());
    EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
    ASSERT_NE(nullptr, picture->GetImage());
    // Detach had dropped the sign to 0, so decoding again brings it back to 1, not 2.
    EXPECT_EQ(1, picture->GetSignCount());
    EXPECT_EQ(before + 1, eg_image_item::m_manger.GetImageCount());

    // An image source of it hands out the stored bytes for its own format only.
    egImgSrc src(picture);
    int calls = 0;
    // Adds one only when bytes were really handed over. The JPEG request below returns 0 without a
    // call, and the bitmap bits add the second.
    EXPECT_EQ(1, src.GetImageData(Gdiplus::ImageFormatPNG, [&](void*, int n) { calls += n > 0; }));
    EXPECT_EQ(0, src.GetImageData(Gdiplus::ImageFormatJPEG, [&](void*, int) { ++calls; }));
    EXPECT_EQ(1, src.GetBitmapBits([&](void*, int) { ++calls; }));
    EXPECT_EQ(2, calls);
    // Even a write that does nothing ends the use of the stored bytes: the PNG request now gives
    // 0, while the pixels can still be read.
    src.Write(1, [](zArchive&) {});
    EXPECT_EQ(0, src.GetImageData(Gdiplus::ImageFormatPNG, [&](void*, int) { ++calls; }));
    EXPECT_EQ(1, src.GetBitmapBits([&](void*, int) { ++calls; }));

    picture->Release();
    // src is still in scope here, so after its Write it does not keep this picture counted as
    // decoded.
    EXPECT_EQ(before, eg_image_item::m_manger.GetImageCount());
}

TEST_F(ImageCache, PictureWithResolutionIsKeptAsDecoded)
{
    const std::vector<BYTE> png = PngBytes(4, 4, true);
    eg_orgimg picture(BlockOf(png));
    Gdiplus::Image* image = picture.GetImage();
    ASSERT_NE(nullptr, image);
    // The flag comes from the resolution stored in the file. A redrawn copy would not carry it, so
    // it shows that the decoded image was kept.
    EXPECT_NE(0u, image->GetFlags() & Gdiplus::ImageFlagsHasRealDPI);
    // PNG stores whole pixels per metre: 150 dpi is about 5905.5, so it comes back slightly off,
    // for example 5906 × 0.0254 = 150.01.
    EXPECT_NEAR(150.0, image->GetHorizontalResolution(), 0.5);
}
