#pragma once
// The symbol name dialog: one symbol of a group with its preview and its name, to rename it
// (edit mode) or to name a symbol being added to a group (paste mode). IDOK means the symbol was
// accepted: in edit mode only when the name changed, in paste mode always.
#include "ui/controls/xdialog.h"

#include "base/zstring.h"

class epSbGrap;
class esStyleSheet;

constexpr UINT IDD_TOOLITEM = 751;
constexpr int IDC_TOOLITEM_NAME = 5000;
constexpr int IDC_TOOLITEM_PREVIEW = 5634;
constexpr int IDC_TOOLITEM_OK = 5063;

class epDlgToolItem : public xDialog
{
    DECLARE_DYNAMIC(epDlgToolItem)
public:
    explicit epDlgToolItem(CWnd* parent);
    ~epDlgToolItem() override = default;

    // The box and the sheet are borrowed and must outlive the dialog.
    void SetSymbol(epSbGrap* symbol, int paste, esStyleSheet* styleSheet);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter acts as the OK button (5063), with its checks.
    void OnOK() override { OnAccept(); }

    zwstr name;
    epSbGrap* box = nullptr;
    esStyleSheet* sheet = nullptr;
    int isNew = 0;

protected:
    afx_msg void OnNameChange();
    afx_msg void OnAccept();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void EnableAccept();
};
