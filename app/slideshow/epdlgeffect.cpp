// The effect chooser.
#include "app/slideshow/epdlgeffect.h"

#include <algorithm>

#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/slideshow/epdlgeffect.dlg.h"

} // namespace

BEGIN_MESSAGE_MAP(epDlgEffect, xDialog)
ON_WM_TIMER()
ON_WM_CLOSE()
END_MESSAGE_MAP()

epDlgEffect::epDlgEffect(CWnd* parent) : xDialog(IDD_EFFECT, parent)
{
    // The template is a structure in memory, so the dialog is created from it and not from a
    // resource.
    InitModalIndirect(&kTemplate, parent);
}

epDlgEffect::epDlgEffect(epPreviewTarget* preview, CWnd* parent) : epDlgEffect(parent)
{
    // A null target leaves m_pPreview empty; then no timer is started and OnInitDialog hides the
    // preview control.
    if (preview) m_pPreview = std::make_unique<EffectPreview>(preview);
}

// The preview, deleted with the dialog, gives the objects back their drawing.
epDlgEffect::~epDlgEffect() = default;

BOOL epDlgEffect::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The option list through a combo object of its own (the dialog's window map holds a plain one).
    m_option.SubclassDlgItem(IDC_EFFECT_OPTION, this);
    blockEndDialog = FALSE;
    CWnd* place = GetDlgItem(IDC_EFFECT_PLACE);
    if (!place) return FALSE;
    CRect r;
    place->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, while the list is created as a child and needs
    // client ones.
    ScreenToClient(&r);
    // The placeholder only marks the place: hidden, it takes no press meant for the list.
    place->ShowWindow(SW_HIDE);
    if (!m_list.Create(this, r, 281)) return FALSE;
    if (m_pPreview)
        SetTimer(kPreviewTimer, kPreviewPeriod, nullptr);
    else if (CWnd* preview = GetDlgItem(IDC_EFFECT_PREVIEW))
        preview->ShowWindow(SW_HIDE); // no target: the live preview is not offered
    return TRUE;
}

void epDlgEffect::OnEffectPicked(int kind, int code)
{
    m_nKind = kind;
    CComboBox* combo = m_option.GetSafeHwnd() ? &m_option : nullptr;
    // A report without a code, or with the same code again, leaves the option list and its
    // selection as they are.
    if (code != -1 && code != m_nCode)
    {
        const WORD id = EffectIdOf(kind, code);
        const int list = EffectOptionList(kind, id);
        // Options are refilled only when the effect uses a different list, so moving between
        // effects that share one keeps the chosen option.
        if (list != m_nList)
        {
            m_nList = list;
            const WCHAR* caption = FillEffectOptions(list, combo);
            if (CWnd* label = GetDlgItem(IDC_EFFECT_OPTION_LABEL)) label->SetWindowText(caption);
            if (combo) combo->SetCurSel((id & 0xFF) == 7 ? 3 : 0);
        }
    }
    // Stored only now, because the test above compares the new code with the previous one.
    m_nCode = code;
    const BOOL picked = m_nCode != -1;
    const BOOL options = picked && m_nList != -1;
    if (CWnd* label = GetDlgItem(IDC_EFFECT_OPTION_LABEL)) label->EnableWindow(options);
    if (combo) combo->EnableWindow(options);
    const int entries = combo ? combo->GetCount() : 0;
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(picked && (m_nList == -1 || m_nOption < entries));
    UpdateTag();
}

void epDlgEffect::UpdateTag()
{
    // With nothing picked, the tag and the change flag stay, so a running preview carries on with
    // the last effect.
    if (m_nCode == -1) return;
    CComboBox* combo = m_option.GetSafeHwnd() ? &m_option : nullptr;
    const int sel = combo ? combo->GetCurSel() : -1;
    // No selection counts as option 0.
    m_nOption = sel < 0 ? 0 : sel;
    GetEffect(&m_tag);
    m_bChanged = TRUE;
}

void epDlgEffect::GetEffect(tag_ANIMAT_EFFECT* tag) const
{
    if (!tag) return;
    *tag = tag_ANIMAT_EFFECT();
    const WORD id = EffectIdOf(m_nKind, m_nCode);
    const int option = m_nList == -1 ? 0 : m_nOption;
    // Kind 1, option 3 and id 0x4007 give w[0] = 0x0731 and w[1] = 0x4004. Bit 14 of the id lands
    // twice in w[1]: in the top digit of the id, moved down to bits 0-3, and as the gradient flag
    // in place.
    tag->w[0] = (WORD)((m_nKind & 3) | ((option & 0xF) << 4) | ((id & 0xFF) << 8));
    tag->w[1] = (WORD)((id >> 12) | (id & 0x4000));
}

BOOL epDlgEffect::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_EFFECT_OPTION && HIWORD(wParam) == CBN_SELCHANGE)
    {
        UpdateTag();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgEffect::OnOK()
{
    if (m_nKind == -1 || m_nCode == -1) return;
    CComboBox* combo = m_option.GetSafeHwnd() ? &m_option : nullptr;
    // The last moment to read the combo, as callers use GetEffect after the window is destroyed. A
    // disabled combo belongs to an effect without options and is not read.
    if (combo && combo->IsWindowEnabled()) m_nOption = std::max(0, combo->GetCurSel());
    StopPreview();
    EndDialog(IDOK);
}

void epDlgEffect::OnCancel()
{
    StopPreview();
    EndDialog(IDCANCEL);
}

void epDlgEffect::OnClose()
{
    StopPreview();
    xDialog::OnClose();
}

void epDlgEffect::StopPreview()
{
    // Only the timer ends here; the preview object lives until the dialog is destroyed. OnOK,
    // OnCancel and OnClose each call this before closing.
    if (m_pPreview && GetSafeHwnd()) KillTimer(kPreviewTimer);
}

void epDlgEffect::OnTimer(UINT_PTR id)
{
    if (id != kPreviewTimer || !m_pPreview)
    {
        xDialog::OnTimer(id);
        return;
    }
    // A new pick starts the objects again with it; otherwise the play goes on a frame.
    if (m_bChanged)
    {
        // Several picks between two ticks result in a single restart with the latest tag, since
        // UpdateTag overwrites m_tag and merely sets the flag.
        m_pPreview->ApplyEffect(m_tag);
        m_bChanged = FALSE;
    }
    else
        m_pPreview->Step();
}
