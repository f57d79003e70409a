// The bookmark under the pointer on a page table's page: the marks the document's registry
// placed on that page and local page, tested by their flags.
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/estmplmark.h"
#include "document/tables/estable.h"

esTmplBookMark* esTopTable::HitTestBookMark(int local, zPoint pt) const
{
    esDocPage* page = GetOwnPage();
    esPageList* list = page ? page->GetPPL() : nullptr;
    if (local < 0 || !list) return nullptr;
    for (esTmplBookMark* mark : list->GetBookMarks()->GetMarks())
    {
        int markLocal = 0;
        POINT at{0, 0};
        if (mark->GetPositionInfo(markLocal, at) == page && markLocal == local && mark->IsPtInMark(pt)) return mark;
    }
    return nullptr;
}
