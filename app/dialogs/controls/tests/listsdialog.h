#pragma once
// A test dialog holding lists: it records what they tell it (OnChangeNotify), and picks an entry
// of one as a user does (the selection moves and the list hears of it).
#include <afxwin.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "app/shell/services/epdialogtemplate.h"
#include "ui/controls/xdialog.h"

namespace controlstest
{
class RecordingListsDialog : public xDialog
{
public:
    explicit RecordingListsDialog(UINT templateId) : xDialog(templateId, nullptr), m_templateId(templateId) {}
    // Made from the template, registered under the dialog's id first; then each list takes
    // the template's item of its id.
    template <class Template>
    void Open(const Template& dialogTemplate, std::initializer_list<std::pair<CWnd*, int>> lists)
    {
        epRegisterDialogTemplate(m_templateId, dialogTemplate);
        Create(m_templateId);
        for (const auto& [list, id] : lists) list->SubclassDlgItem(id, this);
    }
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

private:
    UINT m_templateId;
};
} // namespace controlstest
