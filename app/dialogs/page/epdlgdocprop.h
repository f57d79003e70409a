#pragma once
// The document properties dialog over a bag the document filled: its title, subject, keywords,
// remarks, author, e-mail and organisation. After IDOK the texts the user changed are in the
// bag, marked as set; the others stay as the document reported them.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_DOCPROP = 3149;
// The fields, in the document's order of its texts.
constexpr int IDC_DOCPROP_FIRST = 5011;
constexpr int kDocPropFields = 7;

class epDlgDocProp : public epModalDialog
{
public:
    epDlgDocProp(esPropManager* manager, CWnd* owner);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    esPropManager* m_pManager;
};
