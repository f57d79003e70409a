// Empty and recorder canvases put into the text at the caret: the default size they take from
// the paragraph, and the embedding step shared with the given-canvas insert.
#include "document/edit/estextui.h"

#include <algorithm>

#include "document/canvas/escanvas.h"
#include "document/edit/estextui_embed.h"
#include "document/para/espara.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/epos.h"

namespace
{
// The least width and height of a new canvas.
const int kCanvasLeast = 4000;
// In the body text a new canvas takes at most this part of the page's text height.
const int kCanvasPagePart = 3;

} // namespace

zSize esTextUI::DefaultCanvasSize(esPara* para, int pos) const
{
    int left = 0, right = 0, first = 0;
    para->GetIndentMetrics(m_pSheet, left, right, first);
    int w = para->GetUsebleWidth(pos, m_pSheet) - first;
    // Half the width before the width is raised.
    int h = w / 2;
    w = std::max(w, kCanvasLeast);
    esObject* main = para->GetMainTable(0);
    if (main && main->type() == ES_TYPE_TOPTABLE && main->isKindOf(esTopTable::ID()))
    {
        const RECT area = static_cast<const esTopTable*>(main)->GetClientRect();
        h = std::min(h, (int)(area.bottom - area.top) / kCanvasPagePart);
    }
    h = std::max(h, kCanvasLeast);
    return zSize(w, h);
}

int esTextUI::EmbedCanvasAt(esCanvas* canvas, esPara* para, int pos, WORD font)
{
    if (!esEmbedder::EmbedAt(canvas, para, pos, m_pSheet, m_pUndo))
    {
        // The paragraph is full: the caret goes to its start, the canvas stays the caller's.
        CancelSel(ePos(para, 0, ES_TRIM_BEFORE));
        return 0;
    }
    esChrObj* envoy = canvas->GetEmbedder();
    if (envoy && font != 0xFFFF && envoy->isKindOf(esEmbedder::ID()))
    {
        // The paragraph's font at the caret rather than the sheet's current one; the box follows.
        auto* embedder = static_cast<esEmbedder*>(envoy);
        if (embedder->ResetFont(font, nullptr)) embedder->ResetObjSize(nullptr, m_pSheet, 0, 1.0f);
    }
    para->SetModifiedFlags(0);
    CancelSel(ePos(para, (envoy ? envoy->Pos() : pos) + 1, ES_TRIM_NORMAL));
    return 1;
}

esCanvas* esTextUI::InsertCanvas()
{
    if (!m_pSheet || !IsAbleToInput(1)) return nullptr;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA || !line->GetMainTable(0)) return nullptr;
    auto* para = static_cast<esPara*>(line);
    const int pos = caret().Pos();
    const zSize size = DefaultCanvasSize(para, pos);
    auto* canvas = new esCanvas(size.cx, size.cy);
    if (!EmbedCanvasAt(canvas, para, pos, para->GetPosFont(pos, 0xFFFF, m_pSheet)))
    {
        delete canvas;
        return nullptr;
    }
    return canvas;
}

esPara* esTextUI::ParaForDrawingInsert()
{
    if (!m_pSheet || !IsAbleToInput(1)) return nullptr;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA || !line->GetMainTable(0)) return nullptr;
    DeleteSel(1, 0);
    line = caret().Owner();
    if (!line || line->type() != ES_TYPE_PARA) return nullptr;
    return static_cast<esPara*>(line);
}

esCanvas* esTextUI::InsertRecorderObject(WORD kind)
{
    esPara* para = ParaForDrawingInsert();
    if (!para) return nullptr;
    const int pos = caret().Pos();
    const zSize size = DefaultCanvasSize(para, pos);
    const RECT rect{0, 0, size.cx, size.cy};
    auto* holder = new esShapeHolder(kind, 0, &rect);
    if (!holder->GetSeg())
    {
        // A kind whose shape is not built yet: a holder without a segment could not be stored.
        delete holder;
        return nullptr;
    }
    auto* canvas = new esCanvas();
    canvas->AddItem(holder, 1);
    canvas->SetFlagWord(0);
    return esEmbedNewCanvas(*this, canvas, para, pos);
}
