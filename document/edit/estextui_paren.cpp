// Bracket input: the bracket keys complete a pending bracket template or insert a new one, and
// the formula insert that puts a template at the caret, around a selection on one line.
#include "document/edit/estextui.h"
#include "document/core/esundo.h"
#include "document/edit/esselitem.h"
#include "document/edit/esupdaterect.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
// The bracket template word of each bracket key: type 0x13, the left delimiter kind in the
// high byte, the right one in the low byte (0x80: closing).
const DWORD kParenWords[14] = {
    0x13004400, 0x130000C4, 0x13001100, 0x13000091, 0x13002200, 0x130000A2, 0x13003800,
    0x130000B8, 0x13002300, 0x130000A3, 0x130035B5, 0x130036B6, 0x13003900, 0x130000B9,
};

// The font mode a formula of the type is typed in when the sheet is in text mode (0).
WORD FormulaFontMode(DWORD code)
{
    switch (code >> 24)
    {
    case 17:
    case 18:
    case 20:
    case 23:
    case 24:
    case 25:
    case 27: return 1;
    case 19: return (code & 0xFFFF) ? 1 : 0;
    case 22: return (code & 0x10) ? 0 : 1;
    case 29: return 2;
    default: return 0;
    }
}
} // namespace

void esTextUI::InsertCmmandChar(WCHAR code, int, esUpdateRect* rect)
{
    ClearBuffer();
    if (!IsAbleToInput(3)) return;
    CheckPartUpdateRect(nullptr);
    if (CheckInputParen(code) == 1)
    {
        CheckPartUpdateRect(rect);
        UpdateActiveFont(0);
    }
}

int esTextUI::CheckInputParen(UINT code)
{
    if (code > 13) return 0;
    DWORD word = kParenWords[code];
    const bool selected = m_selector.first() != nullptr;
    if (!selected)
    {
        esCaret copy(caret());
        esTextLine* line = copy.Owner();
        if (line && line->CloseParen(&copy, (WORD)word))
        {
            CancelSel(copy);
            return 1;
        }
    }
    // A new bracket shows its opening side only; typing the closer completes it.
    if (word & 0xFF00) word &= ~0xFFu;
    InsertFormula(word, -1);
    return selected ? 2 : 1;
}

void esTextUI::InsertFormula(DWORD code, int from)
{
    esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1) || !m_pSheet) return;
    const esSelItem* item = m_selector.first();
    if (from != -1)
    {
        if (item) return;
        // The typed trigger goes; a backslash in front of it goes with it.
        const int p = caret().Pos();
        if (from >= 0 && from < p)
        {
            if (from > 0 && line->GetAt(from - 1) == u'\\' && line->GetAt(from) != u'\\') from--;
            eRange trigger(line, from, p);
            trigger.RidAnchors();
            line->DeleteContent(trigger, 1);
            CancelSel(ePos(line, from, ES_TRIM_NORMAL));
        }
    }
    // Where it goes: the selection when it lies on one line, else the caret.
    esTextLine* target = line;
    int at = caret().GetInsertPos(0), end = at;
    if (item)
    {
        const ePos& a = item->GetSite1();
        const ePos& b = item->GetSite2();
        if (item->next() || !a.Owner() || a.Owner() != b.Owner() || b.Pos() < a.Pos()) return;
        target = a.Owner();
        at = a.Pos();
        end = b.Pos();
    }

    esObject* made = target->CreateObject((WORD)(code >> 24));
    if (!made || !made->isKindOf(esTextItem::ID()))
    {
        delete made;
        return;
    }
    esTextItem* tmpl = static_cast<esTextItem*>(made);
    const WORD oldMode = m_pSheet->GetFontMode();
    if (oldMode == 0) m_pSheet->SetFontMode(FormulaFontMode(code));
    tmpl->CreateItem(code & 0xFFFFFF, m_pSheet);
    m_pSheet->SetFontMode(oldMode);
    // A root takes the selection as its radicand (its last box), every other template in its
    // first box.
    esEquBox* receiver = tmpl->Is(18) ? tmpl->Last() : tmpl->First();
    esTextLine* slot = receiver ? receiver->GetFirst() : nullptr;
    if (end > at && slot) slot->CopyFrom(target, at, end, nullptr);
    // The template goes in behind the selection first, so that a refused insert loses nothing.
    if (!target->AddChrObj(tmpl, end, esObject::GetUndo())) return;
    if (end > at)
    {
        eRange selection(target, at, end);
        target->DeleteContent(selection, 1);
    }
    target->SetModifiedFlags(0);
    if (item)
        m_selector.Select(target, at, at + 1);
    else
    {
        esEquBox* first = tmpl->First();
        esTextLine* firstLine = first ? first->GetFirst() : nullptr;
        if (firstLine)
            CancelSel(ePos(firstLine, firstLine->length(), ES_TRIM_NORMAL));
        else
            CancelSel(ePos(target, at + 1, ES_TRIM_NORMAL));
    }
    SetModifiedFlags(0);
}
