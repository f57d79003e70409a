// The keyboard manager's tables.
#include "ui/frame/xbarsupport.h"

HACCEL xKeyboardManager::m_hAccel = nullptr;
HACCEL xKeyboardManager::m_hAccelCur = nullptr;
HACCEL xKeyboardManager::m_hAccelDefault = nullptr;
HACCEL xKeyboardManager::m_hAccelLoaded = nullptr;

void xKeyboardManager::CleanUp()
{
    if (m_hAccelCur && m_hAccelCur != m_hAccelDefault) ::DestroyAcceleratorTable(m_hAccelCur);
    if (m_hAccelDefault) ::DestroyAcceleratorTable(m_hAccelDefault);
    // A loaded resource belongs to its module; it is only forgotten.
    m_hAccelCur = m_hAccelDefault = m_hAccelLoaded = nullptr;
    // The main table is the frame's own; it is only forgotten.
    m_hAccel = nullptr;
}

BOOL xKeyboardManager::LoadMainAccelTable(HACCEL accel)
{
    if (m_hAccel) return TRUE;
    if (!accel) return FALSE;
    m_hAccel = accel;
    return TRUE;
}
