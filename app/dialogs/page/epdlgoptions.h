#pragma once
// The options dialog (990) as far as the frame's options command needs it: it edits the
// library's options record in place - the automatic backup switch (bit 0 of the first word)
// and the backup interval in whole minutes (1 to 600). The further pages of the full dialog
// are not here yet. The caller keeps a copy and puts it back when the dialog is not confirmed.
#include "ui/controls/xdialog.h"

struct tag_OPTIONS;

constexpr UINT IDD_OPTIONS = 990;
constexpr int IDC_OPTIONS_AUTOBACKUP = 5120;
constexpr int IDC_OPTIONS_BACKUPMINUTES = 5121;

class epDlgOptions : public xDialog
{
public:
    // The record is borrowed; it must outlive the dialog.
    epDlgOptions(tag_OPTIONS* options, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    // Takes the fields into the record and ends with IDOK; an interval outside 1-600 minutes
    // keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    tag_OPTIONS* m_pOptions;
};
