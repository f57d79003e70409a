#pragma once
// The arithmetic text of a run of characters: digits, operators and the formula objects in
// between, each object contributing its own arithmetic text. A whole number directly followed by
// a fraction reads as their sum in parentheses, as "1 2/3" means 1 + 2/3.
//
// Any character it cannot use (a control character, a doubled space, an object without an
// arithmetic form) makes the whole run unreadable: the answer is 0 and out stays untouched.
#include <windows.h>
#include "base/znocopy.h"
#include "base/zstring.h"

class esText;

class esArithmeticReader
{
public:
    // The text is borrowed: it must outlive the reader. The run is [from, to).
    esArithmeticReader(const esText* text, int from, int to) : m_pText(text), m_nFrom(from), m_nTo(to) {}
    Z_NO_COPY(esArithmeticReader);

    // 1 with the run's arithmetic text appended to out, else 0.
    int GetArithmetic(zwstr& out) const;

private:
    const esText* m_pText;
    int m_nFrom;
    int m_nTo;
};
