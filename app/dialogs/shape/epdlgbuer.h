#pragma once
// The geometric operations dialog: one of five operations between the selected closed shapes
// and the one picked next on the canvas (intersection, union, difference, reverse difference,
// cutting) and whether each of the two remains, with a small drawn legend of the operation.
// It only hands back an operation code; the chosen operation is kept while the program runs.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_EPDLGBUER = 555;
constexpr int IDC_BUER_INTERSECTION = 5016;
constexpr int IDC_BUER_CUTTING = 5020;
constexpr int IDC_BUER_KEEP_CANDIDATE = 5046;
constexpr int IDC_BUER_KEEP_SELECTED = 5047;
constexpr int IDC_BUER_OK = 5063;
constexpr int IDC_BUER_LEGEND = 5210;
// The code's flags: the picked shape (candidate), the selected shapes go.
constexpr int EP_BUER_DROP_CANDIDATE = 0x80;
constexpr int EP_BUER_DROP_SELECTED = 0x40;

// Where the legend's two circles lie in a box of w by h pixels with buttons b high.
struct epBuerLegend
{
    POINT left, right;
    int radius;
    // The angle (degrees) from each centre to the circles' crossings.
    double half;
};

class epDlgBuer : public epModalDialog
{
public:
    explicit epDlgBuer(CWnd* parent);

    // op 0-4 becomes the operation kept for the program, 5 or more resets it to 0, a negative
    // op keeps it; the keep boxes start as the opposite of the drop flags.
    void SetOperation(int op, BOOL dropCandidate, BOOL dropSelected);
    // The operation in bits 0-2, with EP_BUER_DROP_CANDIDATE and EP_BUER_DROP_SELECTED for
    // each keep box clear.
    int GetOperation() const;
    static int GetCurrentOperation();

    static epBuerLegend LegendCircles(int w, int h, int buttonHeight, int operation);
    // The legend of the operation over (0, 0)-(w, h) of dc.
    static void DrawLegend(HDC dc, int w, int h, int operation, const WCHAR* leftText, const WCHAR* rightText);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter: as the OK button.
    void OnOK() override { Accept(); }

protected:
    afx_msg void OnPaint();
    afx_msg void OnOkClicked() { Accept(); }
    afx_msg void OnCancelClicked() { EndDialog(IDCANCEL); }
    afx_msg void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void Accept();
    // The operation the radio group shows now.
    int ShownOperation() const;

    int m_nOperation = 0;
    int m_bKeepCandidate = 0;
    int m_bKeepSelected = 0;
    RECT m_legend{};
};
