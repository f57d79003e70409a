// The header and footer dialog.
#include "app/dialogs/page/epdlgheaderfooter.h"

#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

#include <winresource.h>

namespace
{
// The page's section group and its items: a side's mode (2 its own frames), its first-page and
// its even-page frame.
const WORD kHfSectionGroup = 0x3300;
const int kHfOwnMode = 2;
struct HfBox
{
    int control;
    WORD item;
    int mode; // 1: the item is the side's mode, checked when it is the own one
};
const HfBox kHfBoxes[] = {
    {IDC_HF_HEADER, 0x3302, 1},       {IDC_HF_HEADER_FIRST, 0x3304, 0}, {IDC_HF_HEADER_EVEN, 0x3305, 0},
    {IDC_HF_FOOTER, 0x3306, 1},       {IDC_HF_FOOTER_FIRST, 0x3308, 0}, {IDC_HF_FOOTER_EVEN, 0x3309, 0},
};

const PLATFORM_DLGITEM kHeaderFooterItems[] = {
    {u"Button", IDC_HF_HEADER, u"머리글", 10, 8, 150, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HF_HEADER_FIRST, u"첫 페이지 머리글 따로", 22, 22, 138, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HF_HEADER_EVEN, u"짝수 페이지 머리글 따로", 22, 36, 138, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HF_FOOTER, u"바닥글", 10, 54, 150, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HF_FOOTER_FIRST, u"첫 페이지 바닥글 따로", 22, 68, 138, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_HF_FOOTER_EVEN, u"짝수 페이지 바닥글 따로", 22, 82, 138, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"확인", 56, 102, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 110, 102, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kHeaderFooterTemplate = {
    u"머리글과 바닥글", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 170, 124, nullptr, 0,
    kHeaderFooterItems, (int)(sizeof kHeaderFooterItems / sizeof kHeaderFooterItems[0])};
PLATFORM_CATALOGUE_DIALOG(kHeaderFooterTemplate);

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterHeaderFooterTemplate()
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_HEADERFOOTER), &kHeaderFooterTemplate, sizeof kHeaderFooterTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

esPropItem* HfItem(esPropManager* manager, WORD id)
{
    esPropGroup* group = manager ? manager->FindGroup(kHfSectionGroup) : nullptr;
    return group ? group->Find(id) : nullptr;
}
} // namespace

epDlgHeaderFooter::epDlgHeaderFooter(esPropManager* manager, CWnd* owner)
    : xDialog(IDD_HEADERFOOTER, owner), m_pManager(manager)
{
    RegisterHeaderFooterTemplate();
}

int epDlgHeaderFooter::GetLoaded(int control) const
{
    for (const HfBox& box : kHfBoxes)
        if (box.control == control)
        {
            esPropItem* item = HfItem(m_pManager, box.item);
            if (!item) return 0;
            return box.mode ? item->GetIntValue() == kHfOwnMode : item->GetIntValue() != 0;
        }
    return 0;
}

BOOL epDlgHeaderFooter::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (const HfBox& box : kHfBoxes)
    {
        CheckDlgButton(box.control, GetLoaded(box.control) ? BST_CHECKED : BST_UNCHECKED);
        if (!HfItem(m_pManager, box.item)) ::EnableWindow(::GetDlgItem(GetSafeHwnd(), box.control), FALSE);
    }
    return TRUE;
}

void epDlgHeaderFooter::OnOK()
{
    for (const HfBox& box : kHfBoxes)
    {
        esPropItem* item = HfItem(m_pManager, box.item);
        const int checked = IsDlgButtonChecked(box.control) == BST_CHECKED;
        if (!item || checked == GetLoaded(box.control)) continue;
        item->SetValue(box.mode ? (checked ? kHfOwnMode : 0) : checked);
        item->SetModifyState(0);
    }
    EndDialog(IDOK);
}
