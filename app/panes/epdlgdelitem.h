#pragma once
// The question before a resource library entry with children or a file is deleted: the entry
// alone (the link; choice 0) or the entry with its resource file (choice 1).
#include "ui/controls/xdialog.h"

constexpr UINT IDD_DELITEM = 1099;
constexpr int IDC_DELITEM_KEEPFILE = 5016;
constexpr int IDC_DELITEM_DELETEFILE = 5017;

class epDlgDelItem : public xDialog
{
    DECLARE_DYNAMIC(epDlgDelItem)
public:
    explicit epDlgDelItem(CWnd* parent);
    ~epDlgDelItem() override = default;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Takes the choice from the buttons, then ends with IDOK.
    void OnOK() override;

    // The checked radio button after IDOK: 0 keep the resource file, 1 delete it too.
    int choice = 0;
};
