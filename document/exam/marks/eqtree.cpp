#include "document/exam/marks/eqtree.h"
#include "document/exam/marks/esexamitem.h"

void eqFolder::Add(eqTreeItem* item)
{
    if (!item) return;
    item->m_pParent = this;
    item->m_pNext = nullptr;
    if (m_pLast)
        m_pLast->m_pNext = item;
    else
        m_pFirst = item;
    m_pLast = item;
}

void eqFolder::Clear()
{
    for (eqTreeItem* item = m_pFirst; item;)
    {
        eqTreeItem* next = item->m_pNext;
        delete item;
        item = next;
    }
    m_pFirst = m_pLast = nullptr;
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
    if (!item->LoadFromExam(m_exam, 1)) return nullptr;
    m_pItem = std::move(item);
    return m_pItem.get();
}

void eqStem::GetPath(zwstr& out) const
{
    if (m_pParent) m_pParent->GetPath(out);
}
