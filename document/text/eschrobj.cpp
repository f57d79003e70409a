// The bases of the objects in text.
#include "document/text/eschrobj.h"

const WCHAR esChrObj::classid_esChrObj[] = u"esChrObj";
const WCHAR esCharEx::classid_esCharEx[] = u"esCharEx";
const WCHAR esTextItem::classid_esTextItem[] = u"esTextItem";
ZOBJECT_IDENTITY(esChrObj, esTextObj)
ZOBJECT_IDENTITY(esCharEx, esChrObj)
ZOBJECT_IDENTITY(esTextItem, esCharEx)

WCHAR esChrObj::GetPlaceHolder() const
{
    switch (m_wType)
    {
    case 80: return ES_CHR_TABLE_ANCHOR;
    case 129: return ES_CHR_CANVAS_ANCHOR;
    case 130: return ES_CHR_BOOKMARK;
    case 192: return ES_CHR_NOTE;
    default: return ES_CHR_OBJECT;
    }
}

void esCharEx::AppendContnts(zwstr&) const {}

int esCharEx::GetArithmeticType(zwstr&) const
{
    return 0;
}
