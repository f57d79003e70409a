// Library files opened down to one folder, and item streams with their header.
#include "app/panes/epstorage.h"

#include <vector>

#include "base/zmemory.h"
#include "document/core/ephost.h"

// Opens compound files as a chain of nested storages kept in an array, outermost first, and moves
// item data in and out of streams that begin with a time and date header. OpenPath cuts a folder
// path into names for OpenChain, which opens the root and then one storage per name; OpenChainFrom
// starts instead from a storage another chain holds. Callers get the last storage of the chain
// without a reference of their own, so it is usable only until Close, the next open or the
// destructor releases it. Streams, in contrast, belong to whoever opened them and are released by
// hand. The static functions handle a whole library file without using a chain.
const CLSID CLSID_epResLibrary = {0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x8F, 0x00}};
const CLSID CLSID_epResLibraryTop = {0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x8F, 0x01}};

namespace
{
const DWORD kHeaderBytes = 8;

std::vector<zwstr> NamesOf(const zWstrList& list)
{
    std::vector<zwstr> names;
    // Walking moves only the position, never the list.
    auto& walk = const_cast<zWstrList&>(list);
    for (__zPos* pos = list.GetHeadPosition(); pos;) names.push_back(walk.GetNext(pos));
    return names;
}

// Puts the low byte first whatever the machine's byte order: 0x01020304 goes out as 04 03 02 01. A
// short write counts as failure even if the stream reports success.
BOOL WriteWord(IStream* stream, DWORD v)
{
    const BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
    ULONG n = 0;
    return SUCCEEDED(stream->Write(b, 4, &n)) && n == 4;
}

BOOL ReadWord(IStream* stream, DWORD& v)
{
    // Zeroed so that v has a defined value after a short read too; callers must still go by the
    // result.
    BYTE b[4] = {};
    ULONG n = 0;
    const BOOL ok = SUCCEEDED(stream->Read(b, 4, &n)) && n == 4;
    v = (DWORD)b[0] | (DWORD)b[1] << 8 | (DWORD)b[2] << 16 | (DWORD)b[3] << 24;
    return ok;
}

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month indexes the table unchecked, so it must be 1 to 12; GetTime tests the month before it asks
// for the day limit. February has 28 days in 1900 and 29 in 2000.
int DaysIn(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

bool SameClass(IStorage* root)
{
    // STATFLAG_NONAME keeps Stat from allocating the name, so there is no string to free.
    STATSTG stat;
    return SUCCEEDED(root->Stat(&stat, STATFLAG_NONAME)) && IsEqualGUID(stat.clsid, CLSID_epResLibrary);
}
} // namespace

void epStreamInfo::Stamp()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // Hour, minute and second fill the upper three bytes: 13:05:09 gives 0x0D050908, and midnight
    // gives 8, which is still not zero.
    time = (DWORD)now.wHour << 24 | (DWORD)now.wMinute << 16 | (DWORD)now.wSecond << 8 | 8;
    // The year takes the upper 16 bits: 7 March 2024 gives 0x07E80307.
    date = (DWORD)now.wYear << 16 | (DWORD)now.wMonth << 8 | now.wDay;
}

void epStreamInfo::WriteHeader(IStream* stream)
{
    // There is no seek here: the stream must stand at its start for the header to land where
    // ReadHeader and SkipHeader expect it.
    Stamp();
    if (WriteWord(stream, time)) WriteWord(stream, date);
}

BOOL epStreamInfo::ReadHeader(IStream* stream)
{
    STATSTG stat;
    if (!stream || FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return FALSE;
    size = (DWORD)stat.cbSize.QuadPart;
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    // A stream too short for both words still counts as read: the words become 0, which GetTime
    // rejects, while size keeps the value from Stat.
    if (!ReadWord(stream, time) || !ReadWord(stream, date)) time = date = 0;
    return TRUE;
}

int epStreamInfo::SkipHeader(IStream* stream)
{
    LARGE_INTEGER at;
    at.QuadPart = kHeaderBytes;
    if (stream) stream->Seek(at, STREAM_SEEK_SET, nullptr);
    return (int)kHeaderBytes;
}

BOOL epStreamInfo::GetTime(std::time_t& out) const
{
    if (time == 0 || (time & 0xFF) != 8) return FALSE;
    const int hour = (int)(time >> 24), minute = (int)(time >> 16 & 0xFF), second = (int)(time >> 8 & 0xFF);
    const int year = (int)(date >> 16), month = (int)(date >> 8 & 0xFF), day = (int)(date & 0xFF);
    // The fields are checked before mktime because it normalizes instead of failing: 31 April
    // would quietly come back as 1 May.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > DaysIn(month, year)) return FALSE;
    if (hour > 23 || minute > 59 || second > 59) return FALSE;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == (std::time_t)-1) return FALSE;
    out = t;
    return TRUE;
}

epStorage::epStorage(const zwstr& path)
{
    // When the path names no existing file, m_path stays empty and OpenChain later returns null at
    // once.
    SetPath(path);
}

epStorage::~epStorage()
{
    Close();
}

BOOL epStorage::SetPath(const zwstr& path)
{
    if (path.IsEmpty() || !epFileExist(path, 0)) return FALSE;
    m_path = path;
    return TRUE;
}

// Takes the number of open entries as an argument because the open functions also call it halfway
// through, when m_count is still 0. It runs from the deepest storage upwards and stops at
// m_borrowed, so a storage borrowed from another chain keeps its reference.
void epStorage::ReleaseFrom(int count)
{
    for (int i = count - 1; i >= m_borrowed; --i)
        if (m_chain[i]) m_chain[i]->Release();
}

void epStorage::Close()
{
    // Must run before m_borrowed is reset, or a borrowed storage would be released here and again
    // by its owner. Path and mode survive, so the object can open another chain.
    if (m_chain) ReleaseFrom(m_count);
    delete[] m_chain;
    m_chain = nullptr;
    m_count = 0;
    m_borrowed = 0;
}

IStorage* epStorage::OpenLibraryRoot(const zwstr& path, DWORD mode)
{
    IStorage* root = nullptr;
    if (path.IsEmpty() || FAILED(StgOpenStorage(path, nullptr, mode | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)))
        return nullptr;
    // The root's reference passes to the caller, who must release it; a root with another class id
    // is released here.
    if (SameClass(root)) return root;
    root->Release();
    return nullptr;
}

IStorage* epStorage::OpenChain(const zWstrList& names)
{
    if (m_path.IsEmpty()) return nullptr;
    // The old chain has to go first: opens are exclusive, so a root still held here would make
    // opening the same file again fail. Storages handed out earlier become invalid at this point.
    Close();
    const std::vector<zwstr> list = NamesOf(names);
    IStorage* root = OpenLibraryRoot(m_path, m_mode);
    if (!root) return nullptr;
    // One slot for the root and one per name: names A and B give root, A, B, and B is returned. An
    // empty list returns the root itself.
    m_chain = new IStorage*[list.size() + 1];
    m_chain[0] = root;
    int count = 1;
    for (const zwstr& name : list)
    {
        IStorage* next = nullptr;
        if (FAILED(m_chain[count - 1]->OpenStorage(name, nullptr, m_mode | STGM_SHARE_EXCLUSIVE, nullptr, 0, &next)))
        {
            ReleaseFrom(count);
            delete[] m_chain;
            m_chain = nullptr;
            return nullptr;
        }
        m_chain[count++] = next;
    }
    m_count = count;
    return m_chain[count - 1];
}

IStorage* epStorage::OpenChainFrom(const zWstrList& names, const zWstrList& otherNames, epStorage& other)
{
    Close();
    // other must hold a chain that begins at its root, since the walk below takes its entry i + 1
    // as the storage of name i. It must also stay open for as long as the result or this chain is
    // in use.
    IStorage* base = other.GetStorage(0);
    if (!base) return nullptr;
    const std::vector<zwstr> mine = NamesOf(names), theirs = NamesOf(otherNames);
    size_t same = 0;
    // With names A, B, C against A, D the walk stops at same = 1 with base at A; the new chain is
    // then A (borrowed), B, C. Case is ignored, as compound files do for element names.
    while (same < mine.size() && same < theirs.size() && mine[same].CompareNoCase(theirs[same]) == 0)
    {
        IStorage* deeper = other.GetStorage((int)same + 1);
        if (!deeper) break;
        base = deeper;
        ++same;
    }
    // Nothing lies beyond the common part: the result belongs to other, and this chain stays empty
    // with a count of 0.
    if (same == mine.size()) return base;
    // The chain starts at the shared storage, which stays other's.
    m_chain = new IStorage*[mine.size() - same + 1];
    m_chain[0] = base;
    // Set before the loop, so that a failed open releases only what this chain opened itself.
    m_borrowed = 1;
    int count = 1;
    for (size_t i = same; i < mine.size(); i++)
    {
        IStorage* next = nullptr;
        if (FAILED(m_chain[count - 1]->OpenStorage(mine[i], nullptr, m_mode | STGM_SHARE_EXCLUSIVE, nullptr, 0, &next)))
        {
            ReleaseFrom(count);
            delete[] m_chain;
            m_chain = nullptr;
            m_borrowed = 0;
            return nullptr;
        }
        m_chain[count++] = next;
    }
    m_count = count;
    return m_chain[count - 1];
}

// "x\Lib\Tools\" gives the names Lib and Tools, but "x\Lib\Tools" gives only Lib, because the last
// run has no closing backslash. A path that yields no name returns null rather than the root.
IStorage* epStorage::OpenPath(const zwstr& folderPath)
{
    const int first = folderPath.Find(u'\\');
    if (first < 0) return nullptr;
    zWstrList names;
    int start = first + 1;
    for (int at = folderPath.Find(u'\\', (unsigned)start); at >= 0; at = folderPath.Find(u'\\', (unsigned)start))
    {
        names.AddTail(folderPath.Mid((unsigned)start, (unsigned)(at - start)));
        start = at + 1;
    }
    if (names.IsEmpty()) return nullptr;
    return OpenChain(names);
}

IStorage* epStorage::GetStorage(int index) const
{
    if (!m_chain || index < 0 || index >= m_count) return nullptr;
    return m_chain[index];
}

IStream* epStorage::OpenStream(IStorage* storage, const WCHAR* name, DWORD mode)
{
    IStream* stream = nullptr;
    if (!storage || FAILED(storage->OpenStream(name, nullptr, mode | STGM_SHARE_EXCLUSIVE, 0, &stream))) return nullptr;
    return stream;
}

zSharedMemory* epStorage::ReadStream(IStream* stream)
{
    STATSTG stat;
    if (!stream || FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return nullptr;
    // A stream shorter than its header has no payload (size - 8 would wrap).
    if (stat.cbSize.QuadPart < kHeaderBytes || stat.cbSize.QuadPart > 0xFFFFFFFFull) return nullptr;
    epStreamInfo info;
    info.SkipHeader(stream);
    // The size test above keeps the payload length within ULONG, the type Read counts in. A stream
    // of exactly 8 bytes skips the read and is a valid, empty payload. The caller owns the
    // returned block.
    std::vector<BYTE> bytes((size_t)(stat.cbSize.QuadPart - kHeaderBytes));
    ULONG read = 0;
    if (!bytes.empty() && (FAILED(stream->Read(bytes.data(), (ULONG)bytes.size(), &read)) || read != bytes.size()))
        return nullptr;
    return new zSharedMemory(bytes.data(), (unsigned)bytes.size());
}

BOOL epStorage::WriteStream(IStream* stream, zSharedMemory* memory)
{
    if (!stream || !memory) return FALSE;
    const LONG length = memory->GetLength();
    epStreamInfo info;
    info.WriteHeader(stream);
    std::vector<BYTE> bytes((size_t)(length > 0 ? length : 0));
    // The memory's own position is saved and put back, so the caller's place in it does not move.
    const LONG at = memory->GetPosition();
    memory->Seek(0, 0);
    if (!bytes.empty()) memory->Read(bytes.data(), (unsigned)bytes.size());
    memory->Seek(at, 0);
    ULONG written = 0;
    if (!bytes.empty() && (FAILED(stream->Write(bytes.data(), (ULONG)bytes.size(), &written)) || written != bytes.size()))
        return FALSE;
    // A replaced payload may be shorter than the old one: its tail must not be read as payload.
    ULARGE_INTEGER end{};
    LARGE_INTEGER none{};
    // A move by zero from the current place only asks for the position: written from the start,
    // 100 payload bytes end at 108, and SetSize drops whatever lay beyond.
    if (FAILED(stream->Seek(none, STREAM_SEEK_CUR, &end))) return FALSE;
    return SUCCEEDED(stream->SetSize(end));
}

BOOL epStorage::WriteNewStream(IStorage* storage, const WCHAR* name, zSharedMemory* memory)
{
    IStream* stream = nullptr;
    // STGM_CREATE replaces an existing element of the same name.
    if (!storage || FAILED(storage->CreateStream(name, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0,
                                                 &stream)))
        return FALSE;
    const BOOL ok = WriteStream(stream, memory);
    stream->Release();
    return ok;
}

// The size includes the 8 header bytes. 0 stands for an empty stream as well as for one that
// cannot be opened.
DWORD epStorage::GetStreamSize(IStorage* storage, const WCHAR* name)
{
    IStream* stream = OpenStream(storage, name, STGM_READ);
    if (!stream) return 0;
    STATSTG stat;
    const DWORD size = SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) ? (DWORD)stat.cbSize.QuadPart : 0;
    stream->Release();
    return size;
}

// Adds to the counters without clearing them, which the recursion depends on, so the outermost
// caller must set them first. A folder with two streams of 108 bytes adds 1 folder, 2 items and
// 216 bytes, headers included.
void epStorage::CountElements(IStorage* storage, int& folders, int& items, int& bytes)
{
    IEnumSTATSTG* elements = nullptr;
    if (!storage || FAILED(storage->EnumElements(0, nullptr, 0, &elements))) return;
    IMalloc* malloc = nullptr;
    CoGetMalloc(1, &malloc);
    STATSTG stat;
    ULONG got = 0;
    while (elements->Next(1, &stat, &got) == S_OK && got == 1)
    {
        if (stat.type == STGTY_STORAGE)
        {
            IStorage* sub = nullptr;
            if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                               &sub)))
            {
                CountElements(sub, folders, items, bytes);
                sub->Release();
            }
            // Outside the open test: a folder that cannot be opened still counts, only its
            // contents do not.
            ++folders;
        }
        else if (stat.type == STGTY_STREAM)
        {
            bytes += (int)GetStreamSize(storage, stat.pwcsName);
            ++items;
        }
        // EnumElements allocates each name with the task allocator; it is freed only after the
        // last use in this round.
        if (malloc) malloc->Free(stat.pwcsName);
    }
    if (malloc) malloc->Release();
    elements->Release();
}

// One element is enough for TRUE. FALSE also covers a storage that cannot be opened, so it does
// not prove that the storage is empty.
BOOL epStorage::HasElements(IStorage* parent, const WCHAR* name, IMalloc* malloc)
{
    IStorage* sub = nullptr;
    if (!parent || FAILED(parent->OpenStorage(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub)))
        return FALSE;
    IEnumSTATSTG* elements = nullptr;
    BOOL any = FALSE;
    if (SUCCEEDED(sub->EnumElements(0, nullptr, 0, &elements)))
    {
        STATSTG stat;
        ULONG got = 0;
        if (elements->Next(1, &stat, &got) == S_OK && got == 1)
        {
            any = TRUE;
            if (malloc) malloc->Free(stat.pwcsName);
            else CoTaskMemFree(stat.pwcsName);
        }
        elements->Release();
    }
    sub->Release();
    return any;
}

zwstr epStorage::GetLibraryName(const zwstr& path)
{
    zwstr name;
    if (path.IsEmpty() || StgIsStorageFile(path) != S_OK) return name;
    IStorage* root = OpenLibraryRoot(path, STGM_READ);
    if (!root) return name;
    IEnumSTATSTG* elements = nullptr;
    if (SUCCEEDED(root->EnumElements(0, nullptr, 0, &elements)))
    {
        STATSTG stat;
        ULONG got = 0;
        if (elements->Next(1, &stat, &got) == S_OK && got == 1)
        {
            // Only the root's first element is looked at; if it is a stream, the name stays empty.
            if (stat.type == STGTY_STORAGE) name = stat.pwcsName;
            CoTaskMemFree(stat.pwcsName);
        }
        elements->Release();
    }
    root->Release();
    return name;
}

zwstr epStorage::NewLibraryPath(const zwstr& folder)
{
    zwstr base = folder.IsEmpty() ? epGetDataPath(u"Data", 0) : folder;
    zwstr path;
    if (base.IsEmpty()) return path;
    for (int n = 1; n < 100000; n++)
    {
        path.Format(u"%s\\%s%d.sds", (const WCHAR*)base, u"Res", n);
        // The name is found but not reserved: the file exists only once something creates it.
        // After Res99999.sds the search ends with an empty path.
        if (!epFileExist(path, 0)) return path;
    }
    path.Empty();
    return path;
}

BOOL epStorage::CreateLibrary(const zwstr& path, const zwstr& displayName)
{
    // STGM_CREATE overwrites an existing file at the path, so callers need a free name, such as
    // one from NewLibraryPath.
    const DWORD mode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    IStorage* root = nullptr;
    if (path.IsEmpty() || displayName.IsEmpty() || FAILED(StgCreateDocfile(path, mode, 0, &root))) return FALSE;
    IStorage* top = nullptr;
    BOOL ok = SUCCEEDED(root->SetClass(CLSID_epResLibrary)) &&
              SUCCEEDED(root->CreateStorage(displayName, mode, 0, 0, &top)) &&
              SUCCEEDED(top->SetClass(CLSID_epResLibraryTop));
    // Tested by pointer, not by ok: top is open even when its SetClass failed.
    if (top) top->Release();
    if (ok) ok = SUCCEEDED(root->Commit(STGC_DEFAULT));
    root->Release();
    return ok;
}
