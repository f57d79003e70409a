#pragma once
// The body of a writing document's text page, as the outline tests walk it.
#include "document/doc/esdocpage.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

namespace doctest
{
// The page body's one cell.
inline esCellEx* BodyCell(esTextPage* page)
{
    return static_cast<esCellEx*>(page->GetTopTable()->GetFirstCell());
}

// Paragraph i of the page body.
inline esPara* BodyPara(esTextPage* page, int i)
{
    esTextLine* l = BodyCell(page)->GetFirst();
    while (i-- > 0)
        l = l->m_pNext;
    return static_cast<esPara*>(l);
}
} // namespace doctest
