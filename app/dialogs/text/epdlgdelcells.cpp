// The delete-cells dialog.
#include "app/dialogs/text/epdlgdelcells.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Describes a dialog of six radio buttons as a static template and converts between the checked
// button and a choice index. The constructor limits the index to 0-5 and registers the template,
// OnInitDialog checks the matching button, and OnOK reads it back before the dialog ends. Index
// and id convert by plain addition, so the ids must stay consecutive and in table order.
const DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
const PLATFORM_DLGITEM kDelCellsItems[] = {
    {u"Button", IDC_DELCELLS_FIRST, u"Shift cells &down", 10, 7, 110, 12, kRadio | WS_GROUP, 0},
    {u"Button", IDC_DELCELLS_FIRST + 1, u"Shift cells &up", 10, 21, 110, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 2, u"Shift cells &right", 10, 35, 110, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 3, u"Shift cells &left", 10, 49, 110, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 4, u"Delete entire r&ows", 10, 63, 110, 12, kRadio, 0},
    {u"Button", IDC_DELCELLS_FIRST + 5, u"Delete entire &columns", 10, 77, 110, 12, kRadio, 0},
    {u"Button", IDOK, u"OK", 130, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 130, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDelCellsTemplate = {
    u"Delete Cells", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 187, 96, nullptr, 0, kDelCellsItems,
    (int)(sizeof kDelCellsItems / sizeof kDelCellsItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDelCellsTemplate);

void RegisterDelCellsTemplate()
{
    // Static, so the table stays valid after this call returns.
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_DELCELLS), &kDelCellsTemplate, sizeof kDelCellsTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgDelCells::epDlgDelCells(int choice, CWnd* parent)
    : xDialog(IDD_DELCELLS, parent), m_nChoice(choice >= 0 && choice < kChoices ? choice : 0)
{
    RegisterDelCellsTemplate();
}

BOOL epDlgDelCells::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Choice 4, for example, checks id 5004.
    CheckRadioButton(IDC_DELCELLS_FIRST, IDC_DELCELLS_LAST, IDC_DELCELLS_FIRST + m_nChoice);
    return TRUE;
}

void epDlgDelCells::OnOK()
{
    const int checked = GetCheckedRadioButton(IDC_DELCELLS_FIRST, IDC_DELCELLS_LAST);
    // With no button checked GetCheckedRadioButton returns 0, which fails the range test and keeps
    // the earlier choice. Id 5003 gives choice 3 and so option 4.
    if (checked >= IDC_DELCELLS_FIRST && checked <= IDC_DELCELLS_LAST) m_nChoice = checked - IDC_DELCELLS_FIRST;
    EndDialog(IDOK);
}
