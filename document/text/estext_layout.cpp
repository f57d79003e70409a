// What layout asks of the character store: measuring characters into the layout records, the
// relation pass that marks break opportunities and punctuation, the font in force at a position
// and the tab queries.
#include <algorithm>
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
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
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsLetterLike(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c < 0x2000);
}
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

DWORD esText::GetRelation(int i) const
{
    if (i < 0 || i >= m_nLength || !m_pRelation) return 0;
    CloseGap();
    if (m_bRelationsCleared) return 0;
    return m_pRelation[i];
}

void esText::ResetChrPosition(int from, float scale, esFontSheet* sheet, eg_gui::GDC* dc, esAbcMap* map)
{
    CloseGap();
    if (!m_pPos || from < 0 || from > m_nLength) return;
    int x = m_pPos[from].x;
    for (int i = from; i < m_nLength; i++)
    {
        const WCHAR c = m_pText[i];
        tag_ZABC& r = m_pPos[i];
        r.x = x;
        r.y = 0;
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
        }
        else if (c >= 32)
        {
            const WORD font = m_pFonts[i];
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
    DWORD result = (m_wState & ES_TS_HAS_CHOICES) ? 1 : 0;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = m_pText[i];
        const WCHAR n = i + 1 < m_nLength ? m_pText[i + 1] : 0;
        const WCHAR p = i > 0 ? m_pText[i - 1] : 0;
        DWORD f = 0;
        if (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR) result |= 1;
        const bool visible = c >= 32 || c == ES_CHR_OBJECT;
        const bool wide = IsWideChar(c);
        // A pair of surrogates is never cut, and nothing is cut in front of a mark that may
        // not begin a line.
        const bool nextTail = n && rules && rules->IsTail(n);
        if (visible && !(c >= 0xD800 && c <= 0xDBFF) && !nextTail) f |= REL_FORCED_BREAK;
        if (n && n != 9 && n != 10)
        {
            bool brk = false;
            if (c == 32)
                brk = n != 32;
            else if (c == ES_CHR_OBJECT || wide || IsWideChar(n))
                brk = !(c >= 0xD800 && c <= 0xDBFF);
            else if (c == u'-' && IsLetterLike(p) && IsLetterLike(n))
                brk = true;
            if (brk && rules && (rules->IsHead(c) || rules->IsTail(n))) brk = false;
            if (brk) f |= REL_BREAK_AFTER;
        }
        if (c >= 0x2000)
        {
            f |= (DWORD)esFontSheet::IsPunc(c);
            if (rules && rules->IsHead(c)) f |= 0x400;
        }
        if (wide)
            f |= REL_STRETCH_WIDE;
        else if (c > 32)
            f |= REL_STRETCH_NARROW;
        rel[i] = f;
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
