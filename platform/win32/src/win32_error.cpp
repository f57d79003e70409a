// The thread's last-error code and the system's error texts.
#include "wintypes.h"
#include "winerror.h"
#include "wintext.h"

namespace
{
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}
