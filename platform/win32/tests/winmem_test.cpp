// Global memory blocks behind handles.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
// A static made before main, so destroyed after everything made later: it frees its block when
// the process ends, as the statics of other libraries do (an image list's pictures).
struct LateBlock
{
    HGLOBAL handle = nullptr;
    ~LateBlock()
    {
        if (handle && GlobalFree(handle) != nullptr) _exit(3);
    }
};
LateBlock g_late;
} // namespace

TEST(WinMem, MovableBlocksLockAndGrow)
{
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 10u);
    auto* p = (char*)GlobalLock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_NE((void*)p, (void*)h) << "a movable handle is not the address";
    EXPECT_EQ(p[9], 0) << "zero-initialised";
    memcpy(p, "0123456789", 10);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), (DWORD)NO_ERROR);
    EXPECT_EQ(GlobalReAlloc(h, 4000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    p = (char*)GlobalLock(h);
    EXPECT_EQ(memcmp(p, "0123456789", 10), 0);
    EXPECT_EQ(p[3999], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u) << "a freed handle is refused, not read";
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFree(h), h);
}

TEST(WinMem, FixedAndEmptyBlocks)
{
    HGLOBAL f = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_EQ(GlobalLock(f), (void*)f);
    EXPECT_EQ(GlobalSize(f), 8u);
    GlobalFree(f);
    HGLOBAL e = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(GlobalSize(e), 0u);
    EXPECT_EQ(GlobalLock(e), nullptr);
    GlobalFree(e);
    HLOCAL l = LocalAlloc(LPTR, 4);
    EXPECT_EQ(((char*)LocalLock(l))[3], 0);
    EXPECT_EQ(LocalFree(l), nullptr);
}

// The table of live blocks outlasts every static: a block freed after main returned is freed,
// not refused as unknown (and never looked up in a destroyed table).
TEST(WinMem, ABlockFreedByAStaticAfterMainIsFreed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_late.handle = GlobalAlloc(GMEM_FIXED, 16);
            std::exit(g_late.handle ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
