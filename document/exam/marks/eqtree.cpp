/*
 * Links folders and stems into an owning tree, builds path text by recursing up to the parentless
 * root, and loads a stem's exam item on demand.
 */
#include "document/exam/marks/eqtree.h"
#include "base/zchain.h"
#include "document/exam/marks/esexamitem.h"

void eqFolder::Add(eqTreeItem* item)
{
    if (!item) return;
    item->m_pParent = this;
    zChain<eqTreeItem>{&eqTreeItem::m_pNext, m_pFirst, m_pLast}.Append(item);
}

void eqFolder::Clear()
{
    zChain<eqTreeItem>{&eqTreeItem::m_pNext, m_pFirst, m_pLast}.DeleteAll();
}

void eqFolder::GetPath(zwstr& out) const
{
    if (!m_pParent) return;
    m_pParent->GetPath(out);
    out << m_strName.GetString() << u" \\ ";
}

eqStem::eqStem() = default;
eqStem::~eqStem() = default;

esExamItem* eqStem::GetExam()
{
    if (m_pItem) return m_pItem.get();
    auto item = std::make_unique<esExamItem>();
    // A failed load drops the local item and leaves m_pItem null.
    if (!item->LoadFromExam(m_exam, 1)) return nullptr;
    m_pItem = std::move(item);
    return m_pItem.get();
}

void eqStem::GetPath(zwstr& out) const
{
    if (m_pParent) m_pParent->GetPath(out);
}
