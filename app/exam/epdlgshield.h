#pragma once
// The style shield dialog: which kinds of character formatting styles may not overwrite, and
// the master switch (bit 31) that turns the protection on. OK stores the flags in the font
// sheet's shield word; unchanged flags end with IDCANCEL, so that the caller writes nothing.
// "Settings"/"DefFontShield" keeps the user's own default, which reset reads back.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_SHIELD = 2043;
constexpr int IDC_SHIELD_SELECT_ALL = 820;
constexpr int IDC_SHIELD_CLEAR_ALL = 821;
constexpr int IDC_SHIELD_RESET = 822;
constexpr int IDC_SHIELD_SAVE_DEFAULT = 823;
constexpr int IDC_SHIELD_ON = 5088;
constexpr DWORD kShieldDefault = 0x80038054;

class epDlgShield : public epModalDialog
{
public:
    explicit epDlgShield(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The eleven kind boxes from the flags; 5088 is left alone.
    void SetChecksFromFlags(DWORD flags);
    // All twelve boxes, bit 31 from 5088.
    DWORD GetFlagsFromChecks();

    // The check box of each flag bit, in the table's order; the bit of box i.
    static const int kBoxes = 12;
    static int BoxId(int i);
    static DWORD BoxBit(int i);

private:
    int m_checks[kBoxes] = {};
};
