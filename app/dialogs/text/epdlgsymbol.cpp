// The symbol dialog, its page and its recent strip.
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/controls/epchilditems.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/text/eprecentchars.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xmemdc.h"

namespace
{
// Shows a font's characters in a grid, with a strip of recently used ones and a preview, and
// delivers the chosen character. The dialog hosts a single page; grid and strip report to it
// through WM_COMMAND, and OnCommand passes clicks, double clicks and hovering on to their
// handlers. In insert mode a character is posted to the owner window and pushed onto the recent
// list; otherwise it is stored with SetResult and the dialog ends. Values below 32 mean that no
// character is chosen.
constexpr WORD kSyIdsPage = 2386;
constexpr WORD kSyIdsCode = 2387;
constexpr WORD kSyIdsInsert = 2435;
constexpr WORD kSyIdsClose = 2436;
// The font the next dialog opens with when it is given neither a fixed font nor a face. It is
// shared by all symbol dialogs and written by SetResult.
WORD g_lastSymbolFont = 0;

#include "app/dialogs/text/epdlgsymbol.dlg.h"

// The grid, preview and strip frames only lend their rectangles.
#include "app/dialogs/text/epdlgsymbol.dlg.h"

// Both templates are registered together and only once, through the static. The dialog and the
// page each call this from their constructors, so either may be built first.
void RegisterSymbolTemplates()
{
    static const BOOL registered =
        epRegisterDialogTemplates({{IDD_SYMBOL, kSyDialogTemplate}, {IDD_SYMBOL_PAGE, kSyPageTemplate}});
    (void)registered;
}

esFontList* Fonts()
{
    return esSetting::m_pFontList;
}

// Empty while there is no font list.
zwstr FaceOf(WORD font)
{
    return Fonts() ? Fonts()->GetFontName(font, 0) : zwstr();
}

// A character in its font at a pixel height, centred in the box.
void DrawCharIn(HDC dc, WCHAR c, WORD font, const RECT& box, int height, COLORREF ink)
{
    const LOGFONTW lf = epSymbolFaceFont(font, height);
    HFONT hf = ::CreateFontIndirectW(&lf);
    // The previous font is kept so that it can be selected back before hf is deleted; GDI objects
    // must not be deleted while selected into a DC.
    HGDIOBJ old = ::SelectObject(dc, hf);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ink);
    // DrawTextW takes a writable rectangle, hence the copy.
    RECT r = box;
    ::DrawTextW(dc, &c, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::DeleteObject(hf);
}

void FillBox(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH b = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, b);
    ::DeleteObject(b);
}
} // namespace

// ---------------------------------------------------------------- epRecentStrip

BEGIN_MESSAGE_MAP(epRecentStrip, epSymbolCellsWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL epRecentStrip::Create(const RECT& rect, CWnd* parent, BOOL noActivate)
{
    return CreateCells(rect, parent, IDC_SYMBOL_RECENT, WS_CHILD | WS_VISIBLE, noActivate);
}

RECT epRecentStrip::EntryRect(int index) const
{
    RECT client{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    // Two pixels are left for the frame, and the division drops the rest. A client 405 wide gives
    // cells of 403 / 10 = 40 and a left edge at 404 - 400 = 4, so the spare pixels end up on the
    // left.
    const int w = std::max(1, (int)(client.right - client.left - 2) / epRecentChars::kCount);
    // The ten cells stand right-aligned.
    const int left = client.right - 1 - w * epRecentChars::kCount;
    return RECT{left + index * w, client.top + 1, left + (index + 1) * w, client.bottom - 1};
}

// Only cells that hold an entry can be hit; an empty cell gives -1. Right and bottom edges are
// exclusive, so a point on a dividing line belongs to the cell on its right.
int epRecentStrip::HitRecent(POINT p) const
{
    const int count = epRecentChars::Instance().GetCount();
    for (int i = 0; i < count; ++i)
    {
        const RECT r = EntryRect(i);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
    }
    return -1;
}

void epRecentStrip::OnPaint()
{
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    xMemDC buffer(&paint, &client);
    if (!buffer.GetSafeHdc()) return;
    HDC dc = buffer.GetSafeHdc();
    FillBox(dc, client, ::GetSysColor(COLOR_WINDOW));
    const epRecentChars& list = epRecentChars::Instance();
    // Characters take two thirds of the strip's height: 42 pixels give 28.
    const int height = (client.bottom - client.top) * 2 / 3;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const RECT r = EntryRect(i);
        const BOOL selected = i == m_nSelected;
        if (selected) FillBox(dc, r, ::GetSysColor(COLOR_HIGHLIGHT));
        DrawCharIn(dc, list.At(i).ch, list.At(i).font, r, height,
                   ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = ::SelectObject(dc, pen);
    // Lines are drawn for empty cells as well, so the strip shows its full capacity. Cell 0 needs
    // none, as the sunken edge closes the strip.
    for (int i = 1; i < epRecentChars::kCount; ++i)
    {
        const RECT r = EntryRect(i);
        ::MoveToEx(dc, r.left, r.top, nullptr);
        ::LineTo(dc, r.left, r.bottom);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    buffer.EndPaint();
}

// Notifies even when no entry was hit: the page reads -1 from GetPressed and clears the strip's
// selection. The double click below is reported only on an entry.
void epRecentStrip::OnLButtonDown(UINT, CPoint point)
{
    m_nPressed = HitRecent(point);
    Notify(BN_CLICKED);
}

void epRecentStrip::OnLButtonDblClk(UINT, CPoint point)
{
    m_nPressed = HitRecent(point);
    if (m_nPressed >= 0) Notify(BN_DOUBLECLICKED);
}

void epRecentStrip::HoverAt(POINT client)
{
    const int hover = HitRecent(client);
    // Mouse moves inside one cell are not reported, so the page redraws its preview only when the
    // entry changes.
    if (hover == m_nHover) return;
    m_nHover = hover;
    Notify(EP_SYMBOL_HOVER);
}

void epRecentStrip::HoverOff()
{
    if (m_nHover < 0) return;
    m_nHover = -1;
    Notify(EP_SYMBOL_HOVER);
}

// ---------------------------------------------------------------- epTabSymbol

BEGIN_MESSAGE_MAP(epTabSymbol, xDialog)
ON_WM_PAINT()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabSymbol::epTabSymbol(CWnd* parent) : xDialog(IDD_SYMBOL_PAGE, parent)
{
    RegisterSymbolTemplates();
}

void epTabSymbol::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SYMBOL_FONT, m_fonts);
    DDX_Control(dx, IDC_SYMBOL_SUBSET, m_subset);
}

// Returns a placeholder's rectangle in page coordinates and hides the control, or the fallback
// when there is no such control. Hiding does not move it, so DrawPreview can ask again on each
// paint.
RECT epTabSymbol::FrameRect(int id, RECT fallback)
{
    RECT r = fallback;
    if (CWnd* frame = GetDlgItem(id))
    {
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        frame->ShowWindow(SW_HIDE);
    }
    return r;
}

BOOL epTabSymbol::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_fonts.FillFontList();
    RECT grid = FrameRect(IDC_SYMBOL_GRID_FRAME, RECT{8, 32, 509, 233});
    // Whole rows: the inside height a multiple of the rows shown at the large size.
    grid.bottom = grid.top + ((grid.bottom - grid.top - 2) / 12) * 12 + 2;
    m_grid.Create(grid, this, m_bInsert);
    m_grid.SetSubsetCombo(&m_subset);
    m_recent.Create(FrameRect(IDC_SYMBOL_RECENT, RECT{86, 257, 488, 298}), this, m_bInsert);
    // Called only to hide the preview's placeholder; the rectangle is not needed here.
    FrameRect(IDC_SYMBOL_PREVIEW, RECT{8, 242, 66, 298});
    CheckRadioButton(IDC_SYMBOL_SMALL, IDC_SYMBOL_LARGE, epSymbolListCtrl::IsLargeCells() ? IDC_SYMBOL_LARGE : IDC_SYMBOL_SMALL);
    return TRUE;
}

// Needs the page's controls, so it comes after the page has been added. A fixed font locks the
// font box, leaving the user to choose among that font's characters.
void epTabSymbol::InitFont(WORD fontId, BOOL fixed)
{
    m_bFixed = fixed;
    m_fonts.SelectFontID(fontId);
    if (fixed)
    {
        EnableDlgItem(IDC_SYMBOL_FONT, FALSE);
        EnableDlgItem(IDC_SYMBOL_FONT_LABEL, FALSE);
    }
    LoadFontChars(FALSE);
    // LoadFontChars returns early when the box has no font selected, so the button is brought up
    // to date here as well.
    UpdateInsertButton();
    const eString insert(kSyIdsInsert), close(kSyIdsClose);
    // An empty string resource keeps the button text of the template.
    if (!insert.IsEmpty()) SetDlgItemText(IDOK, insert);
    if (!close.IsEmpty()) SetDlgItemText(IDCANCEL, close);
}

void epTabSymbol::LoadFontChars(BOOL skipUnchanged)
{
    WORD id = 0;
    if (!m_fonts.GetSelFontID(id)) return;
    m_grid.SetFont(id, skipUnchanged);
    // Read after SetFont, when the subsets belong to the new font. A single block offers no
    // choice, so the box is disabled.
    const BOOL blocks = m_subset.GetCount() > 1;
    EnableDlgItem(IDC_SYMBOL_SUBSET, blocks);
    EnableDlgItem(IDC_SYMBOL_SUBSET_LABEL, blocks);
    UpdateInsertButton();
    ShowPreview();
}

void epTabSymbol::UpdateInsertButton()
{
    EnableDlgItem(IDOK, m_grid.GetChosen() >= 32 || m_recent.m_nSelected >= 0);
}

// What the mouse is over comes first, the strip before the grid, and then the chosen character
// with its own font. The result may be below 32, which callers treat as nothing to show.
WCHAR epTabSymbol::GetPreviewChar(WORD& font) const
{
    const epRecentChars& list = epRecentChars::Instance();
    if (m_recent.GetHovered() >= 0)
    {
        font = list.At(m_recent.GetHovered()).font;
        return list.At(m_recent.GetHovered()).ch;
    }
    if (m_grid.GetHovered() >= 32)
    {
        font = m_grid.GetFontId();
        return m_grid.GetHovered();
    }
    font = m_grid.GetChosenFont();
    return m_grid.GetChosen();
}

void epTabSymbol::DrawPreview(CDC* dc)
{
    RECT box = FrameRect(IDC_SYMBOL_PREVIEW, RECT{8, 242, 66, 298});
    if (box.right <= box.left || box.bottom <= box.top) return;
    xMemDC buffer(dc, &box);
    if (!buffer.GetSafeHdc()) return;
    // The buffer has its origin at the box's corner, so drawing uses coordinates from 0,0.
    const RECT local{0, 0, box.right - box.left, box.bottom - box.top};
    FillBox(buffer.GetSafeHdc(), local, RGB(255, 255, 255));
    WORD font = 0;
    const WCHAR c = GetPreviewChar(font);
    if (c >= 32) DrawCharIn(buffer.GetSafeHdc(), c, font, local, local.bottom * 2 / 3, RGB(255, 0, 0));
    RECT edge = local;
    ::DrawEdge(buffer.GetSafeHdc(), &edge, EDGE_SUNKEN, BF_RECT);
    buffer.EndPaint();
}

void epTabSymbol::ShowPreview()
{
    if (!m_hWnd) return;
    WORD font = 0;
    const WCHAR c = GetPreviewChar(font);
    zwstr code;
    if (c >= 32)
    {
        const eString format(kSyIdsCode);
        // The built-in format pads to four hex digits: 0x3B1 becomes U+03B1. Without a character
        // the code text is cleared.
        code.Format(format.IsEmpty() ? zwstr(u"U+%04X") : zwstr(format), (unsigned)c);
    }
    SetDlgItemText(IDC_SYMBOL_CODE, code);
    // Drawn directly instead of through an invalidation, so the preview follows the mouse at once.
    CClientDC dc(this);
    DrawPreview(&dc);
}

void epTabSymbol::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void epTabSymbol::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_SYMBOL_FONT, m_fonts)))
        xDialog::OnMeasureItem(idCtl, item);
}

void epTabSymbol::InsertChar(WCHAR c, WORD font)
{
    CWnd* frame = GetParentDialog() ? GetParentDialog()->GetOwner() : nullptr;
    if (!frame) frame = AfxGetMainWnd();
    // Posted, not sent: the window receives the character after this handler has returned. The
    // character travels in wParam and the font id in lParam.
    if (frame && frame->GetSafeHwnd()) frame->PostMessage(EPM_SYMBOL_INSERTCHAR, c, font);
}

void epTabSymbol::PushRecent(WCHAR c, WORD font)
{
    epRecentChars::Instance().Push(c, font);
    // The push can reorder the list, so an index selected before it may name another entry.
    m_recent.m_nSelected = -1;
    if (m_recent.m_hWnd) m_recent.Invalidate(FALSE);
    UpdateInsertButton();
}

// Takes the grid's character, or the strip's entry when the grid has none. In insert mode nothing
// happens without a character; otherwise the dialog ends with IDOK, and the result is left
// untouched if nothing was chosen.
void epTabSymbol::OnInsert()
{
    auto* dialog = dynamic_cast<epDlgSymbol*>(GetParentDialog());
    if (!dialog) return;
    WCHAR c = 0;
    WORD font = 0;
    if (m_grid.GetChosen() >= 32)
    {
        c = m_grid.GetChosen();
        font = m_grid.GetChosenFont();
    }
    else if (m_recent.m_nSelected >= 0)
    {
        c = epRecentChars::Instance().At(m_recent.m_nSelected).ch;
        font = epRecentChars::Instance().At(m_recent.m_nSelected).font;
    }
    if (c >= 32) dialog->SetResult(c, FaceOf(font), font);
    if (m_bInsert)
    {
        if (c < 32) return;
        InsertChar(c, font);
        PushRecent(c, font);
    }
    dialog->EndDialog(IDOK);
}

void epTabSymbol::OnGridCommand(UINT code)
{
    if (code == BN_CLICKED)
    {
        // A click in the grid takes the selection away from the strip, so the two do not show
        // different choices.
        m_recent.m_nSelected = -1;
        m_recent.Invalidate(FALSE);
        UpdateInsertButton();
        ShowPreview();
    }
    else if (code == BN_DOUBLECLICKED && m_grid.GetChosen() >= 32)
    {
        // Without insert mode a double click acts as OK. In insert mode it inserts and leaves the
        // dialog open for further characters.
        if (!m_bInsert)
        {
            OnInsert();
            return;
        }
        InsertChar(m_grid.GetChosen(), m_grid.GetChosenFont());
        PushRecent(m_grid.GetChosen(), m_grid.GetChosenFont());
    }
    else if (code == EP_SYMBOL_HOVER)
        ShowPreview();
}

void epTabSymbol::OnRecentCommand(UINT code)
{
    const epRecentChars& list = epRecentChars::Instance();
    const int entry = m_recent.GetPressed();
    if (code == BN_CLICKED)
    {
        m_recent.m_nSelected = entry;
        // The grid follows the strip, so the chosen character is also shown among its font's
        // others.
        if (entry >= 0) m_grid.SelectChar(list.At(entry).ch, list.At(entry).font);
        m_recent.Invalidate(FALSE);
        UpdateInsertButton();
        ShowPreview();
    }
    else if (code == BN_DOUBLECLICKED && entry >= 0)
    {
        if (!m_bInsert)
        {
            m_recent.m_nSelected = entry;
            OnInsert();
            return;
        }
        const epRecentChar chosen = list.At(entry);
        InsertChar(chosen.ch, chosen.font);
        // The first entry is not pushed again, so it keeps its place and its selection.
        if (entry > 0) PushRecent(chosen.ch, chosen.font);
    }
    else if (code == EP_SYMBOL_HOVER)
        ShowPreview();
}

BOOL epTabSymbol::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == epSymbolListCtrl::kId)
    {
        OnGridCommand(code);
        return TRUE;
    }
    if (id == IDC_SYMBOL_RECENT)
    {
        OnRecentCommand(code);
        return TRUE;
    }
    if (id == IDC_SYMBOL_FONT && code == CBN_SELCHANGE)
    {
        LoadFontChars(TRUE);
        return TRUE;
    }
    if (id == IDC_SYMBOL_SUBSET && code == CBN_SELCHANGE)
    {
        const int sel = m_subset.GetCurSel();
        // While the grid itself is updating the box, the change is ignored; otherwise it would
        // make the grid scroll again.
        if (!m_grid.IsChangingSubset() && sel >= 0) m_grid.ScrollToSubset((int)m_subset.GetItemData(sel));
        return TRUE;
    }
    if ((id == IDC_SYMBOL_SMALL || id == IDC_SYMBOL_LARGE) && code == BN_CLICKED)
    {
        int large = epSymbolListCtrl::IsLargeCells() ? 1 : 0;
        UpdateRadioValue(IDC_SYMBOL_SMALL, large);
        // Clicking the size already in use changes nothing, so the grid is not laid out again.
        if ((large != 0) != (epSymbolListCtrl::IsLargeCells() != 0))
        {
            epSymbolListCtrl::SetLargeCells(large);
            m_grid.ReloadScroll();
            m_grid.Invalidate(FALSE);
        }
        return TRUE;
    }
    // The OK and Cancel buttons belong to the page, so their clicks arrive here and are carried on
    // to the enclosing dialog.
    if (id == IDOK && code == BN_CLICKED)
    {
        OnInsert();
        return TRUE;
    }
    if (id == IDCANCEL && code == BN_CLICKED)
    {
        if (auto* dialog = dynamic_cast<epDlgSymbol*>(GetParentDialog())) dialog->EndDialog(IDCANCEL);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- epDlgSymbol

BEGIN_MESSAGE_MAP(epDlgSymbol, xDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

epDlgSymbol::epDlgSymbol(int mode, CWnd* parent) : xDialog(IDD_SYMBOL, parent), m_nMode(mode ? 1 : 0)
{
    RegisterSymbolTemplates();
}

WORD epDlgSymbol::GetLastSymbolFont()
{
    return g_lastSymbolFont;
}

BOOL epDlgSymbol::Create(CWnd* owner)
{
    return xDialog::Create(IDD_SYMBOL, owner);
}

void epDlgSymbol::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SYMBOL_TAB, m_tab);
}

BOOL epDlgSymbol::OnInitDialog()
{
    xDialog::OnInitDialog();
    auto* page = new epTabSymbol(&m_tab);
    page->SetInsertMode(m_nMode == 1);
    // If the page cannot be added, the dialog still opens, but m_pPage stays unset and no font is
    // loaded.
    if (!m_tab.AddPage(page, IDD_SYMBOL_PAGE, kSyIdsPage)) return TRUE;
    m_pPage = page;
    // Order of choice: a fixed font id when the font is not free, then the named face if there is
    // a font list, and finally the last font used.
    WORD font = g_lastSymbolFont;
    if (!m_bFontFree)
        font = (WORD)m_nFontID;
    else if (!m_strFace.IsEmpty() && Fonts())
        font = Fonts()->GetFontID(m_strFace, nullptr);
    page->InitFont(font, !m_bFontFree);
    return TRUE;
}

// A value below 32 leaves the earlier character in place, and a null face becomes an empty name.
// The font is remembered for the next dialog only when the user could choose it, so a fixed font
// does not displace the last free choice.
void epDlgSymbol::SetResult(WCHAR c, const WCHAR* face, WORD fontId)
{
    if (c >= 32) m_result = c;
    m_strResultFace = face ? face : u"";
    if (m_bFontFree) g_lastSymbolFont = fontId;
}

void epDlgSymbol::OnShowWindow(BOOL show, UINT status)
{
    xDialog::OnShowWindow(show, status);
    // Raised above its siblings without being moved, resized or activated, so the focus stays
    // where it was.
    if (show) ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
