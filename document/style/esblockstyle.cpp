// Drop-cap and block-background records: copies, equality and stored forms.
#include "document/style/esblockstyle.h"
#include "base/zarchive.h"
#include "document/core/escolorset.h"
#include "document/core/essettings.h"
#include "document/style/esstylesheet.h"

namespace
{
// A colour as stored by the sheet's version, in the current form.
DWORD BlockStoredColour(const esStyleSheet* sheet, DWORD colour)
{
    const DWORD version = esStyleSheet::version(sheet);
    if (version > 0x01070310) return colour;
    if (version < 0x0106070B) colour = esSetting::ToEpColor(colour, version, 17);
    return esColorSet::NormalEpColor(colour);
}

void UpdateBlockFont(esStyleSheet* sheet, WORD& font)
{
    if (sheet) static_cast<esUseInfo*>(sheet)->Update(font);
}
} // namespace

esDropcapStyle* esDropcapStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esDropcapStyle::IsEqual(const esDropcapStyle* other) const
{
    return other && m_wFlags == other->m_wFlags && m_wFont == other->m_wFont && m_wDistance == other->m_wDistance;
}

esBlockStyle* esBlockStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esBlockStyle::IsEqual(const esBlockStyle* other) const
{
    return SameEdge(other, 0xFF) && m_crRule == other->m_crRule && m_byRule == other->m_byRule &&
           m_wInsideLR == other->m_wInsideLR && m_wInsideTB == other->m_wInsideTB &&
           m_wOutsideAbove == other->m_wOutsideAbove && m_wOutsideBelow == other->m_wOutsideBelow;
}

int esBlockStyle::SameEdge(const esBlockStyle* other, BYTE frameMask) const
{
    if (!other || GetType() != other->GetType() || m_crFill != other->m_crFill) return 0;
    // A pattern that is off counts as no pattern, whatever number and colour it keeps.
    const BYTE pattern = IsPatternOn() ? m_byPattern : 0;
    const BYTE otherPattern = other->IsPatternOn() ? other->m_byPattern : 0;
    if (pattern != otherPattern) return 0;
    if (pattern && m_crPattern != other->m_crPattern) return 0;
    if ((m_byFrame & frameMask) != (other->m_byFrame & frameMask)) return 0;
    if (GetType() == 2 && m_wLaceFont != other->m_wLaceFont) return 0;
    return m_crBorder == other->m_crBorder && m_wWidth == other->m_wWidth && m_wStyle == other->m_wStyle;
}

void esDropcapStyle::remove_dropcap()
{
    m_wFlags = 0x0030;
    m_wFont = 0;
    m_wDistance = 200;
}

void esDropcapStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFlags);
        ar.WriteWord(m_wFont);
        ar.WriteWord(m_wDistance);
        return;
    }
    m_wFlags = ar.ReadWord();
    m_wFont = ar.ReadWord();
    m_wDistance = ar.ReadWord();
    if (m_wFlags & 0x000F) m_wFlags |= 0x0008;
    UpdateBlockFont(sheet, m_wFont);
}

int esBlockStyle::IsHasBlockEdge(BOOL withRules) const
{
    return GetType() != 0 || m_crFill != 0 || IsPatternOn() || (withRules && m_crRule != 0);
}

int esBlockStyle::IsEqualEdge(const esBlockStyle* other) const
{
    return SameEdge(other, 0x3F);
}

void esBlockStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        const esBlockStyle d;
        WORD flags = 0;
        if (m_crFill != d.m_crFill) flags |= 0x0001;
        if (m_crRule != d.m_crRule) flags |= 0x0002;
        if (m_byPattern != d.m_byPattern) flags |= 0x0004;
        if (m_crPattern != d.m_crPattern) flags |= 0x0008;
        if (m_byFrame != d.m_byFrame) flags |= 0x0010;
        if (m_wStyle != d.m_wStyle) flags |= 0x0020;
        if (m_wLaceFont != d.m_wLaceFont) flags |= 0x0040;
        if (m_wWidth != d.m_wWidth) flags |= 0x0080;
        if (m_crBorder != d.m_crBorder) flags |= 0x0100;
        if (m_wInsideLR != d.m_wInsideLR) flags |= 0x0200;
        if (m_wInsideTB != d.m_wInsideTB) flags |= 0x0400;
        if (m_byRule != d.m_byRule) flags |= 0x0800;
        if (m_wOutsideAbove != d.m_wOutsideAbove) flags |= 0x1000;
        if (m_wOutsideBelow != d.m_wOutsideBelow) flags |= 0x2000;
        ar.WriteWord(flags);
        if (flags & 0x0001) ar.WriteDWord(m_crFill);
        if (flags & 0x0002) ar.WriteDWord(m_crRule);
        if (flags & 0x0004) ar.WriteByte(m_byPattern);
        if (flags & 0x0008) ar.WriteDWord(m_crPattern);
        if (flags & 0x0010) ar.WriteByte(m_byFrame);
        if (flags & 0x0020) ar.WriteWord(m_wStyle);
        if (flags & 0x0040) ar.WriteWord(m_wLaceFont);
        if (flags & 0x0080) ar.WriteWord(m_wWidth);
        if (flags & 0x0100) ar.WriteDWord(m_crBorder);
        if (flags & 0x0200) ar.WriteWord(m_wInsideLR);
        if (flags & 0x0400) ar.WriteWord(m_wInsideTB);
        if (flags & 0x0800) ar.WriteByte(m_byRule);
        if (flags & 0x1000) ar.WriteWord(m_wOutsideAbove);
        if (flags & 0x2000) ar.WriteWord(m_wOutsideBelow);
        return;
    }
    const WORD index = m_wIndex;
    *this = esBlockStyle();
    m_wIndex = index;
    const WORD flags = ar.ReadWord();
    if (flags & 0x0001) m_crFill = ar.ReadDWord();
    if (flags & 0x0002) m_crRule = ar.ReadDWord();
    if (flags & 0x0004) m_byPattern = ar.ReadByte();
    if (flags & 0x0008) m_crPattern = ar.ReadDWord();
    if (flags & 0x0010) m_byFrame = ar.ReadByte();
    if (flags & 0x0020) m_wStyle = ar.ReadWord();
    if (flags & 0x0040) m_wLaceFont = ar.ReadWord();
    if (flags & 0x0080) m_wWidth = ar.ReadWord();
    if (flags & 0x0100) m_crBorder = ar.ReadDWord();
    if (flags & 0x0200) m_wInsideLR = ar.ReadWord();
    if (flags & 0x0400) m_wInsideTB = ar.ReadWord();
    if (flags & 0x0800) m_byRule = ar.ReadByte();
    if (flags & 0x1000) m_wOutsideAbove = ar.ReadWord();
    if (flags & 0x2000) m_wOutsideBelow = ar.ReadWord();
    UpdateBlockFont(sheet, m_wLaceFont);
    m_crFill = BlockStoredColour(sheet, m_crFill);
    m_crRule = BlockStoredColour(sheet, m_crRule);
    m_crBorder = BlockStoredColour(sheet, m_crBorder);
}

esDropcapSheet::esDropcapSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esDropcapStyle());
}

esBlockSheet::esBlockSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esBlockStyle());
}

void esBlockSheet::serialize_for_old(zArchive& ar, esStyleSheet* sheet, esDropcapSheet& dropcaps)
{
    const WORD count = ar.ReadWord();
    if (count == 0) return;
    const WORD highest = ar.ReadWord();
    if (highest == 0xFFFF || (int)highest + 1 < (int)count) zApiThrowMemoryException();
    CreateBuffer((WORD)(highest + 1));
    dropcaps.CreateBuffer((WORD)(highest + 1));
    for (WORD n = 0; n < count; n++)
    {
        const WORD stored = ar.ReadWord();
        if (stored > highest) zApiThrowMemoryException();
        esBlockStyle* block = new esBlockStyle();
        esDropcapStyle* dropcap = new esDropcapStyle();
        // The combined record's defaults differ from the block's own.
        block->m_wWidth = 25;
        block->m_wInsideLR = 0;
        try
        {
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
        block->m_crFill = BlockStoredColour(sheet, block->m_crFill);
        block->m_crRule = BlockStoredColour(sheet, block->m_crRule);
        block->m_crBorder = BlockStoredColour(sheet, block->m_crBorder);
        const int blockIndex = GetIndex(block);
        const int dropcapIndex = dropcaps.GetIndex(dropcap);
        m_pBuffer[stored] = blockIndex < 0 ? 0 : (WORD)blockIndex;
        dropcaps.SetConvertMap(stored, dropcapIndex < 0 ? 0 : (WORD)dropcapIndex);
    }
}
