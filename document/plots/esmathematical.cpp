// Decimal-string addition and subtraction, and the helpers of written arithmetic.
#include "document/plots/esmathematical.h"

#include <algorithm>

namespace
{
// A negative index means there is no point, while 0 means the text begins with one; the callers
// treat the two differently.
int DotIndex(const zwstr& s)
{
    return s.Find((WCHAR)'.');
}

zwstr Spaces(int n)
{
    zwstr s;
    for (int i = 0; i < n; i++) s.Append((WCHAR)' ');
    return s;
}
} // namespace

esMathematical::esMathematical(zwstr first, zwstr second, int operation)
    : m_strFirst(first), m_strSecond(second), m_nOperation(operation)
{
}

// The digit arrays start as null through their member initializers, so the copy never shares an
// array with its source.
esMathematical::esMathematical(const esMathematical& other)
    : m_strFirst(other.m_strFirst), m_strSecond(other.m_strSecond), m_nOperation(other.m_nOperation)
{
}

esMathematical& esMathematical::operator=(const esMathematical& other)
{
    if (this == &other) return *this;
    FreeDigits();
    m_strFirst = other.m_strFirst;
    m_strSecond = other.m_strSecond;
    m_nOperation = other.m_nOperation;
    m_nCount = m_nIntCount = -1;
    return *this;
}

esMathematical::~esMathematical()
{
    FreeDigits();
}

void esMathematical::FreeDigits()
{
    delete[] m_pFirst;
    delete[] m_pSecond;
    m_pFirst = m_pSecond = nullptr;
}

zwstr esMathematical::Matical()
{
    if (m_nOperation == 0) return Plus();
    if (m_nOperation == 1) return Maines();
    return zwstr();
}

// Lines both operands up on the point, padding with zeros at either end, so that Plus and Maines
// can work column by column. "12.5" and "3.75" give m_nIntCount 2 and m_nCount 4, with the arrays
// 1 2 5 0 and 0 3 7 5. Returns 0, leaving both arrays null, when neither operand has a digit
// position; a single empty operand counts as zero.
int esMathematical::NormalizeString1()
{
    FreeDigits();
    zwstr* ops[2] = {&m_strFirst, &m_strSecond};
    int intLen[2], fracLen[2];
    for (int k = 0; k < 2; k++)
    {
        zwstr& s = *ops[k];
        int p = DotIndex(s);
        if (p == 0)
        {
            s.InsertChar(0, (WCHAR)'0');
            p = 1;
        }
        if (p > 0)
        {
            intLen[k] = p;
            fracLen[k] = s.GetLength() - p - 1;
        }
        else
        {
            intLen[k] = s.GetLength();
            fracLen[k] = 0;
        }
    }
    m_nIntCount = std::max(intLen[0], intLen[1]);
    m_nCount = m_nIntCount + std::max(fracLen[0], fracLen[1]);
    if (m_nCount == 0) return 0;
    WORD* arrays[2];
    for (int k = 0; k < 2; k++)
    {
        // The () zero-fills the array, and the padding positions rely on that. The conversion
        // below skips zeros, because a real "0" character is still 48 at that point while padding
        // is already 0.
        WORD* a = new WORD[(size_t)m_nCount]();
        const zwstr& s = *ops[k];
        const WCHAR* t = s.GetString();
        const int lead = m_nIntCount - intLen[k];
        for (int i = 0; i < intLen[k]; i++) a[lead + i] = t[i];
        for (int i = 0; i < fracLen[k]; i++) a[m_nIntCount + i] = t[intLen[k] + 1 + i];
        for (int i = 0; i < m_nCount; i++)
            if (a[i] != 0) a[i] = (WORD)(a[i] - 48);
        arrays[k] = a;
    }
    m_pFirst = arrays[0];
    m_pSecond = arrays[1];
    return 1;
}

zwstr esMathematical::Plus()
{
    if (!NormalizeString1()) return zwstr();
    zwstr raw;
    WCHAR* out = raw.GetBuffer((unsigned)m_nCount);
    int carry = 0;
    for (int i = m_nCount - 1; i >= 0; i--)
    {
        // Two digits and a carry make at most 9 + 9 + 1 = 19, so the carry is 0 or 1.
        const int sum = m_pFirst[i] + m_pSecond[i] + carry;
        out[i] = (WCHAR)('0' + sum % 10);
        carry = sum / 10;
    }
    raw.ReleaseBuffer(m_nCount);
    if (carry)
    {
        // The extra digit belongs to the integer part, so both counts grow with it; otherwise
        // FormatResult would put the point one place too far left. "99.5" + "0.5" gives the raw
        // text "1000", split after three digits into "100.0".
        raw.InsertChar(0, (WCHAR)('0' + carry));
        m_nCount++;
        m_nIntCount++;
    }
    return FormatResult(raw);
}

zwstr esMathematical::Maines()
{
    if (!NormalizeString1()) return zwstr();
    // The first differing column decides which number is larger, as the columns are aligned. Equal
    // operands pass through the whole loop and give zero.
    for (int i = 0; i < m_nCount; i++)
    {
        if (m_pFirst[i] < m_pSecond[i]) return zwstr();
        if (m_pFirst[i] > m_pSecond[i]) break;
    }
    zwstr raw;
    WCHAR* out = raw.GetBuffer((unsigned)m_nCount);
    int borrow = 0;
    for (int i = m_nCount - 1; i >= 0; i--)
    {
        int a = m_pFirst[i];
        if (borrow)
        {
            // A borrow meeting a 0 turns it into 9 and moves on to the next column; any other
            // digit absorbs it. In "100" - "1" the columns yield 9, 9 and 0 from the right, and
            // the raw "099" becomes "99".
            if (a < borrow)
                a = a - borrow + 10, borrow = 1;
            else
                a -= borrow, borrow = 0;
            m_pFirst[i] = (WORD)a;
        }
        const int b = m_pSecond[i];
        if (a < b)
        {
            out[i] = (WCHAR)('0' + a - b + 10);
            borrow++;
        }
        else
            out[i] = (WCHAR)('0' + a - b);
    }
    raw.ReleaseBuffer(m_nCount);
    if (borrow) return zwstr();
    return FormatResult(raw);
}

zwstr esMathematical::FormatResult(const zwstr& raw) const
{
    // Starting from the last integer digit keeps one "0" when the whole integer part is zero.
    // Fraction zeros are never trimmed: "1.50" + "0.50" gives "2.00".
    int start = m_nIntCount - 1;
    for (int i = 0; i < m_nIntCount; i++)
        if (raw[i] != '0')
        {
            start = i;
            break;
        }
    if (start < 0) start = 0;
    zwstr r = raw.Mid((unsigned)start, (unsigned)(m_nIntCount - start));
    if (m_nCount > m_nIntCount)
    {
        r.Append((WCHAR)'.');
        r += raw.Mid((unsigned)m_nIntCount, (unsigned)(m_nCount - m_nIntCount));
    }
    return r;
}

// ---------------------------------------------------------------- helpers

int esMathematical::GetDotAfter(zwstr number)
{
    const int p = DotIndex(number);
    return p < 0 ? 0 : number.GetLength() - p - 1;
}

void esMathematical::CheckDotAfter(zwstr& number, int width)
{
    if (width <= 0) return;
    const int p = DotIndex(number);
    if (p >= 0) width -= number.GetLength() - p - 1;
    for (int i = 0; i < width; i++) number.Append((WCHAR)' ');
}

void esMathematical::CheckDot(zwstr& digits, int places)
{
    if (places <= 0) return;
    const int len = digits.GetLength();
    // "125" with 2 places becomes "1.25"; when places equals the length, the other branch supplies
    // the integer zero, as in "25" to "0.25".
    if (places < len)
        digits.InsertChar((unsigned)(len - places), (WCHAR)'.');
    else
    {
        zwstr lead(u"0.");
        for (int i = len; i < places; i++) lead.Append((WCHAR)'0');
        digits = lead + digits;
    }
}

zwstr esMathematical::GetProduct(zwstr number, WCHAR digit)
{
    if (number == u"0" || digit == '0') return zwstr(u"0");
    const int m = digit - '0';
    // Skipping the zeros in front keeps them out of the product: "0.25" times 4 starts at the "2"
    // and gives "100", whose point CheckDot can restore. For an empty number the start is -1,
    // which is why the loop also tests i >= 0.
    const int start = GetNumStart(number);
    zwstr r;
    int carry = 0;
    for (int i = number.GetLength() - 1; i >= start && i >= 0; i--)
    {
        const WCHAR c = number[i];
        if (c == '.') continue;
        const int v = carry + (c - '0') * m;
        r.InsertChar(0, (WCHAR)('0' + v % 10));
        carry = v / 10;
    }
    if (carry) r.InsertChar(0, (WCHAR)('0' + carry));
    return r;
}

int esMathematical::GetNumStart(zwstr number)
{
    const int n = number.GetLength();
    for (int i = 0; i < n; i++)
        if (number[i] >= '1' && number[i] <= '9') return i;
    return n - 1;
}

int esMathematical::LTrimZero(zwstr& number)
{
    const int p = DotIndex(number);
    // The limit is the index of the last integer digit, which is never removed: "007.5" loses two
    // zeros and "000" becomes "0". With an empty text or a point in front it is -1, and nothing is
    // removed.
    const int limit = (p >= 0 ? p : number.GetLength()) - 1;
    int count = 0;
    while (count < limit && number[count] == '0') count++;
    if (count > 0) number.Remove(0, (unsigned)count);
    return count;
}

zwstr esMathematical::AddSpace(zwstr text, int width)
{
    const int n = text.GetLength();
    if (n >= width) return text;
    return Spaces(width - n) + text;
}

zwstr esMathematical::AddSpaceChar(zwstr text, int count)
{
    return Spaces(std::max(count, 0)) + text;
}
