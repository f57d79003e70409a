// The checks a compound file from outside passes before libgsf reads it: the header's fields,
// every sector chain (bounded, each sector owned by one chain at most, so a loop is caught as a
// sector met twice), the directory's sibling trees (each entry reached once, storages nested at
// most kMaxNesting deep) and every stream's size against the chain that holds it.
#include "platform/ole/src/ole_compound.h"

#include <cstring>

namespace ole
{
namespace
{
const BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
const DWORD kEndOfChain = 0xFFFFFFFE;
const DWORD kNoStream = 0xFFFFFFFF;
const DWORD kMaxRegularSector = 0xFFFFFFFA;
const DWORD kMiniCutoff = 4096;
const DWORD kMiniSector = 64;
const size_t kEntrySize = 128;
const size_t kHeaderDifat = 109;
const int kMaxNesting = 64;

DWORD Le32(const BYTE* p)
{
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}

WORD Le16(const BYTE* p)
{
    return (WORD)(p[0] | p[1] << 8);
}

void ReadClsid(const BYTE* p, CLSID& id)
{
    id.Data1 = Le32(p);
    id.Data2 = Le16(p + 4);
    id.Data3 = Le16(p + 6);
    std::memcpy(id.Data4, p + 8, 8);
}

FILETIME ReadTime(const BYTE* p)
{
    FILETIME t;
    t.dwLowDateTime = Le32(p);
    t.dwHighDateTime = Le32(p + 4);
    return t;
}

class Checker
{
public:
    Checker(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    HRESULT Run(std::vector<CompoundEntry>& entries)
    {
        if (m_size < 512 || std::memcmp(m_data, kSignature, 8) != 0) return STG_E_INVALIDHEADER;
        if (!Header() || !Fat() || !Directory() || !MiniFat() || !Tree(entries)) return STG_E_DOCFILECORRUPT;
        return S_OK;
    }

private:
    bool Header()
    {
        const WORD major = Le16(m_data + 0x1A);
        const WORD shift = Le16(m_data + 0x1E);
        if (Le16(m_data + 0x1C) != 0xFFFE) return false;
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return false;
        if (Le16(m_data + 0x20) != 6 || Le32(m_data + 0x38) != kMiniCutoff) return false;
        m_version = major;
        m_sectorSize = (size_t)1 << shift;
        if (m_size < m_sectorSize) return false;
        // A cut last sector still counts; its missing bytes read as zeros.
        m_sectors = (m_size - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
        if (m_sectors >= kMaxRegularSector) return false;
        m_owned.assign(m_sectors, false);
        return true;
    }

    // Sector bytes within the file; a sector cut by the file's end is copied with zeros after it.
    const BYTE* Sector(DWORD index)
    {
        const size_t at = ((size_t)index + 1) * m_sectorSize;
        if (at + m_sectorSize <= m_size) return m_data + at;
        m_cut.assign(m_sectorSize, 0);
        if (at < m_size) std::memcpy(m_cut.data(), m_data + at, m_size - at);
        return m_cut.data();
    }

    bool Fat()
    {
        const DWORD fatCount = Le32(m_data + 0x2C);
        if (fatCount > m_sectors) return false;
        std::vector<DWORD> fatSectors;
        for (size_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; i++)
            fatSectors.push_back(Le32(m_data + 0x4C + 4 * i));
        DWORD difat = Le32(m_data + 0x44);
        const size_t perDifat = m_sectorSize / 4 - 1;
        std::vector<bool> seen(m_sectors, false);
        while (fatSectors.size() < fatCount)
        {
            if (difat >= m_sectors || seen[difat]) return false;
            seen[difat] = true;
            const BYTE* p = Sector(difat);
            for (size_t i = 0; i < perDifat && fatSectors.size() < fatCount; i++)
                fatSectors.push_back(Le32(p + 4 * i));
            difat = Le32(p + 4 * perDifat);
        }
        m_fat.reserve(fatSectors.size() * (m_sectorSize / 4));
        for (DWORD s : fatSectors)
        {
            if (s >= m_sectors) return false;
            const BYTE* p = Sector(s);
            for (size_t i = 0; i < m_sectorSize / 4; i++) m_fat.push_back(Le32(p + 4 * i));
        }
        return true;
    }

    // Follows a chain through the table; every sector must be a regular one, inside the domain,
    // and not yet owned by any chain. The owned marks make the walk linear over the whole file.
    static bool Chain(DWORD start, const std::vector<DWORD>& table, std::vector<bool>& owned,
                      std::vector<DWORD>& out)
    {
        out.clear();
        for (DWORD at = start; at != kEndOfChain; at = table[at])
        {
            if (at >= owned.size() || at >= table.size() || owned[at]) return false;
            owned[at] = true;
            out.push_back(at);
        }
        return true;
    }

    bool Directory()
    {
        std::vector<DWORD> chain;
        if (!Chain(Le32(m_data + 0x30), m_fat, m_owned, chain) || chain.empty()) return false;
        m_directory.reserve(chain.size() * m_sectorSize);
        for (DWORD s : chain)
        {
            const BYTE* p = Sector(s);
            m_directory.insert(m_directory.end(), p, p + m_sectorSize);
            m_directoryOffsets.push_back(((size_t)s + 1) * m_sectorSize);
        }
        m_entryCount = m_directory.size() / kEntrySize;
        const BYTE* root = m_directory.data();
        if (root[0x42] != 5) return false;
        // The root's stream is the mini stream.
        m_miniSize = StreamSize(root);
        if (!Chain(Le32(root + 0x74), m_fat, m_owned, m_miniChain)) return false;
        return m_miniSize <= (ULONGLONG)m_miniChain.size() * m_sectorSize;
    }

    bool MiniFat()
    {
        std::vector<DWORD> chain;
        const DWORD first = Le32(m_data + 0x3C);
        if (first != kEndOfChain && !Chain(first, m_fat, m_owned, chain)) return false;
        for (DWORD s : chain)
        {
            const BYTE* p = Sector(s);
            for (size_t i = 0; i < m_sectorSize / 4; i++) m_miniFat.push_back(Le32(p + 4 * i));
        }
        m_miniOwned.assign((size_t)((m_miniSize + kMiniSector - 1) / kMiniSector), false);
        return true;
    }

    ULONGLONG StreamSize(const BYTE* entry) const
    {
        // Version 3 files may carry anything in the size's high half.
        const ULONGLONG low = Le32(entry + 0x78);
        return m_version == 3 ? low : low | (ULONGLONG)Le32(entry + 0x7C) << 32;
    }

    bool StreamFits(const BYTE* entry)
    {
        const ULONGLONG size = StreamSize(entry);
        if (size > m_size) return false;
        if (size == 0) return true;
        std::vector<DWORD> chain;
        if (size < kMiniCutoff)
            return Chain(Le32(entry + 0x74), m_miniFat, m_miniOwned, chain) &&
                   (ULONGLONG)chain.size() * kMiniSector >= size;
        return Chain(Le32(entry + 0x74), m_fat, m_owned, chain) && (ULONGLONG)chain.size() * m_sectorSize >= size;
    }

    bool Entry(DWORD id, const std::vector<std::u16string>& parentPath, CompoundEntry& out)
    {
        const BYTE* e = m_directory.data() + (size_t)id * kEntrySize;
        const WORD nameBytes = Le16(e + 0x40);
        if (nameBytes < 4 || nameBytes > 64 || nameBytes % 2) return false;
        std::u16string name;
        for (size_t i = 0; i + 1 < nameBytes / 2u; i++) name.push_back((char16_t)Le16(e + 2 * i));
        if (e[0x42] != 1 && e[0x42] != 2) return false;
        out.path = parentPath;
        out.path.push_back(name);
        out.storage = e[0x42] == 1;
        ReadClsid(e + 0x50, out.clsid);
        out.ctime = ReadTime(e + 0x64);
        out.mtime = ReadTime(e + 0x6C);
        out.offset = m_directoryOffsets[id * kEntrySize / m_sectorSize] + (id * kEntrySize) % m_sectorSize;
        return out.storage || StreamFits(e);
    }

    bool Tree(std::vector<CompoundEntry>& entries)
    {
        std::vector<bool> reached(m_entryCount, false);
        reached[0] = true;
        CompoundEntry root;
        const BYTE* r = m_directory.data();
        // The root has no siblings; a reader that walked them would meet entries twice.
        if (Le32(r + 0x44) != kNoStream || Le32(r + 0x48) != kNoStream) return false;
        ReadClsid(r + 0x50, root.clsid);
        root.storage = true;
        root.ctime = ReadTime(r + 0x64);
        root.mtime = ReadTime(r + 0x6C);
        root.offset = m_directoryOffsets[0];
        entries.push_back(root);
        // Storages still to walk: their child id, their path, their nesting.
        struct Pending
        {
            DWORD child;
            std::vector<std::u16string> path;
            int depth;
        };
        std::vector<Pending> storages{{Le32(r + 0x4C), {}, 0}};
        while (!storages.empty())
        {
            Pending storage = std::move(storages.back());
            storages.pop_back();
            if (storage.depth > kMaxNesting) return false;
            std::vector<DWORD> siblings;
            if (storage.child != kNoStream) siblings.push_back(storage.child);
            while (!siblings.empty())
            {
                const DWORD id = siblings.back();
                siblings.pop_back();
                if (id >= m_entryCount || reached[id]) return false;
                reached[id] = true;
                CompoundEntry entry;
                if (!Entry(id, storage.path, entry)) return false;
                const BYTE* e = m_directory.data() + (size_t)id * kEntrySize;
                for (DWORD link : {Le32(e + 0x44), Le32(e + 0x48)})
                    if (link != kNoStream) siblings.push_back(link);
                if (entry.storage) storages.push_back({Le32(e + 0x4C), entry.path, storage.depth + 1});
                entries.push_back(std::move(entry));
            }
        }
        return true;
    }

    const BYTE* m_data;
    size_t m_size;
    WORD m_version = 3;
    size_t m_sectorSize = 512;
    size_t m_sectors = 0;
    std::vector<BYTE> m_cut;
    std::vector<DWORD> m_fat;
    std::vector<bool> m_owned;
    std::vector<BYTE> m_directory;
    std::vector<size_t> m_directoryOffsets;
    size_t m_entryCount = 0;
    ULONGLONG m_miniSize = 0;
    std::vector<DWORD> m_miniChain;
    std::vector<DWORD> m_miniFat;
    std::vector<bool> m_miniOwned;
};

char16_t UpperUnit(char16_t c)
{
    // The format upper-cases the units it compares; Latin letters are what names here use.
    if (c >= u'a' && c <= u'z') return (char16_t)(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return (char16_t)(c - 32);
    return c;
}
} // namespace

int CompoundCompareNames(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); i++)
    {
        const char16_t x = UpperUnit(a[i]), y = UpperUnit(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

HRESULT CompoundCheck(const BYTE* data, size_t size, std::vector<CompoundEntry>& entries)
{
    entries.clear();
    if (!data) return STG_E_INVALIDHEADER;
    Checker checker(data, size);
    const HRESULT hr = checker.Run(entries);
    if (FAILED(hr)) entries.clear();
    return hr;
}

} // namespace ole
