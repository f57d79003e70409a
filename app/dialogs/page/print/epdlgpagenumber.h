#pragma once
// The page numbers dialog: shown or not, the two positions, the start number, the numbering
// style, the format text, the font and the two distances of one page-number description held
// in a property bag (group 0x4000). The document's page-number command opens it in document
// mode; the print layout dialog opens it in print mode for the numbers printed on the sheets,
// where "Set as default", "Show number on First page" and "Continue from previous section" are
// hidden.
//
// The positions, the start number, "Disable" and the first-page box go into the bag as soon as
// they change; the rest on OK. A caller that cancels discards the bag.
#include <afxwin.h>

#include "base/znocopy.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esFont;
class esPropManager;
class esPropGroup;

constexpr UINT IDD_PAGENUMBER = 890;
constexpr int IDC_PAGENUMBER_VPOS = 5309;
constexpr int IDC_PAGENUMBER_HPOS = 5310;
constexpr int IDC_PAGENUMBER_START = 5000;
constexpr int IDC_PAGENUMBER_HMARGIN = 5028;
constexpr int IDC_PAGENUMBER_EDGE = 5001;
constexpr int IDC_PAGENUMBER_FIRSTPAGE = 5046;
constexpr int IDC_PAGENUMBER_DISABLE = 5047;
constexpr int IDC_PAGENUMBER_CONTINUE = 5048;
constexpr int IDC_PAGENUMBER_DEFAULT = 5293;
constexpr int IDC_PAGENUMBER_FONT = 820;
constexpr int IDC_PAGENUMBER_STYLE = 5726;
constexpr int IDC_PAGENUMBER_FORMAT = 5727;
constexpr int IDC_PAGENUMBER_PICTURE = 5327;
constexpr int IDC_PAGENUMBER_OK = 5063;
constexpr int IDC_PAGENUMBER_CANCEL = 5064;
// Labels that follow the enabling rule.
constexpr int IDC_PAGENUMBER_LABEL_VPOS = 5328;
constexpr int IDC_PAGENUMBER_LABEL_HPOS = 5329;
constexpr int IDC_PAGENUMBER_LABEL_START = 5330;
constexpr int IDC_PAGENUMBER_LABEL_STYLE = 5331;
constexpr int IDC_PAGENUMBER_LABEL_FORMAT = 5564;
constexpr int IDC_PAGENUMBER_LABEL_HMARGIN = 5551;
constexpr int IDC_PAGENUMBER_LABEL_EDGE = 5565;
constexpr int IDC_PAGENUMBER_LABEL_HINT = 5566;

// The page-number items of group 0x4000.
enum : WORD
{
    EP_PN_GROUP = 0x4000,
    EP_PN_VPOS = 0x4001,
    EP_PN_HPOS = 0x4002,
    EP_PN_START = 0x4003,
    EP_PN_FIRSTPAGE = 0x4004,
    EP_PN_DISABLED = 0x4005,
    EP_PN_FONT = 0x4006,
    EP_PN_STYLE = 0x4008,
    EP_PN_FORMAT = 0x4009,
    EP_PN_HMARGIN = 0x400A,
    EP_PN_EDGE = 0x400B,
};

class epDlgPageNumber : public xDialog
{
public:
    enum : int
    {
        kDocumentMode = 0,
        kPrintMode = 1,
    };
    // The bag is borrowed: the caller owns it and deletes it after the dialog.
    epDlgPageNumber(esPropManager* bag, int printMode, CWnd* parent);
    ~epDlgPageNumber() override;
    Z_NO_COPY(epDlgPageNumber);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    // The position picture's page width for a picture height: h * 77 / 101.
    static int PicturePageWidth(int height) { return height * 77 / 101; }
    // The marker's place on one page for the positions, where facing pages turn the alternating
    // positions (3 and 4) into the one of the left (right = 0) or right page.
    static int PageIndexH(int index, int rightPage);
    static int PageIndexV(int index, int rightPage);

    // Read by the document-mode caller after IDOK.
    BOOL setAsDefault = FALSE;

protected:
    afx_msg void OnPaint();
    afx_msg void OnOk();
    afx_msg void OnCancelClicked();
    afx_msg void OnDisable();
    afx_msg void OnFirstPage();
    afx_msg void OnContinue();
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    esPropGroup* Group() const;
    void WriteItem(WORD id, int value);
    void ApplyEnabling();
    void DrawPicture(CDC* dc);
    // One page of the picture at left, with the marker for the page's own positions.
    void DrawPage(CDC* dc, int left, int top, int width, int height, int h, int v, BOOL marker, COLORREF color);
    COLORREF NumberColor();

    int printMode;
    BOOL ready = FALSE;
    esPropManager* bag; // borrowed
    xCboStrBox vPosBox, hPosBox;
    xNumEdit startEdit;
    xNumEdit hMarginEdit;
    xNumEdit edgeEdit;
    BOOL firstPage = FALSE;
    BOOL disabled = FALSE;
    CString formatText;
    CComboBox styleCombo;
    BOOL continuePrevious = FALSE;
    esFont* newFont = nullptr; // owned until stored
};
