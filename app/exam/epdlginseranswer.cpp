// The answer-insertion dialog.
#include "app/exam/epdlginseranswer.h"

#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"

namespace
{
// Ours: the title, the range and the three choices; OK and Cancel are shared.
constexpr WORD kIdsInserTitle = 2543, kIdsInserRange = 2544, kIdsInserAnswers = 2545, kIdsInserExplanations = 2546,
               kIdsInserBoth = 2547, kIdsInserOk = 2527, kIdsInserCancel = 2503;
constexpr int kInserChoices = 3;

const PLATFORM_DLGITEM kInserItems[] = {
    {u"Button", IDC_INSERANSWER_RANGE, nullptr, 7, 4, 160, 56, BS_GROUPBOX, 0},
    {u"Button", IDC_INSERANSWER_ANSWERS, nullptr, 14, 16, 146, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_INSERANSWER_EXPLANATIONS, nullptr, 14, 30, 146, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_INSERANSWER_BOTH, nullptr, 14, 44, 146, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDOK, nullptr, 63, 66, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, nullptr, 117, 66, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kInserTemplate = {nullptr,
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

void RegisterInserTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_INSERANSWER), &kInserTemplate, sizeof kInserTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

const WCHAR* InserText(WORD id)
{
    const WCHAR* text = esHelper::LoadAppString(id);
    return text ? text : u"";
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
    SetWindowText(InserText(kIdsInserTitle));
    SetDlgItemText(IDC_INSERANSWER_RANGE, InserText(kIdsInserRange));
    const WORD captions[kInserChoices] = {kIdsInserAnswers, kIdsInserExplanations, kIdsInserBoth};
    for (int i = 0; i < kInserChoices; i++)
    {
        SetDlgItemText(IDC_INSERANSWER_ANSWERS + i, InserText(captions[i]));
        CheckDlgButton(IDC_INSERANSWER_ANSWERS + i, i == m_nIndex ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemText(IDOK, InserText(kIdsInserOk));
    SetDlgItemText(IDCANCEL, InserText(kIdsInserCancel));
    return TRUE;
}

void epDlgInserAnswer::OnOK()
{
    for (int i = 0; i < kInserChoices; i++)
        if (IsDlgButtonChecked(IDC_INSERANSWER_ANSWERS + i) == BST_CHECKED) m_nIndex = i;
    EndDialog(IDOK);
}
