// The X and Y axis page, and the encoded increment it reads and shows.
#include "app/dialogs/function/eptabaxis.h"

#include <cstdio>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Shows and edits the settings of one axis, with the same code serving X and Y: Item shifts each
// item id for the axis in use. OnInitDialog loads the controls from the bag, and OnCommand sends
// each later choice up through OnChangeNotify. The increment is text on screen but a single DWORD
// in the bag: a decimal is stored times 10000, a fraction with bit 31 set, its numerator in bits
// 16 to 30 and its denominator in the low 16. ParseIncrementText and FormatIncrement convert
// between the two, and CheckDDX uses the same parser to hold back a bad text.
constexpr WORD kXyAxisGroup = 0x0C00;
// The first of the increment's messages (malformed, zero or too long, zero part, decimals).
constexpr WORD kXyIdsIncrementFirst = 2883;
// What a decimal increment times 10000 must stay below: bit 31 marks a fraction.
constexpr unsigned long long kXyDecimalLimit = 0x80000000ull;

constexpr DWORD kXyCheck3 = WS_TABSTOP | BS_AUTO3STATE;

#include "app/dialogs/function/eptabaxis_xy.dlg.h"

void RegisterXyTemplate()
{
    epRegisterDialogTemplate(IDD_AXIS_XY, kXyTemplate);
}

// The combos of the page: control, X item, and their entries' strings (0 ends a list).
struct XyCombo
{
    int control;
    UINT item;
    // Room for five strings and the closing 0, without which the filling loop would run past the
    // array.
    WORD xStrings[6];
    WORD yStrings[6];
};
// An entry's position is the value stored in the item, so reordering strings changes what saved
// values mean. Just the arrow direction has different strings for X and Y.
const XyCombo kXyCombos[] = {
    {IDC_AXXY_ARROWDIR, 3074, {2926, 2927, 0}, {2928, 2929, 0}},
    {IDC_AXXY_SCALEPOS, 3077, {2922, 2923, 2924, 2925, 0}, {2922, 2923, 2924, 2925, 0}},
    {IDC_AXXY_SCALESTYLE, 3083, {2907, 2908, 2909, 2920, 2921, 0}, {2907, 2908, 2909, 2920, 2921, 0}},
    {IDC_AXXY_MARKER, 3075, {2922, 2923, 2924, 0}, {2922, 2923, 2924, 0}},
    {IDC_AXXY_GRIDSTYLE, 3076, {2940, 2941, 2942, 2943, 0}, {2940, 2941, 2942, 2943, 0}},
};

bool XyIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Expects digits alone and does not test for overflow. The parser limits the length first: at most
// ten digits come in, six whole and four decimal.
unsigned long long XyDigitsValue(const std::u16string& digits)
{
    unsigned long long v = 0;
    for (char16_t c : digits)
        v = v * 10 + (unsigned)(c - u'0');
    return v;
}
} // namespace

epTabAxis_XY::epTabAxis_XY(int axis, esPropManager* bag, CWnd* parent)
    : xDialog(IDD_AXIS_XY, parent), m_nAxis(axis), m_pBag(bag)
{
    RegisterXyTemplate();
}

UINT epTabAxis_XY::Item(UINT xItem) const
{
    // On the Y page the increment item 3082 becomes 3098, while 3138 moves by one rather than 16.
    if (m_nAxis) return xItem;
    return xItem == 3138 ? 3139 : xItem + 16;
}

void epTabAxis_XY::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AXXY_SPACE, m_space);
    DDX_Control(dx, IDC_AXXY_MINCOUNT, m_minCount);
    DDX_Control(dx, IDC_AXXY_ORIGIN, m_origin);
    DDX_Control(dx, IDC_AXXY_DECIMALS, m_decimals);
    DDX_Control(dx, IDC_AXXY_INCREMENT, m_increment);
}

BOOL epTabAxis_XY::OnInitDialog()
{
    xDialog::OnInitDialog();
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(kXyAxisGroup) : nullptr;
    for (const XyCombo& c : kXyCombos)
    {
        // Through its window: the dialog's window map holds a plain window for the list.
        const HWND combo = ::GetDlgItem(m_hWnd, c.control);
        if (!combo) continue;
        for (const WORD* s = m_nAxis ? c.xStrings : c.yStrings; *s; ++s)
        {
            // A string that fails to load still adds an empty entry, so the entries after it keep
            // the positions that match their stored values.
            const WCHAR* text = esHelper::LoadAppString(*s);
            ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)(text ? text : u""));
        }
        esPropItem* chosen = axispage::FindItem(group, Item(c.item));
        if (axispage::HoldsOneValue(chosen))
            ::SendMessageW(combo, CB_SETCURSEL, (WPARAM)axispage::ItemValue(chosen), 0);
    }

    esPropItem* radian = axispage::FindItem(group, Item(3073));
    // A missing item shows unchecked, mixed values show the third state, and one value shows as on
    // or off.
    SetButtonCheck(IDC_AXXY_RADIAN, !axispage::HoldsOneValue(radian)
                                        ? (radian ? BST_INDETERMINATE : BST_UNCHECKED)
                                    : axispage::ItemValue(radian) ? BST_CHECKED
                                                                  : BST_UNCHECKED);
    esPropItem* mark = axispage::FindItem(group, Item(3138));
    // The value is tested before the mix, unlike the radian box: a mixed item that reads 0 shows
    // unchecked, and one that reads non-zero shows the third state. A missing item reads 0.
    SetButtonCheck(IDC_AXXY_MARKORIGIN, !axispage::ItemValue(mark)      ? BST_UNCHECKED
                                        : axispage::HoldsOneValue(mark) ? BST_CHECKED
                                                                        : BST_INDETERMINATE);

    m_space.Format(0, 10000, 0, 2, FALSE, 100);
    axispage::LoadNumEdit(group, m_space, Item(3079));
    m_minCount.Format(1, 20, -1, 0, FALSE, -1);
    axispage::LoadNumEdit(group, m_minCount, Item(3080));
    m_origin.Format(-5000000, 5000000, -1, 3, FALSE, -1);
    axispage::LoadNumEdit(group, m_origin, Item(3081));
    m_decimals.Format(0, 4, -1, 0, FALSE, -1);
    axispage::LoadNumEdit(group, m_decimals, Item(3078));

    // Filling the increment sends nothing: the bag already holds what it shows.
    m_bLoading = TRUE;
    for (const WCHAR* entry : {u"1", u"0.5", u"1/2"})
        m_increment.AddString(entry);
    esPropItem* increment = axispage::FindItem(group, Item(3082));
    if (axispage::HoldsOneValue(increment)) ShowIncrement((DWORD)axispage::ItemValue(increment));
    m_bLoading = FALSE;
    return TRUE;
}

BOOL epTabAxis_XY::OnChangeNotify(UINT id, long value)
{
    if (xDialog* parent = GetParentDialog()) parent->OnChangeNotify(id, value);
    return 1;
}

// An auto three-state box has already stepped on when the click arrives: from checked it goes to
// the third state. Writing the state back as 0 or 1 lets the user switch just between on and off,
// so the third state appears from loading alone.
void epTabAxis_XY::OnCheckClicked(UINT id, UINT item)
{
    const int state = GetButtonCheck(id, TRUE) == BST_CHECKED ? 1 : 0;
    SetButtonCheck(id, state);
    OnChangeNotify(item, state);
}

BOOL epTabAxis_XY::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_AXXY_INCREMENT)
    {
        // The field still shows the old text when the list reports the choice.
        const int sel = m_increment.GetCurSel();
        if (sel >= 0)
        {
            CString text;
            m_increment.GetLBText(sel, text);
            m_bLoading = TRUE;
            // Writing the text could report an edit change, so the flag is up meanwhile and the
            // choice is sent once, by the parse below.
            m_increment.SetWindowText(text);
            m_bLoading = FALSE;
        }
        ParseIncrement(TRUE);
    }
    else if (code == CBN_EDITCHANGE && id == IDC_AXXY_INCREMENT)
    {
        // Each keystroke that leaves a readable text is sent at once. Typing 1/2 sends 10000 for
        // "1", nothing for "1/", then 0x80010002.
        if (!m_bLoading) ParseIncrement(TRUE);
    }
    else if (code == CBN_SELCHANGE)
    {
        for (const XyCombo& c : kXyCombos)
            if ((UINT)c.control == id)
            {
                // The handle of the combo comes with the command in lParam, so no member is needed
                // for the combos in the table.
                const int sel = (int)::SendMessageW((HWND)lParam, CB_GETCURSEL, 0, 0);
                if (sel >= 0) OnChangeNotify(Item(c.item), sel);
            }
    }
    else if (code == BN_CLICKED && id == IDC_AXXY_RADIAN)
    {
        OnCheckClicked(id, Item(3073));
    }
    else if (code == BN_CLICKED && id == IDC_AXXY_MARKORIGIN)
    {
        OnCheckClicked(id, Item(3138));
    }
    return xDialog::OnCommand(wParam, lParam);
}

BOOL epTabAxis_XY::CheckDDX()
{
    // Parses without sending, because a readable text was already sent as it was typed.
    const int result = ParseIncrement(FALSE);
    if (result == 0) return xDialog::CheckDDX();
    // The messages follow the result codes: 1 gives 2883 and 4 gives 2886, so codes and strings
    // must keep the same order.
    esMsgBox((WORD)(kXyIdsIncrementFirst + result - 1), MB_ICONINFORMATION);
    SetFocusTo(IDC_AXXY_INCREMENT);
    return FALSE;
}

int epTabAxis_XY::ParseIncrement(BOOL send)
{
    CString text;
    // Without a window the text stays empty and the result is 1.
    if (m_increment.GetSafeHwnd()) m_increment.GetWindowText(text);
    DWORD value = 0;
    const int result = ParseIncrementText(std::u16string((const WCHAR*)text), value);
    if (result == 0 && send) OnChangeNotify(Item(3082), (long)value);
    return result;
}

// Does not raise m_bLoading itself; a caller that wants the new text not to be sent back must do
// so, as OnInitDialog does.
void epTabAxis_XY::ShowIncrement(DWORD value)
{
    const std::u16string text = FormatIncrement(value);
    if (m_increment.GetSafeHwnd()) m_increment.SetWindowText(text.c_str());
}

// Splits the text in one pass into the digits before and after a single separator, checks the
// form, then encodes. Spaces, signs and a second separator are all malformed, as is an empty text.
int epTabAxis_XY::ParseIncrementText(const std::u16string& text, DWORD& value)
{
    if (text.empty()) return 1;
    std::u16string a, b;
    char16_t separator = 0;
    for (char16_t c : text)
    {
        if (XyIsDigit(c))
        {
            (separator ? b : a).push_back(c);
            continue;
        }
        if (c != u'/' && c != u'.') return 1;
        if (separator) return 1;
        if (c == u'/' && a.empty()) return 1;
        // ".5" is read as "0.5", whereas "/2" has no numerator and is refused.
        if (c == u'.' && a.empty()) a.push_back(u'0');
        separator = c;
    }
    if (separator)
    {
        if (b.empty() || a.empty()) return 1;
        if (separator == u'/')
        {
            // A part that is exactly "0" gives 3, but a leading zero such as "02" is malformed.
            // The denominator is tested first.
            if (b[0] == u'0') return b == u"0" ? 3 : 1;
            if (a[0] == u'0') return a == u"0" ? 3 : 1;
        }
        else if (a.size() > 1 && a[0] == u'0')
        {
            return 1;
        }
    }
    else if (a[0] == u'0')
    {
        // A lone "0" is a zero increment, while "05" is malformed.
        return a == u"0" ? 2 : 1;
    }
    if (separator == u'/')
    {
        if (a.size() > 4 || b.size() > 4) return 2;
        // Four digits reach at most 9999, which fits the 15 bits of the numerator, so it cannot
        // run into bit 31. The fraction is not reduced: 2/4 stays 2/4.
        value = 0x80000000u | (DWORD)XyDigitsValue(a) << 16 | (DWORD)XyDigitsValue(b);
        return 0;
    }
    if (a.size() > 6) return 2;
    // Counted before the trailing zeros go, so "1.50000" gives 4 although its value would fit.
    if (separator && b.size() > 4) return 4;
    // "2.0" loses its decimals here and is encoded like "2", as 20000.
    while (!b.empty() && b.back() == u'0')
        b.pop_back();
    unsigned long long v = 0;
    if (!b.empty())
    {
        static const unsigned kScale[5] = {1, 1000, 100, 10, 1};
        // The factor fills up to four decimals: "1.25" gives 125 * 100 = 12500. Index 0 is not
        // reached, since b holds at least one digit.
        v = XyDigitsValue(a + b) * kScale[b.size()];
    }
    else
    {
        v = XyDigitsValue(a) * 10000;
    }
    // Bit 31 would make the value a fraction: too large is refused like too long.
    if (v == 0 || v >= kXyDecimalLimit) return 2;
    value = (DWORD)v;
    return 0;
}

// The reverse of ParseIncrementText: the text of an accepted value parses to the same value again.
// 0x80010002 becomes "1/2".
std::u16string epTabAxis_XY::FormatIncrement(DWORD value)
{
    char buffer[32];
    if (value & 0x80000000u)
    {
        std::snprintf(buffer, sizeof buffer, "%u/%u", (unsigned)((value >> 16) & 0x7FFF),
                      (unsigned)(value & 0xFFFF));
    }
    else
    {
        int n = std::snprintf(buffer, sizeof buffer, "%u", (unsigned)(value / 10000));
        unsigned r = value % 10000;
        if (r)
        {
            buffer[n++] = '.';
            // Stops once the remainder is 0, so no trailing zeros appear: 12500 gives "1.25".
            // Zeros in between are kept, as in 500, which gives "0.05".
            for (unsigned d = 1000; d && r; d /= 10)
            {
                buffer[n++] = (char)('0' + r / d);
                r %= d;
            }
            // The decimal point replaced the terminator snprintf wrote, so a new one is needed
            // before the length is taken.
            buffer[n] = 0;
        }
    }
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}
