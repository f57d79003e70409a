// The page a paragraph was laid out on, as the document page that holds it counts pages.
#include "document/para/espara.h"
#include "document/doc/esdocpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"

namespace
{
// The local page of the paragraph's first row and the document page around it; null when either
// is missing.
esDocPage* ParaPageOf(const esPara* para, int& local)
{
    const esColumn* column = para->GetFirstColumn();
    if (!column || !column->isKindOf(esMainColumn::ID())) return nullptr;
    local = column->GetPgIdx();
    for (esObject* o = para->GetParent(); o; o = o->GetParent())
        if (o->isKindOf(esDocPage::ID())) return static_cast<esDocPage*>(o);
    return nullptr;
}
} // namespace

int esPara::GetPageNumber() const
{
    int local = 0;
    esDocPage* page = ParaPageOf(this, local);
    return page ? page->GetPageNumber(local) : 0;
}

int esPara::GetGPage() const
{
    int local = 0;
    esDocPage* page = ParaPageOf(this, local);
    return page ? local + page->GetStartGPage() : -1;
}
