// lstr*, case-insensitive compares, the u16 C-library functions, number parsing and rendering.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

TEST(WinText, LstrFunctions)
{
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrlenW(u"abc"), 3);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    // The result is exactly -1, 0 or 1, not a difference of code units: 'm' and 'v' are 9 apart,
    // yet -1 is expected.
    EXPECT_EQ(lstrcmpW(u"cmap", u"cvt "), -1);
    EXPECT_EQ(lstrcmpW(u"abc", u"abc"), 0);
    EXPECT_EQ(lstrcmpW(u"\xFFFF", u"a"), 1); // unsigned code units
    // Null is accepted and sorts before a text; two nulls are equal.
    EXPECT_EQ(lstrcmpW(nullptr, u"a"), -1);
    EXPECT_EQ(lstrcmpW(nullptr, nullptr), 0);
    EXPECT_EQ(lstrcmpiW(u"ABC", u"abc"), 0);

    WCHAR buf[8];
    // The count includes the terminator, so 4 copies three units and a zero.
    lstrcpynW(buf, u"abcdef", 4);
    EXPECT_EQ(std::u16string(buf), u"abc");
    lstrcpyW(buf, u"ab");
    lstrcatW(buf, u"cd");
    EXPECT_EQ(std::u16string(buf), u"abcd");
}

TEST(WinText, CaseInsensitiveComparesFoldAsciiOnly)
{
    EXPECT_EQ(_stricmp("Hello", "hELLO"), 0);
    EXPECT_LT(_stricmp("a", "B"), 0);
    EXPECT_GT(_stricmp("b", "A"), 0);
    EXPECT_GT(_stricmp("abc", "ab"), 0);
    EXPECT_NE(_stricmp("\xC4", "\xE4"), 0); // Latin-1 capitals are not folded
    EXPECT_GT(_stricmp("\xE4", "a"), 0);    // bytes compare unsigned
    EXPECT_LT(_stricmp("[", "a"), 0);       // folding to lower case puts '[' below letters
    EXPECT_EQ(_strnicmp("ABCx", "abcy", 3), 0);
    EXPECT_NE(_strnicmp("ABCx", "abcy", 4), 0);
    // A count of 0 compares nothing, so any two texts are equal.
    EXPECT_EQ(_strnicmp("a", "b", 0), 0);

    EXPECT_EQ(u16icmp(u"HeLLo", u"hello"), 0);
    EXPECT_NE(u16icmp(u"\x00C4", u"\x00E4"), 0);
    EXPECT_NE(u16icmp(u"\x0410", u"\x0430"), 0); // Cyrillic stays as it is
    EXPECT_LT(u16icmp(u"a", u"\x8000"), 0);
    // The first 7 units, "PREFIX-", match when case is ignored; the 8th compares '1' with '2' and
    // decides.
    EXPECT_EQ(u16nicmp(u"PREFIX-1", u"prefix-2", 7), 0);
    EXPECT_LT(u16nicmp(u"PREFIX-1", u"prefix-2", 8), 0);
}

// The length of a text ending anywhere up to a page that cannot be read, from starts of every
// even alignment: the scan reads whole aligned blocks, never one past the page of
// the terminator, and finds the first terminator wherever it lies in a block.
TEST(WinText, WideLengthNeverReadsPastThePageOfTheTerminator)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Two pages are mapped and the second is made unreadable, so a read past the first faults at
    // once instead of passing unnoticed.
    void* map = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    char* base = static_cast<char*>(map);
    ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);
    // Wide texts stand on even addresses (reading a unit at an odd one is undefined).
    for (size_t startByte : {size_t(0), size_t(2), size_t(4), size_t(14), size_t(30), size_t(94), size_t(126),
                             size_t(130), size_t(256), size_t(1000)})
    {
        WCHAR* start = reinterpret_cast<WCHAR*>(base + startByte);
        // With a 4096-byte page and a start at byte 1000, room is 1548 units. A length of room - 1
        // then puts the terminator in the last readable unit.
        size_t room = (page - startByte) / 2; // units before the page that cannot be read
        for (size_t length : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(63), size_t(64), size_t(65),
                              size_t(100), size_t(127), size_t(128), size_t(129), size_t(500), room - 65,
                              room - 64, room - 33, room - 17, room - 2, room - 1})
        {
            // The terminator needs a unit of its own inside the readable page; at length == room,
            // writing it would fault in the test itself.
            if (length >= room) continue;
            // Refills the page with non-zero bytes, which wipes out the terminators of the
            // previous round.
            memset(base, 'x', page);
            WCHAR unit = u'\x4E2D';
            for (size_t k = 0; k < length; ++k)
                memcpy(start + k, &unit, sizeof(unit));
            memset(start + length, 0, sizeof(WCHAR));
            // A second terminator further on must not be the one found.
            if (length + 40 < room) memset(start + length + 40, 0, sizeof(WCHAR));
            EXPECT_EQ(u16len(start), length) << "start byte " << startByte;
        }
    }
    munmap(map, 2 * page);
}

TEST(WinText, WideCLibrary)
{
    EXPECT_EQ(u16len(u""), 0u);
    // Code units are counted, not characters: one unit plus a surrogate pair makes 3.
    EXPECT_EQ(u16len(u"\x4E2D\xD83D\xDE00"), 3u);
    EXPECT_EQ(u16cmp(u"abc", u"abd") < 0, true);
    EXPECT_GT(u16cmp(u"\x8000", u"a"), 0);
    EXPECT_EQ(u16ncmp(u"abcX", u"abcY", 3), 0);

    const WCHAR* s = u"aaabab";
    // The match starts inside a failed attempt: "aab" fails at index 0 on its third unit and fits
    // at index 1. A search that skipped the units already compared would miss it.
    EXPECT_EQ(u16str(s, u"aab"), s + 1);
    EXPECT_EQ(u16str(s, u"bab"), s + 3);
    // An empty needle matches at the start.
    EXPECT_EQ(u16str(s, u""), s);
    EXPECT_EQ(u16str(s, u"abc"), nullptr);
    EXPECT_EQ(u16str(s, u"aaababx"), nullptr);
    EXPECT_EQ(u16str(nullptr, u"a"), nullptr);
    EXPECT_EQ(u16chr(s, u'b'), s + 3);
    // Searching for 0 finds the terminator, at index 6, from either direction.
    EXPECT_EQ(u16chr(s, 0), s + 6);
    EXPECT_EQ(u16chr(s, u'z'), nullptr);
    EXPECT_EQ(u16rchr(s, u'a'), s + 4);
    EXPECT_EQ(u16rchr(s, 0), s + 6);
    EXPECT_EQ(u16rchr(s, u'z'), nullptr);
}

TEST(WinText, Wcstol)
{
    struct Row
    {
        const WCHAR* text;
        int base;
        LONG value;
        // How far the end pointer moved from the start of the text; 0 means that no number was
        // found.
        size_t consumed;
    };
    // Blanks and the sign count as consumed, so " \t-42xyz" gives 5. Base 0 takes the base from
    // the prefix: "019" is octal, stops at the 9 and yields 1. A "0x" without a hex digit after it
    // is just the 0, with one unit consumed. "zz" in base 36 is 35 * 36 + 35 = 1295. A lone sign
    // consumes nothing, and non-ASCII digits are not digits.
    const Row rows[] = {
        {u" \t-42xyz", 10, -42, 5},
        {u"+17", 10, 17, 3},
        {u"0x1F", 0, 31, 4},
        {u"0X1f", 16, 31, 4},
        {u"1f", 16, 31, 2},
        {u"017", 0, 15, 3},
        {u"019", 0, 1, 2},
        {u"0x", 16, 0, 1},
        {u"0xg", 0, 0, 1},
        {u"zz", 36, 1295, 2},
        {u"abc", 10, 0, 0},
        {u"-", 10, 0, 0},
        {u"", 10, 0, 0},
        {u"101", 2, 5, 3},
        {u"2147483647", 10, INT32_MAX, 10},
        {u"-2147483648", 10, INT32_MIN, 11},
        {u"\x0661\x0662", 10, 0, 0},
    };
    for (const Row& r : rows)
    {
        WCHAR* end = nullptr;
        EXPECT_EQ(u16tol(r.text, &end, r.base), r.value) << std::string(r.text, r.text + u16len(r.text));
        EXPECT_EQ(size_t(end - r.text), r.consumed) << std::string(r.text, r.text + u16len(r.text));
    }

    // errno is cleared first because an earlier failure could have left ERANGE there. On overflow
    // the value is clamped, but all the digits are still consumed, so the end pointer rests on the
    // '!'.
    errno = 0;
    WCHAR* end = nullptr;
    const WCHAR* big = u"2147483648!";
    EXPECT_EQ(u16tol(big, &end, 10), INT32_MAX);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(*end, u'!');
    EXPECT_EQ(u16tol(u"-99999999999", nullptr, 10), INT32_MIN);

    errno = 0;
    // Bases 1 and 37 lie just outside the valid range and give 0; the errno check below tells that
    // from a parsed 0.
    EXPECT_EQ(u16tol(u"12", &end, 1), 0);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(u16tol(u"12", nullptr, 37), 0);
}

TEST(WinText, UnsignedAnd64BitParsing)
{
    // A minus sign wraps modulo 2^32, so -1 becomes 4294967295. The overflow of 4294967296 is
    // clamped to that same number, which is why errno is checked for it.
    EXPECT_EQ(u16toul(u"-1", nullptr, 10), 4294967295u);
    EXPECT_EQ(u16toul(u"4294967295", nullptr, 10), 4294967295u);
    errno = 0;
    EXPECT_EQ(u16toul(u"4294967296", nullptr, 10), 4294967295u);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(u16toul(u"ffffffff", nullptr, 16), 0xFFFFFFFFu);

    EXPECT_EQ(u16toi64(u"-9223372036854775808", nullptr, 10), INT64_MIN);
    EXPECT_EQ(u16toi64(u"9223372036854775807", nullptr, 10), INT64_MAX);
    EXPECT_EQ(u16toi64(u"9223372036854775808", nullptr, 10), INT64_MAX);
    EXPECT_EQ(u16toi64(u"-9223372036854775809", nullptr, 10), INT64_MIN);
    EXPECT_EQ(u16toi64(u"0x7fffffffffffffff", nullptr, 0), INT64_MAX);
    EXPECT_EQ(u16toui64(u"18446744073709551615", nullptr, 10), UINT64_MAX);
    EXPECT_EQ(u16toui64(u"18446744073709551616", nullptr, 10), UINT64_MAX);
    EXPECT_EQ(u16toui64(u"-1", nullptr, 10), UINT64_MAX);

    EXPECT_EQ(_wtoi(u"  12abc"), 12);
    // Leading zeros don't switch to octal: "-0012" is -12, not -10.
    EXPECT_EQ(_wtoi(u"-0012"), -12);
    EXPECT_EQ(_wtoi(u"x"), 0);
    EXPECT_EQ(_wtol(u"99999999999"), INT32_MAX);
    EXPECT_EQ(_wtoi64(u"-1234567890123"), -1234567890123LL);
}

TEST(WinText, Wcstod)
{
    WCHAR* end = nullptr;
    const WCHAR* s = u"  3.5e2abc";
    EXPECT_DOUBLE_EQ(u16tod(s, &end), 350.0);
    // Two blanks and the five units of "3.5e2" are consumed, 7 in all.
    EXPECT_EQ(end, s + 7);
    EXPECT_DOUBLE_EQ(_wtof(u"-.5"), -0.5);
    EXPECT_DOUBLE_EQ(_wtof(u"2.5\x4E2D"), 2.5);
    s = u"abc";
    EXPECT_EQ(u16tod(s, &end), 0.0);
    // When there is no number, the end pointer goes back to the start of the text.
    EXPECT_EQ(end, s);
    EXPECT_TRUE(std::isinf(_wtof(u"1e400")));
    EXPECT_DOUBLE_EQ(_wtof(u"0x1p4"), 16.0);
    s = u"1.5, 2.5";
    EXPECT_DOUBLE_EQ(u16tod(s, &end), 1.5);
    EXPECT_EQ(end, s + 3);
    // A number of 303 units must be read in full. Its last digit is far too small to change a
    // double, so the result is 1.0.
    std::u16string longNumber = u"1." + std::u16string(300, u'0') + u"1";
    EXPECT_DOUBLE_EQ(_wtof(longNumber.c_str()), 1.0);
}

TEST(WinText, IntegerToTextFamily)
{
    struct Row
    {
        INT64 value;
        int radix;
        int which; // 0 _itow_s, 1 _ultow_s, 2 _i64tow_s, 3 _ui64tow_s
        const WCHAR* expected;
    };
    // Base 10 writes a sign for the signed functions. Other bases show the bit pattern at the
    // function's own width: -1 in base 16 is 8 digits for 32 bits and 16 digits for 64 bits.
    const Row rows[] = {
        {-5, 10, 0, u"-5"},
        {-1, 16, 0, u"ffffffff"},
        {-1, 2, 0, u"11111111111111111111111111111111"},
        {0, 10, 0, u"0"},
        {255, 2, 0, u"11111111"},
        {35, 36, 0, u"z"},
        {INT32_MIN, 10, 0, u"-2147483648"},
        {4294967295, 16, 1, u"ffffffff"},
        {4294967295, 10, 1, u"4294967295"},
        {INT64_MIN, 10, 2, u"-9223372036854775808"},
        {-1, 16, 2, u"ffffffffffffffff"},
        {-1, 36, 3, u"3w5e11264sgsf"},
    };
    for (const Row& r : rows)
    {
        // Large enough for the longest possible result, 64 binary digits and a terminator.
        WCHAR buf[72];
        errno_t e = 1;
        switch (r.which)
        {
        case 0:
            e = _itow_s(int(r.value), buf, 72, r.radix);
            break;
        case 1:
            e = _ultow_s(ULONG(r.value), buf, 72, r.radix);
            break;
        case 2:
            e = _i64tow_s(r.value, buf, 72, r.radix);
            break;
        default:
            e = _ui64tow_s(UINT64(r.value), buf, 72, r.radix);
            break;
        }
        EXPECT_EQ(e, 0);
        EXPECT_EQ(std::u16string(buf), r.expected) << r.value << " radix " << r.radix;
    }

    WCHAR buf[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(_itow_s(-5, buf, 3, 10), 0); // exactly fits with the terminator
    EXPECT_EQ(std::u16string(buf), u"-5");
    // "-50" needs 4 slots with its terminator. On failure the buffer is left as an empty text, not
    // a cut number.
    EXPECT_EQ(_itow_s(-50, buf, 3, 10), ERANGE);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(_itow_s(5, buf, 3, 1), EINVAL);
    EXPECT_EQ(_itow_s(5, buf, 3, 37), EINVAL);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(_itow_s(5, nullptr, 3, 10), EINVAL);
    EXPECT_EQ(_itow_s(5, buf, 0, 10), EINVAL);

    char nb[24];
    EXPECT_EQ(_itoa_s(-123, nb, sizeof(nb), 10), 0);
    EXPECT_EQ(std::string(nb), "-123");
    EXPECT_EQ(_ultoa_s(0xDEADBEEF, nb, sizeof(nb), 16), 0);
    EXPECT_EQ(std::string(nb), "deadbeef");
    // In base 8, 64 set bits make 21 groups of three and one bit over: a 1 and 21 sevens, which
    // with the terminator take 23 of the 24 slots.
    EXPECT_EQ(_i64toa_s(-1, nb, sizeof(nb), 8), 0);
    EXPECT_EQ(std::string(nb), "1777777777777777777777");
    EXPECT_EQ(_ui64toa_s(UINT64_MAX, nb, 20, 10), ERANGE); // 20 digits need 21 slots
    EXPECT_EQ(_ui64toa_s(UINT64_MAX, nb, 21, 10), 0);
    EXPECT_EQ(std::string(nb), "18446744073709551615");
}

TEST(WinText, LastError)
{
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), DWORD(0));
    // The failure bit, facility 7 in the upper half and the error code 5 in the lower half make
    // 0x80070005.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), HRESULT(0x80070005));
}

TEST(ConcurrencyLastError, EachThreadKeepsItsOwn)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    // Starts at a value other than the expected 0, so the check passes only if the thread really
    // stored its own last error. A new thread begins with ERROR_SUCCESS, and what it sets doesn't
    // reach the thread that started it.
    DWORD seenInThread = 1;
    std::thread t(
        [&]
        {
            seenInThread = GetLastError();
            SetLastError(ERROR_INVALID_PARAMETER);
        });
    t.join();
    EXPECT_EQ(seenInThread, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}
