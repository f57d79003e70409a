#pragma once
// The least of a pen description the render reads: its ARGB colour comes first.
#include <windows.h>

struct esPenInfo
{
    DWORD m_crColor = 0xFF000000;
    float m_fWidth = 0;
};
