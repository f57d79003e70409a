// Canvases put into the text at the caret: a picture on a canvas of its own that flows with the
// text as one large character (an in-text object owning the canvas).
#include "document/edit/estextui.h"

#include <algorithm>
#include <memory>

#include "document/canvas/escanvas.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"
#include "document/edit/estextui_embed.h"
#include "document/para/espara.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/epos.h"

namespace
{
// A picture keeps this margin on every side of its canvas.
const int kInsertImageInset = 400;
// What a picture leaves of the page's text height, and the least height it is scaled to.
const int kInsertImageSpare = 800;

} // namespace

esCanvas* esTextUI::InsertImage(esImageObj* picture)
{
    if (!picture || !picture->GetImage() || !m_pSheet) return nullptr;
    // Our own reference for the call: the caller's entry may go with the deleted selection.
    std::unique_ptr<esImageObj> held(picture->Clone());
    const int state = GetSelState();
    if (state != 0 && state != 1) return nullptr;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA) return nullptr;
    if (state != 0)
    {
        DeleteSel(1, 0);
        line = caret().Owner();
        if (!line || line->type() != ES_TYPE_PARA) return nullptr;
    }
    auto* para = static_cast<esPara*>(line);
    const int pos = caret().Pos();

    zSize size;
    {
        esImage image(held.get());
        size = image.GetLagicSize();
    }
    int cx = size.cx, cy = size.cy;
    const int usable = para->GetUsebleWidth(pos, m_pSheet);
    if (cx > usable && cx > 0)
    {
        cy = (int)((double)usable / cx * cy);
        cx = usable;
    }
    esObject* main = para->GetMainTable(0);
    if (main && main->type() == ES_TYPE_TOPTABLE && main->isKindOf(esTopTable::ID()))
    {
        const auto* top = static_cast<const esTopTable*>(main);
        const RECT area = top->GetClientRect();
        const int taken = (WORD)top->m_wTopMargin + (WORD)top->m_wBottomMargin + (WORD)top->m_wLineWidth;
        const int limit =
            std::max(kInsertImageSpare, (int)(area.bottom - area.top) - taken - kInsertImageSpare);
        if (cy > limit && limit > 0)
        {
            cx = (int)((double)cx * limit / cy);
            cy = limit;
        }
    }

    esImageObj* entry = esImageObj::SafeAdd(m_pSheet, held.release());
    if (!entry || entry->m_wIndex == 0xFFFF) return nullptr;
    const RECT frame{kInsertImageInset, kInsertImageInset, cx + kInsertImageInset, cy + kInsertImageInset};
    auto* holder = new esShapeHolder(entry->m_wIndex, m_pSheet, &frame, nullptr);
    auto* canvas = new esCanvas();
    canvas->AddItem(holder, 1);
    return esEmbedNewCanvas(*this, canvas, para, pos);
}

int esTextUI::InsertCanvas(esCanvas* canvas, int index)
{
    if (!canvas || !m_pSheet) return 0;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA) return 0;
    // A typed completion key (or a selection) goes first.
    OnPreInsert(index);
    line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA) return 0;
    auto* para = static_cast<esPara*>(line);
    const int pos = caret().Pos();
    // Refused: the canvas stays the caller's, the caret at the line's start.
    if (!EmbedCanvasAt(canvas, para, pos, 0xFFFF)) return 0;
    // Now an in-text canvas.
    canvas->SetFlagWord(0x1000);
    return 1;
}
