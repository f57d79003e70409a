#pragma once
// The small dialogs the shape tools ask: the number a tool needs before it arms, how a freehand
// stroke becomes a line, a vertex's position or link, and a label's text.
#include "base/zstring.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

class esPropManager;
class esStyleSheet;

constexpr UINT IDD_TOOLPARAMETER = 355;
constexpr UINT IDD_TOOLCURVE = 529;
constexpr UINT IDD_TOOLPOINT = 1015;
constexpr UINT IDD_LABLETEXT = 2743;
constexpr int IDC_TOOLPARAM_COUNT = 5000;
constexpr int IDC_TOOLPARAM_OK = 5063;
constexpr int IDC_TOOLPARAM_CANCEL = 5064;
// Three radio buttons, one per line type: Bezier, spline, polyline.
constexpr int IDC_TOOLCURVE_TYPE = 5016;
constexpr int IDC_TOOLCURVE_SMOOTH = 5048;
constexpr int IDC_TOOLCURVE_FINENESS = 5515;
constexpr int IDC_TOOLPOINT_X = 839;
constexpr int IDC_TOOLPOINT_Y = 1467;
constexpr int IDC_TOOLPOINT_XLABEL = 5327;
constexpr int IDC_TOOLPOINT_YLABEL = 5328;
constexpr int IDC_TOOLPOINT_OFFSET = 5046;
constexpr int IDC_TOOLPOINT_CONNECT = 5047;
constexpr int IDC_TOOLPOINT_OK = 5063;
constexpr int IDC_LABLETEXT_TEXT = 5000;
constexpr int IDC_LABLETEXT_CONTINUOUS = 5644;
constexpr int IDC_LABLETEXT_INCREMENT = 5643;
constexpr int IDC_LABLETEXT_SUBINCREMENT = 5645;
constexpr int IDC_LABLETEXT_MODIFYALL = 5878;

// The one number some drawing tools ask before they start: a polygon's corners, a star's points,
// or a length, angle or count the creation and snapping code uses. Each of the nine kinds keeps
// its last accepted value while the program runs.
class epDlgParameter : public xDialog
{
public:
    explicit epDlgParameter(CWnd* parent);

    // One of the nine kinds: its caption, range, unit, decimals and remembered value. FALSE for
    // any other kind (the dialog then keeps the polygon's).
    BOOL SetKind(int kind);
    int GetKind() const { return m_nKind; }
    // The value as stored: the number shown times 10 to the power of the decimals.
    int GetValue() const { return m_nValue; }
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    int GetDecimals() const { return m_nDecimals; }
    int GetUnit() const { return m_nUnit; }
    UINT GetCaptionId() const { return m_wCaption; }
    // The remembered value of a kind (0 for an unknown kind); back to the start values.
    static int GetRemembered(int kind);
    static void ResetRemembered();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // An entry outside the range keeps the dialog open with the field's message.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    xNumEdit m_edit;

private:
    int m_nKind = 0;
    int m_nValue = 0;
    int m_nLower = 0;
    int m_nUpper = 0;
    int m_nUnit = -1;
    int m_nDecimals = 0;
    WORD m_wCaption = 0;
    int m_nSlot = 0;
};

// How a freehand stroke becomes a line: a Bezier curve (smoothly joined or not), a spline or a
// polyline, sampled with a tolerance shown as a fineness of 0 to 99 %. The three values are the
// program's while it runs; a type clicked is kept even when the dialog is cancelled.
class epDlgCurve : public xDialog
{
public:
    explicit epDlgCurve(CWnd* parent);

    // 0 Bezier curve, 1 spline, 2 polyline.
    static int GetLineType();
    static BOOL GetSmooth();
    static int GetTolerance();
    static void SetValues(int type, BOOL smooth, int tolerance);
    // The shape kind the freehand tool makes of the type, and its parameter (the tolerance, with
    // 0x8000 for a smooth Bezier curve).
    static int GetToolKind();
    static int GetToolParam();
    // fineness = 100 - tolerance / 5; tolerance = 500 - 5 x fineness.
    static int FinenessOf(int tolerance) { return 100 - tolerance / 5; }
    static int ToleranceOf(int fineness) { return 500 - 5 * fineness; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    xNumEdit m_edit;

private:
    void EnableSmooth();
};

// The position of a shape's selected vertex, as coordinates or as an offset, or instead its link
// to a neighbouring line end. Coordinates are the agent's display units (hundredths of the length
// unit).
class epDlgPoint : public xDialog
{
public:
    // Link flags: bit 0 the vertex can be connected, bit 1 it is connected now.
    epDlgPoint(int x, int y, int screenX, int screenY, WORD linkFlags, CWnd* parent);

    // With locked, Offset is on and can not be changed (several vertices selected).
    void SetOffsetMode(BOOL offset, BOOL locked);
    // 1 connect, 0 break the connection, -1 move to GetPoint.
    int GetLinkAction() const;
    // The point entered; with Offset the starting point plus the offset.
    POINT GetPoint() const;
    int GetConnectState() const { return m_nConnect; }
    BOOL IsOffset() const { return m_bOffset; }
    // Where the dialog goes: centred on the point's x, above a point in the lower half of the
    // work area and below one in the upper half, 20 pixels from the point, then pushed inside the
    // work area shrunk by 20 pixels (left before right, top before bottom).
    static RECT PlaceNear(SIZE size, POINT screen, const RECT& workArea);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }

    xNumEdit m_x;
    xNumEdit m_y;

private:
    void ApplyOffsetMode();
    void EnableEdits();

    POINT m_start;
    POINT m_point;
    POINT m_screen;
    WORD m_wLinkFlags;
    int m_nConnect = 0;
    BOOL m_bOffset = FALSE;
    BOOL m_bLocked = FALSE;
};

// The label tool's dialog: the label's text and how labels are placed one after another. What OK
// brings back is the program's label state (one per run, not saved): the label tool reads it for
// every label it places, and the texts count up from one label to the next.
class epDlgLableText : public xDialog
{
public:
    // Option flags of the label state.
    enum : int
    {
        kContinuously = 1,  // keep placing labels without the dialog
        kIncrement = 2,     // the main text counts up after each label
        kIncrementLower = 4 // the lower text counts up after each label
    };

    // The sheet is borrowed (may be null).
    epDlgLableText(esStyleSheet* sheet, CWnd* parent);

    const zwstr& GetText() const { return m_strText; }
    // The main text the label tool places next, one for the program.
    static const zwstr& GetLastText();

    // One label's settings from the label state: the font's index in the sheet (format 0), the
    // three parts joined, their lengths in bytes 0-2 and the label flags in byte 3, the margin;
    // then the texts the options say count up. 0 without a sheet or a text.
    int GetLabelText(int* fontIndex, zwstr* text, int* layout, WORD* margin);
    static int GetLabelOptions();
    // The state a label is placed from (the three parts, the options); the dialog's OK sets it.
    static void SetLabelState(const zwstr& main, const zwstr& upper, const zwstr& lower, int options);
    // A label text counted up by one: the last run that reads as a number in one numbering
    // style takes the next number of that style; a text without one stays as it is.
    static zwstr IncrementLabelText(const zwstr& text);

    // Editing an existing label: the bag (borrowed) holds its properties; OK writes the main
    // text changed into it and leaves the label state alone.
    void SetPropManager(esPropManager* bag) { m_pBag = bag; }
    // Whether OK asked for every label of the same look to take the properties.
    int GetModifyAll() const { return m_bModifyAll; }

    BOOL OnInitDialog() override;
    // An empty text keeps the dialog open.
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    esStyleSheet* m_pSheet;
    esPropManager* m_pBag = nullptr;
    zwstr m_strText;
    int m_bModifyAll = 0;
};
