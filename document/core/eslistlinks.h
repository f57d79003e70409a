#pragma once
// The steps of doubly linked lists of document objects that their holder links and owns, on the
// base's link steps (zLinks).
#include "base/zlinks.h"

// Every node of the list, first to last, leaves it with its links cleared and no parent before
// it is deleted; both ends are null from the start, so nothing a node does on its way out
// reaches the list.
template <class N> void esDeleteOwnedList(const zLinks<N>& links)
{
    N* n = links.head;
    links.head = links.tail = nullptr;
    while (n)
    {
        N* after = n->*links.next;
        n->*links.next = n->*links.prev = nullptr;
        n->SetParent(nullptr);
        delete n;
        n = after;
    }
}
