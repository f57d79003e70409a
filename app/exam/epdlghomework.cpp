// The examinee dialog.
#include "app/exam/epdlghomework.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/doc/eshomework.h"
#include "ui/controls/xddx.h"

namespace
{
#include "app/exam/epdlghomework.dlg.h"
// Asks for a name, a student number, a grade and a class and puts them into the borrowed record
// when OK is accepted. The constructor registers the template, OnInitDialog formats and empties
// the number edits and shows the record's id in the title, and DoDataExchange ties the controls to
// the members. OnOK validates first and writes last, so refused input leaves the record unchanged.
const WCHAR kHomeworkNoName[] = u"必须填写姓名.";
} // namespace

epDlgHomework::epDlgHomework(esHomework* record, CWnd* parent)
    : epModalDialog(IDD_HOMEWORK, parent), m_pRecord(record)
{
    epRegisterDialogTemplate(IDD_HOMEWORK, kHomeworkTemplate);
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
    // Done after the base call, whose data exchange attaches the edits.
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
    // UpdateData comes last and fills m_strName, which is read next.
    if (!m_number.UpdateData(TRUE) || !m_grade.UpdateData(TRUE) || !m_class.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    // Trimming makes a name of blanks count as missing; the record gets the trimmed name.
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
    // With grade 3 and an empty class neither is stored, yet the dialog still closes with IDOK.
    if (!m_grade.IsEmpty() && !m_class.IsEmpty() && m_grade.GetNumValue(grade) && m_class.GetNumValue(cls))
        m_pRecord->SetClass((DWORD)grade, (DWORD)cls);
    EndDialog(IDOK);
}
