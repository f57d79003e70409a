// The page setup dialog: its tabs, the content check, and the miniature of the sheet.
#include "app/dialogs/page/epdlgpageprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <gdiplus.h>

#include <algorithm>

#include "app/dialogs/page/eptabbkpage.h"
#include "app/dialogs/page/eptabpagemode.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr WORD kIdsScopeSection = 3309;
constexpr WORD kIdsScopeDocument = 3320;
constexpr WORD kIdsScopePage = 3321;
constexpr WORD kIdsPageSizeTab = 2391;
constexpr WORD kIdsPageModeTab = 2146;
constexpr WORD kIdsBackgroundTab = 2405;
constexpr WORD kIdsNarrowContent = 2406;
constexpr WORD kIdsLowContent = 2407;
// The least content width and height: 2 cm.
constexpr int kMinContent = 200;

// Colour-set colours of the miniature: the page, the gutter's checker, text lines, corner marks.
constexpr DWORD kPageColor = 65282;
constexpr DWORD kCheckerColor = 32513;
constexpr DWORD kLineColor = 24321;
constexpr DWORD kMarkColor = 65284;

// Sides a gutter lies on.
constexpr int kSideLeft = 1;
constexpr int kSideTop = 2;
constexpr int kSideRight = 4;
constexpr int kSideBottom = 8;

#include "app/dialogs/page/epdlgpageprop.dlg.h"

void RegisterPagePropTemplate()
{
    epRegisterDialogTemplate(IDD_PAGEPROP, kPagePropTemplate);
}

int PagePropHalf(int v)
{
    return v / 2;
}

// A colour-set colour blended over another, as a COLORREF.
COLORREF PagePropBlend(DWORD color, DWORD back)
{
    return (COLORREF)esColorSet::GetGdiColorEx(color, back);
}

void PagePropLine(CDC* dc, DWORD argb, POINT from, POINT to, bool dotted)
{
    Gdiplus::Graphics graphics(dc->m_hDC);
    Gdiplus::Pen pen(Gdiplus::Color(argb), 1.0f);
    if (dotted) pen.SetDashStyle(Gdiplus::DashStyleDot);
    graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgPageProp, xDialog)
ON_BN_CLICKED(IDC_PAGEPROP_OK, OnOk)
ON_BN_CLICKED(IDC_PAGEPROP_CANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgPageProp::epDlgPageProp(esPropManager* manager, CWnd* parent)
    : xDialog(IDD_PAGEPROP, parent), m_pManager(manager)
{
    RegisterPagePropTemplate();
}

epDlgPageProp::~epDlgPageProp()
{
    delete m_pPreviewBack;
    if (m_hChecker) ::DeleteObject(m_hChecker);
}

void epDlgPageProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAGEPROP_TAB, m_tab);
    DDX_Control(dx, IDC_PAGEPROP_SCOPE, m_scope);
}

BOOL epDlgPageProp::OnInitDialog()
{
    xDialog::OnInitDialog();
    for (WORD id : {kIdsScopeSection, kIdsScopeDocument, kIdsScopePage}) m_scope.AddString(eString(id));
    m_scope.SetCurSel(0);

    esPropGroup* group = m_pManager ? m_pManager->FindGroup(ES_PROP_MASTER) : nullptr;
    esPropItem* mode = group ? group->Find(ES_PROP_DAIS) : nullptr;
    m_pSizeTab = new epTabPageSize(group, mode == nullptr, this, &m_tab);
    if (!m_tab.AddPage(m_pSizeTab, IDD_PAGESIZE, kIdsPageSizeTab)) m_pSizeTab = nullptr;
    if (mode)
    {
        m_pModeTab = new epTabPageMode(m_pManager, this, &m_tab);
        if (!m_tab.AddPage(m_pModeTab, IDD_PAGEMODE, kIdsPageModeTab)) m_pModeTab = nullptr;
        m_pBkTab = new epTabBkPage(m_pManager, this, &m_tab);
        if (!m_tab.AddPage(m_pBkTab, IDD_PAGEBK, kIdsBackgroundTab)) m_pBkTab = nullptr;
    }
    for (xDialog* page : {(xDialog*)m_pSizeTab, (xDialog*)m_pModeTab, (xDialog*)m_pBkTab})
        if (page) page->HideDlgItem(IDC_PAGESIZE_PREVIEW);
    if (m_pSizeTab) m_pSizeTab->OnTabActive();
    return TRUE;
}

int epDlgPageProp::GetPageMode() const
{
    return m_pModeTab ? m_pModeTab->m_nMode : -1;
}

int epDlgPageProp::Spacing() const
{
    return m_pModeTab ? m_pModeTab->m_nSpacing : 0;
}

BOOL epDlgPageProp::LineOn() const
{
    return m_pModeTab ? m_pModeTab->m_bLineOn : FALSE;
}

DWORD epDlgPageProp::LineColor() const
{
    return m_pModeTab ? m_pModeTab->GetLineColor() : 0;
}

SIZE epDlgPageProp::ContentSize(int mode, int w, int h, int l, int t, int r, int b, int g, int p, int o, int s)
{
    switch (mode)
    {
    case 0: return SIZE{w - l - r - (p == 0 ? g : 0), h - t - b - (p != 0 ? g : 0)};
    case 1: return SIZE{w - l - r - g, h - t - b};
    case 3:
    case 4: return SIZE{PagePropHalf(w - l - r - s - g), h - t - b};
    case 2:
        if (o == 0) return SIZE{PagePropHalf(w - l - r), PagePropHalf(PagePropHalf(h - t - b - g))};
        return SIZE{PagePropHalf(PagePropHalf(w - l - r - g)), PagePropHalf(h - t - b)};
    case 5:
    case 6: return SIZE{PagePropHalf(PagePropHalf(w - l - r - g)), PagePropHalf(h - t - b)};
    default: return SIZE{w, h};
    }
}

BOOL epDlgPageProp::ValidateContentSize()
{
    if (!m_pSizeTab) return TRUE;
    const epTabPageSize& t = *m_pSizeTab;
    const SIZE content = ContentSize(GetPageMode(), t.m_nWidth, t.m_nHeight, t.m_nInside, t.m_nTop, t.m_nOutside,
                                     t.m_nBottom, t.m_nGutter, t.m_nGutterPos, t.m_nOrientation, Spacing());
    if (content.cx < kMinContent)
    {
        esMsgBox(kIdsNarrowContent, MB_ICONINFORMATION);
        return FALSE;
    }
    if (content.cy < kMinContent)
    {
        esMsgBox(kIdsLowContent, MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

void epDlgPageProp::OnOkClicked()
{
    if (!m_tab.CheckData()) return;
    if (!ValidateContentSize()) return;
    const int sel = m_scope.GetCurSel();
    m_nScope = sel < 0 ? 0 : sel;
    EndDialog(IDOK);
}

void epDlgPageProp::OnOk()
{
    OnOkClicked();
}

void epDlgPageProp::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------- the miniature

void epDlgPageProp::DrawPreview(CDC* dc, const RECT& area)
{
    if (!dc || !m_pSizeTab) return;
    RECT target = area;
    xMemDC mem(dc, &target);
    if (!mem.m_hDC) return;
    const SIZE areaSize{area.right - area.left, area.bottom - area.top};
    if (!m_pPreviewBack || m_previewBackSize.cx != areaSize.cx || m_previewBackSize.cy != areaSize.cy)
    {
        delete m_pPreviewBack;
        m_pPreviewBack = mem.UseCurrentBack(TRUE, FALSE);
        m_previewBackSize = areaSize;
    }
    else
        mem.FillBack(m_pPreviewBack);

    const epTabPageSize& t = *m_pSizeTab;
    const int mode = GetPageMode();
    const bool twoPages = mode == 1 || mode == 4;
    // The box in buffer coordinates, 2 pixels in; square except for two pages side by side.
    RECT box{2, 2, areaSize.cx - 2, areaSize.cy - 2};
    if (!twoPages) box.left = std::max<LONG>(box.left, box.right - (box.bottom - box.top));
    const int sheetW = twoPages ? 2 * t.m_nWidth : t.m_nWidth;
    const int sheetH = t.m_nHeight;
    if (sheetW > 0 && sheetH > 0 && box.right > box.left && box.bottom > box.top)
    {
        const double boxW = box.right - box.left, boxH = box.bottom - box.top;
        const double scale = std::min(boxW / sheetW, boxH / sheetH);
        const int pxW = std::max(1, (int)(sheetW * scale + 0.5)), pxH = std::max(1, (int)(sheetH * scale + 0.5));
        RECT sheet;
        sheet.left = box.left + (int)(boxW - pxW) / 2;
        sheet.top = box.top + (int)(boxH - pxH) / 2;
        sheet.right = sheet.left + pxW;
        sheet.bottom = sheet.top + pxH;
        const double fx = (double)pxW / sheetW, fy = (double)pxH / sheetH;
        const int inside = (int)(t.m_nInside * fx), outside = (int)(t.m_nOutside * fx);
        const int top = (int)(t.m_nTop * fy), bottom = (int)(t.m_nBottom * fy);
        const bool gutterTop = mode == 0 && t.m_nGutterPos == 1;
        const bool sideGutter = !(gutterTop || (mode == 2 && t.m_nOrientation == 0));
        const int gutter = (int)(t.m_nGutter * (sideGutter ? fx : fy));
        const int gap = (mode == 3 || mode == 4) ? std::max(1, (int)(Spacing() * fx)) : 0;

        HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ oldPen = mem.SelectObject(pen);
        HGDIOBJ oldBrush = mem.SelectStockObject(HOLLOW_BRUSH);
        auto outline = [&](const RECT& r) { mem.Rectangle(&r); };
        const int midX = (sheet.left + sheet.right) / 2, midY = (sheet.top + sheet.bottom) / 2;
        if (twoPages)
        {
            RECT left{sheet.left - 2 + 1, sheet.top + 1, midX - 2 - 1, sheet.bottom - 1};
            RECT right{midX + 1, sheet.top + 1, sheet.right - 1, sheet.bottom - 1};
            DrawPreviewPage(&mem, left, outside, top, inside, bottom, gutter, gap, kSideRight);
            outline(left);
            DrawPreviewPage(&mem, right, inside, top, outside, bottom, gutter, gap, kSideLeft);
            outline(right);
        }
        else if (mode == 2 || mode == 5 || mode == 6)
        {
            const bool fold = mode != 2 || t.m_nOrientation != 0;
            if (fold)
            {
                RECT first{sheet.left, sheet.top, midX + 1, sheet.bottom};
                RECT second{midX, sheet.top, sheet.right, sheet.bottom};
                DrawPreviewPage(&mem, first, outside, top, inside, bottom, gutter, 0,
                                mode == 2 ? kSideLeft : kSideRight);
                DrawPreviewPage(&mem, second, inside, top, outside, bottom, gutter, 0,
                                mode == 2 ? kSideRight : kSideLeft);
            }
            else
            {
                RECT first{sheet.left, sheet.top, sheet.right, midY + 1};
                RECT second{sheet.left, midY, sheet.right, sheet.bottom};
                DrawPreviewPage(&mem, first, inside, bottom, outside, top, gutter, 0, kSideTop);
                DrawPreviewPage(&mem, second, inside, top, outside, bottom, gutter, 0, kSideBottom);
            }
            if (fold)
                DrawFold(&mem, POINT{midX, sheet.top}, POINT{midX, sheet.bottom});
            else
                DrawFold(&mem, POINT{sheet.left, midY}, POINT{sheet.right, midY});
            outline(sheet);
        }
        else
        {
            DrawPreviewPage(&mem, sheet, inside, top, outside, bottom, gutter, mode == 3 ? gap : 0,
                            gutterTop ? kSideTop : kSideLeft);
            outline(sheet);
        }
        mem.SelectObject(oldBrush);
        mem.SelectObject(oldPen);
        ::DeleteObject(pen);
    }
    mem.EndPaint();
}

void epDlgPageProp::DrawFold(CDC* dc, POINT from, POINT to)
{
    if (LineOn())
        PagePropLine(dc, esColorSet::GetColor(LineColor()), from, to, false);
    else
        PagePropLine(dc, 0xFF7F7F7Fu, from, to, true);
}

void epDlgPageProp::DrawPreviewPage(CDC* dc, RECT page, int left, int top, int right, int bottom, int gutter,
                                    int gap, int gutterSide)
{
    // The shadow is the page moved 2 pixels right and down; the page covers all of it but the
    // band along its right and bottom edges, so only that band is filled.
    const RECT shadow{page.left + 2, page.top + 2, page.right + 2, page.bottom + 2};
    const LONG bandLeft = std::max(page.right, shadow.left);
    const RECT side{bandLeft, shadow.top, shadow.right, shadow.bottom};
    const RECT below{shadow.left, std::max(page.bottom, shadow.top), bandLeft, shadow.bottom};
    // The device context's own brush takes each colour: no brush is made per keystroke.
    HDC hdc = dc->m_hDC;
    HBRUSH colour = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    const COLORREF before = ::SetDCBrushColor(hdc, ::GetSysColor(COLOR_BTNSHADOW));
    if (side.right > side.left && side.bottom > side.top) ::FillRect(hdc, &side, colour);
    if (below.right > below.left && below.bottom > below.top) ::FillRect(hdc, &below, colour);
    ::SetDCBrushColor(hdc, (COLORREF)esColorSet::GetGdiColor(kPageColor));
    ::FillRect(hdc, &page, colour);
    ::SetDCBrushColor(hdc, before);
    if (gutter > 0)
    {
        RECT strip = page;
        switch (gutterSide)
        {
        case kSideLeft: strip.right = std::min(page.right, page.left + gutter), left += gutter; break;
        case kSideTop: strip.bottom = std::min(page.bottom, page.top + gutter), top += gutter; break;
        case kSideRight: strip.left = std::max(page.left, page.right - gutter), right += gutter; break;
        default: strip.top = std::max(page.top, page.bottom - gutter), bottom += gutter; break;
        }
        if (HBRUSH pattern = CheckerBrush(dc))
        {
            POINT oldOrigin{};
            POINT device{strip.left, strip.top};
            ::LPtoDP(dc->m_hDC, &device, 1);
            ::SetBrushOrgEx(dc->m_hDC, device.x, device.y, &oldOrigin);
            ::FillRect(dc->m_hDC, &strip, pattern);
            ::SetBrushOrgEx(dc->m_hDC, oldOrigin.x, oldOrigin.y, nullptr);
        }
    }
    RECT content{page.left + left, page.top + top, page.right - right, page.bottom - bottom};
    if (content.right <= content.left || content.bottom <= content.top) return;
    if (!gap)
    {
        DrawTextLines(dc, content);
        return;
    }
    const int middle = (content.left + content.right) / 2;
    RECT first{content.left, content.top, middle - gap / 2, content.bottom};
    RECT second{first.right + gap, content.top, content.right, content.bottom};
    DrawTextLines(dc, first);
    DrawTextLines(dc, second);
    if (LineOn() && (esColorSet::GetColor(LineColor()) >> 24))
        PagePropLine(dc, esColorSet::GetColor(LineColor()), POINT{middle, content.top}, POINT{middle, content.bottom},
                     false);
}

HBRUSH epDlgPageProp::CheckerBrush(CDC* dc)
{
    if (!dc) return nullptr;
    // A 4 by 4 checker: the top-left and bottom-right 2 by 2 squares darker, as one pattern
    // brush anchored at the strip. One brush serves every redraw while the colour set stays.
    const COLORREF paper = (COLORREF)esColorSet::GetGdiColor(kPageColor);
    const COLORREF dark = PagePropBlend(kCheckerColor, kPageColor);
    if (m_hChecker && m_checkerColors[0] == paper && m_checkerColors[1] == dark) return m_hChecker;
    if (m_hChecker) ::DeleteObject(m_hChecker);
    m_hChecker = nullptr;
    m_checkerColors[0] = paper;
    m_checkerColors[1] = dark;
    HDC tileDC = ::CreateCompatibleDC(dc->m_hDC);
    HBITMAP tile = ::CreateCompatibleBitmap(dc->m_hDC, 4, 4);
    if (tileDC && tile)
    {
        HGDIOBJ oldTile = ::SelectObject(tileDC, tile);
        const RECT all{0, 0, 4, 4}, first{0, 0, 2, 2}, second{2, 2, 4, 4};
        HBRUSH paperBrush = ::CreateSolidBrush(paper), darkBrush = ::CreateSolidBrush(dark);
        ::FillRect(tileDC, &all, paperBrush);
        ::FillRect(tileDC, &first, darkBrush);
        ::FillRect(tileDC, &second, darkBrush);
        ::DeleteObject(paperBrush);
        ::DeleteObject(darkBrush);
        ::SelectObject(tileDC, oldTile);
        m_hChecker = ::CreatePatternBrush(tile);
    }
    if (tile) ::DeleteObject(tile);
    if (tileDC) ::DeleteDC(tileDC);
    return m_hChecker;
}

void epDlgPageProp::DrawTextLines(CDC* dc, RECT rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int margin = std::max(5, std::min(height, width) / 10);
    const int first = rect.top + margin + 1, last = rect.bottom - margin - 1;
    if (first >= last) return;
    // Every stroke is one pixel wide and axis-aligned: each is filled as the one-pixel rectangle
    // a 1-pixel solid pen covers (a line from a to b takes a and stops before b). A fill costs
    // the platform far less per pixel than the line rasteriser, and the miniature is redrawn at
    // every keystroke.
    HBRUSH colour = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    const COLORREF before = ::SetDCBrushColor(dc->m_hDC, PagePropBlend(kLineColor, kPageColor));
    const int w = width - 3;
    int index = 0;
    for (int y = first; y < last; y += 3, ++index)
    {
        const int inGroup = index % 5;
        if (inGroup == 4) continue;
        int from = rect.left, to = rect.right + 1;
        if (inGroup == 0 && w >= 6) from += 5;
        if (inGroup == 3) to -= 2 * w / 3;
        if (to <= from) continue;
        const RECT stroke{from, y, to, y + 1};
        ::FillRect(dc->m_hDC, &stroke, colour);
    }
    ::SetDCBrushColor(dc->m_hDC, (COLORREF)esColorSet::GetGdiColor(kMarkColor));
    const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom},
                              {rect.right, rect.bottom}};
    for (const POINT& c : corners)
    {
        // Strokes of margin pixels from the corner inwards, the corner included.
        const int x0 = c.x == rect.left ? c.x : c.x - margin + 1;
        const int y0 = c.y == rect.top ? c.y : c.y - margin + 1;
        const RECT across{x0, c.y, x0 + margin, c.y + 1};
        const RECT down{c.x, y0, c.x + 1, y0 + margin};
        ::FillRect(dc->m_hDC, &across, colour);
        ::FillRect(dc->m_hDC, &down, colour);
    }
    ::SetDCBrushColor(dc->m_hDC, before);
}
