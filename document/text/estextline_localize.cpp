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
