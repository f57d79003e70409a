#pragma once
// A part of the background picture drawn stretched onto a part of a bar: source left, top,
// width, height (picture pixels), then destination left, top, width, height (bar pixels).
struct XBACKMAP
{
    int srcLeft, srcTop, srcWidth, srcHeight;
    int dstLeft, dstTop, dstWidth, dstHeight;
};

// A bar that draws a part of the background picture behind itself: the main dock bar and the
// caption dock bar. The dock manager hands each its map (borrowed, or null to draw none)
// through this, so it needs neither bar's own header.
class xBackMapHolder
{
public:
    virtual ~xBackMapHolder() = default;
    virtual void SetBackMap(XBACKMAP* map) = 0;
};
