#pragma once
// Takes one part out of an intrusive singly linked run kept as its first and last pointers.

// True when item stood in the run first..last and was unlinked (not deleted); its neighbours
// and the last pointer follow.
template <class Run, class Link, class Node>
bool zUnlinkFromRun(Run*& first, Run*& last, const Run* item, Link Node::*next)
{
    Run* before = nullptr;
    for (Run* at = first; at; before = at, at = at->*next)
    {
        if (at != item) continue;
        (before ? before->*next : first) = at->*next;
        if (last == at) last = before;
        return true;
    }
    return false;
}
