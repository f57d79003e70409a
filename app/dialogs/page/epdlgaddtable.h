#pragma once
// The new-table dialog: the column and row count of a table to insert. Its answer is the packed
// table-size word the insert command takes (bit 31 set, columns in bits 16-30, rows below).
#include "app/dialogs/controls/epdlgcountpair.h"

// The dialog's template and its edits.
constexpr UINT IDD_ADDTABLE = 424;
constexpr int IDC_ADDTABLE_COLUMNS = 5000;
constexpr int IDC_ADDTABLE_ROWS = 5001;

class epDlgAddTable : public epDlgCountPair
{
public:
    // Counts below 1 become 1.
    epDlgAddTable(CWnd* parent, int columns, int rows);

    static const int kMaxColumns = 63;
    static const int kMaxRows = 32767;

    DWORD GetTableSize() const { return 0x80000000u | ((DWORD)m_nColumns << 16) | (DWORD)m_nRows; }
};
