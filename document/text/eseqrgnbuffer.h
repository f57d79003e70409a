#pragma once
// Gathers the ink rectangles of one equation line for the packed layouts of the tree template,
// then hands them to a region list as that line's node. Rectangles are in line coordinates
// (x from the line's left edge, y from the baseline, negative above); their union is the ink.
#include <windows.h>
#include <vector>

class esEQLine;
class esTxtRgionList;
class esTxtRgionNode;

class esRgnBuffer
{
public:
    // (left, -ascent) to (right, descent); a rectangle without width is one unit wide.
    void AddRect(int left, int right, int ascent, int descent);
    int IsEmpty() const { return m_rects.empty(); }
    // The gathered ink as line's node in list, and the buffer emptied; null (nothing added)
    // when nothing was gathered.
    esTxtRgionNode* TakeNode(esTxtRgionList* list, const esEQLine* line);

private:
    std::vector<RECT> m_rects;
};
