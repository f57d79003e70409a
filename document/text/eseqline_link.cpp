// Where connecting strokes meet an equation line, and the line's ink for packed layouts.
#include <algorithm>
#include "document/layout/estxtrgionlist.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/eseqrgnbuffer.h"

namespace eseqline_link
{
// The tree template's node object, and its style's link kinds: the characters before it, or the
// node itself.
const WORD kTypeTreeNode = 28;
const WORD kLinkBefore = 0x1000;
const WORD kLinkNode = 0x2000;
// Relation bits: automatic spacing on both sides of a character.
const DWORD kAutoSpaceBoth = 0x3000;

// Accepts null. The class test beside the type number is what makes the callers' casts to esCharEx
// valid.
int IsTreeNode(const esChrObj* obj)
{
    return obj && obj->type() == kTypeTreeNode && obj->isKindOf(esCharEx::ID());
}

// Leaves both at 0 when the sheet, its metrics or the font is missing, so callers need not preset
// them.
void FontAscDesc(esFontSheet* sheet, WORD index, float scale, int& ascent, int& descent)
{
    ascent = descent = 0;
    esFontMetrics* metrics = sheet ? sheet->GetMetrics() : nullptr;
    esFont* font = sheet ? sheet->GetFont(index, scale) : nullptr;
    if (metrics && font) metrics->GetAscDesc(font, ascent, descent);
}
} // namespace eseqline_link

using namespace eseqline_link;

// ---------------------------------------------------------------- region buffer

void esRgnBuffer::AddRect(int left, int right, int ascent, int descent)
{
    // An empty or reversed span is widened to one unit: 10 to 10 becomes 10 to 11.
    if (right <= left) right = left + 1;
    // Heights are relative to the baseline at 0, so ascent 30 and descent 8 give a top of -30 and
    // a bottom of 8.
    m_rects.push_back(RECT{left, -ascent, right, descent});
}

esTxtRgionNode* esRgnBuffer::TakeNode(esTxtRgionList* list, const esEQLine* line)
{
    if (m_rects.empty()) return nullptr;
    auto* node = new esTxtRgionNode(line, std::move(m_rects));
    // Leaves the buffer empty for the next line, even when there is no list and the node is
    // deleted.
    m_rects.clear();
    if (list) return list->Add(node);
    delete node;
    return nullptr;
}

// ---------------------------------------------------------------- link points

POINT esEQLine::GetLinkPoint(int x, int y, esFontSheet* sheet, int flags, float scale) const
{
    int first = 0, last = m_nLength;
    // Flag 4 asks for a point at the line's side, where the narrowing to a tree node is ignored.
    if ((flags & 0x20) && !(flags & 4))
    {
        for (int k = 0; k < m_wObjCount; k++)
        {
            const esChrObj* obj = m_ppObjs ? m_ppObjs[k] : nullptr;
            if (!IsTreeNode(obj)) continue;
            const WORD kind = static_cast<const esCharEx*>(obj)->GetStyle() & 0xF000;
            if (kind != kLinkBefore && kind != kLinkNode) continue;
            // With the node at 3, one kind gives the range 0 to 3 and the other 3 to 4. The first
            // node of either kind decides.
            const int pos = std::clamp(obj->Pos(), 0, m_nLength);
            if (kind == kLinkBefore)
                last = pos;
            else
            {
                first = pos;
                last = std::min(pos + 1, m_nLength);
            }
            break;
        }
    }
    POINT p{0, 0};
    if (flags & 4)
    {
        const int h = sheet ? sheet->GetFontHeight(m_wFont, scale) : 0;
        // Three tenths of the font height above the baseline: ascent 50 and height 45 give 37.
        // Without a sheet the point lies on the baseline.
        p.y = m_nAscent - (int)(0.3 * h);
        p.x = (flags & 2) ? m_nWidth : CharX(first);
    }
    else
    {
        // An empty range, such as a node at position 0 linked by what precedes it, falls back to
        // the middle of the line.
        p.x = first < last ? (CharX(first) + CharX(last)) / 2 : m_nWidth / 2;
        p.y = (flags & 8) ? Height() : 0;
    }
    p.x += x;
    p.y += y;
    return p;
}

void esEQLine::GetVertLinkPos(int& left, int& right, int& ascent, int& descent, esFontSheet* sheet,
                              float scale) const
{
    if (m_nLength == 0)
    {
        left = right = m_nWidth / 2;
        ascent = m_nAscent;
        descent = m_nDescent;
        return;
    }
    int p = CharX(1);
    const WCHAR c = GetAt(0);
    WORD font = GetFontAt(0);
    if (c == ES_CHR_OBJECT || c == ES_CHR_NOTE)
    {
        const esChrObj* obj = GetChrObj(0);
        const esCharEx* ex = obj && obj->isKindOf(esCharEx::ID()) ? static_cast<const esCharEx*>(obj) : nullptr;
        ascent = ex ? ex->m_nAscent : m_nAscent;
        descent = ex ? ex->m_nDescent : m_nDescent;
        font = ex ? ex->GetFont() : m_wFont;
    }
    else if (c < 32)
    {
        ascent = m_nAscent;
        descent = m_nDescent;
        font = m_wFont;
    }
    else
        FontAscDesc(sheet, font, scale, ascent, descent);
    // The automatic space is taken off the first character's right edge, so that the middle found
    // below is nearer to that of its ink. An edge at 50 with height 55 becomes 41.
    if ((GetRelation(0) & kAutoSpaceBoth) == kAutoSpaceBoth && sheet)
        p -= (int)(0.18 * sheet->GetFontHeight(font, scale));
    left = (CharX(0) + p) / 2;
    // Mirrors the left position within the width instead of measuring the last character: 20 in a
    // width of 200 gives 180.
    right = m_nWidth - left;
}

// ---------------------------------------------------------------- ink

void esEQLine::GetRgnInfo(esRgnBuffer* buffer, esFontSheet* sheet, float scale) const
{
    if (!buffer) return;
    int nodes = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        const esChrObj* obj = GetChrObj(i);
        if (!IsTreeNode(obj)) continue;
        // A tree adds the ink of its own lines, its body after its leading width.
        const esCharEx* node = static_cast<const esCharEx*>(obj);
        // Only nodes that report ink count; if none does, the whole line becomes one rectangle.
        if (node->GetRgnInfo(buffer, this, CharX(i) + node->m_abc.abcA)) nodes++;
    }
    if (nodes == 0 || m_nLength == 0)
    {
        buffer->AddRect(0, m_nWidth, m_nAscent, m_nDescent);
        return;
    }
    int first = -1, last = -1, ascent = 0, descent = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        // Nodes are left out of the remaining ink's extent, though one standing between other
        // characters still lies inside the span from first to last.
        if (c == ES_CHR_OBJECT && IsTreeNode(GetChrObj(i))) continue;
        if (first < 0) first = i;
        last = i;
        int a = 0, d = 0;
        if (c == ES_CHR_OBJECT)
        {
            const esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID()))
            {
                a = static_cast<const esCharEx*>(obj)->m_nAscent;
                d = static_cast<const esCharEx*>(obj)->m_nDescent;
            }
        }
        else if (c >= 32)
            FontAscDesc(sheet, GetFontAt(i), scale, a, d);
        ascent = std::max(ascent, a);
        descent = std::max(descent, d);
    }
    if (first < 0) return;
    // When nothing measured has any height, as with control codes alone, the line's own font
    // supplies it.
    if (ascent == 0 && descent == 0) FontAscDesc(sheet, m_wFont, scale, ascent, descent);
    // The line's ascent and descent cap the ink, so the rectangle never reaches beyond the line's
    // height.
    buffer->AddRect(CharX(first), CharX(last + 1), std::min(ascent, m_nAscent), std::min(descent, m_nDescent));
}
