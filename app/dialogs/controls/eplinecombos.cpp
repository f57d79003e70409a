// The pen width, pen style, line style, line cap and arrow size lists.
#include "app/dialogs/controls/eplinecombos.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/esdrawfuctions.h"
#include "document/core/eshelper.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Tells the parent dialog, when there is one, of the value.
void LineComboNotify(CComboBox* combo, int notifyId, long value)
{
    // An id of 0 means a silent list, and without a window there is no parent to ask for.
    if (notifyId == 0 || !combo->GetSafeHwnd()) return;
    if (auto* dialog = dynamic_cast<xDialog*>(combo->GetParent())) dialog->OnChangeNotify((UINT)notifyId, value);
}

// The entries' texts are their indices; they are never shown.
void LineComboFill(CComboBox* combo, int count)
{
    // Emptying the list first lets a second InitItems replace the entries instead of adding to
    // them.
    combo->ResetContent();
    for (int i = 0; i < count; i++)
    {
        zwstr text;
        text.Format(u"%d", i);
        combo->AddString(text.GetString());
    }
}

// What PrepareLineEntry hands back to a DrawItem: the entry's rectangle, the colour to draw the
// sample and text with, and whether the highlight was painted. The ink is set only when the
// function returns true.
struct EntryLook
{
    RECT area;
    COLORREF ink;
    BOOL selected;
};

// The frame every entry shares: the back filled, a selected entry on the highlight (inset in
// the list, with a focus frame when asked); false when nothing more is drawn.
bool PrepareLineEntry(HWND box, const DRAWITEMSTRUCT& item, bool focusFrame, EntryLook& look)
{
    const BOOL enabled = ::IsWindowEnabled(box);
    HDC dc = item.hDC;
    look.area = item.rcItem;
    look.selected = FALSE;
    HBRUSH back = ::CreateSolidBrush(xVisualControl::GetBackColor(enabled));
    ::FillRect(dc, &look.area, back);
    ::DeleteObject(back);
    // Windows passes an item id of -1 when the closed box has no selection; the cast makes it
    // negative, and only the background is painted.
    if ((int)item.itemID < 0) return false;
    look.ink = xVisualControl::GetTextColor(enabled);
    // A disabled list shows no highlight, even on its selected entry.
    if (enabled && (item.itemState & ODS_SELECTED))
    {
        RECT mark = look.area;
        // In the dropped list an entry of 0,0,100,20 is marked at 1,1,99,19; the closed box is
        // marked over its whole area.
        if (!(item.itemState & ODS_COMBOBOXEDIT)) mark = RECT{mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1};
        ::FillRect(dc, &mark, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        if (focusFrame) ::DrawFocusRect(dc, &mark);
        look.ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        look.selected = TRUE;
    }
    return true;
}

DWORD OpaqueArgb(COLORREF c)
{
    // COLORREF keeps red in the lowest byte while GDI+ expects it above green and blue, so the
    // bytes are reordered and full opacity added: 0x000080FF becomes 0xFFFF8000.
    return 0xFF000000 | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// A picture cell drawn as a silhouette of the ink: the bitmap's top-left colour is transparent.
void DrawSilhouette(HDC dc, HBITMAP picture, int x, int y, int w, int h, int sx, int sy, COLORREF ink)
{
    if (!picture) return;
    HDC source = ::CreateCompatibleDC(dc);
    // The previous bitmap is kept so that it can be selected back before the DC goes; the picture
    // stays with the caller, who may use it again.
    HGDIOBJ old = ::SelectObject(source, picture);
    zTransBitBltEx(dc, x, y, w, h, source, sx, sy, 0xFFFFFFFF, ink);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

// The picture frame and the caption the cap and arrow lists share.
void DrawCellAndCaption(HDC dc, const RECT& area, const WCHAR* caption, COLORREF ink)
{
    CDC cdc;
    cdc.Attach(dc);
    // The frame is 20 pixels wide and the caption starts at 25, which leaves a gap of 5.
    RECT cell{area.left, area.top, area.left + 20, area.bottom};
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    cdc.Draw3dRect(&cell, shadow, shadow);
    if (caption && *caption)
    {
        RECT text{area.left + 25, area.top, area.right, area.bottom};
        const int mode = ::SetBkMode(dc, TRANSPARENT);
        epDrawString(&cdc, caption, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, ink);
        ::SetBkMode(dc, mode);
    }
    // The DC belongs to whoever asked for the drawing. Without the detach, the destructor of the
    // CDC would delete it.
    cdc.Detach();
}
} // namespace

// ---------------------------------------------------------------- every list

IMPLEMENT_DYNAMIC(epLineListBase, xComboBox)
BEGIN_MESSAGE_MAP(epLineListBase, xComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

void epLineListBase::Fill(int notifyId, int count)
{
    m_nNotifyID = notifyId;
    LineComboFill(this, count);
}

// Windows sends CBN_SELCHANGE for the user's choice and not for CB_SETCURSEL, so a dialog that
// sets the selection from code is not notified by it.
void epLineListBase::OnSelChange()
{
    const int index = GetCurSel();
    // With nothing selected the index is -1 and the parent hears nothing. SelectionValue is
    // virtual, so the pen width list can send a width in place of the index.
    if (index >= 0) LineComboNotify(this, m_nNotifyID, SelectionValue(index));
}

// ---------------------------------------------------------------- pen style

IMPLEMENT_DYNAMIC(epPenStyleComboBox, epLineListBase)

void epPenStyleComboBox::InitItems(int notifyId)
{
    if (m_hWnd) SetDroppedWidth(200);
    Fill(notifyId, kCount);
}

void epPenStyleComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    EntryLook look{};
    if (!PrepareLineEntry(m_hWnd, *item, true, look)) return;
    int count = 0;
    const float* dash = esScriber::GetPenDash((int)item->itemID, count);
    Gdiplus::Graphics g(item->hDC);
    Gdiplus::Pen pen(Gdiplus::Color(OpaqueArgb(look.ink)), 1.0f);
    // Without a pattern the pen stays solid. GDI+ measures dashes in pen widths, so with this pen
    // of width 1 the pattern's numbers are pixels.
    if (dash && count > 0) pen.SetDashPattern(dash, count);
    const int mid = (look.area.top + look.area.bottom) / 2;
    g.DrawLine(&pen, (float)(look.area.left + 5), (float)mid, (float)(look.area.right - 5), (float)mid);
}

// ---------------------------------------------------------------- line cap

IMPLEMENT_DYNAMIC(epLineCapComboBox, epLineListBase)

epLineCapComboBox::~epLineCapComboBox()
{
    // The bitmap is made in DrawItem when a cap is first drawn, so it is still null in a list that
    // never got that far.
    if (m_pBitmap) m_pBitmap->DeleteObject();
    delete m_pBitmap;
}

void epLineCapComboBox::InitItems(int notifyId, BOOL mirrored)
{
    m_bMirrored = mirrored;
    // A negative id is turned into 0, the value LineComboNotify takes as silent.
    Fill(notifyId > 0 ? notifyId : 0, kCount);
}

zwstr epLineCapComboBox::GetCaption(int index)
{
    if (index == 0) return eString(2247);
    const WCHAR* format = esHelper::LoadAppString(2421);
    CString text;
    // When the format string cannot be loaded the caption is empty, and DrawCellAndCaption then
    // draws the frame alone.
    if (format) text.Format(format, index);
    return zwstr((LPCWSTR)text);
}

void epLineCapComboBox::MirrorCells(HBITMAP bitmap)
{
    BITMAP info{};
    // GetObjectW returns 0 for a handle that is no bitmap; the size it fills in is needed for the
    // bounds test below.
    if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info)) return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // Eight rows of eight cells at most; cells beyond the bitmap are left alone.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
        {
            const int x0 = col * kCell, y0 = row * kCell;
            // A cell that only partly fits is skipped whole. In a bitmap 100 pixels wide, columns
            // 0 to 3 end at 96 and are mirrored, while column 4 would need 120.
            if (x0 + kCell > info.bmWidth || y0 + kCell > info.bmHeight) continue;
            for (int y = y0; y < y0 + kCell; ++y)
                for (int dx = 0; dx < kCell / 2; ++dx)
                {
                    // Both pixels are read before either is written, since they trade places. In
                    // column 1 the pairs run from 24 and 47 inwards to 35 and 36, which is why dx
                    // stops at half a cell.
                    const COLORREF a = ::GetPixel(dc, x0 + dx, y), b = ::GetPixel(dc, x0 + kCell - 1 - dx, y);
                    ::SetPixel(dc, x0 + dx, y, b);
                    ::SetPixel(dc, x0 + kCell - 1 - dx, y, a);
                }
        }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

void epLineCapComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    EntryLook look{};
    if (!PrepareLineEntry(m_hWnd, *item, true, look)) return;
    const int n = (int)item->itemID;
    const zwstr caption = GetCaption(n);
    DrawCellAndCaption(item->hDC, look.area, caption.GetString(), look.ink);
    // Entry 0 stands for no cap, so it keeps an empty frame beside its caption.
    if (n < 1 || n >= kCount) return;
    if (!m_bTriedLoad)
    {
        // Loaded once; a missing picture leaves the cells empty.
        m_bTriedLoad = TRUE;
        if (HBITMAP loaded = eg_gui::GBitmapLoader::LoadBitmapW(kPictureId))
        {
            // The mirroring happens once, on the freshly loaded bitmap, so InitItems must have set
            // the flag before the first cap is drawn.
            if (m_bMirrored) MirrorCells(loaded);
            m_pBitmap = new CBitmap;
            // The CBitmap owns the handle from here on, and the destructor frees both.
            m_pBitmap->Attach(loaded);
        }
    }
    if (!m_pBitmap) return;
    // The closed box draws its picture 2 pixels higher than the list does.
    const int top = look.area.top - ((item->itemState & ODS_COMBOBOXEDIT) ? 2 : 0);
    // The sheet holds eight cells to a row: entry 13 is column 5 of row 1, so its source starts at
    // 120,24. Only 20 by 20 pixels of the 24-pixel cell are taken.
    DrawSilhouette(item->hDC, (HBITMAP)m_pBitmap->GetSafeHandle(), look.area.left - 2, top - 4, 20, 20,
                   (n % 8) * kCell, (n / 8) * kCell, look.ink);
}

// ---------------------------------------------------------------- arrow size

IMPLEMENT_DYNAMIC(epArrowSizeComboBox, epLineListBase)

epArrowSizeComboBox::epArrowSizeComboBox()
{
    SplitNames(esHelper::LoadAppString(2422), m_names);
}

epArrowSizeComboBox::~epArrowSizeComboBox()
{
    m_names.RemoveAll();
}

void epArrowSizeComboBox::SplitNames(const WCHAR* text, CStringArray& names)
{
    // Names from an earlier call are dropped first, so the array holds just this text's names, and
    // none for a null text.
    names.RemoveAll();
    if (!text) return;
    const WCHAR* start = text;
    for (const WCHAR* p = text; *p; p++)
        if (*p == u'\t')
        {
            // Each tab closes the piece before it: "S, tab, M, tab, L" gives S and M. Two tabs in
            // a row give an empty name, which keeps the later names at their positions.
            names.Add(CString(std::u16string(start, p).c_str()));
            start = p + 1;
        }
}

void epArrowSizeComboBox::InitItems(int notifyId)
{
    Fill(notifyId, kCount);
    // The parent measured the list before this object was attached; the entries take their
    // own height now.
    if (!m_hWnd) return;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_COMBOBOX;
    // Item 0 makes MeasureItem answer for a list entry; -1 would ask for the closed box.
    measure.itemID = 0;
    MeasureItem(&measure);
    // In a list with entries of one fixed height, setting the height at index 0 sets it for all of
    // them.
    SetItemHeight(0, measure.itemHeight);
}

void epArrowSizeComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item) return;
    const int height = xVisualControl::GetButtonHeight(1);
    // The item id is unsigned, so -1 is recognised only after the cast. List entries are 4 pixels
    // taller than the closed box.
    item->itemHeight = (UINT)((int)item->itemID == -1 ? height : height + 4);
}

void epArrowSizeComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    EntryLook look{};
    if (!PrepareLineEntry(m_hWnd, *item, true, look)) return;
    const int n = (int)item->itemID;
    // When the string held fewer names than there are entries, the later entries show their
    // picture without a caption.
    DrawCellAndCaption(item->hDC, look.area, n < m_names.GetSize() ? (LPCWSTR)m_names[n] : nullptr, look.ink);
    if (n >= kCount) return;
    const int top = look.area.top - ((item->itemState & ODS_COMBOBOXEDIT) ? 2 : 0);
    CBitmap picture;
    // The picture is small; it is loaded for each entry drawn, as the list keeps no copy.
    if (HBITMAP loaded = eg_gui::GBitmapLoader::LoadBitmapW(kPictureId))
    {
        // Attached to the local CBitmap, the handle is freed at the end of the function, after the
        // drawing.
        picture.Attach(loaded);
        // The pictures stand one below another, 10 pixels high each, so entry 3 is read from y 30.
        DrawSilhouette(item->hDC, loaded, look.area.left + 3, top + 3, 12, 10, 0, 10 * n, look.ink);
    }
}

// ---------------------------------------------------------------- line style

IMPLEMENT_DYNAMIC(epLineStyleComboBox, epLineListBase)

void epLineStyleComboBox::InitItems(int notifyId)
{
    Fill(notifyId, kCount);
}

void epLineStyleComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    const BOOL enabled = ::IsWindowEnabled(m_hWnd);
    RECT area = item->rcItem;
    COLORREF ink = xVisualControl::GetTextColor(enabled);
    if (enabled && (item->itemState & ODS_SELECTED))
    {
        // The highlight stops short of the edges, and the branch that fills the background does
        // not run for a selected entry.
        RECT mark{area.left + 1, area.top + 1, area.right - 2, area.bottom - 1};
        ::FillRect(item->hDC, &mark, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    else
    {
        HBRUSH back = ::CreateSolidBrush(xVisualControl::GetBackColor(enabled));
        ::FillRect(item->hDC, &area, back);
        ::DeleteObject(back);
    }
    const int i = (int)item->itemID;
    // An empty selection arrives as -1 and ends here with just its background.
    if (i < 0 || i >= kCount) return;
    // Half the height serves both as the middle of the entry and as the margin at either end: in
    // an area 100 wide and 20 high the line runs from x 10 to 90 at y 10.
    const int h = (area.bottom - area.top) / 2;
    const int saved = ::SaveDC(item->hDC);
    {
        // The inner block destroys the Graphics object before RestoreDC runs, so GDI+ has let go
        // of the DC by then.
        Gdiplus::Graphics g(item->hDC);
        g.SetPageUnit(Gdiplus::UnitPixel);
        Gdiplus::Pen pen(Gdiplus::Color(OpaqueArgb(ink)), 2.0f);
        // The index is used directly as the GDI+ dash style, so the entries follow that
        // enumeration: solid, dash, dot, dash-dot, dash-dot-dot. Reordering them would need a
        // table here.
        pen.SetDashStyle((Gdiplus::DashStyle)i);
        g.DrawLine(&pen, (float)(area.left + h), (float)(area.top + h), (float)(area.right - h), (float)(area.top + h));
    }
    ::RestoreDC(item->hDC, saved);
}

// ---------------------------------------------------------------- pen width

IMPLEMENT_DYNAMIC(epPenWidthComboBox, epLineListBase)

zwstr epPenWidthComboBox::GetCaption(int index)
{
    // The table's widths are hundredths of a millimetre.
    const int width = esDrawFuctions::GetPenWidth(index);
    zwstr text;
    // The remainder is padded to two digits: 25 gives "0.25 mm", 120 gives "1.20 mm" and 5 gives
    // "0.05 mm".
    text.Format(u"%d.%02d mm", width / 100, width % 100);
    return text;
}

int epPenWidthComboBox::GetBarThickness(int width)
{
    // Adding 0.5 before the floor rounds to the nearest pixel. If zPixel yields 70, 2.1 becomes 2;
    // if it yields 10, 0.3 becomes 0 and is raised to 1 so that the bar stays visible.
    return std::max(1, (int)std::floor(zPixel(width) * 0.03 + 0.5));
}

void epPenWidthComboBox::InitItems(int notifyId, int sendIndex)
{
    m_bRaw = sendIndex;
    Fill(notifyId, esDrawFuctions::PEN_WIDTH_COUNT);
}

void epPenWidthComboBox::SetPenWidth(int width)
{
    SetCurSel(esDrawFuctions::GetPenWidthIndex(width));
}

long epPenWidthComboBox::SelectionValue(int index) const
{
    // Must agree with what the parent expects for this notify id: any non-zero sendIndex given to
    // InitItems selects the index.
    return m_bRaw ? index : esDrawFuctions::GetPenWidth(index);
}

void epPenWidthComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    EntryLook look{};
    if (!PrepareLineEntry(m_hWnd, *item, false, look)) return;
    const int i = (int)item->itemID;
    if (i >= esDrawFuctions::PEN_WIDTH_COUNT) return;
    HDC dc = item->hDC;
    CFont* font = xVisualControl::GetFont(m_hWnd);
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font->GetSafeHandle()) : nullptr;
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const RECT& r = look.area;
    const int t = GetBarThickness(esDrawFuctions::GetPenWidth(i));
    // The thickness is split around the middle line: 5 gives 2 above and 3 below. For 1 the upper
    // part is forced to 1 and the lower becomes 0, so the bar is still one pixel high.
    const int h1 = std::max(1, t / 2), h2 = t - h1;
    const int mid = (r.top + r.bottom) / 2;
    RECT bar{r.left + zPixel(2), mid - h1, r.left + zPixel(20), mid + h2};
    HBRUSH ink = ::CreateSolidBrush(look.ink);
    ::FillRect(dc, &bar, ink);
    ::DeleteObject(ink);
    // The frame is drawn after the bar and shares its left and right edges, so it stays unbroken
    // where a thick bar meets it.
    RECT frame{r.left + zPixel(2), r.top + 1, r.left + zPixel(20), r.bottom - 1};
    ::FrameRect(dc, &frame, ::GetSysColorBrush(COLOR_BTNSHADOW));
    const zwstr text = GetCaption(i);
    RECT textArea{r.left + zPixel(28), r.top, r.right, r.bottom};
    const COLORREF oldColour = ::SetTextColor(dc, look.ink);
    ::DrawTextW(dc, text.GetString(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, mode);
    // The font is put back only if one was selected; the DC is lent for this one entry and must
    // leave with its own settings.
    if (oldFont) ::SelectObject(dc, oldFont);
}
