#include "document/layout/esentry.h"

void esBaseEntry::Append(esEntry* entry)
{
    m_children.Add(entry);
    SetModifyFlags();
}

void esBaseEntry::SetModifyFlags()
{
    // Stops at the first marked entry: everything above it was marked with it.
    if (m_nModified) return;
    m_nModified = 1;
    if (m_pParent) m_pParent->SetModifyFlags();
}

void esBaseEntry::Clear()
{
    if (!m_children.GetCount()) return;
    m_children.Clear();
    m_nModified = 1;
}
