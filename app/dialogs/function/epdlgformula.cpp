// The arithmetic layout dialog.
#include "app/dialogs/function/epdlgformula.h"

#include "app/dialogs/controls/epitemtext.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/plots/esmathematical.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/function/epdlgformula.dlg.h"

void RegisterArithTemplate()
{
    epRegisterDialogTemplate(IDD_ARITHMETIC, kArithTemplate);
}

bool ArithIsZero(const WCHAR* number)
{
    for (; number && *number; number++)
        if (*number >= u'1' && *number <= u'9') return false;
    return true;
}

zwstr ArithNormal(zwstr number)
{
    if (number.GetLength() && number[0] == u'.') number = zwstr(u"0") + number;
    if (number.GetLength() && number[number.GetLength() - 1] == u'.') number.Remove((unsigned)number.GetLength() - 1, 1);
    esMathematical::LTrimZero(number);
    return number;
}

// The refusal for an operator at this point, or 0 when it may stand.
WORD ArithOperator(WCHAR c, WCHAR& op, bool afterNumber)
{
    if (!afterNumber) return epDlgFormula::kMissingNumber;
    if (!op) op = c;
    else if (op != c) return epDlgFormula::kMixedOperators;
    else if (c == u'*' || c == u'/') return epDlgFormula::kTwoOperands;
    return 0;
}
} // namespace

epDlgFormula::epDlgFormula(CWnd* parent) : epModalDialog(IDD_ARITHMETIC, parent)
{
    RegisterArithTemplate();
}

WORD epDlgFormula::Parse(const zwstr& expression, zWstrArray& operands, WCHAR& op, WCHAR& bad)
{
    operands.Clear();
    op = 0;
    bad = 0;
    zwstr number;
    bool afterNumber = false;
    for (int i = 0; i < expression.GetLength(); i++)
    {
        const WCHAR c = expression[i];
        if (c >= u'0' && c <= u'9')
        {
            if (number.GetLength() == 1 && number[0] == u'0') number = zwstr();
            number += c;
            afterNumber = true;
        }
        else if (c == u'+' || c == u'-' || c == u'*' || c == u'/')
        {
            if (const WORD refused = ArithOperator(c, op, afterNumber)) return refused;
            operands.Add(number.GetString());
            number = zwstr();
            afterNumber = false;
        }
        else if (c == u'.')
        {
            if (number.Find(u'.') >= 0) return kSecondPoint;
            number += c;
            afterNumber = true;
        }
        else
        {
            bad = c;
            return kBadCharacter;
        }
    }
    if (!op) return kNoOperator;
    if (!afterNumber) return kTrailingOperator;
    operands.Add(number.GetString());
    const int count = (int)operands.GetCount();
    if (op == u'-')
    {
        zwstr difference(operands.GetAt(0));
        for (int i = 1; i < count && difference.GetLength(); i++)
            difference = esMathematical(difference, zwstr(operands.GetAt(i)), 1).Matical();
        if (!difference.GetLength()) return kBelowZero;
    }
    if (op == u'/' && ArithIsZero(operands.GetAt(count - 1))) return kDivideByZero;
    for (int i = 0; i < count; i++)
        operands.SetAt((unsigned)i, ArithNormal(zwstr(operands.GetAt(i))).GetString());
    return 0;
}

WORD epDlgFormula::MakeOptions(BOOL bordered, BOOL emptyBox, BOOL french, BOOL boldPoint)
{
    return (WORD)((bordered ? kBordered : 0) | (emptyBox && !bordered ? kEmptyBox : 0) | (french ? kFrench : 0) |
                  (boldPoint ? kBoldPoint : 0));
}

BOOL epDlgFormula::OnInitDialog()
{
    xDialog::OnInitDialog();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_ARITH_EXPRESSION));
    return FALSE;
}

BOOL epDlgFormula::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // A bordered number has no empty box, and the other way round.
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_ARITH_BORDERED || id == IDC_ARITH_EMPTYBOX) &&
        ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
        SetButtonCheck(id == IDC_ARITH_BORDERED ? IDC_ARITH_EMPTYBOX : IDC_ARITH_BORDERED, 0);
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgFormula::OnOK()
{
    if (!UpdateData(TRUE)) return;
    zwstr expression = epItemText(m_hWnd, IDC_ARITH_EXPRESSION);
    WCHAR bad = 0;
    if (const WORD refused = Parse(expression, m_aOperands, m_chOperator, bad))
    {
        if (refused != kBadCharacter)
        {
            esMsgBox(refused, MB_ICONINFORMATION);
            return;
        }
        // The text names the character; it is put in place of its "%s", never used as a format.
        zwstr text(esHelper::LoadAppString(kBadCharacter));
        const int at = text.Find(u"%s");
        const zwstr ch(&bad, 1);
        text = at >= 0 ? text.Left((unsigned)at) + ch + text.Mid((unsigned)at + 2, 0xFFFFFFFFu) : text + ch;
        esMsgBox(text.GetString(), MB_ICONINFORMATION);
        return;
    }
    auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? TRUE : FALSE; };
    m_wOptions = MakeOptions(checked(IDC_ARITH_BORDERED), checked(IDC_ARITH_EMPTYBOX), checked(IDC_ARITH_FRENCH),
                             checked(IDC_ARITH_BOLDPOINT));
    EndDialog(IDOK);
}
