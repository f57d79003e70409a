// New GUIDs: random version 4 identifiers (RFC 4122) from getrandom.
#include "ole2.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

HRESULT WINAPI CoCreateGuid(GUID* guid)
{
    if (!guid) return E_INVALIDARG;
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes)
    {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        // No predictable stand-in: callers rely on the value being unguessable and unique.
        if (n <= 0) return E_FAIL;
        got += (size_t)n;
    }
    bytes[6] = (unsigned char)((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = (unsigned char)((bytes[8] & 0x3F) | 0x80); // the RFC's variant
    // The three leading fields are numbers in GUID's own layout, the version in Data3's top nibble.
    guid->Data1 = (DWORD)bytes[0] << 24 | (DWORD)bytes[1] << 16 | (DWORD)bytes[2] << 8 | bytes[3];
    guid->Data2 = (WORD)(bytes[4] << 8 | bytes[5]);
    guid->Data3 = (WORD)(bytes[6] << 8 | bytes[7]);
    std::memcpy(guid->Data4, bytes + 8, sizeof guid->Data4);
    return S_OK;
}
