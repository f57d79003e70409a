// Growable arrays of plain values, strings and typed pointers.
#include "base/zarray.h"

// Instantiates the array templates for wide and narrow characters and implements two arrays that
// own their strings. Each entry is a separate new[] copy, made before the base array is asked to
// store it and deleted if that throws. Callers therefore keep ownership of the text they pass in.
template class zArrayBase<WCHAR>;
template class zArray<WCHAR>;
template class zArrayBase<WCHAR*>;
template class zTypedPtrArray<WCHAR>;
template class zArrayBase<char*>;
template class zTypedPtrArray<char>;

// ---------------------------------------------------------------- zWstrArray

WCHAR* zWstrArray::Dup(const WCHAR* text, int n)
{
    // A negative length gives an empty string. The caller owns the result and must release it with
    // delete[].
    if (n < 0) n = 0;
    WCHAR* copy = new WCHAR[(size_t)n + 1];
    if (n && text) memcpy(copy, text, (size_t)n * sizeof(WCHAR));
    copy[n] = 0;
    return copy;
}

zWstrArray::zWstrArray(const WCHAR* text, WCHAR separator) : zTypedPtrArray<WCHAR>(64)
{
    if (!text) return;
    int length = lstrlenW(text);
    int start = 0;
    // Runs one step past the last character so that the final piece is added as well. With a comma
    // as separator, "a,,b" gives "a", "" and "b", while ",a," gives only "a".
    for (int i = 0; i <= length; i++)
    {
        bool atSeparator = i < length && text[i] == separator;
        if (i < length && !atSeparator) continue;
        int n = i - start;
        // An empty piece counts only between two separators inside the text.
        if (n > 0 || (atSeparator && i != 0 && i != length - 1)) zWstrArray::Append(text + start, n);
        start = i + 1;
    }
}

zWstrArray::zWstrArray(const zWstrArray& other) : zTypedPtrArray<WCHAR>(64)
{
    for (unsigned i = 0; i < other.m_nCount; i++)
    {
        // Null entries bypass Add, which always stores a fresh string, so they stay null in the
        // copy.
        if (other.m_pItems[i])
            zWstrArray::Add(other.m_pItems[i]);
        else
            zArrayBase<WCHAR*>::Add(nullptr);
    }
}

zWstrArray& zWstrArray::operator=(const zWstrArray& other)
{
    if (this != &other)
    {
        // Copied before Clear, so running out of memory leaves this array untouched.
        zWstrArray copy(other);
        Clear();
        zArrayBase<WCHAR*>::TransferFrom(&copy);
    }
    return *this;
}

unsigned zWstrArray::Add(const WCHAR* text)
{
    WCHAR* copy = Dup(text, lstrlenW(text));
    try
    {
        return zArrayBase<WCHAR*>::Add(copy);
    }
    catch (...)
    {
        delete[] copy;
        throw;
    }
}

void zWstrArray::Append(const WCHAR* text, int n)
{
    WCHAR* copy = Dup(text, text ? n : 0);
    try
    {
        zArrayBase<WCHAR*>::Add(copy);
    }
    catch (...)
    {
        delete[] copy;
        throw;
    }
}

void zWstrArray::Insert(unsigned pos, const WCHAR* text)
{
    // A pos equal to the count appends; anything larger is ignored.
    if (pos > m_nCount) return;
    WCHAR* copy = Dup(text, lstrlenW(text));
    try
    {
        zArrayBase<WCHAR*>::Insert(pos, copy);
    }
    catch (...)
    {
        delete[] copy;
        throw;
    }
}

int zWstrArray::SetAt(unsigned i, const WCHAR* text)
{
    if (i >= m_nCount) return 0;
    // Copied before the old string is deleted, because text may point into that very entry.
    WCHAR* copy = Dup(text, lstrlenW(text));
    delete[] m_pItems[i];
    m_pItems[i] = copy;
    return 1;
}

const WCHAR* zWstrArray::GetAt(int i) const
{
    if (m_nCount == 0) return nullptr;
    // An index out of range, negative ones included, yields the first entry, so null does not
    // signal a bad index.
    return (i >= 0 && (unsigned)i < m_nCount) ? m_pItems[i] : m_pItems[0];
}

void zWstrArray::Load(const WCHAR* text)
{
    if (!text) return;
    const WCHAR* start = text;
    for (const WCHAR* p = text; *p; p++)
    {
        // A tab ends a piece rather than separating two: "a\tb\t" adds "a" and "b", and text after
        // the last tab is not added.
        if (*p != u'\t') continue;
        WCHAR* copy = Dup(start, (int)(p - start));
        // Through the virtual Add, so that a derived array sees every piece.
        Add(copy);
        delete[] copy;
        start = p + 1;
    }
}

// ---------------------------------------------------------------- zStrArray

zStrArray::zStrArray(const zStrArray& other) : zTypedPtrArray<char>(64)
{
    for (unsigned i = 0; i < other.m_nCount; i++)
    {
        if (other.m_pItems[i])
            zStrArray::Add(other.m_pItems[i]);
        else
            zArrayBase<char*>::Add(nullptr);
    }
}

zStrArray& zStrArray::operator=(const zStrArray& other)
{
    if (this != &other)
    {
        zStrArray copy(other);
        Clear();
        zArrayBase<char*>::TransferFrom(&copy);
    }
    return *this;
}

unsigned zStrArray::Add(const char* text)
{
    // Null text is stored as an empty string.
    size_t n = text ? strlen(text) : 0;
    char* copy = new char[n + 1];
    if (n) memcpy(copy, text, n);
    copy[n] = 0;
    try
    {
        return zArrayBase<char*>::Add(copy);
    }
    catch (...)
    {
        delete[] copy;
        throw;
    }
}

const char* zStrArray::GetAt(int i) const
{
    if (m_nCount == 0) return nullptr;
    return (i >= 0 && (unsigned)i < m_nCount) ? m_pItems[i] : m_pItems[0];
}
