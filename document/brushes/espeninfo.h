#pragma once
// The least of a pen description the render reads: its ARGB colour comes first. The preset
// widths are the lists' and pickers' own, so they stay in stored documents' units.
#include <windows.h>

struct esPenInfo
{
    DWORD m_crColor = 0xFF000000;
    float m_fWidth = 0;

    // The preset pen widths in hundredths of a millimetre: 16 widths, then -1 as the end mark
    // that loops over the table stop at.
    static const int pen_widths[17];
};
