// The owner-chain walks of the text family.
#include "document/text/estextobj.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"

const WCHAR esTextObj::classid_esTextObj[] = u"esTextObj";
ZOBJECT_IDENTITY(esTextObj, esObject)

int esTextObj::IsMainObj() const
{
    if (m_wType & ES_TYPE_MAINBIT) return 1;
    return m_pParent && (m_pParent->type() & ES_TYPE_MAINBIT) ? 1 : 0;
}

esStyleSheet* esTextObj::GetStyleSheet() const
{
    // Undo data names fonts and roles by index into the history's own sheet, whichever document
    // the text lies in.
    if (m_pUndo) return m_pUndo->GetStyleSheet();
    for (const esObject* o = this; o; o = o->GetParent())
    {
        if (o->Is(ES_TYPE_DOCUMENT) && o->isKindOf(esBaseDoc::ID()))
            return const_cast<esBaseDoc*>(static_cast<const esBaseDoc*>(o))->GetStyleSheet();
    }
    return nullptr;
}
