// The Auto Snap dialog.
#include "app/dialogs/page/epdlgsnappoint.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Ties a check box to the option bit it shows. The three tables drive filling the boxes, reading
// them back and enabling them, so a switch added as a row takes part in all three; a new crossing
// bit must also lie in one of the masks that BuildWord tests.
struct SnapBox
{
    int control;
    DWORD mask;
};
const SnapBox kGeneral[] = {{IDC_SNAP_AUTO, 0x01000000}, {IDC_SNAP_INTERSECTION, 0x02000000}, {5054, 0x04000000}};
const SnapBox kObject[] = {{5046, 0x2}, {5047, 0x40}, {5052, 0x100}, {5048, 0x8}, {5053, 0x10}, {5622, 0x200}, {5055, 0x800}};
const SnapBox kCrossing[] = {{5049, 0x10000},  {5050, 0x20000},  {5051, 0x40000},           {5088, 0x100000},
                             {5089, 0x200000}, {5090, 0x400000}, {IDC_SNAP_CURVE_SELF, 0x800000}};

#include "app/dialogs/page/epdlgsnappoint.dlg.h"

void RegisterSnapTemplate()
{
    epRegisterDialogTemplate(IDD_SNAPPOINT, kSnapTemplate);
}

template <size_t N>
void ForBoxes(const SnapBox (&boxes)[N], const auto& fn)
{
    for (const SnapBox& box : boxes) fn(box);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgSnapPoint, xDialog)
ON_BN_CLICKED(IDC_SNAP_AUTO, OnAutoSnap)
ON_BN_CLICKED(IDC_SNAP_INTERSECTION, OnIntersectionSnap)
END_MESSAGE_MAP()

epDlgSnapPoint::epDlgSnapPoint(CWnd* parent) : epModalDialog(IDD_SNAPPOINT, parent)
{
    RegisterSnapTemplate();
}

void epDlgSnapPoint::SetSnapOption(DWORD word)
{
    m_dwSnapOption = word;
}

// Bits without a table row are dropped before the derived ones are set. Example: 0x01010002 keeps
// all its bits, and 0x10000 lies in the first mask, so the result is 0x01011002.
DWORD epDlgSnapPoint::BuildWord(DWORD checked)
{
    DWORD word = 0;
    const auto take = [&](const SnapBox& box) { word |= checked & box.mask; };
    ForBoxes(kGeneral, take);
    ForBoxes(kObject, take);
    ForBoxes(kCrossing, take);
    if (word & 0x000F0000) word |= 0x1000;
    if (word & 0x00300000) word |= 0x4000;
    if (word & 0x00C00000) word |= 0x2000;
    return word;
}

BOOL epDlgSnapPoint::OnInitDialog()
{
    xDialog::OnInitDialog();
    const auto show = [&](const SnapBox& box)
    { CheckDlgButton(box.control, (m_dwSnapOption & box.mask) ? BST_CHECKED : BST_UNCHECKED); };
    ForBoxes(kGeneral, show);
    ForBoxes(kObject, show);
    ForBoxes(kCrossing, show);
    EnableGroups();
    return TRUE;
}

// Greyed boxes are read as well, so turning a group off keeps the bits of its checked boxes in the
// word.
void epDlgSnapPoint::Rebuild()
{
    UpdateData(TRUE);
    DWORD checked = 0;
    const auto read = [&](const SnapBox& box)
    {
        if (IsDlgButtonChecked(box.control) == BST_CHECKED) checked |= box.mask;
    };
    ForBoxes(kGeneral, read);
    ForBoxes(kObject, read);
    ForBoxes(kCrossing, read);
    m_dwSnapOption = BuildWord(checked);
}

// Tests the stored word, not the boxes, so a click handler must call Rebuild first.
void epDlgSnapPoint::EnableGroups()
{
    ForBoxes(kObject, [&](const SnapBox& box) { EnableDlgItem(box.control, (m_dwSnapOption & 0x01000000) != 0); });
    ForBoxes(kCrossing, [&](const SnapBox& box) { EnableDlgItem(box.control, (m_dwSnapOption & 0x02000000) != 0); });
}

// The click already changes the stored word, which is why the caller may use it only after IDOK.
void epDlgSnapPoint::OnAutoSnap()
{
    Rebuild();
    EnableGroups();
}

void epDlgSnapPoint::OnIntersectionSnap()
{
    Rebuild();
    EnableGroups();
}

void epDlgSnapPoint::OnOK()
{
    // Clicks on the object and crossing boxes have no handler; without this call their changes
    // would be lost.
    Rebuild();
    EndDialog(IDOK);
}
