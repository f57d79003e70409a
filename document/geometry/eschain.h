#pragma once
// The chain that closes open outlines into figures: one link per figure (segment list), each
// open end joined to the first outline that starts there, or else ends there and is turned
// round, until a chain comes back to its own start. Ends are near when their distance, rounded
// to a whole number, is below 50. Closed outlines are figures of their own and never partners.
//
// The chain owns its links, never the segment lists; merging moves segments between lists and
// deletes only the lists it emptied.
#include <windows.h>

class esSegList;
class esShapePath;

struct OutlineLink
{
    // The first and the last point of the outline (zero for a closed one), in its path's units.
    POINT start;
    POINT end;
    esSegList* list;
    // 1 when the outline is to be walked backwards: start and end have been swapped.
    int reversed;
    // 1 for a closed outline and for the link that closes a figure.
    int done;
    // 1 on the last link of a figure and on a closed outline.
    int closes;
    OutlineLink* next;
};

struct OutlineChain
{
    OutlineLink* head = nullptr;
    OutlineLink* tail = nullptr;
};

// Appends a link for list: closed ones with zero points, open ones with the ends of their first
// and last segment.
void AddOutline(OutlineChain* chain, esSegList* list, int closed);
// Removes and returns the first open link with its start near p, or else its end (that one
// reversed); null when none is near.
OutlineLink* TakePartner(OutlineChain* chain, POINT p);
// Reorders the chain into figures; 1 when every open outline found its place. On 0 the chain
// still holds every link and no list was touched.
int LinkOutlines(OutlineChain* chain);
// Each figure's lists merged into one (reversed ones turned first) and added to path, its
// adjoining polylines joined; the number of closed figures. A last figure left open is added
// but not counted.
int MergeOutlines(OutlineChain* chain, esShapePath* path);
// Deletes every link (not the segment lists).
void FreeOutlines(OutlineChain* chain);
