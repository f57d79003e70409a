#pragma once
// The doubly linked entry lists of the curve kernel (scan lists, junction fans): entries with
// m_pNext and m_pPrev between a head and a tail pointer that the list owns.

// Links e in before `before`, or at the tail when before is null.
template <class E> void ChainInsertBefore(E*& head, E*& tail, E* e, E* before)
{
    e->m_pNext = before;
    e->m_pPrev = before ? before->m_pPrev : tail;
    if (e->m_pPrev)
        e->m_pPrev->m_pNext = e;
    else
        head = e;
    if (before)
        before->m_pPrev = e;
    else
        tail = e;
}

// Takes e out of the list (not deleted); its own links are cleared.
template <class E> void ChainUnlink(E*& head, E*& tail, E* e)
{
    if (e->m_pPrev)
        e->m_pPrev->m_pNext = e->m_pNext;
    else
        head = e->m_pNext;
    if (e->m_pNext)
        e->m_pNext->m_pPrev = e->m_pPrev;
    else
        tail = e->m_pPrev;
    e->m_pNext = e->m_pPrev = nullptr;
}
