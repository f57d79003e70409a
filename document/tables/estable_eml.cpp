// The tables' mark-up: the grid's size, each cell as a node and its paragraphs in groups.
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"

// Writes a table as a tree of nodes: the table emits its size and one child per cell, and each
// cell fills its child with its paragraphs. Flag bit 1 adds the cell's place, and the flags travel
// on down to the paragraphs.
void esCell::OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const
{
    if (!sheet || !node) return;
    if (flags & 1)
    {
        // A single cell stores row and column only; a merged one adds its spans, so rows 2 to 3 in
        // column 1 give 2, 1, 2, 1.
        if (m_wCol1 - m_wCol0 == 1 && m_wRow1 - m_wRow0 == 1)
            node->AddPrmEx(sheet, u"rc", m_wRow0, m_wCol0, 0);
        else
            node->AddPrmEx(sheet, u"rc", m_wRow0, m_wCol0, m_wRow1 - m_wRow0, m_wCol1 - m_wCol0, 0);
    }
    ndNode* target = node;
    ndNode* group = nullptr;
    const esPara* opener = nullptr;
    const esPara* previous = nullptr;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        const esPara* para = dynamic_cast<const esPara*>(line);
        if (!para) break;
        if (para->IsQueHead())
        {
            ndEnv* ques = sheet->new_env(u"ques");
            ques->SetFlags(3);
            ques->AddPrm(sheet, u"*kind", para->GetCompos().examhead(), 0);
            node->AddNode(ques);
            target = ques;
            // Dropping the group makes this paragraph open a new one inside the question instead
            // of joining the group before it.
            group = nullptr;
        }
        else if (previous && para->GetQues() != previous->GetQues())
        {
            // A paragraph of another question than the one before goes back to the cell.
            target = node;
            group = nullptr;
        }
        // Compared with the paragraph that opened the group, whose properties were written for all
        // of it. The opener is set whenever a group exists, so the null test must come first.
        if (!group || para->GetStyleIdx() != opener->GetStyleIdx() || para->m_wFont != opener->m_wFont)
        {
            group = sheet->new_nod(u"p");
            group->SetFlags(0x40);
            target->AddNode(group);
            para->OnSaveProp(sheet, group);
            opener = para;
        }
        para->OnSave(sheet, group, flags);
        previous = para;
    }
}

void esTable::OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const
{
    if (!sheet || !node) return;
    const int tableMode = IsTableMode();
    // A size of 1 is left out, and outside table mode a single column writes no row count either.
    if (tableMode || m_wCols > 1)
    {
        if (m_wCols > 1) node->AddPrm(sheet, u"cols", (int)m_wCols, 0);
        if (m_wRows > 1) node->AddPrm(sheet, u"rows", (int)m_wRows, 0);
    }
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        ndNode* child;
        if (tableMode)
        {
            child = sheet->new_nod(u"cell");
            child->SetFlags(0x80);
        }
        else
        {
            child = sheet->new_env(u"unit");
            child->SetFlags(3);
        }
        node->AddNode(child);
        cell->OnSave(sheet, child, flags);
    }
}
