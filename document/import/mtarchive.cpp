// The MathType byte reader: primitives that check the bytes left before every value.
#include "document/import/mtarchive.h"
#include "document/core/eptext.h"
#include <charconv>
#include <cstring>
#include <initializer_list>

// The readers below rest on this one. When no byte is left, both v and the position stay as they
// were.
int mtArchive::ReadByte(BYTE& v)
{
    if (!Need(1)) return 0;
    v = m_pData[m_nPos++];
    return 1;
}

int mtArchive::ReadSignedByte(short& v)
{
    BYTE b;
    if (!ReadByte(b)) return 0;
    // The byte is stored with 128 added, so 128 means 0, 0 means -128 and 255 means 127.
    v = (short)(b - 128);
    return 1;
}

int mtArchive::ReadShort(short& v)
{
    if (!Need(2)) return 0;
    // The low byte comes first: 0x34 0x12 gives 0x1234. The step through WORD keeps the 16 bits as
    // they are, so 0xFF 0xFF becomes -1.
    v = (short)(WORD)(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8));
    m_nPos += 2;
    return 1;
}

// Values up to 254 take one byte. The byte 255 announces a 16-bit value after it, so 255, 0x2C,
// 0x01 gives 300.
int mtArchive::ReadUInt(int& v)
{
    const DWORD start = m_nPos;
    BYTE b;
    if (!ReadByte(b)) return 0;
    if (b != 255)
    {
        v = b;
        return 1;
    }
    short w;
    if (!ReadShort(w))
    {
        // The 255 is already consumed, so the position goes back to it and a failed read takes
        // nothing.
        m_nPos = start;
        return 0;
    }
    // Without the cast to WORD a value from 0x8000 up would turn negative; 0xFF 0xFF has to give
    // 65535.
    v = (WORD)w;
    return 1;
}

int mtArchive::ReadTypeface(int& v)
{
    const DWORD start = m_nPos;
    BYTE b;
    if (!ReadByte(b)) return 0;
    if (b != 255)
    {
        // The short form has the bias of the signed byte, so 130 gives typeface 2 and 127 gives
        // -1. ReadChar relies on the sign.
        v = b - 128;
        return 1;
    }
    short w;
    if (!ReadShort(w))
    {
        m_nPos = start;
        return 0;
    }
    v = w - 32758;
    return 1;
}

int mtArchive::Skip(DWORD n)
{
    if (!Need(n)) return 0;
    m_nPos += n;
    return 1;
}

// A record starts with its own length, which makes it possible to pass over content the reader
// does not understand.
int mtArchive::SkipRecord()
{
    const DWORD start = m_nPos;
    int n;
    if (!ReadUInt(n)) return 0;
    if (!Skip((DWORD)n))
    {
        // Goes back to before the length, not just before the content, so the caller stands at the
        // start of the record again.
        m_nPos = start;
        return 0;
    }
    return 1;
}

int mtArchive::ReadString(std::string& text)
{
    const BYTE* start = m_pData + m_nPos;
    // The position may stand at the end of the data, where nothing may be searched. A text without
    // a closing zero byte is refused and the position does not move.
    const void* end = m_nPos < m_nLength ? memchr(start, 0, m_nLength - m_nPos) : nullptr;
    if (!end) return 0;
    const DWORD n = (DWORD)(static_cast<const BYTE*>(end) - start);
    text.assign(reinterpret_cast<const char*>(start), n);
    // The extra 1 steps over the closing zero byte, so an empty string still consumes one byte.
    m_nPos += n + 1;
    return 1;
}

// Each byte becomes one 16-bit unit of the same value, with no code page applied. The length comes
// from the caller, and zero bytes are kept as characters.
int mtArchive::ReadWideBytes(std::u16string& text, DWORD n)
{
    // The check comes before the resize, so a length beyond the data never leads to a large
    // allocation.
    if (!Need(n)) return 0;
    text.resize(n);
    for (DWORD i = 0; i < n; i++) text[i] = m_pData[m_nPos + i];
    m_nPos += n;
    return 1;
}

namespace
{
// Nibbles of a dimension value.
const int kDimPoint = 10;
const int kDimMinus = 11;
const int kDimEnd = 15;
// Counts the digits and the point, not the minus sign.
const size_t kDimMaxChars = 10;

// Reads the nibbles of a block high nibble first.
class mtNibbles
{
public:
    explicit mtNibbles(mtArchive& ar) : m_ar(ar) {}
    int Next(int& nibble)
    {
        // The low half of a byte read earlier goes out before another byte is taken. An unused low
        // half is lost with this object, so whatever is read next starts on a whole byte.
        if (m_bLow)
        {
            m_bLow = false;
            nibble = m_byte & 0x0F;
            return 1;
        }
        if (!m_ar.ReadByte(m_byte)) return 0;
        m_bLow = true;
        nibble = m_byte >> 4;
        return 1;
    }

private:
    mtArchive& m_ar;
    BYTE m_byte = 0;
    bool m_bLow = false;
};

// One value after its unit nibble: digits, a point and one minus sign up to the end nibble.
int mtReadDimValue(mtNibbles& nibbles, float& value)
{
    std::string digits;
    bool negative = false;
    for (;;)
    {
        int nib = 0;
        if (!nibbles.Next(nib)) return 0;
        if (nib == kDimEnd) break;
        if (nib == kDimMinus)
        {
            // The minus may stand anywhere among the digits, but a second one makes the value
            // damaged.
            if (negative) return 0;
            negative = true;
            continue;
        }
        // Nibbles 12 to 14 mean nothing here and end the read with a failure.
        if (nib > kDimPoint) return 0;
        // An eleventh character fails, which bounds the loop when the end nibble is missing from
        // long data.
        if (digits.size() >= kDimMaxChars) return 0;
        digits.push_back(nib == kDimPoint ? '.' : (char)('0' + nib));
    }
    // The conversion stops at a second point, so 1.2.3 reads as 1.2. A point without digits is an
    // error and gives 0.
    float v = 0;
    // Decimal text read the same way in every locale; no digits reads as 0.
    if (!digits.empty() && std::from_chars(digits.data(), digits.data() + digits.size(), v).ec != std::errc()) v = 0;
    value = negative ? -v : v;
    return 1;
}
} // namespace

int mtArchive::ReadDimensionArray(std::vector<mtSize>& array, int n, int maxUnit)
{
    array.clear();
    // One nibble reader serves the whole array because values are packed without padding and the
    // next one may start in the middle of a byte. For n = 1, the bytes 0x21 0xA5 0xF0 give unit 2
    // and value 1.5, and the last nibble is dropped.
    mtNibbles nibbles(*this);
    while ((int)array.size() < n)
    {
        int unit = 0;
        // On a failure the entries read so far stay in the array and the position is not put back,
        // so the caller has to give up the block.
        if (!nibbles.Next(unit) || unit > maxUnit) return 0;
        mtSize size;
        size.unit = (BYTE)unit;
        if (!mtReadDimValue(nibbles, size.value)) return 0;
        array.push_back(size);
    }
    return 1;
}

// An entry with font 0 is a single byte and gets style 0; any other font is followed by a style
// byte of 0 to 3.
int mtArchive::ReadStyleArray(std::vector<mtStyleEntry>& array, int n)
{
    array.clear();
    for (int i = 0; i < n; i++)
    {
        BYTE font = 0, style = 0;
        if (!ReadByte(font)) return 0;
        if (font)
        {
            if (!ReadByte(style) || style > 3 || !Need(1)) return 0;
        }
        array.push_back({font, style});
    }
    return 1;
}

int mtArchive::ReadTag(BYTE& tag, BYTE& options)
{
    BYTE b;
    if (!ReadByte(b)) return 0;
    if (m_nVersion <= 4)
    {
        // Up to version 4 one byte holds both: 0x21 is tag 1 with options 2. Later versions give
        // the whole byte to the tag and keep the options in a byte of their own, which the mark
        // says is still to be read.
        tag = b & 0x0F;
        options = b >> 4;
    }
    else
    {
        tag = b;
        options = MT_OPT_UNREAD;
    }
    return 1;
}

int mtArchive::ReadOptions(BYTE& options)
{
    // For the older versions nothing is read: the options came with the tag, and a value above 15
    // cannot stem from four bits, so it counts as none.
    if (m_nVersion > 4) return ReadByte(options);
    if (options > 15) options = 0;
    return 1;
}

int mtArchive::ReadNudge()
{
    short dx, dy;
    if (!ReadSignedByte(dx) || !ReadSignedByte(dy)) return 0;
    // Two zero offsets, stored as 128 and 128, announce the long form with two 16-bit values. A
    // nudge is therefore 2 or 6 bytes long, and its values are dropped since only the position
    // matters here.
    if (dx == 0 && dy == 0)
    {
        short wx, wy;
        if (!ReadShort(wx) || !ReadShort(wy)) return 0;
    }
    return 1;
}

int mtArchive::ReadRuler()
{
    BYTE n;
    if (!ReadByte(n)) return 0;
    // Each stop is a kind byte and a 16-bit offset, all dropped.
    return Skip((DWORD)n * 3);
}

int mtArchive::ReadLineOptions(BYTE& options)
{
    if (!ReadOptions(options)) return 0;
    if (!options) return 1;
    // The optional parts follow each other in this order in the data, so the three tests must not
    // be swapped.
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return 0;
    if ((options & MT_OPT_LSPACE) && !Skip(2)) return 0;
    if ((options & MT_OPT_RULER) && !ReadRuler()) return 0;
    return 1;
}

int mtArchive::ReadPileHeader(BYTE& halign, BYTE& valign, BYTE& options)
{
    // The options are read here only if the tag left them unread; reading them twice would take
    // the next byte for options.
    if (options == MT_OPT_UNREAD && !ReadOptions(options)) return 0;
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return 0;
    // The two alignment bytes lie between the nudge and the ruler and are there whatever the
    // options say.
    if (!ReadByte(halign) || !ReadByte(valign)) return 0;
    if ((options & MT_OPT_RULER) && !ReadRuler()) return 0;
    return 1;
}

// The width depends on the version: one byte up to 2, 16 bits for 3 and 4, and from 5 on a set of
// parts chosen by the option bits.
int mtArchive::ReadCharCode(WCHAR& code, BYTE options)
{
    if (m_nVersion <= 2)
    {
        BYTE b;
        if (!ReadByte(b)) return 0;
        code = b;
        return 1;
    }
    short w = 0;
    if (m_nVersion <= 4)
    {
        if (!ReadShort(w)) return 0;
        code = (WCHAR)w;
        return 1;
    }
    // When the options say that there is no such code, w stays 0 and the question mark below takes
    // its place.
    if (!(options & MT_OPT_CHAR_ENC_NO_MTCODE) && !ReadShort(w)) return 0;
    // The font's own code is passed over, as one byte or two. With both bits set the 8-bit form
    // wins and one byte is skipped.
    if (options & MT_OPT_CHAR_ENC_CHAR_8)
    {
        if (!Skip(1)) return 0;
    }
    else if ((options & MT_OPT_CHAR_ENC_CHAR_16) && !Skip(2))
        return 0;
    code = w ? (WCHAR)w : (WCHAR)'?';
    return 1;
}

int mtArchive::ReadChar(BYTE& options, WCHAR& code, int& typeface)
{
    if (!ReadOptions(options)) return 0;
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return 0;
    int t;
    if (!ReadTypeface(t)) return 0;
    // Folds negative typefaces into positive ones: -1 becomes 1 and -100 becomes 100, while values
    // below -100 get 128 added, so -127 also becomes 1.
    if (t < 0) t = t < -100 ? t + 128 : -t;
    WCHAR c;
    if (!ReadCharCode(c, options)) return 0;
    c = epGetMathChar(c, 1);
    // The typeface and the code are handed out only once all parts are read; the options may have
    // changed even when the read fails.
    typeface = t;
    if (c && m_nVersion < 3)
    {
        // Before version 3 the character is put in stock with its typeface, and the caller gets
        // success with code 0. It comes out later through FlushStockChars.
        AddStockChar(c, t);
        c = 0;
    }
    else if (c && c < 32)
        c = 0;
    code = c;
    return 1;
}

int mtArchive::ReadEmbell(WORD& code)
{
    BYTE b;
    if (!ReadByte(b)) return 0;
    // The embellishment byte is the index, so 2 gives 0x1003. 0xFFFF marks one with no
    // counterpart, while the 0 at index 0 is a valid answer.
    static const WORD table[21] = {0,      0xFFFF, 0x1003, 0x1004, 0x1005, 0x0301, 0x0302,
                                   0xFFFF, 0x1008, 0x1007, 0x000A, 0x1009, 0x100A, 0x100B,
                                   0x100C, 0x100D, 0xFFFF, 0x1006, 0x0303, 0x100F, 0x1010};
    if (b >= 21 || table[b] == 0xFFFF)
    {
        // Puts the byte back so that the caller stands where it began; the read above succeeded,
        // so the position is at least 1.
        m_nPos--;
        return 0;
    }
    code = table[b];
    return 1;
}

void mtArchive::AddStockChar(WCHAR code, int typeface)
{
    // The typeface goes in the upper 16 bits and the code in the lower ones, which lets the flush
    // compare typefaces with one shift. A code of 0 is not stored.
    if (code) m_stock.push_back(((DWORD)(WORD)typeface << 16) | code);
}

// Neighbours of the same typeface go out in one call: typefaces 1, 1, 2 make two calls, and 1, 2,
// 1 make three. An empty stock makes none.
void mtArchive::FlushStockChars(const std::function<void(const char* text, int typeface)>& fn)
{
    size_t i = 0;
    while (i < m_stock.size())
    {
        const DWORD face = m_stock[i] >> 16;
        std::vector<char> run;
        // Only the low byte of a code is passed on, since the receiver gets narrow text.
        for (; i < m_stock.size() && (m_stock[i] >> 16) == face; i++) run.push_back((char)(m_stock[i] & 0xFF));
        // Two zero bytes close the run, so it also ends properly when read in 16-bit units.
        run.push_back(0);
        run.push_back(0);
        // The text lies in a buffer of this round of the loop, so the callback must copy what it
        // wants to keep.
        fn(run.data(), (int)face);
    }
    m_stock.clear();
}

// ---------------------------------------------------------------- template heads

namespace
{
// These numbers form the top byte of a descriptor. None is 0, which leaves a descriptor of 0 free
// to mean that there is no template.
enum : DWORD
{
    MT_T_FRAC = 17,
    MT_T_ROOT = 18,
    MT_T_BRACE = 19,
    MT_T_VECTOR = 20,
    MT_T_ARROW = 21,
    MT_T_SCRIPT = 22,
    MT_T_GIANT = 25,
    MT_T_HBRACE = 26,
};

DWORD mtTmplDesc(DWORD type, DWORD style)
{
    // Type 17 with style 0x10 gives 0x11000010. The mask keeps a style from running into the type.
    return (type << 24) | (style & 0xFFFFFF);
}

// A style picked by the variation from a short list; 0 beyond it.
DWORD mtTmplPick(DWORD type, int v, std::initializer_list<DWORD> styles)
{
    // A variation past the list is refused, unlike in the selectors below that treat any other
    // value as their default.
    if (v < 0 || v >= (int)styles.size()) return 0;
    return mtTmplDesc(type, *(styles.begin() + v));
}

// Selectors of versions 1 to 4.
DWORD mtTmplDescOld(int sel, int v)
{
    // Delimiter pairs 0-5: variation 1 the left one only, 2 the right one only.
    static const BYTE pairs[6][2] = {{0x38, 0xB8}, {0x44, 0xC4}, {0x11, 0x91}, {0x22, 0xA2}, {0x35, 0xB5}, {0x36, 0xB6}};
    if (sel <= 5)
    {
        // In this table the right code is the left one plus 0x80, and the left one goes in the
        // upper byte of the style. Selector 1 gives 0x44C4 for variation 0, 0x4400 for 1 and
        // 0x00C4 for 2.
        const DWORD l = pairs[sel][0], r = pairs[sel][1];
        return mtTmplDesc(MT_T_BRACE, v == 1 ? l << 8 : v == 2 ? r : (l << 8) | r);
    }
    switch (sel)
    {
    case 6: return mtTmplDesc(MT_T_BRACE, 0x2AAA);
    case 7: return mtTmplDesc(MT_T_BRACE, 0x2BAB);
    case 8: return mtTmplDesc(MT_T_BRACE, 0x2222);
    case 9: return mtTmplDesc(MT_T_BRACE, 0xA2A2);
    case 10: return mtTmplDesc(MT_T_BRACE, 0xA222);
    case 11: return mtTmplDesc(MT_T_BRACE, 0x22C4);
    case 12: return mtTmplDesc(MT_T_BRACE, 0x44A2);
    case 13: return mtTmplDesc(MT_T_ROOT, v == 1 ? 0x0302 : 0x0301);
    case 14: return mtTmplDesc(MT_T_FRAC, v == 1 ? 0x0010 : 0x0000);
    case 15: return mtTmplDesc(MT_T_SCRIPT, v == 0 ? 0x0041 : v == 1 ? 0x0081 : 0x00C2);
    case 16: return mtTmplDesc(MT_T_VECTOR, v == 1 ? 0xB002 : 0xB001);
    case 17: return mtTmplDesc(MT_T_VECTOR, v == 1 ? 0x3002 : 0x3001);
    case 18: return mtTmplDesc(MT_T_ARROW, v == 1 ? 0x1600 : 0x1500);
    case 19: return mtTmplDesc(MT_T_ARROW, v == 1 ? 0x0201 : 0x0101);
    case 20: return mtTmplDesc(MT_T_ARROW, v == 1 ? 0x1601 : 0x1501);
    case 21: return mtTmplPick(MT_T_GIANT, v, {0x10C1, 0x18C2, 0x1CC3, 0x40C1, 0x48C2});
    case 22: return mtTmplPick(MT_T_GIANT, v, {0x20C1, 0x28C2, 0x50C1, 0x58C2});
    case 23: return mtTmplPick(MT_T_GIANT, v, {0x30C1, 0x38C2, 0x60C1, 0x68C2});
    case 24: return mtTmplPick(MT_T_GIANT, v, {0x13C3, 0x12C2, 0x42C2});
    case 25: return mtTmplPick(MT_T_GIANT, v, {0x52C2, 0x22C2});
    case 26: return mtTmplPick(MT_T_GIANT, v, {0x62C2, 0x32C2});
    case 27: return mtTmplDesc(MT_T_HBRACE, 0x000001);
    case 28: return mtTmplDesc(MT_T_HBRACE, 0x000002);
    case 29: return mtTmplPick(MT_T_GIANT, v, {0x0282, 0x0383, 0x0081});
    case 30: return mtTmplPick(MT_T_GIANT, v, {0x0882, 0x0C83});
    case 31: return mtTmplPick(MT_T_GIANT, v, {0x9282, 0x9383, 0x9081});
    case 32: return mtTmplPick(MT_T_GIANT, v, {0x9882, 0x9C83});
    case 33: return mtTmplPick(MT_T_GIANT, v, {0xA282, 0xA383, 0xA081});
    case 34: return mtTmplPick(MT_T_GIANT, v, {0xA882, 0xAC83});
    case 35: return mtTmplPick(MT_T_GIANT, v, {0xB282, 0xB383, 0xB081});
    case 36: return mtTmplPick(MT_T_GIANT, v, {0xB882, 0xBC83});
    case 37: return mtTmplPick(MT_T_GIANT, v, {0xC282, 0xC383, 0xC081});
    case 38: return mtTmplPick(MT_T_GIANT, v, {0xC882, 0xCC83});
    case 39: return mtTmplPick(MT_T_SCRIPT, v, {0x2252, 0x2292, 0x22D3});
    // The two lowest bits act separately: variation 3 gives 2 + 0x10 = 0x12.
    case 41: return mtTmplDesc(MT_T_FRAC, ((v & 1) ? 2 : 1) + ((v & 2) ? 0x10 : 0));
    case 42: return mtTmplPick(MT_T_SCRIPT, v, {0x3052, 0x3092, 0x30D3});
    case 43: return mtTmplPick(MT_T_SCRIPT, v, {0x3252, 0x3292, 0x32D3});
    case 44: return mtTmplDesc(MT_T_SCRIPT, v == 0 ? 0x0061 : v == 1 ? 0x00A1 : 0x00E2);
    case 45: return v == 1 ? mtTmplDesc(MT_T_BRACE, 0x38B5) : v == 2 ? mtTmplDesc(MT_T_BRACE, 0x35B8) : 0;
    case 46: return mtTmplDesc(MT_T_VECTOR, v == 0 ? 0xC110 : v == 1 ? 0xC011 : 0xC111);
    case 47: return mtTmplDesc(MT_T_VECTOR, v == 0 ? 0x4110 : v == 1 ? 0x4011 : 0x4111);
    // 40, long division, and anything above 47 have no template here.
    default: return 0;
    }
}

// Selectors of version 5 and above; v holds the variation bits 0x01 to 0x40.
DWORD mtTmplDescNew(int sel, int v)
{
    const bool b0 = v & 0x01, b1 = v & 0x02, b2 = v & 0x04, b3 = v & 0x08, b6 = v & 0x40;
    if (sel <= 8)
    {
        static const BYTE pairs[9][2] = {{0x38, 0xB8}, {0x44, 0xC4}, {0x11, 0x91}, {0x22, 0xA2}, {0x35, 0xB5},
                                         {0x36, 0xB6}, {0x2A, 0xAA}, {0x2B, 0xAB}, {0x27, 0xA7}};
        // Here bit 0 asks for the left side and bit 1 for the right: selector 0 gives 0x38B8 for 3
        // and 0x3800 for 1. With neither bit set there is nothing to draw and the template is
        // refused.
        const DWORD style = (b0 ? (DWORD)pairs[sel][0] << 8 : 0) + (b1 ? pairs[sel][1] : 0);
        return style ? mtTmplDesc(MT_T_BRACE, style) : 0;
    }
    switch (sel)
    {
    case 9:
    {
        static const BYTE ends[4] = {0x44, 0xC4, 0x22, 0xA2};
        // The lowest two bits pick the left end and bits 4 and 5 the right one, so 0x12 gives
        // 0x22C4, the same style as the older selector 11.
        return mtTmplDesc(MT_T_BRACE, ((DWORD)ends[v & 3] << 8) | ends[(v & 0x30) >> 4]);
    }
    case 10: return mtTmplDesc(MT_T_ROOT, b0 ? 0x0302 : 0x0301);
    // Bit 2 counts only together with bit 1: 0x06 gives 2, but 0x04 alone gives 0.
    case 11: return mtTmplDesc(MT_T_FRAC, (b1 ? (b2 ? 2 : 1) : 0) + (b0 ? 0x10 : 0));
    case 12: return mtTmplDesc(MT_T_VECTOR, b0 ? 0xB002 : 0xB001);
    case 13: return mtTmplDesc(MT_T_VECTOR, b0 ? 0x3002 : 0x3001);
    case 14:
    {
        // Bit 1 is tested before bit 0, and 0x10 before 0x20, so the first match decides when
        // several are set.
        DWORD s;
        if (b1)
            s = (v & 0x10) ? 0x6026 : (v & 0x20) ? 0x7027 : 0x3023;
        else if (b0)
            s = (v & 0x10) ? 0x4034 : (v & 0x20) ? 0x5035 : 0x2032;
        else
            s = ((v & 0x10) ? 0x1400 : 0) + ((v & 0x20) ? 1 : 0);
        // At least one of the bits 0x04 and 0x08 must be set. For v = 0x14 the base 0x1400 plus
        // 0x100 gives 0x1500, as the older selector 18 does.
        if (!s || !(v & 0x0C)) return 0;
        return mtTmplDesc(MT_T_ARROW, s + (b2 ? 0x100 : 0) + (b3 ? 0x200 : 0));
    }
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    {
        DWORD s;
        switch (v & 0x30)
        {
        case 0x10: s = b6 ? 0x0202 : 0x0802; break;
        case 0x20: s = b6 ? 0x0102 : 0x0402; break;
        case 0x30: s = b6 ? 0x0303 : 0x0C03; break;
        default: s = 0x0001; break;
        }
        static const DWORD shapes[5] = {0x0080, 0x9080, 0xA080, 0xB080, 0xC080};
        // Selectors 16 to 20 take a fixed shape by their place in the table and are done; only 15
        // goes on to work out its shape from the lower bits.
        if (sel > 15) return mtTmplDesc(MT_T_GIANT, s + shapes[sel - 16]);
        s += 0x00C0;
        switch (v & 0x0C)
        {
        case 0x0C: s += 0x7000; break;
        case 0x08: s += 0x8000; break;
        default:
        {
            // Gives 1 to 3 from the lowest two bits, where 0 counts as 1, and 3 more for bit 2.
            // Selector 15 with v = 0x16 starts from 0x0802, adds 0xC0 and 5 * 0x1000, and ends at
            // 0x58C2.
            const int k = ((v & 3) == 2 ? 2 : (v & 3) == 3 ? 3 : 1) + (b2 ? 3 : 0);
            s += (DWORD)k * 0x1000;
            break;
        }
        }
        return mtTmplDesc(MT_T_GIANT, s);
    }
    case 21:
    case 22:
    case 23:
    {
        // Integral-like, sum-like and limit: the limits by v & 0x30.
        static const DWORD styles[3][3] = {
            {0x3092, 0x3052, 0x30D3}, {0x3292, 0x3252, 0x32D3}, {0x2292, 0x2252, 0x22D3}};
        const int limits = (v & 0x30) >> 4;
        // The limits run from 1 to 3 and the table from 0, hence the minus 1; without limits there
        // is no template.
        return limits ? mtTmplDesc(MT_T_SCRIPT, styles[sel - 21][limits - 1]) : 0;
    }
    case 24: return mtTmplDesc(MT_T_HBRACE, b0 ? 0x000001 : 0x000002);
    case 27: return mtTmplDesc(MT_T_SCRIPT, b0 ? 0x00A1 : 0x0081);
    case 28: return mtTmplDesc(MT_T_SCRIPT, b0 ? 0x0061 : 0x0041);
    case 29: return mtTmplDesc(MT_T_SCRIPT, b0 ? 0x00E2 : 0x00C2);
    case 30: return (v & 3) == 1 ? mtTmplDesc(MT_T_BRACE, 0x38B5) : (v & 3) == 2 ? mtTmplDesc(MT_T_BRACE, 0x35B8) : 0;
    case 31:
    {
        const DWORD o = (b3 ? 0x4222 : 0x4111) + (b2 ? 0x8000 : 0);
        // A cleared bit 0 removes the third hex digit; otherwise a cleared bit 1 removes the last
        // one. For v = 1 this turns 0x4111 into 0x4110. With both bits clear only the first rule
        // applies.
        return mtTmplDesc(MT_T_VECTOR, !b0 ? (o & 0xF0FF) : !b1 ? (o & 0xFFF0) : o);
    }
    case 32:
    case 33:
    case 34:
    case 35: return mtTmplDesc(MT_T_VECTOR, 0x1001 + (DWORD)(sel - 32));
    case 36:
        if (!(v & 0x07)) return 0;
        // The masked bit 1 is added as it stands, since its value 2 is already the style part
        // wanted.
        return mtTmplDesc(MT_T_VECTOR, 0x7000 + (DWORD)(v & 2) + (b0 ? 8 : 0) + (b2 ? 1 : 0));
    case 37:
        if (!(v & 0x1E)) return 0;
        return mtTmplDesc(MT_T_BRACE, 0x7A07 + (b1 ? 0x10 : 0) + (b2 ? 0x40 : 0) + (b3 ? 0x20 : 0) + ((v & 0x10) ? 0x80 : 0));
    // 25 and 26 (horizontal bracket, long division) and anything above 37 have no template here.
    default: return 0;
    }
}
} // namespace

int mtArchive::ReadTemplate(DWORD& descriptor, BYTE options)
{
    const DWORD start = m_nPos;
    // Every failure goes through here, so a refused template leaves the position at its start and
    // the descriptor untouched.
    auto fail = [&]() {
        m_nPos = start;
        return 0;
    };
    if (m_nVersion > 4 && !ReadOptions(options)) return fail();
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return fail();
    BYTE sel = 0, v = 0, own = 0;
    if (!ReadByte(sel) || !ReadByte(v)) return fail();
    int variation = v;
    // From version 5 on, a set top bit means that a second variation byte follows. It has to be
    // consumed even though only the lowest seven bits choose the template below.
    if (m_nVersion > 4 && (v & 0x80))
    {
        BYTE high = 0;
        if (!ReadByte(high)) return fail();
        variation = (high << 8) | (v & 0x7F);
    }
    // This last byte is not used, but it belongs to the head, and data that ends before it is
    // refused.
    if (!ReadByte(own)) return fail();
    // Older versions pass the whole variation byte, later ones only seven bits, because the eighth
    // merely announced the second byte.
    const DWORD d = m_nVersion > 4 ? mtTmplDescNew(sel, variation & 0x7F) : mtTmplDescOld(sel, variation);
    if (!d || !(d >> 24)) return fail();
    descriptor = d;
    return 1;
}
