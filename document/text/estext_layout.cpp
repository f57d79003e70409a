// What layout asks of the character store: measuring characters into the layout records, the
// font in force at a position and the tab queries.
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
#include "document/text/estext_position_internal.h"

namespace
{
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
    auto it = m_map.find(Key(font, c));
    if (it != m_map.end()) return it->second.abcA + (int)it->second.abcB + it->second.abcC;
    ABC abc = {0, 0, 0};
    if (sheet && !sheet->GetMetrics()->GetCharABC(dc, sheet->GetFont(font, 1.0f), c, &abc)) abc = ABC{0, 0, 0};
    m_map.emplace(Key(font, c), abc);
    return abc.abcA + (int)abc.abcB + abc.abcC;
}

int esAbcMap::Lookup(const esFont* font, WCHAR c, ABC& abc) const
{
    if (!font) return 0;
    auto it = m_map.find(Key(font->m_wIndex, c));
    if (it == m_map.end()) return 0;
    abc = it->second;
    return 1;
}

void esAbcMap::Store(const esFont* font, WCHAR c, const ABC& abc)
{
    if (font) m_map.emplace(Key(font->m_wIndex, c), abc);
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
    const DWORD* rels = RelationsInPlace();
    const int length = m_nLength;
    const bool inPara = Is(ES_TYPE_PARA) != 0;
    // The format of the last ordinary character: its kind, its automatic space (0.18 of its
    // height, half of it outside paragraphs) and its half width for a run of spaces.
    WORD spaceFont = 0xFFFF;
    bool spaceMath = false;
    int extra = 0, halfWidth = 0;
    // Kerning and compression, with the last format, its height and the code before (0 after
    // objects, tabs and line breaks).
    esPosPairs pairs(dc, sheet);
    const esFont* runFormat = nullptr;
    int runHeight = 0;
    WCHAR previous = 0;
    // Whether the last ordinary character was italic, and the last format's slant.
    bool previousItalic = false, runItalic = false;
    int i = from;
    auto takeFormat = [&](WORD font) {
        if (font == spaceFont) return;
        spaceFont = font;
        const esFont* format = sheet ? sheet->GetFont(font, scale) : nullptr;
        const bool wasMath = spaceMath;
        const int wasExtra = extra;
        spaceMath = format && format->GetType() == ES_FONT_KIND_MATH;
        runItalic = format && format->IsItalic();
        // Where the slant changes between two characters, a gap keeps the glyphs apart.
        if (previous > 32)
            x += esPosPairs::ItalicGap(previous, previousItalic, wasMath, wasExtra, runItalic, spaceMath, text[i]);
        runFormat = format;
        runHeight = sheet ? sheet->GetFontHeight(font, scale) : 0;
        extra = (int)(runHeight * 0.18);
        if (!inPara) extra /= 2;
        halfWidth = format ? format->GetHalfWidth() : 0;
    };
    // The automatic space wanted after i: both bits 0x10 and 0x20 of its relation byte.
    auto spaceAfter = [&](int i) { return rels && i + 1 < length && (rels[i] & 0x3000) == 0x3000; };
    for (; i < length; i++)
    {
        const WCHAR c = text[i];
        tag_ZABC& r = m_pPos[i];
        r.x = x;
        r.y = 0;
        if (c > 32 && cache && scale == 1.0f && fonts[i] == advancesFont && advances && (c >> 8) == pageHigh && page &&
            page[c & 0xFF] >= 0 && fonts[i] == spaceFont)
        {
            // The common case: a known advance in the format and page of the code before.
            const DWORD relation = rels ? rels[i] : 0;
            if (c < 127)
            {
                x += pairs.Kern(runFormat, previous, c, relation);
                r.x = x;
            }
            previous = c;
            int width = std::min(page[c & 0xFF], 0xFFFFFF);
            if (esPosPairs::WantsCompression(c, relation))
                r.y = pairs.Compress(runFormat, fonts[i], c, width, runHeight, relation);
            r.w = (DWORD)width | POS_SPACE_RUN;
            x += width;
            if (spaceAfter(i)) x += extra;
            continue;
        }
        int width = 0;
        int objectExtra = 0;
        DWORD bits = 0;
        if (c == 9 || c == 10 || c == ES_CHR_NOTE || c == ES_CHR_OBJECT) previous = 0;
        if (c < 32) previousItalic = false;
        if (c == 9)
        {
            if (inPara)
                bits = POS_MEASURED_TAB;
            else
            {
                // Outside paragraphs a tab reaches the next multiple of 4000.
                width = (x / 4000 + 1) * 4000 - x;
                bits = POS_SPACE_RUN;
            }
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
                // A choice mark lays out its label, a choice box its brackets and answer.
                else if (obj->IsModified() && obj->isKindOf(esChoice::ID()))
                    static_cast<esChoice*>(obj)->ResetObjSize(dc, sheet, 0, scale);
                else if (obj->IsModified() && obj->isKindOf(esChoiBox::ID()))
                    static_cast<esChoiBox*>(obj)->ResetObjSize(dc, sheet, 0, scale);
                width = obj->Width();
                // The object's automatic space: after a script 0.15 of its font's height, after
                // other objects 0.18, only where the relation wants one; after a root 0.08 always.
                const int height = sheet ? sheet->GetFontHeight(obj->GetFont(), scale) : 0;
                double share = 0;
                if (obj->isKindOf(esChoice::ID()))
                    share = 0;
                else if (spaceAfter(i))
                    share = (obj->Is(33) || (obj->Is(22) && !(obj->GetStyle() & 0x220))) ? 0.15 : 0.18;
                else if (obj->Is(18))
                    share = 0.08;
                objectExtra = (int)(height * share);
                if (!inPara) objectExtra /= 2;
            }
            // Laying an object out may have set a format's scale: the next character asks the
            // sheet for its format again, as measuring it would.
            advances = nullptr;
            page = nullptr;
            spaceFont = 0xFFFF;
        }
        else if (c >= 32)
        {
            const WORD font = m_pFonts[i];
            takeFormat(font);
            const DWORD relation = rels ? rels[i] : 0;
            x += pairs.Kern(runFormat, previous, c, relation);
            r.x = x;
            previous = c;
            previousItalic = runItalic;
            if (c == 32 && spaceMath)
                width = extra;
            else if (c == 32 && rels && (rels[i] & 0x4000))
                width = halfWidth;
            else
            {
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
                width = std::max(width, 0);
                r.y = pairs.Compress(runFormat, font, c, width, runHeight, relation);
            }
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
        if (c >= 32 && spaceAfter(i)) x += extra;
        x += objectExtra;
    }
    m_pPos[m_nLength].x = x;
    m_pPos[m_nLength].y = 0;
    m_pPos[m_nLength].w = 0;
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
