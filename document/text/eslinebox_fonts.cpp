// A font change over a whole box: every line takes it over its whole length.
#include "document/text/eslinebox.h"

#include "document/text/erange.h"
#include "document/text/estextline.h"

void esLineBox::ModifyFonts(const esFont* font, DWORD mask, DWORD value, esFontSheet* sheet, esUndo* undo)
{
    for (esTextLine* line = m_pFirst; line; line = line->m_pNext) line->ModifyFonts(font, mask, value, sheet, eRange(line), undo);
}
