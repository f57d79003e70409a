// The print settings block.
#include "document/doc/esprintlog.h"
#include "base/zarchive.h"

void esPrintLog::Serialize(zArchive& ar)
{
    WORD* words[] = {&m_info.sheetLayout, &m_info.printOptions, (WORD*)&m_info.paperSize,
                     (WORD*)&m_info.gutter, (WORD*)&m_info.paperWidth, (WORD*)&m_info.paperHeight,
                     &m_info.gapX, &m_info.gapY, (WORD*)&m_info.marginLeft, (WORD*)&m_info.marginRight,
                     (WORD*)&m_info.marginTop, (WORD*)&m_info.marginBottom};
    for (WORD* w : words)
    {
        if (ar.IsStoring())
            ar.WriteWord(*w);
        else
            *w = ar.ReadWord();
    }
}
