// The expression edits and their readers.
#include "app/dialogs/function/epfunctioneditbox.h"

#include <cmath>
#include <memory>

#include "app/dialogs/function/epfunbutton.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"

namespace fun_edit
{
// Turns the text of an expression edit into expressions, parameters or numbers, and keeps the
// function button's enabled state in step with the focus. The member readers fetch the window text
// and pass it to static overloads, which filter the characters, separate any parameters after a
// semicolon and hand the pieces to esExpress and esParams. Parameters are read first, because the
// expressions are parsed and calculated with them. ReadNumber goes through ReadExpressionList,
// while ReadRangePair splits the text itself and calculates both halves with ReadValue.
const WCHAR kPi = 0x03C0;

// A finished part: the spaces at its ends mean nothing to the reader.
std::u16string Trimmed(const std::u16string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    // The bound b > a keeps a text of spaces only from running below zero: for two spaces a and b
    // both end at 2 and the result is empty.
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.substr(a, b - a);
}

// Reads the whole text as one expression and calculates it without variables.
bool ReadValue(const std::u16string& text, esParams* params, double* value)
{
    esExpress e;
    const WCHAR* end = e.Read(text.c_str(), params, esExpress::EndOfText);
    // Read returns the place where it stopped, so anything but the terminator there is unread text
    // and fails the whole value.
    if (!end || *end != 0) return false;
    if (!e.Calculate(params)) return false;
    if (!std::isfinite(e.result)) return false;
    *value = e.result;
    return true;
}
} // namespace fun_edit

IMPLEMENT_DYNAMIC(epFunctionEditBox, CEdit)

BEGIN_MESSAGE_MAP(epFunctionEditBox, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void epFunctionEditBox::SetFunButton(CWnd* button)
{
    // The pointer is only borrowed: the button object must outlive this binding, as the handle
    // tests in the focus handlers still dereference it.
    m_pFunButton = button;
    // The button receives the handle as it is now, so the edit's window must exist before this
    // call; with a null handle OnClick returns at once.
    if (epFunButton* fun = dynamic_cast<epFunButton*>(button)) fun->SetTargetEdit(GetSafeHwnd());
    // Enabled only while the edit has the focus, from the start.
    if (button && button->GetSafeHwnd()) button->EnableWindow(GetSafeHwnd() && ::GetFocus() == GetSafeHwnd());
}

void epFunctionEditBox::OnSetFocus(CWnd* old)
{
    CEdit::OnSetFocus(old);
    if (m_pFunButton && m_pFunButton->GetSafeHwnd()) m_pFunButton->EnableWindow(TRUE);
}

void epFunctionEditBox::OnKillFocus(CWnd* next)
{
    CEdit::OnKillFocus(next);
    if (m_pFunButton && m_pFunButton->GetSafeHwnd()) m_pFunButton->EnableWindow(FALSE);
}

std::u16string epFunctionEditBox::Text() const
{
    CString text;
    GetWindowText(text);
    return std::u16string(text.GetString(), (size_t)text.GetLength());
}

BOOL epFunctionEditBox::ReadExpressionList(esExprList* list, esParams* params, BOOL list_)
{
    return ReadExpressionList(Text(), list, params, list_);
}

BOOL epFunctionEditBox::ReadParamsText(esParams* params)
{
    return ReadParamsText(Text(), params);
}

BOOL epFunctionEditBox::ReadRangePair(double* first, double* second)
{
    return ReadRangePair(Text(), first, second);
}

BOOL epFunctionEditBox::ReadNumber(double* value)
{
    return ReadNumber(Text(), value);
}

BOOL epFunctionEditBox::ReadExpressionList(const std::u16string& text, esExprList* list, esParams* params, BOOL list_)
{
    if (!list || !params) return FALSE;
    std::u16string expr, paramText;
    bool inParams = false, semicolon = false, space = false;
    for (WCHAR c : text)
    {
        std::u16string& current = inParams ? paramText : expr;
        if (c == ' ')
        {
            // A run of spaces is one space, kept with the part it stands in: a space after ";"
            // belongs to the parameter list, whose reader skips it after "," and at its start.
            if (!space) current += u' ';
            space = true;
            continue;
        }
        space = false;
        // Only the first semicolon switches to the parameters; a later one is copied into
        // paramText like any other character. "x + a; a = 1" gives "x + a" and "a = 1" after
        // trimming.
        if (c == ';' && !semicolon)
        {
            semicolon = inParams = true;
            continue;
        }
        if (c == fun_edit::kPi)
            current += u"pi";
        else if (c > ' ')
            current += c;
    }
    if (semicolon && !params->ReadParams(fun_edit::Trimmed(paramText).c_str())) return FALSE;
    const int allowed = esExpress::EndOfText | (list_ ? esExpress::Comma : 0);
    const std::u16string source = fun_edit::Trimmed(expr);
    const WCHAR* p = source.c_str();
    for (;;)
    {
        // The unique_ptr frees the expression when Read fails; release then passes it to the list,
        // which owns its elements.
        std::unique_ptr<esExpress> e(new esExpress);
        const WCHAR* end = e->Read(p, params, allowed);
        if (!end) return FALSE;
        list->Add(e.release());
        if (*end == 0) break;
        // A stop before the terminator is a separator, so the next read starts one unit past it:
        // for "a,b" that is at "b".
        p = end + 1;
    }
    return TRUE;
}

BOOL epFunctionEditBox::ReadParamsText(const std::u16string& text, esParams* params)
{
    if (!params) return FALSE;
    std::u16string clean;
    bool space = false;
    for (WCHAR c : text)
    {
        if (c == ' ')
        {
            if (!space) clean += u' ';
            space = true;
            continue;
        }
        space = false;
        if (c > ' ') clean += c;
    }
    // Succeeds without touching params, so values already in them stay.
    if (clean.empty()) return TRUE;
    return params->ReadParams(clean.c_str()) ? TRUE : FALSE;
}

BOOL epFunctionEditBox::ReadRangePair(const std::u16string& text, double* first, double* second)
{
    if (!first || !second) return FALSE;
    std::u16string parts[2], paramText;
    int part = 0, depth = 0;
    bool inParams = false, space = false;
    for (WCHAR c : text)
    {
        if (c == ' ')
        {
            // A space after the semicolon lands here too; it stands at the end of the part, where
            // Trimmed drops it, and paramText holds no spaces.
            if (!space) parts[part] += u' ';
            space = true;
            continue;
        }
        space = false;
        if (inParams)
        {
            if (c > ' ') paramText += c;
            continue;
        }
        if (c == ';')
        {
            inParams = true;
            continue;
        }
        // Brackets are counted in both parts, so that a call such as max(1, 2) stays whole on
        // either side; only a comma outside every bracket separates.
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // In "max(1, 2), 5" the first comma comes at depth 1 and stays in the text, the second at
        // depth 0 and starts the other half.
        if (c == ',' && depth == 0)
        {
            part = 1;
            continue;
        }
        if (c == fun_edit::kPi)
            parts[part] += u"pi";
        else if (c > ' ')
            parts[part] += c;
    }
    esParams params;
    if (!paramText.empty() && !params.ReadParams(paramText.c_str())) return FALSE;
    // Both halves are calculated before either output is written, so a failure leaves the caller's
    // values unchanged.
    double a, b;
    if (!fun_edit::ReadValue(fun_edit::Trimmed(parts[0]), &params, &a)) return FALSE;
    if (!fun_edit::ReadValue(fun_edit::Trimmed(parts[1]), &params, &b)) return FALSE;
    *first = a;
    *second = b;
    return TRUE;
}

BOOL epFunctionEditBox::ReadNumber(const std::u16string& text, double* value)
{
    if (!value) return FALSE;
    esExprList list;
    esParams params;
    if (!ReadExpressionList(text, &list, &params, FALSE) || list.GetCount() < 1) return FALSE;
    // The list still owns this expression and deletes it on return, so only the number leaves the
    // method.
    esExpress* e = list[0];
    if (!e->Calculate(&params) || !std::isfinite(e->result)) return FALSE;
    *value = e->result;
    return TRUE;
}
