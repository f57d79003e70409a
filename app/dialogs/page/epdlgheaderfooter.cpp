// The header and footer dialog.
#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "ui/controls/xddx.h"

namespace
{
constexpr WORD kHfSectionGroup = 0x3300;
constexpr WORD kHfMasterGroup = 12800;
constexpr WORD kHfHeaderDistance = 12818;
constexpr WORD kHfFooterDistance = 12819;
constexpr WORD kIdsSameAsOther = 3168;
constexpr WORD kIdsNoHeader = 3166;
constexpr WORD kIdsNoFooter = 3167;
constexpr WORD kIdsOwn = 3169;
constexpr int kHfMinDistance = -500;
constexpr int kHfMaxDistance = 10000;

// One side's controls and items: the kind list, its three boxes (no first, own first, odd and
// even) and the items behind them.
struct HfSide
{
    int list, noFirst, first, even;
    WORD kind, noFirstItem, firstItem, evenItem;
};
constexpr HfSide kHfSides[2] = {
    {IDC_HF_HEADER_KIND, IDC_HF_HEADER_NOFIRST, IDC_HF_HEADER_FIRST, IDC_HF_HEADER_EVEN, 13058, 13059, 13060, 13061},
    {IDC_HF_FOOTER_KIND, IDC_HF_FOOTER_NOFIRST, IDC_HF_FOOTER_FIRST, IDC_HF_FOOTER_EVEN, 13062, 13063, 13064, 13065},
};

#include "app/dialogs/page/epdlgheaderfooter.dlg.h"

void RegisterHeaderFooterTemplate()
{
    epRegisterDialogTemplate(IDD_HEADERFOOTER, kHeaderFooterTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgHeaderFooter, xDialog)
ON_CBN_SELCHANGE(IDC_HF_HEADER_KIND, OnKindChanged)
ON_CBN_SELCHANGE(IDC_HF_FOOTER_KIND, OnKindChanged)
ON_BN_CLICKED(IDC_HF_HEADER_NOFIRST, OnNoFirstClicked)
ON_BN_CLICKED(IDC_HF_FOOTER_NOFIRST, OnNoFirstClicked)
END_MESSAGE_MAP()

epDlgHeaderFooter::epDlgHeaderFooter(esPropManager* manager, CWnd* owner)
    : epModalDialog(IDD_HEADERFOOTER, owner), m_pManager(manager)
{
    RegisterHeaderFooterTemplate();
}

void epDlgHeaderFooter::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // Attaching a numeric edit also checks it when the dialog saves.
    DDX_ControlEx(dx, IDC_HF_HEADER_DIST, m_headerDist);
    DDX_ControlEx(dx, IDC_HF_FOOTER_DIST, m_footerDist);
}

BOOL epDlgHeaderFooter::OnInitDialog()
{
    m_headerDist.Format(kHfMinDistance, kHfMaxDistance, 0, 2, 1, -1);
    m_footerDist.Format(kHfMinDistance, kHfMaxDistance, 0, 2, 1, -1);
    xDialog::OnInitDialog();
    const WORD names[2][3] = {{kIdsSameAsOther, kIdsNoHeader, kIdsOwn}, {kIdsSameAsOther, kIdsNoFooter, kIdsOwn}};
    esPropGroup* section = m_pManager ? m_pManager->FindGroup(kHfSectionGroup) : nullptr;
    for (int s = 0; s < 2; s++)
    {
        const HfSide& side = kHfSides[s];
        for (WORD name : names[s]) SendDlgItemMessage(side.list, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)eString(name));
        esPropItem* kind = section ? section->Find(side.kind) : nullptr;
        const int index = kind && kind->GetModifyState() == 1 ? kind->GetIntValue() : -1;
        SendDlgItemMessage(side.list, CB_SETCURSEL, (WPARAM)(index >= 0 && index <= kOwnKind ? index : -1), 0);
        for (const auto& box : {std::pair<int, WORD>{side.noFirst, side.noFirstItem}, {side.first, side.firstItem},
                                {side.even, side.evenItem}})
        {
            esPropItem* item = section ? section->Find(box.second) : nullptr;
            CheckDlgButton(box.first, item && item->GetIntValue() ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    esPropGroup* master = m_pManager ? m_pManager->FindGroup(kHfMasterGroup) : nullptr;
    esPropItem* top = master ? master->Find(kHfHeaderDistance) : nullptr;
    esPropItem* bottom = master ? master->Find(kHfFooterDistance) : nullptr;
    if (top) m_headerDist.SetValue(top->GetIntValue());
    if (bottom) m_footerDist.SetValue(bottom->GetIntValue());
    EnableDlgItem(IDC_HF_HEADER_DIST, top != nullptr);
    EnableDlgItem(IDC_HF_FOOTER_DIST, bottom != nullptr);
    UpdateControls();
    return TRUE;
}

void epDlgHeaderFooter::UpdateControls()
{
    for (const HfSide& side : kHfSides)
    {
        const bool own = (int)SendDlgItemMessage(side.list, CB_GETCURSEL, 0, 0) == kOwnKind;
        EnableDlgItem(side.first, own && IsDlgButtonChecked(side.noFirst) != BST_CHECKED);
        EnableDlgItem(side.even, own);
    }
}

void epDlgHeaderFooter::Store(WORD groupId, WORD id, int value)
{
    esPropGroup* group = m_pManager ? m_pManager->FindGroup(groupId) : nullptr;
    esPropItem* item = group ? group->Find(id) : nullptr;
    if (!item) return;
    if (item->GetModifyState() == 1 && item->GetIntValue() == value) return;
    group->UpdateItem(id, value, 1);
}

void epDlgHeaderFooter::OnOK()
{
    if (!m_headerDist.UpdateData(TRUE) || !m_footerDist.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    for (const HfSide& side : kHfSides)
    {
        const int index = (int)SendDlgItemMessage(side.list, CB_GETCURSEL, 0, 0);
        // A list without a selection (the pages differ) leaves its side as it is.
        if (index < 0) continue;
        const int noFirst = IsDlgButtonChecked(side.noFirst) == BST_CHECKED ? 1 : 0;
        const int first = IsDlgButtonChecked(side.first) == BST_CHECKED && !noFirst ? 1 : 0;
        Store(kHfSectionGroup, side.kind, index);
        Store(kHfSectionGroup, side.noFirstItem, noFirst);
        Store(kHfSectionGroup, side.firstItem, first);
        Store(kHfSectionGroup, side.evenItem, IsDlgButtonChecked(side.even) == BST_CHECKED ? 1 : 0);
    }
    int top = 0, bottom = 0;
    if (m_headerDist.IsWindowEnabled() && m_headerDist.GetNumValue(top)) Store(kHfMasterGroup, kHfHeaderDistance, top);
    if (m_footerDist.IsWindowEnabled() && m_footerDist.GetNumValue(bottom))
        Store(kHfMasterGroup, kHfFooterDistance, bottom);
    EndDialog(IDOK);
}
