#include <windows.h>

#include "document/doc/esoutline.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/text/estextline.h"

namespace {

esPara* FirstPara(const esCellEx* cell)
{
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        if (line->isKindOf(esPara::ID())) return static_cast<esPara*>(line);
    return nullptr;
}

} // namespace

esOutline* esCellEx::GetOutline(esStyleSheet* sheet)
{
    if (m_pOutline) return m_pOutline;
    m_pOutline = new esOutline(this);
    // A cell awaiting layout fills its outline when it is laid out.
    if (!IsModified()) m_pOutline->CheckOutlines(FirstPara(this), sheet);
    return m_pOutline;
}

void esCellEx::OnEndQuickRelayout(esPara* para, esStyleSheet* sheet)
{
    GetOutline(sheet)->CheckEntryChange(para, sheet);
}

void esCellEx::RefreshOutline(esStyleSheet* sheet)
{
    // A new outline of a clean cell is filled as it is made.
    const int fresh = !m_pOutline && !IsModified();
    esOutline* outline = GetOutline(sheet);
    if (!fresh) outline->CheckOutlines(FirstPara(this), sheet);
}
