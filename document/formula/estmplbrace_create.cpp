// A new bracket template: one box to type into, the bracket word in the template's style word.
#include "document/formula/estemplates.h"

void esTmplBrace::CreateItem(DWORD kind, esFontSheet* sheet)
{
    // Plain box flags, as the fraction's boxes.
    AddChild(1, 16);
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
}
