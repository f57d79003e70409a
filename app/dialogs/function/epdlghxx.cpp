// The chemical structure dialog.
#include "app/dialogs/function/epdlghxx.h"

#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
const PLATFORM_DLGITEM kChemItems[] = {
    {u"Static", -1, u"&Atoms in the chain", 7, 9, 70, 10, 0, 0},
    {u"Edit", IDC_CHEM_ATOMS, nullptr, 80, 7, 36, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"(1-8)", 120, 9, 30, 10, 0, 0},
    {u"Button", IDC_CHEM_BOND, u"&Single", 14, 38, 60, 10, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_CHEM_BOND + 1, u"&Double", 14, 50, 60, 10, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_CHEM_BOND + 2, u"&Triple", 14, 62, 60, 10, BS_AUTORADIOBUTTON, 0},
    // After the radios, so that it lies below them and a click reaches them.
    {u"Button", -1, u"Bonds", 7, 26, 143, 52, BS_GROUPBOX, 0},
    {u"Button", IDOK, u"&OK", 158, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"C&ancel", 158, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kChemTemplate = {
    u"Chemical Structure", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 215, 86, nullptr, 0,
    kChemItems,           (int)(sizeof kChemItems / sizeof kChemItems[0])};
PLATFORM_CATALOGUE_DIALOG(kChemTemplate);

void RegisterChemTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_CHEMSTRUCTURE), &kChemTemplate, sizeof kChemTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

epDlgHxx::epDlgHxx(CWnd* parent) : xDialog(IDD_CHEMSTRUCTURE, parent)
{
    RegisterChemTemplate();
}

std::vector<WORD> epDlgHxx::GetData() const
{
    const int columns = 2 * m_nAtoms - 1;
    std::vector<WORD> data{(WORD)(0x1000 | columns << 8 | columns)};
    for (int c = 0; c < columns; c++) data.push_back((WORD)(c << 8 | (c % 2 ? m_nBond : 0)));
    return data;
}

void epDlgHxx::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_CHEM_ATOMS, m_atoms);
}

BOOL epDlgHxx::OnInitDialog()
{
    m_atoms.Format(1, kMaxAtoms, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    m_atoms.SetValue(m_nAtoms);
    ::CheckDlgButton(m_hWnd, IDC_CHEM_BOND + m_nBond - 1, BST_CHECKED);
    return TRUE;
}

void epDlgHxx::OnOK()
{
    // A count outside 1-8: the edit has told the user and the dialog stays open.
    if (!m_atoms.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    int atoms = 0;
    if (!m_atoms.GetNumValue(atoms)) return;
    m_nAtoms = atoms;
    for (int i = 0; i < 3; i++)
        if (::IsDlgButtonChecked(m_hWnd, IDC_CHEM_BOND + i) == BST_CHECKED) m_nBond = i + 1;
    EndDialog(IDOK);
}
