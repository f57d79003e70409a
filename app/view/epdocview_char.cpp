// The view's character formats: bold, italic and strike toggles, underline type and colour, the
// width scale and its presets, stylizing, the face and size the toolbar's boxes send, character
// spacing and the input modes, with the check states the ribbon shows; and Select All (Ctrl+A).
// Every change works on the text controller of any text kind and is one undo step; a refused
// step changes nothing.
#include "app/view/epdocview.h"

#include <cstdlib>

#include "app/shell/epcommandids.h"
#include "app/shell/epdoc.h"
#include "app/shell/epframeservice.h"
#include "app/shell/epmainframe.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/edit/estextui_breaklines.h"
#include "document/layout/esupdaterect.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtoolbarfontbutton.h"

namespace
{
// The modify bits OnModifyFonts takes.
constexpr DWORD kModifyFace = 1;
constexpr DWORD kModifySize = 16;
constexpr DWORD kModifyFlag10 = 64;
constexpr DWORD kModifyWidth = 256;
constexpr DWORD kModifyUnderType = 0x4000;
constexpr DWORD kModifyUnderColour = 0x8000;
constexpr DWORD kModifyBold = 0x40000;
constexpr DWORD kModifyItalic = 0x80000;
// The toolbar's underline type and colour, and the colour when it holds none.
constexpr DWORD kValueUnderlineType = 8;
constexpr DWORD kValueUnderlineColour = 9;
constexpr DWORD kAutoColour = 0xFF01;
// The undo steps of stylizing and of character spacing (merged while repeated).
constexpr int kUndoStylize = 674;
constexpr int kUndoSpacing = 110;
// The sizes the size box may send, in 1/100 point.
constexpr int kMinFontSize = 500;
constexpr int kMaxFontSize = 20000;
// The message for a face the font list does not hold.
constexpr WORD kIdsFontNotInstalled = 2231;
constexpr unsigned kFaceNameChars = 31;
// The width the document remembers when no preset was picked yet.
constexpr DWORD kDefaultWidthPreset = 200;

// The percentages of the presets 467-477; 0 is no scaling.
constexpr WORD kWidthPresets[] = {200, 150, 0, 90, 80, 70, 60, 50, 40, 30, 25};

// The active font of the sheet, or null.
const esFont* ActiveFontOf(epUIAgent& agent)
{
    esStyleSheet* sheet = agent.GetStyleSheet();
    return sheet ? sheet->GetActiveFont() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- toggles and underline

void epDocView::OnFontToggle(UINT id)
{
    m_agent.EndComposition(TRUE);
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    CWaitCursor wait;
    epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
    if (!step) return;
    DWORD bit = ES_FONT_TYPE_BOLD, mask = kModifyBold, shield = ui->GetStyleShield();
    if (id == epcmd::kItalic)
        bit = ES_FONT_TYPE_ITALIC, mask = kModifyItalic;
    else if (id == epcmd::kStrikethrough)
        bit = ES_FONT_STRIKE, mask = kModifyFlag10, shield = 0;
    const esFont* active = ActiveFontOf(m_agent);
    esFont font;
    font.m_dwFlags = active && active->Is(bit) ? 0 : bit;
    ui->OnModifyFonts(&font, mask, shield);
    step.End(1, 0);
}

void epDocView::OnFontUnderline()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    // A view without the main frame (an embedded one) underlines with the bar's defaults.
    epMainFrame* frame = m_agent.GetMainFrame();
    const DWORD kind = frame ? frame->GetValue(kValueUnderlineType, 0) : 0;
    const DWORD colour = frame ? frame->GetValue(kValueUnderlineColour, kAutoColour) : kAutoColour;
    epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
    if (!step) return;
    ui->OnSetUnderLine(kind, colour);
    step.End(1, 0);
}

// ---------------------------------------------------------------- break lines of the page table

namespace
{
// The toolbar values the three break-line buttons show, and their defaults.
constexpr DWORD kValueBreakLineWidth = 14;
constexpr DWORD kValueBreakLineKind = 13;
constexpr DWORD kValueBreakLineColour = 12;
constexpr UINT kUndoBreakLine = 561;
constexpr DWORD kTableMask = 7;
constexpr DWORD kSelBlockFlags = 0xE000;
constexpr int kSelCells = 2;
constexpr int kSelCellsCross = 3;
} // namespace

void epDocView::OnBreakLineStyle(UINT id)
{
    epMainFrame* frame = m_agent.GetMainFrame();
    if (!frame) return;
    int kind = 0;
    DWORD value = 0;
    if (id == epcmd::kTableLineStyle)
        value = frame->GetValue(kValueBreakLineKind, 1);
    else if (id == epcmd::kTableLineWidth)
    {
        kind = 1;
        value = frame->GetValue(kValueBreakLineWidth, 1);
    }
    else
    {
        kind = 2;
        value = frame->GetValue(kValueBreakLineColour, kAutoColour);
    }
    // Only over selected cells or blocks.
    esTextUI* ui = m_agent.GetTUI(1);
    if (!ui || (ui->GetSelState() != kSelCells && ui->GetSelState() != kSelCellsCross)) return;
    epViewModify step(&m_agent, kUndoBreakLine);
    if (!step) return;
    esSetSelBreakLineStyle(*ui, kind, value);
    step.End(1, 0);
}

void epDocView::OnUpdateBreakLineStyle(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(kTableMask);
    esTable* table = ui ? ui->GetActiveTable() : nullptr;
    if (!table)
        cmdUI->Enable(FALSE);
    else if (table->IsTableMode() || !table->isKindOf(esTopTable::ID()))
        cmdUI->Enable(TRUE);
    else
        cmdUI->Enable((ui->GetSelFlags() & kSelBlockFlags) != 0);
}

void epDocView::OnFontUnderlineColour()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    epMainFrame* frame = m_agent.GetMainFrame();
    if (!ui || !frame) return;
    epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
    if (!step) return;
    xButtonValue* value = frame->FindValue(kValueUnderlineColour);
    if (!value)
    {
        step.Cancel();
        return;
    }
    esFont font;
    DWORD mask = kModifyUnderColour;
    font.m_crUnderline = value->GetValue();
    // No colour picked yet: the automatic colour, and the underline switched on with its type.
    if (font.m_crUnderline == 0)
    {
        value->SetValue(kAutoColour);
        font.m_crUnderline = kAutoColour;
        font.m_dwFlags &= ~(DWORD)ES_FONT_UNDERTYPE;
        mask |= kModifyUnderType;
    }
    ui->OnModifyFonts(&font, mask, 0);
    step.End(1, 0);
}

void epDocView::OnUpdateFontStyle(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    const esFont* font = ActiveFontOf(m_agent);
    if (!ui || !font)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    DWORD bits = ES_FONT_UNDERTYPE | ES_FONT_UNDERLINE;
    if (cmdUI->m_nID == epcmd::kBold)
        bits = ES_FONT_TYPE_BOLD;
    else if (cmdUI->m_nID == epcmd::kItalic)
        bits = ES_FONT_TYPE_ITALIC;
    else if (cmdUI->m_nID == epcmd::kStrikethrough)
        bits = ES_FONT_STRIKE;
    cmdUI->SetCheck(font->Is(bits) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

// ---------------------------------------------------------------- width scale

DWORD* epDocView::WidthPresetOf()
{
    auto* doc = dynamic_cast<epDoc*>(GetDocument());
    return doc ? &doc->m_nWidthScale : nullptr;
}

void epDocView::OnWidthScaleToggle()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    const esFont* active = ActiveFontOf(m_agent);
    if (!ui || !active) return;
    epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
    if (!step) return;
    const DWORD* preset = WidthPresetOf();
    esFont font;
    font.CopyFrom(*active);
    font.m_wWidth = active->m_wWidth ? 0 : (WORD)(preset ? *preset : kDefaultWidthPreset);
    ui->OnModifyFonts(&font, kModifyWidth, 0);
    step.End(1, 0);
}

void epDocView::OnWidthScalePreset(UINT id)
{
    // The preset is the document's even when the step then does not open.
    DWORD* preset = WidthPresetOf();
    if (preset && id >= EP_ID_WIDTH_PRESET_FIRST && id < EP_ID_WIDTH_PRESET_LAST)
        *preset = kWidthPresets[id - EP_ID_WIDTH_PRESET_FIRST];
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
    if (!step) return;
    esFont font;
    font.m_wWidth = (WORD)(preset ? *preset : kDefaultWidthPreset);
    ui->OnModifyFonts(&font, kModifyWidth, 0);
    step.End(1, 0);
}

void epDocView::OnUpdateWidthScale(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const esFont* font = ActiveFontOf(m_agent);
    if (!m_agent.GetTUI(ES_TUI_ANY) || !font)
    {
        cmdUI->SetCheck(0);
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(TRUE);
    // 467-476 show which scale the text has; no scaling counts as 100.
    static constexpr WORD kShown[] = {200, 150, 100, 90, 80, 70, 60, 50, 40, 30};
    const UINT id = cmdUI->m_nID;
    if (id >= EP_ID_WIDTH_PRESET_FIRST && id < EP_ID_WIDTH_PRESET_FIRST + 10)
    {
        const WORD width = font->m_wWidth ? font->m_wWidth : 100;
        cmdUI->SetCheck(width == kShown[id - EP_ID_WIDTH_PRESET_FIRST] ? 1 : 0);
    }
}

// ---------------------------------------------------------------- stylize

void epDocView::OnStylize(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    CWaitCursor wait;
    epViewModify step(&m_agent, kUndoStylize);
    if (!step) return;
    switch (id)
    {
    case EP_ID_STYLIZE_FIRST: ui->OnStylizeFont(ES_FONT_KIND_MATH, 255); break;
    case EP_ID_STYLIZE_FIRST + 1: ui->OnStylizeFont(ES_FONT_KIND_CUSTOM1, 255); break;
    case EP_ID_STYLIZE_FIRST + 2: ui->OnStylizeFont(ES_FONT_KIND_CUSTOM2, 255); break;
    default: ui->OnStylizeText(); break;
    }
    step.End(1, 0);
    m_agent.ShowCaret(0);
}

void epDocView::OnUpdateStylize(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (cmdUI->m_nID == EP_ID_STYLIZE_LAST)
        cmdUI->Enable(ui != nullptr);
    else
        cmdUI->Enable(ui && ui->GetSelState() != 0);
}

// ---------------------------------------------------------------- the toolbar's face and size

void epDocView::OnFontName()
{
    if (!xCommandParameters::Take(EP_ID_FONT_NAME)) return;
    // The font record holds 31 characters of a face name: a longer one is looked up cut.
    const zwstr name = zwstr((LPCWSTR)xCommandParameters::m_strParam).Left(kFaceNameChars);
    if (name.IsEmpty()) return;
    esFontList* list = esSetting::m_pFontList;
    esFontItem* item = list ? list->Find(name) : nullptr;
    if (!item)
    {
        CString text;
        if (const WCHAR* format = esHelper::LoadAppString(kIdsFontNotInstalled)) text.Format(format, name.GetString());
        esMsgBox(text, 0);
        SetFocus();
        return;
    }
    if (esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY))
    {
        epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
        if (step)
        {
            CWaitCursor wait;
            esFont font;
            font.m_wFontID = item->GetFontID();
            ui->OnModifyFonts(&font, kModifyFace, ui->GetStyleShield());
            step.End(1, 0);
        }
    }
    list->AddtoRecentList(item);
    SetFocus();
    m_agent.ShowCaret(0);
}

void epDocView::OnFontSize()
{
    if (!xCommandParameters::Take(EP_ID_FONT_SIZE)) return;
    const int size = xCommandParameters::m_intParam;
    // A size the box cannot mean is dropped where the user typed it.
    if (size < kMinFontSize || size > kMaxFontSize) return;
    if (esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY))
    {
        epViewModify step(&m_agent, EP_UNDO_CHAR_FORMAT);
        if (step)
        {
            SetFocus();
            epDoEvent(-1);
            esFont font;
            font.m_nHeight = std::abs(size);
            ui->OnModifyFonts(&font, kModifySize, esFontSheet::get_shield(0xFFFFFFFF));
            step.End(1, 0);
            epDoEvent(-1);
        }
    }
    SetFocus();
    m_agent.ShowCaret(0);
}

void epDocView::OnUpdateTextRule(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(m_agent.GetTUI(ES_TUI_ANY) != nullptr);
    if (cmdUI->m_nID != EP_ID_FONT_NAME) return;
    // The font item updates under its face command only; it shows the face and size at the caret.
    xCmdUI* update = xCmdUI::cast_ptr(cmdUI);
    xToolbarButton* button = update ? update->m_pButton : nullptr;
    if (!button || !button->isKindOf(xToolbarFontButton::ID()) || !m_agent.GetTUI(ES_TUI_ANY)) return;
    auto* item = static_cast<xToolbarFontButton*>(button);
    const esFont* active = ActiveFontOf(m_agent);
    if (!active) return;
    esFontList* list = esSetting::m_pFontList;
    if (esFontItem* face = list ? list->GetFont(active->m_wFontID) : nullptr) item->SetFontName(face->GetDisplayName());
    item->SetFontSize(std::abs(active->m_nHeight));
}

// ---------------------------------------------------------------- character spacing

void epDocView::OnCharSpacing(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || ui->GetSelState() > ES_SS_TEXT) return;
    epViewModify step(&m_agent, kUndoSpacing);
    if (!step) return;
    esUpdateRect rect(m_agent.GetActiveGPage(), m_agent.GetZoom());
    ui->OnAdustCharSpacing(id == epcmd::kSpacingWider, &rect);
    // Repeated steps merge into one undo step.
    m_agent.Update(&rect, step.End(0, 1));
}

void epDocView::OnUpdateCharSpacing(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    cmdUI->Enable(ui && ui->GetSelState() <= ES_SS_TEXT);
}

// ---------------------------------------------------------------- input modes

void epDocView::OnInputMode(UINT id)
{
    int mode = 0;
    switch (id)
    {
    case EP_ID_INPUT_MODE_FIRST: mode = 0; break;
    case EP_ID_INPUT_MODE_FIRST + 1:
    case EP_ID_INPUT_MODE_FIRST + 2:
    case EP_ID_INPUT_MODE_FIRST + 3: mode = (int)(id - EP_ID_INPUT_MODE_FIRST); break;
    default:
    {
        esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
        mode = ui && ui->GetActiveDimenStyle() ? 5 : 4;
        break;
    }
    }
    m_agent.SetInputMode(mode);
}

int epDocView::InputModeCheck(UINT id, int mode, int active)
{
    const int index = (int)(id - EP_ID_INPUT_MODE_FIRST);
    if (index == 0) return mode == ES_INPUT_AUTO ? 1 : 0;
    if (index == 1) return mode == ES_INPUT_AUTO ? 2 : (mode == 1 ? 1 : 2);
    // 34722-34725 stand for the modes 2 to 5: indeterminate while the text's own kind is theirs.
    const int own = index;
    if (mode != ES_INPUT_AUTO && mode == own) return 1;
    return active == own ? 2 : 0;
}

void epDocView::OnUpdateInputMode(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    const UINT id = cmdUI->m_nID;
    if (id >= EP_ID_INPUT_MODE_FIRST + 4)
        if (epMainFrame* frame = m_agent.GetMainFrame())
            if (epDimenSwitch* sw = frame->GetDimenSwitch()) sw->OnDimenModeChanged(ui->GetActiveDimenStyle() ? 1 : 0);
    cmdUI->SetCheck(InputModeCheck(id, ui->GetInputMode(), ui->GetActiveInputMode()));
    cmdUI->Enable(TRUE);
}

// ---------------------------------------------------------------- select all

void epDocView::OnSelectAll()
{
    m_agent.SelectAll(0);
}

void epDocView::OnUpdateSelectAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.CanSelectAll());
}
