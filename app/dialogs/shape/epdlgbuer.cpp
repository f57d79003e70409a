// The geometric operations dialog.
#include "app/dialogs/shape/epdlgbuer.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zstring.h"
#include "document/core/epcolor.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Valid operations are 0 to 4; this count is the first value that SetOperation turns back into 0.
const int kBuerOperations = 5;
const int kBuerUnion = 1;
const int kBuerCutting = 4;
// The legend's captions under the left (selected) and the right (picked) circle.
const WORD kBuerLeftCaption = 2430;
const WORD kBuerRightCaption = 2431;
const double kBuerPi = 3.14159265358979323846;

// Kept for the program's run.
int g_buerOperation = 0;

const DWORD kBuerRadio = BS_AUTORADIOBUTTON;
#include "app/dialogs/shape/epdlgbuer.dlg.h"

void RegisterBuerTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGBUER, kBuerTemplate);
}

Gdiplus::Color BuerColour(COLORREF c)
{
    // A COLORREF keeps red in its lowest byte and GDI+ keeps blue there, so the channels are
    // passed one by one; 255 makes the colour opaque.
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

// The bounding square that GDI+ takes for a circle: centre (50, 40) and radius 30 give origin (20,
// 10) and size 60 by 60.
Gdiplus::RectF BuerSquare(POINT centre, int radius)
{
    return Gdiplus::RectF((Gdiplus::REAL)(centre.x - radius), (Gdiplus::REAL)(centre.y - radius),
                          (Gdiplus::REAL)(2 * radius), (Gdiplus::REAL)(2 * radius));
}

// The result region of the operation: two arcs, one of each circle (start, sweep).
void BuerRegion(Gdiplus::GraphicsPath& path, const epBuerLegend& l, int operation)
{
    // GDI+ angles run clockwise from the positive x axis. The crossings lie at 180 - m (lower) and
    // 180 + m (upper) seen from the right centre, and at m (lower) and -m (upper) seen from the
    // left one.
    const float m = (float)l.half;
    const Gdiplus::RectF right = BuerSquare(l.right, l.radius), left = BuerSquare(l.left, l.radius);
    float rs = 0, rw = 0, ls = 0, lw = 0;
    switch (operation)
    {
    // With m = 60 the right circle runs from 120 to 240, its part inside the left circle, and the
    // left one from -60 to 60, its part inside the right circle: the lens between them.
    case 0: rs = 180 - m, rw = 2 * m, ls = -m, lw = 2 * m; break;
    // With m = 60 both sweeps are 240 degrees, the long way round each circle, which leaves the
    // common outline.
    case 1: rs = 180 + m, rw = 360 - 2 * m, ls = m, lw = 360 - 2 * m; break;
    // The negative sweep takes the right circle's inner arc backwards, from the upper crossing to
    // the lower one, where the left circle's outer arc starts: left without right.
    case 2: rs = 180 + m, rw = -2 * m, ls = m, lw = 360 - 2 * m; break;
    // The mirror case, right without left: the right circle's outer arc, then the left one's inner
    // arc taken backwards.
    default: rs = 180 + m, rw = 360 - 2 * m, ls = m, lw = -2 * m; break;
    }
    // The order matters: GDI+ joins consecutive arcs with a straight line, and the second arc
    // starts at the crossing where the first ends, so no visible line appears.
    path.AddArc(right, rs, rw);
    path.AddArc(left, ls, lw);
    path.CloseFigure();
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgBuer, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_BUER_OK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BUER_INTERSECTION, IDC_BUER_CUTTING, OnChoice)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BUER_KEEP_CANDIDATE, IDC_BUER_KEEP_SELECTED, OnChoice)
END_MESSAGE_MAP()

epDlgBuer::epDlgBuer(CWnd* parent) : epModalDialog(IDD_EPDLGBUER, parent)
{
    RegisterBuerTemplate();
    // Until SetOperation is called both keep boxes are clear, which GetOperation reports as both
    // drop flags.
    m_nOperation = g_buerOperation;
}

// The kept operation changes here at once, before the dialog is shown, so cancelling does not
// bring the earlier one back.
void epDlgBuer::SetOperation(int op, BOOL dropCandidate, BOOL dropSelected)
{
    if (op >= kBuerOperations)
        g_buerOperation = 0;
    else if (op >= 0)
        g_buerOperation = op;
    m_nOperation = g_buerOperation;
    m_bKeepCandidate = dropCandidate ? 0 : 1;
    m_bKeepSelected = dropSelected ? 0 : 1;
}

// The flags are the inverse of the boxes: operation 2 with the candidate kept and the selected
// shapes dropped gives 2 | 0x40 = 0x42. The members follow the controls after the exchange in
// Accept, not at each click.
int epDlgBuer::GetOperation() const
{
    return (m_nOperation & 0x07) | (m_bKeepCandidate ? 0 : EP_BUER_DROP_CANDIDATE) |
           (m_bKeepSelected ? 0 : EP_BUER_DROP_SELECTED);
}

int epDlgBuer::GetCurrentOperation()
{
    return g_buerOperation;
}

void epDlgBuer::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // DDX_Radio stores the zero-based position in the radio group, so the buttons' order in the
    // template has to match the operation codes.
    DDX_Radio(dx, IDC_BUER_INTERSECTION, m_nOperation);
    DDX_Check(dx, IDC_BUER_KEEP_CANDIDATE, m_bKeepCandidate);
    DDX_Check(dx, IDC_BUER_KEEP_SELECTED, m_bKeepSelected);
}

BOOL epDlgBuer::OnInitDialog()
{
    // Exchanges the radio group and the boxes.
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // Read into m_legend once, since both the repaint request and the painting use this rectangle
    // after the static is hidden.
    GetItemRect(IDC_BUER_LEGEND, &m_legend);
    // The legend is drawn by the dialog: the static only marks its place.
    HideDlgItem(IDC_BUER_LEGEND);
    return TRUE;
}

int epDlgBuer::ShownOperation() const
{
    // m_nOperation is stale while the user clicks, so the buttons themselves are asked. The ids
    // are consecutive: 5018 checked gives operation 2. With no button checked the call returns 0
    // and the member is used.
    const int checked = GetCheckedRadioButton(IDC_BUER_INTERSECTION, IDC_BUER_CUTTING);
    return checked >= IDC_BUER_INTERSECTION && checked <= IDC_BUER_CUTTING ? checked - IDC_BUER_INTERSECTION
                                                                          : m_nOperation;
}

// Serves the radio buttons and the keep boxes alike. The background is not erased because OnPaint
// covers the whole legend, which avoids flicker.
void epDlgBuer::OnChoice(UINT)
{
    ::InvalidateRect(m_hWnd, &m_legend, FALSE);
}

void epDlgBuer::Accept()
{
    // A failed exchange leaves the dialog open and the kept operation unchanged.
    if (!UpdateData(TRUE)) return;
    g_buerOperation = m_nOperation;
    EndDialog(IDOK);
}

epBuerLegend epDlgBuer::LegendCircles(int w, int h, int b, int operation)
{
    // For w = 150, h = 120, b = 24 this is min(142, 42) = 42, and y below is 54. The circles then
    // end at 96, leaving 24 pixels, one button height, for the captions. The lower limit of 1
    // keeps the division by the radius below valid in a tiny box.
    const int r = std::max(1, std::min(w - b / 3, (h - 3 * b / 2) / 2));
    const int y = (h - b / 2) / 2;
    epBuerLegend l{};
    l.left = POINT{w / 2 - r / 2, y};
    l.right = POINT{w / 2 + r / 2, y};
    // The union's circles are one pixel smaller while the centres stay; a radius of 1 is not
    // reduced, so it cannot become 0.
    l.radius = operation == kBuerUnion && r > 1 ? r - 1 : r;
    // Half the distance between the centres over the radius is the cosine of the angle. Centres 42
    // apart with radius 42 give 0.5, so 60 degrees. The clamp keeps the value in the range acos
    // accepts; a union with r = 2 reaches its end: distance 2, radius 1, angle 0.
    const double c = std::clamp((double)(l.right.x - l.left.x) / (2.0 * l.radius), -1.0, 1.0);
    l.half = std::acos(c) * 180.0 / kBuerPi;
    return l;
}

// The captions use whatever font the caller has selected into dc.
void epDlgBuer::DrawLegend(HDC dc, int w, int h, int operation, const WCHAR* leftText, const WCHAR* rightText)
{
    const epBuerLegend l = LegendCircles(w, h, xVisualControl::GetButtonHeight(0), operation);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW), frame = ::GetSysColor(COLOR_WINDOWFRAME);
    HBRUSH back = ::CreateSolidBrush(window);
    const RECT all{0, 0, w, h};
    ::FillRect(dc, &all, back);
    ::DeleteObject(back);
    // The strip from the bottom of the circles to the bottom of the box; both captions share it,
    // one aligned to each side.
    RECT strip{10, l.left.y + l.radius, w - 10, h};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, frame);
    if (leftText) ::DrawTextW(dc, leftText, -1, &strip, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (rightText) ::DrawTextW(dc, rightText, -1, &strip, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);

    // The GDI text is finished before the Graphics object takes the dc, so the two do not
    // interleave their drawing.
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen face(BuerColour(epGetFaceColor(window, 90)), 1);
    // Both circles are drawn whole first, so their parts outside the result stay visible and the
    // thicker edge later covers the rest.
    g.DrawEllipse(&face, BuerSquare(l.left, l.radius));
    g.DrawEllipse(&face, BuerSquare(l.right, l.radius));
    Gdiplus::GraphicsPath region;
    // Cutting leaves all of the left shape, so its region is the full circle rather than two arcs.
    if (operation == kBuerCutting)
        region.AddEllipse(BuerSquare(l.left, l.radius));
    else
        BuerRegion(region, l, operation);
    // The hatch's background colour has alpha 0, so what is already drawn shows between the lines.
    Gdiplus::HatchBrush hatch(Gdiplus::HatchStyleBackwardDiagonal, Gdiplus::Color(0xFF7F7F7F), Gdiplus::Color(0, 0, 0, 0));
    g.FillPath(&hatch, &region);
    Gdiplus::Pen edge(BuerColour(frame), 2);
    g.DrawPath(&edge, &region);
    // The cut: the right circle's edge across the left one.
    if (operation == kBuerCutting)
        g.DrawArc(&edge, BuerSquare(l.right, l.radius), (Gdiplus::REAL)(180 - l.half), (Gdiplus::REAL)(2 * l.half));
}

void epDlgBuer::OnPaint()
{
    // Constructed before the size check: it validates the update region, and without that an empty
    // legend would bring WM_PAINT back endlessly.
    CPaintDC paint(this);
    const int w = m_legend.right - m_legend.left, h = m_legend.bottom - m_legend.top;
    if (w <= 0 || h <= 0) return;
    RECT target = m_legend;
    // The legend is composed off screen with its corner at (0, 0), hence w and h rather than
    // m_legend in the calls below.
    xMemDC mem(&paint, &target);
    HDC dc = mem.GetSafeHdc();
    HGDIOBJ oldFont = ::SelectObject(dc, xVisualControl::GetFont(m_hWnd)->GetSafeHandle());
    // Each text copied at once: the loader may answer both from one buffer.
    const eString left(kBuerLeftCaption), right(kBuerRightCaption);
    DrawLegend(dc, w, h, ShownOperation(), left.GetString(), right.GetString());
    ::SelectObject(dc, oldFont);
    // Drawn after the legend, whose background fill would otherwise cover it.
    xVisualControl::DrawBoxBody(dc, zRect(0, 0, w, h), 0);
    mem.EndPaint();
}
