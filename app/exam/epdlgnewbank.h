#pragma once
// The new-bank dialog (the bank's name and file) and CreateLocalBank, which proposes the first
// free "MyBank.qdb", "MyBank1.qdb"... in the default bank folder and creates the bank the
// dialog names.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_NEW_BANK = 2046;
constexpr int IDC_NEW_BANK_NAME = 5000;
constexpr int IDC_NEW_BANK_PATH = 5001;
constexpr int IDC_NEW_BANK_DEFAULT = 5046;
constexpr int IDC_NEW_BANK_BROWSE = 5754;
constexpr int IDC_NEW_BANK_OK = 823;
constexpr int IDC_NEW_BANK_CANCEL = 829;

class epDlgNewBank : public epModalDialog
{
public:
    static constexpr int kMaxName = 50;
    static constexpr int kMaxPath = 256;

    epDlgNewBank(const zwstr& path, const zwstr& name, CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // A Save As dialog over the path edit; the chosen file becomes the path.
    void OnBrowse();

    // Completes the path member (".qdb" for a name without extension, "qdb" after a final
    // dot), refuses a folder-less path, a bad file name or an existing file, makes the folder
    // and remembers it as the default bank folder; 1 when the path is good.
    int ValidateBankPath();

    zwstr GetName() const { return zwstr((const WCHAR*)m_strName); }
    zwstr GetPath() const { return zwstr((const WCHAR*)m_strPath); }

    CString m_strName;
    CString m_strPath;
    int m_nDefault = 0;
};

// The new bank's file, created with its tables and name; empty when nothing was created.
zwstr CreateLocalBank(const zwstr& proposedName, CWnd* owner);
// The first free "MyBank.qdb", "MyBank%d.qdb" in the default bank folder.
zwstr ProposeBankFile();
