#pragma once
// The print layout ("Makeup") dialog: how many pages go on one printed sheet (columns and
// rows), the gaps between them, the sheet's margins and binding gutter, mirrored margins for
// facing sheets, the alignment and scaling of a page in its cell, one page repeated over the
// sheet, and the page numbers printed on the sheets. Every change goes into a private copy of
// the print settings at once and shows in the sheet picture; OK copies the settings back.
//
// The page numbers ("Edit...") belong to the document, not to these settings: they are stored
// into the document when their dialog ends with OK, and Cancel here does not take them back.
#include <afxwin.h>

#include "base/znocopy.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPrintLog;

constexpr UINT IDD_PRINTLAYOUT = 1961;
constexpr int IDC_PRINTLAYOUT_ROWS = 5724;
constexpr int IDC_PRINTLAYOUT_COLS = 5725;
constexpr int IDC_PRINTLAYOUT_GAPY = 5348;
constexpr int IDC_PRINTLAYOUT_GAPX = 5349;
constexpr int IDC_PRINTLAYOUT_TOP = 5344;
constexpr int IDC_PRINTLAYOUT_BOTTOM = 5345;
constexpr int IDC_PRINTLAYOUT_RIGHT = 5346;
constexpr int IDC_PRINTLAYOUT_LEFT = 5347;
constexpr int IDC_PRINTLAYOUT_LABEL_LEFT = 5330;
constexpr int IDC_PRINTLAYOUT_LABEL_RIGHT = 5331;
constexpr int IDC_PRINTLAYOUT_GUTTER = 5001;
constexpr int IDC_PRINTLAYOUT_GUTTERPOS = 5030;
constexpr int IDC_PRINTLAYOUT_MIRROR = 5046;
constexpr int IDC_PRINTLAYOUT_ZOOM = 5047;
constexpr int IDC_PRINTLAYOUT_REPEAT = 5048;
constexpr int IDC_PRINTLAYOUT_LOCK = 5049;
constexpr int IDC_PRINTLAYOUT_HALIGN = 5013;
constexpr int IDC_PRINTLAYOUT_VALIGN = 5014;
constexpr int IDC_PRINTLAYOUT_NUMBERS = 820;
constexpr int IDC_PRINTLAYOUT_PICTURE = 5327;

class epDlgPrintLayout : public xDialog
{
public:
    // The settings are borrowed: they receive the result on OK.
    epDlgPrintLayout(esPrintLog* log, CWnd* parent);
    ~epDlgPrintLayout() override;
    Z_NO_COPY(epDlgPrintLayout);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The private copy being edited.
    const esPrintLog* GetWorkLog() const { return workLog; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnOk();
    afx_msg void OnCancelClicked();
    afx_msg void OnMirror();
    afx_msg void OnLockAspect();
    afx_msg void OnAllowZoom();
    afx_msg void OnRepeat();
    afx_msg void OnHAlign();
    afx_msg void OnVAlign();
    afx_msg void OnGutterPosition();
    afx_msg void OnPageNumbers();
    DECLARE_MESSAGE_MAP()

private:
    // The gutter position list and the side margin labels for mirror margins on or off.
    void ApplyMirror();
    void SetOption(WORD bit, BOOL on);
    // The check box's state, written into its option bit too.
    BOOL TakeOption(int box, WORD bit);
    // The combo's choice as the two sheet layout bits at shift, then the picture redrawn.
    void SetAlign(CComboBox& combo, int shift);
    void RedrawPicture();

    BOOL allowZoom = FALSE;
    BOOL lockAspect = FALSE;
    BOOL mirrorMargins = FALSE;
    BOOL repeatOnePage = FALSE;
    xNumEdit rowsEdit, colsEdit;
    xNumEdit spacingYEdit, spacingXEdit;
    xNumEdit topEdit, bottomEdit, leftEdit, rightEdit;
    xNumEdit gutterEdit;
    CComboBox hAlignCombo, vAlignCombo, gutterSideCombo;
    esPrintLog* callerLog; // borrowed
    esPrintLog* workLog;   // owned
};
