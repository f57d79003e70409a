// The examinee dialog.
#include "app/exam/epdlghomework.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/doc/eshomework.h"
#include "ui/controls/xddx.h"

namespace
{
const PLATFORM_DLGITEM kHomeworkItems[] = {
    {u"Static", -1, u"이름：", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_NAME, nullptr, 50, 7, 110, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"학번：", 7, 27, 40, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_NUMBER, nullptr, 50, 25, 40, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"반급：", 7, 45, 40, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_GRADE, nullptr, 50, 43, 30, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"년", 83, 45, 12, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_CLASS, nullptr, 98, 43, 30, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"반", 131, 45, 12, 10, 0, 0},
    {u"Button", IDOK, u"확인", 56, 66, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 110, 66, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kHomeworkTemplate = {
    u"응시자 정보", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 168, 88, nullptr, 0, kHomeworkItems,
    (int)(sizeof kHomeworkItems / sizeof kHomeworkItems[0])};
PLATFORM_CATALOGUE_DIALOG(kHomeworkTemplate);
const WCHAR kHomeworkNoName[] = u"必须填写姓名.";
} // namespace

epDlgHomework::epDlgHomework(esHomework* record, CWnd* parent) : xDialog(IDD_HOMEWORK, parent), m_pRecord(record)
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(IDD_HOMEWORK), &kHomeworkTemplate, sizeof kHomeworkTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

void epDlgHomework::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HOMEWORK_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, 20);
    DDX_ControlEx(dx, IDC_HOMEWORK_NUMBER, m_number);
    DDX_ControlEx(dx, IDC_HOMEWORK_GRADE, m_grade);
    DDX_ControlEx(dx, IDC_HOMEWORK_CLASS, m_class);
}

BOOL epDlgHomework::OnInitDialog()
{
    m_number.Format(1, 1000, -1, 0, 0, 1);
    m_grade.Format(1, 9, -1, 0, 0, 1);
    m_class.Format(1, 15, -1, 0, 0, 1);
    if (!xDialog::OnInitDialog()) return FALSE;
    blockEndDialog = FALSE;
    m_number.SetEmpty();
    m_grade.SetEmpty();
    m_class.SetEmpty();
    ::SendDlgItemMessageW(m_hWnd, IDC_HOMEWORK_NAME, EM_LIMITTEXT, 20, 0);
    if (m_pRecord)
    {
        zwstr id;
        m_pRecord->GetGUID(id);
        CString title;
        GetWindowTextW(title);
        title += u" (ID = ";
        title += (const WCHAR*)id;
        title += u")";
        SetWindowTextW(title);
    }
    return TRUE;
}

void epDlgHomework::OnOK()
{
    if (!m_pRecord) return;
    // A number typed and then wiped out is a number not given.
    for (xNumEdit* edit : {&m_number, &m_grade, &m_class})
        if (edit->GetWindowTextLength() == 0) edit->SetEmpty();
    if (!m_number.UpdateData(TRUE) || !m_grade.UpdateData(TRUE) || !m_class.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    zwstr name((const WCHAR*)m_strName);
    name.trim();
    if (name.IsEmpty())
    {
        esMsgBox(PlatformDialogText(kHomeworkNoName), MB_ICONINFORMATION);
        SetFocusTo(IDC_HOMEWORK_NAME);
        return;
    }
    m_pRecord->m_strName = name;
    int number = 0, grade = 0, cls = 0;
    if (!m_number.IsEmpty() && m_number.GetNumValue(number)) m_pRecord->SetNum((DWORD)number);
    if (!m_grade.IsEmpty() && !m_class.IsEmpty() && m_grade.GetNumValue(grade) && m_class.GetNumValue(cls))
        m_pRecord->SetClass((DWORD)grade, (DWORD)cls);
    EndDialog(IDOK);
}
