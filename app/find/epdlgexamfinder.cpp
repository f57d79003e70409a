// The question filter.
#include "app/find/epdlgexamfinder.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/find/epdlgparaselector.h"

const epDlgExamFinder::TypeCheck epDlgExamFinder::kTypes[8] = {
    {5046, 0x100}, {5047, 0x200}, {5050, 0x400}, {5051, 0x80}, {5052, 0x800}, {5053, 0x1000}, {5054, 0x2000}, {5055, 0x4000},
};

namespace
{
const PLATFORM_DLGITEM kExamFinderItems[] = {
    {u"Static", -1, u"试题类", 7, 9, 30, 10, 0, 0},
    {u"ComboBox", IDC_EXAMFIND_CLASS, nullptr, 40, 7, 70, 100, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {u"Static", -1, u"级别", 120, 9, 20, 10, 0, 0},
    {u"ComboBox", IDC_EXAMFIND_LEVEL, nullptr, 142, 7, 60, 100, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {u"Button", 5046, u"单选题", 7, 28, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5047, u"多选题", 72, 28, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5050, u"判断题", 137, 28, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5051, u"未明确选择框", 7, 42, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5052, u"填空题", 72, 42, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5053, u"简答题", 137, 42, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5054, u"论述题/计算题", 7, 56, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", 5055, u"其他", 72, 56, 60, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_EXAMFIND_ALLTYPES, u"所有题型", 7, 74, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDOK, u"确定", 98, 74, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"取消", 152, 74, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kExamFinderTemplate = {
    u"筛选试题", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 209, 95, nullptr, 0, kExamFinderItems,
    (int)(sizeof kExamFinderItems / sizeof kExamFinderItems[0])};
PLATFORM_CATALOGUE_DIALOG(kExamFinderTemplate);

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterExamFinderTemplate()
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_EXAMFINDER), &kExamFinderTemplate, sizeof kExamFinderTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgExamFinder, xDialog)
ON_BN_CLICKED(IDC_EXAMFIND_ALLTYPES, OnAllTypes)
END_MESSAGE_MAP()

epDlgExamFinder::epDlgExamFinder(CWnd* parent) : xDialog(IDD_EXAMFINDER, parent)
{
    RegisterExamFinderTemplate();
}

BOOL epDlgExamFinder::OnInitDialog()
{
    xDialog::OnInitDialog();
    CWnd* classes = GetDlgItem(IDC_EXAMFIND_CLASS);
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
    if (!UpdateData(TRUE)) return;
    for (int& t : m_bTypes) t = 1;
    UpdateData(FALSE);
}

void epDlgExamFinder::OnOK()
{
    if (!UpdateData(TRUE)) return;
    DWORD flags = m_nClass <= 0 ? 14u : (1u << m_nClass);
    for (int i = 0; i < 8; ++i)
        if (m_bTypes[i]) flags |= kTypes[i].bit;
    m_dwFlags = flags | ((DWORD)m_nLevel << 16);
    EndDialog(IDOK);
}
