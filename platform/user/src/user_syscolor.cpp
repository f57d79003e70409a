// Changes of the system colours: the table's new entries, and the top-level windows told.
#include "platform/user/src/user_internal.h"
#include "platform/user/include/winsyscolorchange.h"
#include "winsyscolortable.h"
#include "winerror.h"
#include "wingdi_fill.h"
#include "winthread.h"

#include <vector>

using namespace user;

namespace
{
std::vector<HWND> SysColorTopLevels()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().topLevels;
}
} // namespace

BOOL WINAPI SetSysColors(int count, const INT* elements, const COLORREF* values)
{
    if (count < 1 || !elements || !values) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    for (int i = 0; i < count; ++i)
        if (elements[i] < 0 || elements[i] >= PlatformSysColorCount()) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    for (int i = 0; i < count; ++i)
    {
        PlatformSetSysColorEntry(elements[i], values[i] & 0xFFFFFF);
        // The system brush of the entry takes its new colour now, for those who keep it.
        GetSysColorBrush(elements[i]);
    }
    const DWORD self = GetCurrentThreadId();
    for (HWND top : SysColorTopLevels())
    {
        if (!IsWindow(top)) continue;
        if (GetWindowThreadProcessId(top, nullptr) == self)
            SendMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
        else
            PostMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
        if (IsWindow(top) && IsWindowVisible(top))
            RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return TRUE;
}

void PlatformInjectSysColorChange()
{
    for (HWND top : SysColorTopLevels())
        PostMessageW(top, WM_SYSCOLORCHANGE, 0, 0);
}
