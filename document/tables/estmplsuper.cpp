// The one-character script in text: its code, its character and the growing prime count.
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"

namespace
{
const WORD kSuperUndoFlags = 0xE090;
}

void esTmplSuper::CreateItem(DWORD code, esFontSheet* sheet)
{
    m_wStyle = (WORD)(code & 0xFFFF);
    if (!sheet) return;
    const WCHAR c = GetChar();
    WORD font = m_wFont;
    sheet->SetupFonts(&c, &font, 1, 1);
    m_wFont = font;
}

WCHAR esTmplSuper::GetChar() const
{
    switch (m_wStyle & 0xF00)
    {
    case 0x100:
    case 0x200:
        return (WCHAR)(u'0' + (m_wStyle & 0xF));
    case 0x300:
        return (WCHAR)(0xF009 + (m_wStyle & 0xF));
    default:
        return u' ';
    }
}

int esTmplSuper::IncPie(esUndo* undo)
{
    if (m_wStyle < 0x301 || m_wStyle > 0x303) return 0;
    if (undo)
    {
        void* block = malloc(2);
        if (!block) zApiThrowMemoryException();
        memcpy(block, &m_wStyle, 2);
        undo->Rec_Data(this, kSuperUndoFlags, block, 2);
    }
    m_wStyle++;
    SetModifiedFlags(0);
    return 1;
}

void* esTmplSuper::Undata(WORD& code, void* data, int& size)
{
    if (code != kSuperUndoFlags) return esTextItem::Undata(code, data, size);
    if (!data || size < 2) return data;
    // The block is exchanged in place: it leaves with the present word.
    WORD old;
    memcpy(&old, data, 2);
    memcpy(data, &m_wStyle, 2);
    m_wStyle = old;
    SetModifiedFlags(0);
    return data;
}
