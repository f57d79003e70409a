#pragma once
// A bullet's stored hanging indent: bit 31 set when it has one, bit 28 set for a share of the
// font size in percent (else an absolute amount), the amount in the low 15 bits.
#include <windows.h>

constexpr bool epHangIsSet(DWORD code)
{
    return (code & 0x80000000) != 0;
}

constexpr bool epHangIsRelative(DWORD code)
{
    return (code & 0x10000000) != 0;
}

constexpr int epHangAmount(DWORD code)
{
    return (int)(code & 0x7FFF);
}

// The hanging list's entry of a set code: 0 to 3 the shares 0, 100, 150 and 200 percent, 4
// another share, 5 an absolute amount.
constexpr int epHangEntry(DWORD code)
{
    if (!epHangIsRelative(code)) return 5;
    const int amount = epHangAmount(code);
    return amount == 0 ? 0 : amount == 100 ? 1 : amount == 150 ? 2 : amount == 200 ? 3 : 4;
}
