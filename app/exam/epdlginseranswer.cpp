// The answer-insertion dialog.
#include "app/exam/epdlginseranswer.h"

#include "platform/user/include/user_dlgtext.h"


namespace
{
const PLATFORM_DLGITEM kInserItems[] = {
    {u"Button", IDC_INSERANSWER_ANSWERS, u"답안 만", 14, 16, 146, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_INSERANSWER_EXPLANATIONS, u"설명 만", 14, 30, 146, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_INSERANSWER_BOTH, u"답안과 설명 모두", 14, 44, 146, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, u"학인", 63, 66, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 117, 66, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    // The frame last, below the radios it holds, so that clicks reach those.
    {u"Button", IDC_INSERANSWER_RANGE, u"범위", 7, 4, 160, 56, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kInserTemplate = {u" 답안 설명 삽입하기",
                                             DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                             0,
                                             0,
                                             0,
                                             174,
                                             87,
                                             nullptr,
                                             0,
                                             kInserItems,
                                             (int)(sizeof kInserItems / sizeof kInserItems[0])};
PLATFORM_CATALOGUE_DIALOG(kInserTemplate);
constexpr int kInserChoices = 3;

void RegisterInserTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_INSERANSWER), &kInserTemplate, sizeof kInserTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgInserAnswer::epDlgInserAnswer(CWnd* parent) : xDialog(IDD_INSERANSWER, parent)
{
    RegisterInserTemplate();
}

BOOL epDlgInserAnswer::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    for (int i = 0; i < kInserChoices; i++)
        CheckDlgButton(IDC_INSERANSWER_ANSWERS + i, i == m_nIndex ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgInserAnswer::OnOK()
{
    for (int i = 0; i < kInserChoices; i++)
        if (IsDlgButtonChecked(IDC_INSERANSWER_ANSWERS + i) == BST_CHECKED) m_nIndex = i;
    EndDialog(IDOK);
}
