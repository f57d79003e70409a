#pragma once
// A test dialog holding lists: it records what they tell it (OnChangeNotify), and picks an entry
// of one as a user does (the selection moves and the list hears of it).
#include <afxwin.h>

#include <utility>
#include <vector>

#include "ui/controls/xdialog.h"

namespace controlstest
{
class RecordingListsDialog : public xDialog
{
public:
    explicit RecordingListsDialog(UINT templateId) : xDialog(templateId, nullptr) {}
    BOOL OnChangeNotify(UINT id, long value) override
    {
        heard.push_back({id, value});
        return TRUE;
    }
    void Pick(CComboBox& combo, int index)
    {
        combo.SetCurSel(index);
        SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE), (LPARAM)combo.m_hWnd);
    }
    std::vector<std::pair<UINT, long>> heard;
};
} // namespace controlstest
