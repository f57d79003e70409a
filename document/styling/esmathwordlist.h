#pragma once
// Words that mathematics sets upright: function names (kind 0) and unit symbols (kind 1), kept
// sorted so that the typer can tell, at a place in a line, whether such a word starts there.
#include <windows.h>

#include <vector>

class esMathWordList
{
public:
    enum
    {
        FUNCTIONS = 0,
        UNITS = 1,
    };
    explicit esMathWordList(int kind);
    esMathWordList(const esMathWordList&) = delete;
    esMathWordList& operator=(const esMathWordList&) = delete;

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
    // Bit c of word c / 64 for each ASCII letter a word starts with: most places in a line start
    // no word, and the scan asks at every letter.
    unsigned long long m_firstLetters[2] = {0, 0};
    int m_nLongest = 0;
    int m_nCount = 0;
};
