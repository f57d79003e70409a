// Upright and vector letters of formulas from the Home tab: the selection restyled, or the
// letter just typed before the caret corrected in place with its repaint area.
#include "document/edit/estextui.h"

#include "document/core/esundo.h"
#include "document/layout/esupdaterect.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esselitem.h"
#include "document/text/erange.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace
{
// The upright bits of the style word, and the two low bits that ask for them.
const DWORD kUprightStyleBits = 0x30000;
const DWORD kUprightAskBits = 0x3;
} // namespace

int esTextUI::OnFontUpright(DWORD flags, esUpdateRect* rect)
{
    UpdateActiveFont(3);
    if (!m_pSheet) return 0;
    const int selected = m_selector.first() != nullptr;
    if (flags && selected)
    {
        const DWORD upright = (flags & kUprightStyleBits) | ((flags & kUprightAskBits) << 16);
        const DWORD kind = upright == 0x20000 ? 2 : upright == 0x10000 ? 4 : 0;
        if (!kind) return 0;
        esFont font;
        font.m_dwFlags = upright;
        OnModifyFonts(&font, kind, 0);
        // The caller lays the text out again.
        return -1;
    }
    if (selected)
    {
        esUndo* undo = esObject::GetUndo();
        for (esSelItem* item = m_selector.first(); item; item = item->next())
            item->EnumSelLineEx([&](const eRange& range) {
                if (esTextLine* line = range.GetLine1()) line->StylizeVectors(m_pSheet, range, undo);
                return 0;
            });
        return 0;
    }
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    const int pos = caret().Pos();
    if (flags == 0 && pos <= 0) return 0;
    CheckPartUpdateRect(nullptr);
    const int changed = flags ? line->OnFontCorrection(flags, pos, m_pSheet)
                              : line->StylizeVectors(m_pSheet, eRange(line, pos - 1, pos), esObject::GetUndo());
    if (!changed) return 0;
    line->SetModifiedFlags(0);
    CheckPartUpdateRect(rect);
    return 1;
}
