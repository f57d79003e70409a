// The table page of the table-properties dialog.
#include "app/dialogs/page/eptabtableprop.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/page/eppropvalue.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr WORD kTpItemAutoWidth = 0x570A;
constexpr WORD kTpItemWidth = 0x570B;
constexpr WORD kTpItemX = 0x570C;
constexpr WORD kTpItemY = 0x570D;
constexpr WORD kTpItemSplit = 0x570E;
constexpr WORD kTpItemNoIndent = 0x570F;
constexpr WORD kTpItemAlign = 0x5710;
constexpr WORD kTpItemWrap = 0x5711;
constexpr WORD kTpItemWithin = 0x5712;
constexpr WORD kTpItemLock = 0x5716;
// Lengths show in hundredths of a millimetre, a quarter of the document unit.
constexpr int kTpUnitsPerShown = 4;
constexpr int kTpMinWidth = 100;
constexpr int kTpMaxWidth = 50000;
constexpr int kTpMaxOffset = 50000;
constexpr int kTpMillimetres = 0;
constexpr int kTpPicture = 31;
constexpr int kTpWrapCells = 2;
constexpr int kTpAlignCells = 3;

#include "app/dialogs/page/eptabtableprop.dlg.h"

void RegisterTablePropPageTemplate()
{
    epRegisterDialogTemplate(IDD_TABTABLEPROP, kTpTablePropTemplate);
}

// The check boxes that write a flag item as they are clicked.
struct TpFlagBox
{
    int control;
    WORD item;
};
constexpr TpFlagBox kTpFlags[] = {{IDC_TABLEPROP_SPLIT, kTpItemSplit},
                              {IDC_TABLEPROP_NOINDENT, kTpItemNoIndent},
                              {IDC_TABLEPROP_WITHIN, kTpItemWithin},
                              {IDC_TABLEPROP_LOCK, kTpItemLock}};

} // namespace

BEGIN_MESSAGE_MAP(epTabTableProp, xDialog)
ON_BN_CLICKED(IDC_TABLEPROP_AUTOWIDTH, OnAutoWidth)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABLEPROP_WITHIN, IDC_TABLEPROP_WITHIN, OnFlagClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABLEPROP_SPLIT, IDC_TABLEPROP_SPLIT, OnFlagClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABLEPROP_NOINDENT, IDC_TABLEPROP_NOINDENT, OnFlagClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABLEPROP_LOCK, IDC_TABLEPROP_LOCK, OnFlagClicked)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

epTabTableProp::epTabTableProp(esPropGroup* group, CWnd* parent) : xDialog(IDD_TABTABLEPROP, parent), m_pGroup(group)
{
    RegisterTablePropPageTemplate();
}

epTabTableProp::~epTabTableProp()
{
    if (m_hPictures) ::DeleteObject(m_hPictures);
}

void epTabTableProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // Attaching a numeric edit also checks it when the page saves.
    DDX_ControlEx(dx, IDC_TABLEPROP_WIDTH, m_width);
    DDX_ControlEx(dx, IDC_TABLEPROP_XOFFSET, m_xOffset);
    DDX_ControlEx(dx, IDC_TABLEPROP_YOFFSET, m_yOffset);
}

BOOL epTabTableProp::OnInitDialog()
{
    m_width.Format(kTpMinWidth, kTpMaxWidth, kTpMillimetres, 2, 1, -1);
    m_xOffset.Format(-kTpMaxOffset, kTpMaxOffset, kTpMillimetres, 2, 1, -1);
    m_yOffset.Format(-kTpMaxOffset, kTpMaxOffset, kTpMillimetres, 2, 1, -1);
    xDialog::OnInitDialog();
    m_width.SetID(kTpItemWidth);
    m_xOffset.SetID(kTpItemX);
    m_yOffset.SetID(kTpItemY);
    m_bAutoWidth = epGroupIntValue(m_pGroup, kTpItemAutoWidth, 0) == 1;
    m_width.SetValue(std::max(epGroupIntValue(m_pGroup, kTpItemWidth, 0) / kTpUnitsPerShown, kTpMinWidth));
    m_bSplit = epGroupIntValue(m_pGroup, kTpItemSplit, 1) != 0;
    m_xOffset.SetValue(epGroupIntValue(m_pGroup, kTpItemX, 0) / kTpUnitsPerShown);
    m_yOffset.SetValue(epGroupIntValue(m_pGroup, kTpItemY, 0) / kTpUnitsPerShown);
    m_bNoIndent = epGroupIntValue(m_pGroup, kTpItemNoIndent, 0) != 0;
    m_nWrapping = std::clamp(epGroupIntValue(m_pGroup, kTpItemWrap, 1), 0, 1);
    m_nAlignment = std::clamp(epGroupIntValue(m_pGroup, kTpItemAlign, 0) - 1, -1, 2);
    m_bWithin = epGroupIntValue(m_pGroup, kTpItemWithin, 0) == 1;
    m_bLock = epGroupIntValue(m_pGroup, kTpItemLock, 0) == 1;
    CheckDlgButton(IDC_TABLEPROP_AUTOWIDTH, m_bAutoWidth ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TABLEPROP_SPLIT, m_bSplit ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TABLEPROP_NOINDENT, m_bNoIndent ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TABLEPROP_WITHIN, m_bWithin ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TABLEPROP_LOCK, m_bLock ? BST_CHECKED : BST_UNCHECKED);
    // The pictures are painted by the page over their frames.
    HideDlgItem(IDC_TABLEPROP_WRAPPING);
    HideDlgItem(IDC_TABLEPROP_ALIGNMENT);
    ApplyEnabling();
    return TRUE;
}

void epTabTableProp::ApplyEnabling()
{
    EnableDlgItem(IDC_TABLEPROP_WIDTH_LABEL, !m_bAutoWidth);
    EnableDlgItem(IDC_TABLEPROP_WIDTH, !m_bAutoWidth);
    const BOOL horizontal = m_nAlignment == -1 && !m_bAutoWidth;
    EnableDlgItem(IDC_TABLEPROP_XOFFSET_LABEL, horizontal);
    EnableDlgItem(IDC_TABLEPROP_XOFFSET, horizontal);
    EnableDlgItem(IDC_TABLEPROP_YOFFSET, m_nWrapping == 1);
    EnableDlgItem(IDC_TABLEPROP_WITHIN, !m_bAutoWidth);
}

void epTabTableProp::Store(WORD id, int value)
{
    if (m_pGroup && m_pGroup->Find(id)) m_pGroup->UpdateItem(id, value, 1);
}

void epTabTableProp::OnAutoWidth()
{
    m_bAutoWidth = IsDlgButtonChecked(IDC_TABLEPROP_AUTOWIDTH) == BST_CHECKED;
    ApplyEnabling();
    int width = 0;
    if (!m_width.GetNumValue(width)) width = kTpMinWidth;
    Store(kTpItemAutoWidth, m_bAutoWidth ? 1 : 0);
    Store(kTpItemWidth, width * kTpUnitsPerShown);
    Invalidate(FALSE);
}

void epTabTableProp::OnFlagClicked(UINT id)
{
    const BOOL on = IsDlgButtonChecked((int)id) == BST_CHECKED;
    for (const TpFlagBox& flag : kTpFlags)
        if (flag.control == (int)id) Store(flag.item, on ? 1 : 0);
    if (id == IDC_TABLEPROP_WITHIN) m_bWithin = on;
    if (id == IDC_TABLEPROP_SPLIT) m_bSplit = on;
    if (id == IDC_TABLEPROP_NOINDENT) m_bNoIndent = on;
    if (id == IDC_TABLEPROP_LOCK) m_bLock = on;
}

BOOL epTabTableProp::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup || !m_pGroup->Find((WORD)id)) return TRUE;
    switch (id)
    {
    case kTpItemWidth:
    case kTpItemX:
    case kTpItemY: Store((WORD)id, (int)value * kTpUnitsPerShown); break;
    case kTpItemAlign: Store(kTpItemAlign, m_nAlignment + 1); break;
    case kTpItemWrap: Store(kTpItemWrap, m_nWrapping); break;
    case kTpItemSplit:
    case kTpItemNoIndent:
    case kTpItemWithin:
    case kTpItemLock: Store((WORD)id, (int)value); break;
    default: break;
    }
    ApplyEnabling();
    return TRUE;
}

void epTabTableProp::PictureCells(const RECT& frame, int count, RECT* cells)
{
    const int height = frame.bottom - frame.top;
    const int cell = height * 59 / 55;
    const int spare = (frame.right - frame.left) - cell * count;
    const int gap = count > 1 ? spare / (count - 1) : 0;
    for (int i = 0; i < count; i++)
    {
        const int left = frame.left + i * (cell + gap);
        cells[i] = RECT{left, frame.top, left + cell, frame.bottom};
    }
}

int epTabTableProp::HitCell(const RECT& frame, int count, POINT point)
{
    RECT cells[kTpAlignCells];
    PictureCells(frame, count, cells);
    for (int i = 0; i < count; i++)
        if (point.x >= cells[i].left && point.x < cells[i].right && point.y >= cells[i].top && point.y < cells[i].bottom)
            return i;
    return -1;
}

void epTabTableProp::DrawPicture(CDC* dc, HBITMAP strip, int index, int x, int y, BOOL disabled)
{
    if (!dc || !strip || index < 0 || index > 7) return;
    HDC pictures = ::CreateCompatibleDC(dc->GetSafeHdc());
    HGDIOBJ old = ::SelectObject(pictures, strip);
    if (disabled)
        zTransBitBltEx(dc->GetSafeHdc(), x, y, kTpPicture, kTpPicture, pictures, index * kTpPicture, 0, 0xFFFFFF,
                       ::GetSysColor(COLOR_BTNSHADOW));
    else
        zTransBitBlt(dc->GetSafeHdc(), x, y, kTpPicture, kTpPicture, pictures, index * kTpPicture, 0, 0xFFFFFF);
    ::SelectObject(pictures, old);
    ::DeleteDC(pictures);
}

void epTabTableProp::DrawFrame(CDC* dc, int frameId)
{
    RECT area;
    if (!GetItemRect((UINT)frameId, &area)) return;
    xMemDC mem(dc, &area);
    if (!mem.m_hDC) return;
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    if (!m_hPictures) m_hPictures = eg_gui::GBitmapLoader::LoadBitmapW(IDB_TABLE_PLACEMENT);
    const bool alignment = frameId == IDC_TABLEPROP_ALIGNMENT;
    const int count = alignment ? kTpAlignCells : kTpWrapCells;
    const RECT local{0, 0, area.right - area.left, area.bottom - area.top};
    RECT cells[kTpAlignCells];
    PictureCells(local, count, cells);
    const int selected = alignment ? m_nAlignment : m_nWrapping;
    for (int i = 0; i < count; i++)
    {
        const int inset = (cells[i].right - cells[i].left - kTpPicture) / 2;
        const int picture = alignment ? 2 + i + (m_nWrapping == 1 ? 3 : 0) : i;
        DrawPicture(&mem, m_hPictures, picture, cells[i].left + inset, cells[i].top + inset, m_bAutoWidth);
        if (m_bAutoWidth || i != selected) continue;
        const int half = inset / 2;
        HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 128));
        HGDIOBJ oldPen = ::SelectObject(mem.m_hDC, pen);
        HGDIOBJ oldBrush = ::SelectObject(mem.m_hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(mem.m_hDC, cells[i].left + half + 1, cells[i].top + half + 1, cells[i].right - half,
                    cells[i].bottom - half);
        ::SelectObject(mem.m_hDC, oldBrush);
        ::SelectObject(mem.m_hDC, oldPen);
        ::DeleteObject(pen);
    }
    mem.EndPaint();
}

void epTabTableProp::OnPaint()
{
    CPaintDC dc(this);
    DrawFrame(&dc, IDC_TABLEPROP_WRAPPING);
    DrawFrame(&dc, IDC_TABLEPROP_ALIGNMENT);
}

void epTabTableProp::OnLButtonUp(UINT flags, CPoint point)
{
    xDialog::OnLButtonUp(flags, point);
    RECT frame;
    // Clicks count even while the pictures are drawn disabled.
    if (GetItemRect(IDC_TABLEPROP_ALIGNMENT, &frame))
    {
        const int hit = HitCell(frame, kTpAlignCells, point);
        if (hit >= 0)
        {
            m_nAlignment = hit == m_nAlignment ? -1 : hit;
            InvalidateRect(&frame, FALSE);
            OnChangeNotify(kTpItemAlign, m_nAlignment + 1);
            return;
        }
    }
    if (GetItemRect(IDC_TABLEPROP_WRAPPING, &frame))
    {
        const int hit = HitCell(frame, kTpWrapCells, point);
        if (hit < 0) return;
        m_nWrapping = hit;
        InvalidateRect(&frame, FALSE);
        // The alignment pictures follow the wrapping.
        RECT other;
        if (GetItemRect(IDC_TABLEPROP_ALIGNMENT, &other)) InvalidateRect(&other, FALSE);
        OnChangeNotify(kTpItemWrap, m_nWrapping);
    }
}
