// The shape tools' parameter, curve and label text dialogs.
#include "app/dialogs/shape/epdlgtoolparam.h"

#include "platform/user/include/user_dlgtext.h"

#include "document/core/esprop.h"
#include "document/segments/esseglable.h"
#include "document/style/esstylesheet.h"
#include "document/text/epnumber.h"

namespace
{
const PLATFORM_DLGITEM kParamItems[] = {
    {u"Static", -1, u"&Count", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_TOOLPARAM_COUNT, nullptr, 50, 7, 60, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Button", IDOK, u"OK", 120, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 120, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kParamTemplate = {
    u"Parameter", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 177, 46, nullptr, 0,
    kParamItems,  (int)(sizeof kParamItems / sizeof kParamItems[0])};
PLATFORM_CATALOGUE_DIALOG(kParamTemplate);

const PLATFORM_DLGITEM kCurveItems[] = {
    {u"Button", IDC_TOOLCURVE_TYPE, u"&Polynomial", 7, 7, 90, 12, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_TOOLCURVE_TYPE + 1, u"&Trigonometric", 7, 21, 90, 12, BS_AUTORADIOBUTTON, 0},
    {u"Button", IDC_TOOLCURVE_TYPE + 2, u"&Other", 7, 35, 90, 12, BS_AUTORADIOBUTTON, 0},
    {u"Static", -1, u"&Value", 7, 53, 40, 10, WS_GROUP, 0},
    {u"Edit", IDC_TOOLCURVE_VALUE, nullptr, 50, 51, 47, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Button", IDC_TOOLCURVE_EXTRA, u"&Extended", 7, 69, 90, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"OK", 110, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 110, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kCurveTemplate = {
    u"Function Curve", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 167, 88, nullptr, 0,
    kCurveItems,      (int)(sizeof kCurveItems / sizeof kCurveItems[0])};
PLATFORM_CATALOGUE_DIALOG(kCurveTemplate);

const PLATFORM_DLGITEM kLableItems[] = {
    {u"Static", -1, u"&Text", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_LABLETEXT_TEXT, nullptr, 50, 7, 100, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", -1, u"Options", 7, 26, 143, 52, BS_GROUPBOX, 0},
    {u"Button", IDC_LABLETEXT_CONTINUOUS, u"&Continuously", 14, 37, 120, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_LABLETEXT_INCREMENT, u"Auto Increment", 14, 50, 120, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_LABLETEXT_SUBINCREMENT, u"Increment Subscript", 14, 63, 120, 12, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_LABLETEXT_MODIFYALL, u"Modify all similar labels style simultaneously.", 7, 81, 200, 12,
     WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"&OK", 160, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 160, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kLableTemplate = {
    u"Text Label", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 217, 99, nullptr, 0,
    kLableItems, (int)(sizeof kLableItems / sizeof kLableItems[0])};
PLATFORM_CATALOGUE_DIALOG(kLableTemplate);

void RegisterToolTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TOOLPARAMETER), &kParamTemplate, sizeof kParamTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TOOLCURVE), &kCurveTemplate, sizeof kCurveTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_LABLETEXT), &kLableTemplate, sizeof kLableTemplate}};
    PlatformRegisterResources(nullptr, kResources, 3);
}

// The label state: what the label tool places next (user-interface thread only). A run starts
// placing continuously with the main text counting up.
struct LabelState
{
    int options = epDlgLableText::kContinuously | epDlgLableText::kIncrement;
    zwstr main, upper, lower;
    BYTE flags = 0;
    WORD margin = 0;
};
LabelState g_label;

bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

esPropItem* BagItem(esPropManager* bag, WORD id)
{
    esPropGroup* group = bag ? bag->FindGroup(ES_PROP_LABLE) : nullptr;
    return group ? group->Find(id) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- epDlgParameter

epDlgParameter::epDlgParameter(CWnd* parent) : xDialog(IDD_TOOLPARAMETER, parent)
{
    RegisterToolTemplates();
}

int epDlgParameter::DefaultCount(int kind)
{
    switch (kind)
    {
    case 0x4286: return 5; // polygon sides
    case 0x4087: return 5; // star points
    case 0xE280: return 3; // springs and coils: turns
    default: return 2;
    }
}

void epDlgParameter::SetKind(int kind)
{
    m_nKind = kind;
    m_nCount = DefaultCount(kind);
}

BOOL epDlgParameter::OnInitDialog()
{
    xDialog::OnInitDialog();
    SetDlgItemInt(IDC_TOOLPARAM_COUNT, (UINT)m_nCount, FALSE);
    return TRUE;
}

void epDlgParameter::OnOK()
{
    BOOL ok = FALSE;
    const UINT count = GetDlgItemInt(IDC_TOOLPARAM_COUNT, &ok, FALSE);
    if (!ok || count < 1 || count > 999) return;
    m_nCount = (int)count;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- epDlgCurve

epDlgCurve::epDlgCurve(CWnd* parent) : xDialog(IDD_TOOLCURVE, parent)
{
    RegisterToolTemplates();
}

BOOL epDlgCurve::OnInitDialog()
{
    xDialog::OnInitDialog();
    ::CheckRadioButton(GetSafeHwnd(), IDC_TOOLCURVE_TYPE, IDC_TOOLCURVE_TYPE + 2, IDC_TOOLCURVE_TYPE + m_nType);
    SetDlgItemInt(IDC_TOOLCURVE_VALUE, (UINT)m_nResult, FALSE);
    ::CheckDlgButton(GetSafeHwnd(), IDC_TOOLCURVE_EXTRA, m_bExtra ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgCurve::OnOK()
{
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(IDC_TOOLCURVE_VALUE, &ok, FALSE);
    // The value shares its word with the extended flag 0x8000.
    if (!ok || value > 0x7FFF) return;
    int type = 2;
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(GetSafeHwnd(), IDC_TOOLCURVE_TYPE + i) == BST_CHECKED) type = i;
    m_nType = type;
    m_nResult = (int)value;
    m_bExtra = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_TOOLCURVE_EXTRA) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- epDlgLableText

epDlgLableText::epDlgLableText(esStyleSheet* sheet, CWnd* parent)
    : xDialog(IDD_LABLETEXT, parent), m_pSheet(sheet), m_strText(g_label.main)
{
    RegisterToolTemplates();
}

const zwstr& epDlgLableText::GetLastText()
{
    return g_label.main;
}

int epDlgLableText::GetLabelOptions()
{
    return g_label.options;
}

void epDlgLableText::SetLabelState(const zwstr& main, const zwstr& upper, const zwstr& lower, int options)
{
    g_label.main = main;
    g_label.upper = upper;
    g_label.lower = lower;
    g_label.options = options & (kContinuously | kIncrement | kIncrementLower);
}

int epDlgLableText::GetLabelText(int* fontIndex, zwstr* text, int* layout, WORD* margin)
{
    if (!m_pSheet || g_label.main.IsEmpty()) return 0;
    // A part holds at most 255 code units (its length is a byte).
    auto part = [](const zwstr& t) { return t.GetLength() > 255 ? t.Left(255) : t; };
    const zwstr main = part(g_label.main), upper = part(g_label.upper), lower = part(g_label.lower);
    m_pSheet->CheckMakeFont0();
    if (fontIndex) *fontIndex = 0;
    if (text)
    {
        *text = main;
        *text += upper;
        *text += lower;
    }
    if (layout)
        *layout = main.GetLength() | upper.GetLength() << 8 | lower.GetLength() << 16 | (int)g_label.flags << 24;
    if (margin) *margin = g_label.margin;
    if (g_label.options & kIncrement) g_label.main = IncrementLabelText(g_label.main);
    if (g_label.options & kIncrementLower) g_label.lower = IncrementLabelText(g_label.lower);
    return 1;
}

zwstr epDlgLableText::IncrementLabelText(const zwstr& text)
{
    const int n = text.GetLength();
    int last = n - 1, kind = -1;
    for (; last >= 0 && kind < 0; last--)
        kind = epn_get_number_type(text[last]);
    if (kind < 0) return text;
    last++;
    // The run grows to the left while it still reads as a number; the last reading counts.
    INT64 value = -1;
    int start = last;
    for (int s = last; s >= 0; s--)
    {
        int code = kind;
        const INT64 v = epn_get_number(code, text.Mid((unsigned)s, (unsigned)(last - s + 1)));
        if (v < 0) break;
        value = v, start = s, kind = code;
    }
    if (value < 0 || value >= 0x7FFFFFFF) return text;
    const zwstr next = epn_get_number_string((int)(value + 1), kind);
    if (next.IsEmpty()) return text;
    zwstr counted = text.Left((unsigned)start);
    counted += next;
    counted += text.Mid((unsigned)(last + 1), (unsigned)(n - last - 1));
    return counted;
}

BOOL epDlgLableText::OnInitDialog()
{
    xDialog::OnInitDialog();
    const HWND self = GetSafeHwnd();
    // An existing label shows its own text; the placing options are the label tool's.
    if (esPropItem* main = BagItem(m_pBag, ES_PROP_LABLE_MAIN))
        m_strText = main->GetStringValue() ? zwstr(main->GetStringValue()) : zwstr();
    for (int id : {IDC_LABLETEXT_CONTINUOUS, IDC_LABLETEXT_INCREMENT, IDC_LABLETEXT_SUBINCREMENT})
        ::EnableWindow(::GetDlgItem(self, id), m_pBag ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(self, IDC_LABLETEXT_MODIFYALL), m_pBag ? TRUE : FALSE);
    ::ShowWindow(::GetDlgItem(self, IDC_LABLETEXT_MODIFYALL), m_pBag ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_LABLETEXT_TEXT, m_strText.GetString());
    ::CheckDlgButton(self, IDC_LABLETEXT_CONTINUOUS, (g_label.options & kContinuously) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(self, IDC_LABLETEXT_INCREMENT, (g_label.options & kIncrement) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(self, IDC_LABLETEXT_SUBINCREMENT, (g_label.options & kIncrementLower) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL epDlgLableText::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        const HWND self = GetSafeHwnd();
        // Counting up belongs to continuous placing: one goes with the other.
        if (id == IDC_LABLETEXT_CONTINUOUS && !Checked(self, IDC_LABLETEXT_CONTINUOUS))
        {
            ::CheckDlgButton(self, IDC_LABLETEXT_INCREMENT, BST_UNCHECKED);
            ::CheckDlgButton(self, IDC_LABLETEXT_SUBINCREMENT, BST_UNCHECKED);
        }
        if ((id == IDC_LABLETEXT_INCREMENT || id == IDC_LABLETEXT_SUBINCREMENT) && Checked(self, id))
            ::CheckDlgButton(self, IDC_LABLETEXT_CONTINUOUS, BST_CHECKED);
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgLableText::OnOK()
{
    WCHAR text[1024] = {};
    const HWND self = GetSafeHwnd();
    ::GetDlgItemTextW(self, IDC_LABLETEXT_TEXT, text, 1024);
    if (!text[0]) return;
    m_strText = text;
    if (m_pBag)
    {
        m_bModifyAll = Checked(self, IDC_LABLETEXT_MODIFYALL);
        esPropItem* main = BagItem(m_pBag, ES_PROP_LABLE_MAIN);
        const WCHAR* was = main ? main->GetStringValue() : nullptr;
        if (main && (!was || m_strText != was))
        {
            main->SetValue(m_strText.GetString());
            main->SetModifyState(0); // 0 marks an item changed
        }
        EndDialog(IDOK);
        return;
    }
    g_label.main = m_strText;
    g_label.options = (Checked(self, IDC_LABLETEXT_CONTINUOUS) ? kContinuously : 0) |
                      (Checked(self, IDC_LABLETEXT_INCREMENT) ? kIncrement : 0) |
                      (Checked(self, IDC_LABLETEXT_SUBINCREMENT) ? kIncrementLower : 0);
    EndDialog(IDOK);
}
