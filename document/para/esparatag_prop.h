#pragma once
// The tag family of the property bag on a paragraph: what the paragraph tag dialog edits.
class esPara;
class esParaModifier;
class esPropManager;

// The tag shown in front of the first row (the head's tag, else a bullet of a tag kind) loads
// its label items; a paragraph without one adds nothing.
void LoadParaTagProp(esPara& para, esPropManager* bag);

// The bag's tag items (group 0x5100) saved into the modifier's style: item 0x5125 left as
// loaded means the paragraph's own tag was edited (a clone of it takes the label items and is
// entered); set by the dialog it names the tag to use, 0 none. A changed 0x5134 gives the
// header mode (else -1); the bag's parameter says the change is for the whole document.
void SaveParaTagProp(esPara& para, esParaModifier& modifier, esPropManager* bag);
