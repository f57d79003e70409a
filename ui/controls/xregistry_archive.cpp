// The registry store's serialized kinds: objects, the framework's lists and arrays and the point
// pair, stored as the archive's bytes. Reading is bounded by the value: the archive over the
// value's bytes throws at their end, and every exception is caught and answered with FALSE.
#include "ui/controls/xregistry.h"

#include <cstdlib>

BOOL xRegistry::WriteSerialized(LPCWSTR name, CObject& object)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    try
    {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            object.Serialize(ar);
            ar.Close();
        }
        const UINT size = (UINT)file.GetLength();
        BYTE* bytes = file.Detach();
        const BOOL ok = Write(name, bytes, size);
        std::free(bytes);
        return ok;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

BOOL xRegistry::ReadSerialized(LPCWSTR name, CObject& object)
{
    BYTE* bytes = nullptr;
    UINT size = 0;
    if (!Read(name, &bytes, &size)) return FALSE;
    if (!bytes) return FALSE;
    BOOL ok = FALSE;
    try
    {
        CMemFile file(bytes, size);
        CArchive ar(&file, CArchive::load, 4096);
        object.Serialize(ar);
        ar.Close();
        ok = TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    delete[] bytes;
    return ok;
}

BOOL xRegistry::Write(LPCWSTR name, CObject* object)
{
    if (m_bReadOnly || !m_hKey) return FALSE;
    try
    {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar.WriteObject(object);
            ar.Close();
        }
        const UINT size = (UINT)file.GetLength();
        BYTE* bytes = file.Detach();
        const BOOL ok = Write(name, bytes, size);
        std::free(bytes);
        return ok;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

BOOL xRegistry::Read(LPCWSTR name, CObject*& object)
{
    object = nullptr;
    BYTE* bytes = nullptr;
    UINT size = 0;
    if (!Read(name, &bytes, &size)) return FALSE;
    if (!bytes) return FALSE;
    try
    {
        CMemFile file(bytes, size);
        CArchive ar(&file, CArchive::load, 4096);
        // Only a registered serial class is made; any other stored name throws.
        object = ar.ReadObject(nullptr);
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        object = nullptr;
    }
    delete[] bytes;
    // A stored null is no object.
    return object != nullptr;
}

BOOL xRegistry::Write(LPCWSTR name, CObject& object)
{
    return WriteSerialized(name, object);
}

BOOL xRegistry::Write(LPCWSTR name, CObList& list)
{
    return WriteSerialized(name, list);
}

BOOL xRegistry::Write(LPCWSTR name, CByteArray& bytes)
{
    return WriteSerialized(name, bytes);
}

BOOL xRegistry::Write(LPCWSTR name, CDWordArray& dwords)
{
    return WriteSerialized(name, dwords);
}

BOOL xRegistry::Write(LPCWSTR name, CStringArray& strings)
{
    return WriteSerialized(name, strings);
}

BOOL xRegistry::Write(LPCWSTR name, CStringList& strings)
{
    return WriteSerialized(name, strings);
}

BOOL xRegistry::Write(LPCWSTR name, POINT*& point)
{
    if (!point) return FALSE;
    CDWordArray pair;
    pair.Add((DWORD)point->x);
    pair.Add((DWORD)point->y);
    for (int i = 0; i < 3; ++i)
        pair.Add(0);
    return WriteSerialized(name, pair);
}

BOOL xRegistry::Read(LPCWSTR name, CObject& object)
{
    return ReadSerialized(name, object);
}

BOOL xRegistry::Read(LPCWSTR name, CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
    if (ReadSerialized(name, list)) return TRUE;
    // The objects read before the damage are nobody's: they go with the failure.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
    return FALSE;
}

BOOL xRegistry::Read(LPCWSTR name, CByteArray& bytes)
{
    bytes.RemoveAll();
    return ReadSerialized(name, bytes);
}

BOOL xRegistry::Read(LPCWSTR name, CDWordArray& dwords)
{
    dwords.RemoveAll();
    return ReadSerialized(name, dwords);
}

BOOL xRegistry::Read(LPCWSTR name, CStringArray& strings)
{
    strings.RemoveAll();
    return ReadSerialized(name, strings);
}

BOOL xRegistry::Read(LPCWSTR name, CStringList& strings)
{
    strings.RemoveAll();
    return ReadSerialized(name, strings);
}

BOOL xRegistry::Read(LPCWSTR name, POINT*& point)
{
    if (!point || !m_hKey) return FALSE;
    DWORD type = 0;
    if (::RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS || type != REG_BINARY)
        return FALSE;
    CDWordArray pair;
    if (!ReadSerialized(name, pair) || pair.GetSize() < 2) return FALSE;
    point->x = (LONG)pair[0];
    point->y = (LONG)pair[1];
    return TRUE;
}
