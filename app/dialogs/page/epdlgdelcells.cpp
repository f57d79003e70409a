// The delete-cells dialog.
#include "app/dialogs/page/epdlgdelcells.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
const PLATFORM_DLGITEM kDelCellsItems[] = {
    {u"Button", IDC_DELCELLS_FIRST, u"&Top cell", 14, 16, 100, 12, kRadio | WS_GROUP, 0},
    {u"Button", IDC_DELCELLS_FIRST + 1, u"&Bottom cell", 14, 30, 100, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 2, u"&Left cell", 14, 44, 100, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 3, u"&Right cell", 14, 58, 100, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 4, u"Deleted entire &rows", 14, 72, 100, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 5, u"Deleted entire &cols", 14, 86, 100, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_OK, u"OK", 130, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDC_DELCELLS_CANCEL, u"Cancel", 130, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", -1, u"Allocate cell space to", 7, 4, 116, 100, BS_GROUPBOX, 0},
};
const PLATFORM_DLGTEMPLATE kDelCellsTemplate = {
    u"Delete Cells", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 187, 110, nullptr, 0, kDelCellsItems,
    (int)(sizeof kDelCellsItems / sizeof kDelCellsItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDelCellsTemplate);

void RegisterDelCellsTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_DELCELLS), &kDelCellsTemplate, sizeof kDelCellsTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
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
