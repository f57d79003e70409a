// zwstr and zstr: construction, editing, search, formatting, also under concurrent use.
#include "base/zstring.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The template types behind the wide and the narrow string. The helpers below take these, so they
// serve zwstr and zstr as well as the plain template results of Mid, Left and Trim.
typedef zStringTemplate<WCHAR, unicode_string_manager> wbase;
typedef zStringTemplate<char, ansi_string_manager> nbase;

// Copies by the stored length instead of stopping at the first zero, so a wrong length or a stray
// zero inside the text shows up in the comparison.
std::u16string U(const wbase& s)
{
    return std::u16string(s.GetString(), (size_t)s.GetLength());
}

// The narrow counterpart of U, also led by the stored length.
std::string N(const nbase& s)
{
    return std::string(s.GetString(), (size_t)s.GetLength());
}

// Every string must keep its terminator at the length and the length below the capacity.
void ExpectSound(const wbase& s)
{
    // A fatal check, because the next line reads through this pointer.
    ASSERT_NE(s.GetString(), nullptr);
    EXPECT_EQ(s.GetString()[s.GetLength()], 0);
    EXPECT_LE(s.GetLength(), s.GetBufferSize());
}

// A null with a character type. It selects the overloads that take a wide text, which a bare
// nullptr could not do where several pointer types are accepted.
const WCHAR* const kNull = nullptr;
} // namespace

// ---- construction, assignment, transfer -------------------------------------------------------

TEST(ZString, DefaultStringOwnsOneTerminatedSlot)
{
    // The buffer size leaves out the terminator's slot, so a default string reports 0 and still
    // has a block of its own to hold the zero.
    zwstr s;
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.IsEmpty(), 1);
    EXPECT_EQ(s.GetBufferSize(), 0);
    ASSERT_NE(s.Str(), nullptr);
    EXPECT_EQ(s.Str()[0], 0);
    EXPECT_NE(s.GetString(), nullptr);

    zstr n;
    EXPECT_EQ(n.GetLength(), 0);
    EXPECT_EQ(n.GetBufferSize(), 0);
    EXPECT_STREQ(n.GetString(), "");
}

TEST(ZString, ConstructorsSizeTheirBuffers)
{
    struct Case
    {
        const WCHAR* text;
        int count;
        std::u16string expect;
        int bufferSize;
    };
    // A count of -1 means up to the terminator; other counts cut the text. The expected buffer
    // size is the room for characters without the terminator, so "hello" cut to 3 gives 3 and not
    // 4.
    const Case cases[] = {
        {u"hello", -1, u"hello", 5}, {u"hello", 3, u"hel", 3},
        {u"hello", 0, u"", 0},       {nullptr, 5, u"", 5}, // a null text keeps the room but holds nothing
        {nullptr, -1, u"", 0},
    };
    for (const Case& c : cases)
    {
        wbase s(c.text, c.count);
        EXPECT_EQ(U(s), c.expect) << c.count;
        EXPECT_EQ(s.GetBufferSize(), c.bufferSize) << c.count;
        ExpectSound(s);
    }

    // An int argument reserves room and leaves the text empty; it is not written out as digits.
    wbase sized(7);
    EXPECT_EQ(sized.GetLength(), 0);
    EXPECT_EQ(sized.GetBufferSize(), 7);
    ExpectSound(sized);

    // A character argument must reach the character constructor and give a one-letter text, not be
    // taken as a size.
    WCHAR ch = u'x';
    wbase one(ch);
    EXPECT_EQ(U(one), u"x");
    EXPECT_EQ(one.GetBufferSize(), 1);

    wbase fromNull(kNull);
    EXPECT_EQ(fromNull.GetLength(), 0);
    ExpectSound(fromNull);
}

TEST(ZString, AssignmentAllocatesExactly)
{
    // Append leaves spare room in s, so the copy below can show that it takes the length, 8, and
    // not the source's capacity.
    zwstr s(u"ab");
    s.Append(u"cdefgh");
    EXPECT_GT(s.GetBufferSize(), 8);

    zwstr copy(s);
    EXPECT_EQ(U(copy), u"abcdefgh");
    EXPECT_EQ(copy.GetBufferSize(), 8);
    EXPECT_NE(copy.Str(), s.Str());

    // Assignment also gives room back: the large block from the append ends up as one for two
    // characters.
    s = u"xy";
    EXPECT_EQ(U(s), u"xy");
    EXPECT_EQ(s.GetBufferSize(), 2);

    s = std::u16string(u"std");
    EXPECT_EQ(U(s), u"std");
    EXPECT_EQ(s.GetBufferSize(), 3);

    s = u'q';
    EXPECT_EQ(U(s), u"q");

    copy.CopyFrom(s);
    EXPECT_EQ(U(copy), u"q");
    EXPECT_EQ(copy.GetBufferSize(), 1);

    // Empty drops the capacity to 0 as well as the text, but the string keeps a readable
    // terminator.
    copy.Empty();
    EXPECT_EQ(copy.GetLength(), 0);
    EXPECT_EQ(copy.GetBufferSize(), 0);
    ExpectSound(copy);
}

TEST(ZString, AssignmentFromItsOwnTextIsSafe)
{
    zwstr s(u"hello");
    s = s;
    EXPECT_EQ(U(s), u"hello");
    // The source lies in the string's own block. Freeing or overwriting that block before the text
    // is read would spoil the result.
    s.SetString(s.GetString() + 1, -1);
    EXPECT_EQ(U(s), u"ello");
    s.CopyFrom(s);
    EXPECT_EQ(U(s), u"ello");
    // The length of the right side must be taken before the append changes it: 4 characters become
    // 8.
    s += s;
    EXPECT_EQ(U(s), u"elloello");
    s.Append(s.GetString() + 4, 4); // the block moves while the text is read
    EXPECT_EQ(U(s), u"elloelloello");
    // The text starts at index 8 of 12, so it is the last "ello". Making room at the front shifts
    // these characters, and they must still be inserted as they were.
    s.Insert(0, s.GetString() + 8);
    EXPECT_EQ(U(s), u"elloelloelloello");
    // A transfer to itself must not empty the string.
    s.Transfer(s);
    EXPECT_EQ(U(s), u"elloelloelloello");
    ExpectSound(s);
}

TEST(ZString, TransferLeavesAStringWithoutBuffer)
{
    zwstr a(u"text");
    zwstr b;
    // Transfer hands over the block itself, which leaves the source with no buffer at all, a
    // different state from an empty string that owns a terminator.
    b.Transfer(a);
    EXPECT_EQ(U(b), u"text");
    EXPECT_EQ(a.Str(), nullptr);
    EXPECT_EQ((const WCHAR*)a, nullptr);
    // GetString covers the missing buffer with the class's static zero character, while Str() and
    // the pointer conversion return null. Code that may meet a moved string has to know which one
    // it calls.
    EXPECT_EQ(a.GetString(), &wbase::nul_char);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.IsEmpty(), 1);
    EXPECT_EQ(a.GetBufferSize(), 0);
    // Without a buffer the string still compares and searches as an empty one: equal to "" and to
    // null, less than "a", and with nothing to be found.
    EXPECT_EQ(a.Compare(u""), 0);
    EXPECT_LT(a.Compare(u"a"), 0);
    EXPECT_EQ(a.Compare(kNull), 0);
    EXPECT_EQ(a.CompareNoCase(u""), 0);
    EXPECT_EQ(a.Find(u'x'), -1);
    EXPECT_EQ(a.Find(u"x"), -1);
    EXPECT_EQ(a.GetAt(0), 0);

    // Append on it becomes SetString: exactly sized.
    a.Append(u"new");
    EXPECT_EQ(U(a), u"new");
    EXPECT_EQ(a.GetBufferSize(), 3);

    zwstr moved(std::move(b));
    EXPECT_EQ(U(moved), u"text");
    EXPECT_EQ(b.Str(), nullptr);
    // Assignment gives a moved string a block again.
    b = u"again";
    EXPECT_EQ(U(b), u"again");

    zwstr c(u"x");
    zwstr d(std::move(c));
    c.Insert(0, u"ins"); // a string without buffer grows one
    EXPECT_EQ(U(c), u"ins");
    ExpectSound(c);
}

// ---- access and the direct buffer -------------------------------------------------------------

TEST(ZString, CharacterAccess)
{
    zwstr s(u"abc");
    EXPECT_EQ(s.GetAt(0), u'a');
    EXPECT_EQ(s.GetAt(2), u'c');
    // Index 3 is the terminator's place, and anything beyond it also reads as 0 instead of leaving
    // the block.
    EXPECT_EQ(s.GetAt(3), 0);
    EXPECT_EQ(s.GetAt(100), 0);
    EXPECT_EQ(s.GetLast(), u'c');
    EXPECT_EQ(zwstr().GetLast(), 0);
    EXPECT_EQ(s[1], u'b');
    // Indexing is used with a literal, an unsigned and a size_t, so the operator must accept each
    // of them without an ambiguous call.
    unsigned i = 2;
    size_t j = 0;
    EXPECT_EQ(s[i], u'c');
    EXPECT_EQ(s[j], u'a');

    EXPECT_EQ(s.SetAt(1, u'X'), 1);
    EXPECT_EQ(U(s), u"aXc");
    // Index 3 equals the length. SetAt refuses it, since writing there would overwrite the
    // terminator.
    EXPECT_EQ(s.SetAt(3, u'Y'), 0);
    EXPECT_EQ(U(s), u"aXc");
    EXPECT_EQ(s.SetAt(1, 0), 1);
    ExpectSound(s);
    EXPECT_EQ(s.GetString()[1], 0);
}

TEST(ZString, GetBufferGrowsWithoutSlack)
{
    zwstr s(u"abc"); // capacity 4
    // A request below the present capacity of 3 gives the same block back.
    WCHAR* p = s.GetBuffer(2);
    EXPECT_EQ(s.GetBufferSize(), 3);
    EXPECT_EQ(p, s.Str());
    s.GetBuffer(3); // exactly fills: reallocates to the same size
    EXPECT_EQ(s.GetBufferSize(), 3);
    p = s.GetBuffer(10);
    EXPECT_EQ(s.GetBufferSize(), 10);
    EXPECT_EQ(s.GetLength(), 3); // unchanged until ReleaseBuffer
    for (int k = 0; k < 10; ++k)
        p[k] = (WCHAR)(u'0' + k);
    // ReleaseBuffer(-1) measures the text up to its zero, so the writer has to place one. Index 10
    // is the extra slot beyond the ten characters asked for.
    p[10] = 0;
    s.ReleaseBuffer(-1);
    EXPECT_EQ(U(s), u"0123456789");
    s.ReleaseBuffer(4);
    EXPECT_EQ(U(s), u"0123");
    // The length is limited to the capacity of 10. The zero that the previous call put at index 4
    // does not stop it, unlike in SetLenght.
    s.ReleaseBuffer(1000); // stays within the block
    EXPECT_EQ(s.GetLength(), 10);
    ExpectSound(s);
}

TEST(ZString, SetLenghtStopsAtAnEarlierZero)
{
    zwstr s(u"abcdef");
    s.SetLenght(3);
    EXPECT_EQ(U(s), u"abc");
    // Writes a text with a zero at index 1 and a letter behind it. Asking for length 3 then yields
    // "x" with length 1.
    WCHAR* p = s.GetBuffer(8);
    p[0] = u'x';
    p[1] = 0;
    p[2] = u'y';
    s.SetLenght(3);
    EXPECT_EQ(U(s), u"x");
    // The block grows to 20, but the zero after "x" still ends the text, so only the capacity
    // changes.
    s.SetLenght(20);
    EXPECT_EQ(s.GetBufferSize(), 20);
    EXPECT_EQ(U(s), u"x");
    ExpectSound(s);
}

// ---- appending and inserting ------------------------------------------------------------------

TEST(ZString, AppendGrowsWithSlack)
{
    zwstr s(u"ab");
    EXPECT_EQ(s.GetBufferSize(), 2);
    s.Append(u"cde", 3);
    EXPECT_EQ(U(s), u"abcde");
    EXPECT_EQ(s.GetBufferSize(), 260); // 5 + 1 + 255 slots
    const WCHAR* before = s.Str();
    // 5 + 200 = 205 characters fit in the room of 260, so the block must not move during the loop.
    for (int k = 0; k < 200; ++k)
        s += u'z';
    EXPECT_EQ(s.Str(), before);
    EXPECT_EQ(s.GetLength(), 205);

    zwstr t(u"q");
    // Null, zero-length and empty appends change nothing and do not reallocate: the capacity stays
    // at 1, where a real append would have added slack.
    t.Append(nullptr, 3);
    t.Append(u"x", 0);
    t.Append(kNull);
    t.Append(u"");
    t += kNull;
    t += zwstr();
    EXPECT_EQ(U(t), u"q");
    EXPECT_EQ(t.GetBufferSize(), 1);

    t << u"r";
    t += u"s";
    t += zwstr(u"t");
    t.Append(u'u');
    EXPECT_EQ(U(t), u"qrstu");
    ExpectSound(t);
}

TEST(ZString, InsertAndInsertChar)
{
    struct Case
    {
        const WCHAR* start;
        unsigned pos;
        const WCHAR* text;
        std::u16string expect;
    };
    // A position equal to the length appends, one past it is refused, and a null text inserts
    // nothing. Insert returns the resulting length, also when it refuses.
    const Case cases[] = {
        {u"world", 0, u"hello ", u"hello world"}, {u"held", 2, u"llo wor", u"hello world"},
        {u"hello", 5, u"!", u"hello!"},           {u"hello", 6, u"!", u"hello"}, // past the end
        {u"hello", 2, nullptr, u"hello"},         {u"", 0, u"abc", u"abc"},
    };
    for (const Case& c : cases)
    {
        zwstr s(c.start);
        unsigned n = s.Insert(c.pos, c.text);
        EXPECT_EQ(U(s), c.expect) << c.pos;
        EXPECT_EQ(n, c.expect.size());
        ExpectSound(s);
    }

    zwstr s(u"ac");
    EXPECT_EQ(s.InsertChar(1, u'b'), 3u);
    EXPECT_EQ(s.InsertChar(3, u'd'), 4u);
    EXPECT_EQ(s.InsertChar(0, u'_'), 5u);
    // Position 9 lies beyond the 5 characters, so nothing is inserted and the old length comes
    // back.
    EXPECT_EQ(s.InsertChar(9, u'!'), 5u);
    EXPECT_EQ(U(s), u"_abcd");
    s.InsertChar(2, s[0]); // the character may live in this string
    EXPECT_EQ(U(s), u"_a_bcd");
    ExpectSound(s);
}

// ---- removing and replacing -------------------------------------------------------------------

TEST(ZString, Remove)
{
    struct Case
    {
        unsigned start, count;
        std::u16string expect;
    };
    // A start at the end removes nothing, and a count past the end is cut to what is left. With
    // start 3 and count 0xFFFFFFFF a 32-bit sum would wrap to 2, so the limit must not be tested
    // by adding the two.
    const Case cases[] = {
        {2, 100, u"he"}, {5, 1, u"hello"}, {0, 0, u"hello"},         {1, 2, u"hlo"},
        {0, 5, u""},     {4, 1, u"hell"},  {3, 0xFFFFFFFFu, u"hel"}, {0, 1, u"ello"},
    };
    for (const Case& c : cases)
    {
        zwstr s(u"hello");
        s.Remove(c.start, c.count);
        EXPECT_EQ(U(s), c.expect) << c.start << "," << c.count;
        ExpectSound(s);
    }
}

TEST(ZString, ReplaceText)
{
    struct Case
    {
        const WCHAR* text;
        const WCHAR* from;
        const WCHAR* to;
        std::u16string expect;
    };
    // The scan goes on behind the inserted text. "aab" with "ab" to "b" gives "ab", and this new
    // match is left alone. A null or empty search text changes nothing, while a null or empty
    // replacement deletes the matches.
    const Case cases[] = {
        {u"aab", u"ab", u"b", u"ab"},
        {u"aa", u"a", u"aa", u"aaaa"}, // inserted text is not searched again
        {u"hello world", u"o", u"0", u"hell0 w0rld"},
        {u"abc", u"b", nullptr, u"ac"},
        {u"abc", nullptr, u"x", u"abc"},
        {u"abc", u"", u"x", u"abc"},
        {u"aaa", u"a", u"", u""},
        {u"xyz", u"q", u"r", u"xyz"},
        {u"abab", u"ab", u"xyz", u"xyzxyz"},
        {u"a-b-c", u"-", u"--", u"a--b--c"},
        {u"abcabc", u"abc", u"abc", u"abcabc"},
        {u"ab", u"abc", u"x", u"ab"},
    };
    for (const Case& c : cases)
    {
        zwstr s(c.text);
        s.Replace(c.from, c.to);
        EXPECT_EQ(U(s), c.expect) << testing::PrintToString(std::u16string(c.text));
        ExpectSound(s);
    }

    // Growth is exact: the buffer ends up with length + 1 slots.
    zwstr s(u"ab");
    // The text grows from 2 to 4 characters and the capacity to exactly 4, without the slack that
    // Append adds.
    s.Replace(u"a", u"aaa");
    EXPECT_EQ(U(s), u"aaab");
    EXPECT_EQ(s.GetBufferSize(), 4);

    // Patterns that lie in the string's own block.
    zwstr own(u"abcabc");
    // Both arguments point into the block being replaced. The text has two matches, and each
    // becomes the original six characters, giving twelve.
    own.Replace(own.GetString() + 3, own.GetString()); // "abc" by "abcabc", read before the change
    EXPECT_EQ(U(own), u"abcabcabcabc");
    zwstr grow(u"xy");
    // The replacement is the whole original "xy". It takes the place of "x", and the old "y"
    // follows, which gives "xyy".
    grow.Replace(u"x", grow.GetString());
    EXPECT_EQ(U(grow), u"xyy");

    zstr n("a.b.c");
    n.Replace(".", "::");
    EXPECT_EQ(N(n), "a::b::c");
}

TEST(ZString, ReplaceCharacter)
{
    zwstr s(u"a/b/c");
    // The character form returns how many characters it changed.
    EXPECT_EQ(s.Replace(u'/', u'\\'), 2);
    EXPECT_EQ(U(s), u"a\\b\\c");
    EXPECT_EQ(s.Replace(u'x', u'y'), 0);
    // Equal characters count as no change, although the text contains an "a".
    EXPECT_EQ(s.Replace(u'a', u'a'), 0);
    EXPECT_EQ(U(s), u"a\\b\\c");
}

TEST(ZString, ProcessEscapeCharacter)
{
    struct Case
    {
        std::u16string in, out;
    };
    // The letters n, t and r after a backslash become control characters. Other pairs stay as they
    // are, and so does a lone backslash at the end. A double backslash is passed over as one pair,
    // so the n behind it is not converted.
    const Case cases[] = {
        {u"a\\nb", u"a\nb"},
        {u"\\t\\r", u"\t\r"},
        {u"\\x", u"\\x"},
        {u"ab\\", u"ab\\"},
        {u"a\\\\b", u"a\\\\b"},
        {u"\\\\n", u"\\\\n"}, // the second backslash escapes nothing
        {u"plain", u"plain"},
        {u"\\n\\n\\n", u"\n\n\n"},
        {u"x\\qy\\tz", u"x\\qy\tz"},
    };
    for (const Case& c : cases)
    {
        zwstr s(c.in);
        s.ProcessEscapeCharacter();
        EXPECT_EQ(U(s), c.out) << testing::PrintToString(c.in);
        ExpectSound(s);
    }
    zstr n("1\\n2");
    n.ProcessEscapeCharacter();
    EXPECT_EQ(N(n), "1\n2");
}

// ---- searching and comparing ------------------------------------------------------------------

TEST(ZString, Find)
{
    zwstr s(u"abcabc");
    struct TextCase
    {
        const WCHAR* text;
        unsigned start;
        int expect;
    };
    // An empty text is found at the start position itself, even at 6, the length. Start 7 lies
    // past the end and finds nothing, nor does a null text or one longer than the string.
    const TextCase texts[] = {
        {u"bc", 0, 1}, {u"bc", 2, 4},    {u"bc", 5, -1}, {u"", 0, 0},       {u"", 6, 6},
        {u"a", 7, -1}, {nullptr, 0, -1}, {u"x", 0, -1},  {u"abcabc", 0, 0}, {u"abcabcd", 0, -1},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(s.Find(c.text, c.start), c.expect) << c.start;

    EXPECT_EQ(s.Find(u'c'), 2);
    EXPECT_EQ(s.Find(u'c', 3), 5);
    EXPECT_EQ(s.Find(u'a', 6), -1);
    EXPECT_EQ(s.Find(u'a', 7), -1);
    // The terminator is not part of the text, so a search for zero fails.
    EXPECT_EQ(s.Find(u'\0'), -1);
    EXPECT_EQ(s.Find(u'z'), -1);

    // The second argument of ReverseFind is the last index looked at, itself included: from 3 the
    // "a" at 3 is found, from 2 the one at 0. An index past the end starts at the last character.
    EXPECT_EQ(s.ReverseFind(u'a'), 3);
    EXPECT_EQ(s.ReverseFind(u'a', 2), 0);
    EXPECT_EQ(s.ReverseFind(u'a', 3), 3);
    EXPECT_EQ(s.ReverseFind(u'c', 1), -1);
    EXPECT_EQ(s.ReverseFind(u'c', 100), 5);
    EXPECT_EQ(zwstr().ReverseFind(u'a'), -1);

    zstr n("key=value");
    EXPECT_EQ(n.Find('='), 3);
    EXPECT_EQ(n.Find("val"), 4);
    EXPECT_EQ(n.ReverseFind('e'), 8);
}

TEST(ZString, CompareAndEquality)
{
    zwstr s(u"abc");
    zwstr empty;
    // Compare gives exactly -1, 0 or 1. On a common beginning the shorter text is less, and null
    // ranks as an empty text.
    EXPECT_EQ(s.Compare(u"abc"), 0);
    EXPECT_EQ(s.Compare(u"abd"), -1);
    EXPECT_EQ(s.Compare(u"abb"), 1);
    EXPECT_EQ(s.Compare(u"ab"), 1);
    EXPECT_EQ(s.Compare(u"abcd"), -1);
    EXPECT_EQ(s.Compare(kNull), 1);
    EXPECT_EQ(empty.Compare(kNull), 0);
    // Code units compare unsigned: U+FFFF sorts after ASCII.
    EXPECT_EQ(zwstr(u"\xFFFF").Compare(u"a"), 1);

    EXPECT_EQ(zwstr(u"ABC").CompareNoCase(u"abc"), 0);
    // Here the sign is checked and not the value, so callers should rely on no more than that for
    // unequal texts.
    EXPECT_LT(zwstr(u"ABC").CompareNoCase(u"abd"), 0);
    EXPECT_GT(zwstr(u"b").CompareNoCase(u"A"), 0);
    EXPECT_EQ(s.CompareNoCase(kNull), 1);
    EXPECT_EQ(empty.CompareNoCase(kNull), 0);

    EXPECT_EQ(s == u"abc", 1);
    EXPECT_EQ(s == u"ab", 0);
    EXPECT_EQ(s == u"abd", 0);
    EXPECT_EQ(s == kNull, 0);
    EXPECT_EQ(empty == u"", 1);
    EXPECT_EQ(s != kNull, 1);
    EXPECT_EQ(s != u"abc", 0);
    EXPECT_NE(s != u"abd", 0);
    EXPECT_EQ(s == zwstr(u"abc"), 1);

    // Equality with a single character needs a length of exactly 1, so neither "xx" nor the empty
    // string equals it.
    EXPECT_EQ(zwstr(u"x") == u'x', 1);
    EXPECT_EQ(zwstr(u"x") == u'y', 0);
    EXPECT_EQ(zwstr(u"xx") == u'x', 0);
    EXPECT_EQ(empty == u'x', 0);

    zstr n("abc");
    EXPECT_EQ(n.Compare("abc"), 0);
    // As a signed char 0xE9 would be negative and sort before "a"; as a byte it is 233 against 97.
    EXPECT_EQ(zstr("\xE9").Compare("a"), 1); // bytes compare unsigned
    EXPECT_EQ(zstr("ABC").CompareNoCase("abc"), 0);
    EXPECT_EQ(n == "abc", 1);
    EXPECT_EQ(n != "abd", 1);
    EXPECT_EQ(zstr("a") == u'a', 1);
    EXPECT_EQ(zstr("ab") == u'a', 0);
}

// ---- case and trimming ------------------------------------------------------------------------

TEST(ZString, CaseChangesAsciiOnly)
{
    // The signs @, [, ` and { stand directly beside A to Z and a to z in ASCII, so a range that is
    // off by one would change them. Letters outside ASCII stay as they are.
    zwstr s(u"Hello, \u00C4\u00E4 Z@[`{");
    s.MakeLower();
    EXPECT_EQ(U(s), u"hello, \u00C4\u00E4 z@[`{");
    s.MakeUpper();
    EXPECT_EQ(U(s), u"HELLO, \u00C4\u00E4 Z@[`{");
    // The lone byte 0xC4 must pass through untouched as well.
    zstr n("MiXed\xC4");
    n.MakeLower();
    EXPECT_EQ(N(n), "mixed\xC4");
}

TEST(ZString, Trimming)
{
    struct Case
    {
        std::u16string in, both, left, right;
    };
    // Each row holds the input and the result of trimming both ends, the left and the right.
    // Spaces alone are removed: in " \n" the newline stops the trim from the right.
    const Case cases[] = {
        {u"   ", u"", u"", u""},        {u"  a b  ", u"a b", u"a b  ", u"  a b"},
        {u"  x", u"x", u"x", u"  x"},   {u"x", u"x", u"x", u"x"},
        {u"", u"", u"", u""},           {u"\tx\t", u"\tx\t", u"\tx\t", u"\tx\t"}, // tabs are never trimmed
        {u" \n", u"\n", u"\n", u" \n"},
    };
    for (const Case& c : cases)
    {
        zwstr s(c.in);
        // The capitalised methods return trimmed copies, which is why one string serves three
        // calls and is compared with its input afterwards.
        EXPECT_EQ(U(s.Trim()), c.both) << testing::PrintToString(c.in);
        EXPECT_EQ(U(s.TrimLeft()), c.left) << testing::PrintToString(c.in);
        EXPECT_EQ(U(s.TrimRight()), c.right) << testing::PrintToString(c.in);
        EXPECT_EQ(U(s), c.in); // the copies leave the string alone

        zwstr t(c.in);
        // The lower-case methods change the string itself, so each gets a fresh one.
        t.trim();
        EXPECT_EQ(U(t), c.both) << testing::PrintToString(c.in);
        zwstr l(c.in);
        l.trim_left();
        EXPECT_EQ(U(l), c.left) << testing::PrintToString(c.in);
        zwstr r(c.in);
        r.trim_right();
        EXPECT_EQ(U(r), c.right) << testing::PrintToString(c.in);
        ExpectSound(t);
        ExpectSound(l);
        ExpectSound(r);
    }
    zwstr s(u"--a--");
    // Counts the unbroken run at one end. A text made of nothing else gives its whole length and
    // an empty one gives 0.
    EXPECT_EQ(s.LeftCount(u'-'), 2u);
    EXPECT_EQ(s.RightCount(u'-'), 2u);
    EXPECT_EQ(zwstr(u"---").LeftCount(u'-'), 3u);
    EXPECT_EQ(zwstr().RightCount(u'-'), 0u);
}

// ---- substrings and concatenation -------------------------------------------------------------

TEST(ZString, Substrings)
{
    zwstr s(u"hello");
    struct Case
    {
        wbase got;
        std::u16string expect;
    };
    // Counts past the end are cut: Mid(3, 10) of "hello" gives "lo". A start at or beyond the end
    // gives an empty string that must still be sound.
    const Case cases[] = {
        {s.Mid(3, 10), u"lo"},   {s.Mid(5, 1), u""},  {s.Mid(0, 0), u""}, {s.Mid(1, 3), u"ell"},
        {s.Mid(9, 1), u""},      {s.Left(0), u""},    {s.Left(2), u"he"}, {s.Left(99), u"hello"},
        {s.Right(10), u"hello"}, {s.Right(2), u"lo"}, {s.Right(0), u""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(U(c.got), c.expect);
        ExpectSound(c.got);
    }
    // The result of Mid is a template string, and a zwstr can be made from it directly.
    zwstr m = s.Mid(1, 2);
    EXPECT_EQ(U(m), u"el");
}

TEST(ZString, Concatenation)
{
    zwstr a(u"ab");
    zwstr b(u"cd");
    zwstr ab = a + b;
    EXPECT_EQ(U(ab), u"abcd");
    zwstr at = a + u"xyz";
    EXPECT_EQ(U(at), u"abxyz");
    // Adding null gives a copy of the left side, sized to its 2 characters.
    zwstr an = a + kNull;
    EXPECT_EQ(U(an), u"ab");
    EXPECT_EQ(an.GetBufferSize(), 2); // a plain copy
    // The first sum is a temporary that the second one extends; a itself stays "ab", as checked
    // below.
    zwstr chain = a + u"-" + b;
    EXPECT_EQ(U(chain), u"ab-cd");
    EXPECT_EQ(U(a), u"ab");
    zstr n = zstr("x") + "y";
    EXPECT_EQ(N(n), "xy");
}

// ---- zwstr ------------------------------------------------------------------------------------

TEST(ZWstr, Constructors)
{
    // A character or a text followed by a second text joins the two, and a null second part adds
    // nothing.
    EXPECT_EQ(U(zwstr(u'a', u"bc")), u"abc");
    EXPECT_EQ(U(zwstr(u'a', kNull)), u"a");
    EXPECT_EQ(U(zwstr(u"ab", u"cd")), u"abcd");
    EXPECT_EQ(U(zwstr(u"ab", kNull)), u"ab");
    EXPECT_EQ(U(zwstr(std::u16string(u"std"))), u"std");
    // Here the second argument is a count and not a text, so the first two characters are kept.
    EXPECT_EQ(U(zwstr(u"abcdef", 2)), u"ab");
    EXPECT_EQ(U(zwstr(u'z')), u"z");
    ExpectSound(zwstr(u'a', u"bc"));
    // Two null parts still have to produce a string with a terminator.
    ExpectSound(zwstr(kNull, kNull));
}

TEST(ZWstr, FromAnsiText)
{
    // Typed as a narrow pointer, so that the null reaches the constructor that converts ANSI text.
    const char* nullText = nullptr;
    EXPECT_EQ(U(zwstr("A")), u"A");
    EXPECT_EQ(U(zwstr("")), u"");
    EXPECT_EQ(U(zwstr(nullText)), u"");
    EXPECT_EQ(U(zwstr("plain ascii")), u"plain ascii");
    ExpectSound(zwstr(nullText));
    // The default ANSI code page is GBK: C4 E3 is one character.
    EXPECT_EQ(U(zwstr("\xC4\xE3")), u"\u4F60");
}

TEST(ZWstr, Format)
{
    zwstr s;
    EXPECT_EQ(s.Format(u"%d-%s-%c", 42, u"ab", u'z'), 1);
    EXPECT_EQ(U(s), u"42-ab-z");
    EXPECT_EQ(s.GetBufferSize(), 7); // grown to exactly the result

    // Starts with room for 16 characters. Assignment would shrink the block to fit, but Format
    // writes the one-character result into the room it has.
    zwstr big(u"0123456789abcdef");
    EXPECT_EQ(big.Format(u"%u", 7u), 1);
    EXPECT_EQ(U(big), u"7");
    EXPECT_EQ(big.GetBufferSize(), 16); // a shorter result keeps the block
    ExpectSound(big);
}

TEST(ZWstr, FormatRefusesTextOf1024CharactersOrMore)
{
    // The two lengths on either side of the limit: 1023 characters are accepted and 1024 are not.
    std::u16string longest(1023, u'x');
    std::u16string tooLong(1024, u'y');
    zwstr s(u"old");
    EXPECT_EQ(s.Format(u"%s", tooLong.c_str()), 0);
    EXPECT_EQ(U(s), u"old");
    EXPECT_EQ(s.GetBufferSize(), 3);
    // The limit applies to the finished text: 1023 characters and the exclamation mark make 1024,
    // so the call returns 0 and keeps "old".
    EXPECT_EQ(s.Format(u"%s!", longest.c_str()), 0);
    EXPECT_EQ(U(s), u"old");
    EXPECT_EQ(s.Format(u"%s", longest.c_str()), 1);
    EXPECT_EQ(U(s), longest);
    ExpectSound(s);

    zwstr moved(u"m");
    zwstr keeper(std::move(moved));
    // The moved string has no block to write into, so Format must make one first.
    EXPECT_EQ(moved.Format(u"%d", 5), 1); // a string without buffer gets one
    EXPECT_EQ(U(moved), u"5");
}

TEST(ZWstr, MakeFromDouble)
{
    struct Case
    {
        double value;
        std::u16string text;
    };
    // At most ten decimals appear, rounded and without trailing zeros: 2/3 ends in 7, and
    // 99.99999999999 carries over to 100. A value of 4e-11 rounds to 0, while 1e-10 is still
    // shown. Larger numbers may show fewer decimals, as 123456789.123 ends in .12.
    const Case cases[] = {
        {0, u"0"},
        {0.5, u"0.5"},
        {0.05, u"0.05"},
        {2.0 / 3.0, u"0.6666666667"},
        {123.456, u"123.456"},
        {100, u"100"},
        {99.99999999999, u"100"},
        {-2.5, u"-2.5"},
        {123456789.123, u"123456789.12"},
        {0.00000000004, u"0"},
        {4e-11, u"0"},
        {-4e-11, u"0"}, // a result of zero never gets a minus sign
        {1e-10, u"0.0000000001"},
        {1, u"1"},
        {-0.05, u"-0.05"},
        {10.25, u"10.25"},
        {1234567890.5, u"1234567890.5"},
        {0.125, u"0.125"},
        {1e15, u"1000000000000000"},
    };
    for (const Case& c : cases)
    {
        // Starts from a longer text, so that anything left over from it would show in the result.
        zwstr s(u"previous");
        s.MakeFrom(c.value);
        EXPECT_EQ(U(s), c.text) << c.value;
        ExpectSound(s);
    }
    // Outside the fixed-point range: digits of the integer, never a crash.
    zwstr s;
    s.MakeFrom(1e20);
    EXPECT_EQ(U(s), u"100000000000000000000");
    // 1e300 has 301 digits before the point, and the minus sign makes 302. The text is too long
    // for a small fixed buffer.
    s.MakeFrom(-1e300);
    EXPECT_EQ(s.GetLength(), 302);
    s.MakeFrom(std::nan(""));
    EXPECT_EQ(U(s), u"0");
    // The text for infinity is left open; the string just has to remain sound.
    s.MakeFrom(std::numeric_limits<double>::infinity());
    ExpectSound(s);
}

TEST(ZWstr, MakeFromInteger)
{
    struct Case
    {
        INT64 value;
        std::u16string text;
    };
    // INT64_MIN has no positive counterpart in 64 bits, so turning the sign before taking the
    // digits would overflow. Its magnitude is one more than INT64_MAX.
    const Case cases[] = {
        {0, u"0"},
        {7, u"7"},
        {-7, u"-7"},
        {1234567890123LL, u"1234567890123"},
        {INT64_MAX, u"9223372036854775807"},
        {INT64_MIN, u"-9223372036854775808"},
    };
    for (const Case& c : cases)
    {
        zwstr s(u"x");
        s.MakeFrom(c.value);
        EXPECT_EQ(U(s), c.text);
        // The room is exact and includes the sign: -7 needs 2.
        EXPECT_EQ(s.GetBufferSize(), (int)c.text.size());
    }
}

TEST(ZWstr, StreamOperators)
{
    zwstr s;
    // The operators append and can be chained. 4000000000 does not fit a signed 32-bit int and
    // would come out as -294967296 if it passed through one. A null text adds nothing.
    s << u"n=" << -12 << u" u=" << 4000000000u << ' ' << 'c' << kNull << zwstr(u"!");
    EXPECT_EQ(U(s), u"n=-12 u=4000000000 c!");
    zwstr latin;
    // A single char is widened by its unsigned value, giving U+00E9. Sign extension would give
    // U+FFE9. This differs from the text constructor, which reads bytes through the code page.
    latin << (char)0xE9;
    EXPECT_EQ(U(latin), u"\u00E9");
    zwstr extremes;
    extremes << INT32_MIN << u"/" << 0xFFFFFFFFu;
    EXPECT_EQ(U(extremes), u"-2147483648/4294967295");
}

TEST(ZWstr, EnumAndCompareFromFirst)
{
    zwstr s(u"abc");
    std::u16string seen;
    // Calls back once per character in order, and the terminator is not passed on.
    s.Enum([&](WCHAR c) { seen += c; });
    EXPECT_EQ(seen, u"abc");

    struct Case
    {
        const WCHAR* text;
        const WCHAR* other;
        int common;
    };
    // The result is the number of equal characters from the start, not an ordering. It stops at
    // the first difference or at the end of the shorter text, and a null text gives 0.
    const Case cases[] = {
        {u"abX", u"abc", 2}, {u"abX", u"ab", 2}, {u"ab", u"abc", 2},   {u"abc", u"abc", 3},
        {u"abc", u"x", 0},   {u"", u"abc", 0},   {u"abc", nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zwstr(c.text).CompareFromFirst(c.other), c.common);
}

// ---- zstr -------------------------------------------------------------------------------------

TEST(ZStr, FromWideTextKeepsLowBytes)
{
    zstr a(u"0123abcdef");
    EXPECT_EQ(N(a), "0123abcdef");
    EXPECT_EQ(a.GetBufferSize(), 10);
    // Wide characters are cut to their low byte and not converted: U+0141 becomes 0x41 and U+4F60
    // becomes 0x60, so text outside Latin-1 is lost.
    zstr b(u"\u0141\u4F60");
    EXPECT_EQ(N(b), "\x41\x60");

    zstr c("some longer text");
    // The result of the assignment can serve as a narrow pointer. It points into the block of c
    // itself, so it lasts no longer than that block.
    const char* p = (c = u"hex");
    EXPECT_EQ(p, c.GetString());
    EXPECT_EQ(N(c), "hex");
    EXPECT_EQ(c.GetBufferSize(), 3);
}

TEST(ZStr, NumbersAndFormat)
{
    // An int given to zstr is written as digits, while an int given to the wide template type
    // reserves room.
    EXPECT_EQ(N(zstr(0)), "0");
    EXPECT_EQ(N(zstr(-123)), "-123");
    EXPECT_EQ(N(zstr(2147483647)), "2147483647");

    zstr s;
    EXPECT_EQ(s.Format("%.2f|%5d|%s", 3.14159, 42, "x"), 1);
    EXPECT_EQ(N(s), "3.14|   42|x");

    std::string longest(1023, 'a');
    std::string tooLong(1024, 'b');
    zstr keep("keep");
    // The narrow Format has the same limit as the wide one: 1024 characters are refused and the
    // old text stays, 1023 are written.
    EXPECT_EQ(keep.Format("%s", tooLong.c_str()), 0);
    EXPECT_EQ(N(keep), "keep");
    EXPECT_EQ(keep.Format("%s", longest.c_str()), 1);
    EXPECT_EQ(keep.GetLength(), 1023);

    zstr out;
    // The narrow operators take the same mix of texts, signed and unsigned numbers, characters and
    // strings.
    out << "a" << 1 << "/" << 4000000000u << 'z' << zstr("!");
    EXPECT_EQ(N(out), "a1/4000000000z!");
}

TEST(ZStr, SharesTheTemplateOperations)
{
    zstr s("  Key = Value  ");
    s.trim();
    EXPECT_EQ(N(s), "Key = Value");
    s.Replace(" = ", "=");
    EXPECT_EQ(N(s), "Key=Value");
    EXPECT_EQ(N(s.Left(3)), "Key");
    EXPECT_EQ(N(s.Right(5)), "Value");
    // Removes "Key=" and puts "v:" in front of what is left, so one string goes through several
    // edits and an error in its length would carry into the later checks.
    s.Remove(0, 4);
    s.Insert(0, "v:");
    EXPECT_EQ(N(s), "v:Value");
    s.MakeUpper();
    EXPECT_EQ(N(s), "V:VALUE");
    // A char argument gives the character itself, not the digits of its code as the int
    // constructor would.
    zstr c('c');
    EXPECT_EQ(N(c), "c");
    EXPECT_EQ(c.GetBufferSize(), 1);
}

// ---- threads ----------------------------------------------------------------------------------

TEST(ConcurrencyZStringFormat, ThreadsFormatAtOnce)
{
    const int threads = 8;
    // One slot per thread, created before the threads start. Each thread writes its own element
    // and the vector does not grow, so no lock is needed.
    std::vector<int> failures(threads, 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
    {
        pool.emplace_back(
            [t, &failures]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    // The strings belong to one pass of one thread, so a mixed-up text can only
                    // come from something the calls share between threads.
                    zwstr w;
                    zstr n;
                    w.Format(u"%d:%d:%s", t, i, u"wide text of some length");
                    n.Format("%d:%d:%s", t, i, "narrow text of some length");
                    // Builds the same text with the stream operators, which gives the formatted
                    // one something to be compared with. The thread and pass numbers make a text
                    // from another thread or pass stand out.
                    zwstr we;
                    we << t << u":" << i << u":wide text of some length";
                    zstr ne;
                    ne << t << ":" << i << ":narrow text of some length";
                    if (!(w == we.GetString()) || !(n == ne.GetString())) ++failures[t];
                }
            });
    }
    // The failure counts may be read only after the threads have ended.
    for (std::thread& th : pool)
        th.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(failures[t], 0) << t;
}
