#pragma once
// Run assembly: the kept edges of an operation come back as segments. A walk hands its edges
// (stretches from one point to another on one piece) to a run builder, which chains stretches
// that meet end to start at a coincidence ring into a run, merging neighbours on one piece that
// run the same way, and turns a finished run into a segment list of new segments.
#include <vector>

#include "base/znocopy.h"
#include "document/geometry/wqpoint.h"

class esSegList;

// One stretch of a run: from one point to another of the same piece.
class wqRunLink
{
public:
    wqRunLink(wqPtt* from, wqPtt* to) : m_reversed(from->m_t > to->m_t ? 1 : 0), m_pFrom(from), m_pTo(to) {}
    Z_NO_COPY(wqRunLink);

    // 1 when a stretch from a to b runs the way this one does.
    int SameDirection(const wqPtt* a, const wqPtt* b) const { return (a->m_t > b->m_t) == (m_reversed != 0); }
    int SameSense(const wqRunLink* other) const { return m_reversed == other->m_reversed; }

    // 1 when the stretch runs towards smaller parameters.
    int m_reversed;
    wqPtt* m_pFrom;
    wqPtt* m_pTo;
    wqRunLink* m_pNext = nullptr;
};

// The run being assembled: a chain of links, owned.
class wqRunBuilder
{
public:
    wqRunBuilder() = default;
    ~wqRunBuilder();
    Z_NO_COPY(wqRunBuilder);

    // Adds the stretch from -> to at whichever end of the run it meets. A stretch that meets
    // neither end finishes the run so far (returned, open) and starts the next one, or, for
    // closed runs, is dropped. A closed run that meets its own start is finished and returned.
    // The caller owns what is returned; null otherwise.
    esSegList* AddRun(wqPtt* from, wqPtt* to, int closed);
    // The run as a new segment list (the caller owns it), the builder left empty; null when
    // empty. A closed run that starts and ends inside one stretch of one piece is joined there.
    esSegList* Finish(int closed);
    void Clear();
    int IsEmpty() const { return m_pHead == nullptr; }

    wqRunLink* m_pHead = nullptr;
    wqRunLink* m_pTail = nullptr;

private:
    void PushFront(wqRunLink* link);
    void PushBack(wqRunLink* link);
    // The stretch a..b joined where a meets the run's last end (or, atHead, its first start):
    // the end link grown when it goes on along a's piece the same way, else a new link; 0 when a
    // is not there.
    int Join(wqPtt* a, wqPtt* b, int atHead);
    // A link from the spare list (or new), and back to it.
    wqRunLink* MakeLink(wqPtt* from, wqPtt* to);
    void Release(wqRunLink* link);
    // Links not in use (of finished runs, or never used yet), all in the blocks, freed together.
    wqRunLink* m_pSpare = nullptr;
    std::vector<void*> m_blocks;
};
