// Picture digests: standard MD5 values, the two text forms, the stored 24-byte form, and
// image-source equality and re-keying.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/render/egimagecache.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egmd5.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <string>
#include <vector>

using namespace eg_gi;
using testsupport::U16;
using testsupport::U8;

namespace
{
// The conventional hex string of the digest bytes.
std::string Hex(const egMd5& md5)
{
    // Bytes come out high digit first, so 0x90 gives "90". ToStr32 gives the same byte as "09",
    // which is why the tests need this helper to compare with published MD5 values.
    BYTE d[16];
    md5.GetDigestBytes(d);
    static const char* k = "0123456789abcdef";
    std::string s;
    for (BYTE b : d)
    {
        s += k[b >> 4];
        s += k[b & 15];
    }
    return s;
}

std::string Str(const zwstr& text)
{
    // The length is passed explicitly, so the string takes exactly the characters the zwstr
    // counts.
    return U8(std::u16string(static_cast<const WCHAR*>(text), text.GetLength()));
}
} // namespace

TEST(Md5Digest, TextFormsOfKnownInputs)
{
    // The 32-character form swaps the two digits of each byte; the initial state is not the
    // digest of the empty message.
    struct Case
    {
        const char* name;
        // Each case holds a digest made in its own way, so one loop can compare constructors that
        // do and do not hash.
        egMd5 md5;
        const char* str32;
    } cases[] = {
        {"abc", egMd5("abc", 3), "09100589c32df40b6d69f3d7821ef727"},
        {"zero bytes", egMd5("", 0), "4dd1c89df8002b409e089089ce8f24e7"},
        {"null pointer", egMd5(nullptr, 0), "1032547698badcfeefcdab8967452301"},
        {"default", egMd5(), "1032547698badcfeefcdab8967452301"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.str32, Str(c.md5.ToStr32())) << c.name;
    }
    // Each character stands for 5 bits, and 26 of them hold 130 bits, enough for the 128 of the
    // digest.
    EXPECT_EQ("GC005CWHMZ4SPP5ZKY89SZ7TA5", Str(egMd5("abc", 3).ToStr26()));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Hex(egMd5("abc", 3)));
}

TEST(Md5Digest, BlockEdgesGiveStandardDigestsAndPaddedCounts)
{
    struct Case
    {
        int length;
        const char* hex;
        // The count covers the padded message, not the input. Padding adds at least one marker
        // byte and 8 length bytes: 55 + 9 = 64 bytes give 512 bits, while 56 + 9 = 65 bytes need a
        // second block and give 1024.
        DWORD bits;
    } cases[] = {
        {1, "0cc175b9c0f1b6a831c399e269772661", 512},   {55, "ef1772b6dff9a122358552954ad0df65", 512},
        {56, "3b0c8ac703f828b04c6c197006d17218", 1024}, {63, "b06521f39153d618550606be297466d5", 1024},
        {64, "014842d480b571495a4a0363793f7367", 1024}, {65, "c743a45e0d2e6a95cb859adae0248435", 1024},
    };
    for (const auto& c : cases)
    {
        const std::string text(static_cast<size_t>(c.length), 'a');
        egMd5 md5(text.data(), c.length);
        EXPECT_EQ(c.hex, Hex(md5)) << c.length;
        EXPECT_EQ(c.bits, md5.GetCountLow()) << c.length;
        EXPECT_EQ(0u, md5.GetCountHigh());
    }
}

TEST(Md5Digest, Str26HasNoAmbiguousLetters)
{
    for (int n = 0; n < 200; ++n)
    {
        // The letter and the length both change with n, so the digests differ. At n = 0 the data
        // is empty but the pointer is not null.
        std::string text(static_cast<size_t>(n), static_cast<char>('a' + n % 26));
        const std::string s = Str(egMd5(text.data(), n).ToStr26());
        ASSERT_EQ(26u, s.size());
        EXPECT_EQ(std::string::npos, s.find_first_of("ILOQ")) << s;
    }
}

TEST(Md5Digest, MemoryBlocksDigestTheirBytes)
{
    // The block is created with 64 but only 3 bytes are written. The standard digest of "abc"
    // shows that the written length counts and not the size asked for.
    zMemory heap(64);
    heap.Write("abc", 3);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Hex(egMd5(&heap)));
    zSharedMemory shared(16);
    shared.Write("abc", 3);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Hex(egMd5(&shared)));
}

TEST(Md5Digest, BinaryFormIsTwentyFourBytesAndRoundTrips)
{
    egMd5 md5("abc", 3);
    zMemory block(64);
    {
        // Mode 0 stores and mode 1 loads. The scope ends the storing archive before the block is
        // examined.
        zArchive ar(&block, 0);
        md5.Serialize(ar);
    }
    ASSERT_EQ(24, block.GetLength());
    // Sixteen digest bytes come first, then the low count 512 = 0x200 with its lowest byte first
    // (00 02 00 00), then the high count, zero.
    const BYTE expected[24] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96, 0x3f, 0x7d,
                               0x28, 0xe1, 0x7f, 0x72, 0x00, 0x02, 0x00, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(expected, block.GetData(), 24));

    egMd5 loaded;
    zArchive in(&block, 1);
    loaded.Serialize(in);
    EXPECT_TRUE(loaded == md5);
    EXPECT_EQ(512u, loaded.GetCountLow());
    EXPECT_EQ(Str(md5.ToStr32()), Str(loaded.ToStr32()));
}

TEST(Md5Digest, ShortArchiveRaisesAndLeavesTheDigest)
{
    zMemory block(64);
    // Ten bytes do not even fill the 16 of the digest, so loading has to fail part way.
    block.Write("0123456789", 10);
    egMd5 md5("abc", 3);
    zArchive in(&block, 1);
    // The archive raises an int, not an exception class. The digest must not have been overwritten
    // by then, which the next check proves.
    EXPECT_THROW(md5.Serialize(in), int);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Hex(md5));
}

TEST(Md5Digest, EqualityIgnoresTheCount)
{
    egMd5 a("abc", 3);
    egMd5 b(a);
    // Clone hands a new object to the caller, who has to delete it.
    std::unique_ptr<egMd5> c(a.Clone());
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(*c == a);
    EXPECT_FALSE(a == egMd5("abd", 3));
    EXPECT_EQ(a.GetCode().a, b.GetCode().a);
    // The code's first member reads the digest bytes 90 01 50 98 as a little-endian number.
    EXPECT_EQ(0x98500190u, a.GetCode().a);
}

TEST(ImageSource, WithoutPictureIsAllZeroAndAnswersNothing)
{
    egImgSrc src(nullptr);
    // An image source without a picture is zero throughout, unlike a default egMd5, which holds
    // the MD5 initial state.
    EXPECT_EQ("00000000000000000000000000000000", Str(src.ToStr32()));
    EXPECT_EQ(0u, src.GetCountLow());
    int calls = 0;
    // The counter shows that the callback is not called at all, not even with an empty block.
    auto fn = [&](void*, int) { ++calls; };
    EXPECT_EQ(0, src.GetBitmapBits(fn));
    EXPECT_EQ(0, src.GetImageData(Gdiplus::ImageFormatPNG, fn));
    EXPECT_EQ(0, calls);
    EXPECT_EQ(nullptr, src.GetDtImg());
}

TEST(ImageSource, EqualityTakesPictureDigestAndCount)
{
    egImgSrc a(nullptr);
    a.Reset("abc", 3);
    egImgSrc copy(a);
    EXPECT_TRUE(copy == a);

    // Same digest bytes, another count: equal digests, unequal sources.
    egImgSrc other(nullptr);
    other.Reset("abc", 3);
    zMemory block(64);
    {
        zArchive ar(&block, 0);
        other.Serialize(ar);
    }
    // Byte 16 is the lowest byte of the low count, just after the digest. The count goes from
    // 0x200 to 0x255 and the digest stays as it was.
    block.GetData()[16] = 0x55;
    zArchive in(&block, 1);
    other.Serialize(in);
    // IsEqual compares the digests alone, while the operator on image sources also takes the
    // count.
    EXPECT_TRUE(other.IsEqual(a));
    EXPECT_FALSE(other == a);
}

TEST(ImageSource, RekeyingHashesTheTwentyEightByteRecord)
{
    egImgSrc src(nullptr);
    src.Reset("abc", 3);
    // The empty callback adds nothing, so only the fixed record is hashed into the new digest.
    src.Write(1, [](zArchive&) {});
    EXPECT_EQ("ef223e0f72202454bfebd3651220f2ed", Hex(src));

    // What fn writes joins the record.
    egImgSrc more(nullptr);
    more.Reset("abc", 3);
    // Picture and first argument are the same as for src, so the four bytes written here are the
    // only difference between the two keys.
    more.Write(1, [](zArchive& ar) { ar.WriteInt32(7); });
    EXPECT_FALSE(more.IsEqual(src));
}
