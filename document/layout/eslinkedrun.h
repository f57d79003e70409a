#pragma once
// The flow keeps its parts in intrusive singly linked runs (a paragraph's rows, the
// columns of a box, form or table row, the layouter's items and units): a run is its first and
// last pointers and the link member of its parts.

// Puts item at the end of the run first..last, its own link cleared.
template <class Run, class Item, class Link, class Node>
void esLinkAppend(Run*& first, Run*& last, Item* item, Link Node::*next)
{
    item->*next = nullptr;
    if (last)
        last->*next = item;
    else
        first = item;
    last = item;
}

// Deletes the run from first on; first ends null.
template <class Run, class Link, class Node> void esDeleteRun(Run*& first, Link Node::*next)
{
    while (first)
    {
        Run* after = first->*next;
        delete first;
        first = after;
    }
}
