// How scripts and accents align with what stands beside them: the neighbour's height and the
// indent a slanted or overhanging letter asks for.
#include <algorithm>
#include "base/znocopy.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/esglyphextent.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"

namespace
{
// A device context for measuring: the given one, else a screen-compatible one of its own.
class ChrMetricsDC
{
public:
    explicit ChrMetricsDC(eg_gui::GDC* gdc) : m_hdc(gdc ? gdc->GetSafeHdc() : nullptr), m_own(nullptr)
    {
        if (!m_hdc) m_hdc = m_own = CreateCompatibleDC(nullptr);
    }
    ~ChrMetricsDC()
    {
        if (m_own) DeleteDC(m_own);
    }
    Z_NO_COPY(ChrMetricsDC);
    HDC get() const { return m_hdc; }

private:
    HDC m_hdc;
    // Set only when the context was created here; the destructor deletes this one and leaves a
    // borrowed handle to its owner.
    HDC m_own;
};

// The big operator in limits style whose box holds the text at its start, else null.
esTmplGiant* ChrMetricsLimitsOwner(esText* text)
{
    esObject* box = text ? text->GetParent() : nullptr;
    esObject* owner = box ? box->GetParent() : nullptr;
    if (!owner || !owner->Is(25) || !owner->isKindOf(esTmplGiant::ID())) return nullptr;
    esTmplGiant* item = static_cast<esTmplGiant*>(owner);
    // The mask ignores bits 3 to 6: style 0x91 passes, 0x82 does not.
    return (item->GetStyle() & 0x87) == 0x81 ? item : nullptr;
}

// The advance of character i from the text's layout records; 0 without records.
int ChrMetricsAdvance(esText* text, int i)
{
    if (!text->isKindOf(esTextLine::ID())) return 0;
    const tag_ZABC* records = static_cast<esTextLine*>(text)->GetLayoutRecords();
    return records ? records[i].Width() : 0;
}

// The x of character i from the layout records; 0 without them.
int ChrMetricsX(esText* text, int i)
{
    if (!text->isKindOf(esTextLine::ID())) return 0;
    const tag_ZABC* records = static_cast<esTextLine*>(text)->GetLayoutRecords();
    return records ? records[i].x : 0;
}

// Builds the logical font at the given zoom and passes m_wWidth on as the horizontal scale in
// percent. Without a sheet or a font the indent is 0.
int ChrMetricsLetterIndent(HDC dc, esFontSheet* sheet, WCHAR ch, int advance, WORD fontIndex, float zoom, int after,
                           int upper)
{
    esFont* font = sheet ? sheet->GetFont(fontIndex, zoom) : nullptr;
    if (!font) return 0;
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    return esCharEx::GetScriptIndent(dc, ch, advance, lf, font->m_wWidth, after, upper);
}
} // namespace

int esCharEx::GetObjSize(esCharEx* asker)
{
    switch (m_wType)
    {
    // These types end the scan without giving a size, so the asker keeps the zeros it started
    // with.
    case 17: case 23: case 27: case 28: case 29: case 30: case 34: case 37: case 64: return 1;
    case 33: case 80: case 129: return 0;
    case 22:
        // Type 22 is passed over unless style bit 0x10 is set; then its size is copied as in the
        // default case.
        if (!(m_wStyle & 0x10)) return 0;
        break;
    default: break;
    }
    asker->m_nAscent = m_nAscent;
    asker->m_nDescent = m_nDescent;
    return 1;
}

void esCharEx::SetAsLastAscAndDesc(int forward, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    // Cleared first, because several returns below leave without measuring.
    m_nAscent = m_nDescent = 0;
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esText::ID())) return;
    esText* text = static_cast<esText*>(parent);
    const int n = text->length();
    int i = forward ? m_nPos + 1 : m_nPos - 1;
    if (!forward && m_nPos <= 0)
    {
        if (esTmplGiant* limits = ChrMetricsLimitsOwner(text)) limits->GetOwnAscDesc(m_nAscent, m_nDescent);
        return;
    }
    for (; i >= 0 && i < n; i += forward ? 1 : -1)
    {
        const WCHAR c = text->GetAt(i);
        // The first character from 32 up decides, a space included, and nothing beyond it is
        // looked at.
        if (c >= 32)
        {
            if (!sheet) return;
            esGlyphExtent measurer(1, 1);
            measurer.Reset(sheet->GetFont(text->GetFontAt(i), zoom));
            measurer.Add(c);
            ChrMetricsDC dc(gdc);
            int ascent = 0, descent = 0;
            measurer.Measure(dc.get(), ascent, descent);
            m_nAscent = ascent;
            m_nDescent = descent;
            return;
        }
        // Other codes below 32, such as tabs and table anchors, are passed over.
        if (c != ES_CHR_OBJECT) continue;
        esChrObj* obj = text->GetChrObj(i);
        if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
        esCharEx* neighbour = static_cast<esCharEx*>(obj);
        if (neighbour->IsModified())
        {
            if (!forward) return;
            // The template is laid out before its size is read. A stale object of another kind is
            // read with the measures it has.
            if (neighbour->isKindOf(esTextItem::ID()))
                static_cast<esTextItem*>(neighbour)->ResetObjSize(gdc, sheet, level, zoom);
        }
        if (neighbour->GetObjSize(this)) return;
    }
}

int esCharEx::calc_script_indent(int after, int upper, eg_gui::GDC* gdc, esFontSheet* sheet, float zoom)
{
    if (after) return 0;
    int k = upper ? 1 : 0;
    // The script is pulled back when k differs from upper. For type 22 that is when bit 0x40 is
    // clear for an upper script, or 0x80 for a lower one. For type 33 it is when the 0x300 field
    // equals 0x200 for an upper script, or differs from it for a lower one.
    if (m_wType == 22)
        k = upper ? ((m_wStyle & 0x40) != 0) : ((m_wStyle & 0x80) == 0);
    else if (m_wType == 33)
        k = (m_wStyle & 0x300) != 0x200;
    const int fontHeight = sheet ? sheet->GetFontHeight(m_wFont, zoom) : 0;
    if ((upper != 0) != (k != 0))
    {
        // The pull is a quarter of the font height, but no more than the object's width: height 40
        // and width 6 give -6. If the letter before the object asks for 2 to the right, -4
        // remains.
        int result = -std::min(fontHeight / 4, Width());
        esObject* parent = GetParent();
        if (m_nPos > 0 && parent && parent->isKindOf(esText::ID()))
        {
            esText* text = static_cast<esText*>(parent);
            const WCHAR before = text->GetAt(m_nPos - 1);
            if (before >= 32)
            {
                ChrMetricsDC dc(gdc);
                // The x records give the distance from the letter to this object as laid out,
                // which is then compared with the letter's own width.
                const int advance = ChrMetricsX(text, m_nPos) - ChrMetricsX(text, m_nPos - 1);
                const int extra = ChrMetricsLetterIndent(dc.get(), sheet, before, advance, text->GetFontAt(m_nPos - 1),
                                                         zoom, 0, 1);
                if (extra > 0) result += extra;
            }
        }
        // A large letter indent can cancel the pull but never pushes the script right.
        return result < 0 ? result : 0;
    }
    if (upper && isKindOf(esTmplBrace::ID()))
    {
        // At font height 200 the four listed styles give -20 and the others -10.
        switch (m_wStyle & 0x0F)
        {
        case 1: case 4: case 8: case 9: return -fontHeight / 10;
        default: return -fontHeight / 20;
        }
    }
    return 0;
}

int esCharEx::CalcScriptIndent(esText* text, int after, int upper, eg_gui::GDC* gdc, esFontSheet* sheet, float zoom)
{
    int from, to;
    if (text)
    {
        if (!text->length()) return 0;
        // The end is exclusive in both directions: five characters are read from 4 to 0 with to at
        // -1, or from 0 to 4 with to at 5.
        from = after ? 0 : text->length() - 1;
        to = after ? text->length() : -1;
    }
    else
    {
        esObject* parent = GetParent();
        if (!parent || !parent->isKindOf(esText::ID())) return 0;
        text = static_cast<esText*>(parent);
        if (after)
        {
            from = m_nPos + 1;
            to = text->length();
            if (from >= to) return 0;
        }
        else
        {
            // At the start of a limits box a lower script takes the operator's own indent, while
            // an upper one gets 0.
            if (m_nPos <= 0)
            {
                if (upper) return 0;
                esTmplGiant* limits = ChrMetricsLimitsOwner(text);
                return limits ? limits->GetScriptIndent() : 0;
            }
            from = m_nPos - 1;
            to = -1;
        }
    }
    const int step = after ? 1 : -1;
    // The first letter or object met settles the answer. Tabs and empty object slots are skipped,
    // and any other control code ends the search with 0.
    for (int i = from; i != to; i += step)
    {
        const WCHAR c = text->GetAt(i);
        if (c >= 32)
        {
            ChrMetricsDC dc(gdc);
            return ChrMetricsLetterIndent(dc.get(), sheet, c, ChrMetricsAdvance(text, i), text->GetFontAt(i), zoom,
                                          after, upper);
        }
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = text->GetChrObj(i);
            if (!obj) continue;
            if (!obj->isKindOf(esCharEx::ID())) return 0;
            return static_cast<esCharEx*>(obj)->calc_script_indent(after, upper, gdc, sheet, zoom);
        }
        if (c == 9) continue;
        return 0;
    }
    return 0;
}
