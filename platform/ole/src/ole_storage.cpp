// Compound files as the program meets them from outside: telling one apart from other files by
// its signature.
#include "platform/ole/include/ole2.h"

#include <cstring>

namespace ole
{
namespace
{
const BYTE kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
} // namespace
} // namespace ole

HRESULT WINAPI StgIsStorageFile(LPCWSTR path)
{
    if (!path) return STG_E_INVALIDPOINTER;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? STG_E_FILENOTFOUND
                                                                              : STG_E_ACCESSDENIED;
    }
    BYTE head[sizeof ole::kCompoundSignature] = {};
    DWORD read = 0;
    BOOL ok = ReadFile(file, head, sizeof head, &read, nullptr);
    CloseHandle(file);
    if (!ok) return STG_E_ACCESSDENIED;
    return read == sizeof head && std::memcmp(head, ole::kCompoundSignature, sizeof head) == 0 ? S_OK : S_FALSE;
}
