// Selection ends: their undo record and owner tests.
#include "document/tables/essite.h"
#include "base/zarchive.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

void esSite::Serialize(esUndo* undo, zArchive& ar)
{
    if (ar.IsStoring())
    {
        Write(ar);
        return;
    }
    Read(ar, undo);
    // Outside data: the index is bounded by the line found; no line gives (null, 0, 2).
    if (m_pLine) Reset(*this);
    else Store(nullptr, 0, ES_TRIM_NORMAL);
}

int esSite::IsBoxOwner(const esObject* box) const
{
    return m_pLine && box && m_pLine->GetParent() == box ? 1 : 0;
}

int esSite::IsTableOwner(const esObject* table) const
{
    esObject* parent = m_pLine ? m_pLine->GetParent() : nullptr;
    return parent && table && parent->GetParent() == table ? 1 : 0;
}

esCell* esSite::GetCell(const esTable* table) const
{
    if (!m_pLine || !table) return nullptr;
    esObject* child = m_pLine->GetChildAt(table);
    return child && child->isKindOf(esCell::ID()) ? static_cast<esCell*>(child) : nullptr;
}

UINT esSite::lineIndex() const
{
    return m_pLine ? m_pLine->m_nOrder : 0;
}
