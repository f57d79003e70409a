#pragma once
// The rotation dialog: the angle (hundredths of a degree), the direction and the centre of a
// turn of the selection, optionally repeated in equal steps (graduated) and as copies; Adjust
// ends it so that the centre can be placed on the canvas instead. The last accepted angle,
// direction and options are kept for the next opening while the program runs.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_EPDLGROTATE = 361;
constexpr int IDC_ROTATE_ANGLE = 5000;
constexpr int IDC_ROTATE_COUNT = 5001;
constexpr int IDC_ROTATE_CLOCKWISE = 5016;
constexpr int IDC_ROTATE_COUNTERCLOCKWISE = 5017;
constexpr int IDC_ROTATE_GRADUATED = 5046;
constexpr int IDC_ROTATE_COPY = 5047;
constexpr int IDC_ROTATE_OK = 5063;
constexpr int IDC_ROTATE_CANCEL = 5064;
constexpr int IDC_ROTATE_ADJUST = 5065;
constexpr int IDC_ROTATE_COUNT_LABEL = 5678;
constexpr int IDC_ROTATE_CENTRE_X = 5805;
constexpr int IDC_ROTATE_CENTRE_Y = 5806;
// DoModal's answer for Adjust.
constexpr INT_PTR EP_ROTATE_ADJUST = 5;

class epDlgRotate : public epModalDialog
{
public:
    // The centre in the display coordinates of the canvas (units of the guide lines); the
    // options (graduated, copies) only when allowed.
    epDlgRotate(BOOL optionsAllowed, int centreX, int centreY, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter: as the OK button.
    void OnOK() override { Accept(IDOK); }

    // Degrees, always 0 to 360: the direction is apart.
    float GetAngle() const { return (float)m_nAngle / 100.0f; }
    POINT GetCentre() const { return POINT{m_nCentreX, m_nCentreY}; }
    BOOL IsClockwise() const { return m_nDirection == 0; }
    int GetCount() const { return m_nCount; }
    BOOL IsCopy() const { return m_bCopy; }
    BOOL IsGraduated() const { return m_bGraduated; }

    // What the next opening starts from: the angle in hundredths, and the count in bits 0-15
    // with 0x10000 counterclockwise, 0x20000 graduated, 0x40000 copies.
    static int GetRememberedAngle();
    static DWORD GetRememberedOptions();

protected:
    afx_msg void OnOkClicked() { Accept(IDOK); }
    afx_msg void OnAdjustClicked() { Accept(EP_ROTATE_ADJUST); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnGraduatedClicked();
    DECLARE_MESSAGE_MAP()

private:
    // OK and Adjust alike: every shown number checked in turn, the choice remembered.
    void Accept(INT_PTR result);
    void EnableOptions();

    BOOL m_bOptions;
    int m_nAngle = 0;
    int m_nCentreX;
    int m_nCentreY;
    int m_nCount = 1;
    int m_nDirection = 0;
    int m_bGraduated = 0;
    int m_bCopy = 0;
    xNumEdit m_angle;
    xNumEdit m_centreX;
    xNumEdit m_centreY;
    xNumEdit m_count;
};
