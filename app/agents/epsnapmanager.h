#pragma once
// The snap manager of one view: the library's snapping engine tied to its view agent, which also
// draws what the engine found into the view: the alignment lines, the snapped object and the tip
// with the point's coordinates beside the pointer.
#include "document/geometry/essnapmanager.h"

#include <gdiplus.h>

class epUIAgent;
class epUIViewAgent;
namespace eg_graphics
{
class egGraphics;
}

class epSnapManager : public esSnapManager
{
public:
    // The agent is borrowed: it owns the manager.
    explicit epSnapManager(epUIAgent* agent) : m_pAgent(agent) {}
    epUIAgent* GetAgent() const { return m_pAgent; }

    // The feedback at once into the view, outside painting, over the active page.
    void RedrawMarks(int withTip);
    // The feedback of the last snap under the graphics' current (page) transform: the snap
    // items when only the current one is there, then under the reference matrix the alignment
    // lines, the snapped object and, with withTip and when the engine allows it, the tip.
    void DrawSnapMarks(eg_graphics::egGraphics* g, int withTip);
    // The items kept for a construction (point items left out), then the current one, under
    // the engine's second matrix.
    void DrawSnapItems(eg_graphics::egGraphics* g);
    // The visible alignment lines in device pixels: opaque red, dotted, one pixel wide, moved
    // one pixel down (horizontal) or right (vertical) so that they do not hide the edge.
    void DrawAlignLines(eg_graphics::egGraphics* g);
    // The snapped point's reference coordinates beside it, x in orange-red on the left and y in
    // blue on the right; flipped left at the client's right edge and below at its top.
    void DrawPointTip(eg_graphics::egGraphics* g);
    // The tip's box in client pixels for a point there: 10 right of it ending 5 above it, or 5
    // left of it and 5 below it where the client area leaves no room.
    static RECT PlaceTip(POINT at, SIZE box, const RECT& client);
    // What DrawSnapMarks draws, in client pixels, for a page-to-client matrix: empty when it
    // draws nothing, the whole client when a part of it has no bounds known here.
    RECT FeedbackClientBounds(const Gdiplus::Matrix& pageToClient, int withTip) const;
    // Where the last tip was drawn (the snapped point, in the engine's coordinates).
    POINT GetLastTipPoint() const { return m_ptLastTip; }

private:
    epUIViewAgent* ViewAgent() const;

    epUIAgent* m_pAgent;
    POINT m_ptLastTip{0, 0};
};
