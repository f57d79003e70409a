// The mini table command: a table segment on a new canvas in line at the caret.
#include "document/edit/estextui.h"

#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui_embed.h"
#include "document/para/espara.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/epos.h"

esCanvas* esTextUI::InsertMiniTable(DWORD description)
{
    esPara* para = ParaForDrawingInsert();
    if (!para) return nullptr;
    const int pos = caret().Pos();
    auto* holder = new esShapeHolder();
    holder->SetSeg(new esSegTable(m_pSheet, description));
    // The table draws its own lines; the holder's frame stays hidden.
    holder->GetPenInfo()->m_crColor = 0;
    auto* canvas = new esCanvas();
    canvas->AddItem(holder, 1);
    return esEmbedNewCanvas(*this, canvas, para, pos);
}
