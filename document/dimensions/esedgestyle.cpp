// The edge style's copies, equality and font conversion.
#include "document/dimensions/esedgestyle.h"
#include "document/style/esstylesheet.h"
#include "document/style/esstylelist.h"

esEdgeStyle* esEdgeStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esEdgeStyle::IsEqual(const esEdgeStyle* other) const
{
    return other && m_wOption == other->m_wOption && m_wFont0 == other->m_wFont0 && m_wFont1 == other->m_wFont1;
}

void esEdgeStyle::Convert(const esStyleSheet* source, esStyleSheet* destination)
{
    if (!destination || source == destination) return;
    m_wFont0 = destination->ConvertFontIndex(m_wFont0, source);
    m_wFont1 = destination->ConvertFontIndex(m_wFont1, source);
}
