#pragma once
// The steps of singly linked chains kept by their first and last nodes, written once: nodes of
// type N that reach the next through the member pointer, and the holder's two ends.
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
        while (N* n = first)
        {
            first = n->*next;
            delete n;
        }
        last = nullptr;
    }
};
