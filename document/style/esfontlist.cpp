// The installed-font list: sorting, default faces, substitutes, numbering and the fontconfig
// enumeration.
#include "document/style/esfontlist.h"
#include <fontconfig/fontconfig.h>
#include <string>
#include "base/zencoder.h"
#include "document/core/eshelper.h"

esFontItem* esFontList::m_pFontTNR = nullptr;
esFontItem* esFontList::m_pFontCN = nullptr;
esFontItem* esFontList::m_pFontKR = nullptr;
esFontItem* esFontList::m_pFontJP = nullptr;
esFontItem* esFontList::m_pFontEN = nullptr;
DWORD esFontList::m_dwLanguage = 1;
int esFontList::m_nErrorCode = -1;

namespace
{
// The message shown when no default face exists.
const WORD kIdsNoDefaultFont = 2587;
const WCHAR kFontZero[] = u"RI Zadez";
// Font-type bits: TrueType and device faces are accepted.
const DWORD kTrueTypeFont = 4;
const BYTE kMacCharset = 77;

int ICmp(const WCHAR* a, const WCHAR* b)
{
    return unicode_string_manager::StrICmp(a ? a : u"", b ? b : u"");
}

// Names whose first character lies above U+00FE (Chinese, Korean, Japanese) sort first; within a
// group, case-insensitively.
int CompFontName(const WCHAR* a, const WCHAR* b)
{
    bool wideA = a[0] > 0xFE, wideB = b[0] > 0xFE;
    if (wideA != wideB) return wideA ? -1 : 1;
    return ICmp(a, b);
}

bool SameName(const zwstr& a, const WCHAR* b)
{
    return unicode_string_manager::StrCmp(a.GetString(), b) == 0;
}

// The scripts a face covers, from one typical character of each.
DWORD LanguageOf(FcCharSet* cs)
{
    DWORD flags = 0;
    if (FcCharSetHasChar(cs, u'A') || FcCharSetHasChar(cs, 0x3105)) flags |= ES_LANG_ENGLISH;
    if (FcCharSetHasChar(cs, 0xAC00)) flags |= ES_LANG_KOREAN;
    if (FcCharSetHasChar(cs, 0x3042)) flags |= ES_LANG_JAPANESE;
    if (FcCharSetHasChar(cs, 0x4E00)) flags |= ES_LANG_CHINESE;
    return flags;
}
} // namespace

// ---------------------------------------------------------------- esFontItem

esFontItem::esFontItem(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily, DWORD fontType)
    : m_pNext(nullptr), m_strName(name ? name : u""), m_strScript(script ? script : u""), m_strFace(m_strName),
      m_byCharSet(charset), m_byPitchAndFamily(pitchAndFamily), m_dwFontType(fontType), m_bSubstitute(0),
      m_wFontID(0xFFFF), m_dwLanguage(0)
{
}

esFontItem::esFontItem(const WCHAR* name, const WCHAR* alias, const esFontItem* model)
    : m_pNext(nullptr), m_strName(name ? name : u""), m_strScript(model->m_strScript), m_strFace(model->m_strFace),
      m_strAlias(alias ? alias : u""), m_byCharSet(model->m_byCharSet), m_byPitchAndFamily(model->m_byPitchAndFamily),
      m_dwFontType(model->m_dwFontType), m_bSubstitute(1), m_wFontID(0xFFFF), m_dwLanguage(model->m_dwLanguage)
{
}

// ---------------------------------------------------------------- esFontList

esFontList::esFontList()
    : m_byPitchFilter(0), m_dwTypeFilter(6), m_nModifier(0), m_wCount(0), m_pFontZero(nullptr), m_pHead(nullptr),
      m_pTail(nullptr), m_pIDTable(nullptr)
{
}

esFontList::~esFontList()
{
    RemoveAllItems();
}

void esFontList::RemoveAllItems()
{
    while (esFontItem* item = m_pHead)
    {
        m_pHead = item->m_pNext;
        // The process-wide defaults must not outlive the items they name.
        for (esFontItem** d : {&m_pFontTNR, &m_pFontCN, &m_pFontKR, &m_pFontJP, &m_pFontEN})
            if (*d == item) *d = nullptr;
        delete item;
    }
    m_pTail = m_pFontZero = nullptr;
    delete[] m_pIDTable;
    m_pIDTable = nullptr;
    m_wCount = 0;
}

int esFontList::AddAndSort(esFontItem* item)
{
    esFontItem* prev = nullptr;
    esFontItem* at = m_pHead;
    for (; at; prev = at, at = at->m_pNext)
    {
        int c = CompFontName(item->GetDisplayName(), at->GetDisplayName());
        if (c == 0)
        {
            delete item;
            return 0;
        }
        if (c < 0) break;
    }
    item->m_pNext = at;
    if (prev)
        prev->m_pNext = item;
    else
        m_pHead = item;
    if (!at) m_pTail = item;
    return 1;
}

esFontItem* esFontList::AddFont(const WCHAR* name, const WCHAR* script, BYTE charset, BYTE pitchAndFamily,
                                DWORD fontType)
{
    if (!name || !*name || charset == kMacCharset || !(fontType & m_dwTypeFilter)) return nullptr;
    if (m_byPitchFilter && !(m_byPitchFilter & pitchAndFamily)) return nullptr;
    // Vertical-writing faces of the double-byte code pages.
    if (name[0] == u'@') return nullptr;
    for (esFontItem* i = m_pHead; i; i = i->m_pNext)
        if (SameName(i->GetDisplayName(), name)) return nullptr;
    esFontItem* item = new esFontItem(name, script, charset, pitchAndFamily, fontType);
    if (!AddAndSort(item)) return nullptr;
    ++m_wCount;
    if (!m_pFontZero && ICmp(name, kFontZero) == 0) m_pFontZero = item;
    ++m_nModifier;
    return item;
}

int esFontList::EnumInstalledFonts()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return 0;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    int found = 0;
    for (int i = 0; set && i < set->nfont; i++)
    {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        std::u16string name = zEncoder::Utf8ToUnicode(reinterpret_cast<const char*>(family));
        esFontItem* item = AddFont(name.c_str(), u"", DEFAULT_CHARSET, 0, kTrueTypeFont);
        if (!item) continue;
        ++found;
        FcCharSet* cs = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch) item->SetLanguage(LanguageOf(cs));
        // A face's second family name (often its native one) is found as well.
        FcChar8* second = nullptr;
        for (int k = 1; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &second) == FcResultMatch; k++)
        {
            std::u16string alias = zEncoder::Utf8ToUnicode(reinterpret_cast<const char*>(second));
            if (alias != name && !alias.empty() && alias.size() < 32)
            {
                item->SetAliasName(alias.c_str());
                break;
            }
        }
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

void esFontList::SetDefFont(esFontItem* item)
{
    const zwstr& name = item->GetDisplayName();
    if (ICmp(name, u"Times New Roman") == 0) m_pFontTNR = item;
    if (ICmp(name, u"宋体") == 0 || ICmp(name, u"simsun") == 0)
        m_pFontCN = item;
    else if (ICmp(name, u"Batang") == 0)
        m_pFontKR = item;
    else if (ICmp(name, u"MS PMincho") == 0)
        m_pFontJP = item;
    else if (ICmp(name, u"Times New Roman") == 0)
        m_pFontEN = item;
    else
    {
        DWORD flags = item->GetLanguage();
        if (!m_pFontCN && (flags & 0x200030)) m_pFontCN = item;
        if (!m_pFontKR && (flags & 0x180)) m_pFontKR = item;
        if (!m_pFontJP && (flags & 0x40)) m_pFontJP = item;
        if (!m_pFontEN && (flags & 0x100001)) m_pFontEN = item;
    }
}

int esFontList::Initialize()
{
    m_dwLanguage = 0x10;
    esHelper* host = esHelper::GetInstance();
    if (!host) return 0;
    host->OnEnumFonts(this);
    if (!m_pHead) return 0;

    m_pFontTNR = m_pFontCN = m_pFontKR = m_pFontJP = m_pFontEN = nullptr;
    delete[] m_pIDTable;
    m_pIDTable = new esFontItem*[m_wCount + (m_pFontZero ? 0 : 1)];
    m_pIDTable[0] = m_pFontZero;
    WORD next = 1;
    for (esFontItem* i = m_pHead; i; i = i->m_pNext)
    {
        if (i == m_pFontZero)
        {
            i->SetFontID(0);
            m_pIDTable[0] = i;
            continue;
        }
        i->SetFontID(next);
        m_pIDTable[next++] = i;
        SetDefFont(i);
    }
    m_wCount = next;
    if (GetDefaultFontID() == 0xFFFF)
    {
        eString text(kIdsNoDefaultFont);
        text += u"[Retcode:INVALID_OBJID]";
        esEnMsgBox(text, MB_ICONINFORMATION);
        return 0;
    }
    // Without the symbol font, id 0 names the default face, so that every id names a face.
    if (!m_pFontZero) m_pIDTable[0] = GetFont(GetDefaultFontID());
    m_nErrorCode = 0;
    return 1;
}

esFontItem* esFontList::GetFont(WORD id) const
{
    if (!m_pIDTable || m_wCount == 0) return nullptr;
    return m_pIDTable[id < m_wCount ? id : 0];
}

esFontItem* esFontList::Find(const WCHAR* name) const
{
    if (!name || !*name) return nullptr;
    for (esFontItem* i = m_pHead; i; i = i->m_pNext)
    {
        int c = CompFontName(i->GetDisplayName(), name);
        if (c == 0) return i;
        if (c > 0) break;
    }
    for (esFontItem* i = m_pHead; i; i = i->m_pNext)
        if (!i->GetAliasName().IsEmpty() && ICmp(i->GetAliasName(), name) == 0) return i;
    return nullptr;
}

esFontItem* esFontList::GetSubstitutesFont(const WCHAR* name) const
{
    if (!m_pIDTable) return nullptr;
    if (name && *name)
    {
        esFontItem* found = nullptr;
        if (ICmp(name, u"Calibri") == 0)
        {
            found = Find(u"VY Math Type");
            if (!found) found = Find(u"Times New Roman");
        }
        else if (unicode_string_manager::StrStr(name, u"宋体") || unicode_string_manager::StrStr(name, u"SimSun"))
        {
            found = Find(u"宋体");
            if (!found) found = m_pFontCN;
        }
        else if (unicode_string_manager::StrCmp(name, u"幼圆") == 0)
            found = m_pFontCN;
        if (found) return found;
    }
    for (esFontItem* d : {m_pFontCN, m_pFontKR, m_pFontJP, m_pFontTNR, m_pFontEN})
        if (d) return d;
    return GetFont(0);
}

WORD esFontList::GetFontID(const WCHAR* name, const WCHAR* alias)
{
    if (!name || !*name) return GetDefaultFontID();
    if (esFontItem* i = Find(name)) return i->GetFontID();
    if (alias && *alias)
        if (esFontItem* i = Find(alias)) return i->GetFontID();
    esFontItem* model = GetSubstitutesFont(name);
    if (!model) return GetDefaultFontID();
    if (!m_pHead) return model->GetFontID();
    esFontItem* entry = new esFontItem(name, alias, model);
    if (!AddAndSort(entry)) return GetDefaultFontID();
    WORD id = m_wCount;
    entry->SetFontID(id);
    esFontItem** table = new esFontItem*[(size_t)id + 1];
    for (WORD i = 0; i < id; i++)
        table[i] = m_pIDTable[i];
    table[id] = entry;
    delete[] m_pIDTable;
    m_pIDTable = table;
    ++m_wCount;
    ++m_nModifier;
    return id;
}

WORD esFontList::GetDefaultFontID(DWORD language)
{
    esFontItem* chosen = nullptr;
    switch (language)
    {
    case 2:
    case 16:
    case 32: chosen = m_pFontCN; break;
    case 4: return 0;
    case 64: chosen = m_pFontJP; break;
    case 128:
    case 256:
    case 384: chosen = m_pFontKR; break;
    default: chosen = m_pFontEN; break;
    }
    if (!chosen)
        for (esFontItem* d : {m_pFontEN, m_pFontCN, m_pFontKR, m_pFontJP, m_pFontTNR})
            if (d)
            {
                chosen = d;
                break;
            }
    return chosen ? chosen->GetFontID() : 0xFFFF;
}
