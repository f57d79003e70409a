#pragma once
// The insert dialogs of the tools tab: a number typed in an edit (starting as the selected
// text), and a date chosen from the forms the caller formatted. Each answers its text on OK.
#include <vector>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

// The dialogs' templates and controls.
constexpr UINT IDD_INNUMBER = 2319;
constexpr UINT IDD_INDATE = 2320;
constexpr int IDC_INNUMBER_TEXT = 5000;
constexpr int IDC_INDATE_LIST = 5000;

class epDlgInNumber : public epModalDialog
{
public:
    epDlgInNumber(const zwstr& text, CWnd* parent);

    const zwstr& GetText() const { return m_strText; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    zwstr m_strText;
};

class epDlgInDate : public epModalDialog
{
public:
    // The forms in the order listed; the first is chosen at first.
    epDlgInDate(const std::vector<zwstr>& forms, CWnd* parent);

    // The chosen form; empty when none was.
    const zwstr& GetText() const { return m_strText; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<zwstr> m_forms;
    zwstr m_strText;
};
