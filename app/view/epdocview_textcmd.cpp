// The view's text tools: pinyin over the selection, the measurement conversion, the toolbar's
// two font colours, the colours the frame's colour buttons offer for this document, and the
// update rules the text-input commands share (find, replace and the selection filters among
// them).
#include "app/view/epdocview.h"

#include "app/dialogs/text/epdlgpinyinfont.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epgcmdui.h"
#include "base/zarray.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/espinyin.h"

#include <vector>

namespace
{
// The undo step of adding or removing pinyin.
constexpr int kUndoPinyin = 577;
// The toolbar values of the text colour and the second colour, and their defaults.
constexpr DWORD kValueTextColour = 5;
constexpr DWORD kValueSecondColour = 6;
constexpr DWORD kDefaultTextColour = 0xFF01;
constexpr DWORD kDefaultSecondColour = 0xFFFFFF00;
// The modify bits of the two colours.
constexpr DWORD kModifyTextColour = 0x100000;
constexpr DWORD kModifySecondColour = 32;
// The pinyin form of each of 34945-34955, and of the removal.
constexpr UINT kPinyinModes[] = {2, 1, 3, 0, 4, 8, 7, 6, 5, 9, 10};
constexpr UINT kPinyinRemove = 15;
// The fill button, whose colour offer comes from the document as the line colour button's does.
constexpr UINT kIdFillColours = epcmd::kFill;
} // namespace

// ---------------------------------------------------------------- pinyin

void epDocView::OnPinYin(UINT id)
{
    if (id < EP_ID_PINYIN_FIRST || id > EP_ID_PINYIN_LAST) return;
    // Until a face is known the settings come first; Cancel ends the command.
    {
        epDlgPinyinFont probe(m_agent.GetMainFrame());
        if (!probe.HasFont() && m_agent.DoModal(&probe, FALSE) != IDOK) return;
    }
    CWaitCursor wait;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!ui || !sheet || !ui->GetSelState()) return;
    epViewModify step(&m_agent, kUndoPinyin);
    if (!step) return;
    const epDlgPinyinFont settings(m_agent.GetMainFrame());
    const zwstr name = settings.GetFontName();
    WORD face = 0;
    if (!name.IsEmpty())
        face = esFontSheet::GetFontID(name, nullptr);
    else if (const esFont* first = sheet->GetFont(0, 1.0f))
        face = first->m_wFontID;
    esPinYin pinyin(settings.GetColor(), face);
    ui->OnPinYin(kPinyinModes[id - EP_ID_PINYIN_FIRST], &pinyin);
    step.End(1, 0);
}

void epDocView::OnPinYinSettings()
{
    epDlgPinyinFont dialog(m_agent.GetMainFrame());
    m_agent.DoModal(&dialog, FALSE);
}

void epDocView::OnPinYinRemove()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !ui->GetSelState()) return;
    epViewModify step(&m_agent, kUndoPinyin);
    if (!step) return;
    ui->OnPinYin(kPinyinRemove, nullptr);
    step.End(1, 0);
}

void epDocView::OnUpdatePinYin(CCmdUI* cmdUI)
{
    if (cmdUI->m_nID == epcmd::kPinyin)
    {
        cmdUI->Enable(TRUE);
        return;
    }
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    cmdUI->Enable(ui && ui->GetSelState() != 0);
}

// ---------------------------------------------------------------- font colours

namespace
{
// One undo step giving the selected text the toolbar's text colour, or its second colour.
void ModifyFontColour(epUIAgent& agent, bool second)
{
    esTextUI* ui = agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    epViewModify step(&agent, EP_UNDO_CHAR_FORMAT);
    if (!step) return;
    epMainFrame* frame = agent.GetMainFrame();
    esFont font;
    if (second)
        font.m_crBack = frame ? frame->GetValue(kValueSecondColour, kDefaultSecondColour) : kDefaultSecondColour;
    else
        font.SetColor(frame ? frame->GetValue(kValueTextColour, kDefaultTextColour) : kDefaultTextColour);
    CWaitCursor wait;
    ui->OnModifyFonts(&font, second ? kModifySecondColour : kModifyTextColour, second ? 0 : ui->GetStyleShield());
    step.End(1, 0);
}
} // namespace

void epDocView::OnTextColour()
{
    ModifyFontColour(m_agent, false);
}

void epDocView::OnSecondColour()
{
    ModifyFontColour(m_agent, true);
}

// ---------------------------------------------------------------- measurement conversion

void epDocView::OnConvertMeasurement()
{
    m_agent.ConvertMeasurement();
}

void epDocView::GetDocumentColors(UINT id, zArray<DWORD>& colours)
{
    if (id == epcmd::kLineColour || id == kIdFillColours)
    {
        if (esCanvas* canvas = m_agent.GetActiveCanvas())
            canvas->GetGrapColors(&colours, id == epcmd::kLineColour ? 1 : 8);
    }
    else if (id == epcmd::kFontColour)
    {
        esStyleSheet* sheet = m_agent.GetStyleSheet();
        if (!sheet) return;
        std::vector<DWORD> found;
        sheet->GetFontColors(&found);
        for (DWORD c : found) colours.Add(c);
    }
}

// ---------------------------------------------------------------- shared update rules

void epDocView::OnUpdateTextInput(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    const UINT id = cmdUI->m_nID;
    // The controller's own rules decide the table commands' states.
    const auto controllerRule = [&](UINT code) {
        epGCmdUI adapter(cmdUI);
        ui->UpdateCommandUI(&adapter, code);
    };
    if (id >= 33325 && id <= 33331)
    {
        if (!ui->IsAbleToInput(3))
            cmdUI->Enable(FALSE);
        else if (id == 33325)
            cmdUI->Enable(TRUE);
        else
            controllerRule(id == 33326 ? 20 : id == 33327 ? 19 : 22);
    }
    else if (id == epcmd::kInsertTable)
    {
        if (ui->IsAbleToInput(1))
            controllerRule(14);
        else
            cmdUI->Enable(FALSE);
    }
    else if (id == 2081 || id == 2082)
        cmdUI->Enable(ui->IsAbleToInput(23) && ui->IsBodyUI(1) && ui->GetSelState() == 0);
    else if (id == 1199)
        cmdUI->Enable(FALSE);
    else
        cmdUI->Enable(ui->IsAbleToInput(23) ? TRUE : FALSE);
}

void epDocView::OnUpdateFindCommand(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    cmdUI->Enable(ui && !ui->IsLocked());
}

void epDocView::OnUpdateParaFilter(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES);
    cmdUI->Enable(ui && !ui->IsLocked() && ui->IsParaMode());
}
