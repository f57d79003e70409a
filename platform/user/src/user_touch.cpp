// Touch windows and the touch input handles of WM_TOUCH, and the extra information that tells
// a mouse message made from pen or touch. The back ends deliver touch as their own pointer
// samples; WM_TOUCH reaches a window through PlatformSendTouchInput.
#include "platform/user/src/user_internal.h"
#include "winerror.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace
{
struct TouchState
{
    std::mutex lock;
    std::map<HWND, ULONG> windows;
    // Open handles and their contacts; a handle is its key.
    std::map<uintptr_t, std::vector<TOUCHINPUT>> inputs;
    uintptr_t next = 1;
};

TouchState& T()
{
    static TouchState* s = new TouchState; // used by windows dying at exit
    return *s;
}

thread_local LPARAM t_extraInfo = 0;
} // namespace

BOOL WINAPI RegisterTouchWindow(HWND hwnd, ULONG flags)
{
    if (!IsWindow(hwnd)) return FALSE;
    std::lock_guard<std::mutex> g(T().lock);
    T().windows[hwnd] = flags;
    return TRUE;
}

BOOL WINAPI UnregisterTouchWindow(HWND hwnd)
{
    std::lock_guard<std::mutex> g(T().lock);
    return T().windows.erase(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsTouchWindow(HWND hwnd, ULONG* flags)
{
    std::lock_guard<std::mutex> g(T().lock);
    auto it = T().windows.find(hwnd);
    // A destroyed window's handle may come back for another window: it must not inherit this.
    if (it == T().windows.end() || !IsWindow(hwnd)) return FALSE;
    if (flags) *flags = it->second;
    return TRUE;
}

BOOL WINAPI GetTouchInputInfo(HTOUCHINPUT input, UINT count, PTOUCHINPUT inputs, int size)
{
    if (!inputs || size != (int)sizeof(TOUCHINPUT)) return FALSE;
    std::lock_guard<std::mutex> g(T().lock);
    auto it = T().inputs.find(reinterpret_cast<uintptr_t>(input));
    if (it == T().inputs.end()) return FALSE;
    const size_t n = std::min<size_t>(count, it->second.size());
    std::copy_n(it->second.begin(), n, inputs);
    return TRUE;
}

BOOL WINAPI CloseTouchInputHandle(HTOUCHINPUT input)
{
    std::lock_guard<std::mutex> g(T().lock);
    return T().inputs.erase(reinterpret_cast<uintptr_t>(input)) ? TRUE : FALSE;
}

LPARAM WINAPI GetMessageExtraInfo()
{
    return t_extraInfo;
}

void PlatformSetMessageExtraInfo(LPARAM extra)
{
    t_extraInfo = extra;
}

LRESULT PlatformSendTouchInput(HWND hwnd, const TOUCHINPUT* inputs, UINT count)
{
    uintptr_t handle;
    {
        std::lock_guard<std::mutex> g(T().lock);
        handle = T().next++;
        T().inputs[handle].assign(inputs, inputs + count);
    }
    const LRESULT result = SendMessageW(hwnd, WM_TOUCH, MAKEWPARAM(count, 0), (LPARAM)handle);
    CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(handle));
    return result;
}
