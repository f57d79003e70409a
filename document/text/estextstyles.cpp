// Marking the styles text uses before it is written (clipboard data, stored ranges): the text's
// fonts, its objects' fonts, and what boxes inside formulas use.
#include "document/animation/esrole.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

// Each kind of use has its own flag bits: 0x11 for the text's base font, 0x44 for its characters,
// 0x22 for objects. The base font is marked even for empty text.
void esText::CollectStyles(esStyleSheet* sheet, WORD flags, const eRange& range) const
{
    if (!sheet) return;
    sheet->CollectStyles(m_wFont, flags & 0x11);
    if (!m_nLength) return;
    const int from = range.GetStart() < 0 ? 0 : range.GetStart();
    const int to = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    for (int i = from; i < to; i++)
    {
        // For codes 4 to 8 the font entry is an object slot, so the object marks its own font
        // instead.
        const WCHAR c = GetAt(i);
        if (c > 8)
            sheet->CollectStyles(GetFontAt(i), flags & 0x44);
        else if (c >= 4)
            if (const esChrObj* obj = GetChrObj(i)) obj->CollectStyles(sheet, flags);
    }
}

void esCharEx::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (sheet) sheet->CollectStyles(m_wFont, flags & 0x22);
}

void esCharEx::ReplaceFontIndex(esFontSheet* fonts)
{
    if (fonts) ResetFont(fonts->UpdateIndex(m_wFont), nullptr);
}

void esTextItem::ReplaceFontIndex(esFontSheet* fonts)
{
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->ReplaceFontIndex(fonts);
    esCharEx::ReplaceFontIndex(fonts);
}

void esLineBox::ReplaceFontIndex(esFontSheet* fonts)
{
    for (esTextLine* line = m_pFirst; line; line = line->m_pNext) line->ReplaceFontIndex(fonts);
}

void esTextItem::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    esCharEx::CollectStyles(sheet, flags);
    // Boxes get only the low four bits. From 255 the item marks its own font with 0x22, while text
    // in a line box inside it marks its base font with 0x01 and its characters with 0x04.
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->CollectStyles(sheet, (WORD)(flags & 0x0F));
}

void esLineBox::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    for (esTextLine* line = m_pFirst; line; line = line->m_pNext) line->CollectStyles(sheet, flags, eRange(line));
    // The role is marked whatever the flags are, and once per box rather than per line.
    if (m_pRole) m_pRole->CollectStyles(sheet);
}

void eRange::ColloctStyle(esStyleSheet* sheet) const
{
    if (!sheet) return;
    // Each piece carries its own bounds, so a partly covered first or last line marks just the
    // fonts inside the range. Answering 0 keeps the walk going.
    EnumTextLines([sheet](const eRange& piece) {
        if (esTextLine* line = piece.GetLine1()) line->CollectStyles(sheet, 255, piece);
        return 0;
    });
}
