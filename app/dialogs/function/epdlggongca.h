#pragma once
// The geometric tolerance dialog: up to three rows of a frame (a characteristic sign from the
// sign grid, two tolerances with their diameter sign and material condition, three datums) and
// the height, projected zone and datum identifier of the whole frame. Every edit goes straight
// into the shared creation context of the tolerance frames, so Cancel keeps it too and the next
// frame placed, and the next opening, use it. OK gives the creation code.
#include <memory>

#include "app/dialogs/function/epwndbuttons.h"
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class esDiffer;
class esDifferContext;
class esSegTolerance;
class esStyleSheet;

constexpr UINT IDD_TOLERANCE = 1769;
constexpr UINT IDB_TOLERANCE_SIGNS = 1768;
constexpr int IDC_TOL_GRID = 5601;
constexpr int IDC_TOL_PREVIEW = 5423;
constexpr int IDC_TOL1_PREFIX = 5013, IDC_TOL1_VALUE = 5000, IDC_TOL1_COND = 5014;
constexpr int IDC_TOL2_PREFIX = 5030, IDC_TOL2_VALUE = 5001, IDC_TOL2_COND = 5031;
constexpr int IDC_DATUM1 = 5028, IDC_DATUM1_COND = 5032;
constexpr int IDC_DATUM2 = 5029, IDC_DATUM2_COND = 5033;
constexpr int IDC_DATUM3 = 5003, IDC_DATUM3_COND = 5034;
constexpr int IDC_TOL_HEIGHT = 5005, IDC_TOL_ZONE = 5035, IDC_TOL_IDENT = 5006;
constexpr int IDC_TOL_BACK = 5136, IDC_TOL_NEXT = 5603, IDC_TOL_ROWNUM = 5602;
constexpr int IDC_TOL_ADD = 5159, IDC_TOL_DELETE = 830, IDC_TOL_RESET = 5144;
constexpr int IDC_TOL_GUIDE = 5046;

class epDlgGongCa : public epModalDialog
{
public:
    explicit epDlgGongCa(CWnd* parent);
    ~epDlgGongCa() override;

    static constexpr WORD kCode = 0x8900, kGuideBit = 0x0001;
    static constexpr int kSigns = 15, kNoSign = 14;
    // The choice of "Guide line", kept between openings.
    static BOOL m_bGuideLine;

    WORD GetCode() const { return m_wCode; }
    const epWndButtons& Grid() const { return m_grid; }
    // The frame the preview shows; null before the dialog is made.
    esSegTolerance* GetPreview() const { return m_pPreview.get(); }
    // The scale (document units a pixel) and the origin the preview draws the frame at.
    int PreviewScale() const { return m_nScale; }
    POINT PreviewOrigin() const { return m_ptOrigin; }
    RECT PreviewArea() const { return m_rcPreview; }
    // The preview into dc over the area (dialog client coordinates), as painting does.
    void PaintPreview(CDC* dc);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnPaint();
    afx_msg void OnRowControl();
    afx_msg void OnZone();
    afx_msg void OnFrameText();
    afx_msg void OnSign();
    afx_msg void OnAddRow();
    afx_msg void OnDeleteRow();
    afx_msg void OnBack();
    afx_msg void OnNext();
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

private:
    void FillCombos();
    // The active row's fields into the controls (emptied without an active row).
    void LoadRow();
    void LoadFrame();
    void ReadControls();
    void StoreRow();
    void UpdateEnabling();
    void BuildPreview();
    void RepaintPreview();
    void AfterRowMove();
    int Combo(int id) const;
    void SetCombo(int id, int index);
    zwstr Text(int id) const;
    void SetText(int id, const zwstr& text);

    epWndButtons m_grid;
    zwstr m_strTol1, m_strTol2, m_strDatum[3], m_strHeight, m_strIdent;
    int m_nPrefix1 = 0, m_nPrefix2 = 0, m_nCond1 = 0, m_nCond2 = 0, m_nDatumCond[3] = {};
    int m_nZone = 0;
    int m_nSign = 0;
    int m_nActive = 0;
    WORD m_wCode = 0;
    // Set while the dialog writes its controls: their change notices are not edits.
    bool m_bLoading = false;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::unique_ptr<esSegTolerance> m_pPreview;
    RECT m_rcPreview{};
    int m_nScale = 60;
    POINT m_ptOrigin{};
};
