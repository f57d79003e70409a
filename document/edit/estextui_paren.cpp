// Bracket input: the bracket keys complete a pending bracket template or insert a new one, and
// the formula insert that puts a template at the caret, around a selection on one line.
#include "document/edit/estextui.h"
#include <algorithm>
#include <vector>
#include "base/zarray.h"
#include "document/edit/esselector.h"
#include "document/tables/esintext.h"
#include "document/core/esundo.h"
#include "document/tables/esselitem.h"
#include "document/layout/esupdaterect.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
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
    const bool selected = m_selector.first() != nullptr;
    if (from != -1)
    {
        // Typed trigger text goes, with a backslash in front of it.
        if (selected) return;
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
    const WORD type = (WORD)(code >> 24);
    const int p = caret().Pos();
    if (type == 34)
    {
        // An accent goes over the character before the caret; no object of its own.
        if (!selected && p >= 1 && line->InsertTopChar(p, (int)code, esObject::GetUndo()))
            line->SetModifiedFlags(0);
        return;
    }
    if (code == 0x21000301 && !selected && p >= 1 && line->GetAt(p - 1) == ES_CHR_OBJECT)
    {
        // A further prime after primes raises their count.
        esChrObj* before = line->GetChrObj(p - 1);
        if (before && before->isKindOf(esTmplSuper::ID()) &&
            static_cast<esTmplSuper*>(before)->IncPie(esObject::GetUndo()))
            return;
    }
    if (type == 31 && !OnPreInsertCircelWord(0)) return;

    const WORD oldMode = m_pSheet->GetFontMode();
    if (oldMode == 0) m_pSheet->SetFontMode(FormulaFontMode(code));
    esStyleSheet* sheet = m_pSheet;
    esFontSheet* fonts = m_pSheet;
    auto create = [type, code, sheet, fonts](esTextLine* at) -> esChrObj*
    {
        esObject* made = at->CreateObject(type);
        if (!made || !made->isKindOf(esCharEx::ID()))
        {
            delete made;
            return nullptr;
        }
        esCharEx* obj = static_cast<esCharEx*>(made);
        // An answer box takes its kind (true/false for the answer box command) and its font.
        if (obj->isKindOf(esChoiBox::ID())) static_cast<esChoiBox*>(obj)->CreateItem(code & 0xFFFFFF, fonts);
        if (obj->isKindOf(esPrivateChar::ID())) static_cast<esPrivateChar*>(obj)->CreateItem(code & 0xFFFFFF, fonts);
        if (obj->isKindOf(esTextItem::ID()))
        {
            esTextItem* item = static_cast<esTextItem*>(obj);
            item->CreateItem(code & 0xFFFFFF, fonts);
            // A template that built no box could not take the selected text: none goes in.
            if (!item->First() && type != 33)
            {
                delete item;
                return nullptr;
            }
        }
        obj->OnCreate(sheet);
        return obj;
    };
    OnInsertChrObj(1, create);
    m_pSheet->SetFontMode(oldMode);
}

void esTextUI::InsertVerticalFormula(const zWstrArray* rows, WCHAR op, WORD flags)
{
    esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1) || !m_pSheet || !rows) return;
    DWORD code;
    switch (op)
    {
    case u'+': code = 0x1B000012; break;
    case u'-': code = 0x1B000022; break;
    case u'*': code = 0x1B000032; break;
    case u'/': code = (flags & 0x2) ? 0x1B000053 : 0x1B000043; break;
    default: return;
    }
    std::vector<zwstr> operands;
    for (unsigned i = 0; i < rows->GetCount(); i++) operands.push_back(zwstr(rows->GetAt((int)i)));
    const WORD oldMode = m_pSheet->GetFontMode();
    m_pSheet->SetFontMode(1);
    esFontSheet* fonts = m_pSheet;
    auto create = [code, fonts, &operands, flags](esTextLine* at) -> esChrObj*
    {
        esObject* made = at->CreateObject(27);
        if (!made || !made->isKindOf(esTmplArith::ID()))
        {
            delete made;
            return nullptr;
        }
        auto* arith = static_cast<esTmplArith*>(made);
        // Rows the calculation cannot be written from insert nothing.
        if (!arith->CreateFromOperands(code & 0xFFFFFF, fonts, operands, flags))
        {
            delete arith;
            return nullptr;
        }
        return arith;
    };
    OnInsertChrObj(0, create);
    m_pSheet->SetFontMode(oldMode);
}

void esTextUI::OnInsertChrObj(int, const std::function<esChrObj*(esTextLine*)>& create)
{
    esUndo* undo = esObject::GetUndo();
    // The selected text ranges of one line each, in document order; nothing selected: the caret.
    struct Range
    {
        esTextLine* line;
        int a, b;
        // The object put over the range; its place is read at the end, after the inserts before
        // it on the same line have moved it.
        esChrObj* obj = nullptr;
    };
    std::vector<Range> ranges;
    const bool selected = m_selector.first() != nullptr;
    for (const esSelItem* item = m_selector.first(); item; item = item->next())
    {
        const ePos& a = item->GetSite1();
        const ePos& b = item->GetSite2();
        if (!a.Owner() || a.Owner() != b.Owner()) continue;
        const int from = std::max(0, std::min(a.Pos(), b.Pos()));
        const int to = std::min(a.Owner()->length(), std::max(a.Pos(), b.Pos()));
        ranges.push_back(Range{a.Owner(), from, to});
    }
    if (selected && ranges.empty()) return;
    if (!selected) ranges.push_back(Range{caret().Owner(), caret().GetInsertPos(0), -1});

    std::vector<Range> made;
    ePos work;
    // From the last range back, so that an insert does not move the ranges still to come.
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
    {
        esTextLine* line = r->line;
        if (!line) continue;
        const int at = r->a;
        const int end = r->b < 0 ? at : r->b;
        esChrObj* obj = create(line);
        if (!obj)
        {
            made.push_back(*r);
            continue;
        }
        esTextItem* tmpl = obj->isKindOf(esTextItem::ID()) && static_cast<esTextItem*>(obj)->First()
                               ? static_cast<esTextItem*>(obj)
                               : nullptr;
        if (tmpl && end > at)
        {
            // A root takes the text as its radicand (its last box), every other template in its
            // first box.
            esEquBox* receiver = tmpl->Is(18) ? tmpl->Last() : tmpl->First();
            esTextLine* slot = receiver ? receiver->GetFirst() : nullptr;
            if (slot) slot->CopyFrom(line, at, end, nullptr);
        }
        // In behind the range first, so that a refused insert (the object is then still ours)
        // loses no text.
        if (!line->AddChrObj(obj, end, undo))
        {
            delete obj;
            made.push_back(*r);
            continue;
        }
        if (end > at)
        {
            eRange gone(line, at, end);
            line->DeleteContent(gone, 1);
        }
        line->SetModifiedFlags(0);
        made.push_back(Range{line, at, at + 1, obj});
        if (tmpl)
        {
            // The selected text brought its own formats along; a formula's content has none of
            // the underline kinds.
            if (m_pSheet) tmpl->RemoveImproperStyle(m_pSheet);
            esEquBox* first = tmpl->First();
            esTextLine* firstLine = first ? first->GetFirst() : nullptr;
            work = firstLine ? ePos(firstLine, firstLine->length(), ES_TRIM_NORMAL)
                             : ePos(line, at + 1, ES_TRIM_NORMAL);
        }
        else
            work = ePos(line, at + 1, ES_TRIM_NORMAL);
    }
    SetModifiedFlags(0);
    if (!selected)
    {
        if (work.Owner()) CancelSel(work);
        return;
    }
    // The new objects stay selected, in document order; the caret at the end of the first.
    m_selector.ClearSel();
    for (auto r = made.rbegin(); r != made.rend(); ++r)
    {
        esTextLine* line = r->obj ? r->obj->GetOwnLine() : r->line;
        const int a = r->obj ? r->obj->Pos() : r->a;
        const int b = r->obj ? a + 1 : r->b;
        if (line) m_selector.AppendSel(ePos(line, a, ES_TRIM_NORMAL), ePos(line, b, ES_TRIM_NORMAL));
    }
    if (const esSelItem* first = m_selector.first())
    {
        esCaret end(first->GetSite2());
        m_selector.ResetCaret(end);
    }
}

int esTextUI::OnPreInsertCircelWord(int testOnly)
{
    auto printable = [](WCHAR c) { return c >= 32 && c != 127; };
    const esSelItem* item = m_selector.first();
    if (!item)
    {
        esTextLine* line = caret().Owner();
        const int p = caret().Pos();
        if (!line || p < 1 || !printable(line->GetAt(p - 1))) return 0;
        // A digit takes the digits before it along: a whole number is circled.
        int start = p - 1;
        auto digit = [](WCHAR c) { return c >= u'0' && c <= u'9'; };
        if (digit(line->GetAt(start)))
            while (start > 0 && digit(line->GetAt(start - 1)))
                start--;
        if (!testOnly) m_selector.Select(line, start, p);
        return 1;
    }
    for (const esSelItem* check = item; check; check = check->next())
    {
        const ePos& a = check->GetSite1();
        const ePos& b = check->GetSite2();
        esTextLine* line = a.Owner();
        if (!line || line != b.Owner() || a.Pos() < 0 || a.Pos() >= b.Pos()) return 0;
        for (int i = a.Pos(); i < b.Pos(); i++)
        {
            const WCHAR c = line->GetAt(i);
            if (c != ES_CHR_OBJECT && !printable(c)) return 0;
        }
    }
    if (testOnly) return 1;
    // A range that starts at a row's end or before a bullet is made a plain range of the same
    // characters, so the circled word wraps exactly them.
    for (esSelItem* range = m_selector.first(); range; range = range->next())
    {
        const esSite& a = range->GetSite1();
        if (a.GetTrim() == ES_TRIM_NORMAL) continue;
        esTextLine* line = a.Owner();
        const int start = a.Pos(), end = range->GetSite2().Pos();
        range->SetEnds(range->GetOwner(), ePos(line, start, ES_TRIM_NORMAL), ePos(line, end, ES_TRIM_NORMAL),
                       range->GetFlags());
        range->Update();
    }
    return 1;
}

int esTextUI::CheckChemicalInput(WCHAR digit)
{
    if (m_selector.first() || !m_pSheet || !(esFontSheet::g_dwEditOption & 0x1)) return 0;
    esTextLine* line = caret().Owner();
    const int p = caret().Pos();
    if (!line || p < 1) return 0;
    const WCHAR before = line->GetAt(p - 1);
    const bool letter = (before >= u'A' && before <= u'Z') || (before >= u'a' && before <= u'z');
    if (!letter)
    {
        // Or a subscript this input made: the digits run on as subscripts.
        esChrObj* obj = before == ES_CHR_OBJECT ? line->GetChrObj(p - 1) : nullptr;
        if (!obj || !obj->Is(33) || !obj->isKindOf(esCharEx::ID())) return 0;
        const WORD flags = static_cast<esCharEx*>(obj)->GetStyle();
        if (flags < 0x200 || flags > 0x209) return 0;
    }
    esFontSheet* fonts = m_pSheet;
    auto create = [digit, fonts](esTextLine* at) -> esChrObj*
    {
        esObject* made = at->CreateObject(33);
        if (!made || !made->isKindOf(esTmplSuper::ID()))
        {
            delete made;
            return nullptr;
        }
        static_cast<esTmplSuper*>(made)->CreateItem((DWORD)((digit & 0xF) | 0x200), fonts);
        return static_cast<esChrObj*>(made);
    };
    OnInsertChrObj(1, create);
    return 1;
}
