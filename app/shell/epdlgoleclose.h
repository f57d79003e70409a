#pragma once
// The question asked when the program is closed while another program embeds one of its
// documents: close only the embedded documents (the program keeps running, minimised) or quit.
// The choice is program-wide, 0 at each start, and kept between showings; "remember" stores the
// answer in the profile so that the question is not asked again.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_OLECLOSE = 1977;
constexpr int IDC_OLECLOSE_DOCONLY = 5016;
constexpr int IDC_OLECLOSE_EXIT = 5017;
constexpr int IDC_OLECLOSE_REMEMBER = 5046;

class epDlgOleClose : public xDialog
{
public:
    explicit epDlgOleClose(CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    // Reads the choice; with "remember" ticked the profile keeps it; ends with IDOK.
    void OnOK() override;

    // 1 when the choice is to close the embedded documents only.
    int IsDocOnly() const { return s_nChoice == 0 ? 1 : 0; }

private:
    static int s_nChoice;
    int m_bRemember = 0;
};
