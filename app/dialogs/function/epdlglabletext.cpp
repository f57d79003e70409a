// The label tool's dialog and the program's label state.
#include "app/dialogs/function/epdlglabletext.h"

#include <memory>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/segments/esseglable.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/text/epnumber.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/function/epdlglabletext.dlg.h"

void RegisterLableTextTemplate()
{
    epRegisterDialogTemplate(IDD_LABLETEXT, kLableTextTemplate);
}

// The label state: what the label tool places next (user-interface thread only). A run starts
// placing continuously with the body counting up.
struct LableState
{
    int options = epDlgLableText::kContinuously | epDlgLableText::kIncrement;
    zwstr body, upper, lower;
    BYTE flags = 0;
    WORD margin = 0;
    bool fontSet = false;
};
LableState g_lable;

const int kLableOptionIds[] = {IDC_LABLETEXT_CONTINUOUS, IDC_LABLETEXT_INCREMENT, IDC_LABLETEXT_SUBINCREMENT,
                               IDC_LABLETEXT_MODIFYALL, IDC_LABLETEXT_OPTIONS};

void MoveLableItem(HWND dialog, int id, int dy)
{
    HWND item = ::GetDlgItem(dialog, id);
    RECT r{};
    if (!item || !::GetWindowRect(item, &r)) return;
    ::MapWindowPoints(nullptr, dialog, (POINT*)&r, 2);
    ::SetWindowPos(item, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResizeLableWindow(HWND window, int dy)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    ::SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A one-character text takes a typed letter or digit of its class.
bool LableTakes(zwstr& text, WCHAR ch)
{
    if (text.GetLength() != 1) return false;
    const WCHAR c = text[0];
    const bool letter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    WCHAR stored = 0;
    if (c >= u'0' && c <= u'9' && ch >= u'0' && ch <= u'9') stored = ch;
    else if (c >= u'a' && c <= u'z' && letter) stored = (WCHAR)(ch | 0x20);
    else if (c >= u'A' && c <= u'Z' && letter) stored = (WCHAR)(ch & ~0x20);
    if (!stored) return false;
    text = zwstr(&stored, 1);
    return true;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgLableText, xDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

epDlgLableText::epDlgLableText(esFontSheet* sheet, CWnd* parent)
    : epModalDialog(IDD_LABLETEXT, parent), m_page(this), m_pSheet(sheet)
{
    RegisterLableTextTemplate();
}

const zwstr& epDlgLableText::GetLastText()
{
    return g_lable.body;
}

zwstr epDlgLableText::GetLabelPart(int part)
{
    return part == 0 ? g_lable.body : part == 1 ? g_lable.upper : part == 2 ? g_lable.lower : zwstr();
}

BYTE epDlgLableText::GetLabelFlags()
{
    return g_lable.flags;
}

WORD epDlgLableText::GetLabelMargin()
{
    return g_lable.margin;
}

int epDlgLableText::GetLabelOptions()
{
    return g_lable.options;
}

esFont& epDlgLableText::LabelFont()
{
    static esFont font;
    return font;
}

void epDlgLableText::SetLabelState(const zwstr& body, const zwstr& upper, const zwstr& lower, int options)
{
    g_lable.body = body;
    g_lable.upper = upper;
    g_lable.lower = lower;
    g_lable.options = options & (kContinuously | kIncrement | kIncrementLower);
}

void epDlgLableText::SetLabelLook(BYTE flags, WORD margin)
{
    g_lable.flags = flags;
    g_lable.margin = margin;
}

int epDlgLableText::ReplaceLabelChar(WCHAR ch)
{
    for (zwstr* text : {&g_lable.body, &g_lable.lower, &g_lable.upper})
        if (LableTakes(*text, ch)) return 1;
    return 0;
}

int epDlgLableText::GetLabelText(int* fontIndex, zwstr* text, int* layout, WORD* margin)
{
    // A part holds at most 255 code units (its length is a byte).
    auto part = [](const zwstr& t) { return t.GetLength() > 255 ? t.Left(255) : t; };
    const zwstr body = part(g_lable.body), upper = part(g_lable.upper), lower = part(g_lable.lower);
    if (!m_pSheet || (body.IsEmpty() && upper.IsEmpty() && lower.IsEmpty())) return 0;
    int index = 0;
    if (g_lable.fontSet)
        index = m_pSheet->GetIndex(LabelFont().Clone());
    else
        m_pSheet->CheckMakeFont0(); // no dialog yet: the sheet's first format
    if (index < 0) index = 0;
    if (fontIndex) *fontIndex = index;
    if (text) *text = body + upper + lower;
    if (layout)
        *layout = body.GetLength() | upper.GetLength() << 8 | lower.GetLength() << 16 | (int)g_lable.flags << 24;
    if (margin) *margin = g_lable.margin;
    if (g_lable.options & kIncrement) g_lable.body = IncrementLabelText(g_lable.body);
    if (g_lable.options & kIncrementLower) g_lable.lower = IncrementLabelText(g_lable.lower);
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

void epDlgLableText::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_LABLETEXT_CONTINUOUS, m_bContinuously);
    DDX_Check(dx, IDC_LABLETEXT_INCREMENT, m_bIncrement);
    DDX_Check(dx, IDC_LABLETEXT_SUBINCREMENT, m_bIncrementLower);
    DDX_Check(dx, IDC_LABLETEXT_MODIFYALL, m_bModifyAll);
}

BOOL epDlgLableText::OnInitDialog()
{
    xDialog::OnInitDialog();
    m_page.Create(IDD_LABELPAGE, this);
    esPropGroup* group = m_pBag ? m_pBag->FindGroup(ES_PROP_LABLE) : nullptr;
    m_page.LoadFromGroup(group);
    RECT page{};
    m_page.GetWindowRect(&page);
    m_page.SetWindowPos(nullptr, 0, 0, page.right - page.left, page.bottom - page.top, SWP_NOZORDER | SWP_NOACTIVATE);
    m_page.ShowWindow(SW_SHOW);
    m_bContinuously = (g_lable.options & kContinuously) ? 1 : 0;
    m_bIncrement = (g_lable.options & kIncrement) ? 1 : 0;
    m_bIncrementLower = (g_lable.options & kIncrementLower) ? 1 : 0;
    for (int id : {IDC_LABLETEXT_CONTINUOUS, IDC_LABLETEXT_INCREMENT, IDC_LABLETEXT_SUBINCREMENT})
        EnableDlgItem((UINT)id, m_pBag ? FALSE : TRUE);
    EnableDlgItem(IDC_LABLETEXT_MODIFYALL, m_pBag ? TRUE : FALSE);
    VisibleDlgItem(IDC_LABLETEXT_MODIFYALL, m_pBag ? TRUE : FALSE);
    UpdateData(FALSE);
    if (const int d = -m_page.Compact())
    {
        // The options and the buttons sit under the page, which is d shorter while compact.
        ResizeLableWindow(m_page.GetSafeHwnd(), -d);
        for (int id : kLableOptionIds) MoveLableItem(m_hWnd, id, -d);
        for (int id : {IDOK, IDCANCEL}) MoveLableItem(m_hWnd, id, -d);
        ResizeLableWindow(m_hWnd, -d);
    }
    ::SetFocus(::GetDlgItem(m_page.GetSafeHwnd(), IDC_LABEL_BODY));
    return FALSE;
}

void epDlgLableText::GrowForLabelPage(int pixels)
{
    const int extra = zPixel(30);
    for (int id : kLableOptionIds) MoveLableItem(m_hWnd, id, pixels);
    ResizeLableWindow(m_page.GetSafeHwnd(), pixels);
    for (int id : {IDOK, IDCANCEL}) MoveLableItem(m_hWnd, id, pixels + extra);
    // Half of the growth goes up, half down; never above the screen's top.
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    const int grow = pixels + extra;
    int top = r.top - grow / 2;
    if (top < 0) top = 0;
    ::SetWindowPos(m_hWnd, nullptr, r.left, top, r.right - r.left, r.bottom - r.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
    m_page.Invalidate();
}

BOOL epDlgLableText::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        // Counting up belongs to continuous placing: one goes with the other.
        if (id == IDC_LABLETEXT_CONTINUOUS && GetButtonCheck(id, TRUE) == 0)
        {
            SetButtonCheck(IDC_LABLETEXT_INCREMENT, 0);
            SetButtonCheck(IDC_LABLETEXT_SUBINCREMENT, 0);
        }
        if ((id == IDC_LABLETEXT_INCREMENT || id == IDC_LABLETEXT_SUBINCREMENT) && GetButtonCheck(id, TRUE) == 1)
            SetButtonCheck(IDC_LABLETEXT_CONTINUOUS, 1);
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgLableText::OnShowWindow(BOOL show, UINT status)
{
    xDialog::OnShowWindow(show, status);
    if (!show || !m_page.GetSafeHwnd()) return;
    HWND body = ::GetDlgItem(m_page.GetSafeHwnd(), IDC_LABEL_BODY);
    ::SendMessageW(body, EM_SETSEL, 0, -1);
    ::SetFocus(body);
}

void epDlgLableText::OnOK()
{
    if (!m_page.CheckDDX() || !UpdateData(TRUE)) return;
    if (!m_pBag)
    {
        m_page.StoreScheme();
        g_lable.options = (m_bContinuously ? kContinuously : 0) | (m_bIncrement ? kIncrement : 0) |
                          (m_bIncrementLower ? kIncrementLower : 0);
        m_page.StoreLabelText();
        m_page.GetLabelFont(&LabelFont());
        g_lable.fontSet = true;
    }
    EndDialog(IDOK);
}
