// What layout asks of the character store: measuring characters into the layout records, the
// relation pass that marks break opportunities and punctuation, the font in force at a position
// and the tab queries.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/tables/esintext.h"
#include "document/text/esabcmap.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

namespace
{
// Ideographs, kana, Hangul and the full-width forms: characters between which a line may break
// and that justification stretches as one class.
bool IsWideChar(WCHAR c)
{
    // Most codes of a text lie below all the ranges.
    if (c < 0x2E80) return false;
    return (c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsLetterLike(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c < 0x2000);
}
// esFontSheet::IsPunc of every code from 0x2000 on, asked once: the relation pass asks it for
// every ideograph, and it searches its lists each time.
int PuncClass(WCHAR c)
{
    static const std::vector<BYTE> table = [] {
        std::vector<BYTE> t(0x10000 - 0x2000);
        for (size_t k = 0; k < t.size(); k++) t[k] = (BYTE)esFontSheet::IsPunc((WCHAR)(0x2000 + k));
        return t;
    }();
    return c >= 0x2000 ? table[(size_t)(c - 0x2000)] : esFontSheet::IsPunc(c);
}

// What the relation pass asks of every code, asked once: the low word is the code's own share of
// its relation (punctuation class, stretch class), the bits above what the pass decides by.
const DWORD kCodeOwn = 0xFFFF;
const DWORD kCodeWide = 1u << 16;
const DWORD kCodeLetter = 1u << 17;
// Visible and not the first of a surrogate pair: a line may be cut after it.
const DWORD kCodeCuttable = 1u << 18;
const DWORD kCodeAnchor = 1u << 19;
// As the next code: not the text's end, a tab or a paragraph end.
const DWORD kCodeBreakableNext = 1u << 20;
const DWORD kCodeHigh = 1u << 21;
// How a break after the code is decided.
const int kKindShift = 22;
const DWORD kKindMask = 7u << kKindShift;
enum : DWORD
{
    kKindPlain = 0,
    kKindSpace = 1u << kKindShift,
    kKindAlways = 2u << kKindShift,
    kKindNever = 3u << kKindShift,
    kKindHyphen = 4u << kKindShift,
};

const DWORD* CodeClasses()
{
    static const std::vector<DWORD> table = [] {
        std::vector<DWORD> t(0x10000);
        for (size_t k = 0; k < t.size(); k++)
        {
            const WCHAR c = (WCHAR)k;
            const bool wide = IsWideChar(c);
            const bool high = c >= 0xD800 && c <= 0xDBFF;
            DWORD b = 0;
            if (c >= 0x2000) b |= (DWORD)PuncClass(c) | kCodeHigh;
            if (wide)
                b |= esText::REL_STRETCH_WIDE | kCodeWide;
            else if (c > 32)
                b |= esText::REL_STRETCH_NARROW;
            if (IsLetterLike(c)) b |= kCodeLetter;
            if ((c >= 32 || c == ES_CHR_OBJECT) && !high) b |= kCodeCuttable;
            if (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR) b |= kCodeAnchor;
            if (c != 0 && c != 9 && c != 10) b |= kCodeBreakableNext;
            if (c == 32)
                b |= kKindSpace;
            else if (high)
                b |= kKindNever;
            else if (c == ES_CHR_OBJECT || wide)
                b |= kKindAlways;
            else if (c == u'-')
                b |= kKindHyphen;
            t[k] = b;
        }
        return t;
    }();
    return table.data();
}

// One of the line-breaking rules' sets, as esKKChars answers it, as a bit per code. The thread
// keeps the bits of the last two sets it saw with a copy of each: a set is compared with its
// copy (a few hundred codes) rather than searched for every code of every paragraph.
class BreakSet
{
public:
    static const BreakSet& Of(int slot, const WCHAR* set, int length)
    {
        thread_local BreakSet kept[2];
        BreakSet& s = kept[slot];
        if (!s.m_bMade || s.m_bNull != (set == nullptr) ||
            (set && std::u16string_view(set, (size_t)length) != std::u16string_view(s.m_codes)))
            s.Make(set, set ? length : 0);
        return s;
    }
    bool Holds(WCHAR c) const { return (m_bits[c >> 6] >> (c & 63)) & 1; }

private:
    void Make(const WCHAR* set, int length)
    {
        m_bMade = true;
        m_bNull = set == nullptr;
        m_codes.assign(set ? set : u"", (size_t)length);
        std::fill(std::begin(m_bits), std::end(m_bits), 0ull);
        for (WCHAR c : m_codes) m_bits[c >> 6] |= 1ull << (c & 63);
    }

    bool m_bMade = false;
    bool m_bNull = true;
    std::u16string m_codes;
    unsigned long long m_bits[1024] = {};
};

// What the plain metrics read of a format to measure a character in it (the face it picks for
// the character, the height at scale 1, weight and slant, the width scale): formats that agree here
// measure every character alike, whichever format object carries them.
struct FormatKey
{
    WORD face, ref1, ref2;
    int height;
    DWORD flags;
    WORD width;
    bool operator==(const FormatKey&) const = default;
};

struct FormatKeyHash
{
    size_t operator()(const FormatKey& k) const
    {
        size_t h = ((size_t)k.face << 32) ^ ((size_t)k.ref1 << 16) ^ k.ref2;
        h ^= ((size_t)(unsigned)k.height * 0x9E3779B97F4A7C15ull) ^ ((size_t)k.flags << 7) ^ ((size_t)k.width << 48);
        return h;
    }
};

// The advances of one format, 256 codes to a page, filled as codes come up; -1 not measured.
class FormatAdvances
{
public:
    int* Find(WCHAR c)
    {
        int* page = m_pages[c >> 8].get();
        return page && page[c & 0xFF] >= 0 ? &page[c & 0xFF] : nullptr;
    }
    // The page of c's 256 codes; null while none of them is measured.
    const int* Page(WCHAR c) const { return m_pages[c >> 8].get(); }
    void Store(WCHAR c, int advance)
    {
        std::unique_ptr<int[]>& page = m_pages[c >> 8];
        if (!page)
        {
            page.reset(new int[256]);
            std::fill(page.get(), page.get() + 256, -1);
        }
        page[c & 0xFF] = advance;
    }

private:
    std::unique_ptr<int[]> m_pages[256];
};

// The thread's advances measured through the plain metrics. Measuring one character asks the
// font list which face holds it, builds the face's LOGFONT and looks it up: a layout of every
// paragraph would do that for each character. The faces a format picks follow the font list,
// so the cache starts again whenever the list is another one or has changed.
class AdvanceCache
{
public:
    FormatAdvances* For(const esFont* font)
    {
        const FormatKey key{font->m_wFontID, font->m_wRefFont1, font->m_wRefFont2, font->m_nHeight, font->m_dwFlags,
                            font->m_wWidth};
        // Bounded: a session that tries many sizes starts again rather than keep them all.
        if (m_formats.size() >= kMaxFormats && !m_formats.count(key)) m_formats.clear();
        std::unique_ptr<FormatAdvances>& slot = m_formats[key];
        if (!slot) slot = std::make_unique<FormatAdvances>();
        return slot.get();
    }
    void CheckFontList()
    {
        const esFontList* list = esSetting::m_pFontList;
        const int modifier = list ? list->GetModifier() : 0;
        if (list == m_pList && modifier == m_nModifier) return;
        m_formats.clear();
        m_pList = list;
        m_nModifier = modifier;
    }

    static AdvanceCache& Get()
    {
        thread_local AdvanceCache cache;
        return cache;
    }

private:
    static const size_t kMaxFormats = 256;
    std::unordered_map<FormatKey, std::unique_ptr<FormatAdvances>, FormatKeyHash> m_formats;
    // Compared only.
    const esFontList* m_pList = nullptr;
    int m_nModifier = 0;
};
} // namespace

int esAbcMap::GetAdvance(esFontSheet* sheet, eg_gui::GDC* dc, WORD font, WCHAR c)
{
    const DWORD key = ((DWORD)font << 16) | c;
    auto it = m_map.find(key);
    if (it != m_map.end()) return it->second;
    const int advance = sheet ? sheet->GetCharAdvance(dc, font, c) : 0;
    m_map.emplace(key, advance);
    return advance;
}

esAbcMap* esAbcMap::GetThreadMap()
{
    thread_local esAbcMap map;
    return &map;
}

void esText::ResetChrPosition(int from, float scale, esFontSheet* sheet, eg_gui::GDC* dc, esAbcMap* map)
{
    CloseGap();
    if (!m_pPos || from < 0 || from > m_nLength) return;
    int x = m_pPos[from].x;
    // Without a map the plain metrics' advances come from the thread's cache, looked up once per
    // run of one format; other metrics (the tests' own) are asked every time, as they may change.
    esFontMetrics* metrics = !map && sheet ? sheet->GetMetrics() : nullptr;
    AdvanceCache* cache = metrics == esFontMetrics::GetDefault() ? &AdvanceCache::Get() : nullptr;
    if (cache) cache->CheckFontList();
    FormatAdvances* advances = nullptr;
    WORD advancesFont = 0;
    // The page of the last code's advances: a run of one script stays on one page.
    const int* page = nullptr;
    int pageHigh = -1;
    const WCHAR* text = m_pText;
    const WORD* fonts = m_pFonts;
    const int length = m_nLength;
    for (int i = from; i < length; i++)
    {
        const WCHAR c = text[i];
        tag_ZABC& r = m_pPos[i];
        r.x = x;
        r.y = 0;
        if (c > 32 && cache && scale == 1.0f && fonts[i] == advancesFont && advances && (c >> 8) == pageHigh && page &&
            page[c & 0xFF] >= 0)
        {
            // The common case: a known advance in the format and page of the code before.
            const int width = std::min(page[c & 0xFF], 0xFFFFFF);
            r.w = (DWORD)width | POS_SPACE_RUN;
            x += width;
            continue;
        }
        int width = 0;
        DWORD bits = 0;
        if (c == 9)
        {
            bits = POS_MEASURED_TAB;
        }
        else if (c == ES_CHR_NOTE || c == ES_CHR_OBJECT)
        {
            if (esCharEx* obj = dynamic_cast<esCharEx*>(GetChrObj(i)))
            {
                // A template lays itself out before it is measured: one typed into a paragraph
                // would otherwise keep no width and draw nothing.
                if (obj->IsModified() && obj->isKindOf(esTextItem::ID()))
                    static_cast<esTextItem*>(obj)->RecalcLayout(dc, sheet, 0, scale);
                // So does a canvas in line that was read or revived and not measured since.
                else if (obj->Is(64) && obj->isKindOf(esEmbedder::ID()) &&
                         static_cast<esEmbedder*>(obj)->IsUnmeasured())
                    static_cast<esEmbedder*>(obj)->ResetObjSize(dc, sheet, 0, scale);
                width = obj->Width();
            }
            // Laying an object out may have set a format's scale: the next character asks the
            // sheet for its format again, as measuring it would.
            advances = nullptr;
            page = nullptr;
        }
        else if (c >= 32)
        {
            const WORD font = m_pFonts[i];
            if (cache)
            {
                if (!advances || font != advancesFont)
                {
                    // As GetCharAdvance asks for it: the format at scale 1.
                    esFont* format = sheet->GetFont(font, 1.0f);
                    advances = format ? cache->For(format) : nullptr;
                    advancesFont = font;
                }
                if (const int* known = advances ? advances->Find(c) : nullptr)
                    width = *known;
                else
                {
                    ABC abc;
                    if (metrics->GetCharABC(dc, sheet->GetFont(font, 1.0f), c, &abc))
                    {
                        width = abc.abcA + (int)abc.abcB + abc.abcC;
                        if (advances) advances->Store(c, width);
                    }
                }
                page = advances ? advances->Page(c) : nullptr;
                pageHigh = c >> 8;
            }
            else
                width = map ? map->GetAdvance(sheet, dc, font, c) : (sheet ? sheet->GetCharAdvance(dc, font, c) : 0);
            if (scale != 1.0f) width = (int)(width * scale);
            if (c == 32)
            {
                // A space next to another space belongs to a space run.
                if ((i > 0 && m_pText[i - 1] == 32) || (i + 1 < m_nLength && m_pText[i + 1] == 32)) bits = POS_SPACE_RUN;
            }
            else
            {
                bits = POS_SPACE_RUN;
            }
        }
        width = std::clamp(width, 0, 0xFFFFFF);
        r.w = (DWORD)width | bits;
        x += width;
    }
    m_pPos[m_nLength].x = x;
    m_pPos[m_nLength].y = 0;
    m_pPos[m_nLength].w = 0;
}

DWORD esText::ResetChrRelation(esFontSheet* sheet)
{
    DWORD* rel = MakeRelations();
    if (m_bRelationsCleared)
    {
        std::fill(rel, rel + m_nLength, 0u);
        m_bRelationsCleared = false;
    }
    esKKChars* rules = sheet ? sheet->m_kinsoku.GetActiveKinsoku() : nullptr;
    // Without rules both sets are empty, so they hold nothing.
    const BreakSet& heads = BreakSet::Of(0, rules ? rules->GetFirst() : nullptr, rules ? rules->GetFirstLength() : 0);
    const BreakSet& tails = BreakSet::Of(1, rules ? rules->GetLast() : nullptr, rules ? rules->GetLastLength() : 0);
    const DWORD* classes = CodeClasses();
    DWORD result = (m_wState & ES_TS_HAS_CHOICES) ? 1 : 0;
    // Read through locals: the stores into rel would otherwise reload the members each time.
    const WCHAR* text = m_pText;
    const int length = m_nLength;
    // Each code's class is found once, as the next code and then as this one; past the end
    // stands code 0, which is no next code.
    DWORD next = length > 0 ? classes[text[0]] : 0;
    bool prevLetter = false;
    for (int i = 0; i < length; i++)
    {
        const WCHAR c = text[i];
        const WCHAR n = i + 1 < length ? text[i + 1] : 0;
        const DWORD cls = next;
        next = classes[n];
        if (cls & kCodeAnchor) result |= 1;
        // A pair of surrogates is never cut, and nothing is cut in front of a mark that may
        // not begin a line.
        const bool nextTail = n && tails.Holds(n);
        const bool head = heads.Holds(c);
        DWORD f = cls & kCodeOwn;
        if ((cls & kCodeCuttable) && !nextTail) f |= REL_FORCED_BREAK;
        if (next & kCodeBreakableNext)
        {
            bool brk;
            switch (cls & kKindMask)
            {
            case kKindSpace: brk = n != 32; break;
            case kKindAlways: brk = true; break;
            case kKindNever: brk = false; break;
            case kKindHyphen: brk = (next & kCodeWide) || (prevLetter && (next & kCodeLetter)); break;
            default: brk = (next & kCodeWide) != 0; break;
            }
            if (brk && !head && !nextTail) f |= REL_BREAK_AFTER;
        }
        if (head && (cls & kCodeHigh)) f |= 0x400;
        rel[i] = f;
        prevLetter = (cls & kCodeLetter) != 0;
    }
    m_wState |= ES_TS_RELATION_VALID;
    return result;
}

WORD esText::GetPosFont(int index) const
{
    if (m_nLength <= 0) return m_wFont;
    CloseGap();
    if (index >= 0 && index < m_nLength && m_pText[index] >= 4 && m_pText[index] <= 8)
    {
        if (esCharEx* obj = dynamic_cast<esCharEx*>(GetChrObj(index))) return obj->GetFont();
    }
    const int at = std::clamp(index, 0, m_nLength - 1);
    for (int i = at; i >= 0; i--)
        if (m_pText[i] >= 32) return m_pFonts[i];
    for (int i = at + 1; i < m_nLength; i++)
        if (m_pText[i] >= 32) return m_pFonts[i];
    return m_wFont;
}

const esFont* esText::IsTab(esFontSheet* sheet, int index, WORD flag) const
{
    if (!sheet || index < 0 || index >= m_nLength || GetAt(index) != 9) return nullptr;
    const WORD fontIndex = GetFontAt(index);
    if (fontIndex >= sheet->GetCount()) return nullptr;
    const esFont* font = sheet->GetFont(fontIndex, 1.0f);
    if (!font || !font->IsExtraFont()) return nullptr;
    if (flag && !font->Is(flag)) return nullptr;
    return font;
}

void esText::remove_char_offsets(int from)
{
    CloseGap();
    if (!m_pPos || from < 0) return;
    int removed = 0;
    for (int i = from; i <= m_nLength; i++)
    {
        tag_ZABC& r = m_pPos[i];
        r.x -= removed;
        if (i < m_nLength && m_pText[i] == 9 && (r.w & POS_MEASURED_TAB) && r.y)
        {
            removed += r.y;
            r.y = 0;
            r.w &= ~(0xFFFFFFu | (3u << 27));
        }
    }
}
