#pragma once
// The engineering-symbol dialogs that choose the kind of symbol a tool then places with the
// mouse: surface roughness (one of three common symbols, the equal-requirement mark, a leader)
// and the part-number balloon (horizontal or vertical, with or without a circle). Their choices
// last while the program runs; OK gives the 16-bit creation code.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_ROUGHNESS = 1765;
constexpr int IDC_ROUGHNESS_SYMBOL = 5016; // three radio buttons from here
constexpr int IDC_ROUGHNESS_EQUAL = 5046;
constexpr int IDC_ROUGHNESS_LEADER = 5047;

constexpr UINT IDD_PARTNUMBER = 1773;
constexpr int IDC_PARTNUMBER_STYLE = 5016; // four radio buttons from here

class epDlgCCD : public xDialog
{
public:
    explicit epDlgCCD(CWnd* parent);

    static const WORD kCodeBase = 0x8A00, kEqual = 4, kLeader = 8;
    static const int kSymbols = 3;
    // The code of a choice: the symbol index (0-2) with the two marks.
    static WORD MakeCode(int symbol, BOOL equal, BOOL leader);
    WORD GetCode() const { return m_wCode; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    WORD m_wCode = 0;
};

class epDlgBzNum : public xDialog
{
public:
    explicit epDlgBzNum(CWnd* parent);

    static const WORD kCodeBase = 0x8B00;
    static const int kStyles = 4;
    WORD GetCode() const { return m_wCode; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

private:
    WORD m_wCode = 0;
};
