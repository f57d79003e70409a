// Draw information.
#include "document/text/esdrawinfo.h"
#include "document/core/esrender.h"

int esDrawInfo::m_break_width = 200;

esDrawInfo::esDrawInfo(const esRender* render) : m_pSelector(nullptr), m_dwFlags(0), m_ptTableTopLeft{0, 0}, m_ptTableBottomRight{0, 0}
{
    // Eight device units whatever the zoom.
    if (render && render->IsTextMode() && render->GetScaleX() > 0) m_break_width = (int)(8 / render->GetScaleX()) + 200;
}
