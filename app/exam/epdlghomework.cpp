// The examinee dialog.
#include "app/exam/epdlghomework.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/doc/eshomework.h"

namespace
{
const PLATFORM_DLGITEM kItems[] = {
    {u"Static", -1, u"이름：", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_NAME, nullptr, 50, 7, 110, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"학번：", 7, 27, 40, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_NUMBER, nullptr, 50, 25, 40, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Static", -1, u"반급：", 7, 45, 40, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_GRADE, nullptr, 50, 43, 30, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Static", -1, u"년", 83, 45, 12, 10, 0, 0},
    {u"Edit", IDC_HOMEWORK_CLASS, nullptr, 98, 43, 30, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Static", -1, u"반", 131, 45, 12, 10, 0, 0},
    {u"Button", IDOK, u"확인", 56, 66, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 110, 66, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kTemplate = {
    u"응시자 정보", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 168, 88, nullptr, 0, kItems,
    (int)(sizeof kItems / sizeof kItems[0])};
PLATFORM_CATALOGUE_DIALOG(kTemplate);
} // namespace

epDlgHomework::epDlgHomework(esHomework* record, CWnd* parent) : m_pRecord(record)
{
    InitModalIndirect(&kTemplate, parent);
}

void epDlgHomework::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HOMEWORK_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, 20);
    DDX_Text(dx, IDC_HOMEWORK_NUMBER, m_nNumber);
    DDV_MinMaxInt(dx, m_nNumber, 1, 1000);
    DDX_Text(dx, IDC_HOMEWORK_GRADE, m_nGrade);
    DDV_MinMaxInt(dx, m_nGrade, 1, 9);
    DDX_Text(dx, IDC_HOMEWORK_CLASS, m_nClass);
    DDV_MinMaxInt(dx, m_nClass, 1, 15);
}

void epDlgHomework::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_pRecord)
    {
        m_pRecord->m_strName = (LPCWSTR)m_strName;
        m_pRecord->SetClass((DWORD)m_nGrade, (DWORD)m_nClass);
        m_pRecord->SetNum((DWORD)m_nNumber);
    }
    EndDialog(IDOK);
}
