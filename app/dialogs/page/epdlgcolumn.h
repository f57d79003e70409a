#pragma once
// The text columns dialog of a main text frame: the number of columns (0 to 10; 0 removes
// them), each column's width and the space after it in tenths of a millimetre, a line between
// the columns with its style, width and colour, a background colour with transparency, and
// whether the columns keep equal widths and equal heights; a preview draws the text area in
// its columns. MakeColumnInfo builds the result.
#include "app/dialogs/controls/eplinecombos.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xtransbutton.h"

class esColumnInfo;

constexpr UINT IDD_COLUMN = 489;
constexpr int IDC_COLUMN_COUNT = 5197;
constexpr int IDC_COLUMN_SCROLL = 5087;
constexpr int IDC_COLUMN_ROW1 = 5189;
constexpr int IDC_COLUMN_ROW2 = 5192;
constexpr int IDC_COLUMN_ROW3 = 5195;
constexpr int IDC_COLUMN_WIDTH1 = 5187;
constexpr int IDC_COLUMN_SPACE1 = 5188;
constexpr int IDC_COLUMN_WIDTH2 = 5190;
constexpr int IDC_COLUMN_SPACE2 = 5191;
constexpr int IDC_COLUMN_WIDTH3 = 5193;
constexpr int IDC_COLUMN_SPACE3 = 5194;
constexpr int IDC_COLUMN_UNITWIDTH = 5206;
constexpr int IDC_COLUMN_TOTALWIDTH = 5207;
constexpr int IDC_COLUMN_EQUALWIDTH = 5203;
constexpr int IDC_COLUMN_EQUALHEIGHT = 5208;
constexpr int IDC_COLUMN_LINESTYLE = 5196;
constexpr int IDC_COLUMN_LINEWIDTH = 5016;
constexpr int IDC_COLUMN_LINECOLOR = 5339;
constexpr int IDC_COLUMN_NOLINE = 5332;
constexpr int IDC_COLUMN_BACKCOLOR = 5336;
constexpr int IDC_COLUMN_TRANS = 5338;
constexpr int IDC_COLUMN_PREVIEW = 5186;
constexpr int IDC_COLUMN_OK = 5204;
constexpr int IDC_COLUMN_CANCEL = 5205;

class epDlgColumn : public xDialog
{
public:
    static constexpr int kMaxColumns = 10;
    static constexpr int kMaxLength = 50000;
    static constexpr int kDefaultLength = 60;

    // The description is borrowed and may be null; the frame width is in document units; the
    // table mode is the default of equal heights without a description.
    epDlgColumn(esColumnInfo* info, int frameWidth, BOOL tableMode, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // A new description (the caller owns it) of what the dialog holds.
    esColumnInfo* MakeColumnInfo() const;
    int GetCount() const { return m_nCount; }
    // The sum of the widths and of the spaces between the columns, in tenths of a millimetre.
    int TotalWidth() const;

    int m_nCount = 0;
    int m_nApplyWidth;
    int m_widths[kMaxColumns];
    int m_spaces[kMaxColumns];
    DWORD m_dwBackColor = 0;
    DWORD m_dwLineColor = 0;
    BYTE m_byLine = 3;
    int m_nFirstRow = 0;
    BOOL m_bEqualWidth = TRUE;
    BOOL m_bNoLine = TRUE;
    BOOL m_bEqualHeight;

protected:
    afx_msg void OnOkButton();
    afx_msg void OnCancelButton() { EndDialog(IDCANCEL); }
    afx_msg void OnEqualWidth();
    afx_msg void OnNoLine();
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void GeneralRefresh();
    void RowRefresh(int first, int typing);
    void EqualWidthRecompute();
    void Equalise(int typing);
    void DrawPreview(CDC* dc);
    void RepaintPreview();

    xNumEdit m_countEdit;
    xNumEdit m_rowWidth[3];
    xNumEdit m_rowSpace[3];
    xScrollBar m_scroll;
    epLineStyleComboBox m_lineStyle;
    epPenWidthComboBox m_lineWidth;
    xColorButton m_lineColor;
    xColorButton m_backColor;
    xTransButton m_trans;
};
