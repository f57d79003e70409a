// The hidden-paragraph dialog.
#include "app/exam/epdlghidemanager.h"

#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"

namespace
{
// Ours: the title, the four boxes' captions and OK; Cancel is the mark-up dialog's.
constexpr WORD kIdsHideTitle = 2504, kIdsAnswers = 2505, kIdsAnalyses = 2506, kIdsBlanks = 2512, kIdsKinds = 2513,
               kIdsOk = 2527, kIdsHideCancel = 2503;
constexpr int kMaskBytes = 32;

const PLATFORM_DLGITEM kHideItems[] = {
    {u"Button", IDC_HIDE_ANSWERS, nullptr, 7, 7, 160, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HIDE_ANALYSES, nullptr, 7, 22, 160, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HIDE_BLANKS, nullptr, 7, 37, 160, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HIDE_KINDS, nullptr, 7, 52, 160, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, nullptr, 63, 72, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, nullptr, 117, 72, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kHideTemplate = {nullptr,
                                            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                            0,
                                            0,
                                            0,
                                            174,
                                            93,
                                            nullptr,
                                            0,
                                            kHideItems,
                                            (int)(sizeof kHideItems / sizeof kHideItems[0])};
PLATFORM_CATALOGUE_DIALOG(kHideTemplate);

void RegisterHideTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_HIDEMANAGER), &kHideTemplate, sizeof kHideTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

const WCHAR* HideText(WORD id)
{
    const WCHAR* text = esHelper::LoadAppString(id);
    return text ? text : u"";
}

int AnyMask(const BYTE* set)
{
    for (int i = 0; i < kMaskBytes; i++)
        if (set[i]) return 1;
    return 0;
}
} // namespace

epDlgHideManager::epDlgHideManager(BYTE* set, CWnd* parent) : xDialog(IDD_HIDEMANAGER, parent), m_pSet(set)
{
    RegisterHideTemplate();
}

void epDlgHideManager::ApplyChoices(BYTE* set, int answers, int analyses, int blanks, int kinds)
{
    if (!set) return;
    if (!answers) set[32] &= (BYTE)~0x1;
    if (!analyses) set[32] &= (BYTE)~0x2;
    if (!blanks) set[32] &= (BYTE)~0x4;
    if (!kinds)
        for (int i = 0; i < kMaskBytes; i++) set[i] = 0;
}

BOOL epDlgHideManager::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    SetWindowText(HideText(kIdsHideTitle));
    const struct
    {
        int id;
        WORD caption;
        int shown;
        int checked;
    } boxes[] = {
        {IDC_HIDE_ANSWERS, kIdsAnswers, m_pSet[32] & 0x1, m_pSet[32] & 0x1},
        {IDC_HIDE_ANALYSES, kIdsAnalyses, m_pSet[32] & 0x2, m_pSet[32] & 0x2},
        {IDC_HIDE_BLANKS, kIdsBlanks, m_pSet[32] & 0x4, m_pSet[32] & 0x4},
        {IDC_HIDE_KINDS, kIdsKinds, AnyMask(m_pSet), AnyMask(m_pSet)},
    };
    for (const auto& b : boxes)
    {
        SetDlgItemText(b.id, HideText(b.caption));
        CheckDlgButton(b.id, b.checked ? BST_CHECKED : BST_UNCHECKED);
        if (CWnd* box = GetDlgItem(b.id)) box->EnableWindow(b.shown ? TRUE : FALSE);
    }
    SetDlgItemText(IDOK, HideText(kIdsOk));
    SetDlgItemText(IDCANCEL, HideText(kIdsHideCancel));
    return TRUE;
}

void epDlgHideManager::OnOK()
{
    ApplyChoices(m_pSet, IsDlgButtonChecked(IDC_HIDE_ANSWERS) == BST_CHECKED,
                 IsDlgButtonChecked(IDC_HIDE_ANALYSES) == BST_CHECKED, IsDlgButtonChecked(IDC_HIDE_BLANKS) == BST_CHECKED,
                 IsDlgButtonChecked(IDC_HIDE_KINDS) == BST_CHECKED);
    EndDialog(IDOK);
}
