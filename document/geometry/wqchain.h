#pragma once
// The doubly linked entry lists of the curve kernel (scan lists, junction fans): entries with
// m_pNext and m_pPrev between a head and a tail pointer that the list owns.
#include "base/zlinks.h"

// The link steps of the list held by head and tail.
template <class E> zLinks<E> ChainLinks(E*& head, E*& tail)
{
    return {&E::m_pNext, &E::m_pPrev, head, tail};
}

// Links e in before `before`, or at the tail when before is null.
template <class E> void ChainInsertBefore(E*& head, E*& tail, E* e, E* before)
{
    ChainLinks(head, tail).Before(before, e);
}

// Takes e out of the list (not deleted); its own links are cleared.
template <class E> void ChainUnlink(E*& head, E*& tail, E* e)
{
    ChainLinks(head, tail).Unlink(e);
    e->m_pNext = e->m_pPrev = nullptr;
}
