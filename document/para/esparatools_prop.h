#pragma once
// The toolbar, ruler, tab dialog and style brush families of the property bag on a paragraph.
#include <windows.h>

class esPara;
class esParaLine;
class esParaModifier;
class esPropManager;

// The style brush (family 26): style index, default font, leading, spacing, margin and the
// composition word (4 bytes) of the paragraph the brush was taken from.
void LoadParaBrushProp(esParaLine& line, esPropManager* bag);
// The brushed paragraph: its style brushed from the copied one (the bullet too for a paragraph
// of the same line kind and level, which also takes the default font), the copied leading,
// spacing and margin. Nothing without the 4-byte composition item.
void SaveParaBrushProp(esParaLine& line, esParaModifier& modifier, esPropManager* bag);
// The toolbar's indent toggles and states (0x5110, 0x5111, 0x5115-0x5117; a toggle is rewritten
// to the state it chose, so that every paragraph of a selection takes the same) and the spacing
// steps (0x5118 larger, 0x5119 smaller).
void SaveParaToolbarProp(esPara& para, esParaModifier& modifier, esPropManager* bag);
// The ruler's indent markers: left (0x5102) and right (0x5103) indents, first-line (0x5110) and
// other-lines (0x5111) starts, in layout units.
void SaveParaRulerProp(esPara& para, esParaModifier& modifier, esPropManager* bag);
// The tab dialog: the stops (0x5161, 32-bit words) and, in a page cell, its tab step / 40
// (0x5112).
void LoadParaTabProp(esPara& para, esPropManager* bag);
void SaveParaTabProp(esPara& para, esParaModifier& modifier, esPropManager* bag);
