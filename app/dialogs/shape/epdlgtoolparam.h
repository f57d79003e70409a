#pragma once
// The small dialogs the shape tools ask: the number a tool needs before it arms, how a freehand
// stroke becomes a line, a vertex's position or link.
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"


constexpr UINT IDD_TOOLPARAMETER = 355;
constexpr UINT IDD_TOOLCURVE = 529;
constexpr UINT IDD_TOOLPOINT = 1015;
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

// The one number some drawing tools ask before they start: a polygon's corners, a star's points,
// or a length, angle or count the creation and snapping code uses. Each of the nine kinds keeps
// its last accepted value while the program runs.
class epDlgParameter : public epModalDialog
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
    // An entry outside the range keeps the dialog open with the field's message.
    void OnOK() override;

    xNumEdit m_edit;

protected:
    DECLARE_MESSAGE_MAP()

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
class epDlgCurve : public epModalDialog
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

    xNumEdit m_edit;

private:
    void EnableSmooth();
};

// The position of a shape's selected vertex, as coordinates or as an offset, or instead its link
// to a neighbouring line end. Coordinates are the agent's display units (hundredths of the length
// unit).
class epDlgPoint : public epModalDialog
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
