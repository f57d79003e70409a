// The keyboard manager's tables and the command-button registry.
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

std::map<WORD, xBtnInfo*> xBtnInfoList::m_command_map;

void xBtnInfoList::Add(xBtnInfo* info)
{
    if (!info) return;
    xBtnInfo*& slot = m_command_map[(WORD)info->m_nID];
    if (slot != info) delete slot;
    slot = info;
}

xBtnInfo* xBtnInfoList::Find(UINT command)
{
    auto it = m_command_map.find((WORD)command);
    return it == m_command_map.end() ? nullptr : it->second;
}

void xBtnInfoList::CleanUp()
{
    for (auto& entry : m_command_map)
        delete entry.second;
    m_command_map.clear();
}
