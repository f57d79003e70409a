// The scene's liquid item.
#include "document/scene/elfliguid.h"

elfLiguid::elfLiguid(DWORD lineColour, DWORD fillColour, WORD level, DWORD style, const RECT& vessel)
    : elfAttribute(218), m_crLine(lineColour), m_crFill(fillColour), m_wLevel(level), m_dwStyle(style), m_rect(vessel)
{
    m_rect.top = m_rect.bottom - LevelHeight(vessel.bottom - vessel.top, level);
}

LONG elfLiguid::LevelHeight(LONG vesselHeight, WORD level)
{
    if (level == 0) return 0;
    return (LONG)((float)vesselHeight * ((float)level / 1000.0f));
}
