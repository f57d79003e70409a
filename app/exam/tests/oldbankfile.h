#pragma once
// Writes question banks of the older format for tests, scenarios and fuzz seeds: compound files
// through the platform's compound-file engine, whose storages carry the old class ids and their
// records in the stream "@" (a length, then an archive payload after an 8-byte prefix).
#include <objbase.h>
#include <objidl.h>

#include <functional>
#include <string>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"

namespace oldbank
{
constexpr DWORD kMake = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
// The last byte of the class ids: root, content, subject, folders, standard folder.
constexpr BYTE kRoot = 0x00, kContent = 0x0A, kSubject = 0x0B, kFolder = 0x0C, kStandardFolder = 0x0F;

inline CLSID Class(BYTE last)
{
    return CLSID{0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x00, last}};
}

inline std::string Dword(DWORD v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// The record as stored: its length, then the ignored prefix and the fields.
inline std::string Record(const std::function<void(zArchive&)>& fields)
{
    zMemory m;
    {
        zArchive ar(&m, 0);
        ar.WriteInt32(0);
        ar.WriteDWord(0);
        fields(ar);
    }
    const std::string payload(reinterpret_cast<const char*>(m.GetData()), (size_t)m.GetLength());
    return Dword((DWORD)payload.size()) + payload;
}

inline std::string Blob(const std::string& bytes)
{
    return Dword((DWORD)bytes.size()) + bytes;
}

inline std::string HeaderRecord(const char16_t* title)
{
    return Record([&](zArchive& ar) {
        ar.WriteInt32(0);
        ar.WriteInt32(0);
        ar << zwstr(title);
    });
}

inline std::string SubjectRecord(const char16_t* name)
{
    return Record([&](zArchive& ar) {
        ar << zwstr(name);
        ar.WriteInt32((3 << 8) | 4);
        ar << zwstr(u"Issuer");
        ar.WriteInt32(52);
        ar.WriteInt32(2);
    });
}

inline std::string FolderRecord(int serial, const char16_t* title)
{
    return Record([&](zArchive& ar) {
        ar.WriteInt32(serial);
        ar << zwstr(title);
    });
}

inline std::string StandardFolderRecord(BYTE n)
{
    return Record([&](zArchive& ar) { ar.WriteByte(n); });
}

// A question's record: three ignored strings and the plain text; its blobs follow it.
inline std::string QuestionRecord(const char16_t* plain)
{
    return Record([&](zArchive& ar) { ar << zwstr(u"a") << zwstr(u"b") << zwstr(u"c") << zwstr(plain); });
}

inline bool PutStream(IStorage* storage, const char16_t* name, const std::string& bytes)
{
    IStream* stream = nullptr;
    if (!storage || FAILED(storage->CreateStream(name, kMake, 0, 0, &stream))) return false;
    ULONG written = 0;
    const bool done = SUCCEEDED(stream->Write(bytes.data(), (ULONG)bytes.size(), &written)) && written == bytes.size();
    stream->Release();
    return done;
}

// A storage of the class with its record; the caller releases it (null on failure).
inline IStorage* PutStorage(IStorage* parent, const char16_t* name, BYTE kind, const std::string& record)
{
    IStorage* storage = nullptr;
    if (!parent || FAILED(parent->CreateStorage(name, kMake, 0, 0, &storage))) return nullptr;
    storage->SetClass(Class(kind));
    PutStream(storage, u"@", record);
    return storage;
}

// A file with the root's class and, when asked, the content storage titled title; fill adds
// the bank's items to the content storage.
inline bool Write(const std::u16string& path, const std::function<void(IStorage*)>& fill, BYTE rootClass = kRoot,
                  bool withContent = true, const char16_t* title = u"Old physics")
{
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile((const WCHAR*)path.c_str(), kMake, 0, &root))) return false;
    root->SetClass(Class(rootClass));
    if (withContent)
    {
        IStorage* content = PutStorage(root, u"Bank", kContent, HeaderRecord(title));
        if (content && fill) fill(content);
        if (content) content->Release();
    }
    const bool written = SUCCEEDED(root->Commit(STGC_DEFAULT));
    root->Release();
    return written;
}
} // namespace oldbank
