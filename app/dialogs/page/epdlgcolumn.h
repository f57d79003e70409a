#pragma once
// The text column dialog of a cell: the number of equal columns (1 to 10; 1 is a single
// column, no settings). After OK GetCount gives the count and TakeColumnInfo the new settings
// (the caller owns them), null for one column.
#include "ui/controls/xdialog.h"

class esColumnInfo;

constexpr UINT IDD_COLUMN = 2311;
constexpr int IDC_COLUMN_COUNT = 2312;

class epDlgColumn : public xDialog
{
public:
    // The settings are borrowed: the count starts as theirs (1 without).
    epDlgColumn(const esColumnInfo* current, int width, int tableMode, CWnd* parent);
    ~epDlgColumn() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    int GetCount() const { return m_nCount > 1 ? m_nCount : 0; }
    esColumnInfo* TakeColumnInfo();

    int m_nCount = 1;

private:
    int m_nWidth;
    int m_bTableMode;
    esColumnInfo* m_pResult = nullptr;
};
