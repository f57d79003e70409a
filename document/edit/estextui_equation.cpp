// A formula box's lines as formula text at the caret: the lines take formula fonts in the
// caret's height, then go in through the text-lines payload a paste reads, so that they join
// the open undo step exactly like pasted lines.
#include "base/znocopy.h"
#include "document/edit/estextui.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/style/esfont.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/esequbox.h"
#include "document/text/erange.h"
#include "document/text/esfonttyper.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The width field of the payload: the selection record's box width, which the reader skips.
const int kEquationPayloadWidth = 2000;
const DWORD kEquationPayloadVersion = 0x02000837;
const DWORD kEquationPayloadStyles = 0xFFFF;
const unsigned kEquationPayloadGrow = 256;
// The font parts the lines take from the caret's font: its height.
const DWORD kEquationFontHeight = 0x10;

// Suspends undo recording for its lifetime; restored on every way out.
class EquationUndoOff
{
public:
    EquationUndoOff() : m_pSaved(esObject::SetActiveUndo(nullptr)) {}
    ~EquationUndoOff() { esObject::SetActiveUndo(m_pSaved); }
    Z_NO_COPY(EquationUndoOff);

private:
    esUndo* m_pSaved;
};

} // namespace

int esTextUI::WriteEquationPayload(zArchive& ar, esEquBox* box, esStyleSheet* sheet)
{
    if (!box || !sheet || !sheet->BeginSerilize(1, kEquationPayloadVersion)) return 0;
    const esSheetPass pass(sheet);
    DWORD count = 0;
    for (esTextLine* line = box->GetFirst(); line; line = line->m_pNext)
    {
        line->CollectStyles(sheet, 255, eRange(line, 0, line->length()));
        count++;
    }
    sheet->Serialize(ar, kEquationPayloadStyles);
    ar.WriteWord(box->type());
    ar.WriteInt32(kEquationPayloadWidth);
    ar.WriteDWord(count);
    for (esTextLine* line = box->GetFirst(); line; line = line->m_pNext)
    {
        const eRange whole(line, 0, line->length());
        ar.WriteWord(line->type());
        line->WriteText(ar, sheet, whole);
        line->WriteStyle(ar, sheet, whole);
    }
    ar.WriteDWord(0);
    return 1;
}

void esTextUI::InsertEquation(esEquBox* box)
{
    if (!box || !box->GetFirst() || !m_pSheet) return;
    esTextLine* line = caret().Owner();
    if (!line) return;
    esObject* owner = line->GetParent();
    if (!owner || !owner->isKindOf(esLineBox::ID())) return;
    const WORD index = line->GetPosFont(caret().Pos(), 0xFFFF, m_pSheet);
    const esFont* at = index == 0xFFFF ? nullptr : m_pSheet->GetStyleObj(index);
    if (!at) return;
    esFont font;
    font.CopyFrom(*at);
    font.m_dwFlags = ES_FONT_KIND_MATH;
    font.m_wTag = 0;

    zMemory memory(kEquationPayloadGrow);
    {
        // The box is the caller's scratch: its refonting is no part of the document's history.
        EquationUndoOff off;
        esFontTyper typer(m_pSheet, ES_FONT_KIND_MATH, 0);
        for (esTextLine* each = box->GetFirst(); each; each = each->m_pNext)
        {
            const eRange whole(each, 0, each->length());
            each->ModifyFonts(&font, kEquationFontHeight, 0, m_pSheet, whole, nullptr);
            each->StylizeFonts(&typer, whole, nullptr);
        }
        zArchive out(&memory, 0);
        const int written = WriteEquationPayload(out, box, m_pSheet);
        out.Close();
        if (!written) return;
    }

    if (!m_pSheet->BeginSerilize(2, kEquationPayloadVersion)) return;
    esCaret copy(caret());
    {
        const esSheetPass pass(m_pSheet);
        zArchive in(&memory, 1);
        m_pSheet->Serialize(in, kEquationPayloadStyles);
        static_cast<esLineBox*>(owner)->PastLines(&copy, in, m_pSheet, 0, 1);
    }
    m_selector.CancelSel(ePos(copy.Owner(), copy.Pos(), ES_TRIM_NORMAL));
}
