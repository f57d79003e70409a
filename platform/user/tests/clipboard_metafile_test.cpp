// Enhanced metafiles on the clipboard: set as the handle itself, which the clipboard then owns
// and deletes when its contents change.
#include <gtest/gtest.h>
#include <windows.h>

namespace
{

HENHMETAFILE SmallMetafile()
{
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    Rectangle(recorder, 0, 0, 40, 30);
    return CloseEnhMetaFile(recorder);
}

TEST(ClipboardMetafile, TheClipboardHoldsTheHandleAndDeletesItWhenEmptied)
{
    HENHMETAFILE emf = SmallMetafile();
    ASSERT_NE(emf, nullptr);
    UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    ASSERT_GT(size, 0u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, emf), (HANDLE)emf);
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), (HANDLE)emf);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

    // A memory block is no metafile: refused, and the metafile stays.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetLastError(0);
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, block), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), (HANDLE)emf);
    GlobalFree(block);

    // Emptying deletes the metafile the clipboard owned.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetEnhMetaFileBits(emf, 0, nullptr), 0u);
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), nullptr);

    // A new metafile replaces the one set before, which goes.
    HENHMETAFILE first = SmallMetafile(), second = SmallMetafile();
    SetClipboardData(CF_ENHMETAFILE, first);
    SetClipboardData(CF_ENHMETAFILE, second);
    EXPECT_EQ(GetEnhMetaFileBits(first, 0, nullptr), 0u);
    EXPECT_EQ(GetEnhMetaFileBits(second, 0, nullptr), size);
    EmptyClipboard();
    CloseClipboard();
}

} // namespace
