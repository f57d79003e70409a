#pragma once
// The rename dialog: one name of at most 60 characters, shown with the current one. After IDOK
// the caller reads the entered text and whether it differs from a given text.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_RENAME = 2047;
constexpr int IDC_RENAME_TEXT = 5000;

class epDlgRename : public epModalDialog
{
public:
    static constexpr int kMaxChars = 60;

    epDlgRename(const zwstr& name, CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The entered text, spaces at both ends removed.
    zwstr GetName() const;
    // Whether the entered text differs from text.
    int IsChanged(const zwstr& text) const { return GetName().Compare(text.GetString()) != 0; }

private:
    CString m_strName;
};
