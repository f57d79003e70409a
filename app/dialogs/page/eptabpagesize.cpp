// The page-size tab of the page setup dialog.
#include "app/dialogs/page/eptabpagesize.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eppapersize.h"
#include "app/dialogs/page/eppropvalue.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"

namespace
{
// Margin labels and gutter positions by layout mode.
constexpr WORD kIdsLeft = 3188;
constexpr WORD kIdsTop = 3189;
constexpr WORD kIdsRight = 3200;
constexpr WORD kIdsBottom = 3201;
constexpr WORD kIdsInside = 3202;
constexpr WORD kIdsOutside = 3203;
constexpr WORD kIdsGutterLeft = 3204;
constexpr WORD kIdsGutterTop = 3205;
constexpr WORD kIdsGutterInside = 3206;

// Lengths are tenths of a millimetre shown as centimetres with two decimals.
constexpr int kLengthMax = 10000;
constexpr int kUnitCentimetre = 1;
constexpr int kLengthDecimals = 2;

// Tab order is template order. The preview area is only a place: the owner paints it.
#include "app/dialogs/page/eptabpagesize.dlg.h"

void RegisterPageSizeTemplate()
{
    epRegisterDialogTemplate(IDD_PAGESIZE, kPageSizeTemplate);
}
} // namespace

// The number edits have no entry here: they report through OnChangeNotify under the property ids
// given in OnInitDialog. The handlers change the members first, then show them with ShowValues or
// single SetValue calls, and finish with RepaintPreview.
BEGIN_MESSAGE_MAP(epTabPageSize, xDialog)
ON_CBN_SELCHANGE(IDC_PAGESIZE_PAPERS, OnPaperSelchange)
ON_CBN_SELCHANGE(IDC_PAGESIZE_GUTTERPOS, OnGutterPosSelchange)
ON_BN_CLICKED(IDC_PAGESIZE_PORTRAIT, OnPortrait)
ON_BN_CLICKED(IDC_PAGESIZE_LANDSCAPE, OnLandscape)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabPageSize::epTabPageSize(esPropGroup* group, BOOL reduced, epDlgPageProp* owner, CWnd* parent)
    : xDialog(IDD_PAGESIZE, parent), m_bReduced(reduced), m_pGroup(group), m_pOwner(owner)
{
    RegisterPageSizeTemplate();
}

void epTabPageSize::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAGESIZE_PAPERS, m_papers);
    DDX_Control(dx, IDC_PAGESIZE_GUTTERPOS, m_gutterPos);
    DDX_Control(dx, IDC_PAGESIZE_WIDTH, m_width);
    DDX_Control(dx, IDC_PAGESIZE_HEIGHT, m_height);
    DDX_Control(dx, IDC_PAGESIZE_TOP, m_top);
    DDX_Control(dx, IDC_PAGESIZE_BOTTOM, m_bottom);
    DDX_Control(dx, IDC_PAGESIZE_INSIDE, m_inside);
    DDX_Control(dx, IDC_PAGESIZE_OUTSIDE, m_outside);
    DDX_Control(dx, IDC_PAGESIZE_GUTTER, m_gutter);
    DDX_NUM(dx, m_width, m_nWidth);
    DDX_NUM(dx, m_height, m_nHeight);
    DDX_NUM(dx, m_top, m_nTop);
    DDX_NUM(dx, m_bottom, m_nBottom);
    DDX_NUM(dx, m_inside, m_nInside);
    DDX_NUM(dx, m_outside, m_nOutside);
    DDX_NUM(dx, m_gutter, m_nGutter);
}

BOOL epTabPageSize::OnInitDialog()
{
    // Values first: formatting and showing the edits reports them back here.
    m_nWidth = epGroupIntValue(m_pGroup, ES_PROP_WIDTH, 0);
    m_nHeight = epGroupIntValue(m_pGroup, ES_PROP_HEIGHT, 0);
    // The inside and outside members are stored as left and right. Which word the user sees beside
    // them depends on the layout mode and is settled in OnTabActive.
    m_nInside = epGroupIntValue(m_pGroup, ES_PROP_LEFT, 0);
    m_nTop = epGroupIntValue(m_pGroup, ES_PROP_TOP, 0);
    m_nOutside = epGroupIntValue(m_pGroup, ES_PROP_RIGHT, 0);
    m_nBottom = epGroupIntValue(m_pGroup, ES_PROP_BOTTOM, 0);
    // A reduced tab neither reads nor writes the orientation and gutter items; CheckDDX has the
    // matching test.
    if (!m_bReduced)
    {
        m_nOrientation = epGroupIntValue(m_pGroup, ES_PROP_LANDSCAPE, 0) ? 1 : 0;
        m_nGutterPos = epGroupIntValue(m_pGroup, ES_PROP_GUTTERTOP, 0) ? 1 : 0;
        m_nGutter = epGroupIntValue(m_pGroup, ES_PROP_GUTTER, 0);
    }
    xDialog::OnInitDialog();
    struct Bound
    {
        xNumEdit* edit;
        WORD item;
    } const bound[] = {{&m_top, ES_PROP_TOP},     {&m_inside, ES_PROP_LEFT},   {&m_outside, ES_PROP_RIGHT},
                       {&m_bottom, ES_PROP_BOTTOM}, {&m_width, ES_PROP_WIDTH}, {&m_height, ES_PROP_HEIGHT},
                       {&m_gutter, ES_PROP_GUTTER}};
    // Each edit gets the id of its property, which is what OnChangeNotify switches on. An edit
    // added to the tab needs a row here and a case there.
    for (const Bound& b : bound)
    {
        b.edit->Format(0, kLengthMax, kUnitCentimetre, kLengthDecimals, TRUE, -1);
        b.edit->SetID(b.item);
    }
    // Both positions must be present before ShowValues, which selects one only when the list has
    // exactly two entries.
    m_gutterPos.AddString(eString(kIdsGutterLeft));
    m_gutterPos.AddString(eString(kIdsGutterTop));
    m_gutterPos.SetCurSel(0);
    FillPaperSizes(&m_papers, nullptr);
    ShowValues();
    if (m_bReduced)
    {
        // The disabled state is also relied on elsewhere: FlipGutterPosition does nothing while
        // the position list is disabled, and CheckDDX does not validate a disabled gutter edit.
        for (UINT id : {IDC_PAGESIZE_GUTTERPOS, IDC_PAGESIZE_GUTTER, IDC_PAGESIZE_LABEL_GUTTERPOS,
                        IDC_PAGESIZE_LABEL_GUTTER})
            EnableDlgItem(id, FALSE);
    }
    return TRUE;
}

void epTabPageSize::ShowValues()
{
    const int width = m_nWidth, height = m_nHeight, top = m_nTop, bottom = m_nBottom, inside = m_nInside,
              outside = m_nOutside, gutter = m_nGutter;
    m_width.SetValue(width);
    m_height.SetValue(height);
    m_top.SetValue(top);
    m_bottom.SetValue(bottom);
    m_inside.SetValue(inside);
    m_outside.SetValue(outside);
    m_gutter.SetValue(gutter);
    // Showing reports each value back; what is shown is what the tab holds.
    m_nWidth = width, m_nHeight = height, m_nTop = top, m_nBottom = bottom, m_nInside = inside;
    m_nOutside = outside, m_nGutter = gutter;
    CheckRadioButton(IDC_PAGESIZE_PORTRAIT, IDC_PAGESIZE_LANDSCAPE,
                     m_nOrientation ? IDC_PAGESIZE_LANDSCAPE : IDC_PAGESIZE_PORTRAIT);
    // A list of one entry belongs to a mode with a fixed gutter position, so its selection is left
    // alone.
    if (m_gutterPos.GetCount() == 2) m_gutterPos.SetCurSel(m_nGutterPos);
    // Done after the members are restored, since the lookup needs the final width and height
    // together.
    SelectPaperEntry();
}

void epTabPageSize::SelectPaperEntry()
{
    m_papers.SetCurSel(FindPaperEntry(&m_papers, m_nWidth, m_nHeight));
}

// Turns the margins a quarter turn with the sheet; the two directions undo each other. Inside 10,
// top 20, outside 30, bottom 40 become 20, 30, 40, 10 for landscape, and turning back gives 10,
// 20, 30, 40 again.
void epTabPageSize::RotateMargins(int& inside, int& top, int& outside, int& bottom, BOOL toLandscape)
{
    // The parameters are references to the members being changed, so the old values are copied
    // before the first assignment.
    const int l = inside, t = top, r = outside, b = bottom;
    if (toLandscape)
        inside = t, top = r, outside = b, bottom = l;
    else
        inside = b, bottom = r, outside = t, top = l;
}

void epTabPageSize::FlipGutterPosition()
{
    // The position is flipped only while the user has both to choose from. It must run before
    // OnTabActive, which rebuilds the list this test looks at.
    if (!m_gutterPos.IsWindowEnabled() || m_gutterPos.GetCount() != 2) return;
    if (m_nGutterPos == 0 || m_nGutterPos == 1) m_nGutterPos = 1 - m_nGutterPos;
}

void epTabPageSize::OnPaperChanged()
{
    const int sel = m_papers.GetCurSel();
    if (sel < 0) return;
    const DWORD data = (DWORD)m_papers.GetItemData(sel);
    // An entry with zero data carries no size, so choosing it leaves the edits as they are.
    if (!data) return;
    // The entry packs the width above the height: for 2100 by 2970 the high word is 2100 and the
    // low word 2970.
    m_nWidth = (int)(data >> 16);
    m_nHeight = (int)(data & 0xFFFF);
    const int shape = ShapeOf(m_nWidth, m_nHeight);
    // Paper of the other shape turns the margins and the gutter position along with the sheet.
    // With the same shape only the two size edits change.
    if (shape != m_nOrientation)
    {
        RotateMargins(m_nInside, m_nTop, m_nOutside, m_nBottom, shape);
        FlipGutterPosition();
        m_nOrientation = shape;
        ShowValues();
        // Called after the orientation is set, because in mode 2 the margin labels depend on it.
        OnTabActive();
    }
    else
    {
        const int width = m_nWidth, height = m_nHeight;
        m_width.SetValue(width);
        m_height.SetValue(height);
        m_nWidth = width, m_nHeight = height;
        // Reports from the edits run SelectPaperEntry, which may land on another entry of equal
        // size, so the user's choice is selected again.
        m_papers.SetCurSel(sel);
    }
    RepaintPreview();
}

void epTabPageSize::OnOrientationChanged(int orientation)
{
    m_nOrientation = orientation;
    // The test is against the shape of the size, not the previous orientation, because typing a
    // size does not touch m_nOrientation. Landscape on 2100 by 2970 swaps it to 2970 by 2100 and
    // turns the margins; on 2970 by 2100 only the orientation is recorded.
    if (orientation != ShapeOf(m_nWidth, m_nHeight))
    {
        std::swap(m_nWidth, m_nHeight);
        RotateMargins(m_nInside, m_nTop, m_nOutside, m_nBottom, orientation);
        FlipGutterPosition();
        ShowValues();
        OnTabActive();
    }
    RepaintPreview();
}

BOOL epTabPageSize::OnChangeNotify(UINT id, long value)
{
    switch (id)
    {
    case ES_PROP_WIDTH:
        m_nWidth = (int)value;
        // Only the width and height decide the paper entry, so the margins and gutter skip this
        // lookup.
        SelectPaperEntry();
        break;
    case ES_PROP_HEIGHT:
        m_nHeight = (int)value;
        SelectPaperEntry();
        break;
    case ES_PROP_LEFT: m_nInside = (int)value; break;
    case ES_PROP_TOP: m_nTop = (int)value; break;
    case ES_PROP_RIGHT: m_nOutside = (int)value; break;
    case ES_PROP_BOTTOM: m_nBottom = (int)value; break;
    case ES_PROP_GUTTER: m_nGutter = (int)value; break;
    // An unknown id leaves before the repaint, as nothing shown has changed.
    default: return 0;
    }
    RepaintPreview();
    return 0;
}

void epTabPageSize::OnTabActive()
{
    // The mode belongs to the owner and can differ each time, so the labels and gutter list are
    // worked out anew. Without an owner, or with a negative mode, they stay as they are.
    const int mode = m_pOwner ? m_pOwner->GetPageMode() : -1;
    if (mode < 0) return;
    WORD top = kIdsTop, bottom = kIdsBottom, inside = kIdsLeft, outside = kIdsRight;
    // Modes 0 and 3 keep left, right, top and bottom. Modes 1 and 4 upwards call the sides inside
    // and outside. In mode 2 the pair depends on the orientation: portrait has outside at the top
    // and inside at the bottom, landscape has outside on the left and inside on the right.
    if (mode == 1 || mode >= 4)
        inside = kIdsInside, outside = kIdsOutside;
    else if (mode == 2 && m_nOrientation == 0)
        top = kIdsOutside, bottom = kIdsInside;
    else if (mode == 2)
        inside = kIdsOutside, outside = kIdsInside;
    SetDlgItemText(IDC_PAGESIZE_LABEL_TOP, eString(top));
    SetDlgItemText(IDC_PAGESIZE_LABEL_BOTTOM, eString(bottom));
    SetDlgItemText(IDC_PAGESIZE_LABEL_INSIDE, eString(inside));
    SetDlgItemText(IDC_PAGESIZE_LABEL_OUTSIDE, eString(outside));
    // Leaving here keeps the gutter list disabled on a reduced tab; the code below would enable it
    // in mode 0.
    if (m_bReduced) return;
    m_gutterPos.ResetContent();
    if (mode == 0)
    {
        m_gutterPos.AddString(eString(kIdsGutterLeft));
        m_gutterPos.AddString(eString(kIdsGutterTop));
        // m_nGutterPos is not changed by the other modes, so returning to mode 0 brings the
        // earlier choice back.
        m_gutterPos.SetCurSel(m_nGutterPos == 1 ? 1 : 0);
        m_gutterPos.EnableWindow(TRUE);
    }
    else
    {
        // Outside mode 0 the position is fixed, so the list shows one entry and is disabled.
        m_gutterPos.AddString(eString(mode == 3 ? kIdsGutterLeft : kIdsGutterInside));
        m_gutterPos.SetCurSel(0);
        m_gutterPos.EnableWindow(FALSE);
    }
}

BOOL epTabPageSize::CheckDDX()
{
    if (!xDialog::CheckDDX()) return 0;
    // Edits that are disabled or hidden are passed over, so the gutter of a reduced tab cannot
    // block the user. The first refused edit stops the check before anything is stored.
    for (xNumEdit* edit : {&m_width, &m_height, &m_top, &m_bottom, &m_inside, &m_outside, &m_gutter})
        if (edit->IsWindowEnabled() && edit->IsWindowVisible() && !edit->IsValidState(TRUE)) return 0;
    // Without a group the check still succeeds; there is just nowhere to store the values.
    if (!m_pGroup) return 1;
    m_pGroup->UpdateItem(ES_PROP_WIDTH, m_nWidth, 1);
    m_pGroup->UpdateItem(ES_PROP_HEIGHT, m_nHeight, 1);
    m_pGroup->UpdateItem(ES_PROP_LEFT, m_nInside, 1);
    m_pGroup->UpdateItem(ES_PROP_TOP, m_nTop, 1);
    m_pGroup->UpdateItem(ES_PROP_RIGHT, m_nOutside, 1);
    m_pGroup->UpdateItem(ES_PROP_BOTTOM, m_nBottom, 1);
    if (!m_bReduced)
    {
        m_pGroup->UpdateItem(ES_PROP_LANDSCAPE, m_nOrientation, 1);
        m_pGroup->UpdateItem(ES_PROP_GUTTER, m_nGutter, 1);
        // Taken from the list and not from m_nGutterPos: in a mode with a single entry this stores
        // 0 even if the member still remembers 1. No selection also stores 0.
        const int pos = m_gutterPos.GetCurSel();
        m_pGroup->UpdateItem(ES_PROP_GUTTERTOP, pos < 0 ? 0 : pos, 1);
    }
    return 1;
}

void epTabPageSize::OnPaperSelchange()
{
    OnPaperChanged();
}

void epTabPageSize::OnPortrait()
{
    OnOrientationChanged(0);
}

void epTabPageSize::OnLandscape()
{
    OnOrientationChanged(1);
}

void epTabPageSize::OnGutterPosSelchange()
{
    const int sel = m_gutterPos.GetCurSel();
    if (sel >= 0) m_nGutterPos = sel;
    RepaintPreview();
}

void epTabPageSize::RepaintPreview()
{
    // Without a window there is nothing to invalidate. Otherwise only the preview area is marked,
    // and OnPaint has the owner draw it.
    if (!m_hWnd) return;
    RECT area;
    if (GetItemRect(IDC_PAGESIZE_PREVIEW, &area)) InvalidateRect(&area, FALSE);
}

void epTabPageSize::OnPaint()
{
    // Constructed even when there is no owner to draw, because it validates the update region;
    // otherwise Windows would keep sending paint messages.
    CPaintDC dc(this);
    RECT area;
    if (m_pOwner && GetItemRect(IDC_PAGESIZE_PREVIEW, &area)) m_pOwner->DrawPreview(&dc, area);
}
