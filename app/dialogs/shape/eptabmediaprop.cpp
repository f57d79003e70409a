// The media behaviour page.
#include "app/dialogs/shape/eptabmediaprop.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <afxdlgs.h>

#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"

namespace
{
constexpr DWORD kMediaTri = WS_TABSTOP | BS_AUTO3STATE;

#include "app/dialogs/shape/eptabmediaprop.dlg.h"

void RegisterMediaTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABMEDIAPROP, kMediaTemplate);
}

struct MediaCheck
{
    UINT control;
    WORD item;
    int epTabMediaProp::*member;
};
const MediaCheck kMediaChecks[] = {
    {IDC_MEDIA_AUTOPLAY, 0x0901, &epTabMediaProp::m_bAutoPlay},
    {IDC_MEDIA_AUTOEND, 0x0904, &epTabMediaProp::m_bAutoEnd},
    {IDC_MEDIA_CROSSPAGE, 0x0906, &epTabMediaProp::m_bCrossPage},
    {IDC_MEDIA_SILENCE, 0x0907, &epTabMediaProp::m_bSilence},
    {IDC_MEDIA_LOOP, 0x0908, &epTabMediaProp::m_bLoop},
};
} // namespace

epTabMediaProp::epTabMediaProp(CWnd* parent) : xDialog(IDD_EPTABMEDIAPROP, parent)
{
    RegisterMediaTemplate();
}

void epTabMediaProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MEDIA_DELAY, m_delay);
    DDX_Control(dx, IDC_MEDIA_COUNT, m_count);
    DDX_Control(dx, IDC_MEDIA_VOLUME, m_volume);
}

BOOL epTabMediaProp::OnInitDialog()
{
    m_delay.Format(0, 15, 5, 0, 0, -1);
    m_count.Format(1, 15, 9, 0, 0, -1);
    m_volume.Format(1, 100, 2, 0, 0, -1);
    xDialog::OnInitDialog();
    return TRUE;
}

BOOL epTabMediaProp::Has(WORD item) const
{
    return m_pGroup && m_pGroup->Find(item) ? TRUE : FALSE;
}

void epTabMediaProp::LoadGroup(esPropGroup* group)
{
    for (const MediaCheck& c : kMediaChecks) epLoadPropCheckState(this, group, c.item, c.control, this->*c.member);
    struct Edit
    {
        xNumEdit* edit;
        WORD item;
    } const edits[] = {{&m_volume, 0x0905}, {&m_count, 0x0903}, {&m_delay, 0x0902}};
    for (const Edit& e : edits)
    {
        esPropItem* item = group ? group->Find(e.item) : nullptr;
        if (!item)
            e.edit->EnableWindow(FALSE);
        else if (item->GetModifyState() == 1)
            e.edit->SetValue(esPropItemValue(item));
        else
            e.edit->SetEmpty();
    }
    epLoadPropCheckState(this, group, 0x0909, IDC_MEDIA_CLEARPOSTER, m_bClearPoster);
    for (const MediaCheck& c : kMediaChecks) SetButtonCheck(c.control, this->*c.member);
    SetButtonCheck(IDC_MEDIA_CLEARPOSTER, m_bClearPoster);
    m_pGroup = group;
    // The edits report changes only once they show the loaded values.
    m_delay.SetID(0x0902);
    m_count.SetID(0x0903);
    m_volume.SetID(0x0905);
    UpdateEnable();
}

BOOL epTabMediaProp::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        const UINT id = LOWORD(wParam);
        if (id == IDC_MEDIA_BROWSE)
        {
            OnBrowsePoster();
            return TRUE;
        }
        if (id == IDC_MEDIA_CLEARPOSTER)
        {
            OnClearPoster();
            return TRUE;
        }
        for (const MediaCheck& c : kMediaChecks)
            if (c.control == id)
            {
                OnCheckClicked(id);
                return TRUE;
            }
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epTabMediaProp::OnCheckClicked(UINT control)
{
    for (const MediaCheck& c : kMediaChecks)
        if (c.control == control)
        {
            if (epClickPropCheck(this, m_pGroup, c.item, c.control, this->*c.member)) UpdateEnable();
            return;
        }
}

BOOL epTabMediaProp::OnChangeNotify(UINT id, long value)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find((WORD)id) : nullptr;
    if (!item) return TRUE;
    item->SetValue((int)value);
    item->SetModifyState(0);
    UpdateEnable();
    return TRUE;
}

void epTabMediaProp::OnClearPoster()
{
    m_bClearPoster = GetButtonCheck(IDC_MEDIA_CLEARPOSTER, TRUE);
    if (esPropItem* item = m_pGroup ? m_pGroup->Find(0x0909) : nullptr)
    {
        item->SetValue(m_bClearPoster != 0 ? 1 : 0);
        item->SetModifyState(0);
    }
    UpdateEnable();
}

void epTabMediaProp::OnBrowsePoster()
{
    // The framework's filter form uses '|' between texts and patterns.
    eString filter(IDS_MEDIA_POSTER_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter.IsEmpty() ? nullptr : filter.GetString(), this);
    if (RunModalDialog(&dialog) != IDOK) return;
    if (!GetDlgItem(IDC_MEDIA_POSTER)) return;
    // The path is the one the user chose, used as it is.
    const CString path = dialog.GetPathName();
    if (m_pGroup) m_pGroup->UpdateItem(0x090A, zwstr(path.GetString()), 1);
    SetDlgItemText(IDC_MEDIA_POSTER, path);
}

void epTabMediaProp::UpdateEnable()
{
    EnableDlgItem(IDC_MEDIA_AUTOEND, Has(0x0904) && m_bLoop != 1);
    m_count.EnableWindow(Has(0x0903) && m_bLoop != 1);
    m_delay.EnableWindow(Has(0x0902) && m_bAutoPlay != 0);
    m_volume.EnableWindow(Has(0x0905) && m_bSilence != 1);
    EnableDlgItem(IDC_MEDIA_BROWSE, m_bClearPoster == 0);
}
