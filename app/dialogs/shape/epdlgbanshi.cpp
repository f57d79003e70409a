// The text wrapping and box border pages, and the group type dialog.
#include "app/dialogs/shape/epdlgbanshi.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/escolorset.h"
#include "document/core/epinput.h"
#include "document/core/esprop.h"
#include "ui/controls/xmemdc.h"

namespace
{
// Runs two property pages, for text wrapping and for the box border, and a group type dialog. On
// the pages, LoadGroup copies property items into members and controls and keeps the borrowed
// group; later clicks write straight into its items through ApplyItem or OnChangeNotify, with no
// OK step. LoadGroup sends values to controls, so it belongs after the window exists, and the
// group must outlive the page's use of it. The group type dialog has no property group:
// OnOkClicked leaves its results in members for the caller to read. The radio helpers turn a run
// of consecutive control ids into a zero-based index.
constexpr DWORD kBanLabel = SS_LEFT;
constexpr DWORD kBanRadio = BS_AUTORADIOBUTTON;
constexpr int kBanCellWidth = 56;
constexpr int kBanCellHeight = 52;

// ---------------------------------------------------------------- text wrapping template

#include "app/dialogs/shape/epdlgbanshi.dlg.h"

// Gives the offset of the first checked button, or -1 when none is checked; the callers then keep
// their former value. With first at 5299 and button 5301 checked the result is 2, so the ids of a
// group must stay consecutive and in value order.
int BanCheckedRadio(xDialog* dialog, UINT first, int count)
{
    for (int i = 0; i < count; i++)
        if (dialog->GetButtonCheck(first + (UINT)i, FALSE) == 1) return i;
    return -1;
}

// Sets or clears each button of the run itself, so no earlier check survives. An index outside 0
// to count - 1 clears them all.
void BanCheckRadio(xDialog* dialog, UINT first, int count, int index)
{
    for (int i = 0; i < count; i++) dialog->SetButtonCheck(first + (UINT)i, i == index ? 1 : 0);
}

// A null group and a missing item both give the fallback, so callers need no test of their own.
int BanItemValue(esPropGroup* group, WORD id, int fallback)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item ? esPropItemValue(item) : fallback;
}
} // namespace

// ================================================================ text wrapping

const UINT epDlgBanShi::kCells[kModes] = {5327, 5328, 5329, 5330, 5331, 5564, 5551};

BEGIN_MESSAGE_MAP(epDlgBanShi, xDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_BANSHI_FOLLOW, OnFollowClicked)
ON_BN_CLICKED(IDC_BANSHI_OVERLAP, OnOverlapClicked)
ON_BN_CLICKED(IDC_BANSHI_LOCK, OnLockClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BANSHI_NONE, IDC_BANSHI_NONE + 3, OnPositionClicked)
END_MESSAGE_MAP()

epDlgBanShi::epDlgBanShi(CWnd* parent) : xDialog(IDD_EPDLGBANSHI, parent)
{
    // The template is registered under the dialog's id at construction, so it is in place before a
    // window is created from that id.
    epRegisterDialogTemplate(IDD_EPDLGBANSHI, kBanShiTemplate);
}

epDlgBanShi::~epDlgBanShi()
{
    // The array is still null when OnInitDialog never ran, which delete[] accepts.
    delete[] m_pCells;
}

void epDlgBanShi::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BANSHI_XOFFSET, m_xOffset);
    DDX_Control(dx, IDC_BANSHI_YOFFSET, m_yOffset);
}

BOOL epDlgBanShi::OnInitDialog()
{
    m_xOffset.Format(-100000, 1000000, 2, 0, 0, -1);
    m_yOffset.Format(-100000, 1000000, 2, 0, 0, -1);
    xDialog::OnInitDialog();
    m_pCells = new RECT[kModes];
    // The index here is the wrap mode, as stored in item 0x0101, so the order of kCells decides
    // which picture stands for which value.
    for (int i = 0; i < kModes; i++)
    {
        RECT r{};
        GetItemRect(kCells[i], &r);
        // Each cell keeps the centre of its placeholder but takes a fixed size of 56 by 52. A
        // placeholder from 100 to 180 across has its centre at 140 and gives a cell from 112 to
        // 168.
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        m_pCells[i] = RECT{cx - kBanCellWidth / 2, cy - kBanCellHeight / 2, cx + kBanCellWidth / 2, cy + kBanCellHeight / 2};
        // The page paints the cells itself.
        if (CWnd* cell = GetDlgItem(kCells[i])) cell->ShowWindow(SW_HIDE);
    }
    SetButtonCheck(IDC_BANSHI_FOLLOW, m_bFollow);
    SetButtonCheck(IDC_BANSHI_OVERLAP, m_bOverlap);
    SetButtonCheck(IDC_BANSHI_LOCK, m_bLock);
    BanCheckRadio(this, IDC_BANSHI_NONE, 4, m_nPosition);
    UpdateEnable();
    return TRUE;
}

BOOL epDlgBanShi::GetCell(int mode, RECT* cell) const
{
    // The array exists only after OnInitDialog; until then, and for a mode outside 0 to 6, the
    // output is left untouched.
    if (!m_pCells || mode < 0 || mode >= kModes || !cell) return FALSE;
    *cell = m_pCells[mode];
    return TRUE;
}

// An item the group lacks leaves its member as it was. Values are clamped on the way in because
// the mode later indexes the cells and the position picks one of four radios.
void epDlgBanShi::LoadGroup(esPropGroup* group)
{
    if (!group) return;
    // Only a positive value counts as following, whereas the overlap and lock flags take anything
    // but zero: -1 reads as off here and as on there.
    if (esPropItem* item = group->Find(0x0102)) m_bFollow = esPropItemValue(item) > 0;
    if (esPropItem* item = group->Find(0x0101))
    {
        m_nMode = std::clamp(esPropItemValue(item), 0, kModes - 1);
        // A canvas in line with the text is shown as following it whatever item 0x0102 holds. This
        // has to come after that item is read, or the stored value would overwrite it.
        if (m_nMode == 0) m_bFollow = TRUE;
    }
    if (esPropItem* item = group->Find(0x0103)) m_nPosition = std::clamp(esPropItemValue(item), 0, 3);
    if (esPropItem* item = group->Find(0x0104)) m_bOverlap = esPropItemValue(item) != 0;
    if (esPropItem* item = group->Find(0x0105)) m_bLock = esPropItemValue(item) != 0;
    SetButtonCheck(IDC_BANSHI_FOLLOW, m_bFollow);
    SetButtonCheck(IDC_BANSHI_OVERLAP, m_bOverlap);
    SetButtonCheck(IDC_BANSHI_LOCK, m_bLock);
    BanCheckRadio(this, IDC_BANSHI_NONE, 4, m_nPosition);
    m_pGroup = group;
    UpdateEnable();
    Invalidate();
}

// Depends on m_nMode alone, so it must run after each change of mode; mode 0 disables the three
// check boxes and the four position radios.
void epDlgBanShi::UpdateEnable()
{
    const BOOL on = m_nMode > 0;
    for (UINT id : {(UINT)IDC_BANSHI_FOLLOW, (UINT)IDC_BANSHI_OVERLAP, (UINT)IDC_BANSHI_LOCK})
        EnableDlgItem(id, on);
    for (int i = 0; i < 4; i++) EnableDlgItem(IDC_BANSHI_NONE + (UINT)i, on);
}

// Reads all the controls back into the members but writes only the item named by id, so one click
// changes one property. The exception is a mode change, which may also set the follow item.
// Without a group it returns before reading anything.
void epDlgBanShi::ApplyItem(WORD id)
{
    if (!m_pGroup) return;
    m_bFollow = GetButtonCheck(IDC_BANSHI_FOLLOW, FALSE) == 1;
    m_bOverlap = GetButtonCheck(IDC_BANSHI_OVERLAP, FALSE) == 1;
    m_bLock = GetButtonCheck(IDC_BANSHI_LOCK, FALSE) == 1;
    const int position = BanCheckedRadio(this, IDC_BANSHI_NONE, 4);
    // With no radio checked the last known position stays, so -1 never reaches the item.
    if (position >= 0) m_nPosition = position;
    if (esPropItem* item = m_pGroup->Find(id))
    {
        item->SetModifyState(0);
        switch (id)
        {
        case 0x0101:
            if (esPropItemValue(item) != m_nMode)
            {
                // The former mode is taken before SetValue replaces it, because the follow rule
                // below applies only when leaving mode 0. For example, with stored mode 0, stored
                // follow 0 and the box ticked by LoadGroup, a click on picture 2 writes mode 2 and
                // then follow 1.
                const int old = esPropItemValue(item);
                item->SetValue(m_nMode);
                // A canvas leaving the line keeps following its text when the box says so,
                // even when it was stored without the flag.
                if (old == 0 && m_bFollow)
                    if (esPropItem* follow = m_pGroup->Find(0x0102); follow && esPropItemValue(follow) == 0)
                    {
                        follow->SetValue(1);
                        follow->SetModifyState(0);
                    }
            }
            break;
        // The comparison reduces the BOOL to exactly 0 or 1 before it is stored.
        case 0x0102: item->SetValue((int)(m_bFollow != 0)); break;
        case 0x0104: item->SetValue((int)(m_bOverlap != 0)); break;
        case 0x0105: item->SetValue((int)(m_bLock != 0)); break;
        case 0x0103: item->SetValue(m_nPosition); break;
        default: break;
        }
    }
    // Runs even when the group lacks the item, since m_nMode may have changed all the same.
    UpdateEnable();
}

void epDlgBanShi::OnFollowClicked()
{
    ApplyItem(0x0102);
}

void epDlgBanShi::OnOverlapClicked()
{
    ApplyItem(0x0104);
}

void epDlgBanShi::OnLockClicked()
{
    ApplyItem(0x0105);
}

void epDlgBanShi::OnPositionClicked(UINT)
{
    ApplyItem(0x0103);
}

void epDlgBanShi::OnLButtonDown(UINT flags, CPoint point)
{
    for (int i = 0; m_pCells && i < kModes; i++)
    {
        const RECT& c = m_pCells[i];
        // Right and bottom edges are exclusive, as usual for a RECT. A click on the cell already
        // chosen does not match, so it writes nothing and goes on to the base class.
        if (point.x >= c.left && point.x < c.right && point.y >= c.top && point.y < c.bottom && i != m_nMode)
        {
            // m_nMode has to be set before ApplyItem, which stores this member and does not look
            // at the click.
            m_nMode = i;
            Invalidate();
            ApplyItem(0x0101);
            return;
        }
    }
    xDialog::OnLButtonDown(flags, point);
}

void epDlgBanShi::DrawModePicture(HDC dc, int x, int y, int mode)
{
    // Text lines in grey, the canvas as a blue box, placed as the mode places it.
    const COLORREF text = RGB(150, 150, 150), box = RGB(40, 90, 200), page = RGB(255, 255, 255);
    RECT all{x, y, x + 44, y + 44};
    HBRUSH white = ::CreateSolidBrush(page);
    ::FillRect(dc, &all, white);
    ::DeleteObject(white);
    // Modes 2 and 3 put the box against the left or right end of the lines, mode 0 uses a smaller
    // box that spans two lines, and the other modes centre it.
    const RECT canvas = mode == 0 ? RECT{x + 16, y + 17, x + 28, y + 27}
                        : mode == 2 ? RECT{x + 4, y + 13, x + 20, y + 31}
                        : mode == 3 ? RECT{x + 24, y + 13, x + 40, y + 31}
                                    : RECT{x + 14, y + 13, x + 30, y + 31};
    HBRUSH lines = ::CreateSolidBrush(text);
    HBRUSH boxBrush = ::CreateSolidBrush(box);
    if (mode == 6) ::FillRect(dc, &canvas, boxBrush); // behind: the lines cross it
    for (int row = 0; row < 8; row++)
    {
        const int top = y + 4 + row * 5;
        RECT line{x + 4, top, x + 40, top + 2};
        // True when the two-pixel line overlaps the box vertically. A centred box covers y + 13 to
        // y + 31, so the lines at 14, 19, 24 and 29 are beside it and the other four run full
        // width.
        const bool beside = top + 2 > canvas.top && top < canvas.bottom;
        if (beside && mode >= 1 && mode <= 4)
        {
            if (mode == 1) continue; // top-bottom: nothing beside the box
            // The line is split around the box with a gap of two pixels. In mode 2 the left piece
            // would run from x + 4 to x + 2, and in mode 3 the right one from x + 42 to x + 40;
            // the width tests below drop such pieces.
            RECT left{x + 4, top, canvas.left - 2, top + 2}, right{canvas.right + 2, top, x + 40, top + 2};
            if (left.right > left.left) ::FillRect(dc, &left, lines);
            if (right.right > right.left) ::FillRect(dc, &right, lines);
            continue;
        }
        if (beside && mode == 0)
        {
            // In line: the box sits on the line as a character would.
            RECT left{x + 4, top, canvas.left - 1, top + 2}, right{canvas.right + 1, top, x + 40, top + 2};
            ::FillRect(dc, &left, lines);
            ::FillRect(dc, &right, lines);
            continue;
        }
        ::FillRect(dc, &line, lines);
    }
    // For mode 5 the lines were drawn at full width, so painting the box last is what puts it in
    // front of the text.
    if (mode != 6) ::FillRect(dc, &canvas, boxBrush);
    if (mode == 6)
    {
        // Behind the text: draw the crossing lines again over the box.
        for (int row = 0; row < 8; row++)
        {
            const int top = y + 4 + row * 5;
            if (top + 2 > canvas.top && top < canvas.bottom)
            {
                RECT line{x + 4, top, x + 40, top + 2};
                ::FillRect(dc, &line, lines);
            }
        }
    }
    ::DeleteObject(lines);
    ::DeleteObject(boxBrush);
}

void epDlgBanShi::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    xMemDC mem(&paint, &client);
    // The buffer spans the whole client area, so cell coordinates serve unchanged for drawing and
    // for the copy at the end.
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    HDC dc = mem.GetSafeHdc();
    for (int i = 0; m_pCells && i < kModes; i++)
    {
        RECT cell = m_pCells[i];
        ::DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT);
        // The 44 pixel picture is centred in the 56 by 52 cell: 6 pixels remain on each side and 4
        // above and below.
        DrawModePicture(dc, cell.left + 6, cell.top + 4, i);
        if (i == m_nMode)
        {
            // The frame of the chosen mode uses a null brush so that the picture under it stays
            // visible. The old objects are selected back before the pen is deleted, as GDI does
            // not delete a pen that is still selected.
            HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 125));
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(dc, cell.left + 7, cell.top + 7, cell.right - 7, cell.bottom - 7);
            ::SelectObject(dc, oldBrush);
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
        }
    }
    // Only the cells are copied: the rest of the page belongs to its controls and background.
    for (int i = 0; m_pCells && i < kModes; i++)
    {
        const RECT& c = m_pCells[i];
        ::BitBlt(paint.GetSafeHdc(), c.left, c.top, c.right - c.left, c.bottom - c.top, dc, c.left, c.top, SRCCOPY);
    }
}

// ================================================================ box border

BEGIN_MESSAGE_MAP(epDlgBoxBorder, xDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BORDER_TYPE, IDC_BORDER_TYPE + 2, OnTypeClicked)
ON_CBN_SELCHANGE(IDC_BORDER_ALIGN, OnAlignChange)
END_MESSAGE_MAP()

epDlgBoxBorder::epDlgBoxBorder(CWnd* parent) : xDialog(IDD_EPDLGBOXBORDER, parent)
{
    epRegisterDialogTemplate(IDD_EPDLGBOXBORDER, kBorderTemplate);
}

void epDlgBoxBorder::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BORDER_LEFT, m_margins[0]);
    DDX_Control(dx, IDC_BORDER_RIGHT, m_margins[1]);
    DDX_Control(dx, IDC_BORDER_TOP, m_margins[2]);
    DDX_Control(dx, IDC_BORDER_BOTTOM, m_margins[3]);
    DDX_Control(dx, IDC_BORDER_DESCENT, m_descent);
    DDX_Control(dx, IDC_BORDER_COLOR, m_color);
    DDX_Control(dx, IDC_BORDER_TRANS, m_trans);
}

BOOL epDlgBoxBorder::OnInitDialog()
{
    // Property ids in the order of m_margins: left, right, top, bottom. They are not ascending,
    // since 0x0206 comes before 0x0205, and LoadGroup uses the same order. Each edit takes its
    // property id, so OnChangeNotify can look the item up directly.
    const int ids[4] = {0x0204, 0x0206, 0x0205, 0x0207};
    for (int i = 0; i < 4; i++)
    {
        m_margins[i].Format(-32767, 32767, 0, 2, 1, -1);
        m_margins[i].SetID(ids[i]);
    }
    m_descent.Format(0, 32767, 0, 2, 1, -1);
    m_descent.SetID(0x0202);
    xDialog::OnInitDialog();
    m_color.EnableNoneButton(1, nullptr);
    m_color.SetNotifyProtocol(0x0212);
    m_trans.SetColorButton(&m_color);
    m_trans.SetID(0x0213);
    LoadComboboxStrings(IDC_BORDER_ALIGN, 2363, 0, 100);
    BanCheckRadio(this, IDC_BORDER_TYPE, 3, m_nType);
    UpdateEnable();
    return TRUE;
}

// The presence of item 0x0201 decides whether the type can be changed: without it the type shows
// as 1 and its radios are locked. Margins are read only when the type is present, with 0 for a
// missing one.
void epDlgBoxBorder::LoadGroup(esPropGroup* group)
{
    if (!group) return;
    if (esPropItem* type = group->Find(0x0201))
    {
        m_bLocked = FALSE;
        m_nType = std::clamp(esPropItemValue(type), 0, 2);
        const WORD items[4] = {0x0204, 0x0206, 0x0205, 0x0207};
        for (int i = 0; i < 4; i++) m_margins[i].SetValue(BanItemValue(group, items[i], 0));
    }
    else
    {
        m_nType = 1;
        m_bLocked = TRUE;
    }
    if (esPropItem* baseline = group->Find(0x0202))
    {
        const int value = esPropItemValue(baseline);
        // The sign tells the two meanings of the baseline apart: 0 to 4 is an alignment, a
        // negative value a custom descent d stored as -4 * d - 1. For -13 the complement is 12,
        // which gives a descent of 3. A descent of 0 is stored as -1 and so stays distinct from
        // alignment 0.
        if (value < 0)
        {
            m_nAlign = 5;
            m_descent.SetValue(~value / 4);
        }
        else
        {
            // Capped at 4 because index 5 means a custom descent, which only a negative value may
            // select; a stored 7 shows as 4.
            m_nAlign = std::min(value, 4);
            m_descent.SetValue(0);
        }
    }
    else
    {
        EnableDlgItem(IDC_BORDER_ALIGN, FALSE);
        EnableDlgItem(IDC_BORDER_ALIGN_LABEL, FALSE);
    }
    if (esPropItem* colour = group->Find(0x0212)) m_color.InitColor(colour->GetDWordValue());
    BanCheckRadio(this, IDC_BORDER_TYPE, 3, m_nType);
    ::SendDlgItemMessageW(m_hWnd, IDC_BORDER_ALIGN, CB_SETCURSEL, (WPARAM)m_nAlign, 0);
    UpdateEnable();
    // Set last, so on a first load a notification raised while the controls are being filled finds
    // no group and writes nothing.
    m_pGroup = group;
}

void epDlgBoxBorder::UpdateEnable()
{
    for (int i = 0; i < 3; i++) EnableDlgItem(IDC_BORDER_TYPE + (UINT)i, !m_bLocked);
    // Margins can be edited only for type 0 and only while the type is not locked.
    const BOOL margins = !m_bLocked && m_nType == 0;
    for (UINT id : {(UINT)IDC_BORDER_LEFT, (UINT)IDC_BORDER_RIGHT, (UINT)IDC_BORDER_TOP, (UINT)IDC_BORDER_BOTTOM, 5081u,
                    5304u, 5303u, 5305u})
        EnableDlgItem(id, margins);
    EnableDlgItem(IDC_BORDER_DESCENT, m_nAlign == 5);
    EnableDlgItem(IDC_BORDER_DESCENT_LABEL, m_nAlign == 5);
}

BOOL epDlgBoxBorder::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return 0;
    // Colour and transparency share item 0x0212: the transparency control reports as 0x0213 and is
    // redirected here, while the switch below still sees the original id.
    esPropItem* item = m_pGroup->Find((WORD)(id == 0x0213 ? 0x0212 : id));
    if (!item) return 0;
    item->SetModifyState(0);
    switch (id)
    {
    case 0x0201:
    case 0x0204:
    case 0x0205:
    case 0x0206:
    case 0x0207: item->SetValue((int)value); break;
    // Inverse of the decoding in LoadGroup: a descent of 3 is stored as -13.
    case 0x0202: item->SetValue((int)(-4 * value - 1)); break;
    case 0x0212:
    {
        const DWORD current = item->GetDWordValue();
        // A new colour keeps the alpha already stored, while value 0 stores a plain 0 and drops
        // that alpha.
        item->SetValue(value ? esColorSet::MakeEpColorForAlpha((DWORD)value, (UINT)esColorSet::GetAlpha(current)) : (DWORD)0);
        break;
    }
    case 0x0213: item->SetValue(esColorSet::MakeEpColorForAlpha(item->GetDWordValue(), (UINT)(value & 0xFF))); break;
    default: break;
    }
    return 0;
}

void epDlgBoxBorder::OnTypeClicked(UINT)
{
    const int type = BanCheckedRadio(this, IDC_BORDER_TYPE, 3);
    if (type >= 0) m_nType = type;
    // Takes the same path as a control notification, so a group without a type item is left
    // unchanged.
    OnChangeNotify(0x0201, m_nType);
    UpdateEnable();
}

void epDlgBoxBorder::OnAlignChange()
{
    m_nAlign = (int)::SendDlgItemMessageW(m_hWnd, IDC_BORDER_ALIGN, CB_GETCURSEL, 0, 0);
    UpdateEnable();
    esPropItem* item = m_pGroup ? m_pGroup->Find(0x0202) : nullptr;
    // CB_GETCURSEL gives -1 when nothing is selected, and that must not be stored, as a negative
    // baseline means a descent.
    if (!item || m_nAlign < 0) return;
    item->SetModifyState(0);
    if (m_nAlign != 5)
    {
        item->SetValue(m_nAlign);
        return;
    }
    epDoEvent(-1);
    m_descent.SetSel(0, -1);
    m_descent.SetFocus();
    // Choosing the custom entry stores the descent the edit holds at once, without waiting for the
    // user to type.
    item->SetValue((int)(-4 * m_descent.GetValue() - 1));
}

// ================================================================ group type

BEGIN_MESSAGE_MAP(epDlgGroupType, xDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_GROUPTYPE_FIRST, IDC_GROUPTYPE_FIRST + 4, OnTypeClicked)
ON_BN_CLICKED(IDC_GROUPTYPE_OK, OnOkClicked)
ON_BN_CLICKED(IDC_GROUPTYPE_CANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgGroupType::epDlgGroupType(CWnd* parent) : xDialog(IDD_EPDLGGROUPTYPE, parent)
{
    epRegisterDialogTemplate(IDD_EPDLGGROUPTYPE, kGroupTypeTemplate);
}

void epDlgGroupType::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GROUPTYPE_HSPACE, m_hSpace);
    DDX_Control(dx, IDC_GROUPTYPE_VSPACE, m_vSpace);
}

BOOL epDlgGroupType::OnInitDialog()
{
    for (xNumEdit* edit : {&m_hSpace, &m_vSpace})
    {
        edit->Format(-2000, 2000, 0, 2, 1, -1);
        edit->SetValue(0);
    }
    xDialog::OnInitDialog();
    LoadComboboxStrings(IDC_GROUPTYPE_HANDLE, 2331, 0, 100);
    BanCheckRadio(this, IDC_GROUPTYPE_FIRST, 5, m_nType);
    UpdateEnable();
    return TRUE;
}

void epDlgGroupType::UpdateEnable()
{
    // Bit 1 stands for horizontal and bit 2 for vertical spacing, so types 1, 2 and 3 enable one,
    // the other or both. Type 4 has neither bit and is mapped to 7 to enable both; the handle list
    // is for type 0 alone.
    const int n = m_nType == 4 ? 7 : m_nType;
    EnableDlgItem(IDC_GROUPTYPE_HSPACE, (n & 1) != 0);
    EnableDlgItem(IDC_GROUPTYPE_VSPACE, (n & 2) != 0);
    EnableDlgItem(IDC_GROUPTYPE_HANDLE, n == 0);
}

void epDlgGroupType::OnTypeClicked(UINT)
{
    const int type = BanCheckedRadio(this, IDC_GROUPTYPE_FIRST, 5);
    if (type >= 0) m_nType = type;
    UpdateEnable();
}

void epDlgGroupType::OnOkClicked()
{
    const int index = BanCheckedRadio(this, IDC_GROUPTYPE_FIRST, 5);
    if (index >= 0) m_nType = index;
    // Radios 1 to 3 become 0x1000, 0x2000 and 0x3000, so the spacing bits of UpdateEnable return
    // as 0x1000 and 0x2000; 0x7000 contains both and 0x8000 neither.
    const int flags = m_nType == 0 ? 0x8000 : m_nType == 4 ? 0x7000 : m_nType * 0x1000;
    const auto spacing = [&](xNumEdit& edit, int bit, short& out)
    {
        if (!(flags & bit))
        {
            edit.SetValue(0);
            out = 0;
            return TRUE;
        }
        if (!edit.UpdateData(TRUE)) return FALSE;
        // Stored in quarter units: 25 becomes 100. The edit's limit of 2000 gives 8000, which fits
        // a short.
        out = (short)(4 * edit.GetValue());
        return TRUE;
    };
    if (!spacing(m_hSpace, 0x1000, m_nHSpacing)) return;
    if (!spacing(m_vSpace, 0x2000, m_nVSpacing)) return;
    // From here m_nType holds flags and no longer a radio index. It is replaced only once both
    // spacings are accepted, because a refused one leaves the dialog open and UpdateEnable still
    // needs the index.
    m_nType = flags;
    m_nHandleType = (int)::SendDlgItemMessageW(m_hWnd, IDC_GROUPTYPE_HANDLE, CB_GETCURSEL, 0, 0);
    m_bLock = GetButtonCheck(IDC_GROUPTYPE_LOCK, FALSE) == 1;
    EndDialog(IDOK);
}

void epDlgGroupType::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}
