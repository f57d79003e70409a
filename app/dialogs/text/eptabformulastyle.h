#pragma once
// The formula style page of the text style dialog: three two-way glyph style choices, the
// fraction resizing switches, the compacting switch, the alignment of four bracket families and
// the tolerance within which a bracket keeps the first alignment.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esFontSheet;

constexpr UINT IDD_FORMULA_STYLE = 1835;
constexpr int IDC_FST_FRACTION = 5327;
constexpr int IDC_FST_ROOT = 5328;
constexpr int IDC_FST_MODIFIER = 5330;
constexpr int IDC_FST_CENTRE_LINE = 5329;
constexpr int IDC_FST_COMPACT = 5047;
constexpr int IDC_FST_TOLERANCE = 5000;
constexpr int IDC_FST_FACTORY = 1459;
constexpr int IDC_FST_RESET = 1460;
constexpr int IDC_FST_SET_DEFAULT = 5046;
// The first radio of the four bracket rows (four a row, ids in a run).
constexpr int IDC_FST_BRACKET_FIRST = 5016;
// The four fraction switches 5800-5803 (bits 11-14).
constexpr int IDC_FST_INSIDE_FIRST = 5800;

class epTabFormulaStyle;

// One two-way choice box of the page: it paints itself through the page and tells the page
// where it was clicked.
class epFormulaChoiceBox : public CWnd
{
public:
    epFormulaChoiceBox() = default;
    epTabFormulaStyle* m_pPage = nullptr;
    int m_nBox = 0;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

class epTabFormulaStyle : public xDialog
{
    friend class epFormulaChoiceBox;

public:
    explicit epTabFormulaStyle(esFontSheet* sheet, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL CheckDDX() override;
    // Stores the page into the sheet and ORs the change bits into mask; TRUE when "Set as
    // Default" stored them in the default sheet too.
    BOOL Apply(DWORD* mask);

    // The choice of box i (0 fraction, 1 root, 2 modifier): 0 left, 1 right.
    int GetChoice(int box) const { return m_choices[box]; }
    // The halves of box i in the box's client coordinates.
    RECT ChoiceHalf(int box, int half);
    HWND ChoiceWindow(int box) const { return m_boxes[box].GetSafeHwnd(); }

    xNumEdit m_tolerance;

protected:
    // The alignment and bracket pictures beside the bracket rows.
    afx_msg void OnPaint();
    afx_msg void OnFactory();
    afx_msg void OnResetToDefault();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFlags(DWORD flags, WORD tolerance);
    DWORD PageFlags();
    void DrawChoiceBox(CDC* dc, int box);
    void OnChoiceClick(int box, POINT point);

    esFontSheet* m_pSheet;
    int m_choices[3] = {};
    epFormulaChoiceBox m_boxes[3];
    BOOL m_bCanSetDefault = FALSE;
};
