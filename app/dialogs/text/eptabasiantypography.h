#pragma once
// The Asian typography page of the text style dialog: kerning, punctuation compression and its
// ratio, and the line-breaking rules of each language (standard, strict or custom sets).
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esFontSheet;

constexpr UINT IDD_ASIAN_TYPOGRAPHY = 1879;
constexpr int IDC_AT_LATIN_ONLY = 5016;
constexpr int IDC_AT_LATIN_PUNCT = 5017;
// Compression: full width, half width, Kaiming, centre (5018-5021).
constexpr int IDC_AT_COMPRESS_FIRST = 5018;
constexpr int IDC_AT_RATIO = 5028;
constexpr int IDC_AT_LAST_PUNCT = 5049;
constexpr int IDC_AT_FIRST_PUNCT = 5048;
constexpr int IDC_AT_FULL_WIDTH = 5088;
constexpr int IDC_AT_KATAKANA = 5047;
constexpr int IDC_AT_LANGUAGE = 5013;
// Rule types: standard, strict, custom (5022-5024).
constexpr int IDC_AT_TYPE_FIRST = 5022;
constexpr int IDC_AT_NOT_START = 5000;
constexpr int IDC_AT_NOT_END = 5001;
constexpr int IDC_AT_FACTORY = 1459;
constexpr int IDC_AT_RESET = 1460;
constexpr int IDC_AT_SET_DEFAULT = 5046;

class epTabAsianTypography : public xDialog
{
public:
    explicit epTabAsianTypography(esFontSheet* sheet, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Stores the page into the sheet (no change bits); TRUE when "Set as Default" stored it in
    // the default sheet too.
    BOOL Apply(DWORD mask);

    xNumEdit m_ratio;

protected:
    afx_msg void OnLanguage();
    afx_msg void OnType(UINT id);
    afx_msg void OnFactory();
    afx_msg void OnResetToDefault();
    DECLARE_MESSAGE_MAP()

private:
    void ShowOptions(WORD flags, WORD ratio);
    void ShowRules();
    void SaveCustomRules();
    void EnableRuleControls();
    int Type() const;

    esFontSheet* m_pSheet;
    BOOL m_bCanSetDefault = FALSE;
};
