// Stored pictures: what bytes become a picture and in which form, the records documents keep of
// them (exact bytes, damaged input), shared metafile pictures, cropping and placement, the
// style sheet's picture entries and the fill dialogs' picture list.
#include <gtest/gtest.h>

#include <objidl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/canvas/esimage.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/exam/esdialog.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/egimageaide.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// Copies the bytes into a movable global block. Such a handle is not a pointer, so it has to be
// locked before the copy and unlocked after it. The tests pass the block straight to
// esDtImg::FromData and don't free it themselves.
HGLOBAL ToBlock(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// The counterpart of ToBlock: it copies the block's contents out and then frees it, so the handle
// must not be used after the call.
std::vector<BYTE> FromBlock(HGLOBAL block)
{
    std::vector<BYTE> bytes(GlobalSize(block));
    std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

// A w x h bitmap of a smooth gradient with fine noise (deterministic): large as PNG, much
// smaller as JPEG.
Gdiplus::Bitmap* Noisy(int w, int h)
{
    // The bitmap is handed to the caller, who either deletes it, as NoisyPng does, or passes it
    // on.
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    unsigned seed = 12345;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            // Unsigned arithmetic wraps by definition, so the same seed gives the same pixels in
            // each run and the encoded sizes the tests check do not drift.
            seed = seed * 1103515245u + 12345u;
            // The remainder is 0 to 23, so n lies between -12 and 11.
            const int n = (int)((seed >> 16) % 24) - 12;
            // Adding 256 before the remainder keeps the value from going negative: at x = 0 with n
            // = -12 red becomes 244, not -12. Blue needs no such step, as 128 + n stays within 116
            // to 139.
            const int r = (x * 200 / w + n + 256) % 256, g = (y * 200 / h + n + 256) % 256;
            bitmap->SetPixel(x, y, Gdiplus::Color(255, (BYTE)r, (BYTE)g, (BYTE)(128 + n)));
        }
    return bitmap;
}

// Encodes without taking over the bitmap. When the encoder gives no block the result is an empty
// vector, which the size checks in the tests then report.
std::vector<BYTE> Encoded(Gdiplus::Bitmap* bitmap, int kind)
{
    HGLOBAL block = eg_gi::ImageAide::GetBitmapData(bitmap, kind, 90, 0);
    return block ? FromBlock(block) : std::vector<BYTE>{};
}

// The encoder kinds passed to GetBitmapData. The checks for ImageFormatPNG and ImageFormatBMP
// further down depend on these two values.
const int kPng = 7, kBmp = 4;

// An opaque PNG of about size bytes.
std::vector<BYTE> NoisyPng(int w, int h, bool oneTransparent = false)
{
    Gdiplus::Bitmap* bitmap = Noisy(w, h);
    // A single pixel with alpha 0 is the only difference from the opaque fixture; Noisy gives all
    // its pixels alpha 255.
    if (oneTransparent) bitmap->SetPixel(3, 3, Gdiplus::Color(0, 10, 20, 30));
    std::vector<BYTE> png = Encoded(bitmap, kPng);
    delete bitmap;
    return png;
}

std::vector<BYTE> SolidBmp(int w, int h, Gdiplus::ARGB colour)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap.SetPixel(x, y, Gdiplus::Color(colour));
    return Encoded(&bitmap, kBmp);
}

// A byte comparison is enough because a GUID is 16 bytes without padding.
bool SameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A picture held for the test; released at the end.
struct Held
{
    // A fresh picture starts with no reference counted: in the clone test below one Held and one
    // entry make the count 2. The AddRef here is thus the first reference, and the matching
    // Release lets the picture go. A null picture is accepted, so a failed load reaches the test's
    // own assertion.
    explicit Held(esDtImg* p) : pic(p)
    {
        if (pic) pic->AddRef();
    }
    ~Held()
    {
        if (pic) pic->Release();
    }
    // A copy would release the picture a second time for one AddRef.
    Z_NO_COPY(Held);
    esDtImg* pic;
};

// Returns the exact bytes a picture writes for the given document version, so that records can be
// compared, cut or damaged byte by byte.
std::vector<BYTE> Stored(esDtImg* pic, DWORD version)
{
    zMemory block;
    {
        // Mode 0 stores and mode 1 loads. The inner scope destroys the archive before the block's
        // pointer and length are taken.
        zArchive ar(&block, 0);
        pic->Serialize(ar, version);
    }
    const BYTE* p = static_cast<const BYTE*>(block.GetData());
    return std::vector<BYTE>(p, p + block.GetLength());
}

// Loads a picture from a record. An exception from FromArchive passes through to the caller, which
// the truncation test relies on. The result carries no reference yet, so callers wrap it in a
// Held.
esDtImg* ReadBack(const std::vector<BYTE>& bytes, DWORD version)
{
    zMemory block;
    // Empty input leaves the block untouched and the archive reads from an empty one; this is the
    // cut at 0 in the truncation test.
    if (!bytes.empty()) block.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    return esDtImg::FromArchive(ar, version);
}

// A Windows metafile file (placeable header and records) of a 96 x 48 red and blue picture.
std::vector<BYTE> WmfFile()
{
    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    // The first call has no buffer and only returns the size needed; the second fills the buffer
    // with the records.
    std::vector<BYTE> records(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
    GetWinMetaFileBits(emf, (UINT)records.size(), records.data(), MM_ANISOTROPIC, nullptr);
    DeleteEnhMetaFile(emf);
    Gdiplus::WmfPlaceableFileHeader head{};
    head.Key = 0x9AC6CDD7;
    // With 96 units to the inch this box describes a picture of 1 by 0.5 inch.
    head.BoundingBox = {0, 0, 96, 48};
    head.Inch = 96;
    // The checksum is the XOR of the ten 16-bit words before it: key 2, handle 1, box 4, inch 1,
    // reserved 2. It can only be computed once those fields are set.
    const WORD* words = reinterpret_cast<const WORD*>(&head);
    WORD sum = 0;
    for (int i = 0; i < 10; i++)
        sum ^= words[i];
    head.Checksum = (SHORT)sum;
    std::vector<BYTE> file(sizeof head);
    std::memcpy(file.data(), &head, sizeof head);
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// TRUE makes the Metafile delete the handle along with itself. Each call builds a separate
// metafile with the same content, which the sharing test needs.
Gdiplus::Metafile* RedBlueMetafile()
{
    return new Gdiplus::Metafile(testsupport::RedAndBlueMetafile(), TRUE);
}

// Stands in for the message boxes: it answers 1 at once instead of waiting for a user and keeps
// the string ids in the order they were shown. Texts passed to ShowText are not recorded.
class RecordingDialogs : public esDialogManager
{
public:
    int ShowText(const zwstr&, UINT) override { return 1; }
    int ShowString(WORD id, UINT) override
    {
        shown.push_back(id);
        return 1;
    }
    std::vector<WORD> shown;
};
} // namespace

// ---------------------------------------------------------------- sizes and creation

TEST(PictureHandle, WithoutAPictureTheSizesAreTheDefaults)
{
    // The cast gives the null a type, so that the constructor taking a picture is chosen.
    esImage none(static_cast<esDtImg*>(nullptr));
    EXPECT_EQ(10, none.GetWidth());
    EXPECT_EQ(10, none.GetHeight());
    const zSize logical = none.GetLagicSize();
    EXPECT_EQ(4000, logical.cx);
    EXPECT_EQ(4000, logical.cy);
}

TEST(PictureHandle, ANinetySixPixelPictureAtNinetySixDpiIsAnInchOfDocumentUnits)
{
    auto* bitmap = new Gdiplus::Bitmap(96, 48, Gdiplus::PixelFormat32bppARGB);
    // The resolution is set explicitly because the document size follows from it: 96 pixels at 96
    // dpi are one inch, 10160 units, and 48 pixels are half of that, 5080.
    bitmap->SetResolution(96, 96);
    GUID png = Gdiplus::ImageFormatPNG;
    // The bitmap is not deleted here: the picture made from it takes it over.
    Held pic(esDtImg::FromImage(bitmap, png));
    ASSERT_NE(nullptr, pic.pic);
    esImage handle(pic.pic);
    ASSERT_NE(nullptr, handle.GetImage());
    ASSERT_FLOAT_EQ(96.0f, handle.GetImage()->GetHorizontalResolution());
    EXPECT_EQ(10160, handle.GetLagicSize().cx);
    EXPECT_EQ(5080, handle.GetLagicSize().cy);
}

TEST(PictureFromBytes, ALargeOpaquePngBecomesJpegOnlyWhenThatIsSmallerAndNothingIsTransparent)
{
    const std::vector<BYTE> large = NoisyPng(400, 300);
    // Guards the fixture, not the code under test: if the encoder ever produced a smaller PNG, the
    // JPEG check below would no longer test recompression.
    ASSERT_GT(large.size(), 150000u) << "the fixture must be above the recompression size";
    Held big(esDtImg::FromData(ToBlock(large)));
    ASSERT_NE(nullptr, big.pic);
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatJPEG, big.pic->GetRawFormat()));
    EXPECT_LT(big.pic->GetDataSize(), large.size());
    EXPECT_EQ(400u, big.pic->GetWidth());

    // Same dimensions and noise as the large picture, so only the transparent pixel can be the
    // reason it stays a PNG. The equal byte count shows that it was not encoded again.
    const std::vector<BYTE> holed = NoisyPng(400, 300, true);
    Held transparent(esDtImg::FromData(ToBlock(holed)));
    ASSERT_NE(nullptr, transparent.pic);
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatPNG, transparent.pic->GetRawFormat()));
    EXPECT_EQ(holed.size(), transparent.pic->GetDataSize());

    // An opaque picture that could become a JPEG but is kept for its size: the bounds hold it
    // between 60000 and 102400 bytes.
    const std::vector<BYTE> small = NoisyPng(250, 160);
    ASSERT_GT(small.size(), 60000u);
    ASSERT_LT(small.size(), 102400u);
    Held kept(esDtImg::FromData(ToBlock(small)));
    ASSERT_NE(nullptr, kept.pic);
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatPNG, kept.pic->GetRawFormat()));
    EXPECT_EQ(small.size(), kept.pic->GetDataSize());
}

TEST(PictureFromBytes, AWindowsMetafileBecomesAnEnhancedOneInPictureAndBytes)
{
    Held pic(esDtImg::FromData(ToBlock(WmfFile())));
    ASSERT_NE(nullptr, pic.pic);
    // Kind 2 is a metafile; a bitmap reports 1.
    EXPECT_EQ(2u, pic.pic->GetKind());
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatEMF, pic.pic->GetRawFormat()));
    std::vector<BYTE> bytes;
    // The bytes are copied inside the callback, so the test does not depend on how long the
    // pointer stays valid.
    pic.pic->ReadData([&](void* p, int n) { bytes.assign((BYTE*)p, (BYTE*)p + n); });
    // 88 bytes is the smallest enhanced metafile header. Its signature sits at offset 40, after
    // the type, the size and two rectangles of 16 bytes each.
    ASSERT_GT(bytes.size(), 88u);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 40, " EMF", 4)) << "the stored bytes are an enhanced metafile";
}

TEST(PictureFromBytes, BytesThatAreNoPictureGiveNullAndTheBlockIsFreed)
{
    HGLOBAL block = ToBlock({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    // FromData takes over the block even when it fails, so a caller must not free it again after a
    // null result.
    EXPECT_EQ(nullptr, esDtImg::FromData(block));
    EXPECT_EQ(0u, GlobalSize(block)) << "the block was freed";
}

TEST(PictureFromFile, MissingEmptyAndOversizedFilesAreRefusedWithTheirMessages)
{
    RecordingDialogs dialogs;
    // The manager is a local object, so it is taken out again with Initialize(nullptr) below,
    // before it goes out of scope.
    esDialog::Initialize(&dialogs);
    testsupport::TempDir dir("picfile");
    const std::string empty = dir.Native("empty.png"), huge = dir.Native("huge.png");
    // Opening with O_CREAT and closing at once leaves a file of 0 bytes.
    close(open(empty.c_str(), O_CREAT | O_WRONLY, 0600));
    const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
    // One byte more than the limit is the smallest size that has to be refused.
    ASSERT_EQ(0, ftruncate(fd, (off_t)ES_IMAGE_FILE_LIMIT + 1)) << "a sparse file costs no disk";
    close(fd);

    EXPECT_EQ(nullptr, esDtImg::FromFile(dir.Path("empty.png").c_str(), 1));
    EXPECT_EQ(nullptr, esDtImg::FromFile(dir.Path("huge.png").c_str(), 1));
    // The missing file is asked for with 0 as the last argument and adds no message, so the list
    // below holds just the two ids of the empty and the oversized file.
    EXPECT_EQ(nullptr, esDtImg::FromFile(dir.Path("none.png").c_str(), 0));
    esDialog::Initialize(nullptr);
    EXPECT_EQ((std::vector<WORD>{2593, 2593}), dialogs.shown);
}

TEST(PictureFromFile, APictureFileIsReadWhole)
{
    testsupport::TempDir dir("picfile");
    const std::vector<BYTE> bmp = SolidBmp(5, 4, 0xFF102030);
    dir.Write("p.bmp", std::string(bmp.begin(), bmp.end()));
    Held pic(esDtImg::FromFile(dir.Path("p.bmp").c_str(), 0));
    ASSERT_NE(nullptr, pic.pic);
    EXPECT_EQ(5u, pic.pic->GetWidth());
    // The equal size shows that a small bitmap keeps its file bytes instead of being encoded
    // again.
    EXPECT_EQ(bmp.size(), pic.pic->GetDataSize());
}

// ---------------------------------------------------------------- records

TEST(PictureRecord, TheOldFormOfABitmapIsAZeroKindTheCountAndTheBytesAndReadsBackExactly)
{
    const std::vector<BYTE> bmp = SolidBmp(3, 2, 0xFF00FF00);
    Held pic(esDtImg::FromData(ToBlock(bmp)));
    ASSERT_NE(nullptr, pic.pic);
    // Version 129 gives the short form: 4 bytes of kind, 4 of count, then the picture bytes, hence
    // 8 + n.
    const std::vector<BYTE> rec = Stored(pic.pic, 129);
    ASSERT_EQ(8 + bmp.size(), rec.size());
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), std::vector<BYTE>(rec.begin(), rec.begin() + 4));
    int n = 0;
    std::memcpy(&n, rec.data() + 4, 4);
    EXPECT_EQ((int)bmp.size(), n);
    EXPECT_TRUE(std::equal(bmp.begin(), bmp.end(), rec.begin() + 8));
    Held again(ReadBack(rec, 129));
    // Storing the loaded picture must give the same record, so opening and saving a document does
    // not change its pictures.
    EXPECT_EQ(rec, Stored(again.pic, 129));
    EXPECT_EQ(1, again.pic->IsEqual(pic.pic));
}

TEST(PictureRecord, AMetafileWritesTheMetafileKind)
{
    esOleImg* pic = esOleImg::FormMetaFile(RedBlueMetafile());
    ASSERT_NE(nullptr, pic);
    Held hold(pic);
    const std::vector<BYTE> rec = Stored(pic, 129);
    // The kind of a metafile is -1 as a 32-bit integer, where a bitmap writes 0; the reader has to
    // tell the two apart by it to report kind 2 below.
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF}), std::vector<BYTE>(rec.begin(), rec.begin() + 4));
    Held again(ReadBack(rec, 129));
    EXPECT_EQ(2u, again.pic->GetKind());
}

TEST(PictureRecord, TheFullFormKeepsTypeFormatSizeDigestAndBytes)
{
    const std::vector<BYTE> bmp = SolidBmp(7, 5, 0xFF0000FF);
    Held pic(esDtImg::FromData(ToBlock(bmp)));
    const std::vector<BYTE> rec = Stored(pic.pic, 130);
    // The parts are type 4, format GUID 16, width and height 8, digest 24 and count 4, which puts
    // the picture bytes at offset 56. Type is at 0, format at 4, width at 20, height at 24, digest
    // at 28 and count at 52.
    ASSERT_EQ(4 + 16 + 8 + 24 + 4 + bmp.size(), rec.size());
    int type = 0;
    std::memcpy(&type, rec.data(), 4);
    EXPECT_EQ(1, type);
    GUID format;
    std::memcpy(&format, rec.data() + 4, 16);
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatBMP, format));
    UINT w = 0, h = 0;
    std::memcpy(&w, rec.data() + 20, 4);
    std::memcpy(&h, rec.data() + 24, 4);
    EXPECT_EQ(7u, w);
    EXPECT_EQ(5u, h);
    Held again(ReadBack(rec, 130));
    EXPECT_EQ(rec, Stored(again.pic, 130));
}

TEST(PictureRecord, BadCountsAndEveryTruncationRaiseTheMemoryException)
{
    const std::vector<BYTE> bmp = SolidBmp(2, 2, 0xFF000000);
    Held pic(esDtImg::FromData(ToBlock(bmp)));
    for (DWORD version : {129u, 130u})
    {
        const std::vector<BYTE> rec = Stored(pic.pic, version);
        // In both forms the count stands directly before the bytes, so one expression finds it:
        // offset 4 in version 129 and 52 in version 130.
        const size_t countAt = rec.size() - bmp.size() - 4;
        // A count of 0, a negative count, and one larger than the bytes that follow.
        for (int bad : {0, -1, -2147483647 - 1, (int)bmp.size() + 1, 0x7FFFFFFF})
        {
            // Each bad count goes into a fresh copy, so the damage does not add up. The value
            // -2147483647 - 1 is the smallest int, written so that no literal overflows.
            std::vector<BYTE> damaged = rec;
            std::memcpy(damaged.data() + countAt, &bad, 4);
            EXPECT_THROW(ReadBack(damaged, version), int) << version << " count " << bad;
        }
        // Covers each length from 0 to one byte short of the record. The full length is left out
        // because it loads. The exception thrown is a plain int, so handlers must catch that type.
        for (size_t cut = 0; cut < rec.size(); cut++)
            EXPECT_THROW(ReadBack(std::vector<BYTE>(rec.begin(), rec.begin() + cut), version), int)
                << version << " cut at " << cut;
    }
}

TEST(PictureRecord, AForgedDigestCannotMakeAnotherPictureEqual)
{
    // The two pictures have the same size and format and differ only in colour, so an equality
    // check that trusted the stored digest would be fooled.
    Held red(esDtImg::FromData(ToBlock(SolidBmp(4, 4, 0xFFFF0000))));
    Held blue(esDtImg::FromData(ToBlock(SolidBmp(4, 4, 0xFF0000FF))));
    std::vector<BYTE> forged = Stored(blue.pic, 130);
    const std::vector<BYTE> redRec = Stored(red.pic, 130);
    // The digest record sits after type, format and size.
    std::memcpy(forged.data() + 28, redRec.data() + 28, 24);
    Held read(ReadBack(forged, 130));
    EXPECT_EQ(0, read.pic->IsEqual(red.pic));
    EXPECT_EQ(1, read.pic->IsEqual(blue.pic));
    // The digest reported after loading is that of the actual bytes, not the red one copied into
    // the record.
    EXPECT_TRUE(read.pic->GetMD5() == blue.pic->GetMD5());
}

// ---------------------------------------------------------------- shared metafile pictures

TEST(SharedMetafilePicture, IdenticalMetafilesShareOnePictureUntilItGoes)
{
    esOleImg* first = esOleImg::FormMetaFile(RedBlueMetafile());
    ASSERT_NE(nullptr, first);
    // This is the only reference taken. The second FormMetaFile returns the same picture without
    // adding one, so the single Release below ends it.
    first->AddRef();
    esOleImg* second = esOleImg::FormMetaFile(RedBlueMetafile());
    EXPECT_EQ(first, second);
    // The key is copied while the picture still exists; after the Release neither first nor second
    // may be used.
    const zwstr key = first->GetKey();
    void* found = nullptr;
    EXPECT_TRUE(esOleImg::m_mtmap.Lookup(key, found));
    first->Release();
    EXPECT_FALSE(esOleImg::m_mtmap.Lookup(key, found)) << "the table entry went with the picture";
    esOleImg* third = esOleImg::FormMetaFile(RedBlueMetafile());
    ASSERT_NE(nullptr, third);
    // The key saved from the first picture finds the third one, so it depends on the content and
    // not on the object.
    EXPECT_TRUE(esOleImg::m_mtmap.Lookup(key, found));
    EXPECT_EQ(third, found);
    // A new picture has no reference yet, so it takes this pair of calls to dispose of it.
    third->AddRef();
    third->Release();
}

// ---------------------------------------------------------------- cropping and placement

TEST(PictureHandle, ClippingMakesANewPictureOnlyForAPartOfIt)
{
    Held pic(esDtImg::FromData(ToBlock(SolidBmp(100, 100, 0xFF808080))));
    esImage handle(pic.pic);
    // The rectangle is given by its edges, in pixels: 20 - 10 makes a cut of 10 by 10.
    RECT part{10, 10, 20, 20};
    esDtImg* cut = handle.Clip(&part);
    ASSERT_NE(nullptr, cut);
    ASSERT_NE(pic.pic, cut);
    Held hold(cut);
    EXPECT_EQ(10u, cut->GetWidth());
    EXPECT_EQ(10u, cut->GetHeight());
    RECT larger{-5, -5, 200, 300};
    // A rectangle that covers the whole picture, or misses it altogether, gives back the same
    // picture. A caller therefore has to compare the pointers before treating the result as a new
    // one.
    EXPECT_EQ(pic.pic, handle.Clip(&larger));
    RECT outside{150, 150, 160, 160};
    EXPECT_EQ(pic.pic, handle.Clip(&outside));
}

TEST(PictureHandle, PicturesMadeInMemoryKeepTheFormatTheirBytesWereEncodedIn)
{
    // A bitmap drawn in memory has no format of its own: the picture names the encoding of its
    // bytes, and a part cut from it is encoded the same way.
    auto* bitmap = new Gdiplus::Bitmap(40, 30, Gdiplus::PixelFormat32bppARGB);
    GUID png = Gdiplus::ImageFormatPNG;
    Held pic(esDtImg::FromImage(bitmap, png));
    ASSERT_NE(nullptr, pic.pic);
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatPNG, pic.pic->GetRawFormat()));
    esImage handle(pic.pic);
    RECT part{0, 0, 10, 10};
    Held cut(handle.Clip(&part));
    ASSERT_NE(pic.pic, cut.pic);
    EXPECT_TRUE(SameGuid(Gdiplus::ImageFormatPNG, cut.pic->GetRawFormat()));
    std::vector<BYTE> bytes;
    cut.pic->ReadData([&](void* p, int n) { bytes.assign((BYTE*)p, (BYTE*)p + n); });
    ASSERT_GT(bytes.size(), 8u);
    // The bytes themselves are checked as well as the format name. The hex escape ends before the
    // P, which is not a hex digit, so this compares the first four bytes of the PNG signature.
    EXPECT_EQ(0, std::memcmp(bytes.data(), "\x89PNG", 4));
}

TEST(PictureHandle, PlacementInAFrameFollowsTheFitMode)
{
    Held pic(esDtImg::FromData(ToBlock(SolidBmp(100, 100, 0xFF808080))));
    esImage handle(pic.pic);
    struct Case
    {
        int fit;
        Gdiplus::RectF frame;
        Gdiplus::RectF dest, src;
    };
    // Actual size centres a picture that fits, else behaves as fit; fill crops the source;
    // left, right, top and bottom pin the narrowed frame.
    const Case cases[] = {
        {7, {0, 0, 300, 200}, {100, 50, 100, 100}, {0, 0, 100, 100}},
        {7, {0, 0, 50, 200}, {0, 75, 50, 50}, {0, 0, 100, 100}},
        {2, {0, 0, 50, 200}, {0, 75, 50, 50}, {0, 0, 100, 100}},
        {2, {0, 0, 300, 200}, {50, 0, 200, 200}, {0, 0, 100, 100}},
        {1, {0, 0, 300, 200}, {0, 0, 300, 200}, {0, 100.0f / 6, 100, 100.0f * 2 / 3}},
        {3, {0, 0, 300, 200}, {0, 0, 200, 200}, {0, 0, 100, 100}},
        {4, {0, 0, 300, 200}, {100, 0, 200, 200}, {0, 0, 100, 100}},
        {5, {0, 0, 200, 300}, {0, 0, 200, 200}, {0, 0, 100, 100}},
        {6, {0, 0, 200, 300}, {0, 100, 200, 200}, {0, 0, 100, 100}},
    };
    // Fill (1) in a 300 x 200 frame scales the 100 x 100 picture by 3, so only 200 / 3 = 66.7
    // source rows are visible and 16.7 are cut off above and below. Actual size (7) in a 50 x 200
    // frame does not fit, so the picture is halved and centred at y = (200 - 50) / 2 = 75.
    for (const Case& c : cases)
    {
        // The destination goes in as the frame and comes out as the placed rectangle, so each case
        // starts from a fresh copy.
        Gdiplus::RectF dest = c.frame, src;
        ASSERT_EQ(1, handle.CalcDrawRect(dest, src, c.fit, 1)) << c.fit;
        EXPECT_FLOAT_EQ(c.dest.X, dest.X) << c.fit;
        EXPECT_FLOAT_EQ(c.dest.Y, dest.Y) << c.fit;
        EXPECT_FLOAT_EQ(c.dest.Width, dest.Width) << c.fit;
        EXPECT_FLOAT_EQ(c.dest.Height, dest.Height) << c.fit;
        EXPECT_NEAR(c.src.Y, src.Y, 1e-3) << c.fit;
        EXPECT_NEAR(c.src.Height, src.Height, 1e-3) << c.fit;
    }
    // Values outside 1 to 7 return 0 and leave both rectangles as they were, which is why they are
    // filled with recognisable numbers first.
    for (int fit : {0, 8, -1})
    {
        Gdiplus::RectF dest(0, 0, 300, 200), src(1, 2, 3, 4);
        EXPECT_EQ(0, handle.CalcDrawRect(dest, src, fit, 1));
        EXPECT_FLOAT_EQ(300, dest.Width);
        EXPECT_FLOAT_EQ(1, src.X);
    }
}

TEST(PictureHandle, SharpenedAndSoftenedCopiesAreNewPicturesOfTheSameSize)
{
    Held pic(esDtImg::FromData(ToBlock(SolidBmp(6, 5, 0xFF406080))));
    esImage handle(pic.pic);
    // Both calls return a new entry that belongs to the caller, hence the delete in the loop.
    for (esImageObj* copy : {handle.GetSharpened(0.5), handle.GetSoftened(0.5)})
    {
        ASSERT_NE(nullptr, copy);
        EXPECT_NE(pic.pic, copy->GetDtImg());
        EXPECT_EQ(6u, copy->GetDtImg()->GetWidth());
        EXPECT_EQ(5u, copy->GetDtImg()->GetHeight());
        delete copy;
    }
}

// ---------------------------------------------------------------- entries and lists

TEST(PictureEntry, CloneHoldsItsOwnReferenceAndKeepsTheDescription)
{
    Held pic(esDtImg::FromData(ToBlock(SolidBmp(2, 2, 0xFF000000))));
    esImageObj entry(pic.pic);
    entry.SetImageDesc(7);
    // One reference is the test's own and one the entry's. The clone adds a third, and deleting it
    // gives back only that one.
    EXPECT_EQ(2, pic.pic->GetRefCount());
    esImageObj* copy = entry.Clone();
    EXPECT_EQ(3, pic.pic->GetRefCount());
    EXPECT_EQ(7, copy->GetImageDesc());
    delete copy;
    EXPECT_EQ(2, pic.pic->GetRefCount());
}

TEST(PictureEntry, SafeAddOfAByteIdenticalEntryReturnsTheFirst)
{
    esStyleSheet sheet(nullptr);
    const std::vector<BYTE> bmp = SolidBmp(3, 3, 0xFF123456);
    esImageObj* first = esImageObj::SafeAdd(&sheet, new esImageObj(esDtImg::FromData(ToBlock(bmp))));
    ASSERT_NE(nullptr, first);
    esImageObj* second = new esImageObj(esDtImg::FromData(ToBlock(bmp)));
    // The caller has to go on with the returned entry, which need not be the one passed in.
    EXPECT_EQ(first, esImageObj::SafeAdd(&sheet, second));
    EXPECT_EQ(1, sheet.GetImageSheet()->GetCount());
}

TEST(PictureEntry, ReferencesOfUndoRecordsReadFromTheHistorysSheetAndMissingOnesAreNoPicture)
{
    esStyleSheet sheet(nullptr);
    zArray<esObject*> table;
    table.Add(nullptr);
    esUndo undo;
    // Read is given no sheet below, so it depends on the open history to supply one. The history
    // therefore has to be set up and opened before the first read.
    undo.Initialize(&sheet, &table, nullptr);
    undo.Open();
    esImageObj* only = esImageObj::SafeAdd(&sheet, new esImageObj(esDtImg::FromData(ToBlock(SolidBmp(2, 2, 0xFF0000FF)))));
    ASSERT_NE(nullptr, only);
    struct Case
    {
        WORD index;
        esImageObj* expected;
    };
    // Index 0 is the only entry, 1 is just past the end, and the others are far beyond it up to
    // the largest WORD.
    const Case cases[] = {{0, only}, {1, nullptr}, {500, nullptr}, {0xFFFF, nullptr}};
    for (const Case& c : cases)
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            ar.WriteWord(c.index);
        }
        zArchive ar(&block, 1);
        EXPECT_EQ(c.expected, esImageObj::Read(ar, nullptr)) << c.index;
    }
    undo.Close();
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteWord(0);
    }
    // The same index 0 that found the picture above gives null once the history is closed.
    zArchive ar(&block, 1);
    EXPECT_EQ(nullptr, esImageObj::Read(ar, nullptr)) << "no history, no picture";
}

TEST(PictureEntry, EntriesOfOldSheetsCarryNoDescription)
{
    Held pic(esDtImg::FromData(ToBlock(SolidBmp(2, 2, 0xFF00FF00))));
    esImageObj entry(pic.pic);
    entry.SetImageDesc(5);
    zMemory block;
    {
        zArchive ar(&block, 0);
        entry.Serialize(ar, nullptr, 0);
    }
    // Written by the current version: the old picture form, then the description.
    const std::vector<BYTE> written(static_cast<const BYTE*>(block.GetData()),
                                    static_cast<const BYTE*>(block.GetData()) + block.GetLength());
    // Both passes read the same bytes. Under the first version the trailing description is left
    // unread and the entry reports -1; under the second it is read as 5. The picture is equal in
    // both.
    for (DWORD version : {0x0106070Au, 0x02000837u})
    {
        esStyleSheet sheet(nullptr);
        // Sets the version the entry sees through the sheet while it loads; EndSerilize closes
        // this bracket after the read.
        ASSERT_EQ(1, sheet.BeginSerilize(2, version));
        zMemory in;
        in.Write(written.data(), (unsigned)written.size());
        zArchive ar(&in, 1);
        esImageObj read;
        read.Serialize(ar, &sheet, 0);
        sheet.EndSerilize();
        EXPECT_EQ(version == 0x0106070Au ? -1 : 5, read.GetImageDesc()) << std::hex << version;
        EXPECT_EQ(1, read.IsEqual(&entry));
    }
}

TEST(PictureList, LooksUpByPictureAndKeepsEightyPixelThumbnails)
{
    esImageList list;
    Held red(esDtImg::FromData(ToBlock(SolidBmp(10, 10, 0xFFFF0000))));
    Held blue(esDtImg::FromData(ToBlock(SolidBmp(10, 10, 0xFF0000FF))));
    EXPECT_EQ(0, list.AddNewItem(new esImageItem(red.pic)));
    // The items added up to this call count as the system's own, so the system count becomes 1.
    list.EndSysPicLoad();
    EXPECT_EQ(1, list.GetSysCount());
    EXPECT_EQ(0, list.GetImageIndex(red.pic));
    EXPECT_EQ(-1, list.GetImageIndex(blue.pic));
    // The index equal to the count is the first one out of range and gives null.
    EXPECT_EQ(nullptr, list.GetImage(list.GetCount()));
    esImageItem* item = list.GetImage(0);
    ASSERT_NE(nullptr, item);
    ASSERT_NE(nullptr, item->GetThumbnail());
    EXPECT_EQ(80u, item->GetThumbnail()->GetWidth());
    EXPECT_EQ(80u, item->GetThumbnail()->GetHeight());
    Gdiplus::Color c;
    // The middle of the thumbnail is far from its edges, so scaling 10 pixels up to 80 cannot
    // blend anything else into the colour.
    item->GetThumbnail()->GetPixel(40, 40, &c);
    EXPECT_EQ(0xFFFF0000u, c.GetValue());
    list.RemoveAllItems();
    EXPECT_EQ(0, list.GetCount());
}

// ---------------------------------------------------------------- drawing

TEST(PictureDrawing, ABitmapIsDrawnColouredByItsAttributesAndAMetafileAsItIs)
{
    Held pic(esDtImg::FromData(ToBlock(SolidBmp(4, 4, 0xFF204060))));
    esImage handle(pic.pic);
    testsupport::DibSurface surface(40, 20);
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc(surface.dc());
    ES_IMAGE_ATTRIB plain, negative;
    negative.flags = 0x02808000;
    const RECT left{0, 0, 20, 20}, right{20, 0, 40, 20};
    handle.Draw(&dc, &left, &plain, 255);
    handle.Draw(&dc, &right, &negative, 255);
    // Drawn over the negative copy, so the check of pixel (30, 10) also shows that this call left
    // it alone.
    handle.Draw(&dc, &right, nullptr, 255); // no attributes: nothing
    EXPECT_EQ(0xFF204060u, surface.Pixel(10, 10));
    // Each channel is subtracted from 255: 20 becomes DF, 40 becomes BF and 60 becomes 9F, while
    // alpha stays FF.
    EXPECT_EQ(0xFFDFBF9Fu, surface.Pixel(30, 10));

    esOleImg* meta = esOleImg::FormMetaFile(RedBlueMetafile());
    Held hold(meta);
    esImage metaHandle(meta);
    surface.Fill(0xFFFFFFFF);
    const RECT all{0, 0, 40, 20};
    metaHandle.Draw(&dc, &all, &negative, 255);
    // The negative attributes are passed here too; had they been applied, red would have come out
    // as cyan.
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(5, 5)) << "metafiles take no colouring";
    // The device context belongs to the surface, so the wrapper lets go of it before both are
    // destroyed.
    dc.Detach();
}

// A picture read from a document is decoded when it is first drawn or measured: bytes damaged in
// the file are found out then, and the picture draws nothing, keeps its stored kind and bytes,
// and writes the same record again.
TEST(PictureDrawing, APictureWhoseStoredBytesAreDamagedDrawsNothingWhenFirstDrawn)
{
    const std::vector<BYTE> bmp = SolidBmp(4, 4, 0xFF204060);
    Held good(esDtImg::FromData(ToBlock(bmp)));
    std::vector<BYTE> rec = Stored(good.pic, 130);
    const size_t bytesAt = 4 + 16 + 8 + 24 + 4;
    ASSERT_EQ(bytesAt + bmp.size(), rec.size());
    // Overwrites the two letters "BM" that open a bitmap file. The count before them stays right,
    // so the record still loads and only decoding fails.
    rec[bytesAt] = 'X';
    rec[bytesAt + 1] = 'X';
    Held damaged(ReadBack(rec, 130));
    ASSERT_NE(nullptr, damaged.pic);
    EXPECT_FALSE(damaged.pic->HasImage()) << "nothing is decoded while the document is read";

    esImage handle(damaged.pic);
    testsupport::DibSurface surface(20, 20);
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc(surface.dc());
    ES_IMAGE_ATTRIB plain;
    const RECT all{0, 0, 20, 20};
    handle.Draw(&dc, &all, &plain, 255);
    // The second draw checks that a picture whose decoding has already failed can be drawn again
    // with the same empty result.
    handle.Draw(&dc, &all, &plain, 255);
    dc.Detach();
    for (int y = 0; y < 20; y += 5)
        for (int x = 0; x < 20; x += 5)
            EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(x, y)) << x << "," << y;

    EXPECT_EQ(nullptr, damaged.pic->GetImage());
    EXPECT_EQ(1u, damaged.pic->GetKind()) << "the kind the record stored";
    EXPECT_EQ(0u, damaged.pic->GetWidth());
    EXPECT_EQ(0u, damaged.pic->GetHeight());
    const std::vector<BYTE> again = Stored(damaged.pic, 130);
    ASSERT_EQ(rec.size(), again.size());
    // Only the picture bytes from offset 56 on are compared, along with the total size; the header
    // fields before them are not.
    EXPECT_TRUE(std::equal(rec.begin() + (long)bytesAt, rec.end(), again.begin() + (long)bytesAt));
}

TEST(PictureDrawing, ListItemsDrawTheirTopLeftPixelsAndSamplesTileFromTheCorner)
{
    esImageList list;
    Gdiplus::Bitmap* quarters = new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            quarters->SetPixel(x, y, Gdiplus::Color(x < 2 ? 0xFFFF0000 : 0xFF0000FF));
    GUID png = Gdiplus::ImageFormatPNG;
    Held pic(esDtImg::FromImage(quarters, png));
    list.AddNewItem(new esImageItem(pic.pic));
    testsupport::DibSurface surface(30, 30);
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc(surface.dc());
    // The 4 x 4 target takes two red and two blue columns of four rows each, 8 pixels of either
    // colour. A total of 16 changed pixels shows that nothing fell outside it and that item 5 drew
    // nothing.
    const RECT r{10, 10, 14, 14};
    list.Draw(&dc, 0, &r);
    list.Draw(&dc, 5, &r); // no such item: nothing
    // Unscaled: two red columns and two blue ones of the picture's top-left corner.
    EXPECT_EQ(8, surface.Count(0xFFFF0000, 10, 10, 12, 14));
    EXPECT_EQ(8, surface.Count(0xFF0000FF, 12, 10, 14, 14));
    EXPECT_EQ(16, surface.CountNot(0xFFFFFFFF, 0));

    surface.Fill(0xFFFFFFFF);
    esImage handle(pic.pic);
    // The frame takes one pixel on each side, so tiling starts at (3, 3). Pixel 5 is column 2 of
    // the tile, the first blue one, and pixel 11 is column 8, where the next tile begins.
    const RECT sample{2, 2, 26, 26};
    esImageList::FillRect(&dc, handle.GetImage(), &sample, Gdiplus::WrapModeTile, Gdiplus::Color(0xFF00FF00));
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(3, 3)) << "a tile starts at the corner";
    EXPECT_EQ(0xFF0000FFu, surface.Pixel(5, 3));
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(11, 3)) << "the next tile";
    EXPECT_EQ(0xFF00FF00u, surface.Pixel(2, 12)) << "the frame";
    dc.Detach();
}

TEST(PictureEntry, DecodedImagesAreEqualOnlyWhenTheyEncodeToTheSameBytes)
{
    Gdiplus::Metafile* meta = RedBlueMetafile();
    // The bitmaps take the metafile's size, and the pixel formats are asserted equal below, so the
    // comparison with the metafile cannot fail merely on those.
    const INT w = (INT)meta->GetWidth(), h = (INT)meta->GetHeight();
    auto solid = [&](Gdiplus::ARGB colour) {
        auto* b = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
        for (INT y = 0; y < h; y++)
            for (INT x = 0; x < w; x++)
                b->SetPixel(x, y, Gdiplus::Color(colour));
        return std::unique_ptr<Gdiplus::Bitmap>(b);
    };
    auto red = solid(0xFFFF0000), red2 = solid(0xFFFF0000), blue = solid(0xFF0000FF);
    // One column narrower than the others, to test a difference in size; its pixels are never set.
    auto smaller = std::make_unique<Gdiplus::Bitmap>(w - 1, h, Gdiplus::PixelFormat32bppARGB);
    EXPECT_EQ(1, esImageObj::IsEqualImage(red.get(), red2.get()));
    EXPECT_EQ(0, esImageObj::IsEqualImage(red.get(), blue.get()));
    EXPECT_EQ(0, esImageObj::IsEqualImage(red.get(), smaller.get()));
    ASSERT_EQ(red->GetPixelFormat(), meta->GetPixelFormat());
    EXPECT_EQ(0, esImageObj::IsEqualImage(red.get(), meta)) << "a bitmap and a metafile of one size";
    EXPECT_EQ(0, esImageObj::IsEqualImage(red.get(), nullptr));
    // The comparison does not take over its arguments, so the metafile is still the test's to
    // delete.
    delete meta;
}
