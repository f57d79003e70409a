// The built-in dictionary's holder and its pause.
#include "app/find/epdictmapfile.h"

#include <algorithm>

#include "app/find/epwndcontext.h"

epDictMapFile& epDictMapFile::Instance()
{
    static epDictMapFile instance;
    return instance;
}

BOOL epDictMapFile::Pause(int flag)
{
    zSectionLocker hold(this);
    m_nPaused = flag;
    if (flag) ReleaseMapping();
    return TRUE;
}

BOOL epDictMapFile::ReleaseMapping()
{
    // A pop-up left showing would offer entries of a file that is being rewritten.
    for (epWndContext* window : m_windows)
        if (window && ::IsWindow(window->GetSafeHwnd())) window->ShowWindow(SW_HIDE);
    return TRUE;
}

void epDictMapFile::AddWindow(epWndContext* window)
{
    if (window && std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end()) m_windows.push_back(window);
}

void epDictMapFile::RemoveWindow(epWndContext* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}
