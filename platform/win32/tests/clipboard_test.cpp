#include <gtest/gtest.h>
#include <windows.h>

TEST(ClipboardFormats, OneNumberPerNameWithoutRegardToCase)
{
    UINT a = RegisterClipboardFormatW(u"Test Format Alpha");
    UINT b = RegisterClipboardFormatW(u"Test Format Beta");
    EXPECT_GE(a, 0xC000u);
    EXPECT_GE(b, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterClipboardFormatW(u"test format ALPHA"), a);
    EXPECT_EQ(RegisterClipboardFormatW(u"Test Format Beta"), b);
}

TEST(ClipboardFormats, NullOrEmptyNameIsRefused)
{
    SetLastError(0);
    EXPECT_EQ(RegisterClipboardFormatW(nullptr), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
}
