#pragma once
// The keep-master dialog (template 1963, "Keep Master"): the name under which the selected
// master page goes into the user's master collection, the files "*.mst" of the data folder's
// "Masters". The listed masters can be clicked to take their name (and so to replace them, after
// a question); a name must be a plain file name, so the path never leaves that folder.
#include <afxcmn.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_NEWMASTER = 1963;
constexpr int IDC_NEWMASTER_LIST = 5114;
constexpr int IDC_NEWMASTER_NAME = 5000;
constexpr WORD kIdsReplaceMaster = 2149;

class epDlgNewMaster : public epModalDialog
{
public:
    explicit epDlgNewMaster(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // After IDOK: the full path of the master file to write.
    const CString& GetPath() const { return m_strPath; }
    // The folder listed; empty (the default) means the data folder's "Masters".
    void SetFolder(const CString& folder) { m_strFolder = folder; }

    CString m_strName;

protected:
    afx_msg void OnNameChanged();
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The folder with (trailing) or without a closing separator; empty without a data folder.
    CString Folder(int trailingSlash) const;
    void EnableOk();

    CListCtrl m_list;
    CString m_strPath;
    CString m_strFolder;
};
