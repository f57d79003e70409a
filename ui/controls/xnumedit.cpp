// The numeric fields: the spin strip and notifications of xNumText, the number model and the
// typing rules of xNumEdit.
#include "ui/controls/xnumedit.h"

#include <algorithm>
#include <cstring>

#include "base/ztime.h"
#include "document/core/eptext.h"
#include "document/core/eshelper.h"
#include "platform/win32/include/winclipfmt.h"
#include "platform/win32/include/winmem.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr WORD kIdsRange = 2526;
// The longest window text WindowText reads; its buffer has one more place for the terminator.
constexpr int kMaxText = 63;

// Suffix strings of the unit kinds 0 to 11 (kind 2 is the literal " %").
constexpr WORD kUnitStrings[12] = {2515, 2516, 0, 2517, 2518, 2520, 2519, 2521, 2522, 2514, 2523, 2524};

// |v| in decimal, also for the most negative value.
zwstr Magnitude(INT64 v)
{
    // Negating in unsigned arithmetic is defined for every value, whereas -v would overflow for
    // the most negative INT64.
    unsigned long long m = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    WCHAR digits[24];
    int n = 0;
    do
    {
        // The digits come out lowest first and are appended in reverse below; the do loop makes
        // zero yield one digit.
        digits[n++] = (WCHAR)(u'0' + m % 10);
        m /= 10;
    } while (m);
    zwstr out;
    while (n) out += digits[--n];
    return out;
}
} // namespace

// ------------------------------------------------------------------------------------ xNumText

IMPLEMENT_DYNAMIC(xNumText, xEdit)

BEGIN_MESSAGE_MAP(xNumText, xEdit)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
ON_WM_NCHITTEST()
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcButtonDownMessage)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcButtonDownMessage)
ON_WM_ENABLE()
ON_WM_LBUTTONUP()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMessage)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void xNumText::SetAsToolMode(BOOL tool)
{
    // Both arguments switch the drawing to the visual manager; the argument itself only selects
    // the tool state bit.
    m_bVisualManager = 1;
    if (tool)
        m_dwState |= StateTool;
    else
        m_dwState &= ~StateTool;
}

void xNumText::PreSubclassWindow()
{
    xEdit::PreSubclassWindow();
    // OnEnable sees only later changes, so the state the window starts with is read here.
    if (!IsWindowEnabled()) m_dwState |= StateDisabled;
}

void xNumText::RedrawFrame()
{
    // Sent, not posted, so the strip is repainted at once, also in the middle of the spin loop. A
    // wParam of 1 stands for the whole frame.
    if (m_hWnd) SendMessage(WM_NCPAINT, 1, 0);
}

void xNumText::ReDraw()
{
    if (!m_hWnd) return;
    // The parent's area under the field is invalidated, not the field alone, so the background
    // around it is repainted too.
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    ::InvalidateRect(parent, &r, TRUE);
}

// Draws the whole window rectangle into a buffer and copies it with the client area clipped out,
// so the blit reaches only the frame and the spin strip and leaves the text alone.
void xNumText::PaintSpin()
{
    CWindowDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    if (!hdc) return;
    RECT window{}, client{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Both in window coordinates.
    const POINT origin{window.left, window.top};
    for (RECT* r : {&client, &window}) *r = {r->left - origin.x, r->top - origin.y, r->right - origin.x, r->bottom - origin.y};
    ::ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    {
        xMemDC mem(&dc, &window);
        // A local copy: the disabled and invalid bits added here are for drawing and do not stay
        // in m_dwState.
        DWORD state = m_dwState;
        if (!IsWindowEnabled()) state |= StateDisabled;
        if (m_bInvalid) state |= StateInvalid;
        zRect box(0, 0, window.right, window.bottom);
        if (m_bVisualManager)
            xVisualManager::GetInstance()->OnDrawSpinButton(&mem, box, state);
        else
            xVisualControl::DrawSpinButton(mem.GetSafeHdc(), box, state);
        mem.EndPaint(SRCCOPY);
    }
}

LRESULT xNumText::OnNcPaintMessage(WPARAM, LPARAM)
{
    PaintSpin();
    return 0;
}

LRESULT xNumText::OnNcHitTest(CPoint point)
{
    const RECT r = wqGetDropButtonRect(this);
    const int mid = (r.top + r.bottom) / 2;
    if (point.x >= r.left && point.x < r.right)
    {
        // The value returned here comes back from the system as wParam of the non-client mouse
        // messages, which is how OnNcButtonDownMessage and OnNcMouseMoveMessage know the button
        // without testing again.
        if (point.y >= r.top && point.y < mid) return HitUp;
        if (point.y >= mid && point.y < r.bottom) return HitDown;
    }
    // Everything outside the strip is left to the edit control.
    return (LRESULT)Default();
}

// The same test as OnNcHitTest but in client coordinates, for the client mouse messages that
// arrive while the mouse is captured. The strip starts at the client area's right edge; with a
// client height of 20, y from 0 to 9 is up and from 10 to 19 is down.
UINT xNumText::HitTestButton(CPoint point)
{
    RECT r{};
    GetClientRect(&r);
    const int left = r.right;
    const int right = left + wqGetComboBoxWidth();
    if (point.x < left || point.x >= right) return 0;
    const int mid = (r.top + r.bottom) / 2;
    if (point.y >= r.top && point.y < mid) return HitUp;
    if (point.y >= mid && point.y < r.bottom) return HitDown;
    return 0;
}

LRESULT xNumText::OnNcButtonDownMessage(WPARAM wParam, LPARAM)
{
    CheckSpinStart((UINT)wParam);
    return Default();
}

void xNumText::OnEnable(BOOL enable)
{
    Default();
    if (enable)
        m_dwState &= ~StateDisabled;
    else
        m_dwState |= StateDisabled;
    ReDraw();
}

void xNumText::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void xNumText::OnContextMenu(CWnd*, CPoint)
{
    if (m_nSpinning)
    {
        m_nSpinning = 0;
        // Clears the pressed look before the menu opens, as the button's release may go to the
        // menu.
        m_dwState &= ~(StateUpPressed | StateDownPressed);
        RedrawFrame();
    }
    Default();
}

LRESULT xNumText::OnNcMouseMoveMessage(WPARAM wParam, LPARAM)
{
    CheckHotlightState((UINT)wParam);
    return Default();
}

void xNumText::OnMouseMove(UINT, CPoint point)
{
    CheckHotlightState(HitTestButton(point));
    Default();
}

void xNumText::OnLButtonDown(UINT, CPoint point)
{
    if (UINT hit = HitTestButton(point)) CheckSpinStart(hit);
    Default();
}

void xNumText::OnLButtonDblClk(UINT, CPoint point)
{
    if (UINT hit = HitTestButton(point)) CheckSpinStart(hit);
    Default();
}

// The result tells whether hit was one of the buttons, not whether spinning began. The pressed
// bits block a second start: StartSpin pumps messages, so another button message can arrive here
// while the first spin is still running.
BOOL xNumText::CheckSpinStart(UINT hit)
{
    if (hit != HitUp && hit != HitDown) return FALSE;
    if (!m_bInvalid && !(m_dwState & (StateUpPressed | StateDownPressed)))
    {
        // Must precede StartSpin, which takes its direction from it; while it is nonzero
        // OnNumberChange reports nothing.
        m_nSpinning = (int)hit;
        m_dwState |= hit == HitUp ? StateUpPressed : StateDownPressed;
        StartSpin();
    }
    return TRUE;
}

void xNumText::CheckHotlightState(UINT hit)
{
    // The hot state is frozen while a button is held down.
    if (m_dwState & (StateUpPressed | StateDownPressed)) return;
    const DWORD wanted = hit == HitUp ? (DWORD)StateUpHot : hit == HitDown ? (DWORD)StateDownHot : 0u;
    // Mouse moves within one button end here, without a repaint.
    if (wanted == (m_dwState & (StateUpHot | StateDownHot))) return;
    m_dwState = (m_dwState & ~(StateUpHot | StateDownHot)) | wanted;
    // Captured while a button is hot, so that leaving the strip is seen in client coordinates.
    if (wanted)
        SetCapture();
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RedrawFrame();
}

// Runs the whole press as a loop: a step, then further steps at intervals of about 200 ms until
// the button is released, OnSpin refuses or the window goes. The owner is told once, at the end,
// and only if the value differs from the one at the start.
void xNumText::StartSpin()
{
    if (m_bInvalid) return;
    // The window may be destroyed inside the loop together with this object, so its handle is kept
    // in a local and tested before a member is used again.
    HWND self = m_hWnd;
    const INT64 before = m_nValue;
    SetFocus();
    RedrawFrame();
    DWORD next = zApiGetTickCount();
    SetCapture();
    const int delta = m_nSpinning == (int)HitUp ? m_nStep : -m_nStep;
    // Each round pumps the thread's messages and sleeps 1 ms: the key state may follow dispatched
    // input, and the window (with this object) may go while a message is handled.
    for (;;)
    {
        if (!(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) break;
        const DWORD now = zApiGetTickCount();
        // The signed difference survives the wrap of the tick counter: with next at 0xFFFFFFF0 and
        // now at 0x10 it is 32, so the step is due.
        if ((int)(now - next) > 0)
        {
            const BOOL stepped = OnSpin(delta);
            // A step may dispatch messages that destroy the field (and with it this object).
            if (!::IsWindow(self)) return;
            if (!stepped) break;
            next = now + 200;
        }
        if (!PumpSpinMessages(self)) break;
        ::Sleep(1);
    }
    if (!::IsWindow(self)) return;
    // Capture may have passed to another window meanwhile, and that one must keep it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_dwState &= ~(StateUpPressed | StateDownPressed);
    // Cleared before OnNumberChange, which returns early while a spin is in progress.
    m_nSpinning = 0;
    RedrawFrame();
    if (m_nValue != before) OnNumberChange();
}

void xNumText::OnNumberChange()
{
    // Nothing is reported for a field without an ID, or from inside a spin; StartSpin calls again
    // when the spin is over.
    if (!m_nID || m_nSpinning || !m_hWnd || !::IsWindow(m_hWnd)) return;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    // FromHandlePermanent makes no temporary wrapper, so a parent without an object of its own
    // gives null, and the cast gives null for any class but xDialog. The value is narrowed to 32
    // bits for the dialog.
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, CWnd::FromHandlePermanent(parent)))
        dialog->OnChangeNotify(m_nID, (long)(int)m_nValue);
}

// ------------------------------------------------------------------------------------ xNumEdit

IMPLEMENT_DYNAMIC(xNumEdit, xNumText)

BEGIN_MESSAGE_MAP(xNumEdit, xNumText)
ON_MESSAGE(WM_PASTE, OnPasteMessage)
ON_MESSAGE(WM_CUT, OnCutMessage)
ON_MESSAGE(WM_COPY, OnCopyMessage)
ON_MESSAGE(WM_CLEAR, OnClearMessage)
ON_WM_CHAR()
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
ON_CONTROL_REFLECT(EN_CHANGE, OnChangeReflect)
ON_CONTROL_REFLECT(EN_UPDATE, OnUpdateReflect)
ON_WM_SETFOCUS()
ON_WM_PAINT()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
END_MESSAGE_MAP()

BOOL xNumEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, BOOL)
{
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, WC_EDITW, u"", style, rect, parent, id);
}

void xNumEdit::PreSubclassWindow()
{
    xNumText::PreSubclassWindow();
    // A value set before the window existed is written now; SetValue could only store it then.
    if (m_bHasValue && !m_bInvalid) NormalString(GetStringValue(), WindowText());
}

void xNumEdit::Format(INT64 min, INT64 max, int unit, int decimals, BOOL fillZeros, int step)
{
    // An unknown unit, neither -1 nor 0 to 11, keeps the present suffix.
    zwstr suffix = m_strSuffix;
    if (unit == -1)
        suffix.Empty();
    else if (unit == 2)
        suffix = u" %";
    else if (unit >= 0 && unit < 12)
        suffix = zwstr(u' ') + eString(kUnitStrings[unit]);
    FormatEx(suffix, min, max, decimals, fillZeros, step);
}

void xNumEdit::FormatEx(const WCHAR* suffix, INT64 min, INT64 max, int decimals, BOOL fillZeros, int step)
{
    m_nMin = min;
    m_nMax = max;
    // The stored value is clamped to the new limits, but the window text is neither rewritten nor
    // checked here.
    if (m_nValue < m_nMin)
        m_nValue = m_nMin;
    else if (m_nValue > m_nMax)
        m_nValue = m_nMax;
    m_nDecimals = decimals;
    m_bFillZeros = fillZeros;
    m_strSuffix = suffix ? suffix : u"";
    m_nScale = 1;
    // Values are integers in units of the last decimal place: with two decimals the scale is 100
    // and 1.50 is stored as 150.
    for (int i = 0; i < decimals; ++i) m_nScale *= 10;
    if (step == -1)
        m_nStep = m_nScale == 1 ? 1 : m_nScale == 10 ? 10 : m_nScale / 10;
    else
        m_nStep = step;
}

// Places the point by counting digits from the right. With two decimals 1234 gives 12.34, while 5
// is first padded to 05 and gives 0.05. The sign is added last so that it does not count as a
// digit.
zwstr xNumEdit::GetNum(INT64 v) const
{
    zwstr digits = Magnitude(v);
    const int d = m_nDecimals;
    if (d > 0)
    {
        if (digits.GetLength() > d)
            digits.Insert((unsigned)(digits.GetLength() - d), u".");
        else
        {
            while (digits.GetLength() < d) digits.Insert(0, u"0");
            digits.Insert(0, u"0.");
        }
    }
    if (v < 0) digits.Insert(0, u"-");
    return digits;
}

zwstr xNumEdit::GetStringValue() const
{
    if (m_nDecimals <= 0)
    {
        zwstr out = Magnitude(m_nValue);
        if (m_nValue < 0) out.Insert(0, u"-");
        return out;
    }
    const INT64 q = m_nValue / m_nScale;
    const INT64 r = m_nValue % m_nScale;
    zwstr out = Magnitude(q);
    // Integer division loses the sign of values between -1 and 0: -5 at scale 100 has the quotient
    // 0, so the remainder decides that a minus is needed for -0.05.
    if (q < 0 || (q == 0 && m_nValue < 0 && r != 0)) out.Insert(0, u"-");
    out += u'.';
    // The remainder is padded on the left, as 5 hundredths must read 05, not 5.
    zwstr fraction = Magnitude(r);
    while (fraction.GetLength() < m_nDecimals) fraction.Insert(0, u"0");
    out += fraction;
    return out;
}

// The characters allowed depend on the format: a point needs decimals, a minus needs a negative
// lower limit, and 8 is backspace.
BOOL xNumEdit::CheckChar(UINT ch) const
{
    if (ch >= u'0' && ch <= u'9') return TRUE;
    if (ch == u'.') return m_nDecimals > 0;
    if (ch == u'-') return m_nMin < 0;
    return ch == 8;
}

BOOL xNumEdit::IsBackInvalidate(zwstr text, int) const
{
    return !text.IsEmpty() && !CheckChar(text.GetLast());
}

zwstr xNumEdit::DeleteZero(zwstr text) const
{
    const int point = text.Find(u'.');
    if (point < 0) return text;
    int end = text.GetLength();
    while (end > point && (text[end - 1] == u'0' || text[end - 1] == u'.')) --end;
    return text.Left((unsigned)end);
}

zwstr xNumEdit::FillZero(zwstr text) const
{
    // Pads the fraction to the full number of decimals: with two, 5 becomes 5.00 and 1.5 becomes
    // 1.50. A longer fraction is not shortened.
    const int point = text.Find(u'.');
    if (point < 0)
    {
        text += u'.';
        for (int i = 0; i < m_nDecimals; ++i) text += u'0';
        return text;
    }
    while (text.GetLength() - point - 1 < m_nDecimals) text += u'0';
    return text;
}

// Brings text to the one form the field displays, without the suffix. Blanks are skipped and
// reading stops at the first character CheckChar refuses, which is where a unit label usually ends
// it. With two decimals and no zero filling, 007.50 becomes 7.5.
zwstr xNumEdit::GetStandardNumber(const WCHAR* text) const
{
    zwstr t;
    for (const WCHAR* p = text ? text : u""; *p; ++p)
    {
        if (*p == u' ') continue;
        if (!CheckChar(*p) || *p == 8) break;
        if (*p == u'0' && t.IsEmpty()) continue; // leading zeros go
        t += *p;
    }
    if (!m_bFillZeros && m_nDecimals > 0) t = DeleteZero(t);
    // The loop dropped the zero in front of the point as well, so it is put back here: .5 becomes
    // 0.5, -.5 becomes -0.5, and text of which nothing is left becomes 0.
    if (t.IsEmpty() || t == u"-")
        t = u"0";
    else if (t[0] == u'.')
        t.Insert(0, u"0");
    else if (t.GetLength() >= 2 && t[0] == u'-' && t[1] == u'.')
        t.Insert(1, u"0");
    if (t.GetLength() && t.GetLast() == u'.') t = t.Left((unsigned)t.GetLength() - 1);
    if (m_bFillZeros && m_nDecimals > 0) t = FillZero(t);
    return t;
}

zwstr xNumEdit::WindowText(int max) const
{
    if (!m_hWnd) return zwstr();
    WCHAR buffer[kMaxText + 1] = {};
    const int n = ::GetWindowTextW(m_hWnd, buffer, std::min(max, kMaxText) + 1);
    return zwstr(buffer, std::max(n, 0));
}

// Parses the text into scaled units without floating point. The digits are collected without the
// point, then padded with zeros up to the number of decimals: with two decimals 1.5 gives the
// digits 15, one zero of padding and the value 150. The suffix is cut off at the first blank. On
// failure out is untouched.
BOOL xNumEdit::GetNumFromWindowText(INT64& out)
{
    zwstr text = WindowText();
    const int blank = text.Find(u' ');
    if (blank > 0) text = text.Left((unsigned)blank);
    // With m_bHideZero an empty field is how zero is displayed, so it reads back as zero.
    if (text.IsEmpty() && m_bHideZero)
    {
        out = 0;
        return TRUE;
    }
    zwstr digits;
    int count = 0;
    // The number of counted digits before the point, or -1 while none was seen.
    int point = -1;
    bool minus = false;
    bool nonZero = false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c == u'0')
        {
            if (nonZero)
            {
                digits += c;
                ++count;
            }
            else if (point >= 0)
                ++count; // a zero after the point still fills a decimal place
        }
        else if (c >= u'1' && c <= u'9')
        {
            digits += c;
            ++count;
            nonZero = true;
        }
        else if (c == u'.')
        {
            if (point >= 0) return FALSE;
            point = count;
        }
        else if (c == u'-' && i == 0)
            minus = true;
        else
            return FALSE;
    }
    if (count > 0)
    {
        const int pad = point < 0 ? m_nDecimals : m_nDecimals + point - count;
        // More digits behind the point than the format has: 1.234 with two decimals gives 2 + 1 -
        // 4 = -1 and is refused, not rounded.
        if (pad < 0) return FALSE;
        for (int i = 0; i < pad; ++i) digits += u'0';
        count += pad;
        if (count >= 20) return FALSE;
        // Leading zeros were not kept: nineteen digits left means a value near the limit.
        if (count == 19 && digits.GetLength() == 19 && digits.Compare(u"9223372036854775807") > 0) return FALSE;
        const INT64 v = digits.IsEmpty() ? 0 : esStrToInt(digits, 19);
        out = minus ? -v : v;
        return TRUE;
    }
    // An empty field or a lone minus is no number yet; a text such as 0 reaches the line below.
    if (text.IsEmpty() || text == u"-") return FALSE;
    out = 0;
    return TRUE;
}

void xNumEdit::SetTextQuietly(const WCHAR* text)
{
    // SetWindowText raises EN_CHANGE before returning, and OnChangeReflect must not take this text
    // for user input. The call also clears the edit control's modified flag, which is therefore
    // set again.
    m_bNotify = 0;
    ::SetWindowTextW(m_hWnd, text);
    ::SendMessageW(m_hWnd, EM_SETMODIFY, TRUE, 0);
    m_bNotify = 1;
}

void xNumEdit::NormalString(zwstr text, zwstr shown)
{
    // An invalid text stays as typed, so that the user can correct it.
    if (m_bInvalid || !m_hWnd) return;
    zwstr t = GetStandardNumber(text) + m_strSuffix;
    if (m_bHideZero && t == u"0") t.Empty();
    // Equal text is not set again, since that would move the caret to the start.
    if (t.Compare(shown) != 0) SetTextQuietly(t);
}

void xNumEdit::NormalString()
{
    const zwstr shown = WindowText();
    NormalString(shown, shown);
}

// An out-of-range number is not kept: the lower limit is stored in its place, the field is marked
// invalid and the window text stays unchanged.
void xNumEdit::SetValue(INT64 v)
{
    const BOOL invalid = v < m_nMin || v > m_nMax;
    m_nValue = invalid ? m_nMin : v;
    if (invalid != m_bInvalid)
    {
        m_bInvalid = invalid;
        RedrawFrame();
    }
    m_bHasValue = 1;
    if (m_hWnd && !m_bInvalid) NormalString(GetStringValue(), WindowText());
}

void xNumEdit::SetEmpty()
{
    // Without a value the text is not validated; the next edit by the user, through
    // OnChangeReflect, or a SetValue gives the field a value again.
    m_bHasValue = 0;
    m_bInvalid = 1;
    if (!m_hWnd) return;
    m_bNotify = 0;
    ::SetWindowTextW(m_hWnd, u"");
    RedrawFrame();
    m_bNotify = 1;
}

void xNumEdit::SetMinMax(INT64 min, INT64 max)
{
    m_nMin = min;
    m_nMax = max;
    // The text is checked against the new limits, which may set or clear the invalid mark; unlike
    // in FormatEx, the value is not clamped.
    UpdateData(FALSE);
}

void xNumEdit::ShowMinMaxMessage()
{
    // The limits are stored in scaled units, so they go through GetNum to appear as the user would
    // type them.
    const zwstr low = GetNum(m_nMin) + m_strSuffix;
    const zwstr high = GetNum(m_nMax) + m_strSuffix;
    zwstr text;
    text.Format(eString(kIdsRange), low.GetString(), high.GetString());
    esMsgBox(text, MB_ICONINFORMATION);
}

BOOL xNumEdit::UpdateData(BOOL withMessage)
{
    // An emptied field is not parsed, and the answer is simply withMessage.
    if (!m_bHasValue) return withMessage;
    INT64 v = 0;
    if (GetNumFromWindowText(v) && v >= m_nMin && v <= m_nMax)
    {
        if (m_bInvalid)
        {
            m_bInvalid = 0;
            RedrawFrame();
        }
        // Reached only with a number in range, so after a failed check m_nValue still holds the
        // last good one.
        m_nValue = v;
        return TRUE;
    }
    if (!m_bInvalid)
    {
        m_bInvalid = 1;
        RedrawFrame();
    }
    if (withMessage && m_hWnd)
    {
        ShowMinMaxMessage();
        // The whole text is selected and focused, so the next key replaces the refused entry.
        SetSel(0, -1);
        SetFocus();
    }
    return FALSE;
}

BOOL xNumEdit::IsValidState(BOOL withMessage)
{
    // A field that is hidden, disabled, emptied or not yet created counts as valid and does not
    // hold up its owner.
    if (m_hWnd && IsWindowEnabled() && IsWindowVisible() && m_bHasValue) return UpdateData(withMessage);
    return TRUE;
}

BOOL xNumEdit::GetNumValue(int& out)
{
    if (!UpdateData(TRUE)) return FALSE;
    out = (int)m_nValue;
    return TRUE;
}

BOOL xNumEdit::OnSpin(int delta)
{
    // The division below needs a nonzero delta.
    if (!m_bHasValue || delta == 0) return FALSE;
    // Steps upward land on multiples of the step: from 15 with a step of 10 the quotient is 1, so
    // the result is 20, not 25.
    INT64 n = (m_nValue / delta) * delta + delta;
    BOOL clamped = FALSE;
    // Reaching the upper limit exactly also counts as clamped: the value is stored, then FALSE
    // ends the auto-repeat.
    if (n >= m_nMax)
    {
        n = m_nMax;
        clamped = TRUE;
    }
    else if (n < m_nMin)
    {
        n = m_nMin;
        clamped = TRUE;
    }
    if (n != m_nValue || m_bInvalid)
    {
        m_bInvalid = 0;
        // The hook, when there is one, has the last word on the number stepped to.
        m_nValue = m_pClever ? m_pClever->AdjustValue(0, n) : n;
        if (m_hWnd) NormalString(GetStringValue(), WindowText());
    }
    if (clamped) return FALSE;
    if (!m_pClever && m_hWnd) SetSel(0, -1);
    return TRUE;
}

// Accepts text only if it is already in standard form, with or without the suffix: 007 would have
// to become 7 and is refused whole, leaving the field unchanged. Without replaceAll the text is
// first put in place of the selection and the result is judged, so pasting 3 behind the 12 of 12
// mm is accepted as 123 mm.
BOOL xNumEdit::SetNumberText(const WCHAR* text, BOOL replaceAll)
{
    zwstr candidate;
    if (replaceAll)
        candidate = text ? text : u"";
    else
    {
        const zwstr shown = WindowText();
        int s = 0, e = 0;
        GetSel(s, e);
        s = std::clamp(s, 0, shown.GetLength());
        e = std::clamp(e, s, shown.GetLength());
        candidate = shown.Left((unsigned)s);
        candidate += text ? text : u"";
        candidate += shown.Mid((unsigned)e, (unsigned)(shown.GetLength() - e));
    }
    const zwstr t = GetStandardNumber(candidate);
    const zwstr withSuffix = t + m_strSuffix;
    if (candidate.Compare(t) != 0 && candidate.Compare(withSuffix) != 0) return FALSE;
    // Set with notifications on, unlike in SetTextQuietly, so OnChangeReflect takes over the new
    // value and reports it.
    if (withSuffix.Compare(WindowText()) != 0) ::SetWindowTextW(m_hWnd, withSuffix);
    return TRUE;
}

zwstr xNumEdit::GetClipBarData()
{
    zwstr out;
    if (!::OpenClipboard(m_hWnd)) return out;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT))
    {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
            if (const WCHAR* p = static_cast<const WCHAR*>(::GlobalLock(data)))
            {
                // The handle belongs to the clipboard, so the text is copied while it is locked
                // and the handle is not freed.
                out = p;
                ::GlobalUnlock(data);
            }
    }
    else if (::IsClipboardFormatAvailable(CF_TEXT))
    {
        if (HANDLE data = ::GetClipboardData(CF_TEXT))
            if (const char* p = static_cast<const char*>(::GlobalLock(data)))
            {
                out = zwstr(p);
                ::GlobalUnlock(data);
            }
    }
    ::CloseClipboard();
    return out;
}

BOOL xNumEdit::CopySelection()
{
    int s = 0, e = 0;
    GetSel(s, e);
    if (s >= e) return FALSE;
    const zwstr shown = WindowText();
    const zwstr part = shown.Mid((unsigned)s, (unsigned)(std::min(e, shown.GetLength()) - s));
    if (!::OpenClipboard(m_hWnd)) return TRUE;
    ::EmptyClipboard();
    const SIZE_T bytes = ((SIZE_T)part.GetLength() + 1) * sizeof(WCHAR);
    if (HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, bytes))
    {
        if (void* p = ::GlobalLock(data))
        {
            std::memcpy(p, part.GetString(), bytes);
            ::GlobalUnlock(data);
            // After a successful SetClipboardData the system owns the memory; only a refused block
            // is still ours to free.
            if (!::SetClipboardData(CF_UNICODETEXT, data)) ::GlobalFree(data);
        }
        else
            ::GlobalFree(data);
    }
    ::CloseClipboard();
    return TRUE;
}

LRESULT xNumEdit::OnPasteMessage(WPARAM, LPARAM)
{
    // Pasted text takes the same check as SetNumberText's other input, so letters or a badly
    // formed number do not get in.
    SetNumberText(GetClipBarData(), FALSE);
    return 1;
}

LRESULT xNumEdit::OnCopyMessage(WPARAM, LPARAM)
{
    CopySelection();
    return 1;
}

LRESULT xNumEdit::OnCutMessage(WPARAM, LPARAM)
{
    // Going through OnChar keeps the unit label: it pulls the selection back in front of the label
    // before the edit control acts.
    if (CopySelection()) OnChar(8, 1, 0);
    return 1;
}

LRESULT xNumEdit::OnClearMessage(WPARAM, LPARAM)
{
    int s = 0, e = 0;
    GetSel(s, e);
    if (s < e) OnChar(8, 1, 0);
    return 1;
}

// Decides from the text and the selection whether a key may reach the edit control, and adjusts
// the selection or text first where needed. Only Default at the end changes the text with the key
// itself; each early return drops the key.
void xNumEdit::OnChar(UINT c, UINT, UINT)
{
    if (c == 13)
    {
        INT64 v = 0;
        // Enter is consumed in either case; with a hook it first passes the typed number through
        // AdjustValue.
        if (m_pClever && GetNumFromWindowText(v)) SetValue(m_pClever->AdjustValue(1, v));
        return;
    }
    if (!CheckChar(c)) return;
    int s = 0, e = 0;
    GetSel(s, e);
    zwstr text = WindowText();
    int m = text.Find(u'-');
    int p = text.Find(u'.');
    // Typing replaces the selection, and what stands in it with it.
    if (m >= s && m < e) m = -1;
    if (p >= s && p < e) p = -1;
    if (m > s) return; // nothing goes left of a minus sign
    bool accept = false;
    if (c >= u'0' && c <= u'9')
        accept = true;
    else if (c == u'.')
    {
        // One point only, and behind any minus sign.
        if (p < 0 && m < s)
        {
            accept = true;
            const int blank = text.Find(u' ');
            const int end = !m_strSuffix.IsEmpty() && blank >= 0 ? blank : text.GetLength();
            // With 1234, two decimals and the caret after the 1, three digits would follow the
            // point, so the excess is 1: the text is cut to 123 and the typed point then makes it
            // 1.23.
            const int excess = end - s - m_nDecimals;
            if (excess > 0)
            {
                // The digits after the new point may not outnumber the decimals.
                zwstr cut = text.Left((unsigned)(end - excess));
                cut += text.Mid((unsigned)end, (unsigned)(text.GetLength() - end));
                if (e > end - excess) e = std::max(s, e - excess);
                SetTextQuietly(cut);
                // Replacing the text moved the caret, so the selection is restored before the
                // point is inserted.
                SetSel(s, e);
                text = cut;
            }
        }
    }
    else if (c == u'-')
        accept = s == 0 && m < 0;
    else if (c == 8)
        accept = true;
    if (!accept) return;
    int b = -1;
    if (!m_strSuffix.IsEmpty())
    {
        // The label begins at the first blank; a selection reaching into it is shortened to end
        // there.
        b = text.Find(u' ');
        if (b >= 0 && b < e)
        {
            // The unit label stays out of reach.
            e = b;
            s = std::min(s, b);
            SetSel(s, e, TRUE);
        }
    }
    // The decimals are already full: in 1.23 with the caret before the 3, the 3 is selected so
    // that the digit replaces it. At the end of the number the key is dropped.
    if (p >= 0 && p < s && m_nDecimals > 0 && c != 8)
    {
        const int end = b >= 0 ? b : text.GetLength();
        if (end - p - 1 >= m_nDecimals)
        {
            if (s == end) return;
            if (s == e) SetSel(s, s + 1, TRUE); // the digit overwrites the next one
        }
    }
    Default();
}

void xNumEdit::OnKillFocusReflect()
{
    // The hook may correct the number when the user leaves the field; this comes first so that the
    // text is then put in order from the corrected value.
    if (m_pClever) SetValue(m_pClever->AdjustValue(0, m_nValue));
    if (m_bHasValue && !m_bInvalid) NormalString();
    m_dwState &= ~StateFocused;
}

void xNumEdit::OnChangeReflect()
{
    if (!m_bNotify) return;
    // Typing into an emptied field gives it a value again; without this UpdateData would return
    // before parsing.
    m_bHasValue = 1;
    if (UpdateData(FALSE)) OnNumberChange();
}

void xNumEdit::OnUpdateReflect()
{
}

void xNumEdit::OnSetFocus(CWnd* old)
{
    xNumText::OnSetFocus(old);
    m_dwState |= StateFocused;
}

void xNumEdit::OnPaint()
{
    Default();
    // The strip lies outside the client area, so the edit control's own painting does not cover it
    // and it is drawn after.
    PaintSpin();
}

void xNumEdit::OnKeyDown(UINT ch, UINT, UINT)
{
    // The arrow keys step the value and are kept from the edit control, where they would move the
    // caret.
    if (ch == VK_UP)
        OnSpin(m_nStep);
    else if (ch == VK_DOWN)
        OnSpin(-m_nStep);
    else
        Default();
}

void xNumEdit::OnKeyUp(UINT ch, UINT, UINT)
{
    // The releases of the two arrow keys are dropped as well, matching OnKeyDown.
    if (ch != VK_UP && ch != VK_DOWN) Default();
}
