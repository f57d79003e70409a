// Paragraph lines and paragraphs.
#include "document/layout/espara.h"

// Sets up a paragraph line's type and default extra, and answers simple questions about a
// paragraph and its predecessor.
const WCHAR esParaLine::classid_esParaLine[] = u"esParaLine";
const WCHAR esPara::classid_esPara[] = u"esPara";
ZOBJECT_IDENTITY(esParaLine, esTextLine)
ZOBJECT_IDENTITY(esPara, esParaLine)

esParaLine::esParaLine()
{
    m_wType = ES_TYPE_PARA;
    m_wLineExtra = 50;
}

int esPara::GetLocatingPos(LOCATIONG_POINT&) const
{
    return 0;
}

esPara* esPara::back() const
{
    // No predecessor, or one of another kind, gives null.
    return m_pPrev && m_pPrev->isKindOf(esPara::ID()) ? static_cast<esPara*>(m_pPrev) : nullptr;
}

BOOL esPara::IsChoosePara(const esStyleSheet*) const
{
    return m_compos.IsExam() && m_bChoices;
}
