// A paragraph box before its layout: its paragraphs' styles and heads brought up to date and
// the numbers of numbered bullets given, so that only what changed is laid out again.
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/core/esundo.h"
#include "document/layout/escolumn.h"
#include "document/layout/esnumallocator.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esfields.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"

// Holds what a box of paragraphs does as a whole: storing its animation mask, aligning, pasting,
// moving the caret in and out, and getting ready for layout. Style changes share one pattern: the
// paragraph's style is cloned, the clone altered and passed to ApplyStyleClone, so the style found
// is not edited in place. Changes to the box's own mask and flags are recorded first under a code
// that Undo recognises, then marked as modified. Before a layout, CheckChange walks the paragraphs
// and lets CheckParaChange renew styles, bullets and numbers.
const WCHAR esParaBox::classid_esParaBox[] = u"esParaBox";
ZOBJECT_IDENTITY(esParaBox, esLineBox)

namespace
{
// Sheets from these versions on store the animation mask, and keep every bit of it.
const DWORD kParaBoxMaskVersion = 0x02000331;
const DWORD kParaBoxFullMaskVersion = 0x02000735;
// The cell-unit bit as sheets before the full mask stored it.
const DWORD kParaBoxOldCellUnit = 0x04000000;
} // namespace

// The mask follows the line box's data as one kind byte: 0 for an empty mask, 1 for all
// paragraphs, 2 for any other value, which then follows in full. Reading must mirror this exactly,
// or everything after it in the archive shifts.
void esParaBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esLineBox::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        const BYTE kind = m_dwAnmMask == 0 ? 0 : m_dwAnmMask == ES_ANM_ALL_PARAS ? 1 : 2;
        ar.WriteByte(kind);
        if (kind == 2) ar.WriteDWord(m_dwAnmMask);
        return;
    }
    // Older data has no kind byte, so nothing may be read here; the mask keeps the value it had.
    if (esStyleSheet::version(sheet) < kParaBoxMaskVersion) return;
    const BYTE kind = ar.ReadByte();
    if (kind & 2)
    {
        // The stored mask is read even when most of it is about to be dropped, to keep the archive
        // in step.
        const DWORD stored = ar.ReadDWord();
        // From sheets before the full mask just the cell-unit bit counts, translated to its
        // present value, and for a cell alone; other boxes get 0. Without a sheet the mask is
        // taken whole.
        if (sheet && sheet->version() < kParaBoxFullMaskVersion)
            m_dwAnmMask = ((stored & kParaBoxOldCellUnit) && m_wType == ES_BOX_CELL) ? ES_ANM_CELL_UNIT : 0;
        else
            m_dwAnmMask = stored;
    }
    else
        m_dwAnmMask = (kind & 1) ? ES_ANM_ALL_PARAS : 0;
}

esObject* esParaBox::CreateObject(WORD) const
{
    // The type asked for is ignored: whatever the archive names, this box makes a plain paragraph,
    // which the caller receives.
    return new esPara();
}

void esParaBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esLineBox::CopyFrom(other, exchanger);
    if (other && other->isKindOf(esParaBox::ID())) m_dwAnmMask = static_cast<const esParaBox*>(other)->m_dwAnmMask;
}

// The field exchanged must have the width that was recorded: the mask goes with Rec_DWord, the
// flags with Rec_UShort. Other codes go to the line box and return before the modified mark is set
// here.
void esParaBox::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_UNDO_BOX_ANIMATION)
    {
        esSwapFieldValue(code, out, in, m_dwAnmMask);
    }
    else if (code == ES_UNDO_BOX_FLAGS)
    {
        esSwapFieldValue(code, out, in, m_wFlags);
    }
    else
    {
        esLineBox::Undo(code, out, in);
        return;
    }
    SetModifiedFlags(0);
}

void esParaBox::SetAnmConfig(DWORD set, DWORD clear)
{
    // Clear wins over set: mask 1 with set 6 and clear 4 becomes 7, then 3.
    const DWORD mask = (m_dwAnmMask | set) & ~clear;
    if (mask == m_dwAnmMask) return;
    // The old mask is recorded before it is overwritten; a call that changes nothing has already
    // returned and leaves no undo step.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_DWord(this, ES_UNDO_BOX_ANIMATION, m_dwAnmMask);
    m_dwAnmMask = mask;
    SetModifiedFlags(0);
}

int esParaBox::GetAlignment(esStyleSheet* sheet) const
{
    // -1 means no paragraph seen yet, which keeps it apart from alignment 0. A paragraph without a
    // style counts as 0, and lines that are not paragraphs have no say.
    int align = -1;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        const esParaStyle* style = static_cast<esPara*>(line)->GetStyle(sheet);
        const int own = style ? style->GetHorzAlign() : 0;
        if (align < 0)
            align = own;
        else if (own != align)
            return 0;
    }
    return (align < 0 ? 0 : align) | (m_wFlags & ES_BOX_VALIGN);
}

void esParaBox::SetAlignment(esStyleSheet* sheet, WORD align)
{
    const WORD vert = align & ES_BOX_VALIGN;
    if ((m_wFlags & ES_BOX_VALIGN) != vert)
    {
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_UNDO_BOX_FLAGS, m_wFlags);
        m_wFlags = vert;
        for (esColumn* column = m_pFirstColumn; column; column = column->m_pNext)
            if (column->IsVisible() && (column->GetFlags() & 0x80)) column->SetVertAlign(m_wFlags);
        SetModifiedFlags(0);
    }
    // The low three bits carry the horizontal alignment; the vertical part was handled above.
    const int horz = align & 7;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        esPara* para = static_cast<esPara*>(line);
        const esParaStyle* own = para->GetStyle(sheet);
        // Hidden paragraphs and those already aligned this way are skipped, which spares a style
        // clone and an undo step for each.
        if (para->IsHidden() || !own || own->GetHorzAlign() == horz) continue;
        esParaStyle* style = own->Clone();
        style->SetHorzAlign(horz);
        para->ApplyStyleClone(sheet, style, esObject::GetUndo());
        // Rows laid out with the old alignment move to the new one at once.
        for (esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow)
        {
            if (!row->isKindOf(esParaRow::ID())) continue;
            static_cast<esParaRow*>(row)->CancelHorzAlign();
            static_cast<esParaRow*>(row)->ResetHorzAlign(sheet);
        }
    }
}

// Filter 1 passes question heads, filter 2 paragraphs of nature 1 to 7, any other value all
// paragraphs. The first non-zero answer from fn ends the walk with 1.
int esParaBox::EnumParagraphs(esStyleSheet*, const std::function<int(esPara*)>& fn, DWORD filter)
{
    for (esTextLine* line = GetFirst(); line;)
    {
        // The callback may take the paragraph out of the box.
        esTextLine* next = line->m_pNext;
        if (line->isKindOf(esPara::ID()))
        {
            esPara* para = static_cast<esPara*>(line);
            const int nature = para->GetNature();
            const bool pass = filter == 1 ? para->IsQueHead() : filter == 2 ? (nature >= 1 && nature <= 7) : true;
            if (pass && fn(para)) return 1;
        }
        line = next;
    }
    return 0;
}

void esParaBox::CaretMove(int key, int mode, esCaret* caret)
{
    if (!caret) return;
    const bool left = key == ES_VK_LEFT;
    // Mode 4 means the caret is leaving this box. The neighbour is entered with mode 2 going left
    // and 1 otherwise; at the end of the chain a surrounding data table takes over. The neighbours
    // come from virtual calls, so a derived box decides what is next.
    if (mode == 4)
    {
        if (esParaBox* box = left ? backEx() : nextEx())
            box->CaretMove(key, left ? 2 : 1, caret);
        else if (esObject* parent = GetParent(); parent && parent->isKindOf(esDataTable::ID()))
            static_cast<esDataTable*>(parent)->CaretMoveOut((UINT)key, caret);
        return;
    }
    // Entering going left starts at the last visible line, otherwise at the first. With no visible
    // line the caret stays as it is.
    if (esTextLine* line = esTextObj::GetVisiableLine(left ? GetLast() : GetFirst(), left ? 0 : 1))
        line->CaretMove(key, 3, caret);
}

void esParaBox::Load(elfPage* page, elfSubject* subject, int x, int y, esTableRow* row)
{
    // A box can have several columns on different table rows; those of the given row alone are
    // loaded.
    for (esColumn* column = m_pFirstColumn; column; column = column->m_pNext)
        if (column->m_pParentRow == row) column->Load(page, subject, x, y);
}

int esParaBox::GetBoxWidth() const
{
    // Before a layout there is no column to measure, so a fixed width stands in.
    return m_pFirstColumn ? m_pFirstColumn->m_rcColumn.Width() : 64000;
}

// Reads the whole stream into a list first and touches the box afterwards, so a failed read leaves
// the box unchanged. The caret, if given, must be in a line directly in this box; otherwise 0 is
// returned before anything is read. Without a caret the lines are appended.
int esParaBox::PastDataForStrem(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int mode)
{
    if (caret && (!caret->Owner() || caret->Owner()->GetParent() != this)) return 0;
    // Owned until they join the box.
    std::vector<esTextLine*> paras;
    paras.reserve(64);
    const auto drop = [&paras]
    {
        for (esTextLine* line : paras)
            delete line;
        paras.clear();
    };
    BYTE first = 0xFF, last = 0;
    try
    {
        for (WORD code = ar.ReadWord(); code != 0; code = ar.ReadWord())
        {
            if (code == ES_PASTE_PARA)
            {
                auto* para = new esPara();
                // Listed before it is read, so that drop also deletes it when reading throws.
                paras.push_back(para);
                para->ReadText(ar, sheet);
                last = para->ReadStyle(ar, sheet);
                // 0xFF marks that no paragraph has been read yet; first keeps the flags of the
                // first one, while last follows each.
                if (first == 0xFF) first = last;
            }
            else if (code == ES_BOX_CELLEX)
            {
                // The cell's properties are not wanted, but they have to be read to reach the next
                // code.
                esCellEx scratch;
                scratch.SerializeProperty(ar, sheet);
            }
            else if (code >= 0x2001 && code <= 0x200F)
            {
                std::unique_ptr<esDocPage> page(esPageList::CreatePage(code));
                if (!page)
                {
                    drop();
                    return 0;
                }
                page->Serialize(ar, sheet, 0);
                // Only a text page has paragraphs to give.
                esTopTable* table =
                    page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page.get())->GetTopTable() : nullptr;
                for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
                {
                    while (esTextLine* line = cell->GetFirst())
                    {
                        // The line is detached before the page goes out of scope, so the list
                        // becomes its owner. Detaching also moves the next line to the front,
                        // which is what ends the loop.
                        cell->DetachLines(line, line);
                        paras.push_back(line);
                        last = 0;
                    }
                }
            }
        }
    }
    catch (...)
    {
        drop();
        throw;
    }
    const size_t n = paras.size();
    // One run object is passed to all the insertions of this paste.
    esInsertRun run;
    for (size_t i = 0; i < n; i++)
    {
        if (!caret)
        {
            Append(paras[i]);
            continue;
        }
        WORD flags = 0;
        // The ends of the paste are marked: of three paragraphs the first gets 0x10, the middle
        // none and the last 0x20, plus the flags read with them. A single paragraph gets both
        // marks.
        if (i == 0) flags |= (WORD)(first | 0x10);
        if (i + 1 == n) flags |= (WORD)(last | 0x20);
        InsertEx(sheet, paras[i], caret, flags, mode, run);
    }
    return 1;
}

void esParaBox::RemoveHeader(esStyleSheet* sheet, WORD feature, WORD header)
{
    if (!sheet) return;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        esPara* para = static_cast<esPara*>(line);
        const esParaStyle* own = para->GetStyle(sheet);
        // Both the paragraph's feature and its automatic head must match; other heads stay.
        if (!own || para->GetCompos().feature() != feature || own->m_wAutoHead != header) continue;
        esParaStyle* style = own->Clone();
        style->m_wAutoHead = 0;
        para->ApplyStyleClone(sheet, style, esObject::GetUndo());
    }
}

void esParaBox::LoadParaModels(esParaModelBox* models, esStyleSheet*)
{
    if (!models) return;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esParaLine::ID())) continue;
        // A model is built for every paragraph line just to be compared; one the model box already
        // has is deleted, a new one is handed over to it.
        auto* model = new esParaModel(static_cast<esParaLine*>(line));
        if (models->FindModel(model))
            delete model;
        else
            models->Append(model);
    }
}

void esParaBox::ColloctStyleForSel(esStyleSheet* sheet, const eRange* range)
{
    if (!sheet) return;
    // A selection collects its own styles; without one the whole box is searched.
    if (range)
        range->ColloctStyle(sheet);
    else
        esLineBox::CollectStyles(sheet, 255);
}

// Looks at the first line alone: an exam paragraph there that is not yet marked as a head becomes
// one. No undo is passed, so this correction does not become a step of its own.
void esParaBox::CheckExamIntegrity(esStyleSheet* sheet)
{
    esTextLine* first = GetFirst();
    if (!first || !first->isKindOf(esPara::ID())) return;
    esPara* para = static_cast<esPara*>(first);
    const esParaStyle* own = para->GetStyle(sheet);
    if (!own || !own->IsExam() || own->GetExhead()) return;
    esParaStyle* style = own->Clone();
    style->SetExamHead(1);
    para->ApplyStyleClone(sheet, style, nullptr);
}

int esParaBox::CheckChange(esStyleSheet* sheet, esNumAllocator* allocator)
{
    int result = IsModified() ? 1 : 0;
    if (!GetFirst())
    {
        // A box needs at least one paragraph to be laid out, so an empty one gets it here and
        // counts as changed.
        Append(new esPara());
        result = 1;
    }
    // Asked again after the append, so that a mark left by adding the paragraph is seen.
    const bool modified = IsModified() != 0;
    // With an allocator even an unmodified box is walked, because its numbers depend on what was
    // numbered before it.
    if (!modified && !allocator) return result;
    // The walk does not stop at the first change: every paragraph has to pass the allocator for
    // the numbers to run on.
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
        if (line->isKindOf(esPara::ID()) && CheckParaChange(static_cast<esPara*>(line), sheet, allocator, modified))
            result = 1;
    return result;
}

int esParaBox::CheckParaChange(esPara* para, esStyleSheet* sheet, esNumAllocator* allocator, bool restyle)
{
    int result = 0;
    // Styles come first, since the bullet check and the numbering that follow work on the
    // paragraph's current style.
    if (restyle) para->ResetupStyles(sheet);
    if (para->CheckBulletState(sheet))
    {
        para->set_modify_flag();
        result = 1;
    }
    if (allocator && allocator->NumberParagraph(para))
    {
        // A new number also counts as a change of the paragraph's content, unlike a changed bullet
        // state, which just sets the modify flag.
        para->OnContentChanged();
        para->set_modify_flag();
        result = 1;
    }
    return result;
}
