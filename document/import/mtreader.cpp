// The MathType reader state: the two sources of MTEF bytes (metafile comments and a block),
// the font definitions, encodings, colours, sizes and preferences the records set, and the
// font index characters get. Everything comes from outside: comments are checked against the
// record that holds them and collections against their announced total.
#include <windows.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>
#include "base/zbytes.h"
#include "base/zsystem.h"
#include "document/core/essettings.h"
#include "document/import/mtarchive.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"

namespace
{
// Math slots of the sheet that named faces and characters map to.
const int kSlotSymbol = 4;
// This slot is also the fallback in FaceOfName when a face name is neither one of the fixed ones
// nor in the font list.
const int kSlotExtra = 6;
const int kSlotTimes = 3;
const int kSlotVector = 8;
// The colour word of a colour that is not given (automatic).
const DWORD kMtAutoColor = 0xFF01;
// The kind of a symbolic font.
const DWORD kMtSymbolKind = 0x40000;
// Flags a chosen font loses before its style is applied.
const DWORD kMtStyleBits = 0x30003;
// Encodings 1 to 4 are built in; defined ones start at 5.
const int kMtFirstDefinedEncoding = 5;
// A comment's data stand behind the escape number and the byte count.
const int kMtCommentHead = 10;
// MTEF values of a colour run from 0 to 1000.
const int kMtColorScale = 1000;

// Reads eight bytes unchecked, so the caller must have made sure they are there. Besides the fixed
// name it accepts the pattern MT, two digits, three letters, one digit, for example "MT12abc3".
bool IsMfccName(const BYTE* d)
{
    if (!memcmp(d, "AppsMFCC", 8)) return true;
    auto digit = [](BYTE c) { return c >= '0' && c <= '9'; };
    auto letter = [](BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return d[0] == 'M' && d[1] == 'T' && digit(d[2]) && digit(d[3]) && letter(d[4]) && letter(d[5]) && letter(d[6]) &&
           digit(d[7]);
}

// Converts from the system ANSI code page. One 16-bit unit per input byte is room enough, since a
// multi-byte character never needs more units than it has bytes; a failed conversion gives an
// empty text.
std::u16string Ansi(const std::string& text)
{
    if (text.empty()) return std::u16string();
    std::u16string wide(text.size(), u'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), reinterpret_cast<LPWSTR>(&wide[0]),
                                      (int)text.size());
    wide.resize(n > 0 ? (size_t)n : 0);
    return wide;
}

// Casting a double outside the int range is undefined, so the limits are tested before the cast.
// NaN, which differs from itself, becomes 0.
int ClampToInt(double v)
{
    if (!(v == v)) return 0;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return (int)v;
}

// The bounds of 2.0e9 lie just inside a 32-bit LONG, so the conversion cannot overflow; NaN counts
// as 0.
LONG RoundClamped(double v)
{
    return zFtoL(std::max(-2.0e9, std::min(2.0e9, v == v ? v : 0.0)));
}
} // namespace

// ---------------------------------------------------------------- sources

mtMtefReader::mtMtefReader(HMETAFILE metafile)
{
    Initialize(metafile);
}

mtMtefReader::mtMtefReader(std::vector<BYTE> data) : m_data(std::move(data))
{
    m_nExpected = -1;
}

mtMtefReader::~mtMtefReader() = default;

void mtMtefReader::Initialize(HMETAFILE metafile)
{
    // EnumMetaFile returns FALSE when the callback stops the walk with 0, so one damaged comment
    // discards what the comments before it had collected.
    const BOOL done = metafile ? EnumMetaFile(nullptr, metafile, &mtMtefReader::EnumMetaFileProc, (LPARAM)this) : FALSE;
    if (!done && !m_data.empty()) DropData(0);
}

// The argument decides what may follow: 0 is the untouched state, a positive total opens a new
// collection, and -1 makes AppendMFCC ignore every later chunk, while AppendMTEF still takes
// bytes.
void mtMtefReader::DropData(int expected)
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_bBlock = false;
    m_nExpected = expected;
}

int CALLBACK mtMtefReader::EnumMetaFileProc(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM data)
{
    auto* reader = reinterpret_cast<mtMtefReader*>(data);
    // rdSize counts 16-bit words including the three of the record head, so 5 is the least that
    // holds the escape number and byte count read below. Returning 1 passes over the record and
    // goes on with the walk.
    if (!reader || !record || record->rdFunction != META_ESCAPE || record->rdSize < 5) return 1;
    const BYTE* params = reinterpret_cast<const BYTE*>(record->rdParm);
    if (zWordAt(params) != MFCOMMENT) return 1;
    const int count = zWordAt(params + 2);
    // The byte count must lie within the record that carries it.
    const long long room = (long long)record->rdSize * 2 - kMtCommentHead;
    // With an rdSize of 16 the record has 32 bytes, and 22 remain behind the head: a count of 22
    // passes, 23 stops the walk.
    if (count > room) return 0;
    return reader->ReadComment(params + 4, count);
}

int mtMtefReader::ReadComment(const BYTE* d, int count)
{
    // The base line comment is exactly 12 bytes: the signature, a zero word and the value. It must
    // be tested before the 20-byte minimum below, which would pass over it.
    if (count == 12 && !memcmp(d, "MathType", 8) && zWordAt(d + 8) == 0)
    {
        SetBaseLine(zWordAt(d + 10));
        return 1;
    }
    // Twenty bytes cover the fixed fields of both remaining forms and keep count - 18 positive for
    // the memchr below.
    if (count < 20) return 1;
    if (IsMfccName(d))
    {
        const DWORD total = zDWordAt(d + 10), n = zDWordAt(d + 14);
        // The values are still unsigned here. Limiting the total first, and the chunk to the
        // total, makes the later casts to int and the sums in AppendMFCC free of overflow.
        if (total > (DWORD)kMaxMfccTotal || n > total) return 0;
        const BYTE* name = d + 18;
        const void* end = memchr(name, 0, (size_t)(count - 18));
        if (!end) return 0;
        const BYTE* chunk = static_cast<const BYTE*>(end) + 1;
        // The chunk must lie within the comment.
        if ((long long)(chunk - d) + n > count) return 0;
        AppendMFCC(chunk, (int)total, (int)n);
        return 1;
    }
    if (!memcmp(d, "MathType", 8))
    {
        const int n = zWordAt(d + 10);
        // The stated length must match exactly: with n = 100 the comment has to be 112 bytes.
        // Anything else stops the walk instead of taking part of the data.
        if (count > kMaxMtefComment || count != n + 12) return 0;
        AppendMTEF(d + 12, n);
    }
    return 1;
}

// A positive m_nExpected means a chunked collection is still open, and plain data must not mix
// into it. At 0 or -1 the bytes are appended, so several plain comments join in the order they
// come.
void mtMtefReader::AppendMTEF(const BYTE* bytes, int n)
{
    if (m_nExpected > 0 || n <= 0 || !bytes) return;
    m_data.insert(m_data.end(), bytes, bytes + n);
    m_nExpected = -1;
}

// Collects a block split over several comments. With a total of 1000, a first chunk of 600 sets
// m_nExpected to 1000, and a second of 400 fills it and turns it to -1. A second chunk of 500
// would reach 1100 and drop everything.
void mtMtefReader::AppendMFCC(const BYTE* chunk, int total, int n)
{
    const int length = (int)m_data.size();
    // True for every chunk once m_nExpected is -1, even with no data held, so a finished or
    // dropped collection takes no more chunks.
    if (m_nExpected < length) return;
    if (n <= 0 || total < n || !chunk)
    {
        DropData(-1);
        return;
    }
    // A chunk that is the whole block replaces a partial collection. DropData clears m_bBlock, so
    // the flag has to be set after it.
    if (total == n)
    {
        DropData(total);
        m_bBlock = true;
    }
    else if (m_nExpected == 0)
    {
        m_bBlock = true;
        m_nExpected = total;
    }
    // A chunk that would carry the collection past its announced total drops it, whatever total
    // the chunk itself states.
    else if (!m_bBlock || length + n > m_nExpected)
    {
        DropData(-1);
        return;
    }
    if ((int)m_data.size() + n > m_nExpected)
    {
        DropData(-1);
        return;
    }
    m_data.insert(m_data.end(), chunk, chunk + n);
    if ((int)m_data.size() >= m_nExpected) m_nExpected = -1;
}

int mtMtefReader::GetBaseLine() const
{
    if (m_nBaseLine < 0) return -1;
    // Multiplying before dividing keeps the precision: 10 gives 101600 / 1152 = 88. The value
    // comes from a 16-bit word, so the product fits an int.
    return m_nBaseLine * 10160 / 1152;
}

// ---------------------------------------------------------------- records

int mtMtefReader::OtherRec(mtArchive& ar, BYTE tag, BYTE options)
{
    // A record that fails consumes nothing.
    const DWORD start = ar.GetPosition();
    // Only the archive position is put back on failure; state a record has already changed stays
    // changed.
    const int ok = ReadOtherRec(ar, tag, options);
    if (!ok) ar.SetPosition(start);
    return ok;
}

int mtMtefReader::ReadOtherRec(mtArchive& ar, BYTE tag, BYTE options)
{
    switch (tag)
    {
    // The character and typeface are dropped here; the call serves to move the archive past the
    // record.
    case MT_CHAR:
    {
        WCHAR code = 0;
        int typeface = 0;
        return ar.ReadChar(options, code, typeface);
    }
    case MT_RULER: return ar.ReadRuler();
    case MT_FONT_STYLE_DEF:
    {
        BYTE style = 0;
        // Before version 5 the record names its font directly, and the typeface is read only to
        // get past it. Later versions give a 1-based index into the fonts that font definition
        // records have added.
        if (ar.GetVersion() < 5)
        {
            int typeface = 0;
            std::string name;
            if (!ar.ReadTypeface(typeface) || !ar.ReadByte(style) || !ar.ReadString(name)) return 0;
            SetCurrentFont(name, style);
            return 1;
        }
        int index = 0;
        if (!ar.ReadUInt(index) || !ar.ReadByte(style)) return 0;
        SetCurrentFont(index, style);
        return 1;
    }
    case MT_SIZE: return ReadAndSetFontSize(ar);
    case MT_COLOR:
    {
        int index = 0;
        if (!ar.ReadUInt(index)) return 0;
        SetActiveColor(index);
        return 1;
    }
    case MT_COLOR_DEF: return ReadColorDef(ar);
    case MT_FONT_DEF:
    {
        int encoding = 0;
        std::string name;
        if (!ar.ReadUInt(encoding) || !ar.ReadString(name)) return 0;
        return AddFont((WORD)encoding, &name);
    }
    case MT_EQN_PREFS: return ReadMathTypePrefs(ar);
    case MT_ENCODING_DEF:
    {
        std::string name;
        if (!ar.ReadString(name)) return 0;
        return AddEncoding(&name);
    }
    default: break;
    }
    // The tags from 10 to 14 are the size itself: MT_FULL selects type size 0, MT_SUBSYM type size
    // 4. They have no body to read.
    if (tag >= MT_FULL && tag <= MT_SUBSYM)
    {
        SetTypeSize((BYTE)(tag - MT_FULL));
        return 1;
    }
    // Future records announce their length; the LaTeX record is read by the equation reader.
    if (tag >= MT_FUTURE && tag != MT_TEX) return ar.SkipRecord();
    return 0;
}

// ---------------------------------------------------------------- fonts

WORD mtMtefReader::FaceOfName(const std::string& name) const
{
    // The three fixed names, compared exactly, follow the sheet's slots instead of the font list.
    // Without a sheet each slot lookup gives 0.
    esFontSheet* sheet = TargetSheet();
    auto slot = [sheet](int i) { return sheet ? sheet->GetSlot(i).m_wFontID : (WORD)0; };
    if (name == "Symbol") return slot(kSlotSymbol);
    if (name == "MT Extra") return slot(kSlotExtra);
    if (name == "Times New Roman") return slot(kSlotTimes);
    const std::u16string wide = Ansi(name);
    esFontList* list = esSetting::m_pFontList;
    if (list && !wide.empty() && list->Find(reinterpret_cast<const WCHAR*>(wide.c_str())))
        return list->GetFontID(reinterpret_cast<const WCHAR*>(wide.c_str()), nullptr);
    return slot(kSlotExtra);
}

int mtMtefReader::CheckEncodingIndex(int index) const
{
    if (index >= 1 && index < kMtFirstDefinedEncoding) return 1;
    // With two defined encodings the valid indexes run from 1 to 6.
    return index >= kMtFirstDefinedEncoding && index - kMtFirstDefinedEncoding < (int)m_encodings.size() ? 1 : 0;
}

// The encoding must be defined before the font that uses it, or the record fails. The face is
// resolved now and stored; the entry's place in m_fontDefs, counted from 1, is the index that
// later records use.
int mtMtefReader::AddFont(WORD encoding, const std::string* name)
{
    if (!name || !CheckEncodingIndex(encoding)) return 0;
    m_fontDefs.push_back({encoding, FaceOfName(*name)});
    return 1;
}

int mtMtefReader::AddEncoding(const std::string* name)
{
    if (!name) return 0;
    // A name that converts to nothing still takes a place, so the indexes of the encodings after
    // it do not shift.
    m_encodings.push_back(Ansi(*name));
    return 1;
}

int mtMtefReader::GetEncoding(int index, std::u16string& name) const
{
    static const char16_t* const builtIn[] = {u"MTCode", u"Unknown", u"Symbol", u"TMExtra"};
    if (index <= 0) return 0;
    if (index < kMtFirstDefinedEncoding)
    {
        name = builtIn[index - 1];
        return 1;
    }
    if (index - kMtFirstDefinedEncoding >= (int)m_encodings.size()) return 0;
    name = m_encodings[(size_t)(index - kMtFirstDefinedEncoding)];
    return 1;
}

void mtMtefReader::SetCurrentFont(const std::string& name, WORD style)
{
    esFontSheet* sheet = TargetSheet();
    if (!sheet) return;
    const WORD face = FaceOfName(name);
    sheet->OnModifyActiveFont([face, style](esFont* f) {
        f->m_wFontID = face;
        f->m_dwFlags = style;
    });
}

void mtMtefReader::SetCurrentFont(int index, WORD style)
{
    // An index without a definition leaves the active font as it is, and the caller still counts
    // the record as read.
    if (!m_pEquation || index < 1 || index > (int)m_fontDefs.size()) return;
    esFontSheet* sheet = TargetSheet();
    if (!sheet) return;
    const WORD face = m_fontDefs[(size_t)(index - 1)].second;
    sheet->OnModifyActiveFont([face, style](esFont* f) {
        f->m_dwFlags = style;
        f->m_wFontID = face;
    });
}

// Picks a math slot from the character's own class, the typeface and the style preferences, then
// builds a font for it and returns its index in the sheet. Outside a bound equation the
// constructor's font is the answer.
WORD mtMtefReader::GetFontIdx(WCHAR* c, WORD typeface)
{
    esFontSheet* sheet = m_pEquation ? TargetSheet() : nullptr;
    if (!sheet || !c) return m_wFont;
    // 255 means that no style entry applies and -1 that no font definition does; real styles stay
    // at 3 or below.
    int s = 255, f = -1;
    if (typeface >= 1 && typeface <= m_styles.size())
    {
        // Two 1-based lookups: for typeface 2 with the entry (1, 2), the style is 2 and the face
        // comes from m_fontDefs[0]. An entry with font index 0 keeps f at -1.
        const mtStyleEntry& e = m_styles[typeface - 1];
        s = e.second;
        if (e.first >= 1 && e.first <= m_fontDefs.size()) f = m_fontDefs[e.first - 1].second;
    }
    int t = esFontSheet::GetMathCharType(*c, 1);
    // A character outside slot 3 keeps the slot of its class whatever its style; only typefaces 4
    // and 5 without a style entry override it. For slot 3 the style decides: 0, 1 and 2 lead to
    // slots 2, 3 and 8, while 3 stays in slot 3.
    if (t != kSlotTimes)
    {
        if (s == 255 && (typeface == 4 || typeface == 5)) t = typeface;
        if (t < 0) t = 1;
    }
    else if (s == 255)
    {
        if (typeface == 2 || typeface == 3) t = typeface;
        else if (typeface == 7 || typeface == 11) t = kSlotVector;
    }
    else if (s == 0 || s == 1 || s == 2)
        t = s == 0 ? 2 : s == 1 ? 3 : kSlotVector;
    if (t < 0 || t >= ES_MATH_SLOTS) t = 1;
    // Works on a copy, so the type, face and flags set below do not touch the active font.
    esFont* font = sheet->GetActiveFont()->Clone();
    const bool symbolic = t >= 2 && t != 9;
    font->SetType(symbolic ? kMtSymbolKind : 0);
    // A symbolic slot takes its own face even when a font definition was found; the defined face f
    // counts only for slots 0, 1 and 9.
    WORD face = (f < 0 || symbolic) ? sheet->GetSlot(t).m_wFontID : (WORD)f;
    if (!symbolic && esSetting::m_pFontList)
    {
        face = esSetting::m_pFontList->CheckCharFont(*c, face);
        if (face == 0xFFFF) face = 0;
    }
    font->m_wFontID = face;
    font->m_dwFlags &= ~kMtStyleBits;
    // Only symbolic fonts get style bits back after the clearing above: from the slot when no
    // style entry applied, else the two low bits of the style.
    if (symbolic)
    {
        if (s == 255)
            font->m_dwFlags |= sheet->GetSlot(t).m_wStyle & 3;
        else
            font->m_dwFlags |= (s & 1) | (s & 2);
    }
    const int index = sheet->GetIndex(font);
    return index < 0 ? m_wFont : (WORD)index;
}

// ---------------------------------------------------------------- colours

int mtMtefReader::ReadColorDef(mtArchive& ar)
{
    BYTE options = 0;
    if (!ar.ReadByte(options)) return 0;
    short v[4] = {0, 0, 0, 0};
    // With bit 1 set there are four values, which are read only to reach the end of the record;
    // the colour is then stored as automatic. It still takes its place in m_colors, because colour
    // records refer to entries by position.
    const int n = (options & 1) ? 4 : 3;
    for (int i = 0; i < n; i++)
        if (!ar.ReadShort(v[i])) return 0;
    if (options & 4)
    {
        std::string name;
        if (!ar.ReadString(name)) return 0;
    }
    if (options & 1)
    {
        m_colors.push_back(kMtAutoColor);
        return 1;
    }
    auto byte = [](short value) {
        // Negative values become 0 and large ones stop at 255: 500 gives 127, 1000 gives 255, and
        // 2000 would give 510 and is cut.
        const int b = std::max(0, (int)value) * 255 / kMtColorScale;
        return (DWORD)std::min(b, 255);
    };
    m_colors.push_back(0xFF000000u | (byte(v[0]) << 16) | (byte(v[1]) << 8) | byte(v[2]));
    return 1;
}

void mtMtefReader::SetActiveColor(int index)
{
    // Indexes count from 1; 0 or an undefined colour selects the automatic one.
    const DWORD colour = index >= 1 && index <= (int)m_colors.size() ? m_colors[(size_t)(index - 1)] : kMtAutoColor;
    esFontSheet* sheet = TargetSheet();
    if (!sheet) return;
    sheet->OnModifyActiveFont([colour](esFont* f) {
        f->SetColor(colour);
        f->m_crBase = 0;
    });
}

// ---------------------------------------------------------------- sizes

int mtMtefReader::GetFullFontSize(const mtSize& size) const
{
    const double v = size.value;
    // Results are hundredths of a point: 12 points give 1200, 1 inch 10160 * 0.70866142 = 7200, 1
    // centimetre 2834 and 1 pica 1200. Percent has no absolute size and yields the base size.
    switch (size.unit)
    {
    case 2: return (int)RoundClamped(v * 100);
    case 1: return ClampToInt(RoundClamped(v * 4000) * 0.70866142);
    case 0: return ClampToInt(RoundClamped(v * 25.4 * 400) * 0.70866142);
    case 3: return (int)RoundClamped(v / 6 * 7200);
    default: return BaseSize();
    }
}

// Reads three counted arrays in fixed order: type sizes, spacings, styles. Each is emptied even
// when its count is 0, so old preferences do not survive a new record.
int mtMtefReader::ReadMathTypePrefs(mtArchive& ar)
{
    BYTE options = 0, count = 0;
    if (!ar.ReadByte(options) || options != 0) return 0;
    if (!ar.ReadByte(count)) return 0;
    m_typeSizes.clear();
    if (count && !ar.ReadDimensionArray(m_typeSizes, count, 7)) return 0;
    if (!ar.ReadByte(count)) return 0;
    m_spacings.clear();
    if (count && !ar.ReadDimensionArray(m_spacings, count, 4)) return 0;
    if (!ar.ReadByte(count)) return 0;
    m_styles.clear();
    if (count && !ar.ReadStyleArray(m_styles, count)) return 0;
    // Must come after the arrays, since the sheet takes its base size from the type sizes just
    // read.
    if (ar.GetVersion() > 4 && m_pEquation) InitFontSheet(TargetSheet());
    return 1;
}

void mtMtefReader::SetTypeSize(BYTE n)
{
    // The size number is kept even with no equation bound; the font height changes only when one
    // is.
    m_nTypeSize = n;
    esFontSheet* sheet = m_pEquation ? TargetSheet() : nullptr;
    if (sheet) sheet->SetActiveFontHeight(BaseSize());
}

// Fails without a bound equation; OtherRec then puts the position back.
int mtMtefReader::ReadAndSetFontSize(mtArchive& ar)
{
    esFontSheet* sheet = m_pEquation ? TargetSheet() : nullptr;
    if (!sheet) return 0;
    BYTE first = 0;
    if (!ar.ReadByte(first)) return 0;
    int height = BaseSize();
    // The first byte selects the form. After 101 comes a signed word in 32nds of a point, whose
    // sign is dropped: -384 gives 384 * 100 / 32 = 1200. The other forms are read to their end and
    // set the base size.
    if (first == 101)
    {
        short d = 0;
        if (!ar.ReadShort(d)) return 0;
        height = std::abs((int)d) * 100 / 32;
    }
    else if (first == 100)
    {
        BYTE b = 0;
        short d = 0;
        if (!ar.ReadByte(b) || !ar.ReadShort(d)) return 0;
    }
    else if (!ar.Skip(1))
        return 0;
    sheet->SetActiveFontHeight(height);
    return 1;
}
