// The colour-picking push button.
#include "ui/controls/xcolorbutton.h"

#include <gdiplus.h>

#include <algorithm>

#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "base/zsystem.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xtransbutton.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xpopupmenu.h"
#include "platform/user/include/winsyscolorchange.h"

namespace
{
constexpr WORD kIdsAutomatic = 2507;
constexpr WORD kIdsOther = 2508;
constexpr WORD kIdsNone = 2525;
constexpr WORD kIdsAutomaticEx = 2537;
// The panel's entries.
constexpr WPARAM kEntryColour = 10, kEntryNone = 7, kEntryOther = 8, kEntryEffect = 9;

// Draws a frame one pixel thick and shrinks r to its inside, so successive calls nest: 0,0,20,20
// comes back as 1,1,19,19. A caller that still needs the outer rectangle must pass a copy.
void ColourButtonFrame(HDC dc, RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &r, brush);
    ::DeleteObject(brush);
    r.left += 1, r.top += 1, r.right -= 1, r.bottom -= 1;
}

void ColourButtonFill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}
} // namespace

IMPLEMENT_DYNAMIC(xColorButton, CButton)
IMPLEMENT_DYNAMIC(xColorButtonEx, xColorButton)
IMPLEMENT_DYNAMIC(xColorComboBox, xComboBox)

BEGIN_MESSAGE_MAP(xColorButton, CButton)
ON_WM_PAINT()
ON_WM_ENABLE()
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_WM_KEYDOWN()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMessage)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_MESSAGE(WM_XCOLOR_PANEL, OnMyMessage)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

xColorButton::xColorButton() : m_strOther(eString(kIdsOther))
{
}

// The stored colour and the transparency field are joined only on reading. Without a field, with a
// field at 0 or with a colour of 0, the stored value is returned as it stands.
DWORD xColorButton::GetColor() const
{
    if (m_bEmpty) return 0;
    if (!m_pTrans || !m_dwColor || m_pTrans->GetValue() == 0) return m_dwColor;
    return esColorSet::MakeEpColorForAlpha(m_dwColor, (UINT)m_pTrans->GetValue());
}

// The program's way to set a colour: unlike UpdateColor it tells the dialog nothing. Before the
// window exists only the values are kept.
void xColorButton::SetColor(DWORD colour)
{
    m_byOptions &= ~kOptUnset;
    m_dwColor = colour;
    m_bEmpty = 0;
    if (!m_hWnd) return;
    CheckEnableTransparentButton();
    ReDraw();
}

void xColorButton::CheckEnableTransparentButton()
{
    if (!m_pTrans || !m_pTrans->GetSafeHwnd()) return;
    const BOOL on = !m_bEmpty && m_dwColor != 0 && m_hWnd && IsWindowEnabled();
    // The negations reduce both sides to 0 or 1, so EnableWindow is called only when the state
    // really changes.
    if (!m_pTrans->IsWindowEnabled() != !on) m_pTrans->EnableWindow(on);
}

void xColorButton::EnableOtherButton(const WCHAR* text, int value, int)
{
    // A null text leaves the entry without a caption. The text alone does not add the entry:
    // OnShowColorPopup passes it on only while kOptOther is set.
    m_strOther = text ? zwstr(text) : zwstr();
    m_nOtherValue = value;
}

void xColorButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Space and Down open the choice, as a click does.
    if (key == VK_SPACE || key == VK_DOWN)
    {
        OnShowColorPopup();
        return;
    }
    // Up and Escape close an open panel. The close is posted, so the popup handles it after this
    // key message has been dealt with.
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu(); menu && (key == VK_UP || key == VK_ESCAPE))
        menu->PostMessage(WM_CLOSE);
    CButton::OnKeyDown(key, repeat, flags);
}

BOOL xColorButton::SetState(DWORD bits, BOOL on)
{
    const DWORD before = m_dwState;
    m_dwState = on ? (m_dwState | bits) : (m_dwState & ~bits);
    // Tells whether a bit really changed, which lets callers redraw only when the face differs.
    return m_dwState != before;
}

void xColorButton::ReleaseHeldMouse()
{
    // Only the button's own capture is given up; a popup that has taken the mouse keeps it.
    if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void xColorButton::OnMouseMove(UINT flags, CPoint point)
{
    // An open popup owns the mouse, so the face must not turn hot or take the capture back.
    if (xPopupMenu::GetActiveMenu()) return;
    CRect area;
    GetClientRect(&area);
    const BOOL held = (flags & MK_LBUTTON) != 0;
    // While the button is held only the drop part at the right end counts. In a client 100 wide
    // with a drop button of 18, that is x from 82 to 98.
    if (held) area.SetRect(area.right - wqGetComboBoxWidth(), area.top + 1, area.right - 1, area.bottom - 1);
    const DWORD bit = held ? kStatePressed : kStateHot;
    // A press whose release never reached the button (the mouse taken elsewhere) left the face
    // pressed: a free move ends it.
    BOOL changed = !held && SetState(kStatePressed, FALSE);
    const BOOL inside = area.PtInRect(point);
    if (inside && !(m_dwState & bit))
    {
        SetState(bit, TRUE);
        // Without the capture no move would arrive once the pointer has left the window, and the
        // face would stay hot.
        SetCapture();
        changed = TRUE;
    }
    else if (!inside && (m_dwState & bit))
    {
        SetState(bit, FALSE);
        // While held the press keeps the mouse: its release decides the click.
        if (!held) ReleaseHeldMouse();
        changed = TRUE;
    }
    if (changed) ReDraw();
}

void xColorButton::OnLButtonDown(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // The hover capture goes before the popup opens, since the popup takes the mouse for itself.
    ReleaseHeldMouse();
    // A press elsewhere that reached the button only because its hot face held the mouse.
    if (!client.PtInRect(point))
    {
        if (SetState(kStateHot | kStatePressed, FALSE)) ReDraw();
        return;
    }
    // The press opens the panel; the popup holds the mouse from here, so no default press (its
    // capture and its click on the release would take the mouse back and open it again).
    OnShowColorPopup();
    SetState(kStateHot, FALSE);
    // A panel that ran modally has taken the release too: the face shows the press only while
    // the panel is open or the button is still down.
    SetState(kStatePressed, xPopupMenu::GetActiveMenu() != nullptr || ::GetKeyState(VK_LBUTTON) < 0);
    ReDraw();
}

void xColorButton::OnLButtonUp(UINT, CPoint)
{
    // The press has already opened the panel, so the release only restores the face and lets go of
    // the mouse.
    SetState(kStatePressed, FALSE);
    ReDraw();
    ReleaseHeldMouse();
}

void xColorButton::OnSetFocus(CWnd*)
{
    // Lets the button class do its own focus handling before the state is changed and the face
    // drawn.
    Default();
    SetState(kStateFocused, TRUE);
    ReDraw();
}

void xColorButton::OnKillFocus(CWnd*)
{
    Default();
    SetState(kStateFocused, FALSE);
    // A panel does not outlive the button's focus. The close is posted, so the popup is not torn
    // down inside this focus change.
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu()) menu->PostMessage(WM_CLOSE);
    ReDraw();
}

LRESULT xColorButton::OnGetDlgCodeMessage(WPARAM, LPARAM)
{
    // Asks the dialog for the arrow keys; otherwise it would use them to move the focus, and Down
    // and Up would not reach OnKeyDown.
    return DLGC_WANTARROWS;
}

void xColorButton::OnTrsChange()
{
    // The swatch's preview is drawn from the field's value, so a change there makes the face out
    // of date.
    if (m_hWnd) Invalidate();
}

void xColorButton::InitColor(DWORD colour)
{
    // The field gets its value first, because SetColor redraws at once and the preview reads the
    // field.
    if (m_pTrans) m_pTrans->SetValue((int)esColorSet::GetAlpha(colour), 0);
    SetColor(colour);
}

void xColorButton::EnableAutoButton(int on, const WCHAR* text)
{
    if (on)
    {
        m_byOptions |= kOptAuto;
        // A null text selects the standard caption. Switching the entry off clears the caption
        // too, so the face then has no word for an automatic colour.
        m_strAuto = text ? zwstr(text) : eString(kIdsAutomatic);
    }
    else
    {
        m_byOptions &= ~kOptAuto;
        m_strAuto.Empty();
    }
}

void xColorButton::EnableNoneButton(int on, const WCHAR* text)
{
    if (on)
    {
        m_byOptions |= kOptNone;
        m_strNone = text ? zwstr(text) : eString(kIdsNone);
    }
    else
    {
        m_byOptions &= ~kOptNone;
        m_strNone.Empty();
    }
}

void xColorButton::ReDraw()
{
    // Paints straight away through a client context instead of waiting for a paint message; a
    // hidden or missing window is skipped.
    if (!m_hWnd || !IsWindowVisible()) return;
    CClientDC dc(this);
    OnDraw(&dc);
}

BOOL xColorButton::ChooseColor(DWORD colour)
{
    // The value 0 stands for no colour and is refused unless the none entry is enabled; a refusal
    // changes nothing and sends no notification.
    if (colour == 0 && !(m_byOptions & kOptNone)) return FALSE;
    UpdateColor(colour);
    return TRUE;
}

// The user's choice ends here: the value is stored, the transparency field brought into line, the
// face redrawn and the dialog told, in that order. The field comes before the notification because
// GetColor mixes its value into the reported colour.
void xColorButton::UpdateColor(DWORD colour)
{
    m_byOptions &= ~kOptUnset;
    m_dwColor = colour;
    m_bEmpty = 0;
    if (m_pTrans && m_pTrans->GetSafeHwnd())
    {
        if (esColorSet::GetColor(colour) >> 24)
        {
            // A visible colour never stays fully transparent. A field that shows no value for
            // objects that differ holds 0 too but stays enabled: it is left as it is.
            if (m_pTrans->GetValue() == 0 && !m_pTrans->IsWindowEnabled())
            {
                m_pTrans->SetValue(255, TRUE);
                m_pTrans->Invalidate();
            }
            if (!m_pTrans->IsWindowEnabled()) m_pTrans->EnableWindow(TRUE);
        }
        else if (m_pTrans->IsWindowEnabled())
            m_pTrans->EnableWindow(FALSE);
    }
    ReDraw();
    Notify((long)GetColor());
}

void xColorButton::Notify(long value)
{
    if (!m_nNotifyID || !m_hWnd) return;
    // A button without a notify id, or whose parent is no xDialog, changes its colour silently.
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnChangeNotify(m_nNotifyID, value);
}

LRESULT xColorButton::OnMyMessage(WPARAM entry, LPARAM colour)
{
    // A choice ends any press still shown.
    SetState(kStatePressed, FALSE);
    switch (entry)
    {
    case kEntryColour: ChooseColor((DWORD)colour); break;
    case kEntryNone: ChooseColor(0); break;
    case kEntryOther:
    {
        // The scheme page always, on the compact button only with its automatic entry.
        const int scheme = DYNAMIC_DOWNCAST(xColorButtonEx, this) ? (m_byOptions & kOptAuto) != 0 : 1;
        xColorDialog dialog(this, m_dwColor, IsAlphaEnabled(), scheme);
        // Leaving the dialog any other way keeps the present colour and sends no notification.
        if (dialog.DoModal() == IDOK) ChooseColor(dialog.GetSelColor());
        break;
    }
    default: break;
    }
    return 0;
}

zwstr xColorButton::GetEffectEntryText() const
{
    // The plain button has no caption for this entry; xColorButtonEx overrides this to supply its
    // own.
    return zwstr();
}

int xColorButton::OnShowColorPopup()
{
    if (!m_hWnd) return 0;
    // The panel's entries, each only with its option and its text; its choice comes back as
    // WM_XCOLOR_PANEL.
    const zwstr none;
    zArray<DWORD> documentColors;
    auto* panel = new xColorPanel(nullptr, m_dwColor, m_byOptions, (m_byOptions & kOptAuto) ? m_strAuto : none,
                                  (m_byOptions & kOptNone) ? m_strNone : none,
                                  (m_byOptions & kOptOther) ? m_strOther : none,
                                  (m_byOptions & kOptEffect) ? GetEffectEntryText() : none, documentColors, nullptr);
    panel->SetOwner(this);
    CRect anchor;
    GetWindowRect(&anchor);
    auto* menu = new xPopupMenu;
    // After a failed creation the menu and the panel are both still this method's to delete. After
    // success neither is deleted here.
    if (!menu->Create(this, panel, nullptr, zRect(anchor.left, anchor.top, anchor.right, anchor.bottom)))
    {
        delete menu;
        delete panel;
        return 0;
    }
    menu->SetCapture();
    return 1;
}

void xColorButton::OnClicked()
{
    OnShowColorPopup();
}

void xColorButton::OnEnable(BOOL enable)
{
    SetState(kStateDisabled, !enable);
    // The enable message arrives after the window's state has changed, so IsWindowEnabled already
    // gives the new state and the transparency field follows it.
    CheckEnableTransparentButton();
    Invalidate();
}

void xColorButton::MakeOwnerDrawn()
{
    // Never the dialog's default button: Enter is not its click.
    const DWORD style = (GetStyle() & ~(DWORD)BS_DEFPUSHBUTTON) | BS_OWNERDRAW;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)style);
}

void xColorButton::KeepTopWithSize(int width, int height)
{
    CRect r;
    GetWindowRect(&r);
    // A negative width keeps the present one. The zero position is ignored because of SWP_NOMOVE.
    SetWindowPos(nullptr, 0, 0, width < 0 ? r.Width() : width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void xColorButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // A button that starts out disabled gets no enable message, so its state is read here.
    if (!IsWindowEnabled()) m_dwState |= kStateDisabled;
    MakeOwnerDrawn();
    KeepTopWithSize(-1, xVisualControl::GetButtonHeight(0));
}

void xColorButtonEx::PreSubclassWindow()
{
    // Calls CButton directly and passes over xColorButton's version, which would set a different
    // height and keep the full width.
    CButton::PreSubclassWindow();
    MakeOwnerDrawn();
    const int height = xVisualControl::GetButtonHeight(0) + zPixel(1);
    // Without a caption the button shrinks to the size SizeToContent reports, so the two formulas
    // must stay equal. With a height of 22 and zPixel(4) equal to 4 that is 48 by 22.
    KeepTopWithSize(m_bShowText ? -1 : 2 * height + zPixel(4), height);
}

LRESULT xColorButton::OnSysColorChange(WPARAM, LPARAM)
{
    ReDraw();
    return 0;
}

void xColorButton::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

// Draws the whole face into a buffer and copies it over in one step at EndPaint, so that no
// half-drawn state shows. Both OnPaint and ReDraw come through here.
void xColorButton::OnDraw(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc() || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    RECT area = client;
    xMemDC mem(dc, &area);
    if (!mem.GetSafeHdc()) return;
    HDC hdc = mem.GetSafeHdc();
    const BOOL enabled = IsWindowEnabled();
    const BOOL focused = ::GetFocus() == m_hWnd;
    // The buffer's origin is the client's top-left.
    zRect rect(0, 0, client.Width(), client.Height());
    // Only the pressed and hot bits come from the stored state; enabled and focused are asked of
    // the window, so an outdated bit cannot reach the drawing.
    const DWORD state = (m_dwState & (kStatePressed | kStateHot)) | (enabled ? 0 : kStateDisabled) | (focused ? kStateFocused : 0);
    xVisualControl::DrawComboButtonEx(hdc, rect, state);
    const BOOL active = !(m_byOptions & kOptUnset) && enabled;
    // An enabled button with an empty colour shows the plain window colour, and the swatch below
    // is left out. With kOptUnset set it is drawn as if disabled.
    ColourButtonFill(hdc, rect, active && m_bEmpty ? ::GetSysColor(COLOR_WINDOW) : xVisualControl::GetBackColor(active));
    const int inset = zPixel(2);
    rect = zRect(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset);
    if (active && !m_bEmpty && rect.Width() > 0 && rect.Height() > 0)
        OnDrawColor(&mem, rect, xVisualControl::GetTextColor(active));
    if (focused)
    {
        RECT focus = rect;
        ::DrawFocusRect(hdc, &focus);
    }
    mem.EndPaint(SRCCOPY);
}

void xColorButton::OnDrawColor(CDC* dc, zRect rect, DWORD textColour)
{
    HDC hdc = dc->GetSafeHdc();
    RECT swatch = rect;
    // A value with a zero top byte is no plain colour: 0x000001 counts as automatic since its low
    // four bits are not all zero, while 0 takes the none caption. 0xFF000000 has no caption and
    // fills the field with its swatch.
    const bool automatic = m_dwColor < 0x1000000 && (m_dwColor & 0xF) != 0;
    // The conditional yields a temporary string; binding it to a const reference keeps it alive to
    // the end of the method.
    const zwstr& face = m_dwColor >= 0x1000000 ? zwstr() : automatic ? m_strAuto : m_strNone;
    if (face.GetLength())
    {
        RECT textRect = rect;
        if (automatic)
        {
            const int h = rect.Height();
            // The automatic swatch is a square, widened when a transparency preview must fit
            // beside it. At a height of 16 it is 34 wide and the preview gets the 17 pixels from
            // offset 17; at 16 wide the preview's width comes out as -1 and it is skipped.
            const int w = m_pTrans && m_pTrans->GetValue() != 255 ? 2 * h + 2 : h;
            swatch.right = std::min<LONG>(rect.right, rect.left + w);
            textRect.left = swatch.right + 4;
        }
        else
            textRect.left += 2;
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, textColour);
        CFont* font = xVisualControl::GetFont(m_hWnd);
        HGDIOBJ old = font ? ::SelectObject(hdc, font->GetSafeHandle()) : nullptr;
        ::DrawTextW(hdc, face, face.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        if (old) ::SelectObject(hdc, old);
        // The none caption stands alone; an automatic colour goes on to draw its swatch beside the
        // text.
        if (!automatic) return;
    }
    else if (m_dwColor == 0)
        return;
    // The transparency preview, when shown, takes the swatch's right part.
    const zRect part(swatch.left + (swatch.bottom - swatch.top) + 1, swatch.top, swatch.right, swatch.bottom);
    // The swatch gives up its right part only when a preview was really drawn there; otherwise it
    // keeps the full width.
    if (part.Width() > 0 && DrawColorEx(dc, part)) swatch.right = part.left;
    // Each frame shrinks the swatch by a pixel, so the light frame lies outside the dark one and
    // the fill takes what is left. The order of the three calls makes the look.
    ColourButtonFrame(hdc, swatch, globalData.hiliteColor);
    ColourButtonFrame(hdc, swatch, globalData.darkShadowColor);
    ColourButtonFill(hdc, swatch, esColorSet::GetGdiColor(m_dwColor) & 0xFFFFFF);
}

int xColorButton::DrawColorEx(CDC* dc, zRect rect)
{
    if (!m_hWnd || !IsWindowEnabled() || !m_pTrans) return 0;
    const int value = m_pTrans->GetValue();
    // Both ends of the range need no preview, and the 0 returned tells OnDrawColor to leave the
    // swatch whole.
    if (value == 0 || value == 255) return 0;
    HDC hdc = dc->GetSafeHdc();
    RECT r = rect;
    ColourButtonFrame(hdc, r, globalData.hiliteColor);
    // The white ground is what the translucent colour is blended with: at a value of 128 the
    // preview shows about halfway between white and the colour.
    ColourButtonFill(hdc, r, RGB(255, 255, 255));
    ColourButtonFrame(hdc, r, globalData.darkShadowColor);
    DrawColor(dc, (DWORD)value, zRect(r));
    return 1;
}

void xColorButton::DrawColor(CDC* dc, DWORD alpha, zRect rect)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const DWORD gdi = esColorSet::GetGdiColor(m_dwColor);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    // The cap comes before the narrowing to a byte; 256 would otherwise wrap to 0 and draw nothing
    // visible.
    Gdiplus::SolidBrush brush(Gdiplus::Color((BYTE)std::min<DWORD>(alpha, 255), GetRValue(gdi), GetGValue(gdi), GetBValue(gdi)));
    graphics.FillRectangle(&brush, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
}

// ---------------------------------------------------------------- the compact button

BEGIN_MESSAGE_MAP(xColorButtonEx, xColorButton)
ON_MESSAGE(WM_XCOLOR_PANEL, OnMyMessage)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void xColorButtonEx::OnMouseMove(UINT flags, CPoint point)
{
    if (xPopupMenu::GetActiveMenu()) return;
    CRect client;
    GetClientRect(&client);
    const BOOL inside = client.PtInRect(point);
    // Here the mouse handlers replace the whole state instead of switching single bits, so a press
    // and a hot face exclude each other. Dragging off a held button clears the press and dragging
    // back restores it.
    DWORD next = m_dwState;
    if (flags & MK_LBUTTON)
        next = inside ? kStatePressed : 0;
    else if (inside && m_dwState != kStateHot)
    {
        next = kStateHot;
        SetCapture();
    }
    else if (!inside)
    {
        // Also after a press dragged off: the mouse held since then goes.
        next = 0;
        ReleaseHeldMouse();
    }
    // Moves within the same state cause no repaint.
    if (next == m_dwState) return;
    m_dwState = next;
    Invalidate();
}

void xColorButtonEx::OnLButtonDown(UINT, CPoint point)
{
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu()) menu->PostMessage(WM_CLOSE);
    CRect client;
    GetClientRect(&client);
    // Held so that the release is seen wherever it happens; a press outside only ends the hot face.
    const BOOL inside = client.PtInRect(point);
    m_dwState = inside ? kStatePressed : 0;
    if (inside)
        SetCapture();
    else
        ReleaseHeldMouse();
    Invalidate();
}

void xColorButtonEx::OnLButtonUp(UINT, CPoint)
{
    ReleaseHeldMouse();
    // Read before the state is cleared: a release after dragging off finds 0 and opens nothing.
    // The panel opens last, when the button's capture is gone, so the popup can take the mouse.
    const BOOL open = m_dwState == kStatePressed;
    m_dwState = 0;
    Invalidate();
    if (open) OnShowColorPopup();
}

void xColorButtonEx::OnKillFocus(CWnd*)
{
    Default();
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu()) menu->PostMessage(WM_CLOSE);
}

xColorButtonEx::xColorButtonEx()
{
    // Sets all option bits at once, so it must precede the calls below, which set the caption of
    // the other entry and clear the automatic option.
    m_byOptions = 0x06;
    EnableOtherButton(eString(kIdsOther), 1, 0);
    EnableAutoButton(0, nullptr);
}

void xColorButtonEx::EnableAutoColorButton(int on, const WCHAR* text)
{
    // Only the standard caption differs from the base button's. The temporary string lives until
    // the call returns, and the callee has made its own copy by then.
    EnableAutoButton(on, on && !text ? (const WCHAR*)eString(kIdsAutomaticEx) : text);
}

void xColorButtonEx::EnableOtherColorButton(int on, const WCHAR* text)
{
    if (on)
    {
        m_byOptions |= kOptOther;
        EnableOtherButton(text ? text : (const WCHAR*)eString(kIdsOther), 1, 0);
    }
    else
    {
        m_byOptions &= ~kOptOther;
        // The cleared option hides the entry even when a text is given here.
        EnableOtherButton(text, 1, 0);
    }
}

void xColorButtonEx::EnableOtherEffectButton(int on, const WCHAR* text)
{
    SetOption(kOptEffect, on);
    m_strEffect = on && text ? zwstr(text) : zwstr();
}

CSize xColorButtonEx::SizeToContent()
{
    const int height = xVisualControl::GetButtonHeight(0) + zPixel(1);
    return CSize(2 * height + zPixel(4), height);
}

zwstr xColorButtonEx::GetEffectEntryText() const
{
    return m_strEffect;
}

BOOL xColorButtonEx::ResolveDrawColor(DWORD value, DWORD& gdi) const
{
    // The none value has no colour to draw: the result is FALSE and gdi keeps what it held. The
    // effect key is only a marker and is replaced by m_dwEffectColor before the conversion.
    if (value == m_dwNoneColor) return FALSE;
    gdi = esColorSet::GetGdiColor(value == m_dwEffectKey ? m_dwEffectColor : value) & 0xFFFFFF;
    return TRUE;
}

void xColorButtonEx::DrawColor(CDC* dc, RECT* rect)
{
    DWORD gdi = 0;
    // For the none value nothing is filled, and the button face already drawn shows through the
    // swatch.
    if (!dc || !rect || !ResolveDrawColor(GetStoredColor(), gdi)) return;
    ColourButtonFill(dc->GetSafeHdc(), *rect, gdi);
}

void xColorButtonEx::OnDraw(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc() || !m_hWnd) return;
    // Builds the structure an owner-draw message would carry, so paint messages and direct redraws
    // share DrawItem with the parent's requests.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = (UINT)GetDlgCtrlID();
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (IsWindowEnabled() ? 0 : ODS_DISABLED) | (::GetFocus() == m_hWnd ? ODS_FOCUS : 0);
    item.hwndItem = m_hWnd;
    item.hDC = dc->GetSafeHdc();
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void xColorButtonEx::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    // The item's context is borrowed: attached only while the buffer is drawn and copied.
    struct Borrowed : CDC
    {
        explicit Borrowed(HDC hdc) { Attach(hdc); }
        ~Borrowed() override { Detach(); }
    } target(item->hDC);
    RECT area = item->rcItem;
    // Declared after target and therefore destroyed before it, while the borrowed context is still
    // attached.
    xMemDC mem(&target, &area);
    if (!mem.GetSafeHdc()) return;
    HDC hdc = mem.GetSafeHdc();
    if (m_dwBackColor)
        mem.FillBack(m_dwBackColor);
    else
        mem.UseCurrentBack(0, 1);
    // The buffer's origin is the item's top-left.
    const int w = area.right - area.left, h = area.bottom - area.top;
    const zRect rect(0, 0, w, h);
    // With a height of 22 the swatch spans x 5 to 25 and y 5 to 17, and the caption starts at x
    // 30.
    RECT swatch{5, 5, 5 + h - 2, h - 5};
    RECT text{swatch.left + h + 3, 0, w, h};
    const BOOL pressed = m_dwState == kStatePressed;
    COLORREF arrow = RGB(0, 0, 0);
    CFont* font = xVisualControl::GetFont(m_hWnd);
    // Both branches draw the same caption in their own colour; without m_bShowText it does
    // nothing.
    const auto caption = [&](COLORREF colour) {
        if (!m_bShowText) return;
        HGDIOBJ old = font ? ::SelectObject(hdc, font->GetSafeHandle()) : nullptr;
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, colour);
        DrawTextW(&mem, &text);
        if (old) ::SelectObject(hdc, old);
    };
    if (item->itemState & ODS_DISABLED)
    {
        xVisualControl::DrawPushButton(&mem, rect, xVisualControl::kDisabled, nullptr, nullptr);
        ColourButtonFill(hdc, swatch, ::GetSysColor(COLOR_BTNFACE));
        caption(::GetSysColor(COLOR_BTNSHADOW));
        // ColourButtonFrame shrinks what it is given, so it gets a copy.
        RECT frame = swatch;
        ColourButtonFrame(hdc, frame, ::GetSysColor(COLOR_BTNSHADOW));
        arrow = ::GetSysColor(COLOR_BTNSHADOW);
    }
    else
    {
        const DWORD flags = m_dwState | ((item->itemState & ODS_FOCUS) ? (DWORD)xVisualControl::kFocused : 0u);
        xVisualControl::DrawPushButton(&mem, rect, flags, nullptr, nullptr);
        // Pressed, the swatch sinks by a pixel with the face.
        if (pressed) swatch.top += 1, swatch.bottom += 1;
        DrawColor(&mem, &swatch);
        caption(::GetSysColor(COLOR_BTNTEXT));
        xVisualControl::DrawBoxBody(hdc, zRect(swatch), 0, 0);
        if (m_dwState & kStateHot) arrow = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    // The arrow sits a pixel lower while pressed, moving with the swatch.
    xVisualControl::DrawComboButtonFlag(hdc, w - 15, h / 2 - (pressed ? 0 : 1), arrow);
    mem.EndPaint(SRCCOPY);
}

LRESULT xColorButtonEx::OnMyMessage(WPARAM entry, LPARAM colour)
{
    switch (entry)
    {
    // These two entries go straight to UpdateColor with the button's own marker values.
    // ChooseColor's test for 0 does not apply to them; the other entries take the base button's
    // way.
    case kEntryNone: UpdateColor(m_dwNoneColor); return 0;
    case kEntryEffect: UpdateColor(m_dwEffectKey); return 0;
    default: return xColorButton::OnMyMessage(entry, colour);
    }
}

// ---------------------------------------------------------------- the colour combo

BOOL xColorComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Null when the parent is not a colour button; the combo box is created either way.
    m_pButton = DYNAMIC_DOWNCAST(xColorButton, parent);
    return xComboBox::Create(style, rect, parent, id);
}

void xColorComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item && item->hDC) ColourButtonFill(item->hDC, item->rcItem, RGB(255, 0, 0));
}
