// The paragraph style's fields, copies and equality.
#include "document/style/esparastyle.h"
#include "document/style/esstylelist.h"

esParaStyle::esParaStyle()
    : m_wIndex(-1), m_wIndent(0), m_wTab(0), m_wBullet(0), m_wBlock(0), m_wDropcap(0), m_wAutoHead(0),
      m_wStyle(0x00E4), m_dwCompos(0x00000400)
{
}

void esParaStyle::CopyFrom(const esParaStyle* src)
{
    *this = *src;
    m_wIndex = -1;
}

esParaStyle* esParaStyle::Clone(const esParaStyle* other) const
{
    esParaStyle* copy = esCopyOutOfList(*this);
    if (other)
    {
        copy->m_wTab = other->m_wTab;
        copy->m_wAutoHead = other->m_wAutoHead;
        copy->m_dwCompos = other->m_dwCompos;
    }
    return copy;
}

int esParaStyle::IsEqual(const esParaStyle* other) const
{
    return other && m_wStyle == other->m_wStyle && m_dwCompos == other->m_dwCompos && m_wIndent == other->m_wIndent &&
           m_wTab == other->m_wTab && m_wBullet == other->m_wBullet && m_wBlock == other->m_wBlock &&
           m_wDropcap == other->m_wDropcap && m_wAutoHead == other->m_wAutoHead;
}
