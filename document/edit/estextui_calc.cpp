// Arithmetic typed in the text: the expression selected or just before the caret, computed by
// the formula evaluator and given back as the text to type after it ("=3", "≈0.3333333333", or
// the bare value when the user typed the sign already).
#include "document/edit/estextui.h"

#include <cmath>

#include "base/zstring.h"
#include "document/core/eshelper.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/style/esstylesheet.h"

namespace
{
// What the host types when there is nothing to compute.
const WORD kCalcNothingString = 2887;
const WCHAR kCalcEquals = u'=';
const WCHAR kCalcWideEquals = 0xFF1D;
const WCHAR kCalcAbout = 0x2248;
// A value this close to a whole number is that number.
const double kCalcWholeTolerance = 0.00001;
// Four or more decimals shown mean the value was rounded.
const int kCalcAboutFrom = 5;
// The doubles whose truncation fits a signed 64-bit integer lie strictly inside ±2^63.
const double kCalcInt64Bound = 9223372036854775808.0;

bool CalcIsSign(WCHAR c)
{
    return c == kCalcEquals || c == kCalcWideEquals || c == kCalcAbout;
}
} // namespace

int esTextUI::GetArithmeticType(zwstr& expression) const
{
    return m_selector.GetArithmeticType(expression, m_pSheet);
}

int esTextUI::GetExpressionResult(zwstr& result) const
{
    zwstr expression;
    const int kind = GetArithmeticType(expression);
    int n = expression.GetLength();
    WCHAR sign = 0;
    if (n > 0)
    {
        if (esExpress::NormalizeExpression(expression) > 0) return 0;
        n = expression.GetLength();
        const WCHAR c = n > 0 ? expression[n - 1] : 0;
        if (CalcIsSign(c))
        {
            if (n > 1) expression = expression.Left((unsigned)(n - 1));
            n--;
            sign = c;
        }
    }
    if (kind == 0 || n <= 0)
    {
        result = eString(kCalcNothingString);
        return 1;
    }
    esParams params(0, nullptr, nullptr, nullptr, nullptr);
    esExpress express;
    if (!express.Read(expression.GetString(), &params, esExpress::EndOfText) || !express.Calculate(&params))
    {
        result = esExpress::GetLastError();
        return 0;
    }
    const double v = express.result;
    // A value that is not finite or whose nearest integer a 64-bit integer cannot hold has no
    // text here; the conversion below would be undefined for it.
    const double rounded = v < 0 ? v - 0.5 : v + 0.5;
    if (!std::isfinite(v) || !(rounded > -kCalcInt64Bound && rounded < kCalcInt64Bound))
    {
        result = esExpress::GetLastError();
        return 0;
    }
    const INT64 r = (INT64)rounded;
    zwstr text;
    if (std::fabs(v - (double)r) < kCalcWholeTolerance)
    {
        text.MakeFrom(r);
        if (!sign) text.InsertChar(0, kCalcEquals);
    }
    else
    {
        text.MakeFrom(v);
        if (!sign)
        {
            const int point = text.Find(u'.');
            text.InsertChar(0, text.GetLength() - point >= kCalcAboutFrom ? kCalcAbout : kCalcEquals);
        }
    }
    // Trailing zeros of a fraction go, and the point with them when nothing is left after it.
    int count = text.GetLength();
    if (text.Find(u'.') > 0)
    {
        for (int i = count - 1; i > 0; i--)
        {
            const WCHAR c = text[i];
            if (c == u'0')
                count = i;
            else
            {
                if (c == u'.') count = i;
                break;
            }
        }
    }
    if (count <= 0) return 0;
    result = text.Left((unsigned)count);
    return 1;
}
