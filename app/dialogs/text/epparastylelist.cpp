// The paragraph style list and its page.
#include "app/dialogs/text/epparastylelist.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>
#include <climits>

#include "app/dialogs/controls/epwndprebox.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/eptext.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmousetracker.h"

// Shows the paragraph styles of a model box as an owner-drawn list, each row a strip with check
// box, label and links above a laid-out sample, and lets the user edit, copy or delete them.
// Attach brings the box and the style sheet to the page, which passes them to the list, and
// Rebuild makes the entries. The list owns its entries, but they only point at their models, so
// code that removes a model must also rebuild the list or drop its row. Link clicks reach the
// owner window as posted commands that act on the selected row.
const WCHAR kParaSampleText[] = u"样本文字 Sample Text ";

namespace
{
// Index 0 to 2 stands for strip parts 2 to 4: edit, duplicate, delete. g_linkWidths uses the same
// index.
constexpr WORD kPsIdsLinks[3] = {9001, 9003, 9002};
constexpr UINT kPsIdsDeleteChecked = 9503;
constexpr DWORD kPsBack = 65282;

// Zero until InitActionLabels has measured the texts; at zero width no link can be hit.
int g_linkWidths[3] = {0, 0, 0};

#include "app/dialogs/text/epparastylelist.dlg.h"

void RegisterPsPageTemplate()
{
    epRegisterDialogTemplate(IDD_PARASTYLE_PAGE, kPsPageTemplate);
}

COLORREF SwappedBack()
{
    return (COLORREF)esColorSet::GetGdiColor(kPsBack);
}

void FillSys(HDC hdc, const RECT& r, int colour)
{
    ::FillRect(hdc, &r, ::GetSysColorBrush(colour));
}

} // namespace

CWnd* epParaStyleListOwner::Find(CWnd* from)
{
    // The walk starts at the parent, so a window that is itself an owner finds the next one
    // further out. GetParent may give a temporary CWnd for a window without an MFC object; the
    // cast fails on it and the walk goes on.
    for (CWnd* w = from ? from->GetParent() : nullptr; w; w = w->GetParent())
        if (dynamic_cast<epParaStyleListOwner*>(w)) return w;
    return nullptr;
}

// ------------------------------------------------------------------------------------ entry

epParaSampleText::epParaSampleText(esStyleSheet* sheet, esParaModel* model)
    : m_pModel(model), m_pSheet(sheet)
{
    Update(sheet);
}

zwstr epParaSampleText::BuildLabel(const esParaModel* model, esStyleSheet* sheet)
{
    // This text stays when there is no model or its type has no name. Otherwise the label is name,
    // level and font: level 2 adds "(2)", level 0 adds nothing, and the font part is left out if
    // the sheet has no font for the model.
    zwstr label = u"暂时禁用";
    if (!model) return label;
    const ESCOMPOS& word = model->GetCompos();
    zwstr name;
    if (ESCOMPOS::GetParaTypeName((WORD)word.genre(), name)) label = name;
    if (word.level() != 0)
    {
        zwstr level;
        level.Format(u"(%d)", word.level());
        label += level;
    }
    if (const esFont* font = sheet ? sheet->GetStyleObj(model->m_wFont) : nullptr)
    {
        zwstr fonts;
        fonts.Format(u" -- %s, %s", (const WCHAR*)font->GetRefFontNames(),
                     (const WCHAR*)esFont::GetSizeName(font->GetFontSize()));
        label += fonts;
    }
    return label;
}

void epParaSampleText::Update(esStyleSheet* sheet)
{
    // The row was built on the paragraph, so it goes first. Only the label is remade here; the
    // costly layout waits for the next DrawSample, so rows that are never painted are never laid
    // out.
    m_row.reset();
    m_para.reset();
    m_pSheet = sheet;
    m_bLaidOut = FALSE;
    m_strLabel = BuildLabel(m_pModel, sheet);
}

epParaSampleText::~epParaSampleText() = default;

void epParaSampleText::LayoutSample(esStyleSheet* sheet, const RECT& area)
{
    m_row.reset();
    m_para.reset();
    if (!m_pModel || !sheet) return;
    const esParaTmpl tmpl(m_pModel);
    m_para = std::make_unique<esPara>(kParaSampleText, sheet, &tmpl);
    // The head (bullet, number or framed label) follows the style.
    m_para->OnParaStyleChanged(sheet);
    const ESLINE_METRIC metric = m_para->LayoutForSample(nullptr, sheet);
    const int length = m_para->length();
    // The row takes character indexes 0 to length - 1, both inclusive; max keeps the end at 0 for
    // an empty paragraph.
    m_row = std::make_unique<esParaRow>(m_para.get(), 0, std::max(length - 1, 0), metric.nWidth, metric.nAscent,
                                        metric.nDescent, metric.nAscent, metric.nDescent);
    // Converts pixels to layout units, zScale() pixels being 10000 units: at scale 100 an area 500
    // pixels wide gives 50000. The row gets the wider of text and area, and the long long
    // arithmetic with the clamp to INT_MAX / 2 keeps the result from overflowing an int.
    const int scale = std::max(1, zScale());
    const long long areaWidth = (long long)std::max<LONG>(0, area.right - area.left) * 10000 / scale;
    const int right = (int)std::clamp<long long>(std::max<long long>(metric.nWidth, areaWidth), 0, INT_MAX / 2);
    m_row->OnFinishLayout(0, right, right);
    m_row->OnCompleteRow(sheet, 1);
}

void epParaSampleText::DrawSample(CDC* dc, esStyleSheet* sheet, const RECT& area)
{
    if (!dc || !dc->GetSafeHdc() || area.right <= area.left || area.bottom <= area.top) return;
    // The layout is kept between paints and made again only after Update or for a different sheet.
    // The area's width therefore counts only at the moment of layout.
    if (!m_bLaidOut || sheet != m_pSheet)
    {
        m_pSheet = sheet;
        LayoutSample(sheet, area);
        m_bLaidOut = TRUE;
    }
    if (!m_row) return;
    const int scale = std::max(1, zScale());
    const int areaHeight = (int)((long long)(area.bottom - area.top) * 10000 / scale);
    // The row's own offset is taken out of y: with an area height of 5000 and a row from 200 to
    // 3200, y is (5000 - 3000) / 2 - 200 = 800, and the row is drawn from 1000 to 4000.
    const zRect box = m_row->m_rcRow;
    // Centred vertically, moved by the first-line indent.
    const int y = (areaHeight - box.Height()) / 2 - box.top;
    const int x = m_para->GetFirstIndent();
    const HDC hdc = dc->GetSafeHdc();
    // The caller goes on drawing in pixels on this DC, so the mapping mode, extents and origins
    // set below must be undone by RestoreDC. They map 100000 units to scale * 10 pixels, the same
    // ratio LayoutSample uses.
    const int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowExtEx(hdc, 100000, 100000, nullptr);
    ::SetViewportExtEx(hdc, scale * 10, scale * 10, nullptr);
    ::SetViewportOrgEx(hdc, area.left, area.top, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    eg_gui::GDC gdc(hdc);
    {
        // The inner scope ends render while gdc still holds the handle; Detach comes only
        // afterwards.
        esPageRender render(&gdc, sheet);
        render.SetColorScheme(nullptr);
        if (eg_graphics::egGraphics* g = render.GetGraphics(1))
        {
            g->BeginDraw();
            m_row->Draw(&render, zRect(0, box.top, 63000, box.bottom), x, y, nullptr, 0);
            g->EndDraw();
        }
    }
    gdc.Detach();
    ::RestoreDC(hdc, saved);
}

// ------------------------------------------------------------------------------------ list

IMPLEMENT_DYNAMIC(epParaStyleListBox, CListBox)

BEGIN_MESSAGE_MAP(epParaStyleListBox, CListBox)
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(LBN_DBLCLK, OnDblClk)
END_MESSAGE_MAP()

epParaStyleListBox::epParaStyleListBox(int mode) : m_nMode(mode) {}

epParaStyleListBox::~epParaStyleListBox() = default;

// Measures the link texts on the screen DC, so it needs no window. The widths are shared by every
// list in the process and must be known before links are drawn or hit.
void epParaStyleListBox::InitActionLabels()
{
    LOGFONTW lf{};
    GetDefLogFont(&lf, 1);
    HDC dc = ::GetDC(nullptr);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(dc, font);
    for (int i = 0; i < 3; i++)
    {
        const zwstr text = eString(kPsIdsLinks[i]);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
        // The extra zPixel(10) is the margin HitTestPart leaves out again, zPixel(5) on each side
        // of the text.
        g_linkWidths[i] = size.cx + zPixel(10);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
}

int epParaStyleListBox::StripHeight()
{
    return zPixel(17);
}

int epParaStyleListBox::GetRowHeight() const
{
    // The strip takes 17 of these units in either mode, which leaves 53 for the sample in mode 1
    // and 33 in the others.
    return zPixel(m_nMode == 1 ? 70 : 50);
}

// Lower level first, then lower nature; within nature 8 the higher examhead, then the lower
// follower; last the higher bullet. Level 1 with nature 9 thus comes before level 2 with nature 3.
// Equal values give FALSE both ways, which the sort in Rebuild needs to leave equal rows in place.
BOOL epParaStyleListBox::IsBefore(const ESCOMPOS& x, const ESCOMPOS& y)
{
    if (x.level() != y.level()) return x.level() < y.level();
    if (x.nature() != y.nature()) return x.nature() < y.nature();
    if (x.nature() == 8)
    {
        if (x.examhead() != y.examhead()) return x.examhead() > y.examhead();
        if (x.follower() != y.follower()) return x.follower() < y.follower();
    }
    return x.bullet() > y.bullet();
}

void epParaStyleListBox::SetSource(esStyleSheet* sheet, esParaModelBox* box)
{
    m_pSheet = sheet;
    m_pBox = box;
    Rebuild();
}

void epParaStyleListBox::ClearEntries()
{
    m_entries.clear();
}

void epParaStyleListBox::Rebuild()
{
    // Without a window SetSource only stores its pointers; the rows appear with a Rebuild after
    // the window exists.
    if (!GetSafeHwnd()) return;
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    SetCurSel(-1);
    // The rows go before the entries, because their item data point at them.
    ResetContent();
    ClearEntries();
    std::vector<std::unique_ptr<epParaSampleText>> made;
    if (m_pBox)
        m_pBox->EnumModels(
            [&](esParaModel* m)
            {
                made.push_back(std::make_unique<epParaSampleText>(m_pSheet, m));
                return 0;
            });
    // A stable bubble sort: equal rows keep the box's order.
    for (size_t i = 0; i + 1 < made.size(); i++)
        for (size_t j = made.size() - 1; j > i; j--)
            if (IsBefore(made[j]->GetModel()->GetCompos(), made[j - 1]->GetModel()->GetCompos()))
                std::swap(made[j], made[j - 1]);
    // The row stores the entry's raw address. Moving the unique_ptr into m_entries does not move
    // the entry itself, so the address stays good even when the vector grows. The string is just a
    // filler: DrawItem paints the entry's label.
    for (auto& entry : made)
    {
        const int row = AddString(u"x");
        SetItemDataPtr(row, entry.get());
        m_entries.push_back(std::move(entry));
    }
    // SetCurSel sends no LBN_SELCHANGE, so the preview does not follow; callers that need it call
    // RefreshPreview themselves.
    if (GetCount() > 0) SetCurSel(0);
    // Only one window can be locked at a time. Unlocking without having got the lock would lift
    // somebody else's.
    if (locked) ::LockWindowUpdate(nullptr);
}

epParaSampleText* epParaStyleListBox::GetEntry(int index) const
{
    // The range test also takes the -1 that GetCurSel returns for no selection, so callers can
    // pass it straight in.
    if (!GetSafeHwnd() || index < 0 || index >= GetCount()) return nullptr;
    return static_cast<epParaSampleText*>(GetItemDataPtr(index));
}

esParaModel* epParaStyleListBox::GetSelectedModel() const
{
    // Without its window the box has no selection to ask for.
    epParaSampleText* e = GetSafeHwnd() ? GetEntry(GetCurSel()) : nullptr;
    return e ? e->GetModel() : nullptr;
}

void epParaStyleListBox::DeleteRow(int index)
{
    // Looked up before DeleteString, since afterwards the same index means the following row.
    epParaSampleText* entry = GetEntry(index);
    DeleteString((UINT)index);
    // The entry goes with its row: nothing keeps a pointer to a deleted model.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == entry; }),
        m_entries.end());
}

BOOL epParaStyleListBox::SelectModel(const esParaModel* model)
{
    // Compares addresses, not contents, so a copy of the style does not match. With no match the
    // selection stays as it was.
    for (int i = 0; i < GetCount(); i++)
        if (epParaSampleText* e = GetEntry(i); e && e->GetModel() == model)
        {
            SetCurSel(i);
            return TRUE;
        }
    return FALSE;
}

// With widths of 40, 50 and 60 for edit, duplicate and delete and a strip ending at 400, part 4 is
// 340 to 400, part 3 is 290 to 340 and part 2 is 250 to 290. Any other part gives an empty
// rectangle at the strip's left edge.
RECT epParaStyleListBox::LinkRect(const RECT& strip, int part) const
{
    // From the right: 4, 3, 2.
    int right = strip.right;
    for (int p = 4; p >= 2; p--)
    {
        const int width = g_linkWidths[p == 4 ? 2 : p == 3 ? 1 : 0];
        const RECT r{right - width, strip.top, right, strip.bottom};
        if (p == part) return r;
        right -= width;
    }
    return RECT{strip.left, strip.top, strip.left, strip.bottom};
}

// Returns 0 for the check box square, 2 to 4 for the links, 1 for the rest of the strip and 255
// for everything outside it, the sample included. The margins between links count as 1.
int epParaStyleListBox::HitTestPart(const RECT& row, POINT point) const
{
    const int h = StripHeight();
    if (point.y < row.top || point.y >= row.top + h || point.x < row.left || point.x >= row.right) return 255;
    if (point.x < row.left + h) return 0;
    const RECT strip{row.left, row.top, row.right, row.top + h};
    for (int part = 4; part >= 2; part--)
    {
        const RECT r = LinkRect(strip, part);
        if (point.x >= r.left + zPixel(5) && point.x < r.right - zPixel(5)) return part;
    }
    return 1;
}

// Packs the row above the low byte and the part into it: row 3, part 2 is 3 * 256 + 2 = 770. A
// miss is -1, whose low byte reads as 255, so callers must test the sign or rely on 255 being no
// link.
int epParaStyleListBox::HitTest(POINT point) const
{
    if (!GetSafeHwnd()) return -1;
    for (int i = 0; i < GetCount(); i++)
    {
        RECT r{};
        if (GetItemRect(i, &r) == LB_ERR) continue;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return (i << 8) | HitTestPart(r, point);
    }
    return -1;
}

BOOL epParaStyleListBox::ToggleCheck(int index, int state)
{
    epParaSampleText* entry = GetEntry(index);
    esParaModel* model = entry ? entry->GetModel() : nullptr;
    if (!model) return FALSE;
    const int now = model->IsSelected() ? 1 : 0;
    // A state of 0 or 1 asks for that value and does nothing if it is already set; -1 equals
    // neither and so always flips.
    if (state == now) return FALSE;
    model->SetSel(!now);
    RECT r{};
    if (GetItemRect(index, &r) != LB_ERR) InvalidateRect(&r, FALSE);
    return TRUE;
}

void epParaStyleListBox::PostAction(int index, int part)
{
    if (index < 0 || index >= GetCount()) return;
    CWnd* owner = epParaStyleListOwner::Find(this);
    const UINT command = part == 2   ? IDC_PARASTYLE_EDIT
                         : part == 3 ? IDC_PARASTYLE_DUPLICATE
                         : part == 4 ? IDC_PARASTYLE_DELETE
                                     : 0;
    // The command carries no row, and its handlers work on the selection, so callers make sure
    // that index is the selected row. It is posted rather than sent so that a dialog or a deletion
    // runs after the mouse handler has returned.
    if (owner && command) owner->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void epParaStyleListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = (UINT)GetRowHeight();
}

void epParaStyleListBox::DrawCheckBox(HDC hdc, const RECT& square, BOOL checked) const
{
    const int dpi = zApiGetDIP();
    // At 96 dpi these are 1, 2, 3 and 4. The square then shrinks by 1 for the dark box and by 1
    // more for the light inside, which leaves a frame one pixel wide.
    const int u1 = dpi / 96, u2 = 2 * dpi / 96, u3 = 3 * dpi / 96, u4 = 4 * dpi / 96;
    auto deflate = [](RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; };
    RECT r = deflate(square, 2 * u1 - 1);
    FillSys(hdc, r, COLOR_BTNTEXT);
    r = deflate(r, u2 - 1);
    FillSys(hdc, r, COLOR_WINDOW);
    if (!checked) return;
    // At 96 dpi a square from 0 to 17 gives c = 7 and m = 8, so the tick runs from (11, 7) through
    // (7, 11) to (4, 8). The polygon joins that line to a copy one pixel higher, which makes the
    // stroke thicker.
    const int c = (square.left + square.right) / 2 - u2 + 1, m = (square.top + square.bottom) / 2;
    const POINT p0{c + u4, m + u3 - u4}, p1{c, m + u3}, p2{c - u3, m};
    const int up = u2 - 1;
    const POINT mark[7] = {{p0.x, p0.y - up}, {p1.x, p1.y - up}, {p2.x, p2.y - up}, p2, p1, p0,
                           {p0.x, p0.y - up}};
    const HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    // A system brush, which must not be deleted; only the pen was created here.
    const HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetSysColorBrush(COLOR_BTNTEXT));
    ::Polygon(hdc, mark, 7);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}

void epParaStyleListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // An owner-drawn list box sends itemID -1 when it has no item to draw, as when an empty list
    // gets the focus.
    epParaSampleText* entry = item && item->itemID != (UINT)-1 ? GetEntry((int)item->itemID) : nullptr;
    if (!entry) return;
    HDC hdc = item->hDC;
    const RECT all = item->rcItem;
    const HBRUSH back = ::CreateSolidBrush(SwappedBack());
    const int h = StripHeight();
    const BOOL selected = (int)item->itemID == GetCurSel();
    const RECT strip{all.left, all.top, all.right, all.top + h};
    FillSys(hdc, strip, selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    DrawCheckBox(hdc, RECT{all.left, all.top, all.left + h, all.top + h}, entry->GetModel()->IsSelected());
    ::SetBkMode(hdc, TRANSPARENT);
    RECT label{all.left + h + zPixel(2) + zPixel(2), strip.top, strip.right, strip.bottom};
    if (selected)
    {
        ::SetTextColor(hdc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        // Links are painted on the selected row only, and there the label ends where the first
        // link begins, so long names get an ellipsis instead of running under them.
        for (int part = 4; part >= 2; part--)
        {
            RECT r = LinkRect(strip, part);
            const zwstr text = eString(kPsIdsLinks[part == 4 ? 2 : part == 3 ? 1 : 0]);
            ::DrawTextW(hdc, text, text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        label.right = LinkRect(strip, 2).left;
    }
    ::SetTextColor(hdc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const zwstr& text = entry->GetLabel();
    ::DrawTextW(hdc, text, text.GetLength(), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The strip and the sample area cover the row: each is filled once.
    RECT sample{all.left, strip.bottom, all.right, all.bottom};
    ::FillRect(hdc, &sample, back);
    ::DeleteObject(back);
    // The sample starts 16 units further in than the clip region set below, so text that a
    // negative first-line indent moves to the left still shows.
    sample.left += zPixel(5) + zPixel(16);
    sample.right -= zPixel(5);
    if (sample.right <= sample.left || sample.bottom <= sample.top) return;
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, sample.left - zPixel(16), sample.top, sample.right, sample.bottom);
    CDC dc;
    dc.Attach(hdc);
    entry->DrawSample(&dc, m_pSheet, sample);
    // The handle belongs to the list box; without Detach the CDC destructor would delete it.
    dc.Detach();
    ::RestoreDC(hdc, saved);
}

BOOL epParaStyleListBox::OnSetCursor(CWnd* wnd, UINT hit, UINT message)
{
    POINT p{};
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    const int h = HitTest(p);
    // Off the rows this is -1 and below a strip 255; both fall outside the link range and leave
    // the cursor to the base class.
    const int part = h < 0 ? -1 : (h & 0xFF);
    if (part >= 2 && part <= 14)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CListBox::OnSetCursor(wnd, hit, message);
}

void epParaStyleListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // Taken before the base handler, which may change the selection or scroll, so it names the
    // spot the user saw. OnLButtonUp compares against it.
    m_nPressed = HitTest(POINT{point.x, point.y});
    const BOOL toggled = m_nPressed >= 0 && (m_nPressed & 0xFF) == 0 && ToggleCheck(m_nPressed >> 8, -1);
    CListBox::OnLButtonDown(flags, point);
    // A check on the selected row changes no selection, yet the buttons for checked styles follow it.
    if (toggled)
        if (auto* owner = dynamic_cast<epParaStyleListOwner*>(epParaStyleListOwner::Find(this)))
            owner->UpdateManagerButtons();
}

void epParaStyleListBox::OnLButtonUp(UINT flags, CPoint point)
{
    CListBox::OnLButtonUp(flags, point);
    // An action needs press and release on the same part of the same row. The base class runs
    // first, so GetCurSel gives the selection after the click.
    const int hit = HitTest(POINT{point.x, point.y});
    const int part = hit & 0xFF;
    if (hit == m_nPressed && hit != -1 && (hit >> 8) == GetCurSel() && part >= 2 && part <= 14)
        PostAction(hit >> 8, part);
}

void epParaStyleListBox::OnMouseMove(UINT flags, CPoint point)
{
    // Windows sends WM_MOUSELEAVE only to a window that has asked for tracking, and OnMouseLeave
    // depends on it.
    xMouseTracker::StartTrack(m_hWnd);
    CListBox::OnMouseMove(flags, point);
}

void epParaStyleListBox::OnMouseLeave()
{
    // 0 reads as the check box of row 0, a part OnLButtonUp does not act on, so a press carried
    // out of the list starts no link action.
    m_nPressed = 0;
    xMouseTracker::EndTrack(m_hWnd);
}

void epParaStyleListBox::OnSelChange()
{
    if (auto* owner = dynamic_cast<epParaStyleListOwner*>(epParaStyleListOwner::Find(this))) owner->RefreshPreview();
}

void epParaStyleListBox::OnDblClk()
{
    POINT p{};
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    const int hit = HitTest(p);
    // Only the label part counts: the check box and the links answer to single clicks already.
    // Part 2 is the edit action.
    if (hit >= 0 && (hit & 0xFF) == 1 && (hit >> 8) == GetCurSel()) PostAction(hit >> 8, 2);
}

// ------------------------------------------------------------------------------------ page

IMPLEMENT_DYNAMIC(epTabParaStyleList, xDialog)

BEGIN_MESSAGE_MAP(epTabParaStyleList, xDialog)
ON_WM_SIZE()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_COMMAND(IDC_PARASTYLE_DELETE, DeleteSelected)
ON_COMMAND(IDC_PARASTYLE_EDIT, EditSelected)
ON_COMMAND(IDC_PARASTYLE_DUPLICATE, DuplicateSelected)
END_MESSAGE_MAP()

epTabParaStyleList::epTabParaStyleList(int page, esColorScheme* scheme, CWnd* parent)
    : xDialog(IDD_PARASTYLE_PAGE, parent), m_nPage(page), m_pScheme(scheme), m_list(page)
{
    RegisterPsPageTemplate();
}

void epTabParaStyleList::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PARASTYLE_LIST, m_list);
}

BOOL epTabParaStyleList::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The rows were measured before the list had its object: their height is set again.
    if (m_list.GetSafeHwnd()) m_list.SetItemHeight(0, (UINT)m_list.GetRowHeight());
    PlaceList();
    return TRUE;
}

void epTabParaStyleList::PlaceList()
{
    // WM_SIZE can arrive while the dialog is being created, before DoDataExchange has attached the
    // list.
    if (!m_list.GetSafeHwnd()) return;
    RECT r{};
    GetClientRect(&r);
    const int m = zPixel(8);
    // A page narrower than both margins would give a negative size: 10 pixels less 16 is -6, which
    // becomes 0.
    m_list.MoveWindow(r.left + m, r.top + m, std::max(0L, (long)(r.right - r.left - 2 * m)),
                      std::max(0L, (long)(r.bottom - r.top - 2 * m)));
}

void epTabParaStyleList::OnSize(UINT type, int cx, int cy)
{
    xDialog::OnSize(type, cx, cy);
    PlaceList();
}

void epTabParaStyleList::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epChild(IDC_PARASTYLE_LIST, m_list))) xDialog::OnMeasureItem(id, item);
}

void epTabParaStyleList::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (!epDrawChildItem(id, item, epAttachedChild(IDC_PARASTYLE_LIST, m_list)))
        xDialog::OnDrawItem(id, item);
}

// The style sheet comes from the preview, so a null preview leaves none: labels then lose their
// font part and the samples stay blank.
void epTabParaStyleList::Attach(epWndPrebox* preview, esParaModelBox* box)
{
    m_pPreview = preview;
    m_pSheet = preview ? preview->GetStyleSheet() : nullptr;
    m_pBox = box;
    m_list.SetSource(m_pSheet, box);
}

void epTabParaStyleList::Reload(BOOL refresh)
{
    m_list.SetSource(m_pSheet, m_pBox);
    if (!refresh) return;
    RefreshPreview();
    m_list.Invalidate();
}

void epTabParaStyleList::AppendModel(esParaModel* model)
{
    if (!model || !m_pBox) return;
    // The order matters: Rebuild lists only what the box holds, so the model goes in first, and it
    // selects row 0, so SelectModel has to follow it.
    m_pBox->Append(model);
    m_list.Rebuild();
    m_list.SelectModel(model);
    m_list.Invalidate();
    RefreshPreview();
}

int epTabParaStyleList::GetCount() const
{
    return m_list.GetSafeHwnd() ? m_list.GetCount() : 0;
}

int epTabParaStyleList::GetCheckedCount() const
{
    int n = 0;
    for (int i = 0; i < GetCount(); i++)
        if (epParaSampleText* e = m_list.GetEntry(i); e && e->GetModel()->IsSelected()) n++;
    return n;
}

esParaModel* epTabParaStyleList::GetSelectedModel() const
{
    return m_list.GetSelectedModel();
}

void epTabParaStyleList::SelectBestMatch(const ESCOMPOS& word)
{
    int best = -1;
    WORD grade = 0;
    for (int i = 0; i < GetCount(); i++)
    {
        epParaSampleText* e = m_list.GetEntry(i);
        if (!e) continue;
        const WORD g = word.CalcMatchingGrade(e->GetModel()->GetCompos(), [] { return (WORD)512; });
        // Strictly greater, so the first of equal rows wins: grades 0, 40, 40 choose row 1. If no
        // grade is above 0, best stays -1 and the selection is cleared.
        if (g > grade) best = i, grade = g;
    }
    m_list.SetCurSel(best);
}

void epTabParaStyleList::RefreshPreview()
{
    if (m_pPreview && m_pPreview->GetSafeHwnd()) m_pPreview->ShowParaSample(GetSelectedModel(), nullptr, 1);
    UpdateManagerButtons();
}

void epTabParaStyleList::UpdateManagerButtons()
{
    // Only the nearest manager is told; a page placed under another kind of window finds none and
    // nothing happens.
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* manager = dynamic_cast<epDlgPsManager*>(w))
        {
            manager->UpdateButtons();
            break;
        }
}

void epTabParaStyleList::CheckAll(BOOL state)
{
    for (int i = 0; i < GetCount(); i++)
        if (epParaSampleText* e = m_list.GetEntry(i)) e->GetModel()->SetSel(state ? 1 : 0);
    m_list.Invalidate();
}

void epTabParaStyleList::RefreshAutoHeads(BOOL refresh, int showTags)
{
    epParaStyleOps::RefreshAutoHeadsOf(m_list, m_pSheet, showTags);
    if (refresh) RefreshPreview();
}

void epTabParaStyleList::EditSelected()
{
    esParaModel* model = GetSelectedModel();
    if (!model || !m_pSheet) return;
    // Read before the copy below, which can change it. A model whose value differs afterwards no
    // longer belongs in this page's box: Detach takes it out, and the Rebuild that follows drops
    // its row.
    const int belong = model->GetBelong();
    epDlgParaStyle dialog(m_pSheet, model, m_pScheme, GetParent());
    if (RunModalDialog(&dialog) != IDOK) return;
    // The dialog works on its own model, so cancelling leaves the listed one as it was.
    model->CopyStylesFrom(&dialog.GetWorkingModel());
    if (model->GetBelong() != belong) model->Detach();
    m_list.Rebuild();
    if (model->GetParent())
    {
        m_list.SelectModel(model);
        m_list.Invalidate();
        RefreshPreview();
        return;
    }
    // A model without a box has no owner left. The manager, two windows up, puts it on another
    // page; without a manager it is deleted here, after the rebuild has removed the row that
    // pointed at it.
    CWnd* parent = GetParent();
    auto* manager = parent ? dynamic_cast<epDlgPsManager*>(parent->GetParent()) : nullptr;
    if (manager)
        manager->AddToPage(model);
    else
        delete model;
}

void epTabParaStyleList::DuplicateSelected()
{
    if (esParaModel* model = GetSelectedModel()) AppendModel(new esParaModel(*model));
}

void epTabParaStyleList::DeleteSelected()
{
    if (epParaStyleOps::DeleteSelectedRow(m_list)) RefreshPreview();
}

void epTabParaStyleList::EditParagraphOfChecked()
{
    if (!epParaStyleOps::EditParagraphOf(m_pSheet, epParaStyleOps::CheckedModels(m_list), this)) return;
    // New entries are made because the old ones keep the samples laid out with the earlier
    // paragraph settings.
    m_list.Rebuild();
    RefreshPreview();
    m_list.Invalidate();
}

void epTabParaStyleList::EditFontOfChecked()
{
    const std::vector<esParaModel*> checked = epParaStyleOps::CheckedModels(m_list);
    if (checked.empty() || !m_pSheet) return;
    // Has to outlive both the dialog and WriteFontOf, since group points into it.
    esPropManager bag(m_pSheet);
    esPropGroup* group = epParaStyleOps::JoinFontsOf(m_pSheet, checked, bag, 0);
    if (!group) return;
    epDlgParaFont dialog(FALSE, GetParent());
    dialog.SetPropManager(&bag);
    if (RunModalDialog(&dialog) != IDOK) return;
    epParaStyleOps::WriteFontOf(m_pSheet, checked, group);
    m_list.Rebuild();
    RefreshPreview();
    m_list.Invalidate();
}

void epTabParaStyleList::DeleteChecked()
{
    if (!epParaStyleOps::DeleteCheckedOf(m_pBox)) return;
    // Until this runs, entries may still point at models the box has removed, so it comes before
    // RefreshPreview reads the selection.
    m_list.Rebuild();
    m_list.Invalidate();
    RefreshPreview();
    Invalidate();
}

// ------------------------------------------------------------------------------------ shared

std::vector<esParaModel*> epParaStyleOps::CheckedModels(const epParaStyleListBox& list)
{
    std::vector<esParaModel*> checked;
    const int count = list.GetSafeHwnd() ? list.GetCount() : 0;
    for (int i = 0; i < count; i++)
        if (epParaSampleText* e = list.GetEntry(i); e && e->GetModel()->IsSelected()) checked.push_back(e->GetModel());
    return checked;
}

BOOL epParaStyleOps::EditParagraphOf(esStyleSheet* sheet, const std::vector<esParaModel*>& models, CWnd* parent)
{
    if (!sheet) return FALSE;
    esPropManager bag(sheet);
    // All models load into one bag, so a single dialog edits them together and SaveProp writes the
    // result back to each. With no models the bag stays empty and no dialog opens.
    for (esParaModel* m : models)
        m->LoadProp(&bag, 0);
    if (bag.IsEmpety()) return FALSE;
    epDlgPara dialog(255, parent);
    dialog.SetPropManager(&bag);
    if (RunModalDialog(&dialog) != IDOK) return FALSE;
    for (esParaModel* m : models)
        m->SaveProp(&bag, 2);
    return TRUE;
}

// The sheet must not be null here. The group returned belongs to bag and lives only as long as it
// does; null means that no model contributed any font values.
esPropGroup* epParaStyleOps::JoinFontsOf(esStyleSheet* sheet, const std::vector<esParaModel*>& models,
                                         esPropManager& bag, int mode)
{
    for (esParaModel* m : models)
        if (const esFont* own = sheet->GetStyleObj(m->m_wFont)) own->LoadFontProp(&bag, mode);
    esPropGroup* group = bag.FindGroup(0x5000);
    return group && !group->IsEmpety() ? group : nullptr;
}

void epParaStyleOps::WriteFontOf(esStyleSheet* sheet, const std::vector<esParaModel*>& models, esPropGroup* group)
{
    if (!sheet || !group) return;
    for (esParaModel* m : models)
    {
        const esFont* own = sheet->GetStyleObj(m->m_wFont);
        if (!own) continue;
        // Models refer to fonts by index, so several styles can share one. The change goes into a
        // clone and only this model is pointed at its index; writing to own would alter every
        // style that uses it. A negative index leaves the model's font as it was.
        esFont* clone = own->Clone();
        clone->WriteFontPropForMinimode(group);
        const int index = sheet->GetIndex(clone);
        if (index >= 0) m->m_wFont = (WORD)index;
    }
}

// FALSE means the user cancelled. A null or empty box still gives TRUE, and the caller refreshes
// as usual.
BOOL epParaStyleOps::DeleteCheckedOf(esParaModelBox* box)
{
    const zwstr question = eString(kPsIdsDeleteChecked);
    if (!question.IsEmpty() && esMsgBox(kPsIdsDeleteChecked, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return FALSE;
    if (box && box->GetFirst()) box->RemoveSelected();
    return TRUE;
}

BOOL epParaStyleOps::DeleteSelectedRow(epParaStyleListBox& list)
{
    const int row = list.GetSafeHwnd() ? list.GetCurSel() : -1;
    epParaSampleText* entry = list.GetEntry(row);
    esParaModel* model = entry ? entry->GetModel() : nullptr;
    if (!model) return FALSE;
    if (esMsgBox(u"确认删除选定段落样式吗?", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return FALSE;
    // The row goes before its model is deleted, so no repaint can reach an entry whose model is
    // gone.
    list.DeleteRow(row);
    const int count = list.GetCount();
    // The selection moves up one: deleting row 3 selects row 2. Deleting row 0 selects the new row
    // 0, or nothing if the list is now empty.
    list.SetCurSel(row > 0 ? row - 1 : (count > 0 ? 0 : -1));
    // Taken out of its box first, so that the box is not left holding a deleted model.
    model->Detach();
    delete model;
    return TRUE;
}

void epParaStyleOps::RefreshAutoHeadsOf(epParaStyleListBox& list, esStyleSheet* sheet, int showTags)
{
    if (!list.GetSafeHwnd()) return;
    const BOOL locked = ::LockWindowUpdate(list.m_hWnd);
    const int selected = list.GetCurSel();
    const int count = list.GetCount();
    for (int i = 0; i < count; i++)
    {
        epParaSampleText* e = list.GetEntry(i);
        esParaStyle* style = e && sheet ? sheet->m_paraSheet.GetStyleObj(e->GetModel()->GetStyleIdx()) : nullptr;
        if (!style) continue;
        // Written into the sheet's style itself, not the entry, and 0 clears it when tags are off.
        // Update then discards the old sample, so the next paint lays it out with the new head.
        style->m_wAutoHead = showTags ? sheet->GetAutoHead(e->GetModel()->GetCompos()) : 0;
        e->Update(sheet);
    }
    // Setting the selection scrolls its row into view, so going to the last row and back leaves
    // the selected one in sight. The window lock hides the jump.
    if (count > 0) list.SetCurSel(count - 1);
    list.SetCurSel(selected);
    list.Invalidate();
    if (locked) ::LockWindowUpdate(nullptr);
}
