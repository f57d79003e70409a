// Note boxes: their number and their columns.
#include "document/tables/esnotebox.h"
#include "document/layout/escolumn.h"

esNoteBox::~esNoteBox()
{
    for (esColumn* c = m_pFirstColumn; c;)
    {
        esColumn* next = c->m_pNext;
        delete c;
        c = next;
    }
}

void esNoteBox::AppendColumn(esMainColumn* column)
{
    if (!column) return;
    column->m_pNext = nullptr;
    column->m_pPrev = m_pLastColumn;
    if (m_pLastColumn)
        m_pLastColumn->m_pNext = column;
    else
        m_pFirstColumn = column;
    m_pLastColumn = column;
}
