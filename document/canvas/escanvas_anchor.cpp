// A canvas in the text: the anchor that floats it beside the text, and how it shows while the
// text selection holds that anchor.
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/tables/esintext.h"

esChrObj* esCanvas::GetAnchor() const
{
    return m_pHost && m_pHost->isKindOf(esCvsAnchor::ID()) ? m_pHost : nullptr;
}
