#pragma once
// The least of a range in text that the character store reads: its two character positions in
// one text and whether anchors of canvases and tables are to survive a deletion of it. Positions
// across lines and boxes, their trims and their ordering come with the positions area.
#include <windows.h>

class eRange
{
public:
    // The positions are kept in order.
    eRange(int start, int end, int keepAnchors = 0)
        : m_nStart(start < end ? start : end), m_nEnd(start < end ? end : start), m_bAnchorLess(keepAnchors)
    {
    }

    int GetStart() const { return m_nStart; }
    int GetEnd() const { return m_nEnd; }
    int IsAnchorLess() const { return m_bAnchorLess; }

private:
    int m_nStart;
    int m_nEnd;
    int m_bAnchorLess;
};
