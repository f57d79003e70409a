#pragma once
// The coordinate-system dialogs: which way the axes of the rulers and guide lines run (four
// cells to click, A to D) and where their origin lies. epDlgOrgSystem offers the corners, the
// page centre or a specified origin (x and y in hundredths of a millimetre from the page's top
// left corner); epDlgOleOrg, for embedded-object pages, only the axes and the origin point.
#include <windows.h>

#include "base/znocopy.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_ORGSYSTEM = 731;
constexpr UINT IDD_OLEORG = 733;
// The four 29 x 29 axis pictures side by side, white their ground.
constexpr UINT IDB_AXIS_DIRECTIONS = 732;
constexpr int IDC_ORG_X = 5000;
constexpr int IDC_ORG_Y = 5001;
// Radio buttons of the origin kinds 0 to 5, in that order.
constexpr int IDC_ORG_KIND_FIRST = 5016;
constexpr int IDC_ORG_KIND_LAST = 5021;
// The hidden static whose rectangle holds the four axis cells.
constexpr int IDC_ORG_CELLS = 5678;
constexpr int IDC_ORG_OK = 833;
constexpr int IDC_ORG_RESET = 820;

// What both dialogs share: the axis cells, the numeric x and y edits.
class epDlgAxisCells : public xDialog
{
public:
    // Hundredths of a millimetre either way.
    static constexpr int kLimit = 1073741823;
    // The origin kind of a specified point.
    static constexpr int kSpecifiedOrigin = 5;

    epDlgAxisCells(UINT id, CWnd* parent, int axis, int x, int y);
    ~epDlgAxisCells() override;
    Z_NO_COPY(epDlgAxisCells);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The values read back from the controls, then IDOK; a value the edits refuse keeps the
    // dialog open.
    void OnOK() override;

    int GetAxis() const { return m_nAxis; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    // The four cells in client coordinates, after OnInitDialog.
    const RECT* GetCells() const { return m_rcCells; }
    // How often the cell area was invalidated by a click.
    int GetCellRepaints() const { return m_nCellRepaints; }
    // Hit test of a client point against the cells: the cell index, or -1.
    int CellAt(POINT point) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnOkButton();
    // The axis picture i centred in r: the x arrow to the right (left for types 2 and 3), the
    // y arrow down (up for types 1 and 3), meeting at the origin.
    void DrawAxisPicture(CDC* dc, const RECT& r, int i);

    int m_nAxis;
    int m_nX;
    int m_nY;
    RECT m_rcCells[4] = {};
    RECT m_rcArea = {};
    xNumEdit m_editX;
    xNumEdit m_editY;
    int m_nCellRepaints = 0;
    // The pictures' strip, loaded on first paint; owned.
    HBITMAP m_hAxes = nullptr;

    DECLARE_MESSAGE_MAP()
};

class epDlgOrgSystem : public epDlgAxisCells
{
public:
    epDlgOrgSystem(CWnd* parent, int x, int y, int kind, int axis);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    int GetKind() const { return m_nKind; }

protected:
    afx_msg void OnKindChanged(UINT id);
    afx_msg void OnReset();
    // The edits take input only for a specified origin.
    void UpdateEdits();

    int m_nKind;

    DECLARE_MESSAGE_MAP()
};

class epDlgOleOrg : public epDlgAxisCells
{
public:
    epDlgOleOrg(CWnd* parent, int x, int y, int axis);
};
