// The colour panel's boxes, their managers, and the panel that shows and reports them.
#include "ui/frame/xcolorpanel.h"

#include "base/zchain.h"

#include <cstdlib>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcolorbutton.h"

namespace
{
// Section ids of the caption items and the command items.
constexpr int kColourPanelAutoSection = 1;
constexpr int kColourPanelStandardSection = 2;
constexpr int kColourPanelDocumentSection = 3;
constexpr int kColourPanelFavoriteSection = 6;
// Ids 7 to 9 have no grid of boxes: SectionOf gives null for them, and a click hands the id itself
// on as the panel's result.
constexpr int kColourPanelNoneItem = 7;
constexpr int kColourPanelOtherItem = 8;
constexpr int kColourPanelEffectItem = 9;
// This is a result only, never an item's id: it tells OnSubmit that m_dwColor holds a colour
// picked from a box.
constexpr int kColourPanelPickedColour = 10;
constexpr WORD kIdsColourPanelAuto = 2541;
constexpr WORD kIdsColourPanelStandard = 2538;
constexpr WORD kIdsColourPanelDocument = 2539;
constexpr WORD kIdsColourPanelFavorite = 2542;

const WCHAR* ColourPanelString(WORD id)
{
    // A string that cannot be loaded becomes an empty one, so the captions always get a valid
    // pointer.
    const WCHAR* text = esHelper::LoadAppString(id);
    return text ? text : u"";
}
} // namespace

// ---------------------------------------------------------------- xColorBox

ZOBJECT_IDENTITY(xColorBox, zObject)

xColorBox::xColorBox(DWORD colour, const WCHAR* name) : m_dwColor(colour)
{
    if (name)
    {
        m_strName = name;
        return;
    }
    // An unnamed box is named after its resolved colour, with red in bits 16 to 23 and the top
    // byte dropped: a resolved 0xFF3CB371 reads "RGB(60, 179, 113)".
    const DWORD c = esColorSet::GetColor(colour);
    m_strName.Format(u"RGB(%d, %d, %d)", (int)((c >> 16) & 0xFF), (int)((c >> 8) & 0xFF), (int)(c & 0xFF));
}

// ---------------------------------------------------------------- xColorBoxManager

xColorBoxManager::xColorBoxManager() : m_nBoxSize(zPixel(13)) {}

xColorBoxManager::~xColorBoxManager()
{
    RemoveAll();
}

void xColorBoxManager::Append(xColorBox* box)
{
    // From here on the manager owns the box, and RemoveAll deletes it.
    zChain<xColorBox>{&xColorBox::m_pNext, m_pFirst, m_pLast}.Append(box);
    ++m_nCount;
}

xColorBox* xColorBoxManager::AddColor(DWORD colour, const WCHAR* name)
{
    auto* box = new xColorBox(colour, name);
    Append(box);
    return box;
}

void xColorBoxManager::RemoveAll()
{
    for (xColorBox* b = m_pFirst; b;)
    {
        // The link is read first, since the box is gone after the delete.
        xColorBox* next = b->m_pNext;
        // The highlight may still point at the box.
        xBaseControlPanel::m_hit_manager.Forget(b);
        delete b;
        b = next;
    }
    // The ends are cleared so that the manager can be filled again, as a favourites reset does.
    m_pFirst = m_pLast = nullptr;
    m_nCount = 0;
}

// Only addresses are compared and box itself is never read, so a box of another manager, or null,
// simply gives FALSE.
BOOL xColorBoxManager::Contains(const xColorBox* box) const
{
    for (xColorBox* b = m_pFirst; b; b = b->m_pNext)
        if (b == box) return TRUE;
    return FALSE;
}

xColorBox* xColorBoxManager::GetAt(int index) const
{
    xColorBox* b = m_pFirst;
    for (int i = 0; b && i < index; ++i) b = b->m_pNext;
    // An index past the end has already run the walk to null; a negative one skips the loop and
    // would otherwise give the first box.
    return index >= 0 ? b : nullptr;
}

xColorBox* xColorBoxManager::HitTest(CPoint pt) const
{
    // Each box also answers for a margin of one scaled pixel around it; where two margins meet,
    // the earlier box in the chain wins.
    const int d = zPixel(1);
    for (xColorBox* b = m_pFirst; b; b = b->m_pNext)
    {
        zRect r = b->m_rect;
        r.InflateRect(d, d);
        if (r.PtInRect(pt)) return b;
    }
    return nullptr;
}

// Places the boxes row by row and returns the height used, margins included. Unscaled, with 13
// pixel boxes, ten columns and a width of 175, the spacing is (175 - 130) / 9 = 5; ten boxes take
// 4 + 13 + 4 = 21 pixels, and an eleventh starts a second row and makes it 39.
int xColorBoxManager::Layout(int x, int y, int width)
{
    // A section without boxes takes no height at all, not even the margins.
    if (!m_pFirst) return 0;
    static const int q = zPixel(4);
    const int c = std::abs(m_nBoxSize);
    // The spacing divides by the column count less one.
    const int n = m_nColumns < 2 ? 2 : m_nColumns;
    // The same spacing serves between columns and between rows; what the integer division leaves
    // over stays free at the right.
    const int spacing = (width - c * n) / (n - 1);
    int column = 0, left = x, top = y + q, bottom = top;
    for (xColorBox* b = m_pFirst; b; b = b->m_pNext)
    {
        b->m_rect = zRect(left, top, left + c, top + c);
        // The bottom follows the last box placed, not the next row's top, so an exactly full last
        // row adds no empty row to the height.
        bottom = top + c;
        if (++column == n)
        {
            column = 0;
            left = x;
            top += c + spacing;
        }
        else
            left += c + spacing;
    }
    return bottom + q - y;
}

void xColorBoxManager::DrawButtons(CDC* dc, void* hot)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    for (xColorBox* b = m_pFirst; b; b = b->m_pNext)
    {
        // The stored value is not a GDI colour and has to be converted before a brush can use it.
        CBrush brush((COLORREF)esColorSet::GetGdiColor(b->m_dwColor));
        dc->FillRect(&b->m_rect, &brush);
        vm->DrawColorBox(dc, b->m_rect, b == hot);
    }
}

// ---------------------------------------------------------------- xFavoriteBoxPnael

void xFavoriteBoxPnael::Initialize(xFavoriteStyleManager* favorites)
{
    // The favourites are borrowed. Boxes already present are not removed here, so this suits a
    // fresh manager; Reset is the way to refill one.
    m_pFavorites = favorites;
    if (m_pFavorites) m_pFavorites->FillFavoriteBox(this);
}

void xFavoriteBoxPnael::Reset()
{
    // Without favourites there is nothing to refill from, so the present boxes stay.
    if (!m_pFavorites) return;
    RemoveAll();
    m_pFavorites->FillFavoriteBox(this);
}

xColorBox* xFavoriteBoxPnael::AddBox(int index)
{
    // A favourite's box carries its index where other boxes carry a colour. The empty name, as
    // opposed to null, keeps the constructor from formatting that index as an RGB text.
    auto* box = new xColorBox((DWORD)index, u"");
    Append(box);
    return box;
}

int xFavoriteBoxPnael::GetFavoriteCount() const
{
    return m_pFavorites ? m_pFavorites->GetCount() : 0;
}

void xFavoriteBoxPnael::DrawButtons(CDC* dc, void* hot)
{
    if (!dc || !m_pFavorites) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    for (xColorBox* b = m_pFirst; b; b = b->m_pNext)
    {
        // The favourite is drawn from a copy, so the box's own rectangle stays as laid out for the
        // frame and for hit tests.
        RECT r = b->m_rect;
        m_pFavorites->DrawFavorite(dc, &r, (int)b->m_dwColor);
        vm->DrawColorBox(dc, b->m_rect, b == hot);
    }
}

// ---------------------------------------------------------------- xColorPanel

ZOBJECT_IDENTITY(xColorPanel, xToolbarPanel)

const DWORD xColorPanel::kStandardColors[10] = {0xFFC00000, 0xFFFF0000, 0xFFFFC000, 0xFFFFFF00, 0xFF92D050,
                                                0xFF3CB371, 0xFF00B0F0, 0xFF0070C0, 0xFF002060, 0xFF7030A0};
// Parallel to kStandardColors: entry i names colour i, so both tables must keep the same order and
// length.
const WCHAR* const xColorPanel::kStandardNames[10] = {u"Dark Red",  u"Red",      u"Orange", u"Yellow",
                                                      u"Green",     u"Dark Green", u"Sky Blue", u"Blue",
                                                      u"Dark Blue", u"Violet"};

xColorPanel::xColorPanel() = default;

xColorPanel::xColorPanel(xBtnInfo*, DWORD colour, BYTE options, const zwstr& autoText, const zwstr& noneText,
                         const zwstr& otherText, const zwstr& effectText, zArray<DWORD>& documentColors,
                         xFavoriteStyleManager* favorites)
    : m_dwColor(colour), m_nOptions(options)
{
    SetAsAutoDelete(TRUE);
    // The text only decides whether the section exists; the caption shown is the application's own
    // string.
    if (!autoText.IsEmpty())
    {
        AddSectionItem(kColourPanelAutoSection, ColourPanelString(kIdsColourPanelAuto), 0x4080);
        zArray<DWORD> autos;
        esColorSet::GetAutoColors(autos);
        for (unsigned i = 0; i < autos.GetCount(); ++i) m_autoBoxes.AddColor(autos[i], nullptr);
    }
    AddSectionItem(kColourPanelStandardSection, ColourPanelString(kIdsColourPanelStandard), 0x4080);
    for (int i = 0; i < 10; ++i) m_standardBoxes.AddColor(kStandardColors[i], kStandardNames[i]);
    if (favorites)
    {
        AddSectionItem(kColourPanelFavoriteSection, ColourPanelString(kIdsColourPanelFavorite), 0x4080);
        m_favoriteBoxes.Initialize(favorites);
    }
    if (documentColors.GetCount())
    {
        AddSectionItem(kColourPanelDocumentSection, ColourPanelString(kIdsColourPanelDocument), 0x4080);
        for (unsigned i = 0; i < documentColors.GetCount(); ++i) m_documentBoxes.AddColor(documentColors[i], nullptr);
    }
    if (noneText.IsEmpty() && otherText.IsEmpty() && effectText.IsEmpty()) return;
    // An item without a description stands between the colour sections and the commands, and is
    // added only when at least one command follows.
    AddTail(new xToolbarButton(nullptr, 0x1, 0, 0));
    if (!noneText.IsEmpty()) AddSectionItem(kColourPanelNoneItem, noneText, 0x80);
    if (!otherText.IsEmpty()) AddSectionItem(kColourPanelOtherItem, otherText, 0x80);
    if (!effectText.IsEmpty()) AddSectionItem(kColourPanelEffectItem, effectText, 0x80);
}

xColorPanel::~xColorPanel()
{
    // The items borrow the embedded descriptions: they go first.
    RemoveAllButtons();
}

void xColorPanel::AddSectionItem(int id, const WCHAR* label, DWORD style)
{
    // Beyond ten descriptions an item is dropped silently. The constructor enters seven at most:
    // four captions and three commands.
    if (m_nInfos >= 10) return;
    // The item keeps a pointer to this entry, so entries must not move while items exist. The id
    // serves both to find the section's boxes and as the result of a click.
    xBtnInfo& info = m_infos[m_nInfos++];
    info.m_nID = (UINT)id;
    info.m_short = label;
    info.m_tip = label;
    add_button(&info, style, 0, 0);
}

xToolbarButton* xColorPanel::add_button(xBtnInfo* info, DWORD style, int, int)
{
    // The minimum sizes are ignored, and 0x80 is set whatever style the caller passes.
    auto* button = new xToolbarButton(info, style | 0x80, 0, 0);
    AddTail(button);
    return button;
}

void xColorPanel::Initialize(CFrameWnd* frame)
{
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext()) b->ResetAccelText(frame);
}

xColorBoxManager* xColorPanel::SectionOf(xToolbarButton* item)
{
    xBtnInfo* info = item ? item->GetButtonInfo() : nullptr;
    // Only descriptions inside the panel's own array count, so a foreign item with an id such as 2
    // is not taken for a section caption.
    if (!info || info < m_infos || info >= m_infos + m_nInfos) return nullptr;
    switch (info->m_nID)
    {
    case kColourPanelAutoSection: return &m_autoBoxes;
    case kColourPanelStandardSection: return &m_standardBoxes;
    case kColourPanelDocumentSection: return &m_documentBoxes;
    case kColourPanelFavoriteSection: return &m_favoriteBoxes;
    default: return nullptr;
    }
}

// Stacks the items from top to bottom, each caption followed by its grid, and derives the panel's
// size from where the stack ends. Unscaled, the grid is 10 * 13 + 9 * 5 = 175 wide and an item
// 183, which leaves 4 pixels on either side of the boxes. The mode is ignored: items are always
// measured as menu items.
zSize xColorPanel::AdjustLocation(int x, int y, panel_mode)
{
    m_rect.left = x;
    m_rect.top = y;
    const int left = x + m_nLeft;
    int next = y + m_nTop;
    const int s = zPixel(13), g = zPixel(5), p = zPixel(4);
    const int grid = 10 * s + 9 * g;
    const int width = grid + 2 * p;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        const int h = b->CalcButtonSize(panel_menu).cy;
        b->SetRect(left, next, width, h);
        next += h;
        // The grid's height moves the next item down; an empty section adds 0.
        if (xColorBoxManager* boxes = SectionOf(b)) next += boxes->Layout(left + p, next, grid);
    }
    m_rect.right = left + width + m_nRight;
    m_rect.bottom = next + 1 + m_nBottom;
    return zSize(m_rect.Width(), m_rect.Height());
}

void xColorPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    RECT whole = m_rect;
    // The background has to come first, as it covers the whole panel; the boxes are painted last,
    // over the items.
    vm->OnFillBackground(dc, &whole, 12, 0);
    xToolbarPanel::DoPaint(dc, clip, flags);
    void* hot = nullptr;
    // The highlight is shared between panels, so it counts here only when it belongs to this one
    // and its code marks a box: 9 for a colour, 14 for a favourite.
    if (m_hit_manager.GetHitPanel() == this && (m_hit_manager.GetHitCode() == 9 || m_hit_manager.GetHitCode() == 14))
        hot = m_hit_manager.GetHitObj();
    m_standardBoxes.DrawButtons(dc, hot);
    m_autoBoxes.DrawButtons(dc, hot);
    m_documentBoxes.DrawButtons(dc, hot);
    m_favoriteBoxes.DrawButtons(dc, hot);
}

BOOL xColorPanel::HitTestColorButton(xColorBoxManager* boxes, CPoint pt)
{
    xColorBox* box = boxes ? boxes->HitTest(pt) : nullptr;
    if (!box) return FALSE;
    zRect r = box->m_rect;
    // The highlighted area is wider than the one pixel margin of the hit test, so a pointer that
    // just reached the box lies well inside it.
    r.InflateRect(zPixel(2), zPixel(2));
    m_hit_manager.OnHit(this, r, (int)boxes->GetHitCode(), box, TRUE);
    return TRUE;
}

BOOL xColorPanel::OnMouseMove(UINT flags, CPoint point)
{
    if (xToolbarPanel::OnMouseMove(flags, point)) return TRUE;
    // Items take precedence over boxes, and the first section that is hit ends the search.
    return HitTestColorButton(&m_autoBoxes, point) || HitTestColorButton(&m_standardBoxes, point) ||
           HitTestColorButton(&m_documentBoxes, point) || HitTestColorButton(&m_favoriteBoxes, point);
}

BOOL xColorPanel::OnButtonClicked(xToolbarButton* button)
{
    xBtnInfo* info = button ? button->GetButtonInfo() : nullptr;
    // The result is stored before Close, so that a submit during closing finds it; an item without
    // a description gives 0, which OnSubmit ignores.
    m_nResult = info ? (int)info->m_nID : 0;
    m_hit_manager.Clear(TRUE);
    Close(TRUE);
    return TRUE;
}

// Turns a release over a highlighted box into a result. Code 7 goes to the base popup's handling,
// and any highlight other than a box of this panel is left unhandled.
BOOL xColorPanel::OnLButtonUp(UINT flags, CPoint point)
{
    const int code = m_hit_manager.GetHitCode();
    if (code == 0) return FALSE;
    if (code == 7) return xBasePopupPanel::OnLButtonUp(flags, point);
    if ((code != 9 && code != 14) || m_hit_manager.GetHitPanel() != this) return FALSE;
    auto* box = dynamic_cast<xColorBox*>(m_hit_manager.GetHitObj());
    // Only a box of this panel's sections: the highlight may hold one of another panel.
    const BOOL favourite = code == 14;
    if (!box || (favourite ? !m_favoriteBoxes.Contains(box)
                           : !m_standardBoxes.Contains(box) && !m_autoBoxes.Contains(box) &&
                                 !m_documentBoxes.Contains(box)))
        return FALSE;
    if (!m_pOwner || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;

    CWnd* face = GetFaceWindow();
    // Boxes are laid out in panel coordinates; the offset converts them to the face window's for
    // repainting.
    const POINT offset = face ? GetPanelOffset(face) : POINT{0, 0};
    auto redraw = [&]() {
        if (!face || !::IsWindow(face->GetSafeHwnd())) return;
        zRect r = box->m_rect;
        r.OffsetRect(-offset.x, -offset.y);
        face->RedrawWindow(&r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    // The highlight is held while the box is repainted and the button is waited for, then released
    // and cleared.
    m_hit_manager.Lock(TRUE);
    redraw();
    while (GetMouseState(VK_LBUTTON, TRUE) != 0)
    {
    }
    m_hit_manager.Lock(FALSE);
    m_hit_manager.Clear(TRUE);

    // The bare box counts here, without the hit test's margin: for a box from x 4 to 17, a release
    // at 17 was highlighted but picks nothing, and the popup stays open.
    if (!box->m_rect.PtInRect(point))
    {
        redraw();
        return TRUE;
    }
    auto* button = dynamic_cast<xToolbarColorButton*>(m_pParentButton);
    // Indexes below the count are existing favourites; with three of them, 0 to 2 apply one and 3
    // is the add box.
    if (favourite && button && (int)box->m_dwColor >= m_favoriteBoxes.GetFavoriteCount())
    {
        // The add box: the current value becomes a favourite and the popup stays open.
        button->OnFavorite(m_pOwner, (int)box->m_dwColor);
        // This deletes the section's boxes, the clicked one included, so box must not be used from
        // here on.
        m_favoriteBoxes.Reset();
        // One more favourite can start a new row, so the popup's window is fitted again.
        if (auto* menu = DYNAMIC_DOWNCAST(xPopupMenu, m_pDockSite)) menu->ResetWindowRect(button);
        return TRUE;
    }
    m_nResult = favourite ? kColourPanelFavoriteSection : kColourPanelPickedColour;
    // The meaning depends on the result just set: an index for a favourite, a colour otherwise.
    m_dwColor = box->m_dwColor;
    Close(TRUE);
    return TRUE;
}

// Delivers the stored result once. A result of 0 means that nothing was chosen, and nobody is
// told.
void xColorPanel::OnSubmit()
{
    if (!m_nResult || !m_pOwner) return;
    // Without a parent button the owner window gets a posted message, with the result in wParam
    // and the colour in lParam, and handles it later from its queue.
    if (!m_pParentButton)
    {
        if (::IsWindow(m_pOwner->GetSafeHwnd()))
            ::PostMessageW(m_pOwner->GetSafeHwnd(), WM_USER + 1, (WPARAM)m_nResult, (LPARAM)m_dwColor);
        return;
    }
    auto* button = dynamic_cast<xToolbarColorButton*>(m_pParentButton);
    if (!button) return;
    // A picked colour and a favourite have their own calls; any other result is a command item's
    // id, so the "none" item arrives as OnFinishPopup with 7.
    if (m_nResult == kColourPanelPickedColour)
        button->OnColorSel(m_pOwner, m_dwColor);
    else if (m_nResult == kColourPanelFavoriteSection)
        button->OnFavorite(m_pOwner, (int)m_dwColor);
    else
        button->OnFinishPopup(m_pOwner, m_nResult);
}
