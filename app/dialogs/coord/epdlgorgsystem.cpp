// The coordinate-system dialogs: their templates, the axis cells laid out in the hidden static's
// rectangle, painted and clicked, the origin kinds enabling the x and y edits, and the reset.
#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
#include "app/dialogs/coord/epdlgorgsystem.dlg.h"

// The constructor calls this on every construction, so both templates are registered under their
// ids before either dialog can be created from them.
void RegisterOrgTemplates()
{
    epRegisterDialogTemplates({{IDD_ORGSYSTEM, kOrgSystemTemplate}, {IDD_OLEORG, kOleOrgTemplate}});
}

// The reset's question, from the string tables.
constexpr WORD kMsgReset = 2004;
constexpr COLORREF kCellFill = RGB(255, 255, 255);

} // namespace

// ---------------------------------------------------------------- the axis cells

BEGIN_MESSAGE_MAP(epDlgAxisCells, xDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_ORG_OK, OnOkButton)
END_MESSAGE_MAP()

epDlgAxisCells::epDlgAxisCells(UINT id, CWnd* parent, int axis, int x, int y)
    : xDialog(id, parent), m_nAxis(axis & 3), m_nX(x), m_nY(y)
{
    RegisterOrgTemplates();
    // OK and Cancel (and Enter and Escape) end the dialog.
    blockEndDialog = FALSE;
}

// The strip exists only if a paint managed to load it.
epDlgAxisCells::~epDlgAxisCells()
{
    if (m_hAxes) ::DeleteObject(m_hAxes);
}

// UpdateData runs DoDataExchange in the reading direction; when an edit refuses its text the call
// fails and the dialog stays open.
void epDlgAxisCells::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void epDlgAxisCells::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The edits are bound to their controls before DDX_NUM passes values through them, so this
    // order must stay.
    DDX_Control(dx, IDC_ORG_X, m_editX);
    DDX_Control(dx, IDC_ORG_Y, m_editY);
    DDX_NUM(dx, m_editX, m_nX);
    DDX_NUM(dx, m_editY, m_nY);
}

BOOL epDlgAxisCells::OnInitDialog()
{
    // The base binds the edits; they take their range and two decimals, then show the values.
    xDialog::OnInitDialog();
    // Format needs the bound controls, hence its place after the base call. Values are whole
    // hundredths shown with two decimals: 12.5 typed is 1250 stored.
    m_editX.Format(-kLimit, kLimit, -1, 2, FALSE, 1);
    m_editY.Format(-kLimit, kLimit, -1, 2, FALSE, 1);
    m_editX.SetValue(m_nX);
    m_editY.SetValue(m_nY);
    CWnd* area = GetDlgItem(IDC_ORG_CELLS);
    // Without the static the cells stay empty rectangles, which no click can hit, and the 0 makes
    // epDlgOrgSystem::OnInitDialog stop early too.
    if (!area) return 0;
    area->GetWindowRect(&m_rcArea);
    ScreenToClient(&m_rcArea);
    // Only its rectangle is used: the dialog paints the cells and takes their clicks.
    area->ShowWindow(SW_HIDE);
    const int h = m_rcArea.bottom - m_rcArea.top;
    const int cell = h + 4;
    // The space left over by four cells is shared among three gaps. A static 230 wide and 40 high
    // gives cells of 44, gaps of (230 - 176) / 3 = 18 and a pitch of 62, so the cells start at 0,
    // 62, 124 and 186 and the last ends at 230.
    const int pitch = (m_rcArea.right - m_rcArea.left - 4 * cell) / 3 + cell;
    for (int i = 0; i < 4; i++)
        m_rcCells[i] = RECT{m_rcArea.left + i * pitch, m_rcArea.top, m_rcArea.left + i * pitch + cell, m_rcArea.bottom};
    return 1;
}

int epDlgAxisCells::CellAt(POINT point) const
{
    for (int i = 0; i < 4; i++)
    {
        const RECT& r = m_rcCells[i];
        // Right and bottom edges are exclusive, as in the Windows rectangle functions, and a point
        // in a gap gives -1.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
    }
    return -1;
}

void epDlgAxisCells::OnLButtonDown(UINT flags, CPoint point)
{
    const int i = CellAt(POINT{point.x, point.y});
    // A click in a gap or on the chosen cell changes nothing. Otherwise the whole area is
    // invalidated, because the old cell must lose its highlight as the new one gains it.
    if (i >= 0 && i != m_nAxis)
    {
        m_nAxis = i;
        m_nCellRepaints++;
        InvalidateRect(&m_rcArea, FALSE);
    }
    xDialog::OnLButtonDown(flags, point);
}

void epDlgAxisCells::DrawAxisPicture(CDC* dc, const RECT& r, int i)
{
    // A failed load leaves the handle null, so the next paint tries again and this one shows the
    // cell without a picture.
    if (!m_hAxes) m_hAxes = eg_gui::GBitmapLoader::LoadBitmapW(IDB_AXIS_DIRECTIONS);
    if (!m_hAxes || !dc) return;
    constexpr int kSide = 29;
    HDC pictures = ::CreateCompatibleDC(dc->GetSafeHdc());
    HGDIOBJ old = ::SelectObject(pictures, m_hAxes);
    // Picture i starts at i * 29 in the strip, so cell 2 reads from x 58. White is passed as the
    // transparent colour.
    zTransBitBlt(dc->GetSafeHdc(), (r.left + r.right - kSide) / 2, (r.top + r.bottom - kSide) / 2, kSide, kSide, pictures,
                 i * kSide, 0, 0xFFFFFF);
    ::SelectObject(pictures, old);
    ::DeleteDC(pictures);
}

void epDlgAxisCells::OnPaint()
{
    // CPaintDC also validates the update region; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    for (int i = 0; i < 4; i++)
    {
        const RECT& r = m_rcCells[i];
        xVisualControl::DrawSunkenRect(&dc, zRect(r.left, r.top, r.right, r.bottom), 0, kCellFill);
        DrawAxisPicture(&dc, r, i);
    }
    if (m_nAxis < 0 || m_nAxis > 3) return;
    const RECT& s = m_rcCells[m_nAxis];
    HBRUSH highlight = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
    // Two nested one-pixel frames make a highlight two pixels thick. For a cell of 44 by 40 at the
    // origin the outer one is (6, 6, 39, 35) and the inner one (7, 7, 38, 34).
    RECT outer{s.left + 6, s.top + 6, s.right - 5, s.bottom - 5};
    ::FrameRect(dc.m_hDC, &outer, highlight);
    RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    ::FrameRect(dc.m_hDC, &inner, highlight);
    ::DeleteObject(highlight);
}

// The button's id is IDC_ORG_OK, not IDOK, so its click has to be routed to OnOK here.
void epDlgAxisCells::OnOkButton()
{
    OnOK();
}

// ---------------------------------------------------------------- the full dialog

BEGIN_MESSAGE_MAP(epDlgOrgSystem, epDlgAxisCells)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ORG_KIND_FIRST, IDC_ORG_KIND_LAST, OnKindChanged)
ON_BN_CLICKED(IDC_ORG_RESET, OnReset)
END_MESSAGE_MAP()

epDlgOrgSystem::epDlgOrgSystem(CWnd* parent, int x, int y, int kind, int axis)
    : epDlgAxisCells(IDD_ORGSYSTEM, parent, axis, x, y), m_nKind(kind >= 0 && kind <= 5 ? kind : 0)
{
}

void epDlgOrgSystem::DoDataExchange(CDataExchange* dx)
{
    epDlgAxisCells::DoDataExchange(dx);
    // DDX_Radio stores the index within the group that starts at the first button, which is why
    // the kinds follow the buttons' order.
    DDX_Radio(dx, IDC_ORG_KIND_FIRST, m_nKind);
}

BOOL epDlgOrgSystem::OnInitDialog()
{
    if (!epDlgAxisCells::OnInitDialog()) return 0;
    // Waits for the base, whose data exchange puts the starting kind and the values into the
    // controls.
    UpdateEdits();
    return 1;
}

void epDlgOrgSystem::UpdateEdits()
{
    const BOOL on = m_nKind == kSpecifiedOrigin;
    if (CWnd* x = GetDlgItem(IDC_ORG_X)) x->EnableWindow(on);
    if (CWnd* y = GetDlgItem(IDC_ORG_Y)) y->EnableWindow(on);
}

void epDlgOrgSystem::OnKindChanged(UINT id)
{
    m_nKind = (int)(id - IDC_ORG_KIND_FIRST);
    // Comes before the focus change below, since a disabled edit cannot take the keyboard focus.
    UpdateEdits();
    if (m_nKind != kSpecifiedOrigin) return;
    if (CWnd* x = GetDlgItem(IDC_ORG_X))
    {
        x->SendMessage(EM_SETSEL, 0, -1);
        x->SetFocus();
    }
}

void epDlgOrgSystem::OnReset()
{
    if (esMsgBox(kMsgReset, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
    m_nAxis = 0;
    m_nKind = 0;
    // Moves the radio button to kind 0. That sends no click, so the edits are updated by hand, and
    // the repaint moves the highlight to cell 0. The x and y members keep their values.
    UpdateData(FALSE);
    UpdateEdits();
    Invalidate();
}

// ---------------------------------------------------------------- the embedded-object dialog

epDlgOleOrg::epDlgOleOrg(CWnd* parent, int x, int y, int axis) : epDlgAxisCells(IDD_OLEORG, parent, axis, x, y) {}
