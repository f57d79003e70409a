// The framework's string over std::u16string.
#include "platform/mfc/src/mfc_internal.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace
{
const char16_t kWhitespace[] = u" \t\r\n\v\f\u3000";

// A null set holds nothing, and a zero unit is never a member: the check on ch keeps the set's own
// terminator from counting as a match.
bool InSet(LPCWSTR set, WCHAR ch)
{
    return set && ch && u16chr(set, ch) != nullptr;
}
} // namespace

CString::CString(LPCSTR ansi)
{
    // Null and empty input both leave the string empty.
    if (!ansi || !*ansi) return;
    int n = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (n <= 1) return;
    // The count from the first call includes the terminator, so room is made for it and then cut
    // off again: "abc" gives n = 4 and a final length of 3.
    m_s.resize(n);
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, m_s.data(), n);
    m_s.resize(n - 1);
}

std::string AFXAPI AfxToAnsi(const CString& s)
{
    if (s.IsEmpty()) return std::string();
    // The explicit length leaves the terminator out, so n is the exact byte count and zero units
    // inside the text are converted too.
    int n = WideCharToMultiByte(CP_ACP, 0, s, s.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, s, s.GetLength(), out.data(), n, nullptr, nullptr);
    return out;
}

CString CString::Left(int n) const
{
    return CString(m_s.substr(0, (size_t)std::clamp(n, 0, GetLength())));
}

CString CString::Right(int n) const
{
    n = std::clamp(n, 0, GetLength());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

// Out-of-range arguments are cut to fit instead of failing. The start is clamped first, so the
// room left after it can't be negative: with length 5, Mid(3, 10) takes 2 units and Mid(9, 1)
// takes none.
CString CString::Mid(int first, int n) const
{
    first = std::clamp(first, 0, GetLength());
    n = std::clamp(n, 0, GetLength() - first);
    return CString(m_s.substr(first, n));
}

CString CString::SpanIncluding(LPCWSTR set) const
{
    size_t n = 0;
    while (n < m_s.size() && InSet(set, m_s[n]))
        n++;
    return Left((int)n);
}

// Gives the run before the first unit found in the set; with a null set that is the whole string.
CString CString::SpanExcluding(LPCWSTR set) const
{
    size_t n = 0;
    while (n < m_s.size() && !InSet(set, m_s[n]))
        n++;
    return Left((int)n);
}

int CString::Find(WCHAR ch, int start) const
{
    // A start equal to the length is refused here, while the substring search below accepts it, so
    // an empty substring can be found at the very end.
    if (start < 0 || start >= GetLength()) return -1;
    size_t at = m_s.find(ch, start);
    return at == std::u16string::npos ? -1 : (int)at;
}

int CString::Find(LPCWSTR sub, int start) const
{
    if (!sub || start < 0 || start > GetLength()) return -1;
    size_t at = m_s.find(sub, start);
    return at == std::u16string::npos ? -1 : (int)at;
}

int CString::ReverseFind(WCHAR ch) const
{
    size_t at = m_s.rfind(ch);
    return at == std::u16string::npos ? -1 : (int)at;
}

int CString::FindOneOf(LPCWSTR set) const
{
    for (size_t i = 0; i < m_s.size(); i++)
        if (InSet(set, m_s[i])) return (int)i;
    return -1;
}

// Called in a loop with the same start variable. Leading delimiters are skipped, so empty tokens
// don't appear, and start becomes -1 once nothing is left. For "a,b" the calls give "a" with start
// 2, "b" with start 4, then an empty string with start -1.
CString CString::Tokenize(LPCWSTR delimiters, int& start) const
{
    if (start < 0) return CString();
    size_t from = (size_t)start;
    while (from < m_s.size() && InSet(delimiters, m_s[from]))
        from++;
    if (from >= m_s.size())
    {
        start = -1;
        return CString();
    }
    size_t to = from;
    while (to < m_s.size() && !InSet(delimiters, m_s[to]))
        to++;
    // Steps over the delimiter that ended the token. After a last token this is one past the
    // length, which the next call takes as the end.
    start = (int)std::min(to + 1, m_s.size() + 1);
    return CString(m_s.substr(from, to - from));
}

int CString::Replace(WCHAR from, WCHAR to)
{
    int n = 0;
    for (WCHAR& c : m_s)
        if (c == from)
        {
            c = to;
            n++;
        }
    return n;
}

int CString::Replace(LPCWSTR from, LPCWSTR to)
{
    if (!from || !*from) return 0;
    // Both arguments are copied before the text changes, so they may point into this very string.
    std::u16string f(from), t(to ? to : u"");
    int n = 0;
    // The search resumes after the inserted text, so replacements aren't scanned again: turning
    // "a" into "aa" ends, and removing "ab" from "aabb" leaves "ab" with a count of 1.
    for (size_t at = m_s.find(f); at != std::u16string::npos; at = m_s.find(f, at + t.size()))
    {
        m_s.replace(at, f.size(), t);
        n++;
    }
    return n;
}

int CString::Remove(WCHAR ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return (int)(before - m_s.size());
}

int CString::Insert(int index, WCHAR ch)
{
    m_s.insert(m_s.begin() + std::clamp(index, 0, GetLength()), ch);
    return GetLength();
}

int CString::Insert(int index, LPCWSTR s)
{
    if (s) m_s.insert((size_t)std::clamp(index, 0, GetLength()), s);
    return GetLength();
}

// An index outside the string or a count below 1 changes nothing; a count past the end erases up
// to the end. The result is the new length either way.
int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0) m_s.erase((size_t)index, (size_t)count);
    return GetLength();
}

CString& CString::TrimLeft(LPCWSTR set)
{
    size_t n = 0;
    while (n < m_s.size() && InSet(set, m_s[n]))
        n++;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight(LPCWSTR set)
{
    size_t n = m_s.size();
    while (n > 0 && InSet(set, m_s[n - 1]))
        n--;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhitespace);
}

CString& CString::TrimRight()
{
    return TrimRight(kWhitespace);
}

CString& CString::TrimLeft(WCHAR ch)
{
    // Builds a terminated set of one unit; a zero ch makes the set empty, and nothing is trimmed.
    const WCHAR set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(WCHAR ch)
{
    const WCHAR set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(WCHAR ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(LPCWSTR set)
{
    return TrimRight(set).TrimLeft(set);
}

// Letters of the basic plane change one unit for one; surrogates are left alone.
CString& CString::MakeUpper()
{
    // The mapping is one unit to one unit, so the length stays the same and letters whose upper
    // case needs several characters aren't expanded.
    for (WCHAR& c : m_s)
        if (!U16_IS_SURROGATE(c)) c = (WCHAR)u_toupper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (WCHAR& c : m_s)
        if (!U16_IS_SURROGATE(c)) c = (WCHAR)u_tolower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

void CString::FormatV(LPCWSTR format, va_list args)
{
    va_list count;
    // Measuring uses up an argument list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_copy(count, args);
    int n = _vscwprintf(format, count);
    va_end(count);
    if (n < 0) AfxThrowInvalidArgException(); // a bad format
    // The extra unit holds the terminator that vswprintf_s writes. The text is built apart from
    // m_s, so an argument may point at this string's current contents.
    std::u16string out((size_t)n + 1, u'\0');
    vswprintf_s(out.data(), out.size(), format, args);
    out.resize((size_t)n);
    m_s = std::move(out);
}

void CString::Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCWSTR format, ...)
{
    // Formatting into a separate string leaves the present text intact while the arguments are
    // read, even if one of them is this string.
    CString more;
    va_list args;
    va_start(args, format);
    more.FormatV(format, args);
    va_end(args);
    m_s += more.m_s;
}

BOOL CString::LoadString(UINT id)
{
    LPCWSTR text = nullptr;
    // Strings live in blocks of 16: the block names the module that holds the string.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id / 16 + 1), RT_STRING);
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself in text.
    // That text need not be terminated, so the returned length decides how much is copied. On
    // failure the old contents stay.
    int n = ::LoadStringW(module, id, (LPWSTR)&text, 0);
    if (n <= 0 || !text) return FALSE;
    m_s.assign(text, (size_t)n);
    return TRUE;
}

// Only grows the string, so existing text is kept. The added units count as part of the length
// until ReleaseBuffer sets the real one.
LPWSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) m_s.resize((size_t)minLength);
    return m_s.data();
}

LPWSTR CString::GetBufferSetLength(int length)
{
    m_s.resize((size_t)std::max(length, 0));
    return m_s.data();
}

// A negative length means up to the first zero unit: after GetBuffer(100) on an empty string and
// writing "abc", the length becomes 3. A given length can shorten the string but not lengthen it.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_s.resize(u16len(m_s.c_str()));
    else
        m_s.resize(std::min((size_t)newLength, m_s.size()));
}
