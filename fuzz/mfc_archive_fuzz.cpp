// Reads random bytes through the framework's archive: strings, counts, collections and tagged
// objects of a few serial classes, one after another as the first byte chooses. Damaged data may
// only raise CArchiveException (or CMemoryException); a string that reads stores and reads back
// unchanged. Objects read stay alive as long as the archive (later data may refer to them by
// index, as in any archive) and are freed after it.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <afxwin.h>

#include <set>
#include <vector>
#include "fuzz_entry.h"

namespace fuzz_archive
{

std::set<CObject*>& Live()
{
    static std::set<CObject*> live;
    return live;
}

// Every object made by the reader is listed until it is deleted.
class CTracked : public CObject
{
public:
    CTracked() { Live().insert(this); }
    ~CTracked() override { Live().erase(this); }
};

class CLeaf : public CTracked
{
    DECLARE_SERIAL(CLeaf)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value << m_name;
        else
            ar >> m_value >> m_name;
    }
    int m_value = 0;
    CString m_name;
};
IMPLEMENT_SERIAL(CLeaf, CObject, 1)

// Refers to leaves (new ones or ones read before).
class COwner : public CTracked
{
    DECLARE_SERIAL(COwner)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) return;
        DWORD_PTR n = ar.ReadCount();
        for (DWORD_PTR i = 0; i < n; i++)
            m_leaves.push_back(ar.ReadObject(RUNTIME_CLASS(CLeaf)));
    }
    std::vector<CObject*> m_leaves;
};
IMPLEMENT_SERIAL(COwner, CObject, 1)

} // namespace fuzz_archive

using namespace fuzz_archive;

namespace
{

void CheckRoundTrip(const CString& text)
{
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        out << text;
        out.Close();
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    CString back;
    in >> back;
    if (back != text) abort();
}

void ReadAll(CArchive& ar, BYTE choice)
{
    switch (choice % 5)
    {
    case 0:
    {
        CString s;
        ar >> s;
        CheckRoundTrip(s);
        break;
    }
    case 1:
    {
        CDWordArray a;
        a.Serialize(ar);
        break;
    }
    case 2:
    {
        CStringList l;
        l.Serialize(ar);
        break;
    }
    case 3:
        ar.ReadObject(RUNTIME_CLASS(COwner));
        break;
    default:
        ar.ReadCount();
        break;
    }
}

} // namespace

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    std::vector<BYTE> copy(data + 1, data + size);
    {
        CMemFile file(copy.data(), (UINT)copy.size());
        CArchive ar(&file, CArchive::load, 64);
        try
        {
            for (int i = 0; i < 4; i++)
                ReadAll(ar, (BYTE)(data[0] >> (2 * i)));
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
        catch (CMemoryException* e)
        {
            e->Delete();
        }
    }
    while (!Live().empty())
        delete *Live().begin();
    return 0;
}
