// The finder base (buffer preparation, folding, word test), the literal finder and the search
// term; the expression finder is in esregfinder.cpp.
#include "document/edit/esfinder.h"
#include <algorithm>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "document/edit/esspider.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"

namespace esfinder_detail
{
// The marks of line starts and ends in an expression's buffer.
const WCHAR kMarkLF = 0x0A;
const WCHAR kMarkVT = 0x0B;
const WCHAR kMarkFF = 0x0C;
const WCHAR kMarkCR = 0x0D;
} // namespace esfinder_detail

using namespace esfinder_detail;

// ------------------------------------------------ esFinder

esFinder::esFinder(DWORD options) : m_dwOptions(options), m_pLine(nullptr), m_buffer(64), m_positions(64), m_dwBoundary(0)
{
}

esFinder::~esFinder()
{
    for (esMatch* m : m_spare) delete m;
}

void esFinder::Recycle(esMatch* match)
{
    if (!match) return;
    // A few lines' worth is all a walk ever has in hand at once.
    if (m_spare.size() >= 256)
    {
        delete match;
        return;
    }
    m_spare.push_back(match);
}

esMatch* esFinder::NewMatch()
{
    if (m_spare.empty()) return new esMatch(1u);
    esMatch* match = m_spare.back();
    m_spare.pop_back();
    match->Clear();
    return match;
}

int esFinder::GetReplaceInfo(const zwstr&, zwstr&)
{
    return 0;
}

int esFinder::Search(const WCHAR* text)
{
    Reset(text, text ? unicode_string_manager::StrLen(text) : 0);
    OnSearch();
    return (int)m_results.GetCount();
}

int esFinder::Search(const zwstr& text)
{
    Reset(text.GetString(), text.GetLength());
    OnSearch();
    return (int)m_results.GetCount();
}

int esFinder::Search(esTextLine* line, int from, int to)
{
    Reset(line, from, to);
    OnSearch();
    return (int)m_results.GetCount();
}

int esFinder::IsMatch(const WCHAR* text)
{
    Reset(text, text ? unicode_string_manager::StrLen(text) : 0);
    return CheckMatch();
}

int esFinder::IsMatch(const zwstr& text)
{
    Reset(text.GetString(), text.GetLength());
    return CheckMatch();
}

int esFinder::IsMatch(esTextLine* line, int from, int to)
{
    Reset(line, from, to);
    return CheckMatch();
}

int esFinder::InPara() const
{
    return m_pLine && m_pLine->Is(ES_TYPE_PARA) ? 1 : 0;
}

namespace
{
// 1 when codes [0, n) hold a mark that is neither a tab nor a line break.
int HasMarks(const WCHAR* codes, int n)
{
    int k = 0;
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi16(31), tab = _mm_set1_epi16(9), lineBreak = _mm_set1_epi16(10);
    __m128i marks = _mm_setzero_si128();
    for (; k + 8 <= n; k += 8)
    {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + k));
        // Codes up to 31 saturate to 0; the tab and the line break are taken out again.
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(c, top), _mm_setzero_si128());
        const __m128i allowed = _mm_or_si128(_mm_cmpeq_epi16(c, tab), _mm_cmpeq_epi16(c, lineBreak));
        marks = _mm_or_si128(marks, _mm_andnot_si128(allowed, low));
    }
    if (_mm_movemask_epi8(marks)) return 1;
#endif
    WCHAR marks1 = 0;
    for (; k < n; k++)
    {
        const WCHAR c = codes[k];
        marks1 |= (WCHAR)((c < 32) & (c != 9) & (c != 10));
    }
    return marks1 ? 1 : 0;
}

// CombChar's folding, inlined where every character of a line is folded.
inline WCHAR Fold(WCHAR ch, DWORD options)
{
    if (ch < 0x41) return ch;
    if (!(options & ES_FIND_MATCHCASE) && ((ch >= 'A' && ch <= 'Z') || (ch >= 0xFF21 && ch <= 0xFF3A))) ch += 0x20;
    if (options & ES_FIND_MATCHWIDTH) return ch;
    if (ch == 0x3000) return 0x20;
    if (ch >= 0xFF01 && ch <= 0xFF5E) return (WCHAR)(ch - 0xFEE0);
    return ch;
}
} // namespace

WCHAR esFinder::CombChar(WCHAR ch, DWORD options)
{
    return Fold(ch, options);
}

void esFinder::MakeSearchString(zwstr& text, WORD options)
{
    if ((options & ES_FIND_MATCHCASE) && (options & ES_FIND_MATCHWIDTH)) return;
    for (int i = 0; i < text.GetLength(); i++) text[i] = CombChar(text[i], options);
}

void esFinder::OnReset()
{
    m_buffer.Clear();
    m_positions.Clear();
    // Clearing gives the stack's room back: an empty one keeps it for the next line.
    if (!m_results.IsEmpty()) m_results.Clear();
    m_pLine = nullptr;
    m_dwBoundary = 0;
    m_pChars = nullptr;
    m_nChars = 0;
    m_nDirect = -1;
}

void esFinder::Reserve(int n)
{
    // Growing the count zero-fills what it adds: done once per longest stretch, not per line.
    if (n <= m_nReserved) return;
    m_nReserved = n;
    m_buffer.SetCount((unsigned)n);
    m_positions.SetCount((unsigned)n + 1);
    m_buffer.Clear();
    m_positions.Clear();
}

void esFinder::Reset(const WCHAR* text, int n)
{
    OnReset();
    if (!text) return;
    Reserve(n);
    for (int i = 0; i < n; i++) Put(CombChar(text[i], m_dwOptions), i);
    m_positions.Add(n);
    m_pChars = m_buffer.GetPointer(0);
    m_nChars = (int)m_buffer.GetCount();
}

void esFinder::Reset(esTextLine* line, int from, int to)
{
    OnReset();
    if (!line || from >= to) return;
    m_pLine = line;
    if (!line->IsFirstPos(from)) m_dwBoundary |= 1;
    if (!line->IsLastPos(to)) m_dwBoundary |= 2;
    const int length = line->length();
    const int last = std::min(to, length);
    const int start = std::max(from, 0);
    if (m_bInPlace && last > start)
    {
        // Most stretches hold no marks: searched where they lie or in a folded copy, the
        // element at k being the position start + k.
        const WCHAR* codes = line->GetCharsInPlace(start, last - start);
        const int n = last - start;
        const DWORD options = m_dwOptions;
        // Marks other than tab and line break are in the way, and so is whatever Fold changes:
        // capitals unless the case counts, full-width forms and the ideographic space unless
        // the width counts. Without branches and in 16 bits, so that the compiler works on
        // eight codes at a time.
        const WCHAR caseStep = (options & ES_FIND_MATCHCASE) ? 0 : 0x20;
        const WCHAR widens = (options & ES_FIND_MATCHWIDTH) ? 0 : 0xFFFF;
        if (!caseStep && !widens)
        {
            // Nothing folds: the text is searched where it lies.
            if (!HasMarks(codes, n))
            {
                m_pChars = codes;
                m_nChars = n;
                m_nDirect = start;
                return;
            }
        }
        else
        {
            // Folding changes codes one for one: a folded copy keeps the positions of the text.
            if (m_folded.size() < (size_t)n) m_folded.resize((size_t)n);
            WCHAR* out = m_folded.data();
            WCHAR marks = 0;
            for (int k = 0; k < n; k++)
            {
                const WCHAR c = codes[k];
                marks |= (WCHAR)((c < 32) & (c != 9) & (c != 10));
                // Fold's case step first, then its width step on the result.
                const bool upper = (WCHAR)(c - u'A') < 26 || (WCHAR)(c - 0xFF21) < 26;
                const WCHAR lower = (WCHAR)(c + (upper ? caseStep : 0));
                const WCHAR wide = (WCHAR)((WCHAR)(lower - 0xFF01) < 0x5E ? widens : 0);
                const WCHAR space = (WCHAR)(lower == 0x3000 ? widens : 0);
                const WCHAR narrowed = (WCHAR)(lower - (wide & 0xFEE0));
                out[k] = (WCHAR)((narrowed & ~space) | (0x20 & space));
            }
            if (!marks)
            {
                m_pChars = out;
                m_nChars = n;
                m_nDirect = start;
                return;
            }
        }
    }
    // The marks add at most six elements.
    Reserve(std::max(last - std::max(from, 0), 0) + 6);
    const bool marks = (m_dwOptions & ES_FIND_REGEX) != 0;
    if (marks && !(m_dwBoundary & 1)) PutLineStart(line);

    // The stretch's codes in one copy, written straight into the buffer: reading and putting
    // them one by one cost a third of a find-all.
    m_codes.resize((size_t)std::max(last - start, 0));
    const int n = line->GetChars(start, (int)m_codes.size(), m_codes.data());
    const unsigned base = m_buffer.GetCount();
    m_buffer.SetCount(base + (unsigned)n);
    m_positions.SetCount(base + (unsigned)n);
    WCHAR* out = m_buffer.GetPointer(base);
    int* at = m_positions.GetPointer(base);
    int w = 0;
    for (int k = 0; k < n; k++)
    {
        const int i = start + k;
        WCHAR c = m_codes[(size_t)k];
        if (c >= 32)
            c = Fold(c, m_dwOptions);
        else if (c == ES_CHR_OBJECT)
        {
            // A damaged placeholder without its object still holds its place.
            const esChrObj* obj = line->GetChrObj(i);
            if (obj) c = obj->GetSearchChar(c);
        }
        else if (c == ES_CHR_BOOKMARK)
            c = kMarkVT;
        else if (c != 9 && c != 10)
            continue; // Anchors, notes and other marks are invisible to searches.
        out[w] = c;
        at[w++] = i;
    }
    m_buffer.SetCount(base + (unsigned)w);
    m_positions.SetCount(base + (unsigned)w);

    if (marks && !(m_dwBoundary & 2))
    {
        PutLineEnd(line);
        m_positions.Add(InPara() ? length + 1 : length);
    }
    else
        m_positions.Add(last);
    m_pChars = m_buffer.GetPointer(0);
    m_nChars = (int)m_buffer.GetCount();
}

void esFinder::PutLineStart(esTextLine* line)
{
    if (!line->Is(ES_TYPE_PARA))
    {
        Put(kMarkFF, 0);
        Put(kMarkLF, 0);
        return;
    }
    const esLineHead* head = line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line)->GetLineHead() : nullptr;
    const bool bullet = head && head->GetBullet();
    const int p = bullet ? -1 : 0;
    if (head && head->GetParaTag()) Put(kMarkVT, p);
    Put(kMarkCR, p);
    Put(kMarkLF, p);
    if (bullet) Put(kMarkVT, p);
}

void esFinder::PutLineEnd(esTextLine* line)
{
    const int length = line->length();
    Put(kMarkLF, length);
    if (line->Is(ES_TYPE_PARA)) Put(kMarkCR, length);
}

int esFinder::GetPos(int index) const
{
    if (m_nDirect >= 0) return m_nDirect + std::clamp(index, 0, m_nChars);
    const int n = (int)m_positions.GetCount();
    if (n == 0) return 0;
    return m_positions[(unsigned)std::clamp(index, 0, n - 1)];
}

int esFinder::CheckEntireMatch(int index, int neighbour) const
{
    const int n = m_nChars;
    if (neighbour < 0 || neighbour >= n || index < 0 || index >= n) return 1;
    return esText::GetWordClass(m_pChars[index]) != esText::GetWordClass(m_pChars[neighbour]) ? 1 : 0;
}

int esFinder::IsWholeWord(int s, int n) const
{
    return CheckEntireMatch(s, s - 1) && CheckEntireMatch(s + n - 1, s + n);
}

void esFinder::AddMatch(int s, int e)
{
    // Room for exactly the one range: a find all hands thousands of these to its selection.
    esMatch* match = NewMatch();
    match->Add(MATCHINFO{m_pLine, GetPos(s), GetPos(e), 1});
    m_results.Push(match);
}

// ------------------------------------------------ esTxtFinder

namespace
{
const size_t kNone = (size_t)-1;

// The first occurrence of pattern (m > 0 codes) in text at or after from, kNone when there is
// none. Places whose first and last codes both agree are found eight at a time, then compared
// whole.
size_t FindFrom(const WCHAR* text, size_t n, const WCHAR* pattern, size_t m, size_t from)
{
    if (n < m) return kNone;
    const size_t starts = n - m + 1;
    size_t s = from;
    // The codes between the first and the last, compared in line: a call here would make the
    // loop below keep its registers on the stack.
    auto rest = [&](size_t at) {
        for (size_t k = 1; k + 1 < m; k++)
            if (text[at + k] != pattern[k]) return false;
        return true;
    };
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16((short)pattern[0]);
    const __m128i last = _mm_set1_epi16((short)pattern[m - 1]);
    for (; s + 8 <= starts; s += 8)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + s + m - 1));
        // Two mask bits per code.
        unsigned mask = (unsigned)_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last)));
        while (mask)
        {
            const size_t at = s + (size_t)(__builtin_ctz(mask) / 2);
            if (rest(at)) return at;
            mask &= mask - 1;
            mask &= mask - 1;
        }
    }
#endif
    for (; s < starts; s++)
        if (text[s] == pattern[0] && text[s + m - 1] == pattern[m - 1] && rest(s)) return s;
    return kNone;
}
} // namespace

esTxtFinder::esTxtFinder(const zwstr& pattern, unsigned long options) : esFinder((DWORD)options), m_strPattern(pattern)
{
    m_bInPlace = 1;
}

int esTxtFinder::OnSearch()
{
    const size_t n = (size_t)CharCount();
    const size_t m = (size_t)m_strPattern.GetLength();
    if (n == 0 || m == 0) return 0;
    const WCHAR* text = Chars();
    const WCHAR* pattern = m_strPattern.GetString();
    const bool whole = (m_dwOptions & ES_FIND_WHOLEWORD) != 0;
    for (size_t i = 0; i + m <= n;)
    {
        const size_t s = FindFrom(text, n, pattern, m, i);
        if (s == kNone) break;
        if (whole && !IsWholeWord((int)s, (int)m))
        {
            i = s + 1;
            continue;
        }
        AddMatch((int)s, (int)(s + m));
        i = s + m;
    }
    return (int)m_results.GetCount();
}

int esTxtFinder::CheckMatch()
{
    const unsigned n = (unsigned)CharCount();
    if (n == 0 || n != (unsigned)m_strPattern.GetLength()) return 0;
    return std::u16string_view(Chars(), n) == std::u16string_view(m_strPattern.GetString(), n) ? 1 : 0;
}

// ------------------------------------------------ esSearchItem

esSearchItem::esSearchItem(const WCHAR* text, unsigned long options) : m_dwOptions((DWORD)options), m_strText(text)
{
    esSpider::CheckSearchText(m_strText, m_dwOptions);
}
