#pragma once
// What a vertex selection reports so that a command can decide whether the selected lines may be
// closed into a figure or broken apart: the selection calls Test for each selected vertex of a
// segment; GetState then tells what is possible (ES_JUNCTOR_CLOSE, ES_JUNCTOR_BREAK), and
// GetLink applies the joins inside the caller's undo step.
//
// esExJunctor serves the segments of line shapes; a junctor lives for one command and holds the
// segments it was told of without owning them.
#include <windows.h>
#include <vector>
#include "base/znocopy.h"

class esObject;
class esSeg;
class esUndo;

// State bits of a junctor.
enum : WORD
{
    // Some segment has both its start and its end point reported: the line can be closed.
    ES_JUNCTOR_CLOSE = 0x1,
    // Some reported vertex is one at which the line can be broken.
    ES_JUNCTOR_BREAK = 0x2,
};

class esJunctor
{
public:
    esJunctor() = default;
    virtual WORD GetState() = 0;
    // One selected vertex of a segment.
    virtual void Test(esSeg* seg, int index) = 0;
    // Applies the joins the reported vertices allow; 1 when any was made.
    virtual int GetLink(esUndo* undo) = 0;

protected:
    ~esJunctor() = default;
};

// A reported end point: end 0 the segment's start point, 1 its end point.
struct JUNNODE
{
    esSeg* seg;
    WORD end;
};

class esExJunctor : public esJunctor
{
public:
    esExJunctor() = default;
    virtual ~esExJunctor() = default;
    Z_NO_COPY(esExJunctor);

    WORD GetState() override { return m_wState; }
    // Nothing for a null segment or a negative index. A breakable vertex sets ES_JUNCTOR_BREAK;
    // an open line's start or end point is kept, and meeting the other end of the same segment
    // sets ES_JUNCTOR_CLOSE.
    void Test(esSeg* seg, int index) override;
    // Every shape (above the segment, through its segment list) that is not cyclic yet and has
    // both ends of one segment reported becomes cyclic: the old flags recorded in undo when it
    // is given (ES_UNDO_SHAPE_FLAGS), the segment marked modified. Segments of anything but a
    // shape are left alone.
    int GetLink(esUndo* undo) override;

    const std::vector<JUNNODE>& GetNodes() const { return m_nodes; }

private:
    WORD m_wState = 0;
    std::vector<JUNNODE> m_nodes;
};

// The junctor of path runs: two selected free ends of open runs (segment lists of paths) can be
// joined. Both ends of one run close it; ends of two runs merge the first run into the second.
class esSegList;

class esPointLinker : public esJunctor
{
public:
    esPointLinker() = default;
    virtual ~esPointLinker() = default;
    esPointLinker(const esPointLinker&) = default;
    esPointLinker& operator=(const esPointLinker&) = default;

    // ES_JUNCTOR_CLOSE when both runs and both ends are known; ES_JUNCTOR_BREAK when an inner
    // vertex was tested.
    WORD GetState() override;
    // Nothing for a null segment, a negative index or a segment outside a run. An inner vertex
    // is counted; a run's free start or end becomes the first or the second end. A third end
    // clears both ends; the other end of the first run is taken only when that run holds at
    // least two points by RunPointCount.
    void Test(esSeg* seg, int index) override;
    // Both ends on one run close it (a run beside others moves into a new path after its own
    // first); ends of two runs put the first run's segments after the second's, reversing the
    // runs so that the selected ends meet. Everything is recorded in undo when it is given; 1
    // when joined (the ends are used up), 0 (nothing changed) while the state lacks
    // ES_JUNCTOR_CLOSE.
    int GetLink(esUndo* undo) override;

    // Points of a run as the end test counts them: lines count their vertices less one, any
    // other segment 4; -1 for a run without segments.
    static int RunPointCount(const esSegList* list);

    int m_nInnerCount = 0;
    // Selected end of each run: 0 start, 1 end, -1 none.
    int m_nFromEnd = -1;
    int m_nToEnd = -1;
    esSegList* m_pFromList = nullptr;
    esSegList* m_pToList = nullptr;

private:
    int CloseRun(esUndo* undo);
    int MergeRuns(esUndo* undo);
};
