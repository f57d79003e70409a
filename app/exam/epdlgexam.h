#pragma once
// The exam style dialog: one page of the exam style's bracket and label texts, with the
// choices to apply the style to every paragraph again and to keep it as the default. OK
// writes the texts into the sheet's exam style; Cancel leaves it as it was.
#include <windows.h>

#include "ui/controls/xdialog.h"

class esStyleSheet;

constexpr UINT IDD_EXAMSTYLE = 1994;
// The six texts in the style's order: answer bracket open and close, choice prefix and
// suffix, blank bracket open and close.
constexpr int IDC_EXAMSTYLE_TEXT_FIRST = 5030;
constexpr int IDC_EXAMSTYLE_LABEL_FIRST = 5036;
constexpr int IDC_EXAMSTYLE_DEFAULT = 5046;
constexpr int IDC_EXAMSTYLE_APPLY_ALL = 5048;
constexpr int kExamStyleTexts = 6;

class epDlgExam : public xDialog
{
public:
    // The sheet is borrowed; its exam style is written on OK.
    epDlgExam(esStyleSheet* target, CWnd* parent);

    int IsSetDefault() const { return m_bSetDefault; }
    int IsApplyAll() const { return m_bApplyAll; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    esStyleSheet* m_pTarget;
    int m_bSetDefault = 0;
    int m_bApplyAll = 0;
};
