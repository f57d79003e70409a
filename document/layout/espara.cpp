// Paragraph lines and paragraphs.
#include "document/layout/espara.h"

const WCHAR esParaLine::classid_esParaLine[] = u"esParaLine";
const WCHAR esPara::classid_esPara[] = u"esPara";
ZOBJECT_IDENTITY(esParaLine, esTextLine)
ZOBJECT_IDENTITY(esPara, esParaLine)

esParaLine::esParaLine() : m_dwCompos(0)
{
    m_wType = ES_TYPE_PARA;
    m_wLineExtra = 50;
}

int esPara::GetLocatingPos(LOCATIONG_POINT&) const
{
    return 0;
}
