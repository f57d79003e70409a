// The stick-figure dialog and its favourite poses.
#include "app/exam/epdlgmatchman.h"

#include <winsave.h>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr DWORD kMmList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr WCHAR kMmFile[] = u"MATCH.DAT";
// A pose record: 13 angles (float) and 13 lengths (WORD).
constexpr unsigned kMmRecord = esSegMatchMan::kGestureBytes;
// 2500 figure units span a drawn rectangle's height.
constexpr int kMmSpan = 2500;
// DrawFigure uses this for both axes. It is an exact multiple of kMmSpan (100000 / 2500 = 40), so
// the viewport comes to 40 times the pixel height with nothing lost to rounding.
constexpr int kMmExtent = 100000;
// The grid's colours in save mode.
constexpr COLORREF kMmSaveBack = 0xF0F0F0, kMmSaveActive = 0x007FFF, kMmSaveHilight = 0x0000FF,
                   kMmSaveHover = 0xFAFAFA;

#include "app/exam/epdlgmatchman.dlg.h"

// Runs from the constructor, so the template is known under its id before the dialog window is
// created from it.
void RegisterMatchManTemplate()
{
    epRegisterDialogTemplate(IDD_MATCHMAN, kMatchManTemplate);
}

// Every figure of the dialog: the default posture, drawn with the line's pen.
void MmPrepare(esSegMatchMan& figure, esShapeLine* line)
{
    // The parent is a pointer to the dialog's m_line. That member is declared ahead of the
    // figures, so it is destroyed after them; keep that order in the class.
    figure.Instantiate();
    figure.SetParent(line);
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgMatchMan, xDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_BN_CLICKED(IDC_MATCHMAN_SAVE, OnFavoriteButton)
ON_BN_CLICKED(IDC_MATCHMAN_FLIP, OnFlip)
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
END_MESSAGE_MAP()

epDlgMatchMan::epDlgMatchMan(esSegMatchMan* figure, esStyleSheet* sheet, CWnd* parent)
    : epModalDialog(IDD_MATCHMAN, parent), m_pSheet(sheet)
{
    RegisterMatchManTemplate();
    m_strSave = eString(kIdsSave);
    m_strSaveMode = eString(kIdsSaveMode);
    m_line.GetPenInfo()->m_crColor = kFigurePen;
    MmPrepare(m_figure, &m_line);
    if (figure)
    {
        m_figure.ResetAs(figure);
        // The dialog edits a quarter of the stature: 8000 becomes 2000, which the field shows as
        // 20.00. OnOK multiplies by 4 again.
        m_nBodyLength = figure->GetStature() / 4;
    }
    // The boxes show their poses with the joint lines and head colour of the working figure, so
    // the favourites start with its style; ApplyStyle keeps them in step later.
    for (esSegMatchMan& favorite : m_favorites)
    {
        MmPrepare(favorite, &m_line);
        favorite.SetStyle(m_figure.GetStyle());
    }
}

void epDlgMatchMan::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_ControlEx(dx, IDC_MATCHMAN_LENGTH, m_length);
    DDX_Control(dx, IDC_MATCHMAN_HEAD, m_head);
    DDX_Control(dx, IDC_MATCHMAN_JOINT, m_joint);
    // Works through m_length, so the control has to be attached by the DDX_ControlEx line first.
    DDX_NUM(dx, m_length, m_nBodyLength);
}

BOOL epDlgMatchMan::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Enter and Escape end the dialog as usual.
    blockEndDialog = FALSE;
    // The two areas are the dialog's own drawing.
    HideDlgItem(IDC_MATCHMAN_PREVIEW);
    // Hidden, the two controls still supply their rectangles for layout and drawing. Hidden
    // windows get no mouse input, so moves and clicks over the grid arrive at the dialog's own
    // handlers.
    HideDlgItem(IDC_MATCHMAN_GRID);
    m_length.Format(200, 20000, 0, 2, 0, -1);
    m_length.SetValue(m_nBodyLength);
    m_length.SetID(kNotifyLength);
    m_joint.Init(kNotifyJoint, kIdsJoints);
    // The row is a two-bit value; a later kNotifyJoint writes the chosen row into bits 24 and 25
    // of the style.
    m_joint.SetCurSel((int)(m_figure.GetStyleFlags() & 3));
    m_head.EnableAutoButton(1, nullptr);
    m_head.EnableNoneButton(1, (const WCHAR*)eString(kIdsNoColor));
    m_head.InitColor(m_figure.GetHeadColor());
    m_head.SetNotifyProtocol(kNotifyHead);
    LayoutBoxes();
    LoadFavorites();
    m_bSaveMode = 0;
    ShowSaveText();
    return TRUE;
}

void epDlgMatchMan::LayoutBoxes()
{
    CWnd* grid = GetDlgItem(IDC_MATCHMAN_GRID);
    if (!grid) return;
    RECT screen{};
    grid->GetWindowRect(&screen);
    // Whole pixels only: a grid 605 wide gives columns of 100, and the 5 pixels left at the right
    // belong to no slot. The screen rectangle serves for its size alone, so the boxes start at 0,0
    // of the grid.
    const int w = (screen.right - screen.left) / kColumns, h = (screen.bottom - screen.top) / kRows;
    const int inset = zPixel(2);
    for (int row = 0; row < kRows; row++)
        for (int column = 0; column < kColumns; column++)
        {
            zRect box(column * w, row * h, column * w + w, row * h + h);
            box.DeflateRect(inset);
            // Slots run row by row: row 2, column 3 is slot 15.
            m_boxes[row * kColumns + column] = box;
        }
}

// ---------------------------------------------------------------- favourites

zwstr epDlgMatchMan::FavoritesPath()
{
    const zwstr folder = epGetDataPath(u"prodata", 1);
    // An empty path makes LoadFavorites do nothing and WriteFavorites return FALSE, so callers
    // need no check of their own before passing it on.
    if (folder.IsEmpty()) return zwstr();
    return folder + kMmFile;
}

int epDlgMatchMan::ReadFavorites(const WCHAR* path, esSegMatchMan* slots)
{
    if (!path || !*path || !slots) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    DWORD version = 0;
    if (file.Read(&version, sizeof version) != 1) return 0;
    // An unknown version gives a count of 0 and nothing is read. A version 1 file fills at most
    // slots 0 to 15 and leaves 16 to 29 as they were.
    const int count = version == kFileVersion ? kSlots : version == kOldFileVersion ? kOldSlots : 0;
    int read = 0;
    for (int i = 0; i < count; i++)
    {
        // Each record is read whole before it is judged: a short file ends the reading, a
        // damaged pose keeps the default one.
        BYTE record[kMmRecord];
        if (file.Read(record, kMmRecord) != 1) break;
        zMemory block;
        block.Write(record, kMmRecord);
        try
        {
            // 1 opens the archive for loading, 0 in WriteFavorites for storing; the same
            // SerializeGesture serves both. Each record has a block of its own, so a bad one
            // cannot shift the reading of the next.
            zArchive ar(&block, 1);
            slots[i].SerializeGesture(ar);
        }
        catch (...)
        {
            continue;
        }
        slots[i].SetModifiedFlags(0);
        slots[i].GetSolidRect(1);
        read++;
    }
    // Damaged records are passed over without being counted: with three records and the second
    // damaged, the result is 2 and the poses are in slots 0 and 2.
    return read;
}

BOOL epDlgMatchMan::WriteFavorites(const WCHAR* path, esSegMatchMan* slots)
{
    if (!path || !*path || !slots) return FALSE;
    zMemory block;
    try
    {
        // Everything is serialized in memory first, so an exception here leaves the existing file
        // untouched. The archive's scope ends with the try block, before the bytes are handed to
        // the save call.
        zArchive ar(&block, 0);
        ar.WriteDWord(kFileVersion);
        for (int i = 0; i < kSlots; i++)
            slots[i].SerializeGesture(ar);
    }
    catch (...)
    {
        return FALSE;
    }
    // Replaced whole or not at all: a failed write never leaves half the favourites.
    return PlatformAtomicSaveFile(path, block.Lock(), (size_t)block.GetLength());
}

void epDlgMatchMan::LoadFavorites()
{
    const zwstr path = FavoritesPath();
    // A missing file is normal, for instance before the first store; the boxes then keep the
    // default posture from MmPrepare.
    if (path.IsEmpty() || !epFileExist(path, 0)) return;
    ReadFavorites(path, m_favorites);
}

// ---------------------------------------------------------------- changes

void epDlgMatchMan::ApplyStyle(DWORD style)
{
    m_figure.SetStyle(style);
    for (esSegMatchMan& favorite : m_favorites)
        favorite.SetStyle(style);
    Redraw();
}

BOOL epDlgMatchMan::OnChangeNotify(UINT id, long value)
{
    // Compared unsigned, a value with its top byte set, such as 0xFF0000FF, counts as greater than
    // 0xFFFFFF even when it arrives as a negative long.
    const DWORD v = (DWORD)value;
    switch (id)
    {
    // Only remembered here: the figure gets its stature in OnOK, so the preview does not change
    // while a length is typed.
    case kNotifyLength: m_nBodyLength = (int)value; break;
    // Replaces bits 24 and 25 and keeps the rest: style 0x40FF0000 with row 2 becomes 0x42FF0000.
    case kNotifyJoint: ApplyStyle((m_figure.GetStyle() & ~0x03000000u) | ((v & 3) << 24)); break;
    case kNotifyHead:
    {
        // Keeps bits 24 to 29, the joint bits among them, and drops the old colour with its two
        // marker bits. From 0x02000000, a value of 0x0000FF gives 0x420000FF, 0xFF0000FF gives
        // 0x820000FF, and 0 leaves both markers clear.
        DWORD style = m_figure.GetStyle() & 0x3F000000;
        if (v > 0xFFFFFF)
            style |= (v & 0xFFFFFF) | 0x80000000;
        else if (v)
            style |= v | 0x40000000;
        ApplyStyle(style);
        break;
    }
    default: break;
    }
    return 1;
}

void epDlgMatchMan::ShowSaveText()
{
    SetDlgItemText(IDC_MATCHMAN_SAVE, m_bSaveMode ? m_strSaveMode : m_strSave);
}

void epDlgMatchMan::OnFavoriteButton()
{
    // A second click on the button leaves save mode without storing. The redraw is needed because
    // the grid's colours and the figure in the hovered box depend on the mode.
    m_bSaveMode = !m_bSaveMode;
    ShowSaveText();
    Redraw();
}

void epDlgMatchMan::OnFlip()
{
    // Only the working copy is mirrored; a favourite changes only if this pose is then stored in
    // it.
    m_figure.HorizontalExchange();
    Redraw();
}

void epDlgMatchMan::OnOK()
{
    // A typed length outside 2.00 to 200.00 keeps the dialog open with the field's message.
    if (!UpdateData(TRUE)) return;
    // A failed write is reported but does not hold the dialog open: the caller still gets IDOK and
    // the edited figure.
    if (m_bFavoritesChanged && !WriteFavorites(FavoritesPath(), m_favorites))
        esMsgBox(kIdsWriteFailed, MB_ICONINFORMATION);
    // Set last, so the length in the field applies whichever favourite was taken in the meantime:
    // 2000 gives a stature of 8000.
    m_figure.SetStature(m_nBodyLength * 4);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the mouse

int epDlgMatchMan::HitTestSlot(CPoint client)
{
    RECT grid{};
    if (!GetDlgItem(IDC_MATCHMAN_GRID) || !GetItemRect(IDC_MATCHMAN_GRID, &grid)) return -1;
    if (!zRect(grid).PtInRect(client)) return -1;
    // m_boxes is relative to the grid, so the client point is moved there first. A point in the
    // gap between two boxes is inside the grid but still gives -1.
    const POINT p{client.x - grid.left, client.y - grid.top};
    for (int i = 0; i < kSlots; i++)
        if (m_boxes[i].PtInRect(p)) return i;
    return -1;
}

void epDlgMatchMan::OnMouseMove(UINT flags, CPoint point)
{
    if (GetDlgItem(IDC_MATCHMAN_GRID))
    {
        const int slot = HitTestSlot(point);
        // Redraws only when the slot changes, not on every move. While a box is hovered the mouse
        // is captured, so a move that leaves the window still arrives here and clears the hover;
        // the capture is released only if this window holds it.
        if (slot != m_nHover)
        {
            m_nHover = slot;
            if (slot >= 0)
                SetCapture();
            else if (::GetCapture() == GetSafeHwnd())
                ReleaseCapture();
            Redraw();
        }
    }
    xDialog::OnMouseMove(flags, point);
}

void epDlgMatchMan::OnLButtonDown(UINT flags, CPoint point)
{
    // Takes the slot found by the last mouse move; a press outside the boxes records -1, and the
    // release then does nothing.
    m_nPressed = m_nHover;
    if (m_nPressed >= 0) Redraw();
    xDialog::OnLButtonDown(flags, point);
}

void epDlgMatchMan::OnLButtonUp(UINT flags, CPoint point)
{
    const int pressed = m_nPressed;
    // Cleared before the redraw below, or the box would still be painted as pressed.
    m_nPressed = -1;
    if (pressed >= 0)
    {
        // A click counts only when released on the box where it began: pressed on 4 and released
        // on 7, it changes no pose.
        if (pressed == m_nHover)
        {
            if (m_bSaveMode)
            {
                m_favorites[pressed].ResetAs(&m_figure);
                // Save mode ends after one store, so the next click takes a pose again. The store
                // stays in memory until OnOK sees the changed flag; Cancel drops it.
                m_bSaveMode = 0;
                ShowSaveText();
                m_bFavoritesChanged = 1;
            }
            else
                m_figure.ResetAs(&m_favorites[pressed]);
        }
        Redraw();
    }
    xDialog::OnLButtonUp(flags, point);
}

// The second press of a double click comes here and leaves m_nPressed at -1, so its release does
// nothing. A double click in save mode therefore stores once and does not go on to take the pose.
void epDlgMatchMan::OnLButtonDblClk(UINT flags, CPoint point)
{
    xDialog::OnLButtonDblClk(flags, point);
}

// ---------------------------------------------------------------- drawing

void epDlgMatchMan::OnPaint()
{
    CPaintDC dc(this);
    DrawAll(&dc);
}

void epDlgMatchMan::Redraw()
{
    // Paints at once through a client DC instead of waiting for WM_PAINT, and does nothing while
    // there is no window.
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    DrawAll(&dc);
}

void epDlgMatchMan::DrawAll(CDC* dc)
{
    DrawPreview(dc);
    DrawGrid(dc);
}

void epDlgMatchMan::DrawPreview(CDC* dc)
{
    RECT area{};
    if (!GetItemRect(IDC_MATCHMAN_PREVIEW, &area)) return;
    xMemDC mem(dc, &area);
    if (!mem.GetSafeHdc()) return;
    mem.FillBack(RGB(255, 255, 255));
    mem.DrawBoder();
    DrawFigure(&mem, &m_figure, mem.GetBmpRect());
    mem.EndPaint();
}

void epDlgMatchMan::DrawGrid(CDC* dc)
{
    RECT area{};
    if (!GetItemRect(IDC_MATCHMAN_GRID, &area)) return;
    // Drawn off screen and shown in one go by EndPaint, which avoids flicker as the hover moves.
    // The boxes need no offset, since the bitmap begins at the grid's corner.
    xMemDC mem(dc, &area);
    if (!mem.GetSafeHdc()) return;
    mem.FillBack(::GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < kSlots; i++)
        if (m_bSaveMode)
            DrawBox(&mem, i, kMmSaveBack, kMmSaveActive, kMmSaveHilight);
        else
            DrawBox(&mem, i, xVisualControl::GetBoxBackroundColor(0), xVisualControl::GetBoxActiveColor(),
                    xVisualControl::GetBoxHilightColor());
    mem.EndPaint();
}

void epDlgMatchMan::DrawBox(CDC* dc, int slot, COLORREF back, COLORREF active, COLORREF hilight)
{
    xVisualManager* visual = xVisualManager::GetInstance();
    const zRect& box = m_boxes[slot];
    const bool hovered = slot == m_nHover;
    if (visual)
    {
        // The pressed look needs the mouse still on the box, so dragging off shows that a release
        // will do nothing. It also takes precedence over the save-mode hover colours.
        if (!hovered)
            visual->paint_round_rect(dc, box, 1, active, back);
        else if (slot == m_nPressed)
            visual->paint_round_rect(dc, box, 2, hilight, xVisualControl::GetBoxBackroundColor(1));
        else if (m_bSaveMode)
            visual->paint_round_rect(dc, box, 2, kMmSaveActive, kMmSaveHover);
        else
            visual->paint_round_rect(dc, box, 2, xVisualControl::GetBoxActiveColor(),
                                     xVisualControl::GetBoxBackroundColor(1));
    }
    // In save mode the box under the mouse shows what a click would store.
    DrawFigure(dc, hovered && m_bSaveMode ? &m_figure : &m_favorites[slot], box);
}

void epDlgMatchMan::DrawFigure(CDC* dc, esSegMatchMan* figure, const zRect& rect)
{
    const HDC hdc = dc->GetSafeHdc();
    if (!hdc || !figure || rect.Height() <= 0) return;
    const int saved = ::SaveDC(hdc);
    // A rectangle 100 pixels high gives 100 * 100000 / 2500 = 4000 pixels for 100000 units, so
    // 2500 units cover 100 pixels. Equal extents on both axes keep the proportions, and unit 0,0
    // falls on the rectangle's centre.
    const int viewport = rect.Height() * kMmExtent / kMmSpan;
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowExtEx(hdc, kMmExtent, kMmExtent, nullptr);
    ::SetViewportExtEx(hdc, viewport, viewport, nullptr);
    ::SetViewportOrgEx(hdc, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    {
        eg_gui::GDC gdc(hdc);
        esPageRender render(&gdc, m_pSheet);
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            tag_DRAWPARAM dp{0, m_line.GetPenInfo(), nullptr, 0, 0, nullptr, 0};
            g->BeginDraw();
            figure->Draw(&render, &dp, nullptr);
            g->EndDraw();
        }
        // The HDC belongs to the caller's dc, so the wrapper lets go of it before its scope ends;
        // RestoreDC still needs the handle to undo the mapping.
        gdc.Detach();
    }
    ::RestoreDC(hdc, saved);
}
