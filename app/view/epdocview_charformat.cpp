// The quick character formats of the document view (Ctrl+B, Ctrl+I, Ctrl+U and the ribbon's
// buttons for them) and Select All (Ctrl+A). Each format is one undo step over the selection, or
// over the font typing continues in when nothing is selected; its button shows checked while the
// current font has the attribute.
#include "app/view/epdocview.h"

#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace
{
// The modify bits that carry a toggle's type bit.
constexpr DWORD kModifyBold = 0x40000;
constexpr DWORD kModifyItalic = 0x80000;
// The toolbar's underline type and colour, and the colour when it holds none.
constexpr DWORD kValueUnderlineType = 8;
constexpr DWORD kValueUnderlineColour = 9;
constexpr DWORD kAutoColour = 0xFF01;
} // namespace

void epDocView::OnFontToggle(UINT id)
{
    m_agent.EndComposition(TRUE);
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!ui || !sheet) return;
    CWaitCursor wait;
    if (!m_agent.OnBeginModify(EP_UNDO_CHAR_FORMAT)) return;
    const bool bold = id == EP_ID_FONT_BOLD;
    const DWORD bit = bold ? ES_FONT_TYPE_BOLD : ES_FONT_TYPE_ITALIC;
    const esFont* active = sheet->GetActiveFont();
    esFont font;
    font.m_dwFlags = active && active->Is(bit) ? 0 : bit;
    ui->OnModifyFonts(&font, bold ? kModifyBold : kModifyItalic, ui->GetStyleShield());
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnFontUnderline()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    // The bar's chosen type and colour; a view without the main frame (an embedded one)
    // underlines with the bar's defaults.
    epMainFrame* frame = m_agent.GetMainFrame();
    const DWORD kind = frame ? frame->GetValue(kValueUnderlineType, 0) : 0;
    const DWORD colour = frame ? frame->GetValue(kValueUnderlineColour, kAutoColour) : kAutoColour;
    if (!m_agent.OnBeginModify(EP_UNDO_CHAR_FORMAT)) return;
    ui->OnSetUnderLine(kind, colour);
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnUpdateFontStyle(CCmdUI* cmdUI)
{
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!m_agent.GetTUI(ES_TUI_ANY) || !sheet)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    const esFont* font = sheet->GetActiveFont();
    const DWORD bits = cmdUI->m_nID == EP_ID_FONT_BOLD     ? ES_FONT_TYPE_BOLD
                       : cmdUI->m_nID == EP_ID_FONT_ITALIC ? ES_FONT_TYPE_ITALIC
                                                            : (ES_FONT_UNDERTYPE | ES_FONT_UNDERLINE);
    cmdUI->SetCheck(font && font->Is(bits) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void epDocView::OnSelectAll()
{
    m_agent.SelectAll(0);
}

void epDocView::OnUpdateSelectAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.CanSelectAll());
}
