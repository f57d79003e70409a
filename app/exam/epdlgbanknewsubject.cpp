// The subject dialog of the bank pane.
#include "app/exam/epdlgbanknewsubject.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/exam/bank/esqitem.h"

namespace
{
#include "app/exam/epdlgbanknewsubject.dlg.h"

// Adds the strings numbered first to last, both included, and then selects an entry. A number
// whose text is empty adds nothing, so the entries after it move up one index.
void FillComboFromStrings(CWnd* dialog, int control, WORD first, WORD last, int index)
{
    HWND combo = ::GetDlgItem(dialog->GetSafeHwnd(), control);
    if (!combo) return;
    for (WORD n = first; n <= last; ++n)
    {
        eString text(n);
        if (!text.IsEmpty()) ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)text.GetString());
    }
    // The index is checked against the entries really added, not against the range; one outside
    // them clears the selection.
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    ::SendMessageW(combo, CB_SETCURSEL, index >= 0 && index < count ? (WPARAM)index : (WPARAM)-1, 0);
}
} // namespace

epDlgBankNewSubject::epDlgBankNewSubject(const esQSubject* subject, CWnd* owner)
    : epModalDialog(IDD_BANK_SUBJECT, owner)
{
    InitModalIndirect(&kSubjectTemplate, owner);
    if (!subject) return;
    m_strName = subject->m_strName.GetString();
    m_strIssuer = subject->m_strIssuer.GetString();
    m_strRemark = subject->m_strRemark.GetString();
    m_nType = subject->m_nType;
    m_nVolume = subject->m_nVolume;
    // Level and grade share one decimal number: 23 opens as level 2, grade 3.
    m_nLevel = subject->m_nLevelGrade / 10;
    m_nGrade = subject->m_nLevelGrade % 10;
    // The area sits in bits 8-15 and the language in bits 0-7, so 258 (0x0102) opens as area 1,
    // language 2.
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
    // The limit applies to what the user types; text set by the program is not cut by it.
    SendDlgItemMessage(IDC_SUBJECT_REMARK, EM_LIMITTEXT, kMaxRemark, 0);
    // This must follow the fills, because an index can be selected only once its entry exists. The
    // members replace the selections made while filling, and -1 leaves a combo without one.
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
    // The order of the table decides which gap is reported: the loop stops at the first one and
    // puts the focus there. An index below 0 means that nothing is chosen.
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
    // Name and issuer must also pass as file names. Both are known to be non-empty by now.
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

// Name and issuer are written before the indexes are checked, so the subject is complete only when
// 1 comes back.
int epDlgBankNewSubject::GetSubject(esQSubject* subject) const
{
    if (!subject) return 0;
    subject->m_strName = zwstr((const WCHAR*)m_strName);
    if (subject->m_strName.IsEmpty()) return 0;
    subject->m_strIssuer = zwstr((const WCHAR*)m_strIssuer);
    if (subject->m_strIssuer.IsEmpty()) return 0;
    if (m_nVolume < 0 || m_nLevel < 0 || m_nGrade < 0 || m_nType < 0 || m_nArea < 0 || m_nLanguage < 0) return 0;
    subject->m_nVolume = m_nVolume;
    // The reverse of the constructor's split: level 2, grade 3 gives 23. It can be undone only
    // while the grade stays below 10, which its list of at most seven entries ensures.
    subject->m_nLevelGrade = m_nLevel * 10 + m_nGrade;
    subject->m_nType = m_nType;
    // Area 1, language 2 gives 258.
    subject->m_nLangRegion = m_nArea * 256 + m_nLanguage;
    // The remark is optional: one made up of spaces is stored empty.
    zwstr remark((const WCHAR*)m_strRemark);
    remark.trim();
    subject->m_strRemark = remark;
    return 1;
}
