// Encoding detection, ANSI / UTF-8 / UTF-16 conversions, percent-encoding and Base64.
#include "base/zencoder.h"
#include "base/zsharedbuffer.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace
{

bool isByteOrderMark(WCHAR c)
{
    return c == 0xFEFF || c == 0xFFFE;
}

// Code page to UTF-16; flags as Win32. Empty on failure or for empty input.
std::u16string toWide(const char* text, size_t n, UINT codePage, DWORD flags)
{
    std::u16string result;
    if (!text || n == 0 || n > size_t(INT_MAX)) return result;
    if (codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8))
    {
        // Never more units than bytes: convert in one pass into room for the worst case.
        result.resize(n);
        int len = MultiByteToWideChar(codePage, flags, text, int(n), result.data(), int(n));
        result.resize(len > 0 ? size_t(len) : 0);
        return result;
    }
    int len = MultiByteToWideChar(codePage, flags, text, int(n), nullptr, 0);
    if (len <= 0) return result;
    result.resize(size_t(len));
    if (MultiByteToWideChar(codePage, flags, text, int(n), result.data(), len) != len) result.clear();
    return result;
}

// UTF-16 to a code page; no default character. Empty on failure or for empty input.
std::string toNarrow(const WCHAR* text, size_t n, UINT codePage, DWORD flags)
{
    std::string result;
    if (!text || n == 0 || n > size_t(INT_MAX)) return result;
    int len = WideCharToMultiByte(codePage, flags, text, int(n), nullptr, 0, nullptr, nullptr);
    if (len <= 0) return result;
    result.resize(size_t(len));
    if (WideCharToMultiByte(codePage, flags, text, int(n), result.data(), len, nullptr, nullptr) != len)
        result.clear();
    return result;
}

const char* skipUtf8Bom(const char* text, size_t& n)
{
    if (n > 2 && (unsigned char)text[0] == 0xEF && (unsigned char)text[1] == 0xBB &&
        (unsigned char)text[2] == 0xBF)
    {
        n -= 3;
        return text + 3;
    }
    return text;
}

constexpr unsigned char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet decode as 0.
struct DecodeTable
{
    unsigned char value[256] = {};
    constexpr DecodeTable()
    {
        for (int i = 0; i < 64; ++i)
            value[kAlphabet[i]] = (unsigned char)i;
    }
};
constexpr DecodeTable kDecode;

unsigned char decodeValue(unsigned c)
{
    return c < 256 ? kDecode.value[c] : 0;
}

// Shared by Encode and WEncode: C is the output character type.
template <class C> void encodeBase64(const unsigned char* data, size_t n, C* out)
{
    size_t o = 0;
    unsigned line = 0;
    size_t i = 0;
    for (; i + 3 <= n; i += 3)
    {
        unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        out[o++] = C(kAlphabet[(v >> 18) & 63]);
        out[o++] = C(kAlphabet[(v >> 12) & 63]);
        out[o++] = C(kAlphabet[(v >> 6) & 63]);
        out[o++] = C(kAlphabet[v & 63]);
        line += 4;
        if (line == 76)
        {
            out[o++] = C('\r');
            out[o++] = C('\n');
            line = 0;
        }
    }
    if (n - i == 1)
    {
        unsigned v = unsigned(data[i]) << 16;
        out[o++] = C(kAlphabet[(v >> 18) & 63]);
        out[o++] = C(kAlphabet[(v >> 12) & 63]);
        out[o++] = C('=');
        out[o++] = C('=');
    }
    else if (n - i == 2)
    {
        unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8);
        out[o++] = C(kAlphabet[(v >> 18) & 63]);
        out[o++] = C(kAlphabet[(v >> 12) & 63]);
        out[o++] = C(kAlphabet[(v >> 6) & 63]);
        out[o++] = C('=');
    }
}

size_t encodedLength(size_t n)
{
    size_t groups = n / 3;
    return groups * 4 + (groups / 19) * 2 + (n % 3 ? 4 : 0);
}

// One group of up to four characters; a group cut short by the end of the input decodes only the
// bytes its characters fully provide, so nothing past the input is read.
template <class C> size_t decodeGroup(const C* p, size_t avail, unsigned char* out)
{
    unsigned c[4] = {0, 0, 0, 0};
    size_t k = avail < 4 ? avail : 4;
    for (size_t j = 0; j < k; ++j)
        c[j] = unsigned(p[j]);
    size_t o = 0;
    if (k >= 2) out[o++] = (unsigned char)((decodeValue(c[0]) << 2) | (decodeValue(c[1]) >> 4));
    if (k >= 3 && c[2] != '=')
        out[o++] = (unsigned char)((decodeValue(c[1]) << 4) | (decodeValue(c[2]) >> 2));
    if (k >= 4 && c[3] != '=') out[o++] = (unsigned char)((decodeValue(c[2]) << 6) | decodeValue(c[3]));
    return o;
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int zEncoder::GetBomSize(unsigned char* data, int n)
{
    if (!data) return 0;
    if (n > 2 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return 3;
    if (n > 1 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF))) return 2;
    return 0;
}

zCodec zEncoder::GetCodec(unsigned char* data, int n)
{
    if (!data) n = 0;
    if (n > 1)
    {
        if (data[0] == 0xFF && data[1] == 0xFE) return zCodec_Utf16LeBom;
        if (data[0] == 0xFE && data[1] == 0xFF) return zCodec_Utf16BeBom;
        if (n > 2 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return zCodec_Utf8Bom;
    }
    if (IsUTF8(data, n)) return zCodec_Utf8;
    if (n % 2) return zCodec_Ansi;
    for (int i = 0; i < n; ++i)
    {
        if (data[i] == 0) return (i % 2) ? zCodec_Utf16Le : zCodec_Utf16Be;
    }
    return zCodec_Ansi;
}

int zEncoder::IsUTF8(unsigned char* data, int n)
{
    if (!data) n = 0;
    int expected = 1;
    for (int i = 0; i < n; ++i)
    {
        unsigned char c = data[i];
        if (expected > 1)
        {
            if ((c & 0xC0) != 0x80) return 0;
            --expected;
            continue;
        }
        if (c < 0x80) continue;
        int ones = 0;
        for (unsigned char b = c; b & 0x80; b = (unsigned char)(b << 1))
            ++ones;
        if (ones == 1 || ones > 6) return 0;
        expected = ones;
    }
    return expected == 1 ? 1 : 0;
}

void zEncoder::ExchangeUnicodeTail(unsigned char* data, int n)
{
    if (!data) return;
    for (int i = 0; i + 1 < n; i += 2)
    {
        unsigned char t = data[i];
        data[i] = data[i + 1];
        data[i + 1] = t;
    }
}

std::u16string zEncoder::AnsiToUnicode(const char* text, unsigned codePage)
{
    if (!text) return {};
    return toWide(text, strlen(text), codePage, 0);
}

std::string zEncoder::UnicodeToAnsi(const WCHAR* text, unsigned codePage)
{
    if (!text) return {};
    if (isByteOrderMark(text[0])) ++text;
    return toNarrow(text, u16len(text), codePage, 0);
}

std::string zEncoder::AnsiToUtf8(const char* text, unsigned codePage)
{
    std::u16string wide = AnsiToUnicode(text, codePage);
    return toNarrow(wide.data(), wide.size(), CP_UTF8, 0);
}

std::string zEncoder::Utf8ToAnsi(const char* text, unsigned codePage)
{
    if (!text) return {};
    size_t n = strlen(text);
    text = skipUtf8Bom(text, n);
    std::u16string wide = toWide(text, n, CP_UTF8, 0);
    return toNarrow(wide.data(), wide.size(), codePage, 0);
}

// The strict conversions size their result from the text's length (and, from UTF-16, the bytes a
// unit of the first slice needs). A short text is converted in one call into a buffer on the stack and
// copied once, so that the result holds no more room than it needs; a UTF-8 text up to a slice long
// straight into the result, grown by its bound (a fill that stays in the cache) and cut back. A long one is
// converted slice by slice into a buffer that stays in the second-level cache and each slice appended, so
// that the result is written once and never zero-filled first (g++ 12's library has no way to grow a string
// unfilled before C++23). Slices are long enough that the block kernels rarely leave their road at a slice's
// end. A slice never splits a character, so text that is not valid fails in some slice and gives the empty
// result, as a single pass would.
namespace
{

constexpr size_t kSliceBytes = 32768; // UTF-8 read per slice
constexpr size_t kSliceUnits = 16384; // UTF-16 read per slice of a long text
constexpr size_t kShortBytes = 4096;  // UTF-8 converted on the stack
constexpr size_t kShortUnits = 4096;  // UTF-16 converted on the stack
constexpr size_t kKernelRoom = 128;   // lets the block kernels write whole blocks up to a slice's end

// Moves a cut at i back to the lead byte of the sequence it falls in. Four continuation bytes in a
// row are never valid, so the cut then stands and the slice after it fails.
size_t utf8Cut(const unsigned char* s, size_t i)
{
    for (int k = 0; k < 3 && (s[i] & 0xC0) == 0x80; ++k)
        --i;
    return i;
}

// Gives back the room of a result that used under half of it, when that room is large: the
// upper bound of a conversion can be three times what the text needs.
template <class String> void shrinkRoom(String& result)
{
    constexpr size_t kLargeRoom = 64 * 1024;
    size_t unused = result.capacity() - result.size();
    if (unused * sizeof(result[0]) > kLargeRoom && unused > result.capacity() / 2) result.shrink_to_fit();
}

// The room of a result from its first slice: that slice's bytes a unit for the whole text, and a
// sixteenth more. A text that turns denser later grows the result; one that turns lighter gives the
// room back.
size_t utf8RoomFor(size_t units, size_t sliceUnits, size_t sliceBytes)
{
    double perUnit = double(sliceBytes) / double(sliceUnits);
    size_t room = size_t(perUnit * double(units) * 1.0625) + 64;
    return std::min(room, 3 * units);
}

int toUnits(const char* text, size_t n, WCHAR* out, size_t room)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, int(n), out, int(room));
}

int toBytes(const WCHAR* text, size_t n, char* out, size_t room)
{
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, int(n), out, int(room), nullptr, nullptr);
}

} // namespace

std::u16string zEncoder::Utf8ToUnicode(const char* text)
{
    std::u16string result;
    if (!text) return result;
    size_t n = strlen(text);
    text = skipUtf8Bom(text, n);
    if (n == 0 || n > size_t(INT_MAX)) return result;
    // Valid text never has more units than bytes.
    if (n <= kShortBytes)
    {
        WCHAR units[kShortBytes + kKernelRoom];
        int len = toUnits(text, n, units, kShortBytes + kKernelRoom);
        if (len <= 0) return result;
        result.assign(units, size_t(len));
        return result;
    }
    if (n <= kSliceBytes)
    {
        result.resize(n + kKernelRoom);
        int len = toUnits(text, n, result.data(), result.size());
        if (len <= 0) return {};
        result.resize(size_t(len));
        return result;
    }
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    result.reserve(n);
    auto slice = std::make_unique_for_overwrite<WCHAR[]>(kSliceBytes + kKernelRoom);
    for (size_t i = 0; i < n;)
    {
        size_t end = n - i <= kSliceBytes ? n : utf8Cut(s, i + kSliceBytes);
        int len = toUnits(text + i, end - i, slice.get(), kSliceBytes + kKernelRoom);
        if (len <= 0) return {};
        result.append(slice.get(), size_t(len));
        i = end;
    }
    shrinkRoom(result);
    return result;
}

std::string zEncoder::UnicodeToUtf8(const WCHAR* text)
{
    std::string result;
    if (!text) return result;
    if (isByteOrderMark(text[0])) ++text;
    // No measuring pass: only the length, and the first slice tells how much room the rest needs.
    size_t n = u16len(text);
    if (n == 0 || n > size_t(INT_MAX)) return result;
    if (n <= kShortUnits)
    {
        char bytes[3 * kShortUnits + kKernelRoom];
        int len = toBytes(text, n, bytes, sizeof(bytes));
        if (len <= 0) return result;
        result.assign(bytes, size_t(len));
        return result;
    }
    constexpr size_t kRoom = 3 * kSliceUnits + kKernelRoom;
    auto slice = std::make_unique_for_overwrite<char[]>(kRoom);
    for (size_t i = 0; i < n;)
    {
        size_t end = n;
        if (n - i > kSliceUnits)
        {
            end = i + kSliceUnits;
            if ((text[end - 1] & 0xFC00) == 0xD800) --end; // keep a surrogate pair together
        }
        int len = toBytes(text + i, end - i, slice.get(), kRoom);
        if (len <= 0) return {};
        if (i == 0 && end < n) result.reserve(utf8RoomFor(n, end, size_t(len)));
        result.append(slice.get(), size_t(len));
        if (result.size() > size_t(INT_MAX)) return {};
        i = end;
    }
    shrinkRoom(result);
    return result;
}

std::string zEncoder::URL_Encode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text)
    {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' ||
            c == '.')
        {
            out += char(c);
        }
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string zEncoder::URL_Decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t n = text.size();
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char c = (unsigned char)text[i];
        if (c != '%')
        {
            out += char(c);
            continue;
        }
        // A '%' without two characters after it is kept as it stands rather than read past the end.
        if (i + 2 >= n)
        {
            out.append(text, i, std::string::npos);
            break;
        }
        int v = 16 * hexValue((unsigned char)text[i + 1]) + hexValue((unsigned char)text[i + 2]);
        out += char(v & 0xFF);
        i += 2;
    }
    return out;
}

std::u16string zEncoder::URL_Encode(const std::u16string& text)
{
    std::string utf8 = UnicodeToUtf8(text.c_str());
    std::string encoded = URL_Encode(utf8);
    return Utf8ToUnicode(encoded.c_str());
}

std::u16string zEncoder::URL_Decode(const std::u16string& text)
{
    std::string utf8 = UnicodeToUtf8(text.c_str());
    std::string decoded = URL_Decode(utf8);
    return Utf8ToUnicode(decoded.c_str());
}

std::string zBase64::Encode(const unsigned char* data, int n)
{
    std::string out;
    if (!data || n <= 0) return out;
    out.resize(encodedLength(size_t(n)));
    encodeBase64(data, size_t(n), out.data());
    return out;
}

std::string zBase64::Decode(const unsigned char* text, int n, int& count)
{
    std::string out;
    if (!text || n <= 0) return out;
    out.resize(size_t(n) / 4 * 3 + 3);
    size_t o = 0;
    size_t i = 0;
    size_t end = size_t(n);
    while (i < end)
    {
        if (text[i] == '\r' || text[i] == '\n')
        {
            ++i;
            continue;
        }
        o += decodeGroup(text + i, end - i, reinterpret_cast<unsigned char*>(out.data()) + o);
        i += 4;
    }
    out.resize(o);
    count += int(o);
    return out;
}

zSharedStrBuffer* zBase64::WEncode(const unsigned char* data, unsigned n)
{
    size_t len = data ? encodedLength(n) : 0;
    zSharedStrBuffer* buffer = new zSharedStrBuffer(unsigned(len));
    if (len) encodeBase64(data, n, static_cast<WCHAR*>(*buffer));
    static_cast<WCHAR*>(*buffer)[len] = 0;
    return buffer;
}

zSharedBuffer<unsigned char>* zBase64::WDecode(const WCHAR* text, unsigned n)
{
    auto* buffer = new zSharedBuffer<unsigned char>((n / 4) * 3 + 4);
    unsigned char* out = *buffer;
    size_t o = 0;
    size_t i = 0;
    if (text)
    {
        while (i < n)
        {
            if (text[i] == u'\r')
            {
                ++i;
                if (i < n && text[i] == u'\n') ++i;
                if (i >= n) break;
                continue;
            }
            o += decodeGroup(text + i, n - i, out + o);
            i += 4;
        }
    }
    buffer->Resize(unsigned(o));
    out = *buffer;
    out[o] = 0;
    out[o + 1] = 0;
    return buffer;
}
