// The expression finder (esRegFinder): ECMAScript patterns rewritten into ICU's syntax with
// ECMAScript's meanings, and the search loop over ICU's engine.
//
// ICU's syntax differs from ECMAScript's where it matters here: its ^, $ and . know more line
// ends (VT and FF, which the buffer uses as marks, among them), its \d, \w, \s and \b are
// Unicode-wide, \v means all vertical space, and it accepts possessive quantifiers, inline flags
// and set operators that ECMAScript rejects or reads literally. So the pattern is rewritten piece
// by piece: classes and character escapes become explicit sets and code points, anchors and word
// boundaries become lookarounds, and what ECMAScript does not accept fails the compilation.
#include <algorithm>
#include <string>
#include <unicode/uregex.h>
#include <unicode/utypes.h>
#include "document/edit/esfinder.h"

namespace esregfinder_detail
{
// The engine stops a search after about this many ten-thousand steps (of the order of a second)
// and when its backtracking stack (on the heap) reaches this size.
const int32_t kTimeLimit = 1000;
const int32_t kStackLimit = 8 * 1024 * 1024;

// Stands outside the stretch at an end that is not the line's: anchors fail there, lookarounds
// and word boundaries see a non-word character.
const WCHAR kOutside = 0xFFFF;

// ECMAScript's classes as the contents of ICU sets.
const char16_t kDigitSet[] = u"0-9";
const char16_t kWordSet[] = u"A-Za-z0-9_";
const char16_t kSpaceSet[] =
    u"\\x{09}-\\x{0D}\\x{20}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";
const char16_t kAnyChar[] = u"[^\\x{0A}\\x{0D}\\x{2028}\\x{2029}]";
const char16_t kLineStart[] = u"(?<![\\s\\S])";
const char16_t kLineEnd[] = u"(?![\\s\\S])";
const char16_t kBoundary[] = u"(?:(?<=[A-Za-z0-9_])(?![A-Za-z0-9_])|(?<![A-Za-z0-9_])(?=[A-Za-z0-9_]))";
const char16_t kNoBoundary[] = u"(?:(?<=[A-Za-z0-9_])(?=[A-Za-z0-9_])|(?<![A-Za-z0-9_])(?![A-Za-z0-9_]))";

// The engine calls this every few thousand steps inside a match; FALSE stops the match.
UBool U_CALLCONV EngineTick(const void* context, int32_t)
{
    return static_cast<const esRegFinder*>(context)->ShouldStop() ? false : true;
}

int EscapeHexDigit(WCHAR c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendIcuCodePoint(std::u16string& out, unsigned c)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    out += u"\\x{";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
    out += u'}';
}

// One ECMAScript pattern read piece by piece into ICU's syntax.
class EcmaPattern
{
public:
    EcmaPattern(const WCHAR* p, int n) : m_p(p), m_n(n), m_i(0), m_nGroups(CountGroups()) {}
    // False when the pattern is not ECMAScript (unbalanced groups and the like are left to
    // ICU's compiler, which refuses them as well).
    bool Translate(std::u16string& out);

private:
    // A class item: one code unit, or a class escape given as set contents.
    struct ClassAtom
    {
        bool isChar;
        unsigned ch;
        std::u16string set;
    };

    WCHAR At(int i) const { return i < m_n ? m_p[i] : 0; }
    bool Escape(std::u16string& out, bool& canRepeat);
    bool Class(std::u16string& out);
    bool ClassItem(ClassAtom& atom);
    bool Group(std::u16string& out);
    // The length of a quantifier at m_i ({n}, {n,}, {n,m} or one of * + ?); 0 for a brace that
    // begins none.
    int QuantifierLength() const;
    // The escape at m_i (behind the backslash) that stands for one code unit; m_i moves behind
    // it. -1 for a malformed escape.
    int CharEscape(bool inClass);
    // A class escape at m_i (d D w W s S): its set contents (nested for the negated ones).
    bool ClassEscape(std::u16string& set) const;
    // A group name at m_i up to its '>'; the name with the '>', or empty when there is none.
    std::u16string Name() const;
    // The capturing groups of the whole pattern (numbered and named).
    int CountGroups() const;

    const WCHAR* m_p;
    int m_n;
    int m_i;
    int m_nGroups;
};

int EcmaPattern::CountGroups() const
{
    int groups = 0;
    bool inClass = false;
    for (int i = 0; i < m_n; i++)
    {
        const WCHAR c = m_p[i];
        if (c == '\\')
            i++;
        else if (inClass)
            inClass = c != ']';
        else if (c == '[')
        {
            inClass = true;
            if (At(i + 1) == '^') i++;
        }
        else if (c == '(' && (At(i + 1) != '?' || (At(i + 2) == '<' && At(i + 3) != '=' && At(i + 3) != '!')))
            groups++;
    }
    return groups;
}

bool EcmaPattern::Translate(std::u16string& out)
{
    // ICU refuses an empty pattern; ECMAScript's matches the empty text.
    if (m_n == 0)
    {
        out = u"(?:)";
        return true;
    }
    bool canRepeat = false;
    while (m_i < m_n)
    {
        const WCHAR c = m_p[m_i];
        switch (c)
        {
        case '\\':
            if (!Escape(out, canRepeat)) return false;
            break;
        case '[':
            if (!Class(out)) return false;
            canRepeat = true;
            break;
        case '(':
            if (!Group(out)) return false;
            canRepeat = false;
            break;
        case ')':
            out += u')';
            m_i++;
            canRepeat = true;
            break;
        case '|':
            out += u'|';
            m_i++;
            canRepeat = false;
            break;
        case '.':
            out += kAnyChar;
            m_i++;
            canRepeat = true;
            break;
        case '^':
            out += kLineStart;
            m_i++;
            canRepeat = false;
            break;
        case '$':
            out += kLineEnd;
            m_i++;
            canRepeat = false;
            break;
        case '*':
        case '+':
        case '?':
        case '{':
        {
            const int len = QuantifierLength();
            if (len == 0)
            {
                // A brace that begins no quantifier is itself.
                out += u"\\{";
                m_i++;
                canRepeat = true;
                break;
            }
            // Nothing to repeat, or a quantifier on a quantifier (ICU's possessive forms).
            if (!canRepeat) return false;
            out.append(m_p + m_i, (size_t)len);
            m_i += len;
            if (At(m_i) == '?')
            {
                out += u'?';
                m_i++;
            }
            canRepeat = false;
            break;
        }
        case '}':
        case ']':
            out += u'\\';
            out += c;
            m_i++;
            canRepeat = true;
            break;
        default:
            out += c;
            m_i++;
            canRepeat = true;
            break;
        }
    }
    return true;
}

int EcmaPattern::QuantifierLength() const
{
    if (m_p[m_i] != '{') return 1;
    int i = m_i + 1;
    const int digits = i;
    while (i < m_n && m_p[i] >= '0' && m_p[i] <= '9') i++;
    if (i == digits) return 0;
    if (At(i) == ',')
    {
        i++;
        while (i < m_n && m_p[i] >= '0' && m_p[i] <= '9') i++;
    }
    return At(i) == '}' ? i + 1 - m_i : 0;
}

bool EcmaPattern::Escape(std::u16string& out, bool& canRepeat)
{
    m_i++;
    if (m_i >= m_n) return false;
    const WCHAR e = m_p[m_i];
    canRepeat = true;
    std::u16string set;
    if (ClassEscape(set))
    {
        m_i++;
        if (set[0] == u'[')
            out += set;
        else
            out += u'[' + set + u']';
        return true;
    }
    if (e == 'b' || e == 'B')
    {
        m_i++;
        out += e == 'b' ? kBoundary : kNoBoundary;
        canRepeat = false;
        return true;
    }
    if (e >= '1' && e <= '9')
    {
        // A back reference takes all its digits and names a group of the pattern, before or
        // after it; ICU would take fewer digits, so the group keeps the rest from joining it.
        int group = 0;
        out += u"(?:\\";
        while (m_i < m_n && m_p[m_i] >= '0' && m_p[m_i] <= '9')
        {
            group = std::min(group * 10 + (m_p[m_i] - '0'), 100000);
            out += m_p[m_i++];
        }
        out += u')';
        return group <= m_nGroups;
    }
    if (e == 'k' && At(m_i + 1) == '<')
    {
        m_i++;
        const std::u16string name = Name();
        if (name.empty()) return false;
        out += u"\\k" + name;
        m_i += (int)name.size();
        return true;
    }
    const int c = CharEscape(false);
    if (c < 0) return false;
    AppendIcuCodePoint(out, (unsigned)c);
    return true;
}

bool EcmaPattern::ClassEscape(std::u16string& set) const
{
    // Each class letter, its capital the class's complement.
    static const struct
    {
        char16_t letter, complement;
        const char16_t* set;
    } kClasses[] = {{u'd', u'D', kDigitSet}, {u'w', u'W', kWordSet}, {u's', u'S', kSpaceSet}};
    for (const auto& c : kClasses)
    {
        if (m_p[m_i] == c.letter) set = c.set;
        else if (m_p[m_i] == c.complement) set = std::u16string(u"[^") + c.set + u"]";
        else continue;
        return true;
    }
    return false;
}

int EcmaPattern::CharEscape(bool inClass)
{
    const WCHAR e = m_p[m_i++];
    switch (e)
    {
    case 'f':
        return 0x0C;
    case 'n':
        return 0x0A;
    case 'r':
        return 0x0D;
    case 't':
        return 0x09;
    case 'v':
        return 0x0B;
    case 'b':
        // Only inside a class: the backspace.
        return inClass ? 0x08 : 'b';
    case '0':
        // \0 is NUL; octal escapes are not ECMAScript's.
        return At(m_i) >= '0' && At(m_i) <= '9' ? -1 : 0;
    case 'c':
    {
        const WCHAR x = At(m_i);
        if (m_i >= m_n || !((x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z'))) return -1;
        m_i++;
        return x % 32;
    }
    case 'x':
    case 'u':
    {
        const int digits = e == 'x' ? 2 : 4;
        int v = 0;
        for (int k = 0; k < digits; k++)
        {
            const int h = m_i < m_n ? EscapeHexDigit(m_p[m_i]) : -1;
            if (h < 0) return -1;
            v = v * 16 + h;
            m_i++;
        }
        return v;
    }
    default:
        // Any other escaped character stands for itself.
        return e;
    }
}

bool EcmaPattern::Class(std::u16string& out)
{
    m_i++;
    bool negated = false;
    if (At(m_i) == '^')
    {
        negated = true;
        m_i++;
    }
    if (At(m_i) == ']')
    {
        // [] matches nothing, [^] everything.
        m_i++;
        out += negated ? u"[\\s\\S]" : u"(?!)";
        return true;
    }
    std::u16string body;
    for (;;)
    {
        if (m_i >= m_n) return false;
        if (m_p[m_i] == ']')
        {
            m_i++;
            break;
        }
        ClassAtom first;
        if (!ClassItem(first)) return false;
        const bool dash = At(m_i) == '-' && m_i + 1 < m_n && m_p[m_i + 1] != ']';
        if (!dash)
        {
            if (first.isChar)
                AppendIcuCodePoint(body, first.ch);
            else
                body += first.set;
            continue;
        }
        m_i++;
        ClassAtom second;
        if (!ClassItem(second)) return false;
        if (first.isChar && second.isChar)
        {
            if (second.ch < first.ch) return false;
            AppendIcuCodePoint(body, first.ch);
            body += u'-';
            AppendIcuCodePoint(body, second.ch);
            continue;
        }
        // A class escape ends no range: both items and the dash itself.
        for (const ClassAtom* a : {&first, &second})
        {
            if (a->isChar)
                AppendIcuCodePoint(body, a->ch);
            else
                body += a->set;
        }
        AppendIcuCodePoint(body, '-');
    }
    out += negated ? u"[^" : u"[";
    out += body;
    out += u']';
    return true;
}

bool EcmaPattern::ClassItem(ClassAtom& atom)
{
    atom.isChar = true;
    atom.set.clear();
    if (m_p[m_i] != '\\')
    {
        atom.ch = m_p[m_i++];
        return true;
    }
    m_i++;
    if (m_i >= m_n) return false;
    if (ClassEscape(atom.set))
    {
        m_i++;
        atom.isChar = false;
        return true;
    }
    const int c = CharEscape(true);
    if (c < 0) return false;
    atom.ch = (unsigned)c;
    return true;
}

bool EcmaPattern::Group(std::u16string& out)
{
    if (At(m_i + 1) != '?')
    {
        out += u'(';
        m_i++;
        return true;
    }
    const WCHAR k = At(m_i + 2);
    if (k == ':' || k == '=' || k == '!')
    {
        out.append(m_p + m_i, 3);
        m_i += 3;
        return true;
    }
    if (k == '<')
    {
        const WCHAR l = At(m_i + 3);
        if (l == '=' || l == '!')
        {
            out.append(m_p + m_i, 4);
            m_i += 4;
            return true;
        }
        m_i += 2;
        const std::u16string name = Name();
        if (name.empty()) return false;
        out += u"(?" + name;
        m_i += (int)name.size();
        return true;
    }
    // Inline flags, atomic groups and comments are ICU's, not ECMAScript's.
    return false;
}

std::u16string EcmaPattern::Name() const
{
    // m_i stands on the '<'.
    int i = m_i + 1;
    while (i < m_n && ((m_p[i] >= 'A' && m_p[i] <= 'Z') || (m_p[i] >= 'a' && m_p[i] <= 'z') ||
                       (m_p[i] >= '0' && m_p[i] <= '9')))
        i++;
    if (i == m_i + 1 || i >= m_n || m_p[i] != '>') return std::u16string();
    return std::u16string(m_p + m_i, m_p + i + 1);
}
} // namespace esregfinder_detail

using namespace esregfinder_detail;

esRegFinder::esRegFinder(const zwstr& pattern, unsigned long options)
    : esFinder((DWORD)options), m_pRegex(nullptr),
      m_nSelector((int)((options & ES_FIND_SUBMATCH_MASK) >> ES_FIND_SUBMATCH_SHIFT)), m_bAborted(0), m_input(64)
{
    std::u16string icu;
    if (!EcmaPattern(pattern.GetString(), pattern.GetLength()).Translate(icu)) return;
    UParseError where;
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* regex = uregex_open(icu.data(), (int32_t)icu.size(), 0, &where, &status);
    if (U_SUCCESS(status)) uregex_setTimeLimit(regex, kTimeLimit, &status);
    if (U_SUCCESS(status)) uregex_setStackLimit(regex, kStackLimit, &status);
    if (U_SUCCESS(status)) uregex_setMatchCallback(regex, EngineTick, this, &status);
    if (U_FAILURE(status))
    {
        if (regex) uregex_close(regex);
        return;
    }
    m_pRegex = regex;
}

esRegFinder::~esRegFinder()
{
    if (m_pRegex) uregex_close(m_pRegex);
}

void esRegFinder::Abort(int status)
{
    // A stop asked for is no limit of the engine's.
    if (!m_bAborted && status != U_REGEX_STOPPED_BY_CALLER)
        PlatformDiagnostic("search", "a regular-expression search stopped at the engine's limit (%s)",
                           u_errorName((UErrorCode)status));
    m_bAborted = 1;
}

int esRegFinder::OnSearch()
{
    const int n = (int)m_buffer.GetCount();
    if (n == 0 || !m_pRegex) return 0;
    const int lead = (m_dwBoundary & 1) ? 1 : 0;
    m_input.Clear();
    if (lead) m_input.Add(kOutside);
    m_input.AppendArray(m_buffer);
    if (m_dwBoundary & 2) m_input.Add(kOutside);

    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(m_pRegex, m_input.GetPointer(0), (int32_t)m_input.GetCount(), &status);
    // Each search runs in a region of the input; lookarounds see past it, anchors only the
    // input's own ends.
    uregex_useTransparentBounds(m_pRegex, true, &status);
    uregex_useAnchoringBounds(m_pRegex, false, &status);
    int begin = 0;
    int emptyAt = -1;
    while (U_SUCCESS(status) && begin <= n)
    {
        uregex_setRegion(m_pRegex, lead + begin, lead + n, &status);
        if (!uregex_findNext(m_pRegex, &status) || U_FAILURE(status)) break;
        const int s = uregex_start(m_pRegex, 0, &status) - lead;
        const int e = uregex_end(m_pRegex, 0, &status) - lead;
        if (U_FAILURE(status)) break;
        // An empty occurrence is not found twice at one place; a rejected word is searched past
        // its start (the same search again would find it again).
        if ((s == e && s == emptyAt) || ((m_dwOptions & ES_FIND_WHOLEWORD) && !IsWholeWord(s, e - s)))
        {
            begin = s + 1;
            continue;
        }
        TakeOccurrence(s, e, lead);
        emptyAt = s == e ? s : -1;
        begin = e;
        if (begin >= n) break;
    }
    if (U_FAILURE(status)) Abort(status);
    return (int)m_results.GetCount();
}

void esRegFinder::TakeOccurrence(int s, int e, int lead)
{
    const int start = GetPos(s);
    const int end = GetPos(e);
    // Only an empty occurrence behind a paragraph's end mark can start there.
    if (start > (m_pLine ? m_pLine->length() : (int)m_buffer.GetCount())) return;
    UErrorCode status = U_ZERO_ERROR;
    const int groups = uregex_groupCount(m_pRegex, &status);
    if (m_nSelector == 4)
    {
        if (start <= end) AddMatch(s, e);
        return;
    }
    if (m_nSelector == 0)
    {
        if (start >= end) return;
        esMatch* match = new esMatch(m_pLine, start, end);
        // A group that took no part stands at the buffer's end, as the standard library leaves it.
        const int none = GetPos((int)m_buffer.GetCount());
        for (int g = 1; g <= groups; g++)
        {
            const int gs = uregex_start(m_pRegex, g, &status);
            const int ge = uregex_end(m_pRegex, g, &status);
            if (U_FAILURE(status) || gs < 0)
                match->Add(MATCHINFO{m_pLine, none, none, 0});
            else
                match->Add(MATCHINFO{m_pLine, GetPos(gs - lead), GetPos(ge - lead), 1});
        }
        m_results.Push(match);
        return;
    }
    if (m_nSelector > groups) return;
    const int gs = uregex_start(m_pRegex, m_nSelector, &status);
    const int ge = uregex_end(m_pRegex, m_nSelector, &status);
    if (U_FAILURE(status) || gs < 0) return;
    if (GetPos(gs - lead) < GetPos(ge - lead)) AddMatch(gs - lead, ge - lead);
}

int esRegFinder::CheckMatch()
{
    const int n = (int)m_buffer.GetCount();
    if (n == 0 || !m_pRegex) return 0;
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(m_pRegex, m_buffer.GetPointer(0), n, &status);
    const UBool whole = uregex_matches(m_pRegex, -1, &status);
    if (U_FAILURE(status))
    {
        Abort(status);
        return 0;
    }
    return whole ? 1 : 0;
}
