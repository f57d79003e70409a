// The formula style page of the text style dialog.
#include "app/dialogs/text/eptabformulastyle.h"
#include "app/dialogs/text/epsheetdefault.h"

#include <gdiplus.h>

#include <memory>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "graphics/render/gdc.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr WORD kFstIdsFactoryQuestion = 2003;
constexpr WORD kFstIdsResetQuestion = 2004;
constexpr int kFstChoicePicture = 1870;
// The bracket placements around a fraction and the bracket families, drawn at build time.
constexpr UINT kFstAlignPicture = 1871;
constexpr UINT kFstBracketPicture = 1873;
// The position in this array is the box number used for m_boxes, m_choices and kFstChoiceBits, so
// all must keep the same order. The bits do not rise with the box number: root is box 1 but bit
// 10, modifier is box 2 but bit 9.
constexpr int kFstChoiceBoxes[3] = {IDC_FST_FRACTION, IDC_FST_ROOT, IDC_FST_MODIFIER};
// The flag bit of each choice box.
constexpr int kFstChoiceBits[3] = {8, 10, 9};
// Factory values: bracket columns 1, 1, 2, 2; fraction 1, root 1, the modifier kept; inside a
// fraction, multi-lines and a blank box on, a root off; compacting off (bit 15 set).
constexpr DWORD kFstFactoryBits = 0x1 | (0x1 << 2) | (0x2 << 4) | (0x2 << 6) | (1u << 8) | (1u << 10) | (1u << 11) |
                               (1u << 12) | (1u << 14) | (1u << 15);
// Lies inside the range 10 to 100 that OnInitDialog gives the edit.
constexpr WORD kFstFactoryTolerance = 20;

// One bracket row: four radios 34 units apart with ids first to first + 3. ShowFlags and PageFlags
// compute the ids from row and column, so the run must stay unbroken.
#define EP_FST_ROW(first, y)                                                                                            \
    {u"Button", (first), u"", 130, (y), 12, 10, kEpFirstRadioStyle, 0}, {u"Button", (first) + 1, u"", 164, (y), 12, 10, kEpRadioStyle, 0}, \
        {u"Button", (first) + 2, u"", 198, (y), 12, 10, kEpRadioStyle, 0}, {u"Button", (first) + 3, u"", 232, (y), 12, 10, kEpRadioStyle, 0}

#include "app/dialogs/text/eptabformulastyle.dlg.h"
#undef EP_FST_ROW
#include "app/dialogs/text/eptabformulastyle.dlg.h"

} // namespace

// Erasing is answered with TRUE and does nothing, because DrawChoiceBox fills the whole client
// area itself.
BEGIN_MESSAGE_MAP(epFormulaChoiceBox, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void epFormulaChoiceBox::OnPaint()
{
    // Created even without a page: CPaintDC validates the update region, and without that WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    if (m_pPage) m_pPage->DrawChoiceBox(&dc, m_nBox);
}

void epFormulaChoiceBox::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_pPage)
        m_pPage->OnChoiceClick(m_nBox, POINT{point.x, point.y});
    else
        CWnd::OnLButtonDown(flags, point);
}

BEGIN_MESSAGE_MAP(epTabFormulaStyle, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_FST_FACTORY, OnFactory)
ON_BN_CLICKED(IDC_FST_RESET, OnResetToDefault)
END_MESSAGE_MAP()

epTabFormulaStyle::epTabFormulaStyle(esFontSheet* sheet, CWnd* parent) : xDialog(IDD_FORMULA_STYLE, parent), m_pSheet(sheet)
{
    epRegisterDialogTemplateOnce<kFstTemplate>(IDD_FORMULA_STYLE);
}

BOOL epTabFormulaStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_tolerance.SubclassDlgItem(IDC_FST_TOLERANCE, this);
    m_tolerance.Format(10, 100, 2, 0, FALSE, -1);
    // The choice boxes paint themselves through the page and hand it their clicks.
    for (int box = 0; box < 3; box++)
    {
        // Page and number are set before subclassing, so the first message that reaches the box
        // already finds them.
        m_boxes[box].m_pPage = this;
        m_boxes[box].m_nBox = box;
        m_boxes[box].SubclassDlgItem(kFstChoiceBoxes[box], this);
    }
    if (m_pSheet) ShowFlags(m_pSheet->m_dwFormulaOptions, m_pSheet->m_wFormulaSpacing);
    m_bCanSetDefault = epOfferSetDefault(this, m_pSheet, IDC_FST_SET_DEFAULT);
    // The centre line's place is painted by the page.
    VisibleDlgItem(IDC_FST_CENTRE_LINE, FALSE);
    return TRUE;
}

void epTabFormulaStyle::OnPaint()
{
    CPaintDC dc(this);
    eg_gui::GBitmapLoader* loader = eg_gui::GBitmapLoader::m_pInstace;
    if (!loader) return;
    HDC hdc = dc.GetSafeHdc();
    // One memory DC serves both pictures in turn. Each bitmap is deselected before it is deleted,
    // since GDI does not delete a bitmap still selected into a DC.
    HDC source = ::CreateCompatibleDC(hdc);
    const COLORREF white = RGB(255, 255, 255);
    // The four alignment columns, centred on the centre line's place.
    RECT line{};
    if (HBITMAP align = GetItemRect(IDC_FST_CENTRE_LINE, &line) ? loader->LoadBitmap(kFstAlignPicture) : nullptr)
    {
        HGDIOBJ old = ::SelectObject(source, align);
        // Row 27 of the 55-pixel picture falls on the centre: a line from 100 to 110 has its
        // centre at 105, and the picture starts at 78.
        const int centre = (int)(line.top + line.bottom) / 2;
        ::TransparentBlt(hdc, line.left, centre - 27, 180, 55, source, 0, 0, 180, 55, white);
        ::SelectObject(source, old);
        ::DeleteObject(align);
    }
    // The bracket families left of their rows of radios.
    RECT first{}, second{};
    // Both rectangles are needed, as the distance between the first two rows stands for all four.
    // If either is missing, no bracket picture is loaded.
    const bool rows = GetItemRect(IDC_FST_BRACKET_FIRST, &first) && GetItemRect(IDC_FST_BRACKET_FIRST + 4, &second);
    if (HBITMAP types = rows ? loader->LoadBitmap(kFstBracketPicture) : nullptr)
    {
        HGDIOBJ old = ::SelectObject(source, types);
        // With radios at 40 and 60 the pitch is 20 and the top 37, so the four pictures start at
        // 37, 57, 77 and 97.
        const int pitch = (int)(second.top - first.top), x = zPixel(38), top = (int)first.top - 3;
        ::TransparentBlt(hdc, x, top, 150, 20, source, 0, 0, 150, 20, white);
        // Start and width of three pieces lying side by side in the second strip of the bitmap,
        // from y 20. The first strip, 150 wide, has already been drawn for row 0.
        const int pieces[3][2] = {{0, 25}, {30, 85}, {126, 25}};
        for (int row = 0; row < 3; row++)
            ::TransparentBlt(hdc, x, top + (row + 1) * pitch, pieces[row][1], 20, source, pieces[row][0], 20,
                             pieces[row][1], 20, white);
        ::SelectObject(source, old);
        ::DeleteObject(types);
    }
    ::DeleteDC(source);
}

// Spreads the low 16 bits over the controls; PageFlags is the inverse, and the two must change
// together. Example 0xDDA5: the low byte 0xA5 gives columns 1, 1, 2, 2; bits 8 and 10 choose the
// right half for fraction and root; bits 11, 12 and 14 check switches 0, 1 and 3; bit 15 leaves
// compacting off.
void epTabFormulaStyle::ShowFlags(DWORD flags, WORD tolerance)
{
    for (int row = 0; row < 4; row++)
    {
        // Two bits per row, row 0 lowest. Row 2 with column 1 checks id 5016 + 8 + 1 = 5025, and
        // the other three radios of the row are cleared explicitly.
        const int column = (int)((flags >> (2 * row)) & 3);
        for (int c = 0; c < 4; c++) SetButtonCheck(IDC_FST_BRACKET_FIRST + 4 * row + c, c == column ? 1 : 0);
    }
    for (int i = 0; i < 3; i++) m_choices[i] = (int)((flags >> kFstChoiceBits[i]) & 1);
    for (int i = 0; i < 4; i++) SetButtonCheck(IDC_FST_INSIDE_FIRST + i, (int)((flags >> (11 + i)) & 1));
    // Compacting is on when bit 15 is clear.
    SetButtonCheck(IDC_FST_COMPACT, (flags & 0x8000) ? 0 : 1);
    m_tolerance.SetValue(tolerance);
    for (epFormulaChoiceBox& b : m_boxes)
        if (b.GetSafeHwnd()) b.Invalidate(FALSE);
}

// Builds bits 0 to 15 from the controls and from m_choices, which holds the choice boxes' state. A
// row with no radio checked reads as column 0.
DWORD epTabFormulaStyle::PageFlags()
{
    DWORD bits = 0;
    for (int row = 0; row < 4; row++)
        for (int c = 0; c < 4; c++)
            if (GetButtonCheck(IDC_FST_BRACKET_FIRST + 4 * row + c, TRUE) == 1) bits |= (DWORD)c << (2 * row);
    for (int i = 0; i < 3; i++)
        if (m_choices[i]) bits |= 1u << kFstChoiceBits[i];
    for (int i = 0; i < 4; i++)
        if (GetButtonCheck(IDC_FST_INSIDE_FIRST + i, TRUE) == 1) bits |= 1u << (11 + i);
    if (GetButtonCheck(IDC_FST_COMPACT, TRUE) != 1) bits |= 0x8000;
    return bits;
}

BOOL epTabFormulaStyle::CheckDDX()
{
    return xDialog::CheckDDX() && m_tolerance.UpdateData(TRUE);
}

// Gives the rectangle used both for drawing and for hit testing, so a click matches what is seen.
// With an inset of 2 and a gap of 5, a client area 110 wide gives w = 106 / 2 - 5 = 48: the halves
// run from 2 to 50 and from 60 to 108.
RECT epTabFormulaStyle::ChoiceHalf(int box, int half)
{
    RECT r{};
    if (m_boxes[box].GetSafeHwnd()) ::GetClientRect(m_boxes[box].m_hWnd, &r);
    const int inset = zPixel(2), gap = zPixel(5);
    r = RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    const int w = (r.right - r.left) / 2 - gap;
    return half ? RECT{r.right - w, r.top, r.right, r.bottom} : RECT{r.left, r.top, r.left + w, r.bottom};
}

void epTabFormulaStyle::DrawChoiceBox(CDC* dc, int box)
{
    RECT outer{};
    ::GetClientRect(m_boxes[box].m_hWnd, &outer);
    xMemDC mem(dc, &outer);
    mem.FillSolidRect(&outer, ::GetSysColor(COLOR_BTNFACE));
    esHelper* host = esHelper::m_pInstance;
    // Loaded for each paint and freed by the unique_ptr on return. Without a helper or picture the
    // halves still get their background and frames.
    std::unique_ptr<Gdiplus::Image> picture(host ? host->OnLoadImage(kFstChoicePicture) : nullptr);
    for (int half = 0; half < 2; half++)
    {
        const RECT r = ChoiceHalf(box, half);
        mem.FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
        if (picture)
        {
            // Box i shows cells 2i and 2i + 1 of the strip: 42 pixels square, 52 apart.
            Gdiplus::Graphics g(mem.GetSafeHdc());
            // The right half of box 1 is cell 3, read from x = 5 + 52 * 3 = 161 in the strip.
            const int cell = 2 * box + half;
            const int x = (r.left + r.right - 42) / 2, y = (r.top + r.bottom - 42) / 2;
            g.DrawImage(picture.get(), Gdiplus::Rect(x, y, 42, 42), 5 + 52 * cell, 5, 42, 42, Gdiplus::UnitPixel);
        }
        // The chosen half has a frame two pixels thick in the highlight colour, the other a single
        // shadow line.
        const COLORREF frame = ::GetSysColor(half == m_choices[box] ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
        mem.Draw3dRect(&r, frame, frame);
        if (half == m_choices[box])
        {
            RECT inner = r;
            inner = RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
            mem.Draw3dRect(&inner, frame, frame);
        }
    }
    mem.EndPaint();
}

// Changes only m_choices and repaints that box; the sheet waits for Apply. A click in the margin
// or between the halves hits neither and does nothing.
void epTabFormulaStyle::OnChoiceClick(int box, POINT point)
{
    for (int half = 0; half < 2; half++)
    {
        const RECT r = ChoiceHalf(box, half);
        if (point.x < r.left || point.x >= r.right || point.y < r.top || point.y >= r.bottom) continue;
        // A click on the current choice changes nothing.
        if (half == m_choices[box]) return;
        m_choices[box] = half;
        m_boxes[box].Invalidate(FALSE);
        return;
    }
}

void epTabFormulaStyle::OnFactory()
{
    if (esMsgBox(kFstIdsFactoryQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // The arrow accents' choice (bit 9) has no factory value: it stays.
    const DWORD kept = m_choices[2] ? 0x200 : 0;
    // The factory bits are 0xDDA5, with bit 9 clear; if the right modifier is chosen, the page is
    // shown 0xDFA5 instead.
    ShowFlags((kFstFactoryBits & ~(DWORD)0x200) | kept, kFstFactoryTolerance);
}

// Shows the global sheet's values in the page without storing them. Only the low 16 bits are
// passed on, and without a global sheet the page stays as it is.
void epTabFormulaStyle::OnResetToDefault()
{
    if (esMsgBox(kFstIdsResetQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    if (const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet())
        ShowFlags(global->m_dwFormulaOptions & 0xFFFF, global->m_wFormulaSpacing);
}

// Nothing is stored unless CheckDDX passes. FALSE also follows a normal store when the default
// sheet was not written, so mask is what tells of changes.
BOOL epTabFormulaStyle::Apply(DWORD* mask)
{
    if (!m_pSheet || !GetSafeHwnd() || !CheckDDX()) return FALSE;
    const DWORD page = PageFlags();
    const DWORD before = m_pSheet->m_dwFormulaOptions;
    // XOR leaves the bits that differ, limited to the half this page owns. With 0xDDA5 before and
    // 0xDCA5 now, 0x100 remains and only 0x1000000 is reported.
    const DWORD changed = (page ^ before) & 0xFFFF;
    DWORD bits = 0;
    if (changed & 0x100) bits |= 0x1000000;
    if (changed & 0x400) bits |= 0x2000000;
    // The modifier choice, bit 9, shares one change bit with the four switches in bits 11 to 14.
    if (changed & (0x200 | 0x7800)) bits |= 0x10000000;
    if (changed & 0x8000) bits |= 0x20000000;
    if (changed & 0xFF) bits |= 0x4000000;
    // Bits 16 to 31 of the options are not shown on this page and must survive the store.
    m_pSheet->m_dwFormulaOptions = (before & 0xFFFF0000) | page;
    // An emptied tolerance keeps the sheet's value, and an equal one sets no change bit.
    if (!m_tolerance.IsEmpty() && m_pSheet->m_wFormulaSpacing != (WORD)m_tolerance.GetValue())
    {
        m_pSheet->m_wFormulaSpacing = (WORD)m_tolerance.GetValue();
        bits |= 0x8000000;
    }
    // ORed in, so bits the caller already collected stay set; mask may be null.
    if (mask) *mask |= bits;
    if (!m_bCanSetDefault || GetButtonCheck(IDC_FST_SET_DEFAULT, TRUE) != 1) return FALSE;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (!global) return FALSE;
    // The default sheet keeps its own bits 16-31.
    global->m_dwFormulaOptions = (global->m_dwFormulaOptions & 0xFFFF0000) | page;
    // Taken from the sheet and not from the edit, so an emptied edit passes on the value that was
    // kept.
    global->m_wFormulaSpacing = m_pSheet->m_wFormulaSpacing;
    return TRUE;
}
