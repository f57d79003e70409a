#pragma once
// The caret's up and down moves across the local pages and sections of the body text.
#include <windows.h>
#include "base/zgeometry.h"

class esCaret;
class esTopTable;

// Goes on with an up (38) or down move that left a page: the forms of local page local and the
// ones before it (up, each from its bottom edge) or after it (down, each from its top edge) are
// asked in turn at pt.x; past the section the move goes on in the previous text page's last
// local page or the next one's first, skipping pages of other kinds. 1 when the caret was placed.
int esTopTableCaretVertMove(esTopTable* table, zPoint pt, int local, esCaret* caret, UINT key);
