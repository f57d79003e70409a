// Shared buffers and shared strings, also handed between threads.
#include "base/zsharedbuffer.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A wide buffer that reports its deletion and shows its count.
class ProbeBuffer : public zSharedStrBuffer
{
public:
    // The counter behind deletions must outlive the buffer, because the destructor writes to it.
    ProbeBuffer(const WCHAR* text, unsigned n, int* deletions)
        : zSharedStrBuffer(text, n), m_deletions(deletions)
    {
    }
    ~ProbeBuffer() override { ++*m_deletions; }
    LONG References() const { return m_nReferences.load(); }
    WCHAR* Data() const { return m_pData; }

private:
    int* m_deletions;
};

// Takes an explicit length, so a comparison can include the terminator or characters beyond the
// buffer's stated size.
std::u16string Text(const WCHAR* p, unsigned n)
{
    return std::u16string(p, n);
}
} // namespace

TEST(ZSharedBuffer, CopiesAndTerminates)
{
    zSharedStrBuffer w(u"hello", 3);
    EXPECT_EQ(w.GetBufferSize(), 3u);
    EXPECT_EQ(Text(w, 4), std::u16string(u"hel\0", 4));
    // A buffer nobody has referenced yet, with a count of 0, also passes as exclusive.
    EXPECT_EQ(w.IsExclusive(), 1);

    const unsigned char bytes[] = {1, 2, 3, 4};
    zSharedBytes b(bytes, 4);
    EXPECT_EQ(b.GetBufferSize(), 4u);
    unsigned char* p = b;
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[3], 4);
    EXPECT_EQ(p[4], 0);

    // The size leaves out the terminator: 10 bytes are reported and index 10 still holds a zero.
    zSharedBytes sized(10);
    EXPECT_EQ(sized.GetBufferSize(), 10u);
    EXPECT_EQ(((unsigned char*)sized)[10], 0);

    zSharedStrBuffer none(nullptr, 2); // no source: room only, still terminated
    EXPECT_EQ(((WCHAR*)none)[2], 0);
}

TEST(ZSharedBuffer, ReferenceCounting)
{
    int deletions = 0;
    ProbeBuffer* b = new ProbeBuffer(u"x", 1, &deletions);
    // Creation takes no reference. The first holder brings the count to 1, and its release deletes
    // the buffer.
    EXPECT_EQ(b->References(), 0);

    struct Case
    {
        LONG count;
        int exclusive;
    };
    // The cases run in order on one buffer, each adding a reference, so the counts build up to 3.
    const Case cases[] = {{1, 1}, {2, 0}, {3, 0}};
    for (const Case& c : cases)
    {
        b->AddRef();
        EXPECT_EQ(b->References(), c.count);
        EXPECT_EQ(b->IsExclusive(), c.exclusive) << c.count;
    }
    b->Release();
    b->Release();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(b->IsExclusive(), 1);
    b->Release(); // 1 -> 0 deletes
    EXPECT_EQ(deletions, 1);

    // A release from 0 only counts down.
    ProbeBuffer* loose = new ProbeBuffer(u"y", 1, &deletions);
    loose->Release();
    EXPECT_EQ(loose->References(), -1);
    EXPECT_EQ(deletions, 1);
    // With the count at -1 no release has deleted the object, so it is deleted by hand.
    delete loose;
    EXPECT_EQ(deletions, 2);
}

TEST(ZSharedBuffer, DetachHandsOverTheBlock)
{
    int deletions = 0;
    ProbeBuffer* b = new ProbeBuffer(u"abc", 3, &deletions);
    // Detach passes on the raw block and leaves the buffer object with a null pointer. The new
    // owner frees it with std::free, as below, not with delete.
    WCHAR* block = b->Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(b->Data(), nullptr);
    EXPECT_EQ(Text(block, 3), u"abc");
    delete b; // frees nothing: the block belongs to the caller now
    EXPECT_EQ(block[0], u'a');
    std::free(block);
}

TEST(ZSharedBuffer, Resize)
{
    zSharedStrBuffer w(u"abcdef", 6);
    const WCHAR* before = w;
    // Shrinking changes the stated size only. The pointer is the same, and reading six characters
    // still finds the old text past the new size of 3.
    w.Resize(3);
    EXPECT_EQ(w.GetBufferSize(), 3u);
    EXPECT_EQ((const WCHAR*)w, before); // a smaller length keeps the block
    EXPECT_EQ(Text(w, 6), u"abcdef");

    // Growing may move the block, so earlier pointers into it must not be used afterwards. The
    // three characters that counted before the call are kept.
    w.Resize(1000);
    EXPECT_EQ(w.GetBufferSize(), 1000u);
    EXPECT_EQ(Text(w, 3), u"abc");
    ((WCHAR*)w)[1000] = 0; // the block has n + 1 elements
}

TEST(ZWSharedString, HoldsExactlyTheGivenCharacters)
{
    zWSharedString s(u"abcdef", 3);
    EXPECT_EQ(s.GetLenght(), 3u);
    EXPECT_EQ(Text(s.GetString(), 4), std::u16string(u"abc\0", 4));
    const WCHAR* p = s;
    EXPECT_EQ(p, s.GetString());

    // A handle made from null holds no buffer, and its text pointer is null rather than an empty
    // string.
    zWSharedString empty(nullptr);
    EXPECT_EQ(empty.GetLenght(), 0u);
    EXPECT_EQ(empty.GetString(), nullptr);
    EXPECT_EQ((const WCHAR*)empty, nullptr);
}

TEST(ZWSharedString, HandlesCountThemselvesInAndOut)
{
    int deletions = 0;
    ProbeBuffer* b = new ProbeBuffer(u"shared", 6, &deletions);
    {
        zWSharedString first(b);
        EXPECT_EQ(b->References(), 1);
        {
            // Copying a handle shares the buffer and adds a reference; the text itself is not
            // copied.
            zWSharedString second(first);
            EXPECT_EQ(b->References(), 2);
            EXPECT_EQ(second.GetString(), first.GetString());
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(b->References(), 1);
    }
    EXPECT_EQ(deletions, 1); // deleted exactly when the second handle died

    ProbeBuffer* x = new ProbeBuffer(u"x", 1, &deletions);
    ProbeBuffer* y = new ProbeBuffer(u"y", 1, &deletions);
    {
        zWSharedString hx(x);
        zWSharedString hy(y);
        hx = hx; // self-assignment keeps the buffer
        EXPECT_EQ(x->References(), 1);
        EXPECT_EQ(Text(hx, 1), u"x");
        hx = hy; // releases x, which had no other holder
        EXPECT_EQ(deletions, 2);
        EXPECT_EQ(y->References(), 2);
        EXPECT_EQ(Text(hx, 1), u"y");
        zWSharedString none(nullptr);
        // Assigning an empty handle drops hy's reference to y, from 2 to 1, and hx keeps y alive
        // until the scope ends.
        hy = none;
        EXPECT_EQ(y->References(), 1);
        EXPECT_EQ(hy.GetString(), nullptr);
    }
    EXPECT_EQ(deletions, 3);
}

TEST(ConcurrencyZWSharedString, CopiesOnManyThreadsReleaseOnce)
{
    int deletions = 0;
    ProbeBuffer* b = new ProbeBuffer(u"payload", 7, &deletions);
    {
        // root holds one reference throughout, so the count cannot reach 0 while the threads copy
        // and release.
        zWSharedString root(b);
        std::atomic<int> mismatches{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < 8; ++t)
        {
            pool.emplace_back(
                [&root, &mismatches]
                {
                    for (int i = 0; i < 5000; ++i)
                    {
                        // Two handles per pass, 5000 passes and 8 threads make 80000 pairs of
                        // adding and releasing. One lost update would leave the final count off 1
                        // or delete the buffer early.
                        zWSharedString copy(root);
                        zWSharedString other(copy);
                        if (other.GetLenght() != 7) ++mismatches;
                    }
                });
        }
        // The threads use root and mismatches by reference, so they must end before either is read
        // for the final checks or leaves scope.
        for (std::thread& th : pool)
            th.join();
        EXPECT_EQ(mismatches.load(), 0);
        EXPECT_EQ(b->References(), 1);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}
