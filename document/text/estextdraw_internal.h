#pragma once
// Shared by the drawing of lines and paragraphs (not a public header).
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

// The font index that governs position i while drawing: an object's own font, else the font
// word.
inline WORD esDrawFontOf(const esText& text, int i)
{
    if (text.GetAt(i) == ES_CHR_OBJECT)
        if (esChrObj* obj = text.GetChrObj(i))
            if (obj->isKindOf(esCharEx::ID())) return static_cast<esCharEx*>(obj)->GetFont();
    return text.GetFontAt(i);
}
