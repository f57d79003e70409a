// Anchored figures of a page's text: the anchor of a floating canvas goes to the text position
// nearest the canvas's top-left corner on its local page.
#include <algorithm>
#include <cstdlib>
#include "document/core/esundo.h"
#include "document/text/esanchoredobj.h"
#include "document/text/escaret.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextsink.h"

void esTopTable::RepositionAnchor(esCvsAnchor* anchor, int local)
{
    esAnchoredObj* canvas = anchor ? anchor->GetAnchoredObj() : nullptr;
    if (!canvas || GetPageCount() <= 0) return;
    local = std::clamp(local, 0, GetPageCount() - 1);
    canvas->SetPage((WORD)local);

    esPara* own = anchor->GetOwnPara();
    const int current = own ? anchor->Pos() : 0;
    if (canvas->GetAnchoredObject()->IsModified()) canvas->RecalcLayout();
    if (canvas->GetWrapMode() <= 4)
        anchor->LayoutTextAround(this);
    else if (IsModified())
        RecalcLayout();
    // The relayout puts every canvas on its anchor's page: this one is placed on local.
    if (local < GetPageCount()) canvas->SetPage((WORD)local);

    esPara* target = own;
    int position = current;
    if (!own || !anchor->IsLocked())
    {
        target = nullptr;
        if (local < GetPageCount())
        {
            const zRect outline = canvas->GetOutlineRect();
            esCaret caret;
            HitTestCaret(outline.left, outline.top, &caret, local, 0);
            if (caret.MakeCanvasAnchorPos(1) && caret.Owner() && caret.Owner()->Is(ES_TYPE_PARA))
            {
                target = static_cast<esPara*>(caret.Owner());
                position = caret.Pos();
            }
        }
        else if (esCell* last = GetLastCell())
        {
            // The text no longer reaches the canvas's page: the end of the text holds it.
            esTextLine* line = last->GetLast();
            if (line && line->Is(ES_TYPE_PARA))
            {
                target = static_cast<esPara*>(line);
                position = target->length();
            }
        }
        if (!target) return;
        if (target == own && std::abs(position - current) <= 1) position = current;
    }
    anchor->OnReposition(target, position);
}

int esTopTable::SetAsAnchorFiture(esAnchoredObj* canvas, int local)
{
    if (!canvas || canvas->GetHost() || !esObject::GetUndo()) return 0;
    auto* anchor = new esCvsAnchor();
    anchor->SetCanvas(canvas);
    canvas->SetPage((WORD)std::max(local, 0));
    RepositionAnchor(anchor, local);
    if (!anchor->GetParent())
    {
        // No text took the anchor: the canvas stays as it was.
        anchor->SetCanvas(nullptr);
        delete anchor;
        return 0;
    }
    if (esTextSink* ui = GetTextSink()) ui->CancelSelection();
    return 1;
}
