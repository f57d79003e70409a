// The picture pickers: their rows, the list that hosts them, and the preview painter.
#include "ui/controls/xcustomepopupbutton.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <gdiplus.h>

#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/eshelper.h"
#include "document/style/esulinelist.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xpanel_internal.h"

ZOBJECT_IDENTITY(xCustomeButton, xToolbarButton)
ZOBJECT_IDENTITY(xScrollBarPanel, xBaseControlPanel)
ZOBJECT_IDENTITY(xPopupListPanel, xToolbarPanel)
ZOBJECT_IDENTITY(xCustomePopupButton, xToolbarPopupButton)

// ---------------------------------------------------------------- rows

xCustomeButton::xCustomeButton() {}

// The index is the row's identity: it is the number previewed in the row and the value the picker
// receives when the row is chosen.
xCustomeButton::xCustomeButton(xBtnInfo* info, int index, int minCx, int minCy)
    : xToolbarButton(info, 0, minCx, minCy), m_nIndex(index)
{
}

zSize xCustomeButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    // The size does not depend on the mode or on the content, so the rows of a list line up.
    m_size = zSize(zPixel(100), xVisualManager::GetInstance()->GetControlHeight(1));
    m_sizeContent = m_size;
    return m_size;
}

void xCustomeButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager::GetInstance()->OnDrawToolbarMenuButton(dc, this, m_rect, (int)((DWORD)state | m_dwFlags));
    // Painted after the menu background, which would otherwise cover it. The picker button uses
    // the same painter for its value, so a row and the chosen value show the same kind of picture.
    DrawListButtonPreview(dc, m_rect, this, m_nIndex);
}

// ---------------------------------------------------------------- scroll state

xScrollBarPanel::xScrollBarPanel(int total, int page) : m_nTotal(total), m_nPage(std::min(page, total)) {}

SIZE xScrollBarPanel::GetScrollBarMetrics()
{
    return SIZE{::GetSystemMetrics(SM_CYVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)};
}

// ---------------------------------------------------------------- the list

xPopupListPanel::xPopupListPanel(CWnd* owner, BOOL autoDelete)
{
    // The owner receives the WM_COMMAND that OnSubmit posts; with a null owner the value is still
    // stored but no command goes out.
    SetOwner(owner);
    SetAsAutoDelete(autoDelete);
}

xPopupListPanel::~xPopupListPanel()
{
    delete m_pScrollBar;
}

void xPopupListPanel::AddButtons(int count, xBtnInfo* info)
{
    // The rows share one info, so they have the same context and thus the same painter, and differ
    // just by index. Numbering starts at 0 in each call, so a second call would repeat indices.
    for (int i = 0; i < count; ++i) AddTail(new xCustomeButton(info, i, 0, 0));
}

int xPopupListPanel::CreateScrollBar(int visible)
{
    int rows = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext()) ++rows;
    // A list that fits, or that already has its scroll state, returns 0 and is left alone. With 20
    // rows and 8 visible the state is made with total 20 and page 8, while 20 visible rows need
    // none. Rows must be added before this call, since they are counted here.
    if (m_pScrollBar || visible >= rows) return 0;
    m_pScrollBar = new xScrollBarPanel(rows, visible);
    return 1;
}

void xPopupListPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    // The background goes first, so that the rows painted by the base class stay on top of it.
    xVisualManager::GetInstance()->OnFillBackground(dc, &m_rect, 12, 0);
    xToolbarPanel::DoPaint(dc, clip, flags);
}

BOOL xPopupListPanel::OnButtonClicked(xToolbarButton* button)
{
    m_hit_manager.Clear(TRUE);
    if (!button->isKindOf(xCustomeButton::ID())) return xToolbarPanel::OnButtonClicked(button);
    // The index is stored before the list closes, because OnSubmit reads it from m_nChosen.
    // Buttons that are not rows go to the base class and leave the choice as it is.
    m_nChosen = static_cast<xCustomeButton*>(button)->GetIndex();
    Close(FALSE);
    return TRUE;
}

void xPopupListPanel::OnSubmit()
{
    // A negative index means no row was chosen, and then neither the value nor the owner hears of
    // it.
    if (m_nChosen < 0 || !m_pParentButton || !m_pParentButton->isKindOf(xToolbarPopupButton::ID())) return;
    xButtonValue* value = static_cast<xToolbarPopupButton*>(m_pParentButton)->GetValueObj();
    if (!value) return;
    // The value is set before the command is posted, so a handler that reads it finds the new
    // choice. PostMessage returns at once, and the command is handled later from the message
    // queue.
    value->SetValue((DWORD)m_nChosen);
    if (value->isKindOf(xBtnValueEx::ID())) static_cast<xBtnValueEx*>(value)->OnPostCommand(0);
    xBtnInfo* info = m_pParentButton->GetButtonInfo();
    if (m_pOwner && info) m_pOwner->PostMessage(WM_COMMAND, info->m_nID, 0);
}

// ---------------------------------------------------------------- the picker button

xCustomePopupButton::xCustomePopupButton()
{
    // With bit 0x2 clear, GetPopupArea puts the drop part at the right end of the button instead
    // of below its top part.
    m_dwFlags &= ~0x2u;
}

xCustomePopupButton::xCustomePopupButton(xBtnInfo* info, DWORD style) : xToolbarPopupButton(info, style)
{
    m_dwFlags &= ~0x2u;
}

xCustomePopupButton::~xCustomePopupButton()
{
    // The list is made with automatic deletion off, so this button owns it and has to free it.
    delete m_pListPanel;
}

void xCustomePopupButton::Initialize(int count, xButtonValue* value)
{
    // May be called again: the old list is deleted and a new one built. The value is handed over
    // even when count is below 1, in which case the button is left without a list.
    InitValue(value);
    delete m_pListPanel;
    m_pListPanel = nullptr;
    if (count < 1)
    {
        m_dwFlags &= ~0x40u;
        return;
    }
    m_pListPanel = new xPopupListPanel(nullptr, FALSE);
    m_pListPanel->AddButtons(count, m_pInfo);
    // Bit 0x40 goes together with the list: it is set here once the rows exist and cleared when
    // there are none.
    m_dwFlags |= 0x40;
}

zRect xCustomePopupButton::GetButtonRect() const
{
    zRect r = m_rect;
    // CalcButtonSize adds this metric to the width once, and here half of it is taken off each
    // side. An odd metric loses a pixel in the division: 7 gives 3 per side.
    const int half = xVisualManager::GetInstance()->GetMetrics(15, 0) / 2;
    r.left += half;
    r.right -= half;
    return r;
}

zRect xCustomePopupButton::GetPopupArea()
{
    zRect r = GetButtonRect();
    // Without a list, or with bit 0x40000 set, the whole button counts as the popup area.
    if (!(m_dwFlags & 0x40) || (m_dwFlags & 0x40000)) return r;
    xVisualManager* vm = xVisualManager::GetInstance();
    if (m_dwFlags & 0x2)
        r.top += vm->GetMetrics(13, 0);
    else
        r.left = r.right - vm->GetMetrics(20, 0);
    return r;
}

zSize xCustomePopupButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    xVisualManager* vm = xVisualManager::GetInstance();
    const int p = vm->GetMetrics(15, 0);
    int cx = zPixel(103) + p;
    int imageId = -1;
    if (GetImage(imageId)) cx += p / 2 + GetImageSize().cx;
    m_size = zSize(cx, vm->GetControlHeight(1));
    m_sizeContent = m_size;
    return m_size;
}

void xCustomePopupButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    zRect r = GetButtonRect();
    vm->OnDrawComboButton(dc, r, (int)((DWORD)state | m_dwFlags));
    if (!m_pValue) return;
    // Leaves the drop arrow free, using the same metric that GetPopupArea uses for its width.
    r.right -= vm->GetMetrics(20, 0);
    DrawListButtonPreview(dc, r, this, (int)m_pValue->GetValue());
}

// ---------------------------------------------------------------- the preview painter

namespace
{
// The margin of the underline, pen-width and pen-dash pictures, fixed on first use.
int PreviewMargin()
{
    static const int margin = zPixel(5);
    return margin;
}

Gdiplus::Color PreviewOpaque(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void PreviewLabel(CDC* dc, const WCHAR* text, int left, int right, const RECT& rect, COLORREF colour)
{
    RECT box{left, rect.top, right, rect.bottom};
    xVisualManager::GetInstance()->DrawSingleString(dc, text, &box, 0, colour, 0);
}

// Through the document's own underline drawing, so a row shows what the text will get.
void DrawUnderlinePreview(CDC* dc, const RECT& rect, int n, COLORREF colour)
{
    const int m = PreviewMargin();
    const int y = (rect.top + rect.bottom) / 2;
    const esULine run(nullptr, rect.left + m, rect.right - m, y, n);
    // The scale factors of 1 keep the coordinates in the DC's own units, in which the row
    // rectangle is given.
    eg_graphics::egGraphics graphics(dc->GetSafeHdc(), 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
    run.DrawULine(&graphics, xVisualManager::ToARGB(colour, 255));
}

void DrawDashPreview(CDC* dc, Gdiplus::Graphics& g, RECT rect, int n, COLORREF colour)
{
    const int m = zPixel(5);
    rect.left += m;
    rect.right -= m;
    if (n < 0) return;
    if (n == 0)
    {
        eString text(2702);
        PreviewLabel(dc, text.GetString(), rect.left, rect.right, rect, colour);
        return;
    }
    int width = zPixel(2);
    // Takes one pixel off at larger scales: 2 stays 2, 3 becomes 2 and 4 becomes 3.
    if (width > 2) width -= 1;
    Gdiplus::Pen pen(PreviewOpaque(colour), (Gdiplus::REAL)width);
    static const Gdiplus::DashStyle kStyles[] = {Gdiplus::DashStyleDot, Gdiplus::DashStyleDash,
                                                 Gdiplus::DashStyleDashDot, Gdiplus::DashStyleDashDotDot};
    // Values 2 to 5 pick the four styles in table order, so 3 is a dash. Here 1 and values above 5
    // give a solid line; 0 has already shown its text and returned.
    pen.SetDashStyle(n >= 2 && n <= 5 ? kStyles[n - 2] : Gdiplus::DashStyleSolid);
    const int y = (rect.top + rect.bottom) / 2;
    g.DrawLine(&pen, rect.left, y, rect.right, y);
}

void DrawWidthMmPreview(CDC* dc, Gdiplus::Graphics& g, RECT rect, int n, COLORREF colour)
{
    rect.left += zPixel(6);
    rect.right -= zPixel(6);
    const int y = (rect.top + rect.bottom) / 2;
    if (4 * n + 4 > 0)
    {
        const int scaled = zPixel(4 * n + 4);
        // Divides by ten and rounds, with a remainder of exactly 5 rounding down: 25 gives 2 and
        // 26 gives 3.
        int w = scaled / 10 + (scaled % 10 > 5 ? 1 : 0);
        w = std::max(w, 0);
        Gdiplus::Pen pen(PreviewOpaque(colour), (Gdiplus::REAL)w);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        g.DrawLine(&pen, rect.left + (int)zPixel(45), y, rect.right, y);
    }
    WCHAR text[32];
    char narrow[32];
    // The number counts tenths from 1, so n = 0 reads "0.1mm" and n = 9 reads "1.0mm". For n = -1
    // there is no line and the text is "0.0mm".
    std::snprintf(narrow, sizeof narrow, "%d.%dmm", (n + 1) / 10, (n + 1) % 10);
    int i = 0;
    // The text consists of ASCII characters, so each one can be widened by a plain cast.
    for (; narrow[i]; ++i) text[i] = (WCHAR)narrow[i];
    text[i] = 0;
    PreviewLabel(dc, text, rect.left, rect.left + zPixel(45), rect, colour);
}

void DrawPenWidthPreview(CDC* dc, Gdiplus::Graphics& g, RECT rect, int n, COLORREF colour)
{
    if (n < 0) return;
    const int m = PreviewMargin();
    rect.left += m;
    rect.right -= m;
    const int width = PenWidthHundredths(n);
    char narrow[32];
    std::snprintf(narrow, sizeof narrow, "%d.%02d mm", width / 100, width % 100);
    WCHAR text[32];
    int i = 0;
    for (; narrow[i]; ++i) text[i] = (WCHAR)narrow[i];
    text[i] = 0;
    const int labelRight = rect.left + zPixel(55);
    PreviewLabel(dc, text, rect.left, labelRight, rect, colour);
    // The label is already drawn and keeps the normal colour; just the line of entry 0 changes.
    if (n == 0) colour = xVisualManager::GetInstance()->GetColor(7);
    // At 96 DPI a width of 25 gives 25 * 96 / 2400 = 1, plus 1 makes 2 pixels. The added pixel
    // keeps the thinnest line visible.
    const int pixels = (int)((double)width * zApiGetDIP() / 2400.0) + 1;
    Gdiplus::Pen pen(PreviewOpaque(colour), (Gdiplus::REAL)pixels);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    const int y = (rect.top + rect.bottom) / 2;
    g.DrawLine(&pen, labelRight + m, y, rect.right - m, y);
}

void DrawPenDashPreview(CDC* dc, Gdiplus::Graphics& g, const RECT& rect, int n, COLORREF colour)
{
    const int m = PreviewMargin();
    const int p = zPixel(2) - 1;
    const int y = (rect.top + rect.bottom) / 2;
    Gdiplus::Pen pen(PreviewOpaque(colour), (Gdiplus::REAL)p);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    if (n < 7)
    {
        int count = 0;
        // Without a pattern the pen keeps its default solid style, so the row still shows a line.
        if (const float* dashes = esScriber::GetPenDash(n, count); dashes && count > 0)
            pen.SetDashPattern(dashes, count);
        g.DrawLine(&pen, rect.left + m, y, rect.right - m, y);
        return;
    }
    const std::u16string text = PenDashLabel(n);
    const int labelLeft = rect.left + m, labelRight = labelLeft + zPixel(15);
    PreviewLabel(dc, text.c_str(), labelLeft, labelRight, rect, colour);
    // A long dash, then k cells of s that alternate gap and short dash, then a long dash.
    const int k = n < 12 ? 3 : 5, s = 3 * p;
    const int left = labelRight + m, right = rect.right - m;
    // Centres the cells. With left = 30, right = 130, k = 3 and s = 9 the spare 73 pixels are
    // halved to 36, so x0 is 66. The strokes then run 30 to 66, 75 to 84 and 93 to 130.
    const int x0 = left + ((right - left) - s * k) / 2;
    std::vector<int> stops{left};
    for (int i = 0; i <= k; ++i) stops.push_back(x0 + i * s);
    stops.push_back(right);
    // Each pair of stops is one stroke and the space between pairs is a gap. This needs an even
    // number of stops: k + 3, so k has to stay odd, giving 6 for k = 3 and 8 for k = 5.
    for (size_t i = 0; i + 1 < stops.size(); i += 2) g.DrawLine(&pen, stops[i], y, stops[i + 1], y);
}
} // namespace

std::u16string PenDashLabel(int n)
{
    // Below 7 the picture is a dash pattern without a label. From 7 to 11 the labels run "1." to
    // "5.", and 13 gives "B.".
    if (n < 7) return {};
    // 12 and up: the letter of code n + 53, so 12 is "A.".
    const char16_t mark = n < 12 ? (char16_t)(u'0' + (n - 6)) : (char16_t)(n + 53);
    return std::u16string{mark, u'.'};
}

int PenWidthHundredths(int n)
{
    if (n < 0) return 0;
    // The first 16 numbers index the table and larger ones carry the width themselves, in quarter
    // steps: n = 100 gives 25, shown as "0.25 mm". A negative n is stopped before it can index the
    // table.
    return n < 16 ? esPenInfo::pen_widths[n] : n / 4;
}

void DrawListButtonPreview(CDC* dc, const RECT& rect, xToolbarButton* button, int n)
{
    if (!dc || !button || !button->GetButtonInfo()) return;
    const WORD context = button->GetButtonInfo()->m_context;
    // The context selects the painter, and a button with another context gets no preview. A new
    // kind of preview has to be added to this test as well as to the switch.
    if (context != 5025 && context != 6004 && context != 6005 && context != 7072 && context != 7073) return;
    const COLORREF colour = xVisualManager::GetInstance()->GetToolbarButtonTextColor(button, 1);
    // Handled before the GDI+ object below is made, because the underline painter creates its own
    // graphics on the same DC.
    if (context == 5025)
    {
        DrawUnderlinePreview(dc, rect, n, colour);
        return;
    }
    Gdiplus::Graphics g(dc->GetSafeHdc());
    switch (context)
    {
    case 6004: DrawDashPreview(dc, g, rect, n, colour); break;
    case 6005: DrawWidthMmPreview(dc, g, rect, n, colour); break;
    case 7072: DrawPenWidthPreview(dc, g, rect, n, colour); break;
    case 7073: DrawPenDashPreview(dc, g, rect, n, colour); break;
    }
}
