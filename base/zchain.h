#pragma once
// The steps of singly linked chains kept by their first and last nodes, written once: nodes of
// type N that reach the next through the member pointer, and the holder's two ends.

// Deletes every node of the chain that starts at head and runs along next, first to last; head
// is null after (and at each step holds the nodes not yet deleted).
template <class N> void zDeleteChain(N*& head, N* N::*next)
{
    while (N* n = head)
    {
        head = n->*next;
        delete n;
    }
}

template <class N> struct zChain
{
    N* N::*next;
    N*& first;
    N*& last;

    // Links n at the end, its own link cleared; a null n changes nothing.
    void Append(N* n) const
    {
        if (!n) return;
        n->*next = nullptr;
        if (last)
            last->*next = n;
        else
            first = n;
        last = n;
    }

    // Takes n out of the chain, not deleted, its neighbour and the last node following; false when
    // n was not in it.
    bool Unlink(const N* n) const
    {
        N* before = nullptr;
        for (N* at = first; at; before = at, at = at->*next)
        {
            if (at != n) continue;
            (before ? before->*next : first) = at->*next;
            if (last == at) last = before;
            return true;
        }
        return false;
    }

    // Deletes every node, first to last; both ends are null after.
    void DeleteAll() const
    {
        zDeleteChain(first, next);
        last = nullptr;
    }
};
