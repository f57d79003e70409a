// The PDF writer's byte utilities: the number format every PDF number passes through, escaped
// string bytes, ANSI conversions and matrices of the byte-string builder; the bounded big-endian
// reader that font files are parsed with; and the dictionary key texts.
#include <gtest/gtest.h>

#include "base/zstring.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfreadstream.h"
#include "graphics/pdf/render/xmatrix.h"

#include <windows.h>
#include <gdiplus.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

using namespace eg_pdf;

namespace
{
using pdf_test::real;
using pdf_test::text;

// The C library's "%0.<d>lf" in the C locale, cut the way the PDF number format cuts it.
std::string reference(locale_t c, double x, int decimals)
{
    // Index 3 is the digit after "%0.", so decimals has to be a single digit. It also has to be at
    // least 1: with 0 places there is no point to stop the zero cut below, and "10" would shrink
    // to "1".
    char format[] = "%0.3lf";
    format[3] = (char)('0' + decimals);
    // uselocale switches this thread's locale, so snprintf writes a point whatever the process
    // locale is; the old one goes back right after the call.
    locale_t old = uselocale(c);
    // The longest text asked for here is that of 1e100 with 3 places, a little over 100
    // characters.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), format, x);
    uselocale(old);
    std::string s(buffer);
    size_t n = s.size();
    // "12.500" becomes "12.5" and "12.000" becomes "12."; the loop stops at the point, so zeros of
    // the whole part stay. One character is kept in any case.
    while (n > 1 && s[n - 1] == '0')
        n--;
    // Drops a point left without digits: "12." becomes "12".
    if (n > 1 && s[n - 1] == '.') n--;
    s.resize(n);
    // A small negative loses its sign here: -0.0004 prints as "-0.000", is cut to "-0" and
    // returned as "0".
    return s == "-0" ? "0" : s;
}

std::u16string units(const zwstr& s)
{
    // Built from pointer and length, so a zero unit inside the text would take part in the
    // comparison instead of ending it.
    return std::u16string((const WCHAR*)s, s.GetLength());
}

// Sets the platform's ANSI code page for one test and puts the previous one back.
class AnsiCodePage
{
public:
    // The old code page is read in the initializer, before the body changes it. The destructor
    // puts it back also when an ASSERT leaves the test early.
    explicit AnsiCodePage(UINT codePage) : m_old(GetACP()) { SetAnsiCodePage(codePage); }
    ~AnsiCodePage() { SetAnsiCodePage(m_old); }

private:
    UINT m_old;
};

// Takes a plain function pointer, so the lambdas handed to it cannot capture and get the reader as
// their argument.
bool raises(void (*f)(pdfReadStream&), pdfReadStream& r)
{
    try
    {
        f(r);
    }
    catch (int)
    {
        // The reader signals a bad read by throwing an int. An exception of another type is not
        // caught here and fails the test.
        return true;
    }
    return false;
}
} // namespace

// Pins both ways of shortening a number. With places the value is rounded: 595.2756 gives
// "595.276", and 0.125 with 2 places, an exact tie, gives "0.12". With 0 places the fraction is
// dropped: 7.9 gives "7" and -7.9 gives "-7". A result of zero carries no minus sign.
TEST(PdfNumberFormat, TheWritersNumbersAreCutAndSigned)
{
    // Every row is a number form that a PDF reader sees in dictionaries and content streams.
    struct Case
    {
        double x;
        int decimals;
        // Appended directly after the number, as in "0.12 w\n"; null appends nothing.
        const char* suffix;
        const char* expected;
    } cases[] = {
        {0.5, 3, nullptr, "0.5"},     {12.0, 3, nullptr, "12"},     {595.2756, 3, nullptr, "595.276"},
        {-0.0004, 3, nullptr, "0"},   {0.0, 3, nullptr, "0"},       {-0.0, 3, nullptr, "0"},
        {1.0, 3, nullptr, "1"},       {-1.5, 3, nullptr, "-1.5"},   {0.0005, 3, nullptr, "0.001"},
        {-0.00001, 4, nullptr, "0"},  {10.0, 1, nullptr, "10"},     {100.0, 3, nullptr, "100"},
        {7.9, 0, nullptr, "7"},       {-7.9, 0, nullptr, "-7"},     {-0.5, 0, nullptr, "0"},
        {2.0, 3, " ", "2 "},          {0.125, 2, " w\n", "0.12 w\n"}, {1.23456789, 9, nullptr, "1.23456789"},
        {-12.5, 4, nullptr, "-12.5"}, {3.0, 12, nullptr, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, real(c.x, c.decimals, c.suffix)) << c.x << " with " << c.decimals;
}

TEST(PdfNumberFormat, NonFiniteValuesAreWrittenAsZero)
{
    // A PDF number has no form for NaN or infinity, so text such as "nan" in the output would
    // break the syntax around it.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values)
        for (int decimals : {0, 3, 4})
            EXPECT_EQ("0 ", real(v, decimals, " ")) << v << " with " << decimals;
}

// Covers results far longer than ordinary page numbers, where the digits must still match the C
// library one for one.
TEST(PdfNumberFormat, HugeMagnitudesKeepTheFormatPastTheWorkArea)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    // With a null locale uselocale merely reports the current one, and the reference would no
    // longer be tied to the C locale.
    ASSERT_NE((locale_t)0, c);
    // "%0.3lf" of 1e60 takes 64 characters before the cut; the double nearest 1e60 lies just
    // below it, so 60 digits remain.
    for (double x : {1e58, 1e60, 1e61, -1e57, 1e100})
    {
        std::string big = real(x, 3);
        EXPECT_EQ(reference(c, x, 3), big);
        // The shortest row is -1e57: a sign and at least 57 digits, so 58 characters hold whether
        // the nearest double lies above or below the power of ten.
        EXPECT_GE(big.size(), 58u);
        // Doubles of this size have no fraction, so the three places are zeros and go together
        // with the point; a sign and digits remain.
        EXPECT_EQ(std::string::npos, big.find_first_not_of("-0123456789")) << big;
    }
    EXPECT_EQ(60u, real(1e60, 3).size());
    // 1e61 written out has 62 digits; 61 are expected because its nearest double also lies just
    // below the power of ten.
    EXPECT_EQ(61u, real(1e61, 3).size());
    // Freed after the last use by reference() in this test; the checks below compare with fixed
    // texts.
    freelocale(c);
    // The most negative finite double, with 9 places and a suffix, gives the longest text in this
    // test.
    std::string low = real(-1.7976931348623157e308, 9, "|");
    EXPECT_EQ('-', low[0]);
    EXPECT_EQ('|', low.back());
    // 1 sign + 309 digits + 1 suffix = 311 characters; the nine places are zeros and are cut.
    EXPECT_EQ(311u, low.size());
    // Whole-number results beyond the int range stop at its ends rather than wrapping.
    EXPECT_EQ("2147483647", real(1e12, 0));
    // The negative end is -2147483647, the mirror of the positive one and one above the smallest
    // int.
    EXPECT_EQ("-2147483647", real(-1e12, 0));
}

// Compares the writer's own number formatting with snprintf over many magnitudes, including values
// where the last digit is hardest to decide.
TEST(PdfNumberFormat, BytesEqualTheCLibrarysFixedFormatForAMillionValues)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    ASSERT_NE((locale_t)0, c);
    // A fixed seed makes a failing value come back on the next run of the same build.
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // Powers from -6 to 12 run from values that round to 0 at three places up to about 1e12, well
    // past the int range.
    std::uniform_int_distribution<int> scale(-6, 12);
    eAnsiString s;
    int mismatches = 0;
    // Stops after ten mismatches, so a broken format does not flood the log with a million
    // failures.
    for (int i = 0; i < 1000000 && mismatches < 10; i++)
    {
        double x = mantissa(random) * std::pow(10.0, scale(random));
        // Every tenth value sits on a half of the last place, where rounding is decided.
        if (i % 10 == 0) x = std::round(x * 1000.0) / 1000.0 + 0.0005;
        // AppendReal adds to what the builder holds, so the reused builder has to be emptied
        // before each value.
        s.Empty();
        s.AppendReal(x, 3, nullptr);
        std::string expected = reference(c, x, 3);
        // Compared by hand rather than with EXPECT_EQ, so that the mismatches can be counted for
        // the loop's limit. A value such as 1.2345 has no exact double; whether it becomes 1.234
        // or 1.235 depends on which side of the half the stored value lies.
        if (expected != text(s))
        {
            ADD_FAILURE() << x << ": " << text(s) << " instead of " << expected;
            mismatches++;
        }
    }
    // The other place counts on a smaller sample.
    for (int i = 0; i < 20000; i++)
    {
        double x = mantissa(random) * std::pow(10.0, scale(random));
        // Runs through 1 to 9: i = 0 gives 1, i = 8 gives 9, i = 9 gives 1 again. 0 stays out
        // because the writer truncates there while the C library rounds.
        int decimals = 1 + i % 9;
        EXPECT_EQ(reference(c, x, decimals), real(x, decimals)) << x << " with " << decimals;
    }
    freelocale(c);
}

// A comma inside a number would make a content stream unreadable, so the process locale must not
// reach the writer's output.
TEST(PdfNumberFormat, ALocaleWithADecimalCommaDoesNotChangeTheFormat)
{
    // A null locale name queries the setting without changing it.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that was returned.
    std::string saved = previous ? previous : "C";
    // A setlocale call that fails leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Both texts are taken while the comma locale is active and compared after it is restored, so
    // a failing check does not leave that locale to later tests.
    std::string half = real(0.5, 3);
    std::string many = real(595.2756, 3, " ");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ("0.5", half);
    EXPECT_EQ("595.276 ", many);
}

// The two bytes of a unit are escaped separately: 0x0809 is no special character as a whole, yet
// its bytes are backspace and tab and become "\\b\\t". An unescaped 0x28, 0x29 or 0x5C byte would
// be taken as string syntax by a PDF reader.
TEST(PdfByteString, LiteralStringBytesAreEscaped)
{
    // Each row: one UTF-16 unit and the bytes it becomes inside "(...)", high byte first.
    struct Case
    {
        WORD unit;
        // A std::string with an explicit length where a zero byte occurs, since a C string would
        // end at that byte.
        std::string bytes;
    } cases[] = {
        {0x0028, std::string("\0\\(", 3)}, {0x0029, std::string("\0\\)", 3)}, {0x005C, std::string("\0\\\\", 3)},
        {0x0809, "\\b\\t"},                {0x0A0D, "\\n\\r"},                {0x4E2D, "N-"},
        {0x2800, std::string("\\(\0", 3)}, {0xFF0B, "\xFF\x0B"},
    };
    for (const Case& c : cases)
    {
        // Starts with one character, so the check also shows that the escape is appended after
        // existing text.
        eAnsiString s("x");
        s.AppendPdfChar(c.unit);
        EXPECT_EQ("x" + c.bytes, text(s)) << std::hex << c.unit;
        // The byte after the content stays zero, although the content itself may contain zero
        // bytes.
        EXPECT_EQ(0, s.GetBuffer()[s.GetLength()]);
    }
}

// The capacity counts the terminating zero, so the length has to stay below it; the checks here
// test that limit from several sides.
TEST(PdfByteString, GrowthKeepsTheTerminatingZero)
{
    eAnsiString s;
    EXPECT_EQ(256, s.GetCapacity());
    std::string many(300, 'x');
    s.Append(many.data(), 300);
    EXPECT_EQ(300, s.GetLength());
    // 300 characters and the terminator need 301 bytes.
    EXPECT_GE(s.GetCapacity(), 301);
    EXPECT_EQ(0, s.GetBuffer()[300]);
    // Escapes near the end of the capacity grow it before they are written.
    eAnsiString edge;
    // 253 characters and the terminator leave 2 of the 256 bytes free, while 0x2828 turns into
    // four bytes, \( twice. The first append therefore has to grow the buffer.
    edge.Append(many.data(), 253);
    for (int i = 0; i < 100; i++)
        edge.AppendPdfChar(0x2828);
    // 100 units of four bytes each add 400, giving 653.
    EXPECT_EQ(253 + 400, edge.GetLength());
    // Strictly less, because the terminator needs a byte of its own.
    EXPECT_LT(edge.GetLength(), edge.GetCapacity());
    EXPECT_EQ(0, edge.GetBuffer()[edge.GetLength()]);
    eAnsiString longText(many.c_str());
    // A text that does not fit the starting size gets exactly its length plus the terminator: 300
    // + 1. Shorter and null texts stay at 256.
    EXPECT_EQ(301, longText.GetCapacity());
    EXPECT_EQ(256, eAnsiString("short").GetCapacity());
    EXPECT_EQ(256, eAnsiString(nullptr).GetCapacity());
    eAnsiString copy("abc");
    // A zero or negative length, an empty text and a null text leave the content as it is.
    copy.Append(many.data(), 0);
    copy.Append(many.data(), -4);
    copy.AppendString("");
    copy.AppendString(nullptr);
    EXPECT_EQ("abc", text(copy));
    // Replaces the last character instead of adding one: "abc" becomes "ab]".
    copy.SetLastChar(']');
    EXPECT_EQ("ab]", text(copy));
    eAnsiString empty;
    // With no last character to replace, the call leaves the string empty.
    empty.SetLastChar('x');
    EXPECT_EQ(1, empty.IsEmpty());
}

TEST(PdfByteString, WideTextGoesThroughTheAnsiCodePage)
{
    // Code page 936 is a double-byte one, so a Chinese character becomes two bytes while ASCII
    // stays at one.
    AnsiCodePage gbk(936);
    eAnsiString s;
    s.AppendWideString(u"A\u4E2D");
    EXPECT_EQ("A\xD6\xD0", text(s));
    s.Empty();
    // The count is in UTF-16 units, not in bytes: 3 units take both Chinese characters and the x,
    // which makes 2 + 2 + 1 = 5 bytes.
    s.AppendWide(u"\u4E2D\u6587xyz", 3);
    EXPECT_EQ("\xD6\xD0\xCE\xC4x", text(s));
    s.Empty();
    // Counts of 0 and -1, a null text and an empty text add nothing.
    s.AppendWide(u"abc", 0);
    s.AppendWide(u"abc", -1);
    s.AppendWideString(nullptr);
    s.AppendWideString(u"");
    EXPECT_EQ(1, s.IsEmpty());
    // Conversion follows the code page in force at the moment of the call: under 1252 the accented
    // letter is the single byte E9. The guards are destroyed in reverse order, so 936 comes back
    // first and then the original page.
    AnsiCodePage latin(1252);
    s.AppendWideString(u"\u00E9t\u00E9");
    EXPECT_EQ("\xE9t\xE9", text(s));
}

TEST(PdfByteString, MatricesAreSixNumbersWithFourPlaces)
{
    XMatrix identity;
    eAnsiString s;
    // The second argument chooses the brackets: 0 gives the bare operands, 1 gives an array.
    s.AppendMatrix(identity, 0);
    EXPECT_EQ("1 0 0 1 0 0", text(s));
    s.Empty();
    s.AppendMatrix(identity, 1);
    EXPECT_EQ("[1 0 0 1 0 0]", text(s));

    // These elements are exact in binary, so the expected text shows no rounding; 10.0625 uses the
    // full four places.
    Gdiplus::Matrix gdi(0.5f, 0.25f, -1.0f, 2.0f, 10.0625f, -3.5f);
    XMatrix m;
    m.SetElements(&gdi);
    // The copy is taken before m and the GDI+ matrix are changed. The text expected from it shows
    // that it keeps its own elements and shares nothing with either source.
    XMatrix copy(m);
    m.SetElements(nullptr);
    gdi.Reset();
    s.Empty();
    s.AppendMatrix(copy, 1);
    EXPECT_EQ("[0.5 0.25 -1 2 10.0625 -3.5]", text(s));
    // A single-precision element is widened before it is written.
    Gdiplus::Matrix third(1.0f / 3.0f, 0, 0, 1, 0, 0);
    m.SetElements(&third);
    s.Empty();
    s.AppendMatrix(m, 0);
    // The float nearest 1/3 is about 0.33333334 and is cut to four places like other numbers.
    EXPECT_EQ("0.3333 0 0 1 0 0", text(s));
}

TEST(PdfReadStream, IntegersAreBigEndian)
{
    // Laid out as a 2-byte, a 4-byte, an 8-byte and another 2-byte integer, read in that order.
    const BYTE data[] = {0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0xFF, 0xFE};
    // The last argument 0 leaves the bytes with the caller, which a local array needs.
    pdfReadStream r(data, sizeof(data), 0);
    // 0x0102 is 258; read with the low byte first it would be 513.
    EXPECT_EQ(258u, r.ReadUInt16());
    EXPECT_EQ(65536u, r.ReadUInt32());
    EXPECT_EQ(0x0000000100000002ull, r.ReadUInt64());
    // 2 + 4 + 8 = 14, so the cursor moves by exactly the bytes read.
    EXPECT_EQ(14, r.GetPosition());
    // Stays 65534: the high bit is not taken as a sign.
    EXPECT_EQ(0xFFFEu, r.ReadUInt16());
}

TEST(PdfReadStream, TagsCharactersAndNames)
{
    AnsiCodePage gbk(936);
    // By offset: a tag at 0, two single-byte characters at 4, "AB" in big-endian UTF-16 at 6, one
    // Chinese character in UTF-16 at 10 and the same one in code page 936 at 12.
    const BYTE data[] = {'g', 'l', 'y', 'f', 0xE9, 'a', 0x00, 0x41, 0x00, 0x42, 0x4E, 0x2D, 0xD6, 0xD0};
    pdfReadStream r(data, sizeof(data), 0);
    zwstr tag;
    r.ReadTag(tag);
    EXPECT_EQ(u"glyf", units(tag));
    zwstr chars;
    // Each byte is widened to one character without the code page. Under 936 the bytes E9 61 would
    // be read as one double-byte character.
    r.ReadChars(chars, 2);
    EXPECT_EQ(u"\u00E9a", units(chars));
    EXPECT_EQ(6, r.GetPosition());
    zwstr name;
    // Offset and length are independent of the cursor: the offset counts bytes from the start of
    // the buffer, the length counts characters, so 2 covers the bytes 6 to 9.
    r.ReadUnicodeAt(name, 6, 2);
    EXPECT_EQ(u"AB", units(name));
    // Characters outside ASCII are cut to their low byte.
    r.ReadUnicodeAt(name, 10, 1);
    EXPECT_EQ(u"-", units(name));
    zwstr ansi;
    // Here the length counts bytes: D6 D0 are two bytes and give one character through the code
    // page.
    r.ReadAnsiAt(ansi, 12, 2);
    EXPECT_EQ(u"\u4E2D", units(ansi));
    // A length of 0 clears the text left over from the previous read.
    r.ReadAnsiAt(ansi, 0, 0);
    EXPECT_EQ(0, ansi.GetLength());
    // The reads at given offsets have not moved the cursor from where ReadChars left it.
    EXPECT_EQ(6, r.GetPosition());
    BYTE two[2] = {};
    r.Read(two, 2);
    EXPECT_EQ(0x41, two[1]);
    // A null target is accepted when nothing is to be copied.
    r.Read(nullptr, 0);
    // The two bytes read moved the cursor from 6 to 8, so 4 more give 12; a negative skip goes
    // back.
    r.Skip(4);
    EXPECT_EQ(12, r.GetPosition());
    r.Skip(-12);
    EXPECT_EQ(0, r.GetPosition());
    // 13 is the last valid offset of the 14 bytes.
    EXPECT_EQ(data + 13, r.PointerAt(13));
}

// With 2 bytes left at the cursor, the rows try reads that are too long, negative lengths and
// offsets, and values near the int limit. Doubling 0x7FFFFFFF characters to bytes, or adding to
// that offset, does not fit an int, so a bounds check computed in int could be passed by mistake.
// PointerAt(6) is refused too, although it is just one past the end.
TEST(PdfReadStream, ReadsBeyondTheBufferRaiseAndLeaveTheCursor)
{
    // Each row reaches past a 6-byte buffer whose cursor stands at 4.
    void (*const beyond[])(pdfReadStream&) = {
        [](pdfReadStream& r) { r.ReadUInt32(); },
        [](pdfReadStream& r) { r.ReadUInt64(); },
        [](pdfReadStream& r) { zwstr s; r.ReadChars(s, 3); },
        [](pdfReadStream& r) { BYTE b[3]; r.Read(b, 3); },
        [](pdfReadStream& r) { BYTE b[3]; r.Read(b, -1); },
        [](pdfReadStream& r) { zwstr s; r.ReadTag(s); },
        [](pdfReadStream& r) { zwstr s; r.ReadChars(s, -1); },
        [](pdfReadStream& r) { zwstr s; r.ReadAnsiAt(s, 5, 2); },
        [](pdfReadStream& r) { zwstr s; r.ReadAnsiAt(s, -1, 1); },
        [](pdfReadStream& r) { zwstr s; r.ReadUnicodeAt(s, 4, 2); },
        [](pdfReadStream& r) { zwstr s; r.ReadUnicodeAt(s, 0, 0x7FFFFFFF); },
        [](pdfReadStream& r) { zwstr s; r.ReadUnicodeAt(s, 0x7FFFFFFF, 1); },
        [](pdfReadStream& r) { r.Skip(3); },
        [](pdfReadStream& r) { r.Skip(-5); },
        [](pdfReadStream& r) { r.Skip(0x7FFFFFFF); },
        [](pdfReadStream& r) { r.PointerAt(6); },
        [](pdfReadStream& r) { r.PointerAt(-1); },
    };
    const BYTE data[] = {1, 2, 3, 4, 5, 6};
    int row = 0;
    for (auto f : beyond)
    {
        // A new reader for each row, so that one row's cursor cannot affect the next.
        pdfReadStream r(data, sizeof(data), 0);
        r.Skip(4);
        EXPECT_TRUE(raises(f, r)) << "row " << row;
        // The bounds are checked before the cursor moves; a caller that catches the error still
        // stands where it was.
        EXPECT_EQ(4, r.GetPosition()) << "row " << row;
        row++;
    }
    // With null data the given length of 10 is not believed: the reader reports 0 bytes and the
    // first read raises.
    pdfReadStream empty(nullptr, 10, 0);
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_TRUE(raises([](pdfReadStream& r) { r.ReadUInt16(); }, empty));
}

TEST(PdfReadStream, AnOwnedBufferIsFreedWithTheReader)
{
    // On the heap because the reader takes the buffer over; the test itself does not free it.
    BYTE* data = (BYTE*)std::malloc(4);
    // memcpy with an explicit length, since the data begins with zero bytes.
    std::memcpy(data, "\x00\x00\x01\x00", 4);
    // The last argument 1 hands the buffer to the reader.
    pdfReadStream r(data, 4, 1);
    EXPECT_EQ(256u, r.ReadUInt32());
    // The leak checker of the sanitized build tells when the buffer outlives the reader.
}

// A misspelled key would still produce a file, but PDF readers would ignore the entry, so the
// texts are compared letter by letter. Case matters: /OP and /op, or /CA and /ca, are different
// keys.
TEST(PdfKeys, EveryKeyIsItsTextWithTheSlash)
{
    // Every key of the writer's dictionaries; "used" marks those the writer reads, writes or
    // removes, which later files of the writer must find letter for letter.
    struct Case
    {
        const zwstr* key;
        const char* text;
        // 1 or 0, so that the flags can simply be added up below.
        int used;
    } cases[] = {
        {&pdfFontDescriptorKeys::Type, "/Type", 1},
        {&pdfFontDescriptorKeys::FontName, "/FontName", 1},
        {&pdfFontDescriptorKeys::FontFamily, "/FontFamily", 0},
        {&pdfFontDescriptorKeys::FontStretch, "/FontStretch", 0},
        {&pdfFontDescriptorKeys::FontWeight, "/FontWeight", 1},
        {&pdfFontDescriptorKeys::Flags, "/Flags", 1},
        {&pdfFontDescriptorKeys::FontBBox, "/FontBBox", 1},
        {&pdfFontDescriptorKeys::ItalicAngle, "/ItalicAngle", 1},
        {&pdfFontDescriptorKeys::Ascent, "/Ascent", 1},
        {&pdfFontDescriptorKeys::Descent, "/Descent", 1},
        {&pdfFontDescriptorKeys::CapHeight, "/CapHeight", 1},
        {&pdfFontDescriptorKeys::XHeight, "/XHeight", 1},
        {&pdfFontDescriptorKeys::StemV, "/StemV", 1},
        {&pdfFontDescriptorKeys::StemH, "/StemH", 0},
        {&pdfFontDescriptorKeys::AvgWidth, "/AvgWidth", 0},
        {&pdfFontDescriptorKeys::MaxWidth, "/MaxWidth", 0},
        {&pdfFontDescriptorKeys::MissingWidth, "/MissingWidth", 0},
        {&pdfFontDescriptorKeys::FontFile, "/FontFile", 0},
        {&pdfFontDescriptorKeys::FontFile2, "/FontFile2", 1},
        {&pdfFontDescriptorKeys::FontFile3, "/FontFile3", 0},
        {&pdfFontDescriptorKeys::CharSet, "/CharSet", 0},
        {&pdfFontKeys::Type, "/Type", 1},
        {&pdfFontKeys::Subtype, "/Subtype", 1},
        {&pdfFontKeys::BaseFont, "/BaseFont", 1},
        {&pdfFontKeys::FontDescriptor, "/FontDescriptor", 1},
        {&pdfFontKeys::Name, "/Name", 0},
        {&pdfFontKeys::FirstChar, "/FirstChar", 0},
        {&pdfFontKeys::LastChar, "/LastChar", 0},
        {&pdfFontKeys::Widths, "/Widths", 0},
        {&pdfFontKeys::Encoding, "/Encoding", 1},
        {&pdfFontKeys::ToUnicode, "/ToUnicode", 0},
        {&pdfCIDFontKeys::CIDSystemInfo, "/CIDSystemInfo", 1},
        {&pdfCIDFontKeys::DW, "/DW", 1},
        {&pdfCIDFontKeys::W, "/W", 1},
        {&pdfCIDFontKeys::DW2, "/DW2", 0},
        {&pdfCIDFontKeys::W2, "/W2", 0},
        {&pdfCIDFontKeys::CIDToGIDMap, "/CIDToGIDMap", 1},
        {&pdfType0FontKeys::Encoding, "/Encoding", 1},
        {&pdfType0FontKeys::DescendantFonts, "/DescendantFonts", 1},
        {&pdfType0FontKeys::ToUnicode, "/ToUnicode", 1},
        {&pdfImageKeys::Type, "/Type", 1},
        {&pdfImageKeys::Subtype, "/Subtype", 1},
        {&pdfImageKeys::Width, "/Width", 1},
        {&pdfImageKeys::Height, "/Height", 1},
        {&pdfImageKeys::ColorSpace, "/ColorSpace", 1},
        {&pdfImageKeys::BitsPerComponent, "/BitsPerComponent", 1},
        {&pdfImageKeys::Intent, "/Intent", 0},
        {&pdfImageKeys::ImageMask, "/ImageMask", 1},
        {&pdfImageKeys::Mask, "/Mask", 1},
        {&pdfImageKeys::Decode, "/Decode", 1},
        {&pdfImageKeys::Interpolate, "/Interpolate", 0},
        {&pdfImageKeys::Alternates, "/Alternates", 0},
        {&pdfImageKeys::SMask, "/SMask", 1},
        {&pdfImageKeys::SMaskInData, "/SMaskInData", 0},
        {&pdfImageKeys::Name, "/Name", 0},
        {&pdfImageKeys::ID, "/ID", 0},
        {&pdfImageKeys::OPI, "/OPI", 0},
        {&pdfImageKeys::Metadata, "/Metadata", 0},
        {&pdfImageKeys::OC, "/OC", 0},
        {&pdfPatternKeys::Type, "/Type", 1},
        {&pdfPatternKeys::PatternType, "/PatternType", 1},
        {&pdfPatternKeys::Matrix, "/Matrix", 1},
        {&pdfPatternKeys::Shading, "/Shading", 0},
        {&pdfPatternKeys::ExtGState, "/ExtGState", 0},
        {&pdfStreamKeys::Length, "/Length", 1},
        {&pdfStreamKeys::Filter, "/Filter", 1},
        {&pdfStreamKeys::DecodeParms, "/DecodeParms", 0},
        {&pdfStreamKeys::F, "/F", 0},
        {&pdfStreamKeys::FFilter, "/FFilter", 0},
        {&pdfStreamKeys::FDecodeParms, "/FDecodeParms", 0},
        {&pdfStreamKeys::DL, "/DL", 0},
        {&pdfTrailerKeys::Size, "/Size", 1},
        {&pdfTrailerKeys::Prev, "/Prev", 0},
        {&pdfTrailerKeys::Root, "/Root", 1},
        {&pdfTrailerKeys::Encrypt, "/Encrypt", 1},
        {&pdfTrailerKeys::Info, "/Info", 1},
        {&pdfTrailerKeys::ID, "/ID", 1},
        {&pdfTrailerKeys::XRefStm, "/XRefStm", 1},
        {&pdfGraphicsStateKeys::Type, "/Type", 1},
        {&pdfGraphicsStateKeys::LW, "/LW", 0},
        {&pdfGraphicsStateKeys::LC, "/LC", 0},
        {&pdfGraphicsStateKeys::LJ, "/LJ", 0},
        {&pdfGraphicsStateKeys::ML, "/ML", 0},
        {&pdfGraphicsStateKeys::D, "/D", 0},
        {&pdfGraphicsStateKeys::RI, "/RI", 0},
        {&pdfGraphicsStateKeys::OP, "/OP", 0},
        {&pdfGraphicsStateKeys::op, "/op", 0},
        {&pdfGraphicsStateKeys::OPM, "/OPM", 0},
        {&pdfGraphicsStateKeys::Font, "/Font", 0},
        {&pdfGraphicsStateKeys::BG, "/BG", 0},
        {&pdfGraphicsStateKeys::BG2, "/BG2", 0},
        {&pdfGraphicsStateKeys::UCR, "/UCR", 0},
        {&pdfGraphicsStateKeys::UCR2, "/UCR2", 0},
        {&pdfGraphicsStateKeys::SA, "/SA", 0},
        {&pdfGraphicsStateKeys::BM, "/BM", 0},
        {&pdfGraphicsStateKeys::SMask, "/SMask", 0},
        {&pdfGraphicsStateKeys::CA, "/CA", 0},
        {&pdfGraphicsStateKeys::ca, "/ca", 1},
        {&pdfGraphicsStateKeys::AIS, "/AIS", 0},
        {&pdfGraphicsStateKeys::TK, "/TK", 0},
        {&pdfInheritablePageKeys::Resources, "/Resources", 1},
        {&pdfInheritablePageKeys::MediaBox, "/MediaBox", 1},
        {&pdfInheritablePageKeys::CropBox, "/CropBox", 1},
        {&pdfInheritablePageKeys::Rotate, "/Rotate", 1},
        {&pdfPageKeys::Type, "/Type", 1},
        {&pdfPageKeys::Parent, "/Parent", 1},
        {&pdfPageKeys::LastModified, "/LastModified", 0},
        {&pdfPageKeys::BleedBox, "/BleedBox", 1},
        {&pdfPageKeys::TrimBox, "/TrimBox", 1},
        {&pdfPageKeys::ArtBox, "/ArtBox", 1},
        {&pdfPageKeys::BoxColorInfo, "/BoxColorInfo", 0},
        {&pdfPageKeys::Contents, "/Contents", 1},
        {&pdfPageKeys::Group, "/Group", 1},
        {&pdfPageKeys::Thumb, "/Thumb", 0},
        {&pdfPageKeys::B, "/B", 0},
        {&pdfPageKeys::Dur, "/Dur", 0},
        {&pdfPageKeys::Trans, "/Trans", 0},
        {&pdfPageKeys::Annots, "/Annots", 0},
        {&pdfPageKeys::AA, "/AA", 0},
        {&pdfPageKeys::Metadata, "/Metadata", 0},
        {&pdfPageKeys::PieceInfo, "/PieceInfo", 0},
        {&pdfPageKeys::ID, "/ID", 0},
        {&pdfPageKeys::PZ, "/PZ", 0},
        {&pdfPageKeys::SeparationInfo, "/SeparationInfo", 0},
        {&pdfPageKeys::Tabs, "/Tabs", 0},
        {&pdfPageKeys::TemplateInstantiated, "/TemplateInstantiated", 0},
        {&pdfPageKeys::PresSteps, "/PresSteps", 0},
        {&pdfPageKeys::UserUnit, "/UserUnit", 0},
        {&pdfPageKeys::VP, "/VP", 0},
        {&pdfPageTreeKeys::Type, "/Type", 1},
        {&pdfPageTreeKeys::Parent, "/Parent", 0},
        {&pdfPageTreeKeys::Kids, "/Kids", 0},
        {&pdfPageTreeKeys::Count, "/Count", 1},
        {&pdfCatalogKeys::Type, "/Type", 1},
        {&pdfCatalogKeys::Version, "/Version", 0},
        {&pdfCatalogKeys::Pages, "/Pages", 1},
        {&pdfCatalogKeys::PageLabels, "/PageLabels", 0},
        {&pdfCatalogKeys::Names, "/Names", 0},
        {&pdfCatalogKeys::Dests, "/Dests", 0},
        {&pdfCatalogKeys::ViewerPreferences, "/ViewerPreferences", 0},
        {&pdfCatalogKeys::PageLayout, "/PageLayout", 0},
        {&pdfCatalogKeys::PageMode, "/PageMode", 1},
        {&pdfCatalogKeys::Outlines, "/Outlines", 1},
        {&pdfCatalogKeys::Threads, "/Threads", 0},
        {&pdfCatalogKeys::OpenAction, "/OpenAction", 0},
        {&pdfCatalogKeys::AA, "/AA", 0},
        {&pdfCatalogKeys::URI, "/URI", 0},
        {&pdfCatalogKeys::AcroForm, "/AcroForm", 0},
        {&pdfCatalogKeys::Metadata, "/Metadata", 0},
        {&pdfCatalogKeys::MarkInfo, "/MarkInfo", 0},
        {&pdfCatalogKeys::Lang, "/Lang", 0},
        {&pdfCatalogKeys::SpiderInfo, "/SpiderInfo", 0},
        {&pdfCatalogKeys::OutputIntents, "/OutputIntents", 0},
        {&pdfCatalogKeys::PieceInfo, "/PieceInfo", 0},
        {&pdfCatalogKeys::OCProperties, "/OCProperties", 0},
        {&pdfCatalogKeys::Perms, "/Perms", 0},
        {&pdfCatalogKeys::Legal, "/Legal", 0},
        {&pdfDocumentInformationKeys::Title, "/Title", 1},
        {&pdfDocumentInformationKeys::Author, "/Author", 1},
        {&pdfDocumentInformationKeys::Subject, "/Subject", 1},
        {&pdfDocumentInformationKeys::Keywords, "/Keywords", 1},
        {&pdfDocumentInformationKeys::Creator, "/Creator", 1},
        {&pdfDocumentInformationKeys::Producer, "/Producer", 1},
        {&pdfDocumentInformationKeys::CreationDate, "/CreationDate", 1},
        {&pdfDocumentInformationKeys::ModDate, "/ModDate", 0},
        {&pdfResourceKeys::ExtGState, "/ExtGState", 1},
        {&pdfResourceKeys::ColorSpace, "/ColorSpace", 0},
        {&pdfResourceKeys::Pattern, "/Pattern", 1},
        {&pdfResourceKeys::Shading, "/Shading", 0},
        {&pdfResourceKeys::XObject, "/XObject", 1},
        {&pdfResourceKeys::Font, "/Font", 1},
        {&pdfResourceKeys::ProcSet, "/ProcSet", 1},
        {&pdfResourceKeys::Properties, "/Properties", 0},
        {&pdfShadingKeys::ShadingType, "/ShadingType", 0},
        {&pdfShadingKeys::ColorSpace, "/ColorSpace", 0},
        {&pdfShadingKeys::Background, "/Background", 0},
        {&pdfShadingKeys::Coords, "/Coords", 0},
        {&pdfShadingKeys::Domain, "/Domain", 0},
        {&pdfShadingKeys::Function, "/Function", 0},
        {&pdfShadingKeys::Extend, "/Extend", 0},
    };
    int used = 0;
    for (const Case& c : cases)
    {
        // The keys are plain ASCII, so copying char by char gives the right UTF-16 units.
        std::u16string expected(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(expected, units(*c.key)) << c.text;
        used += c.used;
    }
    // Guards the table itself: a row added, removed or flagged differently changes the sum, and
    // this number has to change with it.
    EXPECT_EQ(76, used);
}

TEST(PdfKeys, CompositeFontKeySetsDeriveFromTheFontKeys)
{
    pdfType0FontKeys type0;
    pdfCIDFontKeys cid;
    // Storing both addresses as pdfFontKeys pointers compiles only while both sets derive from it.
    pdfFontKeys* fonts[] = {&type0, &cid};
    for (pdfFontKeys* f : fonts)
        EXPECT_NE(nullptr, dynamic_cast<pdfKeysBase*>(f));
    EXPECT_EQ(u"/Encoding", units(pdfType0FontKeys::Encoding));
    // The key is reached through the composite font's set, though the table above lists it under
    // pdfFontKeys; code that writes such a font can take its keys from one class.
    EXPECT_EQ(u"/BaseFont", units(pdfType0FontKeys::BaseFont));
}

TEST(PdfKeys, TheDefaultCreatorIsProductAndVersion)
{
    // The parentheses are part of the constant: they delimit a literal string in PDF syntax.
    EXPECT_EQ(u"(Varnica 2.0.8.X)", units(pdfDefaultCreatorText));
}
