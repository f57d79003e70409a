#pragma once
// One font edited in the paragraph font dialog in fixed-size mode, as the bullet, numbering, tag
// and item template editors do: a bag without sheet is filled from the font, and on OK the
// dialog's changes are written back into it (a Cancel leaves it as it was).
#include <afxwin.h>

class esFont;

// Answers TRUE on OK. sample (optional) is the text the dialog's preview shows.
BOOL epEditSingleFont(esFont* font, const WCHAR* sample, CWnd* parent);

// A bullet's character chosen in the special-characters dialog (mode 0) with the font's face
// preselected; on OK code takes the character and the font's three face ids that of the chosen
// face. Answers TRUE on OK with a character.
BOOL epChooseBulletSymbol(WCHAR& code, esFont& font, CWnd* parent);
