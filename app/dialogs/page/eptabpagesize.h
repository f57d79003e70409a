#pragma once
// The page-size tab of the page setup dialog: the paper, its orientation, the four margins and
// the gutter of the master page (property group 12800). It keeps its own copy of every value,
// current as the user types, and writes them into the bag only when it is left or OK is pressed.
// In the reduced form (a bag without the layout mode) orientation, gutter width and gutter
// position are neither read nor written, and the gutter controls are disabled.
#include <afxwin.h>

#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropGroup;
class epDlgPageProp;

constexpr UINT IDD_PAGESIZE = 918;
constexpr int IDC_PAGESIZE_PAPERS = 5358;
constexpr int IDC_PAGESIZE_WIDTH = 5349;
constexpr int IDC_PAGESIZE_HEIGHT = 5350;
constexpr int IDC_PAGESIZE_PORTRAIT = 5016;
constexpr int IDC_PAGESIZE_LANDSCAPE = 5017;
constexpr int IDC_PAGESIZE_TOP = 5344;
constexpr int IDC_PAGESIZE_BOTTOM = 5345;
constexpr int IDC_PAGESIZE_OUTSIDE = 5346;
constexpr int IDC_PAGESIZE_INSIDE = 5347;
constexpr int IDC_PAGESIZE_GUTTER = 5717;
constexpr int IDC_PAGESIZE_GUTTERPOS = 5718;
constexpr int IDC_PAGESIZE_PREVIEW = 5634;
constexpr int IDC_PAGESIZE_LABEL_TOP = 5328;
constexpr int IDC_PAGESIZE_LABEL_BOTTOM = 5329;
constexpr int IDC_PAGESIZE_LABEL_INSIDE = 5330;
constexpr int IDC_PAGESIZE_LABEL_OUTSIDE = 5331;
constexpr int IDC_PAGESIZE_LABEL_GUTTER = 5551;
constexpr int IDC_PAGESIZE_LABEL_GUTTERPOS = 5564;

class epTabPageSize : public xDialog
{
public:
    // The group is borrowed; the owner gives the layout mode and draws the miniature.
    epTabPageSize(esPropGroup* group, BOOL reduced, epDlgPageProp* owner, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Validates the edits and writes the values into the group; 0 when an edit refuses its text.
    BOOL CheckDDX() override;
    // The margin labels and the gutter-position list of the layout mode.
    void OnTabActive() override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // Four margins move one place along the sheet's edges: towards landscape inside takes top,
    // top outside, outside bottom and bottom inside; towards portrait the inverse.
    static void RotateMargins(int& inside, int& top, int& outside, int& bottom, BOOL toLandscape);
    // Landscape when the height is below the width; a square sheet is portrait.
    static int ShapeOf(int width, int height) { return height < width ? 1 : 0; }

    void SelectPaperEntry();
    void OnPaperChanged();
    void OnOrientationChanged(int orientation);
    // The miniature is drawn again.
    void RepaintPreview();

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nOrientation = 0;
    int m_nInside = 0;
    int m_nTop = 0;
    int m_nOutside = 0;
    int m_nBottom = 0;
    int m_nGutter = 0;
    int m_nGutterPos = 0;
    BOOL m_bReduced;

    xNumEdit m_width, m_height, m_top, m_bottom, m_inside, m_outside, m_gutter;
    CComboBox m_papers;
    CComboBox m_gutterPos;

protected:
    afx_msg void OnPaperSelchange();
    afx_msg void OnPortrait();
    afx_msg void OnLandscape();
    afx_msg void OnGutterPosSelchange();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    void FlipGutterPosition();

    esPropGroup* m_pGroup;   // borrowed
    epDlgPageProp* m_pOwner; // borrowed
};
