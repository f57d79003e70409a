// The writer's deflater: exact bytes where the zlib format fixes them, and every level's output
// inflated by zlib (the reference decoder, linked into these tests only) back to its input.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/pdf/render/pdfadler32.h"
#include "graphics/pdf/render/pdfdeflater.h"
#include "graphics/pdf/render/pdfdeflaterengine.h"
#include "graphics/pdf/render/pdfdeflaterhuffman.h"
#include "graphics/pdf/render/pdfflatedecode.h"
#include "graphics/pdf/render/pdfpendingbuffer.h"
#include "graphics/pdf/render/tests/deflate_corpus.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace eg_pdf;

namespace
{
typedef std::vector<uint8_t> Bytes;

// Inflates a whole zlib stream (raw deflate when raw); fails unless the stream ends exactly at
// the last byte.
::testing::AssertionResult Inflate(const Bytes& compressed, Bytes& out, bool raw = false)
{
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    if (inflateInit2(&z, raw ? -15 : 15) != Z_OK) return ::testing::AssertionFailure() << "inflateInit2";
    out.clear();
    z.next_in = const_cast<Bytef*>(compressed.data());
    z.avail_in = (uInt)compressed.size();
    uint8_t chunk[65536];
    int rc;
    do
    {
        z.next_out = chunk;
        z.avail_out = sizeof(chunk);
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - z.avail_out));
    } while (rc == Z_OK);
    uInt left = z.avail_in;
    std::string message = z.msg ? z.msg : "";
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return ::testing::AssertionFailure() << "inflate " << rc << " " << message;
    if (left != 0) return ::testing::AssertionFailure() << left << " bytes after the end of the stream";
    return ::testing::AssertionSuccess();
}

Bytes Encode(const Bytes& data)
{
    pdfFlateDecode filter;
    int n = filter.Encode(data.data(), (int)data.size());
    const uint8_t* p = filter.GetMemory().GetData();
    return Bytes(p, p + n);
}

// The zlib stream of a deflater at the level and strategy given, fed in pieces of `piece`
// bytes through the output stream.
Bytes Deflate(const Bytes& data, int level, int strategy = 0, int piece = 0, int noHeader = 0)
{
    zMemory memory;
    zArchive archive(&memory, 0);
    pdfDeflater deflater(level, noHeader);
    deflater.ChooseStrategy(strategy);
    pdfDeflaterOutputStream out(&archive, &deflater, 512);
    if (piece <= 0) piece = (int)data.size();
    for (size_t at = 0; at < data.size(); at += piece)
        out.Write(data.data(), (int)at, (int)std::min<size_t>(piece, data.size() - at));
    out.Complete();
    archive.Close();
    return Bytes(memory.GetData(), memory.GetData() + memory.GetLength());
}

std::string Hex(const Bytes& b)
{
    std::string s;
    char two[4];
    for (uint8_t v : b)
    {
        std::snprintf(two, sizeof(two), "%02X ", v);
        s += two;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

Bytes Of(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}
} // namespace

TEST(DeflateStream, EmptyInputIsHeaderEmptyStaticBlockAndChecksumOne)
{
    EXPECT_EQ("78 9C 03 00 00 00 00 01", Hex(Encode({})));
    pdfFlateDecode filter;
    EXPECT_EQ(8, filter.Encode(nullptr, 0));
}

TEST(DeflateStream, ShortTextEndsWithItsAdler32)
{
    Bytes z = Encode(Of("abc"));
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ("02 4D 01 27", Hex(Bytes(z.end() - 4, z.end())));
    Bytes back;
    ASSERT_TRUE(Inflate(z, back));
    EXPECT_EQ(Of("abc"), back);
}

TEST(DeflateStream, HeaderCarriesTheLevelAndIsAMultipleOf31)
{
    // The level's two flag bits: 1-2 fastest, 3-4 fast, 5-6 default, 0 and 7-9 best; -1 is 6.
    const char* const headers[] = {"78 DA", "78 01", "78 01", "78 5E", "78 5E", "78 9C",
                                   "78 9C", "78 DA", "78 DA", "78 DA"};
    Bytes text = Of("header");
    for (int level = -1; level <= 9; level++)
    {
        Bytes z = Deflate(text, level);
        ASSERT_GE(z.size(), 2u);
        EXPECT_EQ(headers[level < 0 ? 6 : level], Hex(Bytes(z.begin(), z.begin() + 2))) << "level " << level;
        EXPECT_EQ(0, ((z[0] << 8) | z[1]) % 31) << "level " << level;
    }
    Bytes encoded = Encode(text);
    EXPECT_EQ("78 9C", Hex(Bytes(encoded.begin(), encoded.begin() + 2)));
}

TEST(DeflateStream, EqualBytesCompressToAFewHundredBytes)
{
    Bytes same(100000, 'A');
    Bytes z = Encode(same);
    EXPECT_LT(z.size(), 1024u);
    Bytes back;
    ASSERT_TRUE(Inflate(z, back));
    EXPECT_EQ(same, back);
}

TEST(DeflateStream, RandomBytesGoOutAsStoredBlocks)
{
    Bytes noise = deflate_corpus::RandomBytes(100000);
    Bytes z = Encode(noise);
    EXPECT_GT(z.size(), noise.size());
    // The first block after the two header bytes: BTYPE 00.
    EXPECT_EQ(0, (z[2] >> 1) & 3);
    // Stored blocks cost 5 bytes each; nothing else is added to the input.
    EXPECT_LT(z.size(), noise.size() + 6 + 5 * 8);
    Bytes back;
    ASSERT_TRUE(Inflate(z, back));
    EXPECT_EQ(noise, back);
}

TEST(DeflateStream, EveryLevelOfTheCorpusInflatesToItsInput)
{
    std::vector<std::string> missing;
    std::vector<deflate_corpus::Item> corpus = deflate_corpus::Build(&missing);
    for (const std::string& path : missing)
        std::printf("not installed, left out: %s\n", path.c_str());
    // Lengths around the window (32 KiB), the slide point (64 KiB less the lookahead), the
    // largest stored block and the match limits, of text that compresses and of bytes that do not.
    const int sizes[] = {0,     1,     2,     3,     4,     257,   258,   259,   261,   262,   263,
                         4096,  32505, 32506, 32507, 32767, 32768, 32769, 65273, 65274, 65275, 65530,
                         65531, 65532, 65535, 65536, 65537, 70000};
    Bytes text = deflate_corpus::ContentStream(70000, 5);
    Bytes noise = deflate_corpus::RandomBytes(70000, 9);
    for (int size : sizes)
    {
        corpus.push_back({"text " + std::to_string(size), Bytes(text.begin(), text.begin() + size)});
        corpus.push_back({"noise " + std::to_string(size), Bytes(noise.begin(), noise.begin() + size)});
    }
    for (const auto& item : corpus)
        for (int level = 0; level <= 9; level++)
        {
            Bytes z = Deflate(item.bytes, level);
            Bytes back;
            ASSERT_TRUE(Inflate(z, back)) << item.name << " at level " << level;
            ASSERT_EQ(item.bytes.size(), back.size()) << item.name << " at level " << level;
            ASSERT_TRUE(item.bytes == back) << item.name << " at level " << level;
            uint32_t adler = (uint32_t)::adler32(1, item.bytes.data(), (uInt)item.bytes.size());
            uint32_t trailer = ((uint32_t)z[z.size() - 4] << 24) | (z[z.size() - 3] << 16) | (z[z.size() - 2] << 8) |
                               z[z.size() - 1];
            ASSERT_EQ(adler, trailer) << item.name << " at level " << level;
        }
}

TEST(DeflateStream, StrategiesPiecesAndRawStreamsInflate)
{
    Bytes text = deflate_corpus::ContentStream(150000, 13);
    Bytes back;
    // Filtered drops short matches; Huffman-only has none at all.
    for (int strategy = 0; strategy <= 2; strategy++)
        for (int level : {1, 6, 9})
        {
            ASSERT_TRUE(Inflate(Deflate(text, level, strategy), back)) << strategy << " " << level;
            EXPECT_TRUE(text == back) << strategy << " " << level;
        }
    // Input handed over in pieces of any size makes one stream.
    for (int piece : {1, 7, 511, 4096, 65536})
    {
        Bytes part(text.begin(), text.begin() + (piece == 1 ? 3000 : text.size()));
        ASSERT_TRUE(Inflate(Deflate(part, 6, 0, piece), back)) << piece;
        EXPECT_TRUE(part == back) << piece;
    }
    // Without the zlib wrapper the output is raw deflate: no header, no checksum.
    Bytes raw = Deflate(text, 6, 0, 0, 1);
    ASSERT_TRUE(Inflate(raw, back, true));
    EXPECT_TRUE(text == back);
    EXPECT_EQ(Deflate(text, 6).size(), raw.size() + 6);
}

TEST(DeflateStream, InputGivenBeforeTheLastIsUsedUpIsIgnored)
{
    Bytes first = Of("first input ");
    Bytes second = Of("second input");
    pdfDeflater deflater(6, 0);
    deflater.TakeInput(first.data(), 0, (int)first.size());
    EXPECT_EQ(0, deflater.InputUsedUp());
    deflater.TakeInput(second.data(), 0, (int)second.size());
    deflater.RequestFinish();
    Bytes z;
    uint8_t chunk[3];
    while (!deflater.IsDone())
    {
        int n = deflater.Produce(chunk, 0, sizeof(chunk));
        ASSERT_GT(n, 0);
        z.insert(z.end(), chunk, chunk + n);
    }
    EXPECT_EQ(1, deflater.InputUsedUp());
    EXPECT_EQ((int64_t)z.size(), deflater.GetTotalOut());
    Bytes back;
    ASSERT_TRUE(Inflate(z, back));
    EXPECT_EQ(first, back);
    // Restart makes it ready for a new stream.
    deflater.Restart();
    EXPECT_EQ(0, deflater.IsDone());
}

TEST(DeflateStream, EncodeAppendsToTheFiltersMemoryAndDetachHandsItOver)
{
    pdfFlateDecode filter;
    Bytes text = Of("stream one");
    int first = filter.Encode(text.data(), (int)text.size());
    int both = filter.Encode(text.data(), (int)text.size());
    EXPECT_EQ(2 * first, both);
    unsigned char* block = filter.DetachBuffer();
    ASSERT_NE(nullptr, block);
    Bytes z(block, block + first), back;
    std::free(block);
    ASSERT_TRUE(Inflate(z, back));
    EXPECT_EQ(text, back);
    EXPECT_EQ(0, (int)filter.GetMemory().GetLength());
}

TEST(DeflateChecksum, Adler32OfAMegabyteEqualsZlibs)
{
    Bytes data = deflate_corpus::RandomBytes(1000000, 21);
    for (size_t i = 0; i < data.size(); i += 3)
        data[i] = 0xFF;
    pdfAdler32 adler;
    EXPECT_EQ(1u, adler.Current());
    adler.Add(data.data(), (int)data.size());
    EXPECT_EQ((uint32_t)::adler32(1, data.data(), (uInt)data.size()), adler.Current());
    // Offsets, single bytes and a restart.
    adler.Restart();
    adler.Add(data.data(), 10, 5000);
    for (int i = 5010; i < 9000; i++)
        adler.Add((int)data[i]);
    EXPECT_EQ((uint32_t)::adler32(1, data.data() + 10, 8990), adler.Current());
    adler.Restart();
    adler.Add(Of("abc").data(), 3);
    EXPECT_EQ(0x024D0127u, adler.Current());
}

TEST(DeflateHuffman, SkewedFrequenciesGiveCompleteCodesNoLongerThanTheLimit)
{
    // Fibonacci frequencies make the unlimited Huffman code as deep as there are symbols.
    pdfTree tree(30, 1, 15);
    int a = 1, b = 1;
    for (int s = 0; s < 24; s++)
    {
        for (int i = 0; i < a; i++)
            tree.CountSymbol(s);
        int c = a + b;
        a = b;
        b = c > 60000 ? 60000 : c;
    }
    tree.BuildTree();
    double kraft = 0;
    int longest = 0;
    for (int s = 0; s < 30; s++)
        if (tree.GetLength(s))
        {
            kraft += 1.0 / (1 << tree.GetLength(s));
            longest = std::max(longest, (int)tree.GetLength(s));
        }
    EXPECT_EQ(15, longest);
    EXPECT_DOUBLE_EQ(1.0, kraft);
    EXPECT_EQ(24, tree.GetNumCodes());
    // The most frequent symbol has the shortest code.
    EXPECT_LE(tree.GetLength(23), tree.GetLength(0));

    // One used symbol, or none, still gives two one-bit codes.
    pdfTree lonely(30, 1, 15);
    lonely.CountSymbol(7);
    lonely.BuildTree();
    EXPECT_EQ(1, lonely.GetLength(7));
    EXPECT_EQ(1, lonely.GetLength(0));
    EXPECT_EQ(8, lonely.GetNumCodes());
}

TEST(DeflateHuffman, SymbolCodesFollowTheFormatsTables)
{
    // Length codes: (length, code).
    const int lengths[][2] = {{3, 257}, {10, 264}, {11, 265}, {12, 265}, {13, 266}, {19, 269},
                              {227, 284}, {257, 284}, {258, 285}};
    for (const auto& l : lengths)
        EXPECT_EQ(l[1], pdfDeflaterHuffman::LengthCode(l[0] - 3)) << l[0];
    // Distance codes: (distance, code).
    const int distances[][2] = {{1, 0}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {24577, 29}, {32768, 29}, {193, 15}};
    for (const auto& d : distances)
        EXPECT_EQ(d[1], pdfDeflaterHuffman::DistanceCode(d[0] - 1)) << d[0];
}

TEST(DeflatePending, BitsGoOutLeastSignificantFirst)
{
    pdfPendingBuffer pending(16);
    EXPECT_EQ(1, pending.IsEmpty());
    pending.PutBits(0x5, 3);
    pending.PutBits(0x1FF, 9);
    EXPECT_EQ(12, pending.HeldBits());
    pending.PutBits(0xF, 4);
    EXPECT_EQ(0, pending.HeldBits());
    pending.PutBits(0x3, 2);
    pending.PadToByte();
    pending.PutWordLE(0x1234);
    pending.PutWordBE(0x1234);
    const uint8_t tail[] = {9, 8};
    pending.PutBytes(tail, 0, 2);
    uint8_t out[16] = {};
    EXPECT_EQ(3, pending.Drain(out, 0, 3));
    EXPECT_EQ(0, pending.IsEmpty());
    EXPECT_EQ(6, pending.Drain(out, 3, 10));
    EXPECT_EQ(1, pending.IsEmpty());
    EXPECT_EQ("FD FF 03 34 12 12 34 09 08", Hex(Bytes(out, out + 9)));
    // A whole byte held in the bit buffer moves out on the next drain.
    pending.PutBits(0xAB, 8);
    EXPECT_EQ(1, pending.Drain(out, 0, 4));
    EXPECT_EQ(0xAB, out[0]);
}

TEST(DeflateStream, AStoreThatRefusesTheOutputRaisesTheMemoryException)
{
    // A full disk or a size limit: the compressed bytes must not be taken as written.
    class RefusingStore : public zBaseBuffer
    {
    public:
        LONG GetLength() const override { return 0; }
        LONG GetPosition() const override { return 0; }
        int Seek(LONG, z_seek) override { return 1; }
        int Read(void*, unsigned) override { return 0; }
        int Write(const void*, unsigned) override { return 0; }
    } store;
    zArchive archive(&store, 0);
    pdfDeflater deflater(6, 0);
    pdfDeflaterOutputStream out(&archive, &deflater, 512);
    Bytes text = deflate_corpus::ContentStream(5000);
    bool raised = false;
    try
    {
        out.Write(text.data(), 0, (int)text.size());
        out.Complete();
    }
    catch (int)
    {
        raised = true;
    }
    EXPECT_TRUE(raised);
}
