// The note table: the list of note boxes a page table's layout meets, in that order.
#include "document/tables/esnotetable.h"
#include "document/layout/eslinkedrun.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/esdrawinfo.h"
#include "document/layout/escolumn.h"
#include "document/tables/esnotebox.h"
#include "document/tables/estable.h"
#include <algorithm>
#include <vector>

// Lists the note boxes of one page table, places their columns at the foot of each local page,
// draws them and moves the caret among them. A layout runs in a fixed order: ResetForLayout
// empties the list, AppendBox fills it, CloseLayout sorts the columns into one form per local
// page, and PlaceNotesAtBottom shifts the columns of those forms. Drawing goes through the forms,
// while the caret search walks the box list and compares the same column rectangles. A caret move
// that finds no place on one page goes on to the next, then to the neighbouring page tables.
const WCHAR esNoteTable::classid_esNoteTable[] = u"esNoteTable";
ZOBJECT_IDENTITY(esNoteTable, esTextObj)

esNoteTable::esNoteTable(esObject* parent) : m_pFirstBox(nullptr), m_pLastBox(nullptr), m_nPageCount(0), m_nPageHeight(0)
{
    m_wType = ES_TYPE_NOTETABLE;
    m_bModified = 0;
    SetParent(parent);
}

esNoteTable::~esNoteTable()
{
    // The boxes outlive the table, so they are unlinked and not deleted; otherwise they would keep
    // a parent pointer to a dead table.
    ResetForLayout();
}

void esNoteTable::ResetForLayout()
{
    for (esNoteBox* box = m_pFirstBox; box;)
    {
        // Reset clears the box's links, so the next box has to be read first.
        esNoteBox* next = box->m_pNextBox;
        box->Reset();
        box = next;
    }
    m_pFirstBox = m_pLastBox = nullptr;
    RemoveAllForms();
}

void esNoteTable::RemoveAllForms()
{
    m_forms.clear();
    m_nPageCount = 0;
}

esNoteForm* esNoteTable::GetForm(int page, int create)
{
    // The page count bounds the lookup, so CloseLayout must store the count before it asks for
    // forms to be made.
    if (page < 0 || page >= m_nPageCount) return nullptr;
    auto it = m_forms.find(page);
    if (it != m_forms.end()) return it->second.get();
    if (!create) return nullptr;
    // The form's offset is where its page starts in the whole run of pages: page 2 at height 1000
    // starts at 2000.
    auto form = std::make_unique<esNoteForm>(this, page, page * m_nPageHeight, m_nPageHeight);
    esNoteForm* made = form.get();
    m_forms[page] = std::move(form);
    return made;
}

void esNoteTable::AppendBox(esNoteBox* box)
{
    if (!box) return;
    // Detaching comes before the last box is read: a box that is already last in this very list
    // would otherwise be numbered after itself and linked to itself.
    if (box->GetParent()) box->Detach();
    box->m_wIndex = m_pLastBox ? (WORD)(m_pLastBox->m_wIndex + 1) : 0;
    box->m_pPrevBox = m_pLastBox;
    esLinkAppend(m_pFirstBox, m_pLastBox, box, &esNoteBox::m_pNextBox);
    box->SetParent(this);
}

int esNoteTable::CloseLayout(int pageHeight)
{
    m_forms.clear();
    // Without boxes the page count drops to 0 but the stored page height stays as it was.
    if (!m_pLastBox) return m_nPageCount = 0;
    esMainColumn* last = m_pLastBox->GetLastColumn();
    // Boxes are listed in page order, so the last column of the last box stands on the last page
    // with notes: page index 2 gives 3 pages. A last box without columns gives 0, and then GetForm
    // makes no form below.
    m_nPageCount = last ? last->m_wPageIndex + 1 : 0;
    m_nPageHeight = pageHeight;
    for (esNoteBox* box = m_pFirstBox; box; box = box->m_pNextBox)
        for (esColumn* c = box->GetFirstColumn(); c; c = c->m_pNext)
        {
            auto* column = static_cast<esMainColumn*>(c);
            if (esNoteForm* form = GetForm(column->m_wPageIndex, 1)) form->AddColumn(column);
        }
    return m_nPageCount;
}

// Works on the forms, so CloseLayout must have run. Each stack is placed from its last column
// upward, keeping every column's height. With page height 1000, spacing 10 and columns 100 and 50
// high, the second takes 950 to 1000 and the first 840 to 940.
void esNoteTable::PlaceNotesAtBottom()
{
    esStyleSheet* sheet = nullptr;
    if (esTopTable* top = GetTopTable()) sheet = top->style_sheet();
    const esNoteStyle* style = sheet ? sheet->GetNoteStyle() : nullptr;
    const int gap = style ? style->m_wNoteSpacing : 0;
    for (auto& entry : m_forms)
    {
        esNoteForm* form = entry.second.get();
        // The columns of one column identifier stack together, even when the notes of two text
        // columns alternate in the form: each stack stands on its own foot.
        std::vector<esColumn*> stack;
        for (int id = 0; id <= esColumn::COL_ID; id++)
        {
            stack.clear();
            int bottom = m_nPageHeight;
            for (esColumn* c = form->GetFirstColumn(); c; c = c->m_pNextInRow)
                if (c->GetColID() == id)
                {
                    stack.push_back(c);
                    // Notes that could not fit above the foot are not pushed up into the text.
                    bottom = std::max(bottom, (int)c->m_rcColumn.bottom);
                }
            for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            {
                esColumn* c = *it;
                // The height is taken before bottom and top are overwritten, since both new edges
                // are derived from it.
                const int h = c->m_rcColumn.Height();
                c->m_nLimitBottom = bottom;
                c->m_rcColumn.bottom = bottom;
                c->m_rcColumn.top = c->m_nLimitTop = bottom - h;
                // The fill rectangle of a main column is worked out from its position, so it is
                // renewed after the move.
                if (c->isKindOf(esMainColumn::ID())) static_cast<esMainColumn*>(c)->CalcFillRect();
                bottom = c->m_nLimitTop - gap;
            }
        }
    }
}

UINT esNoteTable::GetBoxCount() const
{
    UINT count = 0;
    for (esNoteBox* box = m_pFirstBox; box; box = box->m_pNextBox) count++;
    return count;
}

int esNoteTable::EnumTextLines(const std::function<int(esTextLine*)>& fn, int flags) const
{
    for (esNoteBox* box = m_pFirstBox; box; box = box->m_pNextBox)
        if (box->EnumAllTextLines(fn, flags)) return 1;
    return 0;
}

esTopTable* esNoteTable::GetTopTable() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(parent) : nullptr;
}

esNoteTable* esNoteTable::GetNextNoteTable() const
{
    esTopTable* table = GetTopTable();
    // The neighbour's note table is returned even when it lists no boxes; GetValidNoteTable is the
    // search that skips empty ones.
    return table && (table = table->nextEx()) ? table->GetNoteTable() : nullptr;
}

esNoteTable* esNoteTable::GetPrevNoteTable() const
{
    esTopTable* table = GetTopTable();
    return table && (table = table->backEx()) ? table->GetNoteTable() : nullptr;
}

// ---------------------------------------------------------------- the caret in the notes

namespace
{
// The visible note column of the local page (any page for -1) nearest pt (vertical distance first); with a
// direction (1 up, 0 down) only columns that start above pt or end below it. Null without one.
esColumn* NoteTableNearestColumn(const esNoteBox* first, int page, zPoint pt, int direction)
{
    esColumn* best = nullptr;
    zSize bestOffset;
    for (const esNoteBox* box = first; box; box = box->GetNextBox())
        for (esColumn* c = box->GetFirstColumn(); c; c = c->m_pNext)
        {
            // Page -1 turns the page test off; hidden columns are passed over in either case.
            if (!c->IsVisible() || (page >= 0 && c->GetPgIdx() != page)) continue;
            // The comparison is strict on the side of the move: going up, a column whose top is
            // exactly at pt.y is not a candidate.
            if (direction == 1 && c->m_rcColumn.top >= pt.y) continue;
            if (direction == 0 && pt.y >= c->m_rcColumn.bottom) continue;
            const RECT rc{c->m_rcColumn.left, c->m_rcColumn.top, c->m_rcColumn.right, c->m_rcColumn.bottom};
            const zSize d = PtToRectOffset(pt, &rc);
            if (best && !esColumn::IsNearer(d, bestOffset)) continue;
            best = c;
            bestOffset = d;
            // The point lies in this column, so no later one can be nearer.
            if (d.cx == 0 && d.cy == 0) return best;
        }
    return best;
}
} // namespace

int esNoteForm::CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key)
{
    // The form keeps no caret logic of its own: the table searches all boxes, limited to the page
    // of the column left.
    if (!m_pTable || !from || !caret) return 0;
    return m_pTable->MoveCaretVert(pt, from->GetPgIdx(), caret, key);
}

// There is no lower bound on y, so the space under a note counts as notes. With columns at 0 to
// 400 (number 0) and 500 to 900 (number 1), x = 450 below both tops falls in the gap and gives 0,
// while x = 950 gives 1.
int esNoteForm::HitTestNotes(int x, int y) const
{
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        const zRect& r = c->m_rcColumn;
        if (y <= r.top) continue;
        if (x >= r.left && x <= r.right) return 1;
        // Left of a first column: the number's margin.
        if (c->m_nNumber == 0 && x <= r.right) return 1;
        if (x < r.left) continue;
        // Another column follows to the right.
        if (c->m_pNextInRow && c->m_pNextInRow->m_nNumber != 0) continue;
        return 1;
    }
    return 0;
}

void esNoteForm::Draw(esRender* render, esDrawInfo* info, int x, int y)
{
    if (!render) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    const esNoteStyle* style = sheet ? sheet->GetNoteStyle() : nullptr;
    const int indent = style ? style->m_wNumberIndent : 0;
    const int band = style ? style->m_wSeparatorHeight : 0;
    const float pen = style ? (float)style->m_wSeparatorWidth : 0.0f;
    const esColumn* previous = nullptr;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        // A change of column number starts a new run, and with it a new separator.
        if (!previous || previous->m_nNumber != c->m_nNumber)
        {
            // With the column at 1000, 900 wide, and an indent of 300, the line runs from 700 to
            // 1300, half the separator height above the column's top.
            const int x0 = x + c->m_rcColumn.left - indent;
            const int x1 = x0 + c->m_rcColumn.Width() * 2 / 3;
            const int y0 = y + c->m_rcColumn.top - band / 2;
            render->DrawLine(1, 0xFF000000, pen, x0, y0, x1, y0);
        }
        // A note's first column carries its number.
        if (c->m_pBox && c->m_pBox->isKindOf(esNoteBox::ID()))
        {
            auto* box = static_cast<esNoteBox*>(c->m_pBox);
            // A box that continues in a further column does not repeat its number there.
            if (box->GetFirstColumn() == c) box->DrawNoteNumber(render, x, y);
        }
        c->Draw(render, info, x, y);
        previous = c;
    }
}

int esNoteTable::DrawPage(esRender* render, int page, int x, int y)
{
    // Looks the form up without creating one, so drawing leaves the layout's result unchanged.
    esNoteForm* form = GetForm(page, 0);
    if (!form || !render) return 0;
    esDrawInfo info(render);
    form->Draw(render, &info, x, y);
    return 1;
}

esCaret* esNoteTable::CaretFromPoint(int x, int y, esCaret* caret, int page)
{
    if (!caret) return nullptr;
    // After a change the column rectangles belong to an outdated layout, so the caret is handed
    // back untouched.
    if (!m_pFirstBox || IsModified()) return caret;
    caret->Reset(nullptr, 0, ES_TRIM_NORMAL);
    const zPoint pt(x, y);
    if (esColumn* c = NoteTableNearestColumn(m_pFirstBox, page, pt, -1))
        c->ResetCaretPos(zPoint(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top), caret);
    return caret;
}

int esNoteTable::MoveCaretVert(zPoint pt, int page, esCaret* caret, UINT key)
{
    if (!caret) return 0;
    // Doubles as the direction for the column search; any key other than up counts as down.
    const int up = key == ES_VK_UP;
    if (esColumn* c = NoteTableNearestColumn(m_pFirstBox, page, pt, up))
        if (c->CaretVertMove(zPoint(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top), nullptr, caret,
                             key))
            return 1;
    // Reached when no column lies in that direction, and also when the nearest one could not take
    // the caret.
    return MoveCaretToPage(pt.x, pt.y, up ? page - 1 : page + 1, caret, key);
}

int esNoteTable::MoveCaretToPage(int x, int y, int page, esCaret* caret, UINT key)
{
    if (!caret) return 0;
    const int up = key == ES_VK_UP;
    // The move enters the page's notes at its bottom (up) or top; without a candidate there it
    // walks on to the page before or after. A local page without notes ends the walk through
    // this table: the move goes on in the neighbouring page table.
    if (m_pFirstBox && GetForm(page, 0)) return MoveCaretVert(zPoint(x, up ? m_nPageHeight : 0), page, caret, key);
    esTopTable* table = GetTopTable();
    esTopTable* neighbour = table ? (up ? table->backEx() : table->nextEx()) : nullptr;
    if (!neighbour) return 0;
    // The neighbour is entered on its last local page going up, on page 0 going down. The calls
    // end with 0 once no page table is left in that direction.
    return neighbour->GetNoteTable()->MoveCaretToPage(x, y, up ? neighbour->GetPageCount() - 1 : 0, caret,
                                                      key);
}

// Prefers this page table's own notes and otherwise walks one way through the page tables to the
// first that lists a box; null when none does.
esNoteTable* esTopTable::GetValidNoteTable(int forward)
{
    if (!m_noteTable.IsEmpty()) return &m_noteTable;
    for (esTopTable* t = forward ? nextEx() : backEx(); t; t = forward ? t->nextEx() : t->backEx())
        if (!t->GetNoteTable()->IsEmpty()) return t->GetNoteTable();
    return nullptr;
}
