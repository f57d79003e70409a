#pragma once
// The system's strings: zwstr (UTF-16 code units) and zstr (8-bit characters), both thin classes
// over one template that owns a single private heap block (never shared, never reference-counted).
#include <wintypes.h>
#include <concepts>
#include <functional>
#include <string>

// Primitive text routines of the wide string; a null text counts as the empty text.
struct unicode_string_manager
{
    typedef WCHAR char_type;
    static int StrLen(const WCHAR* text);
    // -1, 0 or 1, comparing code units as unsigned 16-bit values.
    static int StrCmp(const WCHAR* a, const WCHAR* b);
    // ASCII case folding; any negative, zero or positive value.
    static int StrICmp(const WCHAR* a, const WCHAR* b);
    // Null when text or pattern is null, or the pattern is absent.
    static const WCHAR* StrStr(const WCHAR* text, const WCHAR* pattern);
    // Null when text is null, ch is zero, or ch is absent.
    static const WCHAR* StrChr(const WCHAR* text, WCHAR ch);
};

// The same routines for 8-bit text (bytes compare as unsigned).
struct ansi_string_manager
{
    typedef char char_type;
    static int StrLen(const char* text);
    static int StrCmp(const char* a, const char* b);
    static int StrICmp(const char* a, const char* b);
    static const char* StrStr(const char* text, const char* pattern);
    static const char* StrChr(const char* text, char ch);
};

template <class T, class M> class zStringTemplate
{
public:
    typedef T char_type;
    typedef M manager_type;

    // The text of a string that has no buffer (after Transfer or a move).
    static constexpr T nul_char = 0;

    zStringTemplate();
    explicit zStringTemplate(int n);
    zStringTemplate(const T* text);
    zStringTemplate(const T* text, int count);
    zStringTemplate(const T& ch);
    zStringTemplate(const zStringTemplate& other);
    zStringTemplate(zStringTemplate&& other) noexcept;
    ~zStringTemplate();

    zStringTemplate& operator=(const zStringTemplate& other);
    zStringTemplate& operator=(T ch);
    zStringTemplate& operator=(const T* text);
    zStringTemplate& operator=(const std::basic_string<T>& text);
    void CopyFrom(const zStringTemplate& other);
    void Transfer(zStringTemplate& other);
    void SetString(const T* text, int count);
    void Empty();

    int GetLength() const { return (int)m_nLength; }
    int IsEmpty() const { return m_nLength == 0; }
    int GetBufferSize() const { return m_nCapacity > 1 ? (int)(m_nCapacity - 1) : 0; }
    const T* GetString() const { return m_pBuffer ? m_pBuffer : &nul_char; }
    operator const T*() const { return GetString(); }
    // Unchecked. Any integer index, so that unsigned and size_t indexes do not compete with the
    // built-in subscript through the conversion to a pointer.
    template <std::integral I> T& operator[](I i) { return m_pBuffer[i]; }
    template <std::integral I> const T& operator[](I i) const { return m_pBuffer[i]; }
    T GetAt(unsigned i) const;
    T GetLast() const;
    int SetAt(unsigned i, T ch);
    // Inline where the room is already there: readers reuse one string for many values.
    T* GetBuffer(unsigned n)
    {
        if (!m_pBuffer || n >= m_nCapacity) Grow(n, 0);
        return m_pBuffer;
    }
    void ReleaseBuffer(int n = -1)
    {
        if (n < 0 || !m_pBuffer) return MeasureBuffer();
        m_nLength = (unsigned)n < m_nCapacity ? (unsigned)n : m_nCapacity - 1;
        m_pBuffer[m_nLength] = 0;
    }
    void SetLenght(unsigned n);

    void Append(const T* p, unsigned n);
    void Append(const T* text);
    void Append(T ch);
    zStringTemplate& operator+=(T ch);
    zStringTemplate& operator+=(const T* text);
    zStringTemplate& operator+=(const zStringTemplate& s);
    zStringTemplate& operator<<(const T* text);
    unsigned Insert(unsigned pos, const T* text);
    unsigned InsertChar(unsigned pos, const T& ch);

    void Remove(unsigned start, unsigned count);
    void Replace(const T* oldText, const T* newText);
    int Replace(T oldChar, T newChar);
    void ProcessEscapeCharacter();

    int Find(const T* text, unsigned start = 0) const;
    int Find(T ch, unsigned start = 0) const;
    int ReverseFind(T ch, int start = -1) const;
    int Compare(const T* p) const;
    int CompareNoCase(const T* p) const;
    int operator==(const T* p) const;
    int operator!=(const T* p) const;
    int operator==(WCHAR ch) const;

    void MakeLower();
    void MakeUpper();
    void trim_right();
    void trim_left();
    void trim();
    unsigned RightCount(T ch) const;
    unsigned LeftCount(T ch) const;
    zStringTemplate TrimRight() const;
    zStringTemplate TrimLeft() const;
    zStringTemplate Trim() const;

    zStringTemplate Mid(unsigned start, unsigned count) const;
    zStringTemplate Left(unsigned n) const;
    zStringTemplate Right(unsigned n) const;

    friend zStringTemplate operator+(const zStringTemplate& a, const zStringTemplate& b)
    {
        zStringTemplate r(a);
        r += b;
        return r;
    }
    friend zStringTemplate operator+(const zStringTemplate& a, const T* b)
    {
        zStringTemplate r(a);
        r.Append(b);
        return r;
    }

protected:
    // Makes room for n characters and the terminator; grows to n + 1 + slack slots.
    void Grow(unsigned n, unsigned slack);
    // ReleaseBuffer without a length: the text up to its terminator, within the block.
    void MeasureBuffer();
    // Replaces the buffer by a fresh one of exactly count + 1 slots holding the text.
    void Assign(const T* text, unsigned count, unsigned capacity);
    bool Inside(const T* p) const { return m_pBuffer && p >= m_pBuffer && p < m_pBuffer + m_nCapacity; }

    T* m_pBuffer;
    UINT m_nLength;
    UINT m_nCapacity;
};

extern template class zStringTemplate<WCHAR, unicode_string_manager>;
extern template class zStringTemplate<char, ansi_string_manager>;

class zwstr : public zStringTemplate<WCHAR, unicode_string_manager>
{
public:
    typedef zStringTemplate<WCHAR, unicode_string_manager> base;
    using base::operator=;

    zwstr() {}
    zwstr(const zwstr& other) : base(other) {}
    zwstr(zwstr&& other) noexcept : base(static_cast<base&&>(other)) {}
    zwstr(WCHAR ch) : base(ch) {}
    zwstr(const WCHAR* text) : base(text) {}
    zwstr(const WCHAR* text, int count) : base(text, count) {}
    zwstr(const std::u16string& text) : base(text.data(), (int)text.size()) {}
    zwstr(const base& other) : base(other) {}
    zwstr(WCHAR first, const WCHAR* rest);
    zwstr(const WCHAR* first, const WCHAR* rest);
    // Converted from the ANSI code page.
    zwstr(const char* text);

    zwstr& operator=(const zwstr& other)
    {
        CopyFrom(other);
        return *this;
    }

    // The buffer itself: null for a string whose buffer was transferred away.
    WCHAR* Str() const { return m_pBuffer; }
    operator const WCHAR*() const { return m_pBuffer; }

    // Win32 formatting (no floating point); 0 when the text would reach 1024 characters.
    int Format(const WCHAR* format, ...);
    void Enum(std::function<void(WCHAR)> fn) const;
    int CompareFromFirst(const WCHAR* p) const;
    void MakeFrom(INT64 value);
    // Fixed point with at most ten significant decimals and at least two decimals of room.
    void MakeFrom(double value);

    zwstr& operator<<(const WCHAR* text);
    zwstr& operator<<(const zwstr& s);
    zwstr& operator<<(int value);
    zwstr& operator<<(unsigned int value);
    zwstr& operator<<(char ch);
};

class zstr : public zStringTemplate<char, ansi_string_manager>
{
public:
    typedef zStringTemplate<char, ansi_string_manager> base;
    using base::operator=;

    zstr() {}
    zstr(const char* text) : base(text) {}
    zstr(const char* text, int count) : base(text, count) {}
    zstr(char ch) : base(ch) {}
    zstr(const zstr& other) : base(other) {}
    zstr(zstr&& other) noexcept : base(static_cast<base&&>(other)) {}
    zstr(const base& other) : base(other) {}
    // Decimal text of the value.
    zstr(int value);
    // The low byte of each UTF-16 code unit; no code page is involved.
    zstr(const WCHAR* text);

    zstr& operator=(const zstr& other)
    {
        CopyFrom(other);
        return *this;
    }
    const char* operator=(const WCHAR* text);

    // C run time formatting (floating point works); 0 when the text would reach 1024 bytes.
    int Format(const char* format, ...);

    zstr& operator<<(const char* text);
    zstr& operator<<(const zstr& s);
    zstr& operator<<(int value);
    zstr& operator<<(unsigned int value);
    zstr& operator<<(char ch);
};
