// The font sheet's settings and their stored block.
#include "document/style/esfontsheet.h"
#include <cstring>
#include <string>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include <memory>
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"

namespace
{
const WORD kRatiosA[ES_RATIOS_A] = {200, 130, 60, 60, 60, 80, 40, 200, 100, 50};
const WORD kRatiosB[ES_RATIOS_B] = {180, 120, 65, 65, 65, 90, 60, 100};

struct DefaultSlot
{
    const WCHAR* name;
    WORD style;
};
const DefaultSlot kDefaultSlots[ES_MATH_SLOTS] = {
    {u"VY Math Type", 0}, {u"宋体", 0},         {u"VY Math Type", 0}, {u"VY Math Type", 2},
    {u"VY Math Type", 2}, {u"VY Math Type", 0}, {u"RI Zadez", 0},     {u"VY Math Type", 0},
    {u"VY Math Type", 1}, {u"VY Math Type", 0}, {u"VY Math Type", 2},
};

// Versions at which the block changed.
const DWORD kVerCustom2 = 0x02000735;
const DWORD kVerNoSkippedInts = 0x01090528;
const DWORD kVerSecondSkippedInt = 0x0106070B;
const DWORD kVerLayoutWords = 0x01060208;
const DWORD kVerOldFlagRule = 0x0200002E;
const DWORD kVerOldColourRule = 0x0109082B;

// The sheet flag that stays with its own sheet when another sheet's settings are taken over.
const DWORD kFontSheetOwnFlags = 0x100;

// The installed-font list's id for a face; 0 before the list exists (font 0 is always there).
WORD SlotFontID(const WCHAR* name)
{
    return name[0] ? esFontSheet::GetFontID(name, nullptr) : 0;
}

} // namespace

esFontSheet::esFontSheet()
    : m_crMath(0), m_crCustom1(0), m_crCustom2(0), m_wLayoutOptions(122), m_wPunctuationRatio(500),
      m_wFormulaSpacing(20), m_dwFormulaOptions(0xDD65), m_dwFlags(14)
{
    for (int i = 0; i < ES_RATIOS_A; i++)
        m_wRatiosA[i] = kRatiosA[i];
    for (int i = 0; i < ES_RATIOS_B; i++)
        m_wRatiosB[i] = kRatiosB[i];
    for (int i = 0; i < ES_MATH_SLOTS; i++)
        SetSlot(i, kDefaultSlots[i].name, kDefaultSlots[i].style);
    NormatlFontFormats();
    UpdateObjectSizes();
    m_activeFont.CopyFrom(*CheckMakeFont0());
    // Typing never starts bold, italic, in the symbol font or locked.
    m_activeFont.m_dwFlags &= 0x1FFFF0;
}

esFontSheet::~esFontSheet()
{
    Clear();
}

// ---------------------------------------------------------------- the format table

DWORD esFontSheet::g_crMathType = 0xFF7B4B23;
DWORD esFontSheet::g_crCustType1 = 0xFF008000;
DWORD esFontSheet::g_crCustType2 = 0xFF000080;

WORD esFontSheet::GetFontID(const WCHAR* name, const WCHAR* alias)
{
    return esSetting::m_pFontList ? esSetting::m_pFontList->GetFontID(name, alias) : 0;
}

DWORD esFontSheet::GetColorEx(const esFont* font) const
{
    switch (font->m_dwFlags & 0x1C0000)
    {
    case 0x40000:
        if (m_dwFlags & 0x2) return g_crMathType;
        break;
    case 0x80000:
        if (m_dwFlags & 0x4) return g_crCustType1;
        break;
    case 0x100000:
        if (m_dwFlags & 0x8) return g_crCustType2;
        break;
    }
    return font->m_crColor;
}

int esFontSheet::Find(const esFont* font) const
{
    for (size_t i = 0; i < m_fonts.size(); i++)
        if (m_fonts[i]->IsEqual(font)) return (int)i;
    return -1;
}

int esFontSheet::GetIndex(esFont* font)
{
    if (!font) return 0;
    std::unique_ptr<esFont> owned(font);
    if (font->m_wFontID == 0xFFFF) font->m_wFontID = 0;
    if (font->m_wRefFont1 == 0xFFFF || font->m_wRefFont2 == 0xFFFF)
    {
        font->m_wRefFont1 = font->m_wRefFont2 = font->m_wFontID;
        font->m_crColor = font->m_crBase;
    }
    for (DWORD* c : {&font->m_crColor, &font->m_crBase, &font->m_crUnderline})
        if (*c == 0) *c = ES_FONT_AUTO_COLOR;
    int found = Find(font);
    if (found >= 0) return found;
    if ((int)m_fonts.size() >= ES_MAX_FONTS) return -1;
    font->m_wIndex = (WORD)m_fonts.size();
    m_fonts.push_back(owned.release());
    return font->m_wIndex;
}

esFont* esFontSheet::GetStyleObj(int index) const
{
    if (m_fonts.empty()) return nullptr;
    return m_fonts[index >= 0 && index < (int)m_fonts.size() ? index : 0];
}

void esFontSheet::Clear()
{
    for (esFont* f : m_fonts)
        delete f;
    m_fonts.clear();
}

esFont* esFontSheet::CheckMakeFont0()
{
    if (m_fonts.empty())
    {
        esFont* font = new esFont;
        font->m_wFontID = font->m_wRefFont1 = m_slots[1].m_wFontID;
        font->m_wRefFont2 = m_slots[0].m_wFontID;
        font->m_dwFlags = 0;
        GetIndex(font);
    }
    return m_fonts[0];
}

esFont* esFontSheet::GetFont(int index, float scale)
{
    if (index < 0 || index >= (int)m_fonts.size()) return GetStyleObj(0);
    m_fonts[index]->m_fScale = scale;
    return m_fonts[index];
}

int esFontSheet::GetFontHeight(int index, float scale)
{
    esFont* font = GetStyleObj(index);
    if (!font) return 0;
    return (int)((int)(font->m_nHeight * 1.41111111) * scale);
}

int esFontSheet::GetFontPound(int index) const
{
    esFont* font = GetStyleObj(index);
    return font ? font->m_nHeight : 0;
}

DWORD esFontSheet::GetTextColor(int index) const
{
    esFont* font = GetStyleObj(index);
    return font ? font->m_crColor : 0;
}

DWORD esFontSheet::GetBackColor(int index) const
{
    return index >= 0 && index < (int)m_fonts.size() ? m_fonts[index]->m_crBack : 0;
}

void esFontSheet::ResetFontSize(int height)
{
    for (esFont* f : m_fonts)
    {
        f->m_nHeight = height;
        f->ClearPatternInfo();
    }
}

void esFontSheet::SetActiveFont(int index)
{
    if (esFont* font = GetStyleObj(index)) m_activeFont.CopyFrom(*font);
    m_activeFont.m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
}

int esFontSheet::SetNumSep(DWORD sep)
{
    DWORD flags = (m_dwFlags & ~0x800u) | (sep & 0x800);
    if (flags == m_dwFlags) return 0;
    m_dwFlags = flags;
    return 1;
}

// ---------------------------------------------------------------- use buffer and font table

void esFontSheet::CreateBuffer(int n)
{
    m_useBuffer.assign(n > 0 ? (size_t)n : m_fonts.size(), 0);
}

void esFontSheet::ClearBuffer()
{
    m_useBuffer.clear();
}

int esFontSheet::CollectStyles(WORD index, WORD level)
{
    if (index >= m_useBuffer.size() || m_useBuffer[index] >= level) return 0;
    m_useBuffer[index] = level;
    return 1;
}

WORD esFontSheet::UpdateIndex(WORD fileIndex) const
{
    return fileIndex < m_useBuffer.size() ? m_useBuffer[fileIndex] : 0;
}

void esFontSheet::InitDDxTable(int n)
{
    if (n <= 0) n = esSetting::m_pFontList ? esSetting::m_pFontList->GetFontCount() : 0;
    m_ddx.assign((size_t)n, 0);
}

void esFontSheet::SetDDX(WORD id)
{
    if (id < m_ddx.size()) m_ddx[id] = 1;
}

WORD esFontSheet::GetDDX(WORD id) const
{
    return id < m_ddx.size() ? m_ddx[id] : 0;
}

void esFontSheet::SerializeFontList(zArchive& ar, esStyleSheet* sheet)
{
    esFontList* list = esSetting::m_pFontList;
    if (ar.IsStoring())
    {
        WORD marked = 0;
        for (WORD m : m_ddx)
            marked += m ? 1 : 0;
        ar.WriteWord(marked);
        ar.WriteWord((WORD)m_ddx.size());
        for (size_t id = 0; id < m_ddx.size(); id++)
        {
            if (!m_ddx[id]) continue;
            esFontItem* item = list ? list->GetFont((WORD)id) : nullptr;
            ar.WriteWord((WORD)id);
            ar << (item ? item->GetDisplayName() : zwstr());
            ar << (item ? item->GetAliasName() : zwstr());
        }
        return;
    }
    WORD count = ar.ReadWord();
    m_ddx.assign(ar.ReadWord(), 0);
    const bool aliases = esStyleSheet::version(sheet) > 0x0106070A;
    for (WORD i = 0; i < count; i++)
    {
        WORD id = ar.ReadWord();
        zwstr name, alias;
        ar >> name;
        if (aliases) ar >> alias;
        if (id >= m_ddx.size()) zApiThrowMemoryException();
        m_ddx[id] = list ? list->GetFontID(name, alias.IsEmpty() ? nullptr : alias.GetString()) : 0;
    }
}

void esFontSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // The translation table lives for this call only, whatever it ends with.
    struct DDxScope
    {
        std::vector<WORD>& table;
        ~DDxScope() { table.clear(); }
    } scope{m_ddx};
    if (ar.IsStoring())
    {
        if (m_useBuffer.empty())
        {
            ar.WriteWord(0);
            return;
        }
        InitDDxTable(0);
        WORD used = 0, highest = 0;
        for (size_t i = 0; i < m_useBuffer.size() && i < m_fonts.size(); i++)
        {
            if (!m_useBuffer[i]) continue;
            const esFont* f = m_fonts[i];
            for (WORD id : {f->m_wFontID, f->m_wRefFont1, f->m_wRefFont2})
                SetDDX(id);
            used++;
            highest = (WORD)i;
        }
        ar.WriteWord(used);
        if (!used) return;
        SerializeFontList(ar, sheet);
        ar.WriteWord(highest);
        for (size_t i = 0; i <= highest; i++)
        {
            if (!m_useBuffer[i]) continue;
            ar.WriteWord((WORD)i);
            m_fonts[i]->Serialize(ar, sheet, 0);
        }
        return;
    }
    WORD count = ar.ReadWord();
    if (!count) return;
    SerializeFontList(ar, sheet);
    WORD highest = ar.ReadWord();
    CreateBuffer(highest + 1);
    for (WORD i = 0; i < count; i++)
    {
        WORD index = ar.ReadWord();
        // The stored index addresses the use buffer: one past it would write beyond it.
        if (index > highest) zApiThrowMemoryException();
        std::unique_ptr<esFont> font(new esFont);
        font->Serialize(ar, sheet, 0);
        int at = GetIndex(font.release());
        m_useBuffer[index] = (WORD)(at < 0 ? 0 : at);
    }
}

void esFontSheet::SetSlot(int i, const WCHAR* name, WORD style)
{
    esMathSlot& slot = m_slots[i];
    int n = 0;
    for (; name && name[n] && n < 31; n++)
        slot.m_szName[n] = name[n];
    for (int k = n; k < 32; k++)
        slot.m_szName[k] = 0;
    slot.m_wFontID = SlotFontID(slot.m_szName);
    slot.m_wStyle = style;
}

void esFontSheet::ClearSlots()
{
    for (esMathSlot& slot : m_slots)
        slot = esMathSlot();
}

void esFontSheet::NormatlFontFormats()
{
    m_slots[2].m_wStyle = 0;
    m_slots[3].m_wStyle = 2;
    m_slots[8].m_wStyle = (WORD)((m_slots[8].m_wStyle & 3) | 1);
}

void esFontSheet::UpdateObjectSizes()
{
    for (int i = 0; i < ES_RATIOS_A; i++)
        m_fRatiosA[i] = m_wRatiosA[i] / 100.0f;
    for (int i = 0; i < ES_RATIOS_B; i++)
        m_fRatiosB[i] = m_wRatiosB[i] / 100.0f;
}

WORD esFontSheet::UpdateForm(const esFontSheet* from)
{
    const esFontSheet& other = *from;
    // Assigns and tells whether the value differed.
    auto take = [](auto& mine, const auto& theirs) {
        if (mine == theirs) return false;
        mine = theirs;
        return true;
    };
    bool rules = false, formulas = false, colours = false;
    rules |= take(m_wPunctuationRatio, other.m_wPunctuationRatio);
    rules |= take(m_wLayoutOptions, other.m_wLayoutOptions);
    rules |= take(m_kinsoku, other.m_kinsoku);
    for (int i = 0; i < ES_MATH_SLOTS; i++)
    {
        esMathSlot& mine = m_slots[i];
        const esMathSlot& theirs = other.m_slots[i];
        if (memcmp(mine.m_szName, theirs.m_szName, sizeof(mine.m_szName)) == 0 && mine.m_wFontID == theirs.m_wFontID &&
            mine.m_wStyle == theirs.m_wStyle)
            continue;
        mine = theirs;
        formulas = true;
    }
    for (int i = 0; i < ES_RATIOS_A; i++)
        formulas |= take(m_wRatiosA[i], other.m_wRatiosA[i]);
    for (int i = 0; i < ES_RATIOS_B; i++)
        formulas |= take(m_wRatiosB[i], other.m_wRatiosB[i]);
    formulas |= take(m_dwFormulaOptions, other.m_dwFormulaOptions);
    formulas |= take(m_wFormulaSpacing, other.m_wFormulaSpacing);
    colours |= take(m_crMath, other.m_crMath);
    colours |= take(m_crCustom1, other.m_crCustom1);
    colours |= take(m_crCustom2, other.m_crCustom2);
    colours |= take(m_dwFlags, (m_dwFlags & kFontSheetOwnFlags) | (other.m_dwFlags & ~kFontSheetOwnFlags));
    UpdateObjectSizes();
    return (WORD)((rules ? 1 : 0) | (formulas ? 2 : 0) | (colours ? 4 : 0));
}

void esFontSheet::SerializeStyles(zArchive& ar, DWORD version)
{
    if (ar.IsStoring())
    {
        for (esMathSlot& slot : m_slots)
        {
            int n = 0;
            while (n < 31 && slot.m_szName[n])
                n++;
            ar.WriteByte((BYTE)n);
            ar.WriteText(slot.m_szName, n);
            ar.WriteWord(slot.m_wStyle);
        }
        for (WORD w : m_wRatiosA)
            ar.WriteWord(w);
        for (WORD w : m_wRatiosB)
            ar.WriteWord(w);
        ar.WriteDWord(m_dwFormulaOptions);
        ar.WriteWord(m_wFormulaSpacing);
        ar.WriteDWord(m_crMath);
        ar.WriteDWord(m_crCustom1);
        ar.WriteDWord(m_crCustom2);
        ar.WriteDWord(m_dwFlags);
        ar.WriteWord(m_wLayoutOptions);
        ar.WriteWord(m_wPunctuationRatio);
        m_kinsoku.Serialize(ar, version);
        return;
    }

    ClearSlots();
    for (esMathSlot& slot : m_slots)
    {
        BYTE n = ar.ReadByte();
        WCHAR name[256] = {};
        for (int i = 0; i < n; i++)
            name[i] = (WCHAR)ar.ReadWord();
        // Longer names than the slot holds are cut rather than refused.
        SetSlot((int)(&slot - m_slots), name, (WORD)(ar.ReadWord() & 3));
        if (n == 0) slot.m_wFontID = 0;
    }
    if (version < kVerCustom2) m_slots[10] = m_slots[4];
    for (WORD& w : m_wRatiosA)
        w = ar.ReadWord();
    for (WORD& w : m_wRatiosB)
        w = ar.ReadWord();
    if (version < kVerNoSkippedInts)
    {
        ar.ReadInt32();
        if (version >= kVerSecondSkippedInt) ar.ReadInt32();
    }
    m_dwFormulaOptions = ar.ReadDWord();
    m_wFormulaSpacing = ar.ReadWord();
    m_crMath = ar.ReadDWord();
    m_crCustom1 = ar.ReadDWord();
    if (version >= kVerCustom2) m_crCustom2 = ar.ReadDWord();
    m_dwFlags = ar.ReadDWord() & ~0x100u;
    if (version <= kVerOldFlagRule)
    {
        if (m_dwFlags & 0x10)
        {
            m_dwFlags &= 0x107;
            m_dwFormulaOptions |= 0x8000;
        }
        if (version < kVerOldColourRule)
        {
            if (m_dwFlags & 0x2) m_crMath = 0;
            if (m_dwFlags & 0x4) m_crCustom1 = 0;
            if (m_dwFlags & 0x8) m_crCustom2 = 0;
        }
    }
    if (version >= kVerLayoutWords)
    {
        m_wLayoutOptions = ar.ReadWord();
        m_wPunctuationRatio = ar.ReadWord();
        m_kinsoku.Serialize(ar, version);
    }
    NormatlFontFormats();
    UpdateObjectSizes();
}
