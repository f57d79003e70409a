// The controller's enumerators over the selection or the whole owner's text, and the queries
// that hand the selected text to the program: the plain-text block and the small-selection test.
#include "document/edit/estextui.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/estextui_internal.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/escaret_internal.h"
#include "document/text/esformulabox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The box's first and last paragraph to fn; a box without them is passed over.
int UiEnumBoxPair(esLineBox* box, const std::function<int(esPara*, esPara*)>& fn)
{
    esPara* first = box ? esTypedParaOf(box->GetFirst()) : nullptr;
    esPara* last = box ? esTypedParaOf(box->GetLast()) : nullptr;
    // fn's answer is reduced to 0 or 1, so a box that was passed over and an fn that wants to go
    // on look the same to the caller.
    return first && last && fn(first, last) ? 1 : 0;
}

// Calls fn once per cell, along the m_pNext chain, and stops with 1 at the first non-zero answer.
// A null table counts as one without cells.
int UiEnumCellPairs(esTable* table, const std::function<int(esPara*, esPara*)>& fn)
{
    for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
        if (UiEnumBoxPair(cell, fn)) return 1;
    return 0;
}

// The body's page tables through onTable, or (notes) every note box of them through onBox, until
// one answers non-zero: then 1.
template <class OnTable, class OnBox>
int UiEnumPageParts(esObject* owner, WORD ownerType, OnTable onTable, OnBox onBox)
{
    // The cast below relies on this test; an owner that is no page list has no pages to walk.
    if (!owner->isKindOf(esPageList::ID())) return 0;
    for (esDocPage* p = static_cast<esPageList*>(owner)->GetFirstPage(); p; p = p->GetNext())
    {
        esTopTable* top = escaret_detail::TopTableOf(p);
        if (!top) continue;
        if (ownerType == ES_UI_BODY)
        {
            if (onTable(top)) return 1;
            continue;
        }
        for (esNoteBox* box = top->GetNoteTable()->GetFirstBox(); box; box = box->GetNextBox())
            if (onBox(box)) return 1;
    }
    return 0;
}
} // namespace

// fn gets the two ends of a paragraph run, one run per box, and has to walk between them itself.
// With sel the selector supplies the runs; otherwise the owner's type decides between pages, a
// table's cells and a single paragraph box.
int esTextUI::EnumAllParaEx(int sel, const std::function<int(esPara*, esPara*)>& fn)
{
    if (sel) return m_selector.EnumSelParaEx(esSelector::ParaRunFn(fn));
    esTextLine* line = GetCaretOwner();
    if (!m_pOwner || !line) return 0;
    if (m_wOwnerType == ES_UI_BODY || m_wOwnerType == ES_UI_NOTES)
        return UiEnumPageParts(
            m_pOwner, m_wOwnerType, [&](esTopTable* top) { return UiEnumCellPairs(top, fn); },
            [&](esNoteBox* box) { return UiEnumBoxPair(box, fn); });
    // A table in select mode goes before the table around the caret's line.
    esTable* table = IsTableSelectMode();
    if (!table) table = estextui::OwnTableOf(line);
    // A page table is not walked here; control falls through to the paragraph box test.
    if (table && !table->isKindOf(esTopTable::ID())) return UiEnumCellPairs(table, fn);
    if (m_pOwner->isKindOf(esParaBox::ID())) return UiEnumBoxPair(static_cast<esParaBox*>(m_pOwner), fn);
    return 0;
}

// Opens each run into its paragraphs, last included: for a run A, B, C, fn sees A, B and C, and
// next turns null at C.
int esTextUI::EnumAllPara(int sel, const std::function<int(esPara*)>& fn)
{
    return EnumAllParaEx(sel,
                         [&](esPara* first, esPara* last)
                         {
                             for (esTextLine* l = first; l;)
                             {
                                 // Taken first: fn may change the paragraph it is given.
                                 esTextLine* next = l == last ? nullptr : l->m_pNext;
                                 if (esPara* para = esTypedParaOf(l))
                                     if (fn(para)) return 1;
                                 l = next;
                             }
                             return 0;
                         });
}

int esTextUI::EnumAllText(int sel, const std::function<int(const eRange&)>& fn)
{
    if (sel) return m_selector.EnumSelLine(fn);
    // Inside a formula box the box's whole content is one range. This applies only without sel,
    // which is tested first.
    if (esFormulaBox* box = GetFB()) return fn(eRange(box->begin(), box->end())) ? 1 : 0;
    return EnumAllParaEx(0, [&](esPara* first, esPara* last)
                         { return fn(eRange(first->begin(), last->end())); });
}

int esTextUI::EnumAllParaLines(int sel, const std::function<int(const eRange&)>& fn)
{
    // Tested before sel: in a formula box fn is never called and the answer is still 1, so 1 does
    // not prove that fn stopped the walk.
    if (GetFB()) return 1;
    if (sel) return m_selector.EnumSelBlocks(fn);
    return EnumAllParaEx(0, [&](esPara* first, esPara* last)
                         { return fn(eRange(first->begin(), last->end())); });
}

int esTextUI::EnumCurTextLines(const std::function<int(esTextLine*)>& fn, int)
{
    if (!m_pOwner || !GetCaretOwner()) return 0;
    // The caller's selection is gone from here on, even if no branch below finds a line to give to
    // fn.
    m_selector.ClearSel();
    if (m_wOwnerType == ES_UI_BODY || m_wOwnerType == ES_UI_NOTES)
        return UiEnumPageParts(
            m_pOwner, m_wOwnerType, [&](esTopTable* top) { return top->EnumAllTextLines(fn, 0); },
            [&](esNoteBox* box) { return box->EnumAllTextLines(fn, 0); });
    if (m_pOwner->isKindOf(esTable::ID()))
        return static_cast<esTable*>(m_pOwner)->EnumAllTextLines(fn, 0) ? 1 : 0;
    if (m_pOwner->isKindOf(esLineBox::ID()))
        return static_cast<esLineBox*>(m_pOwner)->EnumAllTextLines(fn, 0) ? 1 : 0;
    return 0;
}

int esTextUI::EnumExam(const std::function<int(esQues*)>& fn)
{
    // Kept outside the callback so that it lasts from one run to the next: a question continuing
    // into the following cell is reported once.
    esQues* taken = nullptr;
    return EnumAllParaEx(1,
                         [&](esPara* first, esPara* last)
                         {
                             // The next line is read after fn has run, unlike in EnumAllPara, so
                             // fn must leave this line in its chain.
                             for (esTextLine* l = first; l; l = l == last ? nullptr : l->m_pNext)
                             {
                                 esPara* para = esTypedParaOf(l);
                                 esQues* ques = para ? para->GetQues() : nullptr;
                                 // Only neighbouring repeats are dropped. Paragraphs with Q1, Q1,
                                 // none, Q1 report Q1 twice, because the one without a question
                                 // resets taken; a line that is no paragraph leaves it alone.
                                 if (ques && ques != taken)
                                 {
                                     taken = ques;
                                     if (fn(ques)) return 1;
                                 }
                                 else if (para)
                                     taken = ques;
                             }
                             return 0;
                         });
}

void* esTextUI::GetSelText(int)
{
    if (!m_selector.first()) return nullptr;
    zSharedMemory memory(256);
    try
    {
        zArchive ar(&memory, 0);
        m_selector.GetSelText(ar);
        // The archive is finished with the memory before Detach hands the block to the caller, who
        // then has to release it.
        ar.Close();
    }
    catch (int)
    {
        return nullptr;
    }
    return memory.Detach();
}

int esTextUI::IsSmallSelMode()
{
    if (m_selector.GetState() != ES_SS_TEXT) return 0;
    const esSelItem* item = m_selector.first();
    if (!item || m_selector.IsTableSelectMode()) return 0;
    ePos start = item->GetSite1();
    ePos end = item->GetSite2();
    if (ePos::Compre(start, end) > 0) std::swap(start, end);
    esTextLine* line = start.Owner();
    if (!line) return 0;
    // A line that is no paragraph is accepted at once, without looking at the end site or the
    // characters.
    if (line->type() != ES_TYPE_PARA) return 1;
    if (end.Owner() != line || start.Pos() < 0) return 0;
    esFontSheet* fonts = m_pSheet;
    WCHAR previous = 0;
    // -1 in both means nothing seen yet.
    int font = -1;
    long kind = -1;
    const int to = std::min(end.Pos(), line->length());
    for (int i = start.Pos(); i < to; i++)
    {
        const WCHAR c = line->GetAt(i);
        if (c == u' ' && previous == u' ') return 0;
        if (c >= 9 && c < 32) return 0;
        int index = font;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = line->GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) return 0;
            index = static_cast<esCharEx*>(obj)->GetFont();
        }
        else if (c >= 8)
            index = line->GetFontAt(i);
        // Codes below 8 leave previous as it was, so two spaces with only such a code between them
        // still count as a double space and refuse the selection.
        if (c >= 8) previous = c;
        // The sheet is asked only when the font index changes. Different fonts pass as long as
        // their type agrees: indexes 3 and 5, both of type 1, go on.
        if (index != font && index >= 0)
        {
            font = index;
            const esFont* f = fonts && (unsigned)index < (unsigned)fonts->GetCount()
                                  ? fonts->GetFont(index, 1.0f)
                                  : nullptr;
            // A font the sheet cannot give counts as type -2, kept apart from the -1 that marks no
            // type yet.
            const long type = f ? (long)f->GetType() : -2;
            if (kind == -1)
                kind = type;
            else if (type != kind)
                return 0;
        }
    }
    // With no character that has a font, kind is still -1: a selection from 4 to 4 never enters
    // the loop and gives 0.
    return kind != -1 ? 1 : 0;
}
