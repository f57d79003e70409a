// Drop-cap and block-background records: copies and equality.
#include "document/style/esblockstyle.h"
#include "document/style/esstylelist.h"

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
    if (!other || GetType() != other->GetType() || m_crFill != other->m_crFill) return 0;
    // A pattern that is off counts as no pattern, whatever number and colour it keeps.
    const BYTE pattern = IsPatternOn() ? m_byPattern : 0;
    const BYTE otherPattern = other->IsPatternOn() ? other->m_byPattern : 0;
    if (pattern != otherPattern) return 0;
    if (pattern && m_crPattern != other->m_crPattern) return 0;
    if (m_byFrame != other->m_byFrame) return 0;
    if (GetType() == 2 && m_wLaceFont != other->m_wLaceFont) return 0;
    return m_crBorder == other->m_crBorder && m_wWidth == other->m_wWidth && m_wStyle == other->m_wStyle &&
           m_crRule == other->m_crRule && m_byRule == other->m_byRule && m_wInsideLR == other->m_wInsideLR &&
           m_wInsideTB == other->m_wInsideTB && m_wOutsideAbove == other->m_wOutsideAbove &&
           m_wOutsideBelow == other->m_wOutsideBelow;
}
