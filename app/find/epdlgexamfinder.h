#pragma once
// The question filter (epDlgExamFinder): question classes, a level and the question types the
// agent selects (esTextUI::SelExam). After OK the filter word: bits 1-3 the classes, bits 7-14
// the types, the level position from bit 16 on (0 any, k indent level k - 1).
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_EXAMFINDER = 2277;
constexpr int IDC_EXAMFIND_CLASS = 5013;
constexpr int IDC_EXAMFIND_LEVEL = 5014;
constexpr int IDC_EXAMFIND_ALLTYPES = 3;

class epDlgExamFinder : public epModalDialog
{
public:
    explicit epDlgExamFinder(CWnd* parent);

    DWORD GetFlags() const { return m_dwFlags; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The check of each type: the control and its filter bit.
    struct TypeCheck
    {
        int id;
        DWORD bit;
    };
    static const TypeCheck kTypes[8];

    DWORD m_dwFlags = 0;
    int m_nClass = 0;
    int m_nLevel = 0;
    int m_bTypes[8] = {0, 0, 0, 0, 0, 0, 0, 0};

protected:
    afx_msg void OnAllTypes();
    DECLARE_MESSAGE_MAP()
};
