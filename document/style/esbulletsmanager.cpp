// The bullet galleries and the bullet styles made from their entries.
#include "document/style/esbulletsmanager.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "platform/win32/include/winsave.h"

// Keeps two process-wide galleries and fills each on first request. GetSymbolList tries the file
// through ReadSymbolFromFile and LoadGallery, falls back on ResetSymbols, and marks the gallery as
// loaded in m_wFlags. SaveToFile goes the other way through StoreGallery. MakeBulletStyle copies
// an entry into a new style and swaps the entry's font for an index in the given sheet.
esBulletObj esBulletsManager::m_bullets[esBulletsManager::kEntries];
esBulletObj esBulletsManager::m_numbers[esBulletsManager::kEntries];
WORD esBulletsManager::m_wFlags = 0;

namespace
{
// Both the version written and the newest one accepted. A change to the entry layout must raise it
// and be handled in esBulletObj::Load.
const DWORD kGalleryVersion = 3;
const int kDefaultSize = 1050;
// The galleries' symbol face answers its marks in the private area at 0xF000.
const WCHAR kSymbolArea = 0xF000;

// One row serves both galleries: the symbol gallery uses only symbol, the numberings use the other
// three fields.
struct BuiltIn
{
    WCHAR symbol;
    WCHAR number;
    const WCHAR* prefix;
    const WCHAR* suffix;
};
const BuiltIn kBuiltIns[esBulletsManager::kEntries] = {
    {0x6C, 0, u"", u"."}, {0x6E, 0, u"(", u")"}, {0x75, 8, u"", u"."}, {0x6F, 3, u"", u"."},
    {0xFC, 3, u"", u")"}, {0xAF, 2, u"", u"."},  {0x7B, 0, u"", u" "},
};
} // namespace

esBulletObj* esBulletsManager::GetSymbolList(int kind)
{
    const WORD bit = kind ? 1 : 2;
    if (!(m_wFlags & bit))
    {
        if (!ReadSymbolFromFile(kind)) ResetSymbols(kind);
        // Set after a failed read too, so the file is not tried again and later changes to the
        // entries are not reset.
        m_wFlags |= bit;
    }
    return kind ? m_bullets : m_numbers;
}

zwstr esBulletsManager::GetFileName(int kind)
{
    return zwstr(kind ? u"bullts.sav" : u"nunbers.sav");
}

zwstr esBulletsManager::GetFilePath(int kind)
{
    // The data folder's lookups resolve names without regard to case.
    const zwstr folder = epGetDataPath(u"Prodata", 1);
    return folder.IsEmpty() ? zwstr() : folder + GetFileName(kind);
}

int esBulletsManager::LoadGallery(zArchive& ar, int kind, esBulletObj* out)
{
    // Read aside: a damaged file leaves the entries as they were.
    esBulletObj read[kEntries];
    try
    {
        const DWORD version = ar.ReadDWord();
        if (version > kGalleryVersion) return 0;
        for (esBulletObj& entry : read) entry.Load(ar, kind, (int)version);
    }
    catch (...)
    {
        return 0;
    }
    for (int i = 0; i < kEntries; i++) out[i] = read[i];
    return 1;
}

void esBulletsManager::StoreGallery(zArchive& ar, int kind)
{
    const esBulletObj* list = kind ? m_bullets : m_numbers;
    ar.WriteDWord(kGalleryVersion);
    for (int i = 0; i < kEntries; i++) list[i].Save(ar, kind);
}

int esBulletsManager::ReadSymbolFromFile(int kind)
{
    const zwstr path = GetFilePath(kind);
    if (path.IsEmpty() || !epFileExist(path, 0)) return 0;
    try
    {
        zFile file;
        if (!file.Open(path, zFile::modeRead, 1)) return 0;
        zArchive ar(&file, 1);
        return LoadGallery(ar, kind, kind ? m_bullets : m_numbers);
    }
    catch (...)
    {
        return 0;
    }
}

int esBulletsManager::SaveToFile(int kind)
{
    const zwstr path = GetFilePath(kind);
    if (path.IsEmpty()) return 0;
    // The gallery is built in memory first, so an exception while storing leaves the file on disk
    // untouched.
    zMemory block;
    try
    {
        zArchive ar(&block, 0);
        StoreGallery(ar, kind);
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

void esBulletsManager::ResetSymbols(int kind)
{
    esBulletObj* list = kind ? m_bullets : m_numbers;
    for (int i = 0; i < kEntries; i++)
    {
        const BuiltIn& b = kBuiltIns[i];
        // Symbols move into the private area: 0x6C becomes 0xF06C. Numbers stay below 32, which is
        // how InitSymbol tells them apart.
        list[i].InitSymbol(kind ? (WCHAR)(kSymbolArea | b.symbol) : b.number);
        if (kind)
            list[i].SetABChar(zwstr(), zwstr());
        else
            list[i].SetABChar(zwstr(b.prefix), zwstr(b.suffix));
    }
    // The last numbering is a multi-level one.
    if (!kind) list[kEntries - 1].m_dwFlags = 0x44;
}

void esBulletsManager::Initialize()
{
    for (int kind : {1, 0})
    {
        esBulletObj* list = GetSymbolList(kind);
        // Must follow the load, which brings its own font heights.
        for (int i = 0; i < kEntries; i++) list[i].m_font.m_nHeight = kDefaultSize;
    }
}

esBultStyle* esBulletsManager::MakeBulletStyle(esStyleSheet* sheet, int entry, int kind)
{
    if (!sheet) return nullptr;
    // The second modulo handles negative entries: -1 gives -1 + 7 = 6, and 8 gives 1.
    const esBulletObj& source = GetSymbolList(kind)[((entry % kEntries) + kEntries) % kEntries];
    auto* style = new esBultStyle(u' ');
    style->CopyFrom(&source);
    // CopyFrom has just copied the entry's own font number, which says nothing about this sheet.
    // The index found for a copy of the entry's font replaces it, or 0 when the sheet gives none.
    const int font = sheet->GetIndex(source.m_font.Clone());
    style->m_wFont = (WORD)(font < 0 ? 0 : font);
    return style;
}
