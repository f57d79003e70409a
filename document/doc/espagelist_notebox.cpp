// Which of a writing page's two text tables a point falls in: the notes at the page's foot or
// the body text.
#include "document/doc/espagelist.h"

#include "document/doc/esdocpage.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"

esObject* esPageList::HitTestNoteBox(POINT pt, int g)
{
    esDocPage* page = GetPage(g);
    if (!page || page->type() != ES_TYPE_TEXTPAGE || !page->isKindOf(esTextPage::ID())) return nullptr;
    const int local = g - page->GetStartGPage();
    // GetPage answers the last page for a G page past the end: that page does not own it.
    if (local < 0 || local >= page->GetPageCount()) return nullptr;
    esTopTable* body = static_cast<esTextPage*>(page)->GetTopTable();
    if (!body) return nullptr;
    esNoteTable* notes = body->GetNoteTable();
    const esNoteForm* form = notes ? notes->GetForm(local, 0) : nullptr;
    if (form && form->HitTestNotes(pt.x, pt.y)) return notes;
    return body;
}
