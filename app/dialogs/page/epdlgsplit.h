#pragma once
// The split-cells dialog: how many pieces across (1-20) and down (1-100) each selected cell is
// split into; both start at 1. OK with 1 and 1 ends with IDCANCEL: there is nothing to split.
#include "app/dialogs/controls/epdlgcountpair.h"

// The dialog's template and its edits.
constexpr UINT IDD_SPLITCELLS = 490;
constexpr int IDC_SPLIT_COLUMNS = 5000;
constexpr int IDC_SPLIT_ROWS = 5001;

class epDlgSplit : public epDlgCountPair
{
public:
    explicit epDlgSplit(CWnd* parent);

    void OnOK() override;

    static const int kMaxColumns = 20;
    static const int kMaxRows = 100;
};
