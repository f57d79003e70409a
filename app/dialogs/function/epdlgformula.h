#pragma once
// The arithmetic layout dialog: a plain expression such as 123+45+6 or 1024/8 checked and turned
// into the operands and the operator of a written-out sum, difference, product or division, with
// the layout's options. Its results feed esTextUI::InsertVerticalFormula.
#include "base/zarray.h"
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_ARITHMETIC = 1764;
constexpr int IDC_ARITH_EXPRESSION = 5000;
constexpr int IDC_ARITH_FRENCH = 5046;
constexpr int IDC_ARITH_BORDERED = 5047;
constexpr int IDC_ARITH_BOLDPOINT = 5048;
constexpr int IDC_ARITH_EMPTYBOX = 5049;

class epDlgFormula : public epModalDialog
{
public:
    explicit epDlgFormula(CWnd* parent);

    // Option bits.
    static constexpr WORD kBordered = 1, kFrench = 2, kBoldPoint = 4, kEmptyBox = 8;
    // The refusals: a different operator, no operator, a trailing operator, division by zero, a
    // negative difference, more than two operands of '*' or '/', a second point, an operator
    // without its number; a character that is no digit, point or operator.
    enum : WORD
    {
        kMixedOperators = 2271,
        kNoOperator = 2272,
        kTrailingOperator = 2273,
        kDivideByZero = 2274,
        kBelowZero = 2275,
        kTwoOperands = 2276,
        kSecondPoint = 2288,
        kMissingNumber = 2429,
        kBadCharacter = 2166
    };
    // Reads the expression into normalised operands and the operator; 0 when it is accepted, else
    // the refusal (with the offending character in bad for kBadCharacter).
    static WORD Parse(const zwstr& expression, zWstrArray& operands, WCHAR& op, WCHAR& bad);
    static WORD MakeOptions(BOOL bordered, BOOL emptyBox, BOOL french, BOOL boldPoint);

    const zWstrArray& GetOperands() const { return m_aOperands; }
    WCHAR GetOperator() const { return m_chOperator; }
    WORD GetOptions() const { return m_wOptions; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    zWstrArray m_aOperands;
    WCHAR m_chOperator = 0;
    WORD m_wOptions = 0;
};
