// Dialogs: CDialog over the platform's dialogs, the modal loop's pre-translation, data exchange
// and its checks, the dialog-item helpers of CWnd.
#include "platform/mfc/src/mfc_internal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

// Runs dialogs and moves values between their controls and C++ variables. DoModal and the two
// Create calls build the window, AfxDlgProc passes WM_INITDIALOG to OnInitDialog, and that loads
// the controls through UpdateData(FALSE); OnOK reads them back through UpdateData(TRUE) and closes
// only if that succeeds. UpdateData hands a CDataExchange to DoDataExchange, where the DDX
// functions move a value and the DDV functions check it. A refusal travels as a CUserException
// from Fail up to UpdateData, which turns it into FALSE. The exchange remembers the last control
// prepared, so a check must directly follow the transfer of its value.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

using mfc_internal::State;

namespace mfc_internal
{

// The modal loop offers each message here first: the windows from the message's up to its
// dialog pre-translate it, as the application's loop does for its windows.
LRESULT CALLBACK ModalFilter(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // The hook also sees messages from menus and other modal loops; the code test limits this to
    // dialog boxes.
    if (code == MSGF_DIALOGBOX && msg && msg->hwnd)
    {
        HWND stop = ::GetAncestor(msg->hwnd, GA_ROOT);
        // A nonzero return tells the dialog's loop that the message is used up, so it is not
        // dispatched a second time.
        if (CWnd::WalkPreTranslateTree(stop, msg)) return 1;
    }
    return CallNextHookEx(State().modalFilter, code, wParam, lParam);
}

// The thread's filter lives while any framework dialog runs modally.
class ModalFilterScope
{
public:
    ModalFilterScope()
    {
        auto& state = State();
        // Nested dialogs share one hook: the depth goes 0 to 1 and installs it, 1 to 2 does
        // nothing, and only the step back to 0 removes it.
        if (state.modalDepth++ == 0)
            state.modalFilter = SetWindowsHookExW(WH_MSGFILTER, &ModalFilter, nullptr, GetCurrentThreadId());
    }
    ~ModalFilterScope()
    {
        auto& state = State();
        // The handle is null when the installation failed; the dialogs then ran without a filter
        // and there is nothing to unhook.
        if (--state.modalDepth == 0 && state.modalFilter)
        {
            UnhookWindowsHookEx(state.modalFilter);
            state.modalFilter = nullptr;
        }
    }
    // A copy would lower the depth twice for one raise and remove the hook under a dialog that is
    // still running.
    ModalFilterScope(const ModalFilterScope&) = delete;
    ModalFilterScope& operator=(const ModalFilterScope&) = delete;
};

// Text without the blanks around it, as ASCII; false when a character is not ASCII.
bool AsciiTrimmed(const CString& text, std::string* out)
{
    CString t = text;
    t.Trim(u" \t\r\n");
    out->clear();
    for (int i = 0; i < t.GetLength(); ++i)
    {
        WCHAR ch = t[i];
        // An embedded zero is refused too. On failure out holds only the characters before the bad
        // one, so callers must test the result first.
        if (ch == 0 || ch > 0x7F) return false;
        out->push_back((char)ch);
    }
    return true;
}

// A whole decimal number (an optional sign before the digits) within the type's range.
template <typename T> bool ParseWhole(const CString& text, T* value)
{
    std::string s;
    if (!AsciiTrimmed(text, &s) || s.empty()) return false;
    // from_chars takes no leading plus, so one is skipped here. "+5" parses from index 1; "+-5"
    // keeps index 0 and fails on the plus, as does a lone "+".
    size_t start = (s[0] == '+' && s.size() > 1 && s[1] != '-') ? 1 : 0;
    if (std::is_unsigned_v<T> && s[start] == '-') return false;
    auto [end, error] = std::from_chars(s.data() + start, s.data() + s.size(), *value, 10);
    // The end test refuses trailing characters: "12ab" stops after "12". In that case value has
    // already been written, so it means something only when the result is true.
    return error == std::errc() && end == s.data() + s.size();
}

bool ParseReal(const CString& text, double* value)
{
    std::string s;
    if (!AsciiTrimmed(text, &s) || s.empty()) return false;
    size_t start = (s[0] == '+' && s.size() > 1 && s[1] != '-') ? 1 : 0;
    auto [end, error] = std::from_chars(s.data() + start, s.data() + s.size(), *value);
    // from_chars also reads words such as "inf" and "nan"; the finite test turns those away.
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(*value);
}

// Tells the user with the framework's text, then fails the exchange.
[[noreturn]] void Refuse(CDataExchange* dx, UINT promptId, LPCWSTR arg1 = nullptr, LPCWSTR arg2 = nullptr)
{
    // Comes before the prompt is loaded, since the prompt ids are looked up as string resources
    // below.
    RegisterFrameworkStrings();
    CString prompt;
    if (arg2)
        AfxFormatString2(prompt, promptId, arg1, arg2);
    else if (arg1)
        AfxFormatString1(prompt, promptId, arg1);
    else
        prompt.LoadString(promptId);
    // The box must come before Fail, which throws and does not return. The focus therefore moves
    // to the control after the user has closed the message.
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    dx->Fail();
}

// Shared by the int, UINT and long forms of DDX_Text; T decides the range, and promptId the
// message for text that is no number or does not fit.
template <typename T> void ExchangeWhole(CDataExchange* dx, int id, T& value, UINT promptId)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate)
    {
        std::u16string text;
        for (char ch : std::to_string(value))
            text.push_back((char16_t)ch);
        ::SetWindowTextW(edit, text.c_str());
        return;
    }
    // Parsed into a local first, so a refused text leaves the caller's variable as it was.
    T parsed{};
    if (!ParseWhole(WindowText(edit), &parsed)) Refuse(dx, promptId);
    value = parsed;
}

template <typename T> void ExchangeReal(CDataExchange* dx, int id, T& value, int digits)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, (double)value);
        std::u16string text;
        for (const char* p = buffer; *p; ++p)
            text.push_back((char16_t)*p);
        ::SetWindowTextW(edit, text.c_str());
        return;
    }
    double parsed = 0;
    // The text is parsed as a double even for a float. "1e39" is a finite double but beyond the
    // largest float, so it is refused before the cast could overflow.
    if (!ParseReal(WindowText(edit), &parsed) || std::fabs(parsed) > (double)std::numeric_limits<T>::max())
        Refuse(dx, AFX_IDP_PARSE_REAL);
    value = (T)parsed;
}

// Selection of a combo box or list box, by their messages.
void ExchangeIndex(CDataExchange* dx, int id, int& index, UINT getMsg, UINT setMsg)
{
    // No selection reads back as -1 (CB_ERR or LB_ERR), and loading -1 clears the selection, so
    // the value survives a round trip.
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = (int)::SendMessageW(control, getMsg, 0, 0);
    else
        ::SendMessageW(control, setMsg, (WPARAM)index, 0);
}

// Takes a long long so that int and UINT limits both print correctly: 4294967295 stays itself and
// does not become -1.
CString Decimal(long long value)
{
    CString text;
    text.Format(u"%lld", value);
    return text;
}

CString Real(double value)
{
    CString text;
    text.Format(u"%g", value);
    return text;
}

} // namespace mfc_internal

using namespace mfc_internal;

// ---------------------------------------------------------------- CWnd's dialog side

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // The same DoDataExchange serves both directions; the flag kept in dx tells each DDX and DDV
    // call which way to go.
    CDataExchange dx(this, saveAndValidate);
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (CUserException* e)
    {
        // Only the refusal raised by Fail is caught, and it is deleted here because the handler
        // owns it; other exceptions pass to the caller. Variables stored before the failing
        // control keep their new values, as nothing is rolled back.
        e->Delete();
        return FALSE;
    }
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    // A missing control gives empty text and length 0, which the caller cannot tell from an empty
    // control.
    text = item ? WindowText(item) : CString();
    return text.GetLength();
}

int CWnd::GetCheckedRadioButton(int first, int last) const
{
    // Both ends are included and the lowest checked id wins; 0 means that none is checked.
    for (int id = first; id <= last; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    return 0;
}

namespace mfc_internal
{
// Picks the real target of a scroll call. When a scroll bar control stands in for the window's own
// bar, the call must go to that control's handle with SB_CTL; otherwise it goes to the window with
// the bar unchanged.
ScrollBarRef ScrollBarOf(const CWnd* wnd, int bar)
{
    if (bar == SB_HORZ || bar == SB_VERT)
        if (CScrollBar* control = wnd->GetScrollBarCtrl(bar); control && control->m_hWnd) return {control->m_hWnd, SB_CTL};
    return {wnd->m_hWnd, bar};
}
} // namespace mfc_internal

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const
{
    if (!info) return FALSE;
    // Size and mask are filled in here, so the caller's values for these two fields are
    // overwritten.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    const mfc_internal::ScrollBarRef target = mfc_internal::ScrollBarOf(this, bar);
    return ::GetScrollInfo(target.hwnd, target.bar, info);
}

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw)
{
    // Unlike GetScrollInfo, the mask is the caller's: it says which fields of info are to be
    // applied.
    if (!info) return FALSE;
    info->cbSize = sizeof(SCROLLINFO);
    ::SetLastError(0);
    const mfc_internal::ScrollBarRef target = mfc_internal::ScrollBarOf(this, bar);
    ::SetScrollInfo(target.hwnd, target.bar, info, redraw);
    // The system call returns the scroll position, where 0 is a normal value. Success is therefore
    // judged by the last error, which was cleared beforehand.
    return ::GetLastError() == 0;
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const
{
    SCROLLINFO info{};
    // A failed query reports the range 0 to 0; either output pointer may be null.
    if (!GetScrollInfo(bar, &info, SIF_RANGE)) info.nMin = info.nMax = 0;
    if (minPos) *minPos = info.nMin;
    if (maxPos) *maxPos = info.nMax;
}

int CWnd::GetScrollLimit(int bar) const
{
    SCROLLINFO info{};
    if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE)) return 0;
    // The highest position the thumb can reach: with range 0 to 99 and page 10 it is 99 - 9 = 90.
    // Page 0 takes nothing off and gives 99, and a page larger than the range gives nMin.
    return std::max(info.nMin, info.nMax - std::max((int)info.nPage - 1, 0));
}

// ---------------------------------------------------------------- data exchange

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!control)
    {
        PlatformDiagnostic("mfc", "data exchange names control %d, which the dialog does not have", id);
        // Forgets the previous control, so that Fail does not move the focus to one that has
        // nothing to do with this error.
        m_idLastControl = nullptr;
        Fail();
    }
    // Kept for Fail and for DDV_MaxChars, which act on the control prepared last.
    m_idLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which resets the flag to FALSE.
    m_bEditLastControl = TRUE;
    return control;
}

// Ends the exchange by throwing in either direction. While saving it first brings the user back to
// the last control, and in an edit control selects the whole text so that typing replaces it.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl && ::IsWindow(m_idLastControl))
    {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl) ::SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = WindowText(control);
    else
        ::SetWindowTextW(control, value);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, int& value)
{
    ExchangeWhole(dx, id, value, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    ExchangeWhole(dx, id, value, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, long& value)
{
    ExchangeWhole(dx, id, value, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, double& value)
{
    ExchangeReal(dx, id, value, std::numeric_limits<double>::digits10);
}

void AFXAPI DDX_Text(CDataExchange* dx, int id, float& value)
{
    ExchangeReal(dx, id, value, std::numeric_limits<float>::digits10);
}

void AFXAPI DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)::SendMessageW(control, BM_GETCHECK, 0, 0);
    else
        // Anything but the three states shows as unchecked.
        ::SendMessageW(control, BM_SETCHECK, (value >= 0 && value <= 2) ? (WPARAM)value : BST_UNCHECKED, 0);
}

void AFXAPI DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = dx->PrepareCtrl(id);
    // Stays -1 when no button of the group is checked.
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND c = first; c; c = ::GetWindow(c, GW_HWNDNEXT))
    {
        // The group runs from the first button to the next control with WS_GROUP. The first one
        // normally carries that style itself, hence the exception for it.
        if (c != first && (::GetWindowLongW(c, GWL_STYLE) & WS_GROUP)) break;
        // Other controls between the buttons are passed over without taking an index: button,
        // label, button gives 0 and 1.
        if (!(::SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (dx->m_bSaveAndValidate)
        {
            // The value test keeps the first checked button if more than one is checked.
            if (::SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0) value = index;
        }
        else
            ::SendMessageW(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        ++index;
    }
}

void AFXAPI DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    ExchangeIndex(dx, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

void AFXAPI DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    ExchangeIndex(dx, id, index, LB_GETCURSEL, LB_SETCURSEL);
}

void AFXAPI DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // DoDataExchange runs again on each UpdateData; an object that already has its window is left
    // alone.
    if (control.m_hWnd) return;
    HWND item = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(item))
    {
        PlatformDiagnostic("mfc", "control %d could not be attached to its object", id);
        dx->Fail();
    }
}

void AFXAPI DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (!dx->m_bSaveAndValidate)
    {
        // While loading, the limit goes to the edit control itself, so the user cannot type past
        // it. This works on the control prepared last, so the matching DDX_Text has to come just
        // before.
        if (dx->m_idLastControl && dx->m_bEditLastControl)
            ::SendMessageW(dx->m_idLastControl, EM_LIMITTEXT, (WPARAM)std::max(maxChars, 0), 0);
        return;
    }
    if (value.GetLength() > maxChars) Refuse(dx, AFX_IDP_PARSE_STRING_SIZE, Decimal(maxChars));
}

void AFXAPI DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    // Both limits are allowed values. Nothing is checked while loading, so a variable out of range
    // is still shown.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, AFX_IDP_PARSE_INT_RANGE, Decimal(minValue), Decimal(maxValue));
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, AFX_IDP_PARSE_INT_RANGE, Decimal(minValue), Decimal(maxValue));
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, AFX_IDP_PARSE_REAL_RANGE, Real(minValue), Real(maxValue));
}

void AFXAPI AfxFormatString2(CString& out, UINT stringId, LPCWSTR text1, LPCWSTR text2)
{
    CString format;
    format.LoadString(stringId);
    out.Empty();
    for (int i = 0; i < format.GetLength(); ++i)
    {
        WCHAR ch = format[i];
        // At the last character this reads the terminator, so a "%" at the end is copied as it is.
        WCHAR next = format[i + 1];
        if (ch == u'%' && (next == u'1' || next == u'2'))
        {
            LPCWSTR arg = next == u'1' ? text1 : text2;
            // A null argument inserts nothing. Inserted text is not scanned again, so a "%2"
            // inside text1 stays literal. The arguments must not point into out, which was emptied
            // above.
            out += arg ? arg : u"";
            ++i;
        }
        else
            out += ch;
    }
}

void AFXAPI AfxFormatString1(CString& out, UINT stringId, LPCWSTR text1)
{
    AfxFormatString2(out, stringId, text1, nullptr);
}

// ---------------------------------------------------------------- CDialog

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    // FALSE leaves each other message to the system's own dialog handling.
    if (message != WM_INITDIALOG) return FALSE;
    CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hwnd));
    // The result decides the focus: TRUE lets the system set it to the first control, FALSE keeps
    // what OnInitDialog chose.
    return dialog ? dialog->OnInitDialog() : TRUE;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent)
{
    SetTemplateName(MAKEINTRESOURCEW(templateId));
}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_pParentWnd(parent)
{
    SetTemplateName(templateName);
}

void CDialog::SetTemplateName(LPCWSTR name)
{
    if (name && !IS_INTRESOURCE(name))
    {
        // A name given as text is copied, so the caller's buffer need not outlive this call. A
        // numeric resource id is not a pointer to text and is stored as it is.
        m_strTemplateName = name;
        m_lpszTemplateName = m_strTemplateName;
    }
    else
        m_lpszTemplateName = name;
}

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent)
{
    if (m_hWnd) return FALSE;
    SetTemplateName(templateName);
    m_pParentWnd = parent;
    CreationScope scope(this);
    HWND hwnd = ::CreateDialogParamW(AfxGetResourceHandle(), m_lpszTemplateName, parent ? parent->m_hWnd : nullptr,
                                     &AfxDlgProc, 0);
    // The second test makes sure that the new window was attached to this object and is still
    // attached after its initialisation.
    return hwnd != nullptr && m_hWnd == hwnd;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEW tmpl, CWnd* parent)
{
    if (m_hWnd || !tmpl) return FALSE;
    m_pParentWnd = parent;
    CreationScope scope(this);
    HWND hwnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), tmpl, parent ? parent->m_hWnd : nullptr,
                                             &AfxDlgProc, 0);
    return hwnd != nullptr && m_hWnd == hwnd;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEW tmpl, CWnd* parent)
{
    if (!tmpl) return FALSE;
    // Only the pointer is kept: the template's memory must stay valid until DoModal has returned.
    m_lpDialogTemplate = tmpl;
    m_pParentWnd = parent;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    // -1 also means that the object already has a window, or that neither a template nor a name
    // was set.
    if (m_hWnd || (!m_lpDialogTemplate && !m_lpszTemplateName)) return -1;
    // The owner is the parent's top-level window; without a parent, the active window (a
    // dialog opened from another dialog stays above it), else the main window.
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) owner = ::GetActiveWindow();
    if (!owner)
        if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
    // A view or other child as parent would not do as owner, so its top-level window is taken.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    ModalFilterScope filter;
    CreationScope scope(this);
    // A template in memory takes precedence over a named one.
    if (m_lpDialogTemplate)
        return ::DialogBoxIndirectParamW(AfxGetResourceHandle(), m_lpDialogTemplate, owner, &AfxDlgProc, 0);
    return ::DialogBoxParamW(AfxGetResourceHandle(), m_lpszTemplateName, owner, &AfxDlgProc, 0);
}

void CDialog::EndDialog(int result)
{
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    // A failed load leaves the dialog as it is; the user has been told.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // After a refusal the dialog stays open, with the focus on the control at fault.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only keys are offered to the dialog, for its own window and its children. IsDialogMessageW
    // then handles Tab, Enter, Escape and the arrows, and TRUE means that the message must not be
    // dispatched again.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}
