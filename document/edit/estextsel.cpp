// Text selections: placement, state bits, the widening over hidden paragraphs, deleting and the
// selected text as a clipboard block.
#include "document/edit/estextsel.h"
#include "base/zkindcast.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/text/escaret.h"
#include "document/tables/escellsel.h"
#include "document/text/esmatch.h"
#include "document/edit/essearchsel.h"
#include "document/edit/essel_internal.h"
#include "document/edit/esselector.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace estextsel_detail
{
// The walks below end on the null this gives when the neighbour is missing or is not a paragraph.
esPara* NextPara(esPara* p)
{
    return zKindCast<esPara>(p->m_pNext);
}

esPara* PrevPara(esPara* p)
{
    return zKindCast<esPara>(p->m_pPrev);
}

// From p by step: the farthest paragraph of p's question when every one met on the way is
// hidden; null when a visible one comes first or there is none.
esPara* HiddenRun(esPara* p, esPara* (*step)(esPara*))
{
    esPara* farthest = nullptr;
    // The walk begins beside p, so whether p itself is hidden is left to the caller.
    for (esPara* q = step(p); q && q->GetQues() == p->GetQues(); q = step(q))
    {
        // One visible paragraph spoils the whole run: with two hidden neighbours and then a
        // visible one of the same question the answer is null, not the second neighbour.
        if (!q->IsHidden()) return nullptr;
        farthest = q;
    }
    return farthest;
}

// From p by step: the first paragraph that is stop, visible, or part of a question.
esPara* FirstShown(esPara* p, esPara* stop, esPara* (*step)(esPara*))
{
    while (p != stop && p->IsHidden() && !p->GetQues())
    {
        esPara* q = step(p);
        // When the paragraphs run out, the last one reached is the answer, hidden or not, so a
        // caller with a non-null p gets a paragraph it can place an end in.
        if (!q) break;
        p = q;
    }
    return p;
}

// The font of the first character met from i by step (forwards 1, backwards -1) within [a, b).
WORD FirstFont(esTextLine* line, int from, int step, int a, int b)
{
    // The bounds are tested before the first read, so a start outside [a, b) gives 0xFFFF without
    // touching the line.
    for (int i = from; i >= a && i < b; i += step)
    {
        const WCHAR c = line->GetAt(i);
        if (c > 31) return line->GetFontAt(i);
        // An object character takes its font from the object only when that is an esCharEx;
        // otherwise the line's own font at that place answers. Other characters up to 31 are
        // passed over.
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = line->GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID())) return static_cast<esCharEx*>(obj)->GetFont();
            return line->GetFontAt(i);
        }
    }
    return 0xFFFF;
}
} // namespace estextsel_detail

const WCHAR esSelLine::classid_esSelLine[] = u"esSelLine";
const WCHAR esSelNote::classid_esSelNote[] = u"esSelNote";

ZOBJECT_IDENTITY(esSelLine, esSelItem)

ZOBJECT_IDENTITY(esSelNote, esSelLine)

esSelLine::esSelLine(const eRange& range) : esSelLine()
{
    // A constructor cannot hand back Update's answer, so the fields stay filled even when the ends
    // do not lie in the owner.
    m_pOwner = range.GetOwnBox();
    m_site1 = range.pos1();
    m_site2 = range.pos2();
    Update();
}

void esSelLine::Reset(esObject* owner, const esSite& start, const esSite& end)
{
    m_pOwner = owner;
    m_site1 = start;
    m_site2 = end;
    Update();
}

esLineBox* esSelLine::OwnBox() const
{
    return m_pOwner && m_pOwner->isKindOf(esLineBox::ID()) ? static_cast<esLineBox*>(m_pOwner) : nullptr;
}

eRange esSelLine::SelRange() const
{
    return eRange(m_site1, m_site2);
}

int esSelLine::Update()
{
    // The owner must be a box of lines and hold both ends directly. A refusal leaves the flags and
    // the cached key as they were.
    if (!m_pOwner || !m_site1.IsBoxOwner(m_pOwner) || !m_site2.IsBoxOwner(m_pOwner) || !OwnBox()) return 0;
    // The cached key was built from the former owner and start, and GetCompValue would go on
    // returning it if it were not dropped here.
    DropValue();
    // The low byte of the flags survives and the high byte is rebuilt: 0x1203 becomes 0x0003 with
    // ES_SELF_UPDATED added.
    m_wFlags = (WORD)((m_wFlags & 0xFF) | ES_SELF_UPDATED);
    return 1;
}

ESSEL_VALUE* esSelLine::GetCompValue()
{
    // The key is built on first use and then kept until Update drops it, so an end changed without
    // Update would leave it stale.
    if (m_pValue) return m_pValue;
    m_pValue = essel_detail::BaseKey(m_pOwner, m_site1);
    if (m_pOwner && m_pOwner->isKindOf(esCell::ID()))
    {
        m_pValue->w[2] = static_cast<esCell*>(m_pOwner)->m_wRow0;
        m_pValue->w[3] = static_cast<esCell*>(m_pOwner)->m_wCol0;
    }
    return m_pValue;
}

int esSelLine::GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const
{
    // Only a direct child of the table counts. On this return the four edges are left unwritten,
    // so callers must test the answer before reading them.
    if (!table || !m_pOwner || m_pOwner->GetParent() != table) return 0;
    // The start alone is enough to find the cell, because both ends lie in the same owner.
    return essel_detail::CellRange(esCellOf(table, m_site1), col1, col2, row1, row2);
}

UINT esSelLine::IsContainBox(esLineBox* box) const
{
    // The answer is both bits or none, since one item never reaches beyond its single owner.
    return box && box == m_pOwner ? ES_CONTAIN_START | ES_CONTAIN_END : 0;
}

int esSelLine::EnumParaBoxs(const ParaBoxFn& fn)
{
    // A selected data table anchor stands for the table's contents, so fn gets its cells instead
    // of the box around the anchor. A nonzero answer from fn ends the walk.
    if (esDataTable* table = IsTableSelectMode())
    {
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
            if (fn(cell)) return 1;
        return 0;
    }
    // An owner that is not itself a paragraph box is climbed from to the nearest one around it;
    // the climb gives up at the first ancestor that is not a text object.
    for (esObject* o = m_pOwner; o && o->isKindOf(esTextObj::ID()); o = o->GetParent())
        if (o->isKindOf(esParaBox::ID())) return fn(static_cast<esParaBox*>(o));
    return 0;
}

int esSelLine::EnumBoxs(const BoxFn& fn)
{
    for (esObject* o = m_pOwner; o && o->isKindOf(esTextObj::ID()); o = o->GetParent())
        if (o->isKindOf(esLineBox::ID()))
        {
            // The range lives on the stack, so fn must not keep the pointer after it returns.
            eRange range(m_site1, m_site2);
            return fn(nullptr, static_cast<esLineBox*>(o), &range);
        }
    return 0;
}

int esSelLine::GetBounding(esUpdateRect* rect) const
{
    if (!rect || !m_pOwner) return 1;
    rect->SetPageOffsetOf(m_pOwner->SearchUp(ES_SEARCH_TOPTABLE));
    // Inside a formula the whole formula box is reported, not just the selected stretch: a box 300
    // wide and 120 high adds {0, 0, 300, 120} even for one selected character.
    if (esObject* box = m_pOwner->GetAboveObject((WORD)ES_BOX_FORMULA))
    {
        const esEquBox* equ = static_cast<const esEquBox*>(box);
        const RECT r = {0, 0, equ->m_nWidth, equ->Height()};
        rect->UnionRect(0, &r);
    }
    else
        GetUpdateRect(m_site1, m_site2, rect);
    return 1;
}

void esSelLine::CheckSel()
{
    using estextsel_detail::FirstShown;
    using estextsel_detail::HiddenRun;
    using estextsel_detail::NextPara;
    using estextsel_detail::PrevPara;
    // With an owner that is not a paragraph box both pointers stay null, and only the base class's
    // check runs.
    esPara* p1 =
        m_pOwner && m_pOwner->isKindOf(esParaBox::ID()) ? zKindCast<esPara>(m_site1.Owner()) : nullptr;
    esPara* p2 = p1 ? zKindCast<esPara>(m_site2.Owner()) : nullptr;
    if (p1 && p2)
    {
        // A selection from the very start of a question's paragraph also takes in the hidden ones
        // before it, provided that all the paragraphs back to the question's start are hidden.
        if (p1->GetQues() && m_site1.IsFirstPos())
        {
            if (esPara* earliest = HiddenRun(p1, PrevPara)) m_site1.Reset(earliest, 0, ES_TRIM_BEFORE);
        }
        else if (p1 != p2 && p1->IsHidden())
            m_site1.Reset(FirstShown(p1, p2, NextPara), 0, ES_TRIM_BEFORE);
        if (p2->GetQues() && m_site2.IsLastPos())
        {
            if (esPara* latest = HiddenRun(p2, NextPara)) m_site2.Reset(latest, -1, ES_TRIM_AFTER);
        }
        else if (p2 != p1 && p2->IsHidden())
            m_site2.Reset(FirstShown(p2, p1, PrevPara), -1, ES_TRIM_AFTER);
    }
    // The base class's check comes last, so that it sees the adjusted ends.
    esSelItem::CheckSel();
}

void esSelLine::ColloctStyles(esStyleSheet* sheet)
{
    eRange(m_site1, m_site2).ColloctStyle(sheet);
}

void esSelLine::DeleteSel(esStyleSheet* sheet, esCaret* caret)
{
    // SelRange is virtual, so a derived kind can change what is deleted without overriding this
    // method.
    if (esLineBox* box = OwnBox()) box->DeleteSel(sheet, SelRange(), caret, 0);
}

void esSelLine::DeleteSelEx(esStyleSheet* sheet, esCaret* caret)
{
    if (esLineBox* box = OwnBox()) box->DeleteSel(sheet, SelRange(), caret, 1);
}

void esSelLine::GetSelState(esSelector* selector, DWORD& state) const
{
    // Bits are only added to state, never cleared, so the caller can gather several items into one
    // value.
    state |= 0x1;
    esTextLine* line = m_site1.Owner();
    state |= essel_detail::LineBits(line);
    if (line && line == m_site2.Owner())
    {
        // One selected anchor character stands for its table or canvas.
        if (essel_detail::SpanOf(m_site1, m_site2) == 1 && m_site1.Pos() >= 0)
        {
            const WCHAR c = line->GetAt(m_site1.Pos());
            if (c == ES_CHR_TABLE_ANCHOR)
            {
                // The early return leaves out 0x100, so a lone table anchor does not also count as
                // text within one line.
                state |= 0x400;
                return;
            }
            if (c == ES_CHR_CANVAS_ANCHOR)
            {
                state |= 0x800;
                return;
            }
        }
        state |= 0x100;
        if (selector && selector->IsFistLine(line)) state |= 0x10;
        else state |= 0x20;
        return;
    }
    // Ends on different lines always give 0x220 here, whichever line is first; LineBits has looked
    // at the start line only.
    state |= 0x200 | 0x20;
}

int esSelLine::EnumCellRange(const CellRangeFn& fn)
{
    esObject* table = m_pOwner ? m_pOwner->GetParent() : nullptr;
    if (!table || !table->isKindOf(esTable::ID())) return 0;
    return fn(eCellRange(static_cast<esTable*>(table), m_site1, m_site2, IsRowMode()));
}

// Writes a page cell's properties and lines; the answer is 0 in every case.
int esSelLine::StreamData(zArchive& ar, esStyleSheet* sheet)
{
    if (m_pOwner && m_pOwner->isKindOf(esCellEx::ID()))
    {
        // The properties go ahead of the lines, and whatever reads the stream back must keep that
        // order.
        static_cast<esCellEx*>(m_pOwner)->SerializeProperty(ar, sheet);
        eRange(m_site1, m_site2).StremLines(ar, sheet);
    }
    return 0;
}

int esSelLine::EnumTextLines(const BoxRangeFn& fn) const
{
    esLineBox* box = OwnBox();
    return box ? fn(ES_CONTAIN_START | ES_CONTAIN_END, box, SelRange()) : 0;
}

int esSelLine::CheckObjSel(const esChrObj* obj) const
{
    esObject* line = obj ? obj->GetParent() : nullptr;
    // An object nested in a deeper box is not found selected here, because its line's parent is
    // that box and not the owner.
    if (!line || !line->isKindOf(esTextLine::ID()) || line->GetParent() != m_pOwner || !m_pOwner) return 0;
    return SelRange().IsSelected(static_cast<esTextLine*>(line), obj->Pos()) ? 1 : 0;
}

// ---------------------------------------------------------------- queries

int esSelLine::IsFullSel() const
{
    return m_site1.IsFirstPos() && m_site2.IsLastPos() ? 1 : 0;
}

int esSelLine::IsEmpty() const
{
    return m_site1.Owner() == m_site2.Owner() && m_site1.PosEx() == m_site2.PosEx() ? 1 : 0;
}

int esSelLine::IsContainLastCR() const
{
    esTextLine* line = m_site2.Owner();
    if (!line) return 0;
    // In a line of five characters an end at 5 stops before the end mark, while an end at 6 has
    // passed it.
    return m_site2.PosEx() > line->length() && m_site1.PosEx() < m_site2.PosEx() ? 1 : 0;
}

int esSelLine::IsContain(esTextLine* line) const
{
    // Line order numbers are compared only within one box, so the parent has to be checked first.
    if (!line || !m_pOwner || line->GetParent() != m_pOwner) return 0;
    return line->m_nOrder >= m_site1.lineIndex() && line->m_nOrder <= m_site2.lineIndex() ? 1 : 0;
}

esDataTable* esSelLine::IsTableSelectMode() const
{
    if (isKindOf(esSelSearch::ID())) return nullptr;
    esTextLine* line = m_site1.Owner();
    if (!line || line != m_site2.Owner() || essel_detail::SpanOf(m_site1, m_site2) != 1 || m_site1.Pos() < 0)
        return nullptr;
    return line->IsTable(m_site1.Pos());
}

WORD esSelLine::GetActiveFont(const esCaret& caret) const
{
    esTextLine* endLine = m_site2.Owner();
    esTextLine* startLine = m_site1.Owner();
    if (!endLine || !startLine) return 0xFFFF;
    // The caret's side decides the direction: at or behind the end on the end line the search runs
    // backwards from the end, and in all other cases it runs forwards from the start.
    if (caret.Owner() == endLine && ePos::CompreEx(caret, m_site2) >= 0)
    {
        const int i = m_site2.Pos();
        // A selection that reaches back over the paragraph's head: typing at its end takes the
        // bullet's font.
        if (i == 0 && m_site1.PosEx() < 0)
            if (esPara* para = zKindCast<esPara>(endLine))
                if (esLineHead* head = para->GetLineHead())
                    if (esBultStyle* bullet = head->GetBultStyle()) return bullet->m_wFont;
        // The search must not leave the selection: with start 1 and end 3 on one line it reads
        // position 2, then 1. If the selection began on an earlier line, it may go back to 0.
        const int a = startLine == endLine ? (m_site1.Pos() < 0 ? 0 : m_site1.Pos()) : 0;
        // There is no character to ask here, as in an empty paragraph where all three values are
        // 0, so the line's own font answers.
        if (i == a && a == endLine->length()) return endLine->m_wFont;
        return estextsel_detail::FirstFont(endLine, i - 1, -1, a, endLine->length());
    }
    const int i = m_site1.Pos() < 0 ? 0 : m_site1.Pos();
    // The end position is excluded: start 1 and end 3 read positions 1 and 2. Across lines only
    // the start line is searched.
    const int a = endLine == startLine ? m_site2.Pos() : startLine->length();
    if (i == a && a == startLine->length()) return startLine->m_wFont;
    return estextsel_detail::FirstFont(startLine, i, 1, 0, a);
}

void* esSelLine::GetData(esStyleSheet* sheet, int maxLines)
{
    if (!sheet || !sheet->BeginSerilize(1, 0x2000837)) return nullptr;
    zSharedMemory memory(256);
    zArchive ar(&memory, 0);
    // The styles used by the text must be in the sheet before it is written, because the sheet
    // precedes the lines in the block.
    ColloctStyles(sheet);
    sheet->Serialize(ar, 0x10FFFF);
    ar.WriteWord(m_pOwner ? m_pOwner->type() : 0);
    int width = 64000;
    if (m_pOwner && m_pOwner->isKindOf(esParaBox::ID()))
        width = static_cast<esParaBox*>(m_pOwner)->GetBoxWidth();
    else if (m_pOwner && m_pOwner->isKindOf(esEquBox::ID()))
        width = static_cast<esEquBox*>(m_pOwner)->m_nWidth;
    ar.WriteInt32(width);
    eRange range(m_site1, m_site2);
    int n = range.GetLineCount();
    // Too many lines do not give the first maxLines of them: 12 lines with a limit of 10 are cut
    // to the rest of the start line.
    if (maxLines < n)
    {
        esTextLine* line = m_site1.Owner();
        range.ResetPos2(ePos(line, line->length(), ES_TRIM_NORMAL));
        n = 1;
    }
    // The cut can leave nothing when the start stands at its line's end; the header already
    // written is then given up and the answer is null.
    if (range.IsEmpty()) n = 0;
    else
    {
        ar.WriteDWord((DWORD)n);
        range.StremLines(ar, sheet);
    }
    ar.Close();
    // Both the empty and the filled path come through here, which pairs the BeginSerilize above.
    sheet->EndSerilize();
    return n > 0 ? memory.Detach() : nullptr;
}

esSelLine* esSelLine::Replace(esStyleSheet* sheet, esSpider* spider)
{
    return replace(sheet, spider, nullptr);
}

esSelLine* esSelLine::replace(esStyleSheet* sheet, esSpider* spider, esMatch* match)
{
    esLineBox* box = OwnBox();
    esTextLine* line = m_site1.Owner();
    if (!box || !line || !spider) return nullptr;
    if (line == m_site2.Owner())
    {
        const int search = isKindOf(esSelSearch::ID());
        if (match) return line->Replace(spider, match, search, sheet);
        // The stretch is a local that only has to last for the call. PosEx keeps places outside
        // the line's characters, such as a start before its head.
        const esMatch stretch(line, m_site1.PosEx(), m_site2.PosEx());
        return line->Replace(spider, &stretch, search, sheet);
    }
    // Across lines a passed match is not used; the range between the ends alone says what is
    // replaced.
    return box->Replace(spider, eRange(m_site1, m_site2), sheet);
}
