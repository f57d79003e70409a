// A choice mark's number: marks are numbered in text order, each after the one before it.
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"

namespace
{
// Set on marks made by CreateItem; stored marks of older documents lack it.
const WORD kChoiceCreated = 0x8000;
const BYTE kChoiceUnnumbered = 128;
} // namespace

BYTE esChoice::DetachNumber()
{
    const BYTE n = m_nNumber;
    m_nNumber = kChoiceUnnumbered;
    return n;
}

esChoice* esChoice::UpdateNumber(esChoice* previous)
{
    BYTE candidate = 0;
    if (previous)
    {
        // An older mark right before this one hands its number over.
        if ((previous->m_wStyle & kChoiceCreated) || Pos() != previous->Pos() + 1)
            candidate = previous->GetNextNumber();
        else
            candidate = previous->DetachNumber();
    }
    if (candidate != m_nNumber)
    {
        m_nNumber = candidate;
        SetModifiedFlags(0);
    }
    return this;
}

BOOL esChoice::LoadOption(zwstr& out) const
{
    if (m_nNumber > 25) return 0;
    out += (WCHAR)(u'A' + m_nNumber);
    return 1;
}

void esChoice::CreateItem(DWORD, esFontSheet* sheet)
{
    if (sheet) m_wFont = sheet->GetCurFontIndex(0);
    m_wStyle = kChoiceCreated;
}
