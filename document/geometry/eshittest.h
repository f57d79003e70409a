#pragma once
// The hit-test record of the drawing layer. So far its size rules: how large the handles of a
// selection are drawn and how near the mouse must come to a point to hit it, at a zoom.

class esHitTest
{
public:
    esHitTest() = delete;

    // The handle size in pixels (mode 0) or in page units (any other mode); fine asks for the
    // smaller handles of fine hitting.
    static int GetPointSize(int mode, int zoom, int fine);
    static int GetHitTestPointSize(int zoom, int fine) { return GetPointSize(1, zoom, fine); }
};
