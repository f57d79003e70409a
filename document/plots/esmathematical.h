#pragma once
// Exact decimal arithmetic on digit strings (esMathematical): the sum and difference of two
// non-negative numbers, and the string helpers written (column) arithmetic lays its rows out
// with: one-digit products, placing a point, trimming leading zeros and padding with spaces.
// No floating point is involved, so a sum of two 500-digit decimals is exact.
//
// Number text is the digits "0" to "9" with at most one "." (".5" reads as 0.5, "5." as 5); an
// empty string is a number without digits. Other characters are the caller's to refuse: the
// routines do not check them. An empty result means "no value": no digits on either side, an
// unknown operation, or a difference that would be negative.
//
// The working digit arrays belong to one instance and are rebuilt by every computation; copies
// take only the operands and the operation.
#include "base/zstring.h"

class esMathematical
{
public:
    // The operation: 0 adds, 1 subtracts second from first; any other value computes nothing.
    esMathematical(zwstr first, zwstr second, int operation);
    esMathematical(const esMathematical& other);
    esMathematical& operator=(const esMathematical& other);
    ~esMathematical();

    // The result of the stored operation; each call aligns the operands afresh. A subtraction
    // consumes the first digit array, and a first operand that began with "." gains its "0".
    zwstr Matical();

    // The operands as they stand now.
    const zwstr& First() const { return m_strFirst; }
    const zwstr& Second() const { return m_strSecond; }

    // Characters after the "."; 0 without one.
    static int GetDotAfter(zwstr number);
    // Appends spaces so that width positions follow the point; nothing for a width of 0 or less.
    static void CheckDotAfter(zwstr& number, int width);
    // Turns a digit string into a decimal with places fraction digits ("5", 3 gives "0.005").
    static void CheckDot(zwstr& digits, int places);
    // number x digit, as digits without point or leading zeros.
    static zwstr GetProduct(zwstr number, WCHAR digit);
    // Index of the first "1" to "9"; length - 1 when there is none.
    static int GetNumStart(zwstr number);
    // Drops leading zeros of the integer part, keeping one integer digit; how many went.
    static int LTrimZero(zwstr& number);
    // Left-padded with spaces to width characters.
    static zwstr AddSpace(zwstr text, int width);
    // count spaces in front, whatever the length.
    static zwstr AddSpaceChar(zwstr text, int count);

private:
    int NormalizeString1();
    zwstr Plus();
    zwstr Maines();
    // The aligned result characters formatted: leading zeros dropped, the point put back.
    zwstr FormatResult(const zwstr& raw) const;
    void FreeDigits();

    zwstr m_strFirst;
    zwstr m_strSecond;
    int m_nOperation;
    // Owned: one digit value per aligned position.
    WORD* m_pFirst = nullptr;
    WORD* m_pSecond = nullptr;
    int m_nCount = -1;
    int m_nIntCount = -1;
};
