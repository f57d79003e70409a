// Drop-cap and block-background records: copies, equality and stored forms.
#include "document/style/esblockstyle.h"
#include "document/style/esfontlist.h"
#include "base/zarchive.h"
#include "document/core/esprop.h"
#include "document/style/esfields.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace
{
// Without a sheet the index stays as it was read.
void UpdateBlockFont(esStyleSheet* sheet, WORD& font)
{
    if (sheet) static_cast<esUseInfo*>(sheet)->Update(font);
}

// The item id of group when it exists and its state is at most threshold (0 modified, 1 loaded).
esPropItem* AppliedItem(esPropGroup* group, WORD id, UINT threshold)
{
    // A missing group, a missing item and a state outside 0 to threshold all give null, which
    // callers take as "leave the field as it is".
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->GetModifyState() >= 0 && (UINT)item->GetModifyState() <= threshold ? item : nullptr;
}

// Sets or clears bit from an applying item: value 1 sets, anything else clears.
template <class T> void TakeBlockBit(esPropGroup* group, WORD id, UINT threshold, T& field, T bit)
{
    // An item that does not apply leaves the bit alone. One that applies with value 0 or 2 clears
    // it.
    if (esPropItem* item = AppliedItem(group, id, threshold))
        field = item->GetIntValue() == 1 ? (T)(field | bit) : (T)(field & ~bit);
}
} // namespace

esDropcapStyle* esDropcapStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esDropcapStyle::IsEqual(const esDropcapStyle* other) const
{
    // The list index is left out, so a copy outside any list equals the listed record it came
    // from.
    return other && m_wFlags == other->m_wFlags && m_wFont == other->m_wFont && m_wDistance == other->m_wDistance;
}

esBlockStyle* esBlockStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esBlockStyle::IsEqual(const esBlockStyle* other) const
{
    // SameEdge runs first because it also rejects a null other; the comparisons after it
    // dereference other. Mask 0xFF takes in every frame bit, including indent and auto-close.
    return SameEdge(other, 0xFF) && m_crRule == other->m_crRule && m_byRule == other->m_byRule &&
           m_wInsideLR == other->m_wInsideLR && m_wInsideTB == other->m_wInsideTB &&
           m_wOutsideAbove == other->m_wOutsideAbove && m_wOutsideBelow == other->m_wOutsideBelow;
}

int esBlockStyle::SameEdge(const esBlockStyle* other, BYTE frameMask) const
{
    if (!other || GetType() != other->GetType() || m_crFill != other->m_crFill) return 0;
    // A pattern that is off counts as no pattern, whatever number and colour it keeps.
    const BYTE pattern = IsPatternOn() ? m_byPattern : 0;
    // Bit 7 stays in the compared value, so hatch 0 switched on (0x80) still differs from a
    // pattern that is off (0). Two patterns that are off, say 0x08 and 0x05, both count as 0 and
    // match.
    const BYTE otherPattern = other->IsPatternOn() ? other->m_byPattern : 0;
    if (pattern != otherPattern) return 0;
    if (pattern && m_crPattern != other->m_crPattern) return 0;
    if ((m_byFrame & frameMask) != (other->m_byFrame & frameMask)) return 0;
    // Only a lace draws with this font, so an index left over in another frame type makes no
    // difference.
    if (GetType() == 2 && m_wLaceFont != other->m_wLaceFont) return 0;
    return m_crBorder == other->m_crBorder && m_wWidth == other->m_wWidth && m_wStyle == other->m_wStyle;
}

void esDropcapStyle::remove_dropcap()
{
    // No lines, with the own-font and ignore-indent bits set: the same values as a new record. The
    // list index is not touched, so a listed record keeps its place.
    m_wFlags = 0x0030;
    m_wFont = 0;
    m_wDistance = 200;
}

void esDropcapStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // A nonzero answer ends the call here; the corrections below are for the reading side.
    if (esSerializeFields(ar, m_wFlags, m_wFont, m_wDistance)) return;
    // For example, flags 0x0033 (three lines) become 0x003B.
    if (m_wFlags & 0x000F) m_wFlags |= 0x0008;
    UpdateBlockFont(sheet, m_wFont);
}

int esBlockStyle::IsHasBlockEdge(BOOL withRules) const
{
    return GetType() != 0 || m_crFill != 0 || IsPatternOn() || (withRules && m_crRule != 0);
}

int esBlockStyle::IsEqualEdge(const esBlockStyle* other) const
{
    // Mask 0x3F drops bits 6 and 7, so neighbours that differ only in indent or auto-close still
    // share one block.
    return SameEdge(other, 0x3F);
}

void esBlockStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // The stored fields in the order of their bits.
    auto fields = [](auto& s)
    {
        // This order is the file format: m_crFill is bit 0 and m_wOutsideBelow bit 13. Moving or
        // inserting a field would make stored blocks read into the wrong members. The list index
        // is not stored.
        return std::tie(s.m_crFill, s.m_crRule, s.m_byPattern, s.m_crPattern, s.m_byFrame, s.m_wStyle,
                        s.m_wLaceFont, s.m_wWidth, s.m_crBorder, s.m_wInsideLR, s.m_wInsideTB, s.m_byRule,
                        s.m_wOutsideAbove, s.m_wOutsideBelow);
    };
    if (ar.IsStoring())
    {
        // Fields equal to a new block's are left out of the file, so the member defaults are part
        // of the format too. Changing the 400 of m_wInsideLR, for instance, would change every
        // stored block that relied on it.
        const esBlockStyle d;
        esStoreChangedFields(ar, fields(*this), fields(d));
        return;
    }
    // Absent fields must read as defaults, so the whole record is reset first. The assignment also
    // copies the index 0xFFFF, hence the index is saved here and put back after it.
    const WORD index = m_wIndex;
    *this = esBlockStyle();
    m_wIndex = index;
    esReadChangedFields(ar, fields(*this));
    UpdateBlockFont(sheet, m_wLaceFont);
    m_crFill = esStyleSheet::ToEpColor(sheet, m_crFill, 17);
    m_crRule = esStyleSheet::ToEpColor(sheet, m_crRule, 17);
    m_crBorder = esStyleSheet::ToEpColor(sheet, m_crBorder, 17);
}

esDropcapSheet::esDropcapSheet(esStyleSheet* owner) : esStyleList(owner)
{
    // The plain record goes in first to take index 0, the value that failed lookups elsewhere in
    // this file fall back to.
    Add(new esDropcapStyle());
}

esBlockSheet::esBlockSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esBlockStyle());
}

// Each old record is split into a block and a drop cap, which are entered in their own lists. The
// two conversion maps are then filled under the same stored number: stored index 7 may lead to
// block 3 and drop cap 1.
void esBlockSheet::serialize_for_old(zArchive& ar, esStyleSheet* sheet, esDropcapSheet& dropcaps)
{
    const WORD count = ar.ReadWord();
    // An empty list consists of the count alone; no highest index follows it.
    if (count == 0) return;
    const WORD highest = ar.ReadWord();
    // 0xFFFF is refused because highest + 1 would wrap to 0 as a WORD and give no buffer. The
    // second test refuses more records than there are slots: 5 records with highest index 3 have
    // only 4.
    if (highest == 0xFFFF || (int)highest + 1 < (int)count) zApiThrowMemoryException();
    CreateBuffer((WORD)(highest + 1));
    dropcaps.CreateBuffer((WORD)(highest + 1));
    for (WORD n = 0; n < count; n++)
    {
        const WORD stored = ar.ReadWord();
        // Checked before the two records are allocated, so the throw leaks nothing, and before
        // stored is used to index m_pBuffer.
        if (stored > highest) zApiThrowMemoryException();
        esBlockStyle* block = new esBlockStyle();
        esDropcapStyle* dropcap = new esDropcapStyle();
        // The combined record's defaults differ from the block's own.
        block->m_wWidth = 25;
        // These values must be in place before the flags are read, since an absent field keeps
        // them: width 25 rather than 20, side margin 0 rather than 400.
        block->m_wInsideLR = 0;
        // Reading can throw while the two new records still belong to no list, so they are deleted
        // here before the exception goes on.
        try
        {
            // Bits 0-2 announce drop-cap fields and bits 3-13 block fields, stored in bit order.
            // Flags 0x0009 mean a drop-cap flags word followed by the fill colour.
            const WORD flags = ar.ReadWord();
            if (flags & 0x0001) dropcap->m_wFlags = ar.ReadWord();
            if (flags & 0x0002) dropcap->m_wFont = ar.ReadWord();
            if (flags & 0x0004) dropcap->m_wDistance = ar.ReadWord();
            if (flags & 0x0008) block->m_crFill = ar.ReadDWord();
            if (flags & 0x0010) block->m_crRule = ar.ReadDWord();
            if (flags & 0x0020) block->m_byPattern = ar.ReadByte();
            if (flags & 0x0040) block->m_crPattern = ar.ReadDWord();
            if (flags & 0x0080) block->m_byFrame = ar.ReadByte();
            if (flags & 0x0100) block->m_wStyle = ar.ReadWord();
            if (flags & 0x0200) block->m_wLaceFont = ar.ReadWord();
            if (flags & 0x0400) block->m_wWidth = ar.ReadWord();
            if (flags & 0x0800) block->m_crBorder = ar.ReadDWord();
            if (flags & 0x1000) block->m_wInsideLR = ar.ReadWord();
            if (flags & 0x2000) block->m_wInsideTB = ar.ReadWord();
        }
        catch (...)
        {
            delete block;
            delete dropcap;
            throw;
        }
        if (dropcap->m_wFlags & 0x0007) dropcap->m_wFlags |= 0x0008;
        UpdateBlockFont(sheet, dropcap->m_wFont);
        UpdateBlockFont(sheet, block->m_wLaceFont);
        block->m_crFill = esStyleSheet::ToEpColor(sheet, block->m_crFill, 17);
        block->m_crRule = esStyleSheet::ToEpColor(sheet, block->m_crRule, 17);
        block->m_crBorder = esStyleSheet::ToEpColor(sheet, block->m_crBorder, 17);
        const int blockIndex = GetIndex(block);
        const int dropcapIndex = dropcaps.GetIndex(dropcap);
        // A negative index becomes 0, so the old paragraph style ends up with no formatting
        // instead of a bad index.
        m_pBuffer[stored] = blockIndex < 0 ? 0 : (WORD)blockIndex;
        dropcaps.SetConvertMap(stored, dropcapIndex < 0 ? 0 : (WORD)dropcapIndex);
    }
}

void esDropcapStyle::LoadProp(esPropManager* manager) const
{
    esPropGroup* group = manager ? manager->GetPropGroup(0x5600, nullptr) : nullptr;
    if (!group) return;
    // The removal item starts at 0; SaveProp removes the drop cap when it comes back modified to
    // 1.
    group->AddItem(0x5601, 0);
    group->AddItem(0x5605, GetLines());
    // The page works in steps of 40 layout units: 200 shows as 5. The remainder is dropped, so 210
    // shows as 5 too.
    group->AddItem(0x5606, (int)(m_wDistance / 40));
    group->AddItem(0x5607, (m_wFlags & 0x10) ? 1 : 0);
    group->AddItem(0x5603, (m_wFlags & 0x20) ? 1 : 0);
    group->AddItem(0x5604, (m_wFlags & 0x40) ? 1 : 0);
    const esStyleSheet* sheet = manager->GetSheet();
    if (esFont* font = sheet ? const_cast<esStyleSheet*>(sheet)->GetStyleObj(m_wFont) : nullptr)
        font->ReadFontProp(manager->GetPropGroup(0x5000, nullptr), 3, 0);
}

void esDropcapStyle::SaveProp(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(0x5600) : nullptr;
    if (!group) return;
    // Taken before the lines change below. While there is no drop cap yet, items merely loaded
    // into the page count as chosen; an existing drop cap takes only the modified ones.
    const UINT threshold = GetLines() == 0 ? 1 : 0;
    esPropItem* remove = group->Find(0x5601);
    // Removal wins over all other edits in the group.
    if (remove && remove->IsModified() && remove->GetIntValue() == 1)
    {
        remove_dropcap();
        return;
    }
    if (esPropItem* lines = AppliedItem(group, 0x5605, threshold))
        m_wFlags = (WORD)((m_wFlags & ~0x000F) | (lines->GetIntValue() & 0x000F));
    else if ((m_wFlags & 0x000F) == 0)
        m_wFlags |= 2;
    // Taking the line count replaces bits 0-3 together, which may clear the enabled bit, so it is
    // set again here.
    m_wFlags |= 0x0008;
    if (esPropItem* distance = AppliedItem(group, 0x5606, threshold))
        m_wDistance = (WORD)(distance->GetIntValue() * 40);
    TakeBlockBit<WORD>(group, 0x5607, threshold, m_wFlags, 0x10);
    TakeBlockBit<WORD>(group, 0x5603, threshold, m_wFlags, 0x20);
    TakeBlockBit<WORD>(group, 0x5604, threshold, m_wFlags, 0x40);
    // An own font: a copy of the current one takes the drop-cap font page's choices.
    esStyleSheet* sheet = manager->GetSheet();
    // Must follow the option bits above, because the own-font bit may just have changed.
    esFont* base = sheet ? sheet->GetStyleObj(m_wFont) : nullptr;
    if ((m_wFlags & 0x10) && base)
    {
        // The edits go into a clone, since other styles may use the same font index; the sheet
        // then answers the index for the result.
        esFont* font = base->Clone();
        font->WriteDropcapFontProp(manager);
        if (!font->m_wFontID) font->m_wFontID = esFontList::GetDefaultFontID(0xFFFFF);
        const int index = sheet->GetIndex(font);
        m_wFont = index < 0 ? 0 : (WORD)index;
    }
}

void esBlockStyle::LoadProp(esPropManager* manager) const
{
    esPropGroup* group = manager ? manager->GetPropGroup(0x5200, nullptr) : nullptr;
    if (!group) return;
    group->AddItem(0x5201, m_crFill);
    group->AddItem(0x5202, m_crRule);
    // The rule style shows as 0 when there is no rule colour, whatever m_byRule holds.
    group->AddItem(0x521F, m_crRule ? (int)(m_byRule & 0x0F) : 0);
    group->AddItem(0x5203, IsPatternOn());
    if (IsPatternOn())
    {
        group->AddItem(0x5204, (int)(m_byPattern & 0x7F));
        group->AddItem(0x5205, m_crPattern);
    }
    group->AddItem(0x5210, GetType());
    if (GetType() == 1)
    {
        group->AddItem(0x5211, (int)m_wStyle);
        // Widths and margins are shown in steps of 4 units, and SaveProp multiplies back: 100
        // shows as 25.
        group->AddItem(0x5212, (int)(m_wWidth / 4));
    }
    else if (GetType() == 2)
    {
        group->AddItem(0x5214, (DWORD)m_wStyle);
        group->AddItem(0x5216, (int)(m_wWidth / 4));
        const esStyleSheet* sheet = manager->GetSheet();
        const esFont* font = sheet ? const_cast<esStyleSheet*>(sheet)->GetStyleObj(m_wLaceFont) : nullptr;
        // The page deals in font ids, not in indexes into the sheet; SaveProp turns the id back
        // into an index.
        group->AddItem(0x5215, font ? (int)font->m_wFontID : 0);
    }
    if (GetType() != 0)
    {
        group->AddItem(0x521A, (m_byFrame & 0x20) ? 1 : 0);
        group->AddItem(0x5213, m_crBorder);
        group->AddItem(0x5219, (m_byFrame & 0x10) ? 1 : 0);
        group->AddItem(0x521C, (m_byFrame & 0x04) ? 1 : 0);
        group->AddItem(0x521D, (m_byFrame & 0x08) ? 1 : 0);
        group->AddItem(0x521E, (m_byFrame & 0x80) ? 1 : 0);
    }
    group->AddItem(0x5217, (int)(m_wInsideLR / 4));
    group->AddItem(0x5218, (int)(m_wInsideTB / 4));
    group->AddItem(0x5220, (int)(m_wOutsideAbove / 4));
    group->AddItem(0x5221, (int)(m_wOutsideBelow / 4));
    group->AddItem(0x521B, IsWithIndent());
}

void esBlockStyle::SaveProp(esPropManager* manager)
{
    if (manager) SaveProp(manager->GetSheet(), manager->FindGroup(0x5200), 0);
}

// The order matters: the pattern switch and the frame type are settled first, because they decide
// which of the later items are looked at.
void esBlockStyle::SaveProp(esStyleSheet* sheet, esPropGroup* group, UINT takeLoaded)
{
    if (!group) return;
    const UINT t = takeLoaded;
    if (esPropItem* item = AppliedItem(group, 0x5201, t)) m_crFill = item->GetDWordValue();
    if (esPropItem* item = AppliedItem(group, 0x5202, t)) m_crRule = item->GetDWordValue();
    // Without a rule colour the style bits are cleared; bits 4-7 stay as read in both branches.
    if (!m_crRule)
        m_byRule &= 0xF0;
    else if (esPropItem* item = AppliedItem(group, 0x521F, t))
        m_byRule = (BYTE)((m_byRule & 0xF0) | (item->GetIntValue() & 0x0F));
    TakeBlockBit<BYTE>(group, 0x5203, t, m_byPattern, 0x80);
    if (IsPatternOn())
    {
        // Bit 7 is written back with the number, otherwise choosing a hatch would switch the
        // pattern off.
        if (esPropItem* item = AppliedItem(group, 0x5204, t))
            m_byPattern = (BYTE)(0x80 | (item->GetIntValue() & 0x7F));
        if (esPropItem* item = AppliedItem(group, 0x5205, t)) m_crPattern = item->GetDWordValue();
    }
    // Remembered so that frame defaults are filled in only when the type really changes; an
    // unchanged frame keeps its style and width.
    const int before = GetType();
    if (esPropItem* item = AppliedItem(group, 0x5210, t))
        m_byFrame = (BYTE)((m_byFrame & ~3) | (item->GetIntValue() & 3));
    const int type = GetType();
    const int changed = type != before;
    if (type == 1)
    {
        m_wLaceFont = 0;
        if (esPropItem* item = AppliedItem(group, 0x5211, t))
            m_wStyle = (WORD)item->GetIntValue();
        else if (changed)
            m_wStyle = 1;
        if (esPropItem* item = AppliedItem(group, 0x5212, t))
            m_wWidth = (WORD)(item->GetIntValue() * 4);
        else if (changed)
            m_wWidth = 100;
    }
    else if (type == 2)
    {
        if (esPropItem* item = AppliedItem(group, 0x5214, t))
        {
            m_wStyle = (WORD)item->GetDWordValue();
            // The face is taken along with the symbol, whatever the face item's own state.
            esPropItem* face = group->Find(0x5215);
            esFont* base = sheet ? sheet->GetStyleObj(0) : nullptr;
            if (base && face)
            {
                // The lace font is the sheet's font 0 with another face. Its size does not matter,
                // as drawing sets the height from m_wWidth.
                esFont* lace = base->Clone();
                lace->m_wFontID = (WORD)face->GetIntValue();
                const int index = sheet->GetIndex(lace);
                m_wLaceFont = index < 0 ? 0 : (WORD)index;
            }
        }
        else if (changed)
        {
            // A lace newly chosen without a symbol gets the asterisk in font 0.
            m_wStyle = 42;
            m_wLaceFont = 0;
        }
        if (esPropItem* item = AppliedItem(group, 0x5216, t))
            m_wWidth = (WORD)(item->GetIntValue() * 4);
        else if (changed)
            m_wWidth = 1000;
    }
    if (type != 0)
    {
        TakeBlockBit<BYTE>(group, 0x521A, t, m_byFrame, 0x20);
        if (esPropItem* item = AppliedItem(group, 0x5213, t)) m_crBorder = item->GetDWordValue();
        TakeBlockBit<BYTE>(group, 0x5219, t, m_byFrame, 0x10);
        TakeBlockBit<BYTE>(group, 0x521C, t, m_byFrame, 0x04);
        TakeBlockBit<BYTE>(group, 0x521D, t, m_byFrame, 0x08);
        TakeBlockBit<BYTE>(group, 0x521E, t, m_byFrame, 0x80);
    }
    else
    {
        // Only the indent bit survives. The other frame fields return to their defaults, so
        // frameless blocks compare equal and store nothing for them.
        m_byFrame &= 0x40;
        m_wLaceFont = 0;
        m_wStyle = 0;
        m_wWidth = 20;
        m_crBorder = 0xFF01;
    }
    if (esPropItem* item = AppliedItem(group, 0x5217, t)) m_wInsideLR = (WORD)(item->GetIntValue() * 4);
    if (esPropItem* item = AppliedItem(group, 0x5218, t)) m_wInsideTB = (WORD)(item->GetIntValue() * 4);
    if (esPropItem* item = AppliedItem(group, 0x5220, t)) m_wOutsideAbove = (WORD)(item->GetIntValue() * 4);
    if (esPropItem* item = AppliedItem(group, 0x5221, t)) m_wOutsideBelow = (WORD)(item->GetIntValue() * 4);
    // Comes last because it needs the final fill, pattern and frame. Rule lines alone do not count
    // as an edge, so such a block loses its indent bit.
    if (IsHasBlockEdge(FALSE))
        TakeBlockBit<BYTE>(group, 0x521B, t, m_byFrame, 0x40);
    else
        m_byFrame &= ~0x40;
    // The hatch number is kept, but the colour of a pattern that is off goes back to its default.
    if (!IsPatternOn()) m_crPattern = 0xFF01;
}
