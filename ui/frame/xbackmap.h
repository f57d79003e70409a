#pragma once
// A part of the background picture drawn stretched onto a part of a bar: source left, top,
// width, height (picture pixels), then destination left, top, width, height (bar pixels).
struct XBACKMAP
{
    int srcLeft, srcTop, srcWidth, srcHeight;
    int dstLeft, dstTop, dstWidth, dstHeight;
};
