#pragma once
// The document title dialog: the caller sets the title before running it and reads it after IDOK.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

// The dialog's template and its edit.
constexpr UINT IDD_DOCNAME = 753;
constexpr int IDC_DOCNAME_TITLE = 5368;

class epDlgDocName : public epModalDialog
{
public:
    explicit epDlgDocName(CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    // Takes the edit's text and ends with IDOK.
    void OnOK() override;

    CString title;
};
