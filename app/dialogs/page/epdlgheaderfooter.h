#pragma once
// The header and footer dialog over a bag of the current page's section settings: whether the
// section has its own header and footer, and for each whether the first page and the even pages
// get frames of their own. After IDOK the bag holds what the user changed, marked as set; a
// setting left as it was stays unset, so that a header linked to the previous section stays so.
#include "ui/controls/xdialog.h"

class esPropManager;

constexpr UINT IDD_HEADERFOOTER = 3148;
constexpr int IDC_HF_HEADER = 5001;
constexpr int IDC_HF_HEADER_FIRST = 5002;
constexpr int IDC_HF_HEADER_EVEN = 5003;
constexpr int IDC_HF_FOOTER = 5004;
constexpr int IDC_HF_FOOTER_FIRST = 5005;
constexpr int IDC_HF_FOOTER_EVEN = 5006;

class epDlgHeaderFooter : public xDialog
{
public:
    epDlgHeaderFooter(esPropManager* manager, CWnd* owner);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    // The box's state as the bag gave it (1 checked).
    int GetLoaded(int control) const;

private:
    esPropManager* m_pManager;
};
