#pragma once
// The LOGFONT the play-path and scene tests draw with: a regular face the project maps to a free
// font.
#include <windows.h>

#include <algorithm>

namespace fonttest
{
// Regular "Arial" of the given height in page units.
inline LOGFONTW ArialLogFont(LONG height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = 400;
    const char16_t face[] = u"Arial";
    std::copy(face, face + sizeof(face) / sizeof(face[0]), lf.lfFaceName);
    return lf;
}
} // namespace fonttest
