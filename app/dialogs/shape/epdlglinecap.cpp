// The arrow style dialog: its templates, the two end pages and what OK keeps as the default.
#include "app/dialogs/shape/epdlglinecap.h"

#include <gdiplus.h>

#include <algorithm>

#include "app/dialogs/controls/eplinecombos.h"
#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/shapes/esshapeline.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Lets the user pick an arrow kind and size for each end of a line and writes each pick straight
// into the property items. The end pages and the dialog share the static s_choice: a page copies
// its side with TakeChoice, and AfterChange puts a pick back before the buttons are refreshed and
// the preview is drawn. Kinds there are grid cells from 0 and sizes are rows from 0, with -1 for
// unknown or differing. The end side's cells pass through epMirrorCapKind to and from the property
// value, and stored sizes are one higher than the row.
constexpr int kCapCell = 24;
constexpr int kCapColumns = 8;
constexpr int kCapRows = 6;
constexpr int kCapKinds = kCapColumns * kCapRows;
constexpr int kCapSizes = 8;
constexpr UINT kCapPicture = 455;
constexpr UINT kSizePicture = 972;
constexpr COLORREF kCapKey = RGB(255, 0, 255);
// The set-as list: one "Default" entry and five favourite slots.
constexpr int kCapFavourites = 5;

#include "app/dialogs/shape/epdlglinecap.dlg.h"

void RegisterCapTemplates()
{
    // The page template is registered along with the dialog's, before OnInitDialog adds the pages
    // that need it.
    epRegisterDialogTemplates({{IDD_EPDLGLINECAP, kCapDialogTemplate}, {IDD_EPTABLINECAP, kCapPageTemplate}});
}

// The item's value when all shapes agree on it, else -1.
int CapAgreedValue(esPropItem* item)
{
    // A missing item is answered like a differing one, so callers may pass the result of Find
    // unchecked.
    if (!item || item->GetModifyState() != 1) return -1;
    return esPropItemValue(item);
}

void CapWriteItem(esPropItem* item, int value)
{
    // A group may have an arrow kind without a size item; the pick then changes only the page's
    // own state.
    if (!item) return;
    item->SetValue(value);
    item->SetModifyState(0); // 0 marks an item changed
}

// The look of a grid cell or size row: hovered, chosen, or both (pressed).
void CapPaintLook(CDC* dc, const RECT& rect, BOOL hover, BOOL chosen)
{
    if (!hover && !chosen) return;
    const COLORREF frame = ::GetSysColor(COLOR_HIGHLIGHT);
    // Chosen and hovered together give the strongest blue, chosen alone a lighter one and hover
    // alone the palest.
    const COLORREF fill = chosen ? (hover ? RGB(153, 204, 255) : RGB(204, 228, 255)) : RGB(229, 241, 255);
    HBRUSH back = ::CreateSolidBrush(fill), edge = ::CreateSolidBrush(frame);
    ::FillRect(dc->GetSafeHdc(), &rect, back);
    ::FrameRect(dc->GetSafeHdc(), &rect, edge);
    ::DeleteObject(back);
    ::DeleteObject(edge);
}

bool CapInRect(const RECT& r, POINT p)
{
    // Right and bottom edges are outside, so a point on the border of two touching cells belongs
    // to just one of them.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Used to turn page coordinates into those of a memory bitmap whose origin is the area's corner.
RECT CapMoved(RECT r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void CapBlit(CDC* dc, HBITMAP picture, int x, int y, int w, int h, int sx, int sy)
{
    // A picture that failed to load is skipped; the cell still gets its frame and can still be
    // picked.
    if (!picture) return;
    HDC source = ::CreateCompatibleDC(dc->GetSafeHdc());
    HGDIOBJ old = ::SelectObject(source, picture);
    zTransBitBlt(dc->GetSafeHdc(), x, y, w, h, source, sx, sy, kCapKey);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

RECT CapLocal(const RECT& area)
{
    return RECT{0, 0, area.right - area.left, area.bottom - area.top};
}
} // namespace

// Swaps the kinds that come in left and right pairs and returns the others unchanged. Applying it
// twice gives the kind back, which is why the same function serves for reading and writing; a new
// pair needs both of its cases.
int epMirrorCapKind(int kind)
{
    switch (kind)
    {
    case 25: return 26;
    case 26: return 25;
    case 27: return 28;
    case 28: return 27;
    case 32: return 33;
    case 33: return 32;
    case 36: return 37;
    case 37: return 36;
    case 38: return 39;
    case 39: return 38;
    default: return kind;
    }
}

// ---------------------------------------------------------------- epTabLineCap

BEGIN_MESSAGE_MAP(epTabLineCap, xDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

epTabLineCap::epTabLineCap(epDlgLineCap* owner, BOOL endPage, esPropItem* kind, esPropItem* size)
    : xDialog(IDD_EPTABLINECAP, nullptr), m_pOwner(owner), m_bEnd(endPage), m_pKind(kind), m_pSize(size)
{
    epArrowSizeComboBox::SplitNames(esHelper::LoadAppString(IDS_LINECAP_SIZES), m_names);
    TakeChoice();
}

epTabLineCap::~epTabLineCap()
{
    // The page owns both bitmaps; each page loads its own pair.
    if (m_hCaps) ::DeleteObject(m_hCaps);
    if (m_hSizes) ::DeleteObject(m_hSizes);
}

void epTabLineCap::TakeChoice()
{
    const epLineCapChoice& c = epDlgLineCap::s_choice;
    m_nKind = m_bEnd ? c.endKind : c.startKind;
    m_nSize = m_bEnd ? c.endSize : c.startSize;
}

void epTabLineCap::LoadPictures()
{
    if (!m_hCaps)
        if ((m_hCaps = eg_gui::GBitmapLoader::LoadBitmapW(kCapPicture)) && m_bEnd) epLineCapComboBox::MirrorCells(m_hCaps);
    if (!m_hSizes) m_hSizes = eg_gui::GBitmapLoader::LoadBitmapW(kSizePicture);
}

BOOL epTabLineCap::OnInitDialog()
{
    xDialog::OnInitDialog();
    LoadPictures();
    // Needs the three placeholder controls to exist, as it takes its areas from their rectangles.
    Layout();
    // The three places only give the areas the page paints itself.
    for (UINT id : {IDC_LINECAP_STYLE, IDC_LINECAP_SIZE, IDC_LINECAP_PREVIEW}) HideDlgItem(id);
    return TRUE;
}

void epTabLineCap::Layout()
{
    GetItemRect(IDC_LINECAP_STYLE, &m_gridArea);
    GetItemRect(IDC_LINECAP_SIZE, &m_sizeArea);
    GetItemRect(IDC_LINECAP_PREVIEW, &m_previewArea);
    const int button = xVisualControl::GetButtonHeight(1);
    const int gw = m_gridArea.right - m_gridArea.left, gh = m_gridArea.bottom - m_gridArea.top;
    const int width = std::max(gw / kCapColumns, zPixel(24));
    // Rows are as high as the area allows but no higher than a button, and never lower than 24
    // scaled pixels, even if the grid then outgrows its area.
    const int pitch = std::max(std::min(gh / kCapRows, button), zPixel(24));
    // Above the minimum height one pixel is left free between rows.
    const int tall = pitch > zPixel(24) ? pitch - 1 : pitch;
    for (int k = 0; k < kCapKinds; k++)
    {
        const int r = k / kCapColumns, c = k % kCapColumns;
        // The end page fills each row from the right. Cell 10 is row 1, column 2: it stands two
        // widths from the left on the start page and five on the end page. Cell numbers themselves
        // do not change.
        const int x = m_gridArea.left + (m_bEnd ? kCapColumns - 1 - c : c) * width;
        const int y = m_gridArea.top + r * pitch;
        m_kindRects[k] = RECT{x, y, x + width, y + tall};
    }
    const int sh = m_sizeArea.bottom - m_sizeArea.top;
    const int row = std::max(button + zPixel(2), zPixel(18));
    // Half of the spare height in a row's share, at least 1. With an area 200 high, rows of 20 and
    // zPixel(1) equal to 1, it is (25 - 20) / 2 + 1 = 3, so rows start at 3, 24 and 45. Rows
    // higher than their share would make it negative, hence the limit.
    const int top = std::max((sh / kCapSizes - row) / 2 + zPixel(1), 1);
    for (int i = 0; i < kCapSizes; i++)
    {
        const int y = m_sizeArea.top + top + i * (row + 1);
        m_sizeRects[i] = RECT{m_sizeArea.left, y, m_sizeArea.right, y + row};
    }
}

// Returns the cell number, with the end page's reversed columns already accounted for by the
// rectangles, or -1 outside the grid.
int epTabLineCap::HitKind(POINT point) const
{
    for (int k = 0; k < kCapKinds; k++)
        if (CapInRect(m_kindRects[k], point)) return k;
    return -1;
}

// The one-pixel gap between rows belongs to none and gives -1.
int epTabLineCap::HitSize(POINT point) const
{
    for (int i = 0; i < kCapSizes; i++)
        if (CapInRect(m_sizeRects[i], point)) return i;
    return -1;
}

void epTabLineCap::WriteItems()
{
    // An unknown side is left unwritten, so shapes that differ keep their own values.
    if (m_nKind >= 0) CapWriteItem(m_pKind, StoredKind(m_nKind));
    if (m_nSize >= 0) CapWriteItem(m_pSize, m_nSize + 1);
}

void epTabLineCap::AfterChange()
{
    // The shared choice is updated first because UpdateButtons and PreviewWord read it, not the
    // page's members.
    epLineCapChoice& c = epDlgLineCap::s_choice;
    (m_bEnd ? c.endKind : c.startKind) = m_nKind;
    (m_bEnd ? c.endSize : c.startSize) = m_nSize;
    if (m_hWnd) Invalidate(FALSE);
    if (m_pOwner) m_pOwner->UpdateButtons();
}

void epTabLineCap::PickKind(int cell)
{
    // Out-of-range values are ignored, so the -1 of a missed hit test may be passed in.
    if (cell < 0 || cell >= kCapKinds) return;
    m_nKind = cell;
    if (m_pKind) CapWriteItem(m_pKind, StoredKind(cell));
    AfterChange();
}

void epTabLineCap::PickSize(int row)
{
    if (row < 0 || row >= kCapSizes) return;
    m_nSize = row;
    if (m_pSize) CapWriteItem(m_pSize, row + 1);
    AfterChange();
}

void epTabLineCap::EqualToOther()
{
    const epLineCapChoice& c = epDlgLineCap::s_choice;
    const int kind = m_bEnd ? c.startKind : c.endKind, size = m_bEnd ? c.startSize : c.endSize;
    // Both values must be known, or nothing is copied. The cell number is taken over as it is:
    // start cell 25 becomes end cell 25, and the mirroring happens only on the way to the stored
    // value.
    if (kind < 0 || size < 0) return;
    m_nKind = kind;
    m_nSize = size;
    WriteItems();
    AfterChange();
}

BOOL epTabLineCap::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_LINECAP_EQUAL)
    {
        EqualToOther();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

WORD epTabLineCap::PreviewWord(BOOL end) const
{
    const epLineCapChoice& c = epDlgLineCap::s_choice;
    const int kind = end ? c.endKind : c.startKind, size = end ? c.endSize : c.startSize;
    // Covers both the unknown -1 and cell 0; the word 0 is passed for that end.
    if (kind <= 0) return 0;
    // Size goes in the high byte, counted from 1, and the kind in the low byte. End cell 25 with
    // size row 2 is stored as kind 26, giving 0x031A.
    const int stored = end ? epMirrorCapKind(kind) : kind;
    // An end whose shapes differ in size is previewed at the middle size.
    return (WORD)(((size < 0 ? 3 : size) + 1) << 8 | stored);
}

void epTabLineCap::OnMouseMove(UINT, CPoint point)
{
    const int kind = HitKind(point);
    // The grid has precedence; a size row is looked up only when no cell was hit.
    const int size = kind < 0 ? HitSize(point) : -1;
    // Repainting only when the hovered place changes spares a full redraw on every mouse message.
    if (kind != m_nHoverKind || size != m_nHoverSize)
    {
        m_nHoverKind = kind;
        m_nHoverSize = size;
        Invalidate(FALSE);
    }
    // Captured while over a cell or row, so that leaving it clears the hover look.
    if (kind >= 0 || size >= 0)
    {
        if (::GetCapture() != m_hWnd) SetCapture();
    }
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void epTabLineCap::OnShowWindow(BOOL show, UINT status)
{
    xDialog::OnShowWindow(show, status);
    if (show) return;
    // A hidden page must not keep the pointer: the other page's clicks would come here.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // Clears the mark too, so the page does not come back with a stale hovered cell.
    m_nHoverKind = m_nHoverSize = -1;
}

void epTabLineCap::OnLButtonDown(UINT, CPoint point)
{
    const int kind = HitKind(point);
    if (kind >= 0)
    {
        PickKind(kind);
        return;
    }
    // A click outside both areas arrives as -1 and PickSize drops it.
    PickSize(HitSize(point));
}

void epTabLineCap::OnPaint()
{
    CPaintDC dc(this);
    PaintParts(&dc);
}

void epTabLineCap::PaintParts(CDC* dc)
{
    PaintGrid(dc);
    PaintSizes(dc);
    PaintPreview(dc);
}

void epTabLineCap::PaintGrid(CDC* dc)
{
    RECT area = m_gridArea;
    xMemDC mem(dc, &area);
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    for (int k = 0; k < kCapKinds; k++)
    {
        // The memory bitmap starts at the area's corner, so the page rectangle is shifted before
        // painting.
        const RECT cell = CapMoved(m_kindRects[k], -area.left, -area.top);
        CapPaintLook(&mem, cell, k == m_nHoverKind, k == m_nKind);
        const int x = (cell.left + cell.right - kCapCell) / 2, y = (cell.top + cell.bottom - kCapCell) / 2;
        // The picture has the grid's own arrangement in 24-pixel cells: cell 10 is taken from x
        // 48, y 24.
        CapBlit(&mem, m_hCaps, x, y, kCapCell, kCapCell, (k % kCapColumns) * kCapCell, (k / kCapColumns) * kCapCell);
    }
    mem.EndPaint(SRCCOPY);
}

void epTabLineCap::PaintSizes(CDC* dc)
{
    RECT area = m_sizeArea;
    xMemDC mem(dc, &area);
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    CFont* font = xVisualControl::GetFont(m_hWnd);
    const HGDIOBJ oldFont = font ? ::SelectObject(mem.GetSafeHdc(), font->GetSafeHandle()) : nullptr;
    for (int i = 0; i < kCapSizes; i++)
    {
        const RECT row = CapMoved(m_sizeRects[i], -area.left, -area.top);
        CapPaintLook(&mem, row, i == m_nHoverSize, i == m_nSize);
        CapBlit(&mem, m_hSizes, row.left + 7, (row.top + row.bottom - 10) / 2, 12, 10, 0, 10 * i);
        // The list of names may be shorter than eight; such rows show their picture alone.
        if (i < m_names.GetSize())
        {
            RECT text{row.left + 25, row.top, row.right, row.bottom};
            const int mode = mem.SetBkMode(TRANSPARENT);
            epDrawString(&mem, (LPCWSTR)m_names[i], &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT,
                         ::GetSysColor(COLOR_WINDOWTEXT));
            mem.SetBkMode(mode);
        }
    }
    // The old font goes back before the memory picture is finished, so the page's font is not left
    // selected in it.
    if (oldFont) ::SelectObject(mem.GetSafeHdc(), oldFont);
    mem.EndPaint(SRCCOPY);
}

void epTabLineCap::PaintPreview(CDC* dc)
{
    RECT area = m_previewArea;
    xMemDC mem(dc, &area);
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    const RECT local = CapLocal(area);
    // The local rectangle starts at 0, so its right and bottom are the width and height.
    const int w = local.right, h = local.bottom;
    // This page's half: a rounded box in the window colour.
    const RECT half = m_bEnd ? RECT{w / 2, 0, w, h} : RECT{0, 0, w / 2, h};
    const HDC hdc = mem.GetSafeHdc();
    HPEN frame = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    const HGDIOBJ oldPen = ::SelectObject(hdc, frame), oldBrush = ::SelectObject(hdc, back);
    ::RoundRect(hdc, half.left, half.top, half.right, half.bottom, 12, 12);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(frame);
    ::DeleteObject(back);
    {
        // A pen of 80 in a mapping of 1 to 100, as the shapes are drawn.
        Gdiplus::Graphics graphics(mem.GetSafeHdc());
        // Coordinates are hundredths of a pixel: the pen of 80 is 0.8 pixel wide, and a height of
        // 41 puts the line at 20 * 100, which is pixel 20. The graphics object is destroyed at the
        // end of this block, before the bitmap is copied out.
        graphics.ScaleTransform(0.01f, 0.01f);
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 80.0f);
        const int y = h / 2 * 100;
        // Both ends are drawn whichever page is showing, so a change to either affects both
        // previews.
        esScriber::DrawSampleLine(&graphics, &pen, zPoint(zPixel(25) * 100, y), zPoint((w - zPixel(25)) * 100, y),
                                  PreviewWord(FALSE), PreviewWord(TRUE));
    }
    mem.EndPaint(SRCCOPY);
}

// ---------------------------------------------------------------- epDlgLineCap

epLineCapChoice epDlgLineCap::s_choice;

epDlgLineCap::epDlgLineCap(esPropGroup* group, CWnd* parent)
    : epModalDialog(IDD_EPDLGLINECAP, parent), m_pGroup(group)
{
    RegisterCapTemplates();
}

void epDlgLineCap::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The tab control must be attached before OnInitDialog adds pages to it.
    DDX_Control(dx, IDC_LINECAP_TAB, m_tab);
}

BOOL epDlgLineCap::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // The choice is static and would otherwise still hold what the previous dialog left.
    s_choice = epLineCapChoice{};
    esPropItem* startKind = m_pGroup ? m_pGroup->Find(ES_PROP_START_ARROW) : nullptr;
    esPropItem* endKind = m_pGroup ? m_pGroup->Find(ES_PROP_END_ARROW) : nullptr;
    esPropItem* startSize = m_pGroup ? m_pGroup->Find(ES_PROP_START_ARROW_SIZE) : nullptr;
    esPropItem* endSize = m_pGroup ? m_pGroup->Find(ES_PROP_END_ARROW_SIZE) : nullptr;
    auto sizeIndex = [](esPropItem* item)
    {
        const int v = CapAgreedValue(item);
        // Stored sizes 1 to 8 become rows 0 to 7; anything else, including differing shapes,
        // becomes -1.
        return v >= 1 && v <= kCapSizes ? v - 1 : -1;
    };
    auto kindIndex = [](esPropItem* item, bool end)
    {
        const int v = CapAgreedValue(item);
        if (v < 0 || v >= kCapKinds) return -1;
        // The end's stored value is mirrored into its grid cell: a stored 26 selects cell 25.
        return end ? epMirrorCapKind(v) : v;
    };
    // A group without the arrow item gets no page for that end, and its side of the choice keeps
    // the initial values.
    if (startKind)
    {
        s_choice.startKind = kindIndex(startKind, false);
        s_choice.startSize = sizeIndex(startSize);
        m_pStart = new epTabLineCap(this, FALSE, startKind, startSize);
        if (!m_tab.AddPage(m_pStart, IDD_EPTABLINECAP, IDS_LINECAP_START)) m_pStart = nullptr;
    }
    if (endKind)
    {
        s_choice.endKind = kindIndex(endKind, true);
        s_choice.endSize = sizeIndex(endSize);
        m_pEnd = new epTabLineCap(this, TRUE, endKind, endSize);
        if (!m_tab.AddPage(m_pEnd, IDD_EPTABLINECAP, IDS_LINECAP_END)) m_pEnd = nullptr;
    }
    // The pages were made before both ends were read.
    for (epTabLineCap* page : {m_pStart, m_pEnd})
        if (page) page->TakeChoice();
    // With both pages present the dialog opens on the end page.
    if (m_pEnd) m_tab.SelFromPWnd(m_pEnd);

    const HWND combo = ::GetDlgItem(GetSafeHwnd(), IDC_LINECAP_SETAS);
    ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(u"Default"));
    const WCHAR* format = PlatformDialogText(u"Favorite arrow %d");
    for (int i = 1; i <= kCapFavourites; i++)
    {
        CString entry;
        entry.Format(format, i);
        ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)entry);
    }
    ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)-1, 0);
    UpdateButtons();
    return TRUE;
}

void epDlgLineCap::UpdateButtons()
{
    const epLineCapChoice& c = s_choice;
    // An end counts as known only with both kind and size. Each page's Equal button depends on the
    // opposite end, since that is what it copies; Swap needs both ends.
    const bool start = c.startKind >= 0 && c.startSize >= 0, end = c.endKind >= 0 && c.endSize >= 0;
    // A page may exist before its window does, so the handle is tested as well as the pointer.
    if (m_pStart && m_pStart->GetSafeHwnd()) m_pStart->EnableDlgItem(IDC_LINECAP_EQUAL, end);
    if (m_pEnd && m_pEnd->GetSafeHwnd()) m_pEnd->EnableDlgItem(IDC_LINECAP_EQUAL, start);
    if (GetSafeHwnd()) EnableDlgItem(IDC_LINECAP_SWAP, start && end);
}

void epDlgLineCap::Swap()
{
    epLineCapChoice& c = s_choice;
    // Cells are exchanged without mirroring, because the conversion belongs to writing. Start 25
    // and end 3 become start 3 and end 25, and the new end is previewed as kind 26.
    std::swap(c.startKind, c.endKind);
    std::swap(c.startSize, c.endSize);
    for (epTabLineCap* page : {m_pStart, m_pEnd})
        if (page)
        {
            // The pages hold copies, so they must take the swapped values before writing their
            // items.
            page->TakeChoice();
            page->WriteItems();
        }
    RepaintPages();
    UpdateButtons();
}

void epDlgLineCap::RepaintPages()
{
    for (epTabLineCap* page : {m_pStart, m_pEnd})
        if (page && page->GetSafeHwnd()) page->Invalidate(FALSE);
}

BOOL epDlgLineCap::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_LINECAP_SWAP)
    {
        Swap();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

// From the lowest byte up: end kind, end size, start kind, start size. An unknown value keeps the
// old byte. End cell 25 with row 2, start cell 3 with an unknown size and an old value of
// 0x04000000 give 0x0403031A.
DWORD epDlgLineCap::PackDefaultArrow(const epLineCapChoice& c, DWORD old)
{
    BYTE bytes[4] = {(BYTE)old, (BYTE)(old >> 8), (BYTE)(old >> 16), (BYTE)(old >> 24)};
    if (c.endKind >= 0) bytes[0] = (BYTE)epMirrorCapKind(c.endKind);
    if (c.endSize >= 0) bytes[1] = (BYTE)(c.endSize + 1);
    if (c.startKind >= 0) bytes[2] = (BYTE)c.startKind;
    if (c.startSize >= 0) bytes[3] = (BYTE)(c.startSize + 1);
    return (DWORD)bytes[0] | (DWORD)bytes[1] << 8 | (DWORD)bytes[2] << 16 | (DWORD)bytes[3] << 24;
}

void epDlgLineCap::OnOK()
{
    const int chosen = (int)::SendMessageW(::GetDlgItem(GetSafeHwnd(), IDC_LINECAP_SETAS), CB_GETCURSEL, 0, 0);
    // The list opens with nothing selected, which reads as -1 and leaves the default arrow as it
    // was. The picks themselves need no work here, as each was written to its item when made.
    if (chosen >= 0)
    {
        const DWORD arrow = PackDefaultArrow(s_choice, esSetting::m_dwDefArrow);
        xProfile profile;
        profile.WriteInt(u"DefPen", u"Arrow", (int)arrow);
        // The running setting is changed along with the profile, so the next PackDefaultArrow
        // starts from the new value.
        esSetting::m_dwDefArrow = arrow;
    }
    EndDialog(IDOK);
}
