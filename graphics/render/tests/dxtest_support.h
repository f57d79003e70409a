#pragma once
// Set-up shared by the Direct2D renderer's tests: a LOGFONTW for a face and pixel height.
#include <windows.h>

namespace dxtest
{
inline LOGFONTW Logfont(const char16_t* face, int height)
{
    LOGFONTW lf = {};
    lf.lfHeight = -height;
    lf.lfWeight = 400;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; i++)
        lf.lfFaceName[i] = face[i];
    return lf;
}
} // namespace dxtest
