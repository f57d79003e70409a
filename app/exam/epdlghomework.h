#pragma once
// The examinee dialog: whoever opens a homework template gives a name, a student number and a
// class before the document opens. OK fills the record; any other end leaves it as it was.
// The record is borrowed: it must outlive the dialog. The numbers start empty: a student number
// left empty is not stored, and grade and class are stored only together.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esHomework;

// The dialog's template id and its controls.
constexpr UINT IDD_HOMEWORK = 2042;
constexpr int IDC_HOMEWORK_NAME = 5000;
constexpr int IDC_HOMEWORK_GRADE = 5001;
constexpr int IDC_HOMEWORK_CLASS = 5002;
constexpr int IDC_HOMEWORK_NUMBER = 5003;

class epDlgHomework : public epModalDialog
{
public:
    epDlgHomework(esHomework* record, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString m_strName;

private:
    esHomework* m_pRecord;
    xNumEdit m_number, m_grade, m_class;
};
