#pragma once
// The text input dialog: one short name that must also be usable as a file name (renaming a
// page, renaming animation roles). The caller sets the caption, the prompt and the initial text
// before running it modally and reads the text after IDOK.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_INPUTTEXT = 1944;
constexpr int IDC_INPUTTEXT_TEXT = 5000;
constexpr int IDC_INPUTTEXT_PROMPT = 5678;

class epDlgInputText : public epModalDialog
{
public:
    static constexpr int kMaxChars = 64;
    static constexpr WORD kIdsBadName = 3817;

    explicit epDlgInputText(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Ends with IDOK only for a text that can be a file name; else message kIdsBadName, the
    // focus back in the edit.
    void OnOK() override;

    CString text;
    zwstr caption;
    zwstr prompt;
};
