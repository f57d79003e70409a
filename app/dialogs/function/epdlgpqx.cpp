// The cutting line's symbol dialog.
#include "app/dialogs/function/epdlgpqx.h"

#include <afxwin.h>

#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/segments/essegcuttingline.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/function/epdlgpqx.dlg.h"

void RegisterCutlineTemplate()
{
    epRegisterDialogTemplate(IDD_CUTLINE, kCutlineTemplate);
}

// These are string-table ids: the first message needs the offending character put in for its "%s",
// the second is shown as it is.
const WORD kMsgBadCharacter = 2290;
const WORD kMsgNoPlace = 2291;

// The choices of the program's run (user-interface thread only).
zwstr g_cutlineLabel(u"A");
// Ends and middle are kept as flags, the arrow as the index of its radio button (0-2). OnOK writes
// them only after MakeCode has accepted the input, so a refused label or Cancel leaves the earlier
// choices alone.
int g_cutlineEnds = 1;
int g_cutlineMiddle = 1;
int g_cutlineArrow = 0;
WORD g_cutlineCode = 0;

bool CutlineIsSpace(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Narrows the range from both ends, so " A1 " gives b = 1, e = 3 and a result of length 2. A text
// of blanks only makes b meet e and gives an empty string.
zwstr CutlineTrim(const zwstr& s)
{
    int b = 0, e = s.GetLength();
    while (b < e && CutlineIsSpace(s.GetString()[b])) ++b;
    while (e > b && CutlineIsSpace(s.GetString()[e - 1])) --e;
    return zwstr(s.GetString() + b, e - b);
}

bool CutlineLetterOrDigit(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

epDlgPqx::epDlgPqx(CWnd* parent) : epModalDialog(IDD_CUTLINE, parent)
{
    RegisterCutlineTemplate();
    // Cleared for each new dialog, so that GetCode cannot return the code of an earlier one after
    // Cancel.
    g_cutlineCode = 0;
}

WORD epDlgPqx::GetCode()
{
    return g_cutlineCode;
}

const zwstr& epDlgPqx::GetLabel()
{
    return g_cutlineLabel;
}

void epDlgPqx::ResetChoices()
{
    g_cutlineLabel = zwstr(u"A");
    g_cutlineEnds = g_cutlineMiddle = 1;
    g_cutlineArrow = 0;
    g_cutlineCode = 0;
}

// The return value tells success, not the code: an empty label with no arrow is accepted with code
// 0. For "AB" at both places with arrow 1 the code is 4 | 8 | 1 = 13.
int epDlgPqx::MakeCode(const zwstr& label, int ends, int middle, int arrow, WORD& code, WCHAR& bad)
{
    code = 0;
    bad = 0;
    const zwstr trimmed = CutlineTrim(label);
    // An empty label skips both the character check and the place check, and its place flags are
    // left out of the code.
    if (trimmed.GetLength() > 0)
    {
        for (int i = 0; i < trimmed.GetLength(); ++i)
            if (!CutlineLetterOrDigit(trimmed.GetString()[i]))
            {
                bad = trimmed.GetString()[i];
                return 0;
            }
        // bad is still 0 here, which is how OnOK tells a missing place from a wrong character.
        if (!ends && !middle) return 0;
        if (ends) code |= kCutlineEnds;
        if (middle) code |= kCutlineMiddle;
    }
    code |= (WORD)(arrow & 3);
    return 1;
}

BOOL epDlgPqx::OnInitDialog()
{
    xDialog::OnInitDialog();
    HWND h = GetSafeHwnd();
    ::SendDlgItemMessageW(h, IDC_CUTLINE_TEXT, EM_LIMITTEXT, kCutlineMaxText, 0);
    SetDlgItemText(IDC_CUTLINE_TEXT, g_cutlineLabel.GetString());
    ::CheckDlgButton(h, IDC_CUTLINE_ENDS, g_cutlineEnds ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(h, IDC_CUTLINE_MIDDLE, g_cutlineMiddle ? BST_CHECKED : BST_UNCHECKED);
    // An index outside the three buttons falls back to the first, since the sum below must be the
    // id of a button in the group.
    const int arrow = g_cutlineArrow >= 0 && g_cutlineArrow <= 2 ? g_cutlineArrow : 0;
    ::CheckRadioButton(h, IDC_CUTLINE_ARROW, IDC_CUTLINE_ARROW + 2, IDC_CUTLINE_ARROW + arrow);
    // The places mean nothing without a symbol; they are not followed while the text is edited.
    const BOOL any = CutlineTrim(g_cutlineLabel).GetLength() > 0;
    ::EnableWindow(::GetDlgItem(h, IDC_CUTLINE_ENDS), any);
    ::EnableWindow(::GetDlgItem(h, IDC_CUTLINE_MIDDLE), any);
    return TRUE;
}

void epDlgPqx::OnOK()
{
    HWND h = GetSafeHwnd();
    // Room for 51 characters and the terminator, one more than allowed, so that a text that is too
    // long shows up in the length test instead of being cut to a valid one.
    WCHAR text[kCutlineMaxText + 2] = {};
    ::GetDlgItemTextW(h, IDC_CUTLINE_TEXT, text, kCutlineMaxText + 2);
    const zwstr label(text);
    if (label.GetLength() > kCutlineMaxText) return;
    const int ends = ::IsDlgButtonChecked(h, IDC_CUTLINE_ENDS) == BST_CHECKED;
    const int middle = ::IsDlgButtonChecked(h, IDC_CUTLINE_MIDDLE) == BST_CHECKED;
    int arrow = 0;
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(h, IDC_CUTLINE_ARROW + i) == BST_CHECKED) arrow = i;
    WORD code = 0;
    WCHAR bad = 0;
    if (!MakeCode(label, ends, middle, arrow, code, bad))
    {
        if (bad)
        {
            // The table's text is not a format: a translation with another conversion in it must
            // not read past the character.
            const WCHAR one[2] = {bad, 0};
            const WCHAR* loaded = esHelper::LoadAppString(kMsgBadCharacter);
            // If the string cannot be loaded, the message is just the character itself.
            zwstr message(loaded ? loaded : u"%s");
            message.Replace(u"%s", one);
            esMsgBox(message.GetString(), MB_ICONINFORMATION);
        }
        else
            esMsgBox(kMsgNoPlace, MB_ICONINFORMATION);
        return;
    }
    g_cutlineLabel = CutlineTrim(label);
    g_cutlineEnds = ends;
    g_cutlineMiddle = middle;
    g_cutlineArrow = arrow;
    // The label goes to the segment class through this static string, as the code has no room for
    // it; the caller fetches the code with GetCode.
    esSegCuttingLine::m_strText = g_cutlineLabel;
    g_cutlineCode = code;
    EndDialog(IDOK);
}
