// Linking open outlines end to end into closed figures, and merging each figure into one list.
#include "document/geometry/eschain.h"

#include <utility>
#include "base/zgeometry.h"
#include "document/core/epgeometry.h"
#include "document/core/esmatrix.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The outline's first (last 0) or final point, through the segment's own matrix when it has one.
POINT OutlineEnd(esSegList* list, int last)
{
    esSeg* seg = last ? list->GetLast() : list->GetFirst();
    int n = 0;
    POINT* pts = seg ? seg->GetPoints(n) : nullptr;
    if (!pts || n < 1) return POINT{0, 0};
    Gdiplus::Point p(pts[last ? n - 1 : 0].x, pts[last ? n - 1 : 0].y);
    if (esMatrixObj* m = seg->GetMatrix()) m->TransformPoints(&p, 1);
    return POINT{p.X, p.Y};
}

int Near(POINT a, POINT b)
{
    return distance(zPoint(a.x, a.y), zPoint(b.x, b.y)) < 50;
}

// The link must already be out of its old chain, as next is cleared here. A null tail stands for
// an empty chain, so whoever removes the last link has to reset tail as well as head.
void Append(OutlineChain* chain, OutlineLink* link)
{
    link->next = nullptr;
    if (chain->tail)
        chain->tail->next = link;
    else
        chain->head = link;
    chain->tail = link;
}

OutlineLink* PopFront(OutlineChain* chain)
{
    OutlineLink* link = chain->head;
    if (!link) return nullptr;
    chain->head = link->next;
    if (!chain->head) chain->tail = nullptr;
    link->next = nullptr;
    return link;
}

// The list leaves its old shape and starts a figure of the new path.
void TakeList(esSegList* list)
{
    list->Detach();
    list->SetParent(nullptr);
    list->SetModifiedFlags(0);
}

void AddFigure(esShapePath* path, esSegList* list)
{
    path->AddSegList(list);
    list->LinkEqualLines(1);
}
} // namespace

void AddOutline(OutlineChain* chain, esSegList* list, int closed)
{
    if (!chain || !list) return;
    auto* link = new OutlineLink{};
    link->list = list;
    // Being done from the start, a closed outline is passed over by TakePartner and stays a figure
    // of one link in LinkOutlines.
    if (closed)
        link->done = link->closes = 1;
    else
    {
        link->start = OutlineEnd(list, 0);
        link->end = OutlineEnd(list, 1);
    }
    Append(chain, link);
}

// Takes the first link in chain order that fits, not the nearest. One found by its end has its
// points swapped, so the caller can go on from end in both cases: for p (100,0), a link from
// (300,0) to (110,0) comes back as (110,0) to (300,0).
OutlineLink* TakePartner(OutlineChain* chain, POINT p)
{
    if (!chain) return nullptr;
    OutlineLink* prev = nullptr;
    for (OutlineLink* link = chain->head; link; prev = link, link = link->next)
    {
        // A closed outline's zero points are no real ends.
        if (link->done) continue;
        const int byStart = Near(link->start, p);
        if (!byStart && !Near(link->end, p)) continue;
        if (prev)
            prev->next = link->next;
        else
            chain->head = link->next;
        if (chain->tail == link) chain->tail = prev;
        link->next = nullptr;
        if (!byStart)
        {
            link->reversed = 1;
            std::swap(link->start, link->end);
        }
        return link;
    }
    return nullptr;
}

// Moves the links to linked one figure at a time, stepping from the end of one to its partner. An
// outline whose own ends are near closes without a partner. A partner leaves chain when it is
// taken, so the search runs out.
int LinkOutlines(OutlineChain* chain)
{
    if (!chain) return 0;
    OutlineChain linked;
    while (OutlineLink* link = PopFront(chain))
    {
        Append(&linked, link);
        if (link->done) continue;
        const POINT s = link->start;
        OutlineLink* current = link;
        while (!Near(current->end, s))
        {
            OutlineLink* partner = TakePartner(chain, current->end);
            if (!partner)
            {
                // Every link stays: the linked ones in front of those still waiting.
                if (chain->head)
                {
                    // linked holds at least the current link by now, so its tail is not null.
                    linked.tail->next = chain->head;
                    linked.tail = chain->tail;
                }
                *chain = linked;
                return 0;
            }
            Append(&linked, partner);
            current = partner;
        }
        // The flag goes on the last link of the figure, since MergeOutlines collects lists until
        // it meets closes.
        current->closes = current->done = 1;
    }
    *chain = linked;
    return 1;
}

// The first list of a figure takes in the segments of the others. Links keep their pointers to the
// lists deleted on the way, so afterwards those pointers must not be followed.
int MergeOutlines(OutlineChain* chain, esShapePath* path)
{
    if (!chain || !path) return 0;
    int figures = 0;
    esSegList* current = nullptr;
    for (OutlineLink* link = chain->head; link; link = link->next)
    {
        esSegList* list = link->list;
        if (!current)
        {
            TakeList(list);
            current = list;
        }
        else
        {
            // Unlinked before it is emptied and deleted, so no shape keeps a dangling figure.
            TakeList(list);
            if (link->reversed) list->MirrPts();
            list->DropItemsTo(current);
            delete list;
        }
        if (link->closes)
        {
            AddFigure(path, current);
            figures++;
            current = nullptr;
        }
    }
    if (current) AddFigure(path, current);
    return figures;
}

// PopFront leaves head and tail null at the end, so the chain can be filled again.
void FreeOutlines(OutlineChain* chain)
{
    if (!chain) return;
    while (OutlineLink* link = PopFront(chain)) delete link;
}
