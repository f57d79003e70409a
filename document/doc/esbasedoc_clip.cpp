// The document's part of copying (which selection a copy takes) and of editing floating text.
#include "document/doc/esbasedoc.h"
#include "document/text/esanchoredobj.h"
#include "document/text/estextholder.h"
#include "document/text/estextsink.h"

void* esBaseDoc::GetClipData(BYTE kind)
{
    if ((kind & 0xF) == 4)
    {
        esAnchoredObj* canvas = esAnchoredObj::Of(GetActiveCanvas());
        return canvas ? canvas->GetCurrentData(&m_sheet) : nullptr;
    }
    esTextSink* ui = esSinkOf(m_pTUI);
    return ui ? ui->GetSelectionData() : nullptr;
}

int esBaseDoc::SetFloatTextboxUI(esObject* box)
{
    esTextSink* ui = esSinkOf(GetTextUI());
    if (!box)
    {
        if (ui->IsFloatingOwner()) ui->BindOwner(nullptr);
        return 1;
    }
    esAnchoredObj* canvas = esAnchoredObj::Of(GetActiveCanvas());
    if (!canvas || !canvas->IsFocused()) return 0;
    // A hit names a holder's segment: its text (a text box, a formula, a table) is edited.
    if (box->isKindOf(u"esSeg"))
        if (auto* parent = dynamic_cast<const esTextHolder*>(box->GetParent()))
            if (esTextObj* text = parent->GetHeldText()) box = text;
    if (!box->InAbove(canvas->GetAnchoredObject())) return 0;
    ui->BindOwner(box);
    return ui->GetBoundOwner() == box && ui->IsFloatingOwner() ? 1 : 0;
}

void* esBaseDoc::GetClipExamData(UINT& format)
{
    esTextSink* ui = esSinkOf(m_pTUI);
    return ui ? ui->GetSelectedExamData(format) : nullptr;
}

int esBaseDoc::IsDynamicMode()
{
    if (GetTUI(ES_TUI_ANY)) return 0;
    const esAnchoredObj* canvas = esAnchoredObj::Of(GetActiveCanvas());
    return canvas ? canvas->IsDynamicMode() : 0;
}
