#pragma once
// A font request by face and pixel height for drawing tests and benchmarks.
#include <windows.h>

#include <cstring>
#include <string>

namespace testsupport
{
// A normal-weight font of the face whose characters are height pixels tall.
inline LOGFONTW Logfont(const char16_t* face, int height)
{
    LOGFONTW lf{};
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    std::u16string name(face);
    std::memcpy(lf.lfFaceName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return lf;
}
} // namespace testsupport
