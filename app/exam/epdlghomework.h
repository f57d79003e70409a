#pragma once
// The examinee dialog: whoever opens a homework template gives a name, a student number and a
// class before the document opens. OK fills the record; any other end leaves it as it was.
// The record is borrowed: it must outlive the dialog.
#include <afxwin.h>

class esHomework;

// The dialog's template id and its controls.
constexpr UINT IDD_HOMEWORK = 2042;
constexpr int IDC_HOMEWORK_NAME = 5000;
constexpr int IDC_HOMEWORK_GRADE = 5001;
constexpr int IDC_HOMEWORK_CLASS = 5002;
constexpr int IDC_HOMEWORK_NUMBER = 5003;

class epDlgHomework : public CDialog
{
public:
    epDlgHomework(esHomework* record, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString m_strName;
    int m_nNumber = 1;
    int m_nGrade = 1;
    int m_nClass = 1;

private:
    esHomework* m_pRecord;
};
