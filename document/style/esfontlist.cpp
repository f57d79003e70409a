// The installed-font list: the faces and their tables, sorting, numbering, default faces,
// characters' faces, substitutes, the program's own faces and the recent fonts.
#include "document/style/esfontlist.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "graphics/render/egmetafile.h"

// The default faces are shared by the whole process and own nothing: Initialize empties and
// refills them through SetDefFont, and RemoveAllItems clears each one whose item it deletes. Code
// that picks a face by character or language must expect some of them to be null.
esFontItem* esFontList::m_pFontTNR = nullptr;
esFontItem* esFontList::m_pFontCN = nullptr;
esFontItem* esFontList::m_pFontKR = nullptr;
esFontItem* esFontList::m_pFontJP = nullptr;
esFontItem* esFontList::m_pFontEN = nullptr;
DWORD esFontList::m_dwLanguage = 1;
// One bit for each program font file that CheckFontInstall managed to install; faces that were
// already listed leave their bits alone.
DWORD esFontList::m_dwFontSetup = 0;
// Stays -1 until Initialize sets it: 0 after a complete start, 1 when one of the program's font
// files is missing, 2 when the files are there but the faces still could not be set up.
int esFontList::m_nErrorCode = -1;

namespace
{
// The message shown when no default face exists.
const WORD kIdsNoDefaultFont = 2587;
// The face that Initialize gives id 0. GetFontLocked falls back to it for an id out of range, so
// the list cannot start without it.
const WCHAR kFontZero[] = u"RI Zadez";
const DWORD kTrueTypeFont = 4;
const BYTE kMacCharset = 77;
const int kMaxRecent = 10;
// GDI's tag of the name table, its four characters in memory order.
const DWORD kNameTag = 0x656D616E;

int ICmp(const WCHAR* a, const WCHAR* b)
{
    // A null pointer compares as an empty name, so callers need not check.
    return unicode_string_manager::StrICmp(a ? a : u"", b ? b : u"");
}

// Names whose first character lies above U+00FE (Chinese, Korean, Japanese) sort first; within a
// group, case-insensitively.
int CompFontName(const WCHAR* a, const WCHAR* b)
{
    // Both pointers must be non-null, because the first character is read directly. An empty name
    // has 0 there and falls in the second group. Example: 宋体 starts with U+5B8B, so it sorts
    // before "Arial".
    bool wideA = a[0] > 0xFE, wideB = b[0] > 0xFE;
    if (wideA != wideB) return wideA ? -1 : 1;
    // A result of 0 ignores case, so AddAndSort treats "arial" and "Arial" as one face.
    return ICmp(a, b);
}

bool SameName(const zwstr& a, const WCHAR* b)
{
    return unicode_string_manager::StrCmp(a.GetString(), b) == 0;
}

// A logical font of the face with the fields the table readers and the glyph set use.
LOGFONTW FaceFont(const zwstr& face, LONG height)
{
    LOGFONTW lf{};
    // Callers pass a negative height, which GDI takes as the character height without internal
    // leading rather than the cell height.
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = 4;
    // At most 31 units are copied; the structure starts zeroed, so the name keeps its terminator
    // even when it is cut.
    int n = std::min(face.GetLength(), LF_FACESIZE - 1);
    std::copy(face.GetString(), face.GetString() + n, lf.lfFaceName);
    return lf;
}

// Font files store numbers with the high byte first: the bytes 01 02 give 0x0102, or 258. The
// caller must have checked that two bytes are there.
unsigned Be16(const BYTE* p)
{
    return (unsigned)p[0] << 8 | p[1];
}

DWORD Be32(const BYTE* p)
{
    // Each byte is widened before its shift, so a first byte of 0x80 or more does not run into the
    // sign bit of an int.
    return (DWORD)p[0] << 24 | (DWORD)p[1] << 16 | (DWORD)p[2] << 8 | p[3];
}

// How a name record's string is decoded: 0 skipped, 1 UTF-16BE, else an 8-bit code page.
UINT NameDecoding(unsigned platform, unsigned encoding)
{
    // The platform and encoding numbers are those of the name table: 0 is Unicode, 1 Macintosh, 3
    // Windows. The same encoding number means different code pages on different platforms: 3 is
    // 949 on platform 1 but 936 on platform 3.
    switch (platform)
    {
    case 0: return 1;
    case 1:
        switch (encoding)
        {
        case 0: return GetACP();
        case 1: return 932;
        case 2: return 950;
        case 3: return 949;
        case 25: return 936;
        default: return 0;
        }
    case 2: return encoding == 1 ? 1 : GetACP();
    case 3:
        switch (encoding)
        {
        case 0:
        case 1:
        case 10: return 1;
        case 2: return 932;
        case 3: return 936;
        case 4: return 950;
        case 5: return 949;
        case 6: return 1361;
        default: return 0;
        }
    default: return 0;
    }
}

// The family name of one record, or empty when it is of no use.
std::u16string DecodeName(const BYTE* text, unsigned length, UINT decoding)
{
    std::u16string name;
    if (decoding == 1)
    {
        // The length is in bytes, two to a unit, and an odd last byte is dropped: 9 bytes give 4
        // units.
        unsigned units = length / 2;
        // One-character names and overlong ones come back empty, which InitFontAliasName takes as
        // "try the next record".
        if (units < 2 || units > 127) return name;
        for (unsigned i = 0; i < units; i++)
            name.push_back((WCHAR)Be16(text + 2 * i));
        return name;
    }
    if (length < 2 || length > 127) return name;
    std::string bytes;
    // Zero bytes are left out, since the conversion below takes a C string and would stop at the
    // first one. The bytes 00 41 00 42 thus read as "AB".
    for (unsigned i = 0; i < length; i++)
        if (text[i]) bytes.push_back((char)text[i]);
    return zEncoder::AnsiToUnicode(bytes.c_str(), decoding);
}

// The state folder's "RecentFonts"; empty without a state folder.
zwstr RecentFontsPath()
{
    zwstr folder;
    if (!epGetStatePath(folder)) return zwstr();
    return folder + u"RecentFonts";
}
} // namespace

// ---------------------------------------------------------------- esFontDesc

esFontDesc::esFontDesc(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType)
    : m_dwSubstitute(0), m_strName(name ? name : u""), m_strScript(script ? script : u""), m_byCharSet(charset),
      m_byPitchAndFamily(pitchAndFamily), m_dwFontType(fontType)
{
}

// The substitute mark is deliberately not taken over: a copy starts as an ordinary face, and the
// esFontItem constructor that builds substitutes sets the mark itself.
esFontDesc::esFontDesc(const esFontDesc& other)
    : m_dwSubstitute(0), m_strName(other.m_strName), m_strScript(other.m_strScript), m_byCharSet(other.m_byCharSet),
      m_byPitchAndFamily(other.m_byPitchAndFamily), m_dwFontType(other.m_dwFontType)
{
}

zwstr esFontDesc::GetFullName() const
{
    // Example: the name "Arial" with the script "Western" gives "Arial (Western)"; without a
    // script the name stands alone.
    if (m_strScript.IsEmpty()) return m_strName;
    return m_strName + u" (" + m_strScript + u")";
}

bool esFontDesc::operator==(const esFontDesc& other) const
{
    // The substitute mark takes no part, so a substitute can equal an ordinary description with
    // the same five fields.
    return m_strName == other.m_strName.GetString() && m_strScript == other.m_strScript.GetString() &&
           m_byCharSet == other.m_byCharSet && m_byPitchAndFamily == other.m_byPitchAndFamily &&
           m_dwFontType == other.m_dwFontType;
}

// ---------------------------------------------------------------- esFontItem

// Pairs keyed first << 16 | second, sorted by the unsigned key.
struct esFontItem::Kerning
{
    // Must stay sorted, since GetKerning finds a pair by binary search. Once its pointer is
    // published the table is read without a lock, so it must not change any more.
    std::vector<std::pair<DWORD, int>> pairs;
};

// An installed face starts with the same display name and drawing face. The id 0xFFFF means "not
// numbered yet"; the glyph set and the kerning tables are read on first use.
esFontItem::esFontItem(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType)
    : esFontDesc(name, script, charset, pitchAndFamily, fontType), m_pNext(nullptr), m_strFace(m_strName),
      m_wFontID(0xFFFF), m_dwLanguage(0), m_pGlyphset(nullptr), m_pKerning{}, m_bSymbol(0)
{
}

// A substitute stands in the list under a missing font's name but keeps the model's face in
// m_strFace, so its glyphs, tables and kerning are read from the model's face. It loads its own
// copies of them, so neither item depends on the other's lifetime.
esFontItem::esFontItem(const WCHAR* name, const WCHAR* alias, const esFontItem* model)
    : esFontDesc(*model), m_pNext(nullptr), m_strAlias(alias ? alias : u""), m_strFace(model->m_strFace),
      m_metric(model->m_metric), m_wFontID(0xFFFF), m_dwLanguage(0), m_pGlyphset(nullptr), m_pKerning{}, m_bSymbol(0)
{
    // The base copy has just brought in the model's name; it is replaced by the name that was
    // asked for.
    m_strName = name ? name : u"";
    m_dwSubstitute = 1;
}

// The glyph set is raw storage taken with operator new in LoadGlyphset, so it is released with
// operator delete and not with a typed delete. Both it and the kerning slots may still be null,
// which deleting allows.
esFontItem::~esFontItem()
{
    ::operator delete(m_pGlyphset.load());
    for (auto& k : m_pKerning)
        delete k.load();
}

void esFontItem::SetFontMetrice(LONG ascent, LONG descent, LONG height, LONG aveCharWidth, LONG internalLeading)
{
    // Metrics are kept as hundredths of the face's height, so they do not depend on the size
    // measured: a height of 50 with an ascent of 40 and a descent of 10 gives 80 and 20. A height
    // of zero or less would break the division and leaves the metrics as they were.
    if (height <= 0) return;
    float scale = 100.0f / (float)height;
    m_metric.fAscent = (float)ascent * scale;
    m_metric.fDescent = (float)descent * scale;
    m_metric.fHeight = 100.0f;
    m_metric.fAveCharWidth = (float)aveCharWidth * scale;
    m_metric.fInternalLeading = (float)internalLeading * scale;
}

template <typename F>
auto esFontItem::WithFace(HDC hdc, const LOGFONTW& lf, F query) const
{
    // The caller's device context is borrowed and stays the caller's; a temporary one is made and
    // deleted here only when none is given.
    HDC own = hdc ? nullptr : CreateCompatibleDC(nullptr);
    HDC dc = hdc ? hdc : own;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    // The result is taken while the face is still selected, so the query must return data of its
    // own and nothing that depends on the selection.
    auto result = query(dc);
    // The old font goes back first: GDI does not delete a font that is still selected into a
    // device context.
    SelectObject(dc, old);
    DeleteObject(font);
    if (own) DeleteDC(own);
    return result;
}

// Runs with the item's lock held, from GetGlyphset. Any failure leaves the pointer null, so the
// next request tries again.
void esFontItem::LoadGlyphset()
{
    HDC info = eg_gui::CreateOleContext(nullptr);
    if (!info) return;
    GLYPHSET* set = WithFace(info, FaceFont(m_strFace, -1050), [](HDC dc) -> GLYPHSET* {
        // The first call only asks for the size in bytes. Zero, the failure answer, falls under
        // the minimum and is refused with it.
        DWORD size = GetFontUnicodeRanges(dc, nullptr);
        if (size < sizeof(GLYPHSET)) return nullptr;
        auto* gs = static_cast<GLYPHSET*>(::operator new(size));
        // A second answer of another size (or a damaged count) is not trusted.
        if (GetFontUnicodeRanges(dc, gs) != size || gs->cRanges > (size - offsetof(GLYPHSET, ranges)) / sizeof(WCRANGE))
        {
            ::operator delete(gs);
            return nullptr;
        }
        return gs;
    });
    DeleteDC(info);
    if (!set) return;
    // Control characters are never drawn from a face.
    for (DWORD i = 0; i < set->cRanges; i++)
    {
        WCRANGE& r = set->ranges[i];
        // The end is exclusive and kept in 32 bits, because a range that reaches U+FFFF ends at
        // 0x10000.
        DWORD end = (DWORD)r.wcLow + r.cGlyphs;
        if (r.wcLow >= 32) continue;
        // Example: a range from 0 with 127 glyphs ends at 127, keeps 95 and now starts at 32,
        // covering 32 to 126. A range from 0 with 16 glyphs keeps none and stays in the array as
        // an empty range.
        DWORD kept = end > 32 ? end - 32 : 0;
        // The total drops by the glyphs cut away, and by no more than it holds, so that it cannot
        // wrap below zero.
        set->cGlyphsSupported -= std::min<DWORD>(set->cGlyphsSupported, r.cGlyphs - kept);
        r.wcLow = end > 32 ? 32 : r.wcLow;
        r.cGlyphs = (USHORT)kept;
    }
    DWORD flags = 0;
    if (GetCharSet() == SYMBOL_CHARSET)
        flags = ES_LANG_SYMBOL;
    else
        for (DWORD i = 0; i < set->cRanges; i++)
        {
            const WCRANGE& r = set->ranges[i];
            // Ranges emptied above must be passed over, since the last code computed below would
            // come before the first.
            if (r.cGlyphs == 0) continue;
            // Both ends are inclusive, and each test asks whether the range overlaps a block. The
            // range 0x20 to 0x7E counts as English, while one holding only the space does not, as
            // 0x20 > 0x20 fails. A long range can set several flags.
            DWORD lo = r.wcLow, hi = lo + r.cGlyphs - 1;
            if ((lo < 0x7F && hi > 0x20) || (lo < 0x312F && hi > 0x3100)) flags |= ES_LANG_ENGLISH;
            if (lo < 0xD7AF && hi > 0xAC00) flags |= ES_LANG_KOREAN;
            if (lo < 0x30FF && hi > 0x3040) flags |= ES_LANG_JAPANESE;
            if (lo < 0x9FFF && hi > 0x4E00) flags |= ES_LANG_CHINESE;
        }
    m_dwLanguage = flags;
    // This store comes last: a thread that sees the pointer through the acquiring load in
    // GetGlyphset also sees the trimmed ranges and the language flags. From here the item owns the
    // set until its destructor.
    m_pGlyphset.store(set, std::memory_order_release);
}

const GLYPHSET* esFontItem::GetGlyphset()
{
    // Once the set is loaded, later calls end here without the lock. The set belongs to the item
    // and must not be freed by the caller.
    if (GLYPHSET* set = m_pGlyphset.load(std::memory_order_acquire)) return set;
    std::lock_guard<std::mutex> guard(m_lock);
    // Asked again under the lock: another thread may have loaded the set while this one waited,
    // and a second load would overwrite a pointer already handed out.
    if (!m_pGlyphset.load(std::memory_order_relaxed)) LoadGlyphset();
    return m_pGlyphset.load(std::memory_order_acquire);
}

DWORD esFontItem::GetLanguage()
{
    // The flags are written before the glyph set is published.
    return GetGlyphset() ? m_dwLanguage : 0;
}

int esFontItem::IsHasChar(WCHAR c)
{
    const GLYPHSET* set = GetGlyphset();
    if (!set) return 0;
    // Code 0 counts as present in any face whose glyph set could be read; the check above comes
    // first, so an unreadable face answers 0 even here.
    if (c == 0) return 1;
    if (c < 32 || c == 127) return 0;
    for (DWORD i = 0; i < set->cRanges; i++)
    {
        const WCRANGE& r = set->ranges[i];
        // The end is exclusive: a range from 0x20 with 95 glyphs holds 0x7E but not 0x7F.
        if (r.wcLow <= c && (DWORD)c < (DWORD)r.wcLow + r.cGlyphs) return 1;
    }
    return 0;
}

void esFontItem::GetFontFamily(LOGFONTW* lf, DWORD style) const
{
    *lf = LOGFONTW{};
    // The drawing face is used, not the display name, so a substitute asks GDI for its model's
    // face and not for the missing one.
    int n = std::min(m_strFace.GetLength(), LF_FACESIZE - 1);
    std::copy(m_strFace.GetString(), m_strFace.GetString() + n, lf->lfFaceName);
    // Kerning amounts are measured at this size, and esFont::GetKerning scales them to a format's
    // height, so a change here changes the kerning of all text unless that scaling changes with
    // it.
    lf->lfHeight = -1411;
    lf->lfCharSet = DEFAULT_CHARSET;
    lf->lfItalic = StyleItalic(style);
    lf->lfWeight = StyleWeight(style);
    lf->lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf->lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf->lfQuality = DEFAULT_QUALITY;
    lf->lfPitchAndFamily = 14;
}

// Returns the amount for the pair, or 0 when the face has none. The table is read on the first
// request for a slant and kept with the item, so the device context matters only for that first
// request.
int esFontItem::GetKerning(HDC hdc, WCHAR first, WCHAR second, DWORD style)
{
    // The index is 0 or 2, not 0 or 1, and only this style bit counts: styles 0 and 1 share one
    // table, and 2 and 3 share the other.
    int index = (int)(style & 2);
    Kerning* table = m_pKerning[index].load(std::memory_order_acquire);
    if (!table)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Looked at again under the lock, so that of several threads asking at once only the first
        // reads the face.
        table = m_pKerning[index].load(std::memory_order_relaxed);
        if (!table)
        {
            LOGFONTW lf;
            GetFontFamily(&lf, style & 2);
            // Made even when the face has no pairs, so that the face is asked once.
            auto made = std::make_unique<Kerning>();
            WithFace(hdc, lf, [&](HDC dc) {
                DWORD count = GetKerningPairsW(dc, 0, nullptr);
                // A return of 0 leaves the table empty, and it is stored all the same: after a
                // failed read the face counts as having no pairs for the item's lifetime.
                if (count == 0 || count == GDI_ERROR) return 0;
                std::vector<KERNINGPAIR> pairs(count);
                if (GetKerningPairsW(dc, count, pairs.data()) != count) return 0;
                for (const KERNINGPAIR& p : pairs)
                    made->pairs.push_back({(DWORD)p.wFirst << 16 | p.wSecond, p.iKernAmount});
                std::sort(made->pairs.begin(), made->pairs.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                return 1;
            });
            table = made.release();
            m_pKerning[index].store(table, std::memory_order_release);
        }
    }
    // The key is built as the table's keys are: A (0x41) followed by V (0x56) gives 0x00410056.
    DWORD key = (DWORD)first << 16 | second;
    auto it = std::lower_bound(table->pairs.begin(), table->pairs.end(), key,
                               [](const std::pair<DWORD, int>& p, DWORD k) { return p.first < k; });
    return it != table->pairs.end() && it->first == key ? it->second : 0;
}

int esFontItem::HasKerningPairs(HDC hdc, DWORD style)
{
    // The pair of two zero codes is never kerned: asking it only reads the table in.
    GetKerning(hdc, 0, 0, style);
    // The slot must be chosen as GetKerning chooses it, or the table just read would not be the
    // one tested.
    const Kerning* table = m_pKerning[(int)(style & 2)].load(std::memory_order_acquire);
    return table && !table->pairs.empty() ? 1 : 0;
}

// Returns an array that the caller must release with delete[], or null with a size of 0 when the
// face is not TrueType, lacks the table, or answers the second read with another length.
BYTE* esFontItem::OpenFontTable(HDC hdc, DWORD tag, DWORD& size) const
{
    size = 0;
    if (m_strFace.IsEmpty() || !(GetFontType() & kTrueTypeFont)) return nullptr;
    return WithFace(hdc, FaceFont(m_strFace, -20), [&](HDC dc) -> BYTE* {
        // With no buffer GDI reports the table's length; a face without the table answers
        // GDI_ERROR, which as a number would pass for a huge length.
        DWORD n = GetFontData(dc, tag, 0, nullptr, 0);
        if (n == 0 || n == GDI_ERROR) return nullptr;
        std::unique_ptr<BYTE[]> data(new BYTE[n]);
        if (GetFontData(dc, tag, 0, data.get(), n) != n) return nullptr;
        size = n;
        return data.release();
    });
}

// Hands back the whole font file and not just its directory, so GetTableData can cut any table out
// of it. The caller owns the array.
BYTE* esFontItem::GetTableDirectory(HDC hdc, DWORD& size) const
{
    size = 0;
    if (m_strFace.IsEmpty() || !(GetFontType() & kTrueTypeFont)) return nullptr;
    return WithFace(hdc, FaceFont(m_strFace, -20), [&](HDC dc) -> BYTE* {
        OUTLINETEXTMETRICW otm;
        if (!GetOutlineTextMetricsW(dc, sizeof(otm), &otm) || (otm.otmfsType & 1)) return nullptr;
        // Table 0 of a collection face is the face alone, whose table offsets count from the
        // collection's start: the directory is refused for collections, as for CFF files.
        const DWORD collection = 't' | 't' << 8 | 'c' << 16 | 'f' << 24;
        if (GetFontData(dc, collection, 0, nullptr, 0) != GDI_ERROR) return nullptr;
        DWORD n = GetFontData(dc, 0, 0, nullptr, 0);
        // Twelve bytes are the file header; anything shorter would let the reads and swaps below
        // run past the end.
        if (n < 12 || n == GDI_ERROR) return nullptr;
        std::unique_ptr<BYTE[]> data(new BYTE[n]);
        if (GetFontData(dc, 0, 0, data.get(), n) != n) return nullptr;
        // TrueType outlines only: collections and CFF files are refused.
        if (Be32(data.get()) != 0x00010000) return nullptr;
        // Turns the four 16-bit header fields after the version to low byte first: 00 0C becomes
        // 0C 00. The table entries that follow keep the file's high-byte-first order, so readers
        // must treat the two parts differently.
        for (int at = 4; at < 12; at += 2)
            std::swap(data[at], data[at + 1]);
        size = n;
        return data.release();
    });
}

BYTE* esFontItem::GetTableData(HDC hdc, const zwstr& tag, DWORD& size) const
{
    size = 0;
    if (tag.GetLength() != 4) return nullptr;
    DWORD fileSize = 0;
    std::unique_ptr<BYTE[]> file(GetTableDirectory(hdc, fileSize));
    if (!file) return nullptr;
    // Read low byte first, because GetTableDirectory has already swapped the header fields.
    WORD tables = (WORD)(file[4] | file[5] << 8);
    // The claimed count is not enough: each 16-byte entry must also fit in the file. A file of 60
    // bytes has room for three entries, as 12 + 48 = 60.
    for (DWORD i = 0; i < tables && 12 + 16 * (i + 1) <= fileSize; i++)
    {
        const BYTE* entry = file.get() + 12 + 16 * i;
        const WCHAR name[5] = {entry[0], entry[1], entry[2], entry[3], 0};
        if (ICmp(name, tag) != 0) continue;
        // The check that follows subtracts rather than adds, because offset + length can wrap in
        // 32 bits: 0xFFFFFFF0 + 0x20 gives 0x10, which would look like a position inside the file.
        DWORD offset = Be32(entry + 8), length = Be32(entry + 12);
        // The directory is outside input: the table must lie inside the file.
        if (offset > fileSize || length > fileSize - offset) return nullptr;
        // An empty table still gets a one-byte array, so the caller can tell it (non-null, size 0)
        // from a missing one (null).
        BYTE* data = new BYTE[length ? length : 1];
        std::memcpy(data, file.get() + offset, length);
        size = length;
        return data;
    }
    return nullptr;
}

void esFontItem::InitFontAliasName(HDC hdc)
{
    // A substitute received its other name when it was built, and reading the table would find the
    // model's names instead.
    if (IsSubstitute() || !m_strAlias.IsEmpty()) return;
    std::call_once(m_aliasOnce, [&] {
        // The table is read at most once per item, even when several threads ask; a face without a
        // usable name is not read again.
        DWORD size = 0;
        std::unique_ptr<BYTE[]> table(OpenFontTable(hdc, kNameTag, size));
        if (!table || size < 6) return;
        const BYTE* t = table.get();
        unsigned count = Be16(t + 2), storage = Be16(t + 4);
        // Records are 12 bytes each after a 6-byte header, and the loop stops at the table's real
        // end whatever count it claims.
        for (unsigned i = 0; i < count && 6 + 12 * (i + 1) <= size; i++)
        {
            const BYTE* rec = t + 6 + 12 * i;
            // Name id 1 is the font family; style, version and the other strings are passed over.
            if (Be16(rec + 6) != 1) continue;
            unsigned platform = Be16(rec), encoding = Be16(rec + 2);
            UINT decoding = NameDecoding(platform, encoding);
            if (decoding == 0) continue;
            // Platform 3 with encoding 0 marks a Windows symbol font. The mark is set before the
            // name is judged, so it holds even if this record's name is then refused.
            if (platform == 3 && encoding == 0) m_bSymbol.store(1, std::memory_order_release);
            DWORD length = Be16(rec + 8), offset = storage + Be16(rec + 10);
            // Offsets and lengths come from the file: the string must lie inside the table.
            if (offset > size || length > size - offset) continue;
            std::u16string name = DecodeName(t + offset, length, decoding);
            // A longer name would not fit a logical font's 31 usable characters, and one equal to
            // the display name adds nothing to search by. The first record that passes wins.
            if (name.empty() || name.size() > 31 || SameName(m_strName, name.c_str())) continue;
            m_strAlias = name.c_str();
            return;
        }
    });
}

// ---------------------------------------------------------------- esFontList

esFontList::esFontList()
    : m_byPitchFilter(0), m_dwTypeFilter(6), m_nRecent(0), m_nModifier(0), m_wCount(0), m_pFontZero(nullptr),
      m_pHead(nullptr), m_pTail(nullptr), m_pRecent{}
{
}

esFontList::~esFontList()
{
    RemoveAllItems();
}

// Deletes every item, so any esFontItem pointer obtained from the list is dead afterwards. The
// indexes, ids and recent list also hold such pointers and are emptied under the same lock.
void esFontList::RemoveAllItems()
{
    std::unique_lock<std::shared_mutex> guard(m_lock);
    while (esFontItem* item = m_pHead)
    {
        // The head moves on before the item is deleted, as the link to the next one is stored in
        // the item itself.
        m_pHead = item->m_pNext;
        // The process-wide defaults must not outlive the items they name.
        for (esFontItem** d : {&m_pFontTNR, &m_pFontCN, &m_pFontKR, &m_pFontJP, &m_pFontEN})
            if (*d == item) *d = nullptr;
        delete item;
    }
    m_pTail = m_pFontZero = nullptr;
    m_byName.clear();
    m_byAlias.clear();
    m_ids.clear();
    m_wCount = 0;
    m_nRecent = 0;
}

bool esFontList::NameOrder::operator()(const WCHAR* a, const WCHAR* b) const
{
    // The name index uses the very order of the linked list, which lets AddAndSort take an item's
    // neighbours in the list from its neighbours in the index.
    return CompFontName(a, b) < 0;
}

bool esFontList::AliasOrder::operator()(const WCHAR* a, const WCHAR* b) const
{
    return ICmp(a, b) < 0;
}

void esFontList::IndexAlias(esFontItem* item)
{
    // Faces without another name stay out of the index. Several faces may share one, and
    // FindLocked then chooses among them.
    if (!item->GetAliasName().IsEmpty()) m_byAlias.emplace(item->GetAliasName().GetString(), item);
}

// Takes ownership of the item: on a duplicate name it deletes the item and returns 0, so the
// caller must not touch it again. It only links and indexes; the count and the id are the caller's
// work, as is holding the list's lock exclusively.
int esFontList::AddAndSort(esFontItem* item)
{
    const WCHAR* name = item->GetDisplayName().GetString();
    auto at = m_byName.lower_bound(name);
    if (at != m_byName.end() && CompFontName(at->first, name) == 0)
    {
        delete item;
        return 0;
    }
    // The position found is the first name not before the new one, so it becomes the next item and
    // the entry before it the previous one. Adding B to A and C finds C and links A to B to C.
    esFontItem* next = at == m_byName.end() ? nullptr : at->second;
    esFontItem* prev = at == m_byName.begin() ? nullptr : std::prev(at)->second;
    item->m_pNext = next;
    if (prev)
        prev->m_pNext = item;
    else
        m_pHead = item;
    if (!next) m_pTail = item;
    m_byName.emplace_hint(at, name, item);
    IndexAlias(item);
    return 1;
}

void esFontList::Add(esFontItem* item)
{
    // Compared beforehand, because AddAndSort may delete the item and its name with it.
    bool zero = ICmp(item->GetDisplayName(), kFontZero) == 0;
    if (!AddAndSort(item)) return;
    ++m_wCount;
    if (!m_pFontZero && zero) m_pFontZero = item;
    ++m_nModifier;
}

esFontItem* esFontList::AddFont(const ENUMLOGFONTEXW* font, const NEWTEXTMETRICEXW* metrics, int fontType)
{
    if (!font) return nullptr;
    const LOGFONTW& lf = font->elfLogFont;
    esFontItem* item = AddFont(lf.lfFaceName, font->elfScript, lf.lfCharSet, lf.lfPitchAndFamily, (DWORD)fontType);
    // Null means the face was filtered out or is already listed, so there is nothing to give
    // metrics to.
    if (item && metrics)
    {
        const NEWTEXTMETRICW& tm = metrics->ntmTm;
        item->SetFontMetrice(tm.tmAscent, tm.tmDescent, tm.tmHeight, tm.tmAveCharWidth, tm.tmInternalLeading);
    }
    return item;
}

esFontItem* esFontList::AddFont(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily,
                                DWORD fontType)
{
    // The type filter must share a bit with the face's type, while a pitch filter of 0 lets every
    // pitch through.
    if (!name || !*name || charset == kMacCharset || !(fontType & m_dwTypeFilter)) return nullptr;
    if (m_byPitchFilter && !(m_byPitchFilter & pitchAndFamily)) return nullptr;
    // Vertical-writing faces of the double-byte code pages.
    if (name[0] == u'@' && GetSystemMetrics(SM_DBCSENABLED)) return nullptr;
    std::unique_lock<std::shared_mutex> guard(m_lock);
    for (esFontItem* i = m_pHead; i; i = i->m_pNext)
        if (SameName(i->GetDisplayName(), name)) return nullptr;
    esFontItem* item = new esFontItem(name, script, charset, pitchAndFamily, fontType);
    // Add does not report whether it kept the item. If the count did not grow, the item was a
    // duplicate and is already deleted, so its pointer must not be returned.
    WORD before = m_wCount;
    Add(item);
    return m_wCount != before ? item : nullptr;
}

namespace
{
int CALLBACK EnumFontProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM param)
{
    // Raster-only faces cannot be scaled or embedded.
    if (type != RASTER_FONTTYPE)
    {
        auto* list = reinterpret_cast<std::pair<esFontList*, int>*>(param);
        if (list->first->AddFont(reinterpret_cast<const ENUMLOGFONTEXW*>(font),
                                 reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics), (int)type))
            ++list->second;
    }
    // Non-zero tells GDI to go on; a face that was refused must not end the enumeration.
    return 1;
}
} // namespace

int esFontList::EnumInstalledFonts()
{
    std::pair<esFontList*, int> state(this, 0);
    // An empty face name with the default character set asks for every family in every character
    // set. The same name may therefore arrive several times, and AddFont keeps the first.
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    if (!screen) return 0;
    EnumFontFamiliesExW(screen, &all, EnumFontProc, reinterpret_cast<LPARAM>(&state), 0);
    ReleaseDC(nullptr, screen);
    return state.second;
}

int esFontList::InstallFont(const WCHAR* file, const WCHAR*, const WCHAR*)
{
    zwstr path = FindFontFile(file);
    // The answer is the number of fonts added, so 0 is failure. A private font is gone when the
    // process ends, which is why it is added again at each start.
    if (path.IsEmpty()) return 0;
    // Private to this process: no system folder, registry or other program is touched.
    return AddFontResourceExW(path, FR_PRIVATE, nullptr) >= 1 ? 1 : 0;
}

zwstr esFontList::FindFontFile(const WCHAR* file)
{
    zwstr path = epGetLocalFileName(zwstr(u"fonts\\") + file);
    return epFileExist(path, 0) ? path : zwstr();
}

// Returns 1 only when each face the program needs is listed or could be installed. It must run
// after the installed fonts are enumerated, or it would install faces the system already has.
int esFontList::CheckFontInstall()
{
    int result = 1;
    // A freshly installed file is not enumerated again, so its list entry is made by hand; it gets
    // no metrics here.
    auto addItem = [this](const WCHAR* face) { AddFont(face, u"", 0, 2, kTrueTypeFont); };
    if (!Find(kFontZero))
    {
        result = 0;
        if (InstallFont(u"RiZadez.ttf", u"RI Zadez (TrueType)", kFontZero))
        {
            m_dwFontSetup |= ES_SETUP_ZADEZ;
            addItem(kFontZero);
            result = 1;
        }
    }
    if (!Find(u"VY Math Type"))
    {
        if (InstallFont(u"Tarnwell.ttf", u"VY Math Type (TrueType)", u"VY Math Type")) m_dwFontSetup |= ES_SETUP_MATH;
        if (InstallFont(u"TarnwellItalic.ttf", u"VY Math Type Italic (TrueType)", u"VY Math Type Italic"))
            m_dwFontSetup |= ES_SETUP_MATH_ITALIC;
        // The upright and the italic file make one list entry, added only when both are installed;
        // one alone counts as a failure.
        if ((m_dwFontSetup & (ES_SETUP_MATH | ES_SETUP_MATH_ITALIC)) == (ES_SETUP_MATH | ES_SETUP_MATH_ITALIC))
            addItem(u"VY Math Type");
        else
            result = 0;
    }
    struct Single
    {
        const WCHAR* face;
        const WCHAR* file;
        const WCHAR* value;
        DWORD bit;
    };
    for (const Single& f : {Single{u"VY Engineering", u"VYEngineering.ttf", u"VY Engineering (TrueType)",
                                   ES_SETUP_ENGINEERING},
                            Single{u"细等线拼音字体", u"细等线汉语拼音字体.ttf", u"细等线拼音字体 (TrueType)",
                                   ES_SETUP_PINYIN}})
    {
        if (Find(f.face)) continue;
        if (InstallFont(f.file, f.value, f.face))
        {
            m_dwFontSetup |= f.bit;
            addItem(f.face);
        }
        else
            result = 0;
    }
    // No broadcast: the faces were added to this process only, and no other program needs to
    // hear of them.
    return result;
}

// A well-known name takes its default outright, even from a face chosen earlier by its flags;
// flags only fill defaults that are still empty. The result for unnamed faces therefore depends on
// the list order in which Initialize passes them.
void esFontList::SetDefFont(esFontItem* item)
{
    const zwstr& name = item->GetDisplayName();
    // Stands apart from the chain below because Times New Roman fills two defaults, this one and
    // the English one.
    if (ICmp(name, u"Times New Roman") == 0) m_pFontTNR = item;
    if (ICmp(name, u"宋体") == 0 || ICmp(name, u"simsun") == 0)
        m_pFontCN = item;
    else if (ICmp(name, u"Batang") == 0)
        m_pFontKR = item;
    else if (ICmp(name, u"MS PMincho") == 0)
        m_pFontJP = item;
    else if (ICmp(name, u"Times New Roman") == 0)
        m_pFontEN = item;
    else
    {
        // Only the defaults still empty ask for the flags, which read the face's glyph set.
        if (m_pFontCN && m_pFontKR && m_pFontJP && m_pFontEN) return;
        DWORD flags = item->GetLanguage();
        if (!m_pFontCN && (flags & 0x200030)) m_pFontCN = item;
        if (!m_pFontKR && (flags & 0x180)) m_pFontKR = item;
        if (!m_pFontJP && (flags & 0x40)) m_pFontJP = item;
        if (!m_pFontEN && (flags & 0x100001)) m_pFontEN = item;
    }
}

void esFontList::ReadAliasNames()
{
    // Every font's name table is read for its other name, and the start waits for the list:
    // the reads are independent (each item guards its own), so a few threads share them, each
    // with its own device context. The default faces are chosen next by the fonts' glyph sets,
    // which a machine without a Korean or Japanese face reads for every font: they are read here
    // too, side by side.
    std::vector<esFontItem*> items;
    for (esFontItem* i = m_pHead; i; i = i->m_pNext)
        items.push_back(i);
    // Each thread draws the next index from this counter, so no font is handled twice and a thread
    // with quick fonts simply takes more.
    std::atomic<size_t> next{0};
    auto read = [&] {
        // If this fails, the null is passed on and WithFace makes a context for each read instead.
        HDC dc = CreateCompatibleDC(nullptr);
        for (size_t k; (k = next.fetch_add(1)) < items.size();)
        {
            items[k]->InitFontAliasName(dc);
            items[k]->GetGlyphset();
        }
        if (dc) DeleteDC(dc);
    };
    // The reads mostly take turns on the font system, which reads one face at a time: more than a
    // few threads only wait for each other.
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), 3u) - 1;
    // Example: eight processors give min(8, 3) - 1 = 2 helpers beside this thread; an unknown
    // count of 0 is taken as 1 and gives none. The loop also starts fewer helpers than there are
    // fonts.
    std::vector<std::thread> pool;
    for (unsigned n = 0; n < helpers && n + 1 < items.size(); n++)
        pool.emplace_back(read);
    read();
    // The threads use this function's local variables by reference, so all must finish before it
    // returns.
    for (std::thread& t : pool)
        t.join();
}

int esFontList::Initialize()
{
    m_dwLanguage = 0x10;
    esHelper* host = esHelper::GetInstance();
    if (!host) return 0;
    // The list has to be filled before the next step, which installs whatever faces it cannot
    // find.
    host->OnEnumFonts(this);
    if (!CheckFontInstall() || !m_pFontZero)
    {
        static const WCHAR* const files[] = {u"Tarnwell.ttf", u"TarnwellItalic.ttf", u"RiZadez.ttf",
                                             u"VYEngineering.ttf", u"细等线汉语拼音字体.ttf"};
        m_nErrorCode = 2;
        for (const WCHAR* f : files)
            if (FindFontFile(f).IsEmpty()) m_nErrorCode = 1;
        return 0;
    }
    ReadAliasNames();

    {
        std::unique_lock<std::shared_mutex> guard(m_lock);
        // Emptied first, so that SetDefFont chooses from this list alone.
        m_pFontTNR = m_pFontCN = m_pFontKR = m_pFontJP = m_pFontEN = nullptr;
        // Font zero is known to be in the list by now, so there is at least one slot.
        m_ids.assign(m_wCount, nullptr);
        m_ids[0] = m_pFontZero;
        m_pFontZero->SetFontID(0);
        // The other faces are numbered in list order: for "Arial", "RI Zadez" and "Verdana" the
        // ids are 1, 0 and 2.
        WORD next = 1;
        // Items that had another name when added are indexed already; without this they would be
        // entered twice.
        m_byAlias.clear();
        for (esFontItem* i = m_pHead; i; i = i->m_pNext)
        {
            // The alternate names were read just now.
            IndexAlias(i);
            if (i == m_pFontZero) continue;
            i->SetFontID(next);
            m_ids[next++] = i;
            SetDefFont(i);
        }
    }
    if (GetDefaultFontID() == 0xFFFF)
    {
        eString text(kIdsNoDefaultFont);
        text += u"[Retcode:INVALID_OBJID]";
        esEnMsgBox(text, MB_ICONINFORMATION);
        return 0;
    }
    // Needs the finished name indexes, and must stand outside the block above: Find takes the
    // list's lock, which this thread may not take twice.
    LoadRecentList();
    m_nErrorCode = 0;
    return 1;
}

// The caller must hold the list's lock, shared or exclusive. Returns null until Initialize has
// numbered the faces.
esFontItem* esFontList::GetFontLocked(WORD id) const
{
    if (m_ids.empty() || m_wCount == 0) return nullptr;
    // An id out of range gives font zero rather than null: with 50 faces, id 60 answers as id 0.
    // Callers that must tell the difference check the id first, as IsHasChr does.
    return m_ids[id < m_wCount ? id : 0];
}

esFontItem* esFontList::GetFont(WORD id) const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    return GetFontLocked(id);
}

zwstr esFontList::GetFontName(WORD id, int face) const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    esFontItem* item = GetFontLocked(id);
    if (!item) return zwstr();
    // For an id out of range the item is font zero, and its display name is returned whatever was
    // asked.
    return face && id < m_wCount ? item->GetFontName() : item->GetDisplayName();
}

WORD esFontList::GetFontCount() const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    return m_wCount;
}

esFontItem* esFontList::FindLocked(const WCHAR* name) const
{
    if (!name || !*name) return nullptr;
    // Display names go first, so a face really called this wins over one that merely has it as its
    // other name.
    auto named = m_byName.find(name);
    if (named != m_byName.end()) return named->second;
    // Of the faces known by this other name, the first in the list.
    esFontItem* found = nullptr;
    auto [first, last] = m_byAlias.equal_range(name);
    for (auto i = first; i != last; ++i)
        if (!found || CompFontName(i->second->GetDisplayName(), found->GetDisplayName()) < 0) found = i->second;
    return found;
}

esFontItem* esFontList::Find(const WCHAR* name) const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    return FindLocked(name);
}

esFontItem* esFontList::GetSubstitutesFont(const WCHAR* name) const
{
    std::shared_lock<std::shared_mutex> guard(m_lock);
    if (m_ids.empty()) return nullptr;
    if (name && *name)
    {
        esFontItem* found = nullptr;
        if (ICmp(name, u"Calibri") == 0)
        {
            // FindLocked and not Find: the lock is already held here, and a shared mutex must not
            // be locked again by the same thread.
            found = FindLocked(u"VY Math Type");
            if (!found) found = FindLocked(u"Times New Roman");
        }
        else if (unicode_string_manager::StrStr(name, u"宋体") || unicode_string_manager::StrStr(name, u"SimSun"))
        {
            found = FindLocked(u"宋体");
            if (!found) found = m_pFontCN;
        }
        else if (unicode_string_manager::StrCmp(name, u"幼圆") == 0)
            found = m_pFontCN;
        if (found) return found;
    }
    // With no special rule, or none that found a face, the first default that exists is taken, and
    // font zero when there is none.
    for (esFontItem* d : {m_pFontCN, m_pFontKR, m_pFontJP, m_pFontTNR, m_pFontEN})
        if (d) return d;
    return GetFontLocked(0);
}

// Gives a lasting id even for a font that is not installed: such a name gets an entry of its own,
// drawn with a substitute's face, so the document's font name is kept and the next request finds
// the same id.
WORD esFontList::GetFontID(const WCHAR* name, const WCHAR* alias)
{
    if (!name || !*name) return GetDefaultFontID();
    {
        std::shared_lock<std::shared_mutex> guard(m_lock);
        if (esFontItem* i = FindLocked(name)) return i->GetFontID();
        if (alias && *alias)
            if (esFontItem* i = FindLocked(alias)) return i->GetFontID();
    }
    // The shared lock has been released by now, since GetSubstitutesFont takes it itself and a
    // shared lock cannot be turned into an exclusive one.
    esFontItem* model = GetSubstitutesFont(name);
    if (!model) return GetDefaultFontID();
    std::unique_lock<std::shared_mutex> guard(m_lock);
    // Another thread may have made the entry meanwhile.
    if (esFontItem* i = FindLocked(name)) return i->GetFontID();
    // Id 0xFFFF stands for no face: once the others are taken, a missing name takes its
    // substitute's entry rather than a number that would wrap.
    if (!m_pHead || m_wCount >= 0xFFFF) return model->GetFontID();
    esFontItem* entry = new esFontItem(name, alias, model);
    if (!AddAndSort(entry)) return GetDefaultFontID();
    // New entries are numbered at the end, wherever their name sorts, so ids already given out
    // keep their meaning: with 120 faces the new id is 120 and the count becomes 121.
    WORD id = m_wCount;
    entry->SetFontID(id);
    m_ids.push_back(entry);
    ++m_wCount;
    ++m_nModifier;
    return id;
}

int esFontList::IsHasChr(WORD id, WCHAR c)
{
    if (id == 0xFFFF) return 0;
    if (c == 0) return 1;
    esFontItem* item = nullptr;
    {
        std::shared_lock<std::shared_mutex> guard(m_lock);
        // The range is checked here because GetFontLocked would otherwise answer for font zero.
        if (id < m_wCount) item = GetFontLocked(id);
    }
    // Asked after the list's lock is released: the first question to a face reads its glyph set,
    // and other threads need not wait for that.
    return item ? item->IsHasChar(c) : 0;
}

DWORD esFontList::GetLanguageID(WCHAR c)
{
    struct Band
    {
        WCHAR last;
        DWORD code;
    };
    // Sorted by last code, and the first band reaching the character decides. Example: U+3042 lies
    // above 0x303F and not above 0x30FF, so it gives 0x40 and GetFontID tries the Japanese default
    // first.
    static const Band bands[] = {
        {0x001F, 0},     {0x024F, 1},      {0x036F, 0x80000}, {0x03FF, 0x800}, {0x206F, 0x10},
        {0x2BFF, 4},     {0x303F, 0x10},   {0x30FF, 0x40},    {0x318F, 0x80},  {0x4E00, 0x10},
        {0xF8FF, 0x80000}, {0xFE4F, 0x10}, {0xFEFF, 0x400},   {0xFFEF, 0x10},  {0xFFFF, 0x80000},
    };
    for (const Band& b : bands)
        if (c <= b.last) return b.code;
    return 0x80000;
}

// Builds a list of faces to try, the preferred ones for the character's band first, and returns
// the id of the first that holds the character, or 0xFFFF when none does.
WORD esFontList::GetFontID(WCHAR c)
{
    esFontItem* zero = GetFont(0);
    // A face to try: a default, or font zero (nullptr stands for it).
    std::vector<esFontItem*> order;
    auto tryFace = [&](esFontItem* f) { order.push_back(f); };
    switch (GetLanguageID(c))
    {
    case 2:
    case 16:
    case 32: tryFace(m_pFontCN); break;
    case 4:
        tryFace(zero);
        tryFace(m_pFontCN);
        break;
    case 64:
        tryFace(m_pFontJP);
        tryFace(m_pFontCN);
        break;
    case 128:
    case 256:
    case 384:
        tryFace(m_pFontKR);
        tryFace(m_pFontCN);
        break;
    case 0x800:
        tryFace(m_pFontEN);
        tryFace(zero);
        tryFace(m_pFontCN);
        break;
    default:
        tryFace(m_pFontEN);
        tryFace(m_pFontCN);
        break;
    }
    // All defaults follow as a fallback. A face may come up twice, which costs little, as its
    // glyph set is already in memory.
    for (esFontItem* f : {m_pFontEN, m_pFontCN, m_pFontKR, m_pFontJP, m_pFontTNR, zero})
        tryFace(f);
    for (esFontItem* f : order)
        if (f && f->IsHasChar(c)) return f == zero ? 0 : f->GetFontID();
    // These four codes go to font zero even when its glyph set does not list them.
    if (c >= 0xEF02 && c <= 0xEF05) return 0;
    return 0xFFFF;
}

// Returns the font to draw the character with: the current font p if it has it, then the defaults,
// then the last face that helped, then a scan of the list. When nothing holds the character, p
// comes back unchanged.
WORD esFontList::CheckCharFont(WCHAR c, WORD p)
{
    // Shared by all calls and threads: the face that last answered a character no default holds.
    static std::atomic<WORD> lastFound(0xFFFF);
    if (c < 0x20) return p;
    if (p != 0xFFFF && IsHasChr(p, c)) return p;
    WORD result = GetFontID(c);
    if (result == 0xFFFF)
    {
        WORD last = lastFound.load();
        // Text tends to need the same fallback for many characters in a row, so this one is asked
        // before the long scan; p itself has already failed.
        if (last != 0xFFFF && last != p && IsHasChr(last, c)) return last;
        result = p;
        WORD count = GetFontCount();
        // Starts at 1 because GetFontID has already tried font zero. The scan may read many glyph
        // sets, the slowest path here.
        for (WORD id = 1; id < count; id++)
        {
            if (id == last || id == p) continue;
            esFontItem* item = GetFont(id);
            if (item->GetCharSet() != SYMBOL_CHARSET && item->IsHasChar(c))
            {
                result = id;
                break;
            }
        }
        if (result == p) return p;
    }
    // Reached for a face found among the defaults as well as for one found by the scan.
    lastFound.store(result);
    return result;
}

WORD esFontList::GetDefaultFontID(DWORD language)
{
    esFontItem* chosen = nullptr;
    switch (language)
    {
    case 2:
    case 16:
    case 32: chosen = m_pFontCN; break;
    case 4: return 0;
    case 64: chosen = m_pFontJP; break;
    case 128:
    case 256:
    case 384: chosen = m_pFontKR; break;
    default: chosen = m_pFontEN; break;
    }
    if (!chosen)
        for (esFontItem* d : {m_pFontEN, m_pFontCN, m_pFontKR, m_pFontJP, m_pFontTNR})
            if (d)
            {
                chosen = d;
                break;
            }
    // 0xFFFF comes back only when all five defaults are empty, which Initialize treats as a failed
    // start.
    return chosen ? chosen->GetFontID() : 0xFFFF;
}

esFontItem* esFontList::GetDefaultFont(UINT flags)
{
    // This bit is tested first and wins when both are set: 0x11 gives the Chinese default. The
    // answer may be null.
    if (flags & 0x10) return m_pFontCN;
    if (flags & 1) return m_pFontTNR;
    return nullptr;
}

// ---------------------------------------------------------------- recent fonts

esFontItem* esFontList::GetRecentFont(int i) const
{
    return i >= 0 && i < m_nRecent ? m_pRecent[i] : nullptr;
}

void esFontList::AddtoRecentList(esFontItem* item)
{
    // A face already in front changes nothing, so the change counter stays as it is.
    if (!item || (m_nRecent > 0 && m_pRecent[0] == item)) return;
    ++m_nModifier;
    int at = 0;
    while (at < m_nRecent && m_pRecent[at] != item)
        at++;
    // Listed further down: the shift stops there. Otherwise the oldest falls off a full list.
    if (at == m_nRecent && m_nRecent < kMaxRecent) m_nRecent++;
    // On a full list a new face gives 10, which is brought back to 9, the last slot, so the oldest
    // entry is overwritten.
    if (at >= kMaxRecent) at = kMaxRecent - 1;
    // Moves from the back so that no entry is overwritten before it is copied. With A, B, C,
    // adding C gives C, A, B, and adding D gives D, A, B, C.
    for (int k = at; k > 0; k--)
        m_pRecent[k] = m_pRecent[k - 1];
    m_pRecent[0] = item;
}

int esFontList::SaveRecentList()
{
    zwstr path = RecentFontsPath();
    if (path.IsEmpty()) return 0;
    zMemory memory;
    try
    {
        zArchive ar(&memory, 0);
        // The number is written ahead of the names and the loader reads exactly that many, so both
        // loops must skip the same items. Substitutes are left out because they stand for fonts
        // that are not installed.
        int n = 0;
        for (int i = 0; i < m_nRecent; i++)
            n += m_pRecent[i]->IsSubstitute() ? 0 : 1;
        ar.WriteInt32(n);
        for (int i = 0; i < m_nRecent; i++)
            if (!m_pRecent[i]->IsSubstitute()) ar << m_pRecent[i]->GetDisplayName();
    }
    catch (int)
    {
        // The list is built in memory first, so a failure here has not touched the saved one.
        return 0;
    }
    // Through a temporary file and a rename: a failed save leaves the old list whole.
    if (PlatformAtomicSaveFile(path, memory.GetData(), (size_t)memory.GetLength())) return 1;
    PlatformDiagnostic("fonts", "the recent fonts could not be saved (error %u)", (unsigned)GetLastError());
    return 0;
}

void esFontList::LoadRecentList()
{
    zwstr path = RecentFontsPath();
    if (path.IsEmpty() || !epFileExist(path, 0)) return;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return;
    try
    {
        zArchive ar(&file, 1);
        int n = ar.ReadInt32();
        // Reset before the count is judged, so a bad count leaves an empty list; the limit keeps
        // the loop within the recent list's ten places.
        m_nRecent = 0;
        if (n < 1 || n > kMaxRecent) return;
        for (int i = 0; i < n; i++)
        {
            zwstr name;
            ar >> name;
            // Fonts no longer installed are dropped and the rest close up: A, B, C without B gives
            // A, C. If reading breaks off, the names found so far stay.
            if (esFontItem* item = Find(name)) m_pRecent[m_nRecent++] = item;
        }
    }
    catch (int)
    {
    }
}
