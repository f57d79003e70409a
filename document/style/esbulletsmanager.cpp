// The bullet galleries and the bullet styles made from their entries.
#include "document/style/esbulletsmanager.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "document/core/ephost.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

esBulletObj esBulletsManager::m_bullets[esBulletsManager::kEntries];
esBulletObj esBulletsManager::m_numbers[esBulletsManager::kEntries];
WORD esBulletsManager::m_wFlags = 0;

namespace
{
const DWORD kGalleryVersion = 3;
const int kDefaultSize = 1050;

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
        m_wFlags |= bit;
    }
    return kind ? m_bullets : m_numbers;
}

zwstr esBulletsManager::GetFileName(int kind)
{
    return zwstr(kind ? u"bullts.sav" : u"nunbers.sav");
}

int esBulletsManager::ReadSymbolFromFile(int kind)
{
    const zwstr folder = epGetDataPath(u"Prodata", 1);
    if (folder.IsEmpty()) return 0;
    const zwstr path = folder + GetFileName(kind);
    if (!epFileExist(path, 0)) return 0;
    esBulletObj* list = kind ? m_bullets : m_numbers;
    // Read aside: a damaged file leaves the entries as they were.
    esBulletObj read[kEntries];
    try
    {
        zFile file;
        if (!file.Open(path, zFile::modeRead, 1)) return 0;
        zArchive ar(&file, 1);
        const DWORD version = ar.ReadDWord();
        if (version > kGalleryVersion) return 1;
        for (esBulletObj& entry : read) entry.Load(ar, kind, (int)version);
    }
    catch (...)
    {
        return 0;
    }
    for (int i = 0; i < kEntries; i++) list[i] = read[i];
    return 1;
}

void esBulletsManager::ResetSymbols(int kind)
{
    esBulletObj* list = kind ? m_bullets : m_numbers;
    for (int i = 0; i < kEntries; i++)
    {
        const BuiltIn& b = kBuiltIns[i];
        list[i].InitSymbol(kind ? b.symbol : b.number);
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
        for (int i = 0; i < kEntries; i++) list[i].m_font.m_nHeight = kDefaultSize;
    }
}

esBultStyle* esBulletsManager::MakeBulletStyle(esStyleSheet* sheet, int entry, int kind)
{
    if (!sheet) return nullptr;
    const esBulletObj& source = GetSymbolList(kind)[((entry % kEntries) + kEntries) % kEntries];
    auto* style = new esBultStyle(u' ');
    style->CopyFrom(&source);
    const int font = sheet->GetIndex(source.m_font.Clone());
    style->m_wFont = (WORD)(font < 0 ? 0 : font);
    return style;
}
