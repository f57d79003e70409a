// A fill-in blank made from a run of underscores the author typed.
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"

void esBlankBox::InitFromText(esStyleSheet* sheet, WORD font, int length)
{
    WORD size = 0;
    if (length > 0)
        size = (WORD)(length * 5 < 1000 ? length * 5 : 1000);
    else if (sheet)
        size = (WORD)(sheet->GetExamStyle()->m_dwLayout[2] & 0xFF);
    m_wStyle = (WORD)((m_wStyle & ~0x3FF) | (size & 0x3FF));
    m_wFont = font;
    const esFont* f = sheet && font < sheet->GetCount() ? sheet->GetStyleObj(font) : nullptr;
    if (f && f->Is(0x1F00))
    {
        esFont* plain = f->Clone();
        plain->m_dwFlags &= ~(DWORD)0x1F00;
        const int index = sheet->GetIndex(plain);
        if (index >= 0) m_wFont = (WORD)index;
    }
    SetModifiedFlags(0);
}
