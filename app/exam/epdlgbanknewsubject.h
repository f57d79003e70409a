#pragma once
// The subject dialog of the bank pane: a new subject's name, type, level, grade, volume,
// publisher, language, area and remark, or an existing subject's properties.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esQSubject;

constexpr UINT IDD_BANK_SUBJECT = 2044;
constexpr int IDC_SUBJECT_NAME = 5158;
constexpr int IDC_SUBJECT_TYPE = 5611;
constexpr int IDC_SUBJECT_REMARK = 5000;
constexpr int IDC_SUBJECT_LEVEL = 5159;
constexpr int IDC_SUBJECT_GRADE = 5013;
constexpr int IDC_SUBJECT_VOLUME = 5014;
constexpr int IDC_SUBJECT_ISSUER = 5032;
constexpr int IDC_SUBJECT_LANGUAGE = 5030;
constexpr int IDC_SUBJECT_AREA = 5031;

class epDlgBankNewSubject : public epModalDialog
{
public:
    static constexpr int kMaxRemark = 30;

    // subject: the existing subject's values, or null for a new one.
    epDlgBankNewSubject(const esQSubject* subject, CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Writes the values into the subject; 0 when one the subject needs is missing.
    int GetSubject(esQSubject* subject) const;

    CString m_strName;
    CString m_strIssuer;
    CString m_strRemark;
    int m_nType = 0;
    int m_nVolume = -1;
    int m_nLevel = -1;
    int m_nGrade = -1;
    int m_nArea = 0;
    int m_nLanguage = 0;
};
