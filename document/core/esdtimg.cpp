#include "document/core/esdtimg.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"

namespace
{
// The stored marker of a picture of kind 2 in the old form.
const DWORD kOldKind2Marker = 0xFFFFFFFF;

void WriteGuid(zArchive& ar, const GUID& g)
{
    ar << (unsigned int)g.Data1 << (unsigned short)g.Data2 << (unsigned short)g.Data3;
    for (int i = 0; i < 8; i++)
        ar.WriteByte(g.Data4[i]);
}

void ReadGuid(zArchive& ar, GUID& g)
{
    g.Data1 = ar.ReadDWord();
    g.Data2 = ar.ReadWord();
    g.Data3 = ar.ReadWord();
    for (int i = 0; i < 8; i++)
        g.Data4[i] = ar.ReadByte();
}

// The stored bytes as a movable block, which the picture takes.
HGLOBAL ToGlobal(zMemory& bytes)
{
    SIZE_T n = (SIZE_T)bytes.GetLength();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (!block) zApiThrowMemoryException();
    if (n)
    {
        void* p = GlobalLock(block);
        memcpy(p, bytes.GetData(), n);
        GlobalUnlock(block);
    }
    return block;
}
} // namespace

esDtImg::esDtImg(HGLOBAL data, DWORD kind) : eg_orgimg(data), m_dwKind(kind) {}

esDtImg* esDtImg::FromArchive(zArchive& ar, DWORD version)
{
    DWORD kind = 0;
    if (version <= 129)
    {
        kind = ar.ReadDWord() == kOldKind2Marker ? 2 : 0;
    }
    else
    {
        kind = ar.ReadDWord();
        GUID format;
        ReadGuid(ar, format);
        // Width and height are known again once the bytes are decoded; the digest is computed
        // from the bytes, which are what counts.
        ar.ReadDWord();
        ar.ReadDWord();
        eg_gi::egMd5 stored;
        stored.Serialize(ar);
    }
    zMemory bytes;
    ar >> bytes;
    return new esDtImg(ToGlobal(bytes), kind);
}

void esDtImg::Serialize(zArchive& ar, DWORD version)
{
    if (version <= 129)
    {
        ar << (unsigned int)(m_dwKind == 2 ? kOldKind2Marker : 0);
    }
    else
    {
        ar << (unsigned int)m_dwKind;
        WriteGuid(ar, GetRawFormat());
        ar << (unsigned int)GetWidth() << (unsigned int)GetHeight();
        eg_gi::egMd5 digest(GetMD5());
        digest.Serialize(ar);
    }
    zMemory bytes;
    ReadData([&](void* data, int size) {
        if (size > 0) bytes.Write(data, (unsigned)size);
    });
    ar << bytes;
}

int esDtImg::IsEqual(esDtImg* other)
{
    if (!other) return 0;
    if (other == this) return 1;
    return m_dwKind == other->m_dwKind && GetMD5().IsEqual(other->GetMD5()) &&
                   GetMD5().GetCountLow() == other->GetMD5().GetCountLow() &&
                   GetMD5().GetCountHigh() == other->GetMD5().GetCountHigh()
               ? 1
               : 0;
}

esImageObj::esImageObj(esDtImg* image) : m_pImage(image)
{
    if (m_pImage) m_pImage->AddRef();
}

esImageObj::~esImageObj()
{
    if (m_pImage) m_pImage->Release();
}

int esImageObj::IsEqual(const esImageObj* other) const
{
    if (!other) return 0;
    if (m_pImage == other->m_pImage) return 1;
    if (!m_pImage || !other->m_pImage) return 0;
    return m_pImage->IsEqual(other->m_pImage) ? 1 : 0;
}
