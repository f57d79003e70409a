// The keyboard manager's tables and the bars' hover highlight.
#include "ui/frame/xbarsupport.h"

HACCEL xKeyboardManager::m_hAccelCur = nullptr;
HACCEL xKeyboardManager::m_hAccelDefault = nullptr;
HACCEL xKeyboardManager::m_hAccelLoaded = nullptr;

void xKeyboardManager::CleanUp()
{
    if (m_hAccelCur && m_hAccelCur != m_hAccelDefault) ::DestroyAcceleratorTable(m_hAccelCur);
    if (m_hAccelDefault) ::DestroyAcceleratorTable(m_hAccelDefault);
    // A loaded resource belongs to its module; it is only forgotten.
    m_hAccelCur = m_hAccelDefault = m_hAccelLoaded = nullptr;
}

xHighlightManager xBaseControlPanel::m_hit_manager;

void xHighlightManager::Set(HWND window, const RECT& rect, void* item)
{
    m_window = window;
    m_rect = rect;
    m_item = item;
}

BOOL xHighlightManager::Clear(BOOL update)
{
    if (m_locked || !m_item) return 0;
    m_item = nullptr;
    if (m_window && ::IsWindow(m_window))
    {
        ::InvalidateRect(m_window, &m_rect, TRUE);
        if (update) ::UpdateWindow(m_window);
        ::PostMessageW(m_window, WM_SETCURSOR, (WPARAM)m_window, 0);
    }
    m_window = nullptr;
    return 1;
}
