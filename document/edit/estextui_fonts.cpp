// The font dialog's side of the text controller: the font bag of the selection and applying a
// chosen font to it.
#include "document/edit/estextui.h"

#include "document/core/esprop.h"
#include "document/tables/esselitem.h"
#include "document/tables/estextbox.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

void esTextUI::LoadFontProp(esPropManager* manager, int fromSelection)
{
    if (!manager || !m_pSheet) return;
    esFontSheet* fonts = m_pSheet;
    if (!fromSelection || !m_selector.first())
    {
        fonts->LoadCurFontProp(manager);
        return;
    }
    // One mark per font that a selected character uses; the sheet then reads the marked fonts.
    fonts->CreateBuffer(0);
    m_selector.EnumSelLine([fonts](const eRange& range) {
        esTextLine* line = range.pos1().Owner();
        if (!line) return 0;
        const int from = range.pos1().Pos();
        const int to = range.pos2().Owner() == line ? range.pos2().Pos() : line->length();
        // The line marks its inline objects' fonts too, and its own at the line's end.
        line->CollectFonts(fonts, eRange(line, from, to));
        return 0;
    });
    fonts->LoadCurFontProp(manager);
    fonts->ClearBuffer();
}

void esTextUI::OnModifyFonts(const esFont* font, DWORD mask, DWORD shield)
{
    if (!m_pSheet) return;
    esFontSheet* fonts = m_pSheet;
    if (!font) font = fonts->GetActiveFont();
    esTextLine* caretLine = GetCaretOwner();
    if (!caretLine) return;
    mask |= 0x80000000;
    if (IsPlaceHolderTextBox())
    {
        // A layout placeholder formats by level: every paragraph of the touched levels.
        esTextBox* box = GetTB();
        BYTE* levels = m_selector.GetSelLevels(box, m_pSheet);
        box->SetFontStyles(levels, font, mask, m_pSheet);
        delete[] levels;
    }
    else if (m_selector.first())
    {
        m_selector.EnumSelLineEx([&](const eRange& range, esCaret*) {
            if (esTextLine* line = range.pos1().Owner()) line->ModifyFonts(font, mask, shield, fonts, range, esObject::GetUndo());
            return 0;
        });
    }
    else if (caretLine->length() == 0)
    {
        // An empty line keeps its font in the line itself: a new size goes through the line,
        // anything else only re-points the line's own font.
        esFont* own = fonts->GetFont(caretLine->m_wFont, 1.0f);
        const WORD before = caretLine->m_wFont;
        if (own && own->m_nHeight != font->m_nHeight)
            caretLine->ModifyFonts(font, mask, 0, fonts, eRange(caretLine, 0, 0), esObject::GetUndo());
        // A line without characters has nothing for the range to change: its own font is
        // rebuilt, so that the new size shows in the empty line too.
        if (caretLine->m_wFont == before)
        {
            const int index = fonts->RebuildFont(caretLine, 0, font, mask, shield, caretLine->m_wFont);
            if (index >= 0 && index != caretLine->m_wFont)
            {
                caretLine->m_wFont = (WORD)index;
                caretLine->SetModifiedFlags(FALSE);
            }
        }
    }
    UpdateActiveFont(2);
    fonts->SetActiveFontProp(font, mask);
}

void esTextUI::OnSetUnderLine(DWORD kind, DWORD color)
{
    if (!m_pSheet) return;
    // The modify bits of the underline's type and of its colour.
    constexpr DWORD kUnderlineParts = 0xC000;
    const esFont* active = m_pSheet->GetActiveFont();
    esFont font;
    if (active && active->Is(ES_FONT_UNDERLINE) && (active->m_dwFlags & ES_FONT_UNDERTYPE) >> 8 == (kind & 0xF))
    {
        font.m_dwFlags = 0;
        font.m_crUnderline = ES_FONT_AUTO_COLOR;
    }
    else
    {
        font.m_dwFlags = ((kind & 0xF) << 8) | ES_FONT_UNDERLINE;
        font.m_crUnderline = color;
    }
    OnModifyFonts(&font, kUnderlineParts, GetStyleShield());
}
