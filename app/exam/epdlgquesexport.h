#pragma once
// The question export dialog of the bank pane, run on the questions under one bank subject,
// folder or question. The preview of each question, the export settings and style and the
// export to a package come with the export package; until then the dialog names the item and
// its number of questions, and offers the export button disabled.
#include "ui/controls/xdialog.h"

class xTreePath;

constexpr UINT IDD_QUES_EXPORT = 2217;
constexpr int IDC_QUES_EXPORT_PATH = 5034;
constexpr int IDC_QUES_EXPORT_NUMBER = 5028;

class epDlgQuesExport : public xDialog
{
public:
    // The path is borrowed: it must outlive the dialog.
    epDlgQuesExport(const xTreePath* path, int count, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    void OnOK() override {}

    int GetCount() const { return m_nCount; }

private:
    int m_nCount;
    const xTreePath* m_pPath;
};
