// A typed delimiter that completes a bracket template: a closer right after a bracket whose
// right side is free, an opener right before one whose left side is free, or either at the
// matching end of the bracket's own content.
#include "document/text/estextline.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/formula/estemplates.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"

namespace
{
// Delimiter kinds: bit 7 the closing form, the low four bits the shape (0-9 the paired ones).
bool ParenTakesRight(WORD word)
{
    const BYTE left = (BYTE)(word >> 8), right = (BYTE)word;
    return right == 0 && (left == 0 || (!(left & 0x80) && (left & 0x0F) <= 9));
}

bool ParenTakesLeft(WORD word)
{
    const BYTE left = (BYTE)(word >> 8), right = (BYTE)word;
    return left == 0 && (right == 0 || ((right & 0x80) && (right & 0x0F) <= 9));
}

esTmplBrace* ParenBraceAt(const esTextLine* line, int i)
{
    if (i < 0 || i >= line->length() || line->GetAt(i) != ES_CHR_OBJECT) return nullptr;
    esChrObj* obj = line->GetChrObj(i);
    return obj && obj->isKindOf(esTmplBrace::ID()) ? static_cast<esTmplBrace*>(obj) : nullptr;
}

void SetParenWord(esTmplBrace* brace, WORD word)
{
    if (esObject::GetUndo()) esObject::GetUndo()->Rec_UShort(brace, ES_UNDO_CHAR_STYLE, brace->GetStyle());
    brace->SetStyle(word);
    brace->SetModifiedFlags(0);
    if (esObject* line = brace->GetParent()) line->SetModifiedFlags(0);
}
} // namespace

int esTextLine::CloseParen(esCaret* caret, WORD kinds)
{
    if (!caret) return 0;
    const BYTE opening = (BYTE)(kinds >> 8), closing = (BYTE)kinds;
    const int p = caret->Pos();
    if (closing && p > 0)
        if (esTmplBrace* brace = ParenBraceAt(this, p - 1); brace && ParenTakesRight(brace->GetStyle()))
        {
            SetParenWord(brace, (WORD)((brace->GetStyle() & 0xFF00) | closing));
            return 1;
        }
    if (opening && p < m_nLength)
        if (esTmplBrace* brace = ParenBraceAt(this, p); brace && ParenTakesLeft(brace->GetStyle()))
        {
            SetParenWord(brace, (WORD)((opening << 8) | (brace->GetStyle() & 0xFF)));
            esEquBox* first = brace->First();
            if (first && first->GetFirst()) caret->Reset(first->GetFirst(), 0, ES_TRIM_NORMAL);
            return 1;
        }
    // Inside a bracket's own content: only at its start for an opener, its end for a closer.
    if (!Is(ES_TYPE_EQLINE) || !m_pParent) return 0;
    esObject* holder = m_pParent->GetParent();
    if (!holder || !holder->isKindOf(esTmplBrace::ID())) return 0;
    esTmplBrace* brace = static_cast<esTmplBrace*>(holder);
    if (opening && p == 0 && !m_pPrev)
    {
        if (!ParenTakesLeft(brace->GetStyle())) return 0;
        SetParenWord(brace, (WORD)((opening << 8) | (brace->GetStyle() & 0xFF)));
        return 1;
    }
    if (closing && p >= m_nLength && !m_pNext)
    {
        if (!ParenTakesRight(brace->GetStyle())) return 0;
        SetParenWord(brace, (WORD)((brace->GetStyle() & 0xFF00) | closing));
        esObject* outer = brace->GetParent();
        if (outer && outer->isKindOf(esTextLine::ID()))
            caret->Reset(static_cast<esTextLine*>(outer), brace->Pos() + 1, ES_TRIM_NORMAL);
        return 1;
    }
    return 0;
}
