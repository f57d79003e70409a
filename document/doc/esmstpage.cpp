// Setting up master pages.
#include "document/doc/esmstpage.h"

namespace
{
const LONG kCentimetre = 4000;

// The client is the length cut to whole centimetres less one (the whole length when that
// would be negative); the margins share the rest, the odd unit going to the far side.
void SlideMargins(LONG length, LONG& nearSide, LONG& farSide)
{
    LONG client = length / kCentimetre * kCentimetre - kCentimetre;
    if (client < 0) client = length;
    nearSide = (length - client) / 2;
    farSide = length - client - nearSide;
}
} // namespace

void esMstPage::SetLandscape()
{
    if (m_size.cy < m_size.cx)
        m_dwPageStyle |= 1;
    else
        m_dwPageStyle &= ~1u;
}

void esMstPage::InitAsOld()
{
    m_size = {40000, 40000};
    m_rcMargins = {20000, 20000, 0, 0};
    SetLandscape();
}

void esMstPage::InitAsSlideMaster(SIZE size, WORD colourScheme)
{
    m_size = size;
    m_wColorScheme = colourScheme;
    SlideMargins(size.cx, m_rcMargins.left, m_rcMargins.right);
    SlideMargins(size.cy, m_rcMargins.top, m_rcMargins.bottom);
    SetLandscape();
}

void esMstPage::InitAsPaperMaster(SIZE size, const RECT* margins)
{
    m_size = size;
    m_rcMargins = *margins;
    SetLandscape();
}
