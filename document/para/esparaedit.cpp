// The paragraph's editing operations: Enter inside and at the start of a paragraph, Backspace at
// its start, and the small clean-ups the typing keys make (breaks, alignment, indent, leading
// numbers, trailing characters). The text line does the character work; here the paragraph
// style follows, always through a clone handed to the sheet's list, so that the style change is
// one undo record of the index.
#include "document/para/espara.h"
#include "document/core/esundo.h"
#include "document/edit/escaret.h"
#include "document/para/esparamodel.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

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
        ApplyStyleClone(sheet, style, m_pUndo);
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
    return esTextLine::LinkToBackLine(sheet, caret);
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
