// The subject dialog of the bank pane.
#include "app/exam/epdlgbanknewsubject.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/exam/bank/esqitem.h"

namespace
{
const DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
const DWORD kCombo = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
const PLATFORM_DLGITEM kSubjectItems[] = {
    {u"Button", 0xFFFF, u"코스 정보", 7, 4, 226, 62, BS_GROUPBOX, 0},
    {u"Static", 0xFFFF, u"과목 이름", 14, 18, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_NAME, nullptr, 58, 16, 80, 120, kCombo, 0},
    {u"Static", 0xFFFF, u"유형", 146, 18, 20, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_TYPE, nullptr, 170, 16, 56, 80, kList, 0},
    {u"Static", 0xFFFF, u"비고", 14, 36, 40, 10, 0, 0},
    {u"Edit", IDC_SUBJECT_REMARK, nullptr, 58, 34, 168, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", 0xFFFF, u"관련 교재 ", 7, 70, 226, 62, BS_GROUPBOX, 0},
    {u"Static", 0xFFFF, u"수준", 14, 84, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_LEVEL, nullptr, 58, 82, 56, 120, kList, 0},
    {u"Static", 0xFFFF, u"년급", 122, 84, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_GRADE, nullptr, 170, 82, 56, 120, kList, 0},
    {u"Static", 0xFFFF, u"볼륨", 14, 102, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_VOLUME, nullptr, 58, 100, 56, 160, kList, 0},
    {u"Static", 0xFFFF, u"출판", 122, 102, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_ISSUER, nullptr, 170, 100, 56, 80, kCombo, 0},
    {u"Button", 0xFFFF, u"시험문제", 7, 136, 226, 36, BS_GROUPBOX, 0},
    {u"Static", 0xFFFF, u"출제 언어", 14, 150, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_LANGUAGE, nullptr, 58, 148, 56, 80, kList, 0},
    {u"Static", 0xFFFF, u"적용 구역", 122, 150, 40, 10, 0, 0},
    {u"ComboBox", IDC_SUBJECT_AREA, nullptr, 170, 148, 56, 120, kList, 0},
    {u"Button", IDOK, u"확인", 129, 178, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 183, 178, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kSubjectTemplate = {
    u"코스", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 240, 198, nullptr, 0, kSubjectItems,
    (int)(sizeof kSubjectItems / sizeof kSubjectItems[0])};
PLATFORM_CATALOGUE_DIALOG(kSubjectTemplate);

void FillComboFromStrings(CWnd* dialog, int control, WORD first, WORD last, int index)
{
    HWND combo = ::GetDlgItem(dialog->GetSafeHwnd(), control);
    if (!combo) return;
    for (WORD n = first; n <= last; ++n)
    {
        eString text(n);
        if (!text.IsEmpty()) ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)text.GetString());
    }
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    ::SendMessageW(combo, CB_SETCURSEL, index >= 0 && index < count ? (WPARAM)index : (WPARAM)-1, 0);
}
} // namespace

epDlgBankNewSubject::epDlgBankNewSubject(const esQSubject* subject, CWnd* owner) : xDialog(IDD_BANK_SUBJECT, owner)
{
    InitModalIndirect(&kSubjectTemplate, owner);
    if (!subject) return;
    m_strName = subject->m_strName.GetString();
    m_strIssuer = subject->m_strIssuer.GetString();
    m_strRemark = subject->m_strRemark.GetString();
    m_nType = subject->m_nType;
    m_nVolume = subject->m_nVolume;
    m_nLevel = subject->m_nLevelGrade / 10;
    m_nGrade = subject->m_nLevelGrade % 10;
    m_nArea = (subject->m_nLangRegion >> 8) & 0xFF;
    m_nLanguage = subject->m_nLangRegion & 0xFF;
}

BOOL epDlgBankNewSubject::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    FillComboFromStrings(this, IDC_SUBJECT_NAME, 4001, 4009, -1);
    FillComboFromStrings(this, IDC_SUBJECT_TYPE, 4010, 4012, 1);
    FillComboFromStrings(this, IDC_SUBJECT_LEVEL, 4021, 4026, -1);
    FillComboFromStrings(this, IDC_SUBJECT_GRADE, 4040, 4046, -1);
    FillComboFromStrings(this, IDC_SUBJECT_VOLUME, 4051, 4064, -1);
    FillComboFromStrings(this, IDC_SUBJECT_ISSUER, 4091, 4092, 0);
    FillComboFromStrings(this, IDC_SUBJECT_LANGUAGE, 6001, 6004, 0);
    FillComboFromStrings(this, IDC_SUBJECT_AREA, 6301, 6307, 0);
    SendDlgItemMessage(IDC_SUBJECT_REMARK, EM_LIMITTEXT, kMaxRemark, 0);
    UpdateData(FALSE);
    return TRUE;
}

void epDlgBankNewSubject::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SUBJECT_NAME, m_strName);
    DDX_Text(dx, IDC_SUBJECT_ISSUER, m_strIssuer);
    DDX_Text(dx, IDC_SUBJECT_REMARK, m_strRemark);
    DDX_CBIndex(dx, IDC_SUBJECT_TYPE, m_nType);
    DDX_CBIndex(dx, IDC_SUBJECT_VOLUME, m_nVolume);
    DDX_CBIndex(dx, IDC_SUBJECT_LEVEL, m_nLevel);
    DDX_CBIndex(dx, IDC_SUBJECT_GRADE, m_nGrade);
    DDX_CBIndex(dx, IDC_SUBJECT_AREA, m_nArea);
    DDX_CBIndex(dx, IDC_SUBJECT_LANGUAGE, m_nLanguage);
}

void epDlgBankNewSubject::OnOK()
{
    if (!UpdateData(TRUE)) return;
    const struct
    {
        bool missing;
        int control;
    } checks[] = {
        {m_strName.IsEmpty() != 0, IDC_SUBJECT_NAME}, {m_nLevel < 0, IDC_SUBJECT_LEVEL},
        {m_nGrade < 0, IDC_SUBJECT_GRADE},           {m_nVolume < 0, IDC_SUBJECT_VOLUME},
        {m_strIssuer.IsEmpty() != 0, IDC_SUBJECT_ISSUER}, {m_nLanguage < 0, IDC_SUBJECT_LANGUAGE},
        {m_nArea < 0, IDC_SUBJECT_AREA},
    };
    for (const auto& c : checks)
    {
        if (!c.missing) continue;
        esMsgBox(3816, MB_ICONINFORMATION);
        SetFocusTo(c.control);
        return;
    }
    if (zApiCheckFilename(m_strName) != 0)
    {
        esMsgBox(3817, MB_ICONINFORMATION);
        SetFocusTo(IDC_SUBJECT_NAME);
        return;
    }
    if (zApiCheckFilename(m_strIssuer) != 0)
    {
        esMsgBox(3817, MB_ICONINFORMATION);
        SetFocusTo(IDC_SUBJECT_ISSUER);
        return;
    }
    if (m_nType < 0)
    {
        esMsgBox(3821, MB_ICONINFORMATION);
        SetFocusTo(IDC_SUBJECT_TYPE);
        return;
    }
    EndDialog(IDOK);
}

int epDlgBankNewSubject::GetSubject(esQSubject* subject) const
{
    if (!subject) return 0;
    subject->m_strName = zwstr((const WCHAR*)m_strName);
    if (subject->m_strName.IsEmpty()) return 0;
    subject->m_strIssuer = zwstr((const WCHAR*)m_strIssuer);
    if (subject->m_strIssuer.IsEmpty()) return 0;
    if (m_nVolume < 0 || m_nLevel < 0 || m_nGrade < 0 || m_nType < 0 || m_nArea < 0 || m_nLanguage < 0) return 0;
    subject->m_nVolume = m_nVolume;
    subject->m_nLevelGrade = m_nLevel * 10 + m_nGrade;
    subject->m_nType = m_nType;
    subject->m_nLangRegion = m_nArea * 256 + m_nLanguage;
    zwstr remark((const WCHAR*)m_strRemark);
    remark.trim();
    subject->m_strRemark = remark;
    return 1;
}
