#pragma once
// Words that mathematics sets upright: function names (kind 0) and unit symbols (kind 1), kept
// sorted so that the typer can tell, at a place in a line, whether such a word starts there.
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class esMathWordList
{
public:
    enum
    {
        FUNCTIONS = 0,
        UNITS = 1,
    };
    explicit esMathWordList(int kind);
    Z_NO_COPY(esMathWordList);

    // The length of the longest word of the list starting at text (available units there);
    // 0 when none. The function names also answer 1 for a differential "d" before u, v, x, y, z.
    int Match(const WCHAR* text, int available) const;
    // length when the prefix is a word, 1 when it only begins one, else 0.
    int Lookup(const WCHAR* prefix, int length) const;
    static int IsLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ? 1 : 0; }

    int GetKind() const { return m_nKind; }
    int GetCount() const { return m_nCount; }
    int GetLongest() const { return m_nLongest; }

    // The two lists of the library, built once.
    static const esMathWordList& Functions();
    static const esMathWordList& Units();

private:
    void Build();

    int m_nKind;
    // The words in their table order (constant strings).
    std::vector<const WCHAR*> m_words;
    // The same words ordered by code unit.
    std::vector<const WCHAR*> m_sorted;
    // Their lengths, in the same order.
    std::vector<int> m_sortedLength;
    // For each ASCII first unit, the run [first, end) of the sorted words that start with it:
    // the scan asks at every letter, and most letters start few words or none.
    short m_firstRun[128][2] = {};
    // A bit per ASCII pair of first and second units that some word begins with: at most
    // letters no word of two or more units starts there, which this tells at once.
    unsigned char m_pairs[128][16] = {};
    int m_nLongest = 0;
    int m_nCount = 0;
};
