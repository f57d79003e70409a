// The question filter.
#include "app/find/epdlgexamfinder.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/find/epdlgparaselector.h"

// The bits do not follow the order of the ids: 5051 carries the lowest, 0x80. m_bTypes is indexed
// in step with this table, so both must keep eight entries.
const epDlgExamFinder::TypeCheck epDlgExamFinder::kTypes[8] = {
    {5046, 0x100}, {5047, 0x200}, {5050, 0x400}, {5051, 0x80}, {5052, 0x800}, {5053, 0x1000}, {5054, 0x2000}, {5055, 0x4000},
};

namespace
{
#include "app/find/epdlgexamfinder.dlg.h"

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterExamFinderTemplate()
{
    epRegisterDialogTemplate(IDD_EXAMFINDER, kExamFinderTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgExamFinder, xDialog)
ON_BN_CLICKED(IDC_EXAMFIND_ALLTYPES, OnAllTypes)
END_MESSAGE_MAP()

epDlgExamFinder::epDlgExamFinder(CWnd* parent) : epModalDialog(IDD_EXAMFINDER, parent)
{
    RegisterExamFinderTemplate();
}

BOOL epDlgExamFinder::OnInitDialog()
{
    xDialog::OnInitDialog();
    CWnd* classes = GetDlgItem(IDC_EXAMFIND_CLASS);
    // The order matters: OnOK turns the row number into the class bit. The lists are filled before
    // UpdateData(FALSE), which selects row 0 in each.
    for (const WCHAR* text : {u"所有试题", u"一类试题", u"二类试题", u"三类试题"})
        if (classes) classes->SendMessage(CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(text));
    epFillLevelList(GetDlgItem(IDC_EXAMFIND_LEVEL), u"%d 级");
    m_nClass = m_nLevel = 0;
    for (int& t : m_bTypes) t = 0;
    UpdateData(FALSE);
    return TRUE;
}

void epDlgExamFinder::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_EXAMFIND_CLASS, m_nClass);
    DDX_CBIndex(dx, IDC_EXAMFIND_LEVEL, m_nLevel);
    for (int i = 0; i < 8; ++i) DDX_Check(dx, kTypes[i].id, m_bTypes[i]);
}

void epDlgExamFinder::OnAllTypes()
{
    // Reading the controls first keeps the chosen class and level, which the write back would
    // otherwise reset to older values.
    if (!UpdateData(TRUE)) return;
    for (int& t : m_bTypes) t = 1;
    UpdateData(FALSE);
}

void epDlgExamFinder::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // Row 0 means all classes, 14 = bits 1, 2 and 3. Row 2 with type 5046 and level 3 gives 4 |
    // 0x100 | 0x30000 = 0x30104.
    DWORD flags = m_nClass <= 0 ? 14u : (1u << m_nClass);
    for (int i = 0; i < 8; ++i)
        if (m_bTypes[i]) flags |= kTypes[i].bit;
    m_dwFlags = flags | ((DWORD)m_nLevel << 16);
    EndDialog(IDOK);
}
