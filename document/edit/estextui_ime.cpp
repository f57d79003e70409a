// The edit controller's side of the input method: the composition string buffered and put into
// the text in place of the previous one, the candidate window's place, and when the program
// should close the system input method.
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/edit/estextui.h"
#include "document/formula/estemplates.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace estextui_ime
{
// The undo record of composed characters: where they went in and how many.
const WORD kUndoComposition = 57427;
const int kCandidateGap = 300;
const WCHAR kBlankMark = 127;
} // namespace estextui_ime

using namespace estextui_ime;

void esTextUI::ImeBufferCompString(const WCHAR* text, int count)
{
    ClearBuffer();
    if (!text || count <= 0 || !text[0]) return;
    for (int i = 0; i < count; i++)
    {
        const WCHAR c = text[i];
        // A space would end the composition's run when typed: it stands in as 127, as do the
        // controls, which the text does not take.
        m_buffer += c < 33 ? kBlankMark : c;
    }
}

int esTextUI::ImeCompsitionWord(int final, esUpdateRect* rect)
{
    CheckPartUpdateRect(nullptr);
    const WORD mode = m_pSheet ? m_pSheet->GetFontMode() : 0;
    esTextLine* line = nullptr;
    int start = 0, end = 0;
    if (!DeleteSel(1, 0))
    {
        int s = 0, e = 0;
        esTextLine* kept = m_compGroup.GetCompInfo(s, e);
        // Only the caret's own line is known to be alive and the owner's.
        if (kept && kept == caret().Owner())
        {
            line = kept;
            start = s;
            end = e;
        }
    }
    if (!line)
    {
        line = caret().Owner();
        start = end = caret().Pos();
    }
    if (!line || line->IsInvisiable(1))
    {
        ClearBuffer();
        m_compGroup.ClearBuffer(esFontSheet::g_dwLanguage);
        return 0;
    }
    start = std::clamp(start, 0, line->length());
    end = std::clamp(end, start, line->length());
    // The composition takes the format of the text it continues.
    const WORD font = start > 0 ? line->GetFontAt(start - 1) : (line->length() ? line->GetFontAt(0) : line->m_wFont);
    const zwstr buffer(m_buffer);
    const int count = buffer.GetLength();
    // The old composition goes as a recorded deletion and the new one comes as a recorded
    // insertion at the same place, so that undo takes back exactly the composed characters.
    if (end > start) line->DeleteContent(eRange(line, start, end), 1);
    if (count) line->InsertString(buffer.GetString(), count, font, start);
    const int d = count - (end - start);
    if (count && m_pUndo)
    {
        int32_t* block = static_cast<int32_t*>(malloc(8));
        if (block)
        {
            block[0] = start;
            block[1] = count;
            m_pUndo->Rec_Data(line, kUndoComposition, block, 8);
        }
    }
    end += d;
    if (d != 0 || end != start) line->SetModifiedFlags(0);
    esCaret moved(caret());
    moved.Preset(line, end, ES_TRIM_NORMAL);
    CancelSel(moved);
    if (m_pSheet) m_pSheet->SetFontMode(mode);
    m_compGroup.SetCompInfo(final ? nullptr : line, start, end);
    ClearBuffer();
    CheckPartUpdateRect(rect);
    if (!m_compGroup.IsCompsitionMode()) m_compGroup.ClearBuffer(esFontSheet::g_dwLanguage);
    return 1;
}

int esTextUI::ImeGetCandWindowOffset()
{
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    if (line->type() != ES_TYPE_PARA)
        return line->isKindOf(esEQLine::ID()) ? static_cast<esEQLine*>(line)->Height() : 0;
    esParaRow* row = caret().GetParaRow();
    return row ? row->height() + kCandidateGap : 0;
}

POINT esTextUI::ImeGetCandiPos()
{
    POINT pt{0, 0};
    if (!m_compGroup.GetCandiPos(pt))
    {
        pt.x = caret().GetX();
        pt.y = caret().GetY() + caret().GetCaretSize().cy;
    }
    const POINT offset = GetOffset();
    pt.x += offset.x;
    pt.y += offset.y;
    if (Gdiplus::Matrix* m = GetUITransfrom())
    {
        Gdiplus::Point p(pt.x, pt.y);
        m->TransformPoints(&p, 1);
        pt = POINT{p.X, p.Y};
    }
    return pt;
}

int esTextUI::CheckDemandCloseIME()
{
    switch (GetInputMode())
    {
    case ES_INPUT_MATH:
    case ES_INPUT_CHEMISTRY:
        return 1;
    case ES_INPUT_TEXT:
    {
        esTextLine* line = caret().Owner();
        if (!line || line->type() != ES_TYPE_EQLINE) return 0;
        esObject* owner = line->GetOwnObj();
        return owner && owner->isKindOf(esTmplPinYin::ID()) ? 1 : 0;
    }
    default:
        return 0;
    }
}

int esTextUI::GetActiveCompos(ESCOMPOS& out) const
{
    esTextLine* line = caret().Owner();
    if (!line || !line->isKindOf(esParaLine::ID())) return 0;
    out = static_cast<esParaLine*>(line)->GetCompos();
    return 1;
}

void esTextUI::OnPinYin(UINT mode, esPinYin* dictionary)
{
    // A caret inside a template that goes is moved to the template's place.
    esCaret moved(caret());
    int removed = 0;
    // Items are taken last first, so no change moves the places of items still to come.
    for (esSelItem* item = m_selector.last(); item; item = item->back())
    {
        item->EnumSelLineEx(
            [&](const eRange& range)
            {
                esTextLine* line = range.GetLine1();
                if (!line) return 0;
                if (dictionary)
                    line->OnPinYin(range, m_pSheet, dictionary, (int)mode);
                else
                    removed += line->OnUnPinYin(range, &moved);
                return 0;
            });
    }
    if (removed && moved.Owner() != caret().Owner()) m_selector.ResetCaret(moved);
}
