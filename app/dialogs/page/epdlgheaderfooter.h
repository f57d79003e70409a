#pragma once
// The header and footer dialog over a bag of the current page's section settings (group
// 0x3300) and its master page's distances (group 12800): which header and which footer the
// section's pages carry (the same as another page, none, or their own), whether the first page
// has none or its own, whether odd and even pages differ, and how far header and footer sit
// from the paper edge. After IDOK the bag holds what the user changed, marked; a value left as
// it was stays unmarked, so that a header linked to another section stays linked.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;

constexpr UINT IDD_HEADERFOOTER = 1957;
constexpr int IDC_HF_HEADER_KIND = 5013;
constexpr int IDC_HF_HEADER_FIRST = 5046;
constexpr int IDC_HF_HEADER_EVEN = 5047;
constexpr int IDC_HF_HEADER_NOFIRST = 5088;
constexpr int IDC_HF_HEADER_DIST = 5002;
constexpr int IDC_HF_FOOTER_KIND = 5014;
constexpr int IDC_HF_FOOTER_FIRST = 5048;
constexpr int IDC_HF_FOOTER_EVEN = 5049;
constexpr int IDC_HF_FOOTER_NOFIRST = 5089;
constexpr int IDC_HF_FOOTER_DIST = 5001;

class epDlgHeaderFooter : public epModalDialog
{
public:
    // The kind of a side that has frames of its own.
    static constexpr int kOwnKind = 2;

    epDlgHeaderFooter(esPropManager* manager, CWnd* owner);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnKindChanged() { UpdateControls(); }
    afx_msg void OnNoFirstClicked() { UpdateControls(); }
    DECLARE_MESSAGE_MAP()

private:
    void UpdateControls();
    // Writes the value when the bag holds the item and it differs, marked.
    void Store(WORD group, WORD item, int value);

    esPropManager* m_pManager;
    xNumEdit m_headerDist;
    xNumEdit m_footerDist;
};
