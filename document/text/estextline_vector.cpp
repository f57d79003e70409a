// Letters of a selection written as vectors (arrow accents or the vector font) and back.
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"
#include "document/text/esvectorconverter.h"

namespace
{
const int kVectorUprightKind = 8;
const DWORD kVectorInWords = 0x20;
const DWORD kVectorOwnArrowFlag = 0x10000;

// Plain ASCII letters only; accented, Greek and other letters do not count as word neighbours.
bool VectorIsLetter(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The letter a vector template (a right arrow or harpoon over one character) stands for, or 0.
WCHAR VectorTemplateChar(const esTmplVector* vector, esFontSheet* sheet, DWORD flags)
{
    // Anything but a single line holding exactly one character yields 0, so the caller leaves the
    // template as it is.
    const WORD kind = vector->GetStyle();
    if (kind != 0x4011 && kind != 0x4022) return 0;
    const esEquBox* box = vector->box(0);
    const esTextLine* line = box ? box->GetFirst() : nullptr;
    if (!line || line->m_pNext || line->length() != 1) return 0;
    const WCHAR c = line->GetAt(0);
    if (!VECTOR_CONVERTER::IsVectorChar(c) || !sheet->IsVector(c, line->GetFontAt(0), flags)) return 0;
    return c;
}

// Two letters belong to one word when they share the font entry, or face and bold and italic.
bool VectorSameWordFont(esFontSheet* sheet, WORD a, WORD b)
{
    // Equal indices match without a lookup; differing ones need both entries, so a missing font
    // never joins a word.
    if (a == b) return true;
    const esFont* fa = sheet->GetStyleObj(a);
    const esFont* fb = sheet->GetStyleObj(b);
    return fa && fb && fa->m_wFontID == fb->m_wFontID &&
           (fa->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC)) == (fb->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC));
}

void VectorRecordFont(esTextLine* line, WORD old, int at)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    const bool fits = at <= 0xFFFF;
    // The block is packed as the old font word, the position and a run length of 1. Position 500
    // fits words, giving 2+2+2 = 6 bytes; 70000 needs ints, giving 2+4+4 = 10.
    const int size = fits ? 6 : 10;
    BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
    if (!block) zApiThrowMemoryException();
    memcpy(block, &old, 2);
    if (fits)
    {
        const WORD fields[2] = {(WORD)at, 1};
        memcpy(block + 2, fields, sizeof(fields));
    }
    else
    {
        const int fields[2] = {at, 1};
        memcpy(block + 2, fields, sizeof(fields));
    }
    undo->Rec_Data(line, fits ? ES_UNDO_FONTS_SHORT : ES_UNDO_FONTS_LONG, block, size);
}
} // namespace

// The low four bits of flags pick the direction: 0 turns arrow objects back into letters, 1 builds
// accents, other values switch the letter's font. So 0x21 means accents, with letters inside words
// included. Returns the number of changes, nested lines included.
int esTextLine::ConvertVector(esStyleSheet* sheet, const eRange& range, UINT flags)
{
    if (!sheet) return 0;
    const int from = range.GetStart() < 0 ? 0 : range.GetStart();
    const int to = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    const UINT mode = flags & 0xF;
    int count = 0;
    // Running backwards keeps the indices still to be visited valid whatever a replacement does
    // behind them.
    for (int i = to - 1; i >= from; i--)
    {
        const WCHAR c = GetAt(i);
        if (mode == 0)
        {
            esChrObj* obj = c == ES_CHR_OBJECT ? GetChrObj(i) : nullptr;
            if (!obj) continue;
            WCHAR plain = 0;
            if (obj->isKindOf(esTmplAcc::ID()))
                plain = static_cast<esTmplAcc*>(obj)->GetVectorChar(sheet, flags);
            else if (obj->isKindOf(esTmplVector::ID()))
                plain = VectorTemplateChar(static_cast<esTmplVector*>(obj), sheet, flags);
            if (plain && Replace(i, plain, kVectorUprightKind, sheet)) count++;
            continue;
        }
        // This must precede the font lookup: a placeholder's font word names an object slot, not a
        // font.
        if (c <= 32 || !VECTOR_CONVERTER::IsVectorChar(c)) continue;
        const WORD font = GetFontAt(i);
        if (!sheet->IsVector(c, font, flags)) continue;
        // A letter touching another in the same word font is left alone, so "ma" stays as it is.
        // Codes up to 7 are looked through, and neighbours outside the range are not seen: with
        // only "a" selected, it converts.
        if (!(flags & kVectorInWords))
        {
            int left = i - 1, right = i + 1;
            while (left >= from && GetAt(left) <= 7) left--;
            while (right < to && GetAt(right) <= 7) right++;
            const bool inWord = (left >= from && VectorIsLetter(GetAt(left)) && VectorSameWordFont(sheet, GetFontAt(left), font)) ||
                                (right < to && VectorIsLetter(GetAt(right)) && VectorSameWordFont(sheet, GetFontAt(right), font));
            if (inWord) continue;
        }
        if (mode == 1)
        {
            auto* accent = new esTmplAcc;
            const esFont* own = sheet->GetStyleObj(m_wFont);
            const DWORD extra = own && own->Is(kVectorOwnArrowFlag) ? 0 : kVectorOwnArrowFlag;
            accent->CreateVector(c, sheet, font, extra);
            // The line keeps the accent only when Replace succeeds; otherwise it is still owned
            // here.
            if (Replace(i, accent))
                count++;
            else
                delete accent;
            continue;
        }
        const WORD vector = sheet->MakeMathFont(c, kVectorUprightKind, font, 0);
        // An unchanged font needs no undo record and is not counted.
        if (vector == font) continue;
        VectorRecordFont(this, font, i);
        // m_pFonts is indexed directly below, so the gap has to be closed for i to be the
        // character's own entry.
        CloseGap();
        m_pFonts[i] = vector;
        OnChrChange(i, 1);
        SetModifiedFlags(0);
        count++;
    }
    // Lines inside selected objects are converted whole, by recursion with the same flags.
    EnumSelectedSubLines(sheet, from, to, nullptr,
                         [&](esTextLine* line, esCaret*) { count += line->ConvertVector(sheet, eRange(line, 0, line->length()), flags); });
    return count;
}
