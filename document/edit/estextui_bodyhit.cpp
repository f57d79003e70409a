// The body's hit test for the mouse: the note box or the body text of a page.
#include "document/edit/estextui.h"

#include "document/doc/espagelist.h"

esObject* esTextUI::HitTestBodyUI(POINT pt, int flag)
{
    esPageList* list = get_ppl();
    return list ? list->HitTestNoteBox(pt, flag) : nullptr;
}
