#pragma once
// The electron transfer dialog: one of twelve bridge layouts (an arc above the species, below
// them, or both, between two of them) with dotted arcs, no heads, or heads turned the other
// way. OK gives the formula code of the chemistry template's transfer kind.
#include "app/dialogs/function/epwndbuttons.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_ELECTRONTRANSFER = 1779;
constexpr UINT IDB_TRANSFER_STYLES = 1778;
constexpr int IDC_DZZY_STYLE = 5611; // the style grid: four columns, three rows
constexpr int IDC_DZZY_DOTTED_UPPER = 5046;
constexpr int IDC_DZZY_DOTTED_LOWER = 5047;
constexpr int IDC_DZZY_NO_ARROW = 5088;
constexpr int IDC_DZZY_REVERSE_UPPER = 5048;
constexpr int IDC_DZZY_REVERSE_LOWER = 5049;

class epDlgDzzy : public epModalDialog
{
public:
    explicit epDlgDzzy(CWnd* parent);

    static const int kStyles = 12;
    static const DWORD kCodeBase = 0x1D003000;
    // The code of a choice: the style's arcs with the options that apply to arcs it has;
    // 0 for a style outside 0-11.
    static DWORD MakeCode(int style, BOOL dottedUpper, BOOL dottedLower, BOOL noArrow, BOOL reverseUpper,
                          BOOL reverseLower);
    DWORD GetCode() const { return m_dwCode; }
    const epWndButtons& Grid() const { return m_grid; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnOption();
    afx_msg void OnStyle();
    DECLARE_MESSAGE_MAP()

private:
    int GetStyle() const;
    void UpdateEnable();

    BOOL m_bDottedUpper = FALSE, m_bDottedLower = FALSE, m_bNoArrow = FALSE;
    BOOL m_bReverseUpper = FALSE, m_bReverseLower = FALSE;
    DWORD m_dwCode = 0;
    epWndButtons m_grid;
};
