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
// Script kind bits.
const WORD kScriptBase = 0x0010;
const WORD kScriptLeft = 0x0020;
const WORD kScriptLimits = 0x0200;
const WORD kScriptBaseRaised = 0x1000;
const WORD kScriptBaseOwn = 0x2000;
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

// ---------------------------------------------------------------- script

void esTmplScript::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild((int)(kind & 0x0F), kTmplPlainBox);
    if (sheet) SetFontIndexs(sheet);
    m_wStyle = (WORD)kind;
    SetChildSize();
}

esEquBox* esTmplScript::GetBox(int index) const
{
    const int n = GetBoxCount();
    if (index < 0 || index >= n) return nullptr;
    if (!(m_wStyle & kScriptBase) || (m_wStyle & kScriptBaseRaised)) return box(n - 1 - index);
    return index == 0 ? box(0) : box(n - index);
}

void esTmplScript::SetChildSize()
{
    const int n = GetBoxCount();
    if (!n) return;
    const bool limits = m_wStyle & kScriptLimits;
    const WORD s = limits ? 0x8004 : 0x8003;
    if (!(m_wStyle & kScriptBase))
    {
        for (int i = 0; i < n; i++) box(i)->SetFlags((WORD)(s | 0x90));
        return;
    }
    esEquBox* base = box(0);
    if (m_wStyle & kScriptBaseRaised)
    {
        WORD b = 1;
        if (limits)
            b |= 0x10;
        else if (!(m_wStyle & kScriptLeft))
            b |= 0x20;
        base->SetFlags(b);
    }
    else if (m_wStyle & kScriptBaseOwn)
    {
        if (limits)
            base->SetFlags(0x10);
        else if (m_wStyle & kScriptLeft)
            base->SetFlags(0);
        else
            base->SetFlags((WORD)(base->GetFlags() | 0x20));
    }
    else
    {
        for (int i = 0; i < n; i++) box(i)->SetFlags(0x98);
        return;
    }
    for (int i = 1; i < n; i++) box(i)->SetFlags((WORD)(s | 0x90));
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
