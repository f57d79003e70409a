#include "ui/controls/xtreeview.h"

namespace
{
int IsWithin(const xTreeItem* item, const xTreeItem* top)
{
    for (const xTreeItem* i = item; i; i = i->GetParent())
        if (i == top) return 1;
    return 0;
}
} // namespace

xTreeView::xTreeView(xTree* tree) : m_pTree(tree) {}

xTreeView::~xTreeView() = default;

xTreeItem* xTreeView::InsertItem(xTreeItem* item, xTreeItem* parent)
{
    if (!item) return nullptr;
    return parent ? parent->InsertItem(item) : m_pTree->InsertItem(item);
}

void xTreeView::ForgetItemsUnder(xTreeItem* item)
{
    if (IsWithin(m_pSelected, item)) m_pSelected = nullptr;
    if (IsWithin(m_pCutting, item)) m_pCutting = nullptr;
    if (IsWithin(m_pDropHilight, item)) m_pDropHilight = nullptr;
    if (IsWithin(m_pCyclone, item))
    {
        m_pCyclone = nullptr;
        m_nCyclone = -1;
    }
}

int xTreeView::DeleteChild(xTreeItem* item)
{
    if (!item) return 0;
    ForgetItemsUnder(item);
    if (xTreeItem* parent = item->GetParent()) return parent->DeleteChild(item);
    return m_pTree->DeleteItem(item);
}

void xTreeView::Sort(xTreeItem* parent)
{
    if (parent)
        parent->Sort();
    else
        m_pTree->SortRoots();
}

int xTreeView::SelectItem(xTreeItem* item)
{
    if (item == m_pSelected) return 0;
    m_pSelected = item;
    return 1;
}

int xTreeView::SetDropHilightItem(xTreeItem* item)
{
    if (item == m_pDropHilight) return 0;
    m_pDropHilight = item;
    return 1;
}

int xTreeView::Expand(xTreeItem* item)
{
    if (!item) return 0;
    if (!item->IsLoaded() && !item->HasChildren())
    {
        xTreeEvent event;
        event.code = xTreeEvent::Expanding;
        event.item = item;
        OnEvent(event);
    }
    if (!item->HasChildren()) return 0;
    item->SetExpanded(1);
    return 1;
}

void xTreeView::Collapse(xTreeItem* item)
{
    if (item) item->SetExpanded(0);
}

void xTreeView::SetCycloneItem(xTreeItem* item)
{
    m_pCyclone = item;
    m_nCyclone = item ? 0 : -1;
}

int xTreeView::GetCyclone(int advance)
{
    if (advance && m_nCyclone >= 0)
    {
        if (m_pCyclone)
            ++m_nCyclone;
        else
            m_nCyclone = -1;
    }
    return m_nCyclone;
}

int xTreeView::OnEvent(xTreeEvent&)
{
    return 1;
}
