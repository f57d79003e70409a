#pragma once
// The dotted guide line the ruler, table-line and guide drags draw across the view while they
// last: drawn inverted (R2_NOTXORPEN) on the agent's window, so drawing it twice removes it.
#include <windows.h>

class epUIViewAgent;

class epDragLine
{
public:
    // The agent is borrowed.
    explicit epDragLine(epUIViewAgent* agent) : m_pAgent(agent) {}
    epDragLine(const epDragLine&) = delete;
    epDragLine& operator=(const epDragLine&) = delete;
    ~epDragLine() { Erase(); }

    // Erases the drawn line and draws the one between the two client points.
    void Move(int x1, int y1, int x2, int y2);
    void Erase();
    int IsDrawn() const { return m_bDrawn; }

private:
    void Invert();

    epUIViewAgent* m_pAgent;
    POINT m_from{0, 0}, m_to{0, 0};
    int m_bDrawn = 0;
};
