#pragma once
// The table page of the table-properties dialog: width, automatic width, offsets, lock,
// splitting, control within the cell, paragraph indent, and two picture rows that choose the
// text wrapping and the alignment. Each change goes straight into the bag, marked.
#include "base/znocopy.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropGroup;

constexpr UINT IDD_TABTABLEPROP = 878;
constexpr int IDC_TABLEPROP_WIDTH = 5285;
constexpr int IDC_TABLEPROP_AUTOWIDTH = 5286;
constexpr int IDC_TABLEPROP_XOFFSET = 5008;
constexpr int IDC_TABLEPROP_YOFFSET = 5009;
constexpr int IDC_TABLEPROP_LOCK = 5613;
constexpr int IDC_TABLEPROP_SPLIT = 5547;
constexpr int IDC_TABLEPROP_WITHIN = 5287;
constexpr int IDC_TABLEPROP_NOINDENT = 5570;
constexpr int IDC_TABLEPROP_WRAPPING = 5669;
constexpr int IDC_TABLEPROP_ALIGNMENT = 5670;
constexpr int IDC_TABLEPROP_BEHIND = 5614;
constexpr int IDC_TABLEPROP_WIDTH_LABEL = 5294;
constexpr int IDC_TABLEPROP_XOFFSET_LABEL = 5295;
// The strip of the eight 31 x 31 placement pictures, white transparent.
constexpr UINT IDB_TABLE_PLACEMENT = 879;

class epTabTableProp : public xDialog
{
public:
    // The group is borrowed.
    epTabTableProp(esPropGroup* group, CWnd* parent);
    ~epTabTableProp() override;
    Z_NO_COPY(epTabTableProp);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The picture cells of a frame: equal cells of width height x 59 / 55, the width left over
    // spread evenly between them.
    static void PictureCells(const RECT& frame, int count, RECT* cells);
    // The cell of a frame under the point (frame coordinates as the cells); -1 when none.
    static int HitCell(const RECT& frame, int count, POINT point);
    // Draws one 31 x 31 picture of the strip: 0 and 1 wrapping none and block, 2 to 4 the
    // alignments left, centre and right without wrapping, 5 to 7 the same with it; disabled, its
    // silhouette in the shadow colour. Nothing without the strip.
    static void DrawPicture(CDC* dc, HBITMAP strip, int index, int x, int y, BOOL disabled);

    int GetAlignment() const { return m_nAlignment; }
    int GetWrapping() const { return m_nWrapping; }

    BOOL m_bWithin = FALSE;
    BOOL m_bAutoWidth = FALSE;
    BOOL m_bSplit = TRUE;
    BOOL m_bNoIndent = FALSE;
    BOOL m_bLock = FALSE;
    xNumEdit m_width;
    xNumEdit m_xOffset;
    xNumEdit m_yOffset;

protected:
    afx_msg void OnAutoWidth();
    afx_msg void OnFlagClicked(UINT id);
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnabling();
    void Store(WORD id, int value);
    void DrawFrame(CDC* dc, int frameId);

    int m_nWrapping = 1;
    int m_nAlignment = -1;
    esPropGroup* m_pGroup;
    HBITMAP m_hPictures = nullptr;
};
