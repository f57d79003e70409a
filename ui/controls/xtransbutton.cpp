// The transparency field.
#include "ui/controls/xtransbutton.h"

#include <algorithm>
#include <string>

#include "document/core/eptext.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"

IMPLEMENT_DYNAMIC(xTransButton, xEdit)

BEGIN_MESSAGE_MAP(xTransButton, xEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

int xTransButton::PercentFromAlpha(int alpha)
{
    // (25500 - 100 alpha) / 255, half up, in integers.
    const int scaled = 25500 - 100 * std::clamp(alpha, 0, 255);
    return (2 * scaled + 255) / 510;
}

int xTransButton::AlphaFromPercent(int percent)
{
    // 255 - percent x 2.55, half up: (25500 - 255 percent) / 100.
    const int scaled = 25500 - 255 * std::clamp(percent, 0, 100);
    return (scaled + 50) / 100;
}

void xTransButton::SetColorButton(xColorButton* button)
{
    m_pColorButton = button;
    if (button) button->SetTransButton(this);
}

void xTransButton::Tell()
{
    if (m_nID && m_hWnd)
        if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnChangeNotify(m_nID, m_nValue);
}

void xTransButton::SetValue(int alpha, BOOL notify)
{
    if (alpha > 0 || (alpha == 0 && m_nMaxPercent == 100))
    {
        m_nValue = std::min(alpha, 255);
        if (m_hWnd)
        {
            CString text;
            text.Format(u"%d %%", PercentFromAlpha(m_nValue));
            SetWindowText(text);
        }
        if (notify) Tell();
    }
    else
    {
        if (alpha == 0 && m_hWnd && IsWindowEnabled()) EnableWindow(FALSE);
        m_nValue = 0;
        if (m_hWnd) SetWindowText(u"");
    }
    if (notify && m_pColorButton && m_pColorButton->GetSafeHwnd()) m_pColorButton->OnTrsChange();
}

CString xTransButton::GetWindowString() const
{
    CString text;
    if (m_hWnd) GetWindowText(text);
    std::u16string s = text.GetString();
    size_t end = s.find(u' ');
    if (end == std::u16string::npos) end = s.find(u'%');
    if (end != std::u16string::npos) s.resize(end);
    return CString(s.c_str());
}

BOOL xTransButton::UpdateValue()
{
    const CString text = GetWindowString();
    INT64 percent = text.IsEmpty() ? 0 : esStrToInt(text.GetString(), 3);
    percent = percent > 0 ? std::min<INT64>(percent, m_nMaxPercent) : 0;
    const int alpha = AlphaFromPercent((int)percent);
    if (alpha == m_nValue) return FALSE;
    m_nValue = alpha;
    Tell();
    if (m_pColorButton && m_pColorButton->GetSafeHwnd()) m_pColorButton->OnTrsChange();
    return TRUE;
}

void xTransButton::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch == VK_BACK)
    {
        xEdit::OnChar(ch, repeat, flags);
        UpdateValue();
        return;
    }
    if (ch < u'0' || ch > u'9') return; // everything else is swallowed
    std::u16string s = GetWindowString().GetString();
    int start = 0, end = 0;
    GetSel(start, end);
    start = std::clamp(start, 0, (int)s.size());
    end = std::clamp(end, start, (int)s.size());
    s.replace((size_t)start, (size_t)(end - start), 1, (char16_t)ch);
    int caret = start + 1;
    if (s.size() > 3)
    {
        // A leading zero gives way; any other fourth digit is refused.
        if (s[0] != u'0') return;
        s = s.substr(s.size() - 3);
        caret = 3;
    }
    SetWindowText((s + u" %").c_str());
    SetSel(caret, caret);
    SendMessage(EM_SCROLLCARET, 0, 0);
    UpdateValue();
}

void xTransButton::OnKillFocus(CWnd* next)
{
    const INT64 percent = esStrToInt(GetWindowString().GetString(), 3);
    if (percent < 0 || percent > m_nMaxPercent) SetValue(m_nValue, FALSE);
    xEdit::OnKillFocus(next);
}
