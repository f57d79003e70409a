// The rotation dialog.
#include "app/dialogs/shape/epdlgrotate.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// The angle in hundredths of a degree; the centre in display units, shown in hundredths.
const int kRotateMaxAngle = 36000;
const int kRotateCentreLimit = 1000000;
const int kRotateMaxCount = 360;
// Unit labels of the fields: degrees, and the document's length unit.
const int kRotateUnitDegrees = 7;
const int kRotateUnitLength = 0;
// The remembered options word.
const DWORD kRotateCountMask = 0xFFFF;
const DWORD kRotateCounterclockwise = 0x10000;
const DWORD kRotateGraduated = 0x20000;
const DWORD kRotateCopy = 0x40000;

// Kept for the next opening while the program runs.
int g_rotateAngle = 0;
DWORD g_rotateOptions = 1;

#include "app/dialogs/shape/epdlgrotate.dlg.h"

void RegisterRotateTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGROTATE, kRotateTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgRotate, xDialog)
ON_BN_CLICKED(IDC_ROTATE_OK, OnOkClicked)
ON_BN_CLICKED(IDC_ROTATE_ADJUST, OnAdjustClicked)
ON_BN_CLICKED(IDC_ROTATE_CANCEL, OnCancelClicked)
ON_BN_CLICKED(IDC_ROTATE_GRADUATED, OnGraduatedClicked)
END_MESSAGE_MAP()

epDlgRotate::epDlgRotate(BOOL optionsAllowed, int centreX, int centreY, CWnd* parent)
    : epModalDialog(IDD_EPDLGROTATE, parent), m_bOptions(optionsAllowed), m_nCentreX(centreX),
      m_nCentreY(centreY)
{
    RegisterRotateTemplate();
}

int epDlgRotate::GetRememberedAngle()
{
    return g_rotateAngle;
}

DWORD epDlgRotate::GetRememberedOptions()
{
    return g_rotateOptions;
}

void epDlgRotate::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ROTATE_ANGLE, m_angle);
    DDX_Control(dx, IDC_ROTATE_CENTRE_X, m_centreX);
    DDX_Control(dx, IDC_ROTATE_CENTRE_Y, m_centreY);
    DDX_Control(dx, IDC_ROTATE_COUNT, m_count);
    DDX_Radio(dx, IDC_ROTATE_CLOCKWISE, m_nDirection);
    DDX_Check(dx, IDC_ROTATE_GRADUATED, m_bGraduated);
    DDX_Check(dx, IDC_ROTATE_COPY, m_bCopy);
}

BOOL epDlgRotate::OnInitDialog()
{
    m_nAngle = g_rotateAngle;
    m_nDirection = (g_rotateOptions & kRotateCounterclockwise) ? 1 : 0;
    if (m_bOptions)
    {
        m_nCount = (int)(g_rotateOptions & kRotateCountMask);
        m_bGraduated = (g_rotateOptions & kRotateGraduated) ? 1 : 0;
        m_bCopy = (g_rotateOptions & kRotateCopy) ? 1 : 0;
    }
    else
    {
        m_nCount = 1;
        m_bGraduated = m_bCopy = 0;
    }
    // Exchanges the radio group and the boxes after the fields are subclassed.
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_angle.Format(0, kRotateMaxAngle, kRotateUnitDegrees, 2, TRUE, -1);
    m_centreX.Format(-kRotateCentreLimit, kRotateCentreLimit, kRotateUnitLength, 2, TRUE, -1);
    m_centreY.Format(-kRotateCentreLimit, kRotateCentreLimit, kRotateUnitLength, 2, TRUE, -1);
    m_count.Format(1, kRotateMaxCount, -1, 0, FALSE, -1);
    m_angle.SetValue(m_nAngle);
    m_centreX.SetValue(m_nCentreX);
    m_centreY.SetValue(m_nCentreY);
    m_count.SetValue(m_nCount < 1 ? 1 : m_nCount);
    EnableOptions();
    return TRUE;
}

void epDlgRotate::EnableOptions()
{
    EnableDlgItem(IDC_ROTATE_GRADUATED, m_bOptions);
    EnableDlgItem(IDC_ROTATE_COPY, m_bOptions);
    const BOOL counted = m_bOptions && IsDlgButtonChecked(IDC_ROTATE_GRADUATED);
    EnableDlgItem(IDC_ROTATE_COUNT, counted);
    EnableDlgItem(IDC_ROTATE_COUNT_LABEL, counted);
}

void epDlgRotate::OnGraduatedClicked()
{
    EnableOptions();
}

void epDlgRotate::Accept(INT_PTR result)
{
    m_nDirection = IsDlgButtonChecked(IDC_ROTATE_COUNTERCLOCKWISE) ? 1 : 0;
    m_bGraduated = m_bOptions && IsDlgButtonChecked(IDC_ROTATE_GRADUATED) ? 1 : 0;
    m_bCopy = m_bOptions && IsDlgButtonChecked(IDC_ROTATE_COPY) ? 1 : 0;
    // The first field that does not hold a number of its range is reported and keeps the dialog.
    for (xNumEdit* field : {&m_angle, &m_centreX, &m_centreY})
        if (!field->UpdateData(TRUE)) return;
    int count = 1;
    if (m_bGraduated)
    {
        if (!m_count.UpdateData(TRUE)) return;
        count = (int)m_count.GetValue();
    }
    // An empty field keeps the value it was opened with.
    if (!m_angle.IsEmpty()) m_nAngle = (int)m_angle.GetValue();
    if (!m_centreX.IsEmpty()) m_nCentreX = (int)m_centreX.GetValue();
    if (!m_centreY.IsEmpty()) m_nCentreY = (int)m_centreY.GetValue();
    m_nCount = count < 1 ? 1 : count;
    g_rotateAngle = m_nAngle;
    g_rotateOptions = (DWORD)m_nCount | (m_nDirection ? kRotateCounterclockwise : 0) |
                      (m_bGraduated ? kRotateGraduated : 0) | (m_bCopy ? kRotateCopy : 0);
    EndDialog((int)result);
}
