// The fill style's brush and equality.
#include "document/style/esfillstyle.h"
#include "document/brushes/esbrush.h"

esFillStyle::~esFillStyle()
{
    delete m_pBrush;
}

int esFillStyle::IsEqual(const esFillStyle* other) const
{
    return other && m_pBrush == other->m_pBrush;
}
