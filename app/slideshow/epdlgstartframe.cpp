// The start frame and reset dialogs of the default animation manager.
#include "app/slideshow/epdlgstartframe.h"

#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
#include "app/slideshow/epdlgstartframe.dlg.h"

void RegisterStartFrameTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_START_FRAME), &kStartFrameTemplate, sizeof kStartFrameTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_RESET_ANILIST), &kResetTemplate, sizeof kResetTemplate}};
    PlatformRegisterResources(nullptr, kResources, 2);
}
} // namespace

epDlgStartFrame::epDlgStartFrame(int frame, CWnd* parent) : xDialog(IDD_START_FRAME, parent), m_nFrame(frame)
{
    RegisterStartFrameTemplates();
}

void epDlgStartFrame::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_STARTFRAME_FRAME, m_frameEdit);
    DDX_Radio(dx, IDC_STARTFRAME_ALL, m_nRange);
}

BOOL epDlgStartFrame::OnInitDialog()
{
    m_frameEdit.Format(0, 1000, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    if (m_nFrame >= 0)
        m_frameEdit.SetValue(m_nFrame);
    else
        m_frameEdit.SetEmpty();
    return TRUE;
}

void epDlgStartFrame::OnOK()
{
    int frame = 0;
    // An empty edit names no frame: the dialog stays open.
    if (!UpdateData(TRUE) || m_frameEdit.IsEmpty() || !m_frameEdit.GetNumValue(frame))
    {
        m_frameEdit.SetFocus();
        return;
    }
    m_nFrame = frame;
    EndDialog(IDOK);
}

epDlgResetAnilist::epDlgResetAnilist(CWnd* parent) : xDialog(IDD_RESET_ANILIST, parent)
{
    RegisterStartFrameTemplates();
}

void epDlgResetAnilist::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The radios are numbered 5017, 5019, 5020: each is mapped by hand.
    static const int kIds[3] = {IDC_RESETANI_DEFAULT, IDC_RESETANI_FILE, IDC_RESETANI_CLEAR};
    if (!dx->m_bSaveAndValidate)
    {
        for (int i = 0; i < 3; i++)
            CheckDlgButton(kIds[i], i == m_nChoice ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    for (int i = 0; i < 3; i++)
        if (IsDlgButtonChecked(kIds[i]) == BST_CHECKED) m_nChoice = i;
}

BOOL epDlgResetAnilist::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    return TRUE;
}

void epDlgResetAnilist::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}
