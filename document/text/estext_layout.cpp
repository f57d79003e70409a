// What layout asks of the character store: measuring characters into the layout records, the
// font in force at a position and the tab queries.
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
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
#include "document/text/esequbox.h"
#include "document/text/esglyphextent.h"
#include "graphics/render/gdc.h"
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

// The widths (A, advance, C) of one format, 256 codes to a page, filled as codes come up. A page
// holds 16-bit advances (kUnknown: not measured; kAside: the glyph reaches out of its cell or
// is wider than 16 bits), small enough to stay in the cache; those few keep their widths aside.
struct KnownWidths
{
    int a, advance, c;
};

class FormatAdvances
{
public:
    static constexpr WORD kUnknown = 0xFFFF, kAside = 0xFFFE;
    // Fills known and answers 1 when c is measured.
    int Find(WCHAR c, KnownWidths& known) const
    {
        const WORD* page = m_pages[c >> 8].get();
        return page && page[c & 0xFF] != kUnknown ? Widths(page, c, known) : 0;
    }
    // The page of c's 256 codes; null while none of them is measured.
    const WORD* Page(WCHAR c) const { return m_pages[c >> 8].get(); }
    int Widths(const WORD* page, WCHAR c, KnownWidths& known) const
    {
        const WORD v = page[c & 0xFF];
        if (v == kAside)
            known = m_asides[c >> 8][c & 0xFF];
        else
            known = KnownWidths{0, v, 0};
        return 1;
    }
    void Store(WCHAR c, const ABC& abc)
    {
        std::unique_ptr<WORD[]>& page = m_pages[c >> 8];
        if (!page)
        {
            page.reset(new WORD[256]);
            std::fill(page.get(), page.get() + 256, kUnknown);
        }
        const int advance = std::clamp(abc.abcA + (int)abc.abcB + abc.abcC, 0, 0xFFFFFF);
        if (abc.abcA >= 0 && abc.abcC >= 0 && advance < kAside)
        {
            page[c & 0xFF] = (WORD)advance;
            return;
        }
        std::unique_ptr<KnownWidths[]>& asides = m_asides[c >> 8];
        if (!asides) asides.reset(new KnownWidths[256]());
        asides[c & 0xFF] = KnownWidths{abc.abcA, advance, abc.abcC};
        page[c & 0xFF] = kAside;
    }

private:
    std::unique_ptr<WORD[]> m_pages[256];
    std::unique_ptr<KnownWidths[]> m_asides[256];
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

namespace
{
// Where the position pass takes a character's widths: without a map the plain metrics' widths
// come from the thread's cache, looked up once per run of one format; other metrics (the tests'
// own) are asked every time, as they may change; with a map, the relayout's map.
class WidthSource
{
public:
    WidthSource(esFontSheet* sheet, eg_gui::GDC* dc, esAbcMap* map) : m_sheet(sheet), m_dc(dc), m_map(map)
    {
        m_metrics = !map && sheet ? sheet->GetMetrics() : nullptr;
        m_cache = m_metrics == esFontMetrics::GetDefault() ? &AdvanceCache::Get() : nullptr;
        if (m_cache) m_cache->CheckFontList();
    }
    // The widths of c when already measured in the format of the last code asked: 1 and known.
    int Quick(WORD font, WCHAR c, KnownWidths& known) const
    {
        if (!m_advances || font != m_font) return 0;
        const WORD* page = m_advances->Page(c);
        if (!page || page[c & 0xFF] == FormatAdvances::kUnknown) return 0;
        return m_advances->Widths(page, c, known);
    }
    ABC Get(WORD font, WCHAR c)
    {
        ABC abc{0, 0, 0};
        if (!m_cache)
        {
            if (m_map)
                abc = m_map->GetWidths(m_sheet, m_dc, font, c);
            else if (m_sheet && !m_sheet->GetMetrics()->GetCharABC(m_dc, m_sheet->GetFont(font, 1.0f), c, &abc))
                abc = ABC{0, 0, 0};
            return abc;
        }
        if (!m_advances || font != m_font)
        {
            // As GetCharAdvance asks for it: the format at scale 1.
            esFont* format = m_sheet->GetFont(font, 1.0f);
            m_advances = format ? m_cache->For(format) : nullptr;
            m_font = font;
        }
        if (KnownWidths known; m_advances && m_advances->Find(c, known))
            abc = ABC{known.a, (UINT)(known.advance - known.a - known.c), known.c};
        else if (m_metrics->GetCharABC(m_dc, m_sheet->GetFont(font, 1.0f), c, &abc))
        {
            if (m_advances) m_advances->Store(c, abc);
        }
        else
            abc = ABC{0, 0, 0};
        return abc;
    }
    // Laying an object out may have set a format's scale: the format is looked up again.
    void Forget() { m_advances = nullptr; }

private:
    esFontSheet* m_sheet;
    eg_gui::GDC* m_dc;
    esAbcMap* m_map;
    esFontMetrics* m_metrics;
    AdvanceCache* m_cache;
    FormatAdvances* m_advances = nullptr;
    WORD m_font = 0;
};

// The height of a text that is not a paragraph, run of one format by run: in mode 0 the formats'
// own ascent and descent, in modes 1 and 2 the ink of the run's characters (esGlyphExtent); the
// objects' boxes raise it too.
class RunHeights
{
public:
    RunHeights(esFontSheet* sheet, eg_gui::GDC* dc, int length, WORD mode)
        : m_sheet(sheet), m_hdc(dc ? dc->GetSafeHdc() : nullptr), m_ink((mode & 3) ? length : 1, mode & 3), m_mode(mode & 3)
    {
    }
    void Reset(esFont* format)
    {
        Flush();
        m_ink.Reset(format);
        m_format = format;
    }
    // In mode 0 only whether the run holds a character counts: its format tells the height.
    void Add(WCHAR c)
    {
        if (m_mode)
            m_ink.Add(c);
        else
            m_any = true;
    }
    void Raise(int ascent, int descent)
    {
        m_ascent = std::max(m_ascent, ascent);
        m_descent = std::max(m_descent, descent);
    }
    void Finish(int& ascent, int& descent)
    {
        Flush();
        ascent = m_ascent;
        descent = m_descent;
    }

private:
    void Flush()
    {
        if (!m_format || (m_mode ? m_ink.GetCount() == 0 : !m_any)) return;
        int a = 0, d = 0;
        if (m_mode == 0)
        {
            if (m_sheet) m_sheet->GetMetrics()->GetAscDesc(m_format, a, d);
            m_any = false;
        }
        else
            m_ink.Measure(m_hdc, a, d);
        Raise(a, d);
    }
    esFontSheet* m_sheet;
    HDC m_hdc;
    esGlyphExtent m_ink;
    int m_mode;
    esFont* m_format = nullptr;
    bool m_any = false;
    int m_ascent = 0, m_descent = 0;
};
// An object in the text lays itself out when stale and answers its width: a template typed into
// a paragraph would otherwise keep no width and draw nothing, and so would a canvas in line
// that was read or revived and not measured since.
int LayObject(esCharEx* obj, eg_gui::GDC* dc, esFontSheet* sheet, int arg, float scale)
{
    if (obj->IsModified() && obj->isKindOf(esTextItem::ID()))
        static_cast<esTextItem*>(obj)->RecalcLayout(dc, sheet, arg, scale);
    else if (obj->Is(64) && obj->isKindOf(esEmbedder::ID()) && static_cast<esEmbedder*>(obj)->IsUnmeasured())
        static_cast<esEmbedder*>(obj)->ResetObjSize(dc, sheet, arg, scale);
    // A choice mark lays out its label, a choice box its brackets and answer.
    else if (obj->IsModified() && obj->isKindOf(esChoice::ID()))
        static_cast<esChoice*>(obj)->ResetObjSize(dc, sheet, arg, scale);
    else if (obj->IsModified() && obj->isKindOf(esChoiBox::ID()))
        static_cast<esChoiBox*>(obj)->ResetObjSize(dc, sheet, arg, scale);
    else if (obj->IsModified() && obj->isKindOf(esPrivateChar::ID()))
        static_cast<esPrivateChar*>(obj)->ResetObjSize(dc, sheet, arg, scale);
    return obj->Width();
}

// The object's automatic space (in paragraphs): after a script 0.15 of its font's height, after
// other objects 0.18, only where the relation wants one; after a root 0.08 always; none after
// a choice.
int ObjectSpace(esCharEx* obj, esFontSheet* sheet, float scale, bool spaceAfter)
{
    const int height = sheet ? sheet->GetFontHeight(obj->GetFont(), scale) : 0;
    double share = 0;
    if (obj->isKindOf(esChoice::ID()))
        share = 0;
    else if (spaceAfter)
        share = (obj->Is(33) || (obj->Is(22) && !(obj->GetStyle() & 0x220))) ? 0.15 : 0.18;
    else if (obj->Is(18))
        share = 0.08;
    return (int)(height * share);
}

// How far a glyph reaching left of its cell (a negative A) moves right: all of it at the start
// of an equation box's line; in math formats all of it after nothing or an opening bracket,
// half of it after a character of another class.
int LeftReach(int a, int i, bool inEquBox, bool math, WCHAR previous, const DWORD* rels)
{
    if (a >= 0) return 0;
    if (i == 0 && inEquBox) return -a;
    if (!math) return 0;
    if (previous == 0 || previous == u'{' || previous == u'|' || previous == u'(' || previous == u'[') return -a;
    if (rels && i > 0 && (rels[i - 1] & 0xFF) != (rels[i] & 0xFF)) return -a / 2;
    return 0;
}

// A format's outline width and character spacing; none without a format.
std::pair<int, int> EdgeAndSpacing(const esFont* format)
{
    return format ? std::pair<int, int>(format->GetEdgeWidth(0), format->GetOffsetH()) : std::pair<int, int>(0, 0);
}

// The ascent and descent of a format, the width 0.
ESLINE_METRIC FormatHeight(esFontSheet* sheet, WORD font, float scale)
{
    ESLINE_METRIC metric;
    if (esFont* format = sheet ? sheet->GetFont(font, scale) : nullptr)
        sheet->GetMetrics()->GetAscDesc(format, metric.nAscent, metric.nDescent);
    return metric;
}
} // namespace

ESLINE_METRIC esText::ResetChrPosition(eg_gui::GDC* dc, int from, int arg, float scale, WORD mode, esFontSheet* sheet,
                                       esAbcMap* map)
{
    CloseGap();
    ESLINE_METRIC metric;
    // Nothing to measure: the text's own format tells the height.
    if (from == m_nLength) return FormatHeight(sheet, m_wFont, scale);
    if (!m_pPos || from < 0 || from > m_nLength) return metric;
    int x = m_pPos[from].x;
    WidthSource widths(sheet, dc, map);
    const WCHAR* text = m_pText;
    const WORD* fonts = m_pFonts;
    const DWORD* rels = RelationsInPlace();
    const int length = m_nLength;
    const bool inPara = Is(ES_TYPE_PARA) != 0;
    // Outside paragraphs the pass also finds the text's height, format run by format run.
    std::optional<RunHeights> heights;
    if (!inPara) heights.emplace(sheet, dc, length, mode);
    // The format of the last ordinary character: its kind, its automatic space (0.18 of its
    // height, half of it outside paragraphs) and its half width for a run of spaces.
    WORD spaceFont = 0xFFFF;
    bool spaceMath = false;
    int extra = 0, halfWidth = 0;
    // The last format's outline (its edge: half of it before the glyph, all of it after) and its
    // character spacing, which follows every position but the last.
    int edge = 0, spacing = 0;
    // Kerning and compression, with the last format, its height and the code before (0 after
    // objects, tabs and line breaks).
    esPosPairs pairs(dc, sheet);
    const esFont* runFormat = nullptr;
    int runHeight = 0;
    WCHAR previous = 0;
    // Whether the last ordinary character was italic, and the last format's slant.
    bool previousItalic = false, runItalic = false;
    // The right overhang of the last ordinary character (its negated C), kept off objects, tabs,
    // line breaks, a change of format and the end.
    int carry = 0;
    // The first character of a line in an equation box stands clear of the box's left side.
    const bool inEquBox = m_pParent && m_pParent->isKindOf(esEquBox::ID());
    int i = from;
    auto takeFormat = [&](WORD font) {
        if (font == spaceFont) return;
        spaceFont = font;
        esFont* format = sheet ? sheet->GetFont(font, scale) : nullptr;
        if (heights) heights->Reset(format);
        const bool wasMath = spaceMath;
        const int wasExtra = extra;
        spaceMath = format && format->GetType() == ES_FONT_KIND_MATH;
        runItalic = format && format->IsItalic();
        // Where the slant changes between two characters, a gap keeps the glyphs apart.
        if (previous > 32)
            x += std::max(esPosPairs::ItalicGap(previous, previousItalic, wasMath, wasExtra, runItalic, spaceMath, text[i]),
                          carry);
        runFormat = format;
        runHeight = sheet ? sheet->GetFontHeight(font, scale) : 0;
        extra = (int)(runHeight * 0.18);
        if (!inPara) extra /= 2;
        halfWidth = format ? format->GetHalfWidth() : 0;
        std::tie(edge, spacing) = EdgeAndSpacing(format);
    };
    // The automatic space wanted after i: both bits 0x10 and 0x20 of its relation byte.
    auto spaceAfter = [&](int i) { return rels && i + 1 < length && (rels[i] & 0x3000) == 0x3000; };
    auto leftReach = [&](int a, int i) { return LeftReach(a, i, inEquBox, spaceMath, previous, rels); };
    for (; i < length; i++)
    {
        const WCHAR c = text[i];
        tag_ZABC& r = m_pPos[i];
        r.x = x;
        r.y = 0;
        KnownWidths known;
        if (c > 32 && scale == 1.0f && fonts[i] == spaceFont && widths.Quick(fonts[i], c, known))
        {
            // The common case: a known advance in the format and page of the code before.
            const DWORD relation = rels ? rels[i] : 0;
            if (heights) heights->Add(c);
            if (c < 127) x += pairs.Kern(runFormat, previous, c, relation);
            int width = std::min(known.advance, 0xFFFFFF);
            if (esPosPairs::WantsCompression(c, relation))
                r.y = pairs.Compress(runFormat, fonts[i], c, width, runHeight, relation);
            x += leftReach(known.a, i);
            r.x = x;
            previous = c;
            r.w = (DWORD)width | POS_SPACE_RUN;
            r.y += edge / 2;
            x += width + edge + (spacing & -(int)(i + 1 < length));
            carry = known.c < 0 ? -known.c : 0;
            // Without a branch: automatic spaces come and go with the script, too often to guess.
            const int space = extra & -(int)(((relation & 0x3000) == 0x3000) & (i + 1 < length));
            x += space;
            carry = std::max(carry - space, 0);
            continue;
        }
        int width = 0;
        int objectExtra = 0;
        // What follows the cell: the outline and the spacing of its format.
        int cellEdge = 0, cellSpacing = 0;
        DWORD bits = 0;
        if (c == 9 || c == 10 || c == ES_CHR_NOTE || c == ES_CHR_OBJECT) previous = 0;
        if (c < 32) previousItalic = false;
        if (c == 9 || c == 10)
        {
            x += carry;
            carry = 0;
            r.x = x;
        }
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
                width = LayObject(obj, dc, sheet, arg, scale);
                if (heights) heights->Raise(obj->m_nAscent, obj->m_nDescent);
                if (carry && !obj->IsDependObject()) x += carry;
                r.x = x;
                objectExtra = ObjectSpace(obj, sheet, scale, spaceAfter(i));
                if (!inPara) objectExtra /= 2;
                std::tie(cellEdge, cellSpacing) = EdgeAndSpacing(sheet ? sheet->GetFont(obj->GetFont(), scale) : nullptr);
                r.y = cellEdge / 2;
            }
            carry = 0;
            // Laying an object out may have set a format's scale: the next character asks the
            // sheet for its format again, as measuring it would.
            widths.Forget();
            spaceFont = 0xFFFF;
        }
        else if (c >= 32)
        {
            const WORD font = m_pFonts[i];
            takeFormat(font);
            const DWORD relation = rels ? rels[i] : 0;
            x += pairs.Kern(runFormat, previous, c, relation);
            previousItalic = runItalic;
            if (heights) heights->Add(c);
            int a = 0, after = 0;
            if (c == 32 && spaceMath)
                width = extra;
            else if (c == 32 && rels && (rels[i] & 0x4000))
                width = halfWidth;
            else
            {
                const ABC abc = widths.Get(font, c);
                width = abc.abcA + (int)abc.abcB + abc.abcC;
                a = abc.abcA;
                after = abc.abcC;
                // A space has no overhang: all of its widths are its advance.
                if (c == 32) a = after = 0;
                if (scale != 1.0f)
                {
                    width = (int)(width * scale);
                    a = (int)(a * scale);
                    after = (int)(after * scale);
                }
                width = std::max(width, 0);
                r.y = pairs.Compress(runFormat, font, c, width, runHeight, relation);
            }
            x += leftReach(a, i);
            r.x = x;
            previous = c;
            carry = after < 0 ? -after : 0;
            cellEdge = edge;
            cellSpacing = spacing;
            r.y += edge / 2;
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
        x += width + cellEdge;
        if (i + 1 < length) x += cellSpacing;
        if (c >= 32 && spaceAfter(i))
        {
            x += extra;
            carry = std::max(carry - extra, 0);
        }
        x += objectExtra;
    }
    m_pPos[m_nLength].x = x + carry;
    m_pPos[m_nLength].y = 0;
    m_pPos[m_nLength].w = 0;
    metric.nWidth = x + carry;
    if (heights) heights->Finish(metric.nAscent, metric.nDescent);
    // The records now stand: the text's character rectangles may be asked again.
    EraseModifyFlags(0);
    return metric;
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
