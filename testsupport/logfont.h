#pragma once
// A font request by face and pixel height for drawing tests and benchmarks.
#include <windows.h>

namespace testsupport
{
// A normal-weight font of the face whose characters are height pixels tall; a face name longer
// than the field holds is cut.
inline LOGFONTW Logfont(const char16_t* face, int height)
{
    LOGFONTW lf{};
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; i++)
        lf.lfFaceName[i] = face[i];
    return lf;
}
} // namespace testsupport
