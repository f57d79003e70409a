// The one-character script object: its kind and prime count live in the flags word.
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"

namespace
{
const WORD kSuperKindMask = 0x0F00;
const WORD kSuperPrimes = 0x0300;
const WORD kSuperPrimeFirst = 0x0301;
const WORD kSuperPrimeLastGrowable = 0x0303;
// The undo record of the flags word.
const WORD kSuperUndoFlags = 0xE090;
} // namespace

void esTmplSuper::CreateItem(DWORD code, esFontSheet* sheet)
{
    m_wStyle = (WORD)code;
    if (sheet)
    {
        if ((m_wStyle & kSuperKindMask) == kSuperPrimes)
            m_wFont = sheet->GetBuiltFont(this, 1, 0xFFFF);
        else
        {
            const WCHAR c = GetChar();
            WORD font = m_wFont;
            sheet->SetupFonts(&c, &font, 1, 1);
            m_wFont = font;
        }
    }
    SetModifiedFlags(0);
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

int esTmplSuper::IsNumSup(int limit) const
{
    const WCHAR c = GetChar();
    return c >= u'1' && c <= u'9' && limit >= c - u'0' ? 1 : 0;
}

void esTmplSuper::CreateApostrophe(WORD count, esFontSheet* sheet, WORD font)
{
    m_wStyle = (WORD)(kSuperPrimes | (count >= 2 && count <= 4 ? count : 1));
    if (sheet) m_wFont = sheet->GetBuiltFont(this, 0, font);
    SetModifiedFlags(0);
}

int esTmplSuper::IncPie(esUndo* undo)
{
    if (m_wStyle < kSuperPrimeFirst || m_wStyle > kSuperPrimeLastGrowable) return 0;
    if (undo)
    {
        undo->Rec_UShort(this, kSuperUndoFlags, m_wStyle);
        SetModifiedFlags(0);
    }
    m_wStyle++;
    SetModifiedFlags(0);
    return 1;
}

void esTmplSuper::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kSuperUndoFlags)
    {
        esTextItem::Undo(code, out, in);
        return;
    }
    out.WriteWord(code);
    out.WriteWord(m_wStyle);
    m_wStyle = in.ReadWord();
    SetModifiedFlags(0);
}
