#pragma once
// Key tables as data: one row per key, saying the key, the modifiers held with it and the
// command it sends. One loop turns the rows into the stored form of an accelerator resource at
// compile time, so that a table registers as a resource of the module (PlatformRegisterResources)
// and LoadAccelerators finds it by its id.
#include <afxwin.h>

#include <array>
#include <cstddef>

// One key of a table. key: a virtual key ('A', '0', VK_F1, VK_OEM_PLUS...); modifiers: FCONTROL,
// FSHIFT and FALT combined, 0 for the key alone.
struct epKeyRow
{
    WORD key;
    BYTE modifiers;
    WORD command;
};

// The rows in the stored form, in row order: every key a virtual key, the last entry marked as
// the end of the table (0x80).
template <size_t N> constexpr std::array<ACCELTABLEENTRY, N> epStoredKeys(const epKeyRow (&rows)[N])
{
    std::array<ACCELTABLEENTRY, N> stored{};
    for (size_t i = 0; i < N; i++)
    {
        const WORD last = i + 1 == N ? 0x80 : 0;
        stored[i] = {(WORD)(FVIRTKEY | rows[i].modifiers | last), rows[i].key, rows[i].command, 0};
    }
    return stored;
}
