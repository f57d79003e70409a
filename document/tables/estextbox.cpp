// The text box's share: its bounds and the placeholder check after a committed step.
#include "document/tables/estextbox.h"
#include "base/zobject.h"
#include "document/para/espara.h"

const WCHAR esTextBox::classid_esTextBox[] = u"esTextBox";
ZOBJECT_IDENTITY(esTextBox, esParaBox)

RECT esTextBox::GetBounds() const
{
    return RECT{m_nX - m_wHorzMargin, m_nY - m_wVertMargin, m_nX + m_nWidth + m_wHorzMargin,
                m_nY + m_nHeight + m_wVertMargin};
}

int esTextBox::CheckHolderToObject()
{
    esTextLine* first = GetFirst();
    const esPara* para = dynamic_cast<const esPara*>(first);
    if (!first || (first == GetLast() && para && para->length() == 0)) return 0;
    esObject* holder = GetParent();
    if (!holder || holder->type() != ES_SEG_PLACEHOLDER_EMPTY) return 0;
    // Only the placeholder segment knows its prompt box and which box is its content box; the
    // segment family does not make placeholders yet, so no box can be one's content here.
    return 0;
}
