#pragma once
// The drop-cap family of the property bag on a paragraph: what the drop-cap dialog edits.
class esPara;
class esParaModifier;
class esPropManager;

// A drop cap in use loads itself; without one the dialog's defaults (remove 1, ignore the
// indent 1, own font 1, two lines, distance 5) and the font of the first character.
void LoadParaDropcapProp(esPara& para, esPropManager* bag);
// With item 0x5601 in the bag: a clone of the paragraph's drop-cap style (a new one in the first
// character's font) takes the bag and is entered into the modifier's style; the paragraph is
// laid out again.
void SaveParaDropcapProp(esPara& para, esParaModifier& modifier, esPropManager* bag);
