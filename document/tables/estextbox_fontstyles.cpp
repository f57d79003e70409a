// A placeholder's text box formats by outline level: a font change reaches every paragraph of
// the levels the selection touches, not only the selected characters.
#include "document/tables/estextbox.h"

#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

void esTextBox::SetFontStyles(const BYTE* levels, const esFont* font, DWORD mask, esStyleSheet* sheet)
{
    if (!levels || !font || !sheet) return;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        const esParaStyle* style = static_cast<esPara*>(line)->GetStyle(sheet);
        const int level = style ? style->GetLevel() : 0;
        if (level < 0 || level > 7 || levels[level] != 1) continue;
        line->ModifyFonts(font, mask, 0, sheet, eRange(line, 0, line->length()), esObject::GetUndo());
    }
}
