// A line put into a box takes the font attributes of the text around it.
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

void esTextLine::LocalizeStyle(esStyleSheet* sheet, eStylizeMode mode, esParaStyle*, esUndo* undo)
{
    if (!sheet || mode == ES_STYLIZE_NONE) return;
    WORD reference = 0xFFFF;
    if (m_pPrev)
        reference = m_pPrev->GetPosFont(m_pPrev->length());
    else if (m_pNext)
        reference = m_pNext->GetPosFont(0);
    else
        return;
    if (reference == 0xFFFF) return;
    const esFont* font = sheet->GetStyleObj(reference);
    if (!font) return;
    ModifyFonts(font, 0x1F3C10, 0x80038054, sheet, eRange(this, 0, length()), undo);
}

void esTextLine::OnLocalizeStyle(esStyleSheet* sheet, esParaStyle* style, int keep, esUndo* undo)
{
    CheckGraphisOwner();
    LocalizeStyle(sheet, keep ? ES_STYLIZE_NONE : ES_STYLIZE_NEIGHBOUR, style, undo);
}

WORD esTextLine::ApplyFont(esFontSheet* fonts, WORD font, DWORD extra, esUndo* undo)
{
    if (font == 0xFFFF || !fonts) return font;
    const esFont* format = fonts->GetStyleObj(font);
    if (!format) return font;
    DWORD mask = 0x80000054;
    if (undo) mask |= esFontSheet::get_shield(0xFFFFFFFF);
    DWORD what = 0x1F3C10 | extra | 0x8000000;
    // An equation line without a history takes the strike parts too.
    if (!undo && m_wType == 3) what |= 0x10;
    ModifyFonts(format, what, mask, fonts, eRange(this, 0, length()), undo);
    return m_wFont;
}
