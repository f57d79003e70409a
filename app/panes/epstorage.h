#pragma once
// Resource library files: compound files whose root (class …8F00) holds one storage, the
// library, whose storages are folders and whose streams are items. An item stream starts with an
// 8-byte header (a time word with the marker 8 in its low byte, then a date word) and carries the
// item's data after it. Every open is exclusive and direct, so a file is open at most once: code
// that needs two places of one file shares one chain (epStorage::OpenChainFrom).
#include <ctime>

#include <ole2.h>

#include "base/zlist.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class zSharedMemory;

// The root storage's class id: the check that a compound file is a library.
extern const CLSID CLSID_epResLibrary;
// The class id given to the library's top storage (never checked on reading).
extern const CLSID CLSID_epResLibraryTop;

// An item stream's header.
class epStreamInfo
{
public:
    epStreamInfo() = default;
    virtual ~epStreamInfo() = default;

    // The current local time, with the marker 8.
    void Stamp();
    // Stamp, then the time word and the date word at the stream's current position.
    void WriteHeader(IStream* stream);
    // size from Stat, then the two words; FALSE only when Stat fails.
    BOOL ReadHeader(IStream* stream);
    int SkipHeader(IStream* stream);
    // The local time the header holds (daylight saving as the system decides); FALSE for an
    // invalid header and for fields that form no time (month outside 1-12, a day the month
    // lacks, an hour above 23, a minute or second above 59, a year before 1900).
    BOOL GetTime(std::time_t& time) const;

    DWORD size = 0;
    DWORD date = 0;
    DWORD time = 0;
};

// An open chain of storages of one library file, released in reverse order. Lives for one
// operation. Not copyable: it owns the chain.
class epStorage
{
public:
    explicit epStorage(const zwstr& path = zwstr());
    virtual ~epStorage();
    Z_NO_COPY(epStorage);

    void SetAccessMode(DWORD mode) { m_mode = mode; }
    DWORD GetAccessMode() const { return m_mode; }
    // FALSE (path unchanged) when no file of that name exists.
    BOOL SetPath(const zwstr& path);
    const zwstr& GetPath() const { return m_path; }

    // The storage the names lead to from the root, or null (nothing left open).
    IStorage* OpenChain(const zWstrList& names);
    // The storage names lead to in the file other holds open for otherNames; this chain opens
    // only what lies beyond their common head and never releases other's storages.
    IStorage* OpenChainFrom(const zWstrList& names, const zWstrList& otherNames, epStorage& other);
    // Skips up to the first backslash; each later run ended by a backslash is one name.
    IStorage* OpenPath(const zwstr& folderPath);
    IStorage* GetStorage(int index) const;
    int GetCount() const { return m_count; }
    void Close();

    IStream* OpenStream(IStorage* storage, const WCHAR* name, DWORD mode);
    // The payload after the header, or null (no Stat, or a stream shorter than its header).
    zSharedMemory* ReadStream(IStream* stream);
    // A fresh header and the memory's bytes at the stream's position; the stream is cut after
    // them, so a shorter payload leaves no old tail behind.
    BOOL WriteStream(IStream* stream, zSharedMemory* memory);
    BOOL WriteNewStream(IStorage* storage, const WCHAR* name, zSharedMemory* memory);
    DWORD GetStreamSize(IStorage* storage, const WCHAR* name);
    void CountElements(IStorage* storage, int& folders, int& items, int& bytes);
    BOOL HasElements(IStorage* parent, const WCHAR* name, IMalloc* malloc);

    // The library's display name, or empty for a file that is no library.
    static zwstr GetLibraryName(const zwstr& path);
    // Opens the root for the mode and checks its class id; null otherwise.
    static IStorage* OpenLibraryRoot(const zwstr& path, DWORD mode);
    // The first free "<folder>\Res<N>.sds" (N from 1) of the folder, which is the data folder
    // "Data" when empty; empty without one.
    static zwstr NewLibraryPath(const zwstr& folder = zwstr());
    // A new library file: the root of the library class holding one storage of the top class
    // under the display name. FALSE when any step fails.
    static BOOL CreateLibrary(const zwstr& path, const zwstr& displayName);

private:
    void ReleaseFrom(int count);

    IStorage** m_chain = nullptr;
    int m_count = 0;
    // How many of the chain's first entries are another epStorage's (OpenChainFrom).
    int m_borrowed = 0;
    DWORD m_mode = STGM_READ;
    zwstr m_path;
};

// Names one tree item of a library file.
class epResItemRef
{
public:
    explicit epResItemRef(BYTE kind = 0) : kind(kind) {}
    void Reset(BYTE newKind = 0)
    {
        kind = newKind;
        file.Empty();
        folder.Empty();
        name.Empty();
    }

    BYTE kind;
    zwstr file;
    zwstr folder;
    zwstr name;
};
