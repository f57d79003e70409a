// The caret's up and down moves across the local pages and sections of the body text.
#include "document/tables/estoptable_caret.h"

#include "document/layout/espageform.h"
#include "document/tables/estable.h"

namespace
{
const UINT kTopTableKeyUp = 38;
} // namespace

int esTopTableCaretVertMove(esTopTable* table, zPoint pt, int local, esCaret* caret, UINT key)
{
    if (!caret) return 0;
    const bool up = key == kTopTableKeyUp;
    // Sections follow one another through the page list: each is visited once.
    for (esTopTable* t = table; t;)
    {
        const int pages = t->GetPageCount();
        if (!t->IsModified() && local >= 0 && local < pages)
        {
            const RECT text = t->GetClientRect();
            const zPoint from(pt.x, up ? text.bottom : text.top);
            for (int i = local; up ? i >= 0 : i < pages; i += up ? -1 : 1)
            {
                esPageForm* form = t->GetPageForm(i, 0);
                // A form asked from outside its columns does not hand the move back.
                if (form && form->CaretVertMove(from, nullptr, caret, key)) return 1;
            }
        }
        t = up ? t->backEx() : t->nextEx();
        if (t) local = up ? t->GetPageCount() - 1 : 0;
    }
    return 0;
}
