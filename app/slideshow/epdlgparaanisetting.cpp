// The paragraph animation dialog.
#include "app/slideshow/epdlgparaanisetting.h"
#include "app/shell/services/epdialogtemplate.h"

#include <afxwin.h>

#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/slideshow/epdlgparaanisetting.dlg.h"

const WORD kGroupParaAni = 0x5100;
const WORD kItemAllow = 20817;
const WORD kItemBlanks = 20818;
const WORD kItemTextBoxes = 20819;
const WORD kItemMode = 20820;
// A loaded item whose paragraphs agree (above it they disagree).
const int kOneValue = 1;

// Ties a check box to its property item. OnInitDialog reads the table to show the values and
// OnCheck to store them; a new box also has to be added to the test in OnCommand.
struct CheckItem
{
    int control;
    WORD item;
};
const CheckItem kChecks[] = {{IDC_PARAANI_ALLOW, kItemAllow}, {IDC_PARAANI_BLANKS, kItemBlanks},
                             {IDC_PARAANI_TEXTBOXES, kItemTextBoxes}};

// Null when the bag, the group or the item is absent; callers test for it before use.
esPropItem* Item(esPropManager* bag, WORD id)
{
    esPropGroup* group = bag ? bag->FindGroup(kGroupParaAni) : nullptr;
    return group ? group->Find(id) : nullptr;
}
} // namespace

epDlgParaAniSetting::epDlgParaAniSetting(esPropManager* bag, CWnd* parent)
    : xDialog(IDD_PARAANISETTING, parent), m_pBag(bag)
{
    epRegisterDialogTemplate(IDD_PARAANISETTING, kParaAniTemplate);
}

BOOL epDlgParaAniSetting::OnInitDialog()
{
    xDialog::OnInitDialog();
    const HWND self = GetSafeHwnd();
    // Without the property group there is nothing to load, and the controls stay as the template
    // made them.
    if (!m_pBag || !m_pBag->FindGroup(kGroupParaAni)) return TRUE;
    // A box whose paragraphs disagree shows its third state.
    for (const CheckItem& c : kChecks)
    {
        esPropItem* item = Item(m_pBag, c.item);
        // The value is trusted only when the paragraphs agree. An item that is missing from the
        // bag shows the third state too.
        const UINT state = item && item->GetModifyState() == kOneValue ? (item->GetIntValue() ? BST_CHECKED : BST_UNCHECKED)
                                                                        : BST_INDETERMINATE;
        ::CheckDlgButton(self, c.control, state);
    }
    ::CheckDlgButton(self, IDC_PARAANI_UNDERLINES, BST_UNCHECKED);
    esPropItem* mode = Item(m_pBag, kItemMode);
    // -1 stands for differing paragraphs or no item; no radio button is then checked.
    m_nMode = mode && mode->GetModifyState() == kOneValue ? mode->GetIntValue() : -1;
    if (m_nMode >= 0 && m_nMode <= 3)
        ::CheckRadioButton(self, IDC_PARAANI_MODE, IDC_PARAANI_MODE + 3, IDC_PARAANI_MODE + m_nMode);
    EnableModes();
    return TRUE;
}

void epDlgParaAniSetting::EnableModes()
{
    const HWND self = GetSafeHwnd();
    // The third state counts as on, so the modes stay available when only some of the paragraphs
    // allow animation.
    const BOOL on = ::IsDlgButtonChecked(self, IDC_PARAANI_ALLOW) != BST_UNCHECKED;
    for (int i = 0; i < 4; i++)
        ::EnableWindow(::GetDlgItem(self, IDC_PARAANI_MODE + i), on);
}

void epDlgParaAniSetting::OnCheck(int control)
{
    const HWND self = GetSafeHwnd();
    // A click never leaves the third state: it reads as unchecked.
    UINT state = ::IsDlgButtonChecked(self, control);
    // Example: an auto three-state box clicked while checked moves to the third state; it is put
    // to unchecked here and 0 is stored.
    if (state == BST_INDETERMINATE)
    {
        state = BST_UNCHECKED;
        ::CheckDlgButton(self, control, state);
    }
    for (const CheckItem& c : kChecks)
        if (c.control == control)
            if (esPropItem* item = Item(m_pBag, c.item))
            {
                // The value goes into the bag at the click, not at OK. Only the clicked box is
                // written, so items of untouched boxes keep their differing values.
                item->SetValue(state == BST_CHECKED ? 1 : 0);
                item->SetModifyState(0); // 0 marks an item changed
                m_bChanged = 1;
            }
    // Only the allow box governs the radio buttons.
    if (control == IDC_PARAANI_ALLOW) EnableModes();
}

void epDlgParaAniSetting::OnMode()
{
    const HWND self = GetSafeHwnd();
    // Relies on the four mode buttons having consecutive control numbers; the offset from the
    // first is the value stored.
    for (int i = 0; i < 4; i++)
        if (::IsDlgButtonChecked(self, IDC_PARAANI_MODE + i) == BST_CHECKED) m_nMode = i;
    esPropItem* item = Item(m_pBag, kItemMode);
    // m_nMode is still -1 if the paragraphs differed and no button is checked, and then nothing is
    // written.
    if (m_nMode < 0 || !item) return;
    item->SetValue(m_nMode);
    item->SetModifyState(0);
    m_bChanged = 1;
}

BOOL epDlgParaAniSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        if (id == IDC_PARAANI_ALLOW || id == IDC_PARAANI_BLANKS || id == IDC_PARAANI_TEXTBOXES)
        {
            // The box has toggled by itself before the notice.
            const BOOL handled = xDialog::OnCommand(wParam, lParam);
            OnCheck(id);
            return handled;
        }
        if (id >= IDC_PARAANI_MODE && id <= IDC_PARAANI_MODE + 3)
        {
            // The base class handles the click first, and only then does OnMode read which button
            // is checked.
            const BOOL handled = xDialog::OnCommand(wParam, lParam);
            OnMode();
            return handled;
        }
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgParaAniSetting::OnOK()
{
    // Tells the caller whether anything was written to the bag. A box clicked twice, back to its
    // first state, still counts as changed.
    EndDialog(m_bChanged ? IDOK : kParaAniUnchanged);
}
