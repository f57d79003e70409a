// The document's part of copying (which selection a copy takes) and of editing floating text.
#include "document/doc/esbasedoc.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"

void* esBaseDoc::GetClipData(BYTE kind)
{
    if ((kind & 0xF) == 4)
    {
        esCanvas* canvas = GetActiveCanvas();
        return canvas ? canvas->GetCurrentData(&m_sheet) : nullptr;
    }
    return m_pTUI ? m_pTUI->GetSelData() : nullptr;
}

int esBaseDoc::SetFloatTextboxUI(esObject* box)
{
    esTextUI* ui = GetTextUI();
    if (!box)
    {
        if (ui->IsFloattingUI()) ui->SetTextUI(nullptr);
        return 1;
    }
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || !canvas->IsFocused()) return 0;
    if (!box->InAbove(canvas)) return 0;
    ui->SetTextUI(box);
    return ui->GetOwner() == box && ui->IsFloattingUI() ? 1 : 0;
}

void* esBaseDoc::GetClipExamData(UINT& format)
{
    return m_pTUI ? m_pTUI->GetSelectedExam(format) : nullptr;
}

int esBaseDoc::IsDynamicMode()
{
    if (GetTUI(ES_TUI_ANY)) return 0;
    esCanvas* canvas = GetActiveCanvas();
    return canvas ? canvas->IsDynamicMode() : 0;
}
