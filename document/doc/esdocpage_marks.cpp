// Bookmarks placed on a document page while its text is laid out.
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"

void esDocPage::AddBookMark(esTmplBookMark* mark)
{
    esTextLine* line = mark ? mark->GetOwnLine() : nullptr;
    if (!line || !line->isKindOf(esPara::ID())) return;
    const ePos pos(line, mark->Pos(), ES_TRIM_BEFORE);
    esParaRow* row = static_cast<esPara*>(line)->GetRow(pos);
    if (!row) return;
    RECT rc{0, 0, 0, 0};
    esMainColumn* column = row->GetChrRect(pos, &rc);
    if (!column) return;
    mark->ResetPagePositon(this, column->m_wPageIndex, POINT{rc.left, rc.top});
    if (!mark->IsRegistered())
        if (esPageList* list = GetPPL()) list->RegisterBookmark(mark);
}
