#pragma once
// The dictionary manager: the user's dictionaries with their type and state, ticked when they
// take part in matching input; new, edit (on a copy, kept on the editor's OK), rename and delete;
// the matching-input options. Everything changes the dialog's own set, which reaches the files
// only on OK after a change; a failed write keeps the old files, names the file and keeps the
// dialog open.
#include <afxcmn.h>
#include <afxwin.h>

#include <memory>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"

#include "ui/controls/xdialog.h"

class esDict;
class esDictManager;

constexpr UINT IDD_DICTMANAGER = 1895;
// The result when the files could not be read.
constexpr int EP_DICTMANAGER_UNREAD = 32967;
constexpr int IDC_DICTMGR_LIST = 5114;
constexpr int IDC_DICTMGR_NEW = 5578;
constexpr int IDC_DICTMGR_EDIT = 5486;
constexpr int IDC_DICTMGR_DELETE = 830;
constexpr int IDC_DICTMGR_RENAME = 5702;
constexpr int IDC_DICTMGR_IMPORT = 5668;
constexpr int IDC_DICTMGR_EXPORT = 5667;
constexpr int IDC_DICTMGR_DELAY = 5016;

class epDlgDictManager : public epModalDialog
{
public:
    explicit epDlgDictManager(CWnd* parent);
    ~epDlgDictManager() override;

    // The option check boxes and the bits they set, in the order OK reads them.
    struct OptionBox
    {
        int id;
        DWORD bit;
    };
    static const OptionBox kOptionBoxes[7];

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillList();
    void AddRow(int row, const esDict* dict);
    void UpdateButtons();
    // The selected row's dictionary and its index in the set, else null and -1.
    esDict* Selected(int* index = nullptr, int* row = nullptr);
    void OnNew();
    void OnEdit();
    void OnRename();
    void OnDelete();
    void OnImport();
    // An exchange file read into a scratch set and offered to the import dialog: 1 when the
    // set changed, 0 when not, -1 when the file could not be read.
    int ImportFile(const zwstr& path);
    // Runs the editor of the dictionary's type on a copy; TRUE when the copy is to be kept.
    BOOL EditCopy(esDict* copy);

    std::unique_ptr<esDictManager> m_set;
    CListCtrl m_list;
    // The types' icons beside the names.
    CImageList m_images;
    WORD m_wModified = 0;
    BOOL m_bNotify = FALSE;
    int m_nDelay = 0;
};
