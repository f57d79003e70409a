// The paragraph's editing operations: Enter inside and at the start of a paragraph, Backspace at
// its start, and the small clean-ups the typing keys make (breaks, alignment, indent, leading
// numbers, trailing characters). The text line does the character work; here the paragraph
// style follows, always through a clone handed to the sheet's list, so that the style change is
// one undo record of the index.
#include "document/para/espara.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/para/esparamodel.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include "document/style/esindentstyle.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"
#include "document/exam/esques.h"
#include "document/doc/esbasedoc.h"
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/tables/esparabox.h"

namespace
{
// The sheet an edit works with: the open history's, else the paragraph's owner's.
esStyleSheet* EditSheet(const esPara* para, esUndo* undo)
{
    if (undo && undo->GetStyleSheet()) return undo->GetStyleSheet();
    return para->LayoutSheet(nullptr);
}

// The nature a title's new paragraph takes: the follower of the model for its composition.
int FollowerNature(esStyleSheet* sheet, const ESCOMPOS& compos)
{
    const esParaModel* model = sheet->FindModel(compos);
    return model ? model->GetCompos().follower() : 0;
}

// Deletes the first count characters, highest first so that the indexes stay valid; codes 0
// to 3 (anchors of the paragraph's marks) stay where they are.
void DeleteLeading(esPara* para, int count)
{
    if (count > para->length()) count = para->length();
    for (int i = count - 1; i >= 0; i--)
        if (para->GetAt(i) > 3) para->DeleteContent(eRange(para, i, i + 1), 1);
}
} // namespace

void esPara::OnParaStyleChanged(esStyleSheet* sheet)
{
    const esParaStyle* style = GetStyle(sheet);
    if (style) style->MakeCompos(m_compos, this, sheet);
}

int esPara::ApplyStyleClone(esStyleSheet* sheet, esParaStyle* clone, esUndo* undo)
{
    if (!sheet || !clone)
    {
        delete clone;
        return 0;
    }
    const int index = sheet->m_paraSheet.GetIndex(clone);
    if (index < 0) return 0;
    const int changed = ResetParaSIdx((WORD)index, undo);
    // Without a history ResetParaSIdx has no sheet to tell; the composition follows here.
    if (changed) OnParaStyleChanged(sheet);
    return changed;
}

esTextLine* esPara::BreakAt(int pos, WORD breaks, esUndo* undo)
{
    if (pos < 0) pos = 0;
    if (pos > m_nLength) pos = m_nLength;
    esStyleSheet* sheet = EditSheet(this, undo);
    if (!sheet) return nullptr;
    esTextLine* line = esTextLine::BreakAt(pos, 0, undo);
    if (!line || !line->isKindOf(esPara::ID())) return nullptr;
    esPara* next = static_cast<esPara*>(line);
    next->CopyStylesFrom(this);
    next->m_nOrder = m_nOrder;

    const esParaStyle* own = GetStyle(sheet);
    if (!own) return next;
    esParaStyle* style = own->Clone();
    style->m_wAutoHead = 0;
    style->RemoveControls();
    const WORD brk = (WORD)(breaks & 0x3000);
    style->SetBreaks(brk == 0x3000 ? 0 : brk);
    if (style->IsTitle())
    {
        style->SetNature(FollowerNature(sheet, m_compos));
        style->m_wBullet = 0;
    }
    else if (m_compos.IsExam())
    {
        // The head mark stays with the question's first paragraph; the new one joins no question.
        style->EraseExamHead();
        next->BindQues(nullptr);
    }
    else
        style->m_wBullet = sheet->m_bulletSheet.NormalStyle(style->m_wBullet);
    if (style->GetNature() != own->GetNature())
    {
        style->m_wTab = 0;
        style->SetColumns(0);
    }
    style->m_wDropcap = 0;
    next->ApplyStyleClone(sheet, style, next->length() ? undo : nullptr);
    next->NormalExams(sheet, undo);
    return next;
}

esTextLine* esPara::BreakAtFirst(WORD breaks, esUndo* undo)
{
    esStyleSheet* sheet = EditSheet(this, undo);
    const esParaStyle* own = GetStyle(sheet);
    const int nature = GetNature();
    int kind = 0;
    if (IsQueHead())
        kind = (breaks == 0 && GetBulletType() == 0) ? nature : 0;
    else if (own && own->IsTitle())
        kind = FollowerNature(sheet, m_compos);
    else if (nature & 8)
    {
        const esPara* prev = back();
        kind = (IsExam() || (prev && prev->GetNature() == nature)) ? nature : 0;
    }

    esTextLine* line = esTextLine::BreakAtFirst(0, undo);
    if (!line) return nullptr;
    if (!line->isKindOf(esPara::ID()) || !own) return line;
    esPara* before = static_cast<esPara*>(line);
    before->CopyStylesFrom(this);

    esParaStyle* style = own->Clone();
    if (style->IsExamHead() && kind == 8) style->EraseExamHead();
    if (style->GetNature() != kind)
    {
        esParaStyle* plain = own->Clone();
        plain->SetColumns(0);
        plain->m_wBullet = 0;
        plain->m_wAutoHead = 0;
        plain->m_wDropcap = 0;
        plain->RemoveControls();
        if (kind == own->GetNature())
        {
            if (own->m_wBullet)
            {
                plain->SetLevel(0);
                plain->m_wTab = 0;
            }
        }
        else
            plain->SetNature(kind);
        before->ApplyStyleClone(sheet, plain, nullptr);
    }
    if (breaks != own->GetBreaks()) style->SetBreaks((WORD)(breaks & 0x3000));
    if (style->IsEqual(own))
        delete style;
    else
    {
        ApplyStyleClone(sheet, style, m_pUndo);
        if (breaks && m_compos.IsDependentType()) NormalExams(sheet, m_pUndo);
    }
    return before;
}

esTextLine* esPara::LinkToBackLine(esStyleSheet* sheet, esCaret* caret)
{
    if (!m_pPrev || IsInvisiable(1) || m_pPrev->IsInvisiable(1)) return nullptr;
    if (!sheet) sheet = LayoutSheet(nullptr);
    const esParaStyle* own = GetStyle(sheet);
    if (own && own->GetBreaks())
    {
        // The first Backspace only takes the break away; the next one joins.
        esParaStyle* style = own->Clone();
        style->SetBreaks(0);
        ApplyStyleClone(sheet, style, m_pUndo);
        return nullptr;
    }
    esPara* prev = back();
    if (prev && prev->length() == 0 && !prev->GetLineHead() && prev->GetBulletType() == 0 && prev->GetNature() < 8 &&
        GetNature() != 0 && prev->GetNature() != GetNature())
    {
        // An empty paragraph in front of another kind of paragraph goes instead of the join,
        // so that this paragraph keeps its kind.
        if (caret && caret->Owner() == prev) caret->Reset(this, 0, ES_TRIM_NORMAL);
        if (m_pUndo) prev->SetUnDelInfo();
        prev->Detach();
        delete prev;
        SetModifiedFlags(0);
        return this;
    }
    const int oldLength = m_pPrev->length();
    esTextLine* joined = esTextLine::LinkToBackLine(sheet, caret);
    if (joined && joined == prev && prev->length() > oldLength && sheet)
    {
        // The joined text takes the paragraph's own font, as far as the shield lets it.
        if (const esFont* font = sheet->GetStyleObj(prev->m_wFont))
            prev->ModifyFonts(font, 0x81F3C10, esFontSheet::get_shield(0xFFFFFFFF) | 0x80038054, sheet,
                              eRange(prev, oldLength, prev->length()), m_pUndo);
    }
    if (joined && joined->isKindOf(esPara::ID())) static_cast<esPara*>(joined)->NormalExams(sheet, m_pUndo);
    return joined;
}

int esPara::ResetBreakMark(esStyleSheet* sheet, WORD breaks, esUndo* undo)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own || own->GetBreaks() == (breaks & 0x3000)) return 0;
    esParaStyle* style = own->Clone();
    style->SetBreaks(breaks);
    return ApplyStyleClone(sheet, style, undo ? undo : m_pUndo);
}

int esPara::SetAlignForBackspace(esStyleSheet* sheet)
{
    if (IsHidden() || !m_pFirstRow) return 0;
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    const int align = own->GetHorzAlign();
    if (align != 2 && align != 3) return 0;
    esParaStyle* style = own->Clone();
    style->SetHorzAlign(align - 1);
    ApplyStyleClone(sheet, style, m_pUndo);
    return 1;
}

int esPara::AutoIndent()
{
    esStyleSheet* sheet = LayoutSheet(nullptr);
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    esParaStyle* style = own->Clone();
    if (own->IsHanging() || own->m_wBullet)
    {
        style->ErodeIndent(sheet, m_wFont);
        style->Remove(2);
    }
    else
        // Two characters: a negative indent word is a percentage of the font height.
        style->SetIndent(sheet, -200, 0);
    return ApplyStyleClone(sheet, style, m_pUndo);
}

void esPara::RemoveChars(esStyleSheet* sheet, int count, int dropBullet)
{
    if (count < 0) return;
    const esParaStyle* own = GetStyle(sheet);
    if (dropBullet && own && own->m_wBullet && own->m_wBullet != 0xFFFF)
    {
        esParaStyle* style = own->Clone();
        style->m_wBullet = 0;
        ApplyStyleClone(sheet, style, m_pUndo);
    }
    DeleteLeading(this, count);
}

void esPara::RemoveHeadNumber()
{
    int i = 0;
    while (i < m_nLength && (GetAt(i) < 8 || (GetAt(i) >= u'0' && GetAt(i) <= u'9'))) i++;
    if (i < m_nLength && (GetAt(i) == u'.' || GetAt(i) == 0xFF0E)) DeleteLeading(this, i + 1);
}

void esPara::RemoveLastChar(WCHAR ch)
{
    int end = m_nLength;
    while (end > 0 && GetAt(end - 1) == ch) end--;
    if (end < m_nLength) DeleteContent(eRange(this, end, m_nLength), 1);
}

int esPara::OnBackAtBeginning(const ePos& pos)
{
    esUndo* undo = m_pUndo;
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
    if (pos.Owner() != this || pos.Pos() != 0 || !sheet || IsInvisiable(1)) return 0;
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (pos.IsFirstPos())
    {
        if (SetAlignForBackspace(sheet)) return 1;
        if (own->m_wAutoHead)
        {
            // With Shift the head goes from every paragraph of this kind in the box.
            esObject* parent = GetParent();
            if (shift && parent && parent->isKindOf(esParaBox::ID()))
                static_cast<esParaBox*>(parent)->RemoveHeader(sheet, GetFeature(), own->m_wAutoHead);
            else
            {
                esParaStyle* style = own->Clone();
                style->m_wAutoHead = 0;
                ApplyStyleClone(sheet, style, undo);
            }
            CheckBulletState(sheet);
            return 1;
        }
        const esBultStyle* shown = m_pLineHead && m_pLineHead->GetBullet() ? m_pLineHead->GetBullet()->GetStyle() : nullptr;
        if (shift && shown && shown->IsAutomatic())
        {
            const WORD header = sheet->GetAutoHead(m_compos);
            if (header && sheet->RemoveAutoHeader(GetFeature(), header, undo))
            {
                if (esBaseDoc* doc = sheet->GetEpDocument()) doc->OnParaStyleChanged(0x100000);
                return 1;
            }
        }
    }
    else if (GetBulletType())
    {
        // The caret stands behind the bullet: the bullet goes first.
        OnBulletChange(0, sheet);
        CheckBulletState(sheet);
        return 1;
    }
    if (own->GetLevel())
    {
        if (!OnAdjustLevel(0, sheet, 1, undo)) return 0;
        NormalExams(sheet, undo);
        return 1;
    }
    own = GetStyle(sheet);
    const esIndentStyle* indent = own ? sheet->m_indentSheet[own->m_wIndent] : nullptr;
    if (own && !own->IsHanging() && indent && indent->m_nSpecial)
    {
        esParaStyle* style = own->Clone();
        style->SetIndent(sheet, 0, 0);
        esParaModifier modifier(this, style);
        if (ResetParaStyle(sheet, modifier, undo)) return 1;
    }
    if (ResetBreakMark(sheet, 0, undo)) return 1;
    return RemoveEmptyBefore(sheet, undo);
}

int esPara::RemoveEmptyBefore(esStyleSheet* sheet, esUndo* undo)
{
    esPara* prev = back();
    const esParaStyle* before = prev ? prev->GetStyle(sheet) : nullptr;
    if (!prev || prev->length() || !before) return 0;
    ESCOMPOS word;
    before->MakeCompos(word, prev, sheet);
    if (!word.IsContents() || before->m_wBullet) return 0;
    const WORD breaks = before->GetBreaks();
    if (undo) prev->SetUnDelInfo();
    prev->Detach();
    delete prev;
    SetModifiedFlags(0);
    // The breaks of the line that went stay with this one.
    if (breaks)
        if (const esParaStyle* own = GetStyle(sheet))
        {
            esParaStyle* style = own->Clone();
            style->SetBreaks(breaks);
            ApplyStyleClone(sheet, style, undo);
        }
    return 1;
}

namespace
{
// Type codes of the inline objects answers clear.
const WORD kTypeBlankBox = 16;
const WORD kTypeTmplBox = 48;

// The move records keep the box the lines came from by its undo identifier.
const WORD kUndoMoveBefore = 0xF001;
const WORD kUndoMoveAfter = 0xF002;

void RecordMove(esPara* para, esLineBox* from, WORD code, esUndo* undo)
{
    if (!undo || !from) return;
    int* block = (int*)malloc(sizeof(int));
    if (!block) return;
    *block = from->GetID(0);
    undo->Rec_Data(para, code, block, sizeof(int));
}

// Gives the moved lines their new box: parent, drawing owner and the modified mark.
void Adopt(esTextLine* first, esTextLine* last, esLineBox* box)
{
    for (esTextLine* l = first; l; l = l->m_pNext)
    {
        l->SetParent(box);
        l->SetModifiedFlags(0);
        if (l == last) break;
    }
}
} // namespace

void esPara::MoveAfterItemsTo(esLineBox* box, esUndo* undo)
{
    esLineBox* parent = GetOwnBox();
    if (!box || !parent || box == parent) return;
    RecordMove(this, parent, kUndoMoveAfter, undo);
    // Anchored graphics belong to the main table's pages: lines moving to another main table
    // take theirs along.
    const bool otherMain = parent->GetMainTable(0) != box->GetMainTable(0);
    esTextLine* last = parent->GetLast();
    esTextLine* tail = box->GetLast();
    UINT order = tail ? tail->m_nOrder : 0;
    parent->DetachLines(this, last);
    box->InsertTextLines(tail, this, last, 1);
    Adopt(this, last, box);
    for (esTextLine* l = this; l; l = l->m_pNext)
    {
        l->m_nOrder = ++order;
        if (otherMain) l->CheckGraphisOwner();
    }
    if (undo) NormalExams(nullptr, undo);
    parent->SetModifiedFlags(0);
    box->SetModifiedFlags(0);
}

void esPara::MoveBefreItemsto(esLineBox* box, esUndo* undo)
{
    esLineBox* parent = GetOwnBox();
    if (!box || !parent || box == parent) return;
    RecordMove(this, parent, kUndoMoveBefore, undo);
    esTextLine* first = parent->GetFirst();
    parent->DetachLines(first, this);
    box->InsertTextLines(box->GetFirst(), first, this, 0);
    Adopt(first, this, box);
    parent->SetModifiedFlags(0);
    box->SetModifiedFlags(0);
}

int esPara::UndoMove(WORD code, void* data, int size)
{
    if (!data || size < (int)sizeof(int)) return 0;
    esUndo* undo = GetUndo();
    esObject* from = undo ? undo->GetAt(*static_cast<int*>(data)) : nullptr;
    esLineBox* current = GetOwnBox();
    if (!from || !from->isKindOf(esLineBox::ID()) || !current) return 0;
    // The way back is the same move into the box the lines came from; the data now names the
    // box they leave, for the redo.
    *static_cast<int*>(data) = current->GetID(0);
    if (code == kUndoMoveAfter)
        MoveAfterItemsTo(static_cast<esLineBox*>(from), nullptr);
    else
        MoveBefreItemsto(static_cast<esLineBox*>(from), nullptr);
    return 1;
}

int esPara::RemoveAddition(UINT nature, esCaretKeeper* keeper)
{
    if ((int)nature == GetNature())
    {
        if (m_nLength) DeleteContent(eRange(this, 0, m_nLength), 1);
        return -1;
    }
    if (nature != 9) return 0;
    int count = 0;
    for (int i = m_nLength - 1; i >= 0; i--)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj) continue;
        // A choice box loses its answer but reports no change of the text.
        if (obj->isKindOf(esChoiBox::ID()))
        {
            if (static_cast<esChoiBox*>(obj)->Clear()) count++;
            continue;
        }
        if (!obj->isKindOf(esTextItem::ID())) continue;
        const WORD type = obj->type();
        if ((type == kTypeBlankBox || type == kTypeTmplBox) && static_cast<esTextItem*>(obj)->Clear(keeper))
            count++;
    }
    if (count) SetModifiedFlags(0);
    return count;
}

int esPara::RemoveEmpyLines(const eRange& range, esCaret* caret, int onlyAfterEmpty)
{
    if (!m_compos.perfected()) return 0;
    if (m_nLength)
    {
        // A paragraph with text passes the clean-up on to the tables it anchors in the range.
        const int from = range.GetLine1() == this ? std::max(range.GetStart(), 0) : 0;
        const int to = range.GetLine2() == this ? std::min(range.GetEnd(), m_nLength) : m_nLength;
        int removed = 0;
        for (int i = from; i < to; i++)
        {
            if (GetAt(i) != ES_CHR_TABLE_ANCHOR) continue;
            esDataTable* table = GetTable(i);
            if (!table) continue;
            // Gathered first: the walk must not run over lines that go.
            std::vector<esPara*> lines;
            table->EnumParagraphs(LayoutSheet(nullptr), [&lines](esPara* p) {
                lines.push_back(p);
                return 0;
            }, 0);
            for (esPara* p : lines) removed += p->RemoveEmpyLines(eRange(p, 0, p->length()), caret, onlyAfterEmpty);
        }
        return removed;
    }
    if (!m_pPrev && !m_pNext) return 0;
    if (m_compos.bullet() || m_compos.examhead() || GetNature() == 11) return 0;
    if (onlyAfterEmpty && (!m_pPrev || m_pPrev->length() || m_pPrev->GetBulletType())) return 0;
    if (caret) caret->OnDelLine(this);
    SetModifiedFlags(0);
    if (m_pUndo) SetUnDelInfo();
    DeleteSlef(0, 0);
    return 1;
}

void esPara::InsertChoice(esStyleSheet* sheet, int index, esUndo* undo)
{
    if (!sheet) sheet = LayoutSheet(nullptr);
    if (!sheet) return;
    if (index < 0) index = 0;
    if (index > m_nLength) index = m_nLength;
    // A full object list refuses the choice, which then stays ours to delete.
    std::unique_ptr<esChoice> choice(new esChoice());
    choice->CreateItem(0, sheet);
    if (!AddChrObj(choice.get(), index, undo)) return;
    choice.release();
    SetModifiedFlags(0);
}

void esPara::TakeQues(esQues* ques)
{
    if (m_pQues == ques) return;
    if (m_pQues) m_pQues->Unbind(this);
    m_pQues = ques;
}

void esPara::NormalExams(esStyleSheet* sheet, esUndo* undo)
{
    if (!sheet) sheet = EditSheet(this, undo);
    if (!sheet) return;
    esPara* prev = back();
    for (esPara* p = this; p; prev = p, p = p->next())
    {
        const esParaStyle* style = p->GetStyle(sheet);
        if (!style || !style->IsDependentType())
        {
            if (p == this) continue;
            break;
        }
        if (prev && prev->IsExam())
        {
            const bool sameBelong = prev->GetBelong() == p->GetBelong();
            if (sameBelong)
                p->OnParaStyleChanged(sheet);
            else
            {
                // The part belongs where the question before it stands; the model of that word
                // completes its style.
                ESCOMPOS word = p->m_compos;
                word.set_position(prev->GetBelong());
                p->OnComposChange(word, sheet, m_pUndo, 0);
                if (p->GetBelong() != prev->GetBelong()) p->m_compos.set_position(prev->GetBelong());
                p->SetModifiedFlags(0);
            }
            p->TakeQues(prev->m_pQues);
            if (sameBelong) break;
        }
        else
        {
            // Nothing to depend on: the paragraph becomes body text.
            esParaStyle* body = style->Clone();
            body->SetNature(0);
            p->ApplyStyleClone(sheet, body, undo);
            p->TakeQues(nullptr);
        }
    }
}
