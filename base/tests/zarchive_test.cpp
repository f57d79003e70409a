// The binary archive: exact stored bytes, round trips, and damaged input.
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zstring.h"

namespace
{
typedef std::vector<BYTE> Bytes;

// Runs the writer on an empty block and copies what it stored. Mode 0 stores and the last argument
// rewinds the block. The archive is still open when the bytes are copied, which relies on the
// block's length being current after each write.
Bytes Stored(const std::function<void(zArchive&)>& write)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    write(ar);
    return Bytes(mem.GetData(), mem.GetData() + mem.GetLength());
}

// The caller owns the result. Writing leaves the block's position at its end, so the tests open it
// with the rewinding third argument.
zMemory* MemoryOf(const Bytes& bytes)
{
    auto* mem = new zMemory;
    if (!bytes.empty()) mem->Write(bytes.data(), (unsigned)bytes.size());
    return mem;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The letters repeat after 26, so Letters(28) ends in "ab". The same length gives the same text,
// which lets a reading test rebuild what it expects instead of keeping it.
zwstr Letters(int n)
{
    zwstr s;
    WCHAR* p = s.GetBuffer((unsigned)n);
    for (int i = 0; i < n; i++)
        p[i] = (WCHAR)(u'a' + i % 26);
    s.ReleaseBuffer(n);
    return s;
}

} // namespace

// ---------------------------------------------------------------- scalars

TEST(ArchiveScalars, EveryWriterStoresItsExactWidthLittleEndian)
{
    // Each case runs one writer on its own block, so a wrong width shows as a wrong size and
    // cannot be hidden by the next value. 1.0f is 0x3F800000 and must come out as 00 00 80 3F.
    struct Case
    {
        const char* name;
        std::function<void(zArchive&)> write;
        Bytes bytes;
    };
    const Case cases[] = {
        {"char", [](zArchive& a) { a << (char)0x41; }, {0x41}},
        {"unsigned char", [](zArchive& a) { a << (unsigned char)0xFE; }, {0xFE}},
        {"short", [](zArchive& a) { a << (short)-2; }, {0xFE, 0xFF}},
        {"unsigned short", [](zArchive& a) { a << (unsigned short)0x1234; }, {0x34, 0x12}},
        {"WCHAR", [](zArchive& a) { a << (WCHAR)u'中'; }, {0x2D, 0x4E}},
        {"int", [](zArchive& a) { a << (int)-1; }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"unsigned int", [](zArchive& a) { a << 0x12345678u; }, {0x78, 0x56, 0x34, 0x12}},
        {"LONG", [](zArchive& a) { a << (LONG)-2; }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"DWORD", [](zArchive& a) { a << (DWORD)0xA0B0C0D0; }, {0xD0, 0xC0, 0xB0, 0xA0}},
        {"BOOL", [](zArchive& a) { a << (BOOL)TRUE; }, {0x01, 0x00, 0x00, 0x00}},
        {"float", [](zArchive& a) { a << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
        {"double", [](zArchive& a) { a << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"INT64", [](zArchive& a) { a << (INT64)0x0102030405060708ll; }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"POINT",
         [](zArchive& a) {
             // Structures are stored field by field as 32-bit values in declaration order, with no
             // count or tag in front.
             a << POINT{1, -1};
         },
         {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"SIZE",
         [](zArchive& a) {
             a << SIZE{2, 3};
         },
         {2, 0, 0, 0, 3, 0, 0, 0}},
        {"RECT",
         [](zArchive& a) {
             a << RECT{1, 2, 3, 4};
         },
         {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
        {"tagRECTF",
         [](zArchive& a) {
             a << tagRECTF{1.0f, 0.0f, -2.0f, 0.5f};
         },
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F}},
        {"WriteByte", [](zArchive& a) { a.WriteByte(0x80); }, {0x80}},
        {"WriteChar(char)", [](zArchive& a) { a.WriteChar('z'); }, {'z'}},
        {"WriteChar(WCHAR)", [](zArchive& a) { a.WriteChar(u'z'); }, {'z', 0}},
        {"WriteWord", [](zArchive& a) { a.WriteWord(0xBEEF); }, {0xEF, 0xBE}},
        {"WriteShort", [](zArchive& a) { a.WriteShort(-1); }, {0xFF, 0xFF}},
        {"WriteInt16", [](zArchive& a) { a.WriteInt16(0x0102); }, {0x02, 0x01}},
        {"WriteDWord", [](zArchive& a) { a.WriteDWord(0xFFFFFFFEu); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"WriteInt32", [](zArchive& a) { a.WriteInt32(0x01020304); }, {4, 3, 2, 1}},
        {"WriteFloat", [](zArchive& a) { a.WriteFloat(-0.0f); }, {0, 0, 0, 0x80}},
        {"WriteDouble", [](zArchive& a) { a.WriteDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
        {"WriteInt64",
         [](zArchive& a) { a.WriteInt64(-1); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(c.write), c.bytes) << c.name;
}

// Stored widths are fixed: the platform-dependent C++ long types do not choose a writer.
template <class T>
concept Storable = requires(zStream& s, T v)
{
    s << v;
};
// A value of a type refused here must be cast to a fixed-width type first, which makes its stored
// size visible in the calling code. A bool, for instance, has to be written as a BOOL of four
// bytes.
static_assert(!Storable<long long>);
static_assert(!Storable<unsigned long>);
static_assert(!Storable<unsigned long long>);
static_assert(!Storable<bool>);
// Guards the refusals above: a concept that rejected everything would pass them too.
static_assert(Storable<LONG> && Storable<DWORD> && Storable<INT64> && Storable<WORD> && Storable<BYTE>);

// The stream carries no type tags, so the reads must follow the order of the writes exactly.
// Values such as 250, 60000 and 4000000000 lie above the signed range of their width and would
// come back negative through a signed reader.
TEST(ArchiveScalars, EveryReaderReadsBackWhatWasWritten)
{
    Bytes data = Stored(
        [](zArchive& a)
        {
            a << (char)-5 << (unsigned char)250 << (short)-300 << (unsigned short)60000 << (WCHAR)u'é' << -7
              << 4000000000u << 2.5f << -0.125 << (INT64)-1234567890123ll << POINT{-3, 4} << SIZE{5, -6}
              << RECT{-1, -2, 3, 4} << tagRECTF{0.5f, 1.5f, 2.5f, 3.5f};
            a.WriteByte(1);
            a.WriteWord(2);
            a.WriteInt16(-3);
            a.WriteDWord(4);
            a.WriteInt32(-5);
            a.WriteFloat(6.5f);
            a.WriteDouble(7.25);
            a.WriteInt64(8);
            a.WriteChar('c');
            a.WriteChar(u'w');
            a.WriteShort(-9);
            // These last five values are read back through the overloads that return the value
            // instead of filling a reference.
            a.WriteByte(10);
            a.WriteWord(11);
            a.WriteDWord(12);
            a.WriteInt32(13);
            a.WriteFloat(14.0f);
        });
    std::unique_ptr<zMemory> mem(MemoryOf(data));
    zArchive ar(mem.get(), 1, 1);
    char c;
    unsigned char uc;
    short s;
    unsigned short us;
    WCHAR w;
    int i;
    unsigned u;
    float f;
    double d;
    INT64 l;
    POINT pt;
    SIZE sz;
    RECT rc;
    tagRECTF rf;
    ar >> c >> uc >> s >> us >> w >> i >> u >> f >> d >> l >> pt >> sz >> rc >> rf;
    EXPECT_EQ(c, -5);
    EXPECT_EQ(uc, 250);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(us, 60000);
    EXPECT_EQ(w, u'é');
    EXPECT_EQ(i, -7);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, -0.125);
    EXPECT_EQ(l, -1234567890123ll);
    EXPECT_EQ(pt.x, -3);
    EXPECT_EQ(pt.y, 4);
    EXPECT_EQ(sz.cx, 5);
    EXPECT_EQ(sz.cy, -6);
    EXPECT_EQ(rc.left, -1);
    EXPECT_EQ(rc.bottom, 4);
    EXPECT_EQ(rf.top, 1.5f);
    EXPECT_EQ(rf.bottom, 3.5f);
    BYTE b;
    ar.ReadByte(b);
    EXPECT_EQ(b, 1);
    WORD wd;
    ar.ReadWord(wd);
    EXPECT_EQ(wd, 2);
    EXPECT_EQ(ar.ReadInt16(), -3);
    DWORD dw;
    ar.ReadDWord(dw);
    EXPECT_EQ(dw, 4u);
    int i32;
    ar.ReadInt32(i32);
    EXPECT_EQ(i32, -5);
    float fl;
    ar.ReadFloat(fl);
    EXPECT_EQ(fl, 6.5f);
    double db;
    ar.ReadDouble(db);
    EXPECT_EQ(db, 7.25);
    INT64 i64;
    ar.ReadInt64(i64);
    EXPECT_EQ(i64, 8);
    char ch;
    ar.ReadChar(ch);
    EXPECT_EQ(ch, 'c');
    WCHAR wc;
    ar.ReadWChar(wc);
    EXPECT_EQ(wc, u'w');
    short sh;
    ar.ReadShort(sh);
    EXPECT_EQ(sh, -9);
    EXPECT_EQ(ar.ReadByte(), 10);
    EXPECT_EQ(ar.ReadWord(), 11);
    EXPECT_EQ(ar.ReadDWord(), 12u);
    EXPECT_EQ(ar.ReadInt32(), 13);
    EXPECT_EQ(ar.ReadFloat(), 14.0f);
    // Ending exactly at the size shows that the readers together took neither a byte too many nor
    // too few.
    EXPECT_EQ(ar.GetPosition(), (LONG)data.size());
}

TEST(ArchiveScalars, ReadPastTheEndRaisesAndLeavesTheDestination)
{
    // An int needs four bytes and three are there. The failure must be found before anything is
    // consumed, so a caller can still read the rest in smaller pieces.
    std::unique_ptr<zMemory> mem(MemoryOf({1, 2, 3}));
    zArchive ar(mem.get(), 1, 1);
    int value = 77;
    EXPECT_THROW(ar >> value, int);
    EXPECT_EQ(value, 77);
    // Nothing was taken: the three bytes are still there.
    EXPECT_EQ(ar.GetPosition(), 0);
    EXPECT_EQ(ar.ReadByte(), 1);
}

// ---------------------------------------------------------------- text and lines

TEST(ArchiveText, EndLineAndWriteText)
{
    // The argument of EndLine chooses 16-bit or 8-bit line ends. For WriteText, -1 means up to the
    // terminator, and a count is in characters: one character of u"abc" is two bytes. Neither a
    // length nor a terminator is stored.
    EXPECT_EQ(Stored([](zArchive& a) { a.EndLine(1); }), (Bytes{0x0D, 0x00, 0x0A, 0x00}));
    EXPECT_EQ(Stored([](zArchive& a) { a.EndLine(0); }), (Bytes{0x0D, 0x0A}));
    EXPECT_EQ(Stored([](zArchive& a) { a.WriteText("abc", -1); }), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(Stored([](zArchive& a) { a.WriteText("abc", 2); }), (Bytes{'a', 'b'}));
    EXPECT_EQ(Stored([](zArchive& a) { a.WriteText(u"ab", -1); }), (Bytes{'a', 0, 'b', 0}));
    EXPECT_EQ(Stored([](zArchive& a) { a.WriteText(u"abc", 1); }), (Bytes{'a', 0}));
}

// ---------------------------------------------------------------- strings

TEST(ArchiveString, StoredFormsOfTheLengthPrefix)
{
    // The length follows the marker in the smallest of three forms: one byte up to 254, then FF
    // and 16 bits, then FF FF FF and 32 bits. 0x12345 is stored as FF FF FF 45 23 01 00. The wide
    // form starts at 0xFFFE, not at 0x10000.
    const Bytes marker{0xFF, 0xFE, 0xFF};
    struct Case
    {
        int length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        zwstr text = Letters(c.length);
        Bytes bytes = Stored([&](zArchive& a) { a << text; });
        Bytes head = Concat({marker, c.prefix});
        ASSERT_EQ(bytes.size(), head.size() + 2 * (size_t)c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + (long)head.size()), head) << c.length;
        if (c.length > 0)
        {
            EXPECT_EQ(bytes[head.size()], 'a');
            EXPECT_EQ(bytes[head.size() + 1], 0);
        }
        std::unique_ptr<zMemory> mem(MemoryOf(bytes));
        zArchive in(mem.get(), 1, 1);
        // Starts with other text, so a read that left the target alone would be noticed, for
        // length 0 as well.
        zwstr back(u"old");
        in >> back;
        EXPECT_EQ(back.GetLength(), c.length);
        EXPECT_EQ(back.Compare(text), 0) << c.length;
        EXPECT_EQ(in.GetPosition(), (LONG)bytes.size());
    }
}

TEST(ArchiveString, ExactBytesOfShortStrings)
{
    // An empty string still stores its marker and a zero length, four bytes in all. The pair below
    // is D83D DE00, each unit stored low byte first.
    EXPECT_EQ(Stored([](zArchive& a) { a << zwstr(); }), (Bytes{0xFF, 0xFE, 0xFF, 0x00}));
    EXPECT_EQ(Stored([](zArchive& a) { a << zwstr(u"abc"); }),
              (Bytes{0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}));
    // A surrogate pair counts two code units.
    EXPECT_EQ(Stored([](zArchive& a) { a << zwstr(u"\U0001F600"); }),
              (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(ArchiveString, EmptyStringReadsBackEmpty)
{
    std::unique_ptr<zMemory> mem(MemoryOf({0xFF, 0xFE, 0xFF, 0x00}));
    zArchive ar(mem.get(), 1, 1);
    zwstr s(u"previous");
    ar >> s;
    EXPECT_TRUE(s.IsEmpty());
}

TEST(ArchiveString, WithoutTheMarkerRaisesWhateverTheLength)
{
    // The three streams announce 0, 1 and 3 characters in lengths of one byte or of FF and 16
    // bits. Even the empty one must raise: without the marker nothing says that 16-bit text
    // follows.
    for (const Bytes& bytes : {Bytes{0x00}, Bytes{0x01, 'x', 0}, Bytes{0xFF, 0x03, 0x00}})
    {
        std::unique_ptr<zMemory> mem(MemoryOf(bytes));
        zArchive ar(mem.get(), 1, 1);
        zwstr s(u"keep");
        EXPECT_THROW(ar >> s, int);
    }
}

TEST(ArchiveString, HugeStoredLengthLeavesTheStringUnchanged)
{
    // The 32-bit length here is 0x7FFFFFFF. This case neither raises nor touches the target,
    // unlike the smaller but still impossible 0x0FFFFFF0, which raises in a later test.
    std::unique_ptr<zMemory> mem(MemoryOf({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    zArchive ar(mem.get(), 1, 1);
    zwstr s(u"keep");
    EXPECT_NO_THROW(ar >> s);
    EXPECT_EQ(s.Compare(u"keep"), 0);
}

// Writers use the 32-bit form for this length, but the reader must also take FFFE after a single
// FF as a plain count, although those bytes resemble the marker.
TEST(ArchiveString, MarkerAsSixteenBitLengthMeansFFFE)
{
    Bytes head{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF};
    Bytes full = head;
    // Filling with the byte 0x41 makes each code unit 0x4141, which the last check looks for.
    full.resize(head.size() + 2 * 0xFFFE, 0x41);
    std::unique_ptr<zMemory> mem(MemoryOf(full));
    zArchive ar(mem.get(), 1, 1);
    zwstr s;
    ar >> s;
    EXPECT_EQ(s.GetLength(), 0xFFFE);
    EXPECT_EQ(s[0], 0x4141);
}

TEST(ArchiveString, LengthBeyondTheDataRaisesAndEmptiesTheTarget)
{
    // 0x0FFFFFF0 code units announced, 4 present.
    Bytes bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x0F, 'a', 0, 'b', 0};
    std::unique_ptr<zMemory> mem(MemoryOf(bytes));
    zArchive ar(mem.get(), 1, 1);
    zwstr s(u"old");
    EXPECT_THROW(ar >> s, int);
    // Either outcome is accepted, the old text or an empty string, but not a partly read one. The
    // terminator must be in place in both cases.
    EXPECT_TRUE(s.IsEmpty() || s.Compare(u"old") == 0);
    EXPECT_EQ(s.GetString()[s.GetLength()], 0);
}

TEST(ArchiveString, TooLongToStoreRaisesInsteadOfCutting)
{
    // The length check comes before any byte is written.
    zwstr big;
    // Sets a length of 268,435,455 units without filling them, about 512 MB. The contents do not
    // matter, as the writer has to refuse on the length alone.
    big.GetBuffer(0x0FFFFFFF);
    big.ReleaseBuffer(0x0FFFFFFF);
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    EXPECT_THROW(ar << big, int);
    EXPECT_EQ(mem.GetLength(), 0);
}

// ---------------------------------------------------------------- byte blocks

TEST(ArchiveBlock, OperatorFormIsAThirtyTwoBitCountAndTheBytes)
{
    // The operator always uses a 32-bit count, while Serialize uses a shorter prefix for small
    // blocks. The two forms cannot read each other's data.
    zMemory block;
    block.Write("xyz", 3);
    EXPECT_EQ(Stored([&](zArchive& a) { a << block; }), (Bytes{3, 0, 0, 0, 'x', 'y', 'z'}));
    zMemory empty;
    EXPECT_EQ(Stored([&](zArchive& a) { a << empty; }), (Bytes{0, 0, 0, 0}));

    std::unique_ptr<zMemory> mem(MemoryOf({3, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0}));
    zArchive ar(mem.get(), 1, 1);
    zMemory back;
    ar >> back;
    EXPECT_EQ(back.GetLength(), 3);
    EXPECT_EQ(memcmp(back.GetData(), "xyz", 3), 0);
    // A count of 0 clears the target.
    ar >> back;
    EXPECT_EQ(back.GetLength(), 0);
    // Clearing drops the buffer too: the data pointer is null, not merely of length 0.
    EXPECT_EQ(back.GetData(), nullptr);
}

TEST(ArchiveBlock, CountBeyondTheDataRaises)
{
    // The count is 0x7FFFFFFF with a single byte behind it. It must be refused against what is
    // left in the stream, with the target still empty.
    std::unique_ptr<zMemory> mem(MemoryOf({0xFF, 0xFF, 0xFF, 0x7F, 'x'}));
    zArchive ar(mem.get(), 1, 1);
    zMemory back;
    EXPECT_THROW(ar >> back, int);
    EXPECT_EQ(back.GetLength(), 0);
}

TEST(ArchiveBlock, SerializeLengthForms)
{
    // Serialize stores a 16-bit length up to 0x7FFF; from 0x8000 on it stores FFFF and a 32-bit
    // length. The switch comes at half the 16-bit range, unlike the string prefix.
    struct Case
    {
        unsigned length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {5, {0x05, 0x00}},
        {0x7FFF, {0xFF, 0x7F}},
        {0x8000, {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00}},
    };
    for (const Case& c : cases)
    {
        zMemory block;
        block.SetSize(c.length);
        // Multiples of 7 modulo 256 repeat only after 256 bytes, so data read back a few bytes out
        // of place does not compare equal.
        for (unsigned i = 0; i < c.length; i++)
            block[(int)i] = (unsigned char)(i * 7);
        Bytes bytes = Stored([&](zArchive& a) { block.Serialize(a); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + (long)c.prefix.size()), c.prefix) << c.length;

        std::unique_ptr<zMemory> mem(MemoryOf(bytes));
        zArchive ar(mem.get(), 1, 1);
        zMemory back;
        // The old contents must be replaced as a whole, also by the block of length 0.
        back.Write("junk", 4);
        back.Serialize(ar);
        EXPECT_TRUE(back.IsEqual(&block)) << c.length;
    }
}

TEST(ArchiveBlock, SerializeRefusesALengthPastTheEnd)
{
    // In turn: 16 bytes announced with 2 present, the wide form announcing 0x7FFFFFFF with 1
    // present, and the wide form with its 32-bit length missing.
    for (const Bytes& bytes :
         {Bytes{0x10, 0x00, 1, 2}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1}, Bytes{0xFF, 0xFF}})
    {
        std::unique_ptr<zMemory> mem(MemoryOf(bytes));
        zArchive ar(mem.get(), 1, 1);
        zMemory back;
        back.Write("keep", 4);
        EXPECT_THROW(back.Serialize(ar), int);
        // The target keeps its length, so the check has to come before the block is resized.
        EXPECT_EQ(back.GetLength(), 4);
    }
}

// ---------------------------------------------------------------- the stream itself

TEST(ArchiveStream, ModesRewindAndClose)
{
    zMemory mem;
    zArchive store(&mem, 0, 1);
    EXPECT_EQ(store.IsStoring(), 1);
    EXPECT_EQ(store.IsLoading(), 0);
    // Any non-zero mode loads, and IsLoading returns the mode value itself. Callers may test it
    // for zero but not compare it with 1.
    zArchive odd(&mem, 5, 0);
    EXPECT_EQ(odd.IsLoading(), 5);
    EXPECT_EQ(odd.IsStoring(), 0);

    store << 1 << 2;
    EXPECT_EQ(mem.GetPosition(), 8);
    // The position belongs to the block, not to the archive. This archive rewinds to 0 and reads
    // the first int; the next one does not rewind, starts at 4 and reads the second.
    zArchive load(&mem, 1, 1);
    EXPECT_EQ(load.ReadInt32(), 1);
    zArchive noRewind(&mem, 1, 0);
    EXPECT_EQ(noRewind.ReadInt32(), 2);

    // Closing detaches the archive and leaves the block its 8 bytes. Afterwards the raw calls
    // answer 0, while a typed writer, which has no count to return, raises.
    store.Close();
    EXPECT_EQ(store.GetBufferObj(), nullptr);
    EXPECT_EQ(store.Write("abcd", 4), 0);
    EXPECT_EQ(store.GetBufferSize(), 0u);
    EXPECT_EQ(store.GetPosition(), 0);
    EXPECT_EQ(store.Seek(0, 0), 0);
    EXPECT_EQ(mem.GetLength(), 8);
    // A typed writer on an inert archive does not pass for a success.
    EXPECT_THROW(store << 3, int);
}

TEST(ArchiveStream, ContextSlotStartsEmptyAndKeepsTheLentHost)
{
    zMemory mem;
    zArchive store(&mem, 0, 1);
    EXPECT_EQ(store.GetOleDoc(), nullptr);
    // The slot only carries the pointer: any address stands for a host here.
    int host = 0;
    zOleDoc* lent = reinterpret_cast<zOleDoc*>(&host);
    store.SetOleDoc(lent);
    store << 1;
    // What is written does not depend on the slot, and closing the archive keeps it.
    EXPECT_EQ(mem.GetLength(), 4);
    store.Close();
    EXPECT_EQ(store.GetOleDoc(), lent);
    zArchive load(&mem, 1, 1);
    // A second archive over the same block has an empty slot: the pointer belongs to the archive
    // and is neither stored in the block nor passed on through it.
    EXPECT_EQ(load.GetOleDoc(), nullptr);
}

TEST(ArchiveStream, RawReadAndWriteReportCounts)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    EXPECT_EQ(ar.Write("abc", 3), 3);
    EXPECT_EQ(ar.Write("abc", 0), 0);
    ar.Seek(0, 0);
    // One byte larger than the text and zero-filled, so the three bytes read form a terminated
    // string.
    char buf[4] = {};
    // A raw read takes all or nothing: four bytes wanted with three left answers 0 and does not
    // move the position, so the next read still gets all three.
    EXPECT_EQ(ar.Read(buf, 4), 0);
    EXPECT_EQ(ar.Read(buf, 3), 3);
    EXPECT_STREQ(buf, "abc");
}

// A store that is not a plain zMemory goes through the virtual Read and Write.
class CountingMemory : public zMemory
{
public:
    int writes = 0;
    int Write(const void* data, unsigned count) override
    {
        writes++;
        return zMemory::Write(data, count);
    }
};

TEST(ArchiveStream, DerivedStoresSeeEveryWrite)
{
    // For a plain block an archive can write into the buffer directly. A derived class must not be
    // bypassed that way, or its override would miss data.
    CountingMemory mem;
    zArchive ar(&mem, 0, 1);
    ar << 1 << (short)2 << zwstr(u"x");
    // A string is two writes: the marker with the length, then the code units.
    EXPECT_EQ(mem.writes, 1 + 1 + 2);
}

// ---------------------------------------------------------------- the window onto a plain block

TEST(ArchiveWindow, TheBlockSeesLengthAndPositionWhileTheArchiveWrites)
{
    zMemory mem(1);
    zArchive ar(&mem, 0, 1);
    // The values are chosen so that the stored bytes count upwards: 0x0302 becomes 02 03. A
    // swapped or lost byte then stands out in the final comparison.
    ar << (BYTE)1 << (WORD)0x0302;
    EXPECT_EQ(mem.GetLength(), 3);
    EXPECT_EQ(mem.GetPosition(), 3);
    EXPECT_EQ(ar.GetPosition(), 3);
    ar << (DWORD)0x07060504 << zwstr(u"ab");
    // Seven bytes of numbers, four for the marker and length of the string, and four for its two
    // code units.
    EXPECT_EQ(ar.GetBufferSize(), 7u + 4u + 4u);
    // Written between the archive's values: the block's own write lands in order.
    mem.Write("\x09", 1);
    ar << (BYTE)10;
    const Bytes want{1, 2, 3, 4, 5, 6, 7, 0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0, 9, 10};
    EXPECT_EQ(Bytes(mem.GetData(), mem.GetData() + mem.GetLength()), want);
}

TEST(ArchiveWindow, OverwritingInsideKeepsTheLengthAndWritingOnGrowsIt)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    ar << (DWORD)0x11111111 << (DWORD)0x22222222;
    // Counted from the start of the block. The WORD covers bytes 2 and 3 and leaves the position
    // at 4; the length stays 8.
    ar.Seek(2, 0);
    ar << (WORD)0xABCD;
    EXPECT_EQ(mem.GetLength(), 8);
    EXPECT_EQ(mem.GetPosition(), 4);
    // Two bytes lie inside the old length and two beyond it, so this one write both overwrites and
    // extends, to 10 bytes.
    ar.Seek(6, 0);
    ar << (DWORD)0x33333333;
    EXPECT_EQ(mem.GetLength(), 10);
    const Bytes want{0x11, 0x11, 0xCD, 0xAB, 0x22, 0x22, 0x33, 0x33, 0x33, 0x33};
    EXPECT_EQ(Bytes(mem.GetData(), mem.GetData() + mem.GetLength()), want);
}

TEST(ArchiveWindow, ReadsStopAtTheLengthNotAtTheRoom)
{
    zMemory mem(4096);
    zArchive ar(&mem, 0, 1);
    ar << (DWORD)5;
    // The block has room far past its four bytes; none of it reads.
    EXPECT_THROW(ar.ReadByte(), int);
    ar.Seek(0, 0);
    EXPECT_EQ(ar.ReadDWord(), 5u);
    EXPECT_THROW(ar.ReadByte(), int);
    // Neither failed read moved the position from the end of the DWORD.
    EXPECT_EQ(mem.GetPosition(), 4);
    // A read that failed leaves the archive writing on where it stood.
    ar << (BYTE)6;
    EXPECT_EQ(mem.GetLength(), 5);
}

TEST(ArchiveWindow, TwoArchivesOverOneBlockTakeTurns)
{
    zMemory mem;
    zArchive out(&mem, 0, 1);
    out << (DWORD)1 << (DWORD)2;
    // Opening the reader rewinds the shared block from 8 to 0; reading one DWORD leaves it at 4.
    // The writer then replaces the second value, so the length remains 8.
    zArchive in(&mem, 1, 1);
    EXPECT_EQ(in.ReadDWord(), 1u);
    // The writer goes on where the reader left the block.
    out << (DWORD)9;
    EXPECT_EQ(mem.GetLength(), 8);
    in.Seek(0, 0);
    EXPECT_EQ(in.ReadDWord(), 1u);
    EXPECT_EQ(in.ReadDWord(), 9u);
    // A copied archive works on the same block and position: its 7 lands at offset 8, and the
    // original's 8 follows at offset 9.
    zArchive copy(out);
    copy << (BYTE)7;
    out << (BYTE)8;
    const Bytes want{1, 0, 0, 0, 9, 0, 0, 0, 7, 8};
    EXPECT_EQ(Bytes(mem.GetData(), mem.GetData() + mem.GetLength()), want);
    // Assignment takes over the mode as well, so the copy now loads. The original must still be
    // able to write afterwards, as the eleventh byte shows.
    copy = in;
    EXPECT_EQ(copy.IsLoading(), 1);
    out << (BYTE)11;
    EXPECT_EQ(mem.GetLength(), 11);
}

TEST(ArchiveWindow, ABlockGoneBeforeItsArchiveLeavesTheArchiveSafeToClose)
{
    // Gone while the archive holds the window, and gone after a move took the window back.
    for (bool move : {false, true})
    {
        auto* mem = new zMemory;
        zArchive ar(mem, 0, 1);
        ar << (DWORD)1;
        if (move)
        {
            // The move takes the four bytes to another block while the archive still points at the
            // emptied one.
            zMemory moved(std::move(*mem));
            EXPECT_EQ(moved.GetLength(), 4);
        }
        // The block is destroyed first on purpose; Close, and later the archive's destructor, must
        // not reach into the freed memory.
        delete mem;
        ar.Close();
        EXPECT_EQ(ar.GetBufferObj(), nullptr);
    }
}

TEST(ArchiveWindow, ValuesAcrossEveryGrowthReadBack)
{
    // Starts small so that the buffer has to grow many times. Each round adds 15 bytes, and every
    // seventh a string of up to 299 letters, so growth falls at changing places within the values.
    zMemory mem(1);
    {
        zArchive out(&mem, 0, 1);
        for (int i = 0; i < 5000; i++)
        {
            out << (BYTE)i << (WORD)i << (DWORD)i << (double)i;
            if (i % 7 == 0) out << Letters(i % 300);
        }
    }
    // The archive is gone by now, so the block itself must hold the final length and position.
    EXPECT_EQ(mem.GetPosition(), mem.GetLength());
    zArchive in(&mem, 1, 1);
    zwstr text;
    for (int i = 0; i < 5000; i++)
    {
        ASSERT_EQ(in.ReadByte(), (BYTE)i);
        ASSERT_EQ(in.ReadWord(), (WORD)i);
        ASSERT_EQ(in.ReadDWord(), (DWORD)i);
        double d = 0;
        in >> d;
        ASSERT_EQ(d, (double)i);
        if (i % 7 == 0)
        {
            in >> text;
            ASSERT_EQ(text, Letters(i % 300));
        }
    }
    EXPECT_THROW(in.ReadByte(), int);
}

TEST(ArchiveWindow, ABlockCutBelowThePositionRefusesWrites)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    ar << (DWORD)1 << (DWORD)2;
    // Cuts the block to 2 bytes while its position is still 8. A write there would leave bytes 2
    // to 7 undefined, so it has to raise and leave the length alone.
    mem.GetBuffer(2);
    EXPECT_EQ(mem.GetLength(), 2);
    EXPECT_THROW(ar << (BYTE)3, int);
    EXPECT_EQ(mem.GetLength(), 2);
}

// ---------------------------------------------------------------- damaged archives

namespace
{
// Must stay in step with ReadSample, value for value. The lengths reach each prefix form: strings
// of 5, 300 and 0x10000 units, and serialized blocks of 5 and 0x8001 bytes.
void WriteSample(zArchive& a)
{
    zMemory block;
    block.Write("block", 5);
    zMemory longBlock;
    longBlock.SetSize(0x8001);
    a << (BYTE)1 << (short)2 << 3 << 4.0f << 5.0 << (INT64)6 << zwstr(u"seven") << Letters(300) << block
      << RECT{1, 2, 3, 4};
    block.Serialize(a);
    longBlock.Serialize(a);
    a << zwstr() << Letters(0x10000);
}

void ReadSample(zArchive& a)
{
    BYTE b;
    short s;
    int i;
    float f;
    double d;
    INT64 l;
    zwstr t1, t2, t3, t4;
    zMemory block, s1, s2;
    RECT rc;
    a >> b >> s >> i >> f >> d >> l >> t1 >> t2 >> block >> rc;
    s1.Serialize(a);
    s2.Serialize(a);
    a >> t3 >> t4;
}
} // namespace

TEST(ArchiveDamage, EveryPrefixOfAValidStreamRaises)
{
    // The sample takes 164,540 bytes. The small values and the prefix of the long block end at
    // 685, so the single-byte steps below 1200 cut inside each of them. The last value is a long
    // string, so each shorter stream lacks something.
    Bytes full = Stored(WriteSample);
    {
        std::unique_ptr<zMemory> mem(MemoryOf(full));
        zArchive ar(mem.get(), 1, 1);
        // Reading the whole sample first shows that the failures below come from the cuts and not
        // from the reader.
        EXPECT_NO_THROW(ReadSample(ar));
        EXPECT_EQ(ar.GetPosition(), (LONG)full.size());
    }
    // Every cut inside the small values, and a spread of cuts through the long ones.
    for (size_t cut = 0; cut < full.size(); cut += cut < 1200 ? 1 : 97)
    {
        Bytes part(full.begin(), full.begin() + (long)cut);
        std::unique_ptr<zMemory> mem(MemoryOf(part));
        zArchive ar(mem.get(), 1, 1);
        EXPECT_THROW(ReadSample(ar), int) << "cut at " << cut;
    }
}

TEST(ArchiveDamage, PrefixesRaiseOverSharedMemoryToo)
{
    Bytes full = Stored(WriteSample);
    // 20 falls inside the INT64, 400 inside the 300-letter string, and the last two inside the
    // final string, one of them a single byte short.
    for (size_t cut : {size_t(0), size_t(1), size_t(20), size_t(400), full.size() / 2, full.size() - 1})
    {
        zSharedMemory shared((void*)full.data(), (unsigned)cut);
        zArchive ar(&shared, 1, 1);
        EXPECT_THROW(ReadSample(ar), int) << "cut at " << cut;
    }
}

// The test framework builds a new fixture for each test, so each works in a temporary folder of
// its own. The replacement test depends on that when it lists the folder.
class ArchiveFile : public ::testing::Test
{
protected:
    std::u16string Path(const char* name) { return tmp.Path(name); }
    testsupport::TempDir tmp{"zarchive"};
};

TEST_F(ArchiveFile, RoundTripAndDamageOverAFile)
{
    std::u16string path = Path("doc.bin");
    {
        // The inner scope destroys the file object before the same path is opened for reading.
        zFile file(path.c_str(), zFile::modeWrite, 0);
        ASSERT_TRUE(file.IsOpen());
        zArchive ar(&file, 0, 1);
        WriteSample(ar);
    }
    {
        zFile file(path.c_str(), zFile::modeRead, 1);
        zArchive ar(&file, 1, 1);
        EXPECT_NO_THROW(ReadSample(ar));
    }
    // A string whose length points far past the end of a file: refused, nothing large allocated.
    std::u16string bad = Path("bad.bin");
    {
        zFile file(bad.c_str(), zFile::modeWrite, 0);
        // The marker, a 32-bit length of 0x0FFFFFF0, and then a single code unit.
        const BYTE bytes[] = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x0F, 'a', 0};
        file.Write(bytes, sizeof bytes);
    }
    zFile file(bad.c_str(), zFile::modeRead, 1);
    zArchive ar(&file, 1, 1);
    zwstr s;
    EXPECT_THROW(ar >> s, int);
}

TEST_F(ArchiveFile, SerializerBuffersWritesAndHonoursItsDirection)
{
    std::u16string path = Path("dock.dat");
    zFileSerializer out(path.c_str(), 0, 16);
    ASSERT_EQ(out.IsOpen(), 1);
    // A storing serializer answers 0 to reads, and a loading one answers 0 to writes further down.
    EXPECT_EQ(out.Read(nullptr, 0), 0);
    out << 1 << 2;
    // The position counts the two values although no file exists at the path yet, so it includes
    // buffered bytes.
    EXPECT_EQ(out.GetPosition(), 8);
    EXPECT_EQ(GetFileAttributesW((LPCWSTR)path.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the file appears at Close";
    std::vector<BYTE> big(3000, 0x5A);
    EXPECT_EQ(out.Write(big.data(), (DWORD)big.size()), 3000);
    EXPECT_EQ(out.GetPosition(), 3008);
    out << zwstr(u"end");
    out.Close();
    EXPECT_EQ(out.IsOpen(), 0);

    zFileSerializer in(path.c_str(), 1, 0);
    ASSERT_EQ(in.IsOpen(), 1);
    EXPECT_EQ(in.Write("x", 1), 0);
    EXPECT_EQ(in.ReadInt32(), 1);
    EXPECT_EQ(in.ReadInt32(), 2);
    std::vector<BYTE> back(3000);
    EXPECT_EQ(in.Read(back.data(), 3000), 3000);
    EXPECT_EQ(back, big);
    zwstr s;
    in >> s;
    EXPECT_EQ(s.Compare(u"end"), 0);
    // The string was the last value, so one more byte has to raise, as it does over a memory
    // block.
    EXPECT_THROW(in.ReadByte(), int);
}

TEST_F(ArchiveFile, SerializerRefusesLengthsPastTheEnd)
{
    std::u16string path = Path("cut.dat");
    {
        zFileSerializer out(path.c_str(), 0, 1024);
        out << Letters(100000);
    }
    // Opened while the file is still complete. The string takes 200,010 bytes, so the cut to
    // 150,000 falls inside its text, behind a length that was true when it was written.
    zFileSerializer in(path.c_str(), 1, 1024);
    // Shorten the file under the reader: the string now ends early.
    ASSERT_EQ(truncate(tmp.Native("cut.dat").c_str(), 150000), 0);
    zwstr s;
    EXPECT_THROW(in >> s, int);
}

// A write that fails (a file-size limit stands for a full disk) keeps the old file whole and
// leaves nothing beside it; so does a serializer abandoned by an exception. A write that
// succeeds replaces the file.
TEST_F(ArchiveFile, SerializerReplacesTheFileOnlyWhenEveryWriteSucceeded)
{
    const std::string old = "old panel layout, eighteen";
    tmp.Write("state", old);
    const std::u16string path = Path("state");
    // Close is what puts the new file in place; the abandoned case below leaves its scope without
    // calling it.
    auto write = [&](const std::string& bytes)
    {
        zFileSerializer out(path.c_str(), 0, 1024);
        out.WriteText(bytes.data(), (int)bytes.size());
        out.Close();
    };
    // Lists the whole folder, so a temporary file left beside the target shows up as an extra
    // name.
    auto folder = [&]
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
            names.push_back(e.path().filename());
        return names;
    };

    // The limit holds for a whole process, and an unprivileged one cannot raise its hard limit
    // again, so the failing write runs in a child.
    const pid_t child = fork();
    if (child == 0)
    {
        // The default action of this signal ends the process. Ignored, it lets the write return an
        // error, which is the failure wanted here.
        signal(SIGXFSZ, SIG_IGN);
        // Six bytes are far fewer than the 1000 written, so the new contents cannot reach the disk
        // completely.
        const struct rlimit limit = {6, 6};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        try
        {
            // It does not matter whether the failure raises or stays silent; the parent judges by
            // what is left in the folder.
            write(std::string(1000, 'n'));
        }
        catch (...)
        {
        }
        // Leaves without running the test program's exit handlers a second time in the child.
        // Status 10 above marks a limit that could not be set, so the test does not pass without a
        // failing write.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(tmp.Read("state"), old);
    EXPECT_EQ(folder(), std::vector<std::string>({"state"}));

    try
    {
        zFileSerializer out(path.c_str(), 0, 16);
        out << 1 << 2 << zwstr(u"half a state");
        // Leaves before Close, so the destructor alone ends the serializer and must discard the
        // half-written state.
        throw 7;
    }
    catch (int)
    {
    }
    EXPECT_EQ(tmp.Read("state"), old);
    EXPECT_EQ(folder(), std::vector<std::string>({"state"}));

    // Runs last, as it replaces the old contents that the two failure cases compare against.
    write("new");
    EXPECT_EQ(tmp.Read("state"), "new");
    EXPECT_EQ(folder(), std::vector<std::string>({"state"}));
}
