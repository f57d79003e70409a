// What the selection holds, beyond the clipboard record: its plain text, the text form for the
// dictionary, the deletion of everything selected, the arithmetic in front of the caret, the
// outline levels of the selected paragraphs and the ends of a cell selection.
#include <algorithm>
#include "base/zarchive.h"
#include "base/zstring.h"
#include "document/edit/escrosspagesel.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escellsel.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

namespace
{
// Answers questions about the selected content and deletes it. Most methods walk the item list
// from m_pFirst, directly or through the Enum methods; GetArithmeticType and GetLastCell can fall
// back to the caret when there is no selection. DeleteSel is the one that changes state: it
// empties the selection and sets caret and anchor to the same place.
const WORD kSelTextCellType = 6;
const WORD kSelTextMainCellType = 262;

bool SelTextIsDigit(WCHAR c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

// Writes the pieces as 16-bit characters with a closing zero, so an empty selection yields just
// the zero. Two pieces "ab" and "cd" come out as "ab,cd" in ordinary text, and with a carriage
// return and line feed between them in cells.
void esSelector::GetSelText(zArchive& ar)
{
    int pieces = 0;
    bool lineBreaks = false;
    EnumSelLine(
        [&](const eRange& range)
        {
            esTextLine* line = range.GetLine1();
            if (!line) return 0;
            if (pieces == 0)
            {
                // The first piece decides: cells join their lines by line breaks, other text by commas.
                esObject* parent = line->GetParent();
                const WORD type = parent ? parent->type() : 0;
                lineBreaks = type == kSelTextCellType || type == kSelTextMainCellType;
            }
            else if (lineBreaks)
            {
                ar.WriteWord(13);
                ar.WriteWord(10);
            }
            else
                ar.WriteWord(44);
            // Counted after the separator is chosen, so none precedes the first piece; ranges
            // without a line are skipped uncounted and add no separator.
            pieces++;
            line->GetText(ar, range);
            return 0;
        });
    ar.WriteWord(0);
}

// Cell selections (21) also go through the text writer here, so the record carries mode 5 in
// either case. Stream selections (37) are refused.
int esSelector::GetDictData(esTextUI* controller, zArchive& ar)
{
    const BYTE mode = GetCopyMode();
    if (mode != 5 && mode != 21) return 0;
    return WriteDataForText(controller, ar) ? 1 : 0;
}

void esSelector::DeleteSel(esStyleSheet* sheet, int single)
{
    if (!m_pFirst) return;
    // The items work on a copy of the caret. The selection is removed only after they have
    // finished, since they are still needed for the deletion, and the normalised copy then becomes
    // both caret and anchor.
    esCaret work(m_caret);
    if (single && m_pFirst == m_pLast && m_pFirst->isKindOf(esSelLine::ID()))
        static_cast<esSelLine*>(m_pFirst)->DeleteSelEx(sheet, &work);
    else
    {
        // Last in the document first, so that earlier positions stay valid.
        zArray<esSelItem*> items;
        GetSafeList(items);
        for (unsigned i = 0; i < items.GetCount(); i++)
            items[i]->DeleteSel(sheet, &work);
    }
    RemoveAllSelection();
    work.Normalize();
    m_caret = work;
    m_anchor = m_caret;
}

int esSelector::GetArithmeticType(zwstr& text, esFontSheet*) const
{
    if (m_pFirst)
    {
        if (m_pFirst != m_pLast || !m_pFirst->isKindOf(esSelLine::ID()) || IsTableSelectMode()) return 0;
        esTextLine* line = m_pFirst->GetSite1().Owner();
        if (!line || line != m_pFirst->GetSite2().Owner()) return 0;
        // The sites may come in either order, so the smaller position becomes the start; an empty
        // stretch gives 0.
        const int a = std::min(m_pFirst->GetSite1().Pos(), m_pFirst->GetSite2().Pos());
        const int b = std::max(m_pFirst->GetSite1().Pos(), m_pFirst->GetSite2().Pos());
        if (b <= a) return 0;
        return line->GetArithmeticType(text, a, b);
    }
    esTextLine* line = m_caret.Owner();
    if (!line) return 0;
    const int a = std::min(m_caret.Pos(), line->length());
    if (a <= 0) return 0;
    const WCHAR before = line->GetAt(a - 1);
    // A closing equals or almost-equal sign is kept out of the backward scan, which would stop at
    // it, but stays in the range passed on. For "12+3=" with the caret at 5, end is 4, the scan
    // takes b down to 0, and the line gets 0 to 5.
    const int end = before == u'=' || before == 0x2248 || before == 0xFF1D ? a - 1 : a;
    int b = end;
    for (int i = end - 1; i >= 0; i--)
    {
        const WCHAR c = line->GetAt(i);
        if (c > 32)
        {
            // Characters above 0x24FF, separators and an earlier equals sign end the expression; b
            // stays on the last character accepted to their right.
            if (c > 0x24FF || c == u':' || c == u';' || c == u'=' || c == 0x2248) break;
            if (c == u'.')
            {
                // A point belongs only between digits (or as the last character scanned first).
                if (i != end - 1 && !SelTextIsDigit(line->GetAt(i + 1))) break;
                // In "a.5" the point has no digit before it, so b stays at the 5; a point that
                // opens the line, as in ".5", is accepted.
                if (i != 0 && !SelTextIsDigit(line->GetAt(i - 1))) break;
            }
            b = i;
        }
        else if (c == 8)
            b = i;
        else if (c >= 9)
            break;
    }
    return line->GetArithmeticType(text, b, a);
}

BYTE* esSelector::GetSelLevels(esTextBox* box, esStyleSheet* sheet)
{
    // One flag for each level from 0 to 7, all zero at first: paragraphs of levels 0 and 2 set
    // entries 0 and 2. No pointer to the array is kept here, so the receiver has to free it with
    // delete[].
    BYTE* levels = new BYTE[8]();
    EnumSelPara(
        [&](esPara* para)
        {
            // Paragraphs nested deeper, such as those in a table inside the box, have another
            // parent and are left out.
            if (para->GetParent() != box) return 0;
            if (const esParaStyle* style = para->GetStyle(sheet))
            {
                const int level = style->GetLevel();
                if (level >= 0 && level < 8) levels[level] = 1;
            }
            return 0;
        });
    return levels;
}

esCell* esSelector::GetFirstCell(esTable* table) const
{
    if (!table || !m_pFirst || m_pFirst != m_pLast) return nullptr;
    if (m_pFirst->isKindOf(esSelCell::ID()))
    {
        const auto* block = static_cast<const esSelCell*>(m_pFirst);
        return block->GetOwner() == table ? block->GetFirstCell() : nullptr;
    }
    if (table->isKindOf(esTopTable::ID()) && m_pFirst->isKindOf(esSelCross::ID()))
    {
        const auto* cross = static_cast<const esSelCross*>(m_pFirst);
        esCell* first = cross->GetFirstCell();
        esCell* second = cross->GetLastCell();
        // One end in this table is enough, and the answer is the run's first cell even when it is
        // the last cell that matched.
        if ((first && first->GetParent() == table) || (second && second->GetParent() == table)) return first;
    }
    return nullptr;
}

esCell* esSelector::GetLastCell(esTable* table) const
{
    if (!table || (m_pFirst && m_pFirst != m_pLast)) return nullptr;
    if (m_pFirst && m_pFirst->isKindOf(esSelCell::ID()))
    {
        const auto* block = static_cast<const esSelCell*>(m_pFirst);
        if (block->GetOwner() == table) return block->GetLastCell();
    }
    if (!table->isOf(esDataTable::ID()) || !m_caret.Owner()) return nullptr;
    // The cell of the table that holds the caret.
    esObject* child = m_caret.Owner();
    // Climbs from the caret's line until the parent is the table; a caret outside the table runs
    // out of parents and gives null.
    while (child && child->GetParent() != table)
        child = child->GetParent();
    return child && child->isKindOf(esCell::ID()) ? static_cast<esCell*>(child) : nullptr;
}
