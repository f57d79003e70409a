#pragma once
// The bullet family of the property bag on a paragraph line: what the bullets dialog edits.
class esParaLine;
class esParaModifier;
class esPropManager;

// The bag's bullet items (group 0x5100) saved into the modifier's style: a clone of the line's
// bullet style (a new one only when 0x5121 was switched on and the bullet panel allows it) takes
// them and is entered; a bullet that comes out as none (code 32) leaves the style without one;
// with a bullet, a changed 0x5131 sets the special indent through a clone of the indent style.
void SaveParaBulletProp(esParaLine& line, esParaModifier& modifier, esPropManager* bag);
