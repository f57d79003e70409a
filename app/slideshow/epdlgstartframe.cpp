// The start frame and reset dialogs of the default animation manager.
#include "app/slideshow/epdlgstartframe.h"

#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
const PLATFORM_DLGITEM kStartFrameItems[] = {
    {u"Static", -1, u"位置", 7, 9, 30, 9, 0, 0},
    {u"Edit", IDC_STARTFRAME_FRAME, nullptr, 40, 7, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"帧(0 -- 1000)", 94, 9, 60, 9, 0, 0},
    {u"Button", IDC_STARTFRAME_ALL, u"全部", 7, 28, 70, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_STARTFRAME_CHECKED, u"仅对勾选项", 80, 28, 80, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"确定", 56, 46, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"取消", 110, 46, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kStartFrameTemplate = {
    u"起始帧", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 168, 67, nullptr, 0, kStartFrameItems,
    (int)(sizeof kStartFrameItems / sizeof kStartFrameItems[0])};
PLATFORM_CATALOGUE_DIALOG(kStartFrameTemplate);

const PLATFORM_DLGITEM kResetItems[] = {
    {u"Button", IDC_RESETANI_DEFAULT, u"重新加载默认列表", 14, 10, 130, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_RESETANI_FILE, u"从文件重置", 14, 24, 130, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_RESETANI_CLEAR, u"清除所有", 14, 38, 130, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"确定", 42, 58, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"取消", 96, 58, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kResetTemplate = {
    u"重置动画列表", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 154, 79, nullptr, 0, kResetItems,
    (int)(sizeof kResetItems / sizeof kResetItems[0])};
PLATFORM_CATALOGUE_DIALOG(kResetTemplate);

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
