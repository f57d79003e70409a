// Fill-in blanks taken apart: what was written into a blank becomes plain text of the line.
#include "document/text/estextline.h"

#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"

void esTextLine::RemoveBlankBoxs(int from, int to, esCaret* caret)
{
    if (from < 0) from = 0;
    if (to > m_nLength) to = m_nLength;
    for (int i = to - 1; i >= from; i--)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->isKindOf(esBlankBox::ID())) continue;
        auto* blank = static_cast<esBlankBox*>(obj);
        // Kept alive past its deletion (the history holds its stored form) for its lines.
        DeleteContent(eRange(this, i, i + 1), 0);
        int at = i;
        blank->EnumTextLines([&](esTextLine* line) {
            at = InsertText(line, at, 0);
            return 0;
        });
        delete blank;
        if (caret && caret->Owner() == this && i < caret->Pos()) caret->OffsetPos(at - i - 1);
    }
}
