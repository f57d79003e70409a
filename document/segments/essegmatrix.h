#pragma once
// The matrix a segment or label draws with: its own matrix, then the view's when there is one.
#include <windows.h>
#include <gdiplus.h>

inline Gdiplus::Matrix esOwnThenView(const Gdiplus::Matrix& own, const Gdiplus::Matrix* view)
{
    Gdiplus::Matrix combined;
    combined.Multiply(&own, Gdiplus::MatrixOrderAppend);
    if (view) combined.Multiply(view, Gdiplus::MatrixOrderAppend);
    return combined;
}
