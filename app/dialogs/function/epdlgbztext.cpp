// The dimension text dialog.
#include "app/dialogs/function/epdlgbztext.h"

#include <afxwin.h>

#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eptext.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/function/epdlgbztext.dlg.h"

void RegisterBzTextTemplate()
{
    epRegisterDialogTemplate(IDD_BZTEXT, kBzTextTemplate);
}

const WCHAR kDiameterSign = 0x2300;
const WCHAR kRadiusSign = u'R';
const WCHAR kDegreeSign = 0x00B0;
const int kTextFontPoints = 14;
const int kMaxText = 256;

zwstr ReadEdit(HWND dialog, int id)
{
    // The extra element is room for the terminator, which the count given to GetDlgItemTextW
    // includes, so at most 256 characters are read. The zero fill leaves an empty string if
    // nothing can be read.
    WCHAR text[kMaxText + 1] = {};
    ::GetDlgItemTextW(dialog, id, text, kMaxText + 1);
    return zwstr(text);
}
} // namespace

epDlgBZText::epDlgBZText(CWnd* parent) : epModalDialog(IDD_BZTEXT, parent)
{
    RegisterBzTextTemplate();
}

epDlgBZText::~epDlgBZText()
{
    if (m_hFont) ::DeleteObject(m_hFont);
}

// At most one sign is taken, and the front is tested before the end: an R in front with a degree
// sign behind gives tag 2 and leaves the degree sign in the text.
void epDlgBZText::SetText(const WCHAR* text)
{
    m_strValue = text ? zwstr(text) : zwstr();
    const int n = m_strValue.GetLength();
    // An empty text has no first or last character to test, so both index expressions below depend
    // on this return.
    if (!n) return;
    if (m_strValue[0] == kRadiusSign)
        m_nTag = 2, m_strValue = m_strValue.Mid(1, (unsigned)(n - 1));
    else if (m_strValue[0] == kDiameterSign)
        m_nTag = 1, m_strValue = m_strValue.Mid(1, (unsigned)(n - 1));
    else if (m_strValue[n - 1] == kDegreeSign)
        m_nTag = 3, m_strValue = m_strValue.Left((unsigned)(n - 1));
}

// Only the tag's own sign counts as present. With tag 2, "25" becomes "R25" and "R25" stays as it
// is, but with tag 1 "R25" gets a diameter sign in front of the R. An empty value yields the sign
// alone, and tag 0 returns the value unchanged.
zwstr epDlgBZText::WithTag(const zwstr& value, int tag)
{
    const int n = value.GetLength();
    zwstr tagged;
    switch (tag)
    {
    case 1:
    case 2:
    {
        const WCHAR sign = tag == 1 ? kDiameterSign : kRadiusSign;
        if (n && value[0] == sign) return value;
        tagged += sign;
        tagged += value;
        return tagged;
    }
    case 3:
        if (n && value[n - 1] == kDegreeSign) return value;
        tagged = value;
        tagged += kDegreeSign;
        return tagged;
    default: return value;
    }
}

void epDlgBZText::GetTexts(zwstr* value, zwstr* upper, zwstr* lower) const
{
    if (value) *value = m_strValue;
    if (upper) *upper = m_strUpper;
    if (lower) *lower = m_strLower;
}

BOOL epDlgBZText::OnInitDialog()
{
    xDialog::OnInitDialog();
    const HWND self = GetSafeHwnd();
    LOGFONTW font{};
    font.lfHeight = epGetLogFontHeight(kTextFontPoints);
    font.lfCharSet = DEFAULT_CHARSET;
    // The edits use this font without owning it, so it is kept until the destructor. If creation
    // fails, they keep the font they have.
    m_hFont = ::CreateFontIndirectW(&font);
    for (int id : {IDC_BZTEXT_VALUE, IDC_BZTEXT_UPPER, IDC_BZTEXT_LOWER})
        if (m_hFont) ::SendDlgItemMessageW(self, id, WM_SETFONT, (WPARAM)m_hFont, FALSE);
    ::SetDlgItemTextW(self, IDC_BZTEXT_VALUE, m_strValue.GetString());
    ::SetDlgItemTextW(self, IDC_BZTEXT_UPPER, m_strUpper.GetString());
    ::SetDlgItemTextW(self, IDC_BZTEXT_LOWER, m_strLower.GetString());
    ::CheckRadioButton(self, IDC_BZTEXT_TAG, IDC_BZTEXT_TAG + 3, IDC_BZTEXT_TAG + m_nTag);
    return TRUE;
}

void epDlgBZText::OnOK()
{
    const HWND self = GetSafeHwnd();
    for (int i = 0; i < 4; i++)
        if (::IsDlgButtonChecked(self, IDC_BZTEXT_TAG + i) == BST_CHECKED) m_nTag = i;
    // The tag must be read from the buttons first, as it decides the sign added here. From now on
    // m_strValue includes the sign, whereas SetText stored it without.
    m_strValue = WithTag(ReadEdit(self, IDC_BZTEXT_VALUE), m_nTag);
    m_strUpper = ReadEdit(self, IDC_BZTEXT_UPPER);
    m_strLower = ReadEdit(self, IDC_BZTEXT_LOWER);
    EndDialog(IDOK);
}
