// The Backspace key on one line: an ordinary character goes; a template is entered, loses its
// last accent or its right delimiter, or is selected so that the next Backspace deletes it; at
// the start of a template's box the caret goes to the box before or out of the template.
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
// The end of a box's last line.
ePos BoxEnd(esLineBox* box)
{
    esTextLine* last = box ? box->GetLast() : nullptr;
    return last ? ePos(last, last->length(), ES_TRIM_NORMAL) : ePos();
}
} // namespace

int esTextLine::OnKeyBackspace(eRange& range)
{
    if (range.pos1().Owner() != this) return 0;
    const int p = GetSkipPos(range.pos1().Pos(), 7, 1);
    esUndo* undo = esObject::GetUndo();
    if (p > 0)
    {
        const WCHAR c = GetAt(p - 1);
        if (c < 4 || c > 8)
        {
            if (undo)
            {
                int size = 0;
                if (void* block = GetData(p - 1, 1, size, 1)) undo->Rec_Data(this, ES_UNDO_RAW_CHARS, block, size);
            }
            if (m_nLength == 1)
                ClearAllContent(1);
            else
                DeleteForRange(p - 1, p, 1);
            range = eRange(ePos(this, p - 1, ES_TRIM_ROWEND));
            OnChrChange(0, -1);
            OnContentChanged();
            // Forced: the owner learns of the change even where the line was marked already.
            SetModifiedFlags(1);
            return 1;
        }
        esChrObj* obj = GetChrObj(p - 1);
        if (!obj) return 0;
        if (obj->isKindOf(esTmplAcc::ID()))
        {
            esTmplAcc* acc = static_cast<esTmplAcc*>(obj);
            if (acc->GetMarkCount() >= 2)
            {
                acc->RemoveTopChar();
                SetModifiedFlags(1);
                range = eRange(ePos(this, p, ES_TRIM_NORMAL));
            }
            else if (undo)
            {
                int size = 0;
                UpperToChar(p - 1, size, undo);
                SetModifiedFlags(1);
                range = eRange(ePos(this, p, ES_TRIM_NORMAL));
            }
            else
                range = eRange(this, p - 1, p);
            return 1;
        }
        if (obj->isKindOf(esTmplBrace::ID()))
            if (esTextLine* inside = static_cast<esTmplBrace*>(obj)->RemoveBrace(1))
            {
                SetModifiedFlags(1);
                range = eRange(ePos(inside, inside->length(), ES_TRIM_NORMAL));
                return 1;
            }
        if (obj->isKindOf(esTmplBrace::ID()) || obj->isKindOf(esTmplGiant::ID()))
            if (esEquBox* last = static_cast<esTextItem*>(obj)->Last())
                if (last->GetLast())
                {
                    range = eRange(BoxEnd(last));
                    return 1;
                }
        // Selected, so that the next Backspace deletes it visibly.
        range = eRange(this, p - 1, p);
        return 1;
    }
    // At the start of a template's box: back into the box before, else out of the template.
    if (type() != ES_TYPE_EQLINE || m_pPrev) return 0;
    esObject* owner = GetOwnObj();
    esLineBox* box = GetOwnBox();
    if (!owner || !owner->isKindOf(esTextItem::ID()) || !box || !box->isKindOf(esEquBox::ID())) return 0;
    esTextItem* item = static_cast<esTextItem*>(owner);
    if (esEquBox* before = item->Back(static_cast<esEquBox*>(box)))
    {
        if (!before->GetLast()) return 0;
        range = eRange(BoxEnd(before));
        return 1;
    }
    esObject* holder = item->GetParent();
    if (!holder || !holder->isKindOf(esTextLine::ID())) return 0;
    esTextLine* line = static_cast<esTextLine*>(holder);
    const int at = item->Pos();
    const bool empty = item->IsAllBoxEmpty() != 0;
    bool leave = true;
    if (item->isKindOf(esTmplBrace::ID()) && (item->GetStyle() >> 8) && !empty)
    {
        leave = static_cast<esTmplBrace*>(item)->RemoveBrace(0) != nullptr;
        if (leave) item->SetModifiedFlags(1);
    }
    if (leave)
        range = empty ? eRange(line, at, at + 1) : eRange(ePos(line, at, ES_TRIM_NORMAL));
    return 1;
}
