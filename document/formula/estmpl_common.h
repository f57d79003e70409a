#pragma once
// Steps every formula template's layout takes with its font.
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

// trunc(h x factor): the templates' way of taking a part of the font height.
inline int esTmplPart(int h, float factor)
{
    return (int)((float)h * factor);
}

// The formula font of the template at the scale, or null when the sheet has none for the index.
inline esFont* esTmplFont(esFontSheet* sheet, WORD index, float scale)
{
    return sheet && index < sheet->GetCount() ? sheet->GetFont(index, scale) : nullptr;
}
