#pragma once
// The background tab of the page setup dialog: whether the master keeps separate backgrounds for
// the first page and for even pages (group 12800), whether the current section uses them (group
// 0x3300; never while the master's is off), and how far header and footer sit from the paper's
// edge (hundredths of a millimetre).
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;
class epDlgPageProp;

constexpr UINT IDD_PAGEBK = 919;
constexpr int IDC_PAGEBK_MASTER_FIRST = 5046;
constexpr int IDC_PAGEBK_MASTER_EVEN = 5047;
constexpr int IDC_PAGEBK_SECTION_FIRST = 5048;
constexpr int IDC_PAGEBK_SECTION_EVEN = 5049;
constexpr int IDC_PAGEBK_HEADER = 5000;
constexpr int IDC_PAGEBK_FOOTER = 5001;
constexpr int IDC_PAGEBK_PREVIEW = 5634;

class epTabBkPage : public xDialog
{
public:
    // The bag and the owner are borrowed.
    epTabBkPage(esPropManager* manager, epDlgPageProp* owner, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL CheckDDX() override;
    // The distances do not change the miniature.
    BOOL OnChangeNotify(UINT id, long value) override;
    void OnTabActive() override {}

    int m_bMasterFirst = 0;
    int m_bMasterEven = 0;
    int m_bSectionFirst = 0;
    int m_bSectionEven = 0;
    int m_nHeader = 0;
    int m_nFooter = 0;
    xNumEdit m_header, m_footer;

protected:
    afx_msg void OnMasterFirst();
    afx_msg void OnMasterEven();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Section flags follow their master's being off; the section boxes are enabled with it.
    void ShowFlags();

    esPropManager* m_pManager; // borrowed
    epDlgPageProp* m_pOwner;   // borrowed
};
