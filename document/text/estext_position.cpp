// What the position records tell of a text's tail: the width of its trailing scripts.
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

int esText::GetLastScriptWidth(int) const
{
    if (!m_pPos || m_nLength <= 0) return 0;
    CloseGap();
    int i = m_nLength - 1;
    for (; i >= 0 && m_pText[i] == ES_CHR_OBJECT; i--)
    {
        const esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->isKindOf(esCharEx::ID())) break;
        const esCharEx* ex = static_cast<const esCharEx*>(obj);
        const bool script = (ex->Is(33) && (ex->GetStyle() & 0x300) == 0x200) || (ex->Is(22) && ex->GetStyle() == 129);
        if (!script) break;
    }
    return m_pPos[m_nLength].x - m_pPos[i + 1].x;
}
