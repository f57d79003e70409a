#pragma once
// The program's print dialog: the printer (through the spooler), its paper, source and duplex,
// the page range and copies, orientation and pages per sheet, with a picture of the sheet. It
// edits a private copy of the document's print settings and private copies of the printer's
// device mode and device names; Print, Preview and the silent end of a preview run hand the
// device blocks to the framework's print dialog object and copy the settings back to the
// caller, Cancel leaves both as they were.
//
// Choosing a printer reads that printer's own defaults through the spooler; the system's default
// printer is never changed, not even for a moment.
#include <afxwin.h>

#include <vector>

#include "base/znocopy.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class CPrintDialog;
class CPrintInfo;
class esPrintLog;

constexpr UINT IDD_PRINT = 1968;
constexpr int IDC_PRINT_PRINTER = 5376;
constexpr int IDC_PRINT_STATUS = 5081;
constexpr int IDC_PRINT_TYPE = 5304;
constexpr int IDC_PRINT_WHERE = 5303;
constexpr int IDC_PRINT_REMARK = 5305;
constexpr int IDC_PRINT_PROPERTIES = 5378;
constexpr int IDC_PRINT_TOFILE = 5722;
constexpr int IDC_PRINT_PAPER = 5375;
constexpr int IDC_PRINT_SOURCE = 5377;
constexpr int IDC_PRINT_WIDTH = 5349;
constexpr int IDC_PRINT_HEIGHT = 5350;
constexpr int IDC_PRINT_ALL = 5016;
constexpr int IDC_PRINT_CURRENT = 5017;
constexpr int IDC_PRINT_RANGE = 5018;
constexpr int IDC_PRINT_RANGETEXT = 5000;
constexpr int IDC_PRINT_SUBSET = 5013;
constexpr int IDC_PRINT_REVERSE = 5089;
constexpr int IDC_PRINT_COPIES = 5001;
constexpr int IDC_PRINT_COLLATE_PICTURE = 5328;
constexpr int IDC_PRINT_COLLATE = 5048;
constexpr int IDC_PRINT_AUTOMATIC = 5021;
constexpr int IDC_PRINT_PORTRAIT = 5022;
constexpr int IDC_PRINT_LANDSCAPE = 5023;
constexpr int IDC_PRINT_PRINTABLE = 5088;
constexpr int IDC_PRINT_PERSHEET = 5014;
constexpr int IDC_PRINT_ADVANCED = 820;
constexpr int IDC_PRINT_SHEET_PICTURE = 5327;
constexpr int IDC_PRINT_LOCK = 5049;
constexpr int IDC_PRINT_ZOOM = 5046;
constexpr int IDC_PRINT_OTHER = 5723;
constexpr int IDC_PRINT_MIRROR = 5752;
constexpr int IDC_PRINT_DUPLEX_LABEL = 5329;
constexpr int IDC_PRINT_DUPLEX = 5030;
constexpr int IDC_PRINT_PREVIEW = 821;
// What Preview ends the dialog with.
constexpr int kPrintPreviewResult = 6;

class epDlgPrint : public xDialog
{
public:
    // Everything is borrowed; the dialog copies the settings and the device blocks it is given.
    epDlgPrint(CPrintDialog* printDialog, esPrintLog* callerLog, CPrintInfo* printInfo, CWnd* parent);
    ~epDlgPrint() override;
    Z_NO_COPY(epDlgPrint);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The pages-per-sheet entry for a count of pages on a sheet: 0 (off) to 6, or 7 for a
    // count the list does not hold; and the columns and rows of entries 0 to 6.
    static int PerSheetEntry(int pages);
    static void PerSheetLayout(int entry, int& cols, int& rows);
    // The size limit message's two arguments: 4318 gives 43 and "18".
    static void FormatLimit(int limit, int& whole, zwstr& hundredths);

    const esPrintLog* GetWorkLog() const { return workLog; }
    BOOL IsDuplexSupported() const { return duplexSupported; }
    int GetMaxWidth() const { return maxWidth; }
    int GetMaxHeight() const { return maxHeight; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnCancelClicked();
    afx_msg void OnPrint();
    afx_msg void OnProperties();
    afx_msg void OnPrinterChanged();
    afx_msg void OnSourceChanged();
    afx_msg void OnPaperChanged();
    afx_msg void OnCollate();
    afx_msg void OnAdvanced();
    afx_msg void OnPerSheetChanged();
    afx_msg void OnLockAspect();
    afx_msg void OnZoomToPaper();
    afx_msg void OnPreview();
    afx_msg void OnOrientation();
    afx_msg void OnAlignToPrintable();
    afx_msg void OnReverse();
    afx_msg void OnRangeMode();
    afx_msg void OnMirror();
    afx_msg void OnOtherOptions();
    DECLARE_MESSAGE_MAP()

private:
    void FillPrinters();
    // The selected printer's defaults become the device blocks (the old ones are freed).
    BOOL LoadPrinterDefaults(const CString& name);
    void ShowPrinterStatus();
    void LoadPaperLists(const CString& device, const CString& port);
    void SelectPaper();
    void SyncPerSheet();
    BOOL ApplyControls(BOOL withMessages);
    BOOL WriteDevMode(BOOL withMessages);
    void ReadDevMode();
    void Finish(int code);
    // The check box's state, written into its print option bit too.
    BOOL TakeOption(int box, WORD bit);
    void ShowSize();
    void RedrawSheet();
    void RedrawCollate();
    void DrawCollate(CDC* dc);
    CString SelectedPrinter();
    CString DeviceOfNames();

    CPrintDialog* printDialog; // borrowed
    esPrintLog* callerLog;     // borrowed
    CPrintInfo* printInfo;     // borrowed
    esPrintLog* workLog;       // owned
    BOOL collate = FALSE;
    BOOL lockAspect = FALSE;
    BOOL zoomToPaper = FALSE;
    int chosenWidth = 0, chosenHeight = 0;
    int maxWidth = 0, maxHeight = 0;
    int rangeMode = 0;
    int orientation = 0;
    BOOL printToFile = FALSE;
    BOOL alignToPrintable = FALSE;
    BOOL reverse = FALSE;
    BOOL mirror = FALSE;
    std::vector<POINT> paperSizes;
    std::vector<WORD> paperIds;
    HGLOBAL devMode = nullptr;  // owned until handed over
    HGLOBAL devNames = nullptr; // owned until handed over
    xNumEdit widthEdit, heightEdit;
    CEdit rangeEdit;
    xNumEdit copiesEdit;
    CComboBox paperCombo, printerCombo, sourceCombo;
    CComboBox subsetCombo, perSheetCombo, duplexCombo;
    BOOL duplexSupported = FALSE;
    // Set while the dialog itself shows sizes: their edits' notifications are not the user's.
    BOOL showing = FALSE;
};
