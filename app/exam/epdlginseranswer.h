#pragma once
// The answer-insertion dialog: which of the questions' answers and explanations go into the
// text. After IDOK GetMode gives 1 answers only, 2 explanations only, 3 both.
#include <windows.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_INSERANSWER = 2171;
constexpr int IDC_INSERANSWER_ANSWERS = 5016;
constexpr int IDC_INSERANSWER_EXPLANATIONS = 5017;
constexpr int IDC_INSERANSWER_BOTH = 5018;
constexpr int IDC_INSERANSWER_RANGE = 5019;

class epDlgInserAnswer : public epModalDialog
{
public:
    explicit epDlgInserAnswer(CWnd* parent);

    // The insertion mode: the chosen radio's index + 1.
    int GetMode() const { return m_nIndex + 1; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nIndex = 0;
};
