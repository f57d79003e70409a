// The set of phrase dictionaries, its font table and its files.
#include "document/exam/esdictmanager.h"

#include <winsave.h>

#include <algorithm>
#include <utility>
#include <cstring>
#include <string>

#include "base/zbytes.h"
#include "base/zfile.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"

namespace
{
constexpr DWORD kMainHeaderBytes = 44;
constexpr WORD kStandardMode = 1;

// Least significant byte first, to match what zDWordAt reads back in TakeDictDword: 44 goes out as
// 2C 00 00 00.
void PutDictDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)(v >> (8 * i)));
}
void SetDictDword(std::vector<BYTE>& out, size_t at, DWORD v)
{
    // Overwrites four bytes that are already there. The vector does not grow, so at + 4 must not
    // pass its end.
    for (int i = 0; i < 4; ++i)
        out[at + i] = (BYTE)(v >> (8 * i));
}
BOOL TakeDictDword(const BYTE* file, size_t size, size_t& pos, DWORD& v)
{
    // Testing pos against size first keeps size - pos from wrapping round to a huge value. With
    // size 10 and pos 8 two bytes are left, and the read is refused with pos unmoved.
    if (pos > size || size - pos < 4) return FALSE;
    v = zDWordAt(file + pos);
    pos += 4;
    return TRUE;
}
// BYTE L and L UTF-16LE units; FALSE past the end or above the limit.
BOOL TakeShortName(const BYTE* file, size_t size, size_t& pos, int limit, zwstr& out)
{
    if (pos >= size) return FALSE;
    const int units = file[pos++];
    // Two bytes per unit must still be there: a length byte of 5 needs 10 more bytes. On refusal
    // pos already stands past the length byte and out is untouched, so callers give up on the file
    // rather than try again.
    if (units > limit || size - pos < (size_t)units * 2) return FALSE;
    std::u16string name;
    for (int i = 0; i < units; ++i)
        name.push_back((char16_t)zWordAt(file + pos + 2 * i));
    pos += (size_t)units * 2;
    out = name;
    return TRUE;
}
void PutShortName(std::vector<BYTE>& out, const zwstr& name, int limit)
{
    // A longer name is cut to the limit, which must stay at or below 255 because the length goes
    // out in one byte. A name of 300 units with limit 255 is written as its first 255.
    const int units = std::min(name.GetLength(), limit);
    out.push_back((BYTE)units);
    for (int i = 0; i < units; ++i)
    {
        out.push_back((BYTE)(name[i] & 0xFF));
        out.push_back((BYTE)(name[i] >> 8));
    }
}
BOOL ReadWholeFile(const zwstr& path, std::vector<BYTE>& out)
{
    zFile file;
    // Others may read meanwhile: the completion may map the file.
    if (!file.Open(path, zFile::modeRead, 1)) return FALSE;
    const LONG length = file.GetLength();
    // The size is judged before the buffer is allocated; a file of exactly kMaxFileBytes still
    // passes.
    if (length < 0 || (size_t)length > esDictManager::kMaxFileBytes) return FALSE;
    out.resize((size_t)length);
    // An empty file counts as read. LoadProA then refuses it for being shorter than the header, so
    // it ends up as damaged and not as unreadable.
    return length == 0 || file.Read(out.data(), (unsigned)length) == 1;
}
} // namespace

// ---------------------------------------------------------------- the font table

const WCHAR* esFontManager::GetFont(int index) const
{
    return index >= 0 && index < GetCount() ? (const WCHAR*)m_fonts[index] : nullptr;
}

// New names go to the end and no single entry is ever removed, so an index already stored in a
// phrase record keeps its meaning until the whole table is emptied or replaced.
WORD esFontManager::GetFontIndex(const WCHAR* name)
{
    if (!name) return 0;
    for (int i = 0; i < GetCount(); ++i)
        if (m_fonts[i].CompareNoCase(name) == 0) return (WORD)i;
    zwstr copy(name);
    if (copy.GetLength() > kMaxFontUnits) copy = zwstr(name, kMaxFontUnits);
    m_fonts.push_back(copy);
    return (WORD)(m_fonts.size() - 1);
}

void esFontManager::Append(const esFontManager* from, const esDict* dict)
{
    if (!from || !dict || from->GetCount() == 0) return;
    // Sized by the source table, because the dictionary's font indexes refer to that one and not
    // to this one.
    std::vector<WORD> marks(from->GetCount(), 0);
    dict->CheckFontInfo(marks);
    for (int i = 0; i < from->GetCount(); ++i)
        if (marks[i]) GetFontIndex(from->GetFont(i));
}

void esFontManager::Write(std::vector<BYTE>& file, std::vector<WORD>* marks) const
{
    if (m_fonts.empty() || !marks)
    {
        PutDictDword(file, 0);
        return;
    }
    // The count stands before the names, so the marks are gone through once ahead of writing. It
    // covers the whole vector while the loop below stops at the table's end, so marks must not be
    // longer than the table.
    DWORD marked = 0;
    for (WORD m : *marks)
        if (m) ++marked;
    PutDictDword(file, marked);
    // With three fonts and marks {1, 0, 1}, names 0 and 2 are written and marks becomes {0, 0, 1}:
    // old font 2 is font 1 in the file. After this call a 0 no longer tells an unused font from
    // the first one.
    WORD next = 0;
    for (int i = 0; i < GetCount() && i < (int)marks->size(); ++i)
    {
        if (!(*marks)[i]) continue;
        PutShortName(file, m_fonts[i], kMaxFontUnits);
        (*marks)[i] = next++;
    }
}

BOOL esFontManager::Read(const BYTE* file, size_t size, size_t& pos)
{
    m_fonts.clear();
    DWORD count = 0;
    // Each name takes at least its length byte.
    if (!TakeDictDword(file, size, pos, count) || count > size - pos) return FALSE;
    for (DWORD i = 0; i < count; ++i)
    {
        zwstr name;
        if (!TakeShortName(file, size, pos, kMaxFontUnits, name))
        {
            m_fonts.clear();
            return FALSE;
        }
        // Pushed as it stands, without GetFontIndex's search for an equal name: the phrase records
        // refer to fonts by position, so dropping a duplicate would shift the ones after it.
        m_fonts.push_back(name);
    }
    return TRUE;
}

// ---------------------------------------------------------------- the set

esDictManager::esDictManager() = default;
// Defined here, where esDict is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete one.
esDictManager::~esDictManager() = default;

esDict* esDictManager::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_dicts[index].get() : nullptr;
}

// The comparison is exact, unlike the font table's, and a null name is looked up as the empty one.
int esDictManager::Find(const WCHAR* name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_dicts[i]->GetName() == zwstr(name ? name : u"")) return i;
    return -1;
}

// The pointer must come from new and must not already be in the set: it would be found under its
// own name and deleted while the set still owns it. After a duplicate the caller's pointer is
// dead, and the returned index leads to the older dictionary.
int esDictManager::Append(esDict* dict, const esFontManager* fonts)
{
    if (!dict) return -1;
    const int existing = Find(dict->GetName());
    if (existing >= 0)
    {
        delete dict;
        return existing;
    }
    m_dicts.emplace_back(dict);
    if (fonts) m_fonts.Append(fonts, dict);
    return GetCount() - 1;
}

// For a name already in the set the existing index comes back, and type and flags have no effect.
int esDictManager::AddNew(const WCHAR* name, BYTE type, WORD flags)
{
    return Append(new esDict(name, type, flags), nullptr);
}

int esDictManager::Delete(int index)
{
    if (index < 0 || index >= GetCount()) return 0;
    // Later dictionaries move down by one, so indexes held above this one must be renewed. The
    // font table is left alone; BuildFiles writes just the fonts that are marked as used.
    m_dicts.erase(m_dicts.begin() + index);
    return 1;
}

BOOL esDictManager::Replace(int index, esDict* dict)
{
    // Ownership is taken before the checks, so the early return destroys the dictionary too.
    std::unique_ptr<esDict> taken(dict);
    if (!dict || index < 0 || index >= GetCount()) return FALSE;
    m_dicts[(size_t)index] = std::move(taken);
    return TRUE;
}

// m_bDamaged is left as it is: Read empties the set after a refusal, and IsDamaged must still
// answer TRUE then.
void esDictManager::Empty()
{
    m_dicts.clear();
    m_fonts.Empty();
}

zwstr esDictManager::MainPath()
{
    const zwstr folder = epGetDataPath(u"prodata", 1);
    // An empty folder gives an empty path instead of a bare file name, and Read and Write return 0
    // on that.
    return folder.IsEmpty() ? folder : folder + u"Dict1_Cn.sav";
}

zwstr esDictManager::SecondPath()
{
    const zwstr folder = epGetDataPath(u"prodata", 1);
    return folder.IsEmpty() ? folder : folder + u"Dict2_Cn.sav";
}

// Builds everything in memory: directory, font table and bodies, then for mode 1 the reserved
// DWORD and the sorted index. The order matters, since the bodies need the font indexes that
// writing the font table settles, and the index needs the offsets that saving the bodies settles.
std::vector<BYTE> esDictManager::BuildFiles(WORD mode, std::vector<BYTE>* second)
{
    const bool standard = mode == kStandardMode;
    auto inMain = [&](const esDict* d) { return (d->GetFlags() & mode) != 0; };
    // Zeros hold the header's place until the offsets and sizes are known. The first DWORD stays
    // 0, which LoadProA requires.
    std::vector<BYTE> file(kMainHeaderBytes, 0);
    DWORD offsets[5] = {}, sizes[5] = {};

    offsets[0] = (DWORD)file.size();
    std::vector<const esDict*> listed;
    // In mode 1 the directory lists inactive dictionaries as well, because the second file holds
    // bare bodies without names or flags.
    for (const auto& d : m_dicts)
        if (standard || inMain(d.get())) listed.push_back(d.get());
    PutDictDword(file, (DWORD)listed.size());
    std::vector<WORD> marks(m_fonts.GetCount(), 0);
    for (const esDict* d : listed)
    {
        file.push_back(d->GetType());
        file.push_back((BYTE)(d->GetFlags() & 0xFF));
        file.push_back((BYTE)(d->GetFlags() >> 8));
        PutShortName(file, d->GetName(), 255);
        // Fonts of inactive dictionaries are marked too: the second file has no font table, and
        // its bodies use the main file's.
        if (!marks.empty()) d->CheckFontInfo(marks);
    }
    sizes[0] = (DWORD)file.size() - offsets[0];

    offsets[1] = (DWORD)file.size();
    m_fonts.Write(file, marks.empty() ? nullptr : &marks);
    sizes[1] = (DWORD)file.size() - offsets[1];
    // From here marks holds the new font indexes, which Save needs for the records it writes.
    const std::vector<WORD>* remap = marks.empty() ? nullptr : &marks;

    offsets[2] = (DWORD)file.size();
    DWORD inFirst = 0, inSecond = 0;
    for (const auto& d : m_dicts)
        (inMain(d.get()) ? inFirst : inSecond)++;
    PutDictDword(file, inFirst);
    if (standard && second) PutDictDword(*second, inSecond);
    int total = 0;
    for (int i = 0; i < GetCount(); ++i)
    {
        esDict* d = m_dicts[i].get();
        if (inMain(d))
        {
            // This is the position in the whole set. In mode 1 it equals the directory position;
            // in an export it may not. Exporting dictionaries 1 and 3 gives a directory of two,
            // with bodies numbered 1 and 3, which LoadProA handles through inOrder.
            PutDictDword(file, (DWORD)i);
            total += d->Save(file, remap);
        }
        else if (standard && second)
        {
            PutDictDword(*second, (DWORD)i);
            d->Save(*second, remap);
        }
    }
    sizes[2] = (DWORD)file.size() - offsets[2];

    if (standard)
    {
        offsets[3] = (DWORD)file.size();
        PutDictDword(file, 0);
        sizes[3] = 4;
        offsets[4] = (DWORD)file.size();
        // The entry count comes first, then one DWORD per entry: three entries make a section of
        // 16 bytes.
        PutDictDword(file, (DWORD)total);
        std::vector<DWORD> sorted;
        LoadAndSortTable(sorted, total);
        for (DWORD offset : sorted)
            PutDictDword(file, offset);
        sizes[4] = (DWORD)file.size() - offsets[4];
    }
    for (int i = 0; i < 5; ++i)
    {
        // Offsets fill bytes 4 to 23 and sizes bytes 24 to 43, which ends the 44-byte header. In
        // an export the last two pairs stay 0.
        SetDictDword(file, 4 + 4 * i, offsets[i]);
        SetDictDword(file, 24 + 4 * i, sizes[i]);
    }
    // Runs for saved and unsaved dictionaries alike, and only once LoadAndSortTable has asked for
    // the offsets.
    for (const auto& d : m_dicts)
        d->EndSave();
    return file;
}

void esDictManager::LoadAndSortTable(std::vector<DWORD>& out, int total) const
{
    out.clear();
    if (total <= 0) return;
    struct Reader
    {
        const esDict* dict;
        int pos;
    };
    // Merges the active dictionaries, one read position each. The result is in key order only if
    // each dictionary keeps its own entries in key order.
    std::vector<Reader> list;
    for (const auto& d : m_dicts)
        if ((d->GetFlags() & 1) && d->GetCount() > 0) list.push_back({d.get(), 0});
    while (list.size() > 1)
    {
        size_t best = 0;
        zwstr bestKey = list[0].dict->GetKey(list[0].pos);
        for (size_t i = 1; i < list.size(); ++i)
        {
            const zwstr key = list[i].dict->GetKey(list[i].pos);
            // Strictly less, so of equal keys the one met first in the list goes out first.
            if (esDict::CompareKeyString(key, bestKey) < 0)
            {
                best = i;
                bestKey = key;
            }
        }
        Reader& r = list[best];
        out.push_back(r.dict->GetFileOffsetAt(r.pos++));
        // A used-up dictionary gives its place to the last one of the list.
        if (r.pos >= r.dict->GetCount())
        {
            list[best] = list.back();
            list.pop_back();
        }
    }
    // One dictionary is left, and the rest of it needs no more comparing.
    if (!list.empty())
        for (int i = list[0].pos; i < list[0].dict->GetCount(); ++i)
            out.push_back(list[0].dict->GetFileOffsetAt(i));
}

int esDictManager::Write(WORD mode, const WCHAR* path)
{
    const bool standard = mode == kStandardMode;
    const zwstr mainPath = standard ? MainPath() : zwstr(path ? path : u"");
    if (mainPath.IsEmpty()) return 0;
    std::vector<BYTE> second;
    const std::vector<BYTE> main = BuildFiles(mode, standard ? &second : nullptr);
    // The inactive bodies first: a failure there leaves both old files as they were.
    if (standard && !PlatformAtomicSaveFile(SecondPath(), second.data(), second.size())) return 0;
    return PlatformAtomicSaveFile(mainPath, main.data(), main.size()) ? 1 : 0;
}

int esDictManager::LoadProA(const BYTE* file, size_t size, WORD mode)
{
    (void)mode;
    if (size < kMainHeaderBytes || zDWordAt(file) != 0 || zDWordAt(file + 4) != kMainHeaderBytes)
        return Refuse();
    DWORD offsets[5], sizes[5];
    for (int i = 0; i < 5; ++i)
    {
        offsets[i] = zDWordAt(file + 4 + 4 * i);
        sizes[i] = zDWordAt(file + 24 + 4 * i);
        // Compared by subtraction, as offset plus size could overflow a DWORD. The last two
        // sections get this check but are not read here.
        if (offsets[i] > size || sizes[i] > size - offsets[i]) return Refuse();
    }
    size_t pos = offsets[0];
    DWORD n = 0;
    // A directory record takes at least four bytes.
    if (!TakeDictDword(file, size, pos, n) || n > (size - pos) / 4) return Refuse();
    // A set that has dictionaries takes only bodies, never a second directory.
    if (n > 0 && GetCount() > 0) return 0;
    // An empty directory for an empty set is nothing to load, not damage.
    if (n == 0 && GetCount() == 0) return 0;
    // New dictionaries are filled apart from the set, so a refusal leaves m_dicts as it was. With
    // an empty directory the bodies go straight into the existing ones, and Read clears up after a
    // refusal.
    std::vector<std::unique_ptr<esDict>> created;
    for (DWORD i = 0; i < n; ++i)
    {
        if (size - pos < 3) return Refuse();
        const BYTE type = file[pos];
        const WORD flags = zWordAt(file + pos + 1);
        pos += 3;
        zwstr name;
        if (!TakeShortName(file, size, pos, 255, name)) return Refuse();
        created.push_back(std::make_unique<esDict>(name, type, flags));
    }
    esFontManager fonts;
    pos = offsets[1];
    if (!fonts.Read(file, size, pos)) return Refuse();
    std::vector<std::unique_ptr<esDict>>& target = n > 0 ? created : m_dicts;
    pos = offsets[2];
    DWORD bodies = 0;
    if (!TakeDictDword(file, size, pos, bodies) || bodies > (size - pos) / 8) return Refuse();
    // One body per dictionary means they follow directory order, so the stored index is replaced
    // by the running one. An export's bodies 1 and 3 thus land in dictionaries 0 and 1.
    const bool inOrder = bodies == target.size();
    for (DWORD i = 0; i < bodies; ++i)
    {
        DWORD index = 0;
        if (!TakeDictDword(file, size, pos, index)) return Refuse();
        if (inOrder) index = i;
        if (index >= target.size() || !target[index]->Read(file, size, pos)) return Refuse();
    }
    if (n > 0) m_dicts = std::move(created);
    m_fonts = std::move(fonts);
    return 1;
}

// Needs the set LoadProA made, since the indexes point into it. A huge count does no harm: each
// round consumes at least four bytes, so the data runs out first.
int esDictManager::LoadProB(const BYTE* file, size_t size)
{
    size_t pos = 0;
    DWORD count = 0;
    if (!TakeDictDword(file, size, pos, count)) return Refuse();
    for (DWORD i = 0; i < count; ++i)
    {
        DWORD index = 0;
        if (!TakeDictDword(file, size, pos, index) || index >= (DWORD)GetCount()) return Refuse();
        if (!m_dicts[index]->Read(file, size, pos)) return Refuse();
    }
    return 1;
}

int esDictManager::Read(WORD mode, const WCHAR* path)
{
    m_bDamaged = FALSE;
    const bool standard = mode == kStandardMode;
    const zwstr mainPath = standard ? MainPath() : zwstr(path ? path : u"");
    if (mainPath.IsEmpty()) return 0;
    if (!epFileExist(mainPath, 0)) return 1;
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(mainPath, bytes))
    {
        esMsgBox(3069, MB_ICONSTOP);
        return 0;
    }
    // A 0 without the damage mark, as for an empty directory, is no failure, and reading goes on
    // to the second file.
    if (!LoadProA(bytes.data(), bytes.size(), mode) && m_bDamaged)
    {
        // Nothing half read stays.
        Empty();
        return 1;
    }
    const zwstr secondPath = SecondPath();
    if (standard && epFileExist(secondPath, 0))
    {
        if (!ReadWholeFile(secondPath, bytes))
        {
            esMsgBox(3069, MB_ICONSTOP);
            return 0;
        }
        // The set is emptied but 1 is still returned, so callers must ask IsDamaged to tell this
        // from a good load.
        if (!LoadProB(bytes.data(), bytes.size())) Empty();
    }
    return 1;
}
