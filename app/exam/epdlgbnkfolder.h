#pragma once
// The folder dialog of the bank pane: the number and title of a new folder under a subject or
// folder, or of an existing folder being renamed. The number may stay empty (0: no number).
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esQItem;
class xTreeItem;

constexpr UINT IDD_BANK_FOLDER = 2045;
constexpr int IDC_BANK_FOLDER_TITLE = 5000;
constexpr int IDC_BANK_FOLDER_SERIAL = 5001;
constexpr int IDC_BANK_FOLDER_PARENT = 5678;

class epDlgBnkFolder : public epModalDialog
{
public:
    static constexpr int kMaxTitle = 60;

    // parent: the tree item the folder is (or goes) under; folder: the existing folder's bank
    // item, or null for a new one.
    epDlgBnkFolder(xTreeItem* parent, const esQItem* folder, CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Writes the number and the title into the item.
    int GetFolder(esQItem* item) const;

    int m_nSerial = 0;
    CString m_strTitle;

private:
    xTreeItem* m_pParent;
    const esQItem* m_pFolder;
    xNumEdit m_serial;
};
