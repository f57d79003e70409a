// Indent and tab-stop records: units, the packed special indent, the property bag and their
// stored forms.
#include "document/style/esindentstyle.h"
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstyleinternal.h"
#include "document/core/esprop.h"
#include "document/style/esstylelist.h"
#include "document/style/esstylesheet.h"

namespace
{
// Files before this version knew neither relative indents nor the region leading.
const DWORD kVerRelativeIndents = 0x01080319;

// Style word bits of the paragraph style that the special indent travels with.
const WORD kStyleDangled = 0x0001;
const WORD kStyleHanging = 0x0002;

// Packed special indent of property 0x5101.
const DWORD kPackedMagnitude = 0x7FFF;
const DWORD kPackedRelative = 0x10000000;
const DWORD kPackedDangled = 0x40000000;
const DWORD kPackedHanging = 0x80000000;
} // namespace

esIndentStyle* esIndentStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esIndentStyle::IsEqual(const esIndentStyle* other) const
{
    return other && m_nSpecial == other->m_nSpecial && m_nLeft == other->m_nLeft && m_nRight == other->m_nRight &&
           m_nBefore == other->m_nBefore && m_nAfter == other->m_nAfter && m_nRegion == other->m_nRegion;
}

DWORD esIndentStyle::GetSpecialIndent(WORD styleWord) const
{
    DWORD packed = (styleWord & kStyleDangled) ? kPackedDangled : 0;
    // The dangled bit outlives a zero indent, the hanging bit does not.
    if (m_nSpecial == 0) return packed;
    // A special indent of -150 in a hanging style packs as 0x96 with bits 28 and 31 set:
    // 0x90000096.
    packed |= (DWORD)(m_nSpecial < 0 ? -m_nSpecial : m_nSpecial) & kPackedMagnitude;
    if (m_nSpecial < 0) packed |= kPackedRelative;
    if (styleWord & kStyleHanging) packed |= kPackedHanging;
    return packed;
}

void esIndentStyle::SetSpecialIndent(DWORD packed, WORD& styleWord)
{
    const short magnitude = (short)(packed & kPackedMagnitude);
    m_nSpecial = (packed & kPackedRelative) ? (short)-magnitude : magnitude;
    // Both bits are cleared first, so a packed value of 0 removes them while the other style bits
    // stay.
    styleWord &= (WORD)~(kStyleHanging | kStyleDangled);
    // A hanging flag without a magnitude is dropped, matching what GetSpecialIndent can produce.
    if (magnitude != 0 && (packed & kPackedHanging)) styleWord |= kStyleHanging;
    if (packed & kPackedDangled) styleWord |= kStyleDangled;
}

void esIndentStyle::ErodeIndent(esStyleSheet* sheet, WORD fontIndex)
{
    // Only opposite signs mix units; when either length is 0 or both have the same sign they can
    // be added as they are.
    if ((m_nSpecial < 0 && m_nLeft > 0) || (m_nSpecial > 0 && m_nLeft < 0))
    {
        esFont* font = sheet ? sheet->GetStyleObj(fontIndex) : nullptr;
        const int h = font ? font->GetFontHeight() : 0;
        // Without a height nothing can be made relative: both stay as they are.
        if (h <= 0) return;
        // The positive one of the two is the absolute length, and it is rewritten in place.
        short& absolute = m_nSpecial > 0 ? m_nSpecial : m_nLeft;
        // An absolute unit is 40 layout units and a relative one a hundredth of the height, hence
        // 4000 / h, negated to mark it relative. With h 400, a special indent of 100 becomes
        // -1000; added to a left indent of -200 it gives -1200.
        absolute = (short)((INT64)absolute * -4000 / h);
    }
    m_nLeft = (short)(m_nLeft + m_nSpecial);
    m_nSpecial = 0;
}

void esIndentStyle::LoadProp(esPropGroup* group, WORD styleWord) const
{
    if (!group) return;
    group->AddItem(0x5102, (int)m_nLeft);
    group->AddItem(0x5103, (int)m_nRight);
    // The hanging and dangled bits travel inside this value, so the style word needs no property
    // of its own here.
    group->AddItem(0x5101, GetSpecialIndent(styleWord));
    group->AddItem(0x5106, (int)m_nBefore);
    group->AddItem(0x5107, (int)m_nAfter);
}

void esIndentStyle::SaveProp(esPropGroup* group, WORD& styleWord, BOOL withSpecial)
{
    const struct
    {
        WORD id;
        short esIndentStyle::*length;
    } kLengths[] = {{0x5102, &esIndentStyle::m_nLeft},
                    {0x5103, &esIndentStyle::m_nRight},
                    {0x5106, &esIndentStyle::m_nBefore},
                    {0x5107, &esIndentStyle::m_nAfter}};
    // A length for which no item comes back keeps its present value.
    for (const auto& length : kLengths)
        if (esPropItem* item = esModifiedItem(group, length.id)) this->*length.length = (short)item->GetIntValue();
    if (!withSpecial) return;
    // The style word changes only here, so without this item its hanging and dangled bits stay as
    // they were.
    if (esPropItem* item = esModifiedItem(group, 0x5101)) SetSpecialIndent(item->GetDWordValue(), styleWord);
}

void esIndentStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // The order is part of the stored form: a length's place is its bit in the presence byte and
    // its turn in the data. Reordering would make existing files read into the wrong fields.
    short* const lengths[6] = {&m_nSpecial, &m_nLeft, &m_nRight, &m_nBefore, &m_nAfter, &m_nRegion};
    if (ar.IsStoring())
    {
        BYTE flags = 0;
        // With only left 50 and after -100 set, bits 1 and 4 give 0x12, and two shorts follow.
        for (int i = 0; i < 6; i++)
            if (*lengths[i] != 0) flags |= (BYTE)(1 << i);
        ar.WriteByte(flags);
        for (int i = 0; i < 6; i++)
            if (flags & (1 << i)) ar.WriteShort(*lengths[i]);
        return;
    }
    const BYTE flags = ar.ReadByte();
    // A length whose bit is clear is not touched, so reading relies on the object starting with
    // zero lengths.
    for (int i = 0; i < 6; i++)
        if (flags & (1 << i)) *lengths[i] = ar.ReadInt16();
    if (sheet && sheet->version() < kVerRelativeIndents)
    {
        // Stops before the region, which is cleared whatever its sign. Without a sheet the version
        // is unknown and the values stay as read.
        for (int i = 0; i < 5; i++)
            if (*lengths[i] < 0) *lengths[i] = 0;
        m_nRegion = 0;
    }
}

esTabStyle::esTabStyle(const DWORD* stops, int n)
{
    if (!stops || n <= 0) return;
    // The count must fit the stored byte: 300 stops keep the first 44, and 256 leave none.
    m_byCount = (BYTE)(n % 256);
    if (m_byCount == 0) return;
    m_pStops = new DWORD[m_byCount];
    std::memcpy(m_pStops, stops, m_byCount * sizeof(DWORD));
}

esTabStyle* esTabStyle::Clone() const
{
    return new esTabStyle(m_pStops, m_byCount);
}

int esTabStyle::IsEqual(const esTabStyle* other) const
{
    if (!other || m_byCount != other->m_byCount) return 0;
    // Without stops the arrays are null, so the count is tested before the memory is compared.
    return m_byCount == 0 || std::memcmp(m_pStops, other->m_pStops, m_byCount * sizeof(DWORD)) == 0;
}

esTabStyle& esTabStyle::operator=(const esTabStyle& other)
{
    if (this == &other) return *this;
    // The new array is made before the old one is freed, so a failed allocation leaves this object
    // unchanged.
    DWORD* stops = other.m_byCount ? new DWORD[other.m_byCount] : nullptr;
    if (stops) std::memcpy(stops, other.m_pStops, other.m_byCount * sizeof(DWORD));
    delete[] m_pStops;
    m_pStops = stops;
    m_byCount = other.m_byCount;
    m_wIndex = other.m_wIndex;
    return *this;
}

void esTabStyle::Serialize(zArchive& ar, esStyleSheet*, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byCount);
        for (int i = 0; i < m_byCount; i++)
            ar.WriteDWord(m_pStops[i]);
        return;
    }
    const BYTE count = ar.ReadByte();
    // The stops must lie in the data before the array is made.
    if (count * (LONG)sizeof(DWORD) > esArchiveBytesLeft(ar)) zApiThrowMemoryException();
    // The array is held aside until the last stop is read: an exception midway frees it and leaves
    // the old stops and count in place.
    std::unique_ptr<DWORD[]> stops(count ? new DWORD[count] : nullptr);
    for (int i = 0; i < count; i++)
        stops[i] = ar.ReadDWord();
    delete[] m_pStops;
    m_pStops = stops.release();
    m_byCount = count;
}
