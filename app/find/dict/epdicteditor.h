#pragma once
// The text-block dictionary editor: the entries of a copy of a text-block dictionary in the
// keyword list, edited in the entry dialog, deleted with a question (at once with Ctrl and a
// double-click). The manager keeps
// the copy only when the editor ends with IDOK, which it does only after a change.
#include <afxwin.h>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epkeywordlistbox.h"
#include "ui/controls/xdialog.h"

class esDict;
class esFontManager;

constexpr UINT IDD_DICT_EDITOR = 1896;
constexpr int IDC_DICT_EDITOR_LIST = 5114;
constexpr int IDC_DICT_EDITOR_ADD = 820;
constexpr int IDC_DICT_EDITOR_EDIT = 5486;
constexpr int IDC_DICT_EDITOR_DELETE = 830;

class epDictEditor : public xDialog
{
public:
    epDictEditor(esDict* copy, esFontManager* fonts, CWnd* parent);

    epKeywordListbox& List() { return m_wndList; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { EndDialog(m_bModified ? IDOK : IDCANCEL); }
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    // Removes the selected entry; the same row index stays selected while one is left there.
    void DeleteSelected(BOOL ask);
    // The selected entry's keyword, description and flags in the entry dialog.
    void EditSelected();
    void Refresh();
    void UpdateButtons();

    esDict* m_pDict;
    epDictItemData m_model;
    epKeywordListbox m_wndList;
    BOOL m_bModified = FALSE;
};
