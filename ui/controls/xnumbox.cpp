// The fixed-width integer box: its value and text, validation, spinning and in-place typing.
#include "ui/controls/xnumbox.h"

#include <algorithm>

#include "document/core/eptext.h"
#include "document/core/eshelper.h"

namespace
{
constexpr WORD kNumBoxIdsRange = 2526;
// The longest text read from the window, in characters without the terminator; anything beyond it
// is cut off.
constexpr int kNumBoxMaxText = 63;

zwstr NumBoxText(HWND hwnd)
{
    if (!hwnd) return zwstr();
    WCHAR buffer[kNumBoxMaxText + 1] = {};
    const int n = ::GetWindowTextW(hwnd, buffer, kNumBoxMaxText + 1);
    return zwstr(buffer, std::max(n, 0));
}
} // namespace

IMPLEMENT_DYNAMIC(xNumBox, xNumText)

BEGIN_MESSAGE_MAP(xNumBox, xNumText)
ON_WM_CONTEXTMENU()
ON_WM_CHAR()
ON_CONTROL_REFLECT(EN_CHANGE, OnChangeReflect)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void xNumBox::SetInvalid(BOOL invalid)
{
    // The frame is repainted only when the state really changes, so validating on each keystroke
    // does not flicker.
    if (invalid == m_bInvalid) return;
    m_bInvalid = invalid;
    if (m_hWnd) RedrawFrame();
}

void xNumBox::SetValue(INT64 v)
{
    m_nValue = v;
    // The mark is set before the text is written; NormalString writes with notifications off, so
    // the text is not parsed back.
    SetInvalid(v < m_nMin || v > m_nMax);
    NormalString();
}

void xNumBox::NormalString()
{
    if (!m_hWnd) return;
    // The magnitude from the full 64-bit value, also for the most negative one.
    unsigned long long m = m_nValue < 0 ? 0ULL - (unsigned long long)m_nValue : (unsigned long long)m_nValue;
    zwstr digits;
    do
    {
        digits.InsertChar(0, (WCHAR)(u'0' + m % 10));
        m /= 10;
    } while (m);
    // A minus sign uses up one of the places: at width 4 the value 7 becomes 0007 and -5 becomes
    // -005. A number longer than the width is written in full.
    const int places = m_nValue < 0 ? m_nWidth - 1 : m_nWidth;
    if (m_bLeadingZeros)
        while (digits.GetLength() < places) digits.InsertChar(0, u'0');
    if (m_nValue < 0) digits.InsertChar(0, u'-');
    // SetWindowText raises EN_CHANGE before it returns; with the flag off OnChangeReflect ignores
    // it, so a value written by code is not reported as typed.
    m_bNotify = 0;
    ::SetWindowTextW(m_hWnd, digits);
    m_bNotify = 1;
}

BOOL xNumBox::GetNumFromWindowText(INT64& out)
{
    zwstr text = NumBoxText(m_hWnd);
    const int blank = text.Find(u' ');
    if (blank > 0) text = text.Left((unsigned)blank);
    zwstr digits;
    bool minus = false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c == u'0')
        {
            // Leading zeros are dropped, so 0007 gives the digits 7, and the length checks below
            // count significant digits only.
            if (!digits.IsEmpty()) digits += c;
        }
        else if (c >= u'1' && c <= u'9')
            digits += c;
        else if (c == u'-' && i == 0)
            minus = true;
        else
            return FALSE;
    }
    if (!digits.IsEmpty())
    {
        if (digits.GetLength() >= 20) return FALSE;
        // Two strings of nineteen digits compare as text in the same order as their numbers, so
        // the limit is tested before a conversion could overflow.
        if (digits.GetLength() == 19 && digits.Compare(u"9223372036854775807") > 0) return FALSE;
        const INT64 v = esStrToInt(digits, 19);
        out = minus ? -v : v;
        return TRUE;
    }
    if (text.IsEmpty() || text == u"-") return FALSE;
    // No digits were kept but the text is neither empty nor a lone minus, so it consisted of
    // zeros, such as 000.
    out = 0;
    return TRUE;
}

BOOL xNumBox::UpdateData(BOOL withMessage)
{
    INT64 v = 0;
    if (GetNumFromWindowText(v))
    {
        // Stored before the range test: with limits 1 to 12 a typed 13 becomes the value and only
        // the mark shows that it is out of range. Text that is no number leaves the value as it
        // was.
        m_nValue = v;
        if (v >= m_nMin && v <= m_nMax)
        {
            SetInvalid(FALSE);
            return TRUE;
        }
    }
    SetInvalid(TRUE);
    if (withMessage)
    {
        zwstr text;
        text.Format(eString(kNumBoxIdsRange), esIntToStr(m_nMin).GetString(), esIntToStr(m_nMax).GetString());
        esMsgBox(text, MB_ICONINFORMATION);
        // The message box runs its own message loop, in which the field's window may have been
        // destroyed.
        if (m_hWnd && ::IsWindow(m_hWnd))
        {
            SetSel(0, -1);
            SetFocus();
        }
    }
    return FALSE;
}

BOOL xNumBox::OnSpin(int delta)
{
    // A step that would leave the range is refused, not clamped, and FALSE ends the auto-repeat in
    // StartSpin. After the message loop below no member is used, since the object may be gone by
    // then.
    if (m_bInvalid) return FALSE;
    const INT64 n = m_nValue + delta;
    if (n < m_nMin || n > m_nMax) return FALSE;
    m_nValue = n;
    NormalString();
    if (m_hWnd) SetSel(0, -1);
    // The box repaints during an auto-repeat; what is dispatched here may destroy it, which the
    // spin loop checks after each step.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

// Empty on purpose of effect: the message stops here, so neither the base class's handler nor the
// edit control's menu runs.
void xNumBox::OnContextMenu(CWnd*, CPoint)
{
}

void xNumBox::OnChar(UINT ch, UINT, UINT)
{
    // Backspace goes to the edit control itself; below, everything but a digit is dropped, a minus
    // sign included.
    if (ch == 8)
    {
        Default();
        return;
    }
    if (ch < u'0' || ch > u'9') return;
    const zwstr t = NumBoxText(m_hWnd);
    const int length = t.GetLength();
    int s = 0, e = 0;
    GetSel(s, e);
    s = std::clamp(s, 0, length);
    e = std::clamp(e, s, length);
    zwstr next = t;
    int caret = s;
    // There is room, or a selection to replace: the digit goes in as in a plain edit. At width 4,
    // typing 2 at the end of 20 gives 202.
    if (length < m_nWidth || s != e)
    {
        next = t.Left((unsigned)s);
        next += (WCHAR)ch;
        next += t.Mid((unsigned)e, (unsigned)(length - e));
        caret = s + 1;
    }
    else if (length > 0 && t[0] == u'0' && s > 0)
    {
        // The leading zero leaves; the digits before the caret shift left onto it.
        next = t.Mid(1, (unsigned)(s - 1));
        next += (WCHAR)ch;
        next += t.Mid((unsigned)e, (unsigned)(length - e));
    }
    else if (s < m_nWidth && s < length)
    {
        next.SetAt((unsigned)s, (WCHAR)ch);
        caret = s + 1;
    }
    if (next.Compare(t) != 0)
    {
        // Notifications are on here, so SetWindowText runs OnChangeReflect and through it the
        // owner's reaction, which may destroy the window; hence the handle is kept in a local.
        HWND self = m_hWnd;
        ::SetWindowTextW(self, next);
        if (!::IsWindow(self)) return;
    }
    // Setting the text moves the caret to the start, so it is put back. It also advances when the
    // typed digit equals the one it overwrites and the text was not set.
    SetSel(caret, caret);
}

void xNumBox::OnChangeReflect()
{
    if (!m_bNotify) return;
    UpdateData(FALSE);
    OnNumberChange();
}

void xNumBox::OnKillFocus(CWnd*)
{
    // Text that could not be parsed is replaced by the number stored last; an out-of-range number
    // is already the stored value and is merely written in normal form.
    if (m_bInvalid) NormalString();
    Default();
}
