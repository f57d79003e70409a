// Bounded readers of foreign clipboard blocks: text up to its terminator or the block's end, the
// HTML format's fragment by its checked offsets, and a DIB's header checked against its block.
#include "app/shell/services/epclipread.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "base/zarchive.h"

namespace
{
// Converts in two passes, one to learn the length and one to fill the buffer. The count is passed
// explicitly, so the bytes need no terminator.
zwstr ClipFromBytes(UINT codePage, const char* bytes, int count)
{
    // MultiByteToWideChar takes a count of -1 to mean zero-terminated text and fails on 0, so
    // neither may reach it.
    if (count <= 0) return zwstr();
    const int units = ::MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
    if (units <= 0) return zwstr();
    std::u16string text((size_t)units, u'\0');
    ::MultiByteToWideChar(codePage, 0, bytes, count, reinterpret_cast<LPWSTR>(text.data()), units);
    return zwstr(text.c_str(), units);
}

size_t ClipBoundedLength(const char* bytes, size_t size)
{
    const void* zero = std::memchr(bytes, 0, size);
    return zero ? (size_t)(static_cast<const char*>(zero) - bytes) : size;
}

// The decimal value after "name:" in the header (the part before the first '<'); -1 when it
// is missing or too large.
long long ClipHeaderNumber(const std::string& header, const char* name)
{
    // Only the first occurrence of the name is looked at, and the colon must follow it directly.
    // "StartFragment:00000105" gives 105.
    const size_t at = header.find(name);
    if (at == std::string::npos) return -1;
    size_t i = at + std::strlen(name);
    if (i >= header.size() || header[i] != ':') return -1;
    i++;
    long long value = 0;
    size_t digits = 0;
    while (i < header.size() && header[i] >= '0' && header[i] <= '9')
    {
        value = value * 10 + (header[i] - '0');
        // Tested after every digit, so a long run of digits stops here well before the 64-bit
        // value could overflow.
        if (value > INT32_MAX) return -1;
        i++;
        digits++;
    }
    return digits ? value : -1;
}

bool ClipNameIs(const std::string& tag, const char* name)
{
    return tag == name;
}

// Tags whose end (or, for line breaks, the tag itself) ends a line of text.
bool ClipEndsBlock(const std::string& name)
{
    // These are lower case because the names compared with them come from ClipLowerName.
    static const char* const blocks[] = {"p", "div", "br", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
                                         "blockquote", "pre", "table", "ul", "ol"};
    for (const char* b : blocks)
        if (ClipNameIs(name, b)) return true;
    return false;
}

// One entity (after '&', up to ';'); 0 when unknown.
char32_t ClipEntity(const std::string& e)
{
    // Entity names are matched with their case, unlike tag names.
    if (e == "amp") return U'&';
    if (e == "lt") return U'<';
    if (e == "gt") return U'>';
    if (e == "quot") return U'"';
    if (e == "apos") return U'\'';
    if (e == "nbsp") return 0xA0;
    if (e.size() > 1 && e[0] == '#')
    {
        const bool hex = e[1] == 'x' || e[1] == 'X';
        unsigned long v = 0;
        size_t i = hex ? 2 : 1;
        // "#x" without digits ends here; a lone "#" already failed the size test above.
        if (i >= e.size()) return 0;
        for (; i < e.size(); i++)
        {
            const char c = e[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return 0;
            v = v * (hex ? 16 : 10) + (unsigned long)d;
            // Checking inside the loop keeps v from wrapping on long input. For "#x41" v goes 4,
            // then 4 * 16 + 1 = 65, the letter A.
            if (v > 0x10FFFF) return 0;
        }
        // Controls and surrogate halves are no characters of their own.
        if (v < 0x20 || (v >= 0xD800 && v <= 0xDFFF)) return 0;
        return (char32_t)v;
    }
    return 0;
}

// The fragment is gathered as UTF-8 and converted once at the end, so a decoded entity has to be
// added in the same encoding. 0xA0 becomes the two bytes C2 A0.
void ClipAppendCodePoint(std::string& utf8, char32_t c)
{
    if (c < 0x80)
        utf8 += (char)c;
    else if (c < 0x800)
    {
        utf8 += (char)(0xC0 | (c >> 6));
        utf8 += (char)(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        utf8 += (char)(0xE0 | (c >> 12));
        utf8 += (char)(0x80 | ((c >> 6) & 0x3F));
        utf8 += (char)(0x80 | (c & 0x3F));
    }
    else
    {
        utf8 += (char)(0xF0 | (c >> 18));
        utf8 += (char)(0x80 | ((c >> 12) & 0x3F));
        utf8 += (char)(0x80 | ((c >> 6) & 0x3F));
        utf8 += (char)(0x80 | (c & 0x3F));
    }
}

// Stops at the first character that is no ASCII letter or digit: "BR/" gives "br", "H1 class"
// gives "h1", and a declaration starting with '!' gives an empty name that matches no block.
std::string ClipLowerName(const char* p, const char* end)
{
    std::string name;
    while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
    {
        name += (char)(*p >= 'A' && *p <= 'Z' ? *p + 32 : *p);
        p++;
    }
    return name;
}
} // namespace

zwstr epReadClipUnicode(const void* data, SIZE_T size)
{
    if (!data) return zwstr();
    // The division drops an odd last byte, so no half unit is read.
    const SIZE_T units = size / sizeof(WCHAR);
    const WCHAR* text = static_cast<const WCHAR*>(data);
    SIZE_T n = 0;
    while (n < units && text[n]) n++;
    return zwstr(text, (int)n);
}

zwstr epReadClipAnsi(const void* data, SIZE_T size)
{
    if (!data) return zwstr();
    const char* bytes = static_cast<const char*>(data);
    return ClipFromBytes(CP_ACP, bytes, (int)ClipBoundedLength(bytes, size));
}

// Makes one pass over the bytes between the two offsets, gathering UTF-8 in text. Two states carry
// over from one character to the next: skipUntil names the element whose content is being dropped,
// and space says that the current run of white space is already dealt with. An empty fragment is a
// success with empty text.
int epHtmlFragmentText(const char* data, SIZE_T size, zwstr& out)
{
    out = zwstr();
    if (!data) return 0;
    const size_t length = ClipBoundedLength(data, size);
    // The header ends where the mark-up begins.
    const void* lt = std::memchr(data, '<', length);
    const std::string header(data, lt ? (size_t)(static_cast<const char*>(lt) - data) : length);
    const long long start = ClipHeaderNumber(header, "StartFragment");
    const long long end = ClipHeaderNumber(header, "EndFragment");
    // The offsets count from the start of the block, header included. A missing EndFragment is -1
    // and so falls under end < start, as start is at least 0 by then.
    if (start < 0 || end < start || (size_t)end > length) return 0;
    const char* p = data + start;
    const char* const stop = data + end;
    std::string text;
    bool space = false;
    // The content of these is no text.
    std::string skipUntil;
    while (p < stop)
    {
        const char c = *p;
        if (c == '<')
        {
            const char* close = static_cast<const char*>(std::memchr(p, '>', (size_t)(stop - p)));
            // A tag that never closes ends the reading, but the text gathered so far is kept.
            if (!close) break;
            // The distance test keeps p[1] and p[2] in front of the '>' that was found. Comments
            // need their own search because they may contain '>' themselves.
            if (close - p >= 3 && p[1] == '!' && p[2] == '-')
            {
                // A comment runs to its own end mark.
                const std::string rest(p, (size_t)(stop - p));
                const size_t e = rest.find("-->");
                if (e == std::string::npos) break;
                p += e + 3;
                continue;
            }
            const bool ending = p[1] == '/';
            const std::string name = ClipLowerName(p + (ending ? 2 : 1), close);
            if (!skipUntil.empty())
            {
                // Inside a script or style element only its own closing tag counts; other tags are
                // passed over without making line breaks.
                if (ending && name == skipUntil) skipUntil.clear();
            }
            else if (!ending && (name == "script" || name == "style"))
                skipUntil = name;
            else if (ClipEndsBlock(name) && (ending || name == "br"))
            {
                // Breaks at the very start are no content.
                if (!text.empty() && text.back() == ' ') text.pop_back();
                // "<p>a </p><p>b</p>" loses the space before the first break and gives "a", a
                // return, "b" and a return; the trim after the loop removes the last one.
                if (!text.empty()) text += '\r';
                space = false;
            }
            p = close + 1;
            continue;
        }
        if (!skipUntil.empty())
        {
            p++;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            // Inline tags do not reset the space flag, so "a <b> b" yields a single space. White
            // space at the start of the text or of a line adds nothing.
            if (!text.empty() && text.back() != '\r' && !space) text += ' ';
            space = true;
            p++;
            continue;
        }
        space = false;
        if (c == '&')
        {
            // The search covers 12 bytes with the '&', so an entity has at most 10 characters
            // between '&' and ';'. Anything longer or unknown falls through and the '&' is kept as
            // plain text.
            const char* semi = static_cast<const char*>(std::memchr(p, ';', (size_t)std::min<ptrdiff_t>(stop - p, 12)));
            const char32_t decoded = semi ? ClipEntity(std::string(p + 1, semi)) : 0;
            if (decoded)
            {
                ClipAppendCodePoint(text, decoded);
                p = semi + 1;
                continue;
            }
        }
        // Bytes of multi-byte UTF-8 characters pass through unchanged: the ASCII marks tested
        // above cannot occur inside them.
        text += c;
        p++;
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    out = ClipFromBytes(CP_UTF8, text.data(), (int)text.size());
    return 1;
}

int epCheckClipDib(const void* data, SIZE_T size, epClipDib& out)
{
    // Cleared first, so a refused block leaves null pointers and zero sizes behind.
    out = epClipDib();
    if (!data || size < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    // The header sizes of the three versions that carry a BITMAPINFOHEADER first.
    if (h.biSize != 40 && h.biSize != 108 && h.biSize != 124) return 0;
    // The first size test covered only the 40-byte header; a longer one must fit as well.
    if (h.biSize > size) return 0;
    if (h.biPlanes != 1) return 0;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return 0;
    // INT_MIN has no absolute value.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
    const long long width = h.biWidth;
    // Widened before the sign is turned, so the negation is done in 64 bits.
    const long long height = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    if (width > EP_CLIP_DIB_MAX_SIDE || height > EP_CLIP_DIB_MAX_SIDE) return 0;
    unsigned long long colours = 0;
    if (bpp <= 8)
    {
        // A biClrUsed of 0 stands for the full table, 256 entries at 8 bits per pixel.
        colours = h.biClrUsed ? h.biClrUsed : (1ull << bpp);
        if (colours > (1ull << bpp)) return 0;
    }
    else if (h.biCompression == BI_BITFIELDS && h.biSize == 40)
        colours = 3; // the three masks follow the short header
    const unsigned long long table = h.biSize + colours * 4;
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which take 4 words
    // or 16 bytes.
    const unsigned long long stride = ((unsigned long long)width * bpp + 31) / 32 * 4;
    const unsigned long long bytes = stride * (unsigned long long)height;
    // The table is compared first, so size - table cannot wrap below zero.
    if (table > size || bytes > size - table) return 0;
    // Both pointers point into the caller's block, which must stay locked for as long as out is
    // used.
    out.info = static_cast<const BITMAPINFO*>(data);
    out.bits = static_cast<const BYTE*>(data) + table;
    out.width = (int)width;
    out.height = (int)height;
    out.topDown = h.biHeight < 0 ? 1 : 0;
    return 1;
}

bool epReadClipHead(zArchive& ar, BYTE& kind, DWORD& version)
{
    try
    {
        kind = ar.ReadByte();
        version = ar.ReadDWord();
    }
    catch (int)
    {
        // A read failure reported as a thrown int becomes false; other exception types pass
        // through. kind may already be set when the version fails to read.
        return false;
    }
    return true;
}
