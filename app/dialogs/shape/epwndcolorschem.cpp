// The colour scheme dialog's scheme lists: the sample window and its page.
#include "app/dialogs/shape/epdlgcolorscheme.h"

#include <algorithm>

#include "app/shell/services/epuifunc.h"
#include "base/zfile.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/doc/esmstpage.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr int kMargin = 4;
constexpr int kColumnGap = 8;
constexpr int kRowGap = 5;
constexpr int kColumns = 4;
constexpr int kPageRows = 3;
const WCHAR kFavouritesFile[] = u"ColorSchemes.Sav";
} // namespace

BEGIN_MESSAGE_MAP(epWndColorSchem, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

BOOL epWndColorSchem::Create(const RECT& rect, CWnd* parent, UINT id)
{
    // Windows sends WM_LBUTTONDBLCLK just to window classes with CS_DBLCLKS, and OnLButtonDblClk
    // depends on it.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, cls, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id)) return FALSE;
    Layout();
    return TRUE;
}

// Works out cell sizes and row count from the client area and the number of schemes. It has to run
// again after the list changes, before m_nRows is used for scrolling.
void epWndColorSchem::Layout()
{
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    const int width = client.right - client.left - 2 * kMargin;
    const int height = client.bottom - client.top - 2 * kMargin;
    // The 24 is three column gaps of 8, and the 10 below is two row gaps of 5. A client area of
    // 432 by 258 gives cells of 100 by 80.
    m_nCellWidth = std::max(1, (width - 24) / kColumns);
    m_nCellHeight = std::max(1, (height - 10) / kPageRows);
    // Rounds up, so 8 schemes take 2 rows and 9 take 3.
    m_nRows = (GetCount() + kColumns - 1) / kColumns;
    // The last row may be scrolled to the top, leaving space below it. An empty list gives row 0.
    m_nScrollRow = std::clamp(m_nScrollRow, 0, std::max(0, m_nRows - 1));
}

void epWndColorSchem::ScrollToRow(int row)
{
    m_nScrollRow = std::clamp(row, 0, std::max(0, m_nRows - 1));
    if (m_hWnd) Invalidate(FALSE);
}

BOOL epWndColorSchem::GetCellRect(int index, RECT* rect) const
{
    if (index < 0 || index >= GetCount() || !rect) return FALSE;
    const int col = index % kColumns, row = index / kColumns;
    // These are positions in the whole list, before scrolling. With cells of 100 by 80, index 5 is
    // column 1 of row 1 and starts at 112, 89.
    rect->left = kMargin + col * (m_nCellWidth + kColumnGap);
    rect->top = kMargin + row * (m_nCellHeight + kRowGap);
    rect->right = rect->left + m_nCellWidth;
    rect->bottom = rect->top + m_nCellHeight;
    return TRUE;
}

BOOL epWndColorSchem::GetDrawnCellRect(int index, RECT* rect) const
{
    if (!GetCellRect(index, rect)) return FALSE;
    // Moves the cell up by the rows scrolled away; one above the view gets a negative top.
    rect->top -= m_nScrollRow * RowPitch();
    rect->bottom -= m_nScrollRow * RowPitch();
    return TRUE;
}

int epWndColorSchem::FirstDrawn() const
{
    // Scrolled to row 2 this is index 8. An empty list gives 0, and LastDrawn then gives -1, so
    // loops between the two do not run.
    return std::min(kColumns * m_nScrollRow, std::max(0, GetCount() - 1));
}

int epWndColorSchem::LastDrawn() const
{
    // With 10 schemes scrolled to row 1, the range is 4 to 9: the list ends before the twelve
    // places are used up.
    return std::min(FirstDrawn() + kColumns * kPageRows - 1, GetCount() - 1);
}

int epWndColorSchem::HitTest(POINT client) const
{
    // The same pitch as the drawing, whatever the cell height.
    const POINT p{client.x, client.y + m_nScrollRow * RowPitch()};
    // Looks through the drawn cells in list coordinates. A point in a gap between cells gives -1.
    for (int i = FirstDrawn(); i <= LastDrawn(); i++)
    {
        RECT cell{};
        if (GetCellRect(i, &cell) && p.x >= cell.left && p.x < cell.right && p.y >= cell.top && p.y < cell.bottom)
            return i;
    }
    return -1;
}

void epWndColorSchem::SetSelection(int index)
{
    // An index outside the list clears the selection instead of being clamped to the nearest
    // scheme.
    m_nSel = index >= 0 && index < GetCount() ? index : -1;
    if (m_hWnd) Invalidate(FALSE);
}

int epWndColorSchem::FindScheme(const esColorScheme* scheme)
{
    return scheme ? m_list.Find(const_cast<esColorScheme*>(scheme)) : -1;
}

// Returns 1 if the scheme was added, and 0 for null, for one already in the list or for a failed
// insertion. The list gets a clone, so the caller's scheme can go on changing.
int epWndColorSchem::AddScheme(const esColorScheme* scheme)
{
    if (!scheme) return 0;
    if (FindScheme(scheme) >= 0)
    {
        esMsgBox((WORD)IDS_CSCHEME_EXISTS, MB_ICONINFORMATION);
        return 0;
    }
    if (!m_list.InsertAt(GetCount(), scheme->Clone())) return 0;
    m_nSel = GetCount() - 1;
    // Layout comes before the scrolling, which needs the new row count to reach the row just
    // added.
    Layout();
    ScrollToRow(m_nRows - 1);
    esMsgBox((WORD)IDS_CSCHEME_ADDED, MB_ICONINFORMATION);
    return 1;
}

void epWndColorSchem::DeleteSelected()
{
    if (m_nSel < 0 || !m_list.DeleteAt(m_nSel)) return;
    // The schemes behind the deleted one move up by one, so the old index would now select a
    // different scheme.
    m_nSel = -1;
    Layout();
    if (m_hWnd) Invalidate(FALSE);
}

void epWndColorSchem::RemoveAll()
{
    if (GetCount() == 0) return;
    m_list.Clear();
    m_nSel = -1;
    Layout();
    if (m_hWnd) Invalidate(FALSE);
}

void epWndColorSchem::Paint(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    for (int i = FirstDrawn(); GetCount() > 0 && i <= LastDrawn(); i++)
    {
        RECT cell{};
        GetDrawnCellRect(i, &cell);
        esColorScheme* scheme = m_list[i];
        dc->FillSolidRect(&cell, scheme->GetBackroundColor(0, 255));
        eg_gui::GDC gdc(dc->GetSafeHdc());
        epPaintSchemeSample(&gdc, &cell, scheme, 880, 0, 0);
        dc->Draw3dRect(&cell, RGB(128, 128, 128), RGB(128, 128, 128));
        if (i != m_nSel) continue;
        // Two one-pixel frames, one inside the other, mark the selection outside the cell. They
        // reach 2 pixels out at the left and top and 3 at the right and bottom, which fits the row
        // gap of 5.
        RECT mark{cell.left - 2, cell.top - 2, cell.right + 3, cell.bottom + 3};
        const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
        dc->Draw3dRect(&mark, high, high);
        const RECT inner{mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1};
        dc->Draw3dRect(&inner, high, high);
    }
}

void epWndColorSchem::OnPaint()
{
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    xMemDC mem(&paint, &client);
    Paint(&mem);
    mem.EndPaint();
}

void epWndColorSchem::OnLButtonDown(UINT, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0) return;
    SetFocus();
    m_nSel = hit;
    // The scheme's contents are copied into the working scheme, whose pointer stays the same. This
    // comes before the notification below, which tells the editor that the scheme was replaced.
    if (m_pWorking) m_list[hit]->CopyTo(m_pWorking);
    auto* page = dynamic_cast<epTabStdColorScheme*>(GetParent());
    // m_nSel was set directly, so the page has to be asked to enable Delete.
    if (page) page->UpdateButtons();
    if (auto* dialog = page ? dynamic_cast<epDlgColorScheme*>(page->GetParentDialog()) : nullptr)
        if (dialog->GetEditor()) dialog->GetEditor()->OnChangeNotify(kSchemeReplaced, 0);
    Invalidate(FALSE);
}

void epWndColorSchem::OnLButtonDblClk(UINT, CPoint point)
{
    if (HitTest(point) < 0) return;
    auto* page = dynamic_cast<epTabStdColorScheme*>(GetParent());
    if (!page) return;
    page->UpdateButtons();
    auto* dialog = dynamic_cast<epDlgColorScheme*>(page->GetParentDialog());
    epTabStdColorScheme* other = dialog ? dialog->OtherList(page) : nullptr;
    // The first press of a double click has already come through OnLButtonDown and copied the
    // scheme under it into m_pWorking. AddScheme clones it and turns down one that the other list
    // already has.
    if (other && m_pWorking) other->GetListWnd().AddScheme(m_pWorking);
    if (other) other->UpdateButtons();
}

BOOL epWndColorSchem::OnMouseWheel(UINT, short delta, CPoint)
{
    // Towards the user (a negative turn) scrolls down.
    ScrollToRow(m_nScrollRow + (delta < 0 ? 1 : -1));
    return TRUE;
}

// ------------------------------------------------------------------ the list page

BEGIN_MESSAGE_MAP(epTabStdColorScheme, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabStdColorScheme::epTabStdColorScheme(esColorSheet* sheet, esMstPage* page, esColorScheme* working)
    : xDialog(IDD_EPTABSTDCOLORSCHEME, nullptr), m_pSheet(sheet), m_pPage(page), m_pWorking(working)
{
}

// Returns 1 when the file was loaded, 0 when the list holds the standard schemes instead, and -1
// when a file is there but could not be read, with the list left empty. LoadList turns -1 into
// m_bUnreadable.
int epTabStdColorScheme::LoadFavourites(esColorSheet& list)
{
    const zwstr path = epGetDataPath(u"Prodata", 1) + kFavouritesFile;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1))
    {
        list.Clear();
        // Missing: the standard schemes; present but closed to us: nothing to show or overwrite.
        if (::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return -1;
        list.LoadStandardScheme();
        return 0;
    }
    // The first four bytes are read separately so that, if loading fails, a file with a version
    // above kMaxFileVersion can be told from other unreadable ones.
    DWORD version = 0;
    const bool headed = file.Read(&version, sizeof version) == 1;
    file.Close();
    if (list.LoadFromFile(kFavouritesFile)) return 1;
    list.Clear();
    if (headed && version > esColorSheet::kMaxFileVersion)
    {
        list.LoadStandardScheme();
        return 0;
    }
    return -1;
}

void epTabStdColorScheme::LoadList()
{
    esColorSheet& list = m_wnd.GetList();
    // With both a sheet and a page the list shows the schemes that the page refers to, as clones,
    // and skips references the sheet cannot resolve. Otherwise it shows the favourites.
    if (m_pSheet && m_pPage)
    {
        list.Clear();
        for (int i = 0; i < m_pPage->GetColorSchemeCount(); i++)
            if (esColorScheme* scheme = (*m_pSheet)[m_pPage->GetColorScheme((UINT)i)])
                list.InsertAt(list.GetCount(), scheme->Clone());
        m_wnd.SetDocumentFlag(TRUE);
    }
    else
        m_bUnreadable = LoadFavourites(list) < 0;
    // Taken after loading, so the changes made by filling the list are already part of the count.
    m_nLoadedChanges = list.GetChanges();
}

BOOL epTabStdColorScheme::OnInitDialog()
{
    xDialog::OnInitDialog();
    RECT place{};
    // A placeholder control in the template gives the list window its place and is then hidden.
    GetItemRect(IDC_CSCHEME_LISTPLACE, &place);
    HideDlgItem(IDC_CSCHEME_LISTPLACE);
    // The list is filled before the window is created, because Create calls Layout, which counts
    // the rows from it.
    LoadList();
    m_wnd.Create(place, this, IDC_CSCHEME_LIST);
    m_wnd.SetWorkingScheme(m_pWorking);
    SelectWorking();
    // Fixed texts that the dialog texts carry into the interface language.
    SetDlgItemTextW(IDC_CSCHEME_HINT, PlatformDialogText(m_wnd.IsDocumentList() ? u"双击可将配色方案收藏到候选列表。"
                                                                                 : u"双击可将配色方案内置到文档母版。"));
    UpdateButtons();
    return TRUE;
}

int epTabStdColorScheme::SelectWorking()
{
    const int found = m_wnd.FindScheme(m_pWorking);
    // If the working scheme is not in the list, the selection stays as it was.
    if (found >= 0) m_wnd.SetSelection(found);
    return found;
}

void epTabStdColorScheme::UpdateButtons()
{
    EnableDlgItem(IDC_CSCHEME_DELETE, m_wnd.GetSelection() >= 0);
    EnableDlgItem(IDC_CSCHEME_REMOVEALL, m_wnd.GetCount() > 0);
}

void epTabStdColorScheme::OnButtonClicked(UINT id)
{
    // The question is asked once there is something to delete. A declined question falls through
    // to the base class like an unknown button, and the buttons are updated on each of these
    // paths.
    if (id == IDC_CSCHEME_DELETE && m_wnd.GetSelection() >= 0 &&
        esMsgBox((WORD)IDS_CSCHEME_ASKDELETE, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        m_wnd.DeleteSelected();
    else if (id == IDC_CSCHEME_REMOVEALL && m_wnd.GetCount() > 0 &&
             esMsgBox(u"确认删除所有的配色方案？", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        m_wnd.RemoveAll();
    else
        xDialog::OnButtonClicked(id);
    UpdateButtons();
}

BOOL epTabStdColorScheme::OnChangeNotify(UINT id, long value)
{
    // The scheme added is the working one as it stands now; AddScheme refuses it if the list
    // already has it.
    if (id == kSchemeReplaced) m_wnd.AddScheme(m_pWorking);
    UpdateButtons();
    (void)value;
    return TRUE;
}

void epTabStdColorScheme::OnPaint()
{
    // Made before the early return because CPaintDC validates the update region. Without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_wnd.m_hWnd) return;
    RECT frame{};
    m_wnd.GetWindowRect(&frame);
    ScreenToClient(&frame);
    // The border lies 2 pixels outside the list window, on the page itself, so the list's own
    // painting does not cover it.
    frame.left -= 2;
    frame.top -= 2;
    frame.right += 2;
    frame.bottom += 2;
    dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

BOOL epTabStdColorScheme::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    OnButtonClicked(LOWORD(wParam));
    return TRUE;
}
