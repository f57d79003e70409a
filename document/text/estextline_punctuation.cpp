// Western punctuation that is not part of a formula becomes full width: factorials, the commas
// of bracketed lists, decimal points and ratios in math fonts stay.
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"
#include "document/text/esfonttyper.h"
#include "document/text/estextline.h"
#include "document/text/estextline_undo_internal.h"

namespace
{
enum PunctNeighbour
{
    kPunctNone,
    kPunctOperand,
    kPunctOpen,
    kPunctClose,
    kPunctForeign,
};

bool PunctIsMathFont(esStyleSheet* sheet, WORD font)
{
    const esFont* f = sheet->GetStyleObj(font);
    return f && f->GetType() == ES_FONT_KIND_MATH;
}

// How the character at j reads beside a punctuation mark; codes 0 to 7 are neutral.
PunctNeighbour PunctClassify(const esTextLine* line, esStyleSheet* sheet, int j)
{
    if (j < 0 || j >= line->length()) return kPunctNone;
    const WCHAR c = line->GetAt(j);
    if (c <= 7) return kPunctNone;
    if (c == ES_CHR_OBJECT)
    {
        esChrObj* obj = line->GetChrObj(j);
        const bool math = obj && obj->isKindOf(esCharEx::ID()) && PunctIsMathFont(sheet, static_cast<esCharEx*>(obj)->GetFont());
        return math ? kPunctOperand : kPunctForeign;
    }
    if (c < 32 || !PunctIsMathFont(sheet, line->GetFontAt(j))) return kPunctForeign;
    if (c == u'(' || c == u'[' || c == u'{') return kPunctOpen;
    if (c == u')' || c == u']' || c == u'}') return kPunctClose;
    return kPunctOperand;
}

bool PunctIsMathDigit(const esTextLine* line, esStyleSheet* sheet, int j)
{
    if (j < 0) return false;
    const WCHAR c = line->GetAt(j);
    return c >= u'0' && c <= u'9' && PunctIsMathFont(sheet, line->GetFontAt(j));
}

// A comma inside a bracketed list: an opening bracket to the left across operands, and a
// closing one to the right before anything foreign or another opening bracket.
bool PunctIsListComma(const esTextLine* line, esStyleSheet* sheet, int i)
{
    int open = -1;
    for (int j = i - 1; j >= 0; j--)
    {
        const PunctNeighbour k = PunctClassify(line, sheet, j);
        if (k == kPunctNone || k == kPunctOperand) continue;
        if (k == kPunctOpen) open = j;
        break;
    }
    if (open < 0) return false;
    for (int j = open + 1; j < line->length(); j++)
    {
        const PunctNeighbour k = PunctClassify(line, sheet, j);
        if (k == kPunctClose) return true;
        if (k == kPunctForeign || k == kPunctOpen) return false;
    }
    return false;
}

// The full-width form the mark at i takes, or 0 when it stays.
WCHAR PunctFullWidth(const esTextLine* line, esStyleSheet* sheet, int i)
{
    const int before = i > 0 ? line->GetBeforPos(i - 1) : -1;
    const int after = line->GetAfterPos(i + 1);
    switch (line->GetAt(i))
    {
    case u'!':
        return before < 0 || PunctClassify(line, sheet, before) == kPunctOperand ? 0 : 0xFF01;
    case u',':
        return PunctIsListComma(line, sheet, i) ? 0 : 0xFF0C;
    case u'.':
        return PunctIsMathDigit(line, sheet, before) && PunctIsMathDigit(line, sheet, after) ? 0 : 0xFF0E;
    case u':':
        return before >= 0 && after >= 0 && PunctClassify(line, sheet, before) == kPunctOperand &&
                       PunctClassify(line, sheet, after) == kPunctOperand
                   ? 0
                   : 0xFF1A;
    case u';':
        return 0xFF1B;
    case u'?':
        return 0xFF1F;
    default:
        return 0;
    }
}
} // namespace

int esTextLine::Punctuation(esStyleSheet* sheet, const eRange& range, DWORD flags, esCaret* caret)
{
    if (!sheet || !Is(ES_TYPE_PARA)) return 0;
    const int from = range.GetStart() < 0 ? 0 : range.GetStart();
    int to = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    esFontTyper plain(sheet, ES_FONT_KIND_PLAIN, 0);
    int count = 0;
    for (int i = to - 1; i >= from; i--)
    {
        const WCHAR c = GetAt(i);
        if (c <= 32) continue;
        const WORD old = GetFontAt(i);
        const esFont* font = sheet->GetStyleObj(old);
        if (!font || font->IsLocked()) continue;
        if (font->GetType() != ES_FONT_KIND_PLAIN && font->GetType() != ES_FONT_KIND_MATH) continue;
        const WCHAR wide = PunctFullWidth(this, sheet, i);
        if (!wide) continue;
        esRecordCharExchange(this, i, c, old);
        CloseGap();
        m_pText[i] = wide;
        m_pFonts[i] = plain.TypeCharFont(wide, old, 0);
        OnChrChange(i, 1);
        count++;
        // A full-width mark carries its own spacing.
        if (i + 1 < m_nLength && GetAt(i + 1) == u' ')
        {
            if (caret) caret->OnDelContent(this, i + 1, 1);
            DeleteChar(i + 1);
            // Only a space inside the range shortens it.
            if (i + 1 < to) to--;
        }
    }
    if (count) SetModifiedFlags(1);
    EnumSelectedSubLines(sheet, from, to, caret,
                         [&](esTextLine* line, esCaret* held)
                         { count += line->Punctuation(sheet, eRange(line, 0, line->length()), flags, held); });
    return count;
}
