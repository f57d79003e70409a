/*
 * Checks the clipboard calls: how format names become numbers, who owns the memory blocks, which
 * calls need the clipboard open, and how text passes between its two forms. Block makes the global
 * memory that SetClipboardData takes over, and Bytes copies out what GetClipboardData returns. The
 * clipboard is shared by the tests, so those that store data empty it first, and each one that
 * opens it closes it again.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(ClipboardFormats, OneNumberPerNameWithoutRegardToCase)
{
    UINT a = RegisterClipboardFormatW(u"Test Format Alpha");
    UINT b = RegisterClipboardFormatW(u"Test Format Beta");
    // Registered formats are numbered from 0xC000 up, clear of the predefined ones such as
    // CF_TEXT.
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

#include <string>
#include <thread>

namespace
{

// The caller owns the block until SetClipboardData accepts it; after a refusal the caller still
// has to free it.
HGLOBAL Block(const void* bytes, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

// Takes the length from GlobalSize rather than from a terminator, so zero bytes inside or at the
// end are compared too. The block stays with its owner.
std::string Bytes(HANDLE h)
{
    std::string out(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

} // namespace

TEST(ClipboardFormats, RegisteredNamesReadBack)
{
    UINT f = RegisterClipboardFormatW(u"Test Format Gamma");
    WCHAR name[32] = {};
    // The count leaves out the terminator: "Test Format Gamma" has 17 characters. CF_TEXT is
    // predefined, so it has no registered name to give.
    EXPECT_EQ(17, GetClipboardFormatNameW(f, name, 32));
    EXPECT_EQ(std::u16string(u"Test Format Gamma"), name);
    EXPECT_EQ(0, GetClipboardFormatNameW(CF_TEXT, name, 32));
}

TEST(Clipboard, HoldsWhatItIsGivenUntilEmptied)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    DWORD seq = GetClipboardSequenceNumber();
    UINT mine = RegisterClipboardFormatW(u"Test Clipboard Bytes");
    HGLOBAL block = Block("\x01\x02\x03", 3);
    EXPECT_EQ(block, SetClipboardData(mine, block));
    EXPECT_GT(GetClipboardSequenceNumber(), seq);
    EXPECT_TRUE(IsClipboardFormatAvailable(mine));
    EXPECT_EQ(std::string("\x01\x02\x03", 3), Bytes(GetClipboardData(mine)));
    // Enumeration starts from 0 and goes on from the last format returned; 0 after `mine` says it
    // was the only one.
    EXPECT_EQ(mine, EnumClipboardFormats(0));
    EXPECT_EQ(0u, EnumClipboardFormats(mine));
    EXPECT_EQ(1, CountClipboardFormats());
    // Setting the format again frees the first block: the clipboard owns both.
    HGLOBAL second = Block("\x04", 1);
    SetClipboardData(mine, second);
    // GlobalFlags reports GMEM_INVALID_HANDLE for a freed handle, which is how the test sees that
    // the clipboard released the block.
    EXPECT_NE(0u, GlobalFlags(block) & GMEM_INVALID_HANDLE);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_NE(0u, GlobalFlags(second) & GMEM_INVALID_HANDLE);
    EXPECT_FALSE(IsClipboardFormatAvailable(mine));
    EXPECT_TRUE(CloseClipboard());
}

TEST(Clipboard, CallsNeedTheClipboardOpenAndAValidBlock)
{
    SetLastError(0);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ((DWORD)ERROR_CLIPBOARD_NOT_OPEN, GetLastError());
    HGLOBAL block = Block("x", 1);
    EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, block));
    EXPECT_EQ(nullptr, GetClipboardData(CF_TEXT));
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, nullptr));
    EXPECT_EQ((DWORD)ERROR_INVALID_PARAMETER, GetLastError());
    EXPECT_EQ(nullptr, SetClipboardData(0, block));
    EXPECT_TRUE(CloseClipboard());
    // Neither attempt to store this block succeeded, so it still belongs to the test.
    GlobalFree(block);
}

TEST(ConcurrencyClipboard, AnotherThreadWaitsItsTurn)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    BOOL other = TRUE;
    // Joined at once, so `other` is written before it is read and the attempt falls while this
    // thread holds the clipboard.
    std::thread([&] { other = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(other);
    EXPECT_EQ(nullptr, GetOpenClipboardWindow());
    EXPECT_TRUE(CloseClipboard());
    // The second thread closes what it opened, since the open clipboard belongs to the thread that
    // opened it.
    std::thread([&] { other = OpenClipboard(nullptr) && CloseClipboard(); }).join();
    EXPECT_TRUE(other);
}

// Text put in one form reads back in the other: CF_TEXT in the ANSI code page (936 here).
TEST(Clipboard, TextConvertsBetweenUnicodeAndTheAnsiCodePage)
{
    ASSERT_EQ(936u, GetACP());
    const char16_t wide[] = u"中文 ok";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, Block(wide, sizeof wide));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // One format was put and the other is offered as a conversion, and both count. The ANSI form
    // takes 8 bytes: two for each of the two Chinese characters, three for " ok" and the
    // terminator.
    EXPECT_EQ(2, CountClipboardFormats());
    EXPECT_EQ(std::string("\xD6\xD0\xCE\xC4 ok\0", 8), Bytes(GetClipboardData(CF_TEXT)));
    // New text replaces what was made from the old.
    SetClipboardData(CF_TEXT, Block("\xC4\xE3\0", 3));
    HANDLE back = GetClipboardData(CF_UNICODETEXT);
    // The Unicode text was put explicitly, so it survives the setting of CF_TEXT. Only after
    // EmptyClipboard below is the Unicode form made from the new ANSI bytes.
    EXPECT_EQ(std::u16string(u"中文 ok"), std::u16string(static_cast<const char16_t*>(GlobalLock(back))));
    GlobalUnlock(back);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block("\xC4\xE3\0", 3));
    back = GetClipboardData(CF_UNICODETEXT);
    EXPECT_EQ(std::u16string(u"你"), std::u16string(static_cast<const char16_t*>(GlobalLock(back))));
    GlobalUnlock(back);
    EXPECT_TRUE(CloseClipboard());
}
