/*
 * Recognises function names and units at the start of a text from two fixed word tables.
 * Construction sorts the chosen table and derives word lengths, a bitmap of opening pairs and an
 * index range per first unit. Match checks the bitmap, then narrows that range to the longest
 * word; Lookup searches the sorted list to tell whole words from beginnings.
 */
#include "document/styling/esmathwordlist.h"

#include <algorithm>

namespace
{
const WCHAR* const kMathFunctionWords[] = {
    u"arccos", u"arcsin", u"arctan", u"arcg", u"cos", u"cosh", u"cot", u"coth", u"cov", u"csc", u"deg", u"det",
    u"dim",    u"exp",    u"gcd",    u"gld",  u"hom", u"lm",   u"inf", u"int",  u"ker", u"lg",  u"lim", u"ln",
    u"log",    u"lub",    u"max",    u"min",  u"mod", u"Pr",   u"Re",  u"sec",  u"sgn", u"sin", u"sinh", u"sup",
    u"tan",    u"tanh",   u"var",    u"tg",   u"ctg", u"ctan", u"arcctg", u"arcctan", u"arctg", u"cex",
};

// Some units stand twice; both copies stay.
const WCHAR* const kMathUnitWords[] = {
    u"cm",     u"mm",        u"km",         u"nm",    u"kg",     u"mg",    u"mA",    u"\u03BCA", u"mol",
    u"m/s",    u"km/h",      u"rad/s",      u"r/s",   u"r/min",  u"Hz",    u"kHz",   u"MHz",     u"kN",
    u"N\u2219m", u"Pa",      u"kPa",        u"kJ",    u"kW",     u"kV",    u"k\u03A9", u"M\u03A9", u"mF",
    u"\u03BCF", u"pF",       u"eV",         u"keV",   u"MeV",    u"Wb",    u"dB",    u"mL",      u"rad",
    u"sr",     u"lm",        u"lx",         u"Gy",    u"Bq",     u"m/s",   u"km/s",  u"m/h",     u"km/h",
    u"m/s\u00B2", u"rad/s",  u"r/s",        u"r/min", u"Kg\u2219m/s", u"N/C", u"J/(kg\u2219\u2103)",
    u"J/(mol\u2219\u2103)", u"J/kg", u"kg\u2219m\u00B2", u"1/s", u"J/K", u"C/m", u"kg/m", u"F/m",
    u"C\u2219m", u"H/m",     u"A/m",        u"kg/mol", u"J\u2219s", u"mol\u2219K", u"J/K",
};

const int kMathWordMax = 10;

int MathWordLength(const WCHAR* w)
{
    int n = 0;
    while (w[n]) n++;
    return n;
}

// Code unit by code unit; a word that begins a longer one sorts first.
int MathWordCompare(const WCHAR* a, int na, const WCHAR* b, int nb)
{
    // Reading stops at the shorter length, so a prefix cut from longer text needs no terminating
    // zero.
    const int n = std::min(na, nb);
    for (int i = 0; i < n; i++)
        if (a[i] != b[i]) return (WORD)a[i] < (WORD)b[i] ? -1 : 1;
    return na < nb ? -1 : na > nb ? 1 : 0;
}
} // namespace

esMathWordList::esMathWordList(int kind) : m_nKind(kind)
{
    // Build appends to m_sorted without clearing it, so it must run once per object.
    Build();
}

void esMathWordList::Build()
{
    if (m_nKind == FUNCTIONS)
        m_words.assign(std::begin(kMathFunctionWords), std::end(kMathFunctionWords));
    else
        m_words.assign(std::begin(kMathUnitWords), std::end(kMathUnitWords));
    for (const WCHAR* w : m_words)
    {
        const int n = MathWordLength(w);
        if (n < 1 || n > kMathWordMax) continue;
        m_sorted.push_back(w);
        m_nLongest = std::max(m_nLongest, n);
    }
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const WCHAR* a, const WCHAR* b) {
        return MathWordCompare(a, MathWordLength(a), b, MathWordLength(b)) < 0;
    });
    m_nCount = (int)m_sorted.size();
    for (int i = 0; i < m_nCount; i++)
    {
        const WCHAR* w = m_sorted[(size_t)i];
        m_sortedLength.push_back(MathWordLength(w));
        // The length is already stored, which keeps both arrays parallel; a word such as μA gets
        // no pair or range, so Lookup finds it but Match does not.
        if (w[0] >= 128) continue;
        // One bit per second unit: for "cos", 'o' is 111, which sets bit 7 of byte 13 in the row
        // of 'c'.
        if (m_sortedLength.back() >= 2 && w[1] < 128) m_pairs[w[0]][w[1] >> 3] |= (unsigned char)(1 << (w[1] & 7));
        short* run = m_firstRun[w[0]];
        // Equal ends mean an empty range; sorting keeps words with one first unit adjacent, so a
        // single range holds them.
        if (run[0] == run[1]) run[0] = (short)i;
        run[1] = (short)(i + 1);
    }
}

// Returns the length for a whole word, 1 for a proper beginning of one and 0 otherwise: "cos"
// gives 3, "si" gives 1.
int esMathWordList::Lookup(const WCHAR* prefix, int length) const
{
    if (!prefix || length <= 0 || !m_nCount) return 0;
    int lo = 0, hi = m_nCount - 1, mid = 0;
    while (lo <= hi)
    {
        mid = (lo + hi) / 2;
        const int c = MathWordCompare(prefix, length, m_sorted[mid], m_sortedLength[mid]);
        if (c == 0) return length;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // This is the first word sorting after the prefix. Words that begin with the prefix follow it
    // directly, so testing one is enough: "arc" lands on "arccos".
    const int at = mid < lo ? mid + 1 : mid;
    if (at >= m_nCount) return 0;
    const WCHAR* word = m_sorted[at];
    const int n = m_sortedLength[at];
    if (length >= n) return 0;
    for (int i = 0; i < length; i++)
        if (word[i] != prefix[i]) return 0;
    return 1;
}

// Returns the longest word's length or 0; among functions, "dx" gives 1 for the 'd' alone, as it
// does before u, v, y and z.
int esMathWordList::Match(const WCHAR* text, int available) const
{
    if (!text || available < 2 || m_nLongest < 2 || !IsLetter(text[0])) return 0;
    const bool differential = m_nKind == FUNCTIONS && text[0] == u'd';
    // A second unit past ASCII is neither a letter nor '/': no word goes on there.
    const WCHAR second = text[1];
    if (second >= 128 || !(m_pairs[text[0]][second >> 3] & (1 << (second & 7))))
    {
        if (differential)
            for (const WCHAR* p = u"uvxyz"; *p; p++)
                if (second == *p) return 1;
        return 0;
    }
    const int n = std::min(available, m_nLongest);
    int result = 0;
    // The sorted words that begin with text's first i units stand together: each longer prefix
    // narrows that run instead of searching the list again (the answers are Lookup's). Letters
    // are ASCII, so the first unit's run is kept.
    int lo = m_firstRun[text[0]][0], hi = m_firstRun[text[0]][1];
    for (int i = 1; i < n && lo < hi; i++)
    {
        // A superscript ends the scan, so "m/s²" yields 3, the length of "m/s".
        if (!IsLetter(text[i]) && text[i] != u'/') break;
        while (lo < hi && (m_sortedLength[lo] <= i || m_sorted[lo][i] != text[i])) lo++;
        while (hi > lo && (m_sortedLength[hi - 1] <= i || m_sorted[hi - 1][i] != text[i])) hi--;
        if (lo == hi) break;
        // The shortest word left stands at lo, so only it can end here. "cosh" gives 3 at "cos",
        // then 4; "cosx" keeps 3.
        if (m_sortedLength[lo] == i + 1) result = i + 1;
    }
    if (!result && differential)
        for (const WCHAR* p = u"uvxyz"; *p; p++)
            if (text[1] == *p) return 1;
    return result;
}

const esMathWordList& esMathWordList::Functions()
{
    static const esMathWordList list(FUNCTIONS);
    return list;
}

const esMathWordList& esMathWordList::Units()
{
    static const esMathWordList list(UNITS);
    return list;
}
