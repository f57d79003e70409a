#pragma once
// The new reference line dialog: a horizontal or vertical line at a typed position (centimetres
// with three decimals in the edit, hundredths of a millimetre in the member). The caller reads
// the direction (0 horizontal, 1 vertical) and the position after IDOK.
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_ADD_GUIDES = 1811;
constexpr int IDC_GUIDE_HORIZONTAL = 5016;
constexpr int IDC_GUIDE_VERTICAL = 5017;
constexpr int IDC_GUIDE_POSITION = 5000;

class epDlgAddGuides : public epModalDialog
{
public:
    static constexpr int kLimit = 16777216;

    explicit epDlgAddGuides(CWnd* parent);

    BOOL OnInitDialog() override;
    // Ends with IDOK only for a number within the limits; else the edit keeps the focus.
    void OnOK() override;

    // The edit's text as hundredths of a millimetre; FALSE for anything but a number within
    // the limits.
    static BOOL ParsePosition(const CString& text, int& position);

    int m_nDirection = 0;
    int m_nPosition = 0;

protected:
    // A click on either radio button chooses the direction.
    void SetDirection(int vertical);
    afx_msg void OnHorizontal() { SetDirection(0); }
    afx_msg void OnVertical() { SetDirection(1); }
    DECLARE_MESSAGE_MAP()
};
