// OLE objects of a .docx: their attributes, and the MathType equation an equation object keeps
// in its embedded compound file.
#include "document/import/docx/oxobject.h"
#include <ole2.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "base/zbytes.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/import/docx/mtequation.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/mtarchive.h"

// Finds the equation behind an OLE object in two stages: ReadAttributes keeps the program
// identifier and relationship id, and ReadEquation later needs both to open the embedded part. The
// part's bytes go to ReadEquationPart, which opens them in memory as a compound file, and then to
// ReadEquationStream, which checks the header and hands the payload to mtMtefReader. A failure on
// the way ends in a null result, so a caller can't tell a damaged equation from an object that is
// none.
const WCHAR oxObject::classid_oxObject[] = u"oxObject";
const WCHAR oxOLEObject::classid_oxOLEObject[] = u"oxOLEObject";
const WCHAR oxwObjectEmbed::classid_oxwObjectEmbed[] = u"oxwObjectEmbed";

ZOBJECT_IDENTITY(oxObject, oxReader)
ZOBJECT_IDENTITY(oxOLEObject, oxObject)
ZOBJECT_IDENTITY(oxwObjectEmbed, oxObject)

namespace
{
// An embedded part this small holds no equation.
const size_t kObjMinPart = 512;
// Bytes in front of the MTEF data; ReadEquationStream takes the version from offset 2 and the data
// size from offset 8.
const DWORD kObjHeaderSize = 28;
const DWORD kObjStreamVersion = 0x00020000;

bool IsEquationProgId(const zwstr& id)
{
    // "Equation.3" and "Equations" pass, while "Equation" alone and "equation.3" don't, as the
    // comparison is case-sensitive. A substr from 0 is valid even on an empty string.
    const std::u16string_view s(id.GetString(), (size_t)id.GetLength());
    return s.substr(0, 9) == u"Equation." || s == u"Equations";
}

// The whole entry, read up to the package's part bound whatever its header claims.
bool ReadEntry(zipFileItem* entry, std::vector<unsigned char>& bytes)
{
    const long long declared = entry ? entry->GetLength() : 0;
    if (declared <= 0 || declared > oxContext::MaxPartSize) return false;
    size_t got = 0;
    const size_t want = (size_t)declared;
    while (got < want)
    {
        // The buffer grows by at most 64 KiB ahead of a read, so memory follows the reads that
        // succeeded and not the declared length. An entry of 100,000 bytes arrives as 65,536 and
        // then 34,464.
        const size_t chunk = std::min<size_t>(want - got, 1u << 16);
        bytes.resize(got + chunk);
        if (!entry->Read(bytes.data() + got, (unsigned int)chunk)) return false;
        got += chunk;
    }
    return true;
}
} // namespace

int oxOLEObject::ReadAttributes(const zXmlElement* element, oxContext*)
{
    if (!element) return 1;
    element->EnumAttribute(
        [this](const zXmlAttribute* a)
        {
            if (a->NameIs(u"r:id"))
                relId = a->toString();
            else if (a->NameIs(u"ProgID"))
                progId = a->toString();
            else if (a->NameIs(u"Type"))
                type = a->toString();
        });
    return 1;
}

int oxwObjectEmbed::ReadAttributes(const zXmlElement* element, oxContext*)
{
    if (!element) return 1;
    element->EnumAttribute(
        [this](const zXmlAttribute* a)
        {
            if (a->NameIs(u"r:id"))
                relId = a->toString();
            else if (a->NameIs(u"w:progId"))
                progId = a->toString();
        });
    return 1;
}

mtEquation* oxObject::ReadEquation(oxContext* context)
{
    if (!context || progId.IsEmpty() || relId.IsEmpty() || !IsEquationProgId(progId)) return nullptr;
    mtEquation* result = nullptr;
    context->OpenRelatedPart(relId.GetString(),
                             [&result](zipFileItem* entry)
                             {
                                 std::vector<unsigned char> bytes;
                                 if (ReadEntry(entry, bytes)) result = ReadEquationPart(bytes.data(), bytes.size());
                             });
    return result;
}

mtEquation* oxObject::ReadEquationPart(const unsigned char* bytes, size_t count)
{
    if (!bytes || count <= kObjMinPart) return nullptr;
    // CreateILockBytesOnHGlobal requires a movable block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, count);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p)
    {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(p, bytes, count);
    GlobalUnlock(block);
    mtEquation* result = nullptr;
    ILockBytes* lock = nullptr;
    // FALSE keeps the block owned here, so it is freed below, after the stream, the storage and
    // the lock bytes resting on it have been released in that order.
    if (SUCCEEDED(CreateILockBytesOnHGlobal(block, FALSE, &lock)))
    {
        IStorage* storage = nullptr;
        if (SUCCEEDED(StgOpenStorageOnILockBytes(lock, nullptr, STGM_READ | STGM_TRANSACTED, nullptr, 0, &storage)))
        {
            IStream* stream = nullptr;
            // OpenStream accepts no sharing mode but exclusive.
            if (SUCCEEDED(storage->OpenStream(u"Equation Native", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            {
                result = ReadEquationStream(stream);
                stream->Release();
            }
            storage->Release();
        }
        lock->Release();
    }
    GlobalFree(block);
    return result;
}

mtEquation* oxObject::ReadEquationStream(IStream* stream)
{
    if (!stream) return nullptr;
    STATSTG stat;
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return nullptr;
    BYTE header[kObjHeaderSize];
    ULONG read = 0;
    // A stream read can succeed with fewer bytes than asked for, so the count is checked as well
    // as the result.
    if (FAILED(stream->Read(header, kObjHeaderSize, &read)) || read < kObjHeaderSize) return nullptr;
    if (zDWordAt(header + 2) != kObjStreamVersion) return nullptr;
    const ULONGLONG size = zDWordAt(header + 8);
    // The header size is compared first so that the unsigned subtraction can't wrap. A stream of
    // 100 bytes may announce at most 72.
    if (stat.cbSize.QuadPart < kObjHeaderSize || size > stat.cbSize.QuadPart - kObjHeaderSize) return nullptr;
    if (!size) return nullptr;
    std::vector<BYTE> mtef((size_t)size);
    if (FAILED(stream->Read(mtef.data(), (ULONG)size, &read)) || read != size) return nullptr;
    mtMtefReader reader(std::move(mtef));
    return reader.GetMathTypeEquation();
}
