// The bullet style: kinds, comparisons, label masks, the stored form with its upgrades of older
// layouts, gallery entries and the dialogs' property bag.
#include "document/style/esbultstyle.h"
#include "document/para/espara.h"
#include "base/zarchive.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esfontlist.h"
#include "document/core/esprop.h"
#include "document/style/esstylelist.h"
#include "document/style/esstylesheet.h"

namespace
{
// Versions at which the stored form changed.
const DWORD kVerWideStart = 0x0107010E;
// Versions compare as plain numbers. From this one until kVerWideStart the start number is stored
// as a byte; before it and after that range it is a word.
const DWORD kVerByteStart = 0x01050206;
const DWORD kVerFlagsDefault = 0x0109092D;
const DWORD kVerStartMarks = 0x0109072A;
const DWORD kVerEdge = 0x0200012F;
const DWORD kVerCurrentLayout = 0x02000735;

// Presence bits of the stored form.
enum : BYTE
{
    // A field whose bit is clear is not in the stream at all, and apart from the flags the reader
    // leaves such a member alone. The object read into must therefore already hold the values the
    // writer treats as default, such as code 32, leading 20 and edge 0xFFFF.
    kHasFont = 0x01,
    kHasCode = 0x02,
    kHasFlags = 0x04,
    kHasStart = 0x08,
    kHasLeading = 0x10,
    kHasPrefix = 0x20,
    kHasSuffix = 0x40,
    kHasEdge = 0x80,
};

// Flag bits of the style.
enum : BYTE
{
    kFlagAlign = 0x03,
    kFlagOption = 0x08,
    kFlagNumbered = 0x10,
    kFlagSecond = 0x20,
    kFlagSeries = 0x80,
};

// The sheet's load fix-up bit: exam markers of old bullet edges move to the paragraph styles.
const WORD kFixEdgeMarkers = 0x0001;

const WORD kGroupBullet = 0x5100;

// The font modification bit of the text colour.
const DWORD kModifyColour = 0x100000;

// Numbering, symbol, label or none: the classes CompStyle tells apart.
int KindClass(WCHAR code)
{
    // Codes 0 to 30 are numberings, and 31 and 127 are the two labels. They must be picked out
    // before the last line, which takes every other code as a symbol.
    if (code <= 30) return 0;
    if (code == 31 || code == 127) return 2;
    if (code == 32) return 3;
    return 1;
}

void SetFlag(BYTE& flags, BYTE bit, bool on)
{
    flags = on ? (BYTE)(flags | bit) : (BYTE)(flags & ~bit);
}
} // namespace

esBultStyle::esBultStyle(WCHAR code) : m_wCode(code) {}

esBultStyle* esBultStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

void esBultStyle::SetAs(const esBultStyle* other)
{
    // The assignment copies the index as well, so it is put back: the style takes the other's
    // content but keeps its own place in the list. other must not be null.
    const WORD index = m_wIndex;
    *this = *other;
    m_wIndex = index;
}

int esBultStyle::IsEqual(const esBultStyle* other) const
{
    if (!other || m_wCode != other->m_wCode) return 0;
    // Two styles without a bullet are equal whatever is left in their other fields. The list index
    // is not compared for any kind.
    if (m_wCode == u' ') return 1;
    return m_wFont == other->m_wFont && m_strPrefix == (const WCHAR*)other->m_strPrefix &&
           m_strSuffix == (const WCHAR*)other->m_strSuffix && m_byFlags == other->m_byFlags &&
           m_byLeading == other->m_byLeading && m_wStart == other->m_wStart && m_wEdge == other->m_wEdge;
}

// Grades the likeness: 0x400 for the same index, whatever the content, 0x300 for the same code,
// 0x200 for the same class or when either has no bullet, and 0 otherwise. Numberings 0 and 3 give
// 0x200; numbering 3 and symbol 0xF06C give 0. Labels of code 127 must also share their text to
// reach 0x300.
WORD esBultStyle::CompStyle(const esBultStyle* other) const
{
    if (!other) return 0;
    if (m_wIndex == other->m_wIndex) return 0x400;
    if (m_wCode == other->m_wCode && (m_wCode != 127 || m_strPrefix == (const WCHAR*)other->m_strPrefix))
        return 0x300;
    if (m_wCode == 32 || other->m_wCode == 32) return 0x200;
    return KindClass(m_wCode) == KindClass(other->m_wCode) ? 0x200 : 0;
}

BYTE esBultStyle::GetBulletType() const
{
    // Numberings are answered first, so the switch sees only codes that IsNumber turns down.
    if (IsNumber()) return GetMultiType() ? ES_BULLET_MULTILEVEL : ES_BULLET_NUMBER;
    switch (m_wCode)
    {
    case 31: return ES_BULLET_AUTOMATIC;
    case 32: return ES_BULLET_NONE;
    case 127: return ES_BULLET_PARATAG;
    default: return ES_BULLET_SYMBOL;
    }
}

BOOL esBultStyle::IsEqualSymbolType(WCHAR code) const
{
    // Coarser than KindClass: code 32 matches only itself, while 31 counts with the numberings and
    // 127 with the symbols.
    return m_wCode == code || (m_wCode > 32 && code > 32) || (m_wCode < 32 && code < 32);
}

BOOL esBultStyle::IsInvalid() const
{
    if (m_wCode == 32) return 1;
    // A label with neither frame nor text has nothing to show. SavePropForLable turns that same
    // state into code 32.
    return IsTag() && m_wEdge == 0xFFFF && m_strPrefix.IsEmpty();
}

// Answers which parts UpdateHeaderFrom would have to copy to make this style like other, which
// must not be null.
DWORD esBultStyle::GetHeaderDifference(const esBultStyle* other) const
{
    DWORD d = 0;
    if (m_wCode != other->m_wCode)
    {
        // With different codes the rest is compared only when this style is a label. A style
        // without a bullet reports just the code, and a symbol or numbering reports nothing.
        if (!IsTag()) return m_wCode == 32 ? (DWORD)ES_HEAD_CODE : 0;
        d = ES_HEAD_CODE;
    }
    if (m_strPrefix != (const WCHAR*)other->m_strPrefix) d |= ES_HEAD_PREFIX;
    if (GetAttrib(kFlagAlign) != other->GetAttrib(kFlagAlign)) d |= ES_HEAD_ALIGN;
    if (m_byLeading != other->m_byLeading) d |= ES_HEAD_LEADING;
    if (m_wFont != other->m_wFont) d |= ES_HEAD_FONT;
    if (m_wEdge != other->m_wEdge) d |= ES_HEAD_EDGE;
    // The numbered bit, the second bit and the start number travel as one property, so a change in
    // any of them sets the same mask bit.
    if (GetAttrib(kFlagNumbered) != other->GetAttrib(kFlagNumbered) || m_wStart != other->m_wStart ||
        GetAttrib(kFlagSecond) != other->GetAttrib(kFlagSecond))
        d |= ES_HEAD_NUMBERING;
    return d;
}

// Not simply the complement of GetHeaderDifference: it answers 0 unless this is a label and the
// codes match.
DWORD esBultStyle::GetHeaderSimilarities(const esBultStyle* other) const
{
    if (!IsTag() || m_wCode != other->m_wCode) return 0;
    DWORD s = 0;
    if (m_strPrefix == (const WCHAR*)other->m_strPrefix) s |= ES_HEAD_PREFIX;
    if (GetAttrib(kFlagAlign) == other->GetAttrib(kFlagAlign)) s |= ES_HEAD_ALIGN;
    if (m_byLeading == other->m_byLeading) s |= ES_HEAD_LEADING;
    if (m_wFont == other->m_wFont) s |= ES_HEAD_FONT;
    if (m_wEdge == other->m_wEdge) s |= ES_HEAD_EDGE;
    const bool numbered = GetAttrib(kFlagNumbered), otherNumbered = other->GetAttrib(kFlagNumbered);
    // Two unnumbered labels count as alike even when leftover start numbers differ. With starts 3
    // and 5 the difference mask reports the numbering, and so does this one.
    if ((!numbered && !otherNumbered) || (numbered == otherNumbered && m_wStart == other->m_wStart &&
                                          GetAttrib(kFlagSecond) == other->GetAttrib(kFlagSecond)))
        s |= ES_HEAD_NUMBERING;
    return s;
}

void esBultStyle::UpdateHeaderFrom(const esBultStyle* other, DWORD mask)
{
    if (mask & ES_HEAD_FONT) m_wFont = other->m_wFont;
    if (mask & ES_HEAD_ALIGN) SetAlign(other->GetAttrib(kFlagAlign));
    if (mask & ES_HEAD_LEADING) m_byLeading = other->m_byLeading;
    if (mask & ES_HEAD_EDGE) m_wEdge = other->m_wEdge;
    if (mask & ES_HEAD_CODE) m_wCode = other->m_wCode;
    if (mask & ES_HEAD_PREFIX) m_strPrefix = other->m_strPrefix;
    if (mask & ES_HEAD_NUMBERING)
    {
        // Only these two bits are replaced; alignment, option and series stay. Flags 0x89 taking
        // from 0x32 become 0x89 | 0x30 = 0xB9.
        const BYTE bits = kFlagNumbered | kFlagSecond;
        m_byFlags = (BYTE)((m_byFlags & ~bits) | (other->m_byFlags & bits));
        m_wStart = other->m_wStart;
    }
}

// Font and edge indexes mean something only within one sheet. Call this once per move: a second
// call would look up indexes that already belong to the destination.
void esBultStyle::Convert(const esStyleSheet* source, esStyleSheet* destination)
{
    if (!destination || source == destination) return;
    m_wFont = destination->ConvertFontIndex(m_wFont, source);
    m_wEdge = destination->ConvertEdgeIndex(m_wEdge, source);
}

void esBultStyle::SetStartNumber(int start)
{
    // Other kinds ignore the call, because labels and symbols set their start number by their own
    // rules.
    if (IsNumber()) m_wStart = (WORD)start;
}

int esBultStyle::GetLeading(const esFont* font) const
{
    // Leading is a percentage of the font height: 20 with a height of 1050 gives 210. Multiplying
    // first keeps the integer division from losing it.
    return font ? font->GetFontHeight() * m_byLeading / 100 : 0;
}

void esBultStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        // The presence byte leads the record, so every bit is settled before anything is written.
        // A symbol with otherwise default values takes 3 bytes: 0x02 and its code.
        BYTE has = 0;
        if (m_wFont != 0) has |= kHasFont;
        if (m_wCode != 32) has |= kHasCode;
        if (m_byFlags != 0) has |= kHasFlags;
        if (m_wStart != 0) has |= kHasStart;
        if (m_byLeading != 20) has |= kHasLeading;
        if (!m_strPrefix.IsEmpty()) has |= kHasPrefix;
        if (!m_strSuffix.IsEmpty()) has |= kHasSuffix;
        if (m_wEdge != 0xFFFF) has |= kHasEdge;
        ar.WriteByte(has);
        // The order and widths here are the file layout and must match the reading branch for
        // current versions.
        if (has & kHasFont) ar.WriteWord(m_wFont);
        if (has & kHasCode) ar.WriteWord(m_wCode);
        if (has & kHasFlags) ar.WriteByte(m_byFlags);
        if (has & kHasStart) ar.WriteWord(m_wStart);
        if (has & kHasLeading) ar.WriteByte(m_byLeading);
        if (has & kHasPrefix) ar << m_strPrefix;
        if (has & kHasSuffix) ar << m_strSuffix;
        if (has & kHasEdge) ar.WriteWord(m_wEdge);
        return;
    }

    const DWORD v = esStyleSheet::version(sheet);
    const BYTE has = ar.ReadByte();
    if (has & kHasFont) m_wFont = ar.ReadWord();
    if (has & kHasCode) m_wCode = ar.ReadWord();
    // The writer leaves out zero flags, but in files before kVerFlagsDefault missing flags stood
    // for 1.
    if (has & kHasFlags)
        m_byFlags = ar.ReadByte();
    else
        m_byFlags = v < kVerFlagsDefault ? 1 : 0;
    // The three branches differ in how many bytes they take. A wrong choice would shift everything
    // read after it.
    if (v >= kVerWideStart)
    {
        if (has & kHasStart) m_wStart = ar.ReadWord();
        if (has & kHasLeading) m_byLeading = ar.ReadByte();
    }
    else if (v >= kVerByteStart)
    {
        if (has & kHasStart) m_wStart = ar.ReadByte();
        if (has & kHasLeading) m_byLeading = ar.ReadByte();
    }
    else
    {
        if (has & kHasStart) m_wStart = ar.ReadWord();
        // Old files kept a word here that nothing reads any more.
        if (has & kHasLeading) ar.ReadWord();
    }
    if (has & kHasPrefix) ar >> m_strPrefix;
    if (has & kHasSuffix) ar >> m_strSuffix;
    if (has & kHasEdge)
    {
        // Read whatever the version, to keep the stream in step. A number from before kVerEdge is
        // not used as an edge index; it only sets the sheet's fix-up bit.
        const WORD edge = ar.ReadWord();
        if (v >= kVerEdge)
            m_wEdge = edge;
        else if (sheet)
            sheet->SetLoadFixFlags(sheet->GetLoadFixFlags() | kFixEdgeMarkers);
    }
    // Without a sheet the stored indexes stay as read, and the upgrades below are skipped as well.
    if (!sheet) return;
    // A sheet copying between its own objects keeps the indexes, as its lists do.
    if (m_wFont != 0 && !sheet->IsCloneMode()) m_wFont = sheet->UpdateIndex(m_wFont);
    // 0xFFFF stands for no frame and is not an index, so it must not be looked up.
    if (m_wEdge != 0xFFFF) sheet->m_edgeSheet.Update(m_wEdge);
    if (v >= kVerCurrentLayout) return;

    if (v < kVerFlagsDefault)
    {
        // Labels get a fixed start of 4, symbols and empty bullets 0. In numberings before
        // kVerStartMarks, 0xFFFF becomes 0, 0 becomes 0x8000, and other values lose bit 0x4000:
        // 0x4005 becomes 5. The 0x8000 is no start number: further down it moves into the flags as
        // kFlagSeries, leaving a start of 0.
        if (m_wCode == 127)
            m_wStart = 4;
        else if (m_wCode >= 32)
            m_wStart = 0;
        else if (v < kVerStartMarks)
            m_wStart = m_wStart == 0xFFFF ? 0 : m_wStart == 0 ? 0x8000 : (WORD)(m_wStart & ~0x4000);
    }
    // Files from kVerEdge on already keep their options in the flags, so only the top bit of the
    // start number is dropped: 0x8003 becomes 3.
    if (v >= kVerEdge)
    {
        m_wStart &= 0x7FFF;
        return;
    }
    // Label options lived in the start number's top bits.
    if ((sheet->GetLoadFixFlags() & kFixEdgeMarkers) && (m_byFlags & kFlagSeries)) m_byFlags |= kFlagOption;
    // Must come before the next line, which overwrites the upper four flag bits tested here.
    if (m_wCode == 127 && !(m_byFlags & 0xC0)) m_wCode = 31;
    // The top four bits of the start number become the upper flag bits. Flags 0x81 with start
    // 0x3005 become 0x31, numbered and second, with start 5.
    m_byFlags = (BYTE)((m_byFlags & 0x0F) | ((m_wStart >> 12) << 4));
    m_wStart &= 0x0FFF;
}

// Copies only what the entry's kind uses. Leading and edge are never touched, and symbols also
// keep their flags and start number, so callers must clear what should not carry over.
void esBultStyle::CopyFrom(const esBulletObj* entry)
{
    if (!entry) return;
    m_wCode = entry->m_wCode;
    m_wFont = entry->m_wFont;
    // The kind tests read the code just assigned, so they follow the entry and not the style's
    // former kind.
    if (IsNumber())
    {
        m_strPrefix = entry->m_strPrefix;
        m_strSuffix = entry->m_strSuffix;
        m_byFlags = (BYTE)entry->m_dwFlags;
        return;
    }
    m_strSuffix.Empty();
    if (IsSymbol())
        m_strPrefix.Empty();
    else if (IsTag())
    {
        m_strPrefix = entry->m_strPrefix;
        m_byFlags = (BYTE)entry->m_dwFlags;
        // A label entry packs two values into its flags: 0x0310 gives style flags 0x10 and start
        // number 3.
        m_wStart = (WORD)((entry->m_dwFlags >> 8) & 0xFF);
    }
}

void esBultStyle::LoadProp(esPropManager* manager, esPara* para) const
{
    esPropGroup* group = manager ? manager->GetPropGroup(kGroupBullet, nullptr) : nullptr;
    if (!group) return;
    // The kind shown to the dialogs: 0 none, 1 symbol, 2 numbering, 3 multi-level numbering, 4
    // label.
    BYTE kind = 0;
    if (IsTag())
    {
        kind = 4;
        group->AddItem(0x5125, (int)m_wIndex);
        // -1: this label is the paragraph's automatic heading.
        const esParaStyle* style = para && manager->GetSheet() ? para->GetStyle(manager->GetSheet()) : nullptr;
        // The test for 0xFFFF keeps a style that is in no list from matching a paragraph style
        // whose heading index is also 0xFFFF.
        const bool autoHead = m_wCode != 127 && style && m_wIndex != 0xFFFF && style->m_wAutoHead == m_wIndex;
        group->AddItem(0x5134, m_wCode == 127 ? 0 : (autoHead ? -1 : 1));
        group->AddItem(0x5138, m_strPrefix);
        group->AddItem(0x5137, (int)m_wStart);
        group->AddItem(0x5135, GetAttrib(kFlagNumbered) ? 1 : 0);
        group->AddItem(0x5136, GetAttrib(kFlagSecond) ? 1 : 0);
        group->AddItem(0x5132, (int)m_wFont);
        esStyleSheet* sheet = manager->GetSheet();
        if (const esFont* font = sheet ? sheet->GetStyleObj(m_wFont) : nullptr) font->LoadFontProp(manager, 0);
    }
    else if (IsNumber())
    {
        kind = GetMultiType() ? 3 : 2;
        group->AddItem(GetMultiType() ? 0x5124 : 0x5123, (int)m_wIndex);
        group->AddItem(0x5126, (int)m_wStart);
        group->AddItem(0x5127, IsSeries() ? 1 : 0);
    }
    else if (IsSymbol())
    {
        kind = 1;
        group->AddItem(0x5122, (int)m_wIndex);
    }
    // These items are added for every kind, including a style without a bullet.
    group->AddItem(0x5160, (int)m_wIndex);
    group->AddItem(0x5121, (int)kind);
    group->AddItem(0x5128, (int)GetAttrib(kFlagAlign));
    group->AddItem(0x5129, (int)m_byLeading);
    group->AddItem(0x5130, (int)m_wEdge);
    group->AddItem(0x5133, GetAttrib(kFlagOption) ? 1 : 0);
}

void esBultStyle::SavePropForBullet(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kGroupBullet) : nullptr;
    esPropItem* kind = group ? group->Find(0x5121) : nullptr;
    if (!kind) return;
    // An untouched kind keeps the current bullet and takes only edited details. The font is read
    // in this branch alone, because a new kind brings its font with the gallery entry.
    if (!kind->IsModified())
    {
        if (m_wCode == 32) return;
        if (esPropItem* item = esModifiedItem(group, 0x5132)) m_wFont = (WORD)item->GetIntValue();
    }
    else
    {
        esPropItem* held = group->Find(0x5120);
        // The cast gives null for an object of another class, and the bullet then stays as it is.
        const esBulletObj* entry = held ? dynamic_cast<const esBulletObj*>(held->GetObj()) : nullptr;
        if (entry)
        {
            // Saved before CopyFrom can overwrite the flags. Alignment, option and series (0x8B)
            // stay with the style and the other bits (0x74) come from the entry: 0x89 with an
            // entry of 0x44 gives 0xCD.
            const BYTE kept = m_byFlags & 0x8B;
            CopyFrom(entry);
            m_byFlags = (BYTE)(kept | (entry->m_dwFlags & 0x74));
        }
        if (m_wCode == 32) return;
    }
    if (esPropItem* item = esModifiedItem(group, 0x5130)) m_wEdge = (WORD)item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, 0x5128)) SetAlign((BYTE)item->GetIntValue());
    if (esPropItem* item = esModifiedItem(group, 0x5129)) m_byLeading = (BYTE)item->GetIntValue();
    if (esPropItem* item = esModifiedItem(group, 0x5133)) SetFlag(m_byFlags, kFlagOption, item->GetIntValue() == 1);
    // Goes by the kind after any entry was copied. A symbol's start number is cleared, since
    // CopyFrom leaves the one of a former numbering in place.
    if (IsNumber())
    {
        if (esPropItem* item = esModifiedItem(group, 0x5127)) SetFlag(m_byFlags, kFlagSeries, item->GetIntValue() != 0);
        if (esPropItem* item = esModifiedItem(group, 0x5126))
        {
            m_wStart = (WORD)item->GetIntValue();
            // A start number applies once: the next paragraphs continue the series.
            if (m_wStart != 0) item->SetValue(0);
        }
    }
    else if (IsSymbol())
        m_wStart = 0;
}

void esBultStyle::SavePropForLable(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kGroupBullet) : nullptr;
    if (!group) return;
    // Only the value 1 makes an automatic label; 0 and the -1 of a paragraph's heading both give
    // code 127.
    if (esPropItem* item = esModifiedItem(group, 0x5134)) m_wCode = item->GetIntValue() == 1 ? 31 : 127;
    if (esPropItem* item = esModifiedItem(group, 0x5138))
    {
        const WCHAR* text = item->GetStringValue();
        m_strPrefix = text ? text : u"";
    }
    if (esPropItem* item = esModifiedItem(group, 0x5130)) m_wEdge = (WORD)item->GetIntValue();
    // Tested after the text and frame edits, so it sees their new values. A label left with
    // neither becomes a style without a bullet, and the remaining items are not read.
    if (m_wEdge == 0xFFFF && m_strPrefix.IsEmpty())
    {
        m_wCode = 32;
        return;
    }
    if (esPropItem* item = esModifiedItem(group, 0x5135)) SetFlag(m_byFlags, kFlagNumbered, item->GetIntValue() == 1);
    if (esPropItem* item = esModifiedItem(group, 0x5133)) SetFlag(m_byFlags, kFlagOption, item->GetIntValue() == 1);
    // Alignment, the second bit and the start number are taken only for numbered labels, so the
    // numbered bit has to be settled first.
    if (m_byFlags & kFlagNumbered)
    {
        if (esPropItem* item = esModifiedItem(group, 0x5128)) SetAlign((BYTE)item->GetIntValue());
        if (esPropItem* item = esModifiedItem(group, 0x5136)) SetFlag(m_byFlags, kFlagSecond, item->GetIntValue() == 1);
        if (esPropItem* item = esModifiedItem(group, 0x5137)) m_wStart = (WORD)item->GetIntValue();
    }
    else
    {
        // Clears everything but the option, which was set just above: 0x2B becomes 0x08.
        m_byFlags &= kFlagOption;
        m_wStart = 0;
    }
    // 0xFFFF: the font was edited; a copy of the current one takes the font group's changes.
    if (esPropItem* item = esModifiedItem(group, 0x5132))
    {
        if ((WORD)item->GetIntValue() != 0xFFFF)
            m_wFont = (WORD)item->GetIntValue();
        else if (esStyleSheet* sheet = manager->GetSheet())
        {
            if (esFont* current = sheet->GetStyleObj(m_wFont))
            {
                // Other styles may use the font at this index, so the edits go to a clone. A
                // negative index keeps the font the label had.
                esFont* edited = current->Clone();
                edited->WriteFontPropForMinimode(manager->FindGroup(20480));
                const int index = sheet->GetIndex(edited);
                if (index >= 0) m_wFont = (WORD)index;
            }
        }
    }
    if (esPropItem* item = esModifiedItem(group, 0x5129)) m_byLeading = (BYTE)item->GetIntValue();
}

// Applies a font change to the frame's font first and then gives the head's own font whatever bits
// the frame did not take. Answers 1 when the style now points to another frame or font, and 0
// otherwise.
int esBultStyle::OnModifyFonts(esStyleSheet* sheet, const esFont* font, DWORD what, DWORD how)
{
    if (!what || !sheet) return 0;
    int changed = 0;
    const esEdgeStyle* edge = m_wEdge != 0xFFFF ? sheet->m_edgeSheet.GetStyleObj(m_wEdge) : nullptr;
    if (edge)
    {
        // A frame without its font option only takes the text colour, and not even that when
        // its font has no second colour to show it in.
        DWORD bits = edge->CheckOption(4) ? what : (what & kModifyColour);
        const esFont* edgeFont = sheet->GetStyleObj(edge->GetFontIdx0());
        // The colour bit stays in what, so the head's font takes the colour instead.
        if (edgeFont && edgeFont->m_crBase == 0) bits &= ~kModifyColour;
        if (bits)
        {
            const int index = sheet->RebuildFont(nullptr, 127, font, bits, how, edge->GetFontIdx0());
            if (index >= 0 && index != edge->GetFontIdx0())
            {
                // The frame in the list may be shared, so a clone gets the new font and the style
                // moves to the clone's index.
                esEdgeStyle* clone = edge->Clone();
                clone->SetFont0((WORD)index);
                const int edgeIndex = sheet->m_edgeSheet.GetIndex(clone);
                // A full edge list keeps the frame it had.
                if (edgeIndex >= 0 && edgeIndex != m_wEdge)
                {
                    m_wEdge = (WORD)edgeIndex;
                    changed = 1;
                }
            }
            // Bits handled by the frame are withheld from the head's font, even when the frame's
            // index did not change. For 0x100001 and a frame without its font option, the frame
            // gets 0x100000 and the head 0x1.
            what &= ~bits;
        }
    }
    if (what)
    {
        const int index = sheet->RebuildFont(nullptr, 127, font, what, how, m_wFont);
        // A full font table keeps the head's font.
        if (index >= 0 && index != m_wFont)
        {
            m_wFont = (WORD)index;
            changed = 1;
        }
    }
    return changed;
}

esBulletObj::esBulletObj() = default;

// The base part is built afresh and not copied; the assignment fills in only this class's members.
esBulletObj::esBulletObj(const esBulletObj& other) : esProObj()
{
    *this = other;
}

esBulletObj& esBulletObj::operator=(const esBulletObj& other)
{
    if (this == &other) return *this;
    m_font.CopyFrom(other.m_font);
    m_wCode = other.m_wCode;
    m_wFont = other.m_wFont;
    m_dwFlags = other.m_dwFlags;
    m_strPrefix = other.m_strPrefix;
    m_strSuffix = other.m_strSuffix;
    return *this;
}

int esBulletObj::IsEqual(const esProObj* other) const
{
    // Null and objects of another class both give a null cast and so compare unequal.
    const esBulletObj* o = dynamic_cast<const esBulletObj*>(other);
    return o && m_wCode == o->m_wCode && m_wFont == o->m_wFont && m_strPrefix == (const WCHAR*)o->m_strPrefix &&
           m_strSuffix == (const WCHAR*)o->m_strSuffix && m_dwFlags == o->m_dwFlags && m_font.IsEqual(&o->m_font);
}

// Unlike assignment, this leaves m_wFont alone, so the entry keeps its own font number.
void esBulletObj::Reset(const esBulletObj* other)
{
    if (!other || other == this) return;
    m_wCode = other->m_wCode;
    m_font.CopyFrom(other->m_font);
    m_strPrefix = other->m_strPrefix;
    m_strSuffix = other->m_strSuffix;
    m_dwFlags = other->m_dwFlags;
}

void esBulletObj::SetABChar(const zwstr& prefix, const zwstr& suffix)
{
    m_strPrefix = prefix;
    m_strSuffix = suffix;
}

void esBulletObj::InitSymbol(WCHAR code)
{
    m_wCode = code;
    // The reset below replaces the whole font, so the faces are set aside and put back. They
    // remain in force when no global sheet or font list supplies others.
    const WORD faces[3] = {m_font.m_wFontID, m_font.m_wRefFont1, m_font.m_wRefFont2};
    const esFont fresh;
    m_font.CopyFrom(fresh);
    m_font.m_wFontID = faces[0];
    m_font.m_wRefFont1 = faces[1];
    m_font.m_wRefFont2 = faces[2];
    const LONG height = esSetting::m_defFont.lfHeight;
    // Windows gives a character height as a negative number, while the font keeps it positive:
    // -1050 becomes 1050. A height of 0 leaves the fresh font's own.
    if (height != 0) m_font.m_nHeight = height < 0 ? -height : height;
    m_font.m_fScale = 1.0f;
    if (code < 32)
    {
        // Numbers are drawn in the program's default text faces: those of the global sheet's
        // format 0.
        esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
        if (const esFont* model = global ? global->CheckMakeFont0() : nullptr)
        {
            m_font.m_wFontID = model->m_wFontID;
            m_font.m_wRefFont1 = model->m_wRefFont1;
            m_font.m_wRefFont2 = model->m_wRefFont2;
        }
        return;
    }
    if (!esSetting::m_pFontList) return;
    const WORD face = esSetting::m_pFontList->GetFontID(u"Wingdings", nullptr);
    // All three faces are set alike, so the symbol is found whichever of them is used to draw it.
    m_font.m_wFontID = m_font.m_wRefFont1 = m_font.m_wRefFont2 = face;
}

int esBulletObj::GetBulletType() const
{
    // A temporary style does the classifying, so entries and styles follow the same rules. It
    // needs the flags as well as the code to tell multi-level numberings apart.
    esBultStyle style(m_wCode);
    style.m_byFlags = (BYTE)m_dwFlags;
    return style.GetBulletType();
}

// m_wFont is not stored, as the entry carries its whole font. Only the low 16 bits of the flags
// are written.
void esBulletObj::Save(zArchive& ar, int) const
{
    ar.WriteWord(m_wCode);
    m_font.Save(ar);
    ar << m_strPrefix;
    ar << m_strSuffix;
    ar.WriteWord((WORD)m_dwFlags);
}

void esBulletObj::Load(zArchive& ar, int, int version)
{
    m_wCode = ar.ReadWord();
    m_font.Load(ar);
    ar >> m_strPrefix;
    ar >> m_strSuffix;
    // Version 2 kept the flags one byte up in a double word: 0x4400 gives 0x44. Versions below 2
    // have none, so nothing is read and the entry keeps the flags it had.
    if (version == 2)
        m_dwFlags = (WORD)(ar.ReadDWord() >> 8);
    else if (version > 2)
        m_dwFlags = ar.ReadWord();
}
