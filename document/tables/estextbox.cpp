// The text box's share: its bounds and the placeholder check after a committed step.
#include "document/tables/estextbox.h"
#include <algorithm>
#include "base/zobject.h"
#include "document/text/escaret.h"
#include "document/edit/estextui.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/segments/essegplaceholder.h"
#include "document/shapes/esshapeholder.h"

const WCHAR esTextBox::classid_esTextBox[] = u"esTextBox";
ZOBJECT_IDENTITY(esTextBox, esParaBox)

esTextBox::~esTextBox()
{
    if (m_pUI) m_pUI->SetTextUI(nullptr);
}

esCaret* esTextBox::HitTestCaret(zPoint pt, esCaret* caret)
{
    if (!caret) caret = new esCaret();
    if (IsModified()) return caret;
    const zPoint inside(std::clamp<int>(pt.x, m_nX, m_nX + std::max(m_nWidth, 0)),
                        std::clamp<int>(pt.y, m_nY, m_nY + std::max(m_nHeight, 0)));
    // No remembered x: the next vertical move aims at where the click landed.
    caret->m_nRemX = esCaret::kUnsetX;
    HitTestCaretPos(zPoint(inside.x - m_nX, inside.y - m_nY), caret, -1);
    return caret;
}

RECT esTextBox::GetBounds() const
{
    return RECT{m_nX - m_wHorzMargin, m_nY - m_wVertMargin, m_nX + m_nWidth + m_wHorzMargin,
                m_nY + m_nHeight + m_wVertMargin};
}

int esTextBox::CheckHolderToObject()
{
    esTextLine* first = GetFirst();
    const esPara* para = dynamic_cast<const esPara*>(first);
    if (!first || (first == GetLast() && para && para->length() == 0)) return 0;
    esObject* holder = GetParent();
    if (!holder || holder->type() != ES_SEG_PLACEHOLDER_EMPTY) return 0;
    auto* seg = dynamic_cast<esSegPlaceHolder*>(holder);
    if (!seg || !seg->GetHolderBox() || seg->GetTextBox() != this) return 0;
    esUndo* undo = esObject::GetUndo();
    if (undo) undo->Rec_Data(seg, ES_UNDO_PLACEHOLDER_FILL, nullptr, 0);
    seg->MarkFilled();
    // The holding shape now carries content like any holder.
    if (auto* shape = dynamic_cast<esShapeHolder*>(seg->GetParent())) shape->SetFlags(ES_HOLDER_FLAGS, undo);
    return 1;
}
