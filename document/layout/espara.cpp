#include "document/layout/espara.h"

int esPara::GetLocatingPos(LOCATIONG_POINT&) const
{
    return 0;
}

BOOL esPara::IsChoosePara(const esStyleSheet*) const
{
    return m_compos.IsExam() && m_bChoices;
}
