// The archive: a buffer over the file, the stored string, count and object forms.
#include "platform/mfc/src/mfc_internal.h"

#include <algorithm>
#include <cstring>

namespace
{
// Strings are read in pieces of this many units, so that a damaged length fails on the short
// read before its allocation grows large.
const DWORD kStringChunk = 4096;
} // namespace

// The file is borrowed: closing or destroying the archive does not close it, and it must live
// until then. One buffer serves either direction, with m_readPos and m_readEnd marking the unread
// part when loading and m_writeEnd the pending part when storing.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*) : m_pFile(file), m_nMode(mode)
{
    if (!file) AfxThrowInvalidArgException();
    m_buffer.resize((size_t)std::max(bufferSize, 128));
    // Index 0 is the null object in both directions.
    m_loadArray.push_back(Loaded{nullptr, false, 0});
}

// Closes an archive still open, which writes its pending bytes. With bNoFlushOnDelete those bytes
// are dropped.
CArchive::~CArchive()
{
    if (m_closed || (m_nMode & bNoFlushOnDelete)) return;
    try
    {
        Close();
    }
    catch (CException* e)
    {
        // Nothing may leave a destructor; the caller that wanted to know called Close().
        PlatformDiagnostic("archive", "the last bytes of an archive could not be written");
        e->Delete();
    }
}

// Does not return, since the call throws. The checks in the reading methods rely on this and go on
// without an else.
void CArchive::Fail(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile ? (LPCWSTR)m_pFile->GetFilePath() : nullptr);
}

void CArchive::CheckMode(bool loading) const
{
    if (m_closed) Fail(CArchiveException::genericException);
    if (loading && !IsLoading()) Fail(CArchiveException::writeOnly);
    if (!loading && !IsStoring()) Fail(CArchiveException::readOnly);
}

// Returns less than count only when the file has no more to give. With 4 bytes left in the buffer,
// a request for 10 copies the 4, refills the buffer and copies 6 more. The direct read for large
// requests waits until the buffer is empty, so that the bytes stay in order.
UINT CArchive::Read(void* buffer, UINT count)
{
    CheckMode(true);
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count)
    {
        if (m_readPos == m_readEnd)
        {
            // Large reads go straight to the file.
            if (count - done >= m_buffer.size()) return done + m_pFile->Read(out + done, count - done);
            m_readPos = 0;
            m_readEnd = m_pFile->Read(m_buffer.data(), (UINT)m_buffer.size());
            if (m_readEnd == 0) break;
        }
        size_t n = std::min<size_t>(count - done, m_readEnd - m_readPos);
        std::memcpy(out + done, m_buffer.data() + m_readPos, n);
        m_readPos += n;
        done += (UINT)n;
    }
    return done;
}

// For data that must be there, such as the body of a counted string; a short read becomes an
// endOfFile exception.
void CArchive::ReadExact(void* buffer, UINT count)
{
    if (Read(buffer, count) != count) Fail(CArchiveException::endOfFile);
}

// With a buffer of 128 bytes holding 120, a write of 20 flushes the 120 and buffers the 20. A
// write of 200 goes to the file directly, but after the flush, so the order is kept.
void CArchive::Write(const void* buffer, UINT count)
{
    CheckMode(false);
    const BYTE* in = static_cast<const BYTE*>(buffer);
    if (m_writeEnd + count > m_buffer.size())
    {
        Flush();
        if (count >= m_buffer.size())
        {
            m_pFile->Write(in, count);
            return;
        }
    }
    std::memcpy(m_buffer.data() + m_writeEnd, in, count);
    m_writeEnd += count;
}

void CArchive::Flush()
{
    if (IsStoring() && m_writeEnd)
    {
        size_t n = m_writeEnd;
        // Cleared before the write: if the file throws, the destructor's Close finds nothing
        // pending and does not write the same bytes again.
        m_writeEnd = 0;
        m_pFile->Write(m_buffer.data(), (UINT)n);
    }
}

void CArchive::Close()
{
    if (m_closed) return;
    if (IsStoring()) Flush();
    // Set only after the flush, so a Close that throws leaves the archive open.
    m_closed = true;
}

// Drops the pending bytes; what was flushed earlier stays in the file.
void CArchive::Abort()
{
    m_writeEnd = 0;
    m_closed = true;
}

// ReadObject sets the value before it calls Serialize. The first call there gets the stored
// schema, later ones get (UINT)-1.
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1; // read once, as the framework does
    return schema;
}

CArchive& CArchive::operator>>(bool& v)
{
    BYTE b;
    Get(b);
    v = b != 0;
    return *this;
}

// ---------------------------------------------------------------- strings

CArchive& CArchive::operator<<(const CString& s)
{
    // The length counts UTF-16 units, not bytes. "abc" is written as FF, FFFE, 03 and 6 bytes of
    // text; 300 units as FF, FFFE, FF, 012C and 600 bytes. The WORD form ends at 0xFFFD, because
    // 0xFFFE is the mark for wide text.
    DWORD_PTR n = (DWORD_PTR)s.GetLength();
    *this << (BYTE)0xFF << (WORD)0xFFFE; // UTF-16 follows
    if (n < 0xFF)
        *this << (BYTE)n;
    else if (n < 0xFFFE)
        *this << (BYTE)0xFF << (WORD)n;
    else
        *this << (BYTE)0xFF << (WORD)0xFFFF << (UINT)n;
    Write(s.GetString(), (UINT)(n * sizeof(WCHAR)));
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    // The length prefix: BYTE, then WORD after 0xFF, then DWORD after 0xFFFF; a WORD of
    // 0xFFFE first marks UTF-16 text and starts the prefix again.
    bool wide = false;
    BYTE b;
    WORD w = 0;
    DWORD length = 0;
    *this >> b;
    if (b < 0xFF)
        length = b;
    else
    {
        *this >> w;
        if (w == 0xFFFE)
        {
            wide = true;
            *this >> b;
            if (b < 0xFF)
                length = b;
            else
                *this >> w;
        }
        // A wide string with a short length has its length from the second byte already, and w
        // still holds the 0xFFFE mark, so it must not be taken as a length.
        if (!wide || b == 0xFF)
        {
            length = w;
            if (w == 0xFFFF)
            {
                UINT d;
                *this >> d;
                // The 64-bit form would need more text than this platform's archives hold.
                if (d == 0xFFFFFFFF) Fail(CArchiveException::endOfFile);
                length = d;
            }
        }
    }
    std::u16string text;
    if (wide)
    {
        // A length of 10000 is read as 4096, 4096 and 1808 units. Since s is assigned after the
        // loop, a read that throws leaves it unchanged.
        for (DWORD done = 0; done < length;)
        {
            DWORD n = std::min(kStringChunk, length - done);
            text.resize(done + n);
            ReadExact(text.data() + done, n * sizeof(WCHAR));
            done += n;
        }
        s = CString(text);
        return *this;
    }
    // Text without the wide mark has one byte per unit.
    std::string narrow;
    for (DWORD done = 0; done < length;)
    {
        DWORD n = std::min(kStringChunk, length - done);
        narrow.resize(done + n);
        ReadExact(narrow.data() + done, n);
        done += n;
    }
    s = CString(narrow.c_str());
    return *this;
}

// Writes neither a length nor a terminator; the caller has to add the newline that ReadString
// looks for.
void CArchive::WriteString(LPCWSTR text)
{
    if (text) Write(text, (UINT)(u16len(text) * sizeof(WCHAR)));
}

// FALSE means the end was reached before any character. An empty line gives TRUE with empty text,
// and a last line without a newline is still returned. Carriage returns are left out.
BOOL CArchive::ReadString(CString& text)
{
    std::u16string line;
    WCHAR c;
    bool any = false;
    while (Read(&c, sizeof c) == sizeof c)
    {
        any = true;
        if (c == u'\n') break;
        if (c != u'\r') line += c;
    }
    text = CString(line);
    return any;
}

// ---------------------------------------------------------------- counts

void CArchive::WriteCount(DWORD_PTR count)
{
    // 65534 fits the WORD form; 65535 is written as the marker FFFF followed by the 32-bit count,
    // because the marker itself cannot stand for a length.
    if (count < 0xFFFF)
        *this << (WORD)count;
    else
        *this << (WORD)0xFFFF << (UINT)count;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF) return w;
    UINT d;
    *this >> d;
    return d;
}

// ---------------------------------------------------------------- objects

DWORD CArchive::NextIndex()
{
    // Classes and objects share one numbering, which begins at 1 both ways: the store map has no
    // entry for null and needs the + 1, the load array holds null in slot 0. Reading must assign
    // numbers in the same order as writing, or later references point to the wrong entry.
    DWORD index = IsStoring() ? (DWORD)m_storeMap.size() + 1 : (DWORD)m_loadArray.size();
    if (index > nMaxMapCount) Fail(CArchiveException::badIndex);
    return index;
}

// Gives a number to an object that was not written through WriteObject, so that others can refer
// to it. Storing and loading code must call it at the same point.
void CArchive::MapObject(const CObject* object)
{
    if (IsStoring())
    {
        if (object && !m_storeMap.count(object)) m_storeMap.emplace(object, NextIndex());
    }
    else
    {
        NextIndex();
        m_loadArray.push_back(Loaded{object, false, 0});
    }
}

// A class is written in full once and by its number afterwards. For two objects of one class, the
// class gets 1 and the first object 2; the second object is then preceded by wClassTag | 1 and
// gets 3.
void CArchive::WriteClass(const CRuntimeClass* pClass)
{
    CheckMode(false);
    if (!pClass || pClass->m_wSchema == AFX_NOT_SERIAL) AfxThrowNotSupportedException();
    auto it = m_storeMap.find(pClass);
    if (it != m_storeMap.end())
    {
        DWORD index = it->second;
        if (index < wBigObjectTag)
            *this << (WORD)(wClassTag | index);
        else
            *this << wBigObjectTag << (UINT)(dwBigClassTag | index);
        return;
    }
    *this << wNewClassTag;
    pClass->Store(*this);
    m_storeMap.emplace(pClass, NextIndex());
}

void CArchive::WriteObject(const CObject* object)
{
    CheckMode(false);
    if (!object)
    {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end())
    {
        DWORD index = it->second;
        if (index < wBigObjectTag)
            *this << (WORD)index;
        else
            *this << wBigObjectTag << (UINT)index;
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // The number is given before Serialize, so an object that is reached again through its own
    // members is written as a reference and the recursion ends.
    m_storeMap.emplace(object, NextIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

// Returns a class when an object's data follows. Null means that the tag refers to an object
// already read, with its number in objectTag, or 0 for the null object.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag)
{
    CheckMode(true);
    WORD tag;
    *this >> tag;
    // Both tag sizes are brought to one form: the class bit of the short tag moves up 16 places,
    // so that a single test of dwBigClassTag serves below.
    DWORD obTag;
    if (tag == wBigObjectTag)
    {
        UINT big;
        *this >> big;
        obTag = big;
    }
    else
        obTag = ((DWORD)(tag & wClassTag) << 16) | (tag & ~wClassTag);

    CRuntimeClass* pClass;
    UINT storedSchema = 0;
    if (tag == wNewClassTag)
    {
        pClass = CRuntimeClass::Load(*this, &storedSchema);
        if (!pClass) Fail(CArchiveException::badClass);
        // A class of another version than the stored one reads only when it says it can.
        if ((pClass->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema &&
            !(pClass->m_wSchema & VERSIONABLE_SCHEMA))
            Fail(CArchiveException::badSchema);
        NextIndex();
        // The stored schema is kept with the class, because later references carry only the
        // number.
        m_loadArray.push_back(Loaded{pClass, true, storedSchema});
    }
    else if (obTag & dwBigClassTag)
    {
        // The number comes from the file, so it is checked for range and for really naming a class
        // before the pointer is cast.
        DWORD index = obTag & ~dwBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].isClass)
            Fail(CArchiveException::badIndex);
        pClass = const_cast<CRuntimeClass*>(static_cast<const CRuntimeClass*>(m_loadArray[index].p));
        storedSchema = m_loadArray[index].schema;
    }
    else
    {
        // An object tag: the caller reads the object it refers to.
        if (!objectTag) Fail(CArchiveException::badClass);
        *objectTag = obTag;
        return nullptr;
    }
    if (requested && !pClass->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
    if (schema) *schema = storedSchema;
    if (objectTag) *objectTag = 0;
    return pClass;
}

void CArchive::SerializeClass(const CRuntimeClass* pClass)
{
    if (IsStoring())
        WriteClass(pClass);
    else
        ReadClass(pClass);
}

// Either returns an object read earlier or creates one and lets it read itself. Two references to
// one object in the file therefore give the same pointer.
CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    UINT schema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(requested, &schema, &obTag);
    if (!pClass)
    {
        if (obTag == 0) return nullptr;
        // The slot must hold an object: a class entry, or a slot emptied after a failed read, is
        // refused.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass || !m_loadArray[obTag].p)
            Fail(CArchiveException::badIndex);
        CObject* seen = const_cast<CObject*>(static_cast<const CObject*>(m_loadArray[obTag].p));
        if (requested && !seen->IsKindOf(requested)) Fail(CArchiveException::badClass);
        return seen;
    }
    CObject* object = pClass->CreateObject();
    if (!object) AfxThrowMemoryException();
    // The place is remembered because Serialize may read further objects and add entries behind
    // this one. The object is entered before it reads itself, as in WriteObject, so a reference
    // back to it finds a pointer, though its members may not be filled yet.
    size_t slot = m_loadArray.size();
    NextIndex();
    m_loadArray.push_back(Loaded{object, false, 0});
    // Objects read inside Serialize set a schema of their own, so the outer object's value is put
    // back afterwards.
    UINT oldSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    try
    {
        object->Serialize(*this);
    }
    catch (...)
    {
        // The object is the reader's until it is returned: nothing may refer to it afterwards.
        m_loadArray[slot].p = nullptr;
        delete object;
        throw;
    }
    m_nObjectSchema = oldSchema;
    return object;
}
