// Automatic text styling driven over texts, character objects and line boxes: every character
// takes the font the font typer gives it for the kind of typing asked for.

#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/styling/esstylizer.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esfonttyper.h"
#include "document/text/eslinebox.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace
{
// Option of the typer: spaces are typed (class 1) rather than left alone.
const DWORD kStylizeTypeSpaces = 0x400000;
// Option of the typer: tables anchored in the text keep their fonts.
const DWORD kStylizeNotTables = 0x10000;

} // namespace

int esText::StylizeFonts(esFontTyper* typer, const eRange& range, esUndo* undo)
{
    if (!typer || !typer->GetSheet()) return 0;
    const int from = range.GetStart() < 0 ? 0 : range.GetStart();
    const int to = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    const DWORD mode = typer->GetMode();
    const DWORD options = typer->GetOptions();
    // Objects first: their fonts follow their own rules.
    for (int i = from; i < to; i++)
    {
        const WCHAR c = GetAt(i);
        if (c < 4 || c > 8) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj) continue;
        if (obj->isKindOf(esCharEx::ID()))
            static_cast<esCharEx*>(obj)->StylizeFonts(typer, undo);
        else if (obj->Is(80) && !(options & kStylizeNotTables))
            if (esDataTable* table = static_cast<esTableAnchor*>(obj)->GetTable()) table->StylizeFonts(typer, undo);
    }
    CloseGap();
    const int typeSpaces = (options & kStylizeTypeSpaces) ? 1 : 0;
    esStylizer stylizer(typer->GetSheet(), this, typeSpaces, from, to);
    const BYTE* classes = stylizer.Classify(mode);
    int changed = 0;
    int runStart = -1;
    WORD runFont = 0, runNew = 0;
    for (int i = from; i <= to; i++)
    {
        WORD next = 0;
        bool change = false;
        if (classes && i < to && m_pText[i] > 8)
        {
            const WCHAR c = m_pText[i];
            const int cls = classes[i];
            if (cls < 5)
            {
                if (cls == 3)
                {
                    // Kept as text: typed as plain text.
                    typer->SetMode(ES_FONT_KIND_PLAIN);
                    next = typer->TypeCharFont(c, m_pFonts[i], 3);
                    typer->SetMode(mode);
                }
                else
                    next = typer->TypeCharFont(c, m_pFonts[i], cls);
                change = next != m_pFonts[i];
            }
        }
        // A run of changed characters of one former and one new font is recorded as one: the
        // replay's reverse holds one font, which must redo the whole run.
        if (runStart >= 0 && (!change || m_pFonts[i] != runFont || next != runNew))
        {
            SaveOldFonts(undo, runFont, runStart, i - runStart);
            runStart = -1;
        }
        if (!change) continue;
        if (runStart < 0)
        {
            runStart = i;
            runFont = m_pFonts[i];
            runNew = next;
        }
        m_pFonts[i] = next;
        changed = 1;
    }
    // The text's own font follows where the range reaches its end.
    if (to >= m_nLength && (Is(ES_TYPE_EQLINE) || (mode & ES_FONT_KIND_MASK) == ES_FONT_KIND_PLAIN))
    {
        if (ResetFont(typer->TypeCharFont(0, m_wFont, 0), undo)) changed = 1;
    }
    if (!changed) return 0;
    OnChrChange(from, to - from);
    SetModifiedFlags(0);
    return 1;
}

int esText::StylizeLabelFonts(esFontTyper* typer)
{
    if (!typer || !typer->GetSheet()) return 0;
    CloseGap();
    int changed = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = m_pText[i];
        if (c >= 4 && c <= 8)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID())) static_cast<esCharEx*>(obj)->StylizeForLable(typer);
            continue;
        }
        if (c <= 8) continue;
        const WORD next = typer->TypeLabelFont(c, m_pFonts[i]);
        if (next == m_pFonts[i]) continue;
        m_pFonts[i] = next;
        changed = 1;
    }
    // The text's own font is the label's base font.
    const WORD base = typer->TypeLabelFont(31, m_wFont);
    if (base != m_wFont)
    {
        m_wFont = base;
        changed = 1;
    }
    if (!changed) return 0;
    OnChrChange(0, m_nLength);
    SetModifiedFlags(0);
    return 1;
}

void esCharEx::StylizeFonts(esFontTyper* typer, esUndo* undo)
{
    if (!typer || Is(64) || !IsStylizable(typer->GetMode())) return;
    ResetFont(typer->TypeCharFont(0x7F, m_wFont, 0), undo);
}

void esCharEx::StylizeForLable(esFontTyper* typer)
{
    if (!typer || Is(64) || !IsStylizable(typer->GetMode())) return;
    ResetFont(typer->TypeLabelFont(0x31, m_wFont), nullptr);
}

void esLineBox::StylizeFonts(esFontTyper* typer, esUndo* undo)
{
    for (esTextLine* line = m_pFirst; line; line = line->m_pNext) line->StylizeFonts(typer, eRange(line), undo);
}
