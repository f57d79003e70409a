// The fill dialog's texture page.
#include "app/dialogs/shape/eptabbrushtexture.h"
#include "app/dialogs/controls/epareapaint.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/shell/services/eppicturefile.h"
#include "base/zsystem.h"
#include "document/canvas/esimage.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Offers a scrolling grid of texture thumbnails, takes scale, tiling and colour settings for the
// chosen one, and writes them to the borrowed brush on apply. m_nSelected is an index into the
// whole list, while grid cells count from the first visible row, so painting and hit-testing both
// add the scroll position. A scaled strip of the visible thumbnails is cached and rebuilt when the
// rows or the list change. Handlers raise bits in m_dwMask, and ApplyToBrush writes nothing until
// the type bit is among them. That bit generally needs both a picture and a wrap mode, from the
// user or from the brush.
constexpr DWORD kTexColourMask = 0x180000;
constexpr DWORD kTexResetMask = 0x780080;
// Bits 5 to 7 of the first adjustment word hold the wrap mode, so it is shifted by 5 on reading
// and writing: mode 3 is stored as 0x60.
constexpr DWORD kTexWrapBits = 0xE0;
constexpr int kTexCells = epTabBrushTexture::kColumns * epTabBrushTexture::kRows;

#include "app/dialogs/shape/eptabbrushtexture.dlg.h"

void RegisterTextureTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABBRUSHTEXTURE, kTextureTemplate);
}

// A negative distance shrinks the rectangle instead.
void TexInflate(RECT& r, int d)
{
    r.left -= d;
    r.top -= d;
    r.right += d;
    r.bottom += d;
}
} // namespace

BEGIN_MESSAGE_MAP(epTabBrushTexture, epTabBrushImage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_EPTEX_OTHER, OnOtherPattern)
ON_BN_CLICKED(IDC_EPIMG_RESET, OnResetImage)
ON_CBN_SELCHANGE(IDC_EPTEX_WRAP, OnSelchangeWrap)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

epTabBrushTexture::epTabBrushTexture(esBrushInfo* brush, CWnd* parent)
    : epTabBrushImage(IDD_EPTABBRUSHTEXTURE, brush, ES_BRUSH_TEXTURE, parent)
{
    RegisterTextureTemplate();
    {
        // The block limits the wait cursor to fetching the list.
        CWaitCursor wait;
        const zwstr maps = epGetDataPath(u"Maps", 0);
        m_pList = epTextureList(maps);
    }
    if (!brush || brush->m_byType != ES_BRUSH_TEXTURE) return;
    if (brush->IsUsable(ES_BI_IMAGE2) && brush->GetImage2())
    {
        m_nSelected = m_pList->GetImageIndex(brush->GetImage2());
        // A texture that is not in the list is appended, so the brush's own picture can be shown
        // as selected like the others.
        if (m_nSelected < 0) m_nSelected = m_pList->AddNewItem(new esImageItem(brush->GetImage2()));
    }
    // A usable scale is held to 10 to 200 per cent, so a factor of 2.5 becomes 200; 0 stands for
    // no usable scale and shows as an empty field. The wrap mode uses -1 in the same way.
    m_nScale = brush->IsUsable(ES_BI_SCALE) ? std::clamp((int)zFtoL(brush->m_fTextureScale * 100.0), 10, 200) : 0;
    m_nWrap = brush->IsUsable(ES_BI_STYLE_BYTE1) ? (int)((brush->m_dwImgAdjust[0] & kTexWrapBits) >> 5) : -1;
    TakeAttrib(ES_IMAGE_ATTRIB{});
    // A texture brush that lacks either value starts incomplete, and ApplyToBrush refuses it until
    // a change raises the type bit.
    if (m_nWrap >= 0 && m_nSelected >= 0) m_dwMask = ES_BI_TYPE;
}

epTabBrushTexture::~epTabBrushTexture()
{
    delete m_pStrip;
}

void epTabBrushTexture::DoDataExchange(CDataExchange* dx)
{
    epTabBrushImage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EPTEX_SCROLL, m_scroll);
    DDX_Control(dx, IDC_EPTEX_SCALE, m_scale);
}

BOOL epTabBrushTexture::OnInitDialog()
{
    epTabBrushImage::OnInitDialog();
    if (CWnd* area = GetDlgItem(IDC_EPIMG_AREA)) area->ShowWindow(SW_HIDE);
    m_scale.Format(2, 200, 2, 0, 0, -1);
    m_scale.SetID(IDN_EPTEX_SCALE);
    // The entries go in by ascending id because an entry's index is itself the wrap mode. A mode
    // of -1 then leaves the box without a selection.
    for (UINT id = IDS_EPTEX_WRAP_FIRST; id < IDS_EPTEX_WRAP_FIRST + 4; ++id)
    {
        const zwstr text(esHelper::LoadAppString((WORD)id));
        SendDlgItemMessage(IDC_EPTEX_WRAP, CB_ADDSTRING, 0, (LPARAM)text.GetString());
    }
    SendDlgItemMessage(IDC_EPTEX_WRAP, CB_SETCURSEL, (WPARAM)m_nWrap, 0);
    RECT area{};
    GetItemRect(IDC_EPIMG_AREA, &area);
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    m_scroll.MoveWindow(area.right - bar - 2, area.top + 2, bar, area.bottom - area.top - 4, FALSE);
    // Scrolls so that the selected row is the last one visible. If there were 4 columns and 3
    // rows, entry 17 would give (18 + 3) / 4 = 5 rows, less 3, so the grid would start at row 2
    // and show the entry in row 4. Entries near the top give a negative result, which becomes 0.
    const int first = m_nSelected > 0 ? (m_nSelected + 1 + kColumns - 1) / kColumns - kRows : 0;
    SetScrollRange(std::max(0, first));
    InitAttribControls();
    ShowValues();
    EnableControls();
    return TRUE;
}

void epTabBrushTexture::SetScrollRange(int pos)
{
    // Rounded up, so a partly filled last row can be reached. Call this again after adding to the
    // list, as the range depends on its count.
    const int rows = (m_pList->GetCount() + kColumns - 1) / kColumns;
    if (m_scroll.m_hWnd) epSetRowScroll(m_scroll, rows, kRows, pos, TRUE);
}

int epTabBrushTexture::GetFirstRow() const
{
    // Before the scroll bar exists the grid starts at the top.
    return m_scroll.m_hWnd ? m_scroll.GetScrollPos() : 0;
}

void epTabBrushTexture::ShowValues()
{
    ShowAttrib();
    if (!m_hWnd) return;
    // Values outside the field's range, such as the 0 for no scale, leave it empty; ApplyToBrush
    // accepts an empty field.
    if (m_nScale >= 2 && m_nScale <= 200)
        m_scale.SetValue(m_nScale);
    else
        m_scale.SetEmpty();
}

void epTabBrushTexture::EnableControls()
{
    EnableAttribControls(m_nSelected >= 0);
}

RECT epTabBrushTexture::GetGridArea()
{
    RECT area{8, 28, 334, 222};
    if (m_hWnd && ::GetDlgItem(m_hWnd, IDC_EPIMG_AREA)) GetItemRect(IDC_EPIMG_AREA, &area);
    // The insets leave room for the border, the scroll bar and a margin. PaintGrid and GetCellRect
    // both start from this rectangle, so drawn and clickable cells move together.
    TexInflate(area, -2);
    area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    area.left += 4;
    area.top += 3;
    area.right -= 3;
    area.bottom -= 3;
    return area;
}

// The index counts visible cells from the top left, not list entries; the caller adds the first
// row's offset to get the entry.
RECT epTabBrushTexture::GetCellRect(int i)
{
    const RECT area = GetGridArea();
    const int w = (area.right - area.left) / kColumns, h = (area.bottom - area.top) / kRows;
    const int x = area.left + (i % kColumns) * w + 3, y = area.top + (i / kColumns) * h + 1;
    return RECT{x, y, x + w, y + h};
}

void epTabBrushTexture::Changed()
{
    EnableControls();
    // The background need not be erased, because the grid is painted from memory; that paint also
    // redraws the dialog's preview.
    if (m_hWnd) Invalidate(FALSE);
}

BOOL epTabBrushTexture::OnChangeNotify(UINT id, long value)
{
    if (id == IDN_EPTEX_SCALE)
    {
        m_nScale = (int)value;
        m_dwMask |= ES_BI_SCALE;
    }
    else if (!OnAttribNotify(id, value, kTexColourMask))
        return epTabBrushImage::OnChangeNotify(id, value);
    Changed();
    // Without a wrap mode the new value is kept and shown, but the type bit is not raised here and
    // the dialog is not told.
    if (m_nWrap < 0) return TRUE;
    m_dwMask |= ES_BI_TYPE;
    NotifyDialog();
    return TRUE;
}

void epTabBrushTexture::OnSelchangeWrap()
{
    const int sel = (int)SendDlgItemMessage(IDC_EPTEX_WRAP, CB_GETCURSEL, 0, 0);
    if (sel < 0) return;
    m_nWrap = sel;
    m_dwMask |= ES_BI_STYLE_BYTE1;
    // An existing texture brush already has a picture to fall back on; any other brush needs a
    // selected pattern before the mode alone can complete the page.
    if ((m_pBrush && m_pBrush->m_byType == ES_BRUSH_TEXTURE) || m_nSelected >= 0) m_dwMask |= ES_BI_TYPE;
    NotifyDialog();
    Changed();
}

void epTabBrushTexture::OnOtherPattern()
{
    zwstr path;
    if (epPromptPictureFile(this, path)) LoadPattern(path);
}

BOOL epTabBrushTexture::LoadPattern(const WCHAR* path)
{
    esDtImg* image = path ? esDtImg::FromFile(path, 1) : nullptr;
    if (!image) return FALSE;
    // A picture already in the list is selected there instead of being added twice. If it is the
    // current selection, nothing changes and the call still succeeds.
    const int found = m_pList->GetImageIndex(image);
    if (found >= 0)
    {
        image->AddRef();
        image->Release();
        if (found == m_nSelected) return TRUE;
        m_nSelected = found;
    }
    else
        m_nSelected = m_pList->AddNewItem(new esImageItem(image));
    m_dwMask |= ES_BI_IMAGE2 | ES_BI_TYPE;
    // Must follow the insertion, since the list may have grown by a row. The selected row is asked
    // for as the first visible one.
    SetScrollRange(m_nSelected / kColumns);
    DiscardStrip();
    NotifyDialog();
    Changed();
    return TRUE;
}

void epTabBrushTexture::OnResetImage()
{
    ResetAttrib();
    m_nScale = zPixel(100);
    ShowValues();
    Changed();
    // The controls show the reset values in any case, but the change counts for the brush only
    // once a wrap mode is known.
    if (m_nWrap < 0) return;
    m_dwMask |= kTexResetMask | ES_BI_TYPE;
    NotifyDialog();
}

void epTabBrushTexture::OnLButtonDown(UINT flags, CPoint point)
{
    epTabBrushImage::OnLButtonDown(flags, point);
    const int first = GetFirstRow() * kColumns;
    for (int i = 0; i < kTexCells; ++i)
    {
        const RECT cell = GetCellRect(i);
        if (point.x < cell.left || point.x >= cell.right || point.y < cell.top || point.y >= cell.bottom) continue;
        const int entry = first + i;
        // Empty cells after the last entry and the current selection ignore the click, so neither
        // raises a bit nor notifies the dialog.
        if (entry >= m_pList->GetCount() || entry == m_nSelected) return;
        m_dwMask |= ES_BI_IMAGE2;
        if ((m_pBrush && m_pBrush->m_byType == ES_BRUSH_TEXTURE) || m_nWrap >= 0) m_dwMask |= ES_BI_TYPE;
        m_nSelected = entry;
        NotifyDialog();
        Changed();
        return;
    }
}

LRESULT epTabBrushTexture::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    m_scroll.OnScroll((int)LOWORD(wParam));
    // The strip holds only the rows that were visible before the scroll.
    DiscardStrip();
    Invalidate(FALSE);
    return 0;
}

void epTabBrushTexture::DiscardStrip()
{
    delete m_pStrip;
    // A null pointer is what makes PaintGrid build a new strip.
    m_pStrip = nullptr;
}

void epTabBrushTexture::BuildStrip(int cellW, int cellH)
{
    // The 7 pixels leave room for the selection rings. In a cell 80 wide the thumbnail is 73 wide
    // from 3 to 76, and the widest ring runs from 0 to 79, one pixel short of the next cell.
    const int tw = std::max(1, cellW - 7), th = std::max(1, cellH - 7);
    m_pStrip = new Gdiplus::Bitmap(tw * kColumns, th * kRows, Gdiplus::PixelFormat32bppARGB);
    // The row and count are recorded so that PaintGrid can tell when the strip is out of date.
    m_nStripRow = GetFirstRow();
    m_nStripCount = m_pList->GetCount();
    Gdiplus::Graphics g(m_pStrip);
    // Cells without a thumbnail stay transparent and let the window colour through.
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    const int first = m_nStripRow * kColumns;
    for (int i = 0; i < kTexCells && first + i < m_nStripCount; ++i)
        if (esImageItem* item = m_pList->GetImage(first + i); item && item->GetThumbnail())
            g.DrawImage(item->GetThumbnail(), (i % kColumns) * tw, (i / kColumns) * th, tw, th);
}

void epTabBrushTexture::OnPaint()
{
    CPaintDC dc(this);
    PaintGrid(&dc);
}

void epTabBrushTexture::PaintGrid(CDC* dc)
{
    RECT frame{};
    if (!GetItemRect(IDC_EPIMG_AREA, &frame)) return;
    if (!xVisualControl::DrawBoxBody(dc->GetSafeHdc(), zRect(frame.left, frame.top, frame.right, frame.bottom), 0))
        dc->Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT area = GetGridArea();
    if (area.right <= area.left || area.bottom <= area.top) return;
    const int w = (area.right - area.left) / kColumns, h = (area.bottom - area.top) / kRows;
    // The count is compared as well as the row, because a new entry can land in a visible cell
    // without any scrolling.
    if (m_pStrip && (m_nStripRow != GetFirstRow() || m_nStripCount != m_pList->GetCount())) DiscardStrip();
    if (!m_pStrip) BuildStrip(w, h);
    xMemDC mem(dc, &area);
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    const int tw = std::max(1, w - 7), th = std::max(1, h - 7);
    const int first = GetFirstRow() * kColumns;
    {
        // The block ends the GDI+ drawing before plain GDI draws the frames on the same surface,
        // so the frames end up on top.
        Gdiplus::Graphics g(mem.GetSafeHdc());
        for (int i = 0; i < kTexCells && first + i < m_pList->GetCount(); ++i)
        {
            const int x = (i % kColumns) * w + 3, y = (i / kColumns) * h + 3;
            g.DrawImage(m_pStrip, Gdiplus::Rect(x, y, tw, th), (i % kColumns) * tw, (i / kColumns) * th, tw, th,
                        Gdiplus::UnitPixel);
        }
    }
    HDC hdc = mem.GetSafeHdc();
    for (int i = 0; i < kTexCells && first + i < m_pList->GetCount(); ++i)
    {
        RECT thumb{(i % kColumns) * w + 3, (i / kColumns) * h + 3, 0, 0};
        thumb.right = thumb.left + tw;
        thumb.bottom = thumb.top + th;
        epFrameIn(hdc, thumb, 0x404040);
        RECT inner = thumb;
        TexInflate(inner, -1);
        epFrameIn(hdc, inner, RGB(255, 255, 255));
        if (first + i != m_nSelected) continue;
        // Three nested one-pixel frames make a ring 3 pixels thick around the thumbnail without
        // covering it.
        for (int grow : {1, 2, 3})
        {
            RECT ring = thumb;
            TexInflate(ring, grow);
            epFrameIn(hdc, ring, ::GetSysColor(COLOR_HIGHLIGHT));
        }
    }
    mem.EndPaint(SRCCOPY);
    RedrawDialogPreview();
}

int epTabBrushTexture::ApplyToBrush()
{
    if (!m_pBrush || !(m_dwMask & ES_BI_TYPE)) return 0;
    // All fields are checked before the brush is touched, so a refused value leaves it as it was.
    // An empty scale field is allowed and means that the scale was not set.
    if (!m_scale.IsEmpty() && !m_scale.UpdateData(TRUE)) return 0;
    if (!m_bright.UpdateData(TRUE) || !m_contrast.UpdateData(TRUE)) return 0;
    if (m_pBrush->m_byType == ES_BRUSH_TEXTURE)
        m_pBrush->ResetFlags(0);
    else
    {
        m_pBrush->Clear();
        m_pBrush->m_byType = ES_BRUSH_TEXTURE;
        m_pBrush->NormalMasks(0);
        // After Clear there is no picture or wrap mode left in the brush, so both are marked as
        // changed.
        m_dwMask |= ES_BI_IMAGE2 | ES_BI_STYLE_BYTE1;
    }
    // With no selected entry the picture is not written, and a brush that was already a texture
    // keeps its own.
    if (esImageItem* item = m_pList->GetImage(m_nSelected))
    {
        m_pBrush->OnChange(ES_BI_IMAGE2);
        m_pBrush->SetImage2(item->GetDtImg());
    }
    // Written only if the user changed it and it lies in range: 75 is stored as 0.75, while 0 for
    // no scale is passed over.
    if ((m_dwMask & ES_BI_SCALE) && m_nScale >= 10 && m_nScale <= 200)
    {
        m_pBrush->m_fTextureScale = (float)m_nScale / 100.0f;
        m_pBrush->OnChange(ES_BI_SCALE);
    }
    if (m_nWrap >= 0)
    {
        m_pBrush->OnChange(ES_BI_STYLE_BYTE1);
        // Replaces the three wrap bits and keeps the rest of the word: 0x73 with mode 2 becomes
        // 0x13 | 0x40 = 0x53.
        m_pBrush->m_dwImgAdjust[0] = (m_pBrush->m_dwImgAdjust[0] & ~kTexWrapBits) | (((DWORD)m_nWrap << 5) & kTexWrapBits);
    }
    ApplyAttrib();
    return 1;
}

int epTabBrushTexture::DrawPreview(CDC* dc, RECT* rect, int)
{
    esImageItem* item = m_pList->GetImage(m_nSelected);
    if (!dc || !rect || !item) return 0;
    // The rectangle is filled first, so transparent parts of the texture show the dialog's face
    // colour and not the previous preview.
    dc->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    esImage image(item);
    eg_gui::GDC gdc(dc->GetSafeHdc());
    // The attributes are applied while drawing, so the preview follows the controls without a
    // prepared bitmap. The picture is drawn at full opacity, whatever alpha the caller passes.
    image.Draw(&gdc, rect, &m_attrib, 255);
    return 1;
}
