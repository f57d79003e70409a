// Creating the boxes of the templates that the editor and the readers make by kind word, and
// the order in which the caret and the readers visit them; their layouts come with their own
// geometry.
#include "document/formula/estemplates.h"
#include "document/text/esequbox.h"

namespace
{
const WORD kTmplPlainBox = 16;
// Root: the code of a root with an index, and its index box's style.
const DWORD kRootWithIndex = 0x12000302;
const WORD kRootIndexKind = 0x0302;
const WORD kRootIndexBox = 0x92;
const WORD kVectorBox = 0x8018;
const WORD kArrowAbove = 0x0100;
const WORD kArrowBelow = 0x0200;
const WORD kArrowBox = 21;
// Big operator kind bits.
const WORD kGiantOperand = 0x0080;
const WORD kGiantCentred = 0x0300;
const WORD kHBraceLabel = 19;

// A box counted from the last one.
esEquBox* TmplBoxFromLast(const esTextItem* item, int index)
{
    const int n = item->GetBoxCount();
    return index >= 0 && index < n ? item->box(n - 1 - index) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- root

void esTmplRoot::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild(kind == kRootWithIndex ? 2 : 1, kTmplPlainBox);
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
    SetChildSize();
}

esEquBox* esTmplRoot::GetBox(int index) const
{
    return TmplBoxFromLast(this, index);
}

void esTmplRoot::SetChildSize()
{
    if (m_wStyle == kRootIndexKind && GetBoxCount() >= 2)
    {
        box(0)->SetFlags(kRootIndexBox);
        box(1)->SetFlags(kTmplPlainBox);
    }
    else if (esEquBox* b = box(0))
        b->SetFlags(kTmplPlainBox);
}

// ---------------------------------------------------------------- vector

void esTmplVector::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild(1, kTmplPlainBox);
    m_wStyle = (WORD)kind;
    if (sheet) SetFontIndexs(sheet);
    SetChildSize();
}

void esTmplVector::SetChildSize()
{
    if (esEquBox* b = box(0)) b->SetFlags(kVectorBox);
}

// ---------------------------------------------------------------- arrow

void esTmplArrow::CreateItem(DWORD kind, esFontSheet* sheet)
{
    m_wStyle = (WORD)kind;
    const bool both = (m_wStyle & kArrowAbove) && (m_wStyle & kArrowBelow);
    AddChild(both ? 2 : 1, kTmplPlainBox);
    SetFontIndexs(sheet);
    SetChildSize();
}

void esTmplArrow::SetChildSize()
{
    for (int i = 0; i < GetBoxCount(); i++) box(i)->SetFlags(kArrowBox);
}

// ---------------------------------------------------------------- big operator

void esTmplGiant::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild((int)(kind & 0x07), kTmplPlainBox);
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
    SetChildSize();
}

esEquBox* esTmplGiant::GetBox(int index) const
{
    return TmplBoxFromLast(this, index);
}

void esTmplGiant::SetChildSize()
{
    const int n = GetBoxCount();
    const WORD limit = (m_wStyle & kGiantCentred) ? 0x8093 : 0x8094;
    for (int i = 0; i < n; i++)
        box(i)->SetFlags((m_wStyle & kGiantOperand) && i == n - 1 ? (WORD)0 : limit);
}
