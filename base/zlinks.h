#pragma once
// The link steps the doubly linked lists share (zList, zWstrList, zTypedPtrList), written once:
// nodes of type N with links named by member pointers, and the list's head and tail. A step at
// the front is the step at the back of the same list read backwards.
#include "base/zchain.h"

template <class N> struct zLinks
{
    N* N::*next;
    N* N::*prev;
    N*& head;
    N*& tail;

    zLinks Reversed() const { return {prev, next, tail, head}; }

    // Links n, in no list, at the tail.
    void AtTail(N* n) const
    {
        // The chain's append along next, with the back link to the old tail.
        n->*prev = tail;
        zChain<N>{next, head, tail}.Append(n);
    }
    void AtEnd(N* n, bool atTail) const { atTail ? AtTail(n) : Reversed().AtTail(n); }

    // Links n, in no list, behind where.
    void After(N* where, N* n) const
    {
        n->*prev = where;
        n->*next = where->*next;
        if (where->*next)
            (where->*next)->*prev = n;
        else
            tail = n;
        where->*next = n;
    }
    void Beside(N* where, N* n, bool after) const { after ? After(where, n) : Reversed().After(where, n); }
    // Links n, in no list, behind where (at the head without one), or in front of it (at the tail
    // without one).
    void Insert(N* where, N* n, bool after) const { where ? Beside(where, n, after) : AtEnd(n, !after); }
    // Links n, in no list, in front of before, or at the tail without one.
    void Before(N* before, N* n) const { Insert(before, n, false); }

    // Unlinks n from its neighbours and the ends; its own links are left as they were.
    void Unlink(N* n) const
    {
        if (n->*next)
            (n->*next)->*prev = n->*prev;
        else
            tail = n->*prev;
        if (n->*prev)
            (n->*prev)->*next = n->*next;
        else
            head = n->*next;
    }
};
