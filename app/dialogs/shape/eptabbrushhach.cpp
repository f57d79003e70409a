// The fill dialog's hatch page.
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/dialogs/controls/epareapaint.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <gdiplus.h>

#include <algorithm>

#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr int kHachBitmapStyles = 54; // 53 graphics-layer hatches and the solid swatch
// The swatches are numbered from 0, so the solid one is the last of the 54, which fill the grid of
// 9 columns and 6 rows exactly.
constexpr int kHachSolidStyle = 53;
constexpr int kHachVectorColumns = 5;
constexpr int kHachVectorRows = 3;
constexpr int kHachBitmapColumns = 9;
constexpr int kHachBitmapRows = 6;
constexpr int kHachBitmapGap = 5;
constexpr DWORD kHachCompleteBits = 0xFFFFE0;

// Tab order is template order. The swatch area is a placeholder the page paints over.
#include "app/dialogs/shape/eptabbrushhach.dlg.h"

// The base class is given only the dialog's id, so the template must be registered under it before
// the window is created. The page's constructor sees to that.
void RegisterHachTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABBRUSHHACH, kHachTemplate);
}

// Changes the rectangle in place; negative amounts shrink it.
void HachInflate(RECT* r, int dx, int dy)
{
    r->left -= dx;
    r->top -= dy;
    r->right += dx;
    r->bottom += dy;
}

bool HachContains(const RECT* r, POINT p)
{
    return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

// A colour of the page at the alpha; 0 (no colour) stays transparent.
DWORD HachWithAlpha(DWORD ep, int alpha)
{
    if (!ep) return 0;
    // The colour's own alpha is replaced, not combined: 0xFF336699 at 128 becomes 0x80336699.
    return (esColorSet::GetColor(ep) & 0xFFFFFF) | ((DWORD)(alpha & 0xFF) << 24);
}
} // namespace

// The index of a text is what the brush stores as its hatch option, so the order is part of the
// data and entries can't be moved. Index 2 is 100 %, which the swatches and the preview fall back
// on.
const WCHAR* const epTabBrushHach::kSizeTexts[epTabBrushHach::kSizeCount] = {
    u" 50 %",  u" 75 %",  u" 100 %", u" 125 %", u" 150 %", u" 175 %", u" 200 %",
    u" 250 %", u" 300 %", u" 350 %", u" 400 %", u" 450 %", u" 500 %"};

// The colour buttons have no entry here; their changes arrive through OnChangeNotify. WM_VSCROLL
// is taken as a raw message, so its handler unpacks the scroll code itself.
BEGIN_MESSAGE_MAP(epTabBrushHach, epBrushPage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_HACH_BITMAP, OnModeClicked)
ON_BN_CLICKED(IDC_HACH_VECTOR, OnModeClicked)
ON_CBN_SELCHANGE(IDC_HACH_SIZE, OnSelchangeSize)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

epTabBrushHach::epTabBrushHach(esBrushInfo* brush, CWnd* parent)
    : epBrushPage(IDD_EPTABBRUSHHACH, parent), m_pBrush(brush), m_nStyleCount(esHatchBrushEx::m_nHatchExCount)
{
    RegisterHachTemplate();
    if (!brush) return;
    // Takes over what the brush can give. Fields that aren't usable keep the page's defaults, and
    // so does everything if the brush is not a hatch. The type bit is set in a mode's mask only
    // when the brush supplies all that mode needs.
    if (brush->IsUsable(ES_BI_TYPE))
    {
        const BYTE kind = brush->m_byType;
        if (kind == ES_BRUSH_HATCH || kind == ES_BRUSH_HATCH_EX)
        {
            const BOOL hasStyle = brush->IsUsable(ES_BI_HATCH_STYLE);
            if (kind == ES_BRUSH_HATCH)
            {
                m_nMode = 0;
                // Styles above the table fill solidly, as the solid swatch does.
                if (hasStyle) m_nBitmapStyle = std::clamp(brush->m_nHatchStyle, 0, kHachSolidStyle);
                if (hasStyle) m_dwBitmapMask = ES_BI_TYPE;
            }
            else
            {
                m_nMode = 1;
                // Unlike the bitmap styles, a vector style outside the table isn't clamped but
                // counts as not known.
                const BOOL knownStyle = hasStyle && brush->m_nHatchStyle >= 0 && brush->m_nHatchStyle < m_nStyleCount;
                if (knownStyle) m_nVectorStyle = brush->m_nHatchStyle;
                const BOOL hasScale = brush->IsUsable(ES_BI_HATCH_OPTION) && brush->m_byHatchOption < kSizeCount;
                // -1 means that no size is known; the combo box then shows no selection.
                m_nScale = hasScale ? brush->m_byHatchOption : -1;
                // A vector hatch needs both a style and a size, so either one alone doesn't set
                // the type.
                if (knownStyle && hasScale) m_dwVectorMask = ES_BI_TYPE;
            }
            if (brush->IsUsable(ES_BI_HATCH_COLOR)) m_crFore = brush->m_crHatch;
            if (brush->IsUsable(ES_BI_HATCH_BACK)) m_crBack = brush->m_crHatchBack;
            // 0 stands for no background and must stay 0, so only a real colour is converted.
            if (m_crBack) m_crBack = esColorSet::MakeEpColorForAlpha(m_crBack, 255);
            m_crFore = esColorSet::MakeEpColorForAlpha(m_crFore, 255);
            // A foreground of 0 would be drawn fully transparent by HachWithAlpha, so a colour is
            // put in its place.
            if (!m_crFore) m_crFore = 0xFF01;
        }
    }
    else if (brush->m_byType == ES_BRUSH_HATCH_EX && brush->m_byHatchOption < kSizeCount)
        m_nScale = brush->m_byHatchOption;
}

void epTabBrushHach::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HACH_FORE, m_fore);
    DDX_Control(dx, IDC_HACH_BACK, m_back);
    DDX_Control(dx, IDC_HACH_SCROLL, m_scroll);
}

BOOL epTabBrushHach::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The page paints the swatches itself where the placeholder lies.
    if (CWnd* area = GetDlgItem(IDC_HACH_AREA)) area->ShowWindow(SW_HIDE);

    RECT area{};
    // The placeholder is hidden but keeps its place, and the whole swatch layout is measured from
    // it.
    GetItemRect(IDC_HACH_AREA, &area);
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The bar stands 2 pixels inside the frame, next to the area GetSwatchArea leaves for the
    // swatches. The two must keep the same width and inset.
    m_scroll.MoveWindow(area.right - bar - 2, area.top + 2, bar, area.bottom - area.top - 4, FALSE);
    // Rounds up, so a last row that isn't full can be scrolled to: 23 styles in 5 columns make 5
    // rows.
    const int rows = (m_nStyleCount + kHachVectorColumns - 1) / kHachVectorColumns;
    // Scrolls so that the chosen style shows in the last of the three visible rows. Style 17 is in
    // row 3, so row 1 comes first; rows 0 to 2 need no scrolling.
    epSetRowScroll(m_scroll, rows, kHachVectorRows, std::max(0, m_nVectorStyle / kHachVectorColumns - 2), FALSE);

    for (const WCHAR* text : kSizeTexts) SendDlgItemMessage(IDC_HACH_SIZE, CB_ADDSTRING, 0, (LPARAM)text);
    // A size of -1 clears the combo box's selection.
    SendDlgItemMessage(IDC_HACH_SIZE, CB_SETCURSEL, (WPARAM)m_nScale, 0);

    m_back.EnableNoneButton(1, nullptr);
    m_fore.SetNotifyProtocol(IDN_HACH_FORE);
    m_back.SetNotifyProtocol(IDN_HACH_BACK);
    m_fore.InitColor(m_crFore);
    m_back.InitColor(m_crBack);
    CheckRadioButton(IDC_HACH_BITMAP, IDC_HACH_VECTOR, m_nMode ? IDC_HACH_VECTOR : IDC_HACH_BITMAP);
    ShowModeControls();
    return TRUE;
}

void epTabBrushHach::ShowModeControls()
{
    VisibleDlgItem(IDC_HACH_SCROLL, m_nMode == 1);
    VisibleDlgItem(IDC_HACH_SIZE, m_nMode == 1);
    VisibleDlgItem(IDC_HACH_SIZE_LABEL, m_nMode == 1);
}

// The kind the brush has now, before this page is applied. The handlers use it to tell whether a
// single change is enough or the hatch must first be complete. Without a brush it is
// ES_BRUSH_NONE, which matches neither hatch kind.
BYTE epTabBrushHach::BrushKind() const
{
    return m_pBrush ? m_pBrush->m_byType : (BYTE)ES_BRUSH_NONE;
}

// Before the scroll bar exists, this gives the row that OnInitDialog will scroll to.
int epTabBrushHach::GetFirstRow() const
{
    return m_scroll.m_hWnd ? m_scroll.GetScrollPos() : std::max(0, m_nVectorStyle / kHachVectorColumns - 2);
}

// The page can be applied when the current mode's mask has the type bit and at least one of the
// kHachCompleteBits. The other mode's mask plays no part.
BOOL epTabBrushHach::IsComplete() const
{
    const DWORD mask = GetMask(m_nMode);
    return (mask & ES_BI_TYPE) && (mask & kHachCompleteBits);
}

// The area inside the frame: 2 pixels off each side, then the scroll bar's width in vector mode or
// 4 more pixels around in bitmap mode, which leave room for the selection frame. FALSE when there
// is no window or nothing is left to draw in.
BOOL epTabBrushHach::GetSwatchArea(RECT* area)
{
    if (!m_hWnd || !GetItemRect(IDC_HACH_AREA, area)) return FALSE;
    HachInflate(area, -2, -2);
    if (m_nMode == 1)
        area->right -= ::GetSystemMetrics(SM_CXVSCROLL);
    else
        HachInflate(area, -4, -4);
    return area->right > area->left && area->bottom > area->top;
}

// Vector styles run along the rows. With row 1 first, style 17 is in column 2 of visible row 3 - 1
// = 2. Styles scrolled out of view have no cell and give FALSE, so they can't be hit.
BOOL epTabBrushHach::GetVectorCell(int style, RECT* cell)
{
    RECT area{};
    if (style < 0 || style >= m_nStyleCount || m_nMode != 1 || !GetSwatchArea(&area)) return FALSE;
    const int w = (area.right - area.left) / kHachVectorColumns, h = (area.bottom - area.top) / kHachVectorRows;
    const int row = style / kHachVectorColumns - GetFirstRow();
    if (row < 0 || row >= kHachVectorRows) return FALSE;
    const int x = area.left + (style % kHachVectorColumns) * w, y = area.top + row * h;
    *cell = RECT{x, y, x + w, y + h};
    return TRUE;
}

// Bitmap styles run down the columns instead: style 20 is in column 3, row 2.
BOOL epTabBrushHach::GetBitmapCell(int style, RECT* cell)
{
    RECT area{};
    if (style < 0 || style >= kHachBitmapStyles || m_nMode != 0 || !GetSwatchArea(&area)) return FALSE;
    // The 40 and 25 are the gaps between the cells: 8 between 9 columns and 5 between 6 rows, at
    // kHachBitmapGap each. They must change with those constants, here and in DrawBitmapSwatches.
    const int w = (area.right - area.left - 40) / kHachBitmapColumns, h = (area.bottom - area.top - 25) / kHachBitmapRows;
    const int column = style / kHachBitmapRows, row = style % kHachBitmapRows;
    const int x = area.left + column * (w + kHachBitmapGap), y = area.top + row * (h + kHachBitmapGap);
    *cell = RECT{x, y, x + w, y + h};
    return TRUE;
}

void epTabBrushHach::OnPaint()
{
    CPaintDC dc(this);
    DrawSwatches(&dc);
}

// The swatches go through a buffer the size of the area, so the draw methods get a rectangle that
// starts at 0, 0. The frame is drawn afterwards, straight to the page, around the whole
// placeholder.
void epTabBrushHach::DrawSwatches(CDC* dc)
{
    RECT area{};
    if (!GetSwatchArea(&area)) return;
    {
        xMemDC mem(dc, &area);
        mem.FillBack(::GetSysColor(COLOR_WINDOW));
        const RECT local{0, 0, area.right - area.left, area.bottom - area.top};
        if (m_nMode == 1)
            DrawVectorSwatches(&mem, local);
        else
            DrawBitmapSwatches(&mem, local);
        mem.EndPaint(SRCCOPY);
    }
    RECT frame{};
    GetItemRect(IDC_HACH_AREA, &frame);
    // Where the visual style draws no box, a plain sunken edge is used.
    if (!xVisualControl::DrawBoxBody(dc->GetSafeHdc(), zRect(frame.left, frame.top, frame.right, frame.bottom), 0))
        dc->Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

// Lays the cells out as GetVectorCell does, but in the buffer's coordinates. The two must agree or
// a press would pick another style than the one shown.
void epTabBrushHach::DrawVectorSwatches(CDC* dc, const RECT& area)
{
    const int w = (area.right - area.left) / kHachVectorColumns, h = (area.bottom - area.top) / kHachVectorRows;
    const DWORD fore = HachWithAlpha(m_crFore, 255), back = HachWithAlpha(m_crBack, 255);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int first = GetFirstRow();
    eg_gui::GDC gdc(dc->GetSafeHdc());
    for (int r = 0; r < kHachVectorRows; r++)
        for (int c = 0; c < kHachVectorColumns; c++)
        {
            const int style = (first + r) * kHachVectorColumns + c;
            // Styles only go up from here, so the first one past the end finishes the drawing.
            if (style >= m_nStyleCount) return;
            RECT swatch{area.left + c * w + 2, area.top + r * h + 4, area.left + c * w + w - 1, area.top + r * h + h - 4};
            // The last argument is a size index. The swatches are shown at index 2, 100 %,
            // whatever size is chosen; the preview shows the chosen one.
            esHatchBrushEx::FillRectangle(&gdc, style, &swatch, fore, back, 2);
            if (style == m_nVectorStyle)
            {
                // Three one-pixel frames, growing from inside to outside the swatch's edge, make a
                // thick ring. The white frame inside sets it off from the pattern.
                for (int grow : {1, 0, -1})
                {
                    RECT ring = swatch;
                    HachInflate(&ring, grow, grow);
                    epFrameIn(dc->GetSafeHdc(), ring, highlight);
                }
                RECT inner = swatch;
                HachInflate(&inner, -2, -2);
                epFrameIn(dc->GetSafeHdc(), inner, RGB(255, 255, 255));
            }
            else
            {
                epFrameIn(dc->GetSafeHdc(), swatch, 0x404040);
                RECT inner = swatch;
                HachInflate(&inner, -1, -1);
                epFrameIn(dc->GetSafeHdc(), inner, RGB(255, 255, 255));
            }
        }
}

// Repeats the layout of GetBitmapCell in the buffer's coordinates; the two must stay alike.
void epTabBrushHach::DrawBitmapSwatches(CDC* dc, const RECT& area)
{
    const int w = (area.right - area.left - 40) / kHachBitmapColumns, h = (area.bottom - area.top - 25) / kHachBitmapRows;
    if (w <= 0 || h <= 0) return;
    const Gdiplus::Color fore((Gdiplus::ARGB)HachWithAlpha(m_crFore, 255));
    const Gdiplus::Color back((Gdiplus::ARGB)HachWithAlpha(m_crBack, 255));
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    for (int style = 0; style < kHachBitmapStyles; style++)
    {
        const int column = style / kHachBitmapRows, row = style % kHachBitmapRows;
        const int x = area.left + column * (w + kHachBitmapGap), y = area.top + row * (h + kHachBitmapGap);
        // GDI+ has hatch styles 0 to 52, so the last swatch is filled plainly with the foreground.
        if (style == kHachSolidStyle)
        {
            Gdiplus::SolidBrush solid(fore);
            graphics.FillRectangle(&solid, x, y, w, h);
        }
        else
        {
            Gdiplus::HatchBrush hatch((Gdiplus::HatchStyle)style, fore, back);
            // Hatch patterns are aligned to the rendering origin, not to the filled rectangle.
            // Moving it to each cell starts every pattern at the cell's corner.
            graphics.SetRenderingOrigin(x, y);
            graphics.FillRectangle(&hatch, x, y, w, h);
        }
        RECT cell{x, y, x + w, y + h};
        if (!xVisualControl::DrawBoxBody(dc->GetSafeHdc(), zRect(x, y, x + w, y + h), 0))
            epFrameIn(dc->GetSafeHdc(), cell, ::GetSysColor(COLOR_BTNSHADOW));
        if (style == m_nBitmapStyle)
        {
            // The selection is two frames outside the cell. They reach 2 pixels out, which fits in
            // the gap of 5 and the margin of 4.
            HachInflate(&cell, 1, 1);
            epFrameIn(dc->GetSafeHdc(), cell, highlight);
            HachInflate(&cell, 1, 1);
            epFrameIn(dc->GetSafeHdc(), cell, highlight);
        }
    }
}

// SendMessage returns after the owner has handled the change, so the masks and values must be up
// to date before this is called.
void epTabBrushHach::Changed()
{
    if (xDialog* owner = GetParentDialog()) owner->SendMessage(EPM_BRUSHPAGECHANGED, 0, 0);
    if (m_hWnd) Invalidate(FALSE);
}

void epTabBrushHach::OnLButtonDown(UINT flags, CPoint point)
{
    xDialog::OnLButtonDown(flags, point);
    RECT area{};
    if (!GetSwatchArea(&area) || !HachContains(&area, point)) return;
    if (m_nMode == 1)
    {
        for (int style = 0; style < m_nStyleCount; style++)
        {
            RECT cell{};
            if (!GetVectorCell(style, &cell) || !HachContains(&cell, point)) continue;
            m_dwVectorMask |= ES_BI_HATCH_STYLE;
            // A brush that is already a vector hatch needs only the new style. Any other needs a
            // size as well, and until one is chosen the type stays unset.
            if (BrushKind() == ES_BRUSH_HATCH_EX || m_nScale >= 0) m_dwVectorMask |= ES_BI_TYPE;
            m_nVectorStyle = style;
            Changed();
            return;
        }
        return;
    }
    for (int style = 0; style < kHachBitmapStyles; style++)
    {
        RECT cell{};
        if (!GetBitmapCell(style, &cell)) continue;
        // The cell is widened to take in its selection frame. With gaps of 5, cells grown by 2
        // still don't overlap.
        HachInflate(&cell, 2, 2);
        if (!HachContains(&cell, point)) continue;
        // A bitmap hatch has no size, so choosing a style is enough to set the type.
        m_dwBitmapMask |= ES_BI_HATCH_STYLE | ES_BI_TYPE;
        m_nBitmapStyle = style;
        Changed();
        return;
    }
}

// The colours are shared by both modes, but the change is noted only in the mask of the current
// one. The type bit follows if the brush is already of that kind or the mode has what it needs: a
// style, and for vector hatches a size too.
BOOL epTabBrushHach::OnChangeNotify(UINT id, long value)
{
    if (id != IDN_HACH_FORE && id != IDN_HACH_BACK) return xDialog::OnChangeNotify(id, value);
    const DWORD colour = (DWORD)value;
    DWORD bit;
    if (id == IDN_HACH_FORE)
    {
        m_crFore = esColorSet::MakeEpColorForAlpha(colour, 255);
        bit = ES_BI_HATCH_COLOR;
    }
    else
    {
        // 0 comes from the button for no colour and is kept, which makes the background
        // transparent.
        m_crBack = colour ? esColorSet::MakeEpColorForAlpha(colour, 255) : 0;
        bit = ES_BI_HATCH_BACK;
    }
    if (m_nMode == 1)
    {
        m_dwVectorMask |= bit;
        if (BrushKind() == ES_BRUSH_HATCH_EX || (m_nVectorStyle >= 0 && m_nScale >= 0)) m_dwVectorMask |= ES_BI_TYPE;
    }
    else
    {
        m_dwBitmapMask |= bit;
        if (BrushKind() == ES_BRUSH_HATCH || m_nBitmapStyle >= 0) m_dwBitmapMask |= ES_BI_TYPE;
    }
    Changed();
    return TRUE;
}

void epTabBrushHach::OnModeClicked()
{
    // Each mode keeps its own mask and style, so switching back and forth loses nothing.
    m_nMode = IsDlgButtonChecked(IDC_HACH_VECTOR) ? 1 : 0;
    ShowModeControls();
    // The OK button follows the mode's own mask, and the preview the mode's fill.
    Changed();
}

void epTabBrushHach::OnSelchangeSize()
{
    const int sel = (int)SendDlgItemMessage(IDC_HACH_SIZE, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected; the size then stays as it was.
    if (sel < 0) return;
    m_nScale = sel;
    m_dwVectorMask |= ES_BI_HATCH_OPTION;
    if (BrushKind() == ES_BRUSH_HATCH_EX || m_nVectorStyle >= 0) m_dwVectorMask |= ES_BI_TYPE;
    Changed();
}

LRESULT epTabBrushHach::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    if (m_nMode != 1) return 0;
    m_scroll.OnScroll((int)LOWORD(wParam));
    // The new position isn't stored by the page; the next paint reads it from the scroll bar
    // through GetFirstRow.
    Invalidate(FALSE);
    return 0;
}

// Returns 0 and leaves the brush alone when the page isn't complete, 1 when it was written.
int epTabBrushHach::ApplyToBrush()
{
    if (!m_pBrush || !IsComplete()) return 0;
    const BYTE kind = m_nMode == 1 ? ES_BRUSH_HATCH_EX : ES_BRUSH_HATCH;
    const DWORD mask = GetMask(m_nMode);
    if (m_pBrush->m_byType == kind)
    {
        // A brush of the same kind has its flags reset and then gets only the bits the user
        // changed.
        m_pBrush->ResetFlags(0);
        for (DWORD bit : {(DWORD)ES_BI_HATCH_STYLE, (DWORD)ES_BI_HATCH_COLOR, (DWORD)ES_BI_HATCH_BACK})
            if (mask & bit) m_pBrush->OnChange(bit);
        if (kind == ES_BRUSH_HATCH_EX && (mask & ES_BI_HATCH_OPTION)) m_pBrush->OnChange(ES_BI_HATCH_OPTION);
    }
    else
    {
        // Clear resets the alpha; the dialog sets it after the page.
        m_pBrush->Clear();
        m_pBrush->m_byType = kind;
        m_pBrush->NormalMasks(0);
    }
    if (m_nMode == 1)
    {
        // A negative style or size means none was chosen, so the brush keeps its own value.
        if (m_nVectorStyle >= 0) m_pBrush->m_nHatchStyle = m_nVectorStyle;
        if (m_nScale >= 0) m_pBrush->m_byHatchOption = (BYTE)m_nScale;
    }
    else if (m_nBitmapStyle >= 0)
        m_pBrush->m_nHatchStyle = m_nBitmapStyle;
    // Both colours are written whatever the mask says; for a brush of the same kind the flags
    // above tell which of them changed.
    m_pBrush->m_crHatch = m_crFore;
    m_pBrush->m_crHatchBack = m_crBack;
    return 1;
}

// Draws the current mode's hatch and returns 1, or returns 0 with nothing drawn while that mode's
// type bit is unset.
int epTabBrushHach::DrawPreview(CDC* dc, RECT* rect, int alpha)
{
    if (!dc || !rect) return 0;
    const DWORD fore = HachWithAlpha(m_crFore, alpha), back = HachWithAlpha(m_crBack, alpha);
    if (m_nMode == 0 && (m_dwBitmapMask & ES_BI_TYPE))
    {
        // Setting the type doesn't require a style when the brush is already of this kind, so one
        // has to be put in here.
        const int style = m_nBitmapStyle < 0 ? 5 : m_nBitmapStyle;
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        const INT w = rect->right - rect->left, h = rect->bottom - rect->top;
        if (style >= kHachSolidStyle)
        {
            Gdiplus::SolidBrush solid(Gdiplus::Color((Gdiplus::ARGB)fore));
            graphics.FillRectangle(&solid, (INT)rect->left, (INT)rect->top, w, h);
        }
        else
        {
            Gdiplus::HatchBrush hatch((Gdiplus::HatchStyle)style, Gdiplus::Color((Gdiplus::ARGB)fore),
                                      Gdiplus::Color((Gdiplus::ARGB)back));
            // Starts the pattern at the preview's corner, as in the swatches, so it doesn't depend
            // on where the preview lies.
            graphics.SetRenderingOrigin(rect->left, rect->top);
            graphics.FillRectangle(&hatch, (INT)rect->left, (INT)rect->top, w, h);
        }
        return 1;
    }
    if (m_nMode == 1 && (m_dwVectorMask & ES_BI_TYPE))
    {
        eg_gui::GDC gdc(dc->GetSafeHdc());
        // A missing style falls back to the first one and a missing size to index 2, the size the
        // swatches are drawn at.
        esHatchBrushEx::FillRectangle(&gdc, m_nVectorStyle < 0 ? 0 : m_nVectorStyle, rect, fore, back,
                                      (BYTE)(m_nScale < 0 ? 2 : m_nScale));
        return 1;
    }
    return 0;
}
