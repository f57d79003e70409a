#pragma once
// The framework's string: UTF-16 code units (WCHAR), as the program stores and shows text.
// Owns its characters; copies are independent. A narrow (char) text given to it is converted
// through the ANSI code page, as the framework's wide build does.
//
// A CString cannot pass through "..." (the compiler refuses it): give Format the text as
// (LPCWSTR)s or s.GetString().
#include <windows.h>

#include <cstdarg>
#include <string>

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR text) : m_s(text ? text : u"") {}
    CString(LPCWSTR text, int length)
        : m_s(text ? std::u16string(text, length > 0 ? length : 0) : std::u16string())
    {
    }
    CString(const std::u16string& text) : m_s(text) {}
    explicit CString(LPCSTR ansi);
    CString(WCHAR ch, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, ch) {}
    // A character count would be taken for a character: write CString(ch, n).
    CString(int) = delete;
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text)
    {
        m_s = text ? text : u"";
        return *this;
    }
    CString& operator=(WCHAR ch)
    {
        m_s.assign(1, ch);
        return *this;
    }

    int GetLength() const { return (int)m_s.size(); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    LPCWSTR GetString() const { return m_s.c_str(); }
    operator LPCWSTR() const { return m_s.c_str(); }
    const std::u16string& str() const { return m_s; }
    // Out of range: 0 instead of reading past the text.
    WCHAR GetAt(int i) const { return i >= 0 && i < GetLength() ? m_s[i] : 0; }
    WCHAR operator[](int i) const { return GetAt(i); }
    void SetAt(int i, WCHAR ch)
    {
        if (i >= 0 && i < GetLength()) m_s[i] = ch;
    }

    CString& operator+=(const CString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(LPCWSTR s)
    {
        if (s) m_s += s;
        return *this;
    }
    CString& operator+=(WCHAR ch)
    {
        m_s += ch;
        return *this;
    }
    void Append(LPCWSTR s, int n) { m_s.append(s, n > 0 ? n : 0); }
    void AppendChar(WCHAR ch) { m_s += ch; }

    // Code-unit order; the NoCase forms fold ASCII letters.
    int Compare(LPCWSTR s) const { return lstrcmpW(m_s.c_str(), s ? s : u""); }
    int CompareNoCase(LPCWSTR s) const { return lstrcmpiW(m_s.c_str(), s ? s : u""); }
    int Collate(LPCWSTR s) const { return Compare(s); }
    int CollateNoCase(LPCWSTR s) const { return CompareNoCase(s); }

    // Counts are clamped to the text, as the framework does.
    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;
    CString SpanIncluding(LPCWSTR set) const;
    CString SpanExcluding(LPCWSTR set) const;
    // -1 when not found.
    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR set) const;
    // The next token after `start` (moved past it); empty with start -1 at the end.
    CString Tokenize(LPCWSTR delimiters, int& start) const;

    // Counts of replacements or removals.
    int Replace(WCHAR from, WCHAR to);
    int Replace(LPCWSTR from, LPCWSTR to);
    int Remove(WCHAR ch);
    // The new length.
    int Insert(int index, WCHAR ch);
    int Insert(int index, LPCWSTR s);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(WCHAR ch);
    CString& Trim(LPCWSTR set);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR ch);
    CString& TrimLeft(LPCWSTR set);
    CString& TrimRight();
    CString& TrimRight(WCHAR ch);
    CString& TrimRight(LPCWSTR set);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // printf with the platform's wide rules (%s wide text, %S narrow).
    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);
    void AppendFormat(LPCWSTR format, ...);
    // The string resource of the running module in the thread's UI language; FALSE (and the
    // string unchanged) when there is none.
    BOOL LoadString(UINT id);

    // A writable buffer of at least `minLength` characters plus a terminator; ReleaseBuffer
    // takes the length (-1: up to the first terminator) and ends the write.
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length) { m_s.reserve(length > 0 ? length : 0); }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, LPCWSTR b) { return CString(a.m_s + (b ? b : u"")); }
    friend CString operator+(LPCWSTR a, const CString& b) { return CString((a ? a : u"") + b.m_s); }
    friend CString operator+(const CString& a, WCHAR b) { return CString(a.m_s + b); }
    friend CString operator+(WCHAR a, const CString& b) { return CString(a + b.m_s); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, LPCWSTR b) { return a.Compare(b) != 0; }
    friend bool operator!=(LPCWSTR a, const CString& b) { return b.Compare(a) != 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

private:
    std::u16string m_s;
};
