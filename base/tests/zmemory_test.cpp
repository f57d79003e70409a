// Byte stores: zMemory, zSharedMemory and zBuffer.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include "base/zmemory.h"

namespace
{
std::string Text(const zMemory& m)
{
    // Built from the stored length, so zeros inside the bytes count in comparisons too.
    return std::string((const char*)m.GetData(), (size_t)m.GetLength());
}

zMemory Filled(const char* text)
{
    zMemory m;
    // Writing leaves the position behind the text, so the tests seek before they work from an
    // earlier place.
    m.Write(text, (unsigned)strlen(text));
    return m;
}
} // namespace

TEST(Memory, ReadAndWriteAreAllOrNothing)
{
    zMemory m;
    EXPECT_EQ(m.Write("abc", 0), 1);
    EXPECT_EQ(m.Write("abcdef", 6), 1);
    EXPECT_EQ(m.GetLength(), 6);
    EXPECT_EQ(m.GetPosition(), 6);
    char buf[8] = {};
    // The position is at the end after the write, so not even one byte can be read.
    EXPECT_EQ(m.Read(buf, 1), 0);
    ASSERT_EQ(m.Seek(2, 0), 1);
    // At position 2 of 6, asking for 0 bytes or for 5 fails and leaves the position alone, while
    // exactly 4 succeeds. A write of 0 bytes, in contrast, counts as success.
    EXPECT_EQ(m.Read(buf, 0), 0);
    EXPECT_EQ(m.Read(buf, 5), 0);
    EXPECT_EQ(m.GetPosition(), 2);
    EXPECT_EQ(m.Read(buf, 4), 1);
    EXPECT_STREQ(buf, "cdef");
    // Overwriting in the middle keeps the length.
    m.Seek(1, 0);
    m.Write("XY", 2);
    EXPECT_EQ(Text(m), "aXYdef");
}

TEST(Memory, SeekRules)
{
    zMemory m;
    m.SetSize(10);
    // With origin 2 the offset counts back from the end: 10 - 3 = 7. The end itself, 10, is a
    // valid position.
    EXPECT_EQ(m.Seek(3, 2), 1);
    EXPECT_EQ(m.GetPosition(), 7);
    EXPECT_EQ(m.Seek(0, 2), 1);
    EXPECT_EQ(m.GetPosition(), 10);
    EXPECT_EQ(m.Seek(-1, 0), 0);
    EXPECT_EQ(m.Seek(11, 0), 0);
    EXPECT_EQ(m.Seek(1, 1), 0);
    // Counts from 10 to 6, which also shows that the three refused seeks before it moved nothing.
    EXPECT_EQ(m.Seek(-4, 1), 1);
    EXPECT_EQ(m.GetPosition(), 6);
    EXPECT_EQ(m.Seek(0, 3), 0);
    EXPECT_EQ(m.GetPosition(), 6);
}

TEST(Memory, GrowsOncePerGrowStep)
{
    zMemory m(4096);
    unsigned char* last = nullptr;
    int moves = 0;
    // Capacity steps: 1 + 4096, then 4098 + 4096 ... ; a block that moves shows a growth.
    for (int i = 0; i < 4097; i++)
    {
        m.Write("x", 1);
        if (m.GetData() != last)
        {
            moves++;
            last = m.GetData();
        }
    }
    EXPECT_EQ(m.GetLength(), 4097);
    // The first capacity of 1 + 4096 bytes is exactly filled by 4097 single writes. The pointer
    // changes once, from null to the block.
    EXPECT_EQ(moves, 1);
    zMemory copy(m);
    EXPECT_TRUE(copy.IsEqual(&m));
}

TEST(Memory, InsertCases)
{
    zMemory m = Filled("ABCDE");
    m.Seek(1, 0);
    EXPECT_EQ(m.Insert(2, (void*)"xyz", 3), 1);
    EXPECT_EQ(Text(m), "ABxyzCDE");
    EXPECT_EQ(m.GetPosition(), 1);
    // An offset equal to the length, here 8, appends. The length is then 9, so the offset 10 below
    // lies past the end and is refused.
    EXPECT_EQ(m.Insert(8, (void*)"!", 1), 1);
    EXPECT_EQ(Text(m), "ABxyzCDE!");
    EXPECT_EQ(m.GetPosition(), 1);
    EXPECT_EQ(m.Insert(10, (void*)"?", 1), 0);
    // Bytes from the object's own block are refused as a source. Shifting the contents to make
    // room would change them while they are being copied.
    EXPECT_EQ(m.Insert(0, m.GetData() + 2, 2), 0);
    EXPECT_EQ(Text(m), "ABxyzCDE!");
}

TEST(Memory, SizeBufferAndRealloc)
{
    zMemory m = Filled("ABCDE");
    m.Seek(4, 0);
    // The three added bytes must read as zero.
    m.SetSize(8);
    EXPECT_EQ(m.GetLength(), 8);
    EXPECT_EQ(memcmp(m.GetData(), "ABCDE\0\0\0", 8), 0);
    // Shrinking pulls the position back from 4 to the new end, 2.
    m.SetSize(2);
    EXPECT_EQ(m.GetPosition(), 2);
    EXPECT_EQ(Text(m), "AB");
    m.SetSize(0);
    EXPECT_EQ(m.GetLength(), 0);
    EXPECT_EQ(m.GetPosition(), 0);
    // Size 0 empties the contents but keeps a block allocated.
    EXPECT_NE(m.GetData(), nullptr);

    zMemory g;
    EXPECT_EQ(g.GetBuffer(0), nullptr);
    unsigned char* p = g.GetBuffer(16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g.GetLength(), 16);
    // Asking for less changes the length and keeps the same block, so the earlier pointer stays
    // valid here.
    g.GetBuffer(4);
    EXPECT_EQ(g.GetLength(), 4);
    EXPECT_EQ(g.GetData(), p);
    // Realloc() answers with the new size, whether it stays the same, grows or shrinks, and the
    // length follows it.
    EXPECT_EQ(g.Realloc(4), 4);
    EXPECT_EQ(g.Realloc(32), 32);
    EXPECT_EQ(g.Realloc(3), 3);
    EXPECT_EQ(g.GetLength(), 3);
}

TEST(Memory, WriteRefusedWhileThePositionIsPastTheEnd)
{
    zMemory m = Filled("ABCDEF");
    m.Seek(5, 0);
    // Clear() drops the data but not the position. Position 5 now lies past the end of nothing, so
    // writes are refused until a seek back to 0.
    m.Clear();
    EXPECT_EQ(m.GetPosition(), 5);
    EXPECT_EQ(m.Write("x", 1), 0);
    EXPECT_EQ(m.AllocWrite(1), nullptr);
    EXPECT_EQ(m.GetData(), nullptr);
    m.Seek(0, 0);
    EXPECT_EQ(m.Write("x", 1), 1);
    EXPECT_EQ(Text(m), "x");
}

TEST(Memory, OwnershipTransfers)
{
    auto* block = (unsigned char*)malloc(3);
    memcpy(block, "abc", 3);
    // The object takes the malloc block over, so the test does not free it.
    zMemory m(block, 3);
    EXPECT_EQ(Text(m), "abc");
    zMemory moved(std::move(m));
    EXPECT_EQ(m.GetData(), nullptr);
    EXPECT_EQ(m.GetLength(), 0);
    EXPECT_EQ(Text(moved), "abc");

    zMemory other;
    other.TransferFrom(&moved);
    EXPECT_EQ(Text(other), "abc");
    EXPECT_EQ(moved.GetData(), nullptr);

    // The block belongs to the test from here until Attach() hands it back. The refused null
    // attach in between does not touch it.
    unsigned char* taken = other.Detach();
    EXPECT_EQ(other.GetLength(), 0);
    EXPECT_EQ(other.Attach(nullptr, 0), 0);
    EXPECT_EQ(other.Attach(taken, 3), 1);
    EXPECT_EQ(Text(other), "abc");

    tagBYTEDATA data{(BYTE*)malloc(2), 2};
    memcpy(data.data, "hi", 2);
    zMemory fromData(data);
    EXPECT_EQ(Text(fromData), "hi");

    zMemory copy;
    copy.CopyFrom("hello", 5);
    EXPECT_EQ(Text(copy), "hello");
    // A null source empties the object whatever length is given.
    copy.CopyFrom(nullptr, 5);
    EXPECT_EQ(copy.GetLength(), 0);
    zMemory a, b;
    EXPECT_EQ(a.IsEqual(&b), 1);
    b.Write("1", 1);
    EXPECT_EQ(a.IsEqual(&b), 0);
}

TEST(Memory, WideTextAndZero)
{
    zMemory m;
    m.WriteString(u"hi");
    m.WriteChar(u'!');
    // Each character takes two bytes and no terminator is stored: 2 * 2 for "hi" plus 2 for '!'
    // makes 6.
    EXPECT_EQ(m.GetLength(), 6);
    EXPECT_EQ(memcmp(m.GetData(), "h\0i\0!\0", 6), 0);
    m.Zero();
    EXPECT_EQ(memcmp(m.GetData(), "\0\0\0\0\0\0", 6), 0);
}

TEST(Memory, ReferenceCount)
{
    // Release on a fresh object (count 0) does not delete it; after AddRef it does (ASan
    // would report the leak or the double free otherwise).
    auto* m = new zMemory;
    m->Release();
    m->AddRef();
    m->Release();
}

TEST(Memory, MakeSharedMemoryTakesTheRest)
{
    zMemory m = Filled("0123456789");
    m.Seek(4, 0);
    // Takes the 10 - 4 = 6 bytes from the position on and moves the position to the end. The
    // caller owns the result, and with nothing left to take it is null.
    std::unique_ptr<zMemory> rest(m.MakeSharedMemory());
    ASSERT_TRUE(rest);
    EXPECT_EQ(Text(*rest), "456789");
    EXPECT_EQ(m.GetPosition(), 10);
    EXPECT_EQ(m.MakeSharedMemory(), nullptr);
}

TEST(Memory, GrowthBeyondTwoGigabytesRaises)
{
    zMemory m;
    m.SetSize(16);
    m.Seek(16, 0);
    // 16 + 0x7FFFFFF0 is 0x80000000, one more than a signed 32-bit length can hold. The next line
    // asks for that size directly, and neither attempt may change the length.
    EXPECT_THROW(m.AllocWrite(0x7FFFFFF0u), int);
    EXPECT_THROW(m.GetBuffer(0x80000000u), int);
    EXPECT_EQ(m.GetLength(), 16);
}

TEST(SharedMemory, WriteGrowsTheHandleWithSlack)
{
    zSharedMemory shared;
    EXPECT_EQ(shared.GetLength(), 0);
    EXPECT_EQ(shared.Write("0123456789", 10), 1);
    EXPECT_EQ(shared.GetLength(), 10);
    HGLOBAL h = shared.Detach();
    ASSERT_NE(h, nullptr);
    // At least 256 bytes more than the 10 written, although GetLength() reported only 10.
    EXPECT_GE(GlobalSize(h), 266u);
    EXPECT_EQ(shared.GetData(), nullptr);

    // A reader that attaches sees the whole global size as the length.
    zSharedMemory reader(h);
    EXPECT_EQ(reader.GetLength(), (LONG)GlobalSize(h));
    char buf[11] = {};
    EXPECT_EQ(reader.Read(buf, 10), 1);
    EXPECT_STREQ(buf, "0123456789");
}

TEST(SharedMemory, ConstructedOverBytesAndCopied)
{
    zSharedMemory shared((void*)"abcdef", 6);
    EXPECT_EQ(shared.GetLength(), 6);
    char* p = (char*)shared.Lock();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memcmp(p, "abcdef", 6), 0);
    EXPECT_EQ(shared.Lock(), p);
    EXPECT_EQ(shared.Unlock(), 1);

    // Copies the bytes into a second global handle, which the caller owns through the returned
    // object. The copy ends after 6 bytes, so one more read fails.
    std::unique_ptr<zSharedMemory> copy(zSharedMemory::CopyFrom(shared.GetData()));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetData(), shared.GetData());
    char buf[7] = {};
    EXPECT_EQ(copy->Read(buf, 6), 1);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_EQ(copy->Read(buf, 1), 0);
    EXPECT_EQ(zSharedMemory::CopyFrom(nullptr), nullptr);

    zSharedMemory none;
    // Without a handle, reading and locking fail, and a null handle is not accepted.
    EXPECT_EQ(none.Read(buf, 1), 0);
    EXPECT_EQ(none.Lock(), nullptr);
    EXPECT_EQ(none.Attach(nullptr), 0);
}

TEST(SharedMemory, SeekAndOverwrite)
{
    zSharedMemory shared(4);
    shared.Write("abcdef", 6);
    // Two back from the end is 6 - 2 = 4, so "XY" replaces "ef" and the length stays 6. That is
    // why the seek to 7 is refused.
    EXPECT_EQ(shared.Seek(2, 2), 1);
    shared.Write("XY", 2);
    EXPECT_EQ(shared.Seek(7, 0), 0);
    EXPECT_EQ(shared.Seek(0, 0), 1);
    char buf[7] = {};
    EXPECT_EQ(shared.Read(buf, 6), 1);
    EXPECT_STREQ(buf, "abcdXY");
}

TEST(Buffer, FixedArray)
{
    zBuffer empty(0);
    EXPECT_EQ(empty.IsValid(), 0);
    zBuffer b((const unsigned char*)"abc", 3);
    EXPECT_EQ(b.IsValid(), 1);
    EXPECT_EQ(b.length(), 3);
    EXPECT_EQ(b[1], 'b');
    b.Write("xyz");
    EXPECT_EQ(memcmp(b.buffer(), "xyz", 3), 0);
    // The array now belongs to the caller, who frees it with delete[]. The length stays at 3, so
    // it does not tell whether the buffer still holds data.
    unsigned char* p = b.detach();
    EXPECT_EQ(b.buffer(), nullptr);
    EXPECT_EQ(b.length(), 3);
    delete[] p;
    b.Attach(new unsigned char[5], 5);
    EXPECT_EQ(b.length(), 5);
    // Length 0 allocates nothing, even when a source is given.
    zBuffer none((const unsigned char*)"abc", 0);
    EXPECT_EQ(none.buffer(), nullptr);
}
