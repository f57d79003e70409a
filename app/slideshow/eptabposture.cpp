// The motion page of the animation settings: turning about the path and about itself, the
// transparency, hiding and the path-following angle.
#include "app/slideshow/eptabaction.h"
#include "app/shell/services/epdialogtemplate.h"

#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Edits the motion items of a property group: two turning modes with their amounts, the
// transparency and a set of check boxes. Tables pair each combo and box with its item, and both
// OnInitDialog and OnCommand walk them, so loading and storing use the same pairs. Number fields
// report through OnChangeNotify under their item ids. Changes are written to the group as they
// happen.
constexpr int kPosRevolveKind = 5013, kPosRevolve = 5000, kPosRotateKind = 5014, kPosRotate = 5028, kPosAlpha = 5001;
constexpr int kPosHide = 5046, kPosAngle = 5047, kPosSmoothStart = 5051, kPosSmoothEnd = 5052, kPosClip = 5088, kPosAfterPlay = 5015;

// The boxes and the items they stand for.
const epActionBox kBoxes[] = {{kPosHide, 0x8406}, {kPosAngle, 0x8407}, {kPosSmoothStart, 0x8408}, {kPosSmoothEnd, 0x8409}, {kPosClip, 0x840E}};
// For these combos the stored value is the selected index, 0 to 2.
const epActionBox kCombos[] = {{kPosRevolveKind, 0x8402}, {kPosRotateKind, 0x8404}};

#include "app/slideshow/eptabposture.dlg.h"

} // namespace

epTabPosture::epTabPosture(esPropGroup* group, CWnd* parent) : xDialog(IDD_TAB_ACTION_POSTURE, parent), m_pGroup(group)
{
    epRegisterDialogTemplate(IDD_TAB_ACTION_POSTURE, kPosPostureTemplate);
}

BOOL epTabPosture::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_revolve.SubclassDlgItem(kPosRevolve, this);
    m_rotate.SubclassDlgItem(kPosRotate, this);
    m_alpha.SubclassDlgItem(kPosAlpha, this);
    m_revolve.Format(0, 1000, -1, 0, 0, 1);
    m_rotate.Format(0, 1000, -1, 0, 0, 1);
    m_revolve.SetID(0x8403);
    m_rotate.SetID(0x8405);
    m_alpha.SetHundredMode();
    m_alpha.SetID(0x840A);
    for (const epActionBox& c : kCombos)
    {
        epActionAddEntries(this, c.control, {3266, 3267, 3268});
        // A mixed value gives -1, which leaves the combo without a selection.
        SendDlgItemMessage(c.control, CB_SETCURSEL, (WPARAM)epActionItemValue(m_pGroup, c.item, -1), 0);
    }
    m_revolve.SetValue(epActionItemValue(m_pGroup, 0x8403, 0));
    m_rotate.SetValue(epActionItemValue(m_pGroup, 0x8405, 0));
    const int alpha = epActionItemValue(m_pGroup, 0x840A, -1);
    if (alpha >= 0) m_alpha.SetValue(alpha, FALSE);
    // Here 2 shows the box as mixed.
    for (const epActionBox& b : kBoxes) SetButtonCheck(b.control, epActionItemValue(m_pGroup, b.item, 2));
    // Only objects that can be clipped carry the clip item.
    EnableDlgItem(kPosClip, m_pGroup && m_pGroup->Find(0x840E));
    return TRUE;
}

BOOL epTabPosture::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    for (const epActionBox& c : kCombos)
        if (id == c.control && code == CBN_SELCHANGE)
        {
            const int sel = (int)SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
            // Without a selection nothing is written, yet the command still counts as handled.
            if (sel != -1) epActionWrite(m_pGroup, c.item, sel);
            return TRUE;
        }
    if (code == BN_CLICKED && epActionClickBox(this, m_pGroup, id, kBoxes)) return TRUE;
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epTabPosture::OnChangeNotify(UINT id, long value)
{
    // Only the three ids set in OnInitDialog are stored; a new field has to be added here as well.
    if (id == 0x8403 || id == 0x8405 || id == 0x840A) epActionWrite(m_pGroup, (WORD)id, (int)value);
    return TRUE;
}
