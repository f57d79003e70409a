// A paragraph's formatting commands: alignment, bullets and outline levels. The paragraph never
// edits its style in place: a clone takes the change, a model of the new classification may
// complete it, and the clone goes into the sheet's list with the old index recorded.
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/eslinebox.h"
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/style/esstylelists.h"

namespace
{
// The learning modes of the commands: a bullet change takes the model's bullet (bits 4 and 8)
// and its flags; a level change the model's flags and indent.
const WORD kParaModeBullet = 13;
const WORD kParaModeLevel = 9;

int ParaFormatAltDown()
{
    return (::GetKeyState(VK_MENU) & 0x8000) ? 1 : 0;
}
} // namespace

int esPara::ApplyModifier(esStyleSheet* sheet, esParaModifier& modifier, esUndo* undo)
{
    const int changed = ResetParaStyle(sheet, modifier, undo);
    // Without a history ResetParaSIdx has no sheet to tell; the composition follows here.
    if (changed && !undo) OnParaStyleChanged(sheet);
    return changed;
}

void esPara::OnSetHorzAlign(esStyleSheet* sheet, int align)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own || own->GetHorzAlign() == align) return;
    esParaStyle* clone = own->Clone();
    clone->SetHorzAlign(align);
    esParaModifier modifier(this, clone);
    if (!ParaFormatAltDown())
    {
        ESCOMPOS word;
        clone->MakeCompos(word, this, sheet);
        if (const esParaModel* model = GetParaModel(sheet, word, nullptr))
        {
            // Alignment changes the layout only: a bold title centred stays bold.
            ModifyStyle(modifier, model, sheet, word, 0, m_pUndo, true);
            if (modifier.m_pStyle) modifier.m_pStyle->SetHorzAlign(align);
        }
    }
    ApplyModifier(sheet, modifier, m_pUndo);
}

void esPara::OnSetBullet(esStyleSheet* sheet, int type)
{
    if (!sheet) return;
    if (type >= 0)
    {
        if (IsChoiPara()) type = 0;
        OnBulletChange(type == QueryBulletType(sheet) ? 0 : (UINT)type, sheet);
        return;
    }
    // A head shown as the paragraph's tag goes; without one the paragraph gets a head.
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return;
    if (m_pLineHead && m_pLineHead->GetParaTag() && own->m_wAutoHead)
    {
        esParaStyle* clone = own->Clone();
        clone->m_wAutoHead = 0;
        ApplyStyleClone(sheet, clone, m_pUndo);
        return;
    }
    OnSetHeader(sheet);
}

void esPara::OnBulletChange(UINT type, esStyleSheet* sheet)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return;
    ESCOMPOS word = m_compos;
    word.set_bullet((int)type);
    // A neighbour of the same kind with that bullet kind is the model, else the sheet's.
    const esParaLine* like = EnumNearbyParagraphs([&](esPara* p) { return p->GetCompos().CheckBullet(word) ? 1 : 0; });
    const esParaModel* model = like ? sheet->ToModel(like) : sheet->GetBulletModel(word, this);
    if (!model) return;
    esParaModifier modifier(this, own->Clone());
    ModifyStyle(modifier, model, sheet, word, kParaModeBullet, m_pUndo);
    ApplyModifier(sheet, modifier, m_pUndo);
}

void esPara::OnSetHeader(esStyleSheet* sheet)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return;
    WORD head = 0, best = 0;
    EnumNearbyParagraphs([&](esPara* p) {
        const esParaStyle* style = p->GetStyle(sheet);
        const WORD index = style ? style->m_wAutoHead : 0;
        const esBultStyle* bullet =
            index && index < sheet->m_bulletSheet.GetCount() ? sheet->m_bulletSheet[index] : nullptr;
        if (!bullet || !bullet->IsParaTag()) return 0;
        const WORD grade = m_compos.CheckParaType(p->GetCompos());
        // The earlier paragraph wins ties.
        if (head && grade <= best) return 0;
        best = grade;
        head = index;
        return 0;
    });
    if (best != 2)
    {
        const WORD similar = sheet->FindSimilaHead(head, m_compos, best);
        head = similar ? similar : sheet->MakeDefaultHead(m_compos, m_nLength ? GetFontAt(0) : m_wFont);
    }
    if (!head || head == own->m_wAutoHead) return;
    esParaStyle* clone = own->Clone();
    clone->m_wAutoHead = head;
    ApplyStyleClone(sheet, clone, m_pUndo);
}

int esPara::RemoveBullet()
{
    esStyleSheet* sheet = m_pUndo ? m_pUndo->GetStyleSheet() : nullptr;
    const esParaStyle* own = GetStyle(sheet);
    if (!sheet || !own || !own->m_wBullet) return 0;
    esParaStyle* clone = own->Clone();
    clone->m_wBullet = 0;
    return ApplyStyleClone(sheet, clone, m_pUndo);
}

int esPara::ApplyLevelClone(esParaStyle* clone, esStyleSheet* sheet, int flag, esUndo* undo, int raise)
{
    if (!flag) return ApplyStyleClone(sheet, clone, undo);
    ESCOMPOS word;
    clone->MakeCompos(word, this, nullptr);
    word.set_bullet(GetBulletType());
    esParaModifier modifier(this, clone);
    const esParaModel* model = GetParaModel(sheet, word, nullptr);
    if (raise >= 0 && (!model || !(model->GetFlags() & 4)))
    {
        // A step of the outline: a neighbour already at that level of that kind teaches it, else
        // the sheet's level model in the font of the model found first.
        const WORD font = model ? model->m_wFont : 0xFFFF;
        const esParaLine* like = EnumNearbyParagraphs([&](esPara* p) {
            const ESCOMPOS c = p->GetCompos();
            return c.level() == word.level() && c.examhead() == word.examhead() && c.position() == word.position() &&
                           c.nature() == word.nature()
                       ? 1
                       : 0;
        });
        model = like ? sheet->ToModel(like) : sheet->GetLevelModel(raise ? 1 : -1, clone, word, font);
    }
    if (!model) return AdjustStyle(modifier, sheet, undo, 0);
    ModifyStyle(modifier, model, sheet, word, kParaModeLevel, undo);
    return ApplyModifier(sheet, modifier, undo);
}

int esPara::ResetLevel(BYTE level, esStyleSheet* sheet, int flag, esUndo* undo)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own || level > 7 || own->GetLevel() == level) return 0;
    esParaStyle* clone = own->Clone();
    clone->SetLevel(level);
    return ApplyLevelClone(clone, sheet, flag, undo, -1);
}

int esPara::OnAdjustLevel(int raise, esStyleSheet* sheet, int flag, esUndo* undo)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    esParaStyle* clone = own->Clone();
    if (!(raise ? clone->RaiseLevel() : clone->ReduceLevel()))
    {
        delete clone;
        return 0;
    }
    return ApplyLevelClone(clone, sheet, flag, undo, raise ? 1 : 0);
}

// ---------------------------------------------------------------- paragraph types

int esPara::ApplyTypeClone(esParaStyle* clone, esStyleSheet* sheet, WORD mode)
{
    esUndo* undo = m_pUndo;
    if (ParaFormatAltDown()) return ApplyStyleClone(sheet, clone, undo);
    // A model of the new kind supplies the rest of the format.
    ESCOMPOS word;
    clone->MakeCompos(word, this, sheet);
    esParaModifier modifier(this, clone);
    if (const esParaModel* model = GetParaModel(sheet, word, nullptr))
        ModifyStyle(modifier, model, sheet, word, mode, undo);
    return ApplyModifier(sheet, modifier, undo);
}

// ---------------------------------------------------------------- moving paragraphs

namespace
{
// The undo data of a move: the box the lines left, the line before them there (0: none) and
// the last moved paragraph, by undo identifier.
const WORD kUndoParaMove = 0x511F;

void RenumberMovedLines(esLineBox* box)
{
    UINT order = 0;
    for (esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext) l->m_nOrder = order++;
}
} // namespace

void esPara::MoveBlockNextTo(esTextLine* last, esTextLine* target, int after, esUndo* undo)
{
    esLineBox* from = GetOwnBox();
    esLineBox* to = target ? target->GetOwnBox() : nullptr;
    if (!from || !to || !last) return;
    if (undo)
    {
        int* data = (int*)malloc(3 * sizeof(int));
        if (data)
        {
            data[0] = from->GetID(0);
            data[1] = m_pPrev ? m_pPrev->GetID(0) : 0;
            data[2] = last->GetID(0);
            undo->Rec_Data(this, kUndoParaMove, data, 3 * sizeof(int));
        }
    }
    from->DetachLines(this, last);
    to->InsertTextLines(target, this, last, after);
    RenumberMovedLines(from);
    if (to != from) RenumberMovedLines(to);
}

int esPara::UndoBlockMove(void* data, int size)
{
    if (!data || size < 3 * (int)sizeof(int)) return 0;
    esUndo* undo = GetUndo();
    int* ids = static_cast<int*>(data);
    esObject* to = undo ? undo->GetAt(ids[0]) : nullptr;
    esObject* prev = ids[1] && undo ? undo->GetAt(ids[1]) : nullptr;
    esObject* last = undo ? undo->GetAt(ids[2]) : nullptr;
    esLineBox* from = GetOwnBox();
    if (!to || !to->isKindOf(esLineBox::ID()) || !last || !last->isKindOf(esTextLine::ID()) || !from) return 0;
    if (ids[1] && (!prev || !prev->isKindOf(esTextLine::ID()))) return 0;
    // The data now names where the lines stand, for the redo.
    ids[0] = from->GetID(0);
    ids[1] = m_pPrev ? m_pPrev->GetID(0) : 0;
    esLineBox* box = static_cast<esLineBox*>(to);
    esTextLine* tail = static_cast<esTextLine*>(last);
    from->DetachLines(this, tail);
    if (prev)
        box->InsertTextLines(static_cast<esTextLine*>(prev), this, tail, 1);
    else
        box->InsertTextLines(box->GetFirst(), this, tail, 0);
    RenumberMovedLines(from);
    if (box != from) RenumberMovedLines(box);
    return 1;
}
