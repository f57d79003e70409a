// The page-play dialog.
#include "app/slideshow/epdlgslidepageoption.h"
#include "app/shell/services/epdialogtemplate.h"

#include <utility>

#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xprofile.h"

namespace
{
const DWORD kPagePlayRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
const DWORD kPagePlayCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
#include "app/slideshow/epdlgslidepageoption.dlg.h"

// Under its number, so that the dialog is known by its template.
} // namespace

BEGIN_MESSAGE_MAP(epDlgSlidePageOption, xDialog)
ON_BN_CLICKED(IDC_PAGEPLAY_CUSTOM, OnCustom)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGEPLAY_NEXT_FIRST, IDC_PAGEPLAY_NEXT_FIRST + 4, OnNextChoice)
END_MESSAGE_MAP()

epDlgSlidePageOption::epDlgSlidePageOption(const tag_SLIDEINFO& info, WORD skipCode, int fps, std::vector<Page> pages,
                                           CWnd* parent)
    : xDialog(IDD_SLIDE_PAGE_OPTION, parent), m_info(info), m_wSkipCode(skipCode), m_pages(std::move(pages))
{
    m_choice = eppageswitch::ReadPagePlay(info, skipCode, fps);
    m_nCustom = m_choice.customFps ? 1 : 0;
    epRegisterDialogTemplate(IDD_SLIDE_PAGE_OPTION, kPagePlayTemplate);
}

BOOL epDlgSlidePageOption::OnInitDialog()
{
    m_fpsEdit.Format(eppageswitch::kFpsMin, eppageswitch::kFpsMax, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_fpsEdit.SetID(IDC_PAGEPLAY_FPS);
    // The list is the template's plain combo, reached by its messages (it is no CComboBox object).
    HWND list = ::GetDlgItem(m_hWnd, IDC_PAGEPLAY_PAGES);
    if (!list) return TRUE;
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        const int at = (int)::SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)m_pages[i].name);
        ::SendMessageW(list, CB_SETITEMDATA, (WPARAM)at, (LPARAM)m_pages[i].id);
        if (m_choice.next == eppageswitch::kChosenPage && m_pages[i].id == m_choice.pageId) m_nPageEntry = at;
    }
    m_fpsEdit.SetValue(m_choice.fps);
    UpdateData(FALSE);
    UpdateStates();
    return TRUE;
}

void epDlgSlidePageOption::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_PAGEPLAY_FPS, m_fpsEdit);
    DDX_Check(dx, IDC_PAGEPLAY_CUSTOM, m_nCustom);
    DDX_Radio(dx, IDC_PAGEPLAY_NEXT_FIRST, m_choice.next);
    DDX_CBIndex(dx, IDC_PAGEPLAY_PAGES, m_nPageEntry);
    DDX_Radio(dx, IDC_PAGEPLAY_SWITCH_FIRST, m_choice.switchMode);
    DDX_Check(dx, IDC_PAGEPLAY_SET_DEFAULT, m_nSetDefault);
}

void epDlgSlidePageOption::UpdateStates()
{
    const BOOL custom = IsDlgButtonChecked(IDC_PAGEPLAY_CUSTOM) == BST_CHECKED;
    m_fpsEdit.EnableWindow(custom);
    if (CWnd* label = GetDlgItem(IDC_PAGEPLAY_FPS_LABEL)) label->EnableWindow(custom);
    const BOOL chosen = IsDlgButtonChecked(IDC_PAGEPLAY_NEXT_FIRST + eppageswitch::kChosenPage) == BST_CHECKED;
    if (CWnd* list = GetDlgItem(IDC_PAGEPLAY_PAGES)) list->EnableWindow(chosen);
}

void epDlgSlidePageOption::OnCustom() { UpdateStates(); }

void epDlgSlidePageOption::OnNextChoice(UINT) { UpdateStates(); }

void epDlgSlidePageOption::OnOK()
{
    if (!UpdateData(TRUE)) return;
    m_choice.customFps = m_nCustom != 0;
    if (m_choice.customFps)
    {
        int fps = 0;
        if (!m_fpsEdit.UpdateData(TRUE) || !m_fpsEdit.GetNumValue(fps)) return;
        m_choice.fps = fps;
    }
    HWND list = ::GetDlgItem(m_hWnd, IDC_PAGEPLAY_PAGES);
    m_choice.pageId = (list && m_nPageEntry >= 0) ? (int)::SendMessageW(list, CB_GETITEMDATA, (WPARAM)m_nPageEntry, 0) : -1;
    WORD code = 0;
    if (!eppageswitch::SkipCodeFor(m_choice, &code))
    {
        esMsgBox(eppageswitch::kNoPageMessage, MB_ICONINFORMATION);
        if (list) ::SetFocus(list);
        return;
    }
    m_wSkipCode = code;
    m_bApplyAll = IsDlgButtonChecked(IDC_PAGEPLAY_APPLY_ALL) == BST_CHECKED;
    if (m_nSetDefault)
    {
        xProfile profile;
        eppageswitch::StoreDefaultSwitchMode(profile, m_choice.switchMode);
    }
    EndDialog(IDOK);
}
