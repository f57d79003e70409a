// After a formula is inserted the caret goes into the first empty line of its templates' boxes.
#include <algorithm>
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
// The range's end lies beyond the line's end: in a later line, or past the last index.
bool EndsBeyond(const eRange& range, const esTextLine* line)
{
    const ePos& end = range.pos2();
    if (end.Owner() == line) return end.Pos() > line->length() || end.PosEx() > line->length();
    for (const esTextLine* l = line->m_pNext; l; l = l->m_pNext)
        if (l == end.Owner()) return true;
    return false;
}
} // namespace

int esTextLine::SetCaretToEqBox(esCaret& caret, const eRange& range)
{
    if (m_nLength == 0)
    {
        caret.Reset(this, 0, ES_TRIM_NORMAL);
        return 1;
    }
    const int from = range.pos1().Owner() == this ? std::max(range.pos1().Pos(), 0) : 0;
    const int to = range.pos2().Owner() == this ? std::min(range.pos2().Pos(), m_nLength) : m_nLength;
    for (int i = from; i < to; i++)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        esTextItem* item = static_cast<esTextItem*>(obj);
        for (int k = 0; k < item->GetBoxCount(); k++)
        {
            esEquBox* box = item->box(k);
            esTextLine* first = box ? box->GetFirst() : nullptr;
            if (!first) continue;
            // The range reaches the box's last line, so that the box is searched downwards.
            esTextLine* last = box->GetLast();
            if (first->SetCaretToEqBox(caret, eRange(ePos(first, 0, ES_TRIM_NORMAL), ePos(last, last->length(), ES_TRIM_AFTER))))
                return 1;
        }
    }
    if (m_pNext && EndsBeyond(range, this))
        return m_pNext->SetCaretToEqBox(caret, eRange(ePos(m_pNext, 0, ES_TRIM_NORMAL), range.pos2()));
    return 0;
}
