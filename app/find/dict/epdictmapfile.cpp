// The built-in dictionary's mapping: opened under an exclusive lock, mapped read-only, checked
// whole before any model sees it, and given up for a pause.
#include "app/find/dict/epdictmapfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epwndcontext.h"
#include "base/zbytes.h"
#include "document/exam/esdictmanager.h"
#include "winfile.h"

namespace
{
// Maps the built-in dictionary file once and lends its bytes to the row models and font tables.
// Load takes the lock, maps the file if no view exists, and FeedModels checks the whole file
// before handing out pointers into it. The view, its size and the exclusive handle are set
// together and dropped together in ReleaseMapping, which first empties the registered pop-ups. A
// pause, the removal of the last pop-up or a failed feed gives the mapping up; a later Load maps
// it again unless paused.
const size_t kHeaderBytes = 44;
const int kSections = 5;
const int kFontSection = 1;
const int kDataSection = 2;
const int kTableSection = 4;
const int kMaxKind = 3;

// A half-open byte range of the file. The 64-bit ends keep the sum of two DWORDs from wrapping, so
// comparing them with the file size is exact.
struct MapSpan
{
    uint64_t start = 0;
    uint64_t end = 0;
};

// A record at pos, whose bytes must all lie in the data section.
bool CheckRecord(const BYTE* file, const MapSpan& data, uint64_t pos)
{
    if (pos < data.start || pos + 3 > data.end) return false;
    const BYTE kind = file[pos];
    const BYTE header = file[pos + 1];
    if (kind > kMaxKind) return false;
    int units = -1;
    // The terminator must turn up within kMaxKeyUnits + 1 units, which lets ReadKey and the key
    // comparisons run without a bound on the section.
    for (int n = 0; n <= epDictItemData::kMaxKeyUnits; ++n)
    {
        const uint64_t at = pos + 3 + 2 * (uint64_t)n;
        if (at + 2 > data.end) return false;
        if (!zWordAt(file + at))
        {
            units = n;
            break;
        }
    }
    // The header is kind, length byte, stamp, key and terminator: a two-unit key gives 2 * 2 + 5 =
    // 9, and the block length then stands at pos + 9. The longest key, 125 units, gives 255, the
    // most a byte holds.
    if (units < 0 || header != 2 * units + 5) return false;
    if (kind == 0) return true;
    if (pos + header + 2 > data.end) return false;
    const WORD block = zWordAt(file + pos + header);
    // The block length counts its own two bytes, so 2 means an empty block and anything less is
    // refused.
    return block >= 2 && pos + header + block <= data.end;
}

// The section is a DWORD count, then for each font one byte with its units and that many UTF-16
// units. The position is checked before each length byte is read and again after the name is
// skipped.
bool CheckFonts(const BYTE* file, const MapSpan& fonts)
{
    if (fonts.start + 4 > fonts.end) return false;
    const DWORD count = zDWordAt(file + fonts.start);
    uint64_t pos = fonts.start + 4;
    for (DWORD i = 0; i < count; ++i)
    {
        if (pos + 1 > fonts.end) return false;
        const BYTE units = file[pos];
        if (units > esFontManager::kMaxFontUnits) return false;
        pos += 1 + 2 * (uint64_t)units;
        if (pos > fonts.end) return false;
    }
    return true;
}
} // namespace

epDictMapFile& epDictMapFile::Instance()
{
    static epDictMapFile instance;
    return instance;
}

epDictMapFile::~epDictMapFile()
{
    m_windows.clear();
    ReleaseMapping();
}

BOOL epDictMapFile::CheckFile(const BYTE* file, size_t size)
{
    if (!file || size < kHeaderBytes || zDWordAt(file) != 0) return FALSE;
    MapSpan sections[kSections];
    for (int i = 0; i < kSections; ++i)
    {
        // The header is a zero DWORD, five section starts from byte 4 and five sizes from byte 24,
        // 44 bytes in all. The table section, index 4, has its start at 4 + 16 = 20 and its size
        // at 24 + 16 = 40.
        sections[i].start = zDWordAt(file + 4 + 4 * i);
        sections[i].end = sections[i].start + zDWordAt(file + 24 + 4 * i);
        if (sections[i].start < kHeaderBytes || sections[i].end > size) return FALSE;
    }
    if (!CheckFonts(file, sections[kFontSection])) return FALSE;
    const MapSpan& table = sections[kTableSection];
    if (table.start + 4 > table.end) return FALSE;
    const uint64_t count = zDWordAt(file + table.start);
    // Checked before the loop so that each offset read below lies inside the table; count is
    // 64-bit, so 4 * count cannot wrap.
    if (table.start + 4 + 4 * count > table.end) return FALSE;
    for (uint64_t i = 0; i < count; ++i)
        if (!CheckRecord(file, sections[kDataSection], zDWordAt(file + table.start + 4 + 4 * i)))
            return FALSE;
    return TRUE;
}

BOOL epDictMapFile::FeedModels(const BYTE* file, size_t size, epDictItemData* entries, esFontManager* fonts)
{
    if (!CheckFile(file, size)) return FALSE;
    if (fonts)
    {
        // Byte 8 holds the start of the font section. Fonts are read before the entries are set,
        // so a failure here leaves the row model as it was.
        size_t pos = zDWordAt(file + 8);
        if (!fonts->Read(file, size, pos)) return FALSE;
    }
    if (entries)
    {
        const DWORD table = zDWordAt(file + 20);
        // The offsets follow the table's count DWORD, hence table + 4. The model keeps pointers
        // into the file instead of a copy, so it is usable only while the view stays mapped.
        entries->SetEntries(file, file + table + 4, (int)std::min<DWORD>(zDWordAt(file + table), 0x7FFFFFFF));
    }
    return TRUE;
}

BOOL epDictMapFile::Load(epDictItemData* entries, esFontManager* fonts)
{
    if (m_nPaused) return FALSE;
    zSectionLocker hold(this);
    return MapBuiltinDictionary(entries, fonts);
}

BOOL epDictMapFile::MapBuiltinDictionary(epDictItemData* entries, esFontManager* fonts)
{
    // Asked again under the lock, because a pause may have come between Load's first test and its
    // taking the lock.
    if (m_nPaused) return FALSE;
    if (!m_pView)
    {
        const zwstr path = esDictManager::MainPath();
        if (path.IsEmpty()) return FALSE;
        // The exclusive hold is the platform's own sharing: another process (or another open
        // here) is refused at once while the file is mapped, and none of them waits on it.
        const HANDLE hold = ::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hold == INVALID_HANDLE_VALUE) return FALSE;
        const std::string native = PlatformNativePath(path);
        // O_NONBLOCK keeps the open from waiting if the path names a pipe; the S_ISREG test then
        // refuses it.
        const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st
        {
        };
        // An empty file is refused here because mmap does not accept a zero length.
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
            (uint64_t)st.st_size > esDictManager::kMaxFileBytes)
        {
            if (fd >= 0) ::close(fd);
            ::CloseHandle(hold);
            return FALSE;
        }
        void* view = ::mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_SHARED, fd, 0);
        // The view keeps the bytes; the descriptor is not needed past the mapping.
        ::close(fd);
        if (view == MAP_FAILED)
        {
            ::CloseHandle(hold);
            return FALSE;
        }
        // Set only once every step has succeeded, so a non-null m_pView implies a held file and a
        // valid size.
        m_hFile = hold;
        m_pView = static_cast<const BYTE*>(view);
        m_nSize = (size_t)st.st_size;
    }
    if (FeedModels(m_pView, m_nSize, entries, fonts)) return TRUE;
    ReleaseMapping();
    return FALSE;
}

BOOL epDictMapFile::Pause(int flag)
{
    zSectionLocker hold(this);
    // A nonzero flag makes Load fail until Pause(0), which maps nothing itself: the next Load
    // does.
    m_nPaused = flag;
    return flag ? ReleaseMapping() : TRUE;
}

// Takes no lock itself; Load, Pause and RemoveWindow hold it around the call. With nothing mapped
// it only resets the pop-ups.
BOOL epDictMapFile::ReleaseMapping()
{
    // A pop-up left showing would offer records of a view about to go.
    const std::vector<epWndContext*> windows = m_windows;
    // The loop runs over a copy, so a change to m_windows during ResetContent cannot disturb it.
    for (epWndContext* window : windows)
        if (window) window->ResetContent();
    if (m_pView) ::munmap(const_cast<BYTE*>(m_pView), m_nSize);
    m_pView = nullptr;
    m_nSize = 0;
    if (m_hFile != INVALID_HANDLE_VALUE) ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    return TRUE;
}

void epDictMapFile::AddWindow(epWndContext* window)
{
    if (window && std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end())
        m_windows.push_back(window);
}

void epDictMapFile::RemoveWindow(epWndContext* window)
{
    auto it = std::find(m_windows.begin(), m_windows.end(), window);
    if (it == m_windows.end()) return;
    m_windows.erase(it);
    // Without a pop-up nothing reads the mapping: the file is free again for other programs
    // (a frame that closes leaves none).
    if (m_windows.empty())
    {
        zSectionLocker hold(this);
        ReleaseMapping();
    }
}
