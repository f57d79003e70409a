#pragma once
// The input-mode group's panel: of the commands in its range it shows the button of the one
// checked (the normal input mode or the dimension mode). This share keeps which entry is
// checked; the panel's window comes with the bars' build.
#include <windows.h>

class xBtnInfo;

class xInputModePanel
{
public:
    // The entries are borrowed from the command registry.
    xInputModePanel(xBtnInfo* info, UINT firstId, UINT lastId) : m_pInfo(info), m_nFirst(firstId), m_nLast(lastId) {}
    virtual ~xInputModePanel() = default;

    // Shows the entry's button; an entry outside the panel's range is ignored.
    void CheckDimenMode(xBtnInfo* entry);
    xBtnInfo* GetCheckedEntry() const { return m_pChecked; }

private:
    xBtnInfo* m_pInfo;
    UINT m_nFirst;
    UINT m_nLast;
    xBtnInfo* m_pChecked = nullptr;
};
