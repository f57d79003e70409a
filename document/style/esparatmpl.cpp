// The sheet's paragraph templates: choosing one for a new paragraph and taking another sheet's.
#include "document/style/esparatmpl.h"

#include <algorithm>
#include <vector>
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

// Copies templates, grades them against a wanted composition and refills a list from another sheet
// or list. CopyFrom leaves the flags out, so a Clone starts with the default flag 1, whereas
// CopyEntriesFrom keeps them through the copy constructor. Style and font indexes belong to one
// sheet, so copying from a sheet remaps them.
void esParaTmpl::CopyFrom(const esParaTmpl* other)
{
    if (!other || other == this) return;
    m_wStyle = other->m_wStyle;
    m_wFont = other->m_wFont;
    m_nLeading = other->m_nLeading;
    m_nSpacing = other->m_nSpacing;
    m_nMargin = other->m_nMargin;
    m_compos = other->m_compos;
}

esParaTmpl* esParaTmpl::Clone() const
{
    auto* copy = new esParaTmpl();
    copy->CopyFrom(this);
    return copy;
}

void esParaTmplList::Add(esParaTmpl* tmpl)
{
    if (tmpl) Append(new esParaTmplItem(tmpl));
}

esParaTmpl* esParaTmplList::FindTmpl(const ESCOMPOS& wanted, const esParaStyle* style, WORD& best) const
{
    esParaTmpl* choice = nullptr;
    for (esParaTmplItem* item = GetHead(); item; item = item->Next())
    {
        esParaTmpl* tmpl = item->m_pTmpl;
        if (!tmpl) continue;
        WORD grade = wanted.CalcMatchingGrade(tmpl->m_compos, [&]() -> WORD {
            if (!style || style->m_wIndex == -1 || !m_pSheet) return 512;
            return std::max<WORD>(512, (WORD)m_pSheet->CompBullet((WORD)style->m_wIndex, tmpl->m_wStyle));
        });
        // Grade 0 rules the template out before the bonuses below could make it nonzero.
        if (!grade) continue;
        if (tmpl->IsSelected(1)) grade |= 2;
        if (style && m_pSheet && tmpl->m_wStyle < m_pSheet->m_paraSheet.GetCount() &&
            style->m_wBlock == m_pSheet->m_paraSheet[tmpl->m_wStyle]->m_wBlock)
            grade |= 0x10;
        // Equal grades keep the earlier template.
        if (grade > best)
        {
            // With best at 0x200, a grade of 0x200 loses, but a selected template's 0x202 wins and
            // raises the bar for later ones.
            best = grade;
            choice = tmpl;
        }
    }
    return choice;
}

void esParaTmplList::CopyFrom(const esStyleSheet* src)
{
    // Must come before the removal: with the list's own sheet as src, emptying would destroy the
    // templates to be copied.
    if (!src || src == m_pSheet || !m_pSheet) return;
    RemoveAllItems();
    for (esParaTmplItem* item = src->m_paraTmpls.GetHead(); item; item = item->Next())
    {
        if (!item->m_pTmpl) continue;
        esParaTmpl* copy = item->m_pTmpl->Clone();
        // Automatic headings belong to the sheet's own table, not to a template's style.
        copy->m_wStyle = m_pSheet->ConvertParaIndex(copy->m_wStyle, src, [](esParaStyle* s) { s->m_wAutoHead = 0; });
        copy->m_wFont = m_pSheet->ConvertFontIndex(copy->m_wFont, src);
        Add(copy);
    }
}

void esParaTmplList::CopyEntriesFrom(const esParaTmplList& src)
{
    if (&src == this) return;
    std::vector<esParaTmpl*> made;
    try
    {
        // Every copy exists before the old items go, so a failed allocation leaves the list
        // unchanged; until Add, the copies belong to made.
        for (esParaTmplItem* item = src.GetHead(); item; item = item->Next())
            if (item->m_pTmpl) made.push_back(new esParaTmpl(*item->m_pTmpl));
    }
    catch (...)
    {
        for (esParaTmpl* tmpl : made)
            delete tmpl;
        throw;
    }
    RemoveAllItems();
    for (esParaTmpl* tmpl : made)
        Add(tmpl);
}
