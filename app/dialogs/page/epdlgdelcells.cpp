// The delete-cells dialog.
#include "app/dialogs/page/epdlgdelcells.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/page/epdlgdelcells.dlg.h"

void RegisterDelCellsTemplate()
{
    epRegisterDialogTemplate(IDD_DELCELLS, kDelCellsTemplate);
}

// The mask bits each neighbour needs, in the order of the choices.
constexpr int kNeighbourBits[] = {0x3, 0x30, 0x300, 0x3000};
} // namespace

BEGIN_MESSAGE_MAP(epDlgDelCells, xDialog)
ON_BN_CLICKED(IDC_DELCELLS_OK, OnOKButton)
ON_BN_CLICKED(IDC_DELCELLS_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

epDlgDelCells::epDlgDelCells(CWnd* parent) : xDialog(IDD_DELCELLS, parent)
{
    RegisterDelCellsTemplate();
}

bool epDlgDelCells::IsChoiceOffered(int mask, int choice)
{
    if (choice < 0 || choice >= kChoices) return false;
    if (choice >= kWholeRows) return true;
    return (mask & kNeighbourBits[choice]) == kNeighbourBits[choice];
}

int epDlgDelCells::FirstChoice(int mask)
{
    for (int i = 0; i < kWholeRows; i++)
        if (IsChoiceOffered(mask, i)) return i;
    return kWholeRows;
}

BOOL epDlgDelCells::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (int i = 0; i < kWholeRows; i++) EnableDlgItem(IDC_DELCELLS_FIRST + i, IsChoiceOffered(m_nMask, i));
    m_nChoice = FirstChoice(m_nMask);
    CheckRadioButton(IDC_DELCELLS_FIRST, IDC_DELCELLS_LAST, IDC_DELCELLS_FIRST + m_nChoice);
    return TRUE;
}

void epDlgDelCells::OnOKButton()
{
    const int checked = GetCheckedRadioButton(IDC_DELCELLS_FIRST, IDC_DELCELLS_LAST);
    if (checked >= IDC_DELCELLS_FIRST && checked <= IDC_DELCELLS_LAST) m_nChoice = checked - IDC_DELCELLS_FIRST;
    EndDialog(IDOK);
}
