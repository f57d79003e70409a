// Streams over global memory: reading and writing through the block, seeking, statistics,
// clones sharing the bytes, who frees the block, and reference counting across threads.
#include <gtest/gtest.h>

#include <ole2.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Returns the block unlocked, and the caller owns it until it is freed or handed to a stream
// created with TRUE. Empty input gives a block of size 0 and skips the copy.
HGLOBAL MovableBlock(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
    {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    return h;
}

// Takes a copy and leaves the block unlocked and alive. The tests count on GlobalSize being the
// exact number of bytes.
std::string BlockBytes(HGLOBAL h)
{
    std::string out(GlobalSize(h), '\0');
    if (!out.empty())
    {
        std::memcpy(out.data(), GlobalLock(h), out.size());
        GlobalUnlock(h);
    }
    return out;
}

LARGE_INTEGER Move(LONGLONG n)
{
    LARGE_INTEGER v;
    v.QuadPart = n;
    return v;
}

// Seeking by 0 from the current position reports where the stream is without moving it.
ULONGLONG Tell(IStream* s)
{
    ULARGE_INTEGER at;
    s->Seek(Move(0), STREAM_SEEK_CUR, &at);
    return at.QuadPart;
}

TEST(OleStream, ReadsTheBlockFromTheStartAndStopsAtItsEnd)
{
    HGLOBAL h = MovableBlock("abcdef");
    IStream* s = nullptr;
    // FALSE keeps the block in the caller's hands when the stream goes; with TRUE the last release
    // frees it.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(h, FALSE, &s));
    char buf[8] = {};
    ULONG got = 0;
    EXPECT_EQ(S_OK, s->Read(buf, 4, &got));
    EXPECT_EQ(4u, got);
    EXPECT_EQ("abcd", std::string(buf, got));
    // A short read at the end still succeeds; a read past it gives nothing.
    EXPECT_EQ(S_OK, s->Read(buf, 8, &got));
    EXPECT_EQ("ef", std::string(buf, got));
    EXPECT_EQ(S_OK, s->Read(buf, 8, &got));
    EXPECT_EQ(0u, got);
    EXPECT_EQ(STG_E_INVALIDPOINTER, s->Read(nullptr, 1, &got));
    EXPECT_EQ(0u, s->Release());
    // Not the stream's to free: the block is still the caller's.
    EXPECT_EQ("abcdef", BlockBytes(h));
    // GlobalFree returns null on success, so this also shows the stream had not freed the block
    // already.
    EXPECT_EQ(nullptr, GlobalFree(h));
}

TEST(OleStream, WritingPastTheEndGrowsTheSameMovableBlock)
{
    IStream* s = nullptr;
    // With no handle given, the stream makes its own block, which starts with size 0. FALSE still
    // applies to it, so the test frees it at the end.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, FALSE, &s));
    HGLOBAL h = nullptr;
    ASSERT_EQ(S_OK, GetHGlobalFromStream(s, &h));
    EXPECT_EQ(0u, GlobalSize(h));
    ULONG put = 0;
    EXPECT_EQ(S_OK, s->Write("hello", 5, &put));
    EXPECT_EQ(5u, put);
    // Overwrite in the middle, then write past the end after seeking beyond it.
    s->Seek(Move(1), STREAM_SEEK_SET, nullptr);
    s->Write("EL", 2, nullptr);
    // The end is at 5, so this moves to 7 and the next write makes the size 8. Bytes 5 and 6 were
    // never written, and the checks below leave them out.
    s->Seek(Move(2), STREAM_SEEK_END, nullptr);
    s->Write("!", 1, nullptr);
    HGLOBAL after = nullptr;
    GetHGlobalFromStream(s, &after);
    // Growing may move the memory, but the handle must stay the same, since the caller still holds
    // it.
    EXPECT_EQ(h, after);
    std::string bytes = BlockBytes(h);
    ASSERT_EQ(8u, bytes.size());
    EXPECT_EQ("hELlo", bytes.substr(0, 5));
    EXPECT_EQ('!', bytes[7]);
    s->Release();
    GlobalFree(h);
}

TEST(OleStream, AFixedBlockCanBeReadAndOverwrittenButNotGrown)
{
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 4);
    // A fixed block's handle is its address, so it can be used without locking.
    std::memcpy(h, "wxyz", 4);
    IStream* s = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(h, FALSE, &s));
    EXPECT_EQ(S_OK, s->Write("WX", 2, nullptr));
    ULONG put = 7;
    // Three bytes at position 2 would need 5 and the block has 4. The write is refused as a whole:
    // nothing is counted, the position stays at 2 and "yz" is untouched.
    EXPECT_EQ(STG_E_MEDIUMFULL, s->Write("abc", 3, &put));
    EXPECT_EQ(0u, put);
    EXPECT_EQ(2u, Tell(s));
    EXPECT_EQ(0, std::memcmp(h, "WXyz", 4));
    s->Release();
    GlobalFree(h);
}

// What each seek does from a stream of 10 bytes positioned at 4.
TEST(OleStream, SeekMovesFromEachOriginAndRefusesToGoBeforeTheStart)
{
    struct Case
    {
        LONGLONG move;
        DWORD origin;
        HRESULT result;
        ULONGLONG position; // afterwards
    };
    // From 4, a move of -5 would land at -1, so it fails and the position stays 4. Going past the
    // end is allowed: 10 + 5 gives 15. An unknown origin also fails without moving.
    const Case cases[] = {
        {3, STREAM_SEEK_SET, S_OK, 3},          {-2, STREAM_SEEK_CUR, S_OK, 2},
        {-1, STREAM_SEEK_END, S_OK, 9},         {5, STREAM_SEEK_END, S_OK, 15},
        {-5, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 4}, {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 4},
        {0, 3, STG_E_INVALIDFUNCTION, 4},
    };
    for (const Case& c : cases)
    {
        IStream* s = nullptr;
        // A new stream for each case, so no seek starts from where the last one ended. TRUE lets
        // Release free the block.
        ASSERT_EQ(S_OK, CreateStreamOnHGlobal(MovableBlock("0123456789"), TRUE, &s));
        s->Seek(Move(4), STREAM_SEEK_SET, nullptr);
        ULARGE_INTEGER at;
        at.QuadPart = 77;
        EXPECT_EQ(c.result, s->Seek(Move(c.move), c.origin, &at)) << c.move << " from " << c.origin;
        EXPECT_EQ(c.position, Tell(s)) << c.move << " from " << c.origin;
        if (c.result == S_OK)
        {
            EXPECT_EQ(c.position, at.QuadPart);
        }
        s->Release();
    }
}

TEST(OleStream, StatReportsANamelessStreamOfTheBlockSize)
{
    IStream* s = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(MovableBlock("12345"), TRUE, &s));
    STATSTG st;
    // Filled with non-zero bytes so that a null name must have been written by Stat.
    std::memset(&st, 0xCC, sizeof(st));
    ASSERT_EQ(S_OK, s->Stat(&st, STATFLAG_DEFAULT));
    EXPECT_EQ(nullptr, st.pwcsName);
    EXPECT_EQ((DWORD)STGTY_STREAM, st.type);
    EXPECT_EQ(5u, st.cbSize.QuadPart);
    ULARGE_INTEGER size;
    size.QuadPart = 2;
    // Shrinks the stream from 5 bytes to 2, which the next Stat must report.
    EXPECT_EQ(S_OK, s->SetSize(size));
    s->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(2u, st.cbSize.QuadPart);
    EXPECT_EQ(STG_E_INVALIDPOINTER, s->Stat(nullptr, STATFLAG_DEFAULT));
    EXPECT_EQ(STG_E_INVALIDFLAG, s->Stat(&st, 4));
    s->Release();
}

TEST(OleStream, ClonesShareTheBytesAndTheLastReleaseFreesAnOwnedBlock)
{
    HGLOBAL h = MovableBlock("shared");
    IStream* s = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(h, TRUE, &s));
    s->Seek(Move(2), STREAM_SEEK_SET, nullptr);
    IStream* c = nullptr;
    ASSERT_EQ(S_OK, s->Clone(&c));
    // A clone starts at the original's position, here 2, and moves on its own from then on.
    EXPECT_EQ(2u, Tell(c));
    // Turns "shared" into "shARed" through the clone; the original, still at 2, then reads "AR".
    c->Write("AR", 2, nullptr);
    // Own positions: the original has not moved, and sees the clone's bytes.
    EXPECT_EQ(2u, Tell(s));
    char buf[4] = {};
    s->Read(buf, 2, nullptr);
    EXPECT_EQ("AR", std::string(buf, 2));
    // The count reaching 0 is this stream's own. The block lives on because the clone still uses
    // it.
    EXPECT_EQ(0u, s->Release());
    EXPECT_NE((UINT)GMEM_INVALID_HANDLE, GlobalFlags(h)); // the clone still holds it
    EXPECT_EQ(0u, c->Release());
    // GlobalFlags gives GMEM_INVALID_HANDLE for a handle that is no longer a live block, which is
    // how the test sees the free.
    EXPECT_EQ((UINT)GMEM_INVALID_HANDLE, GlobalFlags(h));
}

TEST(OleStream, CopyToMovesTheRequestedBytesIntoAnotherStream)
{
    IStream* from = nullptr;
    IStream* to = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(MovableBlock("abcdefgh"), TRUE, &from));
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &to));
    from->Seek(Move(3), STREAM_SEEK_SET, nullptr);
    ULARGE_INTEGER want, read, written;
    // More than is left: 8 bytes less position 3 leaves 5. Running out early is still S_OK, and
    // the counts tell how much was copied.
    want.QuadPart = 100;
    EXPECT_EQ(S_OK, from->CopyTo(to, want, &read, &written));
    EXPECT_EQ(5u, read.QuadPart);
    EXPECT_EQ(5u, written.QuadPart);
    HGLOBAL h = nullptr;
    // The handle is only borrowed here. The stream owns the block, so it is read before the
    // release and not freed by the test.
    GetHGlobalFromStream(to, &h);
    EXPECT_EQ("defgh", BlockBytes(h));
    EXPECT_EQ(STG_E_INVALIDPOINTER, from->CopyTo(nullptr, want, nullptr, nullptr));
    from->Release();
    to->Release();
}

TEST(OleStream, QueryInterfaceAnswersTheStreamInterfacesOnly)
{
    IStream* s = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &s));
    void* out = nullptr;
    for (const IID* iid : {&IID_IUnknown, &IID_ISequentialStream, &IID_IStream})
    {
        ASSERT_EQ(S_OK, s->QueryInterface(*iid, &out));
        EXPECT_EQ(static_cast<void*>(s), out);
        // Each successful query adds a reference, which has to be given back for the counts at the
        // end to come out.
        static_cast<IUnknown*>(out)->Release();
    }
    const IID other = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    // Set to a non-null value first, to show that a refused query clears it.
    out = s;
    EXPECT_EQ(E_NOINTERFACE, s->QueryInterface(other, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_POINTER, s->QueryInterface(IID_IStream, nullptr));
    // A result of 2 means only the creating reference was left, so the queries above were
    // balanced.
    EXPECT_EQ(2u, s->AddRef());
    EXPECT_EQ(1u, s->Release());
    EXPECT_EQ(0u, s->Release());
}

TEST(OleStream, BadArgumentsAreRefused)
{
    // A marker that is never used as a stream; the failed create further down must replace it with
    // null.
    IStream* s = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(E_INVALIDARG, CreateStreamOnHGlobal(nullptr, TRUE, nullptr));
    // A handle that is no live block.
    HGLOBAL gone = GlobalAlloc(GMEM_MOVEABLE, 4);
    GlobalFree(gone);
    EXPECT_EQ(E_INVALIDARG, CreateStreamOnHGlobal(gone, FALSE, &s));
    EXPECT_EQ(nullptr, s);
    HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(E_INVALIDARG, GetHGlobalFromStream(nullptr, &h));
    EXPECT_EQ(nullptr, h);
}

// The creating reference is held throughout, so the count cannot reach 0 inside the threads,
// however their calls interleave.
TEST(ConcurrencyOleStream, ReferencesTakenAndDroppedOnManyThreadsFreeTheStreamOnce)
{
    IStream* s = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(MovableBlock("x"), TRUE, &s));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back(
            [s]
            {
                for (int i = 0; i < 10000; i++)
                {
                    s->AddRef();
                    s->Release();
                }
            });
    for (std::thread& t : threads)
        t.join();
    // All threads have been joined, so this is the last reference. A lost update among the 40000
    // pairs would leave some other count.
    EXPECT_EQ(0u, s->Release());
}

} // namespace
